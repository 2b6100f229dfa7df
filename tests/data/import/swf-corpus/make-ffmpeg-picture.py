# Draws the picture of ffmpeg-picture.swf: 400 x 300, white, a dark frame
# 4 pixels wide, a red, a blue and a green box.
import struct, zlib
W, H = 400, 300
BOXES = [((40, 40, 180, 150), (220, 30, 30)), ((200, 120, 360, 260), (30, 60, 200)), ((60, 190, 150, 270), (40, 160, 60))]
def px(x, y):
    if x < 4 or y < 4 or x >= W - 4 or y >= H - 4:
        return (20, 20, 20)
    for (l, t, r, b), c in BOXES:
        if l <= x < r and t <= y < b:
            return c
    return (255, 255, 255)
raw = b"".join(b"\0" + bytes(c for x in range(W) for c in px(x, y)) for y in range(H))
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
open("ffmpeg-picture.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
                                       + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
