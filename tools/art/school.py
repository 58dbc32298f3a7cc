"""The Scene atlas: the school in daylight, its three arena kinds with every
milestone decoration, and the world-space effects.

Plot-sized pieces (floors, walls, the empty plot, the scaffold) share one
footprint, PLOT_W x PLOT_H, so that any arena kind drops into any plot.
"""

import math

from palette import *
from svgkit import OUTLINE, Svg, circle, ellipse, light, mix, path, poly, rect, shade

PLOT_W, PLOT_H = 520, 360
KINDS = ("Dart", "Fireball", "Double")
LANTERN_DAY = "#f0a040"
KIND_COLOR = {"Dart": WOOD, "Fireball": EMBER, "Double": RED}


def far(c, t=0.45):
    return mix(c, "#cfe6f0", t)


# ---- sky and surroundings -------------------------------------------------------------

def sky():
    s = Svg(64, 512, comment="school sky, a gradient strip stretched behind everything; clouds are separate")
    s.defs.append('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc4ea"/>'
                  f'<stop offset="1" stop-color="{light(SKY, 0.45)}"/></linearGradient>')
    s.add('<rect width="64" height="512" fill="url(#sky)"/>')
    return s


def cloud():
    s = Svg(200, 90, comment="a cloud drifting over the school sky")
    s.shaded(path("M 14 76 Q 6 46 44 48 Q 54 12 94 24 Q 126 4 148 40 Q 190 40 186 76 Z"), "#ffffff",
             offset=(0, -8), shadow="#dcecf6", stroke=False)
    return s


def city_far():
    s = Svg(960, 360, pivot=(0.5, 0), comment="distant town and hills; tiles side by side")
    s.flat(path("M 0 170 Q 150 90 320 150 Q 480 60 660 140 Q 820 90 960 170 "
                "L 960 360 L 0 360 Z"), far(GRASS_DARK, 0.55), stroke=False)
    for i, x in enumerate(range(40, 860, 190)):
        h = 110 + (i * 37) % 60
        s.flat(rect(x, 360 - h, 120, h), far(PAPER, 0.3), stroke=True, width=3, extra='stroke-opacity="0.35"')
        s.flat(path(f"M {x - 22} {362 - h} Q {x + 60} {330 - h} {x + 142} {362 - h} L {x + 120} {346 - h} "
                    f"L {x} {346 - h} Z"), far(ROOF, 0.35), stroke=True, width=3, extra='stroke-opacity="0.35"')
        if i % 3 == 1:  # a pagoda rises above every third house
            s.flat(rect(x + 40, 250 - h, 40, 100), far(PAPER, 0.3), width=3, extra='stroke-opacity="0.35"')
            s.flat(path(f"M {x + 14} {252 - h} Q {x + 60} {228 - h} {x + 106} {252 - h} Z"), far(ROOF, 0.35),
                   width=3, extra='stroke-opacity="0.35"')
        for wx in (x + 20, x + 70):
            s.flat(rect(wx, 380 - h, 28, 24, 3), far(WOOD_DARK, 0.4), stroke=False)
    for x in range(0, 1060, 96):  # a whole number of bushes per tile so neighbours meet
        s.flat(ellipse(x, 350, 70, 36), far(GRASS, 0.3), stroke=False)
    return s


def street():
    s = Svg(800, 260, comment="the street along the bottom; trainees appear at both ends; tiles sideways")
    s.flat(rect(0, 0, 800, 60), far(STONE, 0.1), stroke=False)
    for x in range(0, 800, 80):
        s.flat(rect(x + 2, 4, 76, 52, 6), light(STONE, 0.3), stroke=True, width=3, extra='stroke-opacity="0.5"')
    s.flat(rect(-4, 58, 808, 12), STONE_DARK)
    s.flat(rect(0, 70, 800, 190), EARTH, stroke=False)
    for row, y in enumerate(range(90, 250, 40)):
        for x in range(-40 + (row % 2) * 40, 840, 80):
            s.flat(ellipse(x, y, 32, 14), light(EARTH, 0.15), stroke=True, width=2.5, extra='stroke-opacity="0.35"')
    s.flat(rect(-4, 250, 808, 14), GRASS_DARK)
    return s


def street_end():
    s = Svg(260, 330, pivot=(0.5, 0), comment="an arch at each end of the street, where trainees appear and leave; "
                                              "mirror it for the right end")
    for x in (40, 196):
        s.shaded(rect(x, 90, 24, 236, 5), RED, offset=(-5, 0))
        s.flat(rect(x - 6, 310, 36, 16, 4), STONE_DARK)
    s.shaded(rect(24, 96, 212, 20, 5), WOOD_DARK, offset=(0, -4))
    s.shaded(path("M 6 96 Q 130 60 254 96 L 236 70 Q 130 40 24 70 Z"), ROOF, offset=(0, -5))
    s.shaded(rect(104, 116, 52, 30, 5), GOLD, offset=(-3, -3), width=3.5)
    s.line("M 52 116 L 52 150", OUTLINE, 3)
    s.shaded(ellipse(52, 172, 16, 22), LANTERN_DAY, offset=(-3, -3), width=3.5)
    return s


def yard():
    s = Svg(200, 200, comment="courtyard paving inside the school wall; tiles both ways")
    s.flat(rect(0, 0, 200, 200), "#e7d3ad", stroke=False)
    for y in (0, 100):
        for x in (0, 100):
            s.flat(rect(x + 3, y + 3, 94, 94, 8), "#efdfbe", stroke=True, width=3, extra='stroke-opacity="0.3"')
    return s


def grass():
    s = Svg(200, 200, comment="grass around the school; tiles both ways")
    s.flat(rect(0, 0, 200, 200), GRASS, stroke=False)
    for x, y in ((30, 40), (120, 30), (80, 110), (170, 150), (20, 170), (140, 90)):
        s.line(f"M {x - 8} {y + 6} L {x - 4} {y - 4} M {x} {y + 6} L {x + 2} {y - 8} M {x + 8} {y + 6} "
               f"L {x + 6} {y - 3}", GRASS_DARK, 3)
    return s


