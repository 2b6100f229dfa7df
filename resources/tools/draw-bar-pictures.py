#!/usr/bin/env python3
"""Draws the picture strips of the tool rows (the small bars beside the main
tool bar) and puts the Story Board and Import Sound pictures into the main
tool bar's normal and wide strips, after the Movie Overview's picture.

Each picture is a 24 x 24 cell drawn with ImageMagick over the strips'
background colour (#EEEEEE, which the bars take as transparent from the
bottom-left pixel).

    resources/tools/draw-bar-pictures.py          the tool rows' strips
    resources/tools/draw-bar-pictures.py --main   also the main tool bar's

The main tool bar's strips are changed in place, so --main is run once.
"""
import os
import subprocess
import sys
import tempfile

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'ui')
BACK = '#EEEEEE'

DARK = '#4a4c52'
GREY = '#9a9ca0'
BLUE = '#266ec8'
LIGHT_BLUE = '#a9c6ea'
WHITE = '#fcfcfa'
GREEN = '#2e9650'
ORANGE = '#ec9628'
RED = '#d9413a'
YELLOW = '#f2d04a'

# A picture: ImageMagick -draw primitives, each with stroke, fill and width.
def rect(x0, y0, x1, y1, stroke=DARK, fill='none', w=1.2):
    return (stroke, fill, w, 'rectangle %g,%g %g,%g' % (x0, y0, x1, y1))


def line(x0, y0, x1, y1, stroke=DARK, w=1.2):
    return (stroke, 'none', w, 'line %g,%g %g,%g' % (x0, y0, x1, y1))


def dot(x, y, r=1.8, stroke=DARK, fill=WHITE, w=1.0):
    return (stroke, fill, w, 'circle %g,%g %g,%g' % (x, y, x + r, y))


def square_point(x, y, s=1.8, stroke=DARK, fill=WHITE):
    return rect(x - s, y - s, x + s, y + s, stroke, fill, 1.0)


def poly(points, stroke=DARK, fill='none', w=1.2):
    return (stroke, fill, w, 'polygon ' + ' '.join('%g,%g' % p for p in points))


def polyline(points, stroke=DARK, w=1.2):
    return (stroke, 'none', w, 'polyline ' + ' '.join('%g,%g' % p for p in points))


def plus(x, y, r=3.5, stroke=GREEN):
    return [line(x - r, y, x + r, y, stroke, 2.2), line(x, y - r, x, y + r, stroke, 2.2)]


def cross(x, y, r=3.0, stroke=RED):
    return [line(x - r, y - r, x + r, y + r, stroke, 2.2), line(x - r, y + r, x + r, y - r, stroke, 2.2)]


def text(x, y, s, size=9, fill=DARK):
    return ('none', fill, 0, 'font-size %d text %g,%g \'%s\'' % (size, x, y, s))


def arrow_right(x0, x1, y, stroke=BLUE):
    return [line(x0, y, x1 - 1, y, stroke, 1.6), poly([(x1, y), (x1 - 3.5, y - 3), (x1 - 3.5, y + 3)], stroke, stroke, 1)]


def arrow_left(x0, x1, y, stroke=BLUE):
    return [line(x0 + 1, y, x1, y, stroke, 1.6), poly([(x0, y), (x0 + 3.5, y - 3), (x0 + 3.5, y + 3)], stroke, stroke, 1)]


def arrow_down(x, y0, y1, stroke=BLUE):
    return [line(x, y0, x, y1 - 1, stroke, 1.6), poly([(x, y1), (x - 3, y1 - 3.5), (x + 3, y1 - 3.5)], stroke, stroke, 1)]


def arrow_up(x, y0, y1, stroke=BLUE):
    return [line(x, y0 + 1, x, y1, stroke, 1.6), poly([(x, y0), (x - 3, y0 + 3.5), (x + 3, y0 + 3.5)], stroke, stroke, 1)]


def clapper(extra):
    return [rect(3, 8, 19, 20, DARK, LIGHT_BLUE), poly([(3, 4), (19, 4), (19, 8), (3, 8)], DARK, DARK, 1),
            line(7, 4, 9, 8, WHITE, 1.2), line(12, 4, 14, 8, WHITE, 1.2)] + extra


def frames_strip(x0, n, y0=6, y1=16, highlight=-1):
    cells = []
    for i in range(n):
        x = x0 + i * 5
        cells.append(rect(x, y0, x + 4, y1, DARK, ORANGE if i == highlight else WHITE, 1.0))
    return cells


def list_window(extra):
    return [rect(2, 3, 18, 20, DARK, WHITE), rect(2, 3, 18, 6, DARK, BLUE, 1.0)] + extra


