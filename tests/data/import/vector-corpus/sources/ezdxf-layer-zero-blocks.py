# Writes ezdxf-layer-zero-blocks.dxf: blocks whose entities lie on layer 0
# "by layer" (a filled solid, a circle, a polyline), beside one "by block",
# one of a colour of its own and one on a layer of its own, inserted on
# layers of other colours, line types and weights, and a block that inserts
# the first on layer 0 (so that its entities take the layer of the outer
# insert), inserted on a third layer.
import ezdxf
doc = ezdxf.new("R2010", setup=True)
doc.layers.get("0").color = 7
doc.linetypes.add("LONGDASH", pattern=[10.0, 6.0, -4.0], description="__ __ __")
doc.layers.add("RED", color=1, linetype="LONGDASH", lineweight=200)
doc.layers.add("GREEN", color=3, lineweight=211)
doc.layers.add("BLUE", color=5)
doc.layers.add("GREY", color=8)
mark = doc.blocks.new("MARK")
mark.add_solid([(0, 0), (30, 0), (0, 30), (30, 30)], dxfattribs={"layer": "0"})
mark.add_circle((15, 15), 22, dxfattribs={"layer": "0"})
mark.add_lwpolyline([(40, 0), (55, 30), (70, 0)], dxfattribs={"layer": "0"})
mark.add_line((0, -8), (70, -8), dxfattribs={"layer": "0", "color": 0})
mark.add_line((0, -14), (70, -14), dxfattribs={"layer": "0", "color": 6})
mark.add_line((0, -20), (70, -20), dxfattribs={"layer": "GREY"})
pair = doc.blocks.new("PAIR")
pair.add_blockref("MARK", (0, 0), dxfattribs={"layer": "0"})
pair.add_blockref("MARK", (90, 0), dxfattribs={"layer": "0", "color": 2})
msp = doc.modelspace()
msp.add_blockref("MARK", (0, 0), dxfattribs={"layer": "RED"})
msp.add_blockref("MARK", (100, 0), dxfattribs={"layer": "GREEN", "color": 6})
msp.add_blockref("PAIR", (0, 70), dxfattribs={"layer": "BLUE"})
msp.add_blockref("MARK", (200, 0), dxfattribs={"layer": "0"})
doc.saveas("ezdxf-layer-zero-blocks.dxf")