def tree():
    s = Svg(200, 260, pivot=(0.5, 0.04), comment="a round tree for the school's edges")
    s.shaded(path("M 88 250 L 92 160 L 108 160 L 112 250 Z"), WOOD_DARK, offset=(-4, 0))
    for cx, cy, r in ((100, 90, 70), (50, 140, 44), (150, 140, 44)):
        s.shaded(circle(cx, cy, r), GRASS_DARK, offset=(-10, -10), shadow=shade(GRASS_DARK, 0.3))
    s.flat(ellipse(76, 66, 18, 10), light(GRASS, 0.3), stroke=False)
    return s


def bush():
    s = Svg(140, 90, pivot=(0.5, 0.05), comment="a low bush for the school's edges")
    for cx, cy, r in ((40, 55, 30), (100, 55, 30), (70, 40, 34)):
        s.shaded(circle(cx, cy, r), GRASS, offset=(-8, -8), shadow=GRASS_DARK)
    return s


def fence():
    s = Svg(200, 110, pivot=(0.5, 0), comment="the school's outer wall; tiles sideways")
    s.shaded(rect(2, 24, 196, 80, 4), PAPER, offset=(0, -8))
    s.shaded(path("M -6 30 Q 100 6 206 30 L 206 16 Q 100 -6 -6 16 Z"), ROOF, offset=(0, -4))
    s.flat(rect(2, 92, 196, 14, 3), WOOD_DARK)
    return s


def road():
    s = Svg(120, 200, comment="entrance road piece from the yard to an arena; tiles upward")
    s.flat(rect(8, -4, 104, 208), light(STONE, 0.2), stroke=False)
    s.line("M 8 -4 L 8 204 M 112 -4 L 112 204", STONE_DARK, 4)
    for y in (0, 100):
        s.flat(rect(16, y + 8, 40, 40, 6), light(STONE, 0.45), width=3, extra='stroke-opacity="0.45"')
        s.flat(rect(64, y + 8, 40, 40, 6), light(STONE, 0.4), width=3, extra='stroke-opacity="0.45"')
        s.flat(rect(30, y + 56, 60, 36, 6), light(STONE, 0.5), width=3, extra='stroke-opacity="0.45"')
    return s


# ---- school buildings -----------------------------------------------------------------

def door():
    s = Svg(300, 300, pivot=(0.5, 0), comment="the school gate; trainees walk through its opening")
    s.shaded(rect(70, 110, 160, 186), "#4d3230", offset=(0, -20))
    s.shaded(path("M 80 296 L 80 120 L 130 130 L 130 296 Z"), WOOD, offset=(-6, 0))
    s.shaded(path("M 220 296 L 220 120 L 170 130 L 170 296 Z"), WOOD, offset=(-6, 0))
    for x in (40, 230):
        s.shaded(rect(x, 84, 30, 212, 6), RED, offset=(-6, 0))
        s.flat(rect(x - 6, 280, 42, 16, 4), STONE_DARK)
    s.shaded(rect(26, 84, 248, 26, 6), WOOD_DARK, offset=(0, -5))
    s.shaded(path("M 4 84 Q 150 40 296 84 L 280 60 Q 150 20 20 60 Z"), ROOF, offset=(0, -6))
    s.shaded(path("M 40 48 Q 150 6 260 48 L 250 30 Q 150 -6 50 30 Z"), ROOF, offset=(0, -4))
    s.shaded(rect(110, 58, 80, 36, 6), GOLD, offset=(-3, -3))
    s.flat(rect(120, 66, 60, 20, 3), shade(GOLD, 0.15), stroke=False)
    return s


def counter():
    s = Svg(560, 140, pivot=(0.5, 0), comment="the reception counter; four desks stand behind it")
    # Waist-high to a character: a clerk behind it shows from the belt up, a trainee
    # at its front keeps head and shoulders above the plank.
    s.shaded(rect(6, 56, 548, 32, 10), WOOD_LIGHT, offset=(0, -6))
    s.shaded(rect(14, 84, 532, 52, 6), WOOD_DARK, offset=(-6, 0))
    for x in range(40, 540, 130):
        s.flat(rect(x, 94, 90, 32, 6), shade(WOOD_DARK, 0.15), width=3)
        s.flat(circle(x + 45, 110, 8), JADE, width=3)
    s.flat(rect(14, 80, 532, 8), JADE, width=3)
    return s


def desk():
    s = Svg(130, 100, pivot=(0.5, 0), comment="a reception desk with its register")
    s.shaded(rect(16, 50, 98, 46, 6), WOOD_DARK, offset=(-5, 0))
    s.shaded(rect(6, 36, 118, 20, 6), WOOD, offset=(0, -4))
    s.shaded(path("M 24 40 L 34 12 L 74 12 L 66 40 Z"), PAPER, offset=(-3, -3), width=3)
    s.line("M 40 22 L 64 22 M 38 30 L 58 30", STONE_DARK, 2.5)
    s.shaded(rect(86, 14, 22, 24, 5), OUTLINE, offset=(-2, -2), width=3)
    s.line("M 100 16 L 110 5", WOOD_DARK, 4)
    return s


