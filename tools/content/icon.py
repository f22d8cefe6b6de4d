# SPDX-License-Identifier: GPL-3.0-or-later
# Paints the game's desktop icon: a zombie's head with burning eyes on a dark tile, at each size
# the desktop's hicolor theme asks for.
#
# Interface: SIZES lists the pixel sizes; paint_icon(size) -> PIL RGBA image size x size, drawn
# once large and scaled down, so every size shows the same head.

from PIL import Image, ImageDraw, ImageFilter

SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
BIG = 1024


def _head():
    img = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # The tile: a rounded square in the title's night red, darker at the bottom.
    tile = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    td = ImageDraw.Draw(tile)
    for y in range(BIG):
        t = y / BIG
        td.line([(0, y), (BIG, y)], fill=(int(70 - 50 * t), int(8 + 4 * t), int(16 + 6 * t), 255))
    mask = Image.new("L", (BIG, BIG), 0)
    ImageDraw.Draw(mask).rounded_rectangle([24, 24, BIG - 24, BIG - 24], radius=180, fill=255)
    img.paste(tile, (0, 0), mask)
    # The head: a pale green skull-like face, a little lopsided.
    d.ellipse([212, 150, 812, 760], fill=(150, 176, 120, 255))
    d.rounded_rectangle([300, 560, 724, 900], radius=120, fill=(136, 162, 108, 255))
    d.ellipse([250, 190, 560, 460], fill=(170, 196, 140, 255))  # light on the brow
    # Hollow eyes with a red glow.
    glow = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glow)
    for box in ([318, 400, 478, 540], [548, 410, 708, 550]):
        gd.ellipse([box[0] - 40, box[1] - 40, box[2] + 40, box[3] + 40], fill=(255, 30, 20, 150))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(24)))
    d = ImageDraw.Draw(img)
    d.ellipse([318, 400, 478, 540], fill=(24, 10, 12, 255))
    d.ellipse([548, 410, 708, 550], fill=(24, 10, 12, 255))
    d.ellipse([366, 440, 430, 500], fill=(255, 60, 40, 255))
    d.ellipse([596, 450, 660, 510], fill=(255, 60, 40, 255))
    # A gaping mouth with a few teeth and blood running from it.
    d.polygon([(370, 690), (654, 680), (620, 840), (410, 850)], fill=(30, 8, 10, 255))
    for x in range(392, 640, 52):
        d.polygon([(x, 690), (x + 38, 688), (x + 20, 740)], fill=(230, 222, 190, 255))
    d.rectangle([470, 840, 510, 930], fill=(170, 12, 18, 255))
    d.ellipse([462, 910, 518, 966], fill=(170, 12, 18, 255))
    d.rectangle([580, 830, 608, 880], fill=(150, 10, 16, 255))
    return img


def paint_icon(size, head=None):
    """The icon at `size` pixels; pass the result of paint_head() to draw the head only once."""
    return (head or _head()).resize((size, size), Image.LANCZOS)


def paint_head():
    return _head()
