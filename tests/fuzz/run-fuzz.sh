#!/bin/bash
# Builds the expression fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) against both cores and runs each from the seed
# corpus with a fixed random seed for a fixed number of inputs (so a run is
# repeatable), at most `seconds` per core. Exit status: 0 when no input
# crashed, hung or tripped a sanitizer; a failing input is left in the build
# folder as crash-* / timeout-*.
#
# Usage: tests/fuzz/run-fuzz.sh [seconds per core, default 60] [seed, default 1]
# Environment: ZEL_FUZZ_DIR (build folder, default <repo>/build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
seed=${2:-1}
out=${ZEL_FUZZ_DIR:-$root/build-fuzz}
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))

command -v clang++ >/dev/null || { echo "clang++ not found"; exit 1; }
mkdir -p "$out"

# The core libraries, every source instrumented for coverage and sanitizers.
cmake -S "$root" -B "$out/tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZEL_BUILD_TESTS=OFF -DZEL_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined" >"$out/cmake.log" 2>&1 \
    || { cat "$out/cmake.log"; exit 1; }
cmake --build "$out/tree" -j "$jobs" --target ZELCalcAPCore ZELCalcDblCore >"$out/build.log" 2>&1 \
    || { tail -40 "$out/build.log"; exit 1; }

lib="$out/tree/bin"
status=0
for flavour in dbl ap; do
    define=ZEL_CORE_DBL=1; core=ZELCalcDblCore; extra=(); runs=150000
    if [[ $flavour == ap ]]; then
        define=ZEL_CORE_AP=1; core=ZELCalcAPCore; extra=(-I"$root/mapm" "$out/tree/lib/libmapm.a"); runs=60000
    fi
    clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -D"$define" \
        -I"$root/core" -I"$root/coremsg" -I"$root/stashery" -I"$root/platform/afx" \
        "$root/tests/fuzz/ExpressionFuzzer.cpp" -o "$out/expression_fuzzer_$flavour" \
        "$lib/$core.so" "$lib/ZELCalcCoreMsg.so" "$lib/Stashery.so" "${extra[@]}" -Wl,-rpath,"$lib"

    corpus="$out/corpus_$flavour"   # fresh each time: the same seeds give the same run
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$root"/tests/fuzz/corpus/* "$corpus"/
    echo "== fuzzing the $flavour core: $runs inputs, seed $seed, at most $seconds s"
    (cd "$out" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "./expression_fuzzer_$flavour" "$corpus" -dict="$root/tests/fuzz/expressions.dict" -seed="$seed" \
        -runs="$runs" -max_total_time="$seconds" -timeout=20 -max_len=512 -rss_limit_mb=2048 -print_final_stats=1 \
        2>"$out/fuzz_$flavour.log") || { status=1; grep -vE '^#[0-9]+' "$out/fuzz_$flavour.log" | tail -60; }
    grep -E "^(stat::number_of_executed_units|Done)" "$out/fuzz_$flavour.log" || true
done
exit $status
