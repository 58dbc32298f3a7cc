#!/usr/bin/env python3
"""Writes the characters' animator controllers and clips under assets/Game/Animations/.

The clips are posed here rather than typed key by key so that the walk cycles can be
derived from the speeds the characters walk at: a stance leg of length L swinging
between -A and +A carries the foot 2 L sin A backwards while the body travels the
same distance, so a cycle of T seconds (two steps) matches a walking speed of
4 L sin A / T. The stance leg's angle follows asin of a straight line, so the foot
moves at a constant rate, and the hip rides at L cos(angle), so the sole stays on
the ground line. Rig layout and node names: assets/Game/Animations/README.md.

    python3 tools/animation/make_clips.py <repository root>
"""

import json
import math
import pathlib
import re
import sys

LEG = 0.46  # hip line to sole, world units at scale 1

# Channel -> (node path, property, rest value).
CHANNELS = {
    "rig_x": ("Rig", "localPosition.x", 0.0),
    "rig_y": ("Rig", "localPosition.y", LEG),
    "rig_r": ("Rig", "localEulerZ", 0.0),
    "body_r": ("Rig/Body", "localEulerZ", 0.0),
    "body_sy": ("Rig/Body", "localScale.y", 1.0),
    "head_r": ("Rig/Body/Head", "localEulerZ", 0.0),
    "arm_l": ("Rig/Body/ArmLeft", "localEulerZ", 0.0),
    "arm_r": ("Rig/Body/ArmRight", "localEulerZ", 0.0),
    "leg_l": ("Rig/LegLeft", "localEulerZ", 0.0),
    "leg_r": ("Rig/LegRight", "localEulerZ", 0.0),
    "leg_l_sy": ("Rig/LegLeft", "localScale.y", 1.0),
    "leg_r_sy": ("Rig/LegRight", "localScale.y", 1.0),
}
# Angles: degrees counter-clockwise. The art faces left (-x), so a negative angle
# swings a limb forward and a positive body angle leans it forward.


def crouch(depth):
    """Hip height and the matching leg angles for a crouch of `depth` units with the
    feet kept where they stand (legs spread symmetrically)."""
    c = max(0.3, (LEG - depth) / LEG)
    a = math.degrees(math.acos(min(1.0, c)))
    return {"rig_y": LEG * c, "leg_l": -a, "leg_r": a}


def pose(**channels):
    return channels


def clip(name, length, frames, loop=False, events=()):
    """frames: list of (time, {channel: value}); a channel missing from a frame keeps
    its previous value; every clip keys every channel so no pose leaks between states."""
    curves = []
    for ch, (path, prop, rest) in CHANNELS.items():
        keys, value = [], rest
        for t, p in frames:
            if ch in p:
                value = p[ch]
            keys.append({"time": round(t, 4), "value": round(value, 4)})
        if all(k["value"] == keys[0]["value"] for k in keys):
            keys = keys[:1]
        curves.append({"path": path, "property": prop, "keys": keys})
    out = {"name": name, "length": round(length, 4), "loop": loop, "curves": curves}
    if events:
        out["events"] = [{"time": round(t, 4), "function": f} for t, f in events]
    return out


def walk(name, speed, amplitude, arm, lean, lift=0.14, head=3.0):
    """A looping walk or run matched to `speed` local units per second."""
    sin_a = math.sin(math.radians(amplitude))
    period = 4 * LEG * sin_a / speed
    steps = 16
    frames = []
    for i in range(steps + 1):
        u = i / steps
        p = {}
        for side, offset in (("l", 0.0), ("r", 0.5)):
            v = (u + offset) % 1.0
            if v < 0.5:  # stance: from front contact to back push-off
                ang = math.degrees(math.asin(sin_a * (4 * v - 1)))
                sy = 1.0
            else:  # swing: forward again, shortened to clear the ground
                s = (v - 0.5) / 0.5
                ang = amplitude * math.cos(math.pi * s)
                sy = 1.0 - lift * math.sin(math.pi * s)
            p["leg_" + side] = ang
            p["leg_%s_sy" % side] = sy
        stance = (u % 0.5)
        p["rig_y"] = LEG * math.cos(math.asin(sin_a * (4 * stance - 1)))
        p["arm_l"] = arm * math.cos(2 * math.pi * u)
        p["arm_r"] = -arm * math.cos(2 * math.pi * u)
        p["body_r"] = lean + 1.5 * math.cos(4 * math.pi * u)
        p["head_r"] = -head * math.cos(4 * math.pi * u)
        p["body_sy"] = 1.0 + 0.015 * math.cos(4 * math.pi * u)
        frames.append((u * period, p))
    return clip(name, period, frames, loop=True), period


