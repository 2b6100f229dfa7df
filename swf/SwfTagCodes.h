// The SWF tag codes, named once for the tag writers and their tests. A tag
// begins with a 16-bit word that holds its code in the upper ten bits and
// its length in the lower six; the length kTagLongLength says that the
// length follows as a 32-bit value. The flag bits of the records inside the
// tags are named in swf/SwfRecordFlags.h.
#pragma once

enum QxSwfTag : int
{
    kTagEnd = 0,
    kTagShowFrame = 1,
    kTagDefineShape = 2,
    kTagSetBackgroundColor = 9,
    kTagDefineFont = 10,
    kTagDoAction = 12,
    kTagDefineFontInfo = 13,
    kTagDefineSound = 14,
    kTagStartSound = 15,
    kTagDefineButtonSound = 17,
    kTagSoundStreamHead = 18,
    kTagSoundStreamBlock = 19,
    kTagDefineBitsLossless = 20,
    kTagDefineBitsJpeg2 = 21,
    kTagPlaceObject2 = 26,
    kTagRemoveObject2 = 28,
    kTagDefineShape3 = 32,
    kTagDefineText2 = 33,
    kTagDefineButton2 = 34,
    kTagDefineBitsJpeg3 = 35,
    kTagDefineBitsLossless2 = 36,
    kTagDefineEditText = 37,
    kTagDefineSprite = 39,
    // The characters and attributes of a template's text.
    kTagTextAttributes = 42,
    kTagFrameLabel = 43,
    kTagDefineMorphShape = 46,
    kTagDefineFont2 = 48,
    // The marker of a template (".swt"), right after SetBackgroundColor.
    kTagTemplateMarker = 51,
    kTagExportAssets = 56,
    kTagDoInitAction = 59,
    kTagDefineVideoStream = 60,
    kTagDefineFontInfo2 = 62,
    kTagFileAttributes = 69,
    kTagPlaceObject3 = 70,
    // ActionScript 3 byte code: without and with the flags and name.
    kTagDoABC = 72,
    kTagSymbolClass = 76,
    kTagMetadata = 77,
    kTagDoABC2 = 82,
    // A shape whose line styles may keep their width under any matrix.
    kTagDefineShape4 = 83,
    kTagDefineSceneAndFrameLabelData = 86,
    kTagDefineBinaryData = 87,
};

// The length field of a tag header that announces a 32-bit length; a
// shorter tag keeps its length (0 to 62) in the field itself.
constexpr int kTagLongLength = 0x3F;
