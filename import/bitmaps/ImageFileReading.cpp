#include "import/bitmaps/ImageFileReading.h"

#include "model/ZivProject.h"
#include "platform/SafeFile.h"

#include <Magick++.h>

#include <istream>
#include <string>
#include <vector>

namespace {

// A PCX file larger than this is not read (its pixels could not be kept).
constexpr long long kMostPcxFileBytes = 256LL * 1024 * 1024;

BOOL ReadPcxFile(const CString& path, CDibSection& dib, ImageFilePixels& image)
{
    static const bool bStarted = (Magick::InitializeMagick(nullptr), true);
    (void)bStarted;
    // Only a regular file, and only the PCX decoder: a file named ".pcx"
    // that holds something else is refused rather than handed to another
    // decoder.
    SafeFile::CInputFile file;
    if (!file.Open(path) || file.Size() <= 0 || file.Size() > kMostPcxFileBytes)
        return FALSE;
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    if (!file.Stream().read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return FALSE;
    try {
        const Magick::Blob blob(bytes.data(), bytes.size());
        Magick::Image probe;
        probe.magick("PCX");
        probe.ping(blob);
        if (!QxImageSizeAllowed(probe.columns(), probe.rows()))
            return FALSE;
        Magick::Image picture;
        picture.magick("PCX");
        picture.read(blob);
        const int width = static_cast<int>(picture.columns());
        const int height = static_cast<int>(picture.rows());
        if (!QxImageSizeAllowed(width, height) || !dib.Create(width, height))
            return FALSE;
        const size_t count = static_cast<size_t>(width) * height;
        std::vector<BYTE> rgb(count * 3);
        picture.write(0, 0, width, height, "RGB", Magick::CharPixel, rgb.data());
        image.width = width;
        image.height = height;
        image.colors.resize(count);
        image.alpha.assign(count, 255);
        DWORD* bits = dib.GetBits();
        for (size_t i = 0; i < count; ++i) {
            const DWORD r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
            image.colors[i] = r | g << 8 | b << 16;
            bits[i] = r << 16 | g << 8 | b;
        }
        return TRUE;
    } catch (const Magick::Exception&) {
        return FALSE;
    } catch (const std::exception&) {
        return FALSE;
    }
}

} // namespace

BOOL QxReadImageFile(const CString& path, CDibSection& dib, ImageFilePixels& image)
{
    image = ImageFilePixels();
    dib.Destroy();
    const BOOL bRead = CZivProject::HasExtension(path, "pcx") ? ReadPcxFile(path, dib, image)
                                                              : dib.LoadImageFile(path.GetString(), &image);
    if (!bRead) {
        image = ImageFilePixels();
        dib.Destroy();
    }
    return bRead;
}
