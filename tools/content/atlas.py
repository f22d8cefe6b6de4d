# SPDX-License-Identifier: GPL-3.0-or-later
# Paints the sprite atlas data/maps/tiles.png: every cell the game cuts sprites, HUD parts,
# portraits and power-ups from, plus the background tiles the level models use.
#
# Interface: paint_atlas() -> PIL RGBA image of ATLAS x ATLAS pixels; BACKGROUND_TILES maps a
# tile name to its pixel box (x, y, w, h) for the level builder. The game addresses the atlas
# with texture coordinates (t = 0 at the bottom of the picture); tex_box() and tile_box() turn
# those into pixel boxes so the places below read the same way the game code does.

import math
import random

from PIL import Image, ImageDraw

from pixels import canvas, outline, shade, speckle, mirror, paste, blot

ATLAS = 512


def tex_box(s, t, S, T=None):
    """Pixel box (x, y, w, h) of a sprite given by its bottom-left texture corner and size."""
    T = S if T is None else T
    x0 = round(s * ATLAS)
    x1 = round((s + S) * ATLAS)
    y0 = round((1 - t - T) * ATLAS)
    y1 = round((1 - t) * ATLAS)
    return x0, y0, x1 - x0, y1 - y0


def tile_box(u, v, t):
    """Pixel box of a tile given by its upper-left texture corner and side (DrawTile)."""
    return tex_box(u, v - t, t, t)


# Background tiles for the level models: 64-pixel cells in the part of the atlas that no sprite
# uses (left half, rows 128 to 384). The map maker cuts the map models from these same boxes
# (src/maps/atlas_tiles.cpp): a tile that moves here moves there too.
BACKGROUND_TILES = {
    "brick": (0, 128, 64, 64),
    "rock": (64, 128, 64, 64),
    "earth": (128, 128, 64, 64),
    "grass": (192, 128, 64, 64),
    "plank": (0, 192, 64, 64),
    "ossuary": (64, 192, 64, 64),
    "backwall": (128, 192, 64, 64),
    "tomb": (192, 192, 64, 64),
    "door": (0, 256, 64, 64),
    "cross": (64, 256, 64, 64),
    "candles": (128, 256, 64, 64),
    "window": (192, 256, 64, 64),
    "chapel": (0, 320, 64, 64),
}

# Palette: a dark, bloody look with pale faces so sprites pop against the dim levels.
BLOOD = (150, 10, 16, 255)
BLOOD_DARK = (92, 6, 10, 255)
BLOOD_LIGHT = (206, 34, 30, 255)
SKIN = (226, 192, 160, 255)
SKIN_SHADE = (176, 132, 110, 255)
COAT = (112, 28, 30, 255)
COAT_DARK = (72, 16, 20, 255)
HAT = (66, 44, 32, 255)
STEEL = (120, 124, 136, 255)
STEEL_LIGHT = (196, 200, 210, 255)
WOOD = (128, 74, 34, 255)
BOOT = (40, 28, 26, 255)
TROUSER = (52, 50, 66, 255)
BONE = (232, 222, 196, 255)
BONE_SHADE = (176, 162, 136, 255)
EYE_GLOW = (255, 226, 60, 255)


# ---------------------------------------------------------------------------------------------
# The hunter (player): three walk frames, drawn facing right and mirrored for the left.

def paint_player(frame):
    img, d = canvas(64, 62)
    fy = 52  # sole of the boots; the game puts the foot point 9 pixels above the cell bottom
    hip = (31, 37)
    legs = {0: ((26, fy), (37, fy)), 1: ((21, fy - 1), (43, fy)), 2: ((30, fy), (33, fy - 2))}[frame]
    knees = {0: ((28, 45), (35, 45)), 1: ((25, 44), (39, 45)), 2: ((31, 45), (36, 43))}[frame]
    for (foot, knee), col in zip(zip(legs, knees), (shade(TROUSER, 0.7), TROUSER)):
        d.line((hip, knee), fill=col, width=5)
        d.line((knee, foot), fill=col, width=4)
        d.rectangle((foot[0] - 3, foot[1] - 3, foot[0] + 4, foot[1]), fill=BOOT)
        d.point((foot[0] + 3, foot[1] - 3), fill=shade(BOOT, 1.8))
    # long coat, flaring behind
    d.polygon([(25, 21), (38, 21), (41, 40), (36, 43), (27, 43), (20, 44), (22, 32)], fill=COAT)
    d.polygon([(20, 44), (25, 30), (27, 43)], fill=COAT_DARK)
    d.line((31, 22, 31, 42), fill=COAT_DARK)
    # bandolier of shells across the chest
    for i in range(5):
        x, y = 26 + i * 2.6, 23 + i * 3.2
        d.rectangle((x, y, x + 1, y + 2), fill=(214, 40, 30, 255))
        d.point((x, y + 2), fill=(230, 190, 60, 255))
    d.line((25, 22, 38, 38), fill=(70, 46, 30, 255))
    # belt
    d.line((24, 36, 39, 36), fill=(40, 26, 20, 255), width=2)
    d.point((33, 36), fill=(220, 190, 80, 255))
    # head, jaw and stubble
    d.ellipse((27, 9, 38, 22), fill=SKIN)
    d.polygon([(28, 17), (38, 16), (37, 22), (30, 22)], fill=SKIN_SHADE)
    d.point([(31, 20), (33, 21), (35, 20), (36, 21), (32, 19)], fill=(120, 90, 80, 255))
    d.rectangle((34, 13, 36, 14), fill=(255, 255, 255, 255))
    d.point((35, 14), fill=(20, 10, 10, 255))
    d.line((33, 12, 37, 12), fill=(70, 40, 30, 255))  # a scowling brow
    d.line((34, 18, 37, 17), fill=(120, 40, 40, 255))  # a crooked grin
    d.line((33, 11, 32, 15), fill=BLOOD)  # old scar
    # hat
    d.polygon([(27, 4), (37, 3), (38, 10), (26, 10)], fill=HAT)
    d.line((22, 11, 43, 10), fill=shade(HAT, 0.8), width=2)
    d.line((27, 8, 38, 8), fill=BLOOD_DARK, width=2)
    # arms and shotgun held at the hip, pointing ahead
    d.line((28, 24, 30, 33), fill=COAT_DARK, width=4)
    d.line((36, 24, 39, 31), fill=COAT, width=4)
    d.polygon([(23, 32), (32, 30), (33, 34), (25, 36)], fill=WOOD)
    d.rectangle((32, 29, 57, 31), fill=STEEL)
    d.line((33, 29, 57, 29), fill=STEEL_LIGHT)
    d.rectangle((36, 32, 47, 33), fill=shade(WOOD, 0.8))
    d.rectangle((29, 31, 32, 34), fill=SKIN)
    d.rectangle((40, 30, 43, 33), fill=SKIN)
    img = outline(img)
    speckle(img, 100 + frame, 0.05, keep=(SKIN, SKIN_SHADE, (255, 255, 255, 255)))
    return img


