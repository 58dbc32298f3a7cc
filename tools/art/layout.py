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


def pages(lib):
    return {"characters": characters(lib)}
