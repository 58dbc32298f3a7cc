"""The UI atlas: panels and buttons (9-slice), icons of resources, upgrades and
arenas, the mode switches and the pieces of the mini-game screens. No text is
drawn here: every label is localized and rendered by the engine on top."""


from palette import *
from svgkit import OUTLINE, Svg, circle, ellipse, light, mix, path, rect, shade
from school import star

ICON = 120


# ---- small pictures shared by icons and buttons (drawn in a 120 x 120 box) -------------

def coin(s, cx, cy, r):
    s.shaded(circle(cx, cy, r), GOLD, offset=(-r * 0.18, -r * 0.18))
    s.flat(circle(cx, cy, r * 0.64), "none", width=3, extra=f'stroke="{shade(GOLD, 0.3)}"')
    s.flat(rect(cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44, 2), shade(GOLD, 0.35), width=2.5)


def jade(s, cx, cy, r):
    s.shaded(circle(cx, cy, r), JADE, offset=(-r * 0.18, -r * 0.18), shadow=shade(JADE, 0.3))
    s.flat(circle(cx, cy, r * 0.34), "#fff8e8", width=3)
    s.flat(path(f"M {cx - r * 0.6} {cy - r * 0.3} Q {cx - r * 0.4} {cy - r * 0.7} {cx} {cy - r * 0.72}"),
           "none", width=r * 0.12, extra=f'stroke="{light(JADE, 0.6)}" stroke-linecap="round"')


def reputation(s, cx, cy, r):
    s.shaded(path(f"M {cx - r * 0.5} {cy + r * 0.3} L {cx - r * 0.7} {cy + r * 1.1} L {cx - r * 0.3} {cy + r * 0.9} "
                  f"L {cx} {cy + r * 1.2} L {cx + r * 0.3} {cy + r * 0.9} L {cx + r * 0.7} {cy + r * 1.1} "
                  f"L {cx + r * 0.5} {cy + r * 0.3} Z"), RED, offset=(-3, -3), width=3)
    s.shaded(circle(cx, cy, r * 0.8), GOLD, offset=(-4, -4))
    s.shaded(star(cx, cy, r * 0.55, r * 0.22), "#fff1b8", offset=(-2, -2), width=2.5)


def target(s, cx, cy, r):
    s.shaded(circle(cx, cy, r), STRAW, offset=(-5, -5))
    s.flat(circle(cx, cy, r * 0.7), RED, width=3)
    s.flat(circle(cx, cy, r * 0.4), CREAM, width=3)
    s.flat(circle(cx, cy, r * 0.15), RED, width=2.5)


def dart(s, x, y, angle, length=60):
    s.group(f"translate({x} {y}) rotate({angle})")
    s.line(f"M 0 0 L {length} 0", WOOD_DARK, 6)
    s.flat(path(f"M -4 -6 L -16 0 L -4 6 Z"), STONE, width=3)
    s.flat(path(f"M {length - 14} 0 L {length} -12 L {length + 6} -12 L {length} 0 L {length + 6} 12 "
                f"L {length} 12 Z"), RED, width=3)
    s.end()


def fireball(s, cx, cy, r):
    s.shaded(path(f"M {cx + r * 1.5} {cy - r * 1.1} Q {cx + r * 0.5} {cy - r * 0.4} {cx} {cy - r} "
                  f"A {r} {r} 0 1 0 {cx + r * 0.9} {cy + r * 0.4} Q {cx + r * 1.2} {cy - r * 0.2} {cx + r * 1.8} "
                  f"{cy - r * 0.3} Q {cx + r * 1.1} {cy - r * 0.5} {cx + r * 1.5} {cy - r * 1.1} Z"),
             EMBER, offset=(-5, -5), shadow="#d2503a")
    s.flat(circle(cx - r * 0.1, cy + r * 0.05, r * 0.55), FLAME, stroke=False)
    s.flat(circle(cx - r * 0.25, cy - r * 0.1, r * 0.22), WHITE, stroke=False)


def fist(s, cx, cy, r, color):
    s.shaded(rect(cx - r, cy - r * 0.8, r * 2, r * 1.7, r * 0.5), color, offset=(-4, -4))
    for k in range(3):
        s.line(f"M {cx - r * 0.45 + k * r * 0.45} {cy - r * 0.75} L {cx - r * 0.45 + k * r * 0.45} {cy - r * 0.1}",
               OUTLINE, 3)
    s.flat(rect(cx - r * 1.1, cy + r * 0.05, r * 1.2, r * 0.6, r * 0.3), color, width=3)


