#!/usr/bin/env python3
# Writes the crafted clipping-region seeds of the metafile import's fuzz
# targets: in the EMF folder one region record of 50,000 rectangles, and
# 300 region records of 200 disjoint rectangles each combined by turns
# (union, either-but-not-both, difference, overlap) with an ellipse drawn
# after each; in the WMF folder a region object of 20,000 scans selected as
# the clip, then a rectangle, and a file of two pictures too large to take
# (a bitmap that says it is 60,000 pixels square in a few bytes, and a
# destination of 30,000 units square), then a rectangle, and one of the
# picture records with small bitmaps, the last under a clip. Run:
# fuzz/make-metafile-region-seeds.py
# fuzz/seeds/emf fuzz/seeds/wmf
import struct
import sys


def emr(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf_file(records, width, height):
    body = b"".join(records) + emr(14, struct.pack("<III", 0, 16, 20))
    header = struct.pack(
        "<II4i4iIIIIHHIIIii ii",
        1, 88, 0, 0, width - 1, height - 1, 0, 0, width * 25, height * 25,
        0x464D4520, 0x10000, 88 + len(body), len(records) + 2, 16, 0, 0, 0, 0,
        1000, 1000, 250, 250)
    return header + body


def region(mode, rects):
    data = struct.pack("<IIII4i", 32, 1, len(rects), 16 * len(rects), 0, 0, 1000, 1000)
    data += b"".join(struct.pack("<4i", *r) for r in rects)
    return emr(75, struct.pack("<II", len(data), mode) + data)


def brush_and_ellipse():
    return [emr(39, struct.pack("<IIII", 1, 0, 0x0000FF, 0)), emr(37, struct.pack("<I", 1)),
            emr(42, struct.pack("<4i", 0, 0, 1000, 1000))]


def many_rectangles():
    rects = [(x * 4, y * 4, x * 4 + 3, y * 4 + 3) for y in range(250) for x in range(200)]
    return emf_file(brush_and_ellipse()[:2] + [region(5, rects)] + brush_and_ellipse()[2:], 1000, 1000)


def combined_records():
    records = brush_and_ellipse()[:2]
    for i in range(300):
        shift = i % 4
        rects = [(x * 5 + shift, y * 50, x * 5 + shift + 3, y * 50 + 40) for y in range(20) for x in range(10)]
        records.append(region((2, 3, 4, 1)[i % 4], rects))
        records.append(emr(42, struct.pack("<4i", 0, 0, 1000, 1000)))
    return emf_file(records, 1000, 1000)


def wmr(function, *words, raw=b""):
    payload = struct.pack("<%dh" % len(words), *words) + raw
    if len(payload) % 2:
        payload += b"\0"
    return struct.pack("<IH", 3 + len(payload) // 2, function) + payload


def wmf_scans():
    body = b""
    scans = 20000
    for i in range(scans):
        top = i % 30000
        body += struct.pack("<5H", 2, top, top + 1, 0, 100 + i % 200) + struct.pack("<H", 2)
    head = struct.pack("<HHIhhh4h", 0, 6, 0, 0, scans, 2, 0, 0, 300, 30000)
    records = [wmr(0x020B, 0, 0), wmr(0x020C, 1000, 1000), wmr(0x06FF, raw=head + body), wmr(0x012C, 0),
               wmr(0x02FC, 0, 255, 0, 0), wmr(0x012D, 1), wmr(0x041B, 900, 900, 0, 0)]
    end = struct.pack("<IH", 3, 0)
    words = (18 + sum(len(r) for r in records) + len(end)) // 2
    largest = max(struct.unpack("<I", r[:4])[0] for r in records)
    return struct.pack("<HHHIHIH", 1, 9, 0x300, words, 2, largest, 0) + b"".join(records) + end


def wmf_file(records):
    # The placeable header: a box of 1,000 units square at 10 to the inch.
    words = [0xCDD7, 0x9AC6, 0, 0, 0, 1000, 1000, 10, 0, 0]
    checksum = 0
    for w in words:
        checksum ^= w
    placeable = struct.pack("<10H", *words) + struct.pack("<H", checksum)
    end = struct.pack("<IH", 3, 0)
    size = (18 + sum(len(r) for r in records) + len(end)) // 2
    largest = max(struct.unpack("<I", r[:4])[0] for r in records)
    return placeable + struct.pack("<HHHIHIH", 1, 9, 0x300, size, 2, largest, 0) + b"".join(records) + end


def wmf_pictures_huge():
    # STRETCHDIB: the raster operation, the colour use, the source's
    # height, width, y and x, the destination's height, width, y and x,
    # then the bitmap: its header, then four bytes of bits.
    claimed = struct.pack("<IiiHHIIiiII", 40, 60000, 60000, 1, 24, 0, 0, 0, 0, 0, 0) + b"\0" * 4
    small = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, 4, 0, 0, 0, 0) + b"\0" * 4
    records = [wmr(0x020B, 0, 0), wmr(0x020C, 1000, 1000),
               wmr(0x0F43, 0x20, 0xCC, 0, 2, 2, 0, 0, 20, 20, 0, 0, raw=claimed),
               wmr(0x0F43, 0x20, 0xCC, 0, 1, 1, 0, 0, 30000, 30000, 0, 0, raw=small),
               wmr(0x02FC, 0, 255, 0, 0), wmr(0x012D, 0), wmr(0x041B, 900, 900, 0, 0)]
    return wmf_file(records)


def wmf_pictures():
    # A DIB of 4 x 2 pixels, 24 bits, stored from the bottom; a one-bit
    # bitmap of 8 x 2 of the old copies.
    dib = struct.pack("<IiiHHIIiiII", 40, 4, 2, 1, 24, 0, 24, 0, 0, 0, 0) + bytes(range(24))
    bitmap16 = struct.pack("<hhhhBB", 0, 8, 2, 2, 1, 1) + b"\xf0\x00\x0f\x00"
    records = [wmr(0x020B, 0, 0), wmr(0x020C, 1000, 1000),
               wmr(0x0F43, 0x20, 0xCC, 0, 2, 2, 0, 1, 12, 20, 20, 40, raw=dib),
               wmr(0x0B41, 0x20, 0xCC, 2, 2, 0, 1, 12, 20, 60, 40, raw=dib),
               wmr(0x0940, 0x20, 0xCC, 0, 1, 2, 2, 100, 40, raw=dib),
               wmr(0x0D33, 0, 2, 0, 0, 1, 2, 2, 140, 40, raw=dib),
               wmr(0x0416, 200, 60, 180, 40),
               wmr(0x0922, 0x20, 0xCC, 0, 0, 2, 8, 180, 40, raw=bitmap16)]
    return wmf_file(records)


if __name__ == "__main__":
    emf_dir, wmf_dir = sys.argv[1], sys.argv[2]
    with open(emf_dir + "/region-rectangles-50000.emf", "wb") as f:
        f.write(many_rectangles())
    with open(emf_dir + "/region-records-combined.emf", "wb") as f:
        f.write(combined_records())
    with open(wmf_dir + "/region-scans-20000.wmf", "wb") as f:
        f.write(wmf_scans())
    with open(wmf_dir + "/pictures-huge.wmf", "wb") as f:
        f.write(wmf_pictures_huge())
    with open(wmf_dir + "/pictures.wmf", "wb") as f:
        f.write(wmf_pictures())
