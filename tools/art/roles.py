"""Parametric character parts for the Role atlas.

Every look is four sprites, <Look>_Head, <Look>_Body, <Look>_Arm and <Look>_Leg,
drawn around one shared rig so that a single character template fits every look.
Part coordinates below are in design pixels, y down, relative to the part's pivot.

Rig (world units, y up, relative to the body's pivot on the hip line):
  neck (0, 0.50), shoulders (-0.24, 0.44) and (0.24, 0.44), hips (-0.11, 0) and
  (0.11, 0); the soles are 0.46 below the hip line, the top of a bald head 1.20 above.
Arms and legs end in a round cap centred on their pivot, and the body covers the
hips, so small rotations of a limb open no seam.
"""

from svgkit import Svg, OUTLINE, circle, ellipse, path, rect, shade, light

NECK = (0, -50)
SHOULDER_X, SHOULDER_Y = 24, -44
HIP_X = 11
SOLE = 46

# Sprite bounds (x0, y0, x1, y1) around each part's pivot.
BOUNDS = {
    "Head": (-56, -106, 56, 10),
    "Body": (-40, -64, 40, 20),
    "Arm": (-14, -14, 14, 51),
    "Leg": (-24, -16, 16, 50),
}

SKIN = {"light": "#f6d3b3", "warm": "#eab68c", "tan": "#c98d5e", "deep": "#8d5a3b"}
HAIR = {"black": "#2b2230", "brown": "#6b3f26", "auburn": "#a5532c", "blond": "#e2b64e",
        "grey": "#cfc8c0", "navy": "#283152", "white": "#f1ede6"}
BELT = {"white": "#f4f1ea", "yellow": "#f2c94c", "orange": "#f08a3c", "green": "#3fa37a",
        "blue": "#3f7fd0", "brown": "#7a4b2a", "black": "#2e2628", "red": "#c8423a", "gold": "#f5c542"}


def Look(name, skin, hair, hair_color, outfit, belt, pants, shoes="#4a3428", trim=None, body="gi",
         sleeve="long", extras=(), brows="calm", mouth="smile", hands=None, build=28):
    return dict(name=name, skin=SKIN.get(skin, skin), hair=hair, hair_color=HAIR.get(hair_color, hair_color),
                outfit=outfit, belt=BELT.get(belt, belt), pants=pants, shoes=shoes,
                trim=trim or light(outfit, 0.55), body=body, sleeve=sleeve, extras=dict(extras),
                brows=brows, mouth=mouth, hands=hands, build=build)


