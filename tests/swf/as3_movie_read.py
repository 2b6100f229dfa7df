#!/usr/bin/env python3
"""Reads an uncompressed SWF movie of the ActionScript 3 road and prints what
the tests look at, one "key=value" line each:

  signature=FWS  version=9  frames=1
  tags=69,77,9,86,82,76,1,0          the codes of the top-level tags
  fileattributes.as3=1
  doabc.head=01 00 00 00 00 10 00 2e 00   the first nine bytes of DoABC
  symbol.N=ID:NAME                   the SymbolClass pairs in file order
  place.N=TAG:DEPTH:ID:NAME          the main timeline's placements (ID 0 and
                                     NAME empty when the record has none)
  button.N=ID:STATES/ID/DEPTH,...    each DefineButton2 and its records
  shape.N=ID:XMIN,XMAX,YMIN,YMAX     each shape defined outside sprites, its
                                     bounds in twips
  defined=N                          how many characters the file defines
  clipactions=N                      how many placements carry clip actions
  fault.N=...                        an id used before its definition, an id
                                     defined twice, a SymbolClass id that no
                                     tag defines

The definitions and placements, inside sprites too, are read with the
independent reader of python3-yaswfp; the SymbolClass and DoABC tags, which
it leaves unparsed, from the tag records themselves.
Exit code 3 when the reader is missing, 2 when the file cannot be read."""
import io
import struct
import sys

try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)

DEFINING = {
    "DefineShape": "ShapeId", "DefineShape2": "ShapeId", "DefineShape3": "ShapeId",
    "DefineShape4": "ShapeId", "DefineSprite": "CharacterID", "DefineButton2": "ButtonId",
    "DefineBits": "CharacterID", "DefineBitsJPEG2": "CharacterID", "DefineBitsJPEG3": "CharacterID",
    "DefineBitsLossless": "CharacterID", "DefineBitsLossless2": "CharacterID",
    "DefineEditText": "CharacterID", "DefineMorphShape2": "CharacterId",
    "DefineFont2": "FontID", "DefineFont3": "FontID", "DefineText": "CharacterID",
    "DefineText2": "CharacterID",
}
# Tags that define the id in their first 16 bits, which the reader may leave
# unparsed (it reads the actions of a DefineButton2 that has none).
RAW_DEFINING = {"DefineSound", "DefineMorphShape", "DefineVideoStream", "DefineBinaryData", "DefineButton2",
                "DefineBitsLossless", "DefineBitsLossless2"}


