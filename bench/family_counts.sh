#!/bin/bash
# Instructions per call (callgrind, ZELCalcC's start-up taken off) of the
# gamma functions, zeta and the distributions at ordinary real arguments,
# for one or more builds (each with the libraries beside it).
#
#   bench/family_counts.sh build/bin/ZELCalcC [old/bin/ZELCalcC] [--count 100] [FAMILY ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
programs=()
families=()
count=100
while [ $# -gt 0 ]; do
    case "$1" in
        --count) count="$2"; shift 2 ;;
        */*) programs+=("$1"); shift ;;
        *) families+=("$1"); shift ;;
    esac
done
[ ${#programs[@]} -ge 1 ] || { echo "usage: $0 ZELCalcC [ZELCalcC ...] [--count N] [FAMILY ...]" >&2; exit 2; }
[ ${#families[@]} -ge 1 ] || families=(gamma lngamma psi zeta beta poch gammai gammar igammar normcdf normicdf
                                        gammacdf gammaicdf chisqicdf ticdf bincdf weibcdf cauchyicdf)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { local p="$1"; shift; LD_LIBRARY_PATH="$(dirname "$p")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$@"; }
count_of() { run "$1" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" < "$2" 2>&1 >/dev/null |
             sed -n 's/.*refs: *//p' | tr -d ,; }
for family in "${families[@]}"; do
    python3 "$here/gen_gamma_family_lines.py" "$family" "$count" > "$work/lines.txt"
    head -n 1 "$work/lines.txt" > "$work/one.txt"
    row="$family"
    for p in "${programs[@]}"; do
        all=$(count_of "$p" "$work/lines.txt"); one=$(count_of "$p" "$work/one.txt")
        row="$row $(( (all - one) / (count - 1) ))"
    done
    echo "$row"
done
