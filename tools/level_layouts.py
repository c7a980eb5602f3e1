#!/usr/bin/env python3
"""Writes the shipped levels from one table: their content templates
(data/templates/levels/level_NN.json), their tips (data/templates/levels/tips/level_NN_tip.json,
dots along the solution stroke) and their solution strokes (data/solutions/level_NN.json,
world-space pointer scripts). Edit the table, run the script, commit what it wrote.

Coordinates are world units of the game view (x from -2.81 to 2.81, ground top at y = -3). The
countdown clock covers x -0.5..0.5, y 2.2..3.2, and the bars above it y > 3.3: hives stay clear.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHARACTER = "character"      # the character template
CHAR_Y = -2.6                # a character standing on the ground
SPACING = 0.115              # between stroke samples; the drawer accepts points 0.1 apart
SAMPLE_DT = 1.0 / 30.0       # one sample every other frame at 60 frames a second
PRESS_AT = 0.5


def arc(cx, cy, r, a0, a1):
    """Points along a circle from angle a0 to a1 (degrees, counter-clockwise from +x)."""
    n = max(2, int(abs(a1 - a0) / 180 * math.pi * r / 0.05))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def dome(cx, r, base=-3.0, lift=0.12):
    """A half circle over a point of the ground, its feet just above the ground."""
    return arc(cx, base + lift, r, 180, 0)


LEVELS = [
    # 1: one bee, one friend: a dome over the character.
    dict(chars=[(0, CHAR_Y)], hives=[dict(at=(-1.6, 2.6), bees=[(0, -0.45)])],
         stroke=dome(0, 0.9)),
    # 2: three bees from the left.
    dict(chars=[(0.6, CHAR_Y)], hives=[dict(at=(-1.6, 2.6), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4)])],
         stroke=dome(0.6, 0.9)),
    # 3: a friend on a ledge.
    dict(chars=[(1.4, -0.2)], walls=[(1.3, -0.8, 2.2, 0.4)],
         hives=[dict(at=(-1.7, 2.7), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4)])],
         stroke=dome(1.4, 0.8, base=-0.6)),
    # 4: two friends, one stroke.
    dict(chars=[(-1.5, CHAR_Y), (1.5, CHAR_Y)], hives=[dict(at=(0, 1.9), bees=[(-0.3, -0.45), (0.3, -0.45)])],
         stroke=arc(0, -3.4, 2.65, 170, 10)),
    # 5: a no-draw zone right above: draw close.
    dict(chars=[(0, CHAR_Y)], nodraw=[(0, -1.45, 2.6, 0.6)],
         hives=[dict(at=(1.6, 2.7), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4)])],
         stroke=dome(0, 0.85)),
    # 6: a crate drops when the bees come out.
    dict(chars=[(0, CHAR_Y)], gates=[(0, 0.5, 1.0, 0.2)], crates=[(0, 0.92)],
         hives=[dict(at=(-1.8, 2.8), bees=[(0, -0.45), (0.4, -0.4)])],
         stroke=dome(0, 0.9)),
    # 7: a boulder rolls down the slope.
    dict(chars=[(0.9, CHAR_Y)], walls=[(-1.7, -0.6, 2.4, 0.25, -25)], gates=[(-0.55, -0.85, 0.15, 0.5)],
         balls=[(-2.3, -0.05)], hives=[dict(at=(2.0, 2.8), bees=[(0, -0.45), (-0.4, -0.4)])],
         stroke=dome(0.9, 0.9)),
    # 8: a fan blows from the right.
    dict(chars=[(-0.6, CHAR_Y)], fans=[(2.55, -2.35, 0)],
         hives=[dict(at=(-1.7, 2.7), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4)])],
         stroke=dome(-0.6, 0.9)),
    # 9: a friend in a pit: put a lid on it.
    dict(chars=[(0, CHAR_Y)], walls=[(-1.05, -2.45, 0.3, 1.1), (1.05, -2.45, 0.3, 1.1)],
         hives=[dict(at=(-1.6, 2.7), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4), (0, -0.85)])],
         stroke=[(-1.35, -1.75), (1.35, -1.75)]),
    # 10: three friends.
    dict(chars=[(-1.8, CHAR_Y), (0, CHAR_Y), (1.8, CHAR_Y)],
         hives=[dict(at=(0, 1.9), bees=[(-0.5, -0.45), (-0.25, -0.5), (0, -0.45), (0.25, -0.5), (0.5, -0.45), (0, -0.9)])],
         stroke=arc(0, -3.6, 2.75, 168, 12)),
    # 11: a friend on a tower, bees from both sides.
    dict(chars=[(0, -0.2)], walls=[(0, -1.8, 0.9, 2.4)],
         hives=[dict(at=(-1.9, 2.7), bees=[(0, -0.45), (0.4, -0.4)]),
                dict(at=(1.9, 2.7), bees=[(0, -0.45), (-0.4, -0.4)])],
         stroke=dome(0, 0.75, base=-0.6)),
    # 12: a narrow gap between two no-draw zones.
    dict(chars=[(0, CHAR_Y)], nodraw=[(-1.95, -1.4, 1.9, 3.2), (1.95, -1.4, 1.9, 3.2)],
         hives=[dict(at=(0, 1.9), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4)])],
         stroke=dome(0, 0.86)),
    # 13: crossfire.
    dict(chars=[(0, CHAR_Y)],
         hives=[dict(at=(-2.0, 2.6), bees=[(0, -0.45), (0.4, -0.4), (-0.1, -0.85)]),
                dict(at=(2.0, 2.6), bees=[(0, -0.45), (-0.4, -0.4), (0.1, -0.85)])],
         stroke=dome(0, 0.95)),
    # 14: two friends, a crate over one of them.
    dict(chars=[(-1.4, CHAR_Y), (1.4, CHAR_Y)], gates=[(1.4, 0.6, 1.0, 0.2)], crates=[(1.4, 1.02)],
         hives=[dict(at=(-1.8, 2.8), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4), (0, -0.85)])],
         stroke=arc(0, -3.4, 2.6, 170, 10)),
    # 15: a pit in the wind.
    dict(chars=[(0.4, CHAR_Y)], walls=[(-0.65, -2.45, 0.3, 1.1), (1.45, -2.45, 0.3, 1.1)],
         fans=[(-2.55, -1.5, 180)],
         hives=[dict(at=(1.8, 2.7), bees=[(0, -0.45), (-0.4, -0.4), (0.3, -0.85), (-0.3, -0.85)])],
         stroke=[(-0.95, -1.75), (1.75, -1.75)]),
    # 16: a low ceiling where nothing may be drawn.
    dict(chars=[(-0.5, CHAR_Y)], nodraw=[(0, -1.25, 5.7, 0.5)],
         hives=[dict(at=(1.5, 2.7), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4), (0.2, -0.85), (-0.2, -0.85)])],
         stroke=dome(-0.5, 0.85)),
    # 17: two fans face each other.
    dict(chars=[(0, CHAR_Y)], fans=[(-2.55, -2.3, 180), (2.55, -2.3, 0)],
         hives=[dict(at=(0, 1.9), bees=[(-0.4, -0.4), (0, -0.45), (0.4, -0.4), (0, -0.85)])],
         stroke=dome(0, 0.9)),
    # 18: a boulder and a swarm.
    dict(chars=[(1.0, CHAR_Y)], walls=[(-1.7, -0.6, 2.4, 0.25, -25)], gates=[(-0.55, -0.85, 0.15, 0.5)],
         balls=[(-2.3, -0.05)],
         hives=[dict(at=(1.9, 2.7), bees=[(0, -0.45), (-0.4, -0.4), (0.3, -0.85), (-0.3, -0.85), (-0.7, -0.7), (0, -1.2)])],
         stroke=dome(1.0, 0.95)),
    # 19: two friends on two ledges.
    dict(chars=[(-1.6, -0.2), (1.6, -0.2)], walls=[(-1.6, -0.8, 1.6, 0.4), (1.6, -0.8, 1.6, 0.4)],
         hives=[dict(at=(-1.15, 2.85), bees=[(-0.6, -0.4), (-0.3, -0.5), (0, -0.45), (0.3, -0.5), (0.6, -0.4),
                                        (-0.3, -0.9), (0, -1.0), (0.3, -0.9)])],
         stroke=arc(0, -1.4, 2.55, 165, 15)),
    # 20: everything at once.
    dict(chars=[(-1.8, CHAR_Y), (0, CHAR_Y), (1.8, CHAR_Y)], nodraw=[(0, 0.2, 1.6, 0.5)],
         gates=[(1.8, 0.7, 0.9, 0.2)], crates=[(1.8, 1.12)], fans=[(-2.55, -1.0, 180), (2.55, -0.2, 0)],
         hives=[dict(at=(-1.3, 2.8), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4), (0.2, -0.85), (-0.2, -0.85), (0, -1.25)]),
                dict(at=(1.3, 2.8), bees=[(0, -0.45), (0.4, -0.4), (-0.4, -0.4), (0.2, -0.85), (-0.2, -0.85), (0, -1.25)])],
         stroke=arc(0, -3.6, 2.75, 168, 12)),
]


def obj(name, position=None, **kw):
    o = {"name": name}
    if position is not None:
        o["position"] = [round(position[0], 3), round(position[1], 3)]
    o.update(kw)
    return o


def clone(template, name, position, rotation=None, scale=None, active=None):
    o = {"template": template, "name": name, "position": [round(position[0], 3), round(position[1], 3)]}
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = [round(scale[0], 3), round(scale[1], 3)]
    if active is not None:
        o["active"] = active
    return o


def level_content(n, lv):
    children = [{"template": "part_ground", "name": "Ground"}]
    for i, w in enumerate(lv.get("walls", [])):
        x, y, sx, sy = w[:4]
        children.append(clone("part_wall", f"Wall{i + 1}", (x, y), w[4] if len(w) > 4 else None, (sx, sy)))
    for i, z in enumerate(lv.get("nodraw", [])):
        children.append(clone("part_nodraw", f"NoDraw{i + 1}", z[:2], None, z[2:4]))
    fans = []
    for i, f in enumerate(lv.get("fans", [])):
        fans.append(f"Fan{i + 1}")
        children.append(clone("part_fan", fans[-1], f[:2], f[2] or None))
    if lv.get("gates"):
        gates = [clone("part_gate", f"Gate{i + 1}", g[:2], None, g[2:4]) for i, g in enumerate(lv["gates"])]
        children.append(obj("Gates", children=gates))
    for i, c in enumerate(lv.get("crates", [])):
        children.append(clone("part_crate", f"Crate{i + 1}", c))
    for i, b in enumerate(lv.get("balls", [])):
        children.append(clone("part_ball", f"Boulder{i + 1}", b))
    for i, c in enumerate(lv["chars"]):
        children.append(clone(CHARACTER, f"Character{i + 1}", c))
    for h, hive in enumerate(lv["hives"]):
        name = f"Hive{h + 1}"
        hive_fields = {"type": "BeeHive", "bees": {"object": f"{name}/Bees"}}
        if h == 0:
            if lv.get("gates"):
                hive_fields["gates"] = {"object": "Gates"}
            if fans:
                hive_fields["onRelease"] = [{"object": f, "component": "FanMB", "method": "StartFan"} for f in fans]
        bees = [clone("bee", f"Bee{i + 1}", b) for i, b in enumerate(hive["bees"])]
        children.append(obj(name, hive["at"], components=[hive_fields],
                            children=[{"template": "part_hive", "name": "Picture"},
                                      obj("Bees", active=False, children=bees)]))
    return {"name": f"Level{n:02d}", "children": children}


def resample(points, spacing):
    out = [points[0]]
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        d = spacing - carry
        while d <= seg:
            t = d / seg
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
            d += spacing
        carry = seg - (d - spacing)
    return out


def solution(points):
    pts = resample(points, SPACING)
    samples = []
    for i, (x, y) in enumerate(pts):
        s = {"t": round(PRESS_AT + i * SAMPLE_DT, 4), "x": round(x, 3), "y": round(y, 3)}
        if i == 0:
            s["down"] = True
        samples.append(s)
    last = samples[-1]
    samples.append({"t": round(last["t"] + SAMPLE_DT, 4), "x": last["x"], "y": last["y"], "down": False})
    return {"space": "world", "samples": samples}


def tip(n, points):
    pts = resample(points, 0.3)
    end = points[-1]
    if math.hypot(end[0] - pts[-1][0], end[1] - pts[-1][1]) > 0.1:
        pts.append(end)
    dots = [obj(f"Dot{i + 1}", p, scale=[0.12, 0.12],
                components=[{"type": "SpriteRenderer", "sprite": "ArtTipDot", "sortingOrder": 40}])
            for i, p in enumerate(pts)]
    dots.append(obj("Start", pts[0], scale=[0.26, 0.26],
                    components=[{"type": "SpriteRenderer", "sprite": "ArtTipHand", "sortingOrder": 41}]))
    return {"name": f"Level{n:02d}Tip", "children": dots}


def dumps(v, indent=0):
    """JSON with short records and number lists on one line, so diffs stay readable."""
    flat = json.dumps(v)
    if len(flat) + indent <= 96 or not isinstance(v, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + dumps(x, indent + 2) for x in v) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dumps(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write(path, data):
    text = dumps(data)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    lv_dir = os.path.join(ROOT, "data/templates/levels")
    os.makedirs(os.path.join(lv_dir, "tips"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "data/solutions"), exist_ok=True)
    for i, lv in enumerate(LEVELS):
        n = i + 1
        write(os.path.join(lv_dir, f"level_{n:02d}.json"), level_content(n, lv))
        write(os.path.join(lv_dir, "tips", f"level_{n:02d}_tip.json"), tip(n, lv["stroke"]))
        write(os.path.join(ROOT, "data/solutions", f"level_{n:02d}.json"), solution(lv["stroke"]))
    print(f"wrote {len(LEVELS)} levels", file=sys.stderr)


if __name__ == "__main__":
    main()
