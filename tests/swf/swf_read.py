#!/usr/bin/env python3
"""Reads a SWF file with the independent reader of python3-yaswfp and prints
what it found, one "path=value" line each: the header fields, the tag count,
and every tag with its fields flattened ("tag[2].Matrix.TranslateX=40").
A tag the reader could not parse shows as FailingObject or UnknownObject.
Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import sys

try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)


def flatten(obj, prefix):
    if isinstance(obj, swfparser.SWFObject):
        for name in obj._attribs:
            flatten(getattr(obj, name), prefix + "." + name)
    elif isinstance(obj, (list, tuple)):
        print("%s.count=%d" % (prefix, len(obj)))
        for index, item in enumerate(obj):
            flatten(item, "%s[%d]" % (prefix, index))
    elif isinstance(obj, bytes):
        print("%s=%s" % (prefix, obj.hex()))
    else:
        print("%s=%s" % (prefix, obj))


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


if __name__ == "__main__":
    main()
