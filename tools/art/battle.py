"""The Battle atlas: the field of the scripted fight and its hit effects."""

import math

from palette import *
from school import star
from svgkit import Svg, circle, ellipse, light, path, rect, shade


def battle_sky():
    s = Svg(540, 960, comment="battle sky at dusk; stretched behind the field")
    s.defs.append('<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fb8e6"/>'
                  '<stop offset="1" stop-color="#f7d6a8"/></linearGradient>')
    s.add('<rect width="540" height="960" fill="url(#b)"/>')
    s.flat(path("M 0 760 L 120 600 L 220 700 L 340 560 L 460 690 L 540 620 L 540 960 L 0 960 Z"), "#b9a0a8",
           stroke=False)
    s.flat(path("M 0 840 Q 140 760 270 820 Q 400 760 540 820 L 540 960 L 0 960 Z"), "#8fae7a", stroke=False)
    return s


def battle_field():
    s = Svg(1200, 520, pivot=(0.5, 1), comment="the battle field; combatants stand on its upper half")
    s.shaded(rect(0, 20, 1200, 500), "#d6b784", offset=(0, -16), stroke=False)
    s.flat(rect(-4, 10, 1208, 22), GRASS_DARK)
    s.flat(ellipse(600, 260, 480, 150), "none", width=6,
           extra=f'stroke="{shade("#d6b784", 0.2)}" stroke-dasharray="30 20"')
    for x, y, r in ((160, 120, 14), (1040, 160, 18), (300, 420, 12), (900, 430, 16), (620, 460, 10)):
        s.shaded(ellipse(x, y, r * 1.4, r), STONE, offset=(-3, -3), width=3)
    for x, y in ((80, 60), (1120, 80), (520, 90), (760, 70)):
        s.line(f"M {x - 8} {y + 6} L {x - 4} {y - 6} M {x} {y + 6} L {x + 2} {y - 9} M {x + 8} {y + 6} "
               f"L {x + 6} {y - 4}", GRASS_DARK, 3)
    for x in (40, 1160):
        s.shaded(rect(x - 10, 30, 20, 160, 4), WOOD_DARK, offset=(-3, 0), width=3.5)
        s.shaded(path(f"M {x} 40 L {x + (70 if x < 600 else -70)} 60 L {x} 110 Z"), RED, offset=(-3, -3))
    return s


def battle_shadow():
    s = Svg(110, 34, comment="the soft shadow under a combatant")
    s.flat(ellipse(55, 17, 52, 15), "#3b2a28", stroke=False, extra='opacity="0.28"')
    return s


def fx_hit():
    s = Svg(130, 130, comment="the impact burst of a blow")
    s.shaded(star(65, 65, 60, 26), FLAME, offset=(-5, -5), shadow=EMBER)
    s.flat(star(65, 65, 32, 14), WHITE, stroke=False)
    return s


def fx_slash():
    s = Svg(180, 90, comment="the arc of a strike; it sweeps along +x")
    s.flat(path("M 10 76 Q 90 -10 172 40 Q 96 8 16 86 Z"), WHITE, width=3)
    s.flat(path("M 30 70 Q 96 14 160 40"), "none", width=4, extra=f'stroke="{light(SKY, 0.3)}"')
    return s


def fx_fireball():
    s = Svg(130, 80, comment="the battle trainer's fireball; it flies along -x")
    s.shaded(path("M 40 6 A 34 34 0 1 0 40 74 Q 80 70 126 50 Q 90 44 110 40 Q 88 32 124 20 Q 80 10 40 6 Z"),
             EMBER, offset=(-6, -6), shadow="#d2503a")
    s.flat(circle(42, 40, 20), FLAME, stroke=False)
    s.flat(circle(36, 34, 8), WHITE, stroke=False)
    return s


def fx_summon():
    s = Svg(220, 220, comment="the summoning circle under a newly called fighter")
    s.flat(circle(110, 110, 100), light(JADE, 0.3), stroke=False, extra='opacity="0.35"')
    s.flat(circle(110, 110, 96), "none", width=6, extra=f'stroke="{light(JADE, 0.5)}"')
    s.flat(circle(110, 110, 70), "none", width=4, extra=f'stroke="{light(JADE, 0.6)}" stroke-dasharray="14 10"')
    pts = []
    for k in range(6):
        a = math.radians(k * 60 - 90)
        pts.append(f"{110 + 70 * math.cos(a):.1f},{110 + 70 * math.sin(a):.1f}")
    s.add(f'<polygon points="{" ".join(pts)}" fill="none" stroke="{WHITE}" stroke-width="3" opacity="0.8"/>')
    s.flat(star(110, 110, 26, 8), WHITE, stroke=False)
    return s


def sprites():
    return [("Battle_Sky.svg", battle_sky()), ("Battle_Field.svg", battle_field()),
            ("Battle_Shadow.svg", battle_shadow()), ("Fx/Fx_Hit.svg", fx_hit()), ("Fx/Fx_Slash.svg", fx_slash()),
            ("Fx/Fx_Fireball.svg", fx_fireball()), ("Fx/Fx_Summon.svg", fx_summon())]
