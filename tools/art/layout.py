"""The pages of the look book: what goes on each contact sheet and where."""

import roles

UNIT = 100  # design pixels per world unit

# Rig joints (world units, y up) relative to the body pivot; the template uses the same.
JOINTS = {
    "Head": (0.0, 0.50), "ArmL": (-0.24, 0.44), "ArmR": (0.24, 0.44), "LegL": (-0.11, 0.0), "LegR": (0.11, 0.0),
}


def character(lib, look, x, y, pose=None, mirror=False):
    """A look assembled with its feet at page point (x, y). pose maps part to degrees."""
    pose = pose or {}
    sx = -1 if mirror else 1
    hip_y = y - 46  # the soles are 0.46 below the hip line
    def at(joint):
        jx, jy = JOINTS[joint]
        return x + sx * jx * UNIT, hip_y - jy * UNIT
    items = []
    for joint in ("LegR", "LegL"):
        items.append(lib.place(f"{look}_Leg", *at(joint), angle=sx * pose.get(joint, 0), sx=sx))
    items.append(lib.place(f"{look}_Body", x, hip_y, sx=sx))
    for joint in ("ArmR", "ArmL"):
        items.append(lib.place(f"{look}_Arm", *at(joint), angle=sx * pose.get(joint, 0), sx=sx))
    items.append(lib.place(f"{look}_Head", *at("Head"), angle=sx * pose.get("Head", 0), sx=sx))
    return "".join(items)


WALK = {"LegL": 20, "LegR": -20, "ArmL": 25, "ArmR": 25, "Head": -5}


def characters(lib):
    looks = [look["name"] for look in roles.LOOKS]
    per_row, cell = 8, 130
    rows = (len(looks) + per_row - 1) // per_row
    body = []
    for i, look in enumerate(looks):
        col, row = i % per_row, i // per_row
        x = 70 + col * cell
        y = 210 + row * 440
        body.append(character(lib, look, x, y))
        body.append(character(lib, look, x, y + 200, pose=WALK))
    return (70 + per_row * cell, 60 + rows * 440, "#e9cf9f", body)




def shelves(lib, names, page_width, background, gap=40):
    """Every named sprite on shelves, left to right, each with its own bounds outlined
    so that a shape clipped by its sprite's edge shows."""
    body, x, y, shelf = [], gap, gap, 0
    for name in names:
        w, h, (px, py), _ = lib.sprites[name]
        if x + w + gap > page_width and x > gap:
            x, y, shelf = gap, y + shelf + gap, 0
        body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#ff00aa" '
                    f'stroke-width="1" stroke-dasharray="4 3"/>')
        body.append(lib.place(name, x + px * w, y + (1 - py) * h))
        x, shelf = x + w + gap, max(shelf, h)
    return (page_width, y + shelf + gap, background, body)


# The milestones of the Decorate table, in level order: what each one changes.
MILESTONES = (("base", {}), ("10", {"floor": True}), ("25", {"walldeco": True}), ("50", {"ornaments": True}),
              ("100", {"platform": True}), ("200", {"facility": True}))

# Facility slots and the trainer's place in an arena, relative to the plot centre (px, y down).
FACILITY_SLOTS = [(-170, -30), (-80, -30), (10, -30), (-170, 110), (-80, 110), (10, 110)]
PLATFORM_AT = (150, 60)


def arena(lib, kind, x, y, level):
    """An arena on a plot centred at (x, y) with every milestone up to level applied."""
    applied = {}
    for name, change in MILESTONES:
        applied.update(change)
        if name == level:
            break
    items = [lib.place(f"Wall_{kind}", x, y - 150),
             lib.place(f"Floor_{kind}" + ("_10" if applied.get("floor") else ""), x, y)]
    if applied.get("walldeco"):
        for i, dx in enumerate((-160, 0, 160)):
            items.append(lib.place(f"WallDeco_{kind}_{i + 1}", x + dx, y - 250))
    px, py = PLATFORM_AT
    items.append(lib.place(f"Platform_{kind}" + ("_100" if applied.get("platform") else ""), x + px, y + py))
    items.append(character(lib, "Trainer", x + px, y + py - 10))
    facility = f"Facility_{kind}" + ("_200" if applied.get("facility") else "")
    for i, (sx, sy) in enumerate(FACILITY_SLOTS):
        if level == "base" and i >= 4:  # fewer facilities than slots before the count upgrades
            items.append(lib.place("Facility_Slot", x + sx, y + sy))
        else:
            items.append(lib.place(facility, x + sx, y + sy, sx=0.8, sy=0.8))
    if applied.get("ornaments"):
        for i, (ox, oy) in enumerate(((-225, 175), (225, 175), (225, -90))):
            items.append(lib.place(f"Ornament_{kind}_{i + 1}", x + ox, y + oy, sx=0.8, sy=0.8))
    return "".join(items)


