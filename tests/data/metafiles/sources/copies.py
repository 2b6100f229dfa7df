#!/usr/bin/env python3
# Writes copies.wmf: the old copy records (BITBLT, STRETCHBLT) of bitmaps
# of more than one bit a pixel, whose bitmaps carry no colours of their
# own (4 bits a pixel in the display's sixteen colours, 8 bits in the
# twenty fixed colours of the default palette, 24 bits of their own
# colours), and the copies with no bitmap of their own, which paint with
# the brush: a pattern copy (PATBLT) and a copy of the brush (PATCOPY) in
# BITBLT, black (BLACKNESS) in STRETCHBLT and white (WHITENESS) in a DIB
# copy over the black. Each record is written from its layout in the
# metafile format; nothing here reads or runs the program.
#
# With it it writes copies-plain.wmf, the same picture in records that
# LibreOffice draws (it takes only bitmaps of one bit a pixel from the old
# copies, and leaves the copies without a bitmap out): each picture as a
# DIB copy (DIBSTRETCHBLT) of the same pixels with their colours in its
# table, each fill a rectangle of a brush of its colour under the null pen.
#
#     python3 copies.py OUTDIR
import struct
import sys

from curves import color_words, rgb, wmf_file, wmr

SRCCOPY = 0x00CC0020
PATCOPY = 0x00F00021
BLACKNESS = 0x00000042
WHITENESS = 0x00FF0062

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]
FIXED = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (192, 220, 192), (166, 202, 240), (255, 251, 240), (160, 160, 164), (128, 128, 128),
         (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
DEFAULT256 = FIXED[:10] + [(0, 0, 0)] * 236 + FIXED[10:]


def rop_words(rop):
    return rop & 0xFFFF, rop >> 16


def pack_rows(pixels, bits):
    # Rows of index or (r, g, b) pixels, top down, as bytes.
    rows = []
    for row in pixels:
        if bits == 24:
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bits == 8:
            data = bytes(row)
        else:
            data = bytes((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0) for i in range(0, len(row), 2))
        rows.append(data)
    return rows


def bitmap16(pixels, bits):
    # The old device-dependent bitmap: type, width, height, bytes a row
    # (whole words), planes, bits a pixel, then the rows from the top.
    rows = pack_rows(pixels, bits)
    width_bytes = (len(rows[0]) + 1) // 2 * 2
    head = struct.pack("<hhhhBB", 0, len(pixels[0]), len(pixels), width_bytes, 1, bits)
    return head + b"".join(r.ljust(width_bytes, b"\0") for r in rows)


def dib(pixels, bits, table):
    # A device-independent bitmap of the same pixels, rows from the top,
    # its colours in its table.
    rows = pack_rows(pixels, bits)
    stride = (len(rows[0]) + 3) // 4 * 4
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    head = struct.pack("<IiiHHIIiiII", 40, len(pixels[0]), -len(pixels), 1, bits, 0, stride * len(pixels), 0, 0,
                       len(table), 0)
    return head + colours + b"".join(r.ljust(stride, b"\0") for r in rows)


# The three pictures: 4 bits (VGA indices), 8 bits (indices of the fixed
# colours at either end of the default palette), 24 bits.
P4 = [[(x + y) % 16 for x in range(8)] for y in range(6)]
P8 = [[[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255][(x + 3 * y) % 20]
       for x in range(10)] for y in range(4)]
P24 = [[(x * 36, y * 50, 255 - x * 30) for x in range(8)] for y in range(6)]
PICTURES = [(P4, 4, VGA, (20, 20)), (P8, 8, DEFAULT256, (150, 20)), (P24, 24, None, (280, 20))]


def records(plain=False):
    r = []
    brush = lambda c: wmr(0x02FC, 0, *color_words(c), 0)
    select = lambda i: wmr(0x012D, i)
    delete = lambda i: wmr(0x01F0, i)
    r.append(wmr(0x020B, 0, 0))                 # SETWINDOWORG
    r.append(wmr(0x020C, 300, 400))             # SETWINDOWEXT
    r.append(wmr(0x0102, 1))                    # SETBKMODE transparent
    r.append(wmr(0x02FA, 5, 0, 0, 0, 0))        # object 0: the null pen
    r.append(select(0))
    # The pictures, 100 x 75 each, stretched from their pixels.
    for pixels, bits, table, (x, y) in PICTURES:
        w, h = len(pixels[0]), len(pixels)
        if plain:
            r.append(wmr(0x0B41, *rop_words(SRCCOPY), h, w, 0, 0, 75, 100, y, x,
                         raw=dib(pixels, bits, table or [])))
        else:
            r.append(wmr(0x0B23, *rop_words(SRCCOPY), h, w, 0, 0, 75, 100, y, x, raw=bitmap16(pixels, bits)))
    # The fills: blue by a pattern copy, green by a copy of the brush, then
    # black by a stretched copy and white by a DIB copy over part of it.
    fills = [(rgb(0, 0, 255), PATCOPY, 0x061D, (20, 130, 100, 60)),
             (rgb(0, 160, 0), PATCOPY, 0x0922, (150, 130, 100, 60)),
             (None, BLACKNESS, 0x0B23, (280, 130, 100, 140)),
             (None, WHITENESS, 0x0940, (300, 160, 60, 40))]
    for colour, rop, function, (x, y, w, h) in fills:
        if colour is not None:
            r.append(brush(colour))             # object 1
            r.append(select(1))
        if plain:
            fill = colour if colour is not None else (0 if rop == BLACKNESS else rgb(255, 255, 255))
            if colour is None:
                r.append(brush(fill))
                r.append(select(1))
            r.append(wmr(0x041B, y + h, x + w, y, x))   # RECTANGLE under the null pen
        elif function == 0x061D:
            r.append(wmr(function, *rop_words(rop), h, w, y, x))
        elif function == 0x0B23:
            r.append(wmr(function, *rop_words(rop), h, w, 0, 0, 0, h, w, y, x))
        else:
            r.append(wmr(function, *rop_words(rop), 0, 0, 0, h, w, y, x))
        if colour is not None or plain:
            r.append(delete(1))
    return r


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(out + "/copies.wmf", "wb") as f:
        f.write(wmf_file(records(), 400, 300, 96))
    with open(out + "/copies-plain.wmf", "wb") as f:
        f.write(wmf_file(records(plain=True), 400, 300, 96))
