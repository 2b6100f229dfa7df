#!/usr/bin/env python3
# Writes plus-shapes.emf: EMF+ records alone (its EMF+ header says so) of
# what no program at hand writes: a pie filled and one drawn (its
# rectangle of 16-bit integers, flag C), an arc, a cardinal curve drawn
# over three of its four segments (its first segment and count given),
# a closed one filled and one drawn, each of a tension of its own, a
# rectangle filled by a texture brush (4 x 4 pixels scaled by its
# transform, every other copy flipped along x), a triangle filled by a
# path gradient that follows its boundary, its blend factors holding the
# centre colour back, and a picture of 48 x 36 pixels whose image object
# is continued over three records (flag C, each with the object's whole
# size). Wine's GDI+ writes the pies, arcs and curves as paths and writes
# nothing for a texture's fill or a filled pie, and it writes every object
# in one record. Each record is written from its layout in the metafile
# formats, with the helpers of curves.py and plus.py; nothing here reads or
# runs the program.
#
# With it it writes plus-shapes.svg, the same drawing in SVG, for the
# reference picture (rsvg-convert plus-shapes.svg -o
# hand-plus-shapes.emf.png): LibreOffice draws neither texture brushes nor
# path gradients along their boundary.
#
#     python3 plus-shapes.py OUTDIR
import math
import os
import struct
import sys

from curves import emf_file
from plus import VERSION, fl, pen, plus_comment

RED, GREEN, BLUE, ORANGE = 0xFFE02020, 0xFF008000, 0xFF2040C0, 0xFFF09020


def css(argb):
    return "#%06x" % (argb & 0xFFFFFF)


# The pies and the arc: rectangle, start and sweep in degrees, clockwise
# on the screen from the x axis to where the ray from the centre meets
# the ellipse.
FILLED_PIE = ((10, 10, 120, 90), 30, 240)
ARC = ((140, 10, 120, 90), 200, 250)
DRAWN_PIE = ((270, 10, 120, 90), -60, 100)

WAVE = [(10, 170), (50, 120), (90, 170), (130, 120), (170, 170)]
WAVE_TENSION, WAVE_FIRST, WAVE_SEGMENTS = 0.8, 1, 3
BLOB = [(200, 120), (280, 130), (260, 190), (190, 180)]
BLOB_TENSION = 0.6
LOOP = [(320, 120), (390, 150), (330, 190)]
LOOP_TENSION = 1.0

# The texture: 4 x 4 pixels (rows of red and white, then blue and
# yellow, each two wide), six units a pixel, flipped along x every other
# copy, over a rectangle.
TEXTURE = [[0xFFFF0000, 0xFFFF0000, 0xFFFFFFFF, 0xFF00C000]] * 2 + [[0xFF0000FF, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFF00]] * 2
TEXTURE_SCALE = 6
TEXTURE_RECT = (200, 205, 110, 80)

# The path gradient: a triangle, its centre, white at the centre, dark
# red at the boundary, the share of the centre colour 0 at the boundary,
# 0.2 halfway and 1 at the centre.
TRIANGLE = [(20, 210), (140, 210), (80, 290)]
CENTRE = (80, 237)
CENTRE_COLOUR, EDGE_COLOUR = 0xFFFFFFFF, 0xFF800000
BLEND = [(0.0, 0.0), (0.5, 0.2), (1.0, 1.0)]

# The picture: 4 x 3 cells of 12 x 12 pixels, at one pixel a unit.
CELLS = [[0xFF2080E0, 0xFFE0E020, 0xFF20A040, 0xFFA02080],
         [0xFF000000, 0xFFFFFFFF, 0xFFE06000, 0xFF00A0A0],
         [0xFF808080, 0xFFC04040, 0xFF4040C0, 0xFF60C060]]
PICTURE_AT = (330, 215)


def ray_point(rect, degrees):
    x, y, w, h = rect
    a, b = w / 2, h / 2
    t = math.radians(degrees)
    c, s = math.cos(t), math.sin(t)
    k = a * b / math.hypot(b * c, a * s)
    return x + a + k * c, y + b + k * s


