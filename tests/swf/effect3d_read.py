#!/usr/bin/env python3
"""Reads the frame shapes and clips of 3D effects from a SWF file with the
independent reader of python3-yaswfp and prints "path=value" lines:

  shapes=<ids of the file's DefineShape3 tags, in file order, joined by ",">
  shape[ID].fills=<every solid fill of the shape, initial and new style
                   arrays, as r.g.b.a, joined by ",">
  shape[ID].lines=<the number of line styles over all its style arrays>
  shape[ID].edges=<straight and curved edge records>
  sprite[ID].frames=<ShowFrame count>
  sprite[ID].frame[F].events=<the frame's tags in order: place:CHAR@DEPTH,
                              remove:DEPTH, stop (a DoAction with a Stop)>
  main.places=<CHAR@DEPTH:X,Y of each PlaceObject2 on the main timeline>

Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import sys

try:
    from yaswfp import swfparser  # noqa: E402
except ImportError:
    sys.exit(3)


def signed(value, bits):
    if bits and value >= 1 << (bits - 1):
        return value - (1 << bits)
    return value


def fills_of(array, out):
    for style in getattr(array, "FillStyles", []) or []:
        if style.FillStyleType == 0:
            out.append("%d.%d.%d.%d" % tuple(style.Color))


def lines_of(array):
    return len(getattr(array, "LineStyles", []) or [])


def shape(tag):
    s = tag.Shapes
    fills = []
    fills_of(s.FillStyles, fills)
    lines = lines_of(s.LineStyles)
    edges = 0
    for record in s.ShapeRecords:
        if record.TypeFlag:
            edges += 1
        elif getattr(record, "StateNewStyles", 0):
            fills_of(record.FillStyles, fills)
            lines += lines_of(record.LineStyles)
    at = "shape[%d]" % tag.ShapeId
    print("%s.fills=%s" % (at, ",".join(fills)))
    print("%s.lines=%d" % (at, lines))
    print("%s.edges=%d" % (at, edges))


def sprite(tag):
    frame = 1
    events = []
    for t in tag.ControlTags:
        if t.name == "PlaceObject2":
            events.append("place:%d@%d" % (getattr(t, "CharacterId", -1), t.Depth))
        elif t.name == "RemoveObject2":
            events.append("remove:%d" % t.Depth)
        elif t.name == "DoAction":
            if any(a.name == "ActionStop" for a in getattr(t, "Actions", []) or []):
                events.append("stop")
        elif t.name == "ShowFrame":
            print("sprite[%d].frame[%d].events=%s" % (tag.CharacterID, frame, ",".join(events)))
            events = []
            frame += 1
    print("sprite[%d].frames=%d" % (tag.CharacterID, frame - 1))


def main():
    try:
        parsed = swfparser.parsefile(sys.argv[1])
    except Exception:  # noqa: BLE001 - any failure of the reader
        sys.exit(2)
    shapes = []
    places = []
    for tag in parsed.tags:
        if tag.name == "DefineShape3" and not hasattr(tag, "Shapes"):
            continue
        if tag.name == "DefineShape3":
            shapes.append(str(tag.ShapeId))
            shape(tag)
        elif tag.name == "DefineSprite":
            sprite(tag)
        elif tag.name == "PlaceObject2" and getattr(tag, "PlaceFlagHasCharacter", 0):
            x = y = 0
            if tag.PlaceFlagHasMatrix:
                m = tag.Matrix
                x = signed(m.TranslateX, m.NTranslateBits)
                y = signed(m.TranslateY, m.NTranslateBits)
            places.append("%d@%d:%d,%d" % (tag.CharacterId, tag.Depth, x, y))
    print("shapes=%s" % ",".join(shapes))
    print("main.places=%s" % ";".join(places))


main()
