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
  defined=N                          how many characters the file defines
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
RAW_DEFINING = {"DefineSound", "DefineMorphShape", "DefineVideoStream", "DefineBinaryData", "DefineButton2"}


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
    codes, symbols = [], []
    for code, body in raw_tags(data, pos):
        codes.append(code)
        if code == 69:
            out.append("fileattributes.as3=%d" % ((body[0] >> 3) & 1))
        elif code == 82:
            out.append("doabc.head=" + " ".join("%02x" % b for b in body[:9]))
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

    walk(parsed.tags, True)
    for ident, name in symbols:
        if ident != 0 and ident not in defined:
            faults.append("SymbolClass names %d, which is not defined" % ident)
    for i, (ident, name) in enumerate(symbols):
        out.append("symbol.%d=%d:%s" % (i, ident, name))
    for i, place in enumerate(places):
        out.append("place.%d=%s" % (i, place))
    out.append("defined=%d" % len(defined))
    for i, fault in enumerate(faults):
        out.append("fault.%d=%s" % (i, fault))
    print("\n".join(out))


if __name__ == "__main__":
    main()