def arc_path(rect, start, sweep, pie):
    x, y, w, h = rect
    p0 = ray_point(rect, start)
    p1 = ray_point(rect, start + sweep)
    large = 1 if abs(sweep) > 180 else 0
    d = "M%.3f,%.3f A%.3f,%.3f 0 %d %d %.3f,%.3f" % (p0[0], p0[1], w / 2, h / 2, large, 1 if sweep > 0 else 0, p1[0], p1[1])
    if pie:
        d += " L%.3f,%.3f Z" % (x + w / 2, y + h / 2)
    return d


def cardinal(points, tension, closed, first, count):
    n = len(points)

    def at(i):
        return points[i % n] if closed else points[min(max(i, 0), n - 1)]

    k = tension / 3
    d = "M%.3f,%.3f" % at(first)
    for i in range(first, first + count):
        a, b, c, e = at(i - 1), at(i), at(i + 1), at(i + 2)
        d += " C%.3f,%.3f %.3f,%.3f %.3f,%.3f" % (b[0] + k * (c[0] - a[0]), b[1] + k * (c[1] - a[1]),
                                                 c[0] - k * (e[0] - b[0]), c[1] - k * (e[1] - b[1]), c[0], c[1])
    return d + (" Z" if closed else "")


def points_data(points):
    return struct.pack("<I", len(points)) + b"".join(fl(x, y) for x, y in points)


def bitmap_image(rows):
    # An image object: a bitmap of 32 bits a pixel (ARGB), top row first.
    h, w = len(rows), len(rows[0])
    pixels = b"".join(struct.pack("<I", p) for row in rows for p in row)
    return struct.pack("<IIiiiII", VERSION, 1, w, h, 4 * w, 0x0026200A, 0) + pixels


