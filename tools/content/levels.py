# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the readable level layouts (tools/content/levels/*.txt) into the game's map files: the
# map document (.eff), the line-map model whose edges are the collision lines, and the textured
# background model with its material library.
#
# Interface: build_level(layout_path) -> (Layout, {file name: text}) for the four files of one
# map, and parse_layout(path) -> Layout. A layout is a grid of 0.1-unit cells (row 0 on top) plus
# a few header lines; see tools/content/levels/README for the characters. Mistakes in a layout
# (a marker in mid-air, a zone hanging over a gap, a dialog line without three parts) stop the
# build with a message naming the map and the cell.

import os

from atlas import ATLAS, BACKGROUND_TILES

CELL = 0.1
FRONT_Z = 0.12    # front faces of solid ground, a little in front of the actors' plane
BACK_Z = -0.3     # the back wall behind the play area
BORDER = 14       # cells of rock around the grid in the background model only
FRAME_MARGIN = 0.25  # solid ground the camera may show beyond the rooms
HUD_COVER = 0.2     # the bottom of the view that the HUD panel hides

SOLID = {"#": "brick", "@": "rock", "%": "earth", "=": "plank", "o": "ossuary", "c": "chapel"}
PROPS = {"t": "tomb", "+": "cross", "i": "candles", "w": "window"}
MARKERS = set("PJHNGSCTVD")
VOID = "void"  # the untextured black behind a pit


class Layout:
    def __init__(self):
        self.name = ""
        self.header = {}
        self.zones = []      # (letter, count, rx, ry)
        self.npcs = []       # (marker, sprite)
        self.dialog_at = None
        self.lines = []
        self.grid = []

    @property
    def rows(self):
        return len(self.grid)

    @property
    def cols(self):
        return len(self.grid[0]) if self.grid else 0

    def bottom(self):
        return float(self.header.get("bottom", "0"))

    def cell_y(self, r):
        """y of the bottom edge of grid row r."""
        return round(self.bottom() + (self.rows - 1 - r) * CELL, 6)

    def at(self, c, r):
        if 0 <= r < self.rows and 0 <= c < self.cols:
            return self.grid[r][c]
        return "@"

    def solid(self, c, r):
        return self.at(c, r) in SOLID

    def find(self, ch):
        return [(c, r) for r in range(self.rows) for c in range(self.cols) if self.grid[r][c] == ch]


def parse_layout(path):
    lay = Layout()
    lay.name = os.path.splitext(os.path.basename(path))[0]
    in_grid = False
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if in_grid:
                if line.strip() == "end":
                    in_grid = False
                    continue
                lay.grid.append(line.rstrip())
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            word, _, rest = line.strip().partition(" ")
            rest = rest.strip()
            if word == "grid":
                in_grid = True
            elif word == "zone":
                letter, count, rx, ry = rest.split()
                lay.zones.append((letter, int(count), float(rx), float(ry)))
            elif word == "npc":
                marker, sprite = rest.split()
                lay.npcs.append((marker, sprite))
            elif word == "dialog":
                lay.dialog_at = rest
            elif word == "line":
                lay.lines.append(rest)
            else:
                lay.header[word] = rest
    width = max(len(r) for r in lay.grid)
    lay.grid = [r.ljust(width, "@") for r in lay.grid]
    return lay


def fmt(v):
    """A number as short decimal text, never "-0"."""
    v = round(v, 4)
    if v == 0:
        v = 0.0
    s = ("%.4f" % v).rstrip("0").rstrip(".")
    return s if s else "0"


# ---------------------------------------------------------------------------------------------
# Positions of things placed with marker characters.

def floor_below(lay, c, r):
    """Top y of the first solid cell below (c, r), or None when there is none."""
    for rr in range(r + 1, lay.rows):
        if lay.solid(c, rr):
            return round(lay.cell_y(rr) + CELL, 6)
    return None


