"""The Adventure atlas: the night streets of the stealth run (cool palette, warm
lanterns) and the tower duel's scenery and dart."""

from palette import *
from svgkit import OUTLINE, Svg, circle, ellipse, mix, path, rect, shade

NIGHT_SHADE = "#10162a"


def nshade(c, t=0.3):
    return shade(c, t, toward=NIGHT_SHADE)


def night_sky():
    s = Svg(540, 960, comment="night sky of the stealth run; stretched behind everything")
    s.defs.append(f'<linearGradient id="n" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#111831"/>'
                  f'<stop offset="1" stop-color="{SLATE}"/></linearGradient>')
    s.add('<rect width="540" height="960" fill="url(#n)"/>')
    s.flat(circle(400, 160, 56), "#f4ecd0", stroke=False)
    s.flat(circle(424, 146, 50), "#1a2343", stroke=False, extra='opacity="0.9"')
    for x, y in ((60, 90), (150, 240), (260, 60), (330, 320), (480, 420), (90, 470), (210, 560), (500, 640)):
        s.flat(circle(x, y, 3), "#dfe8ff", stroke=False)
    for cy in (520, 760):
        s.flat(path(f"M -10 {cy} Q 140 {cy - 30} 300 {cy + 10} Q 420 {cy - 20} 560 {cy} L 560 {cy + 40} "
                    f"L -10 {cy + 40} Z"), NIGHT_LIGHT, stroke=False, extra='opacity="0.35"')
    return s


def night_far():
    """The far side of the night town: a row of dark roofs and walls behind the
    houses, so that the gaps between them show more town and not the pale sky."""
    s = Svg(960, 420, pivot=(0.5, 0), comment="the far night town behind the houses; tiles sideways")
    body, roof = "#1e2745", "#161d36"
    blocks = ((0, 250, 170), (150, 300, 150), (290, 230, 190), (460, 330, 140), (580, 260, 200), (760, 300, 200))
    for x, h, w in blocks:
        top = 420 - h
        s.flat(rect(x, top + 40, w, h - 40), body, stroke=False)
        s.flat(path(f"M {x - 24} {top + 48} Q {x + w / 2} {top + 18} {x + w + 24} {top + 48} L {x + w + 10} {top + 28} "
                    f"Q {x + w / 2} {top} {x - 10} {top + 28} Z"), roof, stroke=False)
        for k in range(2):
            wx = x + w * (0.28 + 0.36 * k) - 12
            s.flat(rect(wx, top + 90, 24, 30, 3), "#3b3f55" if (x + k) % 3 else "#6b5a3a", stroke=False,
                   extra='opacity="0.8"')
    return s


def night_street():
    s = Svg(960, 300, pivot=(0.5, 1), comment="the stealth run's street; the hero walks along its top edge; tiles sideways")
    s.flat(rect(0, 0, 960, 300), "#2c3756", stroke=False)
    for row, y in enumerate(range(20, 300, 56)):
        for x in range(-60 + (row % 2) * 60, 1020, 120):
            s.flat(rect(x + 4, y, 112, 48, 10), "#36446a", stroke=True, width=3, extra=f'stroke="{NIGHT_SHADE}"')
    s.flat(rect(-4, -4, 968, 20), SLATE)
    for x in (200, 680):
        s.flat(ellipse(x, 120, 150, 40), RAIN, stroke=False, extra='opacity="0.12"')
    return s


def night_roof():
    s = Svg(600, 240, pivot=(0.5, 0), comment="a rooftop of the night town; the hero can walk its ridge")
    s.shaded(rect(40, 120, 520, 120), "#42506f", offset=(-8, 0))
    for x in range(80, 560, 110):
        s.flat(rect(x, 150, 50, 60, 6), mix(LANTERN, "#42506f", 0.35), width=3)
        s.line(f"M {x + 25} 150 L {x + 25} 210 M {x} 180 L {x + 50} 180", OUTLINE, 3)
    s.shaded(path("M 6 130 Q 300 90 594 130 L 560 40 Q 300 10 40 40 Z"), "#2a3452", offset=(0, -8),
             shadow=nshade("#2a3452"))
    for x in range(60, 560, 40):
        s.line(f"M {x} {36 + abs(300 - x) * 0.02} L {x - 6} {118 - abs(300 - x) * 0.03}", "#1f2742", 3)
    s.shaded(rect(30, 26, 540, 18, 8), SLATE, offset=(0, -4))
    for x, out in ((30, -1), (570, 1)):  # curled ridge ends
        s.shaded(path(f"M {x} 32 Q {x + out * 12} 12 {x + out * 20} 8 L {x + out * 4} 38 Z"), SLATE,
                 offset=(-2, -2), width=3)
    return s


