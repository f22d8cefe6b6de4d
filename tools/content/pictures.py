# SPDX-License-Identifier: GPL-3.0-or-later
# Paints the two full-screen pictures: the title (data/images/title.png) and the night sky
# (data/images/sky.png).
#
# Interface: paint_title(font_path) and paint_sky() -> PIL RGB images of power-of-two size.
# Both are shown at a 4:3 shape (full window width, three quarters of it high), so each is
# painted at 4:3 and then stretched to its square texture; the game squeezes it back.

import math
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont



def gradient(w, h, stops):
    """Vertical gradient through (fraction, (r, g, b)) stops."""
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        f = y / (h - 1)
        for i in range(len(stops) - 1):
            f0, c0 = stops[i]
            f1, c1 = stops[i + 1]
            if f0 <= f <= f1:
                k = (f - f0) / (f1 - f0) if f1 > f0 else 0
                col = tuple(int(c0[j] + (c1[j] - c0[j]) * k) for j in range(3))
                break
        for x in range(w):
            px[x, y] = col
    return img


def stars(draw, rng, w, h, count, top, bottom):
    for _ in range(count):
        x, y = rng.randint(0, w - 1), rng.randint(top, bottom)
        b = rng.randint(120, 255)
        draw.point((x, y), fill=(b, b, min(255, b + 20)))
        if rng.random() < 0.06:
            draw.point([(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)], fill=(b // 2, b // 2, b // 2))


def moon(img, cx, cy, r, glow):
    halo = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(halo)
    for k in range(12, 0, -1):
        rr = r + k * glow
        a = int(7 * (13 - k))
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=(220, 120, 90, a))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(246, 226, 190, 255))
    rng = random.Random(3)
    for _ in range(5):
        a = rng.uniform(0, 6.283)
        dd = rng.uniform(0, r * 0.6)
        cr = rng.uniform(r * 0.08, r * 0.22)
        x, y = cx + math.cos(a) * dd, cy + math.sin(a) * dd
        d.ellipse((x - cr, y - cr, x + cr, y + cr), fill=(232, 210, 176, 255))
    img.alpha_composite(halo) if img.mode == "RGBA" else img.paste(halo, (0, 0), halo)


def clouds(img, rng, y0, y1, count, colour, alpha):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    w = img.size[0]
    for _ in range(count):
        x = rng.randint(-100, w)
        y = rng.randint(y0, y1)
        length = rng.randint(120, 320)
        for k in range(8):
            cx = x + k * length / 8
            rr = rng.randint(8, 22)
            d.ellipse((cx - rr * 2, y - rr, cx + rr * 2, y + rr), fill=colour + (alpha,))
    layer = layer.filter(ImageFilter.GaussianBlur(6))
    img.paste(layer, (0, 0), layer)