def recruit_stand():
    s = Svg(240, 260, pivot=(0.5, 0), comment="the recruiting stand where the recruiter calls passers-by")
    s.shaded(rect(200, 14, 10, 240, 4), WOOD_DARK, offset=(-3, 0))
    s.shaded(path("M 210 20 L 236 30 Q 226 60 236 90 L 210 84 Z"), JADE, offset=(-3, -3), width=3.5)
    for x in (30, 176):
        s.shaded(rect(x, 70, 12, 184, 4), WOOD, offset=(-3, 0))
    stripes = "".join(f"M {20 + i * 40} 76 L {40 + i * 40} 76 L {40 + i * 40} 100 L {20 + i * 40} 100 Z "
                      for i in range(0, 5, 2))
    s.shaded(path("M 10 100 L 20 60 L 198 60 L 208 100 Z"), CREAM, offset=(0, -6))
    s.flat(path(stripes.replace("76", "62")), RED, stroke=False)
    s.flat(path("M 10 100 L 20 60 L 198 60 L 208 100 Z"), "none")
    for i in range(6):
        s.flat(path(f"M {10 + i * 33} 100 Q {26 + i * 33} 118 {43 + i * 33} 100"), RED if i % 2 else CREAM,
               width=3)
    s.shaded(rect(16, 170, 188, 26, 6), WOOD_LIGHT, offset=(0, -5))
    s.shaded(rect(24, 192, 172, 62, 4), WOOD_DARK, offset=(-5, 0))
    for x, c in ((40, PAPER), (80, "#bfe3d2"), (120, PAPER)):
        s.shaded(rect(x, 156, 30, 20, 3), c, offset=(-2, -2), width=3)
    s.flat(circle(110, 222, 16), GOLD, width=3)
    return s


def plot_empty():
    s = Svg(PLOT_W, PLOT_H, comment="an empty training plot waiting for an arena")
    s.shaded(rect(14, 14, PLOT_W - 28, PLOT_H - 28, 30), EARTH, offset=(-10, -10))
    for x, y, r in ((110, 90, 10), (380, 120, 14), (250, 260, 9), (420, 270, 12), (90, 250, 8)):
        s.shaded(ellipse(x, y, r * 1.4, r), light(STONE, 0.2), offset=(-2, -2), width=3)
    for x, y in ((60, 60), (460, 60), (60, 300), (460, 300)):
        s.shaded(rect(x - 8, y - 26, 16, 40, 4), WOOD, offset=(-3, 0), width=3.5)
    s.line("M 60 44 L 460 44 M 60 284 L 460 284 M 60 44 L 60 284 M 460 44 L 460 284", "#d9c08c", 4,
           extra='stroke-dasharray="14 10"')
    for x, y in ((180, 70), (330, 200), (140, 180), (300, 100)):
        s.line(f"M {x - 7} {y + 5} L {x - 3} {y - 5} M {x} {y + 5} L {x + 2} {y - 8} M {x + 7} {y + 5} "
               f"L {x + 5} {y - 4}", GRASS_DARK, 3)
    return s


def build_sign():
    s = Svg(140, 180, pivot=(0.5, 0), comment="the build sign on an empty plot (tap to build)")
    s.shaded(rect(62, 80, 16, 96, 4), WOOD_DARK, offset=(-4, 0))
    s.shaded(rect(10, 10, 120, 84, 12), WOOD, offset=(-6, -6))
    s.flat(rect(22, 22, 96, 60, 8), light(WOOD, 0.35), width=3)
    s.group("translate(70 52) rotate(-35)")
    s.shaded(rect(-5, -10, 10, 44, 3), WOOD_DARK, offset=(-2, 0), width=3)
    s.shaded(rect(-20, -22, 40, 16, 4), STONE, offset=(-2, -3), width=3)
    s.end()
    s.flat(circle(106, 30, 12), JADE, width=3)
    s.line("M 100 30 L 112 30 M 106 24 L 106 36", WHITE, 3.5)
    return s


# ---- arenas ---------------------------------------------------------------------------

def floor(kind, upgraded=False):
    name = f"Floor_{kind}" + ("_10" if upgraded else "")
    s = Svg(PLOT_W, PLOT_H, comment=f"{kind} arena floor" + (" after its level 10 decoration" if upgraded else ""))
    inner = rect(14, 14, PLOT_W - 28, PLOT_H - 28, 26)
    if kind == "Dart":
        base = "#b8703e" if upgraded else WOOD
        s.shaded(inner, base, offset=(-10, -10))
        for y in range(54, PLOT_H - 20, 40):
            s.line(f"M 20 {y} L {PLOT_W - 20} {y}", shade(base, 0.35), 3)
        for i, y in enumerate(range(14, PLOT_H - 40, 40)):
            x = 90 + (i * 130) % 340
            s.line(f"M {x} {y + 4} L {x} {y + 36}", shade(base, 0.35), 3)
        if upgraded:
            s.flat(rect(34, 34, PLOT_W - 68, PLOT_H - 68, 18), "none", width=10, extra=f'stroke="{JADE}"')
            s.flat(rect(34, 34, PLOT_W - 68, PLOT_H - 68, 18), "none", width=3)
            s.shaded(ellipse(260, 190, 120, 80), STRAW, offset=(-6, -6))
            s.flat(ellipse(260, 190, 80, 52), RED, width=3)
            s.flat(ellipse(260, 190, 40, 26), CREAM, width=3)
        else:
            s.shaded(rect(150, 120, 220, 130, 10), STRAW, offset=(-6, -6))
            for x in range(172, 370, 22):
                s.line(f"M {x} 124 L {x} 246", shade(STRAW, 0.2), 2.5)
    elif kind == "Fireball":
        base = "#5d5560" if upgraded else STONE
        s.shaded(inner, base, offset=(-10, -10))
        for x in range(90, PLOT_W - 20, 84):
            s.line(f"M {x} 18 L {x} {PLOT_H - 18}", shade(base, 0.3), 3)
        for y in range(84, PLOT_H - 20, 70):
            s.line(f"M 18 {y} L {PLOT_W - 18} {y}", shade(base, 0.3), 3)
        for x, y, r in ((120, 110, 26), (380, 240, 32), (300, 90, 18)):
            s.flat(ellipse(x, y, r * 1.5, r), SCORCH, stroke=False, extra='opacity="0.45"')
        if upgraded:
            s.flat(ellipse(260, 186, 150, 96), "none", width=12, extra=f'stroke="{EMBER}"')
            s.flat(ellipse(260, 186, 150, 96), "none", width=3)
            s.flat(ellipse(260, 186, 110, 70), "none", width=5, extra=f'stroke="{FLAME}" stroke-dasharray="22 14"')
            for a in range(0, 360, 60):
                x, y = 260 + 150 * math.cos(math.radians(a)), 186 + 96 * math.sin(math.radians(a))
                s.shaded(circle(x, y, 12), FLAME, offset=(-3, -3), width=3)
    else:
        s.shaded(inner, mix(RED, CREAM, 0.25) if not upgraded else "#d8b66a", offset=(-10, -10))
        cols, rows = (4, 3) if not upgraded else (2, 2)
        w, h = (PLOT_W - 80) / cols, (PLOT_H - 80) / rows
        for r in range(rows):
            for c in range(cols):
                color = "#ecd6b4" if (r + c) % 2 else CREAM
                s.shaded(rect(40 + c * w + 3, 40 + r * h + 3, w - 6, h - 6, 12), color, offset=(-5, -5), width=3.5)
                s.flat(rect(40 + c * w + 12, 40 + r * h + 12, w - 24, h - 24, 8), "none", width=2.5,
                       extra=f'stroke="{shade(color, 0.3)}" stroke-dasharray="8 6"')
        if upgraded:
            s.flat(rect(30, 30, PLOT_W - 60, PLOT_H - 60, 18), "none", width=8, extra=f'stroke="{GOLD}"')
            s.shaded(circle(260, 180, 46), GOLD, offset=(-5, -5))
            s.flat(circle(246, 180, 16), RED, width=3)
            s.flat(circle(276, 180, 16), RED, width=3)
    return name, s


