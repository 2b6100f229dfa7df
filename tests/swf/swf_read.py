#!/usr/bin/env python3
"""Reads a SWF file with the independent reader of python3-yaswfp and prints
what it found, one "path=value" line each: the header fields, the tag count,
and every tag with its fields flattened ("tag[2].Matrix.TranslateX=40").
The tags the reader leaves unparsed give their payload's size, and
DefineMorphShape its character id, its signed start and end bounds, and its
styles and edges read with the reader's own record readers;
every action gives its name, and an action left unparsed its raw_payload.
A tag the reader could not parse shows as FailingObject or UnknownObject.
Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import io
import sys

try:
    from yaswfp import helpers, swfparser
except ImportError:
    sys.exit(3)
import filter_list_read  # noqa: E402,F401 - hands the filter lists back


def read_push_values(parser, length):
    """ActionPush with every value kind of the format, undefined (3) included,
    which the reader does not know."""
    start = parser._src.tell()
    kinds = {
        0: ("String", parser._get_struct_string),
        1: ("Float", lambda: helpers.unpack_float(parser._src)),
        2: ("Null", lambda: None),
        3: ("Undefined", lambda: None),
        4: ("RegisterNumber", lambda: helpers.unpack_ui8(parser._src)),
        5: ("Boolean", lambda: helpers.unpack_ui8(parser._src)),
        6: ("Double", lambda: helpers.unpack_double(parser._src)),
        7: ("Integer", lambda: helpers.unpack_ui32(parser._src)),
        8: ("Constant8", lambda: helpers.unpack_ui8(parser._src)),
        9: ("Constant16", lambda: helpers.unpack_ui16(parser._src)),
    }
    while parser._src.tell() < start + length:
        obj = swfparser._make_object("ActionPush")
        obj.Type = helpers.unpack_ui8(parser._src)
        name, read = kinds[obj.Type]
        setattr(obj, name, read())
        yield obj


swfparser.SWFParser._handle_actionpush = read_push_values


def flatten(obj, prefix):
    if isinstance(obj, swfparser.SWFObject):
        for name in obj._attribs:
            flatten(getattr(obj, name), prefix + "." + name)
        # Every action's name (those left unparsed give their raw_payload).
        name = getattr(obj, "name", "")
        if "." in prefix and isinstance(name, str) and name.startswith("Action"):
            print("%s.ActionName=%s" % (prefix, name))
    elif isinstance(obj, (list, tuple)):
        print("%s.count=%d" % (prefix, len(obj)))
        for index, item in enumerate(obj):
            flatten(item, "%s[%d]" % (prefix, index))
    elif isinstance(obj, bytes):
        print("%s=%s" % (prefix, obj.hex()))
    else:
        print("%s=%s" % (prefix, obj))


def signed_rect(data, offset):
    """A RECT record at the offset, its fields signed: (values, bytes used)."""
    bits = "".join("{:08b}".format(byte) for byte in data[offset:offset + 17])
    nbits = int(bits[:5], 2)
    values = []
    for index in range(4):
        field = bits[5 + index * nbits:5 + (index + 1) * nbits]
        value = int(field, 2) if field else 0
        if nbits and field[0] == "1":
            value -= 1 << nbits
        values.append(value)
    return values, (5 + 4 * nbits + 7) // 8


def morph_styles(payload, at):
    """The morph's fill and line styles and its start and end edges, read
    with the reader's own MATRIX, RGBA and shape-record readers."""
    parser = swfparser.SWFParser.__new__(swfparser.SWFParser)
    parser._version = 8
    parser._last_defined_glyphs_quantity = None
    parser._src = io.BytesIO(payload[at:])
    offset = helpers.unpack_ui32(parser._src)
    edges_end = parser._src.tell() + offset
    morph = swfparser._make_object("Morph")
    morph.FillStyleCount = count = helpers.unpack_ui8(parser._src)
    if count == 0xFF:
        morph.FillStyleCount = count = helpers.unpack_ui16(parser._src)
    morph.FillStyles = []
    for _ in range(count):
        style = swfparser._make_object("MorphFillStyle")
        style.FillStyleType = kind = helpers.unpack_ui8(parser._src)
        if kind == 0x00:
            style.StartColor = parser._get_struct_rgba()
            style.EndColor = parser._get_struct_rgba()
        elif kind in (0x10, 0x12):
            style.StartGradientMatrix = parser._get_struct_matrix()
            style.EndGradientMatrix = parser._get_struct_matrix()
            style.NumGradients = helpers.unpack_ui8(parser._src)
            style.GradientRecords = []
            for _ in range(style.NumGradients):
                record = swfparser._make_object("MorphGradRecord")
                record.StartRatio = helpers.unpack_ui8(parser._src)
                record.StartColor = parser._get_struct_rgba()
                record.EndRatio = helpers.unpack_ui8(parser._src)
                record.EndColor = parser._get_struct_rgba()
                style.GradientRecords.append(record)
        else:
            style.BitmapId = helpers.unpack_ui16(parser._src)
            style.StartBitmapMatrix = parser._get_struct_matrix()
            style.EndBitmapMatrix = parser._get_struct_matrix()
        morph.FillStyles.append(style)
    morph.LineStyleCount = count = helpers.unpack_ui8(parser._src)
    if count == 0xFF:
        morph.LineStyleCount = count = helpers.unpack_ui16(parser._src)
    morph.LineStyles = []
    for _ in range(count):
        style = swfparser._make_object("MorphLineStyle")
        style.StartWidth = helpers.unpack_ui16(parser._src)
        style.EndWidth = helpers.unpack_ui16(parser._src)
        style.StartColor = parser._get_struct_rgba()
        style.EndColor = parser._get_struct_rgba()
        morph.LineStyles.append(style)
    morph.StartEdges = parser._get_struct_shape()
    # The end edges begin where the offset says.
    morph.OffsetMatches = int(parser._src.tell() == edges_end)
    parser._src.seek(edges_end)
    morph.EndEdges = parser._get_struct_shape()
    return morph


def print_raw(tag, prefix):
    """What the reader leaves unparsed: the payload's size and, for
    DefineMorphShape, its character id, its start and end bounds, and its
    styles and edges."""
    payload = getattr(tag, "raw_payload", None)
    if payload is None:
        return
    print("%s.RawLength=%d" % (prefix, len(payload)))
    if tag.name == "DefineMorphShape" and len(payload) >= 2:
        print("%s.CharacterId=%d" % (prefix, payload[0] | payload[1] << 8))
        start, used = signed_rect(payload, 2)
        end, used_end = signed_rect(payload, 2 + used)
        for index in range(4):
            print("%s.StartBounds[%d]=%d" % (prefix, index, start[index]))
            print("%s.EndBounds[%d]=%d" % (prefix, index, end[index]))
        try:
            styles = morph_styles(payload, 2 + used + used_end)
        except Exception as error:  # a morph the reader's parts cannot read
            print("%s.Morph.error=%s" % (prefix, error))
            return
        flatten(styles, prefix + ".Morph")


def main():
    try:
        swf = swfparser.parsefile(sys.argv[1])
    except Exception as error:  # any failure of the reader is a parse failure
        print("error=%s" % error)
        sys.exit(2)
    for name in swf.header._attribs:
        flatten(getattr(swf.header, name), "header." + name)
    print("tags=%d" % len(swf.tags))
    for index, tag in enumerate(swf.tags):
        print("tag[%d]=%s/%s" % (index, tag.name, type(tag).__name__))
        flatten(tag, "tag[%d]" % index)
        print_raw(tag, "tag[%d]" % index)


if __name__ == "__main__":
    main()