def pagoda(s, cx, cy, scale):
    for k in range(3):
        w = (70 - k * 14) * scale
        y = cy + (30 - k * 30) * scale
        s.shaded(rect(cx - w * 0.32, y - 18 * scale, w * 0.64, 22 * scale, 3), PAPER, offset=(-3, -2), width=3)
        s.shaded(path(f"M {cx - w / 2} {y - 14 * scale} Q {cx} {y - 30 * scale} {cx + w / 2} {y - 14 * scale} "
                      f"L {cx + w * 0.36} {y - 24 * scale} L {cx - w * 0.36} {y - 24 * scale} Z"), ROOF,
                 offset=(0, -3), width=3)
    s.line(f"M {cx} {cy - 76 * scale} L {cx} {cy - 86 * scale}", OUTLINE, 4)


def swords(s, cx, cy, r):
    for a in (40, -40):
        s.group(f"translate({cx} {cy}) rotate({a})")
        s.shaded(path(f"M -5 {-r} L 0 {-r - 10} L 5 {-r} L 5 {r * 0.45} L -5 {r * 0.45} Z"), "#dfe6ee",
                 offset=(-2, 0), width=3)
        s.flat(rect(-14, r * 0.45, 28, 7, 3), GOLD, width=3)
        s.flat(rect(-4, r * 0.45 + 7, 8, 20, 3), WOOD_DARK, width=3)
        s.end()


def mask(s, cx, cy, r):
    s.shaded(circle(cx, cy, r), NIGHT, offset=(-4, -4), shadow=shade(NIGHT, 0.4))
    s.flat(path(f"M {cx - r} {cy - r * 0.25} Q {cx} {cy - r * 0.45} {cx + r} {cy - r * 0.25} L {cx + r} "
                f"{cy + r * 0.15} Q {cx} {cy - r * 0.05} {cx - r} {cy + r * 0.15} Z"), "#eab68c", width=3)
    for ex in (cx - r * 0.35, cx + r * 0.25):
        s.flat(ellipse(ex, cy - r * 0.1, r * 0.1, r * 0.14), OUTLINE, stroke=False)
    s.shaded(path(f"M {cx + r * 0.7} {cy - r * 0.5} L {cx + r * 1.3} {cy - r * 0.9} L {cx + r * 1.15} "
                  f"{cy - r * 0.3} Z"), RED, offset=(-2, -2), width=3)


# ---- icons --------------------------------------------------------------------------

def icon(comment, draw):
    s = Svg(ICON, ICON, comment=comment)
    draw(s)
    return s


def arena_icon(kind):
    def draw(s):
        s.shaded(circle(60, 60, 54), {"Dart": WOOD, "Fireball": STONE_DARK, "Double": RED}[kind], offset=(-6, -6))
        if kind == "Dart":
            target(s, 60, 60, 36)
            dart(s, 56, 60, -35, 40)
        elif kind == "Fireball":
            fireball(s, 52, 66, 24)
        else:
            s.shaded(rect(26, 28, 68, 64, 16), CREAM, offset=(-5, -5))
            fist(s, 46, 62, 14, "#eab68c")
            fist(s, 76, 58, 14, "#eab68c")
    return icon(f"build icon of the {kind} arena", draw)


