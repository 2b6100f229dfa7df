"""The independent reader reads a PlaceObject3's filter list but gives back
nothing for it; this hands the list it read back to the tag, through the
reader's own readers of each filter record. Imported by the reader scripts."""
from yaswfp import helpers, swfparser

_FILTERS = [
    ("DropShadowFilter", "_get_struct_dropshadowfilter"),
    ("BlurFilter", "_get_struct_blurfilter"),
    ("GlowFilter", "_get_struct_glowfilter"),
    ("BevelFilter", "_get_struct_bevelfilter"),
    ("GradientGlowFilter", "_get_struct_gradientglowfilter"),
    ("ConvolutionFilter", "_get_struct_convolutionfilter"),
    ("ColorMatrixFilter", "_get_struct_colormatrixfilter"),
    ("GradientBevelFilter", "_get_struct_gradientbevelfilter"),
]


def read_filter_list(parser):
    obj = swfparser._make_object("FilterList")
    obj.NumberOfFilters = helpers.unpack_ui8(parser._src)
    obj.Filter = []
    for _ in range(obj.NumberOfFilters):
        record = swfparser._make_object("Filter")
        record.FilterId = helpers.unpack_ui8(parser._src)
        name, reader = _FILTERS[record.FilterId]
        setattr(record, name, getattr(parser, reader)())
        obj.Filter.append(record)
    return obj


swfparser.SWFParser._get_struct_filterlist = read_filter_list
