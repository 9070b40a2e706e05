#!/bin/bash
# Runs a Windows program in a Wine session of its own: a private X display and
# a private copy of the build's Wine prefix (removed afterwards), so programs
# that start others, register COM servers or look at every window can run
# side by side.
#   [ZEL_WINE_LIMIT=seconds] scripts/wine-alone.sh program.exe args...
# ZEL_WINE_LIMIT ends the program after that many seconds, and the session:
# a caller's own timeout kills this script at once, which would leave the
# session's Wine processes running (and spinning) for good.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
limit=()
[[ -n "${ZEL_WINE_LIMIT:-}" ]] && limit=(timeout -k 5 "$ZEL_WINE_LIMIT")
bindir=$(cd "$(dirname "$1")" && pwd)
build=$(dirname "$bindir")
export ZEL_WINE_TEMPLATE="${ZEL_WINE_TEMPLATE:-$build/wineprefix-template}"
session=$(mktemp -d "$build/wine-alone.XXXXXX")
trap 'rm -rf "$session"' EXIT
"$here/with-display.sh" --wineprefix "$session/prefix" "${limit[@]}" "$here/wine-run.sh" "$@"
rc=$?
((rc == 124 && ${#limit[@]})) && echo "wine-alone.sh: $(basename "$1") ended after ${limit[3]} s" >&2
exit $rc
