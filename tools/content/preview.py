#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders a still of a map the way the game frames it (same camera, tilt, light and sprite
# cells, plus the HUD), in software, so the content can be judged without the game.
#
# Usage: tools/content/preview.py MAP.eff OUT.png [x y] [--width 800 --height 600]
# The camera is centred on (x, y), or on the hunter's start. Not used by the game or its build.

import argparse
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def read_eff(path):
    """Just enough of the game's data-file reading: group paths and quoted values."""
    out, path_stack = {}, []
    with open(path, encoding="latin-1") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                continue
            if line.endswith("{"):
                path_stack.append(line[:-1].strip())
            elif line == "}":
                path_stack.pop()
            else:
                k, _, v = line.partition("=")
                out[":".join(path_stack + [k.strip()])] = v.strip().strip('"')
    return out


def xy(text):
    a, _, b = text.partition(",")
    return float(a or 0), float(b or 0)


def read_obj(path):
    verts, uvs, normals, faces, mats, cur = [], [], [], [], {}, None
    base = os.path.dirname(path)
    with open(path) as f:
        for line in f:
            p = line.split()
            if not p:
                continue
            if p[0] == "v":
                x, y, z = map(float, p[1:4])
                verts.append((x, z, -y))
            elif p[0] == "vt":
                uvs.append((float(p[1]), float(p[2])))
            elif p[0] == "vn":
                x, y, z = map(float, p[1:4])
                normals.append((x, z, -y))
            elif p[0] == "mtllib":
                name = None
                for l2 in open(os.path.join(base, p[1])):
                    q = l2.split()
                    if q and q[0] == "newmtl":
                        name = q[1]
                        mats[name] = {"textured": False, "kd": (1, 1, 1)}
                    elif q and q[0] == "map_Kd":
                        mats[name]["textured"] = True
                    elif q and q[0] == "Kd":
                        mats[name]["kd"] = tuple(map(float, q[1:4]))
            elif p[0] == "usemtl":
                cur = p[1]
            elif p[0] == "f":
                corners = [tuple(int(i) - 1 for i in c.split("/")) for c in p[1:]]
                tris = [corners] if len(corners) == 3 else [[corners[0], corners[1], corners[3]],
                                                           [corners[1], corners[2], corners[3]]]
                for t in tris:
                    faces.append((t, cur))
    return verts, uvs, normals, faces, mats


def perspective(fovy, aspect, near, far):
    f = 1 / math.tan(math.radians(fovy) / 2)
    return np.array([[f / aspect, 0, 0, 0], [0, f, 0, 0],
                     [0, 0, (far + near) / (near - far), 2 * far * near / (near - far)], [0, 0, -1, 0]])


def translate(x, y, z):
    m = np.eye(4)
    m[:3, 3] = (x, y, z)
    return m


def rotate_x(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]])


class Raster:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.col = np.zeros((h, w, 3))
        self.z = np.full((h, w), np.inf)

    def tri(self, clip, uv, rgba, tex, depth_test=True, alpha_test=True):
        """clip: 3x4 clip-space corners; uv: 3x2; rgba: 3x4 vertex colours; tex: HxWx4 or None."""
        if np.any(clip[:, 3] <= 1e-4):
            return
        ndc = clip[:, :3] / clip[:, 3:4]
        sx = (ndc[:, 0] + 1) * 0.5 * self.w
        sy = (1 - ndc[:, 1]) * 0.5 * self.h
        area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0])
        if area >= 0:  # counter-clockwise in GL means negative here (y flipped): cull back faces
            return
        x0, x1 = int(max(0, np.floor(sx.min()))), int(min(self.w - 1, np.ceil(sx.max())))
        y0, y1 = int(max(0, np.floor(sy.min()))), int(min(self.h - 1, np.ceil(sy.max())))
        if x0 > x1 or y0 > y1:
            return
        X, Y = np.meshgrid(np.arange(x0, x1 + 1) + 0.5, np.arange(y0, y1 + 1) + 0.5)
        w0 = ((sx[1] - X) * (sy[2] - Y) - (sx[2] - X) * (sy[1] - Y)) / area
        w1 = ((sx[2] - X) * (sy[0] - Y) - (sx[0] - X) * (sy[2] - Y)) / area
        w2 = 1 - w0 - w1
        inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
        if not inside.any():
            return
        iw = 1 / clip[:, 3]
        pw = w0 * iw[0] + w1 * iw[1] + w2 * iw[2]
        z = w0 * ndc[0, 2] + w1 * ndc[1, 2] + w2 * ndc[2, 2]

        def interp(a):
            return (w0[..., None] * a[0] * iw[0] + w1[..., None] * a[1] * iw[1] + w2[..., None] * a[2] * iw[2]) / pw[..., None]
        colour = interp(rgba)
        if tex is not None:
            t = interp(uv)
            th, tw = tex.shape[:2]
            u = np.clip((t[..., 0] * tw).astype(int), 0, tw - 1)
            v = np.clip(((1 - t[..., 1]) * th).astype(int), 0, th - 1)
            colour = colour * tex[v, u]
        zs = self.z[y0:y1 + 1, x0:x1 + 1]
        ok = inside & (colour[..., 3] > 0.1 if alpha_test else True)
        if depth_test:
            ok &= z <= zs
        a = colour[..., 3:4]
        cs = self.col[y0:y1 + 1, x0:x1 + 1]
        blended = colour[..., :3] * a + cs * (1 - a)
        cs[ok] = blended[ok]
        if depth_test:
            zs[ok] = z[ok]


