#!/usr/bin/env python3
# Writes plus.emf: a drawing of EMF+ records in a file of both kinds (its
# EMF+ header says so), whose EMF records after each drawing are grey
# stand-ins (what a reader of EMF alone would draw), then, after an
# EmfPlusGetDC, EMF records drawn for all. The EMF+ records: a rectangle
# filled by a path gradient (white in the middle, dark blue at its
# boundary) and a text of a font object; in a saved state a world
# transform set, multiplied by a turn and scaled, an ellipse drawn with a
# pen of world units and a triangle of relative points filled with a
# colour; after the state is given back a closed polyline of a see-through
# pen of pixels, a Bezier curve and, under a page transform of millimetres,
# a filled ellipse. The EMF records after the GetDC: a thin black frame and
# a masked copy (MASKBLT) of a picture of 4 x 4 coloured cells through a
# checkered mask of 8 bits a pixel, run-length coded (BI_RLE8), over
# nothing. Each record is written from its layout in the metafile formats,
# with the helpers of curves.py and pictures.py; nothing here reads or runs
# the program.
#
# With it it writes plus.svg, the same drawing in SVG, for the reference
# picture (rsvg-convert plus.svg -o hand-plus.emf.png): no renderer at hand
# reads all of it (Inkscape reads no EMF+ records and draws the stand-ins,
# LibreOffice leaves out masked copies).
#
#     python3 plus.py OUTDIR
import math
import os
import struct
import sys

from curves import emf_file, emr, rgb
from pictures import COLOURS, CHECKER, bitmap, IDENTITY, box


def plus_comment(records):
    # Each record's data padded to whole words.
    padded = [(t, f, d + b"\0" * (-len(d) % 4)) for t, f, d in records]
    data = b"EMF+" + b"".join(
        struct.pack("<HHII", t, f, 12 + len(d), len(d)) + d for t, f, d in padded)
    return emr(70, struct.pack("<I", len(data)) + data)


def fl(*values):
    return struct.pack("<%df" % len(values), *values)


VERSION = 0xDBC01002


def solid_brush(argb):
    return struct.pack("<III", VERSION, 0, argb)


def pen(width, unit, argb):
    return struct.pack("<IIII", VERSION, 0, 0, unit) + fl(width) + solid_brush(argb)


def grey_rect(l, t, r, b):
    # The stand-in: a grey rectangle of the stock grey brush, no pen.
    return [emr(37, struct.pack("<I", 0x80000002)), emr(37, struct.pack("<I", 0x80000008)),
            emr(43, box(l, t, r, b))]


