// JPEG decompression with libjpeg from a block of memory: the complete
// image as 24-bit colour, and libjpeg's own messages (warnings and the
// error that stopped it) as text lines for the caller to show.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

struct JpegDecodedImage
{
    int width = 0;
    int height = 0;
    // width × height colour values, rows top-down: red in the lowest byte,
    // then green, then blue.
    std::vector<DWORD> colors;
    // libjpeg's messages, in the order it gave them.
    std::vector<CString> messages;
};

// Decodes the stream of length bytes. The stream may begin with a stream
// that holds only tables (quantisation and Huffman), which are taken in
// before the image. Reads never pass length: data that ends early is
// libjpeg's end-of-input error. FALSE when no image was decoded; images of
// more than maxPixels pixels are refused before their rows are allocated.
BOOL JpegDecompressImage(const BYTE* data, size_t length, JpegDecodedImage& image, size_t maxPixels);
