// The pixels of an image file with what the display copy leaves out: the
// alpha plane, and the colour table and index rows of a colour-mapped file.
// The SWF export writes bitmaps from these.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

struct ImageFilePixels
{
    int width = 0;
    int height = 0;
    // width × height colour values, rows top-down: red in the lowest byte,
    // then green, then blue (not premultiplied).
    std::vector<DWORD> colors;
    // width × height alpha values (0 transparent, 255 opaque).
    std::vector<BYTE> alpha;
    // Some pixel is not fully opaque.
    BOOL bHasAlpha = FALSE;
    // The file gives every pixel an alpha value (a 32-bit image), opaque or not.
    BOOL bAlphaChannel = FALSE;
    // A colour-mapped file: its table (0xAARRGGBB entries) and one index a
    // pixel, rows top-down; empty for a true-colour file.
    std::vector<DWORD> palette;
    std::vector<BYTE> indices;
};

// The largest image read: at most kMostImageSide pixels a side and
// kMostImagePixels in all. A larger image is refused from the size its file
// announces, before any pixel memory is taken.
constexpr int kMostImageSide = 65535;
constexpr long long kMostImagePixels = 64LL * 1024 * 1024;
BOOL QxImageSizeAllowed(long long width, long long height);

// Reads an image file (any format the image reader knows; only regular
// files). FALSE when it cannot be read.
BOOL ReadImageFilePixels(const CString& path, ImageFilePixels& image);
// The same for the bytes of an image file held in memory.
BOOL ReadImageBytesPixels(const std::string& bytes, ImageFilePixels& image);
