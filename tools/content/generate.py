#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every file of the game's data/ folder (fonts aside) from the sources in tools/content:
# the sprite atlas, the title and sky pictures, the maps with their models, the sounds, the
# default configuration and the desktop icon at each size (data/icons, installed apart).
#
# Usage (from anywhere): tools/content/generate.py [--only atlas,pictures,maps,sounds,config,icons]
#                        [--out DIR] [--preview DIR] [--mapmaker PROGRAM]
# --out writes the files under DIR instead of the repository's data/ folder (the content test
# uses it to prove the committed files are what the sources make).
# --preview also writes enlarged views of the atlas and the title into DIR (not part of the
# game; tools/content/preview.py shows a map as the game frames it).
# The maps are made from the layouts in tools/content/levels/ by the game's own map maker,
# ghoulmarch-mapmaker (by default build/bin/ghoulmarch-mapmaker: build it first), the one that
# players use too. Needs Debian's python3-pil, python3-numpy and vorbis-tools; the output is the
# same byte for byte on every run.

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from PIL import Image  # noqa: E402

import atlas  # noqa: E402
import icon  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402

FONT = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf"
LEVELS = ["untitled", "catacombs", "chapel"]

CONFIG = ("\r\nconfig_vars {\r\n\r\n\tres_bits = 32\r\n\tres_x = 800\r\n\tres_y = 600\r\n"
          "\tfullscreen = \"NO\"\r\n\tframe_cap = 0\r\n\tdifficulty = \"med\"\r\n\tmusicvol = 255\r\n"
          "\tsoundfxvol = 255\r\n\r\n}\r\n")


OUT = os.path.join(ROOT, "data")


def data(*parts):
    return os.path.join(OUT, *parts)


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="latin-1", newline="") as f:
        f.write(text)


def make_maps(mapmaker):
    """Each layout of tools/content/levels made into data/maps by the map maker, the files
    naming each other as data/maps/NAME."""
    if not os.access(mapmaker, os.X_OK):
        sys.exit("generate.py: the map maker %s is not there; build it (cmake --build build "
                 "--target ghoulmarch-mapmaker) or name it with --mapmaker" % mapmaker)
    for name in LEVELS:
        layout = os.path.join(HERE, "levels", name + ".txt")
        done = subprocess.run([mapmaker, layout, "-o", data("maps"), "--map-folder", "data/maps"],
                              stdout=subprocess.DEVNULL)
        if done.returncode != 0:
            sys.exit("generate.py: the map maker refused %s" % layout)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--only", default="atlas,pictures,maps,sounds,config,icons")
    ap.add_argument("--preview", default="")
    ap.add_argument("--out", default="")
    ap.add_argument("--mapmaker", default=os.path.join(ROOT, "build", "bin", "ghoulmarch-mapmaker"))
    args = ap.parse_args()
    global OUT
    if args.out:
        OUT = os.path.abspath(args.out)
    parts = set(args.only.split(","))

    if "atlas" in parts:
        img = atlas.paint_atlas()
        save_png(img, data("maps", "tiles.png"))
        if args.preview:
            bg = Image.new("RGBA", img.size, (70, 70, 80, 255))
            bg.alpha_composite(img)
            bg.resize((img.size[0] * 2, img.size[1] * 2), Image.NEAREST).save(
                os.path.join(args.preview, "atlas.png"))
    if "pictures" in parts:
        title = pictures.paint_title(FONT)
        save_png(title, data("images", "title.png"))
        sky = pictures.paint_sky()
        save_png(sky, data("images", "sky.png"))
        if args.preview:
            title.resize((1024, 768), Image.LANCZOS).save(os.path.join(args.preview, "title.png"))
            sky.resize((512, 384), Image.LANCZOS).save(os.path.join(args.preview, "sky.png"))
    if "maps" in parts:
        make_maps(os.path.abspath(args.mapmaker))
    if "sounds" in parts:
        sounds.make_sounds(data("sounds"))
    if "config" in parts:
        write_text(data("config.default.eff"), CONFIG)
    if "icons" in parts:
        head = icon.paint_head()
        for size in icon.SIZES:
            save_png(icon.paint_icon(size, head), data("icons", "ghoulmarch-%d.png" % size))


if __name__ == "__main__":
    main()
