#!/bin/bash
# Runs a command with a private X display (Xvfb on a free number) and one
# wineserver kept alive for the whole run, so each Wine start is cheap.
#   scripts/with-display.sh [--wineprefix DIR] command args...
set -euo pipefail

prefix=""
if [[ "${1:-}" == "--wineprefix" ]]; then prefix="$2"; shift 2; fi

display=""
for n in $(seq 90 140); do
    if [[ ! -e /tmp/.X${n}-lock && ! -e /tmp/.X11-unix/X${n} ]]; then display=$n; break; fi
done
[[ -n "$display" ]] || { echo "no free X display number" >&2; exit 1; }

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
    if [[ -n "$prefix" ]]; then WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true; fi
    kill "$xvfb_pid" >/dev/null 2>&1 || true
    wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
export DISPLAY=":$display"

if [[ -n "$prefix" ]]; then
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$prefix"
    # Creating the prefix takes a while; do it once, then keep the server up.
    # The new prefix's set-up goes on in the background after wineboot returns
    # (it holds the service database, so the RPC service, and with it every
    # out-of-process COM call, cannot start): wait for it to end.
    if [[ ! -f "$prefix/system.reg" ]]; then
        wineboot --init >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    wineserver -p >/dev/null 2>&1 || true
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
fi

"$@"