def wall(kind):
    s = Svg(PLOT_W, 180, pivot=(0.5, 0), comment=f"back wall of the {kind} arena")
    if kind == "Dart":
        s.shaded(rect(10, 40, PLOT_W - 20, 136, 6), PAPER, offset=(-6, -6))
        for i in range(6):
            s.shaded(rect(12 + i * (PLOT_W - 38) / 5, 40, 14, 136, 3), WOOD_DARK, offset=(-3, 0), width=3)
        s.line(f"M 10 108 L {PLOT_W - 10} 108", WOOD_DARK, 6)
        s.shaded(path(f"M 4 48 Q {PLOT_W / 2} 20 {PLOT_W - 4} 48 L {PLOT_W - 14} 20 Q {PLOT_W / 2} 0 14 20 Z"),
                 ROOF, offset=(0, -5))
    elif kind == "Fireball":
        s.shaded(rect(10, 30, PLOT_W - 20, 146, 8), STONE, offset=(-6, -6))
        for row, y in enumerate(range(30, 176, 36)):
            s.line(f"M 12 {y} L {PLOT_W - 12} {y}", shade(STONE, 0.3), 3)
            for x in range(10 + (row % 2) * 40, PLOT_W - 10, 80):
                s.line(f"M {x} {y} L {x} {y + 36}", shade(STONE, 0.3), 3)
        for x, y in ((120, 100), (400, 80)):
            s.flat(ellipse(x, y, 40, 26), SCORCH, stroke=False, extra='opacity="0.4"')
        s.shaded(rect(4, 20, PLOT_W - 8, 20, 6), STONE_DARK, offset=(0, -4))
    else:
        s.shaded(rect(10, 36, PLOT_W - 20, 140, 6), RED, offset=(-6, -6))
        for x in range(40, PLOT_W - 60, 150):
            s.shaded(rect(x, 62, 110, 90, 10), CREAM, offset=(-4, -4), width=3.5)
        s.shaded(path(f"M 4 44 Q {PLOT_W / 2} 18 {PLOT_W - 4} 44 L {PLOT_W - 14} 18 Q {PLOT_W / 2} 0 14 18 Z"),
                 shade(ROOF, 0.2), offset=(0, -5))
        s.line(f"M 10 170 L {PLOT_W - 10} 170", GOLD, 6)
    return s


def platform(kind, upgraded=False):
    s = Svg(230, 120, pivot=(0.5, 0.35), comment=f"{kind} trainer platform" + (", level 100" if upgraded else ""))
    top, front = {"Dart": (WOOD_LIGHT, WOOD_DARK), "Fireball": (light(STONE, 0.2), STONE_DARK),
                  "Double": (CREAM, RED)}[kind]
    if upgraded:
        top, front = {"Dart": ("#d9824a", "#8d3a2a"), "Fireball": ("#6a6070", "#3a3440"),
                      "Double": ("#fff3d6", "#a8302a")}[kind]
    s.shaded(rect(10, 40, 210, 72, 10), front, offset=(-6, 0))
    s.shaded(ellipse(115, 42, 106, 32), top, offset=(-6, -6))
    if kind == "Fireball":
        s.line("M 40 70 L 60 90 L 52 104 M 170 66 L 184 88", EMBER if upgraded else shade(STONE_DARK, 0.3), 3)
    if kind == "Double":
        s.flat(ellipse(115, 42, 76, 20), "none", width=3, extra=f'stroke="{RED}" stroke-dasharray="8 6"')
    if upgraded:
        s.flat(rect(10, 88, 210, 10), GOLD, width=3)
        for x in (18, 212):
            s.shaded(circle(x, 60, 10), GOLD, offset=(-3, -3), width=3)
        s.shaded(rect(70, 96, 90, 20, 4), front, offset=(-3, 0), width=3)
    return s


