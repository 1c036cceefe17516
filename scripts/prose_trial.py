#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Russian prose that nobody wrote for the tests: the translations installed under
/usr/share/locale/ru (read with msgunfmt from gettext), a few hundred sentences with their dashes,
quotes and ё, written as tests in UTF-8, cp1251 and cp866, with and without a `# coding:` line.
Every file must be read in its own encoding, show its texts exactly as written (in capitals) and
warn about nothing; then small files of one question and of one sentence are tried undeclared.

    scripts/prose_trial.py build/kvil OUTPUT_FOLDER
"""
import glob, json, os, re, subprocess, sys, hashlib

kvil = sys.argv[1]
out = sys.argv[2]
os.makedirs(out, exist_ok=True)

def strings():
    for mo in sorted(glob.glob('/usr/share/locale/ru/LC_MESSAGES/*.mo')):
        po = subprocess.run(['msgunfmt', '--no-wrap', mo], capture_output=True, text=True).stdout
        for m in re.finditer(r'^msgstr(?:\[\d+\])? "(.*)"$', po, re.M):
            yield os.path.basename(mo), m.group(1)

sentences = {}
for source, s in strings():
    s = s.replace('\\n', ' ').strip()
    if '\\' in s or '"' in s or '#' in s or '\t' in s:
        continue
    if not re.search('[а-яА-ЯёЁ]', s) or not (25 <= len(s) <= 160):
        continue
    if not re.search('[ёЁ—«»…]', s):
        continue
    s = re.sub(' +', ' ', s)
    sentences.setdefault(s, source)
ordered = sorted(sentences, key=lambda s: hashlib.sha1(s.encode()).hexdigest())

def upper(s):
    r = []
    for ch in s:
        c = ord(ch)
        if ord('a') <= c <= ord('z') or 0x430 <= c <= 0x44F: c -= 0x20
        elif 0x450 <= c <= 0x45F: c -= 0x50
        elif c == 0x491: c = 0x490
        r.append(chr(c))
    return ''.join(r)

def encodable(s, enc):
    try: s.encode(enc); return True
    except UnicodeEncodeError: return False

total_ok = True
summary = []
for enc, name in (('utf-8', 'utf-8'), ('cp1251', 'cp1251'), ('cp866', 'cp866')):
    chosen = [s for s in ordered if encodable(s, enc)][:300]
    lines, expected = [], []
    for i in range(0, len(chosen) - 2, 3):
        a, b, c = chosen[i:i + 3]
        lines += ['@QUESTION RADIO', f'@TEXT "{a}"', f'@CASE 1 "{b}"', f'@CASE 0 "{c}"', '']
        expected.append([upper(a), upper(b), upper(c)])
    body = '\r\n'.join(lines) + '\r\n'
    for declared in (False, True):
        text = (f'# coding: {name}\r\n' if declared else '') + body
        path = os.path.join(out, f'prose-{name}{"-declared" if declared else ""}.kvil')
        with open(path, 'wb') as f:
            f.write(text.encode(enc))
        check = subprocess.run([kvil, '--check', path], capture_output=True, text=True)
        dump = json.loads(subprocess.run([kvil, '--dump', path], capture_output=True, text=True).stdout)
        shown = [[item['text'] for item in q] for q in dump['questions']]
        last = check.stdout.strip().splitlines()[-1]
        warned = [l for l in check.stdout.splitlines() if 'предупреждение' in l]
        ok = (check.returncode == 0 and last.endswith('кодировка: ' + name) and shown == expected
              and dump['encoding'] == name)
        total_ok &= ok and not warned
        chars = {c: sum(s.count(c) for s in chosen) for c in 'ёЁ—«»…'}
        summary.append(f'{os.path.basename(path)}: {len(chosen)} sentences {chars}, '
                       f'read as {dump["encoding"]}, texts {"as written" if shown == expected else "DIFFER"}, '
                       f'warnings {len(warned)}, exit {check.returncode}')
        for w in warned[:5]:
            summary.append('   ' + w)
print('\n'.join(summary))
print('sources:', sorted(set(sentences[s] for s in ordered[:300])))
print('ALL GOOD' if total_ok else 'SOME FAILED')

# Small files: one question of three sentences, and one sentence alone, in each encoding, undeclared.
for size in (3, 1):
    for enc, name in (('utf-8', 'utf-8'), ('cp1251', 'cp1251'), ('cp866', 'cp866')):
        chosen = [s for s in ordered if encodable(s, enc)][:300]
        counts = {'right': 0, 'misread, warned': 0, 'misread silently': 0}
        silent = []
        for i in range(0, len(chosen) - size + 1, size):
            group = chosen[i:i + size]
            lines = ['@QUESTION RADIO', f'@TEXT "{group[0]}"'] + [f'@CASE {int(k == 0)} "{s}"' for k, s in enumerate(group[1:])] + ['@CASE 1 "x"'] * (size == 1)
            path = os.path.join(out, 'small.kvil')
            with open(path, 'wb') as f:
                f.write(('\n'.join(lines) + '\n').encode(enc))
            check = subprocess.run([kvil, '--check', path], capture_output=True, text=True)
            if check.stdout.strip().splitlines()[-1].endswith('кодировка: ' + name):
                counts['right'] += 1
            elif 'предупреждение' in check.stdout:
                counts['misread, warned'] += 1
            else:
                counts['misread silently'] += 1
                silent.append(group[0])
        print(f'{size}-sentence files in {name}: {counts}', silent[:3])