LOOKS = [
    # School staff.
    Look("Reception", "light", "buns", "black", "#3fa37a", "gold", "#2f6f58", trim="#f3e6c8", body="apron",
         extras={"apron": "#f3e6c8"}, build=26),
    Look("Recruit", "warm", "short", "brown", "#f08a3c", "brown", "#7a4b2a", trim="#f7d27a",
         extras={"headband": "#c8423a"}, mouth="grin"),
    Look("Trainer", "tan", "bald", "black", "#b8453a", "black", "#3b2f3a", trim="#f3e6c8",
         extras={"beard": "#2b2230", "wrist": "#f3e6c8"}, brows="stern", build=31),
    # Trainees: ten looks that differ in skin, hair, colour and rank at a glance.
    Look("Trainee1", "light", "short", "brown", "#f4f1ea", "white", "#f4f1ea", trim="#e3d9c4"),
    Look("Trainee2", "warm", "ponytail", "black", "#5b8fd6", "yellow", "#3d5f99"),
    Look("Trainee3", "tan", "spiky", "black", "#f2c94c", "orange", "#8a5a34", sleeve="short"),
    Look("Trainee4", "deep", "topknot", "black", "#3fa37a", "green", "#2f5e4a", extras={"wrist": "#f3e6c8"}),
    Look("Trainee5", "light", "long", "auburn", "#e37ba0", "white", "#8c4a6a", sleeve="short", build=26),
    Look("Trainee6", "warm", "bald", "black", "#e58a3a", "brown", "#8f4a22", body="vest", sleeve="bare",
         extras={"wrist": "#c8423a"}, build=30),
    Look("Trainee7", "tan", "buns", "brown", "#8e6ccf", "blue", "#4e3d80", build=26),
    Look("Trainee8", "deep", "short", "black", "#f4f1ea", "black", "#2e2628", extras={"headband": "#3f7fd0"}),
    Look("Trainee9", "light", "spiky", "blond", "#4aa3a0", "yellow", "#2e6b69", body="vest", sleeve="bare"),
    Look("Trainee10", "warm", "ponytail", "auburn", "#c8423a", "white", "#f3e6c8", sleeve="short",
         extras={"headband": "#f4f1ea"}),
    # Stealth run: the hero in the night's deep blue, three watchmen.
    # The hero is a shade lighter than the night houses so that his silhouette holds against them.
    Look("Hero", "warm", "hood", "#34406e", "#3d4b80", "red", "#2c3760", shoes="#1a2038", body="ninja",
         extras={"scarf": "#d8503f"}, hands="#2c3760", brows="stern", mouth="none"),
    Look("Guard1", "light", "short", "black", "#4a5f86", "brown", "#2f3a52", body="armor",
         extras={"hat": "#3a3036", "plate": "#8a96a8"}, brows="stern", mouth="flat", build=31),
    Look("Guard2", "tan", "short", "brown", "#6e4f3a", "black", "#3b2f2a", body="armor",
         extras={"hat": "#2f3a52", "plate": "#b9a27a", "mustache": "#2b2230"}, brows="stern", mouth="flat", build=32),
    Look("Guard3", "deep", "short", "black", "#3f6b5e", "brown", "#2a4a40", body="armor",
         extras={"hat": "#5a3a2a", "plate": "#9aa5a0"}, brows="angry", mouth="flat", build=31),
    # Tower duel.
    Look("TowerPlayer", "light", "topknot", "black", "#3f7fd0", "white", "#2a4f85", extras={"headband": "#f5c542"}),
    Look("TowerEnemy", "tan", "spiky", "#4a2a3a", "#7b3b5a", "black", "#3b2534", extras={"mask": "#2e2628"},
         brows="angry", mouth="none", sleeve="short"),
    # Battle.
    Look("BattleEnemy1", "warm", "short", "black", "#8a5a34", "red", "#4a3428", extras={"bandana": "#c8423a"},
         brows="angry", mouth="flat", sleeve="short"),
    Look("BattleEnemy2", "tan", "bald", "black", "#5a5a6e", "black", "#33333f", body="vest", sleeve="bare",
         extras={"scar": "#8d3a32", "wrist": "#3b2a28"}, brows="angry", mouth="grin", build=33),
    Look("BattleEnemy3", "light", "long", "#3b2a4a", "#3a2f4f", "red", "#2a2238", extras={"mask": "#8d2f3a"},
         brows="angry", mouth="none", hands="#2a2238"),
    Look("BattleTrainer", "light", "topknot", "white", "#f3e6c8", "gold", "#b8453a", trim="#b8453a", body="robe",
         extras={"beard": "#f1ede6", "mustache": "#f1ede6"}, brows="stern", build=30),
]


# What each look is for in the game (the art/README.md list).
ROLE_OF = {"Reception": "reception staff at the desks", "Recruit": "the recruiter at the recruiting stand",
           "Trainer": "the arena trainer on the platform", "Hero": "the stealth run's hero",
           "TowerPlayer": "the player of the tower duel", "TowerEnemy": "the enemy of the tower duel",
           "BattleTrainer": "the trainer who fights in the battle"}
ROLE_OF.update({f"Trainee{i}": "a trainee" for i in range(1, 11)})
ROLE_OF.update({f"Guard{i}": "a night watchman of the stealth run" for i in range(1, 4)})
ROLE_OF.update({f"BattleEnemy{i}": "an enemy of the battle" for i in range(1, 4)})


def _sprite(part, comment):
    x0, y0, x1, y1 = BOUNDS[part]
    w, h = x1 - x0, y1 - y0
    s = Svg(w, h, pivot=(-x0 / w, y1 / h), comment=comment)
    s.group(f"translate({-x0} {-y0})")
    return s


