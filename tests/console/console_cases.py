#!/usr/bin/env python3
"""Drives ZELCalcC as a user would and compares stdout, stderr and the exit
code byte for byte.

Each case runs a fresh copy of the executable (and, for the Windows build,
its DLLs) in a temp folder of its own, with the case's "Constants.xml" /
"Functions.xml" beside it. Expected texts are written with "\\n" line breaks;
for the Windows build they become CR LF, as its text-mode streams write them.

    console_cases.py --exe build/bin/ZELCalcC --group arguments
    console_cases.py --exe build-win/bin/ZELCalcC.exe --emulator scripts/wine-run.sh --group files
"""
import argparse
import concurrent.futures
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading

# Copying an executable while another thread forks can leave the copy open for
# writing in the child, and starting it then fails ("Text file busy").
LAUNCH_LOCK = threading.Lock()

CONSTANTS = ('<Folder Hidden="0" Descr="Root"><Folder Hidden="0" Descr="Circle">'
             '<Folder Hidden="1" Descr="Deep"><UserObject Hidden="1" Descr="hidden, still usable" Name="tau" '
             'Value="2*pi"/></Folder></Folder><UserObject Hidden="0" Descr="" Name="k2" Value="5"/></Folder>\r\n')
# As Wine's MSXML writes a file: indented.
FUNCTIONS = ('<Folder Hidden="0" Descr="Root">\r\n\t<Folder Hidden="0" Descr="Algebra">\r\n'
             '\t\t<UserObject Hidden="0" Descr="" Name="sq(x)" Value="x^2"/>\r\n'
             '\t\t<UserObject Hidden="0" Descr="" Name="hyp(u,v)" Value="(sq(u)+sq(v))^0.5"/>\r\n'
             '\t</Folder>\r\n</Folder>\r\n')
LONG_NAME = 'n' * 30
FUNCTIONS_WITH_LONG_NAME = ('<Folder Descr="Root"><UserObject Name="%s(x)" Value="x"/>'
                            '<UserObject Name="sq(x)" Value="x^2"/></Folder>' % LONG_NAME)
DIRECTORY = object()     # a folder in place of the file

THIRD = '0.33333333333333333333'
DIV_BY_ZERO = 'Divide by zero: the function cannot be evaluated.'


def utf8_as_bytes(text):
    """The UTF-8 bytes of text, as the latin-1 characters the cases compare."""
    return text.encode('utf-8').decode('latin-1')


def case(name, args=None, stdin=None, stdout='', stderr='', files=None, native_only=False, dialogue=None):
    """stdin: bytes as latin-1 characters. native_only: the case tests what
    only the native build does (UTF-8 from the terminal). dialogue: pairs of
    a line sent and the output awaited before the next line is sent, as a
    program that drives the console through pipes talks to it."""
    return dict(name=name, args=args, stdin=stdin, stdout=stdout, stderr=stderr, files=files or {},
                native_only=native_only, dialogue=dialogue)