def idle(name, length=2.0, arms=4.0):
    return clip(name, length, [
        (0.0, pose(body_sy=1.0, arm_l=arms, arm_r=-arms, head_r=0, body_r=0)),
        (length / 2, pose(body_sy=1.025, arm_l=arms + 3, arm_r=-arms - 3, head_r=-2, body_r=-1)),
        (length, pose(body_sy=1.0, arm_l=arms, arm_r=-arms, head_r=0, body_r=0)),
    ], loop=True)


STAND = pose(rig_x=0, rig_y=LEG, rig_r=0, body_r=0, body_sy=1, head_r=0, arm_l=4, arm_r=-4,
             leg_l=0, leg_r=0, leg_l_sy=1, leg_r_sy=1)


def at(**kw):
    p = dict(STAND)
    p.update(kw)
    return p


def with_crouch(depth, **kw):
    p = at(**crouch(depth))
    p.update(kw)
    return p


# --- Trainee ----------------------------------------------------------------------

def trainee_clips():
    c = {}
    c["Trainee_Idle"] = idle("Trainee_Idle")
    c["Trainee_Walk"], _ = walk("Trainee_Walk", speed=1.9, amplitude=28, arm=26, lean=4)
    # Up: crouch (anticipation), spring, and hang at the top; the game then moves the
    # trainee onto the facility and Down drops it from the same height. Dust (Fog)
    # rises at the take-off and at the landing; battle roles never jump, and their
    # receivers are only the dart and fireball ones.
    top = at(rig_y=0.95, leg_l=-18, leg_r=10, leg_l_sy=0.8, leg_r_sy=0.82, arm_l=-150, arm_r=-130, body_r=-4)
    c["Trainee_Up"] = clip("Trainee_Up", 0.5, [
        (0.0, STAND),
        (0.16, with_crouch(0.05, arm_l=40, arm_r=30, body_r=14, head_r=6, body_sy=0.94)),
        (0.3, at(rig_y=0.72, leg_l=6, leg_r=14, arm_l=-170, arm_r=-150, body_r=-6, head_r=-6)),
        (0.5, top),
    ], events=[(0.3, "Fog")])
    c["Trainee_Down"] = clip("Trainee_Down", 0.45, [
        (0.0, top),
        (0.16, at(rig_y=0.6, leg_l=-8, leg_r=8, arm_l=-100, arm_r=-80)),
        (0.24, with_crouch(0.06, arm_l=-60, arm_r=-40, body_r=16, head_r=8, body_sy=0.92)),
        (0.45, STAND),
    ], events=[(0.24, "Fog")])

    def dart(name, length, throws, hop=False):
        frames, events = [(0.0, STAND)], []
        for i, t0 in enumerate(throws):
            arm = "arm_l" if i % 2 == 0 else "arm_r"
            other = "arm_r" if arm == "arm_l" else "arm_l"
            wind, rel, fol, rec = t0, t0 + 0.14, t0 + 0.24, t0 + 0.42
            frames += [
                (wind, at(**{arm: -205, other: -40}, body_r=-9, head_r=-4, leg_l=-12, leg_r=8,
                          rig_y=(0.5 if hop else LEG))),
                (rel, at(**{arm: -100, other: 20}, body_r=10, head_r=4, leg_l=-12, leg_r=8)),
                (fol, at(**{arm: -55, other: 25}, body_r=14, head_r=6, leg_l=-14, leg_r=10)),
                (rec, at(**{arm: -15}, body_r=3, leg_l=-6, leg_r=4)),
            ]
            events.append((rel + 0.04, "AnimationEventDart"))
        frames.append((length, STAND))
        # The windup starts from rest: push the first windup after a short settle.
        return clip(name, length, frames, loop=True, events=events)

    c["Trainee_Dart0"] = dart("Trainee_Dart0", 1.2, [0.3])
    c["Trainee_Dart1"] = dart("Trainee_Dart1", 1.1, [0.22], hop=True)
    c["Trainee_Dart2"] = dart("Trainee_Dart2", 1.3, [0.2, 0.62])

    def fireball(name, length, big, jump):
        gather, push, hold = 0.35 * length, 0.5 * length, 0.68 * length
        frames = [
            (0.0, STAND),
            (gather, with_crouch(0.06 if not jump else 0.1, arm_l=50 if not big else -200,
                                 arm_r=40 if not big else -190, body_r=-10, head_r=-4)),
            (push, at(arm_l=-95, arm_r=-85, body_r=12, head_r=4, leg_l=-16, leg_r=12,
                      rig_y=(0.62 if jump else 0.44))),
            (hold, at(arm_l=-92, arm_r=-80, body_r=10, leg_l=-16, leg_r=12, rig_y=0.44)),
            (length, STAND),
        ]
        return clip(name, length, frames, loop=True, events=[(push + 0.02, "FireHit")])

    c["Trainee_Fireball0"] = fireball("Trainee_Fireball0", 1.4, big=False, jump=False)
    c["Trainee_Fireball1"] = fireball("Trainee_Fireball1", 1.4, big=True, jump=False)
    c["Trainee_Fireball2"] = fireball("Trainee_Fireball2", 1.5, big=True, jump=True)

    def double(name, length, second):
        # Two strikes, the second the stronger.
        s1, s2 = 0.22 * length, 0.55 * length
        first = at(arm_l=-95, arm_r=30, body_r=12, leg_l=-14, leg_r=10, rig_y=0.44)
        if second == "punch":
            hit2 = at(arm_r=-95, arm_l=25, body_r=14, leg_l=-16, leg_r=12, rig_y=0.44)
        elif second == "kick":
            hit2 = at(leg_l=-85, leg_r=6, arm_l=30, arm_r=-30, body_r=-12, head_r=-4, rig_y=0.44)
        else:  # jumping kick
            hit2 = at(leg_l=-80, leg_r=-30, leg_r_sy=0.8, arm_l=40, arm_r=-120, body_r=-14, rig_y=0.7)
        frames = [
            (0.0, STAND),
            (s1 - 0.12, with_crouch(0.05, arm_l=35, arm_r=-20, body_r=-6)),
            (s1, first),
            (s1 + 0.1, first),
            (s2 - 0.12, with_crouch(0.06, arm_l=20, arm_r=35, body_r=-8)),
            (s2, hit2),
            (s2 + 0.12, hit2),
            (length, STAND),
        ]
        return clip(name, length, frames, loop=True)

    c["Trainee_Double0"] = double("Trainee_Double0", 1.2, "punch")
    c["Trainee_Double1"] = double("Trainee_Double1", 1.3, "kick")
    c["Trainee_Double2"] = double("Trainee_Double2", 1.4, "jump")
    return c


