#!/usr/bin/python3
# Dimensions of ezdxf 0.18.1 (python3-ezdxf), their lines, arrowheads and
# texts drawn into the blocks ezdxf makes for them: linear (across and
# turned), aligned and radius dimensions of a rectangle and a circle.
import ezdxf
doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
msp.add_circle((160, 30), 25)
msp.add_linear_dim(base=(50, -20), p1=(0, 0), p2=(100, 0), dimstyle="EZDXF").render()
msp.add_linear_dim(base=(120, 30), p1=(100, 0), p2=(100, 60), angle=90, dimstyle="EZDXF").render()
msp.add_aligned_dim(p1=(0, 60), p2=(100, 0), distance=15, dimstyle="EZDXF").render()
msp.add_radius_dim(center=(160, 30), radius=25, angle=45, dimstyle="EZ_RADIUS").render()
doc.saveas("ezdxf-dimensions.dxf")
