#include "platform/JpegDecompress.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct CollectingErrors
{
    jpeg_error_mgr pub;
    jmp_buf back;
    std::vector<CString>* pMessages;
};

void CollectMessage(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<CollectingErrors*>(cinfo->err);
    char text[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, text);
    errors->pMessages->push_back(CString(text));
}

void ReturnOnError(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    longjmp(reinterpret_cast<CollectingErrors*>(cinfo->err)->back, 1);
}

// Warnings (level -1) are collected once each; trace messages are dropped.
void CollectWarning(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->num_warnings++ == 0)
        (*cinfo->err->output_message)(cinfo);
}

} // namespace

BOOL JpegDecompressImage(const BYTE* data, size_t length, JpegDecodedImage& image, size_t maxPixels)
{
    image.width = image.height = 0;
    image.colors.clear();
    if (!data || length == 0) {
        image.messages.push_back("Empty JPEG data");
        return FALSE;
    }
    jpeg_decompress_struct cinfo {};
    CollectingErrors errors {};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ReturnOnError;
    errors.pub.output_message = CollectMessage;
    errors.pub.emit_message = CollectWarning;
    errors.pMessages = &image.messages;
    std::vector<JSAMPLE> row;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&cinfo);
        image.width = image.height = 0;
        image.colors.clear();
        return FALSE;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    // A tables-only stream first (JPEG_HEADER_TABLES_ONLY), then the image.
    int header = jpeg_read_header(&cinfo, FALSE);
    if (header == JPEG_HEADER_TABLES_ONLY)
        header = jpeg_read_header(&cinfo, TRUE);
    if (header != JPEG_HEADER_OK) {
        image.messages.push_back("JPEG data hold no image");
        jpeg_destroy_decompress(&cinfo);
        return FALSE;
    }
    cinfo.out_color_space = JCS_RGB;
    const size_t pixels = static_cast<size_t>(cinfo.image_width) * cinfo.image_height;
    if (pixels == 0 || pixels > maxPixels) {
        image.messages.push_back(CString("JPEG image too large"));
        jpeg_destroy_decompress(&cinfo);
        return FALSE;
    }
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    const int components = cinfo.output_components;
    image.colors.assign(static_cast<size_t>(width) * height, 0);
    row.resize(static_cast<size_t>(width) * components);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
            break;
        DWORD* out = image.colors.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = row.data() + static_cast<size_t>(x) * components;
            out[x] = components >= 3 ? DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16
                                     : DWORD(p[0]) * 0x010101u;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    image.width = width;
    image.height = height;
    return TRUE;
}
