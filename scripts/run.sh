#!/bin/bash
# The main job: installs what is missing, builds the suite and, once the
# console calculator exists, evaluates the expressions given as arguments
# (or read from standard input).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" >&2
mkdir -p "$root/logs"
"$root/scripts/build.sh" native > "$root/logs/build-native.log" 2>&1 || { tail -60 "$root/logs/build-native.log" >&2; exit 1; }
if [[ -x "$root/build/bin/ZELCalcC" ]]; then
    exec "$root/build/bin/ZELCalcC" "$@"
fi
"$root/scripts/build.sh" windows > "$root/logs/build-windows.log" 2>&1 || { tail -60 "$root/logs/build-windows.log" >&2; exit 1; }
echo "Built the suite: native libraries in build/bin, Windows DLLs and programs in build-win/bin." >&2