def head(look):
    s = _sprite("Head", f'{look["name"]} head; pivot at the neck')
    skin, hair, ex = look["skin"], look["hair_color"], look["extras"]
    style = look["hair"]
    s.flat(rect(-8, -14, 16, 20, 4), skin)
    # Hair that hangs behind the head.
    if style == "ponytail":
        s.shaded(path("M 20 -66 C 44 -70 50 -44 44 -22 C 42 -12 34 -8 30 -14 C 36 -30 34 -46 18 -50 Z"), hair)
    if style == "long":
        s.shaded(path("M -30 -50 C -36 -80 36 -86 36 -46 C 38 -26 40 -10 30 -4 L 10 -6 L -8 -10 C -18 -12 "
                      "-30 -20 -30 -50 Z"), hair)
    if style == "hood":
        s.shaded(path("M -34 -42 C -36 -84 36 -86 36 -42 C 38 -20 30 -6 0 -6 C -30 -6 -36 -20 -34 -42 Z"), hair)
    if "scarf" in ex:
        s.shaded(path("M 24 -14 C 36 -18 46 -12 50 -4 C 42 -6 36 -4 30 0 Z"), ex["scarf"], offset=(-2, -2))
    face = skin
    s.shaded(ellipse(0, -40, 31, 30), face, offset=(-5, -4))
    if style != "hood":
        s.shaded(ellipse(27, -36, 5, 7), skin, offset=(-2, -2), width=3)
    # Eyes look left.
    if style == "hood":
        s.flat(path("M -31 -50 C -10 -54 20 -54 32 -48 L 32 -34 C 20 -30 -10 -30 -31 -34 Z"), skin, width=3)
    for ex_x in (-18, -2):
        s.flat(ellipse(ex_x, -40, 3.6, 5), OUTLINE, stroke=False)
        s.flat(circle(ex_x - 1.2, -42, 1.4), "#ffffff", stroke=False)
    brow = shade(hair, 0.4) if style not in ("bald", "hood") else OUTLINE
    if look["brows"] == "angry":
        s.line("M -24 -51 L -13 -47 M -7 -47 L 4 -51", brow, 3.5)
    elif look["brows"] == "stern":
        s.line("M -24 -49 L -13 -48 M -7 -48 L 4 -49", brow, 3.5)
    else:
        s.line("M -23 -49 Q -18 -52 -13 -49 M -7 -49 Q -2 -52 3 -49", brow, 3)
    if style != "hood" and "mask" not in ex:
        s.flat(ellipse(-24, -30, 5, 3), "#f08a8a", stroke=False, extra='opacity="0.45"')
        s.flat(ellipse(6, -30, 4, 2.6), "#f08a8a", stroke=False, extra='opacity="0.35"')
    mouth = look["mouth"]
    if mouth == "smile":
        s.line("M -16 -24 Q -11 -19 -6 -24", OUTLINE, 3)
    elif mouth == "grin":
        s.flat(path("M -18 -26 Q -11 -16 -4 -26 Z"), "#ffffff", width=2.5)
    elif mouth == "flat":
        s.line("M -15 -23 L -7 -24", OUTLINE, 3)
    if "scar" in ex:
        s.line("M 4 -56 L 12 -44", ex["scar"], 3)
    if "mask" in ex:
        s.shaded(path("M -31 -34 C -20 -32 16 -32 32 -36 C 34 -20 20 -9 0 -9 C -20 -9 -32 -20 -31 -34 Z"),
                 ex["mask"], offset=(-3, -3))
    if "mustache" in ex:
        s.flat(path("M -22 -27 Q -12 -33 -2 -27 Q -6 -24 -12 -26 Q -18 -23 -22 -27 Z"), ex["mustache"], width=2.5)
    if "beard" in ex:
        s.shaded(path("M -26 -28 C -24 -14 -14 -2 -8 4 C -4 -2 2 -8 8 -20 C 2 -16 -4 -20 -10 -22 C -16 -22 -22 "
                      "-24 -26 -28 Z"), ex["beard"], offset=(-2, -3))
    # Hair on top of the head.
    cap = ("M -31 -40 C -34 -66 -14 -76 2 -75 C 22 -74 36 -60 32 -30 L 26 -32 C 25 -44 20 -50 10 -51 "
           "C 0 -52 -8 -54 -12 -58 C -16 -50 -24 -46 -31 -40 Z")
    if style in ("short", "ponytail", "long", "topknot", "buns"):
        s.shaded(path(cap), hair, offset=(-3, -4))
    if style == "spiky":
        s.shaded(path("M -31 -40 L -40 -58 L -26 -62 L -30 -80 L -12 -72 L -4 -90 L 8 -74 L 24 -86 L 24 -68 "
                      "L 40 -66 L 33 -50 L 33 -30 L 26 -32 C 25 -44 20 -50 10 -51 C 0 -52 -8 -54 -12 -58 "
                      "C -16 -50 -24 -46 -31 -40 Z"), hair, offset=(-3, -4))
    if style == "topknot":
        s.shaded(circle(6, -82, 11), hair, offset=(-3, -3))
        s.flat(rect(-2, -74, 16, 6, 3), "#c8423a", width=3)
    if style == "buns":
        for bx in (-24, 24):
            s.shaded(circle(bx, -70, 11), hair, offset=(-3, -3))
    if style == "bald":
        s.flat(ellipse(-12, -60, 9, 5), light(skin, 0.5), stroke=False, extra='opacity="0.8"')
    if style == "hood":
        s.shaded(path("M -33 -48 C -36 -84 36 -86 36 -44 L 32 -48 C 20 -54 -10 -54 -33 -48 Z"), hair,
                 offset=(-3, -4))
        s.shaded(path("M -33 -36 C -10 -32 20 -32 33 -36 C 34 -20 24 -8 0 -8 C -24 -8 -34 -20 -33 -36 Z"), hair,
                 offset=(-3, -3))
    if "headband" in ex:
        band = ex["headband"]
        s.shaded(path("M 28 -56 C 40 -60 48 -54 50 -46 C 44 -50 38 -48 32 -46 Z"), band, offset=(-2, -2))
        s.shaded(path("M -31 -50 C -14 -60 14 -62 32 -56 L 32 -48 C 14 -54 -14 -52 -30 -42 Z"), band,
                 offset=(-2, -2), width=3.5)
    if "bandana" in ex:
        band = ex["bandana"]
        s.shaded(path("M -32 -44 C -34 -74 34 -78 33 -44 C 16 -52 -14 -54 -32 -44 Z"), band, offset=(-3, -4))
        s.shaded(path("M 30 -50 L 48 -40 L 36 -34 Z"), band, offset=(-2, -2))
    if "hat" in ex:
        hat = ex["hat"]
        s.shaded(path("M -24 -58 C -24 -84 24 -84 24 -58 Z"), hat, offset=(-3, -3))
        s.shaded(ellipse(0, -58, 44, 8), light(hat, 0.12), offset=(-2, -3))
        s.flat(rect(-4, -84, 8, 8, 3), "#f5c542", width=3)
    s.end()
    return s


