#!/usr/bin/env python3
"""Plays the display list of a SWF file's main timeline with the independent
reader of python3-yaswfp and prints, one "path=value" line each:

  frames=<ShowFrame count>   maxId=<largest character id defined>
  shapes=<DefineShape3 and DefineShape4 count>   morphs=<DefineMorphShape count>   places=<PlaceObject2 and PlaceObject3 count>
  shapes4=<DefineShape4 count>   fixedLines=<DefineShape4 flagged as using lines that do not scale, each
      of whose line styles keeps its width across and down (NoHScaleFlag and NoVScaleFlag)>
  undefined=<placements naming a character not defined before them>
  frame[F].depth[D]=x0,y0;x1,y1;...   for each frame F asked for (from 1):
      the anchor points of the shape shown at depth D (its moves and edge
      ends, in twips), mapped by the placement's matrix, rounded; of a
      DefineMorphShape, its start and end anchors blended by the ratio.
  frame[F].depth[D].fill=sx,r0,r1,sy,tx,ty   the bitmap fill's matrix of
      that shape as the frame shows it (the placement's matrix after the
      fill's), for a shape filled with a bitmap.
  frame[F].depth[D].look=blend B filters N cache C   the blend mode, filter
      count and bitmap caching the depth's object has (from PlaceObject3;
      a new placement starts with none, a move keeps what it does not set).
  frame[F].depth[D].style=fill RRGGBBAA line W RRGGBBAA   with "styles"
      asked: the first solid fill (or "fill none") and the first line style
      (or "line none") of the DefineShape3 shown there, the width in twips.

Usage: display_list_read.py FILE [F1,F2,...] [styles]. The reader reads the matrix
fields unsigned; they are read back signed here. Exit code 3 when the reader
is missing, 2 when the file cannot be parsed."""
import sys

try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)
import filter_list_read  # noqa: E402,F401 - hands the filter lists back
import swf_read  # noqa: E402 - reads what the reader leaves of DefineMorphShape


def signed(value, bits):
    if bits and value >= 1 << (bits - 1):
        return value - (1 << bits)
    return value


def matrix_of(record):
    """(sx, r0, r1, sy, tx, ty) with the scale and rotate terms as reals."""
    sx = sy = 1.0
    r0 = r1 = 0.0
    if record.HasScale:
        sx = signed(record.ScaleX, record.NScaleBits) / 65536.0
        sy = signed(record.ScaleY, record.NScaleBits) / 65536.0
    if record.HasRotate:
        r0 = signed(record.RotateSkew0, record.NRotateBits) / 65536.0
        r1 = signed(record.RotateSkew1, record.NRotateBits) / 65536.0
    tx = signed(record.TranslateX, record.NTranslateBits)
    ty = signed(record.TranslateY, record.NTranslateBits)
    return (sx, r0, r1, sy, tx, ty)


def border_path_begins(record, points):
    """A border written as a path of its own after the fill's (a border of
    an odd number of pixels, half a pixel right of and below the outline):
    a style change to no fill and a line, once the fill's path has points."""
    return bool(points and getattr(record, "StateLineStyle", 0) and getattr(record, "LineStyle", 0)
                and getattr(record, "StateFillStyle1", 0) and not getattr(record, "FillStyle1", 0))


def anchors(records):
    """The outline's points (the fill's path where the border has its own)."""
    points = []
    x = y = 0
    for record in records:
        if record.TypeFlag == 0:
            if border_path_begins(record, points):
                break
            if getattr(record, "StateMoveTo", 0):
                x, y = record.MoveDeltaX, record.MoveDeltaY
                points.append((x, y))
        elif record.StraightFlag:
            x += getattr(record, "DeltaX", 0) or 0
            y += getattr(record, "DeltaY", 0) or 0
            points.append((x, y))
        else:
            x += record.ControlDeltaX + record.AnchorDeltaX
            y += record.ControlDeltaY + record.AnchorDeltaY
            points.append((x, y))
    return points


def styles_of(shape):
    """The first solid fill and the first line style of a DefineShape3."""
    fill = "none"
    for style in shape.FillStyles.FillStyles:
        if style.FillStyleType == 0x00:
            fill = "%02x%02x%02x%02x" % tuple(style.Color)
            break
    lines = shape.LineStyles.LineStyles
    line = "%d %02x%02x%02x%02x" % ((lines[0].Width,) + tuple(lines[0].Color)) if lines else "none"
    return "fill %s line %s" % (fill, line)


