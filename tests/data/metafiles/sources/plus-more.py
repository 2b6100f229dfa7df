#!/usr/bin/env python3
# Writes plus-more.emf: EMF+ records alone (its EMF+ header says so) of
# what the other files lack: a clear of the whole picture, an infinite
# region less a rectangle filled within a clip rectangle, a star of one
# closed curve filled by the winding rule (its middle filled), a linear
# gradient of blend factors over three of its periods, every other one
# flipped (wrap mode 1), a path gradient of a colour at each corner of its
# square and focus scales, and an image object that holds an enhanced
# metafile (a triangle and an ellipse) drawn onto a parallelogram. Each
# record is written from its layout in the metafile formats, with the
# helpers of curves.py and plus.py; nothing here reads or runs the program.
#
# With it it writes plus-more.svg, the same drawing in SVG, for the
# reference picture (rsvg-convert plus-more.svg -o hand-plus-more.emf.png).
#
#     python3 plus-more.py OUTDIR
import math
import os
import struct
import sys

from curves import emf_file, emr, rgb
from plus import VERSION, fl, plus_comment

BACKGROUND = 0xFFF4ECD8
BAND, HOLE, BAND_COLOUR = (10, 10, 370, 40), (150, 20, 100, 30), 0xFF3060A0
STAR_CENTRE, STAR_RADIUS, STAR_COLOUR = (60, 135), 50, 0xFFC03030
# The linear gradient: from red to blue over 40 units along x, the share
# of blue 0, 0.8 and 1 at 0, a half and the end; a rectangle three
# periods wide.
GRADIENT_RECT, START, END = (130, 80, 40, 100), 0xFFE02020, 0xFF2040C0
BLEND = [(0.0, 0.0), (0.5, 0.8), (1.0, 1.0)]
FILLED = (130, 80, 120, 100)
# The path gradient: a square, a colour at each corner, white at its
# centre over the square scaled to 0.3.
SQUARE = [(270, 80), (380, 80), (380, 190), (270, 190)]
CORNERS = [0xFFE02020, 0xFFF0D000, 0xFF20A040, 0xFF2040C0]
CENTRE, CENTRE_COLOUR, FOCUS = (325, 135), 0xFFFFFFFF, 0.3
# The metafile: 160 x 80 device units onto a parallelogram of three points.
INNER_SIZE = (160, 80)
INNER_TRIANGLE = [(10, 70), (80, 8), (150, 70)]
INNER_ELLIPSE = (50, 30, 110, 76)
PLACE = [(20, 200), (180, 210), (40, 290)]


def css(argb):
    return "#%06x" % (argb & 0xFFFFFF)


def mix(a, b, f):
    out = 0
    for shift in (0, 8, 16, 24):
        ca, cb = a >> shift & 0xFF, b >> shift & 0xFF
        out |= int(round(ca + (cb - ca) * f)) << shift
    return out


def star():
    return [(STAR_CENTRE[0] + STAR_RADIUS * math.cos(-math.pi / 2 + i * 4 * math.pi / 5),
             STAR_CENTRE[1] + STAR_RADIUS * math.sin(-math.pi / 2 + i * 4 * math.pi / 5)) for i in range(5)]


def points_data(points):
    return struct.pack("<I", len(points)) + b"".join(fl(x, y) for x, y in points)


def inner_emf():
    box = lambda l, t, r, b: struct.pack("<4i", l, t, r, b)
    r = [emr(17, struct.pack("<I", 1)),                                   # SETMAPMODE MM_TEXT
         emr(37, struct.pack("<I", 0x80000008)),                          # the null pen
         emr(39, struct.pack("<IIII", 1, 0, rgb(40, 150, 60), 0)), emr(37, struct.pack("<I", 1)),
         emr(3, box(0, 0, 0, 0) + struct.pack("<I", 3) + b"".join(struct.pack("<ii", x, y) for x, y in INNER_TRIANGLE)),
         emr(39, struct.pack("<IIII", 2, 0, rgb(240, 140, 30), 0)), emr(37, struct.pack("<I", 2)),
         emr(42, box(*INNER_ELLIPSE))]
    return emf_file(r, *INNER_SIZE)


