#!/bin/bash
# Runs the expression fuzzer (clang's libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) against both cores, each from the seed corpus
# with a fixed random seed for a fixed number of inputs (so a run is
# repeatable), at most `seconds` per core. Exit status: 0 when no input
# crashed, hung or tripped a sanitizer; a failing input is left in the work
# folder as crash-* / timeout-*.
#
# Usage: tests/fuzz/run-fuzz.sh [seconds per core, default 60] [seed, default 1]
# Environment: ZEL_FUZZ_DIR (work folder, default <repo>/build-fuzz);
# ZEL_FUZZ_BIN (the folder of a clang sanitizer tree's built fuzzers, as
# scripts/build.sh sanitize makes them; unset, a tree of that kind is built
# in the work folder first).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
seed=${2:-1}
out=${ZEL_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out"

bin=${ZEL_FUZZ_BIN:-}
if [[ -z "$bin" ]]; then
    command -v clang++ >/dev/null || { echo "clang++ not found"; exit 1; }
    jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
    cmake -S "$root" -B "$out/tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=OFF \
        -DZEL_SANITIZE=ON >"$out/cmake.log" 2>&1 || { cat "$out/cmake.log"; exit 1; }
    cmake --build "$out/tree" -j "$jobs" --target expression_fuzzer_dbl expression_fuzzer_ap >"$out/build.log" 2>&1 \
        || { tail -40 "$out/build.log"; exit 1; }
    bin="$out/tree/bin"
fi

status=0
for flavour in dbl ap; do
    runs=150000
    [[ $flavour == ap ]] && runs=60000
    corpus="$out/corpus_$flavour"   # fresh each time: the same seeds give the same run
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$root"/tests/fuzz/corpus/* "$corpus"/
    echo "== fuzzing the $flavour core: $runs inputs, seed $seed, at most $seconds s"
    # The tree's UBSan checks recover by default: here every report ends the run.
    (cd "$out" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$bin/expression_fuzzer_$flavour" "$corpus" -dict="$root/tests/fuzz/expressions.dict" -seed="$seed" \
        -runs="$runs" -max_total_time="$seconds" -timeout=20 -max_len=512 -rss_limit_mb=2048 -print_final_stats=1 \
        2>"$out/fuzz_$flavour.log") || { status=1; grep -vE '^#[0-9]+' "$out/fuzz_$flavour.log" | tail -60; }
    grep -E "^(stat::number_of_executed_units|Done)" "$out/fuzz_$flavour.log" || true
done
exit $status