def place(lay, c, r, lift, what):
    y = floor_below(lay, c, r)
    if y is None:
        raise ValueError("%s: %s at column %d row %d has no floor below" % (lay.name, what, c, r))
    if floor_below(lay, c, r) != lay.cell_y(r):
        raise ValueError("%s: %s at column %d row %d is not standing on a floor" % (lay.name, what, c, r))
    return ((c + 0.5) * CELL, y + lift)


def one(lay, ch, what):
    spots = lay.find(ch)
    if len(spots) != 1:
        raise ValueError("%s: expected one %s (%s), found %d" % (lay.name, what, ch, len(spots)))
    return spots[0]


# ---------------------------------------------------------------------------------------------
# The map document, written in the same canonical layout the game's writer uses.

class EffWriter:
    def __init__(self):
        self.out = []
        self.depth = 0
        self.closed = False

    def _line(self, text):
        self.out.append(text + "\r\n")

    def value(self, key, text):
        if self.closed:
            self._line("")
        self._line("\t" * self.depth + key + " = " + text)
        self.closed = False

    def string(self, key, text):
        self.value(key, '"' + text + '"')

    def open(self, name):
        self._line("")
        self._line("\t" * self.depth + name + " {")
        self._line("")
        self.depth += 1
        self.closed = False

    def close(self):
        self.depth -= 1
        self._line("")
        self._line("\t" * self.depth + "}")
        self.closed = True

    def text(self):
        return "".join(self.out)


def pos_text(p):
    return fmt(p[0]) + "," + fmt(p[1])


def map_document(lay, files):
    w = EffWriter()
    w.string("lineMap", files["lines"])
    w.string("background", files["model"])
    sky = lay.header.get("sky", "no").upper()
    pit = lay.header.get("pit", "no").upper()
    w.open("mapParam")
    w.string("sky", sky)
    w.string("pit", pit)
    w.close()

    c, r = one(lay, "P", "player start")
    w.open("player")
    w.string("position", pos_text(place(lay, c, r, 0.01, "player start")))
    w.close()

    w.open("camera")
    for key in ("limit_left", "limit_right", "limit_top", "limit_bottom", "center"):
        w.value(key, fmt(camera_limits(lay)[key]))
    w.close()

    w.open("zombieZones")
    w.value("numZones", str(len(lay.zones)))
    for n, (letter, count, rx, ry) in enumerate(lay.zones):
        zc, zr = one(lay, letter, "zone centre")
        x, y = place(lay, zc, zr, 0.05, "zone " + letter)
        check_zone_floor(lay, zc, zr, rx, letter)
        w.open("zone_%d" % n)
        w.value("numZombies", str(count))
        w.string("position", pos_text((x, y)))
        w.string("radius", pos_text((rx, ry)))
        w.close()
    w.close()

    w.open("npcs")
    w.value("numNpcs", str(len(lay.npcs)))
    for n, (marker, sprite) in enumerate(lay.npcs):
        nc, nr = one(lay, marker, "character")
        w.open("npc_%d" % n)
        w.string("position", pos_text(place(lay, nc, nr, 0.0, "character " + marker)))
        w.string("spriteIndex", sprite)
        w.close()
    w.close()

    if lay.find("V"):
        vc, vr = one(lay, "V", "boss")
        w.open("vexil")
        w.string("position", pos_text(place(lay, vc, vr, 0.01, "boss")))
        w.close()

    if lay.lines:
        dc, dr = one(lay, lay.dialog_at, "dialog trigger")
        w.open("dialog")
        w.value("numLines", str(len(lay.lines)))
        w.string("position", pos_text(place(lay, dc, dr, 0.0, "dialog trigger")))
        for n, text in enumerate(lay.lines):
            if text.count(",") != 2 or '"' in text:
                raise ValueError("%s: dialog line %d needs sprite,speaker,text" % (lay.name, n))
            w.string("line_%d" % n, text)
        w.close()

    if "next" in lay.header:
        jc, jr = one(lay, "J", "map jump")
        w.open("mapJump")
        w.string("filename", lay.header["next"])
        w.string("position", pos_text(place(lay, jc, jr, 0.005, "map jump")))
        w.close()

    w.open("powerUps")
    for count_key, item_key, ch in (("numNeedles", "needle_", "N"), ("numHealth", "health_", "H"),
                                    ("numGrenades", "grenade_", "G"), ("numShells", "shell_", "S")):
        spots = lay.find(ch)
        w.value(count_key, str(len(spots)))
        for n, (c, r) in enumerate(spots):
            w.string(item_key + str(n), pos_text(place(lay, c, r, 0.005, "power-up " + ch)))
    w.close()
    return w.text()