def trainee_controller():
    levels = lambda kind: {"parameter": "Level", "clips": [
        {"threshold": i, "clip": "Trainee/Trainee_%s%d.anim.json" % (kind, i)} for i in range(3)]}
    states = [
        {"name": "Wait", "clip": "Trainee/Trainee_Idle.anim.json"},
        {"name": "Move", "clip": "Trainee/Trainee_Walk.anim.json", "speedParameter": "Speed"},
        {"name": "Up", "clip": "Trainee/Trainee_Up.anim.json"},
        {"name": "Down", "clip": "Trainee/Trainee_Down.anim.json"},
        {"name": "Dart", "variants": levels("Dart")},
        {"name": "Fireball", "variants": levels("Fireball")},
        {"name": "Double", "variants": levels("Double")},
    ]
    T = transition
    trains = [("Dart", "TrainDart"), ("Fireball", "TrainFireball"), ("Double", "TrainDouble")]
    transitions = [
        T("Wait", "Up", [("Up", "true"), ("Down", "false")], 0.05),
        T("Move", "Up", [("Up", "true"), ("Down", "false")], 0.05),
        # The trainee is moved onto the facility between the two: a cut keeps the pose.
        T("Up", "Down", [("Down", "true")], 0),
        T("Up", "Wait", [("Up", "false"), ("Down", "false")], 0.1),
    ]
    # Only once the routine has let go of the jump: an upgrade can set the action's
    # bool while the trainee is still in the air, and leaving Down early would leave
    # the routine waiting for a "Down" that never completes.
    grounded = [("Up", "false"), ("Down", "false")]
    transitions += [T("Down", state, grounded + [(param, "true")], 0.08) for state, param in trains]
    transitions += [
        T("Down", "Move", [("Up", "false"), ("Down", "false"), ("Move", "true")], 0.1),
        T("Down", "Wait", [("Up", "false"), ("Down", "false")], 0.1),
        T("Wait", "Move", [("Move", "true")], 0.1),
        T("Move", "Wait", [("Move", "false")], 0.12),
    ]
    transitions += [T("Wait", state, grounded + [(param, "true")], 0.1) for state, param in trains]
    transitions += [T(state, "Wait", [(param, "false")], 0.15) for state, param in trains]
    return controller("Trainee", [
        ("Move", "bool"), ("Speed", "float", 1), ("Up", "bool"), ("Down", "bool"),
        ("TrainDart", "bool"), ("TrainFireball", "bool"), ("TrainDouble", "bool"), ("Level", "float"),
    ], "Wait", states, transitions)


