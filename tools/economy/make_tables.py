#!/usr/bin/env python3
"""Writes the economy tables (Build, Arena, Income, Reception, Recruit, Decorate)
from the few numbers below, so that balance changes are made here and checked with
simulate.py. The other tables are written by hand."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Game", "DataTables")
KINDS = [  # id, type, name, cost, income base cost, income base, income extra, price factor
    (1, 1, "Dart", 1000, 30, 20, 7, 1),
    (2, 2, "Fireball", 1500, 70, 600, 80, 8),
    (3, 3, "Double", 6000, 300, 3600, 180, 30),
]
# Income levels where the multiplier doubles: the first ones come quickly, then
# one every MILESTONE_STEP levels up to the last level an arena can reach.
MILESTONE_STEP = 25
LAST_LEVEL = 600
MILESTONES = [1, 10, 25] + list(range(50, LAST_LEVEL + 1, MILESTONE_STEP))
# The price of every next income level over the one before (the "Cost_Multiple" parameter).
COST_MULTIPLE = 1.065
# What a segment's levels add to its first level's income, from the fifth milestone on.
LATE_GROWTH = 0.5
# The milestones with their own look; every other one gives a trophy (ornaments
# and wall pieces by turns) that keeps the look of the kind's last one.
DECORATION_TYPES = {10: 1, 25: 5, 50: 4, 100: 2, 200: 3}  # Floor, WallDecoration, Ornaments, Platform, Facility
TROPHY_TYPES = [4, 5]
DECORATION_NAMES = {1: "Floor", 2: "Platform", 3: "Facility", 4: "Ornaments", 5: "Wall"}
COUNT = [2, 3, 4, 5, 6]
COUNT_COST = [400, 2500, 12000, 60000]
COUNT_CONDITION = [5, 15, 30, 60]
SPEED_LEVELS = 20
DESKS = 8
DESK_LEVELS = 15
RECRUIT_LEVELS = 25
RECRUIT_TOP = 120  # trainees a minute at the top recruiting level


def write(name, header, lines):
    with open(os.path.join(OUT, name + ".txt"), "w", encoding="utf-8") as f:
        f.write("# " + "\t".join(header) + "\n")
        for line in lines:
            f.write("\t".join(str(c) for c in line) + "\n")


def price(x):
    """Prices are shown rounded; store them as whole coins with three significant digits."""
    if x < 1000:
        return int(round(x))
    digits = len(str(int(x))) - 3
    return int(round(x / 10 ** digits)) * 10 ** digits


def main():
    write("Build", ["Comment", "Id", "Type", "Cost", "Icon", "Name", "Facility", "Entity", "Template", "BaseCost", "Desc"],
          [["", k, t, cost, "I_Arena%s" % n, "Arena.%s" % n, COUNT[-1], "Arena%s" % n, "Facility%s" % n, base,
            "Arena.%sDesc" % n] for k, t, n, cost, base, _, _, _ in KINDS])

    arena = []
    row_id = 1
    for k, _, n, _, _, _, _, factor in KINDS:
        for level, places in enumerate(COUNT, start=1):
            cost = price(COUNT_COST[level - 1] * factor) if level < len(COUNT) else ""
            cond = COUNT_CONDITION[level - 1] if level < len(COUNT) else 0
            arena.append(["%s capacity" % n, row_id, k, 1, level, places, cost, cond])
            row_id += 1
        for level in range(1, SPEED_LEVELS + 1):
            seconds = round(12 - 8 * (level - 1) / (SPEED_LEVELS - 1), 2)
            cost = price(150 * factor * 2.0 ** (level - 1)) if level < SPEED_LEVELS else ""
            arena.append(["%s speed" % n, row_id, k, 2, level, seconds, cost, 0])
            row_id += 1
    write("Arena", ["Comment", "Id", "BuildId", "Attribute", "Level", "Para", "Cost", "Condition"], arena)

    income = []
    decorate = []
    # Saves hold decoration ids: the first looks keep theirs, the trophies follow.
    trophies = []
    row_id = 1
    deco_id = 1
    for k, t, n, _, _, base, extra, _ in KINDS:
        multiple = 1
        at = base
        previous = None
        for i, lv in enumerate(MILESTONES):
            if previous is not None:
                reached = at + extra * (lv - previous) * multiple
                multiple *= 2
                at = round(reached * 2, 1)
            # From the fifth milestone on, a segment's levels add LATE_GROWTH of its
            # first level's income, so a level is worth as much at level 500 as at 60.
            if lv >= MILESTONES[4] if len(MILESTONES) > 4 else False:
                span = (MILESTONES[i + 1] if i + 1 < len(MILESTONES) else lv + MILESTONE_STEP) - lv
                extra = round(LATE_GROWTH * at / (span * multiple), 3)
            income.append(["%s from level %d" % (n, lv), row_id, t, lv, multiple, at, extra])
            row_id += 1
            previous = lv
            if lv in DECORATION_TYPES:
                dtype = DECORATION_TYPES[lv]
                dn = DECORATION_NAMES[dtype]
                replace = {1: "Floor_%s_%d" % (n, lv), 2: "Platform_%s_%d" % (n, lv),
                           3: "Facility_%s_%d" % (n, lv)}.get(dtype, "")
                decorate.append(["%s %s" % (n, dn), deco_id, t, lv, "D_%s_%s" % (n, dn), "1,1,1",
                                 "Decorate.%s%s" % (n, dn), dtype, "Scene", "1.5,0.6", 24, replace])
                deco_id += 1
            elif lv > 1:
                dtype = TROPHY_TYPES[len(trophies) % len(TROPHY_TYPES)]
                dn = DECORATION_NAMES[dtype]
                trophies.append(["%s trophy %d" % (n, lv), None, t, lv, "D_%s_%s" % (n, dn), "1,1,1",
                                 "Decorate.%sTrophy" % n, dtype, "Scene", "1.5,0.6", 32, ""])
    for trophy in trophies:
        trophy[1] = deco_id
        decorate.append(trophy)
        deco_id += 1
    write("Income", ["Comment", "Id", "Type", "Lv", "Multiple", "Base", "Extra"], income)
    write("Decorate", ["Comment", "Id", "ArenaType", "Lv", "Icon", "Scale", "Des", "Type", "AtlasName", "PScale",
                       "PCount", "ReplaceImageNames"], decorate)

    reception = []
    row_id = 1
    for desk in range(DESKS):
        for level in range(1, DESK_LEVELS + 1):
            seconds = round(4.0 - 2.8 * (level - 1) / (DESK_LEVELS - 1), 2)
            cost = price(200 * 2.6 ** desk * 2.1 ** (level - 1)) if level < DESK_LEVELS else ""
            reception.append(["Desk %d" % (desk + 1), row_id, level, seconds, cost, desk])
            row_id += 1
    write("Reception", ["Comment", "Id", "Level", "Para", "Cost", "Index"], reception)

    para = os.path.join(OUT, "Para.txt")
    with open(para, encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines = [("\t".join(l.split("\t")[:3] + [str(COST_MULTIPLE)]) if l.split("\t")[2:3] == ["Cost_Multiple"] else l)
             for l in lines]
    with open(para, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))

    recruit = []
    for level in range(1, RECRUIT_LEVELS + 1):
        per_minute = round(10 + (RECRUIT_TOP - 10) * (level - 1) / (RECRUIT_LEVELS - 1), 1)
        cost = price(300 * 2.0 ** (level - 1)) if level < RECRUIT_LEVELS else ""
        recruit.append(["", level, level, per_minute, cost])
    write("Recruit", ["Comment", "Id", "Level", "Para", "Cost"], recruit)


if __name__ == "__main__":
    main()
