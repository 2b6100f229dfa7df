#!/usr/bin/env python3
# Writes clips.emf and clips.wmf: clipping the files of the other producers
# seldom hold. The EMF: a rectangle with two excluded rectangles, an
# ellipse clipped to a region of two rectangles less a band (two region
# records), stripes clipped to a triangular clipping path, a region moved
# by OffsetClipRgn, and POLYDRAW records outside a path (stroked) and
# inside one (filled). The WMF: a rectangle with an excluded rectangle, an
# ellipse clipped to a region object of two scans, and a clipping
# rectangle moved by OffsetClipRgn. Each record is written from its layout
# in the metafile formats, with the helpers of curves.py; nothing here reads
# or runs the program.
#
# With them it writes clips-plain.emf and clips-plain.wmf, the same
# pictures in records the renderers at hand draw right, for the reference
# pictures: each region as the drawing record repeated under an
# IntersectClipRect of each of its rectangles (the rectangles worked out
# here by hand), the moved clip at its place, and POLYDRAW as the path of
# MoveTo, LineTo, PolyBezierTo and CloseFigure records it stands for. The
# clipping path stays: the renderers draw it right.
#
#     python3 clips.py OUTDIR
import struct
import sys

from curves import color_words, emf_file, emr, rgb, wmf_file, wmr


# --- enhanced metafile -------------------------------------------------

def region_data(rects):
    header = struct.pack("<IIII4i", 32, 1, len(rects), 16 * len(rects),
                         min(r[0] for r in rects), min(r[1] for r in rects),
                         max(r[2] for r in rects), max(r[3] for r in rects))
    return header + b"".join(struct.pack("<4i", *r) for r in rects)


def ext_select_clip_rgn(mode, rects):
    data = region_data(rects) if rects else b""
    return emr(75, struct.pack("<II", len(data), mode) + data)


def poly_draw(points, types, short=False):
    form = "<hh" if short else "<ii"
    body = struct.pack("<4iI", 0, 0, 0, 0, len(points))
    body += b"".join(struct.pack(form, *p) for p in points) + bytes(types)
    body += b"\0" * (-len(body) % 4)
    return emr(92 if short else 56, body)