def paint_player_bust():
    """The lives icon; its top half is the hunter's dialog portrait."""
    img, d = canvas(64, 64)
    # shoulders and coat (lower half)
    d.polygon([(6, 64), (10, 44), (22, 36), (42, 36), (54, 44), (58, 64)], fill=COAT)
    d.polygon([(26, 36), (32, 50), (38, 36)], fill=(200, 190, 170, 255))
    d.line((12, 44, 50, 62), fill=(70, 46, 30, 255), width=3)
    for i in range(6):
        x, y = 15 + i * 6, 45 + i * 3
        d.rectangle((x, y - 3, x + 2, y + 1), fill=(214, 40, 30, 255))
        d.rectangle((x, y + 1, x + 2, y + 2), fill=(230, 190, 60, 255))
    # a little skull pin on the coat: one per life left
    d.ellipse((43, 41, 51, 49), fill=BONE)
    d.point([(45, 44), (48, 44)], fill=(20, 10, 10, 255))
    d.line((46, 47, 48, 47), fill=(20, 10, 10, 255))
    # head
    d.ellipse((20, 8, 44, 36), fill=SKIN)
    d.polygon([(20, 22), (44, 22), (42, 34), (32, 38), (22, 34)], fill=SKIN_SHADE)
    for (x, y) in [(24, 28), (27, 31), (30, 33), (34, 33), (38, 31), (41, 28), (26, 25), (40, 25),
                   (33, 30), (29, 29), (36, 29)]:
        d.point((x, y), fill=(110, 80, 72, 255))
    d.rectangle((24, 18, 29, 21), fill=(255, 255, 255, 255))
    d.rectangle((35, 18, 40, 21), fill=(255, 255, 255, 255))
    d.rectangle((26, 19, 28, 21), fill=(30, 14, 14, 255))
    d.rectangle((37, 19, 39, 21), fill=(30, 14, 14, 255))
    d.line((23, 16, 29, 17), fill=(70, 40, 30, 255), width=2)
    d.line((35, 17, 41, 15), fill=(70, 40, 30, 255), width=2)
    d.line((27, 30, 37, 29), fill=(120, 30, 30, 255), width=2)
    d.line((37, 29, 39, 27), fill=(120, 30, 30, 255))
    d.line((30, 9, 27, 19), fill=BLOOD, width=1)
    # hat
    d.polygon([(21, 2), (43, 1), (45, 12), (19, 12)], fill=HAT)
    d.line((10, 13, 54, 12), fill=shade(HAT, 0.8), width=3)
    d.line((20, 9, 44, 9), fill=BLOOD_DARK, width=3)
    img = outline(img)
    speckle(img, 7, 0.05, keep=(SKIN, SKIN_SHADE, (255, 255, 255, 255)))
    return img


# ---------------------------------------------------------------------------------------------
# Zombies: three looks, drawn walking right and mirrored for the left.

