# Points drawn as an X in a circle in a square ($PDMODE 99, $PDSIZE 6), one
# of them in a block inserted twice as large (the figure keeps its size),
# and leaders with arrowheads: the closed filled arrow of the standard
# style (made 6 long), the larger red one of a style of their own, a dot
# and a filled box the leaders' own overrides name, and one without an
# arrowhead; a solid in a corner.
import ezdxf
d = ezdxf.new("R2000")
d.header["$PDMODE"] = 99
d.header["$PDSIZE"] = 6
m = d.modelspace()
for x, y in [(0, 0), (15, 5), (30, 0), (45, 10)]:
    m.add_point((x, y), dxfattribs={"color": 5})
b = d.blocks.new("MARK")
b.add_point((0, 0), dxfattribs={"color": 0})
b.add_line((-3, -3), (3, -3), dxfattribs={"color": 0})
m.add_blockref("MARK", (62, 5), dxfattribs={"xscale": 2, "yscale": 2, "color": 1})
d.dimstyles.get("Standard").dxf.dimasz = 6
d.dimstyles.new("BIG", dxfattribs={"dimasz": 10, "dimclrd": 1})
m.add_leader([(0, 25), (15, 35), (30, 35)])
m.add_leader([(40, 25), (50, 40), (70, 40)], dimstyle="BIG")
m.add_leader([(0, 50), (20, 60)], override={"dimldrblk": "DOT", "dimasz": 8})
m.add_leader([(30, 50), (50, 60)], override={"dimldrblk": "BOXFILLED", "dimasz": 6})
m.add_leader([(60, 50), (75, 60)], dxfattribs={"has_arrowhead": 0})
m.add_solid([(62, 20), (75, 20), (62, 30), (75, 30)], dxfattribs={"color": 2})
d.saveas("ezdxf-points-leaders.dxf")
