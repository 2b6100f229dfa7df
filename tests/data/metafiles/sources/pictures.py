#!/usr/bin/env python3
# Writes pictures.emf: pictures placed as few producers place them, in a
# drawing of 1,100 x 800 units (larger than the stage, so that the import
# fits it). Top left, a picture stretched under a world transform that
# turns it by 30 degrees; top middle, one under a world transform that
# shears it; bottom left, a copy onto a parallelogram (PLGBLT) with a mask
# of one bit a pixel; bottom middle, a masked copy (MASKBLT) that copies
# where its mask is 1 and keeps what is below where it is 0, over a green
# rectangle; right, an ellipse under a clipping path of 1,156 squares (more
# points than one shape holds); black squares mark the corners. Each
# picture is a grid of 4 x 4 cells of one colour each, and each mask a grid
# of cells too. Each record is written from its layout in the metafile
# format, with the helpers of curves.py; nothing here reads or runs the
# program.
#
# With it it writes pictures-plain.emf, the same picture in records the
# renderers at hand draw right, for the reference picture: each cell of a
# picture that shows as a polygon of its colour on the cell's place (worked
# out here from the records' geometry), and the ellipse as the ellipse
# drawn again under an IntersectClipRect of each square.
#
#     python3 pictures.py OUTDIR
import math
import struct
import sys

from curves import emf_file, emr, rgb

# The cells' colours, row by row from the top.
COLOURS = [
    [(255, 0, 0), (255, 128, 0), (255, 255, 0), (128, 255, 0)],
    [(0, 160, 0), (0, 200, 200), (0, 128, 255), (0, 0, 255)],
    [(128, 0, 255), (255, 0, 255), (255, 0, 128), (128, 64, 0)],
    [(64, 64, 64), (160, 160, 160), (0, 80, 80), (80, 0, 80)],
]
CHECKER = [[(i + j) % 2 == 0 for i in range(4)] for j in range(4)]


def box(l, t, r, b):
    return struct.pack("<4i", l, t, r, b)


