#!/usr/bin/env python3
"""Plays the display list of a SWF file's main timeline with the independent
reader of python3-yaswfp and prints what each depth shows in the frames
asked for, one "path=value" line each:

  frames=<ShowFrame count>   maxId=<largest character id defined>
  shapes=<DefineShape3 and DefineShape4 count>   undefined=<placements
  naming a character not defined before them>
  frame[F].depth[D]=x0,y0;x1,y1;...   the anchor points of the shape shown
      at depth D (its moves and edge ends, in twips), mapped by the
      placement's matrix, rounded;
  frame[F].depth[D].fill=R,G,B,A   the colour and the alpha its solid fill
      shows with (the definition's alpha with the placement's colour
      transform); "none" without one;
  frame[F].depth[D].line=W A   the width its line shows with in twips (as
      the definition writes it when the line keeps its width under any
      matrix, else scaled by the placement's matrix) and its alpha; "none"
      without a line.

Usage: effect_looks_read.py FILE F1,F2,... Exit code 3 when the reader is
missing, 2 when the file cannot be parsed."""
import sys

try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)
from display_list_read import anchors as outline_anchors, matrix_of, signed  # noqa: E402 - the records read alike


def transform_of(record):
    """(alpha multiplier, alpha add) of a CXFORMWITHALPHA."""
    mult, add = 256, 0
    if record.HasMultTerms:
        mult = signed(record.AlphaMultTerm, record.NBits)
    if record.HasAddTerms:
        add = signed(record.AlphaAddTerm, record.NBits)
    return (mult, add)


def anchors(shape):
    """The outline's points (the fill's path where the border has its own)."""
    return outline_anchors(shape.Shapes.ShapeRecords)


def styles(shape):
    """(fill colour [r, g, b, a] or None, (width, alpha, fixed) or None)."""
    fill = None
    for style in shape.Shapes.FillStyles.FillStyles:
        if style.FillStyleType == 0:
            fill = style.Color
    line = None
    for style in shape.Shapes.LineStyles.LineStyles:
        fixed = getattr(style, "NoHScaleFlag", 0) and getattr(style, "NoVScaleFlag", 0)
        line = (style.Width, style.Color[3], bool(fixed))
    return fill, line


def shown_alpha(alpha, transform):
    mult, add = transform
    return max(0, min(255, alpha * mult // 256 + add))


def main():
    try:
        parsed = swfparser.parsefile(sys.argv[1])
    except Exception as error:  # noqa: BLE001 - any failure of the reader
        print("error=%s" % error)
        sys.exit(2)
    asked = {int(f) for f in sys.argv[2].split(",")} if len(sys.argv) > 2 and sys.argv[2] else set()
    shapes = {}
    defined = set()
    shown = {}  # depth -> [character, matrix, colour transform]
    identity = (1.0, 0.0, 0.0, 1.0, 0, 0)
    frame = undefined = 0
    for tag in parsed.tags:
        name = tag.name
        if name in ("DefineShape3", "DefineShape4"):
            shapes[tag.ShapeId] = (anchors(tag), styles(tag))
            defined.add(tag.ShapeId)
        elif name.startswith("Define") and hasattr(tag, "CharacterId"):
            defined.add(tag.CharacterId)
        elif name in ("PlaceObject2", "PlaceObject3"):
            entry = shown.get(tag.Depth) if tag.PlaceFlagMove else None
            if entry is None:
                entry = [0, identity, (256, 0)]
            if tag.PlaceFlagHasCharacter:
                entry[0] = tag.CharacterId
                if tag.CharacterId not in defined:
                    undefined += 1
            if tag.PlaceFlagHasMatrix:
                entry[1] = matrix_of(tag.Matrix)
            if tag.PlaceFlagHasColorTransform:
                entry[2] = transform_of(tag.ColorTransform)
            shown[tag.Depth] = entry
        elif name == "RemoveObject2":
            shown.pop(tag.Depth, None)
        elif name == "ShowFrame":
            frame += 1
            if frame not in asked:
                continue
            for depth in sorted(shown):
                character, (sx, r0, r1, sy, tx, ty), transform = shown[depth]
                points, (fill, line) = shapes.get(character, ([], (None, None)))
                mapped = ["%d,%d" % (round(sx * px + r1 * py + tx), round(r0 * px + sy * py + ty))
                          for px, py in points]
                key = "frame[%d].depth[%d]" % (frame, depth)
                print("%s=%s" % (key, ";".join(mapped)))
                if fill is None:
                    print("%s.fill=none" % key)
                else:
                    print("%s.fill=%d,%d,%d,%d" % (key, fill[0], fill[1], fill[2],
                                                   shown_alpha(fill[3], transform)))
                if line is None:
                    print("%s.line=none" % key)
                else:
                    width = line[0] if line[2] else line[0] * abs(sx * sy - r0 * r1) ** 0.5
                    print("%s.line=%d %d" % (key, round(width), shown_alpha(line[1], transform)))
    print("frames=%d" % frame)
    print("maxId=%d" % (max(defined) if defined else 0))
    print("shapes=%d" % len(shapes))
    print("undefined=%d" % undefined)


try:
    main()
except Exception as error:  # noqa: BLE001
    import traceback
    print("error=" + traceback.format_exc().replace("\n", " | "))
    sys.exit(1)
