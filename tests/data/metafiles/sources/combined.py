#!/usr/bin/env python3
# Writes combined.emf: clips combined as few producers write them. Top
# left, a rectangle in the union of two triangular clipping paths; top
# middle, one in either of two triangles but not both; bottom left, one in
# a triangular path joined by its union to a region rectangle; bottom
# middle, one less a rectangle excluded under a world transform that turns
# it by 45 degrees; top right, an ellipse in a region of 272 squares; bottom
# right, a picture of four colours in a region of two rectangles, placed by
# the invisible rectangle after it. Each record is written from its layout
# in the metafile format, with the helpers of curves.py; nothing here reads
# or runs the program.
#
# With it it writes combined-plain.emf, the same picture in records the
# renderers at hand draw right, for the reference picture: each combined
# clip as the polygons it leaves (worked out here by hand), the turned hole
# as a poly-polygon under the alternate fill, each region as the drawing
# record repeated under an IntersectClipRect of each of its rectangles.
#
#     python3 combined.py OUTDIR
import math
import struct
import sys

from curves import emf_file, emr, rgb


def box(l, t, r, b):
    return struct.pack("<4i", l, t, r, b)


def polygon(points):
    return emr(3, box(0, 0, 0, 0) + struct.pack("<I", len(points))
               + b"".join(struct.pack("<ii", *p) for p in points))


def poly_polygon(polygons):
    counts = b"".join(struct.pack("<I", len(p)) for p in polygons)
    points = b"".join(struct.pack("<ii", *q) for p in polygons for q in p)
    return emr(8, box(0, 0, 0, 0) + struct.pack("<II", len(polygons), sum(len(p) for p in polygons))
               + counts + points)


def clip_path(points, mode):
    return [emr(59, b""), polygon(points), emr(60, b""), emr(67, struct.pack("<I", mode))]


def region(mode, rects):
    data = struct.pack("<IIII4i", 32, 1, len(rects), 16 * len(rects),
                       min(r[0] for r in rects), min(r[1] for r in rects),
                       max(r[2] for r in rects), max(r[3] for r in rects))
    data += b"".join(struct.pack("<4i", *r) for r in rects)
    return emr(75, struct.pack("<II", len(data), mode) + data)


