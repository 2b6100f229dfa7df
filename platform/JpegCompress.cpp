#include "platform/JpegCompress.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

int JpegInputEofCode()
{
    return JERR_INPUT_EOF;
}

namespace {

// The destination manager: libjpeg's fields first, then the window state.
struct WindowDestination
{
    jpeg_destination_mgr pub;
    BYTE* buffer;
    int length;     // where the current window starts
    int limit;
    int window;
    bool overflow;
};

// The error manager: a failure jumps back to the compression call instead of
// ending the process.
struct ReturningErrors
{
    jpeg_error_mgr pub;
    jmp_buf back;
};

void InitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<WindowDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer + dest->length;
    dest->pub.free_in_buffer = static_cast<size_t>(dest->window);
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<WindowDestination*>(cinfo->dest);
    const int next = dest->length + dest->window;
    if (next >= dest->limit) {
        // Stop here: the error exit takes control back to the caller, so the
        // scan-line loop never spins on a suspended destination.
        dest->overflow = true;
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    dest->length = next;
    dest->pub.next_output_byte = dest->buffer + dest->length;
    dest->pub.free_in_buffer = static_cast<size_t>(dest->window);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<WindowDestination*>(cinfo->dest);
    if (dest->length + dest->window >= dest->limit + dest->window) {
        dest->overflow = true;
        return;
    }
    dest->length += dest->window - static_cast<int>(dest->pub.free_in_buffer);
    // The next stream starts where this one ended.
    dest->pub.next_output_byte = dest->buffer + dest->length;
    dest->pub.free_in_buffer = static_cast<size_t>(dest->window);
}

void ErrorExit(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ReturningErrors*>(cinfo->err);
    std::longjmp(errors->back, 1);
}

void QuietOutput(j_common_ptr) {}

// Everything between setjmp and a possible longjmp lives in plain C structures.
void Compress(jpeg_compress_struct* cinfo, ReturningErrors* errors, WindowDestination* dest,
              JpegCompressResult* result, int width, int height, int quality, const JpegRowReader* reader,
              BYTE* rows, int rowCount)
{
    if (setjmp(errors->back)) {
        if (dest->overflow) {
            result->status = JpegCompressResult::Overflow;
        } else {
            result->status = JpegCompressResult::Failed;
            result->code = errors->pub.msg_code;
            (*errors->pub.format_message)(reinterpret_cast<j_common_ptr>(cinfo), result->message);
        }
        jpeg_destroy_compress(cinfo);
        return;
    }
    jpeg_create_compress(cinfo);
    cinfo->dest = &dest->pub;
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_default_colorspace(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_write_tables(cinfo);
    jpeg_suppress_tables(cinfo, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const int wanted = std::min<int>(rowCount, static_cast<int>(cinfo->image_height - cinfo->next_scanline));
        const int got = (*reader)(rows, wanted);
        if (got <= 0)
            ERREXIT(cinfo, JERR_INPUT_EOF);
        JSAMPROW pointers[16];
        for (int i = 0; i < got; ++i)
            pointers[i] = rows + static_cast<size_t>(i) * static_cast<size_t>(width) * 3;
        jpeg_write_scanlines(cinfo, pointers, static_cast<JDIMENSION>(got));
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    if (dest->overflow) {
        result->status = JpegCompressResult::Overflow;
        return;
    }
    result->status = JpegCompressResult::Ok;
    result->length = dest->length;
}

} // namespace

JpegCompressResult JpegCompressInto(BYTE* buffer, int start, int limit, int window, int width, int height,
                                    int quality, const JpegRowReader& reader)
{
    JpegCompressResult result;
    if (!buffer || width <= 0 || height <= 0 || width > 65535 || height > 65535 || window <= 0
        || start < 0 || start >= limit) {
        result.status = start >= limit ? JpegCompressResult::Overflow : JpegCompressResult::Failed;
        return result;
    }
    constexpr int kRowsAtOnce = 16;
    std::vector<BYTE> rows(static_cast<size_t>(width) * 3 * kRowsAtOnce);
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    ReturningErrors errors;
    std::memset(&errors, 0, sizeof errors);
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = QuietOutput;
    WindowDestination dest;
    std::memset(&dest, 0, sizeof dest);
    dest.pub.init_destination = InitDestination;
    dest.pub.empty_output_buffer = EmptyOutputBuffer;
    dest.pub.term_destination = TermDestination;
    dest.buffer = buffer;
    dest.length = start;
    dest.limit = limit;
    dest.window = window;
    Compress(&cinfo, &errors, &dest, &result, width, height, quality < 0 ? 0 : (quality > 100 ? 100 : quality),
             &reader, rows.data(), kRowsAtOnce);
    return result;
}