def dead_tree(d, x, base, height, rng, colour):
    d.line((x, base, x + rng.randint(-6, 6), base - height), fill=colour, width=max(3, height // 14))
    def branch(x0, y0, angle, length, width):
        if length < 8 or width < 1:
            return
        x1 = x0 + math.cos(angle) * length
        y1 = y0 - math.sin(angle) * length
        d.line((x0, y0, x1, y1), fill=colour, width=width)
        branch(x1, y1, angle + rng.uniform(0.2, 0.6), length * 0.65, width - 1)
        branch(x1, y1, angle - rng.uniform(0.2, 0.6), length * 0.6, width - 1)
    for k in range(4):
        y = base - height * (0.45 + k * 0.15)
        branch(x, y, math.pi / 2 + rng.uniform(-1.1, 1.1), height * 0.35, max(1, height // 22))


def graveyard(d, rng, w, horizon, colour, count):
    """A ridge of graves, crosses and grasping hands along the horizon, in silhouette."""
    pts = [(0, horizon)]
    for x in range(0, w + 40, 40):
        pts.append((x, horizon - rng.randint(0, 22)))
    pts += [(w, 10000), (0, 10000)]
    d.polygon(pts, fill=colour)
    for _ in range(count):
        x = rng.randint(0, w)
        y = horizon - rng.randint(0, 16)
        kind = rng.random()
        if kind < 0.45:
            tw, th = rng.randint(14, 26), rng.randint(26, 44)
            d.rounded_rectangle((x, y - th, x + tw, y + 10), radius=tw // 2, fill=colour)
        elif kind < 0.75:
            th = rng.randint(30, 52)
            d.rectangle((x, y - th, x + 5, y + 10), fill=colour)
            d.rectangle((x - 9, y - th + 10, x + 14, y - th + 15), fill=colour)
        else:
            # a hand clawing out of the earth
            d.line((x, y + 6, x + 3, y - 18), fill=colour, width=6)
            for k in range(4):
                d.line((x + 3, y - 18, x - 7 + k * 5, y - 32 + abs(k - 1.5) * 3), fill=colour, width=3)


def shambler(d, x, base, h, colour, lean):
    """A zombie in silhouette, walking right with its arms out: the march of the title."""
    w = h * 0.13
    hip = base - h * 0.45
    neck = base - h * 0.8
    d.line((x - w * 0.6, base, x + lean * 0.3, hip), fill=colour, width=int(h * 0.1))
    d.line((x + w * 1.4, base, x + lean * 0.3 + w * 0.3, hip), fill=colour, width=int(h * 0.1))
    d.polygon([(x - w + lean * 0.3, hip + h * 0.04), (x + w + lean * 0.3, hip + h * 0.04),
               (x + w * 1.1 + lean, neck), (x - w * 0.9 + lean, neck)], fill=colour)
    d.line((x + lean, neck + h * 0.06, x + lean + h * 0.45, neck + h * 0.1), fill=colour, width=int(h * 0.07))
    d.line((x + lean - w * 0.5, neck + h * 0.1, x + lean + h * 0.38, neck + h * 0.16), fill=colour,
           width=int(h * 0.065))
    for k in range(3):  # clawing fingers
        d.line((x + lean + h * 0.45, neck + h * 0.1, x + lean + h * 0.53, neck + h * (0.06 + k * 0.04)),
               fill=colour, width=2)
    r = h * 0.1
    d.ellipse((x + lean - r * 0.6, neck - r * 2.0, x + lean + r * 1.4, neck + r * 0.1), fill=colour)


def chapel(d, x, base, colour, window):
    d.rectangle((x, base - 150, x + 110, base), fill=colour)
    d.polygon([(x - 8, base - 150), (x + 55, base - 215), (x + 118, base - 150)], fill=colour)
    d.rectangle((x + 80, base - 270, x + 110, base - 150), fill=colour)
    d.polygon([(x + 74, base - 270), (x + 95, base - 330), (x + 116, base - 270)], fill=colour)
    d.rectangle((x + 93, base - 352, x + 97, base - 320), fill=colour)
    d.rectangle((x + 87, base - 345, x + 103, base - 341), fill=colour)
    for wx in (x + 18, x + 48):
        d.rounded_rectangle((wx, base - 120, wx + 16, base - 70), radius=8, fill=window)
    d.rounded_rectangle((x + 88, base - 240, x + 102, base - 205), radius=7, fill=window)


def paint_title(font_path):
    W, H = 1024, 768
    rng = random.Random(2024)
    img = gradient(W, H, [(0.0, (8, 4, 14)), (0.35, (34, 8, 22)), (0.62, (70, 14, 18)),
                          (0.78, (40, 10, 16)), (1.0, (6, 3, 6))]).convert("RGBA")
    d = ImageDraw.Draw(img)
    stars(d, rng, W, H, 260, 0, 420)
    moon(img, 900, 120, 62, 8)
    clouds(img, rng, 200, 330, 7, (40, 16, 30), 150)
    d = ImageDraw.Draw(img)
    # far hills, the chapel on its hill, trees and the graveyard in front
    far = (26, 8, 16, 255)
    near = (10, 4, 8, 255)
    hills = [(0, 610)] + [(x, 600 - int(40 * math.sin(x / 150.0) + 25 * math.sin(x / 47.0))) for x in range(0, W + 16, 16)] + [(W, H), (0, H)]
    d.polygon(hills, fill=far)
    chapel(d, 740, 585, far, (230, 150, 60, 255))
    dead_tree(d, 110, 600, 190, rng, far)
    fog = Image.new("RGBA", img.size, (0, 0, 0, 0))
    fd = ImageDraw.Draw(fog)
    for k in range(6):
        y = 600 + k * 14
        fd.ellipse((-200 + k * 90, y - 22, W + 200 - k * 60, y + 22), fill=(120, 60, 80, 26))
    fog = fog.filter(ImageFilter.GaussianBlur(10))
    img.alpha_composite(fog)
    d = ImageDraw.Draw(img)
    graveyard(d, rng, W, 690, near, 34)
    for i, (x, h) in enumerate(((250, 96), (345, 112), (440, 88), (530, 120), (640, 100), (738, 108))):
        shambler(d, x, 712 + (i % 2) * 6, h, near, 8 + (i % 3) * 5)
    dead_tree(d, 940, 700, 260, rng, near)
    dead_tree(d, 40, 705, 150, rng, near)
    # the menu sits in the middle (about 48% to 73% down): darken it so white text reads
    band = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(band)
    bd.rounded_rectangle((262, 350, 762, 580), radius=40, fill=(0, 0, 0, 120))
    band = band.filter(ImageFilter.GaussianBlur(24))
    img.alpha_composite(band)

    # the title, in the game's blackletter, dripping blood
    font = ImageFont.truetype(font_path, 160)
    text = "Ghoulmarch"
    box = font.getbbox(text)
    tw, th = box[2] - box[0], box[3] - box[1]
    tx, ty = (W - tw) // 2 - box[0], 70 - box[1]
    glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(glow).text((tx, ty), text, font=font, fill=(255, 40, 20, 200))
    glow = glow.filter(ImageFilter.GaussianBlur(12))
    img.alpha_composite(glow)
    d = ImageDraw.Draw(img)
    for ox, oy in ((-4, 0), (4, 0), (0, -4), (0, 5), (-3, -3), (3, 3), (3, -3), (-3, 3)):
        d.text((tx + ox, ty + oy), text, font=font, fill=(12, 2, 4, 255))
    d.text((tx, ty), text, font=font, fill=(176, 12, 18, 255))
    d.text((tx, ty - 2), text, font=font, fill=(214, 30, 28, 255))
    # drips running off the bottom of the letters
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).text((tx, ty), text, font=font, fill=255)
    mp = mask.load()
    drip_rng = random.Random(7)
    bottom = ty + box[3]
    for x in range(tx + box[0], tx + box[2], 3):
        ys = [y for y in range(ty + box[1], min(H, bottom + 2)) if mp[x, y] > 128]
        if not ys or drip_rng.random() > 0.22:
            continue
        y0 = max(ys)
        length = drip_rng.randint(8, 55)
        d.line((x, y0, x, y0 + length), fill=(176, 12, 18, 255), width=3)
        d.ellipse((x - 3, y0 + length - 2, x + 3, y0 + length + 5), fill=(196, 20, 24, 255))
    sub = ImageFont.truetype(font_path, 34)
    s = "a night of the walking dead"
    sb = sub.getbbox(s)
    d.text(((W - (sb[2] - sb[0])) // 2 - sb[0], 292), s, font=sub, fill=(200, 170, 150, 255))
    return img.convert("RGB").resize((1024, 1024), Image.LANCZOS)


def paint_sky():
    W, H = 512, 384
    rng = random.Random(99)
    img = gradient(W, H, [(0.0, (4, 4, 16)), (0.5, (22, 12, 40)), (0.85, (66, 22, 34)),
                          (1.0, (92, 34, 30))]).convert("RGBA")
    d = ImageDraw.Draw(img)
    stars(d, rng, W, H, 220, 0, 280)
    moon(img, 390, 90, 34, 5)
    clouds(img, rng, 70, 250, 9, (50, 24, 50), 140)
    d = ImageDraw.Draw(img)
    far = (20, 8, 20, 255)
    pts = [(0, 340)] + [(x, 330 - int(18 * math.sin(x / 60.0) + 10 * math.sin(x / 23.0))) for x in range(0, W + 8, 8)] + [(W, H), (0, H)]
    d.polygon(pts, fill=far)
    dead_tree(d, 70, 340, 90, rng, far)
    dead_tree(d, 460, 336, 70, rng, far)
    return img.convert("RGB").resize((512, 512), Image.LANCZOS)