def arenas(lib):
    body = []
    for row, kind in enumerate(("Dart", "Fireball", "Double")):
        for col, (level, _) in enumerate(MILESTONES):
            body.append(arena(lib, kind, 300 + col * 580, 360 + row * 640, level))
    return (6 * 580 + 20, 3 * 640 + 80, GRASS_BG, body)


GRASS_BG = "#8cc265"


def school(lib):
    """The school roughly as the scene template will lay it out (1 unit = 100 px)."""
    w, h = 1400, 2600
    body = [lib.place("Sky", w / 2, 700, w=w, h=1400)]
    for x, y, k in ((250, 300, 1.2), (1050, 560, 0.9), (520, 860, 0.7)):
        body.append(lib.place("Cloud", x, y, sx=k, sy=k))
    for x in (480, 1440):
        body.append(lib.place("City_Far", x, 1120))
    for x in range(0, w + 200, 200):
        for y in range(1100, h, 200):
            body.append(lib.place("Grass", x, y))
    for x in range(300, 1200, 200):
        for y in range(1160, 2320, 200):
            body.append(lib.place("Yard", x, y))
    for x in range(100, 1400, 200):
        body.append(lib.place("Fence", x, 2320))
    for x in (300, 1100):
        body.append(lib.place("Street", x, 2460))
    body.append(lib.place("Street_End", 130, 2500))
    body.append(lib.place("Street_End", 1270, 2500, sx=-1))
    body.append(lib.place("Door", 700, 2330))
    for cx in (400, 1000):
        for i in range(4):
            body.append(character(lib, "Reception", cx - 195 + i * 130, 2090))
            body.append(lib.place("Desk", cx - 195 + i * 130, 2120))
        body.append(lib.place("Counter", cx, 2220))
    body.append(lib.place("RecruitStand", 420, 2560))
    body.append(character(lib, "Recruit", 500, 2540))
    for i, t in enumerate(("Trainee1", "Trainee4", "Trainee7")):
        body.append(character(lib, t, 560 + i * 60, 2270 + i * 20))
    plots = [(400, 1560, "Dart"), (1000, 1560, None), (700, 1040, "Double")]
    for x, y, kind in plots:
        body.append(lib.place("Road", x, y + 260, h=160))
        if kind:
            body.append(arena(lib, kind, x, y, "50"))
        else:
            body.append(lib.place("Plot_Empty", x, y))
            body.append(lib.place("BuildSign", x, y + 40))
    for x, y in ((60, 1400), (1340, 1400), (60, 2000), (1340, 1900)):
        body.append(lib.place("Tree", x, y))
    for x in (330, 1070):
        body.append(lib.place("Bush", x, 2310))
    return (w, h, "#9fd6f0", body)


def effects(lib):
    names = ["Fx_Coin", "Fx_Spark", "Fx_Sparkle", "Fx_Dust", "Fx_Fog", "Fx_Flash", "ProgressBar_Frame",
             "ProgressBar_Fill", "Fx_Scaffold"]
    return shelves(lib, names, 1200, "#e9cf9f")


def pieces(lib, atlas, page_width=2400, background="#bfa57a"):
    return shelves(lib, [n for n in lib.sprites if lib.atlas[n] == atlas], page_width, background)


def pages(lib):
    return {"characters": characters(lib), "arenas": arenas(lib), "school": school(lib), "effects": effects(lib),
            "scene_pieces": pieces(lib, "Scene"), "ui_pieces": ui(lib),
            "night": stealth(lib), "tower": tower(lib), "battle": battle(lib),
            "minigame_pieces": shelves(lib, [n for n in lib.sprites if lib.atlas[n] in ("Adventure", "Battle")],
                                       2400, "#8a9bb5")}