def check_zone_floor(lay, c, r, rx, letter):
    """Every zombie of a zone must land on the zone's own floor, not in a gap beside it."""
    y = floor_below(lay, c, r)
    x0 = (c + 0.5) * CELL - rx
    x1 = (c + 0.5) * CELL + rx
    for cc in range(int(x0 / CELL), int(x1 / CELL - 1e-9) + 1):
        if floor_below(lay, cc, r) != y or lay.solid(cc, r):
            raise ValueError("%s: zone %s reaches past its floor at column %d" % (lay.name, letter, cc))


def camera_limits(lay):
    """Frames the rooms: a 4:3 view (about 0.97 by 0.73 units either side at the game's camera
    distance) may show at most FRAME_MARGIN of solid ground beyond the open cells, so the view
    follows the hunter through the rooms instead of showing the rock around them. Where the open
    part is smaller than the view, the view stays centred on it."""
    center = float(lay.header.get("center", "10"))
    lift = center / 100.0
    # On a map with a deadly pit, the pits below the ground (y = 0) are no rooms: the view shows
    # their mouths, not their depths.
    pit = lay.header.get("pit", "no").lower() == "yes"
    open_cells = [(c, r) for r in range(lay.rows) for c in range(lay.cols)
                  if not lay.solid(c, r) and not (pit and lay.cell_y(r) + CELL <= 0.0)]
    x0 = min(c for c, _ in open_cells) * CELL - FRAME_MARGIN
    x1 = (max(c for c, _ in open_cells) + 1) * CELL + FRAME_MARGIN
    y0 = lay.cell_y(max(r for _, r in open_cells)) - FRAME_MARGIN - HUD_COVER
    y1 = lay.cell_y(min(r for _, r in open_cells)) + CELL + FRAME_MARGIN
    # never past the grid itself
    x0, x1 = max(x0, 0.0), min(x1, lay.cols * CELL)
    y0, y1 = max(y0, lay.bottom()), min(y1, lay.bottom() + lay.rows * CELL)
    left, right = x0 + 0.97, x1 - 0.97
    if left > right:
        left = right = (x0 + x1) / 2
    bottom, top = y0 + 0.73 + lift, y1 - 0.73 + lift
    if bottom > top:
        bottom = top = (y0 + y1) / 2 + lift
    return {"limit_left": left, "limit_right": right, "limit_top": top,
            "limit_bottom": bottom, "center": center}


# ---------------------------------------------------------------------------------------------
# The line map: one thin triangle per collision line. Each triangle's third corner points into
# the rock, so its two other edges slope and never collide; only the outline of the solid
# cells becomes floors, ceilings and walls, with no seams between neighbouring cells.

def outline_segments(lay):
    segs = []  # (x0, y0, x1, y1, inward dx, inward dy)
    R, C = lay.rows, lay.cols
    # horizontal edges: between row r-1 (above) and row r (below)
    for r in range(R + 1):
        y = lay.cell_y(r) + CELL if r < R else lay.cell_y(R - 1)
        for kind in ("floor", "ceiling"):
            run = None
            for c in range(C + 1):
                on = False
                if c < C:
                    above = lay.solid(c, r - 1) if r > 0 else False
                    below = lay.solid(c, r) if r < R else False
                    if r == 0 or r == R:
                        on = False
                    elif kind == "floor":
                        on = below and not above
                    else:
                        on = above and not below
                if on and run is None:
                    run = c
                elif not on and run is not None:
                    inward = -1 if kind == "floor" else 1
                    segs.append((run * CELL, y, c * CELL, y, 0, inward))
                    run = None
    # vertical edges: between column c-1 and column c
    for c in range(1, C):
        x = c * CELL
        for kind in ("left", "right"):
            run = None
            for r in range(R + 1):
                on = False
                if r < R:
                    a = lay.solid(c - 1, r)
                    b = lay.solid(c, r)
                    on = (b and not a) if kind == "left" else (a and not b)
                if on and run is None:
                    run = r
                elif not on and run is not None:
                    # Walls keep their full length: an actor that lands on a floor rests at
                    # least 0.01 above it, out of a wall's reach (0.005 past its end), so it
                    # can still walk off a ledge; and grenades and gibs, which touch the line
                    # map with one probe at their centre, find no gap at a wall's end.
                    top = lay.cell_y(run) + CELL
                    bot = lay.cell_y(r - 1)
                    if top - bot > 0.01:
                        inward = 1 if kind == "left" else -1
                        segs.append((x, round(bot, 6), x, round(top, 6), inward, 0))
                    run = None
    return segs