def records():
    r = [plus_comment([(0x4001, 0, struct.pack("<IIII", VERSION, 1, 96, 96))])]
    # The region (0): the left node less the right, an infinite one less
    # a rectangle.
    region = struct.pack("<III", VERSION, 2, 4) + struct.pack("<I", 0x10000003) + struct.pack("<I", 0x10000000) + fl(*HOLE)
    r.append(plus_comment([
        (0x4009, 0, struct.pack("<I", BACKGROUND)),
        (0x4032, 0x0000, fl(*BAND)),
        (0x4008, 0x0400, region),
        (0x4013, 0x8000, struct.pack("<I", BAND_COLOUR)),
        (0x4031, 0, b""),
        # FillClosedCurve: flag S (a colour) and W (the winding rule), tension 0.
        (0x4016, 0xA000, struct.pack("<I", STAR_COLOUR) + fl(0.0) + points_data(star())),
    ]))
    # The linear gradient brush (1): flags (blend factors), wrap mode 1,
    # its rectangle, the colours twice, then the blend.
    linear = struct.pack("<IIII", VERSION, 4, 0x08, 1) + fl(*GRADIENT_RECT) + struct.pack("<4I", START, END, START, END)
    linear += struct.pack("<I", len(BLEND)) + fl(*[p for p, _ in BLEND]) + fl(*[f for _, f in BLEND])
    # The path gradient brush (2): flags (focus scales), wrap mode 4, the
    # centre colour and point, four surrounding colours, the boundary's
    # points, then the focus scales.
    path = struct.pack("<IIIII", VERSION, 3, 0x40, 4, CENTRE_COLOUR) + fl(*CENTRE)
    path += struct.pack("<I", len(CORNERS)) + b"".join(struct.pack("<I", c) for c in CORNERS) + points_data(SQUARE)
    path += struct.pack("<I", 2) + fl(FOCUS, FOCUS)
    inner = inner_emf()
    image = struct.pack("<IIII", VERSION, 2, 3, len(inner)) + inner
    r.append(plus_comment([
        (0x4008, 0x0101, linear),
        (0x400A, 0x0001, struct.pack("<II", 1, 1) + fl(*FILLED)),
        (0x4008, 0x0102, path),
        (0x400C, 0x0000, struct.pack("<I", 2) + points_data(SQUARE)),
        (0x4008, 0x0503, image),
        # DrawImagePoints: the attributes, the source unit and rectangle, three points.
        (0x401B, 0x0003, struct.pack("<II", 0xFFFFFFFF, 2) + fl(0, 0, *INNER_SIZE) + points_data(PLACE)),
        (0x4002, 0, b""),
    ]))
    return r


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">',
           '<rect width="400" height="300" fill="%s"/>' % css(BACKGROUND)]
    x, y, w, h = BAND
    hx, hy, hw, hh = HOLE
    out.append('<path fill-rule="evenodd" fill="%s" d="M%g,%g h%g v%g h%g Z M%g,%g h%g v%g h%g Z"/>'
               % (css(BAND_COLOUR), x, y, w, h, -w, hx, hy, hw, hh, -hw))
    out.append('<polygon fill-rule="nonzero" fill="%s" points="%s"/>'
               % (css(STAR_COLOUR), " ".join("%.3f,%.3f" % p for p in star())))
    gx, gy, gw, gh = GRADIENT_RECT
    out.append('<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="%g" y1="0" x2="%g" y2="0" '
               'spreadMethod="reflect">' % (gx, gx + gw))
    for p, f in BLEND:
        out.append('<stop offset="%g" stop-color="%s"/>' % (p, css(mix(START, END, f))))
    out.append('</linearGradient>')
    out.append('<rect x="%g" y="%g" width="%g" height="%g" fill="url(#g)"/>' % FILLED)
    # The path gradient: 64 rings from the square to its focus, each a
    # wedge from the centre to a sixteenth of a side, in the colour between
    # the side's corners mixed with the centre colour; then the focus.
    cx, cy = CENTRE
    n = len(SQUARE)
    for k in range(64):
        s = 1 - k / 64 * (1 - FOCUS)
        t = (k + 0.5) / 64
        for j in range(n):
            (x0, y0), (x1, y1) = SQUARE[j], SQUARE[(j + 1) % n]
            for part in range(16):
                u0, u1 = part / 16, (part + 1) / 16
                a = (cx + s * (x0 + (x1 - x0) * u0 - cx), cy + s * (y0 + (y1 - y0) * u0 - cy))
                b = (cx + s * (x0 + (x1 - x0) * u1 - cx), cy + s * (y0 + (y1 - y0) * u1 - cy))
                edge = mix(CORNERS[j], CORNERS[(j + 1) % n], (u0 + u1) / 2)
                out.append('<polygon points="%.3f,%.3f %.3f,%.3f %.3f,%.3f" fill="%s" stroke="%s" stroke-width="0.3"/>'
                           % (cx, cy, a[0], a[1], b[0], b[1], css(mix(edge, CENTRE_COLOUR, t)),
                              css(mix(edge, CENTRE_COLOUR, t))))
    out.append('<polygon points="%s" fill="%s"/>'
               % (" ".join("%.3f,%.3f" % (cx + FOCUS * (px - cx), cy + FOCUS * (py - cy)) for px, py in SQUARE),
                  css(CENTRE_COLOUR)))
    # The metafile's drawing through the parallelogram's mapping.
    (px, py), (qx, qy), (rx, ry) = PLACE
    iw, ih = INNER_SIZE
    out.append('<g transform="matrix(%g %g %g %g %g %g)">'
               % ((qx - px) / iw, (qy - py) / iw, (rx - px) / ih, (ry - py) / ih, px, py))
    out.append('<polygon fill="#289640" points="%s"/>' % " ".join("%d,%d" % p for p in INNER_TRIANGLE))
    l, t, r, b = INNER_ELLIPSE
    out.append('<ellipse fill="#f08c1e" cx="%g" cy="%g" rx="%g" ry="%g"/>' % ((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2))
    out.append('</g>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(outdir, "plus-more.emf"), "wb") as f:
        f.write(emf_file(records(), 400, 300))
    with open(os.path.join(outdir, "plus-more.svg"), "w") as f:
        f.write(svg())