def ui(lib):
    """The UI pieces as they are, then the 9-slice ones stretched the way screens use them."""
    w, h, bg, body = pieces(lib, "UI", 2000, "#6f8fa8")
    y = h + 40
    for i, (name, sw, sh) in enumerate((("U_Panel", 520, 360), ("U_Button", 320, 110), ("U_ButtonPressed", 320, 110),
                                         ("U_ButtonGrey", 320, 110), ("U_ProgressFrame", 480, 48))):
        body.append(nine_slice(lib, name, 40 + (i % 3) * 700, y + (i // 3) * 420, sw, sh))
    body.append(nine_slice(lib, "U_ProgressFill", 1440, y + 420 + 6, 300, 36))
    return (w, y + 900, bg, body)


def nine_slice(lib, name, x, y, w, h):
    """A 9-slice sprite stretched to w x h with its corners kept, as the renderer draws it."""
    sw, sh, _, inner = lib.sprites[name]
    l, b, r, t = lib.borders[name]
    cols = ((0, l, 0, l), (l, sw - r, l, w - r), (sw - r, sw, w - r, w))
    rows = ((0, t, 0, t), (t, sh - b, t, h - b), (sh - b, sh, h - b, h))
    out = []
    for (sx0, sx1, dx0, dx1) in cols:
        for (sy0, sy1, dy0, dy1) in rows:
            if sx1 <= sx0 or sy1 <= sy0:
                continue
            out.append(f'<svg x="{x + dx0:.1f}" y="{y + dy0:.1f}" width="{dx1 - dx0:.1f}" height="{dy1 - dy0:.1f}" '
                       f'viewBox="{sx0} {sy0} {sx1 - sx0} {sy1 - sy0}" preserveAspectRatio="none">'
                       + lib.inline(name) + "</svg>")
    return "".join(out)


def stealth(lib):
    """A stretch of the stealth run at night: houses, roofs, lanterns, rain, hero and guards."""
    w, h = 1080, 1920
    body = [lib.place("Night_Sky", w / 2, h / 2, w=w, h=h)]
    body.append(lib.place("Night_Roof", 420, 1000))
    for x in (200, 640, 1060):
        body.append(lib.place("Night_House", x, 1400))
    body.append(lib.place("Night_Street", 540, 1390))
    body.append(lib.place("Night_Street", 1740, 1390))
    for x in (120, 560, 980):
        body.append(lib.place("Night_Lantern", x, 1150))
    body.append(lib.place("Night_Hide", 760, 1410))
    body.append(character(lib, "Hero", 300, 1404))
    for i, x in enumerate((560, 700, 960)):
        body.append(character(lib, f"Guard{i + 1}", x, 1404, mirror=i == 1))
    for x in range(0, w + 96, 96):
        for y in range(0, h, 192):
            body.append(lib.place("U_Rain", x, y, opacity=0.6))
    return (w, h, "#1c2540", body)


def tower(lib):
    w, h = 1080, 1920
    body = [lib.place("Tower_Far", w / 2, h - 200, w=1080, h=736)]
    body.append(lib.place("Tower_Left", 200, h - 240))
    body.append(lib.place("Tower_Right", 880, h - 240))
    for k, y in enumerate((1500, 1180, 860)):
        body.append(lib.place("Tower_Floor", 380, y))
        body.append(lib.place("Tower_Floor", 700, y - 80))
    body.append(character(lib, "TowerPlayer", 380, 1490, mirror=True))
    body.append(character(lib, "TowerEnemy", 700, 1410))
    body.append(lib.place("Dart", 520, 1380, angle=-10))
    for x in (w / 2 - 900, w / 2, w / 2 + 900):
        body.append(lib.place("Tower_Ground", x, h - 260))
    body.append(nine_slice(lib, "U_TowerProgressFrame", 1000, 700, 48, 400))
    body.append(nine_slice(lib, "U_TowerProgressFill", 1006, 706 + 200, 36, 188))
    body.append(nine_slice(lib, "U_TowerCounter", 430, 120, 220, 96))
    return (w, h, "#f6c58a", body)


def battle(lib):
    w, h = 1080, 1920
    body = [lib.place("Battle_Sky", w / 2, h / 2, w=w, h=h), lib.place("Battle_Field", w / 2, h - 400)]
    for x, look, mirror in ((300, "BattleTrainer", True), (640, "BattleEnemy1", False), (800, "BattleEnemy2", False),
                            (940, "BattleEnemy3", False)):
        body.append(lib.place("Battle_Shadow", x, 1660))
        body.append(character(lib, look, x, 1665, mirror=mirror))
    body.append(lib.place("Fx_Summon", 300, 1660, sy=0.4))
    body.append(lib.place("Fx_Fireball", 470, 1580, sx=-1))
    body.append(lib.place("Fx_Hit", 620, 1580))
    return (w, h, "#8fb8e6", body)
