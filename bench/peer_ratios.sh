#!/bin/bash
# CPU time per call of ZELCalcC beside PARI/GP (realprecision 40) on the same
# random arguments of each special-function family (gen_peer_lines.py, fixed
# seed), all lines through standard input in one process per program; the
# start-up (one line, and gp's precision line) is timed apart and taken off.
# The two programs run alternately; each time and the ratio (of the same
# run's pair) is the median over the runs.
#
#   bench/peer_ratios.sh build/bin/ZELCalcC [--runs 3] [--count 3000] [FAMILY ...]
#   bench/peer_ratios.sh build/bin/ZELCalcC --callgrind [--count 1000] [FAMILY ...]
#
# Without --count each family writes its own number of calls (3000 for a
# special function, a few dozen to a few for a functional).
# With --callgrind: instructions per call instead of CPU time (valgrind;
# repeatable under load, though the two programs' instructions per cycle
# differ), one run.
#
# Needs gp (Debian's pari-gp). Prints per family the
# microseconds per call of each program and their ratio ZELCalcC / gp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=""
runs=3
count=""
callgrind=0
families=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --count) count="$2"; shift 2 ;;
        --callgrind) callgrind=1; runs=1; shift ;;
        *) if [ -z "$program" ]; then program="$1"; else families+=("$1"); fi; shift ;;
    esac
done
[ -n "$program" ] || { echo "usage: $0 ZELCalcC [--runs N] [--count N] [FAMILY ...]" >&2; exit 2; }
command -v gp >/dev/null || { echo "gp not found (Debian package pari-gp)" >&2; exit 2; }
[ ${#families[@]} -gt 0 ] || read -r -a families <<< "$(python3 "$here/gen_peer_lines.py" --families)"
# gp must take the generator's precision line (40 digits, 57 inside gp): one
# it cannot read leaves it at 38, and the ratios with it.
precision=$( (python3 "$here/gen_peer_lines.py" gamma gp 0; echo 'default(realprecision)') | gp -q -f 2>&1)
[[ "$precision" =~ ^[0-9]+$ ]] && [ "$precision" -ge 40 ] ||
    { echo "gp did not take the precision line: $precision" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LD_LIBRARY_PATH="$(dirname "$program")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# cpu FILE COMMAND...: user + system seconds of the command reading FILE
# (from wait4, to the microsecond).
cpu() {
    local file="$1"; shift
    python3 -c '
import os, subprocess, sys
with open(sys.argv[1]) as stdin:
    p = subprocess.Popen(sys.argv[2:], stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(p.pid, 0)
print("%.6f" % (usage.ru_utime + usage.ru_stime))' "$file" "$@"
}
# instructions FILE COMMAND...: instructions of the command reading FILE, under callgrind.
instructions() {
    local file="$1"; shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" < "$file" 2>&1 >/dev/null |
        sed -n 's/.*refs: *//p' | tr -d ,
}
if [ "$callgrind" = 1 ]; then cpu() { instructions "$@"; }; fi
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

unit=us; [ "$callgrind" = 1 ] && unit=instr
printf '%-8s %12s %12s %7s\n' family "ZELCalcC $unit" "gp $unit" ratio
for family in "${families[@]}"; do
    calls=${count:-$(python3 "$here/gen_peer_lines.py" --count "$family")}
    python3 "$here/gen_peer_lines.py" "$family" zel "$calls" > "$work/zel.txt"
    python3 "$here/gen_peer_lines.py" "$family" gp "$calls" > "$work/gp.txt"
    head -n 1 "$work/zel.txt" > "$work/zel1.txt"
    head -n 2 "$work/gp.txt" > "$work/gp1.txt"
    zel=(); peer=(); ratio=()
    for ((r = 1; r <= runs; ++r)); do
        all=$(cpu "$work/zel.txt" "$program"); one=$(cpu "$work/zel1.txt" "$program")
        zel+=("$(echo "($all - $one) * 1000000 / ($calls - 1)" | bc -l)")
        all=$(cpu "$work/gp.txt" gp -q -f); one=$(cpu "$work/gp1.txt" gp -q -f)
        peer+=("$(echo "($all - $one) * 1000000 / ($calls - 1)" | bc -l)")
        ratio+=("$(echo "${zel[-1]} / ${peer[-1]}" | bc -l)")
    done
    z=$(median "${zel[@]}"); g=$(median "${peer[@]}")
    if [ "$callgrind" = 1 ]; then z=$(echo "$z / 1000000" | bc -l); g=$(echo "$g / 1000000" | bc -l); fi
    printf '%-8s %12.1f %12.1f %7.2f\n' "$family" "$z" "$g" "$(median "${ratio[@]}")"
done
