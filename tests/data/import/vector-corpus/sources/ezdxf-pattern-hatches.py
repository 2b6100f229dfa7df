# Hatches of patterns of lines: ANSI31 in a square with a square island
# (left out by the nested style), ANSI37 (two families across each other)
# in a region of a bulged polyline, a dashed pattern (DASH) in a disc of two
# arcs with a hole only the outermost style keeps, and ANSI31 under the
# style that ignores inner loops; beside a solid hatch.
import ezdxf
d = ezdxf.new("R2000")
m = d.modelspace()
def sq(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
h = m.add_hatch(color=5)
h.set_pattern_fill("ANSI31", color=h.dxf.color, scale=0.5)
h.paths.add_polyline_path(sq(0, 0, 24, 24), is_closed=True, flags=1)
h.paths.add_polyline_path(sq(6, 6, 18, 18), is_closed=True, flags=16)
h = m.add_hatch(color=1)
h.set_pattern_fill("ANSI37", color=h.dxf.color, scale=0.6, angle=15)
h.paths.add_polyline_path([(30, 0, 0), (54, 0, 0.5), (54, 24, 0), (30, 24, 0)], is_closed=True, flags=1)
h = m.add_hatch(color=3)
h.set_pattern_fill("DASH", color=h.dxf.color, scale=0.5)
p = h.paths.add_edge_path(flags=1)
p.add_arc((72, 12), 12, 0, 180)
p.add_arc((72, 12), 12, 180, 360)
h.paths.add_polyline_path(sq(67, 7, 77, 17), is_closed=True, flags=16)
h.dxf.hatch_style = 1
h = m.add_hatch(color=6)
h.set_pattern_fill("ANSI31", color=h.dxf.color, scale=0.8)
h.paths.add_polyline_path(sq(0, 30, 24, 48), is_closed=True, flags=1)
h.paths.add_polyline_path(sq(6, 36, 18, 42), is_closed=True, flags=0)
h.dxf.hatch_style = 2
h = m.add_hatch(color=2)
h.paths.add_polyline_path(sq(30, 30, 54, 48), is_closed=True, flags=1)
d.saveas("ezdxf-pattern-hatches.dxf")