# --- Trainers -----------------------------------------------------------------------

def trainer_clips():
    c = {}
    c["Trainer_Idle"] = idle("Trainer_Idle", 2.4, arms=6)
    c["Trainer_Walk"], _ = walk("Trainer_Walk", speed=1.0, amplitude=20, arm=18, lean=2, lift=0.1)
    # Type 0: shows a straight punch, then raises a finger to explain.
    c["Trainer_Teach"] = clip("Trainer_Teach", 1.8, [
        (0.0, STAND),
        (0.3, with_crouch(0.05, arm_l=40, arm_r=-10, body_r=-6)),
        (0.45, at(arm_l=-96, arm_r=20, body_r=12, leg_l=-12, leg_r=10, rig_y=0.445)),
        (0.75, at(arm_l=-94, arm_r=20, body_r=10, leg_l=-12, leg_r=10, rig_y=0.445)),
        (1.05, at(arm_l=-10, arm_r=-150, head_r=-6)),
        (1.25, at(arm_l=-10, arm_r=-160, head_r=4)),
        (1.45, at(arm_l=-10, arm_r=-150, head_r=-4)),
        (1.8, STAND),
    ])
    # Type 1: beckons passers-by with a wave.
    wave = [(0.0, STAND), (0.25, at(arm_l=-150, body_r=-3, head_r=-4))]
    for i in range(3):
        wave += [(0.4 + i * 0.3, at(arm_l=-178, body_r=-4, head_r=-5)),
                 (0.55 + i * 0.3, at(arm_l=-140, body_r=-2, head_r=-3))]
    wave.append((1.6, STAND))
    c["Trainer_Recruit"] = clip("Trainer_Recruit", 1.6, wave)
    # Type 2: stamps the registration at the desk.
    c["Trainer_Stamp"] = clip("Trainer_Stamp", 1.0, [
        (0.0, STAND),
        (0.3, at(arm_l=-140, body_r=-6, head_r=-4)),
        (0.42, at(arm_l=-55, body_r=12, head_r=8, body_sy=0.97)),
        (0.55, at(arm_l=-60, body_r=10, head_r=6)),
        (1.0, STAND),
    ])
    return c


def trainer_controller():
    T = transition
    return controller("Trainer", [("Move", "bool"), ("Work", "bool"), ("Type", "float")], "Idle", [
        {"name": "Idle", "clip": "Trainer/Trainer_Idle.anim.json"},
        {"name": "Move", "clip": "Trainer/Trainer_Walk.anim.json"},
        {"name": "Work", "variants": {"parameter": "Type", "clips": [
            {"threshold": 0, "clip": "Trainer/Trainer_Teach.anim.json"},
            {"threshold": 1, "clip": "Trainer/Trainer_Recruit.anim.json"},
            {"threshold": 2, "clip": "Trainer/Trainer_Stamp.anim.json"}]}},
    ], [
        T("Idle", "Work", [("Work", "true")], 0.1),
        T("Move", "Work", [("Work", "true")], 0.1),
        T("Work", "Idle", [("Work", "false")], 0.15),
        T("Idle", "Move", [("Move", "true")], 0.1),
        T("Move", "Idle", [("Move", "false")], 0.12),
    ])


