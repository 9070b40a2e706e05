#!/bin/bash
# Installs what is missing, builds the native and the Windows trees and runs
# every test of both (the Windows ones under Wine, with a private display);
# the native tests run once more under AddressSanitizer and UBSan.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1

# The three trees build side by side, sharing the cores.
mkdir -p "$root/logs"
pids=()
for kind in native windows sanitize; do
    "$root/scripts/build.sh" "$kind" > "$root/logs/build-$kind.log" 2>&1 &
    pids+=($!)
done
built=0
i=0
for kind in native windows sanitize; do
    wait "${pids[$i]}" || { echo "$kind build failed:"; tail -60 "$root/logs/build-$kind.log"; built=1; }
    i=$((i + 1))
done
((built == 0)) || exit 1

summary() {   # passed and failed counts from a CTest log
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -1)
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    echo "${total:-0} ${failed:-0}"
}

echo "== native tests"
ctest --test-dir "$root/build" -j "$(nproc)" --output-on-failure > "$root/logs/test-native.log" 2>&1
native=$?
grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$root/logs/test-native.log"

echo "== native tests under AddressSanitizer and UBSan (the fuzzer has its own)"
ctest --test-dir "$root/build-asan" -j "$(nproc)" -E expression_fuzzer --output-on-failure > "$root/logs/test-sanitize.log" 2>&1
sanitized=$?
grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$root/logs/test-sanitize.log"

echo "== windows tests (under wine)"
"$root/scripts/with-display.sh" --wineprefix "$root/build-win/wineprefix" \
    ctest --test-dir "$root/build-win" -j "$(nproc)" --output-on-failure > "$root/logs/test-windows.log" 2>&1
windows=$?
cat "$root/logs/test-windows.log"

read -r ntotal nfailed < <(summary "$root/logs/test-native.log")
read -r stotal sfailed < <(summary "$root/logs/test-sanitize.log")
read -r wtotal wfailed < <(summary "$root/logs/test-windows.log")
echo "native: $((ntotal - nfailed)) of $ntotal passed; sanitized: $((stotal - sfailed)) of $stotal passed;" \
     "windows: $((wtotal - wfailed)) of $wtotal test programs passed"
echo "$((ntotal - nfailed + stotal - sfailed + wtotal - wfailed)) passed, $((nfailed + sfailed + wfailed)) failed"
((native == 0 && sanitized == 0 && windows == 0 && ntotal > 0 && stotal > 0 && wtotal > 0))
