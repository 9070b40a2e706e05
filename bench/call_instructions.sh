#!/bin/bash
# Instructions of single calls under callgrind, ZELCalcC beside PARI/GP
# (\p 38): each program reads a warm-up line and the call, less a run of the
# warm-up line alone. A warm-up of the same family (another argument) leaves
# the family's tables made; the warm-up `1` gives the first call.
#
#   bench/call_instructions.sh ZELCalcC [ZELCalcC ...] -- WARM CALL GPWARM GPCALL [WARM CALL GPWARM GPCALL ...]
#
# Prints per call the instructions of each ZELCalcC and of gp.
set -euo pipefail
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do programs+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#programs[@]} -gt 0 ] && [ $(($# % 4)) = 0 ] && [ $# -gt 0 ] ||
    { echo "usage: $0 ZELCalcC [ZELCalcC ...] -- WARM CALL GPWARM GPCALL ..." >&2; exit 2; }
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*refs: *//p' | tr -d ,
}
# call PROGRAM WARM CALL: the call's instructions after the warm-up.
zel() {
    local lib; lib=$(dirname "$1")
    echo $(( $(printf '%s\n%s\n' "$2" "$3" | LD_LIBRARY_PATH="$lib" count "$1") -
             $(printf '%s\n' "$2" | LD_LIBRARY_PATH="$lib" count "$1") ))
}
gp_call() {
    echo $(( $(printf '\\p 38\n%s\n%s\n' "$1" "$2" | count gp -q -f) - $(printf '\\p 38\n%s\n' "$1" | count gp -q -f) ))
}
while [ $# -gt 0 ]; do
    line=$(printf '%-40s' "$2")
    for p in "${programs[@]}"; do line+=$(printf ' %10s' "$(zel "$p" "$1" "$2")"); done
    line+=$(printf ' %10s' "$(gp_call "$3" "$4")")
    echo "$line"
    shift 4
done
