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
    "left": lambda w, h: [[(w * 0.66, h * 0.25), (w * 0.32, h * 0.5), (w * 0.66, h * 0.75)]],
    "right": lambda w, h: [[(w * 0.34, h * 0.25), (w * 0.68, h * 0.5), (w * 0.34, h * 0.75)]],
    "close": lambda w, h: [
        [(w * 0.24, h * 0.32), (w * 0.32, h * 0.24), (w * 0.76, h * 0.68), (w * 0.68, h * 0.76)],
        [(w * 0.68, h * 0.24), (w * 0.76, h * 0.32), (w * 0.32, h * 0.76), (w * 0.24, h * 0.68)],
    ],
    "plus": lambda w, h: [
        [(w * 0.22, h * 0.42), (w * 0.78, h * 0.42), (w * 0.78, h * 0.58), (w * 0.22, h * 0.58)],
        [(w * 0.42, h * 0.22), (w * 0.58, h * 0.22), (w * 0.58, h * 0.78), (w * 0.42, h * 0.78)],
    ],
    "minus": lambda w, h: [[(w * 0.22, h * 0.42), (w * 0.78, h * 0.42), (w * 0.78, h * 0.58), (w * 0.22, h * 0.58)]],
    "none": lambda w, h: [],
}


def button(width, height, top, bottom, border, icon, icon_colour, face_alpha=1.0, radius=None, across=False):
    """A rounded button with a gradient face (top to bottom, or left to
    right when across) and an icon ("none" for a plain face)."""
    shapes = ICONS[icon](width, height)
    top, bottom, border, icon_colour = hexcolour(top), hexcolour(bottom), hexcolour(border), hexcolour(icon_colour)
    if radius is None:
        radius = min(width, height) * 0.22

    def paint(x, y):
        if any(inside_polygon(x, y, s) for s in shapes):
            return icon_colour + (1.0,)
        if inside_round_rect(x - 1, y - 1, width - 2, height - 2, max(0.0, radius - 1)):
            t = x / width if across else y / height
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


def icon_image(width, height, icon, colour):
    """An icon alone on a clear ground."""
    shapes = ICONS[icon](width, height)
    colour = hexcolour(colour)

    def paint(x, y):
        return colour + (1.0,) if any(inside_polygon(x, y, s) for s in shapes) else (0.0, 0.0, 0.0, 0.0)

    return draw(width, height, paint)


def panel(width, height, fill, border, face_alpha=1.0, radius=2.0):
    """A flat panel with a one-pixel border and a faint shadow along its
    upper inside edge: the ground of lists, panes and windows."""
    fill, border = hexcolour(fill), hexcolour(border)

    def paint(x, y):
        if inside_round_rect(x - 1, y - 1, width - 2, height - 2, max(0.0, radius - 1)):
            face = fill
            if y < 3:
                face = mix(face, border, 0.18 * (3 - y) / 3)
            return face + (face_alpha,)
        if inside_round_rect(x, y, width, height, radius):
            return border + (min(1.0, face_alpha + 0.2),)
        return (0.0, 0.0, 0.0, 0.0)

    return draw(width, height, paint)


def knob(size, top, bottom, border, face_alpha=1.0):
    """A round knob lit from the upper left."""
    top, bottom, border = hexcolour(top), hexcolour(bottom), hexcolour(border)
    c = size / 2.0
    r = c - 0.5

    def paint(x, y):
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        if d > r:
            return (0.0, 0.0, 0.0, 0.0)
        if d > r - 1.5:
            return border + (min(1.0, face_alpha + 0.2),)
        # Light falls off from a point up and to the left of the centre.
        t = min(1.0, (((x - c * 0.7) ** 2 + (y - c * 0.7) ** 2) ** 0.5) / (r * 1.5))
        face = mix(top, bottom, t)
        if d > r * 0.72:
            face = mix(face, bottom, 0.35)
        return face + (face_alpha,)

    return draw(size, size, paint)


def folder(size, front, back, border, face_alpha=1.0):
    front, back, border = hexcolour(front), hexcolour(back), hexcolour(border)
    tab = [(size * 0.08, size * 0.22), (size * 0.40, size * 0.22), (size * 0.48, size * 0.32),
           (size * 0.92, size * 0.32), (size * 0.92, size * 0.84), (size * 0.08, size * 0.84)]
    lid = [(size * 0.14, size * 0.42), (size * 0.86, size * 0.42), (size * 0.86, size * 0.78),
           (size * 0.14, size * 0.78)]

    def paint(x, y):
        if inside_polygon(x, y, lid):
            return mix(front, (1.0, 1.0, 1.0), 0.3 * (1 - y / size)) + (face_alpha,)
        if inside_polygon(x, y, tab):
            inner = [(px + (0.9 if px < size / 2 else -0.9), py + (0.9 if py < size / 2 else -0.9)) for px, py in tab]
            return (back if inside_polygon(x, y, inner) else border) + (min(1.0, face_alpha + 0.2),)
        return (0.0, 0.0, 0.0, 0.0)

    return draw(size, size, paint)


