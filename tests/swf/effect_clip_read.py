#!/usr/bin/env python3
"""Plays the display lists of a SWF file's sprites with the independent
reader of python3-yaswfp and prints, one "path=value" line each, for every
DefineSprite:

  sprite[ID].frames=<ShowFrame count>
  sprite[ID].frame[F].names=<instance names on its display list, by depth>
  sprite[ID].frame[F].label=<the frame's label>
  sprite[ID].frame[F].strings=<the strings of its DoAction's constant
                               pool and pushes, joined by "|">
  sprite[ID].frame[F].place[NAME]=<x>,<y> the instance's translation (twips)

and main.frame[F].sprites=<ids of the sprites on the main display list>.
Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import swf_read  # noqa: E402  (sets up the reader and its push values)
    from yaswfp import swfparser  # noqa: E402
except ImportError:
    sys.exit(3)


def signed(value, bits):
    if bits and value >= 1 << (bits - 1):
        return value - (1 << bits)
    return value


def strings_of(action):
    found = []
    pool = getattr(action, "ConstantPool", None)
    if isinstance(pool, (list, tuple)):
        found += [str(s) for s in pool]
    text = getattr(action, "String", None)
    if isinstance(text, str):
        found.append(text)
    return found


def play(prefix, tags):
    shown = {}   # depth -> [name, character, (x, y)]
    frame = 1
    label = None
    strings = []
    for tag in tags:
        name = tag.name
        if name == "PlaceObject2":
            entry = shown.get(tag.Depth) if tag.PlaceFlagMove else None
            if entry is None:
                entry = ["", 0, (0, 0)]
            if tag.PlaceFlagHasCharacter:
                entry[1] = tag.CharacterId
            if tag.PlaceFlagHasName:
                entry[0] = tag.Name
            if tag.PlaceFlagHasMatrix:
                m = tag.Matrix
                entry[2] = (signed(m.TranslateX, m.NTranslateBits), signed(m.TranslateY, m.NTranslateBits))
            shown[tag.Depth] = entry
        elif name == "RemoveObject2":
            shown.pop(tag.Depth, None)
        elif name == "FrameLabel":
            label = tag.Name
        elif name == "DoAction":
            for action in getattr(tag, "Actions", []) or []:
                strings += strings_of(action)
        elif name == "ShowFrame":
            at = "%s.frame[%d]" % (prefix, frame)
            print("%s.names=%s" % (at, ",".join(shown[d][0] for d in sorted(shown))))
            print("%s.characters=%s" % (at, ",".join(str(shown[d][1]) for d in sorted(shown))))
            for d in sorted(shown):
                if shown[d][0]:
                    print("%s.place[%s]=%d,%d" % (at, shown[d][0], shown[d][2][0], shown[d][2][1]))
            if label is not None:
                print("%s.label=%s" % (at, label))
            if strings:
                print("%s.strings=%s" % (at, "|".join(strings)))
            frame += 1
            label = None
            strings = []
    print("%s.frames=%d" % (prefix, frame - 1))


def main():
    try:
        parsed = swfparser.parsefile(sys.argv[1])
    except Exception:  # noqa: BLE001 - any failure of the reader
        sys.exit(2)
    for tag in parsed.tags:
        if tag.name == "DefineSprite":
            play("sprite[%d]" % tag.CharacterID, tag.ControlTags)
    play("main", parsed.tags)


main()
