#!/usr/bin/env python3
"""Reads a SWF file with the independent reader of python3-yaswfp and prints
what it found, one "path=value" line each: the header fields, the tag count,
and every tag with its fields flattened ("tag[2].Matrix.TranslateX=40").
The tags the reader leaves unparsed give their payload's size, and
DefineMorphShape its character id and its signed start and end bounds;
every action gives its name, and an action left unparsed its raw_payload.
A tag the reader could not parse shows as FailingObject or UnknownObject.
Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import sys

try:
    from yaswfp import helpers, swfparser
except ImportError:
    sys.exit(3)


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


def print_raw(tag, prefix):
    """What the reader leaves unparsed: the payload's size and, for
    DefineMorphShape, its character id and its start and end bounds."""
    payload = getattr(tag, "raw_payload", None)
    if payload is None:
        return
    print("%s.RawLength=%d" % (prefix, len(payload)))
    if tag.name == "DefineMorphShape" and len(payload) >= 2:
        print("%s.CharacterId=%d" % (prefix, payload[0] | payload[1] << 8))
        start, used = signed_rect(payload, 2)
        end, _ = signed_rect(payload, 2 + used)
        for index in range(4):
            print("%s.StartBounds[%d]=%d" % (prefix, index, start[index]))
            print("%s.EndBounds[%d]=%d" % (prefix, index, end[index]))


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