def zombie_base(d, skin, shirt, trousers, fy, height, arms_up=True, belly=0):
    top = fy - height
    hip = (31, fy - int(height * 0.42))
    d.line((hip, (26, fy - 8)), fill=trousers, width=5)
    d.line(((26, fy - 8), (24, fy)), fill=trousers, width=4)
    d.line((hip, (36, fy - 9)), fill=shade(trousers, 1.2), width=5)
    d.line(((36, fy - 9), (39, fy)), fill=shade(trousers, 1.2), width=4)
    d.rectangle((21, fy - 2, 27, fy), fill=skin)
    d.rectangle((37, fy - 2, 43, fy), fill=shade(skin, 0.8))
    chest = top + int(height * 0.3)
    d.polygon([(24, chest), (39, chest), (40 + belly, hip[1] + 2), (23 - belly // 2, hip[1] + 2)],
              fill=shirt)
    return top, chest, hip


def paint_zombie(look):
    img, d = canvas(64, 64)
    rng = random.Random(40 + look)
    fy = 60
    if look == 0:
        # the shambler: grey-green, torn blue shirt, arms out, one eye hanging
        skin = (128, 156, 110, 255)
        top, chest, hip = zombie_base(d, skin, (52, 70, 120, 255), (70, 60, 50, 255), fy, 50)
        d.polygon([(26, chest + 8), (30, chest + 14), (27, chest + 17)], fill=skin)  # a torn hole
        d.line((34, chest + 3, 56, chest + 1), fill=shade(skin, 0.85), width=4)
        d.line((30, chest + 5, 52, chest + 6), fill=skin, width=4)
        for x in (56, 52):
            d.line((x, chest, x + 3, chest - 1), fill=skin)
        d.ellipse((25, top, 40, top + 16), fill=skin)
        d.rectangle((33, top + 4, 36, top + 7), fill=(240, 240, 200, 255))
        d.point((35, top + 5), fill=(200, 0, 0, 255))
        d.ellipse((37, top + 8, 40, top + 11), fill=(240, 240, 200, 255))  # the dangling eye
        d.line((37, top + 6, 38, top + 8), fill=BLOOD)
        d.line((31, top + 12, 39, top + 12), fill=(50, 20, 20, 255), width=2)
        d.point([(32, top + 12), (35, top + 12), (38, top + 12)], fill=BONE)
        d.line((28, top, 33, top - 2), fill=(60, 60, 40, 255))
        blot(d, rng, 33, chest + 10, 3, BLOOD_DARK, drops=3)
    elif look == 1:
        # the bloater: purple-grey, huge belly in a stained vest, bald
        skin = (150, 120, 150, 255)
        top, chest, hip = zombie_base(d, skin, (200, 196, 170, 255), (50, 50, 60, 255), fy, 48, belly=6)
        d.ellipse((22, chest + 4, 46, hip[1] + 6), fill=(214, 206, 180, 255))
        blot(d, rng, 36, chest + 12, 4, BLOOD, drops=4)
        d.ellipse((32, chest + 10, 38, chest + 16), fill=(226, 140, 140, 255))  # an open wound
        d.line((34, chest + 13, 40, chest + 20), fill=BLOOD_DARK, width=2)
        d.line((36, chest + 2, 54, chest + 8), fill=skin, width=5)
        d.line((28, chest + 3, 44, chest + 12), fill=shade(skin, 0.8), width=5)
        d.ellipse((24, top - 1, 41, top + 15), fill=skin)
        d.rectangle((33, top + 4, 36, top + 6), fill=(255, 250, 120, 255))
        d.point((35, top + 5), fill=(0, 0, 0, 255))
        d.rectangle((27, top + 4, 29, top + 6), fill=(255, 250, 120, 255))
        d.chord((29, top + 7, 41, top + 15), 0, 180, fill=(60, 10, 20, 255))
        d.point([(31, top + 11), (34, top + 12), (37, top + 11)], fill=BONE)
        d.line((26, top + 1, 30, top + 4), fill=shade(skin, 0.7))
    else:
        # the kid: small, pale blue, cap and striped shirt, teeth bared
        skin = (150, 180, 190, 255)
        top, chest, hip = zombie_base(d, skin, (190, 60, 50, 255), (60, 70, 110, 255), fy, 36)
        for y in range(chest + 2, hip[1], 3):
            d.line((24, y, 39, y), fill=(230, 220, 200, 255))
        d.line((34, chest + 2, 48, chest + 2), fill=skin, width=3)
        d.line((30, chest + 4, 45, chest + 7), fill=shade(skin, 0.8), width=3)
        d.ellipse((24, top - 2, 41, top + 14), fill=skin)
        d.chord((24, top - 4, 41, top + 6), 180, 360, fill=(40, 110, 60, 255))
        d.line((38, top + 1, 46, top + 2), fill=(40, 110, 60, 255), width=2)
        d.ellipse((33, top + 4, 38, top + 8), fill=(20, 0, 0, 255))
        d.point((35, top + 5), fill=(255, 40, 40, 255))
        d.ellipse((27, top + 4, 31, top + 8), fill=(20, 0, 0, 255))
        d.point((29, top + 5), fill=(255, 40, 40, 255))
        d.rectangle((30, top + 10, 39, top + 12), fill=(40, 0, 0, 255))
        for x in range(31, 39, 2):
            d.point((x, top + 10), fill=BONE)
            d.point((x + 1, top + 12), fill=BONE)
        blot(d, rng, 35, top + 14, 2, BLOOD, drops=3)
    img = outline(img)
    speckle(img, 50 + look, 0.08)
    return img


# ---------------------------------------------------------------------------------------------
# The two strangers, both facing left towards the hunter who comes from the left.

def paint_hotchick():
    img, d = canvas(64, 64)
    fy = 54
    skin = (240, 200, 170, 255)
    hair = (210, 60, 30, 255)
    # legs in black jeans and red boots
    d.line((31, 38, 28, fy - 2), fill=(40, 36, 50, 255), width=5)
    d.line((34, 38, 37, fy - 2), fill=(54, 48, 66, 255), width=5)
    d.rectangle((24, fy - 4, 30, fy), fill=(150, 20, 30, 255))
    d.rectangle((35, fy - 4, 41, fy), fill=(150, 20, 30, 255))
    # torso: green tank top, leather jacket tied at the waist
    d.polygon([(27, 20), (38, 20), (37, 36), (28, 36)], fill=(60, 110, 70, 255))
    d.polygon([(26, 34), (39, 34), (41, 40), (24, 40)], fill=(70, 44, 30, 255))
    d.line((28, 22, 30, 28), fill=skin)
    # arm on the hip and arm holding a bloody baseball bat over the shoulder
    d.line((37, 22, 41, 29), fill=skin, width=3)
    d.line((41, 29, 37, 34), fill=skin, width=3)
    d.line((27, 22, 23, 29), fill=skin, width=3)
    # a nail-studded bat raised in front of her, ready to swing
    d.line((24, 31, 17, 16), fill=(150, 104, 60, 255), width=3)
    d.line((17, 16, 12, 3), fill=(176, 124, 70, 255), width=6)
    d.point([(10, 6), (15, 4), (11, 10)], fill=STEEL_LIGHT)
    d.point([(13, 7), (14, 10), (12, 5)], fill=BLOOD)
    d.rectangle((22, 28, 25, 31), fill=skin)
    # head: pale face, green eyes, red lips, ponytail flying
    d.ellipse((26, 7, 37, 19), fill=skin)
    d.polygon([(25, 6), (38, 5), (39, 11), (36, 9), (29, 9), (26, 13)], fill=hair)
    d.polygon([(37, 6), (46, 9), (49, 16), (43, 13), (38, 11)], fill=hair)
    d.point((29, 12), fill=(20, 120, 60, 255))
    d.point((28, 12), fill=(255, 255, 255, 255))
    d.line((28, 16, 30, 16), fill=(200, 20, 40, 255))
    d.point((33, 14), fill=BLOOD)
    img = outline(img)
    speckle(img, 9, 0.04, keep=(skin,))
    return img


def paint_trv():
    img, d = canvas(64, 64)
    fy = 54
    skin = (206, 212, 200, 255)
    black = (30, 26, 34, 255)
    # long black cassock to the ground
    d.polygon([(28, 18), (37, 18), (42, fy), (22, fy)], fill=black)
    d.line((32, 20, 32, fy), fill=(50, 44, 60, 255))
    for y in range(24, fy, 5):
        d.point((32, y), fill=(150, 140, 90, 255))
    # arms: one holds a book with a red mark, the other a crooked staff
    d.line((29, 21, 23, 31), fill=black, width=4)
    d.rectangle((18, 28, 25, 35), fill=(90, 20, 24, 255))
    d.line((20, 31, 23, 31), fill=(230, 200, 80, 255))
    d.line((21, 29, 21, 34), fill=(230, 200, 80, 255))
    d.line((36, 21, 41, 29), fill=black, width=4)
    d.line((43, 6, 42, fy), fill=(90, 62, 40, 255), width=2)
    d.ellipse((40, 3, 46, 9), fill=BONE)
    d.point([(42, 5), (44, 5)], fill=(200, 0, 0, 255))
    d.rectangle((40, 27, 43, 30), fill=skin)
    # collar and gaunt face with glowing red eyes
    d.rectangle((29, 17, 36, 18), fill=(240, 240, 240, 255))
    d.ellipse((27, 6, 37, 19), fill=skin)
    d.polygon([(27, 13), (30, 18), (28, 18)], fill=shade(skin, 0.7))
    d.point([(29, 11), (33, 11)], fill=(255, 30, 20, 255))
    d.line((29, 15, 33, 15), fill=(60, 20, 30, 255))
    d.line((30, 16, 32, 16), fill=BONE)
    # tall preacher's hat
    d.rectangle((28, -1, 36, 7), fill=black)
    d.line((24, 7, 40, 7), fill=black, width=2)
    d.line((28, 5, 36, 5), fill=(110, 20, 20, 255))
    img = outline(img)
    speckle(img, 11, 0.04, keep=(skin,))
    return img


# ---------------------------------------------------------------------------------------------
# Vexil, the boss: a hulking stitched butcher-demon with horns, one cleaver arm raised. The game
# mirrors the picture for its second frame, so the pose is lopsided on purpose.

def paint_boss():
    w, h = 176, 192
    img, d = canvas(w, h)
    rng = random.Random(12)
    fy = 168
    skin = (132, 82, 96, 255)
    skin_d = shade(skin, 0.7)
    # legs: stumpy and bowed
    d.polygon([(60, 120), (82, 120), (78, fy - 8), (56, fy - 8)], fill=skin_d)
    d.polygon([(96, 120), (118, 120), (124, fy - 8), (100, fy - 8)], fill=skin)
    d.rectangle((48, fy - 10, 80, fy), fill=(50, 34, 30, 255))
    d.rectangle((98, fy - 10, 130, fy), fill=(60, 40, 34, 255))
    for x in (50, 56, 62, 100, 106, 112):
        d.polygon([(x, fy), (x + 3, fy + 4), (x + 6, fy)], fill=BONE)
    # belly and chest
    d.ellipse((40, 56, 136, 138), fill=skin)
    d.ellipse((56, 78, 126, 136), fill=(170, 120, 126, 255))
    d.rectangle((54, 118, 124, 126), fill=(74, 44, 32, 255))  # apron belt
    d.polygon([(60, 122), (118, 122), (112, 150), (66, 150)], fill=(204, 196, 176, 255))  # apron
    blot(d, rng, 88, 134, 9, BLOOD, drops=8)
    blot(d, rng, 72, 142, 5, BLOOD_DARK, drops=4)
    # stitches across the belly
    d.line((64, 96, 116, 104), fill=(60, 20, 30, 255), width=2)
    for i in range(8):
        x = 66 + i * 7
        y = 96 + i
        d.line((x, y - 4, x + 2, y + 4), fill=(40, 20, 20, 255))
    # a mouth in the belly, full of teeth
    d.ellipse((72, 104, 106, 120), fill=(50, 0, 10, 255))
    for i in range(7):
        x = 75 + i * 4.4
        d.polygon([(x, 105), (x + 2, 111), (x + 4, 105)], fill=BONE)
        d.polygon([(x, 119), (x + 2, 114), (x + 4, 119)], fill=BONE)
    # raised right arm with the cleaver (left side of the picture)
    d.line((50, 72, 26, 44), fill=skin_d, width=14)
    d.line((26, 44, 30, 20), fill=skin_d, width=11)
    d.ellipse((22, 12, 38, 28), fill=skin)
    d.polygon([(16, 0), (40, 2), (36, 26), (12, 22)], fill=STEEL)
    d.line((17, 1, 13, 21), fill=STEEL_LIGHT, width=2)
    d.rectangle((28, 16, 38, 24), fill=(80, 50, 30, 255))
    blot(d, rng, 22, 16, 4, BLOOD, drops=3)
    # lowered left arm dragging a chain with a hook
    d.line((128, 70, 150, 100), fill=skin, width=14)
    d.line((150, 100, 148, 128), fill=skin, width=11)
    d.ellipse((140, 124, 156, 140), fill=skin)
    for i in range(6):
        d.ellipse((146 + i % 2, 140 + i * 5, 151 + i % 2, 145 + i * 5), outline=STEEL, width=1)
    d.arc((140, 166, 156, 182), 180, 90, fill=STEEL_LIGHT, width=3)
    # head: small for the body, horns, glowing eyes and a grin full of fangs
    d.ellipse((64, 26, 112, 70), fill=skin)
    d.polygon([(68, 36), (44, 12), (50, 6), (76, 30)], fill=BONE)
    d.polygon([(108, 36), (130, 4), (136, 10), (102, 30)], fill=BONE_SHADE)
    d.polygon([(70, 40), (84, 46), (70, 50)], fill=(20, 0, 0, 255))
    d.polygon([(106, 40), (92, 46), (106, 50)], fill=(20, 0, 0, 255))
    d.ellipse((73, 43, 79, 48), fill=EYE_GLOW)
    d.ellipse((97, 43, 103, 48), fill=EYE_GLOW)
    d.chord((70, 48, 106, 68), 0, 180, fill=(40, 0, 10, 255))
    for i in range(8):
        x = 72 + i * 4
        d.polygon([(x, 58), (x + 2, 65 - (i % 2) * 3), (x + 4, 58)], fill=BONE)
    d.line((80, 28, 84, 40), fill=(60, 20, 30, 255), width=2)
    for y in (30, 34, 38):
        d.line((79, y, 85, y), fill=(40, 20, 20, 255))
    img = outline(img, diagonal=True)
    speckle(img, 13, 0.08)
    return img


# ---------------------------------------------------------------------------------------------
# Small things: power-ups, missiles, grenade, gibs, puffs.

def paint_health():
    img, d = canvas(32, 32)
    d.rectangle((4, 9, 27, 28), fill=(232, 228, 220, 255))
    d.rectangle((4, 25, 27, 28), fill=(190, 184, 176, 255))
    d.rectangle((12, 5, 19, 9), outline=(90, 90, 96, 255), width=2)
    d.rectangle((13, 12, 18, 25), fill=(210, 20, 24, 255))
    d.rectangle((8, 16, 23, 21), fill=(210, 20, 24, 255))
    d.point([(6, 11), (24, 26), (25, 12)], fill=BLOOD)
    return outline(img)


def paint_needle():
    img, d = canvas(32, 32)
    # a syringe, diagonal, full of glowing green cure
    d.line((5, 27, 9, 23), fill=(200, 200, 210, 255), width=2)
    d.polygon([(9, 19), (13, 23), (25, 11), (21, 7)], fill=(220, 230, 230, 255))
    d.polygon([(11, 20), (13, 22), (23, 12), (21, 10)], fill=(60, 240, 90, 255))
    d.line((21, 5, 27, 11), fill=(160, 160, 170, 255), width=2)
    d.line((24, 8, 29, 3), fill=(120, 120, 130, 255), width=2)
    d.line((26, 1, 31, 6), fill=(160, 160, 170, 255), width=2)
    d.point([(15, 18), (18, 15)], fill=(230, 255, 230, 255))
    return outline(img)


def paint_shells():
    img, d = canvas(32, 32)
    d.rectangle((3, 14, 28, 28), fill=(120, 70, 30, 255))
    d.rectangle((3, 14, 28, 16), fill=(150, 90, 40, 255))
    for i in range(4):
        x = 5 + i * 6
        d.rectangle((x, 4 + (i % 2), x + 4, 16), fill=(214, 34, 28, 255))
        d.rectangle((x, 12, x + 4, 16), fill=(230, 190, 70, 255))
        d.line((x + 1, 5 + (i % 2), x + 1, 11), fill=(255, 120, 100, 255))
    for x in (7, 13, 19):  # brass studs on the box
        d.point((x, 21), fill=(230, 190, 70, 255))
    d.line((5, 25, 26, 25), fill=(90, 50, 20, 255))
    return outline(img)


def paint_grenade_icon():
    img, d = canvas(32, 32)
    d.ellipse((7, 9, 25, 29), fill=(70, 100, 50, 255))
    for y in range(12, 28, 4):
        d.line((8, y, 24, y), fill=(44, 66, 30, 255))
    for x in range(11, 24, 4):
        d.line((x, 10, x, 28), fill=(44, 66, 30, 255))
    d.ellipse((10, 12, 14, 16), fill=(130, 170, 100, 255))
    d.rectangle((13, 5, 19, 10), fill=(130, 130, 140, 255))
    d.line((19, 6, 25, 10), fill=(160, 160, 170, 255), width=2)
    d.ellipse((22, 2, 28, 8), outline=(180, 180, 190, 255))
    return outline(img)


def paint_missile(kind):
    img, d = canvas(32, 32)
    if kind == 13:
        # a burning skull
        d.ellipse((2, 4, 28, 30), fill=(255, 120, 20, 200))
        d.ellipse((5, 7, 25, 27), fill=(255, 200, 60, 230))
        d.ellipse((8, 8, 24, 24), fill=BONE)
        d.rectangle((11, 20, 21, 27), fill=BONE)
        d.ellipse((10, 13, 15, 18), fill=(40, 0, 30, 255))
        d.ellipse((17, 13, 22, 18), fill=(40, 0, 30, 255))
        d.point([(12, 15), (19, 15)], fill=(255, 40, 200, 255))
        d.line((13, 24, 19, 24), fill=(40, 0, 30, 255))
        d.point([(14, 25), (16, 25), (18, 25)], fill=(40, 0, 30, 255))
    else:
        # a bloodshot eyeball trailing nerves
        d.line((4, 26, 12, 20), fill=BLOOD, width=3)
        d.line((3, 20, 11, 18), fill=BLOOD_DARK, width=2)
        d.ellipse((8, 4, 30, 26), fill=(240, 236, 220, 255))
        for a in range(0, 360, 50):
            r = math.radians(a)
            d.line((19, 15, 19 + math.cos(r) * 10, 15 + math.sin(r) * 10), fill=(220, 60, 60, 255))
        d.ellipse((15, 9, 27, 21), fill=(200, 160, 20, 255))
        d.ellipse((18, 12, 24, 18), fill=(10, 0, 0, 255))
        d.point((20, 13), fill=(255, 255, 255, 255))
    return outline(img)


def paint_gib(n):
    img, d = canvas(32, 32)
    rng = random.Random(300 + n)
    if n == 0:  # a bone with meat on it
        d.line((7, 24, 24, 8), fill=BONE, width=4)
        for (x, y) in ((6, 25), (9, 27), (23, 6), (26, 9)):
            d.ellipse((x - 3, y - 3, x + 2, y + 2), fill=BONE)
        d.ellipse((10, 11, 21, 21), fill=BLOOD)
        d.ellipse((12, 12, 17, 16), fill=(220, 90, 90, 255))
    elif n == 1:  # an eyeball with its stalk
        d.line((6, 26, 14, 18), fill=BLOOD, width=3)
        d.ellipse((11, 6, 27, 22), fill=(240, 236, 220, 255))
        d.ellipse((16, 10, 24, 18), fill=(50, 120, 180, 255))
        d.ellipse((18, 12, 22, 16), fill=(0, 0, 0, 255))
    elif n == 2:  # a lump of flesh
        d.polygon([(5, 14), (12, 5), (24, 7), (28, 18), (20, 27), (8, 25)], fill=BLOOD)
        d.polygon([(10, 12), (16, 8), (22, 12), (17, 17)], fill=(214, 100, 100, 255))
        d.line((8, 20, 22, 22), fill=BLOOD_DARK, width=2)
    elif n == 3:  # a hand
        d.ellipse((8, 12, 22, 26), fill=(150, 170, 120, 255))
        for i, (x, y) in enumerate(((6, 6), (11, 3), (17, 3), (23, 6))):
            d.line((10 + i * 3, 14, x, y), fill=(150, 170, 120, 255), width=3)
        d.line((20, 22, 27, 27), fill=(150, 170, 120, 255), width=4)
        d.ellipse((13, 22, 20, 29), fill=BLOOD)
    elif n == 4:  # a loop of gut
        d.arc((4, 6, 20, 22), 30, 330, fill=(220, 120, 130, 255), width=4)
        d.arc((13, 12, 28, 27), 200, 160, fill=(200, 100, 110, 255), width=4)
        d.point([(10, 10), (20, 24)], fill=BLOOD)
    else:  # a tooth-lined jaw bone
        d.arc((4, 4, 28, 28), 20, 160, fill=BONE, width=5)
        for a in range(35, 150, 20):
            r = math.radians(a)
            x, y = 16 + math.cos(r) * 9, 16 + math.sin(r) * 9
            d.rectangle((x - 1, y - 3, x + 1, y), fill=(250, 250, 240, 255))
        d.ellipse((6, 14, 12, 20), fill=BLOOD)
    blot(d, rng, rng.randint(10, 22), rng.randint(10, 22), 2, BLOOD_DARK, drops=2)
    return outline(img)


def paint_puff(n):
    """Soft whitish clouds: white for smoke and flashes, tinted red by the game for splats."""
    size = 128
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    px = img.load()
    rng = random.Random(500 + n)
    blobs = []
    if n == 0:  # a round billow
        for _ in range(9):
            a = rng.uniform(0, 6.283)
            dd = rng.uniform(0, 26)
            blobs.append((64 + math.cos(a) * dd, 64 + math.sin(a) * dd, rng.uniform(18, 30)))
    elif n == 1:  # a splash with flung droplets
        blobs.append((64, 64, 30))
        for i in range(12):
            a = i * 0.5236 + rng.uniform(-0.2, 0.2)
            for k in range(3):
                dd = 30 + k * 11 + rng.uniform(0, 6)
                blobs.append((64 + math.cos(a) * dd, 64 + math.sin(a) * dd, 9 - k * 3 + rng.uniform(0, 2)))
    else:  # a ragged star burst
        blobs.append((64, 64, 26))
        for i in range(8):
            a = i * 0.785 + rng.uniform(-0.25, 0.25)
            for k in range(5):
                dd = 20 + k * 9
                blobs.append((64 + math.cos(a) * dd, 64 + math.sin(a) * dd, 12 - k * 2.2))
    for y in range(size):
        for x in range(size):
            v = 0.0
            for bx, by, br in blobs:
                q = ((x - bx) ** 2 + (y - by) ** 2) / (br * br)
                if q < 1.0:
                    v = max(v, 1.0 - q)
            if v <= 0:
                continue
            a = min(1.0, v * 2.2)
            tone = 0.72 + 0.28 * min(1.0, v * 1.5) + rng.uniform(-0.05, 0.05)
            c = int(255 * max(0.0, min(1.0, tone)))
            px[x, y] = (c, max(0, c - 6), max(0, c - 14), int(255 * a))
    return img


# ---------------------------------------------------------------------------------------------
# HUD parts.

def paint_decoration_rest(img):
    """The bottom of the 128-pixel decoration tile the HUD scatters: skull, bones, blood."""
    d = ImageDraw.Draw(img)
    rng = random.Random(77)
    blot(d, rng, 30, 100, 14, BLOOD, drops=8)
    blot(d, rng, 100, 84, 9, BLOOD_DARK, drops=6)
    # skull
    d.ellipse((48, 66, 92, 106), fill=BONE)
    d.rectangle((58, 98, 82, 116), fill=BONE)
    d.ellipse((54, 80, 67, 93), fill=(30, 10, 14, 255))
    d.ellipse((73, 80, 86, 93), fill=(30, 10, 14, 255))
    d.polygon([(70, 94), (67, 101), (73, 101)], fill=(30, 10, 14, 255))
    for x in range(60, 82, 4):
        d.line((x, 106, x, 116), fill=(30, 10, 14, 255))
    # crossed bones behind it
    d.line((36, 120, 104, 70), fill=BONE_SHADE, width=6)
    d.line((36, 70, 104, 120), fill=BONE_SHADE, width=6)
    for (x, y) in ((36, 120), (104, 70), (36, 70), (104, 120)):
        d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=BONE_SHADE)
    # bones in the upper right part of the tile
    d.line((70, 44, 120, 56), fill=BONE, width=5)
    for (x, y) in ((68, 42), (70, 47), (121, 53), (119, 58)):
        d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=BONE)
    d.ellipse((100, 6, 124, 28), fill=BONE)
    d.rectangle((106, 24, 118, 30), fill=BONE)
    d.ellipse((103, 13, 110, 19), fill=(30, 10, 14, 255))
    d.ellipse((114, 13, 121, 19), fill=(30, 10, 14, 255))


