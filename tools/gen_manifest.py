#!/usr/bin/env python3
"""Writes the asset manifest of a content folder: every file's key (its path relative to the
folder, '/'-separated) and its labels, read from a sidecar "<file>.labels" (one label per line).
Sidecars and names starting with '.' are not assets."""

import argparse
import json
import os
import sys


def read_labels(path):
    labels = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line:
                labels.add(line)
    return sorted(labels)


def scan(root):
    assets = []
    if not os.path.isdir(root):
        return assets
    for folder, dirs, files in os.walk(root, followlinks=False):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            if name.startswith(".") or name.endswith(".labels"):
                continue
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                continue
            key = os.path.relpath(path, root).replace(os.sep, "/")
            sidecar = path + ".labels"
            labels = read_labels(sidecar) if os.path.isfile(sidecar) else []
            assets.append({"key": key, "labels": labels})
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(".labels") and not os.path.isfile(os.path.join(folder, name[: -len(".labels")])):
                print(f"gen_manifest: {os.path.join(folder, name)} has no file beside it", file=sys.stderr)
    assets.sort(key=lambda a: a["key"].encode("utf-8"))
    return assets


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", required=True, help="the content folder")
    parser.add_argument("--out", required=True, help="the manifest file to write")
    args = parser.parse_args()

    root = os.path.abspath(args.content)
    manifest = {"version": 1, "root": root, "assets": scan(root)}
    text = json.dumps(manifest, indent=1, ensure_ascii=False) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