def night_house():
    s = Svg(420, 460, pivot=(0.5, 0), comment="a town house behind the night street")
    s.shaded(rect(30, 160, 360, 300), "#3b4868", offset=(-10, 0))
    for x in (70, 250):
        s.flat(rect(x, 220, 100, 90, 8), mix(LANTERN, "#3b4868", 0.3), width=3.5)
        s.line(f"M {x + 50} 220 L {x + 50} 310 M {x} 265 L {x + 100} 265", OUTLINE, 3)
    s.flat(rect(160, 350, 100, 110, 6), "#2a3452")
    s.shaded(path("M 6 170 Q 210 120 414 170 L 370 60 Q 210 30 50 60 Z"), "#2a3452", offset=(0, -8),
             shadow=nshade("#2a3452"))
    s.shaded(rect(40, 48, 340, 18, 8), SLATE, offset=(0, -4))
    return s


def night_lantern():
    s = Svg(90, 160, pivot=(0.5, 1), comment="a hanging paper lantern; pivot at its hook")
    s.line("M 45 0 L 45 24", OUTLINE, 4)
    s.flat(circle(45, 82, 44), LANTERN, stroke=False, extra='opacity="0.25"')
    s.shaded(ellipse(45, 82, 30, 42), LANTERN, offset=(-6, -6), shadow="#e07a3a")
    s.line("M 45 42 Q 26 82 45 122 M 45 42 Q 64 82 45 122", shade(LANTERN, 0.3), 2.5)
    s.flat(rect(31, 34, 28, 10, 3), NIGHT, width=3)
    s.flat(rect(31, 120, 28, 10, 3), NIGHT, width=3)
    s.line("M 45 130 L 45 150", RED, 4)
    return s


def night_hide():
    s = Svg(200, 150, pivot=(0.5, 0.04), comment="crates and a barrel the hero hides behind")
    s.shaded(rect(10, 50, 100, 94, 6), "#6a5a52", offset=(-8, 0), shadow=nshade("#6a5a52"))
    s.line("M 10 50 L 110 144 M 110 50 L 10 144", nshade("#6a5a52", 0.45), 4)
    s.shaded(path("M 118 40 Q 110 92 118 144 L 186 144 Q 194 92 186 40 Z"), "#5d4a3e", offset=(-8, 0),
             shadow=nshade("#5d4a3e"))
    s.line("M 114 70 L 190 70 M 114 118 L 190 118", SLATE, 5)
    return s


def night_scan():
    s = Svg(320, 140, pivot=(0.975, 0.5), comment="a guard's line of sight; pivot at the eye, it reaches along -x")
    s.defs.append('<linearGradient id="v" x1="1" y1="0" x2="0" y2="0"><stop offset="0" stop-color="#fff3b0" '
                  'stop-opacity="0.7"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient>')
    s.add('<path d="M 312 64 L 0 4 L 0 136 L 312 76 Z" fill="url(#v)"/>')
    return s


def night_question():
    s = Svg(96, 118, pivot=(0.5, 0), comment="the question mark over a guard who half saw the hero; a drawn glyph, not text")
    s.shaded(path("M 48 4 Q 90 4 90 46 Q 90 80 56 86 L 48 112 L 40 86 Q 6 80 6 46 Q 6 4 48 4 Z"), WHITE,
             offset=(-4, -4), shadow="#d9d2c2")
    s.line("M 32 36 Q 32 20 48 20 Q 64 20 64 36 Q 64 48 48 52 L 48 60", NIGHT, 9)
    s.flat(circle(48, 72, 6), NIGHT, stroke=False)
    return s


def night_exclamation():
    s = Svg(96, 118, pivot=(0.5, 0), comment="the exclamation mark over a guard who caught the hero; a drawn glyph, not text")
    s.shaded(path("M 48 4 Q 90 4 90 46 Q 90 80 56 86 L 48 112 L 40 86 Q 6 80 6 46 Q 6 4 48 4 Z"), RED,
             offset=(-4, -4), shadow=shade(RED, 0.3))
    s.flat(path("M 41 18 L 55 18 L 52 56 L 44 56 Z"), WHITE, stroke=False)
    s.flat(circle(48, 68, 7), WHITE, stroke=False)
    return s


