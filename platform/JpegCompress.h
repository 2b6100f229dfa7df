// JPEG compression with libjpeg straight into a caller's memory: the SWF
// writer hands its own buffer, so the compressed bytes land where the tag
// needs them without a copy. The output is two streams back to back: one
// that holds only the quantisation and Huffman tables, then the complete
// image stream (with its tables again).
#pragma once

#include "platform/WinTypes.h"

#include <functional>

// libjpeg's message code for input that ends too early.
int JpegInputEofCode();

struct JpegCompressResult
{
    enum Status
    {
        Ok,         // *both* streams written; length is the new end
        Overflow,   // the output would pass the limit; nothing usable written
        Failed      // libjpeg refused the image (message in message)
    };
    Status status = Failed;
    int length = 0;      // the end of the written bytes (an offset into buffer)
    int code = 0;        // libjpeg's message code when Failed
    char message[200] = {};
};

// Supplies the next rows of 24-bit RGB pixels, top to bottom: fills up to
// maxRows rows of width × 3 bytes and answers how many it filled (0 ends
// the image early, which is a failure).
using JpegRowReader = std::function<int(BYTE* rows, int maxRows)>;

// Compresses a width × height RGB image at the quality (0 to 100, baseline
// tables) into buffer from offset start on. The output goes out in windows
// of `window` bytes; a window that would start at or pass `limit` stops the
// compression with Overflow (the caller's buffer must hold limit + window
// bytes). The rows come from reader.
JpegCompressResult JpegCompressInto(BYTE* buffer, int start, int limit, int window, int width, int height,
                                    int quality, const JpegRowReader& reader);
