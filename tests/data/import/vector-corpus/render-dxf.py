#!/usr/bin/python3
# Draws each DXF file of this folder with ezdxf's drawing add-on and
# matplotlib, on white, into references/<name>.png, at the size the
# program's import gives it (a drawing under 100 units is made 400 across,
# one over 600 x 400 fitted into that, the figures of points taken in),
# lines of about a pixel, points as the header says. Run once
# when a file is added:
#   /usr/bin/python3 render-dxf.py
# Given files (a sweep of files kept elsewhere), it draws each into
# <file>.png beside it instead:
#   /usr/bin/python3 render-dxf.py FILE.dxf...
import glob, os, sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import ezdxf
from ezdxf import recover
from ezdxf import bbox
from ezdxf import disassemble
from ezdxf.addons.drawing import RenderContext, Frontend
from ezdxf.addons.drawing.config import Configuration
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
from ezdxf.addons.drawing.properties import LayoutProperties
from ezdxf.math import BSpline
from ezdxf.path import tools as path_tools

# ezdxf 0.18.1 draws a spline whose knots are not clamped (pstoedit's
# splines are of that kind) from its first knot to its last, where the
# curve is defined only from the knot at its order to the one after its
# last control point: it drew loops and long tails the file does not hold.
# Here it is drawn over that span alone, as CAD programs draw it.
unclamped_params = BSpline.approximation_params
def clamped_span_params(self, level=3):
    params = unclamped_params(self, level)
    if self.is_clamped or not params:
        return params
    knots = self.knots()
    low, high, top = knots[self.order - 1], knots[self.count], params[-1]
    return [low + t / top * (high - low) for t in params] if top > 0 else params
BSpline.approximation_params = clamped_span_params
unclamped_add_spline = path_tools.add_spline
def add_spline_from_its_span(path, spline, level=4, reset=True):
    if len(path) == 0 and reset and not spline.is_clamped:
        path.start = spline.point(spline.knots()[spline.order - 1])
        reset = False
    unclamped_add_spline(path, spline, level, reset)
path_tools.add_spline = add_spline_from_its_span

here = os.path.dirname(os.path.abspath(__file__))
given = sys.argv[1:]
if not given:
    os.makedirs(os.path.join(here, "references"), exist_ok=True)
for path in given or sorted(glob.glob(os.path.join(here, "*.dxf"))):
    doc, auditor = recover.readfile(path)
    msp = doc.modelspace()
    # A layer that entities name but the file's table lacks (Inkscape's R12
    # export writes no tables) is a layer of the defaults, colour 7, as DXF
    # readers take it; ezdxf would draw its entities white on the white.
    for name in {e.dxf.layer for e in msp if e.dxf.hasattr("layer")}:
        if not doc.layers.has_entry(name):
            doc.layers.add(name, color=7)
    ext = bbox.extents(msp)
    # The figures of points reach past them (the cross and the X as far as
    # the size each way, the tick, circle and square half as far), which the
    # extents leave out: the import's size takes them in.
    size, mode = doc.header.get("$PDSIZE", 0), doc.header.get("$PDMODE", 0)
    reach = size if mode & 7 in (2, 3) else size / 2 if mode & 7 == 4 or mode & 96 else 0
    if reach > 0:
        for e in disassemble.recursive_decompose(msp):
            if e.dxftype() == "POINT":
                p = e.dxf.location
                ext.extend([(p.x - reach, p.y - reach), (p.x + reach, p.y + reach)])
    w, h = ext.size.x, ext.size.y
    scale = 400.0 / max(w, h) if max(w, h) < 100 else 1.0
    scale *= min(1.0, 600.0 / (w * scale), 400.0 / (h * scale))
    margin = 10.0 / scale   # in drawing units: ten pixels round the drawing
    fig = plt.figure(figsize=((w * scale + 20) / 100, (h * scale + 20) / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ctx = RenderContext(doc)
    # ezdxf 0.18.1 takes the layers' line types before it has read the
    # file's patterns, so that lines "by layer" of a dashed layer came out
    # whole: the layers are taken again now that it has them.
    ctx.set_current_layout(msp)
    props = LayoutProperties.from_layout(msp)
    props.set_colors("#ffffff")
    out = MatplotlibBackend(ax)
    # Points as the header's $PDMODE and $PDSIZE say (the defaults draw
    # every point as a dot).
    config = Configuration.defaults().with_changes(pdsize=None, pdmode=None)
    Frontend(ctx, out, config).draw_layout(msp, finalize=False, layout_properties=props)
    ax.set_xlim(ext.extmin.x - margin, ext.extmax.x + margin)
    ax.set_ylim(ext.extmin.y - margin, ext.extmax.y + margin)
    ax.set_aspect("auto")
    name = os.path.splitext(os.path.basename(path))[0]
    out_png = path + ".png" if given else os.path.join(here, "references", name + ".png")
    fig.savefig(out_png, dpi=100, facecolor="#ffffff")
    plt.close(fig)
    print(name, round(w, 2), round(h, 2))