def paint_fringe():
    """Ragged, dripping edge along the top of the HUD panel; the game tints it dark red."""
    img, d = canvas(64, 64)
    rng = random.Random(88)
    d.rectangle((0, 46, 63, 63), fill=(230, 220, 220, 255))
    for cx in (6, 22, 38, 54):
        r = rng.randint(9, 13)
        d.ellipse((cx - r, 50 - r, cx + r, 50 + r), fill=(240, 230, 230, 255))
    for x in (14, 30, 47, 60):
        hgt = rng.randint(12, 30)
        d.polygon([(x - 4, 48), (x, 48 - hgt), (x + 4, 48)], fill=(250, 244, 244, 255))
    for x in (3, 26, 43):
        d.ellipse((x - 2, 30, x + 2, 34), fill=(240, 230, 230, 255))
    speckle(img, 89, 0.2, dark=0.7, light=1.0)
    return img


def bar_tile(fill, kind):
    """16-pixel bar pieces: the liquid body and its rounded caps."""
    img, d = canvas(16, 16)
    hi = shade(fill, 1.45)
    lo = shade(fill, 0.6)
    if kind == "body":
        d.rectangle((0, 4, 15, 11), fill=fill)
        d.line((0, 5, 15, 5), fill=hi)
        d.line((0, 10, 15, 10), fill=lo)
        for x in (3, 11):
            d.point((x, 7), fill=hi)
    elif kind == "start":
        d.rectangle((6, 4, 15, 11), fill=fill)
        d.ellipse((2, 4, 10, 11), fill=fill)
        d.line((6, 5, 15, 5), fill=hi)
    else:
        d.rectangle((0, 4, 9, 11), fill=fill)
        d.ellipse((5, 4, 13, 11), fill=fill)
        d.line((0, 5, 9, 5), fill=hi)
        d.point((12, 12), fill=fill)
        d.point((12, 13), fill=lo)  # a drip off the end
    return img


