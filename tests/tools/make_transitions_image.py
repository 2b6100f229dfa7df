#!/usr/bin/env python3
"""Draws the slide shows' transitions image, resources/program/Bin/transitions.gif.

Run from the repository's top folder: python3 tests/tools/make_transitions_image.py
The file is kept in the repository; this script only says how it was made.

The image is a strip of grey-level masks, each SIZE x SIZE pixels, side by
side from the left, one per wipe. A wipe reveals the next slide where the
mask, stretched over the slide, is darker than a level that rises from 0 to
255 over the transition's time (a reversed wipe: lighter than a level that
falls from 255 to 0). The number of a mask in the strip is what a wipe's
transition identifier names (resources/program/Bin/transition_id_table.txt):

  0  horizontal ramp, black at the left edge      wipe from the left (right)
  1  vertical ramp, black at the top edge         wipe from the top (bottom)
  2  distance from the centre                     circle out (in)
  3  distance from the centre along the axes      diamond out (in)
  4  eight vertical bars, each a ramp             vertical blinds
  5  eight by eight squares, every other one      checkerboard
     ramping through the dark half, the rest
     through the light half
  6  angle clockwise from twelve o'clock          clock wipe
  7  every level equally often, scattered         dissolve
"""
import math
import os
import struct

SIZE = 64
MASKS = 8


def level(fraction):
    """0..1 to a grey level 0..255."""
    return max(0, min(255, int(fraction * 256)))


def mask_value(number, x, y):
    cx = (x + 0.5) / SIZE   # 0..1 across the mask
    cy = (y + 0.5) / SIZE
    if number == 0:
        return level(cx)
    if number == 1:
        return level(cy)
    if number == 2:
        return level(math.hypot(cx - 0.5, cy - 0.5) / math.hypot(0.5, 0.5))
    if number == 3:
        return level((abs(cx - 0.5) + abs(cy - 0.5)) / 1.0)
    if number == 4:
        return level((x % 8 + 0.5) / 8)
    if number == 5:
        half = ((x // 8) + (y // 8)) % 2
        return level((half + (x % 8 + 0.5) / 8) / 2)
    if number == 6:
        angle = math.atan2(cx - 0.5, 0.5 - cy)   # 0 at twelve, clockwise
        if angle < 0:
            angle += 2 * math.pi
        return level(angle / (2 * math.pi))
    return DISSOLVE[y * SIZE + x]


def dissolve():
    """Each of the 256 levels on SIZE * SIZE / 256 pixels, shuffled by a
    fixed linear congruential sequence so the file is the same every run."""
    values = [i * 256 // (SIZE * SIZE) for i in range(SIZE * SIZE)]
    seed = 12345
    for i in range(len(values) - 1, 0, -1):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        j = seed % (i + 1)
        values[i], values[j] = values[j], values[i]
    return values


DISSOLVE = dissolve()


def lzw(indexes, min_code_size=8):
    """The GIF image data of a list of palette indexes: variable-length LZW
    codes, least significant bit first, a clear code whenever the table is
    full."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bits = 0
    nbits = 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}

    table = fresh()
    width = min_code_size + 1
    next_code = end + 1
    emit(clear, width)
    run = b""
    for index in indexes:
        extended = run + bytes([index])
        if extended in table:
            run = extended
            continue
        emit(table[run], width)
        if next_code < 4096:
            table[extended] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = fresh()
            width = min_code_size + 1
            next_code = end + 1
        run = bytes([index])
    if run:
        emit(table[run], width)
    emit(end, width)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(path, width, height, pixels):
    """Writes grey levels (rows top-down) as a GIF file with a grey palette."""
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    data += bytes(v for i in range(256) for v in (i, i, i))
    data += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([8])
    body = lzw(pixels)
    for i in range(0, len(body), 255):
        block = body[i:i + 255]
        data += bytes([len(block)]) + block
    data += b"\x00;"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    width = SIZE * MASKS
    pixels = [mask_value(x // SIZE, x % SIZE, y) for y in range(SIZE) for x in range(width)]
    gif("resources/program/Bin/transitions.gif", width, SIZE, pixels)


if __name__ == "__main__":
    main()