def page(size, fill, border, lines, face_alpha=1.0):
    fill, border, lines = hexcolour(fill), hexcolour(border), hexcolour(lines)
    sheet = [(size * 0.2, size * 0.08), (size * 0.62, size * 0.08), (size * 0.82, size * 0.28),
             (size * 0.82, size * 0.92), (size * 0.2, size * 0.92)]
    inner = [(size * 0.26, size * 0.14), (size * 0.6, size * 0.14), (size * 0.76, size * 0.3),
             (size * 0.76, size * 0.86), (size * 0.26, size * 0.86)]

    def paint(x, y):
        if inside_polygon(x, y, inner):
            for row in (0.42, 0.56, 0.70):
                if size * 0.34 <= x <= size * 0.68 and abs(y - size * row) < 0.6:
                    return lines + (1.0,)
            return fill + (face_alpha,)
        if inside_polygon(x, y, sheet):
            return border + (min(1.0, face_alpha + 0.2),)
        return (0.0, 0.0, 0.0, 0.0)

    return draw(size, size, paint)


def level_bar(width, height, low, high, face_alpha=1.0):
    """A spectrum bar: low colour at the bottom, high at the top."""
    low, high = hexcolour(low), hexcolour(high)

    def paint(x, y):
        face = mix(high, low, y / height)
        if x < 1 or x > width - 1:
            face = mix(face, (0.0, 0.0, 0.0), 0.2)
        return face + (face_alpha,)

    return draw(width, height, paint)


def write_buttons(folder_path, prefix, names, width, height, **look):
    for name in names:
        png(os.path.join(folder_path, prefix + name + ".png"), width, height, button(width, height, icon=name, **look))