def magnifier():
    return [dot(10, 10, 6, DARK, WHITE, 1.8), line(14.5, 14.5, 20, 20, DARK, 3.0)]


STRIPS = {
    # Filled Shape, Transparent Fill, Border Thickness..., Wider Line Widths
    30321: [
        [rect(3, 5, 20, 18, DARK, BLUE, 1.6)],
        [rect(3, 5, 20, 18, DARK, 'none', 1.6), line(4, 17, 19, 6, GREY, 1.0), line(4, 11, 11, 6, GREY, 1.0),
         line(12, 17, 19, 12, GREY, 1.0)],
        [line(3, 6, 20, 6, DARK, 1.0), line(3, 11, 20, 11, DARK, 2.5), line(3, 17, 20, 17, DARK, 4.5)],
        [line(3, 8, 20, 8, DARK, 6.5), poly([(7, 15), (16, 15), (11.5, 20)], BLUE, BLUE, 1)],
    ],
    # Edit Points, Insert Point, Add Point, Delete Point, Object Depth
    30322: [
        [polyline([(3, 18), (8, 6), (15, 15), (20, 5)], BLUE, 1.4), square_point(3, 18), square_point(8, 6),
         square_point(15, 15), square_point(20, 5)],
        [polyline([(3, 18), (20, 5)], BLUE, 1.4), square_point(3, 18), square_point(20, 5),
         square_point(11.5, 11.5, 2.2, DARK, ORANGE)],
        [polyline([(3, 19), (10, 8), (15, 17)], BLUE, 1.4), square_point(3, 19), square_point(10, 8),
         square_point(15, 17)] + plus(18, 6),
        [polyline([(3, 19), (10, 8), (15, 17)], BLUE, 1.4), square_point(3, 19), square_point(10, 8),
         square_point(15, 17)] + cross(18, 6),
        [rect(9, 3, 20, 12, DARK, LIGHT_BLUE), rect(6, 7, 17, 16, DARK, WHITE), rect(3, 11, 14, 20, DARK, BLUE)],
    ],
    # Draw Bones, Add Joint, Delete Joint
    30323: [
        [line(4, 19, 11, 10, DARK, 3.0), line(11, 10, 19, 5, DARK, 3.0), dot(4, 19, 2.2, DARK, ORANGE),
         dot(11, 10, 2.2, DARK, ORANGE), dot(19, 5, 2.2, DARK, ORANGE)],
        [line(3, 19, 12, 10, DARK, 3.0), dot(3, 19, 2.2, DARK, ORANGE), dot(12, 10, 2.2, DARK, ORANGE)] + plus(18, 6),
        [line(3, 19, 12, 10, DARK, 3.0), dot(3, 19, 2.2, DARK, ORANGE), dot(12, 10, 2.2, DARK, ORANGE)] +
        cross(18, 6),
    ],
    # Select This Frame, Renumber Frames, Shift on Timeline, Scale/Translate Selected Frames
    30324: [
        frames_strip(2, 4, highlight=1) + [line(9.5, 18, 9.5, 21, RED, 1.6)],
        frames_strip(2, 4, 3, 11) + [text(2, 21, '123', 9, BLUE)],
        frames_strip(4, 3, 3, 12, highlight=1) + arrow_left(2, 10, 18) + arrow_right(13, 21, 18),
        frames_strip(2, 2, 3, 12, highlight=0) + frames_strip(13, 2, 3, 12, highlight=0) + arrow_right(4, 20, 18),
    ],
    # Change Scene..., Add Scene..., Rename Scene..., Delete Scene
    30325: [
        clapper(arrow_right(8, 18, 14, ORANGE)),
        clapper([]) + plus(17, 17, 3.5),
        clapper([text(5, 19, 'ab', 9, DARK)]),
        clapper([]) + cross(17, 17, 3.0),
    ],
    # Space Evenly: Horizontally, Vertically, Both
    30326: [
        [rect(2, 8, 6, 16, DARK, BLUE), rect(10, 8, 14, 16, DARK, BLUE), rect(18, 8, 22, 16, DARK, BLUE),
         line(6, 20, 10, 20, ORANGE, 1.4), line(14, 20, 18, 20, ORANGE, 1.4)],
        [rect(7, 2, 15, 6, DARK, BLUE), rect(7, 10, 15, 14, DARK, BLUE), rect(7, 18, 15, 22, DARK, BLUE),
         line(19, 6, 19, 10, ORANGE, 1.4), line(19, 14, 19, 18, ORANGE, 1.4)],
        [rect(2, 2, 6, 6, DARK, BLUE), rect(10, 10, 14, 14, DARK, BLUE), rect(18, 18, 22, 22, DARK, BLUE),
         line(6, 4, 10, 4, ORANGE, 1.4), line(4, 6, 4, 10, ORANGE, 1.4), line(14, 12, 18, 12, ORANGE, 1.4),
         line(12, 14, 12, 18, ORANGE, 1.4)],
    ],
    # List of Objects, Hide Shape List, List of Key Frames, Hide Key Frames, Zoom
    30327: [
        list_window([rect(5, 9, 8, 11, DARK, GREEN, 0.8), line(10, 10, 16, 10), rect(5, 14, 8, 16, DARK, ORANGE, 0.8),
                     line(10, 15, 16, 15)]),
        list_window([rect(5, 9, 8, 11, DARK, GREEN, 0.8), line(10, 10, 16, 10)]) + cross(17, 17, 3.0),
        list_window([rect(5, 9, 8, 12, DARK, WHITE, 0.8), rect(9, 9, 12, 12, DARK, ORANGE, 0.8),
                     rect(13, 9, 16, 12, DARK, WHITE, 0.8), line(5, 16, 16, 16)]),
        list_window([rect(5, 9, 8, 12, DARK, WHITE, 0.8), rect(9, 9, 12, 12, DARK, ORANGE, 0.8)]) +
        cross(17, 17, 3.0),
        magnifier(),
    ],
}