def quad(r, mvp, corners, uvs, colour, tex, depth_test=True):
    cl = np.array([mvp @ np.array([*c, 1.0]) for c in corners])
    uv = np.array(uvs)
    col = np.array([colour] * 4)
    for idx in ((0, 1, 2), (0, 2, 3)):
        r.tri(cl[list(idx)], uv[list(idx)], col[list(idx)], tex, depth_test)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("map")
    ap.add_argument("out")
    ap.add_argument("pos", nargs="*", type=float)
    ap.add_argument("--width", type=int, default=800)
    ap.add_argument("--height", type=int, default=600)
    args = ap.parse_args()
    W, H = args.width, args.height
    map_path = os.path.abspath(args.map)
    os.chdir(ROOT)
    doc = read_eff(map_path)
    atlas = np.asarray(Image.open("data/maps/tiles.png").convert("RGBA"), dtype=float) / 255
    r = Raster(W, H)
    if doc.get("mapParam:sky", "").upper() == "YES":
        sky = Image.open("data/images/sky.png").convert("RGB").resize((W, int(0.75 * W)), Image.NEAREST)
        r.col[:min(H, sky.size[1])] = (np.asarray(sky, dtype=float) / 255)[:H]
    px, py = xy(doc["player:position"])
    cx, cy = (args.pos + [px, py])[:2] if args.pos else (px, py)
    cx = min(max(cx, float(doc["camera:limit_left"])), float(doc["camera:limit_right"]))
    cy = min(max(cy, float(doc["camera:limit_bottom"])), float(doc["camera:limit_top"]))
    center = float(doc.get("camera:center", 0))
    proj = perspective(40, W / H, 0.01, 1000)
    world = translate(0, center / 100, -2) @ translate(-cx, -cy, 0) @ rotate_x(5)
    mvp = proj @ world
    light = np.array([-8, 3, 15.0])
    light /= np.linalg.norm(light)
    pit = doc.get("mapParam:pit", "").upper() == "YES"

    # A bare file name is beside the map, as the game finds it (a player's map).
    background = doc["background"]
    if "/" not in background:
        background = os.path.join(os.path.dirname(map_path), background)
    verts, uvs, normals, faces, mats = read_obj(background)
    V = np.array(verts)
    clipv = (mvp @ np.c_[V, np.ones(len(V))].T).T
    rot = rotate_x(5)[:3, :3]
    for (corners, mat) in faces:
        m = mats.get(mat, {"textured": False, "kd": (1, 1, 1)})
        vi = [c[0] for c in corners]
        cl = clipv[vi]
        if np.all(cl[:, 0] > cl[:, 3]) or np.all(cl[:, 0] < -cl[:, 3]) or np.all(cl[:, 1] > cl[:, 3]) or np.all(cl[:, 1] < -cl[:, 3]):
            continue
        n = rot @ np.array(normals[corners[0][2]])
        lit = np.array(m["kd"]) * (0.2 + np.array([0.028, 0.029, 0.028]) + max(0.0, n @ light) * np.array([0.36, 0.28, 0.2]))
        rgba = []
        for c in corners:
            a = 1.0
            if pit and m["textured"]:
                vx, vy, vz = verts[c[0]]
                if vy < 0:
                    a = min(1, max(0, 1 + vy))
                a *= min(1, max(0, 1 + vz / 6))
            rgba.append([*np.clip(lit, 0, 1), a])
        r.tri(cl, np.array([uvs[c[1]] for c in corners]), np.array(rgba), atlas if m["textured"] else None)

    # sprites, as the game cuts them from the atlas
    def sprite(x, y, depth, w, b, s0, t0, S, T=None, square=False):
        T = S if T is None else T
        m = proj @ world @ translate(x, y, depth) @ rotate_x(-5)
        y0, y1 = (-w, w) if square else (-b, 2 * w - b)
        quad(r, m, [(-w, y0, 0), (w, y0, 0), (w, y1, 0), (-w, y1, 0)],
             [(s0, t0), (s0 + S, t0), (s0 + S, t0 + T), (s0, t0 + T)], [1, 1, 1, 1], atlas)

    sprite(px, py, 0, 0.12, 0.036, 0.625, 0.375, 0.125, 0.12109375)  # hunter, walk frame 1, right
    n = int(doc.get("zombieZones:numZones", 0))
    for z in range(n):
        zx, zy = xy(doc["zombieZones:zone_%d:position" % z])
        rx, _ = xy(doc["zombieZones:zone_%d:radius" % z])
        look = z % 3
        for k, dx in enumerate((-rx * 0.6, rx * 0.6)):
            f = k
            cells = [(0.87109375, 0.49609375 - f * 0.125), (0.75 - f * 0.125, 0.625), (0.375 - f * 0.125, 0)]
            s0, t0 = cells[(look + k) % 3]
            sprite(zx + dx, zy - 0.04, 0, 0.12, 0.0128, s0, t0, 0.125)
    for k in range(int(doc.get("npcs:numNpcs", 0))):
        nx, ny = xy(doc["npcs:npc_%d:position" % k])
        s0 = 0.5 if doc["npcs:npc_%d:spriteIndex" % k] == "SI_HOTCHICK" else 0.875
        sprite(nx, ny, -0.07, 0.12, 0.036, s0, 0.625, 0.125)
    if doc.get("vexil:position"):
        bx, by = xy(doc["vexil:position"])
        sprite(bx, by, -0.07, 0.36, 0.0857, 0.640625, 0, 0.34375, 0.375)
    for key, (u, v) in (("needle", (0.0625, 1.0)), ("health", (0, 1.0)), ("grenade", (0.5, 0.3125)),
                        ("shell", (0.125, 1.0))):
        count = {"needle": "numNeedles", "health": "numHealth", "grenade": "numGrenades", "shell": "numShells"}[key]
        for k in range(int(doc.get("powerUps:" + count, 0))):
            x, y = xy(doc["powerUps:%s_%d" % (key, k)])
            m = proj @ world @ translate(0, 0, -0.0233)
            x0, y0 = x - 0.036, y - 0.0033
            quad(r, m, [(x0, y0, 0), (x0 + 0.072, y0, 0), (x0 + 0.072, y0 + 0.072, 0), (x0, y0 + 0.072, 0)],
                 [(u, v - 0.0625), (u + 0.0625, v - 0.0625), (u + 0.0625, v), (u, v)], [1, 1, 1, 1], atlas)

    img = Image.fromarray((np.clip(r.col, 0, 1) * 255).astype(np.uint8)).convert("RGBA")
    draw_hud(img, atlas)
    img.convert("RGB").save(args.out)


