#!/bin/bash
# Makes DIR a ready Wine prefix if it is not one yet (needs DISPLAY):
#   scripts/wine-prefix.sh DIR
# With ZEL_WINE_TEMPLATE set, DIR is a copy of that prefix, which is made once
# (under a lock, so programs started side by side share the work); copying
# takes a second where a new prefix takes half a minute.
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
cp -a "$template" "$dir"