def upgrade_icons():
    def plus(s):
        s.shaded(circle(92, 96, 18), JADE, offset=(-3, -3), width=3.5)
        s.line("M 83 96 L 101 96 M 92 87 L 92 105", WHITE, 5)

    def count(s):  # more facilities: straw targets
        for k, (x, y) in enumerate(((30, 70), (60, 50), (90, 70))):
            target(s, x, y, 22)
        plus(s)

    def brazier(s, x, y):  # a fire pit of the fireball arena, burning
        s.shaded(path(f"M {x - 10} {y + 26} L {x + 10} {y + 26} L {x + 6} {y + 8} L {x - 6} {y + 8} Z"), STONE_DARK,
                 offset=(-2, 0), width=3)
        s.shaded(path(f"M {x - 20} {y} L {x + 20} {y} L {x + 12} {y + 12} L {x - 12} {y + 12} Z"), STONE,
                 offset=(0, -3), width=3)
        s.shaded(path(f"M {x - 12} {y} Q {x - 14} {y - 14} {x - 4} {y - 24} Q {x - 2} {y - 14} {x + 4} {y - 12} "
                      f"Q {x + 6} {y - 22} {x + 2} {y - 30} Q {x + 18} {y - 18} {x + 12} {y} Z"), EMBER,
                 offset=(-3, -3), shadow="#d2503a", width=3)
        s.flat(path(f"M {x - 5} {y} Q {x - 6} {y - 8} {x} {y - 14} Q {x + 7} {y - 7} {x + 5} {y} Z"), FLAME,
               stroke=False)

    def count_fireball(s):
        for x, y in ((30, 74), (60, 52), (90, 74)):
            brazier(s, x, y)
        plus(s)

    def pad(s, x, y):  # a padded striking plate of the double strike arena, on its post
        s.shaded(rect(x - 3, y + 14, 6, 22, 2), WOOD_DARK, offset=(-2, 0), width=3)
        s.shaded(rect(x - 15, y - 22, 30, 38, 9), RED, offset=(-4, -4), width=3)
        s.flat(rect(x - 9, y - 16, 18, 26, 5), CREAM, width=2.5)
        s.line(f"M {x - 9} {y - 3} L {x + 9} {y - 3}", RED, 2.5)

    def count_double(s):
        for x, y in ((28, 68), (60, 46), (92, 68)):
            pad(s, x, y)
        plus(s)

    def speed(s):  # faster training
        s.shaded(path("M 34 14 L 86 14 L 86 24 Q 86 44 66 60 Q 86 76 86 96 L 86 106 L 34 106 L 34 96 Q 34 76 54 "
                      "60 Q 34 44 34 24 Z"), light(SKY, 0.3), offset=(-4, -4))
        s.flat(path("M 44 96 Q 60 76 76 96 Z"), STRAW, width=3)
        s.flat(path("M 46 30 L 74 30 Q 66 46 60 50 Q 54 46 46 30 Z"), STRAW, width=3)
        s.flat(rect(26, 8, 68, 12, 4), WOOD_DARK, width=3.5)
        s.flat(rect(26, 100, 68, 12, 4), WOOD_DARK, width=3.5)
        s.shaded(path("M 96 34 L 82 62 L 94 62 L 86 90 L 110 54 L 98 54 L 106 34 Z"), FLAME, offset=(-2, -2), width=3)

    def income(s):  # more coins per lesson
        for k in range(4):
            s.shaded(ellipse(48, 96 - k * 14, 30, 11), GOLD, offset=(0, -3), width=3.5)
        coin(s, 84, 46, 24)
        s.shaded(path("M 84 100 L 84 84 L 76 84 L 92 68 L 108 84 L 100 84 L 100 100 Z"), JADE, offset=(-2, -2),
                 width=3)

    def recruit(s):  # trainees arrive faster
        s.shaded(path("M 22 48 L 56 36 L 96 14 L 96 100 L 56 78 L 22 72 Z"), RED, offset=(-5, -5))
        s.shaded(rect(14, 44, 20, 32, 6), CREAM, offset=(-2, -2), width=3.5)
        s.flat(path("M 40 76 L 48 104 L 62 104 L 56 80 Z"), WOOD_DARK, width=3.5)
        s.line("M 104 40 Q 112 57 104 74", OUTLINE, 4)

    def reception(s):  # desk bell
        s.shaded(rect(16, 88, 88, 16, 6), WOOD, offset=(0, -4))
        s.shaded(path("M 22 88 Q 22 42 60 42 Q 98 42 98 88 Z"), GOLD, offset=(-6, -6))
        s.flat(rect(54, 28, 12, 14, 4), GOLD, width=3.5)
        s.flat(ellipse(46, 60, 8, 12), light(GOLD, 0.6), stroke=False)

    return {"I_Count": icon("upgrade icon: facility count", count),
            "I_Count_Fireball": icon("upgrade icon: facility count of the Fireball arena", count_fireball),
            "I_Count_Double": icon("upgrade icon: facility count of the Double arena", count_double),
            "I_Speed": icon("upgrade icon: training speed", speed),
            "I_Income": icon("upgrade icon: teaching income", income),
            "I_Recruit": icon("upgrade icon: recruiting", recruit),
            "I_Reception": icon("upgrade icon: reception", reception)}