def bitmap(cell):
    # 4 x 4 cells of cell x cell pixels, 24 bits, rows bottom up.
    size = 4 * cell
    bits = b""
    for y in reversed(range(size)):
        row = b"".join(bytes(COLOURS[y // cell][x // cell][::-1]) for x in range(size))
        bits += row + b"\0" * (-len(row) % 4)
    bmi = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(bits), 0, 0, 0, 0)
    return bmi, bits


def mask(cell, shown):
    # 4 x 4 cells of one bit a pixel, rows bottom up, 1 where shown.
    size = 4 * cell
    bits = b""
    for y in reversed(range(size)):
        row = 0
        for x in range(size):
            row = row << 1 | (1 if shown[y // cell][x // cell] else 0)
        stride = (size + 31) // 32 * 4
        bits += (row << (stride * 8 - size)).to_bytes(stride, "big")
    bmi = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 1, 0, len(bits), 0, 0, 2, 0)
    bmi += struct.pack("<II", 0x000000, 0xFFFFFF)
    return bmi, bits


def stretched(x, y, w, h, cell):
    bmi, bits = bitmap(cell)
    fixed = 80
    body = box(0, 0, 0, 0) + struct.pack("<iiiiii", x, y, 0, 0, 4 * cell, 4 * cell)
    body += struct.pack("<IIIIIIii", fixed, len(bmi), fixed + len(bmi), len(bits), 0, 0x00CC0020, w, h)
    return emr(81, body + bmi + bits)


IDENTITY = struct.pack("<6f", 1, 0, 0, 1, 0, 0)


def plg_blt(corners, cell, shown):
    bmi, bits = bitmap(cell)
    mbmi, mbits = mask(cell, shown)
    fixed = 140
    body = box(0, 0, 0, 0) + b"".join(struct.pack("<ii", *p) for p in corners)
    body += struct.pack("<iiii", 0, 0, 4 * cell, 4 * cell) + IDENTITY + struct.pack("<II", 0, 0)
    body += struct.pack("<IIII", fixed, len(bmi), fixed + len(bmi), len(bits))
    at = fixed + len(bmi) + len(bits)
    body += struct.pack("<iiIIIII", 0, 0, 0, at, len(mbmi), at + len(mbmi), len(mbits))
    return emr(79, body + bmi + bits + mbmi + mbits)


def mask_blt(x, y, cell, shown):
    bmi, bits = bitmap(cell)
    mbmi, mbits = mask(cell, shown)
    fixed = 128
    size = 4 * cell
    body = box(0, 0, 0, 0) + struct.pack("<iiiiI", x, y, size, size, 0xAACC0020)
    body += struct.pack("<ii", 0, 0) + IDENTITY + struct.pack("<II", 0, 0)
    body += struct.pack("<IIII", fixed, len(bmi), fixed + len(bmi), len(bits))
    at = fixed + len(bmi) + len(bits)
    body += struct.pack("<iiIIIII", 0, 0, 0, at, len(mbmi), at + len(mbmi), len(mbits))
    return emr(78, body + bmi + bits + mbmi + mbits)


def polygon(points):
    return emr(3, box(0, 0, 0, 0) + struct.pack("<I", len(points))
               + b"".join(struct.pack("<ii", round(p[0]), round(p[1])) for p in points))


def cells_as_polygons(corner, across, down, shown, brush):
    # Each cell that shows as a polygon of its colour on the parallelogram.
    out = []
    for j in range(4):
        for i in range(4):
            if not shown[j][i]:
                continue
            def at(u, v):
                return (corner[0] + (across[0] - corner[0]) * u + (down[0] - corner[0]) * v,
                        corner[1] + (across[1] - corner[1]) * u + (down[1] - corner[1]) * v)
            out += brush(COLOURS[j][i])
            out.append(polygon([at(i / 4, j / 4), at((i + 1) / 4, j / 4), at((i + 1) / 4, (j + 1) / 4),
                                at(i / 4, (j + 1) / 4)]))
    return out


def records(plain=False):
    r = []
    save, restore = emr(33, b""), emr(34, struct.pack("<i", -1))
    select = lambda i: emr(37, struct.pack("<I", i))
    brushes = [0]

    def brush(c):
        # A new solid brush of the colour, selected (the one before it
        # deleted).
        brushes[0] += 1
        index = 2 + brushes[0] % 2
        return [select(0x80000000), emr(40, struct.pack("<I", index)),
                emr(39, struct.pack("<IIII", index, 0, rgb(*c), 0)), select(index)]

    r.append(emr(17, struct.pack("<I", 1)))                    # SETMAPMODE MM_TEXT
    r.append(emr(18, struct.pack("<I", 1)))                    # SETBKMODE transparent
    r.append(emr(38, struct.pack("<IIiiI", 1, 5, 0, 0, 0)))    # a null pen
    r.append(select(1))
    r += brush((0, 0, 0))
    for x, y in ((0, 0), (1080, 0), (0, 780), (1080, 780)):
        r.append(emr(43, box(x, y, x + 20, y + 20)))

    # Top left: turned by 30 degrees about its corner, put at (150, 60).
    c, s = math.cos(math.pi / 6), math.sin(math.pi / 6)
    turn = (c, s, -s, c, 150, 60)
    # Top middle: sheared, put at (520, 60).
    shear = (1, 0, 0.5, 1, 520, 60)
    for xf, (w, h) in ((turn, (240, 240)), (shear, (240, 200))):
        if plain:
            def mapped(x, y):
                return (xf[0] * x + xf[2] * y + xf[4], xf[1] * x + xf[3] * y + xf[5])
            r += cells_as_polygons(mapped(0, 0), mapped(w, 0), mapped(0, h), [[True] * 4] * 4, brush)
        else:
            r.append(save)
            r.append(emr(35, struct.pack("<6f", *xf)))
            r.append(stretched(0, 0, w, h, 2))
            r.append(restore)

    # Bottom left: onto a parallelogram, a checkered mask.
    corners = [(140, 420), (400, 480), (80, 700)]
    if plain:
        r += cells_as_polygons(corners[0], corners[1], corners[2], CHECKER, brush)
    else:
        r.append(plg_blt(corners, 4, CHECKER))

    # Bottom middle: a green rectangle, a masked copy over it that keeps
    # the rectangle where its mask is 0 (the other checker).
    other = [[not v for v in row] for row in CHECKER]
    r += brush((0, 128, 0))
    r.append(emr(43, box(480, 460, 760, 740)))
    if plain:
        r += cells_as_polygons((520, 500), (720, 500), (520, 700), other, brush)
    else:
        r.append(mask_blt(520, 500, 50, other))

    # Right: an ellipse in 1,156 squares.
    squares = [(866 + 6 * i, 150 + 6 * j, 870 + 6 * i, 154 + 6 * j) for j in range(34) for i in range(34)]
    r += brush((200, 0, 160))
    if plain:
        for q in squares:
            r.append(save)
            r.append(emr(30, box(*q)))                        # INTERSECTCLIPRECT
            r.append(emr(42, box(860, 140, 1075, 355)))
            r.append(restore)
    else:
        r.append(save)
        r.append(emr(59, b""))                                 # BEGINPATH
        counts = b"".join(struct.pack("<I", 4) for _ in squares)
        points = b"".join(struct.pack("<8i", q[0], q[1], q[2], q[1], q[2], q[3], q[0], q[3]) for q in squares)
        r.append(emr(8, box(0, 0, 0, 0) + struct.pack("<II", len(squares), 4 * len(squares)) + counts + points))
        r.append(emr(60, b""))                                 # ENDPATH
        r.append(emr(67, struct.pack("<I", 5)))                # SELECTCLIPPATH RGN_COPY
        r.append(emr(42, box(860, 140, 1075, 355)))
        r.append(restore)
    return r


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(out + "/pictures.emf", "wb") as f:
        f.write(emf_file(records(), 1100, 800))
    with open(out + "/pictures-plain.emf", "wb") as f:
        f.write(emf_file(records(plain=True), 1100, 800))