def body(look):
    s = _sprite("Body", f'{look["name"]} body; pivot on the hip line')
    outfit, trim, skin, ex = look["outfit"], look["trim"], look["skin"], look["extras"]
    style = look["body"]
    hem = 16 if style == "robe" else 12
    a = look["build"]  # half the chest width: 28 is the usual build
    torso = (f"M {-a + 8} -54 Q 0 -58 {a - 8} -54 Q {a} -50 {a} -40 L {a + 2} {hem - 6} Q {a + 2} {hem} {a - 4} {hem} "
             f"L {-a + 4} {hem} Q {-a - 2} {hem} {-a - 2} {hem - 6} L {-a} -40 Q {-a} -50 {-a + 8} -54 Z")
    under = trim if style == "vest" else outfit
    s.shaded(path(torso), under, offset=(-6, -4))
    if style == "vest":
        s.shaded(path("M -20 -54 Q -28 -50 -28 -40 L -30 6 Q -30 12 -24 12 L -10 12 L -12 -20 L -8 -54 Z"),
                 outfit, offset=(-4, -3), width=3.5)
        s.shaded(path("M 20 -54 Q 28 -50 28 -40 L 30 6 Q 30 12 24 12 L 12 12 L 10 -20 L 8 -54 Z"),
                 outfit, offset=(-4, -3), width=3.5)
    # Collar: a skin V with the wrapped lapel over it.
    s.flat(path("M -10 -55 L 10 -55 L 0 -40 Z"), skin, width=3)
    if style in ("gi", "robe", "apron"):
        s.line("M -12 -54 L 4 -22", trim, 7)
        s.line("M -12 -54 L 4 -22", OUTLINE, 2, extra='transform="translate(4 0)"')
        s.line("M 11 -54 L 4 -40", trim, 6)
    if style == "armor":
        plate = ex.get("plate", "#8a96a8")
        s.shaded(path("M -20 -46 L 20 -46 L 22 -12 L -22 -12 Z"), plate, offset=(-4, -4), width=3.5)
        for rx in (-14, 14):
            s.flat(circle(rx, -40, 2.2), light(plate, 0.5), stroke=False)
        s.line("M -20 -30 L 21 -30", shade(plate, 0.3), 3)
    if style == "ninja":
        s.line("M -22 -50 L 20 -8", shade(outfit, 0.35), 7)
    if "sash" in ex:
        s.line("M -22 -50 L 20 -8", ex["sash"], 7)
    if style == "apron":
        apron = ex.get("apron", "#f3e6c8")
        s.shaded(path("M -18 -8 L 18 -8 L 20 14 L -20 14 Z"), apron, offset=(-3, -3), width=3.5)
    # Belt at the waist with its knot on the front (left) side.
    belt = look["belt"]
    s.shaded(rect(-a - 2, -10, 2 * a + 4, 10, 3), belt, offset=(-2, -3), width=3.5)
    s.shaded(path("M -14 -2 L -20 16 L -12 16 L -8 0 Z"), belt, offset=(-2, -2), width=3)
    s.shaded(path("M -8 -2 L -4 14 L 3 12 L -2 -2 Z"), belt, offset=(-2, -2), width=3)
    s.shaded(rect(-16, -12, 12, 12, 3), belt, offset=(-2, -2), width=3)
    if "scarf" in ex:
        s.shaded(path("M -22 -58 Q 0 -50 22 -58 L 24 -48 Q 0 -40 -24 -48 Z"), ex["scarf"], offset=(-3, -3))
    s.end()
    return s