def resource_icons():
    def sized(comment, draw):
        s = Svg(80, 80, comment=comment)
        draw(s)
        return s
    return {"I_Coin": sized("coin icon", lambda s: coin(s, 40, 40, 34)),
            "I_Jade": sized("jade icon", lambda s: jade(s, 40, 40, 34)),
            "I_Reputation": sized("reputation icon", lambda s: reputation(s, 40, 32, 32))}


def switches():
    def switch(comment, draw, ring):
        s = Svg(150, 150, comment=comment)
        s.shaded(circle(75, 80, 66), shade(ring, 0.35), offset=(0, 0))
        s.shaded(circle(75, 72, 64), ring, offset=(-6, -6))
        s.flat(circle(75, 72, 52), CREAM, width=3)
        draw(s)
        return s
    return {
        "Switch_Stealth": switch("mode switch: the night stealth run", lambda s: mask(s, 70, 76, 32), SLATE),
        "Switch_Tower": switch("mode switch: the tower duel", lambda s: pagoda(s, 75, 92, 0.9), ROOF),
        "Switch_Battle": switch("mode switch: the battle", lambda s: swords(s, 75, 74, 34), WOOD_DARK),
    }


# ---- panels and buttons (9-slice) ------------------------------------------------------

def panel():
    s = Svg(160, 160, border=(48, 48, 48, 48), comment="parchment panel in a wooden frame (9-slice)")
    s.shaded(rect(4, 4, 152, 152, 26), WOOD, offset=(0, -8))
    s.flat(rect(18, 18, 124, 124, 14), PAPER, width=3)
    s.flat(rect(26, 26, 108, 108, 10), "none", stroke=True, width=2, extra=f'stroke="{mix(PAPER, WOOD, 0.35)}"')
    for x, y in ((14, 14), (146, 14), (14, 146), (146, 146)):
        s.flat(circle(x, y, 6), GOLD, width=2.5)
    return s


def frame():
    s = Svg(96, 96, border=(28, 28, 28, 28), comment="a framed row or slot inside a panel (9-slice)")
    s.shaded(rect(4, 4, 88, 88, 16), light(PAPER, 0.4), offset=(0, -5), shadow=mix(PAPER, WOOD, 0.3))
    s.flat(rect(4, 4, 88, 88, 16), "none", width=4, extra=f'stroke="{WOOD_DARK}"')
    return s


def button(color, pressed=False, comment=""):
    s = Svg(200, 100, border=(40, 40, 40, 40), comment=comment)
    lip = shade(color, 0.4)
    top = 14 if pressed else 4
    if not pressed:
        s.flat(rect(4, 14, 192, 82, 30), lip)
    s.shaded(rect(4, top, 192, 80, 30), color, offset=(0, -6), shadow=shade(color, 0.18))
    s.flat(rect(22, top + 10, 156, 14, 7), light(color, 0.4), stroke=False, extra='opacity="0.8"')
    return s


def close():
    s = Svg(90, 90, comment="close button")
    s.flat(circle(45, 48, 36), shade(RED, 0.4))
    s.shaded(circle(45, 43, 36), RED, offset=(-5, -5))
    s.line("M 31 30 L 59 58 M 59 30 L 31 58", WHITE, 9)
    return s


def scroll_cue():
    s = Svg(96, 64, comment="the cue under a list that goes on below its edge")
    s.flat(ellipse(48, 34, 40, 26), shade(CREAM, 0.15), stroke=False, extra='opacity="0.85"')
    for y in (14, 32):
        s.shaded(path(f"M 22 {y} L 48 {y + 16} L 74 {y} L 74 {y + 10} L 48 {y + 26} L 22 {y + 10} Z"), JADE,
                 offset=(-2, -3), width=3.5)
    return s


def reception_lock():
    s = Svg(120, 120, comment="a locked reception desk")
    s.flat(path("M 36 56 L 36 40 Q 36 16 60 16 Q 84 16 84 40 L 84 56"), "none", width=14,
           extra=f'stroke="{OUTLINE}" stroke-linecap="round"')
    s.flat(path("M 36 56 L 36 40 Q 36 16 60 16 Q 84 16 84 40 L 84 56"), "none", width=7,
           extra=f'stroke="{STONE}" stroke-linecap="round"')
    s.shaded(rect(20, 52, 80, 60, 14), GOLD, offset=(-6, -6))
    s.flat(circle(60, 76, 9), OUTLINE, stroke=False)
    s.flat(rect(56, 78, 8, 18, 3), OUTLINE, stroke=False)
    return s


