# Writes ezdxf-line-types.dxf: lines, arcs, circles, an ellipse, a spline
# and polylines drawn in the standard dashed and dotted line types, their
# own, their layer's and their block's (an insert's by block, scaled), the
# drawing's line type scale ($LTSCALE) and the entity's own (group 48),
# beside whole lines; most of them 2.11 mm heavy.
import ezdxf
doc = ezdxf.new("R2010", setup=True)
doc.header["$LTSCALE"] = 12.0
doc.layers.add("HIDDEN", color=5, linetype="DASHED", lineweight=211)
msp = doc.modelspace()
msp.add_line((0, 0), (200, 0))
msp.add_line((0, 12), (200, 12), dxfattribs={"layer": "HIDDEN"})
msp.add_line((0, 24), (200, 24), dxfattribs={"linetype": "DASHDOT", "color": 1, "lineweight": 211})
msp.add_line((0, 36), (200, 36), dxfattribs={"linetype": "CENTER", "color": 3, "ltscale": 0.5, "lineweight": 211})
msp.add_line((0, 48), (200, 48), dxfattribs={"linetype": "DOT", "color": 6, "lineweight": 211})
msp.add_circle((30, 90), 25, dxfattribs={"linetype": "DASHED", "color": 1, "lineweight": 211})
msp.add_arc((100, 90), 25, 0, 200, dxfattribs={"linetype": "PHANTOM", "color": 5, "ltscale": 0.5, "lineweight": 211})
msp.add_ellipse((165, 90), major_axis=(30, 0), ratio=0.5, dxfattribs={"linetype": "DASHEDX2", "color": 3, "ltscale": 0.5, "lineweight": 211})
msp.add_lwpolyline([(0, 130), (60, 130), (60, 170), (0, 170)], close=True,
                   dxfattribs={"linetype": "DASHED", "ltscale": 0.5, "color": 6, "lineweight": 211})
p = msp.add_lwpolyline([(80, 130), (130, 130), (130, 170)], dxfattribs={"linetype": "DIVIDE", "color": 1, "ltscale": 0.5, "lineweight": 211})
msp.add_spline([(150, 130), (165, 170), (180, 130), (200, 170)], dxfattribs={"linetype": "DASHED", "color": 5, "lineweight": 211})
blk = doc.blocks.new("MARK")
blk.add_circle((0, 0), 6, dxfattribs={"linetype": "BYBLOCK", "color": 0, "lineweight": -2})
blk.add_line((-10, 0), (10, 0), dxfattribs={"linetype": "BYBLOCK", "color": 0, "lineweight": -2})
blk.add_line((0, -10), (0, 10))
msp.add_blockref("MARK", (30, 200), dxfattribs={"linetype": "DASHED2", "color": 1, "xscale": 2, "yscale": 2, "lineweight": 211})
msp.add_blockref("MARK", (100, 200), dxfattribs={"linetype": "DOT2", "color": 5, "lineweight": 211})
msp.add_blockref("MARK", (160, 200), dxfattribs={"color": 3})
doc.saveas("ezdxf-line-types.dxf")
