#!/usr/bin/python3
# Solid hatches: loops of polylines (one with bulges, a hole), lines and arcs, an ellipse arc turning
# clockwise, a spline.
import ezdxf, math
doc = ezdxf.new("R2000")
m = doc.modelspace()
# a square with a round hole, by polyline loops (the hole's loop has bulges)
h = m.add_hatch(color=5)
h.paths.add_polyline_path([(0, 0), (60, 0), (60, 40), (0, 40)], is_closed=True)
h.paths.add_polyline_path([(20, 20, 1), (40, 20, 1)], is_closed=True)
# a slice of pie: lines and a counter-clockwise arc
h = m.add_hatch(color=1)
p = h.paths.add_edge_path()
p.add_line((80, 0), (110, 0)); p.add_arc((80, 0), 30, 0, 60); p.add_line((95, 25.98), (80, 0))
# a half ellipse closed by a line, its arc turning clockwise
h = m.add_hatch(color=3)
p = h.paths.add_edge_path()
p.add_line((70, 50), (110, 50)); p.add_ellipse((90, 50), major_axis=(20, 0), ratio=0.5, start_angle=0, end_angle=180, ccw=False)
# an orange hatch with a spline edge
h = m.add_hatch(color=30)
p = h.paths.add_edge_path()
p.add_spline(control_points=[(0, 50), (10, 75), (30, 75), (40, 50)], degree=3); p.add_line((40, 50), (0, 50))
m.add_lwpolyline([(0, 0), (60, 0), (60, 40), (0, 40)], close=True)
doc.saveas("ezdxf-solid-hatches.dxf")
