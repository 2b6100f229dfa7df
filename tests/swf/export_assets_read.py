#!/usr/bin/env python3
"""swf_read.py with what the clip and symbol tests need besides: the two
tags the independent reader leaves unparsed that name characters,
ExportAssets ("tag[3].Assets[0].Tag=5", "tag[3].Assets[0].Name=box") and
SymbolClass ("tag[4].Symbols[0].Tag=5"); the name of every tag inside a
DefineSprite ("tag[6].ControlTags[2]=PlaceObject2"); and the character id
that each definition defines ("tag[2].DefinedId=1")."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import swf_read  # noqa: E402  (exits with 3 when the reader is missing)
from yaswfp import helpers, swfparser  # noqa: E402


def read_assets(self, kind, entry, field):
    obj = swfparser._make_object(kind)
    obj.Count = helpers.unpack_ui16(self._src)
    items = []
    for _ in range(obj.Count):
        item = swfparser._make_object(entry)
        item.Tag = helpers.unpack_ui16(self._src)
        item.Name = self._get_struct_string()
        items.append(item)
    setattr(obj, field, items)
    return obj


swfparser.SWFParser._handle_tag_exportassets = lambda self: read_assets(self, "ExportAssets", "Asset", "Assets")
swfparser.SWFParser._handle_tag_symbolclass = lambda self: read_assets(self, "SymbolClass", "Symbol", "Symbols")

ID_FIELDS = ("ShapeId", "CharacterID", "CharacterId", "ButtonId", "FontId", "FontID", "SoundId", "BitmapId")


def defined_id(tag):
    """The id a definition tag defines, or None."""
    if not tag.name.startswith("Define") or tag.name == "DefineSceneAndFrameLabelData":
        return None
    if tag.name.startswith("DefineFontInfo") or tag.name in ("DefineButtonSound", "DefineFontAlignZones",
                                                              "DefineFontName", "DefineButtonCxform"):
        return None
    for field in ID_FIELDS:
        if field in getattr(tag, "_attribs", ()):
            return getattr(tag, field)
    payload = getattr(tag, "raw_payload", None)
    if payload and len(payload) >= 2:
        return payload[0] | payload[1] << 8
    return None


def main():
    try:
        swf = swfparser.parsefile(sys.argv[1])
    except Exception as error:  # any failure of the reader is a parse failure
        print("error=%s" % error)
        sys.exit(2)
    for name in swf.header._attribs:
        swf_read.flatten(getattr(swf.header, name), "header." + name)
    print("tags=%d" % len(swf.tags))
    for index, tag in enumerate(swf.tags):
        prefix = "tag[%d]" % index
        print("%s=%s" % (prefix, tag.name))
        swf_read.flatten(tag, prefix)
        swf_read.print_raw(tag, prefix)
        ident = defined_id(tag)
        if ident is not None:
            print("%s.DefinedId=%d" % (prefix, ident))
        for inner, child in enumerate(getattr(tag, "ControlTags", None) or []):
            print("%s.ControlTags[%d]=%s" % (prefix, inner, child.name))


if __name__ == "__main__":
    main()
