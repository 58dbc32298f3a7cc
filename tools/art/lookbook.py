#!/usr/bin/env python3
"""Composes contact sheets from the sprite SVGs under art/ (not from the packed
atlases) and writes them as SVG pages; scripts/lookbook rasterizes them. Each
sprite is inlined as a nested <svg> placed by its pivot, the way the engine will
place it, so a wrong pivot or a clipped edge shows on the sheet.

    python3 tools/art/lookbook.py <repository root> <output folder>
"""

import pathlib
import re
import sys

import layout

_ROOT_TAG = re.compile(r"<svg\b([^>]*)>", re.S)


class Library:
    """Every sprite of every atlas by name, ready to be placed on a page."""

    def __init__(self, art):
        self.sprites, self.atlas, self.borders = {}, {}, {}
        for file in sorted(art.rglob("*.svg")):
            self.atlas[file.stem] = file.relative_to(art).parts[0]
            text = file.read_text()
            tag = _ROOT_TAG.search(text)
            attrs = dict(re.findall(r'([\w-]+)="([^"]*)"', tag.group(1)))
            pivot = [float(v) for v in attrs.get("data-pivot", "0.5 0.5").split()]
            inner = text[tag.end():text.rindex("</svg>")]
            if "data-border" in attrs:
                self.borders[file.stem] = [float(v) for v in attrs["data-border"].split()]
            self.sprites[file.stem] = (float(attrs["width"]), float(attrs["height"]), pivot, inner)
        self._uses = 0

    def inline(self, name):
        """The sprite's shapes with ids made unique on the page."""
        if name not in self.sprites:
            raise SystemExit(f"lookbook: no sprite named {name}")
        self._uses += 1
        prefix = f"u{self._uses}_"
        inner = self.sprites[name][3]
        inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
        return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)

    def place(self, name, x, y, angle=0.0, sx=1.0, sy=1.0, w=None, h=None, opacity=1.0):
        """The sprite with its pivot at page point (x, y); w/h stretch it whole (see layout.nine_slice)."""
        inner = self.inline(name)
        sw, sh, (px, py), _ = self.sprites[name]
        dw, dh = w or sw, h or sh
        return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({angle:.1f}) scale({sx} {sy})" '
                f'opacity="{opacity}"><svg x="{-px * dw:.1f}" y="{-(1 - py) * dh:.1f}" width="{dw:.1f}" '
                f'height="{dh:.1f}" viewBox="0 0 {sw} {sh}" preserveAspectRatio="none">{inner}</svg></g>')


def page(width, height, background, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><rect width="{width}" height="{height}" fill="{background}"/>'
            + "".join(body) + "</svg>\n")


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    lib = Library(root / "art")
    for name, (w, h, bg, body) in layout.pages(lib).items():
        (out / f"{name}.svg").write_text(page(w, h, bg, body))
        print(out / f"{name}.svg")


if __name__ == "__main__":
    main()