def main():
    try:
        parsed = swfparser.parsefile(sys.argv[1])
    except Exception:  # noqa: BLE001 - any failure of the reader
        sys.exit(2)
    asked = set()
    if len(sys.argv) > 2 and sys.argv[2]:
        asked = {int(f) for f in sys.argv[2].split(",")}
    with_styles = len(sys.argv) > 3 and sys.argv[3] == "styles"
    shown_styles = {}  # character -> its styles, when asked
    shapes = {}
    morphs = {}  # character -> (start anchors, end anchors)
    fills = {}  # character -> its bitmap fill's matrix
    defined = set()
    shown = {}  # depth -> [character, matrix]
    identity = (1.0, 0.0, 0.0, 1.0, 0, 0)
    frame = 0
    places = undefined = 0
    shapes4 = fixed_lines = 0
    for tag in parsed.tags:
        name = tag.name
        if name in ("DefineShape3", "DefineShape4"):
            if name == "DefineShape4":
                shapes4 += 1
                lines = tag.Shapes.LineStyles.LineStyles
                if tag.UsesNonScalingStrokes and not tag.UsesScalingStrokes and lines and all(
                    line.NoHScaleFlag and line.NoVScaleFlag for line in lines
                ):
                    fixed_lines += 1
            shapes[tag.ShapeId] = anchors(tag.Shapes.ShapeRecords)
            if with_styles:
                shown_styles[tag.ShapeId] = styles_of(tag.Shapes)
            defined.add(tag.ShapeId)
            styles = tag.Shapes.FillStyles.FillStyles
            if styles and styles[0].FillStyleType in (0x40, 0x41, 0x42, 0x43):
                fills[tag.ShapeId] = matrix_of(styles[0].BitmapMatrix)
        elif name == "DefineMorphShape" and getattr(tag, "raw_payload", None):
            payload = tag.raw_payload
            character = payload[0] | payload[1] << 8
            _, used = swf_read.signed_rect(payload, 2)
            _, used_end = swf_read.signed_rect(payload, 2 + used)
            morph = swf_read.morph_styles(payload, 2 + used + used_end)
            morphs[character] = (anchors(morph.StartEdges.ShapeRecords), anchors(morph.EndEdges.ShapeRecords))
            defined.add(character)
        elif name.startswith("Define") and hasattr(tag, "CharacterId"):
            defined.add(tag.CharacterId)
        elif name in ("PlaceObject2", "PlaceObject3"):
            places += 1
            entry = shown.get(tag.Depth) if tag.PlaceFlagMove else None
            if entry is None:
                entry = [0, identity, 0, 0, 0, 0]
            if name == "PlaceObject3":
                if tag.PlaceFlagHasBlendMode:
                    entry[2] = tag.BlendMode
                if tag.PlaceFlagHasFilterList:
                    entry[3] = tag.SurfaceFilterList.NumberOfFilters
                if tag.PlaceFlagHasCacheAsBitmap:
                    entry[4] = tag.BitmapCache
            if tag.PlaceFlagHasCharacter:
                entry[0] = tag.CharacterId
                if tag.CharacterId not in defined:
                    undefined += 1
            if tag.PlaceFlagHasMatrix:
                entry[1] = matrix_of(tag.Matrix)
            if tag.PlaceFlagHasRatio:
                entry[5] = tag.Ratio
            shown[tag.Depth] = entry
        elif name == "RemoveObject2":
            shown.pop(tag.Depth, None)
        elif name == "ShowFrame":
            frame += 1
            if frame in asked:
                for depth in sorted(shown):
                    character, (sx, r0, r1, sy, tx, ty), blend, filters, cache, ratio = shown[depth]
                    outline = shapes.get(character, [])
                    if character in morphs:
                        f = ratio / 65535.0
                        start, end = morphs[character]
                        outline = [(a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
                                   for a, b in zip(start, end)]
                    points = ["%d,%d" % (round(sx * px + r1 * py + tx), round(r0 * px + sy * py + ty))
                              for px, py in outline]
                    print("frame[%d].depth[%d]=%s" % (frame, depth, ";".join(points)))
                    if character in fills:
                        fsx, fr0, fr1, fsy, ftx, fty = fills[character]
                        shown_fill = (sx * fsx + r1 * fr0, r0 * fsx + sy * fr0, sx * fr1 + r1 * fsy,
                                      r0 * fr1 + sy * fsy, sx * ftx + r1 * fty + tx, r0 * ftx + sy * fty + ty)
                        print("frame[%d].depth[%d].fill=%s" % (frame, depth, ",".join(
                            "%.4f" % v for v in shown_fill)))
                    print("frame[%d].depth[%d].look=blend %d filters %d cache %d"
                          % (frame, depth, blend, filters, cache))
                    if character in shown_styles:
                        print("frame[%d].depth[%d].style=%s" % (frame, depth, shown_styles[character]))
    print("frames=%d" % frame)
    print("maxId=%d" % (max(defined) if defined else 0))
    print("shapes=%d" % len(shapes))
    print("morphs=%d" % len(morphs))
    print("shapes4=%d" % shapes4)
    print("fixedLines=%d" % fixed_lines)
    print("places=%d" % places)
    print("undefined=%d" % undefined)


if __name__ == "__main__":
    main()
