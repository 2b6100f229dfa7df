#!/usr/bin/env python3
"""Draws the images of the program's own media-player styles and component
skins (resources/program/Bin/media player/*, resources/program/Bin/AS3/Skins/*)
as 32-bit PNG files with alpha.

Run from the repository's top folder: python3 tests/tools/make_skin_images.py
Each image is drawn at four times its size and averaged down, so that the
edges are smooth. The files are kept in the repository; this script only says
how they were made.
"""
import os
import struct
import zlib

SCALE = 4


def png(path, width, height, pixels):
    """Writes RGBA pixels (rows top-down, tuples 0..255) as a PNG file."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def inside_round_rect(x, y, w, h, r):
    if x < 0 or y < 0 or x >= w or y >= h:
        return False
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_polygon(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def draw(width, height, paint):
    """paint(x, y) gives (r, g, b, a) in 0..1 at a point in image units."""
    pixels = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SCALE):
                for sx in range(SCALE):
                    r, g, b, a = paint(px + (sx + 0.5) / SCALE, py + (sy + 0.5) / SCALE)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SCALE * SCALE
            alpha = acc[3] / n
            if alpha > 0:
                colour = [acc[i] / acc[3] for i in range(3)]
            else:
                colour = [0, 0, 0]
            pixels.append(tuple(int(round(c * 255)) for c in colour) + (int(round(alpha * 255)),))
    return pixels


def hexcolour(value):
    return ((value >> 16) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0)


ICONS = {
    "play": lambda w, h: [[(w * 0.36, h * 0.22), (w * 0.70, h * 0.5), (w * 0.36, h * 0.78)]],
    "pause": lambda w, h: [
        [(w * 0.30, h * 0.24), (w * 0.44, h * 0.24), (w * 0.44, h * 0.76), (w * 0.30, h * 0.76)],
        [(w * 0.56, h * 0.24), (w * 0.70, h * 0.24), (w * 0.70, h * 0.76), (w * 0.56, h * 0.76)],
    ],
    "next": lambda w, h: [
        [(w * 0.26, h * 0.24), (w * 0.54, h * 0.5), (w * 0.26, h * 0.76)],
        [(w * 0.56, h * 0.24), (w * 0.68, h * 0.24), (w * 0.68, h * 0.76), (w * 0.56, h * 0.76)],
    ],
    "previous": lambda w, h: [
        [(w * 0.74, h * 0.24), (w * 0.46, h * 0.5), (w * 0.74, h * 0.76)],
        [(w * 0.32, h * 0.24), (w * 0.44, h * 0.24), (w * 0.44, h * 0.76), (w * 0.32, h * 0.76)],
    ],
    "up": lambda w, h: [[(w * 0.25, h * 0.66), (w * 0.5, h * 0.32), (w * 0.75, h * 0.66)]],
    "down": lambda w, h: [[(w * 0.25, h * 0.34), (w * 0.5, h * 0.68), (w * 0.75, h * 0.34)]],
}


def button(width, height, top, bottom, border, icon, icon_colour, face_alpha=1.0):
    """A rounded button with a vertical gradient face and an icon."""
    shapes = ICONS[icon](width, height)
    top, bottom, border, icon_colour = hexcolour(top), hexcolour(bottom), hexcolour(border), hexcolour(icon_colour)
    radius = min(width, height) * 0.22

    def paint(x, y):
        if any(inside_polygon(x, y, s) for s in shapes):
            return icon_colour + (1.0,)
        if inside_round_rect(x - 1, y - 1, width - 2, height - 2, radius - 1):
            t = y / height
            face = mix(top, bottom, t)
            # A light band over the upper half.
            if t < 0.45:
                face = mix(face, (1.0, 1.0, 1.0), 0.25 * (1 - t / 0.45))
            return face + (face_alpha,)
        if inside_round_rect(x, y, width, height, radius):
            return border + (min(1.0, face_alpha + 0.2),)
        return (0.0, 0.0, 0.0, 0.0)

    return draw(width, height, paint)


def tick(size, colour):
    colour = hexcolour(colour)
    stroke = [(size * 0.18, size * 0.52), (size * 0.30, size * 0.40), (size * 0.44, size * 0.56),
              (size * 0.76, size * 0.20), (size * 0.88, size * 0.32), (size * 0.44, size * 0.80)]

    def paint(x, y):
        return colour + (1.0,) if inside_polygon(x, y, stroke) else (0.0, 0.0, 0.0, 0.0)

    return draw(size, size, paint)


def write_buttons(folder, prefix, names, width, height, **look):
    for name in names:
        png(os.path.join(folder, prefix + name + ".png"), width, height, button(width, height, icon=name, **look))


def main():
    bin_folder = os.path.join("resources", "program", "Bin")
    players = ["previous", "play", "pause", "next"]
    # Media-player styles of the ActionScript 1/2 player.
    write_buttons(os.path.join(bin_folder, "media player", "vAruvar"), "", players, 26, 20,
                  top=0xF4F7FB, bottom=0xB9C7DC, border=0x6E84A8, icon_colour=0x3D5A86)
    write_buttons(os.path.join(bin_folder, "media player", "Midnight"), "", players, 26, 20,
                  top=0x4A5468, bottom=0x1C2230, border=0x0A0D14, icon_colour=0xE8ECF4)
    # Component skins of ActionScript 3 movies.
    skins = os.path.join(bin_folder, "AS3", "Skins")
    azure = dict(top=0xE9F4FF, bottom=0x7FB2E5, border=0x336699, icon_colour=0x1F4F80)
    write_buttons(os.path.join(skins, "Azure"), "mp_", players, 26, 20, **azure)
    write_buttons(os.path.join(skins, "Azure"), "sb_", ["up", "down"], 16, 16, **azure)
    png(os.path.join(skins, "Azure", "cb_check.png"), 16, 16, tick(16, 0x1F4F80))
    write_buttons(os.path.join(skins, "AzureFade"), "mp_", players, 26, 20, face_alpha=0.55,
                  top=0xFFFFFF, bottom=0x9CC5EE, border=0x5A88B8, icon_colour=0x2A5C90)


if __name__ == "__main__":
    main()
