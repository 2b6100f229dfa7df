// PCX files, which Qt's image reader does not know, through GraphicsMagick's
// PCX decoder (and no other: a file named ".pcx" that holds something else
// is refused rather than handed to another decoder).
#include "platform/ImageFileRead.h"
#include "platform/SafeFile.h"

#include <Magick++.h>

#include <istream>
#include <string>

namespace {

// A PCX file larger than this is not read (its pixels could not be kept).
constexpr long long kMostPcxFileBytes = 256LL * 1024 * 1024;

} // namespace

BOOL QxDecodePcxFile(const char* path, QImage& out)
{
    out = QImage();
    static const bool bStarted = (Magick::InitializeMagick(nullptr), true);
    (void)bStarted;
    SafeFile::CInputFile file;
    if (!path || !file.Open(path) || file.Size() <= 0 || file.Size() > kMostPcxFileBytes)
        return FALSE;
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    if (!file.Stream().read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return FALSE;
    try {
        const Magick::Blob blob(bytes.data(), bytes.size());
        // The size from the header first: nothing is decoded for a refused one.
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
        if (!QxImageSizeAllowed(width, height))
            return FALSE;
        QImage image(width, height, QImage::Format_RGB888);
        if (image.isNull())
            return FALSE;
        for (int y = 0; y < height; ++y)
            picture.write(0, y, width, 1, "RGB", Magick::CharPixel, image.scanLine(y));
        out = image;
        return TRUE;
    } catch (const std::exception&) {
        return FALSE;
    }
}
