#!/usr/bin/env python3
"""Prints which folders of a layer include which, and fails when they do not stack.

The game layer's rooms are meant to stack (src/game/README.md gives the order): a room
may include the rooms below it, never one above. A pair that includes each other is a
knot that every later change has to work around, so the build's tests reject it, and
so they reject any longer loop (a -> b -> c -> a) too.

Usage: folder_includes.py SRC_GAME_DIR [--graph]
A folder is the first path part below SRC_GAME_DIR, or the first two under modes/.
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"', re.M)


def room(rel):
    parts = rel.split("/")
    if len(parts) == 1:
        return "."
    return "/".join(parts[:2]) if parts[0] == "modes" else parts[0]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    top = sys.argv[1]
    edges = defaultdict(lambda: defaultdict(list))
    for folder, _, files in os.walk(top):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, top).replace(os.sep, "/")
            with open(path, encoding="utf-8") as text:
                for target in INCLUDE.findall(text.read()):
                    a, b = room(rel), room(target)
                    if a != b:
                        edges[a][b].append(f"{rel} -> {target}")
    if "--graph" in sys.argv:
        for a in sorted(edges):
            print(f"{a} -> {', '.join(sorted(edges[a]))}")
    knots = sorted((a, b) for a in edges for b in edges[a] if a < b and a in edges.get(b, {}))
    for a, b in knots:
        print(f"{a} <-> {b}")
        for line in edges[a][b][:4] + edges[b][a][:4]:
            print(f"    {line}")
    print(f"{len(knots)} pairs of folders include each other")
    loops = [group for group in strongly_connected(edges) if len(group) > 2 or
             (len(group) == 2 and tuple(sorted(group)) not in knots)]
    for group in loops:
        print(f"these folders reach each other through longer loops: {', '.join(sorted(group))}")
    return 1 if knots or loops else 0


def strongly_connected(edges):
    """Tarjan's algorithm over the folder graph; returns the groups of folders that reach each other."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in edges.get(node, {}):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(group)

    for node in list(edges):
        if node not in index:
            visit(node)
    return groups


if __name__ == "__main__":
    sys.exit(main())