GROUPS = {
    'arguments': [
        case('results each followed by an empty line', ['1+2', '2*3'], stdout='3\n\n6\n\n'),
        case('registers live for the run', ['a=5', 'a*2'], stdout='5\n\n10\n\n'),
        case('error text with its details, then the next argument', ['sin 3', '1'],
             stdout='Invalid expression\nsin3\n1\n\n'),
        case('division by zero', ['1/0'], stdout=DIV_BY_ZERO + '\n'),
        case('a value below the 20 places shows in the exponent form, never as 0', ['1e-30', '2^-70', '1e-21+i'],
             stdout='1e-30\n\n8.47032947254300339068e-22\n\n1e-21 +i\n\n'),
        case('below 1e-4 the exponent form keeps every digit, as above 1e7',
             ['1/3e19', '0.000012345', '0.0001', '-0.00012345'],
             stdout='3.33333333333333333333e-20\n\n1.2345e-5\n\n0.0001\n\n-0.00012345\n\n'),
        # e^(i*pi) of the calculator's e and pi (101 digits): mpmath at 300
        # digits gives -1 + 1.389174686917495724208e-101i.
        case('each part of a complex value in its own form, none dropped',
             ['e^(i*pi)', '2.5+0.000000000000000000001i', '1+1e-3000i', '(-1)^(1/1e400)', '(-2)^(1e-649175088)'],
             stdout='-1 + 1.38917468691749572421e-101i\n\n2.5 + 1e-21i\n\n1 + 1e-3000i\n\n'
                    '1 + 3.14159265358979323846e-400i\n\n1 + 3.14159265358979323846e-649175088i\n\n'),
        # Beside a zero every digit shown is right (mpmath at 80 digits:
        # 9.6767224544762116594216e-33, 1.6449340668482264364724e-32), and the
        # exact points are exactly 0.
        case('beside a zero all 21 digits right; exact points exactly 0',
             ['psi(1.4616321449683623412626595423257313284681962040064)', 'harmonic(1e-32)',
              'lngamma(1)', 'lngamma(2)', 'harmonic(0)'],
             stdout='9.67672245447621165942e-33\n\n1.64493406684822643647e-32\n\n0\n\n0\n\n0\n\n'),
        case('end words are register names here', ['q', 'quit'],
             stdout='0\n\nInvalid expression\nquit\n'),
        case('empty argument is zero', [''], stdout='0\n\n'),
        case('radians', ['sin(pi/2)'], stdout='1\n\n'),
        # sqrt(2) to 20 places, checked with mpmath: 1.41421356237309504880 (trailing zero dropped)
        case('automatic notation, 20 places', ['7/2', '6/3', '1e8', '10000001', '2^0.5'],
             stdout='3.5\n\n2\n\n1e+8\n\n10000001\n\n1.4142135623730950488\n\n'),
        case('long vector result printed whole', ['{' + ','.join(['1/3'] * 10) + '}'],
             stdout='{' + ', '.join([THIRD] * 10) + '}\n\n'),
        case('a character outside the language is refused by name, never echoed', ['1+2#', '2'],
             stdout="Invalid expression\nUnknown character '#'\n2\n\n"),
        case('symbols in UTF-8 arguments are named as typed',
             ['3\u00b2', '\u221a4', '1\u20ac+\u20ac1'],
             stdout=utf8_as_bytes("Invalid expression\nUnknown character '\u00b2'\n"
                                  "Invalid expression\nUnknown character '\u221a'\n"
                                  "Invalid expression\nUnknown character '\u20ac'\n"),
             native_only=True),
        # The number's range ends at 1e2000000000 (1e-2000000000): beyond it a
        # literal or a result is refused in the language's words, nothing on stderr.
        case('beyond the range of numbers: an error, no stand-in warning',
             ['1e3000000000', '9e2000000000+9e2000000000', '1e2000000000*10', '5e2000000000/0.1',
              '1e2000000000*9.99', '1e-3000000000'],
             stdout='Invalid expression\n1e3000000000\n+: the result is beyond the range of numbers\n'
                    '*: the result is beyond the range of numbers\n/: the result is beyond the range of numbers\n'
                    '9.99e+2000000000\n\n0\n\n'),
        # A kernel whose steps leave the number's range refuses, never 0 with a
        # stand-in warning; zeta far out is 1 to every digit.
        case('functions at the top of the range: refused or right, nothing on stderr',
             ['lngamma(9e2000000000)', '(9e2000000000)!', 'zeta(9e2000000000)', 'zeta(1e300)'],
             stdout='Gamma-function: the function cannot be evaluated.\n'
                    'Factorial: the function cannot be evaluated.\n1\n\n1\n\n'),
        # The inner sum would add 3 to a before the outer list is found malformed.
        case('a malformed expression is refused before any of it is evaluated',
             ['sum(n!!,60sum(n!!,6065,42738)965,42738792)', 'sum(n,1sum(a+=1,1,3)2,5)', 'a'],
             stdout='Invalid expression\nInvalid expression\n0\n\n'),
        # Vectors take no arithmetic: a second vector term fails as adding or
        # multiplying two vectors does; a single term is the sum itself.
        case('a sum or product of vector terms fails as vector arithmetic',
             ['sum({n,n^2},1,5)', '{1,2}+{3,4}', 'sum(1/n,1,3)+{1}', 'prod({n,n},1,3)', 'sum({n,n^2},2,2)'],
             stdout='Unexpected error\n.\\Values:730\nUnexpected error\n.\\Values:730\n'
                    'Unexpected error\n.\\Values:730\nUnexpected error\n.\\Values:979\n{2, 4}\n\n'),
        case('degree sign in a UTF-8 argument', ['12\u00b030\'', '1\u00b0+1'], stdout='12.5\n\n2\n\n',
             native_only=True),
    ],
    'input': [
        case('silent line, end word in capitals', stdin='2^10\n\'b=3\nb+1\nQUIT\n1\n', stdout='1024\n4\n'),
        case('empty input', stdin='', stdout=''),
        case('empty first line ends the input', stdin='\n1+1\n', stdout=''),
        case('empty line ends the input', stdin='1+1\n\n2+2\n', stdout='2\n'),
        case('last line without a line break', stdin='2+3', stdout='5\n'),
        case('end words only as the whole line', stdin='q \n exit\nexit\n1\n',
             stdout='0\nInvalid expression\nexit\n'),
        case('end words in any case', stdin='1\nQuit\n2\n', stdout='1\n'),
        case('blank line is zero, not the end', stdin='   \n1\n', stdout='0\n1\n'),
        case('silent line writes only errors', stdin='\'1/0\n\'2\n1+1\n', stdout=DIV_BY_ZERO + '\n2\n'),
        case('error, then the next line', stdin='sin 3\n4\n', stdout='Invalid expression\nsin3\n4\n'),
        case('line longer than 999 characters evaluated whole', stdin='+'.join(['1'] * 600) + '\n2*3\n',
             stdout='600\n6\n'),
        case('registers live across lines', stdin='a=2\na*3\n', stdout='2\n6\n'),
        # A NUL byte is a character like any other, not the end of the line;
        # UTF-16 text without a byte-order mark is refused, not read as 1.
        case('a NUL byte is refused by its code', stdin='2+3\x00*10\n1\x002\n1\x00+\x002\x00\n\x00',
             stdout='Invalid expression\nUnknown character (code 0)\n' * 4),
        case('an error quotes at most 40 characters of the input', stdin='1e' + '9' * 100000 + '\n2\n',
             stdout='Invalid expression\n1e' + '9' * 38 + '...\n2\n'),
        # Results wait in the output buffer only while more input is at hand
        # (native build; the Windows build flushes every result).
        case('each result arrives before the next line is sent',
             dialogue=[('1+2\n', '3\n'), ("'a=5\n", ''), ('a*2\n', '10\n'), ('1/0\n', DIV_BY_ZERO + '\n')],
             native_only=True),
        case('CR LF lines', stdin='1+1\r\n2+2\r\nq\r\n3\r\n', stdout='2\n4\n'),
        # 2+2 CR 3+3 read as one line would be 2+23+3.
        case('a CR alone ends a line; CRs before the line feed belong to the break',
             stdin='1+1\r\r\n2+2\r3+3\n1\r\r4\n5\n', stdout='2\n4\n6\n1\n'),
        # Editors start UTF-8 files with a byte-order mark, and joined files
        # carry one at a line's start; inside a line it is a character.
        case('a byte-order mark at the start of a line is skipped',
             stdin='\xef\xbb\xbf1+2\n\xef\xbb\xbf4\n5\xef\xbb\xbf\n',
             stdout="3\n4\nInvalid expression\nUnknown character '\xef\xbb\xbf'\n"),
        case('degree sign as 8-bit text', stdin='12\xb030\'\n', stdout='12.5\n'),
        # C2 B0 is the degree sign in UTF-8; a lone B0 or C2 is 8-bit text and stays as it is.
        case('degree sign from a UTF-8 terminal', stdin='12\xc2\xb030\'\n10\xc2\xb030\'15"\r\n',
             stdout='12.5\n10.50416666666666666667\n', native_only=True),
        # A lone C2 is no UTF-8 either: the error names the byte as it came.
        case('a line that is not UTF-8 is 8-bit text', stdin='12\xb030\'+1\n1\xc2\n',
             stdout="13.5\nInvalid expression\nUnknown character '\xc2'\n", native_only=True),
        case('a symbol from a UTF-8 terminal is named in UTF-8', stdin='3\xc2\xb2\n1\n',
             stdout="Invalid expression\nUnknown character '\xc2\xb2'\n1\n", native_only=True),
    ],
    'files': [
        case('user constants and functions from nested folders',
             ['k2*2', 'sq(3)', 'hyp(3,4)', 'tau/pi'], stdout='10\n\n9\n\n5\n\n2\n\n',
             files={'Constants.xml': CONSTANTS, 'Functions.xml': FUNCTIONS}),
        case('user objects in input mode', stdin='k2+1\nsq(k2)\n', stdout='6\n25\n',
             files={'Constants.xml': CONSTANTS, 'Functions.xml': FUNCTIONS}),
        case('no files, no user names', ['k2', 'sq(3)'],
             stdout='Invalid expression\nk2\nInvalid expression\nsq\n'),
        case('8-bit Constants.xml reported, functions still there', ['sq(3)'], stdout='9\n\n',
             stderr='The file is not a well-formed XML document.\n{Constants.xml}\n',
             files={'Constants.xml': CONSTANTS.encode('ascii'), 'Functions.xml': FUNCTIONS}),
        case('truncated Functions.xml reported, constants still there', ['k2'], stdout='5\n\n',
             stderr='The file is not a well-formed XML document.\n{Functions.xml}\n',
             files={'Constants.xml': CONSTANTS, 'Functions.xml': FUNCTIONS.encode('utf-16-le')[:101]}),
        case('unreadable Constants.xml reported', stdin='sq(2)\n', stdout='4\n',
             stderr='Cannot read the file.\n{Constants.xml}\n',
             files={'Constants.xml': DIRECTORY, 'Functions.xml': FUNCTIONS}),
        case('both damaged: two reports, then evaluation as usual', ['1+1'], stdout='2\n\n',
             stderr='The file is not a well-formed XML document.\n{Constants.xml}\n'
                    'The file holds a "Hidden" value that is not a number.\n{Functions.xml}\n',
             files={'Constants.xml': '<Folder', 'Functions.xml': '<Folder Hidden="no"/>'}),
        case('name too long for the store left out and reported', ['sq(4)'], stdout='16\n\n',
             stderr='The name is too long: at most 29 characters.\n%s(x)\n{Functions.xml}\n' % LONG_NAME,
             files={'Functions.xml': FUNCTIONS_WITH_LONG_NAME}),
    ],
}