def facility(kind, upgraded=False):
    s = Svg(120, 180, pivot=(0.5, 0.06), comment=f"{kind} training facility" + (", level 200" if upgraded else ""))
    trim = GOLD if upgraded else None
    if kind == "Dart":  # a straw target on a wooden stake
        s.shaded(rect(52, 70, 16, 102, 4), WOOD_DARK if not upgraded else "#8d3a2a", offset=(-4, 0))
        s.shaded(ellipse(60, 170, 30, 6), shade(EARTH, 0.2), offset=(0, 0), width=3)
        s.shaded(circle(60, 62, 48), STRAW, offset=(-6, -6))
        s.flat(circle(60, 62, 34), RED, width=3)
        s.flat(circle(60, 62, 20), CREAM, width=3)
        s.flat(circle(60, 62, 8), RED, width=3)
        if trim:
            s.flat(circle(60, 62, 42), "none", width=6, extra=f'stroke="{trim}"')
            s.flat(path("M 20 100 L 10 140 L 24 132 L 30 146 L 34 106 Z"), JADE, width=3)
    elif kind == "Fireball":  # a short wall of stone blocks whose target plate flashes when hit
        block = "#8a4e44" if upgraded else "#c9a583"  # warmer than the grey floor so it stands out
        s.shaded(rect(8, 20, 104, 154, 8), block, offset=(-8, -6))
        for row, y in enumerate(range(20, 174, 31)):
            s.line(f"M 10 {y} L 110 {y}", shade(block, 0.35), 3)
            for x in range(8 + (row % 2) * 26 + 26, 110, 52):
                s.line(f"M {x} {y} L {x} {y + 31}", shade(block, 0.35), 3)
        s.flat(rect(8, 20, 104, 154, 8), "none")
        s.shaded(rect(5, 8, 110, 20, 6), shade(block, 0.15), offset=(0, -4))
        s.flat(circle(60, 92, 36), SCORCH, stroke=False, extra='opacity="0.45"')
        s.shaded(circle(60, 92, 26), EMBER, offset=(-4, -4), width=3.5)
        s.flat(circle(60, 92, 12), FLAME, stroke=False)
        if trim:
            s.flat(circle(60, 92, 26), "none", width=4, extra=f'stroke="{trim}"')
            s.flat(rect(5, 8, 110, 20, 6), "none", width=3, extra=f'stroke="{trim}"')
            for x in (20, 100):
                s.flat(circle(x, 18, 6), trim, width=2.5)
    else:  # a padded plate on a frame, struck twice
        s.shaded(rect(20, 100, 14, 76, 4), WOOD_DARK, offset=(-3, 0), width=3.5)
        s.shaded(rect(86, 100, 14, 76, 4), WOOD_DARK, offset=(-3, 0), width=3.5)
        s.shaded(rect(10, 10, 100, 120, 22), CREAM, offset=(-7, -7))
        s.shaded(rect(24, 24, 72, 92, 16), RED, offset=(-5, -5), width=3.5)
        s.line("M 60 30 L 60 110", shade(RED, 0.35), 3)
        s.flat(rect(24, 24, 72, 92, 16), "none", width=2.5, extra=f'stroke="{CREAM}" stroke-dasharray="7 6"')
        if trim:
            s.flat(rect(15, 15, 90, 110, 18), "none", width=4, extra=f'stroke="{trim}"')
            for x, y in ((22, 22), (98, 22), (22, 118), (98, 118)):
                s.flat(circle(x, y, 6), trim, width=2.5)
    return s


def facility_slot():
    s = Svg(110, 44, comment="the floor mark of a facility slot that holds no facility yet")
    s.flat(ellipse(55, 22, 48, 16), "none", width=4, extra=f'stroke="{WHITE}" stroke-dasharray="12 8" opacity="0.7"')
    return s


def ornament(kind, i):
    s = Svg(110, 130, pivot=(0.5, 0.05), comment=f"{kind} arena ornament {i}")
    if kind == "Dart":
        if i == 1:  # straw bale
            s.shaded(rect(10, 60, 90, 64, 14), STRAW, offset=(-6, -6))
            s.line("M 30 62 L 30 122 M 80 62 L 80 122", RED, 4)
            s.line("M 18 80 L 40 78 M 60 100 L 90 98", shade(STRAW, 0.3), 2.5)
        elif i == 2:  # quiver of darts
            for x, a in ((40, -14), (55, 0), (70, 12)):
                s.group(f"rotate({a} {x} 70)")
                s.line(f"M {x} 70 L {x} 14", WOOD_DARK, 4)
                s.flat(path(f"M {x - 7} 14 L {x} 2 L {x + 7} 14 Z"), STONE, width=2.5)
                s.flat(path(f"M {x - 6} 60 L {x} 50 L {x + 6} 60 L {x + 6} 70 L {x - 6} 70 Z"), RED, width=2.5)
                s.end()
            s.shaded(path("M 28 60 L 82 60 L 76 124 L 34 124 Z"), WOOD, offset=(-5, 0))
            s.line("M 30 80 L 80 80 M 32 104 L 78 104", WOOD_DARK, 3)
        else:  # barrel
            s.shaded(path("M 22 40 Q 14 82 22 124 L 88 124 Q 96 82 88 40 Z"), WOOD, offset=(-7, 0))
            s.shaded(ellipse(55, 40, 33, 10), WOOD_LIGHT, offset=(-3, -3), width=3.5)
            s.line("M 18 64 L 92 64 M 18 102 L 92 102", STONE_DARK, 5)
    elif kind == "Fireball":
        if i == 1:  # brazier
            s.shaded(path("M 30 124 L 40 86 L 70 86 L 80 124 Z"), STONE_DARK, offset=(-4, 0))
            s.shaded(path("M 10 60 L 100 60 L 86 90 L 24 90 Z"), SCORCH, offset=(-4, -4))
            s.shaded(path("M 30 62 Q 26 34 44 22 Q 44 40 56 40 Q 50 18 66 6 Q 66 30 82 40 Q 86 54 80 62 Z"),
                     EMBER, offset=(-4, -4), shadow="#d2503a")
            s.flat(path("M 44 62 Q 44 46 56 40 Q 58 52 68 62 Z"), FLAME, stroke=False)
        elif i == 2:  # stone lantern
            s.shaded(rect(38, 96, 34, 28, 4), STONE, offset=(-4, 0), width=3.5)
            s.shaded(rect(26, 54, 58, 44, 6), STONE, offset=(-5, -5))
            s.flat(rect(42, 64, 26, 24, 4), FLAME, width=3)
            s.shaded(path("M 8 56 L 55 22 L 102 56 Z"), STONE_DARK, offset=(-4, -4))
            s.shaded(circle(55, 16, 8), STONE, offset=(-2, -2), width=3)
        else:  # rock pile
            for x, y, r in ((35, 102, 22), (78, 104, 20), (56, 76, 22)):
                s.shaded(ellipse(x, y, r * 1.2, r), STONE, offset=(-5, -5))
            s.flat(ellipse(56, 70, 10, 6), SCORCH, stroke=False, extra='opacity="0.5"')
    else:
        if i == 1:  # drum
            s.shaded(rect(14, 44, 82, 70, 10), RED, offset=(-7, 0))
            s.shaded(ellipse(55, 44, 41, 14), CREAM, offset=(-3, -3))
            for x in range(22, 96, 14):
                s.flat(circle(x, 60, 3), GOLD, width=1.5)
            s.shaded(path("M 20 112 L 14 126 L 96 126 L 90 112 Z"), WOOD_DARK, offset=(-3, 0), width=3.5)
        elif i == 2:  # banner stand
            s.shaded(rect(50, 8, 10, 118, 3), WOOD_DARK, offset=(-3, 0), width=3.5)
            s.shaded(path("M 60 14 L 100 14 L 100 86 L 80 76 L 60 86 Z"), RED, offset=(-4, -4))
            s.flat(circle(80, 42, 12), CREAM, width=3)
            s.shaded(ellipse(55, 120, 24, 6), WOOD, offset=(0, 0), width=3)
        else:  # bonsai in a pot
            s.shaded(path("M 26 90 L 84 90 L 76 124 L 34 124 Z"), mix(RED, CREAM, 0.3), offset=(-5, 0))
            s.line("M 55 92 Q 46 70 60 54 Q 70 40 56 26", WOOD_DARK, 7)
            for cx, cy, r in ((36, 48, 18), (72, 36, 20), (54, 20, 16)):
                s.shaded(circle(cx, cy, r), GRASS_DARK, offset=(-4, -4))
    return s