def emf_records(plain=False):
    r = []
    box = lambda l, t, rt, b: struct.pack("<4i", l, t, rt, b)
    create_pen = lambda i, w, c: emr(38, struct.pack("<IIiiI", i, 0, w, 0, c))
    create_brush = lambda i, c: emr(39, struct.pack("<IIII", i, 0, c, 0))
    select = lambda i: emr(37, struct.pack("<I", i))
    save = emr(33, b"")
    restore = emr(34, struct.pack("<i", -1))
    r.append(emr(17, struct.pack("<I", 1)))                    # SETMAPMODE MM_TEXT
    r.append(emr(18, struct.pack("<I", 1)))                    # SETBKMODE transparent
    r.append(create_pen(1, 4, rgb(0, 0, 0)))
    r.append(create_pen(2, 0, rgb(0, 0, 0)))
    r.append(emr(38, struct.pack("<IIiiI", 3, 5, 0, 0, 0)))    # a null pen
    r.append(create_brush(4, rgb(0, 0, 255)))
    r.append(create_brush(5, rgb(255, 0, 0)))
    r.append(create_brush(6, rgb(0, 128, 0)))
    r.append(create_brush(7, rgb(255, 165, 0)))
    r.append(create_brush(8, rgb(128, 0, 128)))
    # Top left: a bordered rectangle with two excluded rectangles.
    def clipped(rects, records):
        # The records under each rectangle of the region.
        for rect in rects:
            r.append(save)
            r.append(emr(30, box(*rect)))                     # INTERSECTCLIPRECT
            r.extend(records)
            r.append(restore)
    r.append(select(1))
    r.append(select(4))
    if plain:
        clipped([(0, 0, 200, 60), (0, 60, 60, 140), (140, 60, 200, 140), (0, 140, 200, 150), (0, 150, 20, 190),
                 (70, 150, 200, 190), (0, 190, 200, 200)], [emr(43, box(20, 20, 180, 180))])
    else:
        r.append(save)
        r.append(emr(29, box(60, 60, 140, 140)))              # EXCLUDECLIPRECT
        r.append(emr(29, box(20, 150, 70, 190)))
        r.append(emr(43, box(20, 20, 180, 180)))              # RECTANGLE
        r.append(restore)
    # Top right: an ellipse in a region of two rectangles, less a band.
    r.append(select(3))
    r.append(select(5))
    if plain:
        clipped([(210, 20, 290, 90), (210, 110, 290, 180), (310, 20, 390, 90), (310, 110, 390, 180)],
                [emr(42, box(210, 30, 390, 170))])
    else:
        r.append(save)
        r.append(ext_select_clip_rgn(5, [(210, 20, 290, 180), (310, 20, 390, 180)]))
        r.append(ext_select_clip_rgn(4, [(200, 90, 400, 110)]))
        r.append(emr(42, box(210, 30, 390, 170)))             # ELLIPSE
        r.append(restore)
    # Bottom left: stripes in a triangular clipping path.
    r.append(save)
    r.append(select(3))
    r.append(emr(59, b""))                                    # BEGINPATH
    r.append(emr(86, struct.pack("<4iI", 0, 0, 0, 0, 3)
                 + struct.pack("<6h", 100, 210, 190, 390, 10, 390)))  # POLYGON16
    r.append(emr(60, b""))                                    # ENDPATH
    r.append(emr(67, struct.pack("<I", 5)))                   # SELECTCLIPPATH copy
    for i, (brush, top) in enumerate(((6, 200), (7, 265), (8, 330))):
        r.append(select(brush))
        r.append(emr(43, box(0, top, 200, top + 65)))
    r.append(restore)
    # A square clipped to a rectangle moved by OffsetClipRgn.
    r.append(save)
    r.append(select(3))
    r.append(select(8))
    if plain:
        r.append(emr(30, box(170, 200, 195, 225)))
    else:
        r.append(emr(30, box(150, 200, 175, 225)))            # INTERSECTCLIPRECT
        r.append(emr(26, struct.pack("<ii", 20, 0)))          # OFFSETCLIPRGN
    r.append(emr(43, box(150, 200, 200, 250)))
    r.append(restore)
    # Bottom right: POLYDRAW outside a path, stroked: a line, a curve and
    # a line closed back to the start.
    r.append(select(1))
    move, line, curve, close = 6, 2, 4, 1
    pts = lambda *ps: struct.pack("<4iI", 0, 0, 0, 0, len(ps)) + b"".join(struct.pack("<ii", *p) for p in ps)
    if plain:
        r.append(emr(59, b""))
        r.append(emr(27, struct.pack("<ii", 230, 230)))       # MOVETOEX
        r.append(emr(54, struct.pack("<ii", 370, 230)))       # LINETO
        r.append(emr(5, pts((400, 250), (400, 300), (370, 320))))  # POLYBEZIERTO
        r.append(emr(54, struct.pack("<ii", 230, 320)))
        r.append(emr(61, b""))                                # CLOSEFIGURE
        r.append(emr(60, b""))
        r.append(emr(64, struct.pack("<4i", 0, 0, 0, 0)))     # STROKEPATH
    else:
        r.append(poly_draw([(230, 230), (370, 230), (400, 250), (400, 300), (370, 320), (230, 320)],
                           [move, line, curve, curve, curve, line | close]))
    # POLYDRAW16 in a path, filled: two figures, the second a triangle.
    r.append(select(3))
    r.append(select(4))
    r.append(emr(59, b""))
    if plain:
        r.append(emr(3, pts((240, 340), (300, 340), (300, 390), (240, 390))))   # POLYGON
        r.append(emr(3, pts((320, 390), (350, 340), (380, 390))))
    else:
        r.append(poly_draw([(240, 340), (300, 340), (300, 390), (240, 390), (320, 390), (350, 340), (380, 390)],
                           [move, line, line, line | close, move, line, line | close], short=True))
    r.append(emr(60, b""))
    r.append(emr(62, struct.pack("<4i", 0, 0, 0, 0)))          # FILLPATH
    return r


# --- Windows metafile --------------------------------------------------

