# Writes the Windows metafile preview of a DOS EPS binary file (what
# `epstool --add-metafile-preview` writes) to a file of its own.
# Usage: python3 cut-wmf-preview.py preview-dos.eps epstool-preview.wmf
import struct
import sys

data = open(sys.argv[1], "rb").read()
if data[:4] != b"\xc5\xd0\xd3\xc6":
    sys.exit("not a DOS EPS binary file")
offset, length = struct.unpack_from("<II", data, 12)
open(sys.argv[2], "wb").write(data[offset:offset + length])