def write_kind_images(folder_path, look):
    """The images of the kinds beyond the media player, check box and scroll
    bar's arrows at rest, in one skin's look (see main for the keys)."""
    def out(name, width, height, pixels):
        png(os.path.join(folder_path, name), width, height, pixels)

    alpha = look["alpha"]
    plain = dict(border=look["border"], icon="none", icon_colour=look["icon"], face_alpha=alpha)
    # Push button: up, pointed at, pressed and disabled faces.
    out("btn_up.png", 40, 22, button(40, 22, top=look["top"], bottom=look["bottom"], radius=5, **plain))
    out("btn_over.png", 40, 22, button(40, 22, top=look["over_top"], bottom=look["over_bottom"], radius=5, **plain))
    out("btn_down.png", 40, 22, button(40, 22, top=look["bottom"], bottom=look["top"], radius=5, **plain))
    out("btn_disabled.png", 40, 22, button(40, 22, top=0xF2F3F5, bottom=0xC9CED6, border=0x9AA4B0, icon="none",
                                           icon_colour=0x9AA4B0, face_alpha=alpha, radius=5))
    # Scroll bar and slider: the arrows across, the track and the thumbs.
    arrows = dict(top=look["top"], bottom=look["bottom"], border=look["border"], icon_colour=look["icon"],
                  face_alpha=alpha)
    for name in ("left", "right"):
        out("sb_" + name + ".png", 16, 16, button(16, 16, icon=name, **arrows))
    out("sb_track.png", 16, 16, panel(16, 16, look["track"], look["track_border"], alpha, radius=3))
    out("sb_thumb_v.png", 16, 16, button(16, 16, top=look["top"], bottom=look["bottom"], radius=4, across=True,
                                         **plain))
    out("sb_thumb_h.png", 16, 16, button(16, 16, top=look["top"], bottom=look["bottom"], radius=4, **plain))
    # Check box: the box the mark sits in.
    out("cb_box.png", 16, 16, panel(16, 16, 0xFFFFFF, look["border"], max(alpha, 0.8), radius=3))
    # List, combo box, panes, tree and window body: the panel, the row of
    # the selection and the combo box's button.
    out("panel.png", 24, 24, panel(24, 24, look["panel"], look["border"], max(alpha, 0.85), radius=3))
    out("row_select.png", 24, 20, button(24, 20, top=look["over_top"], bottom=look["select"], radius=3, **plain))
    out("combo_button.png", 22, 22, button(22, 22, icon="down", **arrows))
    # Window: the title bar and its close button.
    # Title bars stay nearly solid, for their white titles.
    bar_alpha = max(alpha, 0.85)
    out("win_title.png", 40, 22, button(40, 22, top=look["title_top"], bottom=look["title_bottom"], radius=4,
                                        border=look["icon"], icon="none", icon_colour=0xFFFFFF, face_alpha=bar_alpha))
    out("win_close.png", 16, 16, button(16, 16, icon="close", **arrows))
    # Menu: an item, the item pointed at and the mark of a sub-menu.
    out("menu_item.png", 40, 24, button(40, 24, top=look["panel"], bottom=look["top"], radius=2, **plain))
    out("menu_over.png", 40, 24, button(40, 24, top=look["over_top"], bottom=look["select"], radius=2, **plain))
    out("menu_sub.png", 8, 8, icon_image(8, 8, "right", look["icon"]))
    # Tree: the open and closed boxes and the icons of a branch and a leaf.
    for name, sign in (("tree_open.png", "minus"), ("tree_closed.png", "plus")):
        out(name, 11, 11, button(11, 11, top=0xFFFFFF, bottom=look["top"], border=look["border"], icon=sign,
                                 icon_colour=look["icon"], face_alpha=max(alpha, 0.8), radius=2))
    out("tree_folder.png", 16, 16, folder(16, look["folder"], look["top"], look["border"], max(alpha, 0.8)))
    out("tree_leaf.png", 16, 16, page(16, 0xFFFFFF, look["border"], look["bottom"], max(alpha, 0.8)))
    # Rich text editor: its bar and the face of its buttons.
    out("rte_bar.png", 40, 24, button(40, 24, top=look["panel"], bottom=look["bottom"], radius=2, **plain))
    out("rte_button.png", 20, 18, button(20, 18, top=0xFFFFFF, bottom=look["top"], radius=3, **plain))
    # Date chooser: the title bar, its arrows and the chosen day.
    out("dc_title.png", 40, 24, button(40, 24, top=look["title_top"], bottom=look["title_bottom"], radius=3,
                                       border=look["icon"], icon="none", icon_colour=0xFFFFFF, face_alpha=bar_alpha))
    out("dc_previous.png", 24, 24, icon_image(24, 24, "left", 0xFFFFFF))
    out("dc_next.png", 24, 24, icon_image(24, 24, "right", 0xFFFFFF))
    out("dc_select.png", 20, 20, button(20, 20, top=look["over_top"], bottom=look["select"], radius=4, **plain))
    # Colour picker: the frame around the chosen colour.
    out("cp_swatch.png", 22, 22, button(22, 22, top=look["top"], bottom=look["bottom"], radius=4, **plain))
    # Knob and the spectrum analyser's bar.
    out("knob.png", 50, 50, knob(50, look["over_top"], look["bottom"], look["border"], alpha))
    out("sa_bar.png", 8, 64, level_bar(8, 64, look["bottom"], look["title_bottom"], max(alpha, 0.8)))
    # The parts that act as buttons, pointed at (a lighter face) and pressed
    # (the face's gradient turned over): the scroll arrows, the combo box's
    # button and the window's close button.
    pointed = dict(arrows, top=look["over_top"], bottom=look["over_bottom"])
    pressed = dict(arrows, top=look["bottom"], bottom=look["top"])
    for name, size, icon in (("sb_up", 16, "up"), ("sb_down", 16, "down"), ("sb_left", 16, "left"),
                             ("sb_right", 16, "right"), ("combo_button", 22, "down"), ("win_close", 16, "close")):
        out(name + "_over.png", size, size, button(size, size, icon=icon, **pointed))
        out(name + "_down.png", size, size, button(size, size, icon=icon, **pressed))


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
    fade = dict(top=0xFFFFFF, bottom=0x9CC5EE, border=0x5A88B8, icon_colour=0x2A5C90)
    write_buttons(os.path.join(skins, "AzureFade"), "mp_", players, 26, 20, face_alpha=0.55, **fade)
    write_buttons(os.path.join(skins, "AzureFade"), "sb_", ["up", "down"], 16, 16, face_alpha=0.55, **fade)
    png(os.path.join(skins, "AzureFade", "cb_check.png"), 16, 16, tick(16, 0x2A5C90))
    # The other kinds: Azure solid and deep, AzureFade pale and half clear.
    write_kind_images(os.path.join(skins, "Azure"), dict(
        alpha=1.0, top=0xE9F4FF, bottom=0x7FB2E5, border=0x336699, icon=0x1F4F80, over_top=0xFFFFFF,
        over_bottom=0xA8CEF2, select=0x4F8FD0, track=0xDCE8F5, track_border=0x9DB6D3, panel=0xFFFFFF,
        title_top=0x5C8FC8, title_bottom=0x24538C, folder=0xF2C94C))
    write_kind_images(os.path.join(skins, "AzureFade"), dict(
        alpha=0.55, top=0xFFFFFF, bottom=0x9CC5EE, border=0x5A88B8, icon=0x2A5C90, over_top=0xFFFFFF,
        over_bottom=0xC4DDF6, select=0x8DB8E6, track=0xEEF4FB, track_border=0xB7CDE6, panel=0xF7FAFE,
        title_top=0x8FB6E4, title_bottom=0x4F7DB4, folder=0xF6DC8A))


if __name__ == "__main__":
    main()
