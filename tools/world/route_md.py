#!/usr/bin/env python3
"""Writes tools/world/ROUTE.md from the route play file that the world checker generates
(pamuri --route world --every-question > tests/e2e/world_route.play).

It only lays the play file out for reading: runs of the same key become one line, each `expect`
line a checkpoint, and each change of map a heading. The route itself, and every rule it follows,
comes from the game's checker.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def fields(expect):
    """The name=value pairs of an expect line, values as written."""
    return dict(re.findall(r'(\w+)=("[^"]*"|\S+)', expect))


def main():
    play = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'tests', 'e2e', 'world_route.play')
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, 'ROUTE.md')
    with open(play, encoding='utf-8') as f:
        lines = [l.rstrip('\n') for l in f]

    md = ['# The route through the sample world', '',
          'Written by `tools/world/route_md.py` from `tests/e2e/world_route.play`, which the world',
          'checker generates: `cd world && ../build/pamuri --route . --every-question`. It answers every',
          'question she can reach, each right once; the play runner checks every checkpoint.', '']
    keys, count, current_map = None, 0, None

    def flush():
        nonlocal keys, count
        if keys is not None:
            md.append('- %s%s' % (keys, ' x %d' % count if count > 1 else ''))
        keys, count = None, 0

    for line in lines:
        if line.startswith('key '):
            k = line[4:]
            if k == keys:
                count += 1
            else:
                flush()
                keys, count = k, 1
        elif line.startswith('expect '):
            flush()
            f = fields(line)
            name = f.get('mapBaseName', '').strip('"')
            if name and name != current_map:
                current_map = name
                md += ['', '## ' + name, '']
            where = ', '.join('%s %s' % (k, v) for k, v in f.items() if k != 'mapBaseName')
            md.append('- checkpoint: ' + where)
        elif line.startswith('start '):
            flush()
            current_map = line[6:]
            md += ['## ' + current_map + ' (start)', '']
    flush()
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(md) + '\n')


if __name__ == '__main__':
    main()