def battle_trainer_clips():
    c = {"BattleTrainer_Idle": idle("BattleTrainer_Idle", 2.4, arms=5)}
    # Walks on at 4 units per second at a scale of 1.5.
    c["BattleTrainer_Walk"], _ = walk("BattleTrainer_Walk", speed=4 / 1.5, amplitude=34, arm=30, lean=6)
    return c


def battle_trainer_controller():
    T = transition
    return controller("BattleTrainer", [("Move", "bool")], "Idle", [
        {"name": "Idle", "clip": "BattleTrainer/BattleTrainer_Idle.anim.json"},
        {"name": "Move", "clip": "BattleTrainer/BattleTrainer_Walk.anim.json"},
    ], [T("Idle", "Move", [("Move", "true")], 0.1), T("Move", "Idle", [("Move", "false")], 0.12)])


# --- Stealth ------------------------------------------------------------------------

def hero_clips():
    c = {"Hero_Idle": idle("Hero_Idle", 1.8, arms=8)}
    # 5 units per second at a scale of 1.5: a light run.
    c["Hero_Move"], _ = walk("Hero_Move", speed=5 / 1.5, amplitude=38, arm=40, lean=10, lift=0.2)
    c["Hero_Hide"] = clip("Hero_Hide", 1.6, [
        (0.0, with_crouch(0.16, arm_l=-60, arm_r=-30, body_r=18, head_r=10, body_sy=0.95)),
        (0.8, with_crouch(0.17, arm_l=-62, arm_r=-32, body_r=19, head_r=11, body_sy=0.94)),
        (1.6, with_crouch(0.16, arm_l=-60, arm_r=-30, body_r=18, head_r=10, body_sy=0.95)),
    ], loop=True)
    # The strike lands almost at once (the mode kills the guard when the state is
    # entered); the rest is the follow-through while the dash carries on.
    c["Hero_Attack"] = clip("Hero_Attack", 0.5, [
        (0.0, at(arm_l=-215, arm_r=30, body_r=-6, leg_l=-20, leg_r=14, rig_y=0.44)),
        (0.08, at(arm_l=-40, arm_r=40, body_r=22, head_r=8, leg_l=-30, leg_r=24, rig_y=0.41, rig_x=-0.05)),
        (0.28, at(arm_l=-25, arm_r=40, body_r=18, head_r=6, leg_l=-28, leg_r=22, rig_y=0.41, rig_x=-0.05)),
        (0.5, at(arm_l=10, arm_r=-10, body_r=8, leg_l=-10, leg_r=8)),
    ])
    c["Hero_Caught"] = clip("Hero_Caught", 0.6, [
        (0.0, STAND),
        (0.12, at(rig_y=0.54, arm_l=-165, arm_r=-150, body_r=-10, head_r=-10, leg_l=-6, leg_r=6)),
        (0.3, at(arm_l=-170, arm_r=-160, body_r=-8, head_r=-12)),
        (0.6, at(arm_l=-165, arm_r=-155, body_r=-8, head_r=-10)),
    ])
    # As a battle enemy: throws a dart and takes a hit.
    c["Hero_Dart"] = clip("Hero_Dart", 0.8, [
        (0.0, STAND),
        (0.25, at(arm_l=-205, arm_r=-40, body_r=-9, leg_l=-12, leg_r=8)),
        (0.38, at(arm_l=-100, arm_r=20, body_r=10, leg_l=-12, leg_r=8)),
        (0.5, at(arm_l=-55, arm_r=25, body_r=14, leg_l=-14, leg_r=10)),
        (0.8, STAND),
    ], events=[(0.4, "AnimationEventDart")])
    c["Hero_Hit"] = clip("Hero_Hit", 0.5, [
        (0.0, STAND),
        (0.08, at(rig_x=0.08, body_r=-16, head_r=-14, arm_l=-60, arm_r=-40, leg_l=-10, leg_r=12)),
        (0.2, at(rig_x=0.1, body_r=-12, head_r=-8, arm_l=-40, arm_r=-20, leg_l=-10, leg_r=12)),
        (0.5, STAND),
    ])
    return c


