#!/bin/bash
# Makes DIR a ready Wine prefix if it is not one yet (needs DISPLAY):
#   scripts/wine-prefix.sh DIR
# With ZEL_WINE_TEMPLATE set, DIR is a copy of that prefix, which is made once
# (under a lock, so programs started side by side share the work); copying
# takes a moment where a new prefix takes half a minute.
set -euo pipefail
dir="$1"
[[ -f "$dir/system.reg" ]] && exit 0
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

boot() {   # a new prefix in $1
    mkdir -p "$1"
    # The new prefix's set-up goes on in the background after wineboot returns
    # (it holds the service database, so the RPC service, and with it every
    # out-of-process COM call, cannot start): wait for it to end.
    WINEPREFIX="$1" wineboot --init >/dev/null 2>&1 || true
    WINEPREFIX="$1" wineserver -w >/dev/null 2>&1 || true
}

template="${ZEL_WINE_TEMPLATE:-}"
if [[ -z "$template" ]]; then
    boot "$dir"
    exit 0
fi
(
    flock 9
    if [[ ! -f "$template/system.reg" ]]; then
        rm -rf "$template.new"
        boot "$template.new"
        mv "$template.new" "$template"
    fi
) 9>"$template.lock"
rm -rf "$dir"
mkdir -p "$(dirname "$dir")"
# The prefix's program files (DLLs, drivers, programs, code pages: 680 MB)
# are written only when a prefix is made, so the copy links them; every other
# file (registry, settings, ini files) is a copy of its own.
cp -a --link "$template" "$dir"
find "$dir" -type f -links +1 ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
    -o -iname '*.nls' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.ds' -o -iname '*.ax' \) \
    -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