def frame_tile(kind, accent):
    """16-pixel bar frame pieces: an iron tube with rivets; the start piece carries a badge."""
    img, d = canvas(16, 16)
    iron = (64, 60, 66, 255)
    rim = (150, 146, 150, 255)
    if kind == "mid":
        d.rectangle((0, 2, 15, 13), fill=iron)
        d.rectangle((0, 4, 15, 11), fill=(16, 10, 12, 255))
        d.line((0, 2, 15, 2), fill=rim)
        d.line((0, 13, 15, 13), fill=shade(rim, 0.6))
        d.point((8, 3), fill=rim)
    elif kind == "end":
        d.rectangle((0, 2, 12, 13), fill=iron)
        d.rectangle((0, 4, 10, 11), fill=(16, 10, 12, 255))
        d.line((0, 2, 12, 2), fill=rim)
        d.rectangle((12, 1, 15, 14), fill=rim)
        d.point((13, 7), fill=iron)
    else:
        d.rectangle((3, 2, 15, 13), fill=iron)
        d.rectangle((5, 4, 15, 11), fill=(16, 10, 12, 255))
        d.line((3, 2, 15, 2), fill=rim)
        d.ellipse((0, 1, 8, 14), fill=accent)
        d.ellipse((2, 4, 5, 7), fill=shade(accent, 1.5))
    return img


