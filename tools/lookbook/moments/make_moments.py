#!/usr/bin/env python3
"""Writes the look book's recordings from the tests' recordings of the same runs
(tests/game/fixtures/input/): every touch on a button is rewritten to touch that
button's node ("@Form/Path"), so that the run plays the same on a screen of any
shape; taps over the scene keep their design pixels. Run it again when a test
recording is made anew:

    python3 tools/lookbook/moments/make_moments.py [repository root]
"""

import pathlib
import re
import sys

# Design pixels (y up) of the buttons on the 1080 × 1920 design, and their nodes.
BAR = {(740, 130): "SourceBarForm/Switches/BtnSwitchTower",
       (540, 130): "SourceBarForm/Switches/SwitchAssassinateButton",
       (340, 130): "SourceBarForm/Switches/BtnSwitch"}
STEALTH = {(200, 420): "AssassinateForm/ShiftButton", (880, 420): "AssassinateForm/AttackButton"}
# The mini-games' one result panel.
RESULT = {(335, 850): "ResultForm/Panel/BtnRetry", (335, 840): "ResultForm/Panel/BtnRetry"}

RUNS = {
    # name: (what it plays, the buttons it touches, the nodes of touches by frame range)
    "TowerDuel": ("The tower duel won", {**BAR, **RESULT}, {}),
    "TowerMiss": ("The tower duel lost to a player who never throws", {**BAR, **RESULT}, {}),
    "StealthWin": ("The stealth run won", {**BAR, **STEALTH, **RESULT}, {}),
    "StealthMash": ("The stealth run lost by mashing Strike", {**BAR, **STEALTH, **RESULT}, {}),
    # The battle's Call and Attack buttons share a place; the call comes first.
    # The battle's Call and Attack buttons share a place; the calls come first. Taps on
    # the defence ring are taps anywhere, so they keep their design pixels.
    "Battle": ("The battle won, every ring answered", {**BAR, **RESULT},
               {(480, 470): [(0, 300, "CallForm/Frame/BtnCall"), (300, 10 ** 9, "AttackForm/Frame/BtnAttack")]}),
    "BattleLose": ("The battle lost, no ring answered", {**BAR, **RESULT},
                   {(480, 470): [(0, 10 ** 9, "CallForm/Frame/BtnCall")]}),
}

TOUCH = re.compile(r"(F (\d+) T [\d.]+ touch \d+ \w+) (-?[\d.]+) (-?[\d.]+)$")


def node_of(buttons, by_frame, frame, x, y):
    key = (round(float(x)), round(float(y)))
    if key in buttons:
        return buttons[key]
    for lo, hi, node in by_frame.get(key, []):
        if lo <= frame < hi:
            return node
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[3])
    for name, (what, buttons, by_frame) in RUNS.items():
        source = root / "tests/game/fixtures/input" / f"{name}.txt"
        lines = ["# korvath-input 1",
                 f"# {what}, as tests/game/fixtures/input/{name}.txt plays it (written by make_moments.py).",
                 "# Buttons are touched at their nodes, so the run is the same on a screen of any shape;",
                 "# taps over the scene keep their design pixels."]
        for line in source.read_text().splitlines():
            if line.startswith("#") or not line.strip():
                continue
            m = TOUCH.match(line)
            if m:
                node = node_of(buttons, by_frame, int(m.group(2)), m.group(3), m.group(4))
                if node:
                    line = f"{m.group(1)} @{node}"
            lines.append(line)
        (root / "tools/lookbook/moments" / f"{name}.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
