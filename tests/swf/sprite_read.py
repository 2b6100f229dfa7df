#!/usr/bin/env python3
"""The output of swf_read.py, plus the name of every tag inside a sprite
("tag[3].ControlTags[0]=PlaceObject2"), which swf_read.py leaves out for
tags without fields (ShowFrame). Exit codes as swf_read.py."""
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

if __name__ == "__main__":
    swf_read.main()
