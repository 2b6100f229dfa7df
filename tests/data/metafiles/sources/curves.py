#!/usr/bin/env python3
# Writes curves.emf and curves.wmf: arcs, pies, chords and rounded
# rectangles (the EMF with both arc directions), a text turned by its
# font's escapement, an ellipse cut by a clipping rectangle and (the WMF) a
# rectangle whose brush names a palette entry. The EMF leaves out angle
# arcs and palette-indexed colours: the renderers at hand draw neither (the
# EMF tests check those against the records' own geometry). Each record is
# written from its layout in the metafile formats; nothing here reads or
# runs the program.
#
#     python3 curves.py OUTDIR
import struct
import sys


def rgb(r, g, b):
    return r | g << 8 | b << 16


def palette_index(i):
    return 0x01000000 | i


# --- enhanced metafile -------------------------------------------------

def emr(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf_file(records, width, height):
    body = b"".join(records) + emr(14, struct.pack("<III", 0, 16, 20))
    count = len(records) + 2
    header = struct.pack(
        "<II4i4iIIIIHHIIIii ii",
        1, 88,
        0, 0, width - 1, height - 1,                 # bounds, device units
        0, 0, width * 25, height * 25,               # frame, 0.01 mm (4 px to the mm)
        0x464D4520, 0x10000, 88 + len(body), count, 16, 0, 0, 0, 0,
        1000, 1000, 250, 250,                        # device: 1000 px over 250 mm
    )
    return header + body


def emf_records():
    r = []
    box = lambda l, t, rt, b: struct.pack("<4i", l, t, rt, b)
    pt = lambda x, y: struct.pack("<ii", x, y)
    create_pen = lambda i, w, c: emr(38, struct.pack("<IIiiI", i, 0, w, 0, c))
    create_brush = lambda i, c: emr(39, struct.pack("<IIII", i, 0, c, 0))
    select = lambda i: emr(37, struct.pack("<I", i))
    r.append(emr(17, struct.pack("<I", 1)))                    # SETMAPMODE MM_TEXT
    r.append(emr(18, struct.pack("<I", 1)))                    # SETBKMODE transparent
    r.append(create_pen(1, 3, rgb(0, 0, 160)))
    r.append(select(1))
    r.append(create_brush(2, rgb(220, 30, 30)))
    r.append(select(2))
    # The pie of the top right quarter; the chord of the top half.
    r.append(emr(47, box(20, 20, 140, 140) + pt(140, 80) + pt(80, 20)))
    r.append(emr(46, box(160, 20, 280, 140) + pt(280, 80) + pt(160, 80)))
    # Clockwise: the arc from the right round the bottom and left to the top.
    r.append(emr(57, struct.pack("<I", 2)))
    r.append(emr(45, box(300, 20, 380, 100) + pt(380, 60) + pt(340, 20)))
    r.append(emr(57, struct.pack("<I", 1)))
    # Counterclockwise again: the same arc is the top right quarter.
    r.append(emr(45, box(300, 110, 380, 190) + pt(380, 150) + pt(340, 110)))
    r.append(create_brush(3, rgb(40, 170, 60)))
    r.append(select(3))
    r.append(emr(44, box(20, 170, 180, 280) + struct.pack("<ii", 50, 40)))
    return r


# --- Windows metafile --------------------------------------------------

def wmr(function, *words, raw=b""):
    payload = struct.pack("<%dh" % len(words), *words) + raw
    if len(payload) % 2:
        payload += b"\0"
    return struct.pack("<IH", 3 + len(payload) // 2, function) + payload


def color_words(c):
    return (c & 0xFFFF) - (0x10000 if c & 0x8000 else 0), (c >> 16) - (0x10000 if (c >> 16) & 0x8000 else 0)


def wmf_file(records, width, height, inch):
    body = b"".join(records) + struct.pack("<IH", 3, 0)
    words = (18 + len(body)) // 2
    largest = max(struct.unpack("<I", rec[:4])[0] for rec in records)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, words, 8, largest, 0)
    head = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, 0, 0, width, height, inch, 0)
    checksum = 0
    for (w,) in struct.iter_unpack("<H", head):
        checksum ^= w
    return head + struct.pack("<H", checksum) + header + body