def picture_rows():
    return [[CELLS[y // 12][x // 12] for x in range(48)] for y in range(36)]


def blend_colour(share):
    out = 0
    for shift in (0, 8, 16, 24):
        a, b = EDGE_COLOUR >> shift & 0xFF, CENTRE_COLOUR >> shift & 0xFF
        out |= int(round(a + (b - a) * share)) << shift
    return out


def share_at(t):
    for (p0, f0), (p1, f1) in zip(BLEND, BLEND[1:]):
        if t <= p1:
            return f0 + (f1 - f0) * (t - p0) / (p1 - p0)
    return BLEND[-1][1]


def records():
    r = [plus_comment([(0x4001, 0, struct.pack("<IIII", VERSION, 1, 96, 96))])]
    blue, green = pen(4, 2, BLUE), pen(5, 2, GREEN)
    (fx, fy, fw, fh), fs, fsw = FILLED_PIE
    (ax, ay, aw, ah), ast, asw = ARC
    (px, py, pw, ph), ps, psw = DRAWN_PIE
    r.append(plus_comment([
        (0x4008, 0x0200, blue),
        (0x4008, 0x0201, green),
        (0x4010, 0x8000, struct.pack("<I", RED) + fl(fs, fsw, fx, fy, fw, fh)),
        (0x4012, 0x0001, fl(ast, asw, ax, ay, aw, ah)),
        (0x4011, 0x4000, fl(ps, psw) + struct.pack("<4h", px, py, pw, ph)),
        (0x4018, 0x0001, fl(WAVE_TENSION) + struct.pack("<II", WAVE_FIRST, WAVE_SEGMENTS) + points_data(WAVE)),
        (0x4016, 0x8000, struct.pack("<I", ORANGE) + fl(BLOB_TENSION) + points_data(BLOB)),
        (0x4017, 0x0000, fl(LOOP_TENSION) + points_data(LOOP)),
    ]))
    # The texture brush (2): flags (a transform), wrap mode 1 (flipped
    # along x), the transform, then the image object.
    texture = struct.pack("<IIII", VERSION, 2, 0x02, 1) + fl(TEXTURE_SCALE, 0, 0, TEXTURE_SCALE, 0, 0)
    texture += bitmap_image(TEXTURE)
    # The path gradient brush (3): flags (blend factors), wrap mode 4
    # (clamped), centre colour and point, one surrounding colour, the
    # boundary's points, then the blend's positions and factors.
    gradient = struct.pack("<IIIII", VERSION, 3, 0x08, 4, CENTRE_COLOUR) + fl(*CENTRE)
    gradient += struct.pack("<II", 1, EDGE_COLOUR) + points_data(TRIANGLE)
    gradient += struct.pack("<I", len(BLEND)) + fl(*[p for p, _ in BLEND]) + fl(*[f for _, f in BLEND])
    tx, ty, tw, th = TEXTURE_RECT
    r.append(plus_comment([
        (0x4008, 0x0102, texture),
        (0x400A, 0x0002, struct.pack("<II", 2, 1) + fl(tx, ty, tw, th)),
        (0x4008, 0x0103, gradient),
        (0x400C, 0x0000, struct.pack("<I", 3) + points_data(TRIANGLE)),
    ]))
    # The picture's image object (4), its data in three parts, each record
    # with the flag C and the whole size before its part (the last too, as
    # GDI+ writes them), then drawn at one pixel a unit (DrawImage: the
    # attributes, the source unit and rectangle, the destination).
    image = bitmap_image(picture_rows())
    third = (len(image) // 3 + 3) // 4 * 4
    parts = [image[:third], image[third:2 * third], image[2 * third:]]
    for part in parts:
        r.append(plus_comment([(0x4008, 0x8504, struct.pack("<I", len(image)) + part)]))
    r.append(plus_comment([
        (0x401A, 0x0004, struct.pack("<II", 0xFFFFFFFF, 2) + fl(0, 0, 48, 36) + fl(PICTURE_AT[0], PICTURE_AT[1], 48, 36)),
        (0x4002, 0, b""),
    ]))
    return r


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">',
           '<rect width="400" height="300" fill="white"/>',
           '<path d="%s" fill="%s"/>' % (arc_path(*FILLED_PIE, True), css(RED)),
           '<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (arc_path(*ARC, False), css(GREEN)),
           '<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (arc_path(*DRAWN_PIE, True), css(BLUE)),
           '<path d="%s" fill="none" stroke="%s" stroke-width="5"/>'
           % (cardinal(WAVE, WAVE_TENSION, False, WAVE_FIRST, WAVE_SEGMENTS), css(GREEN)),
           '<path d="%s" fill="%s"/>' % (cardinal(BLOB, BLOB_TENSION, True, 0, len(BLOB)), css(ORANGE)),
           '<path d="%s" fill="none" stroke="%s" stroke-width="4"/>'
           % (cardinal(LOOP, LOOP_TENSION, True, 0, len(LOOP)), css(BLUE))]
    # The texture, a square each of its pixels where the rectangle shows it.
    tx, ty, tw, th = TEXTURE_RECT
    s = TEXTURE_SCALE
    for row in range(int(ty // s), int(math.ceil((ty + th) / s))):
        for col in range(int(tx // s), int(math.ceil((tx + tw) / s))):
            u = col % 4 if (col // 4) % 2 == 0 else 3 - col % 4
            colour = TEXTURE[row % 4][u]
            x0, y0 = max(col * s, tx), max(row * s, ty)
            x1, y1 = min(col * s + s, tx + tw), min(row * s + s, ty + th)
            out.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x0, y0, x1 - x0, y1 - y0, css(colour)))
    # The path gradient: 64 rings of the triangle shrunk towards the centre.
    for k in range(64):
        scale = 1 - k / 64
        points = " ".join("%.3f,%.3f" % (CENTRE[0] + scale * (x - CENTRE[0]), CENTRE[1] + scale * (y - CENTRE[1]))
                          for x, y in TRIANGLE)
        out.append('<polygon points="%s" fill="%s"/>' % (points, css(blend_colour(share_at((k + 0.5) / 64)))))
    for j, line in enumerate(CELLS):
        for i, colour in enumerate(line):
            out.append('<rect x="%d" y="%d" width="12" height="12" fill="%s"/>'
                       % (PICTURE_AT[0] + 12 * i, PICTURE_AT[1] + 12 * j, css(colour)))
    out.append('</svg>')
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(outdir, "plus-shapes.emf"), "wb") as f:
        f.write(emf_file(records(), 400, 300))
    with open(os.path.join(outdir, "plus-shapes.svg"), "w") as f:
        f.write(svg())