def rle8_mask(cell, shown):
    # 4 x 4 cells of cell x cell pixels, indices 0 (black) and 1 (white),
    # run-length coded a row at a time, bottom row first.
    size = 4 * cell
    bits = b""
    for y in reversed(range(size)):
        for i in range(4):
            bits += bytes([cell, 1 if shown[y // cell][i] else 0])
        bits += b"\0\0"
    bits += b"\0\1"
    bits += b"\0" * (-len(bits) % 4)   # the record stays whole words
    bmi = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 1, len(bits), 0, 0, 2, 0)
    bmi += struct.pack("<II", 0x000000, 0xFFFFFF)
    return bmi, bits


def mask_blt_rle(x, y, cell, shown):
    bmi, bits = bitmap(cell)
    mbmi, mbits = rle8_mask(cell, shown)
    fixed = 128
    size = 4 * cell
    body = box(0, 0, 0, 0) + struct.pack("<iiiiI", x, y, size, size, 0xAACC0020)
    body += struct.pack("<ii", 0, 0) + IDENTITY + struct.pack("<II", 0, 0)
    body += struct.pack("<IIII", fixed, len(bmi), fixed + len(bmi), len(bits))
    at = fixed + len(bmi) + len(bits)
    body += struct.pack("<iiIIIII", 0, 0, 0, at, len(mbmi), at + len(mbmi), len(mbits))
    return emr(78, body + bmi + bits + mbmi + mbits)


MM = 96 / 25.4


def records():
    r = []
    r.append(plus_comment([(0x4001, 1, struct.pack("<IIII", VERSION, 1, 96, 96))]))
    r.append(emr(17, struct.pack("<I", 1)))   # SETMAPMODE MM_TEXT
    r.append(emr(18, struct.pack("<I", 1)))   # SETBKMODE transparent
    # A path gradient brush (0): its centre colour and point, one
    # surrounding colour, a boundary of four points; a font (1); the text.
    gradient = struct.pack("<IIIII", VERSION, 3, 0, 0, 0xFFFFFFFF) + fl(80, 60)
    gradient += struct.pack("<II", 1, 0xFF101080) + struct.pack("<I", 4) + fl(20, 20, 140, 20, 140, 100, 20, 100)
    name = "DejaVu Sans".encode("utf-16-le")
    font = struct.pack("<I", VERSION) + fl(24) + struct.pack("<IIII", 2, 1, 0, len(name) // 2) + name
    text = "Plus text".encode("utf-16-le")
    r.append(plus_comment([
        (0x4008, 0x0100, gradient),
        (0x400A, 0x0000, struct.pack("<II", 0, 1) + fl(20, 20, 120, 80)),
        (0x4008, 0x0601, font),
        (0x401C, 0x8001, struct.pack("<III", 0xFF203040, 0xFFFFFFFF, len(text) // 2) + fl(170, 25, 220, 40) + text),
    ]))
    r += grey_rect(20, 20, 140, 100) + grey_rect(170, 25, 300, 55)
    # A saved state: the world moved, turned by 20 degrees, scaled; a pen
    # of world units (2) draws an ellipse, a triangle of relative points
    # (flags S, P) is filled with a colour; the state given back.
    r.append(plus_comment([
        (0x4025, 0, struct.pack("<I", 7)),
        (0x402A, 0, fl(1, 0, 0, 1, 100, 200)),
        (0x402C, 0, fl(math.cos(math.radians(20)), math.sin(math.radians(20)),
                      -math.sin(math.radians(20)), math.cos(math.radians(20)), 0, 0)),
        (0x402E, 0, fl(1.5, 1)),
        (0x4008, 0x0202, pen(4, 0, 0xFF008000)),
        (0x400F, 0x0002, fl(-40, -25, 80, 50)),
        (0x400C, 0x8800, struct.pack("<II", 0xFFE0A000, 3) + bytes([0x6C, 0x71, 0x28, 0x00, 0x6C, 0x23])),
        (0x4026, 0, struct.pack("<I", 7)),
    ]))
    r += grey_rect(30, 150, 170, 250)
    # A see-through pen of pixels (3) draws a closed polyline (flag L); the
    # pen of world units a Bezier curve; in millimetres a filled ellipse.
    r.append(plus_comment([
        (0x4008, 0x0203, pen(2, 2, 0x80C00000)),
        (0x400D, 0x2003, struct.pack("<I", 3) + fl(220, 150, 380, 150, 300, 280)),
        (0x4019, 0x0002, struct.pack("<I", 4) + fl(200, 100, 250, 40, 330, 160, 390, 100)),
        (0x4030, 6, fl(1)),
        (0x400E, 0x8000, struct.pack("<I", 0xFF8030C0) + fl(2, 60, 20, 12)),
        (0x4030, 2, fl(1)),
    ]))
    r += grey_rect(220, 150, 380, 280) + grey_rect(200, 60, 390, 130) + grey_rect(8, 227, 83, 272)
    # Drawn for all: a thin black frame, a masked copy through an RLE mask.
    r.append(plus_comment([(0x4004, 0, b"")]))
    r.append(emr(37, struct.pack("<I", 0x80000005)))   # NULL_BRUSH
    r.append(emr(37, struct.pack("<I", 0x80000007)))   # BLACK_PEN
    r.append(emr(43, box(5, 5, 395, 295)))
    r.append(mask_blt_rle(330, 200, 8, CHECKER))
    r.append(plus_comment([(0x4002, 0, b"")]))
    return r


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">',
           '<rect width="400" height="300" fill="white"/>',
           '<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#101080"/></radialGradient></defs>',
           '<rect x="20" y="20" width="120" height="80" fill="url(#g)"/>',
           '<text x="170" y="%.2f" font-family="DejaVu Sans" font-weight="bold" font-size="24" fill="#203040">'
           'Plus text</text>' % (25 + 0.905 * 24),
           '<g transform="translate(100,200) rotate(20) scale(1.5,1)">'
           '<ellipse cx="0" cy="0" rx="40" ry="25" fill="none" stroke="#008000" stroke-width="4"/>'
           '<polygon points="-20,-15 20,-15 0,20" fill="#e0a000"/></g>',
           '<polygon points="220,150 380,150 300,280" fill="none" stroke="#c00000" stroke-opacity="0.5" stroke-width="2"/>',
           '<path d="M200,100 C250,40 330,160 390,100" fill="none" stroke="#008000" stroke-width="4"/>',
           '<ellipse cx="%.3f" cy="%.3f" rx="%.3f" ry="%.3f" fill="#8030c0"/>' % (12 * MM, 66 * MM, 10 * MM, 6 * MM),
           '<rect x="5" y="5" width="390" height="290" fill="none" stroke="black" stroke-width="1"/>']
    for j in range(4):
        for i in range(4):
            if CHECKER[j][i]:
                c = COLOURS[j][i]
                out.append('<rect x="%d" y="%d" width="8" height="8" fill="rgb(%d,%d,%d)"/>'
                           % (330 + 8 * i, 200 + 8 * j, *c))
    out.append('</svg>')
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(outdir, "plus.emf"), "wb") as f:
        f.write(emf_file(records(), 400, 300))
    with open(os.path.join(outdir, "plus.svg"), "w") as f:
        f.write(svg())
