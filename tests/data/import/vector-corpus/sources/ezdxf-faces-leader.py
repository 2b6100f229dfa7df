# 3D faces (a square, a triangle, one with two of its edges hidden) and
# leaders of the layer's colour (one with an arrowhead, one without) beside a
# solid.
import ezdxf
d = ezdxf.new("R2000")
m = d.modelspace()
m.add_3dface([(0, 0), (20, 0), (20, 20), (0, 20)], dxfattribs={"color": 3})
m.add_3dface([(30, 0), (50, 0), (40, 20)], dxfattribs={"color": 1})
m.add_3dface([(60, 0), (80, 0), (80, 20), (60, 20)], dxfattribs={"color": 5, "invisible": 1 | 4})
m.add_solid([(0, 30), (20, 30), (0, 40), (20, 40)], dxfattribs={"color": 2})
m.add_leader([(30, 30), (45, 40), (80, 40)])
m.add_leader([(30, 45), (60, 50)], dxfattribs={"has_arrowhead": 0})
d.saveas("ezdxf-faces-leader.dxf")