def line_map_obj(lay):
    segs = outline_segments(lay)
    out = ["# Collision lines of %s: each triangle's one straight edge is a floor, ceiling or wall\n" % lay.name]
    out.append("vt 0 0\nvn 0 -1 0\n")
    n = 0
    for (x0, y0, x1, y1, ix, iy) in segs:
        depth = 0.04
        mx, my = (x0 + x1) / 2 + ix * depth, (y0 + y1) / 2 + iy * depth
        for (x, y) in ((x0, y0), (x1, y1), (mx, my)):
            out.append("v %s 0 %s\n" % (fmt(x), fmt(y)))
        out.append("f %d/1/1 %d/1/1 %d/1/1\n" % (n + 1, n + 2, n + 3))
        n += 3
    return "".join(out), segs


# ---------------------------------------------------------------------------------------------
# The background model.

class ObjBuilder:
    def __init__(self):
        self.verts = {}
        self.vlist = []
        self.uvs = {}
        self.uvlist = []
        self.faces = {}  # material -> list of face lines
        self.normals = {"+x": (1, 0, 0), "-x": (-1, 0, 0), "+y": (0, 1, 0), "-y": (0, -1, 0),
                        "+z": (0, 0, 1), "-z": (0, 0, -1)}
        self.nindex = {k: i + 1 for i, k in enumerate(self.normals)}

    def v(self, x, y, z):
        key = (round(x, 4), round(y, 4), round(z, 4))
        if key not in self.verts:
            self.vlist.append(key)
            self.verts[key] = len(self.vlist)
        return self.verts[key]

    def vt(self, u, v):
        key = (round(u, 6), round(v, 6))
        if key not in self.uvs:
            self.uvlist.append(key)
            self.uvs[key] = len(self.uvlist)
        return self.uvs[key]

    def quad(self, material, corners, uvs, normal):
        """corners counter-clockwise seen from the side the normal points to."""
        n = self.nindex[normal]
        items = ["%d/%d/%d" % (self.v(*p), self.vt(*t), n) for p, t in zip(corners, uvs)]
        self.faces.setdefault(material, []).append("f " + " ".join(items) + "\n")

    def text(self, mtl_name, title):
        out = ["# Background model of %s, made by tools/content from its layout\n" % title,
               "mtllib %s\n" % mtl_name]
        for (x, y, z) in self.vlist:
            # the loader reads a file's (x, y, z) as (x, z, -y)
            out.append("v %s %s %s\n" % (fmt(x), fmt(-z), fmt(y)))
        for (u, v) in self.uvlist:
            out.append("vt %s %s\n" % (("%.6f" % u).rstrip("0").rstrip("."), ("%.6f" % v).rstrip("0").rstrip(".")))
        for (x, y, z) in self.normals.values():
            out.append("vn %s %s %s\n" % (fmt(x), fmt(-z), fmt(y)))
        for mat in material_order(self.faces):
            out.append("usemtl %s\n" % mat)
            out.extend(self.faces[mat])
        return "".join(out)


