# Hatches of patterns with dots (DOTS in a square; ANSI36, of dashes and
# dots, in a disc) and leaders: a spline leader, one with a hook line
# toward its text (and one turned the other way), and arrowheads of the
# standard names integral, origin indicator 2, architectural tick and the
# three arrows of ezdxf's own.
import ezdxf
d = ezdxf.new("R2000")
m = d.modelspace()
h = m.add_hatch(color=5)
h.set_pattern_fill("DOTS", color=h.dxf.color, scale=2)
h.paths.add_polyline_path([(0, 0), (24, 0), (24, 24), (0, 24)], is_closed=True, flags=1)
h = m.add_hatch(color=1)
h.set_pattern_fill("ANSI36", color=h.dxf.color, scale=0.4)
p = h.paths.add_edge_path(flags=1)
p.add_arc((42, 12), 12, 0, 180)
p.add_arc((42, 12), 12, 180, 360)
d.dimstyles.get("Standard").dxf.dimasz = 5
l = m.add_leader([(60, 0), (68, 14), (78, 8), (88, 20)], dxfattribs={"color": 3})
l.dxf.path_type = 1
l = m.add_leader([(60, 30), (72, 40)], dxfattribs={"color": 6})
l.dxf.annotation_type = 0
l.dxf.has_hookline = 1
l.dxf.text_width = 12
l = m.add_leader([(96, 30), (86, 42)], dxfattribs={"color": 4})
l.dxf.annotation_type = 0
l.dxf.has_hookline = 1
l.dxf.hookline_direction = 1
l.dxf.text_width = 8
for i, name in enumerate(["INTEGRAL", "ORIGIN2", "ARCHTICK", "EZ_ARROW", "EZ_ARROW_BLANK", "EZ_ARROW_FILLED"]):
    x = 16 * i
    m.add_leader([(x + 4, 52), (x + 12, 62)], override={"dimldrblk": name, "dimasz": 6})
d.saveas("ezdxf-dots-leaders.dxf")
