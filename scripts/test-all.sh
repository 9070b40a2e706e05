#!/bin/bash
# Installs what is missing, builds the native and the Windows trees and runs
# every test of both: the native tree is built with AddressSanitizer and UBSan
# (build-asan/), the Windows tests run under Wine with a private display.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1

started=$SECONDS
phase() {   # a phase's name with the minutes since the start
    printf '== %s (at %d:%02d)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
}
phase "building both trees"

# The two trees build side by side, sharing the cores. They carry line tables
# only (enough for stack traces): the code is the same as with full debug
# information, which costs a sixth more compile time.
mkdir -p "$root/logs"
kinds=(sanitize windows)
flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
pids=()
for kind in "${kinds[@]}"; do
    { "$root/scripts/build.sh" "$kind" "${flags[@]}"; rc=$?; phase "$kind tree built"; exit $rc; } > "$root/logs/build-$kind.log" 2>&1 &
    pids+=($!)
done
built=0
i=0
for kind in "${kinds[@]}"; do
    wait "${pids[$i]}" || { echo "$kind build failed:"; tail -60 "$root/logs/build-$kind.log"; built=1; }
    i=$((i + 1))
done
((built == 0)) || exit 1
tail -qn 1 "$root"/logs/build-{sanitize,windows}.log

summary() {   # passed and failed counts from a CTest log
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -1)
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    echo "${total:-0} ${failed:-0}"
}

phase "native tests (AddressSanitizer and UBSan)"
ctest --test-dir "$root/build-asan" -j "$(nproc)" --output-on-failure > "$root/logs/test-native.log" 2>&1
native=$?
grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$root/logs/test-native.log"

phase "windows tests (under wine)"
# Every Wine prefix is a copy of one made once; the window test programs run
# side by side, each in a Wine session of its own, so more of them run at a
# time than there are cores: they mostly wait for windows.
export ZEL_WINE_TEMPLATE="$root/build-win/wineprefix-template"
wine_jobs=${ZEL_WINE_JOBS:-$(($(nproc) * 2))}
# A program driven through Wine under load may miss a window's wait now and
# then: a failed test program runs once more, and fails only when it fails twice.
"$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
    ctest --test-dir "$root/build-win" -j "$wine_jobs" --repeat until-pass:2 --output-on-failure \
    > "$root/logs/test-windows.log" 2>&1
windows=$?
cat "$root/logs/test-windows.log"
read -r wtotal wfailed < <(summary "$root/logs/test-windows.log")
if ((windows != 0 && wtotal > 0)); then
    # A program killed mid-test can leave Wine's COM service holding its dead
    # class objects, which fails every later activation in that session: the
    # programs that failed twice run once more in a fresh Wine session.
    phase "windows tests that failed, once more in a fresh Wine session"
    "$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
        ctest --test-dir "$root/build-win" --rerun-failed --output-on-failure \
        > "$root/logs/test-windows-rerun.log" 2>&1
    windows=$?
    cat "$root/logs/test-windows-rerun.log"
    read -r _ wfailed < <(summary "$root/logs/test-windows-rerun.log")
fi

phase "done"
read -r ntotal nfailed < <(summary "$root/logs/test-native.log")
echo "native: $((ntotal - nfailed)) of $ntotal passed; windows: $((wtotal - wfailed)) of $wtotal test programs passed"
echo "$((ntotal - nfailed + wtotal - wfailed)) passed, $((nfailed + wfailed)) failed"
((native == 0 && windows == 0 && ntotal > 0 && wtotal > 0))