def hero_controller():
    T = transition
    return controller("Hero", [
        ("Speed", "float", 1), ("Move", "bool"), ("Double", "bool"), ("Attack", "bool"), ("Find", "bool"),
        ("Death", "bool"), ("Level", "float"), ("TrainDart", "bool"), ("TrainFireball", "bool"),
        ("TrainDouble", "bool"), ("Hit", "bool"),
    ], "Idle", [
        {"name": "Idle", "clip": "Hero/Hero_Idle.anim.json"},
        {"name": "Move", "clip": "Hero/Hero_Move.anim.json", "speedParameter": "Speed"},
        {"name": "Hide", "clip": "Hero/Hero_Hide.anim.json"},
        {"name": "Attack", "clip": "Hero/Hero_Attack.anim.json"},
        {"name": "Caught", "clip": "Hero/Hero_Caught.anim.json"},
        {"name": "Dart", "clip": "Hero/Hero_Dart.anim.json"},
        {"name": "Hit", "clip": "Hero/Hero_Hit.anim.json"},
    ], [
        T("Any", "Caught", [("Find", "true")], 0.05),
        T("Caught", "Idle", [("Find", "false")], 0.1),
        T("Idle", "Attack", [("Attack", "true")], 0.04),
        T("Move", "Attack", [("Attack", "true")], 0.04),
        T("Hide", "Attack", [("Attack", "true")], 0.04),
        # Awaited only by name, so the slash may play out before the run resumes.
        T("Attack", "Move", [("Attack", "false"), ("Move", "true")], 0.1, exit_time=1.0),
        T("Attack", "Idle", [("Attack", "false")], 0.1, exit_time=1.0),
        T("Idle", "Hide", [("Double", "true")], 0.1),
        T("Move", "Hide", [("Double", "true")], 0.1),
        T("Hide", "Move", [("Double", "false"), ("Move", "true")], 0.1),
        T("Hide", "Idle", [("Double", "false")], 0.1),
        T("Idle", "Move", [("Move", "true")], 0.1),
        T("Move", "Idle", [("Move", "false")], 0.1),
        T("Idle", "Dart", [("TrainDart", "true")], 0.08),
        T("Dart", "Idle", [("TrainDart", "false")], 0.12),
        T("Idle", "Hit", [("Hit", "true")], 0.04),
        T("Hit", "Idle", [("Hit", "false")], 0.12),
    ])


def guard_clips():
    c = {"Guard_Idle": idle("Guard_Idle", 2.0, arms=3)}
    # Patrols at 1 unit per second at a scale of 1.5: a measured step.
    c["Guard_Move"], _ = walk("Guard_Move", speed=1 / 1.5, amplitude=18, arm=14, lean=1, lift=0.08, head=1.5)
    c["Guard_Death"] = clip("Guard_Death", 1.0, [
        (0.0, STAND),
        (0.1, at(rig_x=0.06, body_r=-18, head_r=-20, arm_l=-70, arm_r=-50, leg_l=-8, leg_r=10)),
        (0.45, at(rig_x=0.15, rig_y=0.36, rig_r=-55, body_r=-10, head_r=-14, arm_l=-120, arm_r=-90, leg_l=-30,
                  leg_r=-10)),
        (0.7, at(rig_x=0.25, rig_y=0.27, rig_r=-88, body_r=-4, head_r=-6, arm_l=-150, arm_r=-120, leg_l=-20,
                 leg_r=-4)),
        (0.82, at(rig_x=0.25, rig_y=0.31, rig_r=-84, body_r=-6, head_r=-10, arm_l=-140, arm_r=-110, leg_l=-24,
                  leg_r=-8)),
        (1.0, at(rig_x=0.25, rig_y=0.27, rig_r=-88, body_r=-4, head_r=-6, arm_l=-150, arm_r=-120, leg_l=-20,
                 leg_r=-4)),
    ])
    return c