def wmf_records():
    r = []
    pen = lambda style, w, c: wmr(0x02FA, style, w, 0, *color_words(c))
    brush = lambda c: wmr(0x02FC, 0, *color_words(c), 0)
    select = lambda i: wmr(0x012D, i)
    r.append(wmr(0x020B, 0, 0))                 # SETWINDOWORG
    r.append(wmr(0x020C, 400, 400))             # SETWINDOWEXT
    r.append(wmr(0x0102, 1))                    # SETBKMODE transparent
    r.append(pen(0, 3, rgb(0, 0, 160)))         # object 0
    r.append(select(0))
    r.append(brush(rgb(220, 30, 30)))           # object 1
    r.append(select(1))
    # PIE and CHORD: the second radial, the first, then the box.
    r.append(wmr(0x081A, 20, 80, 80, 140, 140, 140, 20, 20))
    r.append(wmr(0x0830, 80, 160, 80, 280, 140, 280, 20, 160))
    # ARC: counterclockwise from the right to the top.
    r.append(wmr(0x0817, 20, 340, 60, 380, 100, 380, 20, 300))
    r.append(brush(rgb(40, 170, 60)))           # object 2
    r.append(select(2))
    r.append(wmr(0x061C, 40, 50, 280, 180, 170, 20))  # ROUNDRECT
    # A palette of two entries and a brush of its second.
    entries = struct.pack("<BBBB", 0, 0, 255, 0) + struct.pack("<BBBB", 255, 140, 0, 0)
    r.append(wmr(0x00F7, 0x300, 2, raw=entries))     # object 3
    r.append(wmr(0x0234, 3))                          # SELECTPALETTE
    r.append(wmr(0x0035))                             # REALIZEPALETTE
    r.append(brush(palette_index(1)))                 # object 4
    r.append(select(4))
    r.append(wmr(0x041B, 280, 390, 210, 310))         # RECTANGLE
    # An ellipse cut by a clipping rectangle to its left half.
    r.append(wmr(0x001E))                             # SAVEDC
    r.append(select(1))
    r.append(wmr(0x0416, 360, 240, 300, 190))         # INTERSECTCLIPRECT
    r.append(wmr(0x0418, 360, 290, 300, 190))         # ELLIPSE
    r.append(wmr(0x0127, -1))                         # RESTOREDC
    # A text turned 90 degrees counterclockwise (going up), its top at the
    # reference point.
    face = b"DejaVu Sans\0"
    font = struct.pack("<5h8B", -24, 0, 900, 900, 700, 0, 0, 0, 0, 0, 0, 0, 0) + face
    r.append(wmr(0x02FB, raw=font))                   # object 5
    r.append(select(5))
    r.append(wmr(0x0209, *color_words(rgb(0, 0, 0))))  # SETTEXTCOLOR
    text = b"Turned"
    r.append(wmr(0x0521, len(text), raw=text + b"\0" * (len(text) % 2) + struct.pack("<hh", 390, 350)))
    return r


def emf_text_records():
    # The EMF's text: turned 30 degrees by its font.
    r = []
    face = "DejaVu Sans".encode("utf-16-le").ljust(64, b"\0")
    logfont = struct.pack("<5i8B", -28, 0, 300, 300, 700, 0, 0, 0, 0, 0, 0, 0, 0) + face
    r.append(emr(82, struct.pack("<I", 7) + logfont))       # EXTCREATEFONTINDIRECTW
    r.append(emr(37, struct.pack("<I", 7)))
    r.append(emr(24, struct.pack("<I", rgb(0, 0, 0))))      # SETTEXTCOLOR
    r.append(emr(22, struct.pack("<I", 24)))                # SETTEXTALIGN baseline
    text = "Turned".encode("utf-16-le")
    # bounds, graphics mode, scales, then the text: reference, count,
    # offset, options, rectangle, offset of the advances.
    fixed = 8 + 16 + 4 + 8 + 8 + 4 + 4 + 4 + 16 + 4
    offset = fixed
    advances = struct.pack("<6I", *([16] * 6))
    payload = (struct.pack("<4iIff", 0, 0, 0, 0, 1, 1.0, 1.0)
               + struct.pack("<iiIII4iI", 20, 380, 6, offset, 0, 0, 0, 0, 0, offset + len(text))
               + text + advances)
    r.append(emr(84, payload))                              # EXTTEXTOUTW
    # An ellipse cut by a clipping rectangle to its left half.
    r.append(emr(33, b""))                                  # SAVEDC
    r.append(emr(37, struct.pack("<I", 2)))
    r.append(emr(30, struct.pack("<4i", 190, 300, 240, 360)))  # INTERSECTCLIPRECT
    r.append(emr(42, struct.pack("<4i", 190, 300, 290, 360)))  # ELLIPSE
    r.append(emr(34, struct.pack("<i", -1)))                # RESTOREDC
    return r


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    records = emf_records()
    records += emf_text_records()
    with open(out + "/curves.emf", "wb") as f:
        f.write(emf_file(records, 400, 400))
    with open(out + "/curves.wmf", "wb") as f:
        f.write(wmf_file(wmf_records(), 400, 400, 96))