def wall_deco(kind, i):
    s = Svg(100, 100, comment=f"{kind} arena wall decoration {i}")
    if kind == "Dart":
        if i == 1:  # target plaque
            s.shaded(rect(10, 10, 80, 80, 10), WOOD, offset=(-5, -5))
            s.flat(circle(50, 50, 28), CREAM, width=3)
            s.flat(circle(50, 50, 18), RED, width=3)
            s.flat(circle(50, 50, 7), CREAM, width=3)
        elif i == 2:  # crossed darts
            s.shaded(circle(50, 50, 40), WOOD_DARK, offset=(-5, -5))
            for a in (45, -45):
                s.group(f"rotate({a} 50 50)")
                s.line("M 50 18 L 50 84", WOOD_LIGHT, 5)
                s.flat(path("M 43 22 L 50 8 L 57 22 Z"), STONE, width=2.5)
                s.flat(path("M 44 80 L 50 70 L 56 80 L 56 90 L 44 90 Z"), RED, width=2.5)
                s.end()
        else:  # hanging scroll with a mountain
            s.line("M 30 10 L 50 5 L 70 10", OUTLINE, 3)
            s.shaded(rect(24, 10, 52, 84, 4), PAPER, offset=(-4, -4))
            s.flat(path("M 30 70 L 44 40 L 52 54 L 60 44 L 70 70 Z"), JADE, width=2.5)
            s.flat(circle(60, 28, 6), RED, stroke=False)
            s.flat(rect(20, 8, 60, 8, 3), WOOD_DARK, width=3)
            s.flat(rect(20, 88, 60, 8, 3), WOOD_DARK, width=3)
    elif kind == "Fireball":
        if i == 1:  # flame emblem
            s.shaded(circle(50, 50, 40), STONE_DARK, offset=(-5, -5))
            s.shaded(path("M 32 70 Q 26 46 44 30 Q 44 46 52 48 Q 50 28 62 16 Q 64 40 72 50 Q 76 66 66 72 Z"),
                     EMBER, offset=(-3, -3), shadow="#d2503a")
            s.flat(path("M 42 70 Q 44 56 52 52 Q 56 62 62 70 Z"), FLAME, stroke=False)
        elif i == 2:  # torch sconce
            s.shaded(rect(42, 44, 16, 50, 4), WOOD_DARK, offset=(-3, 0), width=3.5)
            s.shaded(path("M 32 44 L 68 44 L 62 58 L 38 58 Z"), STONE_DARK, offset=(-3, -3), width=3.5)
            s.shaded(path("M 36 44 Q 30 24 46 10 Q 48 26 56 26 Q 58 14 64 8 Q 72 26 64 44 Z"), EMBER,
                     offset=(-3, -3), shadow="#d2503a")
        else:  # round shield
            s.shaded(circle(50, 50, 40), WOOD, offset=(-6, -6))
            s.flat(circle(50, 50, 40), "none", width=6, extra=f'stroke="{STONE_DARK}"')
            s.shaded(circle(50, 50, 12), STONE, offset=(-3, -3), width=3)
    else:
        if i == 1:  # two-fist emblem
            s.shaded(circle(50, 50, 40), CREAM, offset=(-5, -5))
            s.shaded(circle(36, 50, 15), RED, offset=(-3, -3), width=3)
            s.shaded(circle(64, 50, 15), RED, offset=(-3, -3), width=3)
        elif i == 2:  # hanging lantern
            s.line("M 50 4 L 50 14", OUTLINE, 3)
            s.shaded(ellipse(50, 50, 30, 36), RED, offset=(-6, -6))
            s.line("M 50 16 Q 34 50 50 86 M 50 16 Q 66 50 50 86", shade(RED, 0.3), 2.5)
            s.flat(rect(38, 12, 24, 8, 3), GOLD, width=3)
            s.flat(rect(38, 82, 24, 8, 3), GOLD, width=3)
            s.line("M 50 90 L 50 96", GOLD, 4)
        else:  # folding fan
            s.shaded(path("M 50 86 L 8 40 A 60 60 0 0 1 92 40 Z"), CREAM, offset=(-4, -4))
            for a in range(-40, 41, 20):
                s.group(f"rotate({a} 50 86)")
                s.line("M 50 86 L 50 30", RED, 3)
                s.end()
            s.flat(circle(50, 86, 6), GOLD, width=3)
    return s