def guard_controller():
    T = transition
    return controller("Guard", [
        ("Speed", "float", 1), ("Move", "bool"), ("Double", "bool"), ("Attack", "bool"), ("Find", "bool"),
        ("Death", "bool"),
    ], "Idle", [
        {"name": "Idle", "clip": "Guard/Guard_Idle.anim.json"},
        {"name": "Move", "clip": "Guard/Guard_Move.anim.json", "speedParameter": "Speed"},
        {"name": "Death", "clip": "Guard/Guard_Death.anim.json"},
    ], [
        T("Any", "Death", [("Death", "true")], 0.04),
        T("Death", "Idle", [("Death", "false")], 0),
        T("Idle", "Move", [("Move", "true")], 0.15),
        T("Move", "Idle", [("Move", "false")], 0.15),
    ])


# --- Tower duel -----------------------------------------------------------------------

def tower_clips():
    c = {"Tower_Idle": idle("Tower_Idle", 1.6, arms=6)}
    # The enemy runs to its spot at 4.5 units per second at a scale of 1.5.
    c["Tower_Move"], _ = walk("Tower_Move", speed=4.5 / 1.5, amplitude=36, arm=38, lean=9, lift=0.2)

    def throw(name, length, release, side_arm):
        other = -40 if side_arm else -20
        return clip(name, length, [
            (0.0, STAND),
            (release - 0.14, at(arm_l=-205 if not side_arm else 60, arm_r=other, body_r=-10, head_r=-4,
                                leg_l=-14, leg_r=10)),
            (release, at(arm_l=-100, arm_r=20, body_r=12, head_r=4, leg_l=-14, leg_r=10)),
            (release + 0.12, at(arm_l=-60, arm_r=25, body_r=14, head_r=5, leg_l=-16, leg_r=12)),
            (length, STAND),
        ], events=[(release, "AnimationEventTowerAttack")])

    c["Tower_Attack0"] = throw("Tower_Attack0", 0.6, 0.26, side_arm=False)
    c["Tower_Attack1"] = throw("Tower_Attack1", 0.7, 0.32, side_arm=True)
    # The jump's path lasts 0.45 s: tuck on the way up, reach for the floor at the end.
    c["Tower_Jump"] = clip("Tower_Jump", 0.45, [
        (0.0, with_crouch(0.06, arm_l=30, arm_r=20, body_r=12)),
        (0.1, at(arm_l=-160, arm_r=-140, body_r=-6, leg_l=10, leg_r=20, leg_l_sy=0.9)),
        (0.25, at(arm_l=-120, arm_r=-100, body_r=6, leg_l=-30, leg_r=-10, leg_l_sy=0.78, leg_r_sy=0.8)),
        (0.45, at(arm_l=-60, arm_r=-40, body_r=4, leg_l=-10, leg_r=8)),
    ])
    return c


def tower_controller():
    T = transition
    return controller("TowerRole", [
        ("TowerDart", "bool"), ("Level", "float"), ("TowerJump", "bool"), ("Move", "bool"), ("Speed", "float", 1),
    ], "Idle", [
        {"name": "Idle", "clip": "Tower/Tower_Idle.anim.json"},
        {"name": "Move", "clip": "Tower/Tower_Move.anim.json", "speedParameter": "Speed"},
        {"name": "TowerAttack", "variants": {"parameter": "Level", "clips": [
            {"threshold": 0, "clip": "Tower/Tower_Attack0.anim.json"},
            {"threshold": 1, "clip": "Tower/Tower_Attack1.anim.json"}]}},
        {"name": "Jump", "clip": "Tower/Tower_Jump.anim.json"},
    ], [
        T("Idle", "TowerAttack", [("TowerDart", "true")], 0.05),
        T("TowerAttack", "Idle", [("TowerDart", "false")], 0.1),
        T("Idle", "Jump", [("TowerJump", "true")], 0),
        T("Jump", "Idle", [("TowerJump", "false")], 0.08),
        T("Idle", "Move", [("Move", "true")], 0.1),
        T("Move", "Idle", [("Move", "false")], 0.1),
    ])


# --- One-shot effect clips -------------------------------------------------------------

