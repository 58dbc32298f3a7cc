"""Writes art/README.md: the conventions and the full sprite list, taken from the
sprites themselves so that the list cannot drift from the art."""

import roles

HEAD = """# Korvath art

Every sprite the game draws is an SVG in this folder, one atlas per top folder
(Scene, UI, Role, Adventure, Battle). The build packs each atlas into one sheet,
rasterizing 1 SVG unit = 1 design pixel (world unit = 100 px). The sprite name is the
file stem; the subfolders only group files.

These SVGs are written by `tools/art/make_art.py` (Python 3, standard library) from the
drawing modules beside it: edit those, run `python3 tools/art/make_art.py`, commit both.
The build never runs the generator. `scripts/lookbook` renders contact sheets of
everything to `build/lookbook/` (at design size and at half size).

Licence: everything here was drawn for Korvath in these scripts; there is no
third-party material.

## Conventions

- Pivot: the root's `data-pivot="x y"`, normalized, origin bottom-left (default centre).
  Scenery that stands on the ground has its pivot on its bottom edge; the ground strips of
  the mini-games (Night_Street, Tower_Ground, Battle_Field) on their top edge, the line
  characters walk on; floors, tiles and icons are centred.
- 9-slice: `data-border="left bottom right top"` in px; only the sprites marked 9-slice
  below are meant to be stretched.
- Look: flat shapes, a 4 px outline `#3b2a28`, one cel shadow per shape (lower right,
  light from the top left), warm day palette for the school, deep blue night palette for
  the stealth run. No text is drawn into any sprite.
- Tiles: Street, City_Far, Fence, Night_Street and Tower_Ground repeat sideways; Yard,
  Grass and U_Rain both ways; Road upward. Sky is a gradient strip and Night_Sky and
  Battle_Sky are drawn at 540 x 960, all to be stretched over the screen (Cloud drifts over
  Sky); Tower_Far is stretched to the screen's width; Battle_Field is one piece a little
  wider than the screen.
- Arena pieces share the plot footprint of 520 x 360 px (5.2 x 3.6 units): Plot_Empty,
  Floor_K, Floor_K_10 and Fx_Scaffold cover the same rectangle; Wall_K stands on the
  floor's back edge.
- Directions: Dart and Fx_Slash point along +x, Fx_Fireball flies along -x. Characters face
  left; mirror them with a negative x scale.

## Character rig

Every look has four sprites, `<Look>_Head`, `<Look>_Body`, `<Look>_Arm` (both arms) and
`<Look>_Leg` (both legs), all of one size per part and with the same pivots, so one
character template fits every look. Joint positions in world units (y up), relative to
the body's pivot on the hip line:

| joint | position | part placed there | part's pivot |
|---|---|---|---|
| neck | (0, 0.50) | Head | on the neck, near the bottom centre |
| front shoulder | (-0.24, 0.44) | Arm | centre of the round shoulder cap |
| back shoulder | (0.24, 0.44) | Arm | same |
| front hip | (-0.11, 0.00) | Leg | centre of the round hip cap |
| back hip | (0.11, 0.00) | Leg | same |

The soles are 0.46 below the hip line (put the body 0.46 above the character's feet);
a bald head ends about 1.20 above it, so a character stands about 1.65 units tall. Suggested
order, back to front: back leg, front leg, body, back arm, front arm, head. Limbs end in
a round cap centred on their pivot and the jacket covers the hips, so limbs can swing
(about +-30 degrees) without opening a seam.

Looks: {looks}.
"""


def _row(name, svg, atlas):
    size = f"{svg.width:g} x {svg.height:g}"
    pivot = "centre" if svg.pivot is None else f"{svg.pivot[0]:.4g} {svg.pivot[1]:.4g}"
    border = "" if svg.border is None else "9-slice " + " ".join(f"{b:g}" for b in svg.border)
    return f"| {name} | {size} | {pivot} | {border} | {svg.comment or ''} |"


def _role(sprites):
    parts = {rel.rsplit("_", 1)[-1][:-4]: svg for rel, svg in sprites[:4]}
    out = [f"### Role ({len(sprites)} sprites)", "", "Every look has these four parts, all alike in size and pivot:", "",
           "| part | px | pivot |", "|---|---|---|"]
    out += [f"| <Look>_{p} | {s.width:g} x {s.height:g} | {s.pivot[0]:.4g} {s.pivot[1]:.4g} |" for p, s in parts.items()]
    out += ["", "| look | for | drawn as |", "|---|---|---|"]
    for look in roles.LOOKS:
        extras = ", ".join(look["extras"]) or "-"
        out.append(f'| {look["name"]} | {roles.ROLE_OF[look["name"]]} | {look["hair"]} hair, {look["body"]} '
                   f'{look["outfit"]}, {look["sleeve"]} sleeves, extras: {extras} |')
    return out + [""]


def write(path, atlases):
    """atlases: atlas name -> list of (relative path, Svg)."""
    looks = ", ".join(look["name"] for look in roles.LOOKS)
    out = [HEAD.replace("{looks}", looks), "## Sprites", ""]
    for atlas, sprites in atlases.items():
        if atlas == "Role":
            out += _role(sprites)
            continue
        out += [f"### {atlas} ({len(sprites)} sprites)", "", "| sprite | px | pivot | 9-slice | purpose |",
                "|---|---|---|---|---|"]
        out += [_row(rel.rsplit("/", 1)[-1][:-4], svg, atlas) for rel, svg in sprites]
        out.append("")
    path.write_text("\n".join(out))