def tile_uv(tile, fx0, fy0, fx1, fy1):
    """Texture corners for the part (fx0..fx1, fy0..fy1, fractions, y up) of a background tile,
    pulled in by a quarter texel so nearest sampling never bleeds into the neighbour cell."""
    x, y, w, h = BACKGROUND_TILES[tile]
    e = 0.25
    u0 = (x + e + fx0 * (w - 2 * e)) / ATLAS
    u1 = (x + e + fx1 * (w - 2 * e)) / ATLAS
    v0 = 1 - (y + h - e - fy0 * (h - 2 * e)) / ATLAS
    v1 = 1 - (y + h - e - fy1 * (h - 2 * e)) / ATLAS
    return [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]


def cell_uv(tile, c, r, span=2):
    """Each tile covers span x span cells; a cell takes its share of the texture."""
    fx = (c % span) / span
    fy = ((span - 1 - r % span) % span) / span
    return tile_uv(tile, fx, fy, fx + 1 / span, fy + 1 / span)


def background_obj(lay):
    ob = ObjBuilder()
    sky = lay.header.get("sky", "no").lower() == "yes"
    backdrop = lay.header.get("backdrop", "backwall")
    R, C = lay.rows, lay.cols

    def material_of(c, r):
        ch = lay.at(c, r)
        tile = SOLID.get(ch, "rock")
        if tile == "earth" and sky and not lay.solid(c, r - 1) and r > 0:
            return "grass"  # grass only grows under the open sky
        return tile

    def solid_x(c, r):
        # outside the grid everything is rock, except the open sky above a sky map
        if r < 0 and sky:
            return False
        return lay.solid(c, r) if (0 <= c < C and 0 <= r < R) else True

    def mat_at(c, r):
        return material_of(c, r) if (0 <= c < C and 0 <= r < R) else "rock"

    lo_c, hi_c = -BORDER, C + BORDER
    lo_r = 0 if sky else -BORDER
    hi_r = R + BORDER
    if lay.header.get("pit", "no").lower() == "yes":
        hi_r = R  # the pit has no bottom; the model fades out below y = 0 instead
    for r in range(lo_r, hi_r):
        y0 = lay.cell_y(r)
        y1 = y0 + CELL
        for c in range(lo_c, hi_c):
            x0, x1 = c * CELL, (c + 1) * CELL
            if solid_x(c, r):
                mat = mat_at(c, r)
                block = [(c - c % 2 + i, r - r % 2 + j) for j in (0, 1) for i in (0, 1)]
                whole = all(solid_x(*b) and mat_at(*b) == mat and lo_r <= b[1] < hi_r for b in block)
                if not whole:
                    ob.quad(mat, [(x0, y0, FRONT_Z), (x1, y0, FRONT_Z), (x1, y1, FRONT_Z), (x0, y1, FRONT_Z)],
                            cell_uv(mat, c, r), "+z")
                elif (c % 2, r % 2) == (0, 0):
                    # a whole 2 x 2 block of one material takes the tile in one quad
                    by0 = lay.cell_y(r + 1)
                    ob.quad(mat, [(x0, by0, FRONT_Z), (x0 + 2 * CELL, by0, FRONT_Z),
                                  (x0 + 2 * CELL, y1, FRONT_Z), (x0, y1, FRONT_Z)],
                            tile_uv(mat, 0, 0, 1, 1), "+z")
                # faces towards open cells, so the ground reads as blocks in the tilted view
                if not solid_x(c, r - 1):
                    top_mat = mat
                    ob.quad(top_mat, [(x0, y1, FRONT_Z), (x1, y1, FRONT_Z), (x1, y1, BACK_Z), (x0, y1, BACK_Z)],
                            tile_uv(top_mat, 0, 0.75, 0.5, 1.0), "+y")
                if not solid_x(c, r + 1) and r + 1 < hi_r:
                    ob.quad(mat, [(x0, y0, BACK_Z), (x1, y0, BACK_Z), (x1, y0, FRONT_Z), (x0, y0, FRONT_Z)],
                            tile_uv(mat, 0, 0, 0.5, 0.25), "-y")
                if not solid_x(c - 1, r):
                    ob.quad(mat, [(x0, y0, BACK_Z), (x0, y0, FRONT_Z), (x0, y1, FRONT_Z), (x0, y1, BACK_Z)],
                            tile_uv(mat, 0, 0, 0.25, 0.5), "-x")
                if not solid_x(c + 1, r):
                    ob.quad(mat, [(x1, y0, FRONT_Z), (x1, y0, BACK_Z), (x1, y1, BACK_Z), (x1, y1, FRONT_Z)],
                            tile_uv(mat, 0, 0, 0.25, 0.5), "+x")
            else:
                ch = backdrop_char(lay, c, r)
                wall = None
                if ch == ":":
                    wall = "chapel"
                elif ch == ";":
                    wall = "ossuary"
                elif not sky:
                    wall = backdrop
                if wall:
                    ob.quad(wall, [(x0, y0, BACK_Z), (x1, y0, BACK_Z), (x1, y1, BACK_Z), (x0, y1, BACK_Z)],
                            cell_uv(wall, c, r), "+z")

    # With a deadly pit the game fades everything textured below y = 0 into the distance; an
    # untextured black wall behind it makes the ground and the pits fade into darkness rather
    # than into the sky picture.
    if lay.header.get("pit", "no").lower() == "yes":
        x0, x1 = lo_c * CELL, hi_c * CELL
        y0 = lay.bottom() - BORDER * CELL
        z = BACK_Z - 0.01
        ob.quad(VOID, [(x0, y0, z), (x1, y0, z), (x1, 0, z), (x0, 0, z)],
                [(0, 0), (0, 0), (0, 0), (0, 0)], "+z")

    # props stand on the floor a little behind the actors; the map jump gets a door
    for r in range(R):
        for c in range(C):
            ch = lay.at(c, r)
            prop = PROPS.get(ch)
            size, z = 0.2, -0.15
            if ch == "J":
                prop, size, z = "door", 0.3, -0.2
            if ch == "w":
                size, z = 0.3, BACK_Z + 0.01
            if not prop:
                continue
            cx = (c + 0.5) * CELL
            base = floor_below(lay, c, r)
            if base is None or ch == "w":
                base = lay.cell_y(r)
            ob.quad(prop, [(cx - size / 2, base, z), (cx + size / 2, base, z),
                           (cx + size / 2, base + size, z), (cx - size / 2, base + size, z)],
                    tile_uv(prop, 0, 0, 1, 1), "+z")
    return ob