def effect_clips():
    def curve(path, prop, keys):
        return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
    c = {}
    # A room rises behind scaffolding while a hammer works: "Frame" grows from the
    # ground up with a small overshoot, "Hammer" swings, "Dust" shows while building.
    c["Room_Build"] = {"name": "Room_Build", "length": 1.5, "loop": False, "curves": [
        curve("Frame", "localScale.y", [(0, 0), (0.9, 1.08), (1.1, 0.97), (1.3, 1)]),
        curve("Frame", "color.a", [(0, 0.4), (0.5, 1)]),
        curve("Hammer", "localEulerZ", [(0, 30), (0.15, -40), (0.3, 30), (0.45, -40), (0.6, 30), (0.75, -40),
                                        (0.9, 30), (1.05, -40), (1.2, 0)]),
        curve("Hammer", "active", [(0, True), (1.3, False)]),
        curve("Dust", "active", [(0, True), (1.4, False)]),
        curve("Dust", "color.a", [(0, 0), (0.2, 0.9), (1.1, 0.9), (1.4, 0)]),
    ]}
    # Loops for as long as the facility is being built (the effect's progress bar
    # runs for two seconds): hammer blows and the facility settling after each.
    c["Facility_Build"] = {"name": "Facility_Build", "length": 0.5, "loop": True, "curves": [
        curve("Hammer", "localEulerZ", [(0, 35), (0.18, -45), (0.24, -40), (0.5, 35)]),
        curve("Facility", "localScale.y", [(0, 1), (0.18, 0.92), (0.3, 1.03), (0.5, 1)]),
        curve("Facility", "localScale.x", [(0, 1), (0.18, 1.05), (0.3, 0.98), (0.5, 1)]),
    ]}
    # The sword light of a fallen guard: a slash that widens, turns and fades out.
    c["Trainee_Light"] = {"name": "Trainee_Light", "length": 0.6, "loop": False, "curves": [
        curve("Light", "active", [(0, True), (0.6, False)]),
        curve("Light", "localScale.x", [(0, 0.2), (0.12, 1.3), (0.6, 1.5)]),
        curve("Light", "localScale.y", [(0, 0.6), (0.12, 1), (0.6, 0.3)]),
        curve("Light", "localEulerZ", [(0, -35), (0.12, 10), (0.6, 18)]),
        curve("Light", "color.a", [(0, 1), (0.25, 0.9), (0.6, 0)]),
    ]}
    return c


# --- Writing ---------------------------------------------------------------------------

def transition(src, dst, conditions, duration, exit_time=None):
    t = {"from": src, "to": dst,
         "conditions": [{"parameter": p, "mode": m} for p, m in conditions], "duration": duration}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    return t


def controller(name, params, default, states, transitions):
    out = {"name": name, "parameters": [], "defaultState": default, "states": states, "transitions": transitions}
    for p in params:
        entry = {"name": p[0], "type": p[1], "default": p[2] if len(p) > 2 else (False if p[1] == "bool" else 0)}
        out["parameters"].append(entry)
    return out


def write(path, data):
    """Indented JSON with each innermost object (a key, a condition, an event) on one line."""
    text = json.dumps(data, indent=1)
    text = re.sub(r"\{\n\s*([^{}\[\]]*?)\n\s*\}", lambda m: "{" + re.sub(r",\n\s*", ", ", m.group(1)) + "}", text)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text + "\n")


def main():
    root = pathlib.Path(sys.argv[1]) / "assets" / "Game" / "Animations"
    groups = [
        ("Trainee", trainee_clips(), trainee_controller()),
        ("Trainer", trainer_clips(), trainer_controller()),
        ("BattleTrainer", battle_trainer_clips(), battle_trainer_controller()),
        ("Hero", hero_clips(), hero_controller()),
        ("Guard", guard_clips(), guard_controller()),
        ("Tower", tower_clips(), tower_controller()),
        ("Effects", effect_clips(), None),
    ]
    for folder, clips, ctrl in groups:
        for name, data in clips.items():
            write(root / folder / (name + ".anim.json"), data)
        if ctrl:
            write(root / (ctrl["name"] + ".controller.json"), ctrl)


if __name__ == "__main__":
    main()