def wmf_region(scans):
    # The region object: chain word, type 6, object count, size, scan
    # count, largest scan, bounds, then the scans.
    body = b""
    for top, bottom, spans in scans:
        xs = [x for span in spans for x in span]
        body += struct.pack("<3H", len(xs), top, bottom) + struct.pack("<%dH" % len(xs), *xs)
        body += struct.pack("<H", len(xs))
    left = min(x for _, _, spans in scans for span in spans for x in span)
    right = max(x for _, _, spans in scans for span in spans for x in span)
    top = min(s[0] for s in scans)
    bottom = max(s[1] for s in scans)
    largest = max(2 * len(s[2]) for s in scans)
    head = struct.pack("<HHIhhh4h", 0, 6, 0, 22 + len(body), len(scans), largest, left, top, right, bottom)
    return head + body


def wmf_records(plain=False):
    r = []
    pen = lambda style, w, c: wmr(0x02FA, style, w, 0, *color_words(c))
    brush = lambda c: wmr(0x02FC, 0, *color_words(c), 0)
    select = lambda i: wmr(0x012D, i)
    r.append(wmr(0x020B, 0, 0))                 # SETWINDOWORG
    r.append(wmr(0x020C, 400, 400))             # SETWINDOWEXT
    r.append(wmr(0x0102, 1))                    # SETBKMODE transparent
    r.append(pen(5, 0, 0))                      # object 0: the null pen
    r.append(select(0))
    r.append(brush(rgb(0, 0, 255)))             # object 1
    r.append(brush(rgb(255, 0, 0)))             # object 2
    r.append(brush(rgb(0, 128, 0)))             # object 3
    def clipped(rects, records):
        # The records under each rectangle of the region.
        for left, top, right, bottom in rects:
            r.append(wmr(0x001E))
            r.append(wmr(0x0416, bottom, right, top, left))
            r.extend(records)
            r.append(wmr(0x0127, -1))
    # Top: a rectangle with an excluded rectangle.
    r.append(select(1))
    if plain:
        clipped([(0, 0, 200, 60), (0, 60, 60, 140), (140, 60, 200, 140), (0, 140, 200, 200)],
                [wmr(0x041B, 180, 180, 20, 20)])
    else:
        r.append(wmr(0x001E))                   # SAVEDC
        r.append(wmr(0x0415, 140, 140, 60, 60))  # EXCLUDECLIPRECT
        r.append(wmr(0x041B, 180, 180, 20, 20))  # RECTANGLE
        r.append(wmr(0x0127, -1))               # RESTOREDC
    # Right: an ellipse clipped to a region of two scans, the upper one
    # of two stretches.
    r.append(select(2))
    if plain:
        clipped([(210, 20, 280, 100), (320, 20, 390, 100), (250, 100, 350, 180)],
                [wmr(0x0418, 170, 390, 30, 210)])
    else:
        region = wmf_region([(20, 100, [(210, 280), (320, 390)]), (100, 180, [(250, 350)])])
        r.append(wmr(0x06FF, raw=region))       # CREATEREGION: object 4
        r.append(wmr(0x001E))
        r.append(wmr(0x012C, 4))                # SELECTCLIPREGION
        r.append(wmr(0x0418, 170, 390, 30, 210))  # ELLIPSE
        r.append(wmr(0x0127, -1))
    # Bottom: a rectangle clipped to a rectangle moved by OffsetClipRgn.
    r.append(wmr(0x001E))
    r.append(select(3))
    if plain:
        r.append(wmr(0x0416, 380, 270, 220, 170))
    else:
        r.append(wmr(0x0416, 380, 120, 220, 20))  # INTERSECTCLIPRECT
        r.append(wmr(0x0220, 0, 150))           # OFFSETCLIPRGN: y, x
    r.append(wmr(0x041B, 380, 380, 220, 20))
    r.append(wmr(0x0127, -1))
    return r


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(out + "/clips.emf", "wb") as f:
        f.write(emf_file(emf_records(), 400, 400))
    with open(out + "/clips.wmf", "wb") as f:
        f.write(wmf_file(wmf_records(), 400, 400, 96))
    with open(out + "/clips-plain.emf", "wb") as f:
        f.write(emf_file(emf_records(plain=True), 400, 400))
    with open(out + "/clips-plain.wmf", "wb") as f:
        f.write(wmf_file(wmf_records(plain=True), 400, 400, 96))