# ---- milestone icons: a badge holding a small copy of the piece it upgrades -----------

def badge(kind, layers):
    """layers: (piece, scale, x, y): the piece scaled so that its point (x, y) sits at the
    badge's centre, clipped to the badge's window; big enough to keep a visible outline."""
    s = Svg(96, 96, comment=f"icon of a {kind} arena decoration")
    s.shaded(circle(48, 48, 44), KIND_COLOR[kind], offset=(-5, -5))
    s.flat(circle(48, 48, 34), CREAM, stroke=False)
    s.defs.append('<clipPath id="window"><circle cx="48" cy="48" r="33"/></clipPath>')
    s.add('<g clip-path="url(#window)">')
    for piece, scale, x, y in layers:
        s.embed(piece, f"translate({48 - x * scale:.1f} {48 - y * scale:.1f}) scale({scale})")
    s.end()
    s.flat(circle(48, 48, 34), "none", width=3)
    return s


def floor_badge(kind):
    """The new floor itself, seen from above and close: a few planks, slabs or mats
    filling the window, so that it reads as a floor and not as a rug or a ring."""
    s = Svg(96, 96, comment=f"icon of a {kind} arena decoration")
    s.shaded(circle(48, 48, 44), KIND_COLOR[kind], offset=(-5, -5))
    s.defs.append('<clipPath id="window"><circle cx="48" cy="48" r="34"/></clipPath>')
    s.add('<g clip-path="url(#window)">')
    if kind == "Dart":
        # polished planks: staggered boards with seams, nail heads and a shine
        for row, y in enumerate(range(10, 90, 16)):
            tone = (WOOD_LIGHT, WOOD, light(WOOD, 0.15))[row % 3]
            s.flat(rect(4, y, 88, 16), tone, width=2.5)
            seam = 30 + (row % 2) * 26
            s.line(f"M {seam} {y} L {seam} {y + 16}", OUTLINE, 2.5)
            for nx in (seam - 5, seam + 5):
                s.flat(circle(nx, y + 8, 1.6), WOOD_DARK, stroke=False)
        for x0 in (24, 44):
            s.flat(path(f"M {x0} 86 L {x0 + 14} 86 L {x0 + 42} 10 L {x0 + 28} 10 Z"), WHITE, stroke=False,
                   extra='opacity="0.35"')
    elif kind == "Fireball":
        # fire-proof slabs, one scorched and one glowing at its joint
        for row, y in enumerate(range(6, 96, 22)):
            for col, x in enumerate(range(-8 + (row % 2) * 14, 96, 28)):
                tone = STONE if (row + col) % 3 else light(STONE, 0.2)
                s.flat(rect(x, y, 28, 22, 3), tone, width=2.5)
        s.flat(ellipse(58, 54, 14, 8), SCORCH, stroke=False, extra='opacity="0.55"')
        s.flat(ellipse(34, 34, 8, 5), EMBER, stroke=False, extra='opacity="0.8"')
        s.flat(ellipse(34, 34, 4, 2.5), FLAME, stroke=False)
    else:
        # padded mats, red and cream, stitched along their edges
        for row, y in enumerate(range(8, 96, 28)):
            for col, x in enumerate(range(4, 96, 30)):
                tone = RED if (row + col) % 2 else CREAM
                s.shaded(rect(x, y, 28, 26, 5), tone, offset=(-3, -3), width=2.5)
                s.flat(rect(x + 5, y + 5, 18, 16, 3), "none", width=1.6,
                       extra=f'stroke="{light(tone, 0.5) if tone == RED else shade(tone, 0.3)}" stroke-dasharray="3 2.5"')
    s.end()
    s.flat(circle(48, 48, 34), "none", width=3)
    return s


def icons(kind):
    return {
        f"D_{kind}_Floor": floor_badge(kind),
        f"D_{kind}_Wall": badge(kind, [(wall(kind), 0.5, 260, 110), (wall_deco(kind, 1), 0.6, 50, 50)]),
        f"D_{kind}_Ornaments": badge(kind, [(ornament(kind, 1), 0.55, 55, 75)]),
        f"D_{kind}_Platform": badge(kind, [(platform(kind, True), 0.38, 115, 70)]),
        f"D_{kind}_Facility": badge(kind, [(facility(kind, True), 0.42, 60, 88)]),
    }


# ---- effects --------------------------------------------------------------------------

def fx_coin():
    s = Svg(56, 56, comment="a coin of the coin burst")
    s.shaded(circle(28, 28, 24), GOLD, offset=(-4, -4))
    s.flat(circle(28, 28, 15), "none", width=3, extra=f'stroke="{shade(GOLD, 0.3)}"')
    s.flat(rect(23, 23, 10, 10, 2), shade(GOLD, 0.35), width=2.5)
    return s


def star(cx, cy, r, inner):
    pts = []
    for k in range(8):
        a = math.radians(k * 45 - 90)
        rr = r if k % 2 == 0 else inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def fx_spark():
    s = Svg(56, 56, comment="the built sparkle")
    s.shaded(star(28, 28, 25, 8), FLAME, offset=(-3, -3), shadow=GOLD, width=3)
    s.flat(circle(28, 28, 4), WHITE, stroke=False)
    return s