def draw_hud(img, atlas):
    """The HUD panel, its decoration and both bars at full, in the layout the game uses."""
    W, H = img.size
    u = W * 13.5 / 640
    q = 0.2 * u
    tiles = Image.fromarray((atlas * 255).astype(np.uint8))
    rng = np.random.default_rng(1)
    top = H - 4 * u - 4 * q
    panel = Image.new("RGBA", img.size, (0, 0, 0, 0))
    pd = ImageDraw.Draw(panel)
    ph = 4 * u + 4 * q
    for i in range(int(ph) + 1):
        k = i / ph
        pd.line((0, top + i, W, top + i), fill=(int(255 * (0.4 - 0.3 * k)), int(25 * k), int(25 * k), 255))
    img.alpha_composite(panel)

    def tile(x, y, size, uu, vv, t, colour=(1, 1, 1, 1)):
        px0 = int(round(uu * 512))
        py0 = int(round((1 - vv) * 512))
        cell = tiles.crop((px0, py0, px0 + int(round(t * 512)), py0 + int(round(t * 512))))
        s = max(1, int(round(size)))
        cell = cell.resize((s, s), Image.NEAREST)
        arr = np.asarray(cell, dtype=float) / 255 * np.array(colour)
        arr[..., 3] = np.where(arr[..., 3] > 0.1, arr[..., 3], 0)
        img.alpha_composite(Image.fromarray((arr * 255).astype(np.uint8)), (int(x), int(top + y)))

    for i in range(32):
        sx, sy = rng.uniform(0, 44), rng.uniform(0, 1)
        a = 0.6 * sy + 0.2
        tile(sx * u, 0, 4.8 * u, 0, 0.75, 0.25, (1 - a, 1 - a, 1 - a, a))
    fade = Image.new("RGBA", img.size, (0, 0, 0, 0))
    fd = ImageDraw.Draw(fade)
    for i in range(int(ph) + 1):
        k = i / ph
        fd.line((0, top + i, W, top + i), fill=(int(255 * (0.4 - 0.3 * k)), int(25 * k), int(25 * k), int(255 * k)))
    img.alpha_composite(fade)
    tile(18.4 * u, 0.635 * u, 1.66 * u, 0.5, 0.3125, 0.0625)
    tile(27.6 * u, 0.3 * u, 1.76 * u, 0.125, 1.0, 0.0625)
    for i in range(48):
        tile(i * u, -u, u, 0.25, 0.25, 0.125, (0.277, 0.071, 0.051, 1))
    tile(22.14 * u, 0, 3.2 * u, 0.5, 0.125, 0.125)
    tile(21.07 * u, 0, 1.81 * u, 0.5, 0.125, 0.125)
    tile(24.54 * u, 0, 1.81 * u, 0.5, 0.125, 0.125)
    by = 9.24 * q + u
    for x0, start in ((0.97 * u, (0.5625, 0.375)), (27.46 * u, (0.5625, 0.34375))):
        tile(x0, by, u, *start, 0.03125)
        for i in range(1, 18):
            tile(x0 + i * u, by, u, 0.5625, 0.28125, 0.03125)
        tile(x0 + 18 * u, by, u, 0.59375, 0.28125, 0.03125)
    row = [(0.5, 0.1875, x) for x in (1.38, 2, 12, 14, 16, 18, 28, 30, 32, 34, 44, 44.612)]
    row += [(0.1875, 0.125, x) for x in (4, 20, 36)] + [(0.1875, 0.0625, x) for x in (6, 22, 38)]
    row += [(0.5625, 0.25, x) for x in (8, 24, 40)] + [(0.5625, 0.1875, x) for x in (10, 26, 42)]
    for uu, vv, x in row:
        tile(x * u - 1.41 * q, 2 * u + 3 * q, 2 * u, uu, vv, 0.0625)
    for x0, cap, body, end, level in ((0.97 * u, (0.375, 0.375), (0.40625, 0.375), (0.5625, 0.3125), 0.8),
                                      (27.46 * u, (0.375, 0.34375), (0.40625, 0.34375), (0.59375, 0.3125), 0.35)):
        n = round(17 * level)
        tile(x0, by, u, *cap, 0.03125, (1, 1, 1, 0.5))
        for i in range(1, n + 1):
            tile(x0 + i * u, by, u, *body, 0.03125, (1, 1, 1, 0.5))
        tile(x0 + (n + 1) * u, by, u, *end, 0.03125, (1, 1, 1, 0.5))
    d = ImageDraw.Draw(img)
    try:
        title = ImageFont.truetype(os.path.join(ROOT, "data/fonts/BlackLetter.ttf"), int(24 * 0.056 * u))
        text = ImageFont.truetype(os.path.join(ROOT, "data/fonts/Vera.ttf"), int(14 * 0.04 * u))
        d.text((0.891 * u, top + 0.458 * u), "Health", font=title, fill=(255, 255, 255))
        d.text((40.2 * u, top + 0.458 * u), "Infection", font=title, fill=(255, 255, 255))
        d.text((20 * u, top + 1.72 * u), "30", font=text, fill=(255, 255, 255))
        d.text((25.6 * u, top + 1.72 * u), "75", font=text, fill=(255, 255, 255))
    except OSError:
        pass


if __name__ == "__main__":
    main()
