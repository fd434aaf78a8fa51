#!/usr/bin/python3
"""Turns `kerfan-cli read-marks --json` output into a scorer's predictions file.

  kerfan-cli read-marks --json DIR/*.dat | tools/crackread/to-pred.py --task read|check > PRED.json

Each point is named by its file's base name, its component within that file and its index.
"""
import argparse
import json
import os
import sys


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--task', choices=('read', 'check'), required=True)
    ap.add_argument('--reader', default='kerfan')
    a = ap.parse_args()
    entries = []
    for p in json.load(sys.stdin)['points']:
        read = p['read'] or {}
        entries.append({
            'file': os.path.basename(p['file']), 'component': p['componentInFile'], 'point': p['point'],
            'x1': read.get('x1'), 'y1': read.get('y1'), 'x2': read.get('x2'), 'y2': read.get('y2'),
            'disagree': bool(p['disagrees']), 'disagree_score': p['disagreementScore']})
    json.dump({'reader': a.reader, 'task': a.task, 'entries': entries}, sys.stdout)


if __name__ == '__main__':
    main()
