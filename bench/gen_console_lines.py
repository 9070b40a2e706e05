#!/usr/bin/env python3
"""Input for timing the console calculator on elementary expressions.

Writes to standard output 30000 lines; line i is
(i+0.5)\\2*e^(1/i) + sin(i/7)^2 - ln(i*3.25)/atan(i/3) + cos(i)*i^3/(i+1)
with i written out. Time it as one process reading all lines:

    python3 bench/gen_console_lines.py > /tmp/lines.txt
    time build-rel/bin/ZELCalcC < /tmp/lines.txt > /dev/null
"""
import sys

COUNT = 30000
TEMPLATE = "({i}+0.5)\\2*e^(1/{i}) + sin({i}/7)^2 - ln({i}*3.25)/atan({i}/3) + cos({i})*{i}^3/({i}+1)"

if __name__ == "__main__":
    n = int(sys.argv[1]) if len(sys.argv) > 1 else COUNT
    sys.stdout.write("".join(TEMPLATE.format(i=i) + "\n" for i in range(1, n + 1)))