def paint_hud_strip():
    """The bottom row of the HUD: a bone filler tile and a four-tile skull emblem."""
    filler, d = canvas(32, 32)
    d.line((0, 16, 31, 16), fill=(110, 100, 90, 255), width=4)
    d.line((0, 15, 31, 15), fill=(170, 160, 140, 255))
    for x in (6, 22):
        d.ellipse((x - 4, 11, x + 4, 21), outline=(150, 140, 120, 255), width=2)
    emblem = Image.new("RGBA", (128, 32), (0, 0, 0, 0))
    e = ImageDraw.Draw(emblem)
    e.line((0, 16, 127, 16), fill=(110, 100, 90, 255), width=4)
    e.line((4, 16, 50, 16), fill=BONE, width=5)
    e.line((78, 16, 124, 16), fill=BONE, width=5)
    for (x, y) in ((4, 12), (4, 20), (124, 12), (124, 20), (50, 12), (50, 20), (78, 12), (78, 20)):
        e.ellipse((x - 4, y - 4, x + 4, y + 4), fill=BONE)
    e.ellipse((50, 1, 78, 27), fill=BONE)
    e.rectangle((56, 22, 72, 31), fill=BONE)
    e.ellipse((54, 9, 62, 17), fill=(160, 0, 0, 255))
    e.ellipse((66, 9, 74, 17), fill=(160, 0, 0, 255))
    e.point([(57, 12), (69, 12)], fill=(255, 220, 60, 255))
    e.polygon([(64, 17), (62, 21), (66, 21)], fill=(30, 10, 14, 255))
    for x in range(58, 72, 3):
        e.line((x, 25, x, 31), fill=(30, 10, 14, 255))
    e.point([(20, 19), (21, 20), (100, 18)], fill=BLOOD)
    emblem = outline(emblem)
    filler = outline(filler)
    return filler, [emblem.crop((i * 32, 0, i * 32 + 32, 32)) for i in range(4)]


