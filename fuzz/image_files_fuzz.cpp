// Image files read into bitmap assets: the platform's image reader (BMP,
// GIF, JPEG, PNG, TIFF) and the PCX reader, with the palette and alpha forms
// the exporters write. The input is written as a file of each extension,
// since the readers are chosen by name as well as by content.
#include "import/DavBitmap.h"
#include "platform/ImagePixels.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string stem = "/tmp/qx-image-fuzz-" + std::to_string(::getpid());
    for (const char* extension : {".png", ".gif", ".bmp", ".jpg", ".tif", ".pcx"}) {
        const std::string path = stem + extension;
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        CDavBitmap bitmap(path.c_str());
        if (bitmap.LoadImage(nullptr, 1, 1, 0)) {
            const long long w = bitmap.GetWidth(), h = bitmap.GetHeight();
            if (!QxImageSizeAllowed(w, h))
                __builtin_trap();
            if (bitmap.IsColorMapped()) {
                const long long rows = ((w + 3) / 4) * 4 * h;
                const long long table = bitmap.GetColorMappedSize() - rows;
                if (table < 3 || table > 256 * 4 || bitmap.GetPaletteSize() < 1 || bitmap.GetPaletteSize() > 256)
                    __builtin_trap();
            }
            if (bitmap.HasAlphaPlane() && !bitmap.GetAlphaPlane())
                __builtin_trap();
            (void)bitmap.GetPixel(static_cast<int>(w), -1);
            (void)bitmap.GetAlpha(static_cast<int>(w) - 1, static_cast<int>(h) - 1);
        }
        ImageFilePixels pixels;
        if (ReadImageFilePixels(path.c_str(), pixels)
            && pixels.colors.size() != static_cast<size_t>(pixels.width) * pixels.height)
            __builtin_trap();
        std::remove(path.c_str());
    }
    return 0;
}