def backdrop_char(lay, c, r):
    """What stands behind an open cell: markers and props take the wall of their neighbours."""
    for dc in (0, -1, 1, -2, 2, -3, 3):
        ch = lay.at(c + dc, r)
        if ch not in MARKERS and ch not in PROPS and not (ch.islower() and ch not in SOLID):
            return ch if ch not in SOLID else "."
    return "."


def material_order(materials):
    """The game draws a model material by material in library order, and faces fading towards
    the pit hide what is drawn behind them later: the opaque black void goes first."""
    return sorted(materials, key=lambda m: (m != VOID, m))


def material_library(lay, ob):
    out = ["# Materials of %s: all but the black void are cut from the sprite atlas\n" % lay.name]
    for mat in material_order(ob.faces):
        if mat == VOID:
            out.append("newmtl %s\nKd 0.02 0.01 0.02\nNs 0\nd 1\n" % mat)
        else:
            out.append("newmtl %s\nKd 1 1 1\nNs 0\nd 1\nmap_Kd tiles.png\n" % mat)
    return "".join(out)


def build_level(layout_path):
    lay = parse_layout(layout_path)
    base = "data/maps/" + lay.name
    files = {"lines": base + "_lines.obj", "model": base + ".obj"}
    lines_text, _ = line_map_obj(lay)
    ob = background_obj(lay)
    out = {
        lay.name + ".eff": map_document(lay, files),
        lay.name + "_lines.obj": lines_text,
        lay.name + ".obj": ob.text(lay.name + ".mtl", lay.header.get("title", lay.name)),
        lay.name + ".mtl": material_library(lay, ob),
    }
    return lay, out
