"""Small helpers that write the game's sprite SVGs in one consistent look.

Every sprite is an <svg> whose root carries width/height in design pixels, the
pivot (normalized, origin bottom-left) and, for 9-slice sprites, the border.
Shapes get the house outline (4 px, dark warm brown) and one cel shadow: the
shape is filled with its shadow colour and a copy shifted toward the light
(top-left) is laid over it inside the shape's own clip, leaving a crescent of
shade on the lower right.
"""

import re

OUTLINE = "#3b2a28"
STROKE = 4


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _fmt(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in rgb)


def mix(a, b, t):
    """Colour a moved toward b by t (0..1)."""
    ca, cb = _hex(a), _hex(b)
    return _fmt(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def shade(c, t=0.22, toward="#4a2a3a"):
    """The cel shadow of a colour: darker and a little toward plum, never grey."""
    return mix(c, toward, t)


def light(c, t=0.35):
    return mix(c, "#fff8e8", t)


def num(v, decimals=2):
    text = f"{v:.{decimals}f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Svg:
    """One sprite document. Shapes are element templates with an "{a}" slot for
    the paint attributes, e.g. '<rect x="0" y="0" width="4" height="4" {a}/>'."""

    def __init__(self, width, height, pivot=None, border=None, comment=None):
        self.width, self.height = width, height
        self.pivot, self.border, self.comment = pivot, border, comment
        self.defs, self.items = [], []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, text):
        self.items.append(text)
        return self

    def flat(self, shape, fill, stroke=True, width=STROKE, extra=""):
        paint = f'fill="{fill}"'
        if stroke:
            colour = "" if 'stroke="' in extra else f' stroke="{OUTLINE}"'
            paint += f'{colour} stroke-width="{num(width)}" stroke-linejoin="round"'
        if extra:
            paint += " " + extra
        return self.add(shape.format(a=paint))

    def shaded(self, shape, fill, offset=(-5, -5), shadow=None, stroke=True, width=STROKE):
        clip = self._id("c")
        self.defs.append(f'<clipPath id="{clip}">{shape.format(a="")}</clipPath>')
        dx, dy = offset
        under = shape.format(a='fill="%s"' % (shadow or shade(fill)))
        over = shape.format(a='fill="%s"' % fill)
        self.add(f'<g clip-path="url(#{clip})">{under}'
                 f'<g transform="translate({num(dx)} {num(dy)})">{over}</g></g>')
        if stroke:
            self.add(shape.format(a=f'fill="none" stroke="{OUTLINE}" stroke-width="{num(width)}" '
                                    f'stroke-linejoin="round"'))
        return self

    def embed(self, other, transform):
        """Draws another sprite's shapes inside this one (icons reuse the pieces they show)."""
        prefix = self._id("e") + "_"
        rename = lambda t: re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"',
                                  re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", t))
        self.defs.extend(rename(d) for d in other.defs)
        self.add(f'<g transform="{transform}">' + "".join(rename(i) for i in other.items) + "</g>")
        return self

    def line(self, d, color=OUTLINE, width=STROKE, extra=""):
        return self.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{num(width)}" '
                        f'stroke-linecap="round" stroke-linejoin="round"{" " + extra if extra else ""}/>')

    def group(self, transform):
        """Starts a transformed group; close it with end()."""
        return self.add(f'<g transform="{transform}">')

    def end(self):
        return self.add("</g>")

    def text(self):
        attrs = [f'xmlns="http://www.w3.org/2000/svg"', f'width="{num(self.width)}"',
                 f'height="{num(self.height)}"', f'viewBox="0 0 {num(self.width)} {num(self.height)}"']
        if self.pivot is not None:
            # Four decimals keep a joint within a hundredth of a pixel of where it was drawn.
            attrs.append(f'data-pivot="{num(self.pivot[0], 4)} {num(self.pivot[1], 4)}"')
        if self.border is not None:
            attrs.append('data-border="' + " ".join(num(b) for b in self.border) + '"')
        out = ["<svg " + " ".join(attrs) + ">"]
        if self.comment:
            out.append(f"<!-- {self.comment} -->")
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.items)
        out.append("</svg>")
        return "\n".join(out) + "\n"


# Shape templates (each returns a string with the "{a}" paint slot).
def rect(x, y, w, h, r=0):
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"'
            + (f' rx="{num(r)}"' if r else "") + " {a}/>")


def circle(cx, cy, r):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {{a}}/>'


def ellipse(cx, cy, rx, ry):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {{a}}/>'


def path(d):
    return f'<path d="{d}" {{a}}/>'


def poly(points):
    return '<polygon points="' + " ".join(f"{num(x)},{num(y)}" for x, y in points) + '" {a}/>'
