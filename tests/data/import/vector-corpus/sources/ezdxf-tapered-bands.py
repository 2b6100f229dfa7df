# Writes ezdxf-tapered-bands.dxf: polylines drawn as bands whose vertices
# give them widths that change along them: a light polyline tapering to a
# point and widening again, one with arcs between its vertices (bulges)
# widening round them, a closed one whose corner widths differ, an
# old-style polyline whose vertices take its default widths but for one,
# and for comparison a light polyline of one width.
import ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0, 0, 16), (60, 30, 16, 2), (120, 0, 2, 12)], format="xyse", dxfattribs={"color": 1})
msp.add_lwpolyline([(0, 60, 2, 10, 0.6), (50, 60, 10, 10, 0), (90, 90, 10, 4, -1), (150, 90, 4, 4, 0)],
                   format="xyseb", dxfattribs={"color": 3})
msp.add_lwpolyline([(150, 0, 4, 12), (200, 0, 12, 4), (200, 50, 4, 4), (150, 50, 4, 4)], format="xyse",
                   close=True, dxfattribs={"color": 5})
p = msp.add_polyline2d([(0, 130), (50, 150), (100, 130), (150, 150)],
                       dxfattribs={"color": 6, "default_start_width": 3, "default_end_width": 9})
p.vertices[1].dxf.start_width = 9
p.vertices[1].dxf.end_width = 1
msp.add_lwpolyline([(0, 180), (80, 180), (150, 200)], dxfattribs={"const_width": 5, "color": 4})
doc.saveas("ezdxf-tapered-bands.dxf")
