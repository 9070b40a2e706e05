#!/bin/bash
# Runs a command with a private X display (Xvfb on a free number) and one
# wineserver kept alive for the whole run, so each Wine start is cheap.
#   scripts/with-display.sh [--wineprefix DIR] command args...
set -euo pipefail

prefix=""
if [[ "${1:-}" == "--wineprefix" ]]; then prefix="$2"; shift 2; fi

# Xvfb picks a free display number itself and writes it to fd 3 once it
# listens, so several of these can start at the same moment.
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
    if [[ -n "$prefix" ]]; then WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true; fi
    kill "$xvfb_pid" >/dev/null 2>&1 || true
    wait "$xvfb_pid" 2>/dev/null || true
    rm -f "$numfile"
}
trap cleanup EXIT
for _ in $(seq 1 300); do [[ -s "$numfile" ]] && break; sleep 0.1; done
display=$(head -n 1 "$numfile")
[[ -n "$display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

if [[ -n "$prefix" ]]; then
    "$(dirname "$0")/wine-prefix.sh" "$prefix"
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Keep the server up for the whole run.
    wineserver -p >/dev/null 2>&1 || true
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
fi

"$@"
