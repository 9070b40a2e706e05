#!/bin/bash
# Installs what is missing, builds the native and the Windows trees and runs
# every test of both: the native tree is built by clang with AddressSanitizer
# and UBSan (build-asan/, which also holds the expression fuzzer), the Windows
# tests run under Wine with a private display. After the native tests, a
# ThreadSanitizer tree (build-tsan/) builds only the thread test program and
# the core it links, and runs it.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1

started=$SECONDS
phase() {   # a phase's name with the minutes since the start
    printf '== %s (at %d:%02d)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
}

summary() {   # passed and failed counts from a CTest log
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -1)
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    echo "${total:-0} ${failed:-0}"
}

# Each tree builds and then runs its tests; the two run side by side, sharing
# the cores (the Windows tests mostly wait for windows). The trees carry line
# tables only (enough for stack traces): the code is the same as with full
# debug information, which costs a sixth more compile time. No benchmarks:
# no test runs them.
flags=(-DZEL_BUILD_BENCH=OFF
       -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
logs="$root/logs"
mkdir -p "$logs"
rm -f "$logs"/*.log

native() {
    "$root/scripts/build.sh" sanitize "${flags[@]}" > "$logs/build-sanitize.log" 2>&1 \
        || { phase "native tree: build FAILED"; tail -60 "$logs/build-sanitize.log"; return 1; }
    phase "native tree built; its tests (AddressSanitizer and UBSan) start"
    ctest --test-dir "$root/build-asan" -j "$(nproc)" --output-on-failure > "$logs/test-native.log" 2>&1
    local rc=$?
    phase "native tests done"
    return $rc
}

# The kernels evaluated on several threads at once (programs run beside the
# window's evaluations), under ThreadSanitizer; a race fails the program.
threads() {
    ZEL_BUILD_TARGET=zel_thread_tests_ap "$root/scripts/build.sh" tsan "${flags[@]}" \
        > "$logs/build-tsan.log" 2>&1 \
        || { phase "thread sanitizer tree: build FAILED"; tail -60 "$logs/build-tsan.log"; return 1; }
    phase "thread sanitizer tree built; the thread tests start"
    TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$root/build-tsan/bin/zel_thread_tests_ap" \
        > "$logs/test-tsan.log" 2>&1
    local rc=$?
    phase "thread tests done"
    return $rc
}

windows() {
    "$root/scripts/build.sh" windows "${flags[@]}" > "$logs/build-windows.log" 2>&1 \
        || { phase "windows tree: build FAILED"; tail -60 "$logs/build-windows.log"; return 1; }
    phase "windows tree built; its tests (under wine) start"
    # Every Wine prefix is a copy of one made once; the window test programs
    # run side by side, each in a Wine session of its own, so more of them run
    # at a time than there are cores: they mostly wait for windows.
    export ZEL_WINE_TEMPLATE="$root/build-win/wineprefix-template"
    local jobs=${ZEL_WINE_JOBS:-$(($(nproc) * 2))}
    # A program driven through Wine under load may miss a window's wait now and
    # then: a failed test program runs once more, and fails only when it fails twice.
    "$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
        ctest --test-dir "$root/build-win" -j "$jobs" --repeat until-pass:2 --output-on-failure \
        > "$logs/test-windows.log" 2>&1
    local rc=$?
    local total failed
    read -r total failed < <(summary "$logs/test-windows.log")
    if ((rc != 0 && total > 0)); then
        # A program killed mid-test can leave Wine's COM service holding its dead
        # class objects, which fails every later activation in that session: the
        # programs that failed twice run once more in a fresh Wine session.
        phase "windows tests that failed, once more in a fresh Wine session"
        "$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
            ctest --test-dir "$root/build-win" --rerun-failed --output-on-failure \
            > "$logs/test-windows-rerun.log" 2>&1
        rc=$?
    fi
    phase "windows tests done"
    return $rc
}

phase "building and testing both trees"
{ native; native_rc=$?; threads; threads_rc=$?; exit $((native_rc ? native_rc : threads_rc)); } & native_pid=$!
windows & windows_pid=$!
wait $native_pid; native_rc=$?
wait $windows_pid; windows_rc=$?
phase "done"

ntotal=0 nfailed=0 wtotal=0 wfailed=0
if [[ -f "$logs/test-native.log" ]]; then
    echo "== native tests"
    grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$logs/test-native.log"
    read -r ntotal nfailed < <(summary "$logs/test-native.log")
fi
if [[ -f "$logs/test-windows.log" ]]; then
    echo "== windows tests"
    cat "$logs/test-windows.log"
    read -r wtotal wfailed < <(summary "$logs/test-windows.log")
    if [[ -f "$logs/test-windows-rerun.log" ]]; then
        echo "== windows tests that failed, once more"
        cat "$logs/test-windows-rerun.log"
        read -r _ wfailed < <(summary "$logs/test-windows-rerun.log")
    fi
fi
threads_ok=0
if [[ -f "$logs/test-tsan.log" ]]; then
    echo "== thread tests (ThreadSanitizer)"
    if grep -q '^\[  PASSED  \]' "$logs/test-tsan.log" && ! grep -q 'WARNING: ThreadSanitizer' "$logs/test-tsan.log"; then
        threads_ok=1
        grep -E '^\[  PASSED  \]' "$logs/test-tsan.log"
    else
        cat "$logs/test-tsan.log"
    fi
fi
tail -qn 1 "$logs"/build-{sanitize,windows,tsan}.log 2>/dev/null
echo "native: $((ntotal - nfailed)) of $ntotal passed; windows: $((wtotal - wfailed)) of $wtotal test programs passed;" \
     "thread tests: $( ((threads_ok)) && echo passed || echo FAILED)"
echo "$((ntotal - nfailed + wtotal - wfailed + threads_ok)) passed, $((nfailed + wfailed + 1 - threads_ok)) failed"
((native_rc == 0 && windows_rc == 0 && threads_ok && ntotal > 0 && wtotal > 0))
