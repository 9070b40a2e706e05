#!/bin/sh
# Runs a Windows program under Wine with the build's private prefix.
# The prefix lives beside the binaries (build-win/wineprefix) unless WINEPREFIX is set.
# Output goes through files: Wine's helper processes (explorer, services) outlive
# the program and would otherwise hold the caller's pipes open.
prog="$1"; shift
bindir=$(cd "$(dirname "$prog")" && pwd)
: "${WINEPREFIX:=$(dirname "$bindir")/wineprefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
out=$(mktemp) err=$(mktemp)
wine "$prog" "$@" >"$out" 2>"$err"
rc=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $rc
