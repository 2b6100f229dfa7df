#!/usr/bin/python3
# Wide strokes of butt and square caps (python3-cairo): a ring of twelve
# arcs in the colours of a wheel, a zigzag and two straight lines.
import cairo, colorsys, math
s = cairo.PSSurface("cairo-wide-strokes.eps", 300, 200)
s.set_eps(True)
c = cairo.Context(s)
c.set_line_width(24)
c.set_line_cap(cairo.LINE_CAP_BUTT)
for i in range(12):
    c.set_source_rgb(*colorsys.hsv_to_rgb(i / 12, 1, 1))
    c.arc(100, 100, 70, i * math.pi / 6, (i + 1) * math.pi / 6)
    c.stroke()
c.set_source_rgb(0, 0, 0)
c.set_line_width(12)
c.move_to(200, 40); c.line_to(230, 90); c.line_to(260, 40); c.line_to(290, 90)
c.stroke()
c.set_line_width(10)
c.set_line_cap(cairo.LINE_CAP_SQUARE)
c.set_source_rgb(0, 0, 0.6)
c.move_to(210, 130); c.line_to(280, 130)
c.stroke()
c.set_line_cap(cairo.LINE_CAP_BUTT)
c.move_to(210, 165); c.line_to(280, 185)
c.stroke()
s.finish()
