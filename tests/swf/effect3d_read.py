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
    from yaswfp.helpers import BitConsumer  # noqa: E402
except ImportError:
    sys.exit(3)


def shape_records(self, num_fill_bits, num_line_bits, shape_number):
    """The SHAPERECORDS of a shape, read as the reader's own method reads
    them except after new style arrays: the two bit counts that follow the
    arrays start a new byte, where the reader's method takes them from the
    bits left over before the arrays (letter outlines, whose records end
    anywhere in a byte, then lose their way)."""
    records = []
    bc = BitConsumer(self._src)
    while True:
        if bc.u_get(1):
            straight = bc.u_get(1)
            num_bits = bc.u_get(4) + 2
            if straight:
                record = swfparser._make_object("StraightEdgeRecord")
                record.StraightFlag = 1
                if bc.u_get(1):
                    record.DeltaX = bc.s_get(num_bits)
                    record.DeltaY = bc.s_get(num_bits)
                elif bc.u_get(1):
                    record.DeltaY = bc.s_get(num_bits)
                else:
                    record.DeltaX = bc.s_get(num_bits)
            else:
                record = swfparser._make_object("CurvedEdgeRecord")
                record.StraightFlag = 0
                record.ControlDeltaX = bc.s_get(num_bits)
                record.ControlDeltaY = bc.s_get(num_bits)
                record.AnchorDeltaX = bc.s_get(num_bits)
                record.AnchorDeltaY = bc.s_get(num_bits)
            record.TypeFlag = 1
            records.append(record)
            continue
        flags = [bc.u_get(1) for _ in range(5)]
        if not any(flags):
            break
        record = swfparser._make_object("StyleChangeRecord")
        record.TypeFlag = 0
        (record.StateNewStyles, record.StateLineStyle, record.StateFillStyle1,
         record.StateFillStyle0, record.StateMoveTo) = flags
        if record.StateMoveTo:
            move_bits = bc.u_get(5)
            record.MoveDeltaX = bc.s_get(move_bits)
            record.MoveDeltaY = bc.s_get(move_bits)
        if record.StateFillStyle0:
            record.FillStyle0 = bc.u_get(num_fill_bits)
        if record.StateFillStyle1:
            record.FillStyle1 = bc.u_get(num_fill_bits)
        if record.StateLineStyle:
            record.LineStyle = bc.u_get(num_line_bits)
        if record.StateNewStyles:
            record.FillStyles = self._get_struct_fillstylearray(shape_number)
            record.LineStyles = self._get_struct_linestylearray(shape_number)
            bc = BitConsumer(self._src)
            num_fill_bits = record.NumFillBits = bc.u_get(4) or 0
            num_line_bits = record.NumLineBits = bc.u_get(4) or 0
        records.append(record)
    return records


swfparser.SWFParser._get_shaperecords = shape_records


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
