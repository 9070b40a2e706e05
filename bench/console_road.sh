#!/bin/bash
# CPU time per expression of ZELCalcC on the generated lines (all through
# standard input in one process), and optionally the same for a second build
# run alternately in the same minutes; with --callgrind, instructions per
# expression instead (repeatable under load; fewer lines).
#
#   bench/console_road.sh build-rel/bin/ZELCalcC [other/ZELCalcC] [--runs N]
#   bench/console_road.sh build-rel/bin/ZELCalcC --callgrind [--lines 3000]
#
# Each program runs with the libraries beside it (LD_LIBRARY_PATH), so that a
# copy of an older build's bin/ folder measures its own core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
programs=()
runs=5
lines=30000
callgrind=0
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --lines) lines="$2"; shift 2 ;;
        --callgrind) callgrind=1; [ "$lines" = 30000 ] && lines=3000; shift ;;
        *) programs+=("$1"); shift ;;
    esac
done
[ ${#programs[@]} -ge 1 ] || { echo "usage: $0 ZELCalcC [ZELCalcC ...] [--runs N] [--callgrind] [--lines N]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_console_lines.py" "$lines" > "$work/lines.txt"

# The outputs must agree byte for byte.
# run PROGRAM COMMAND...: the command with PROGRAM's libraries first.
run() { local p="$1"; shift; LD_LIBRARY_PATH="$(dirname "$p")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$@"; }
for p in "${programs[@]}"; do run "$p" "$p" < "$work/lines.txt" > "$work/out.txt"; cmp -s "$work/out.txt" "$work/first.txt" 2>/dev/null || {
    [ -f "$work/first.txt" ] && { echo "outputs differ: $p" >&2; exit 1; }; mv "$work/out.txt" "$work/first.txt"; }; done

if [ "$callgrind" = 1 ]; then
    # Start-up counted once with a single line and taken off.
    head -n 1 "$work/lines.txt" > "$work/one.txt"
    count() { run "$1" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" < "$2" 2>&1 >/dev/null |
              sed -n 's/.*refs: *//p' | tr -d ,; }
    for p in "${programs[@]}"; do
        all=$(count "$p" "$work/lines.txt"); one=$(count "$p" "$work/one.txt")
        echo "$p: $(( (all - one) / (lines - 1) )) instructions per expression"
    done
    exit 0
fi

for ((r = 1; r <= runs; ++r)); do
    for p in "${programs[@]}"; do
        run "$p" /usr/bin/time -f "%U %S" -o "$work/time.txt" "$p" < "$work/lines.txt" > /dev/null
        read -r user sys < "$work/time.txt"
        printf '%s: run %d: %.1f us per expression (user %s s, sys %s s)\n' "$p" "$r" \
            "$(echo "($user + $sys) * 1000000 / $lines" | bc -l)" "$user" "$sys"
    done
done
