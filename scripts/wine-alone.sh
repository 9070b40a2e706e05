#!/bin/bash
# Runs a Windows program in a Wine session of its own: a private X display and
# a private copy of the build's Wine prefix (removed afterwards), so programs
# that start others, register COM servers or look at every window can run
# side by side.
#   scripts/wine-alone.sh program.exe args...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bindir=$(cd "$(dirname "$1")" && pwd)
build=$(dirname "$bindir")
export ZEL_WINE_TEMPLATE="${ZEL_WINE_TEMPLATE:-$build/wineprefix-template}"
session=$(mktemp -d "$build/wine-alone.XXXXXX")
trap 'rm -rf "$session"' EXIT
"$here/with-display.sh" --wineprefix "$session/prefix" "$here/wine-run.sh" "$@"
