# Writes ezdxf-fitted-texts.dxf: single-line texts fitted (stretched along
# their baseline to the distance of their two points, their height kept)
# and aligned (scaled to it, height and all) between two points, one of each
# on a slant, beside left-aligned and centred texts and a frame.
import ezdxf
from ezdxf.enums import TextEntityAlignment
doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (200, 0), (200, 150), (0, 150)], close=True)
msp.add_text("fit", dxfattribs={"height": 12, "color": 1}).set_placement((10, 120), (190, 120), align=TextEntityAlignment.FIT)
msp.add_text("aligned text", dxfattribs={"height": 10, "color": 5}).set_placement((10, 90), (110, 90), align=TextEntityAlignment.ALIGNED)
msp.add_text("slanted fit", dxfattribs={"height": 8, "color": 3}).set_placement((20, 20), (180, 70), align=TextEntityAlignment.FIT)
msp.add_text("up", dxfattribs={"height": 10, "color": 6}).set_placement((185, 10), (185, 60), align=TextEntityAlignment.ALIGNED)
msp.add_text("left", dxfattribs={"height": 10}).set_placement((10, 60), align=TextEntityAlignment.LEFT)
msp.add_text("centred", dxfattribs={"height": 10}).set_placement((140, 100), align=TextEntityAlignment.CENTER)
doc.saveas("ezdxf-fitted-texts.dxf")
