# SPDX-License-Identifier: GPL-3.0-or-later
# Small pixel-art helpers shared by the atlas and picture painters: canvases, outlines, noise.
#
# Everything here is deterministic: the only randomness is a seeded random.Random that each
# painter makes for itself, so the same sources always give the same bytes.

import math
import random

from PIL import Image, ImageDraw

OUTLINE = (18, 10, 12, 255)


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w, h), fill)
    return img, ImageDraw.Draw(img)


def outline(img, colour=OUTLINE, diagonal=False):
    """Adds a one-pixel dark rim around every opaque pixel, the classic sprite outline."""
    w, h = img.size
    src = img.load()
    solid = [[src[x, y][3] > 40 for x in range(w)] for y in range(h)]
    out = img.copy()
    dst = out.load()
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if solid[y][x]:
                continue
            for dx, dy in steps:
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and solid[ny][nx]:
                    dst[x, y] = colour
                    break
    return out


def shade(colour, k):
    """Colour scaled by k (k > 1 lightens), alpha kept."""
    r, g, b = colour[:3]
    a = colour[3] if len(colour) > 3 else 255
    return (max(0, min(255, int(r * k))), max(0, min(255, int(g * k))),
            max(0, min(255, int(b * k))), a)


def speckle(img, seed, amount, box=None, dark=0.8, light=1.15, keep=()):
    """Roughens opaque pixels with a little light and dark noise so flat fills read as texture;
    colours listed in keep (faces, say) stay clean."""
    rng = random.Random(seed)
    px = img.load()
    x0, y0, x1, y1 = box if box else (0, 0, img.size[0], img.size[1])
    for y in range(y0, y1):
        for x in range(x0, x1):
            c = px[x, y]
            r = rng.random()
            if c[3] == 0 or c in keep:
                continue
            if r < amount:
                px[x, y] = shade(c, dark)
            elif r > 1 - amount:
                px[x, y] = shade(c, light)


def mirror(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def paste(atlas, img, x, y):
    """Copies img into the atlas at (x, y), replacing what was there (transparency included)."""
    atlas.paste(img, (x, y))


def blot(draw, rng, cx, cy, r, colour, drops=6):
    """A splash of blood: a lumpy disc with a few flung drops around it."""
    for _ in range(5):
        ox = rng.uniform(-r * 0.45, r * 0.45)
        oy = rng.uniform(-r * 0.45, r * 0.45)
        rr = r * rng.uniform(0.5, 0.8)
        draw.ellipse((cx + ox - rr, cy + oy - rr, cx + ox + rr, cy + oy + rr), fill=colour)
    for _ in range(drops):
        a = rng.uniform(0, 6.283)
        d = r * rng.uniform(1.1, 1.9)
        dx, dy = math.cos(a) * d, math.sin(a) * d
        rr = max(1, r * rng.uniform(0.08, 0.2))
        draw.ellipse((cx + dx - rr, cy + dy - rr, cx + dx + rr, cy + dy + rr), fill=colour)