# ---------------------------------------------------------------------------------------------
# Background tiles for the level models.

def paint_background_tile(name):
    rng = random.Random(hash_name(name))
    img, d = canvas(64, 64, (0, 0, 0, 0))
    if name in ("brick", "backwall", "chapel"):
        base = {"brick": (150, 140, 130), "backwall": (96, 92, 100), "chapel": (170, 160, 150)}[name]
        d.rectangle((0, 0, 63, 63), fill=(40, 36, 40, 255))
        rows = 4
        for r in range(rows):
            off = 0 if r % 2 == 0 else 16
            for c in range(-1, 3):
                x0 = c * 32 + off
                k = rng.uniform(0.8, 1.1)
                col = tuple(int(v * k) for v in base) + (255,)
                d.rectangle((x0 + 1, r * 16 + 1, x0 + 30, r * 16 + 14), fill=col)
                d.line((x0 + 1, r * 16 + 1, x0 + 30, r * 16 + 1), fill=shade(col, 1.2))
        speckle(img, hash_name(name) + 1, 0.18)
        if name == "brick":
            for _ in range(3):
                x, y = rng.randint(4, 60), rng.randint(4, 60)
                d.line((x, y, x + rng.randint(-6, 6), y + rng.randint(3, 9)), fill=(50, 70, 40, 255))
    elif name == "rock":
        d.rectangle((0, 0, 63, 63), fill=(110, 104, 100, 255))
        for _ in range(14):
            x, y, r = rng.randint(0, 63), rng.randint(0, 63), rng.randint(6, 14)
            k = rng.uniform(0.75, 1.2)
            d.ellipse((x - r, y - r, x + r, y + r), fill=shade((110, 104, 100, 255), k))
        speckle(img, 2, 0.25)
    elif name in ("earth", "grass"):
        d.rectangle((0, 0, 63, 63), fill=(120, 84, 60, 255))
        for _ in range(30):
            x, y = rng.randint(0, 63), rng.randint(0, 63)
            d.ellipse((x - 2, y - 1, x + 2, y + 1), fill=shade((120, 84, 60, 255), rng.uniform(0.6, 1.3)))
        for _ in range(3):
            x, y = rng.randint(4, 58), rng.randint(10, 58)
            d.ellipse((x - 3, y - 2, x + 3, y + 2), fill=BONE_SHADE)
        speckle(img, 3, 0.25)
        if name == "grass":
            d.rectangle((0, 0, 63, 10), fill=(60, 110, 50, 255))
            for x in range(0, 64, 2):
                hgt = rng.randint(8, 18)
                d.line((x, 0, x, hgt), fill=shade((70, 130, 60, 255), rng.uniform(0.7, 1.2)))
    elif name == "plank":
        d.rectangle((0, 0, 63, 63), fill=(30, 20, 14, 255))
        for r in range(4):
            col = shade(WOOD, rng.uniform(0.85, 1.15))
            d.rectangle((0, r * 16 + 1, 63, r * 16 + 14), fill=col)
            for _ in range(4):
                y = r * 16 + rng.randint(3, 12)
                d.line((rng.randint(0, 30), y, rng.randint(34, 63), y), fill=shade(col, 0.85))
            for x in (6, 57):
                d.point((x, r * 16 + 7), fill=STEEL_LIGHT)
        speckle(img, 4, 0.1)
    elif name == "ossuary":
        d.rectangle((0, 0, 63, 63), fill=(40, 34, 30, 255))
        for r in range(4):
            for c in range(4):
                x, y = c * 16 + (r % 2) * 8, r * 16
                if rng.random() < 0.45:
                    d.ellipse((x + 2, y + 2, x + 14, y + 13), fill=BONE_SHADE)
                    d.rectangle((x + 5, y + 11, x + 11, y + 15), fill=BONE_SHADE)
                    d.ellipse((x + 4, y + 6, x + 7, y + 9), fill=(20, 10, 10, 255))
                    d.ellipse((x + 9, y + 6, x + 12, y + 9), fill=(20, 10, 10, 255))
                else:
                    d.line((x + 1, y + 4 + rng.randint(0, 8), x + 15, y + 4 + rng.randint(0, 8)), fill=BONE_SHADE, width=3)
        speckle(img, 5, 0.12)
    elif name == "tomb":
        d.rounded_rectangle((12, 6, 52, 63), radius=16, fill=(140, 140, 150, 255))
        d.rounded_rectangle((12, 6, 52, 63), radius=16, outline=(70, 70, 80, 255), width=2)
        d.line((32, 16, 32, 34), fill=(60, 60, 70, 255), width=3)
        d.line((24, 22, 40, 22), fill=(60, 60, 70, 255), width=3)
        d.text((20, 40), "RIP", fill=(60, 60, 70, 255))
        d.line((44, 10, 38, 30), fill=(60, 60, 70, 255))
        speckle(img, 6, 0.2)
        d.rectangle((12, 56, 52, 63), fill=(60, 100, 50, 255))
    elif name == "door":
        d.rectangle((6, 4, 57, 63), fill=(50, 30, 22, 255))
        d.pieslice((6, -18, 57, 30), 180, 360, fill=(50, 30, 22, 255))
        for x in range(10, 56, 8):
            d.line((x, 4, x, 63), fill=(90, 58, 36, 255), width=5)
        d.line((6, 20, 57, 20), fill=(70, 70, 80, 255), width=3)
        d.line((6, 48, 57, 48), fill=(70, 70, 80, 255), width=3)
        d.ellipse((44, 32, 50, 38), fill=(200, 170, 70, 255))
        blot(d, rng, 24, 36, 5, BLOOD, drops=5)
        d.line((24, 36, 22, 56), fill=BLOOD, width=2)
    elif name == "cross":
        d.rectangle((28, 4, 36, 63), fill=(90, 70, 50, 255))
        d.rectangle((16, 16, 48, 23), fill=(90, 70, 50, 255))
        d.line((29, 5, 29, 62), fill=(130, 100, 70, 255))
        speckle(img, 7, 0.2)
    elif name == "candles":
        for i, x in enumerate((14, 30, 46)):
            hgt = 26 + i * 7 % 13
            d.rectangle((x - 4, 63 - hgt, x + 4, 63), fill=(230, 220, 190, 255))
            d.ellipse((x - 3, 63 - hgt - 12, x + 3, 63 - hgt - 1), fill=(255, 190, 60, 255))
            d.ellipse((x - 1, 63 - hgt - 8, x + 1, 63 - hgt - 3), fill=(255, 250, 210, 255))
    elif name == "window":
        d.rounded_rectangle((10, 2, 54, 63), radius=20, fill=(60, 60, 66, 255))
        d.rounded_rectangle((14, 6, 50, 63), radius=17, fill=(150, 40, 50, 255))
        d.rectangle((14, 34, 50, 63), fill=(60, 80, 160, 255))
        d.ellipse((24, 14, 40, 30), fill=(230, 200, 80, 255))
        d.line((32, 6, 32, 63), fill=(30, 30, 34, 255), width=2)
        d.line((14, 34, 50, 34), fill=(30, 30, 34, 255), width=2)
        d.line((14, 48, 50, 48), fill=(30, 30, 34, 255), width=2)
    return img


