#!/usr/bin/env python3
"""Balance report: a greedy player on the real tables.

Reads assets/Game/DataTables/*.txt and simulates, second by second, a school whose
owner always buys the cheapest thing on offer. Flows are averaged (arrivals per
second, desk and facility throughput), which is close enough to judge pacing:
when purchases happen, when arenas arrive and how far apart the milestones are.

    tools/economy/simulate.py [--minutes 60]
"""
import argparse
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Game", "DataTables")


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def rows(name):
    out = []
    with open(os.path.join(ROOT, name + ".txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            out.append([c.strip('"') for c in line.split("\t")])
    return out


def para(name):
    for r in rows("Para"):
        if r[2] == name:
            return r[3]
    raise KeyError(name)


class Tables:
    def __init__(self):
        self.build = {int(r[1]): dict(type=int(r[2]), cost=float(r[3]), facility=int(r[6]), base=float(r[9]))
                      for r in rows("Build")}
        self.arena = {}
        for r in rows("Arena"):
            self.arena[(int(r[2]), int(r[3]), int(r[4]))] = dict(para=float(r[5]), cost=float(r[6] or 0),
                                                                  cond=int(r[7]))
        self.income = [dict(type=int(r[2]), lv=int(r[3]), mul=int(r[4]), base=float(r[5]), extra=float(r[6]))
                       for r in rows("Income")]
        self.reception = {(int(r[5]), int(r[2])): dict(para=float(r[3]), cost=float(r[4] or 0))
                          for r in rows("Reception")}
        self.recruit = {int(r[2]): dict(para=float(r[3]), cost=float(r[4] or 0)) for r in rows("Recruit")}
        self.cost_multiple = f32(float(para("Cost_Multiple")))
        self.start = [float(x) for x in para("Defalut_Resource").split(",")]
        self.fulfil = [float(x) for x in para("BaseFulfill").split(",")]
        self.unlock = {i: float(para("Unlock_Reception%d" % (i + 1))) for i in range(1, 8)}

    def max_income_level(self, kind):
        return max(r["lv"] for r in self.income if r["type"] == kind)

    def income_at(self, kind, level):
        row = [r for r in self.income if r["type"] == kind and r["lv"] <= level][-1]
        return f32(row["base"] + f32(f32(row["extra"] * (level - row["lv"])) * row["mul"]))

    def income_cost(self, build_id, level):
        base = self.build[build_id]["base"]
        return base if level < 2 else float(f32(self.cost_multiple ** (level - 1))) * base


class School:
    WALK_AND_JUMP = 4.0  # seconds a trainee spends getting on and off a facility
    DESK_STEP = 0.65  # seconds between one trainee leaving a desk and the next one at it

    def __init__(self, t):
        self.t = t
        self.coins = t.start[0]
        self.arenas = []  # [build_id, count_lv, speed_lv, income_lv]
        self.desks = [1]
        self.recruit = 1

    def saving_for_arena(self):
        """A player saves for the next arena once it costs less than two minutes of income."""
        t = self.t
        built = {a[0] for a in self.arenas}
        pending = [b["cost"] for bid, b in sorted(t.build.items()) if bid not in built]
        return bool(self.arenas) and bool(pending) and pending[0] <= 2 * 60 * self.coins_per_second()

    def offers(self):
        t = self.t
        built = {a[0] for a in self.arenas}
        for bid, b in sorted(t.build.items()):
            if bid not in built and len(self.arenas) < 3:
                yield (b["cost"], "build", bid)
                break
        if not self.arenas or self.saving_for_arena():
            return  # the first purchase is always an arena; later ones wait while the player saves
        for i, a in enumerate(self.arenas):
            bid, c, s, inc = a
            row = t.arena.get((bid, 1, c))
            if row and (bid, 1, c + 1) in t.arena and row["cond"] <= inc:
                yield (row["cost"], "count", i)
            row = t.arena.get((bid, 2, s))
            if row and (bid, 2, s + 1) in t.arena:
                yield (row["cost"], "speed", i)
            if inc < t.max_income_level(t.build[bid]["type"]):
                yield (t.income_cost(bid, inc), "income", i)
        for i, lv in enumerate(self.desks):
            if (i, lv + 1) in t.reception:
                yield (t.reception[(i, lv)]["cost"], "desk", i)
        if len(self.desks) < 8:
            yield (t.unlock[len(self.desks)], "hire", len(self.desks))
        if self.recruit + 1 in t.recruit:
            yield (t.recruit[self.recruit]["cost"], "recruit", 0)

    def buy(self, what, i):
        if what == "build":
            self.arenas.append([i, 1, 1, 1])
        elif what == "count":
            self.arenas[i][1] += 1
        elif what == "speed":
            self.arenas[i][2] += 1
        elif what == "income":
            self.arenas[i][3] += 1
        elif what == "desk":
            self.desks[i] += 1
        elif what == "hire":
            self.desks.append(1)
        elif what == "recruit":
            self.recruit += 1

    def coins_per_second(self):
        t = self.t
        arrivals = t.recruit[self.recruit]["para"] / 60.0
        n = len(self.arenas)
        if n == 0:
            return 0.0
        fulfil = min(1.0, t.fulfil[0] + t.fulfil[1] * (n - 1))
        desk_rate = sum(1.0 / (t.reception[(i, lv)]["para"] + self.DESK_STEP) for i, lv in enumerate(self.desks))
        registrations = min(arrivals * fulfil, desk_rate)
        # Registered trainees fill the best-paying arena first, each up to what it can teach.
        flows = []
        for bid, c, s, inc in self.arenas:
            places = round(t.arena[(bid, 1, c)]["para"])
            capacity = places / (t.arena[(bid, 2, s)]["para"] + self.WALK_AND_JUMP)
            flows.append((t.income_at(t.build[bid]["type"], inc), capacity))
        total = 0.0
        left = registrations
        for pay, capacity in sorted(flows, key=lambda f: -f[0]):
            taught = min(left, capacity)
            total += taught * pay
            left -= taught
        return registrations * 100 + total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=int, default=60)
    args = ap.parse_args()
    t = Tables()
    s = School(t)
    purchases = []
    milestones = []
    for second in range(args.minutes * 60):
        while True:
            offers = sorted(s.offers())
            if not offers or offers[0][0] > s.coins:
                break
            cost, what, i = offers[0]
            s.coins -= cost
            before = [a[3] for a in s.arenas]
            s.buy(what, i)
            purchases.append((second, what, cost))
            if what == "income":
                kind = t.build[s.arenas[i][0]]["type"]
                if any(r["type"] == kind and r["lv"] == s.arenas[i][3] for r in t.income):
                    milestones.append((second, kind, s.arenas[i][3]))
        s.coins += s.coins_per_second()
    print("purchases in minute:  " + " ".join(
        "%d:%d" % (m, sum(1 for p in purchases if p[0] // 60 == m)) for m in range(args.minutes)))
    for p in purchases:
        if p[1] == "build":
            print("arena bought at %5.1f min for %.0f" % (p[0] / 60, p[2]))
    for m in milestones:
        print("milestone kind %d level %d at %5.1f min" % (m[1], m[2], m[0] / 60))
    for start in range(0, args.minutes, 10):
        gaps = [b[0] - a[0] for a, b in zip(purchases, purchases[1:]) if start * 60 <= a[0] < (start + 10) * 60]
        if gaps:
            print("mean gap between purchases in minutes %d-%d: %.0f s" % (start, start + 10, sum(gaps) / len(gaps)))
    print("income after %d min: %.0f coins/min; %s" % (args.minutes, s.coins_per_second() * 60,
                                                       {"arenas": s.arenas, "desks": s.desks, "recruit": s.recruit}))


if __name__ == "__main__":
    main()