def fx_sparkle():
    s = Svg(48, 48, comment="a glint of the decoration sparkle")
    s.flat(star(24, 24, 21, 5), light(JADE, 0.35), stroke=False)
    s.flat(star(24, 24, 13, 3), WHITE, stroke=False)
    return s


def puff(w, h, color, comment, opacity=1.0):
    """A round puff of overlapping balls; particles spin and scale it, so it has no flat side."""
    s = Svg(w, h, comment=comment)
    r = min(w, h) * 0.27
    balls = ((w * 0.5, h * 0.38), (w * 0.3, h * 0.58), (w * 0.7, h * 0.58), (w * 0.5, h * 0.66))
    s.add(f'<g opacity="{opacity}">')
    for cx, cy in balls:
        s.flat(circle(cx, cy, r + 2.5), mix(color, OUTLINE, 0.35), stroke=False)
    for cx, cy in balls:
        s.flat(circle(cx, cy, r), shade(color, 0.15), stroke=False)
    for cx, cy in balls:
        s.flat(circle(cx - r * 0.18, cy - r * 0.18, r * 0.8), color, stroke=False)
    s.end()
    return s


def fx_flash():
    s = Svg(160, 160, comment="the summoning flash")
    rays = []
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(k * 30 + 8)
        rays.append(f"M 80 80 L {80 + 78 * math.cos(a):.1f} {80 + 78 * math.sin(a):.1f} "
                    f"L {80 + 78 * math.cos(b):.1f} {80 + 78 * math.sin(b):.1f} Z")
    s.flat(path(" ".join(rays)), light(FLAME, 0.4), stroke=False, extra='opacity="0.8"')
    s.flat(circle(80, 80, 44), light(FLAME, 0.6), stroke=False)
    s.flat(circle(80, 80, 28), WHITE, stroke=False)
    return s


def fx_scaffold():
    s = Svg(PLOT_W, PLOT_H, comment="scaffold over a plot while its arena is built")
    for x in (40, 180, 340, 480):
        s.shaded(rect(x - 7, 20, 14, 330, 6), "#d9b25a", offset=(-3, 0), width=3.5)
        for y in (80, 160, 240, 320):
            s.line(f"M {x - 8} {y} L {x + 8} {y}", WOOD_DARK, 3)
    for y in (110, 220, 320):
        s.shaded(rect(24, y, PLOT_W - 48, 18, 4), WOOD, offset=(0, -4), width=3.5)
    s.line("M 40 110 L 180 220 M 340 110 L 480 220 M 180 110 L 340 220", "#c9a24a", 6)
    s.shaded(path("M 190 130 L 330 130 L 320 210 L 200 210 Z"), mix(JADE, CREAM, 0.3), offset=(-5, -5),
             width=3.5)
    return s


def progress(fill):
    if fill:
        s = Svg(132, 20, border=(8, 8, 8, 8), comment="progress bar fill above a trainee (9-slice)")
        s.shaded(rect(2, 2, 128, 16, 8), JADE, offset=(0, -4), stroke=False)
        return s
    s = Svg(140, 28, border=(12, 12, 12, 12), comment="progress bar frame above a trainee (9-slice)")
    s.flat(rect(4, 4, 132, 20, 10), "#3b2a28")
    s.flat(rect(7, 7, 126, 14, 7), "#6b5350", stroke=False)
    return s


def sprites():
    out = [("Sky/Sky.svg", sky()), ("Sky/Cloud.svg", cloud()), ("Sky/City_Far.svg", city_far()), ("Ground/Street.svg", street()), ("Ground/Street_End.svg", street_end()),
           ("Ground/Yard.svg", yard()), ("Ground/Grass.svg", grass()), ("Ground/Road.svg", road()),
           ("Ground/Tree.svg", tree()), ("Ground/Bush.svg", bush()), ("Ground/Fence.svg", fence()),
           ("School/Door.svg", door()), ("School/Counter.svg", counter()), ("School/Desk.svg", desk()),
           ("School/RecruitStand.svg", recruit_stand()), ("School/Plot_Empty.svg", plot_empty()),
           ("School/BuildSign.svg", build_sign()),
           ("School/Facility_Slot.svg", facility_slot())]
    for kind in KINDS:
        folder = f"Arena{kind}"
        for upgraded in (False, True):
            name, s = floor(kind, upgraded)
            out.append((f"{folder}/{name}.svg", s))
        out.append((f"{folder}/Wall_{kind}.svg", wall(kind)))
        out.append((f"{folder}/Platform_{kind}.svg", platform(kind)))
        out.append((f"{folder}/Platform_{kind}_100.svg", platform(kind, True)))
        out.append((f"{folder}/Facility_{kind}.svg", facility(kind)))
        out.append((f"{folder}/Facility_{kind}_200.svg", facility(kind, True)))
        for i in (1, 2, 3):
            out.append((f"{folder}/Ornament_{kind}_{i}.svg", ornament(kind, i)))
            out.append((f"{folder}/WallDeco_{kind}_{i}.svg", wall_deco(kind, i)))
        for name, s in icons(kind).items():
            out.append((f"{folder}/Icons/{name}.svg", s))
    out += [("Fx/Fx_Coin.svg", fx_coin()), ("Fx/Fx_Spark.svg", fx_spark()), ("Fx/Fx_Sparkle.svg", fx_sparkle()),
            ("Fx/Fx_Dust.svg", puff(72, 64, "#e6d3b0", "a dust puff of the room building sequence")),
            ("Fx/Fx_Fog.svg", puff(120, 100, "#eef2f6", "a fog puff", 0.85)), ("Fx/Fx_Flash.svg", fx_flash()),
            ("Fx/Fx_Scaffold.svg", fx_scaffold()), ("Fx/ProgressBar_Frame.svg", progress(False)),
            ("Fx/ProgressBar_Fill.svg", progress(True))]
    return out
