#!/bin/bash
# The main job: installs what the native build needs, builds the console
# calculator (without the tests and benchmarks) and evaluates the expressions
# given as arguments (or read from standard input). Without the console's
# sources it installs everything and builds the whole suite instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/logs"
log="$root/logs/build-native.log"
if [[ -f "$root/console/CMakeLists.txt" ]]; then
    # Only what ZELCalcC needs: quicker on a fresh machine than the whole suite.
    "$root/scripts/install-deps.sh" native >&2
    { cmake -S "$root" -B "$root/build" -G Ninja -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF &&
      cmake --build "$root/build" -j "$(nproc)" --target ZELCalcC; } \
        > "$log" 2>&1 || { tail -60 "$log" >&2; exit 1; }
    exec "$root/build/bin/ZELCalcC" "$@"
fi
"$root/scripts/install-deps.sh" >&2
"$root/scripts/build.sh" native > "$log" 2>&1 || { tail -60 "$log" >&2; exit 1; }
"$root/scripts/build.sh" windows > "$root/logs/build-windows.log" 2>&1 || { tail -60 "$root/logs/build-windows.log" >&2; exit 1; }
echo "Built the suite: native libraries in build/bin, Windows DLLs and programs in build-win/bin." >&2
