#!/usr/bin/python3
# A rectangle of a linear gradient and a disc of a radial one (python3-cairo).
import cairo, math
s = cairo.PSSurface("cairo-gradients.eps", 240, 160)
s.set_eps(True)
c = cairo.Context(s)
g = cairo.LinearGradient(0, 0, 240, 0); g.add_color_stop_rgb(0, 1, 0, 0); g.add_color_stop_rgb(1, 0, 0, 1)
c.rectangle(10, 10, 100, 140); c.set_source(g); c.fill()
r = cairo.RadialGradient(180, 80, 5, 180, 80, 60); r.add_color_stop_rgb(0, 1, 1, 0); r.add_color_stop_rgb(1, 0, 0.5, 0)
c.arc(180, 80, 60, 0, 2 * math.pi); c.set_source(r); c.fill()
s.finish()
