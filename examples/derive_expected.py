#!/usr/bin/env python3
"""Works out the results file (.KOU) of every example job from the example's
text sources alone: examples/materials.txt (the material databases) and
examples/jobs/*.KVT (the run input files). It does not run or read the
library; it follows the system's published rules step by step, in four-byte
reals (every operation rounded to single precision with struct.pack('f')).

    examples/derive_expected.py [OUTPUT_FOLDER]     (default: examples/expected)

The whole-run tests compare what VESKAR writes with these files byte for byte,
in the native and in the Windows build alike.

Assumptions, as in the example's own set-up: the host takes every material
from the local databases (none from the ASME library), and the ASME library's
price service answers 0.0 (so materials of its range, numbers below 9000
outside 2000 to 3999, have no price).
"""

import math
import os
import re
import struct
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- four-byte reals ----------------------------------------------------------


def f32(x):
    """The four-byte real nearest to the double x (exact for + - * / of two
    four-byte reals done in double first)."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits32(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def from_bits32(b):
    return struct.unpack('<f', struct.pack('<I', b))[0]


def next32(x, up):
    b = bits32(x)
    if x == 0.0:
        return from_bits32(1) if up else -from_bits32(1)
    if (x > 0) == up:
        return from_bits32(b + 1)
    return from_bits32(b - 1)


def decimal_f32(text):
    """The four-byte real nearest to a decimal text (ties to even), without
    the double rounding of float() followed by a cast."""
    exact = Fraction(text)
    first = f32(float(exact))
    best = None
    for c in (first, next32(first, True), next32(first, False)):
        key = (abs(Fraction(c) - exact), bits32(c) & 1)
        if best is None or key < best[0]:
            best = (key, c)
    return best[1]


def add(a, b): return f32(a + b)
def sub(a, b): return f32(a - b)
def mul(a, b): return f32(a * b)
def div(a, b): return f32(a / b)


def whole(x):
    """Whole part toward zero."""
    return int(math.trunc(x))


def tdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // b
    return q if a >= 0 else -q


# ---- the material databases (the .PDA builder's text form) ---------------------


def unquote(text):
    assert text[0] == '"' and text[-1] == '"', text
    out = bytearray()
    i = 1
    while i < len(text) - 1:
        c = text[i]
        if c == '\\':
            n = text[i + 1]
            if n == 'x':
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
            out += n.encode('latin-1')
            i += 2
            continue
        out += c.encode('latin-1')
        i += 1
    return bytes(out)


def read_databases(path):
    files = {}
    current = None
    record = None
    for line in open(path, encoding='latin-1'):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        m = re.match(r'(\S+)\s+(\S+)\s+(".*")$', line)
        if m and m.group(1) == 'text':
            j = int(m.group(2))
            width = 40 if j in (21, 51) else 80
            t = unquote(m.group(3))[:width].ljust(width, b' ')
            pos = 4 * (j - 1)
            record['text'][pos:pos + width] = t
            continue
        items = line.split()
        key = items[0]
        if key == 'file':
            current = {'kind': items[2], 'entries': [], 'records': {}, 'words': {}}
            if items[2] == 'index':
                size = int(items[3]) if len(items) > 3 else 2000
                current['entries'] = [0] * size
            files[items[1]] = current
        elif key == 'entries':
            for i, n in enumerate(items[1:]):
                current['entries'][i] = int(n)
        elif key == 'entry':
            current['entries'][int(items[1]) - 1] = int(items[2])
        elif key == 'record':
            record = {'words': {}, 'text': bytearray(b' ' * 240)}
            current['records'][int(items[1])] = record
        elif key in ('word', 'table'):
            target = record['words'] if current['kind'] == 'property' else current['words']
            first = int(items[1])
            for i, v in enumerate(items[2:]):
                target[first + i] = decimal_f32(v)
        elif key == 'row':
            c, w = int(items[1]), int(items[2])
            for i, v in enumerate(items[3:]):
                current['words'][(c - 1) * 25 + w + i] = decimal_f32(v)
        else:
            raise ValueError('unknown line: ' + line)
    return files


# ---- material retrieval ------------------------------------------------------------

# (property file, index file, ranges), tested in this order.
SETS = [
    ('N_PRIVP.PDA', 'N_PRIVI.PDA', [(9000, 9200)]),
    ('N_ASMEP.PDA', 'N_ASMEI.PDA', [(1000, 1999), (11000, 11999)]),
    ('N_CODAPP.PDA', 'N_CODAPI.PDA', [(2000, 2999), (12000, 12999)]),
    ('N_ADMP.PDA', 'N_ADMI.PDA', [(3000, 3998), (13000, 13999)]),
    ('N_JISP.PDA', 'N_JISI.PDA', [(4000, 4998), (14000, 14999)]),
    ('NAS2290P.PDA', 'NAS2290I.PDA', [(5000, 5998), (15000, 15999)]),
    ('N_CorvoP.PDA', 'N_CorvoI.PDA', [(9201, 9400)]),
]

DEFAULT_CURRENCY = ['1.0', '1.14', '5.9', '0.6', '36.0', '1.6', '1.3', '137.0', '26.0']

# Factors to US customary (wanted system 1) by stored system: header words,
# gasket words and table groups that are not 1.0.
HEADER_TO_US = {
    1: {20: '1000.0', 21: '1000.0'},
    2: {11: '3.6127E-5', 12: '0.03937', 13: '0.03937', 24: '0.03937', 26: '0.03937',
        27: '0.03937', 20: '145.037', 21: '145.037'},
}
GASKET_TO_US = {1: {32: '1000.0'}, 2: {32: '145.037', 33: '0.03937'}}
# Table groups by first code: conversion factor by stored system.
GROUPS = [  # (first code, last code, US from US, US from SI)
    (121, 145, '1.0', '0.577789'),
    (146, 180, '1000.0', '145.037'),
    (181, 205, '1000.0', '145.037'),
    (206, 230, '1.0E-6', '5.555E-7'),
    (231, 250, '1.0', '0.145037'),
    (251, 280, '1000.0', '145.037'),
    (281, 305, '1000.0', '145.037'),
]


def asme_library_range(n):
    return n < 9000 and not (2000 <= n <= 3999)


class NoInterval(Exception):
    """A table point whose interval the search does not find, or whose
    widening past zero values finds no non-zero value within the table: data
    these rules do not cover (a step that is not positive, a last temperature
    off the grid, a table that begins or ends in zeros)."""

    def __init__(self, t, ts, d, te, what='no interval holds'):
        super().__init__('%s t = %r (first temperature %r, step %r, last %r)'
                         % (what, t, ts, d, te))


class Databases:
    def __init__(self, files):
        self.files = files
        self.currency = [decimal_f32(c) for c in DEFAULT_CURRENCY]
        table = files.get('N_STDLAB.PDA')
        if table:
            for k in range(2, 10):
                w = table['words'].get(119 + k, 0.0)
                if w > 0.0:
                    self.currency[k - 1] = w

    def record(self, requested, key):
        """The record of `key` in the set of the requested material, or None."""
        for prop, index, ranges in SETS:
            if any(lo <= requested <= hi for lo, hi in ranges):
                break
        else:
            return None
        if prop not in self.files or index not in self.files:
            return None
        entries = self.files[index]['entries']
        key16 = ((key + 0x8000) & 0xFFFF) - 0x8000
        for i, n in enumerate(entries):
            if n == key16:
                return self.files[prop]['records'].get(i + 1)
        return None

    @staticmethod
    def word(rec, w):
        return rec['words'].get(w, 0.0)

    def price_factor(self, rec):
        stored = self.word(rec, 2)
        currency = whole(self.word(rec, 3))
        currency = currency if 1 <= currency <= 9 else 1
        unit = 1.0
        if stored >= 2:
            unit = decimal_f32('0.3048') if whole(self.word(rec, 4)) in (2, 26) else decimal_f32('0.45359')
        return mul(div(1.0, self.currency[currency - 1]), unit)

    def header(self, rec):
        stored = whole(self.word(rec, 2))
        factors = HEADER_TO_US[1 if stored == 1 else 2]
        out = []
        for w in range(1, 31):
            f = self.price_factor(rec) if w == 10 else decimal_f32(factors.get(w, '1.0'))
            out.append(mul(self.word(rec, w), f))
        return out

    def header_retrieval(self, n):
        """Code 1: (status, 30 result words) or (2, None)."""
        rec = self.record(n, n)
        if rec is None:
            return 2, None
        result = self.header(rec)
        if asme_library_range(n):
            result[9] = 0.0  # the ASME library's price (its stand-in answers 0)
        if result[9] > 0.0:
            return 0, result
        saved = list(result)
        reference = whole(result[18])
        if reference <= 0:
            return 0, saved
        ref = self.record(n, reference)
        if ref is None:
            return 2, saved
        ref_header = self.header(ref)
        if asme_library_range(n):
            ref_header[9] = 0.0
        saved[9] = ref_header[9]
        return 0, saved

    def gasket_retrieval(self, n):
        rec = self.record(n, n)
        if rec is None:
            return None
        factors = GASKET_TO_US[whole(self.word(rec, 2))]
        return [mul(self.word(rec, w), decimal_f32(factors.get(w, '1.0'))) for w in range(31, 61)]

    def name_retrieval(self, n):
        rec = self.record(n, n)
        return None if rec is None else bytes(rec['text'][0:80])

    def table_value(self, n, code, t, code_as_passed):
        """One temperature-table point in mode 1, US customary: (status, value)."""
        rec = self.record(n, n)
        if rec is None:
            return 2, 0.0
        stored = whole(self.word(rec, 2))
        c = 181 if code == 191 and (2000 <= n <= 3999 or 12000 <= n <= 13999) else code
        for first, last, us, si in GROUPS:
            if first <= c <= last:
                f = decimal_f32(us if stored == 1 else si)
                group_last = last
        w = lambda i: self.word(rec, i)
        tmin, ts, d, te = w(c), w(c + 1), w(c + 2), w(c + 3)
        if d == 0.0:
            return 1, 0.0
        if stored >= 2:
            t = div(sub(t, 32.0), decimal_f32('1.8'))
        value = lambda j: w(c + 3 + j)  # value j (from 1)
        if t < tmin or t <= ts:
            return 0, mul(value(1), f)
        status = 0
        if t > te:
            status = 1
            if code_as_passed in (146.0, 181.0, 281.0):
                return 1, 0.0
            t = te
        m = 0
        while True:
            a = add(ts, mul(float(m), d))
            b = add(ts, mul(float(m + 1), d))
            if a <= t <= b:
                break
            m += 1
            if c + 3 + m + 2 > group_last + 1:
                raise NoInterval(t, ts, d, te)
        lo, hi, width = m + 1, m + 2, d
        no_value = 'no non-zero value around'
        while value(lo) == 0.0:
            lo -= 1
            if lo < 1:
                raise NoInterval(t, ts, d, te, no_value)
            a = sub(a, d)
            width = add(width, d)
        while value(hi) == 0.0:
            hi += 1
            if c + 3 + hi > group_last:
                raise NoInterval(t, ts, d, te, no_value)
            width = add(width, d)
        vl, vu = value(lo), value(hi)
        return status, mul(add(vl, mul(div(sub(vu, vl), width), sub(t, a))), f)


# ---- the run input file ------------------------------------------------------------


def split_items(line):
    items, cur, quote, i = [], '', None, 0
    while i < len(line):
        ch = line[i]
        if quote:
            if ch == quote:
                if i + 1 < len(line) and line[i + 1] == quote:
                    cur += ch
                    i += 2
                    continue
                quote = None
            else:
                cur += ch
        elif ch in '\'"':
            quote = ch
        elif ch == ',':
            items.append(cur)
            cur = ''
        else:
            cur += ch
        i += 1
    items.append(cur)
    return [s.strip() for s in items]


def read_job(path):
    """The four scalar inputs of the VESKAR section of an example job (the
    example jobs give every record whole on one line)."""
    raw = open(path, 'rb').read()
    assert b'\r\n' in raw and raw.count(b'\n') == raw.count(b'\r\n'), path + ': CR LF expected'
    lines = raw.decode('latin-1').split('\r\n')
    assert lines[1].strip("'\"").startswith('CorvoSoft/K-VOR')
    scalars = {}
    state = 'search'
    for line in lines[2:]:
        if not line:
            continue
        kw, name, _third, _flag, index, value = split_items(line)
        if state == 'search':
            if kw == '[BeginApplication]' and name.startswith('V'):
                state = 'expect'
        elif state == 'expect':
            assert kw == '[Input-Scalar]'
            state = 'scalars'
        elif state == 'scalars':
            if 1 <= int(index) <= 12999:
                scalars[int(index)] = decimal_f32(value)
            elif kw == '[Input-Array]':
                state = 'arrays'
        elif state == 'arrays':
            assert kw == '[Results-Scalar]', 'the example jobs have no array groups'
            break
    return [scalars.get(i, 0.0) for i in (10001, 10002, 10003, 10005)]


# ---- the main calculation ------------------------------------------------------------

PROPERTIES = [(121, 'arThermCond', '1.0'), (206, 'arThermExpCoef', '1.0E6'),
              (231, 'arElasticity', '1.0'), (181, 'arYieldStrength', '1.0'),
              (251, 'arStressIntensity', '1.0'), (146, 'arAllowStress', '1.0'),
              (281, 'arTensileStrength', '1.0')]

DEFAULT_CLASS = [1109, 1116, 1118, 1120, 1122, 1123, 1125, 1127, 1129, 1131,
                 1133, 1135, 1136, 1137, 1139, 1140, 1249, 1250, 1251, 1146,
                 1252, 1253, 1255, 1154, 1259, 1258, 1157, 1257, 1263, 1438,
                 1437, 1364, 1453, 1363, 1401, 1436, 1361, 1365, 1109, 1123]


def grid(start, end, step):
    given = (start != 0.0, end != 0.0, step != 0.0)
    if all(given):
        step = abs(step) if end >= start else -abs(step)
        q = add(div(sub(end, start), step), decimal_f32('0.999'))
        n = min(whole(q), 99)
        end = add(start, mul(step, float(n)))
    elif given[0] and given[1]:
        n, step = 20, div(sub(end, start), 20.0)
    elif given[0] and given[2]:
        n = 20
    elif given[0]:
        n, step = 0, 0.0
    elif given[1] and given[2]:
        n, start = 20, sub(end, mul(20.0, step))
    elif given[1]:
        n, start, step = 0, end, 0.0
    else:
        n, start, step = 0, 100.0, 0.0
    return [add(start, mul(float(i), step)) for i in range(n + 1)]


def fixed6(x):
    return '%.6f' % x


def real_array(key, values):
    n = 0
    for i, v in enumerate(values):
        if v != 0.0:
            n = i + 1
    if n == 0:
        return []
    return ['%s,0,%d' % (key, n)] + [(' , ' if v == 0.0 else fixed6(v) + ', ') for v in values[:n]]


def scalar(key, v):
    return [] if v == 0.0 else ['%s,%s,0' % (key, fixed6(v))]


def text_line(key, text):
    if text[:1] == b' ':
        return []
    # The writer converts texts from the OEM to the ANSI code page; that is
    # not modelled here, so the example's texts keep to ASCII.
    assert all(c < 0x80 for c in text), 'a text beyond ASCII: %r' % text
    return ['%s,"%s",0' % (key, text.replace(b'"', b'in').decode('latin-1'))]


def p_number(word16):
    r = int(math.floor(abs(word16) + 0.5)) * (1 if word16 >= 0 else -1)
    g = tdiv(r, 100)
    s = g - 100 * tdiv(g, 100)
    number = tdiv(g, 100)
    if g > 100 and 1 <= s <= 26 and 1 <= number <= 99:
        return 'PNum,"%s",0' % (str(number).ljust(2) + chr(ord('A') + s - 1))
    return None if g == 0 else 'PNum,%d,0' % g


def results_of(db, classes, job):
    start, end, step, number = read_job(job)
    n = whole(number)
    if n < 1:
        return None
    if n < 100:
        row = [classes.get((n - 1) * 25 + w, 0.0) for w in range(1, 26)]
        for w in (2, 8, 3, 4, 5, 6, 9):
            if whole(row[w - 1]) > 0:
                n = whole(row[w - 1])
                break
        else:
            if n > 40:
                return None
            n = DEFAULT_CLASS[n - 1]
    points = grid(start, end, step)
    lines = []
    for code, key, factor in PROPERTIES:
        values = []
        for t in points:
            try:
                status, v = db.table_value(n, code, t, float(code))
            except NoInterval as e:
                raise SystemExit('%s: material %d, property code %d: %s'
                                 % (os.path.basename(job), n, code, e))
            values.append(mul(0.0 if status == 1 else v, decimal_f32(factor)))
        lines += real_array(key, values)
    lines += ['arTemp,0,%d' % len(points)] + [fixed6(t) + ', ' for t in points]
    status, header = db.header_retrieval(n)
    header = header or [0.0] * 30
    gasket = db.gasket_retrieval(n) or [0.0] * 30
    name = db.name_retrieval(n) or b' ' * 80
    p = p_number(header[15])
    if p:
        lines.append(p)
    lines += text_line('MtlName', name)
    for key, v in [('GaskFactY', gasket[1]), ('GaskFactM', gasket[0]), ('GaskThk', gasket[2]),
                   ('GaskColumn', gasket[3]), ('ThkMin', header[11]), ('ThkMax', header[12]),
                   ('ODMin', header[25]), ('ODMax', header[26]), ('YieldMinSpec', header[19]),
                   ('TensileMinSpec', header[20]), ('MtlClass', header[4]), ('Price', header[9]),
                   ('Density', mul(header[10], 1728.0)), ('GroupNum', header[16]),
                   ('PoissonRat', header[24])]:
        lines += scalar(key, v)
    return ''.join(line + '\r\n' for line in lines).encode('latin-1')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'expected')
    os.makedirs(out, exist_ok=True)
    files = read_databases(os.path.join(HERE, 'materials.txt'))
    db = Databases(files)
    classes = files['N_Mtldef.PDA']['words']
    jobs_dir = os.path.join(HERE, 'jobs')
    for job in sorted(os.listdir(jobs_dir)):
        if not job.endswith('.KVT'):
            continue
        data = results_of(db, classes, os.path.join(jobs_dir, job))
        target = os.path.join(out, job[:-4] + '.KOU')
        if data is None:
            print('%s: the calculation writes nothing' % job)
            data = b''
        with open(target, 'wb') as f:
            f.write(data)
        print(target)


if __name__ == '__main__':
    main()