class Runner:
    def __init__(self, exe, emulator):
        self.exe = os.path.abspath(exe)
        self.emulator = os.path.abspath(emulator) if emulator else ''
        self.windows = exe.lower().endswith('.exe')
        self.env = dict(os.environ)
        if self.windows:
            # The copy runs outside the build tree: keep the build's Wine prefix.
            self.env.setdefault('WINEPREFIX', os.path.join(os.path.dirname(os.path.dirname(self.exe)), 'wineprefix'))

    def platform_text(self, text):
        return text.replace('\n', '\r\n') if self.windows else text

    def platform_path(self, folder, name):
        if self.windows:
            return 'Z:' + os.path.join(folder, name).replace('/', '\\')
        return os.path.join(folder, name)

    def lay_out(self, folder, files):
        shutil.copy2(self.exe, folder)
        if self.windows:
            bindir = os.path.dirname(self.exe)
            for name in os.listdir(bindir):
                if name.lower().endswith('.dll'):
                    shutil.copy2(os.path.join(bindir, name), folder)
        for name, content in files.items():
            path = os.path.join(folder, name)
            if content is DIRECTORY:
                os.mkdir(path)
            else:
                with open(path, 'wb') as f:
                    f.write(content if isinstance(content, bytes) else content.encode('utf-16-le'))

    def talk(self, process, dialogue):
        """Sends each line, then waits for its output; problems as texts."""
        problems = []
        for line, awaited in dialogue:
            process.stdin.write(line.encode('latin-1'))
            process.stdin.flush()
            awaited = self.platform_text(awaited).encode('latin-1')
            got = b''
            while len(got) < len(awaited):
                ready, _, _ = select.select([process.stdout], [], [], 60)
                chunk = os.read(process.stdout.fileno(), len(awaited) - len(got)) if ready else b''
                if not chunk:
                    break
                got += chunk
            if got != awaited:
                problems.append('after %r: stdout %r\n      expected %r' % (line, got, awaited))
                break
        return problems

    def run(self, c):
        folder = tempfile.mkdtemp(prefix='zelcalcc-')
        try:
            command = [os.path.join(folder, os.path.basename(self.exe))] + (c['args'] or [])
            if self.emulator:
                command = [self.emulator] + command
            stdin = c['stdin']
            if c['dialogue'] is not None:
                stdin = ''
            with LAUNCH_LOCK:
                self.lay_out(folder, c['files'])
                before = sorted(os.listdir(folder))
                process = subprocess.Popen(command, stdin=subprocess.PIPE if stdin is not None else subprocess.DEVNULL,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env, cwd=folder)
            talk = self.talk(process, c['dialogue']) if c['dialogue'] is not None else []
            out, err = process.communicate(None if stdin is None else stdin.encode('latin-1'), timeout=120)
            result = subprocess.CompletedProcess(command, process.returncode, out, err)
            problems = talk
            expected_out = self.platform_text(c['stdout']).encode('latin-1')
            if result.stdout != expected_out:
                problems.append('stdout %r\n      expected %r' % (result.stdout, expected_out))
            expected_err = c['stderr']
            for name in ('Constants.xml', 'Functions.xml'):
                expected_err = expected_err.replace('{%s}' % name, self.platform_path(folder, name))
            expected_err = self.platform_text(expected_err).encode('latin-1')
            # Wine may add lines of its own on stderr: there the report must appear once.
            err_ok = (result.stderr.count(expected_err) == 1 if expected_err else True) if self.windows \
                else result.stderr == expected_err
            if not err_ok:
                problems.append('stderr %r\n      expected %r' % (result.stderr, expected_err))
            if result.returncode != 0:
                problems.append('exit code %d' % result.returncode)
            if sorted(os.listdir(folder)) != before:
                problems.append('files written: %s' % sorted(set(os.listdir(folder)) - set(before)))
            return c['name'], problems
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--exe', required=True)
    parser.add_argument('--emulator', default='')
    parser.add_argument('--group', choices=sorted(GROUPS), action='append')
    options = parser.parse_args()
    runner = Runner(options.exe, options.emulator)
    cases = [c for g in (options.group or sorted(GROUPS)) for c in GROUPS[g]
             if not (c['native_only'] and runner.windows)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(runner.run, cases))
    failed = 0
    for name, problems in results:
        print('%s  %s' % ('ok  ' if not problems else 'FAIL', name))
        for p in problems:
            print('      ' + p)
        failed += bool(problems)
    print('%d passed, %d failed' % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
