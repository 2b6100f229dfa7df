#!/usr/bin/python3
# A frame and a grid of 1,024 small squares as one filled path
# (python3-cairo), as a drawing program writes shapes combined into one:
# the frame's inner edge, which makes its hole, is the last contour.
import cairo
s = cairo.PSSurface("cairo-perforated.eps", 220, 220)
s.set_eps(True)
c = cairo.Context(s)
c.rectangle(0, 0, 220, 220)
for i in range(32):
    for j in range(32):
        c.rectangle(14 + 6 * i, 14 + 6 * j, 4, 4)
c.move_to(10, 10); c.line_to(10, 210); c.line_to(210, 210); c.line_to(210, 10); c.close_path()
c.set_source_rgb(0.6, 0.1, 0.1)
c.fill()
s.finish()