# Story Board (a sheet of frames), Import Sound (a speaker and an arrow).
MAIN_PICTURES = [
    [rect(2, 3, 21, 20, DARK, WHITE), rect(4, 5, 10, 10, DARK, LIGHT_BLUE, 1.0), rect(13, 5, 19, 10, DARK,
                                                                                        LIGHT_BLUE, 1.0),
     rect(4, 13, 10, 18, DARK, LIGHT_BLUE, 1.0), rect(13, 13, 19, 18, DARK, ORANGE, 1.0)],
    [poly([(3, 9), (7, 9), (12, 4), (12, 19), (7, 14), (3, 14)], DARK, GREY, 1.2),
     (BLUE, 'none', 1.4, 'arc 9,7 17,16 -60,60')] + arrow_down(19, 3, 21, GREEN),
]
# The main tool bar's strips and the cell after which the pictures go (the
# Movie Overview's).
MAIN_STRIPS = [(467, 6), (4545, 6)]


def draw_cell(path, picture):
    args = ['convert', '-size', '24x24', 'xc:' + BACK, '-antialias']
    for stroke, fill, width, primitive in picture:
        args += ['-stroke', stroke, '-fill', fill, '-strokewidth', str(width), '-draw', primitive]
    args += ['-alpha', 'off', path]
    subprocess.run(args, check=True)


def write_xpm(png, nid):
    out = os.path.join(UI, 'bitmap_%d.xpm' % nid)
    tmp = out + '.tmp.xpm'
    subprocess.run(['convert', png, '-alpha', 'off', tmp], check=True)
    with open(tmp) as f:
        body = f.read()
    os.remove(tmp)
    # The strips keep the resources' own declaration.
    start = body.index('{')
    with open(out, 'w') as f:
        f.write('/* XPM */\nstatic const char* bitmap_%d[] = ' % nid + body[start:])


def main():
    with tempfile.TemporaryDirectory() as work:
        for nid, pictures in STRIPS.items():
            cells = []
            for i, picture in enumerate(pictures):
                cell = os.path.join(work, '%d-%d.png' % (nid, i))
                draw_cell(cell, picture)
                cells.append(cell)
            strip = os.path.join(work, '%d.png' % nid)
            subprocess.run(['convert'] + cells + ['+append', strip], check=True)
            write_xpm(strip, nid)
        if '--main' not in sys.argv:
            return
        cells = []
        for i, picture in enumerate(MAIN_PICTURES):
            cell = os.path.join(work, 'main-%d.png' % i)
            draw_cell(cell, picture)
            cells.append(cell)
        for nid, after in MAIN_STRIPS:
            source = os.path.join(UI, 'bitmap_%d.xpm' % nid)
            left = os.path.join(work, 'left-%d.png' % nid)
            right = os.path.join(work, 'right-%d.png' % nid)
            cut = (after + 1) * 24
            subprocess.run(['convert', source, '-crop', '%dx24+0+0' % cut, '+repage', left], check=True)
            subprocess.run(['convert', source, '-crop', 'x24+%d+0' % cut, '+repage', right], check=True)
            strip = os.path.join(work, 'main-%d.png' % nid)
            subprocess.run(['convert', left] + cells + [right, '+append', strip], check=True)
            write_xpm(strip, nid)


if __name__ == '__main__':
    main()