def treasure():
    s = Svg(180, 150, pivot=(0.5, 0.05), comment="the treasure chest")
    s.shaded(rect(12, 64, 156, 80, 10), WOOD, offset=(-8, 0))
    s.shaded(path("M 12 68 L 12 46 Q 12 10 90 10 Q 168 10 168 46 L 168 68 Z"), shade(WOOD, 0.05), offset=(-6, -6))
    for x in (34, 146):
        s.flat(rect(x - 8, 12, 16, 132, 3), GOLD, width=3)
    s.flat(rect(12, 62, 156, 12, 3), GOLD, width=3)
    s.shaded(rect(74, 58, 32, 40, 6), GOLD, offset=(-3, -3), width=3.5)
    s.flat(circle(90, 76, 5), OUTLINE, stroke=False)
    for x, y in ((140, 20), (40, 24)):
        s.flat(star(x, y, 12, 4), WHITE, stroke=False)
    return s


def progress(fill):
    if fill:
        s = Svg(228, 36, border=(16, 16, 16, 16), comment="screen progress bar fill (9-slice)")
        s.shaded(rect(2, 2, 224, 32, 16), JADE, offset=(0, -6), stroke=False)
        s.flat(rect(14, 7, 200, 6, 3), light(JADE, 0.5), stroke=False)
        return s
    s = Svg(240, 48, border=(22, 22, 22, 22), comment="screen progress bar frame (9-slice)")
    s.shaded(rect(3, 3, 234, 42, 21), WOOD_DARK, offset=(0, -4))
    s.flat(rect(9, 9, 222, 30, 15), "#5a3f36", stroke=False)
    return s


def tower_progress(fill):
    """The tower duel's climb, a bar standing upright beside the towers (9-slice)."""
    if fill:
        s = Svg(36, 228, border=(16, 16, 16, 16), comment="tower climb progress fill, upright (9-slice)")
        s.shaded(rect(2, 2, 32, 224, 16), GOLD, offset=(-6, 0), stroke=False)
        s.flat(rect(7, 14, 6, 200, 3), light(GOLD, 0.5), stroke=False)
        return s
    s = Svg(48, 240, border=(22, 22, 22, 22), comment="tower climb progress frame, upright (9-slice)")
    s.shaded(rect(3, 3, 42, 234, 21), shade(ROOF, 0.2), offset=(-4, 0))
    s.flat(rect(9, 9, 30, 222, 15), "#5a2e2a", stroke=False)
    return s


def resource_bar():
    s = Svg(300, 110, border=(50, 40, 50, 40), comment="resource bar behind the amounts (9-slice)")
    s.shaded(rect(4, 4, 292, 96, 30), WOOD_DARK, offset=(0, -6))
    s.flat(rect(14, 14, 272, 76, 22), "none", width=3, extra=f'stroke="{WOOD}"')
    return s


def resource_pill():
    s = Svg(200, 72, border=(36, 30, 36, 30), comment="the dark pill behind one amount (9-slice)")
    s.flat(rect(3, 3, 194, 66, 33), "#4a3430", extra='fill-opacity="0.9"')
    s.flat(rect(12, 10, 176, 10, 5), "#6b5350", stroke=False)
    return s


def hand():
    s = Svg(130, 160, pivot=(0.25, 0.92), comment="the pointing hand of the tutorial hint; pivot at the fingertip")
    s.group("translate(5 5)")
    s.shaded(path("M 20 14 Q 26 2 36 12 L 52 60 Q 60 50 70 56 Q 80 48 90 56 Q 100 52 106 62 L 110 96 Q 110 130 "
                  "80 142 L 60 142 Q 40 130 34 112 L 14 74 Q 10 62 22 62 Q 30 64 38 80 Z"), WHITE, offset=(-6, -6),
             shadow="#d9dde6")
    s.line("M 70 56 L 76 84 M 90 56 L 92 84", shade("#d9dde6", 0.3), 3)
    s.flat(rect(52, 134, 60, 14, 5), JADE, width=3.5)
    s.end()
    return s


def round_button(comment, ring, draw):
    s = Svg(180, 180, comment=comment)
    s.flat(circle(90, 94, 76), shade(ring, 0.4))
    s.shaded(circle(90, 86, 76), ring, offset=(-8, -8))
    s.flat(circle(90, 88, 64), light(ring, 0.25), width=3)
    draw(s)
    return s


