#!/usr/bin/env python3
"""Writes the sprite sources of every atlas under art/<Atlas>/ from the drawing
modules beside this script. The SVGs it writes are committed: the build packs
them and never runs this script. art/README.md, the sprite list that templates
are written against, is written from the same drawings. Files of an atlas that the modules no longer
draw are removed so that a renamed sprite leaves no stale copy behind.

    python3 tools/art/make_art.py [repository root]
"""

import pathlib
import sys

import roles
import school
import ui
import adventure
import battle
import readme

ATLASES = {"Role": roles, "Scene": school, "UI": ui, "Adventure": adventure, "Battle": battle}


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    drawn = {atlas: module.sprites() for atlas, module in ATLASES.items()}
    for atlas, sprites in drawn.items():
        folder = root / "art" / atlas
        written = set()
        for relative, svg in sprites:
            target = folder / relative
            if target.stem in {w.stem for w in written}:
                raise SystemExit(f"{atlas}: sprite name {target.stem} drawn twice")
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(svg.text())
            written.add(target)
        for old in folder.rglob("*.svg"):
            if old not in written:
                old.unlink()
        for d in sorted((p for p in folder.rglob("*") if p.is_dir()), reverse=True):
            if not any(d.iterdir()):
                d.rmdir()
        print(f"{atlas}: {len(written)} sprites")
    readme.write(root / "art" / "README.md", drawn)


if __name__ == "__main__":
    main()
