#!/usr/bin/env python3
"""The output of swf_read.py, plus the name of every tag inside a sprite
("tag[3].ControlTags[0]=PlaceObject2"), which swf_read.py leaves out for
tags without fields (ShowFrame), and the fields of DefineVideoStream and
DefineButtonSound and the id of DefineSound, which the reader leaves
unparsed. Exit codes as swf_read.py."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import swf_read  # noqa: E402

_flatten = swf_read.flatten


def flatten(obj, prefix):
    if isinstance(obj, swf_read.swfparser.SWFObject) and re.search(r"ControlTags\[\d+\]$", prefix):
        print("%s=%s" % (prefix, obj.name))
    _flatten(obj, prefix)


swf_read.flatten = flatten

_print_raw = swf_read.print_raw


def print_raw(tag, prefix):
    _print_raw(tag, prefix)
    payload = getattr(tag, "raw_payload", None)
    if tag.name == "DefineVideoStream" and payload is not None and len(payload) >= 10:
        fields = (("CharacterID", 0), ("NumFrames", 2), ("Width", 4), ("Height", 6))
        for name, at in fields:
            print("%s.%s=%d" % (prefix, name, payload[at] | payload[at + 1] << 8))
        print("%s.Deblocking=%d" % (prefix, payload[8] >> 1 & 7))
        print("%s.Smoothing=%d" % (prefix, payload[8] & 1))
        print("%s.CodecID=%d" % (prefix, payload[9]))
    if tag.name == "DefineSound" and payload is not None and len(payload) >= 2:
        print("%s.SoundId=%d" % (prefix, payload[0] | payload[1] << 8))
    if tag.name == "DefineButtonSound" and payload is not None:
        print_button_sound(payload, prefix)


def print_button_sound(payload, prefix):
    """The button id, then for each of the four transitions its sound and,
    when there is one, its SOUNDINFO."""
    def u16(at):
        return payload[at] | payload[at + 1] << 8
    print("%s.ButtonId=%d" % (prefix, u16(0)))
    at = 2
    for state in range(4):
        if at + 2 > len(payload):
            print("%s.Truncated=1" % prefix)
            return
        sound = u16(at)
        at += 2
        print("%s.ButtonSoundChar%d=%d" % (prefix, state, sound))
        if sound == 0:
            continue
        flags = payload[at]
        at += 1
        info = "%s.ButtonSoundInfo%d" % (prefix, state)
        print("%s.Flags=%d" % (info, flags))
        if flags & 0x01:
            at += 4  # in point
        if flags & 0x02:
            at += 4  # out point
        if flags & 0x04:
            print("%s.LoopCount=%d" % (info, u16(at)))
            at += 2
        if flags & 0x08:
            points = payload[at]
            at += 1 + 8 * points
    print("%s.Rest=%d" % (prefix, len(payload) - at))


swf_read.print_raw = print_raw

if __name__ == "__main__":
    swf_read.main()
