#!/usr/bin/env python3
"""Draws the level cards' icons: a small picture of each level's layout (ground, walls, no-draw
zones, fans, obstacles, characters, hives and bees) from the table in level_layouts.py, written
as PNG files to data/sprites/icons/level_NN.png. Only the standard library is used."""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_layouts  # noqa: E402

ROOT = level_layouts.ROOT
PPU = 20                      # pixels per world unit
X0, X1, Y0, Y1 = -2.9, 2.9, -3.6, 3.2
W, H = int((X1 - X0) * PPU), int((Y1 - Y0) * PPU)
SUB = 3                       # samples per pixel side, for smooth edges

SKY = (205, 232, 248, 255)
COLORS = {
    "soil": (138, 106, 69, 255), "grass": (111, 168, 74, 255), "wall": (92, 107, 122, 255),
    "nodraw": (229, 72, 77, 110), "fan": (62, 124, 177, 255), "crate": (168, 106, 50, 255),
    "ball": (75, 79, 88, 255), "gate": (224, 176, 64, 255), "char": (250, 250, 250, 255),
    "char_edge": (40, 40, 40, 255), "hive": (217, 154, 43, 255), "bee": (255, 200, 30, 255),
    "bee_edge": (30, 30, 30, 255), "stroke": (31, 46, 140, 170),
}


class Canvas:
    def __init__(self):
        self.px = [[list(SKY) for _ in range(W)] for _ in range(H)]

    def shape(self, inside, color, box):
        """Blends `color` over every pixel where `inside(x, y)` holds for part of its samples."""
        x0, y0, x1, y1 = box
        c0, c1 = max(0, int((x0 - X0) * PPU) - 1), min(W, int((x1 - X0) * PPU) + 2)
        r0, r1 = max(0, int((Y1 - y1) * PPU) - 1), min(H, int((Y1 - y0) * PPU) + 2)
        for r in range(r0, r1):
            for c in range(c0, c1):
                hits = 0
                for sy in range(SUB):
                    for sx in range(SUB):
                        wx = X0 + (c + (sx + 0.5) / SUB) / PPU
                        wy = Y1 - (r + (sy + 0.5) / SUB) / PPU
                        hits += inside(wx, wy)
                if hits:
                    self.blend(r, c, color, hits / (SUB * SUB))

    def blend(self, r, c, color, cover):
        a = color[3] / 255 * cover
        p = self.px[r][c]
        for i in range(3):
            p[i] = round(p[i] * (1 - a) + color[i] * a)

    def circle(self, cx, cy, rad, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad, color,
                   (cx - rad, cy - rad, cx + rad, cy + rad))

    def rect(self, cx, cy, w, h, color, rot=0):
        cs, sn, ext = math.cos(math.radians(-rot)), math.sin(math.radians(-rot)), (w + h) / 2

        def inside(x, y):
            dx, dy = x - cx, y - cy
            return abs(dx * cs - dy * sn) <= w / 2 and abs(dx * sn + dy * cs) <= h / 2

        self.shape(inside, color, (cx - ext, cy - ext, cx + ext, cy + ext))

    def png(self):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        head = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def draw(lv):
    cv = Canvas()
    cv.rect(0, -4, 7, 2, COLORS["soil"])
    cv.rect(0, -3.08, 7, 0.16, COLORS["grass"])
    for w in lv.get("walls", []):
        cv.rect(w[0], w[1], w[2], w[3], COLORS["wall"], w[4] if len(w) > 4 else 0)
    for z in lv.get("nodraw", []):
        cv.rect(z[0], z[1], z[2], z[3], COLORS["nodraw"])
    for g in lv.get("gates", []):
        cv.rect(g[0], g[1], g[2], g[3], COLORS["gate"])
    for f in lv.get("fans", []):
        cv.rect(f[0], f[1], 0.4, 1.1, COLORS["fan"])
    for c in lv.get("crates", []):
        cv.rect(c[0], c[1], 0.6, 0.6, COLORS["crate"])
    for b in lv.get("balls", []):
        cv.circle(b[0], b[1], 0.3, COLORS["ball"])
    for x, y in lv["chars"]:
        cv.circle(x, y, 0.45, COLORS["char_edge"])
        cv.circle(x, y, 0.38, COLORS["char"])
    for hive in lv["hives"]:
        hx, hy = hive["at"]
        cv.rect(hx, hy, 0.7, 0.7, COLORS["hive"])
        for bx, by in hive["bees"]:
            cv.circle(hx + bx, hy + by, 0.2, COLORS["bee_edge"])
            cv.circle(hx + bx, hy + by, 0.15, COLORS["bee"])
    return cv


def main():
    out = os.path.join(ROOT, "data/sprites/icons")
    os.makedirs(out, exist_ok=True)
    for i, lv in enumerate(level_layouts.LEVELS):
        with open(os.path.join(out, f"level_{i + 1:02d}.png"), "wb") as f:
            f.write(draw(lv).png())
    print(f"drew {len(level_layouts.LEVELS)} icons ({W}x{H})", file=sys.stderr)


if __name__ == "__main__":
    main()
