#include "platform/ImagePixels.h"

#include "platform/SafeFile.h"

#include <QImage>
#include <QString>

#include <unistd.h>

BOOL ReadImageFilePixels(const CString& path, ImageFilePixels& image)
{
    image = ImageFilePixels();
    const int fd = SafeFile::OpenRegularFile(path.GetString());
    if (fd < 0)
        return FALSE;
    ::close(fd);
    QImage source;
    if (!source.load(QString::fromUtf8(path.GetString())) || source.width() <= 0 || source.height() <= 0)
        return FALSE;
    image.width = source.width();
    image.height = source.height();
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    if (source.format() == QImage::Format_Indexed8 && source.colorCount() > 0 && source.colorCount() <= 256) {
        for (QRgb entry : source.colorTable())
            image.palette.push_back(static_cast<DWORD>(entry));
        image.indices.resize(count);
        for (int y = 0; y < image.height; ++y) {
            const uchar* row = source.constScanLine(y);
            for (int x = 0; x < image.width; ++x) {
                const int index = static_cast<size_t>(row[x]) < image.palette.size() ? row[x] : 0;
                image.indices[static_cast<size_t>(y) * image.width + x] = static_cast<BYTE>(index);
            }
        }
    }
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    image.colors.resize(count);
    image.alpha.resize(count);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const QRgb p = row[x];
            const size_t at = static_cast<size_t>(y) * image.width + x;
            image.colors[at] = static_cast<DWORD>(qRed(p)) | static_cast<DWORD>(qGreen(p)) << 8
                               | static_cast<DWORD>(qBlue(p)) << 16;
            image.alpha[at] = static_cast<BYTE>(qAlpha(p));
            if (qAlpha(p) != 255)
                image.bHasAlpha = TRUE;
        }
    }
    return TRUE;
}