def hash_name(name):
    h = 0
    for ch in name:
        h = (h * 131 + ord(ch)) & 0xFFFFFF
    return h


# ---------------------------------------------------------------------------------------------

def put(atlas, img, box):
    x, y, w, h = box
    if img.size != (w, h):
        raise ValueError("picture %s does not fit box %s" % (img.size, box))
    paste(atlas, img, x, y)


def paint_atlas():
    atlas = Image.new("RGBA", (ATLAS, ATLAS), (0, 0, 0, 0))

    # The HUD decoration tile (top-left 128 pixels): its top rows are also the power-up icons,
    # the menu marker (health), the pause marker (shells) and the two boss missiles.
    deco = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    paint_decoration_rest(deco)
    deco = outline(deco)
    put(atlas, deco, (0, 0, 128, 128))
    put(atlas, paint_health(), tile_box(0, 1.0, 0.0625))
    put(atlas, paint_needle(), tile_box(0.0625, 1.0, 0.0625))
    put(atlas, paint_shells(), tile_box(0.125, 1.0, 0.0625))
    put(atlas, paint_missile(13), tex_box(0, 0.875, 0.0625))
    put(atlas, paint_missile(14), tex_box(0.0625, 0.875, 0.0625))

    # Smoke, blood splats and explosion flashes share three puff cells along the top.
    for f in range(3):
        put(atlas, paint_puff(f), tex_box(0.25 + f * 0.25, 0.75, 0.25))

    # Player: three walk frames; the right-facing row is below the left-facing one.
    for k in range(3):
        right = paint_player(k)
        x = round((0.5 + k * 0.125) * ATLAS)
        for f, img in ((1, right), (0, mirror(right))):
            y = round((1 - (0.62109375 - f * 0.125)) * ATLAS)
            paste(atlas, img, x, y)

    # Zombies: look 4 stacks its two facings, looks 5 and 6 put them side by side.
    looks = [paint_zombie(0), paint_zombie(1), paint_zombie(2)]
    for f in range(2):
        pick = (lambda img: img) if f == 1 else mirror
        put(atlas, pick(looks[0]), tex_box(0.87109375, 0.49609375 - f * 0.125, 0.125))
        put(atlas, pick(looks[1]), tex_box(0.75 - f * 0.125, 0.625, 0.125))
        put(atlas, pick(looks[2]), tex_box(0.375 - f * 0.125, 0, 0.125))

    put(atlas, paint_hotchick(), tex_box(0.5, 0.625, 0.125))
    put(atlas, paint_trv(), tex_box(0.875, 0.625, 0.125))
    put(atlas, paint_boss(), tex_box(0.640625, 0, 0.34375, 0.375))

    # The grenade power-up and HUD ornament cell; the flying grenade's cell sits 2 pixels lower,
    # so the icon keeps its top and bottom rows clear and reads the same in both.
    gren = paint_grenade_icon()
    put(atlas, gren, tile_box(0.5, 0.3125, 0.0625))

    for n in range(6):
        put(atlas, paint_gib(n), tex_box((n % 3) * 0.0625, 0.0625 if n > 2 else 0, 0.0625))

    put(atlas, paint_player_bust(), tile_box(0.5, 0.125, 0.125))
    put(atlas, paint_fringe(), tile_box(0.25, 0.25, 0.125))

    # Bars: health in blood red, infection in a sickly green.
    health = (230, 30, 30, 255)
    infect = (120, 230, 60, 255)
    t = 0.03125
    put(atlas, bar_tile(health, "start"), tile_box(0.375, 0.375, t))
    put(atlas, bar_tile(health, "body"), tile_box(0.40625, 0.375, t))
    put(atlas, bar_tile(health, "end"), tile_box(0.5625, 0.3125, t))
    put(atlas, bar_tile(infect, "start"), tile_box(0.375, 0.34375, t))
    put(atlas, bar_tile(infect, "body"), tile_box(0.40625, 0.34375, t))
    put(atlas, bar_tile(infect, "end"), tile_box(0.59375, 0.3125, t))
    put(atlas, frame_tile("start", (200, 30, 30, 255)), tile_box(0.5625, 0.375, t))
    put(atlas, frame_tile("start", (90, 200, 60, 255)), tile_box(0.5625, 0.34375, t))
    put(atlas, frame_tile("mid", None), tile_box(0.5625, 0.28125, t))
    put(atlas, frame_tile("end", None), tile_box(0.59375, 0.28125, t))

    filler, emblem = paint_hud_strip()
    put(atlas, filler, tile_box(0.5, 0.1875, 0.0625))
    for img, (u, v) in zip(emblem, ((0.1875, 0.125), (0.1875, 0.0625), (0.5625, 0.25), (0.5625, 0.1875))):
        put(atlas, img, tile_box(u, v, 0.0625))

    for name, box in BACKGROUND_TILES.items():
        put(atlas, paint_background_tile(name), box)
    return atlas
