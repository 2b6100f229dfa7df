#!/usr/bin/env python3
"""The independent reader of swf_read.py, told more about action records:
every action list gives each action's offset from the start of the list and,
for ActionIf and ActionJump, whether the branch lands on the start of an
action of the list (or on its end) as "...BranchLands=1"; DoInitAction gives
its sprite id and actions; StartSound its sound id; the clip actions of a
PlaceObject2 their event flags and actions (the reader itself drops them).
Exit codes as swf_read.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import swf_read  # noqa: E402  (sets up the reader and its push values)

from yaswfp import helpers, swfparser  # noqa: E402


def action_list(parser):
    """The actions up to ActionEndFlag, each with its Offset; the branches
    checked against the offsets."""
    start = parser._src.tell()
    actions = []
    while True:
        at = parser._src.tell() - start
        code = helpers.unpack_ui8(parser._src)
        if code == 0:
            end = at
            break
        name = swfparser.ACTION_NAMES.get(code, "Action0x%02X" % code)
        if code >= 0x80:
            length = helpers.unpack_ui16(parser._src)
            payload_at = parser._src.tell()
            handler = getattr(parser, "_handle_" + name.lower(), None)
            if code in (0x99, 0x9D):  # ActionJump, ActionIf
                action = swfparser._make_object(name)
                action.BranchOffset = helpers.unpack_si16(parser._src)
                produced = [action]
            elif handler is None:
                action = swfparser._make_object(name)
                action.raw_payload = parser._src.read(length)
                produced = [action]
            else:
                produced = list(handler(length))
                parser._src.seek(payload_at + length)
            size = 3 + length
        else:
            produced = [swfparser._make_object(name)]
            size = 1
        for action in produced:
            action.Offset = at
            action.Size = size
            actions.append(action)
    starts = {a.Offset for a in actions} | {end}
    for action in actions:
        if type(action).__name__ in ("ActionIf", "ActionJump"):
            target = action.Offset + action.Size + action.BranchOffset
            action.BranchLands = 1 if target in starts else 0
    return actions


def clip_actions(parser):
    obj = swfparser._make_object("ClipActions")
    wide = parser._version > 5
    helpers.unpack_ui16(parser._src)  # reserved
    obj.AllEventFlags = helpers.unpack_ui32(parser._src) if wide else helpers.unpack_ui16(parser._src)
    obj.ClipActionRecords = records = []
    while True:
        flags = helpers.unpack_ui32(parser._src) if wide else helpers.unpack_ui16(parser._src)
        if flags == 0:
            return obj
        record = swfparser._make_object("ClipActionRecord")
        record.EventFlags = flags
        record.ActionRecordSize = helpers.unpack_ui32(parser._src)
        after = parser._src.tell() + record.ActionRecordSize
        if wide and flags & 0x00020000:  # ClipEventKeyPress
            record.KeyCode = helpers.unpack_ui8(parser._src)
        record.Actions = action_list(parser)
        record.SizeMatches = 1 if parser._src.tell() == after else 0
        parser._src.seek(after)
        records.append(record)


def do_init_action(parser):
    obj = swfparser._make_object("DoInitAction")
    obj.SpriteId = helpers.unpack_ui16(parser._src)
    obj.Actions = action_list(parser)
    return obj


def start_sound(parser):
    obj = swfparser._make_object("StartSound")
    obj.SoundId = helpers.unpack_ui16(parser._src)
    info = helpers.unpack_ui8(parser._src)
    obj.HasLoops = (info >> 2) & 1
    if obj.HasLoops:
        obj.LoopCount = helpers.unpack_ui16(parser._src)
    return obj


swfparser.SWFParser._generic_action_parser = action_list
swfparser.SWFParser._get_struct_clipactions = clip_actions
swfparser.SWFParser._handle_tag_doinitaction = do_init_action
swfparser.SWFParser._handle_tag_startsound = start_sound

if __name__ == "__main__":
    swf_read.main()