class Bits:
    """Bit fields, most significant bit first."""

    def __init__(self, data, pos):
        self.data, self.bit = data, pos * 8

    def u(self, n):
        value = 0
        for _ in range(n):
            value = (value << 1) | ((self.data[self.bit // 8] >> (7 - self.bit % 8)) & 1)
            self.bit += 1
        return value

    def byte_pos(self):
        return (self.bit + 7) // 8


def skip_matrix(data, pos):
    bits = Bits(data, pos)
    for has_pair in (True, True):
        if bits.u(1):
            n = bits.u(5)
            bits.u(2 * n)
    n = bits.u(5)
    bits.u(2 * n)
    return bits.byte_pos()


def skip_cxform_alpha(data, pos):
    bits = Bits(data, pos)
    has_add, has_mult, n = bits.u(1), bits.u(1), None
    n = bits.u(4)
    bits.u(n * 4 * (has_add + has_mult))
    return bits.byte_pos()


def button_records(body):
    """The records of a DefineButton2 body: "STATES/ID/DEPTH" each."""
    records, pos = [], 5
    while body[pos] != 0:
        flags = body[pos]
        ident, depth = struct.unpack_from("<HH", body, pos + 1)
        records.append("%x/%d/%d" % (flags & 0x0F, ident, depth))
        pos = skip_cxform_alpha(body, skip_matrix(body, pos + 5))
    return records


def raw_tags(data, pos):
    """(code, body) of each tag from pos to the End tag."""
    while pos + 2 <= len(data):
        header = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        code, length = header >> 6, header & 0x3F
        if length == 0x3F:
            length = struct.unpack_from("<I", data, pos)[0]
            pos += 4
        yield code, data[pos:pos + length]
        pos += length
        if code == 0:
            return


def main():
    data = open(sys.argv[1], "rb").read()
    if data[:3] != b"FWS":
        sys.exit(2)
    out = ["signature=FWS", "version=%d" % data[3]]
    nbits = data[8] >> 3
    rect_bytes = (5 + 4 * nbits + 7) // 8
    pos = 8 + rect_bytes + 2
    out.append("frames=%d" % struct.unpack_from("<H", data, pos)[0])
    pos += 2
    codes, symbols, buttons, bounds = [], [], [], []
    for code, body in raw_tags(data, pos):
        codes.append(code)
        if code == 69:
            out.append("fileattributes.as3=%d" % ((body[0] >> 3) & 1))
        elif code == 82:
            out.append("doabc.head=" + " ".join("%02x" % b for b in body[:9]))
        elif code in (2, 22, 32, 83):
            bits = Bits(body, 2)
            n = bits.u(5)
            rect = [bits.u(n) for _ in range(4)]
            rect = [v - (1 << n) if n and v >> (n - 1) else v for v in rect]
            bounds.append("%d:%d,%d,%d,%d" % tuple([struct.unpack_from("<H", body, 0)[0]] + rect))
        elif code == 34:
            buttons.append("%d:%s" % (struct.unpack_from("<H", body, 0)[0], ",".join(button_records(body))))
        elif code == 76:
            count = struct.unpack_from("<H", body, 0)[0]
            at = 2
            for _ in range(count):
                ident = struct.unpack_from("<H", body, at)[0]
                end = body.index(b"\0", at + 2)
                symbols.append((ident, body[at + 2:end].decode("utf-8")))
                at = end + 1
    out.append("tags=" + ",".join(str(c) for c in codes))

    try:
        parsed = swfparser.SWFParser(io.BytesIO(data))
    except Exception:
        sys.exit(2)
    defined = set()
    faults = []
    places = []
    clip_actions = [0]

    def walk(tags, top):
        for tag in tags:
            name = tag.name
            field = DEFINING.get(name)
            payload = getattr(tag, "raw_payload", None)
            ident = None
            if payload is not None and name in RAW_DEFINING and len(payload) >= 2:
                ident = struct.unpack_from("<H", payload, 0)[0]
            elif field and hasattr(tag, field):
                ident = getattr(tag, field)
            if ident is not None:
                if ident in defined:
                    faults.append("%s defines %d again" % (name, ident))
                if name == "DefineSprite":
                    walk(tag.ControlTags, False)
                defined.add(ident)
            elif name in ("PlaceObject2", "PlaceObject3"):
                ident = getattr(tag, "CharacterId", 0) if tag.PlaceFlagHasCharacter else 0
                if ident and ident not in defined:
                    faults.append("%s places %d before its definition" % (name, ident))
                if top:
                    places.append("%s:%d:%d:%s" % (name, tag.Depth, ident, getattr(tag, "Name", "") or ""))
                if getattr(tag, "PlaceFlagHasClipActions", 0):
                    clip_actions[0] += 1

    walk(parsed.tags, True)
    for ident, name in symbols:
        if ident != 0 and ident not in defined:
            faults.append("SymbolClass names %d, which is not defined" % ident)
    for i, (ident, name) in enumerate(symbols):
        out.append("symbol.%d=%d:%s" % (i, ident, name))
    for i, button in enumerate(buttons):
        out.append("button.%d=%s" % (i, button))
    for i, place in enumerate(places):
        out.append("place.%d=%s" % (i, place))
    for i, shape in enumerate(bounds):
        out.append("shape.%d=%s" % (i, shape))
    out.append("defined=%d" % len(defined))
    out.append("clipactions=%d" % clip_actions[0])
    for i, fault in enumerate(faults):
        out.append("fault.%d=%s" % (i, fault))
    print("\n".join(out))


if __name__ == "__main__":
    main()
