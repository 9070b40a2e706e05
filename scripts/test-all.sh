#!/bin/bash
# Installs what is missing, builds the native and the Windows trees and runs
# every test of both: the native tree is built by clang with AddressSanitizer
# and UBSan (build-asan/, which also holds the expression fuzzer), the Windows
# tests run under Wine with a private display. After the native tree, a
# ThreadSanitizer tree (build-tsan/) builds only the thread test programs of
# both cores and the cores they link, and runs them.
#
# The schedule, for two cores: the Windows side is the long road (its window
# test programs take a quarter of an hour, mostly waiting for windows), so it
# runs at the normal priority and starts those programs as soon as they and
# the programs they drive are built, while the rest of its tree builds and
# its other tests run. The native trees build and test at a lower priority:
# they take the cores whenever the Windows side waits, and never slow a
# window test into a missed wait.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1

started=$SECONDS
phase() {   # a phase's name with the minutes since the start
    printf '== %s (at %d:%02d)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
}

summary() {   # passed and failed counts from CTest logs, added up
    local total=0 failed=0 log line
    for log; do
        [[ -f "$log" ]] || continue
        line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
        [[ -n "$line" ]] || continue
        failed=$((failed + $(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")))
        total=$((total + $(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")))
    done
    echo "$total $failed"
}

failed_tests() {   # the names of the tests a CTest log lists as failed
    sed -n '/^The following tests FAILED:/,$p' "$@" 2>/dev/null | sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p'
}

# The trees carry line tables only (enough for stack traces): the code is the
# same as with full debug information, which costs a sixth more compile time.
# No benchmarks: no test runs them.
flags=(-DZEL_BUILD_BENCH=OFF
       -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
# The thread tests look for races, which the instrumentation finds as well at
# -O1 (the level it is meant for), and that tree compiles a little faster.
tsan_flags=(-DZEL_BUILD_BENCH=OFF
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")
background=(nice -n 10)
logs="$root/logs"
mkdir -p "$logs"
rm -f "$logs"/*.log

native() {
    "${background[@]}" "$root/scripts/build.sh" sanitize "${flags[@]}" > "$logs/build-sanitize.log" 2>&1 \
        || { phase "native tree: build FAILED"; tail -60 "$logs/build-sanitize.log"; return 1; }
    phase "native tree built; its tests (AddressSanitizer and UBSan) and the thread sanitizer tree start"
    # The thread sanitizer tree builds beside the native tests: it fills the
    # cores that their longest programs leave.
    threads & local threads_pid=$!
    # The fuzzer allows each input a time on the clock (a runaway that never
    # polls for Stop must fail): it runs at the normal priority.
    ctest --test-dir "$root/build-asan" -R '^expression_fuzzer$' --output-on-failure > "$logs/test-fuzz.log" 2>&1 &
    local fuzz_pid=$!
    "${background[@]}" ctest --test-dir "$root/build-asan" -E '^expression_fuzzer$' -j "$(nproc)" --output-on-failure \
        > "$logs/test-native.log" 2>&1
    local rc=$?
    wait "$fuzz_pid" || rc=1
    phase "native tests done"
    wait "$threads_pid"
    local threads_rc=$?
    return $((rc ? rc : threads_rc))
}

# The kernels evaluated on several threads at once (programs run beside the
# window's evaluations), in both cores, under ThreadSanitizer; a race fails
# the program.
threads() {
    ZEL_BUILD_TARGET="zel_thread_tests_ap zel_thread_tests_dbl" "${background[@]}" "$root/scripts/build.sh" tsan \
        "${tsan_flags[@]}" > "$logs/build-tsan.log" 2>&1 \
        || { phase "thread sanitizer tree: build FAILED"; tail -60 "$logs/build-tsan.log"; return 1; }
    phase "thread sanitizer tree built; the thread tests start"
    local rc=0 flavour
    for flavour in ap dbl; do
        TSAN_OPTIONS="halt_on_error=1 exitcode=66" "${background[@]}" "$root/build-tsan/bin/zel_thread_tests_$flavour" \
            > "$logs/test-tsan-$flavour.log" 2>&1 || rc=1
    done
    phase "thread tests done"
    return $rc
}

windows() {
    local build=("$root/scripts/build.sh" windows "${flags[@]}")
    # Every Wine prefix is a copy of one made once; the window test programs
    # run side by side, each in a Wine session of its own, so more of them run
    # at a time than there are cores: they mostly wait for windows.
    export ZEL_WINE_TEMPLATE="$root/build-win/wineprefix-template"
    local jobs=${ZEL_WINE_JOBS:-$(($(nproc) * 2))}
    # A program driven through Wine under load may miss a window's wait now and
    # then: a failed test program runs once more, and fails only when it fails twice.
    local ctest_args=(--test-dir "$root/build-win" --repeat until-pass:2 --output-on-failure)
    # First the calculator, then the window test programs (labelled "alone"),
    # which start at once; the rest of the tree builds beside them.
    ZEL_BUILD_TARGET=ZELCalc "${build[@]}" > "$logs/build-windows.log" 2>&1 \
        || { phase "windows tree: build FAILED"; tail -60 "$logs/build-windows.log"; return 1; }
    local alone
    alone=$(ctest --test-dir "$root/build-win" -N -L alone | sed -nE 's/^ *Test +#[0-9]+: ([^ ]+)$/\1/p' | tr '\n' ' ')
    ZEL_BUILD_TARGET="$alone" "${build[@]}" >> "$logs/build-windows.log" 2>&1 \
        || { phase "windows tree: build FAILED"; tail -60 "$logs/build-windows.log"; return 1; }
    phase "window test programs built; they start (under wine), the rest of the windows tree builds"
    ctest "${ctest_args[@]}" -L alone -j "$jobs" > "$logs/test-windows-alone.log" 2>&1 & local alone_pid=$!
    local rc=0 built=1
    # The rest of the tree builds at the native trees' lower priority: the
    # window tests wait on the clock, and compiles at their priority starved
    # them into timeouts on two cores.
    if "${background[@]}" "${build[@]}" >> "$logs/build-windows.log" 2>&1; then
        phase "windows tree built; its other tests start"
        # They share one Wine session and one display, and mostly compute: as
        # many at a time as there are cores, beside the window tests.
        "$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
            ctest "${ctest_args[@]}" -LE alone -j "$(nproc)" > "$logs/test-windows.log" 2>&1 || rc=1
    else
        phase "windows tree: build FAILED"
        tail -60 "$logs/build-windows.log"
        built=0
    fi
    wait "$alone_pid" || rc=1
    ((built)) || return 1
    local total failed
    read -r total failed < <(summary "$logs"/test-windows{,-alone}.log)
    if ((rc != 0 && failed > 0)); then
        # A program killed mid-test can leave Wine's COM service holding its dead
        # class objects, which fails every later activation in that session: the
        # programs that failed twice run once more in a fresh Wine session.
        phase "windows tests that failed, once more in a fresh Wine session"
        local again
        again=$(failed_tests "$logs"/test-windows{,-alone}.log | paste -sd '|')
        "$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
            ctest --test-dir "$root/build-win" -R "^($again)\$" --output-on-failure \
            > "$logs/test-windows-rerun.log" 2>&1
        rc=$?
    fi
    phase "windows tests done"
    return $rc
}

phase "building and testing both trees"
native & native_pid=$!
windows & windows_pid=$!
wait $native_pid; native_rc=$?
wait $windows_pid; windows_rc=$?
phase "done"

ntotal=0 nfailed=0 wtotal=0 wfailed=0
for log in "$logs"/test-{native,fuzz}.log; do
    [[ -f "$log" ]] || continue
    echo "== native tests ($(basename "$log" .log))"
    grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$log"
done
read -r ntotal nfailed < <(summary "$logs"/test-{native,fuzz}.log)
for log in "$logs"/test-windows{-alone,}.log; do
    [[ -f "$log" ]] || continue
    echo "== windows tests ($(basename "$log" .log))"
    cat "$log"
done
read -r wtotal wfailed < <(summary "$logs"/test-windows{,-alone}.log)
if [[ -f "$logs/test-windows-rerun.log" ]]; then
    echo "== windows tests that failed, once more"
    cat "$logs/test-windows-rerun.log"
    read -r _ wfailed < <(summary "$logs/test-windows-rerun.log")
fi
threads_passed=0 threads_failed=0
for flavour in ap dbl; do
    log="$logs/test-tsan-$flavour.log"
    echo "== thread tests of the $flavour core (ThreadSanitizer)"
    if [[ -f "$log" ]] && grep -q '^\[  PASSED  \]' "$log" && ! grep -q 'WARNING: ThreadSanitizer' "$log"; then
        threads_passed=$((threads_passed + 1))
        grep -E '^\[  PASSED  \]' "$log"
    else
        threads_failed=$((threads_failed + 1))
        [[ -f "$log" ]] && cat "$log"
    fi
done
tail -qn 1 "$logs"/build-{sanitize,windows,tsan}.log 2>/dev/null
echo "native: $((ntotal - nfailed)) of $ntotal passed; windows: $((wtotal - wfailed)) of $wtotal test programs passed;" \
     "thread test programs: $threads_passed of 2 passed"
echo "$((ntotal - nfailed + wtotal - wfailed + threads_passed)) passed, $((nfailed + wfailed + threads_failed)) failed"
((native_rc == 0 && windows_rc == 0 && threads_failed == 0 && ntotal > 0 && wtotal > 0))
