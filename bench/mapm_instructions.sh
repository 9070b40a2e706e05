#!/bin/bash
# Instructions per call of the number's operations (bench/mapm_calls.cpp)
# under callgrind: the runs with 201 and 1 calls, their difference over 200.
#
#   bench/mapm_instructions.sh build/bin/mapm_calls [old/mapm_calls]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 mapm_calls [other mapm_calls]" >&2; exit 2; }
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*refs: *//p' | tr -d ,
}
printf '%-7s' operation
for program in "$@"; do printf ' %12s' "$(basename "$(dirname "$program")")"; done
echo
for op in exp pow sin cos tan log div divc int exp40 pow40 sin40 cos40 tan40 log40 div40 divc40; do
    printf '%-7s' "$op"
    for program in "$@"; do
        one=$(instructions "$program" "$op" 1)
        many=$(instructions "$program" "$op" 201)
        printf ' %12d' $(((many - one) / 200))
    done
    echo
done
