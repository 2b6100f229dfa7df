#!/usr/bin/env python3
# Writes the crafted seeds of EMF+ images that hold metafiles: one whose
# image draws an image 40 times at each of three levels (64,000 drawings
# if nothing bounded them), one nested six deep (two past the depth the
# import draws), and one of an image object whose metafile's size runs
# past its record. Each drawing is a green square of a FillRects record.
# Run: fuzz/make-metafile-image-seeds.py fuzz/seeds/emf
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "data", "metafiles", "sources"))
from curves import emf_file  # noqa: E402
from plus import VERSION, fl, plus_comment  # noqa: E402

HEADER = (0x4001, 0, struct.pack("<IIII", VERSION, 1, 96, 96))
SQUARE = (0x400A, 0xC000, struct.pack("<IIhhhh", 0xFF00C000, 1, 0, 0, 10, 10))


def image(index, emf, size=None):
    return (0x4008, 0x0500 | index, struct.pack("<IIII", VERSION, 2, 3, len(emf) if size is None else size) + emf)


def draw(index, x):
    return (0x401A, index, struct.pack("<II", 0xFFFFFFFF, 2) + fl(0, 0, 100, 100) + fl(x, 0, 50, 50))


def nested(levels, times):
    emf = emf_file([plus_comment([HEADER, SQUARE])], 100, 100)
    for _ in range(levels):
        emf = emf_file([plus_comment([HEADER, image(1, emf)] + [draw(1, i) for i in range(times)])], 100, 100)
    return emf


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    seeds = {
        "emfplus-metafile-images-40-times-over.emf": nested(4, 40)[:],
        "emfplus-metafile-images-six-deep.emf": nested(6, 1),
        "emfplus-metafile-image-past-its-record.emf":
            emf_file([plus_comment([HEADER, image(1, nested(1, 1), 1 << 30), draw(1, 0)])], 100, 100),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