def mini_game_buttons():
    def hide(s):  # crouch behind a bush
        for cx, cy, r in ((62, 108, 26), (118, 108, 26), (90, 88, 32)):
            s.shaded(circle(cx, cy, r), GRASS, offset=(-5, -5), shadow=GRASS_DARK)
        s.flat(path("M 60 66 Q 90 40 120 66 Q 90 84 60 66 Z"), WHITE, width=3.5)
        s.line("M 64 62 Q 90 78 116 62", OUTLINE, 4)

    def attack(s):
        s.group("translate(90 88) rotate(-40)")
        s.shaded(path("M -7 -56 L 0 -70 L 7 -56 L 7 20 L -7 20 Z"), "#e6ecf2", offset=(-3, 0), width=3.5)
        s.flat(rect(-22, 20, 44, 10, 4), GOLD, width=3.5)
        s.flat(rect(-6, 30, 12, 28, 4), WOOD_DARK, width=3.5)
        s.end()

    def back(s):
        s.shaded(path("M 46 88 L 90 48 L 90 72 L 132 72 L 132 104 L 90 104 L 90 128 Z"), WHITE, offset=(-4, -4),
                 shadow="#dfe3ea")

    def call(s):  # a gong struck to call for help
        s.flat(rect(48, 42, 84, 8, 3), WOOD_DARK, width=3)
        s.line("M 60 50 L 70 62 M 120 50 L 110 62", OUTLINE, 3)
        s.shaded(circle(90, 96, 34), GOLD, offset=(-5, -5))
        s.flat(circle(90, 96, 14), shade(GOLD, 0.2), width=3)
        s.line("M 138 70 Q 148 96 138 122", WHITE, 5)

    return {"U_Btn_Hide": round_button("stealth button: hide", JADE, hide),
            "U_Btn_Attack": round_button("attack button", RED, attack),
            "U_Btn_Back": round_button("back button", SLATE, back),
            "U_Btn_Call": round_button("tower button: call", EMBER, call)}


def result(win):
    s = Svg(640, 500, comment="result panel of a mini-game: " + ("win" if win else "lose"))
    body = PAPER if win else "#cfd5df"
    rim = WOOD if win else SLATE
    s.shaded(rect(20, 120, 600, 370, 40), rim, offset=(0, -10))
    s.flat(rect(44, 144, 552, 322, 26), body, width=3)
    ribbon = RED if win else "#6d7891"
    s.flat(path("M 34 110 L 6 160 L 60 150 Z M 606 110 L 634 160 L 580 150 Z"), shade(ribbon, 0.3), width=3.5)
    s.shaded(path("M 60 70 L 580 70 L 610 110 L 580 150 L 60 150 L 30 110 Z"), ribbon, offset=(0, -8))
    if win:
        for x, r, y in ((220, 34, 64), (320, 46, 52), (420, 34, 64)):
            s.shaded(star(x, y, r, r * 0.42), GOLD, offset=(-4, -4), width=3.5)
        for side in (-1, 1):
            for k in range(4):
                s.shaded(ellipse(320 + side * (210 - k * 18), 420 - k * 34, 12, 22), JADE, offset=(-2, -2),
                         width=3)
    else:
        for x, r, y in ((220, 30, 74), (320, 40, 62), (420, 30, 74)):
            s.shaded(star(x, y, r, r * 0.42), "#9aa3b5", offset=(-4, -4), width=3.5)
        s.shaded(path("M 320 330 Q 290 380 320 400 Q 350 380 320 330 Z"), light(RAIN, 0.3), offset=(-3, -3))
    return s


def rain():
    s = Svg(96, 192, comment="rain streaks; tiles both ways over the night scene")
    for x, y, l in ((10, 10, 34), (40, 60, 28), (70, 20, 40), (24, 110, 36), (60, 140, 30), (86, 96, 26),
                    (50, 4, 22), (8, 160, 24)):
        s.line(f"M {x} {y} L {x - 6} {y + l}", RAIN, 3, extra='opacity="0.75"')
    return s