def night_soul():
    s = Svg(48, 64, comment="a wisp of a fallen guard's soul, rising")
    s.flat(path("M 24 4 Q 44 30 38 46 Q 32 60 24 60 Q 14 60 10 46 Q 6 30 24 4 Z"), "#cfe6ff", stroke=False,
           extra='opacity="0.85"')
    s.flat(ellipse(24, 44, 8, 10), WHITE, stroke=False)
    return s


def tower(left):
    side = "left" if left else "right"
    s = Svg(300, 1000, pivot=(0.5, 0), comment=f"the {side} tower of the duel; floors stack on its inner side")
    wall, trim = ("#c9b08a", ROOF) if left else ("#a9a0b8", "#5a4a7a")
    s.shaded(rect(40, 140, 220, 860), wall, offset=(-12, 0))
    for y in range(200, 1000, 160):
        s.flat(rect(36, y, 228, 16, 4), shade(wall, 0.25), width=3)
        wx = 175 if left else 125
        s.flat(path(f"M {wx - 24} {y + 120} L {wx - 24} {y + 70} Q {wx} {y + 44} {wx + 24} {y + 70} "
                    f"L {wx + 24} {y + 120} Z"), "#3a2f3a", width=3.5)
    s.shaded(path("M 6 160 Q 150 100 294 160 L 245 60 Q 150 30 55 60 Z"), trim, offset=(0, -8))
    s.shaded(path("M 85 64 L 150 6 L 215 64 Z"), trim, offset=(-4, -4))
    s.flat(rect(60, 140, 180, 14, 4), GOLD, width=3)
    return s


def tower_floor():
    s = Svg(260, 70, pivot=(0.5, 0.7), comment="a floor ledge of a tower; a duellist stands on it")
    s.shaded(rect(6, 10, 248, 24, 6), WOOD, offset=(0, -5))
    for x in (30, 230):
        s.shaded(path(f"M {x - 10} 32 L {x + 10} 32 L {x} 64 Z"), WOOD_DARK, offset=(-2, 0), width=3.5)
    s.line("M 20 22 L 240 22", WOOD_DARK, 2.5)
    return s


def tower_ground():
    s = Svg(900, 260, pivot=(0.5, 1), comment="the ground at the foot of the towers; tiles sideways")
    s.flat(rect(0, 30, 900, 230), "#9cc46a", stroke=False)
    s.flat(rect(-4, 20, 908, 24), GRASS_DARK)
    for x in range(40, 900, 90):
        s.line(f"M {x} 70 L {x + 4} 58 M {x + 8} 70 L {x + 10} 54", GRASS_DARK, 3)
    return s


def tower_far():
    s = Svg(880, 600, pivot=(0.5, 0), comment="the distant mountains and the sun behind the towers, over the duel's sky; stretched to the screen width")
    s.group("scale(0.8148 0.8571)")
    s.flat(circle(780, 260, 70), "#fff1c8", stroke=False)
    s.flat(path("M 0 520 L 160 300 L 260 400 L 420 220 L 600 440 L 760 300 L 900 420 L 1080 280 L 1080 700 L 0 700 Z"),
           "#c99a8a", stroke=False)
    s.flat(path("M 140 328 L 160 300 L 182 330 L 168 326 Z M 400 248 L 420 220 L 442 250 L 424 244 Z"), WHITE,
           stroke=False)
    s.flat(path("M 0 600 Q 200 500 400 580 Q 600 480 800 570 Q 950 520 1080 560 L 1080 700 L 0 700 Z"),
           "#a5877f", stroke=False)
    s.end()
    return s


def dart():
    s = Svg(80, 24, comment="a thrown dart; it points along +x")
    s.line("M 10 12 L 62 12", WOOD_DARK, 5)
    s.flat(path("M 60 5 L 78 12 L 60 19 Z"), "#dfe6ee", width=3)
    s.flat(path("M 4 3 L 20 12 L 4 21 L 10 12 Z"), RED, width=2.5)
    return s


def tower_wall():
    s = Svg(240, 240, pivot=(0.5, 0), border=(0, 40, 0, 40),
            comment="one storey's wall of a duel tower; stretched upward to the storey's height")
    s.shaded(rect(10, 0, 220, 240), PAPER, offset=(-10, 0))
    for x in (34, 206):
        s.flat(rect(x - 9, 0, 18, 240), WOOD_DARK, width=3)
    s.shaded(rect(0, 0, 240, 34, 4), WOOD, offset=(0, -5))
    s.shaded(rect(0, 206, 240, 34, 4), WOOD, offset=(0, -5))
    return s