def arm(look):
    s = _sprite("Arm", f'{look["name"]} arm (both arms); pivot at the shoulder')
    skin, outfit = look["skin"], look["outfit"]
    if look["body"] == "vest":
        outfit = look["trim"]
    hand = look["hands"] or skin
    s.shaded(rect(-9, -9, 18, 46, 9), skin, offset=(-4, -2))
    sleeve = {"long": 30, "short": 13, "bare": None}[look["sleeve"]]
    if sleeve is not None:
        s.shaded(path(f"M -10 0 A 10 10 0 0 1 10 0 L 11 {sleeve} L -11 {sleeve} Z"), outfit, offset=(-4, -2))
    if "wrist" in look["extras"]:
        s.flat(rect(-10, 24, 20, 7, 2), look["extras"]["wrist"], width=3)
    s.shaded(circle(0, 39, 9), hand, offset=(-3, -3))
    s.end()
    return s


def leg(look):
    s = _sprite("Leg", f'{look["name"]} leg (both legs); pivot at the hip')
    pants, shoes = look["pants"], look["shoes"]
    s.shaded(path("M -11 0 A 11 11 0 0 1 11 0 L 11 34 L -11 34 Z"), pants, offset=(-4, -2))
    s.flat(rect(-11, 27, 22, 7, 2), shade(pants, 0.3), width=3)
    s.shaded(path(f"M -11 32 L 9 32 Q 12 32 12 36 L 12 {SOLE - 4} Q 12 {SOLE} 8 {SOLE} L -14 {SOLE} "
                  f"Q -19 {SOLE} -19 {SOLE - 5} Q -19 36 -11 34 Z"), shoes, offset=(-3, -3))
    s.end()
    return s


def sprites():
    """(relative path, Svg) for every sprite of the Role atlas."""
    out = []
    for look in LOOKS:
        for part, draw in (("Head", head), ("Body", body), ("Arm", arm), ("Leg", leg)):
            out.append((f'{look["name"]}/{look["name"]}_{part}.svg', draw(look)))
    return out
