# Writes ezdxf-wide-polylines.dxf: polylines drawn as bands of a width of
# their own (a light polyline of one width for the whole, one of a width at
# each vertex, a closed one, an old-style polyline with default widths) and
# lines of heavy line weights (their own, their layer's, their block's).
import ezdxf
doc = ezdxf.new("R2010")
doc.layers.add("HEAVY", color=5, lineweight=200)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (60, 40), (120, 0), (180, 40)], dxfattribs={"const_width": 8, "color": 1})
msp.add_lwpolyline([(0, 80, 6, 6), (90, 80, 6, 6), (90, 130, 6, 6)], format="xyse", dxfattribs={"color": 3})
msp.add_lwpolyline([(120, 70), (180, 70), (180, 130), (120, 130)], close=True, dxfattribs={"const_width": 4, "color": 5})
p = msp.add_polyline2d([(0, 160), (60, 190), (120, 160), (180, 190)], dxfattribs={"color": 6, "default_start_width": 5, "default_end_width": 5})
msp.add_line((0, 220), (180, 220), dxfattribs={"lineweight": 211})
msp.add_line((0, 235), (180, 235), dxfattribs={"layer": "HEAVY"})
blk = doc.blocks.new("TICK")
blk.add_line((0, 0), (0, 20), dxfattribs={"lineweight": -2, "color": 0})
msp.add_blockref("TICK", (200, 215), dxfattribs={"lineweight": 158, "color": 1})
msp.add_line((0, 250), (180, 250))
doc.saveas("ezdxf-wide-polylines.dxf")