def picture(x, y, w, h):
    # STRETCHDIBITS of a picture as large as it is drawn, 24 bits, rows
    # bottom-up: red and green below, blue and yellow above.
    bits = b""
    for j in range(h):
        upper = j >= h // 2
        left, right = ((0, 0, 255), (255, 255, 0)) if upper else ((255, 0, 0), (0, 255, 0))
        row = b"".join(bytes(c[::-1]) for c in (right if i >= w // 2 else left for i in range(w)))
        bits += row + b"\0" * (-len(row) % 4)
    bmi = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(bits), 0, 0, 0, 0)
    fixed = 80
    body = box(x, y, x + w, y + h) + struct.pack("<iiiiii", x, y, 0, 0, w, h)
    body += struct.pack("<IIIIIIii", fixed, len(bmi), fixed + len(bmi), len(bits), 0, 0x00CC0020, w, h)
    return emr(81, body + bmi + bits)


def records(plain=False):
    r = []
    save, restore = emr(33, b""), emr(34, struct.pack("<i", -1))
    select = lambda i: emr(37, struct.pack("<I", i))
    brush = lambda i, c: emr(39, struct.pack("<IIII", i, 0, c, 0))
    r.append(emr(17, struct.pack("<I", 1)))                    # SETMAPMODE MM_TEXT
    r.append(emr(18, struct.pack("<I", 1)))                    # SETBKMODE transparent
    r.append(emr(38, struct.pack("<IIiiI", 1, 5, 0, 0, 0)))    # a null pen
    r.append(select(1))
    for i, c in enumerate((rgb(0, 0, 255), rgb(255, 0, 0), rgb(0, 128, 0), rgb(255, 165, 0), rgb(128, 0, 128))):
        r.append(brush(2 + i, c))

    def clipped(rects, drawing):
        for rect in rects:
            r.append(save)
            r.append(emr(30, box(*rect)))                     # INTERSECTCLIPRECT
            r.extend(drawing)
            r.append(restore)

    # Top left: the union of two triangles.
    r.append(select(2))
    if plain:
        r.append(polygon([(10, 10), (190, 10), (10, 190)]))
        r.append(polygon([(190, 190), (100, 190), (190, 100)]))
    else:
        r.append(save)
        r.extend(clip_path([(10, 10), (190, 10), (10, 190)], 5))
        r.extend(clip_path([(190, 190), (100, 190), (190, 100)], 2))   # RGN_OR
        r.append(emr(43, box(10, 10, 190, 190)))
        r.append(restore)
    # Top middle: either triangle but not both.
    r.append(select(3))
    if plain:
        r.append(polygon([(210, 10), (300, 100), (210, 190)]))
        r.append(polygon([(390, 10), (390, 190), (300, 100)]))
    else:
        r.append(save)
        r.extend(clip_path([(210, 10), (390, 10), (210, 190)], 5))
        r.extend(clip_path([(210, 10), (390, 10), (390, 190)], 3))     # RGN_XOR
        r.append(emr(43, box(210, 10, 390, 190)))
        r.append(restore)
    # Bottom left: a path joined to a region rectangle.
    r.append(select(4))
    if plain:
        r.append(polygon([(10, 210), (190, 210), (10, 390)]))
        r.append(emr(43, box(120, 320, 190, 390)))
    else:
        r.append(save)
        r.extend(clip_path([(10, 210), (190, 210), (10, 390)], 5))
        r.append(region(2, [(120, 320, 190, 390)]))           # RGN_OR
        r.append(emr(43, box(10, 210, 190, 390)))
        r.append(restore)
    # Bottom middle: a rectangle excluded under a turn of 45 degrees about
    # (300, 300).
    r.append(select(5))
    c = s = math.sqrt(0.5)
    half = 30 * math.sqrt(2)
    if plain:
        r.append(emr(19, struct.pack("<I", 1)))               # SETPOLYFILLMODE alternate
        diamond = [(300, round(300 - half)), (round(300 + half), 300), (300, round(300 + half)),
                   (round(300 - half), 300)]
        r.append(poly_polygon([[(210, 210), (390, 210), (390, 390), (210, 390)], diamond]))
    else:
        r.append(save)
        r.append(emr(35, struct.pack("<6f", c, s, -s, c, 300 - (300 * c - 300 * s), 300 - (300 * s + 300 * c))))
        r.append(emr(29, box(270, 270, 330, 330)))            # EXCLUDECLIPRECT
        r.append(emr(36, struct.pack("<6fI", 1, 0, 0, 1, 0, 0, 1)))    # MODIFYWORLDTRANSFORM identity
        r.append(emr(43, box(210, 210, 390, 390)))
        r.append(restore)
    # Top right: an ellipse in a region of 272 squares.
    r.append(select(6))
    squares = [(402 + 8 * i, 20 + 8 * j, 407 + 8 * i, 25 + 8 * j) for j in range(16) for i in range(17)]
    if plain:
        clipped(squares, [emr(42, box(398, 14, 540, 150))])
    else:
        r.append(save)
        r.append(region(5, squares))
        r.append(emr(42, box(398, 14, 540, 150)))
        r.append(restore)
    # Bottom right: a picture in a region of two rectangles, then the
    # invisible rectangle that places it.
    halves = [(420, 230, 455, 310), (465, 230, 500, 310)]
    if plain:
        clipped(halves, [picture(420, 230, 80, 80)])
    else:
        r.append(save)
        r.append(region(5, halves))
        r.append(picture(420, 230, 80, 80))
        r.append(restore)
    r.append(select(0x80000008))                              # the null pen
    r.append(select(0x80000005))                              # the null brush
    r.append(emr(43, box(420, 230, 422, 232)))
    return r


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(out + "/combined.emf", "wb") as f:
        f.write(emf_file(records(), 545, 400))
    with open(out + "/combined-plain.emf", "wb") as f:
        f.write(emf_file(records(plain=True), 545, 400))