def defence_ring(target):
    """The battle's defence: a ring that closes on the target circle; tap as they meet."""
    s = Svg(240, 240, comment="battle defence: the target circle" if target else "battle defence: the closing ring")
    if target:
        s.flat(circle(120, 120, 100), "none", width=22, extra=f'stroke="{shade(GOLD, 0.25)}" opacity="0.55"')
        s.flat(circle(120, 120, 100), "none", width=10, extra=f'stroke="{GOLD}" stroke-dasharray="26 14"')
    else:
        s.flat(circle(120, 120, 104), "none", width=16, extra=f'stroke="{CREAM}"')
        s.flat(circle(120, 120, 104), "none", width=5, extra=f'stroke="{OUTLINE}" opacity="0.6"')
    return s


def tower_counter():
    s = Svg(220, 96, border=(44, 40, 44, 40), comment="the tower's floor counter plaque; the number is text")
    s.shaded(rect(4, 8, 212, 84, 26), shade(ROOF, 0.2), offset=(0, -6))
    s.flat(rect(14, 18, 192, 64, 18), "#5a2e2a", stroke=False)
    s.shaded(rect(34, 40, 26, 36, 3), PAPER, offset=(-3, -2), width=3)
    s.shaded(path("M 24 44 L 47 24 L 70 44 Z"), ROOF, offset=(-2, -2), width=3)
    s.flat(rect(42, 56, 10, 20, 2), "#5a2e2a", width=2.5)
    return s


def setting_button():
    """The resource bar's gear: a small wooden disc, so it reads as a tool and not a mode."""
    import math
    s = Svg(120, 120, comment="resource bar button: the settings gear")
    s.shaded(circle(60, 64, 52), shade(WOOD_DARK, 0.35), offset=(0, 0))
    s.shaded(circle(60, 58, 50), WOOD, offset=(-5, -5))
    teeth, outer, inner = 8, 36, 27
    points = []
    for k in range(teeth * 2):
        a0 = math.pi * 2 * (k - 0.25) / (teeth * 2)
        a1 = math.pi * 2 * (k + 0.25) / (teeth * 2)
        r = outer if k % 2 == 0 else inner
        points += [(60 + r * math.cos(a0), 58 + r * math.sin(a0)), (60 + r * math.cos(a1), 58 + r * math.sin(a1))]
    d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"
    s.shaded(path(d), CREAM, offset=(-3, -3), width=3.5)
    s.flat(circle(60, 58, 11), WOOD_DARK, width=3)
    return s


def sprites():
    out = []
    for kind in ("Dart", "Fireball", "Double"):
        out.append((f"Icons/I_Arena{kind}.svg", arena_icon(kind)))
    for group in (upgrade_icons(), resource_icons()):
        out += [(f"Icons/{n}.svg", s) for n, s in group.items()]
    out += [(f"Switches/{n}.svg", s) for n, s in switches().items()]
    out += [("Common/U_Panel.svg", panel()), ("Common/U_Frame.svg", frame()),
            ("Common/U_Button.svg", button(JADE, comment="jade button (9-slice)")),
            ("Common/U_ButtonPressed.svg", button(shade(JADE, 0.2), True, comment="jade button, pressed (9-slice)")),
            ("Common/U_ButtonGrey.svg", button("#a7a39c", comment="disabled button (9-slice)")),
            ("Common/U_Close.svg", close()), ("Common/U_ScrollCue.svg", scroll_cue()), ("Common/U_ReceptionLock.svg", reception_lock()),
            ("Common/U_Treasure.svg", treasure()), ("Common/U_ProgressFrame.svg", progress(False)),
            ("Common/U_ProgressFill.svg", progress(True)), ("Common/U_ResourceBar.svg", resource_bar()),
            ("Common/U_ResourcePill.svg", resource_pill()), ("Common/U_Hand.svg", hand()),
            ("Common/U_Setting.svg", setting_button())]
    out += [(f"MiniGame/{n}.svg", s) for n, s in mini_game_buttons().items()]
    out += [("MiniGame/U_Result_Win.svg", result(True)), ("MiniGame/U_Result_Lose.svg", result(False)),
            ("MiniGame/U_Rain.svg", rain()), ("MiniGame/U_TowerCounter.svg", tower_counter()),
            ("MiniGame/U_TowerProgressFrame.svg", tower_progress(False)),
            ("MiniGame/U_TowerProgressFill.svg", tower_progress(True)),
            ("MiniGame/U_RingTarget.svg", defence_ring(True)), ("MiniGame/U_Ring.svg", defence_ring(False))]
    return out