def tower_window():
    s = Svg(90, 120, comment="a storey's arched window, placed halfway up its wall")
    s.shaded(path("M 8 116 L 8 44 Q 45 0 82 44 L 82 116 Z"), WOOD_DARK, offset=(-4, 0), width=3.5)
    s.flat(path("M 20 108 L 20 48 Q 45 18 70 48 L 70 108 Z"), "#3a2f3a", width=3)
    s.line("M 45 30 L 45 108 M 20 70 L 70 70", WOOD, 4)
    return s


def tower_top():
    s = Svg(360, 220, pivot=(0.5, 0),
            comment="a storey's top: the eave over its wall and the balcony the duellists stand on, 0.9 above its pivot")
    s.shaded(rect(70, 0, 220, 150), PAPER, offset=(-10, 0))
    s.flat(rect(70, 20, 220, 16), WOOD_DARK, width=3)
    s.shaded(path("M 40 148 Q 180 136 320 148 L 354 198 Q 350 212 338 205 Q 180 190 22 205 Q 10 212 6 198 Z"),
             ROOF, offset=(0, -8))
    for x in range(48, 320, 30):
        s.line(f"M {x + (x - 180) * 0.02} {150 - abs(180 - x) * 0.02} L {x + (x - 180) * 0.15} {196 - abs(180 - x) * 0.04}",
               shade(ROOF, 0.35), 3)
    for x in range(18, 350, 54):
        s.flat(rect(x, 82, 12, 50, 3), WOOD_DARK, width=3)
    s.shaded(rect(6, 74, 348, 14, 5), WOOD_LIGHT, offset=(0, -4), width=3)
    s.shaded(rect(4, 128, 352, 20, 6), WOOD, offset=(0, -5))
    return s


def tower_roof():
    s = Svg(380, 230, pivot=(0.5, 0), comment="the crown on a tower's top storey")
    s.shaded(path("M 8 218 Q 190 180 372 218 L 300 90 Q 190 60 80 90 Z"), ROOF, offset=(0, -10))
    for x in range(70, 320, 36):
        s.line(f"M {x} {94 - abs(190 - x) * 0.02} L {x - 10 if x < 190 else x + 10} {206 - abs(190 - x) * 0.05}",
               shade(ROOF, 0.35), 3)
    s.shaded(path("M 150 96 L 190 20 L 230 96 Z"), ROOF, offset=(-4, -4))
    s.flat(rect(182, 6, 16, 26, 6), GOLD, width=3)
    s.flat(rect(70, 86, 240, 14, 6), GOLD, width=3)
    return s


def tower_sky():
    s = Svg(64, 512, comment="the duel's evening sky, a gradient strip stretched behind everything")
    s.defs.append('<linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fc3e8"/>'
                  '<stop offset="0.6" stop-color="#f3d3a6"/><stop offset="1" stop-color="#fbe6c4"/></linearGradient>')
    s.add('<rect width="64" height="512" fill="url(#t)"/>')
    return s


def tower_aim_line():
    s = Svg(240, 36, pivot=(1, 0.5), comment="the swinging aim line; it starts at the hand (right end) and points along -x")
    for x in range(40, 232, 32):
        s.flat(rect(x, 13, 20, 10, 5), WHITE, width=3)
    s.flat(path("M 4 18 L 34 4 L 28 18 L 34 32 Z"), GOLD, width=3)
    return s


def sprites():
    return [("Night/Night_Sky.svg", night_sky()), ("Night/Night_Street.svg", night_street()),
            ("Night/Night_Far.svg", night_far()),
            ("Night/Night_Roof.svg", night_roof()), ("Night/Night_House.svg", night_house()),
            ("Night/Night_Lantern.svg", night_lantern()), ("Night/Night_Hide.svg", night_hide()),
            ("Night/Night_Scan.svg", night_scan()), ("Night/Night_Question.svg", night_question()),
            ("Night/Night_Exclamation.svg", night_exclamation()), ("Night/Night_Soul.svg", night_soul()),
            ("Tower/Tower_Left.svg", tower(True)), ("Tower/Tower_Right.svg", tower(False)),
            ("Tower/Tower_Floor.svg", tower_floor()), ("Tower/Tower_Ground.svg", tower_ground()),
            ("Tower/Tower_Far.svg", tower_far()), ("Tower/Dart.svg", dart()),
            ("Tower/Tower_Wall.svg", tower_wall()), ("Tower/Tower_Window.svg", tower_window()),
            ("Tower/Tower_Top.svg", tower_top()), ("Tower/Tower_Roof.svg", tower_roof()),
            ("Tower/Tower_Sky.svg", tower_sky()), ("Tower/Tower_AimLine.svg", tower_aim_line())]
