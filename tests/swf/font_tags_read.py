#!/usr/bin/env python3
"""Reads a SWF file with the independent reader of python3-yaswfp and prints,
one "path=value" line each, what every tag defines and uses:
  tag[i]=Name
  tag[i].defines=id         the character id a definition tag defines
  tag[i].uses=a,b           the character ids it refers to (the fonts of a
                            static text's records and of a text field, the
                            font of a font-info tag, the placed character)
  tag[i].glyphs=n           the glyph entries of a static text, the glyphs
                            of a DefineFont2
  tag[i].color=r,g,b,a      the colour of its first record
  tag[i].font=name          the name of a DefineFont2
  tag[i].codes=a,b          the character codes of a DefineFont2's code
                            table or of a font-info tag, in file order
Tags inside a DefineSprite are listed under "tag[i].tag[k]".
Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import sys

try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)

# Definitions the reader leaves unparsed: their id is the payload's first word.
RAW_DEFINITIONS = {"DefineFont", "DefineSound", "DefineBitsLossless", "DefineBitsLossless2",
                   "DefineBitsJPEG3", "DefineMorphShape", "DefineVideoStream", "DefineBinaryData"}
RAW_FONT_USES = {"DefineFontInfo", "DefineFontInfo2"}


def word(payload):
    return payload[0] | payload[1] << 8


def info_codes(name, payload):
    """The code table of DefineFontInfo (U8 or U16 codes by its wide flag)
    or DefineFontInfo2 (U16 codes after the language byte)."""
    at = 3 + payload[2]
    flags = payload[at]
    at += 2 if name == "DefineFontInfo2" else 1
    if name == "DefineFontInfo2" or flags & 0x01:
        return [word(payload[i:i + 2]) for i in range(at, len(payload) - 1, 2)]
    return list(payload[at:])


def show(tags, prefix):
    for index, tag in enumerate(tags):
        path = "%s[%d]" % (prefix, index)
        name = tag.name
        print("%s=%s" % (path, name))
        payload = getattr(tag, "raw_payload", None)
        defines = None
        uses = []
        if name in ("DefineFont2", "DefineFont3"):
            defines = tag.FontID
            print("%s.font=%s" % (path, tag.FontName))
            print("%s.glyphs=%d" % (path, tag.NumGlyphs))
            print("%s.codes=%s" % (path, ",".join(str(c) for c in getattr(tag, "CodeTable", []))))
        elif name in ("DefineText", "DefineText2"):
            defines = tag.CharacterID
            glyphs = 0
            for record in tag.TextRecords:
                if record.StyleFlagsHasFont:
                    uses.append(record.FontID)
                glyphs += record.GlyphCount
            colored = [r for r in tag.TextRecords if r.StyleFlagsHasColor]
            if colored:
                print("%s.color=%s" % (path, ",".join(str(v) for v in colored[0].TextColor)))
            print("%s.glyphs=%d" % (path, glyphs))
        elif name == "DefineEditText":
            defines = tag.CharacterID
            if getattr(tag, "HasFont", 0):
                uses.append(tag.FontID)
        elif name in ("DefineShape", "DefineShape2", "DefineShape3", "DefineShape4"):
            defines = tag.ShapeId
        elif name == "DefineButton2":
            defines = tag.ButtonId
            uses.extend(record.CharacterId for record in tag.Characters)
        elif name == "DefineSprite":
            defines = tag.CharacterID
        elif name in ("PlaceObject2", "PlaceObject3") and getattr(tag, "PlaceFlagHasCharacter", 0):
            uses.append(tag.CharacterId)
        elif name in RAW_DEFINITIONS and payload is not None and len(payload) >= 2:
            defines = word(payload)
            # DefineFont: the offset table's first entry is its own length.
            if name == "DefineFont":
                print("%s.glyphs=%d" % (path, word(payload[2:4]) // 2 if len(payload) >= 4 else 0))
        elif name in RAW_FONT_USES and payload is not None and len(payload) >= 2:
            uses.append(word(payload))
            print("%s.codes=%s" % (path, ",".join(str(c) for c in info_codes(name, payload))))
        if defines is not None:
            print("%s.defines=%d" % (path, defines))
        if uses:
            print("%s.uses=%s" % (path, ",".join(str(u) for u in uses)))
        if name == "DefineSprite":
            show(tag.ControlTags, path + ".tag")


def main():
    try:
        swf = swfparser.parsefile(sys.argv[1])
    except Exception as error:  # any failure of the reader is a parse failure
        print("error=%s" % error)
        sys.exit(2)
    print("tags=%d" % len(swf.tags))
    show(swf.tags, "tag")


if __name__ == "__main__":
    main()
