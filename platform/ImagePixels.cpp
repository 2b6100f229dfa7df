#include "platform/ImagePixels.h"

#include "platform/ImageFileRead.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <unistd.h>

BOOL QxImageSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMostImageSide && height <= kMostImageSide
           && width * height <= kMostImagePixels;
}

BOOL QxDecodeImageFile(const char* path, QImage& out)
{
    out = QImage();
    // Only a regular file is read: a pipe or a device would block the reader.
    const int fd = path ? SafeFile::OpenRegularFile(path) : -1;
    if (fd < 0)
        return FALSE;
    ::close(fd);
    const QString name = QString::fromUtf8(path);
    QImageReader reader(name);
    if (!reader.canRead())
        return name.endsWith(QStringLiteral(".pcx"), Qt::CaseInsensitive) && QxDecodePcxFile(path, out);
    const QSize announced = reader.size();
    if (announced.isValid() && !QxImageSizeAllowed(announced.width(), announced.height()))
        return FALSE;
    // A GIF's frames are drawn on its logical screen, which the reader makes
    // whole whatever size its first frame announces.
    if (reader.format() == "gif") {
        QFile file(name);
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(10) : QByteArray();
        if (header.size() < 10)
            return FALSE;
        const auto byte = [&header](int i) { return static_cast<unsigned char>(header[i]); };
        const long long screenWidth = byte(6) | byte(7) << 8, screenHeight = byte(8) | byte(9) << 8;
        if (screenWidth * screenHeight > kMostImagePixels)
            return FALSE;
    }
    // Also bounds what a reader that announces no size may take (in MB).
    reader.setAllocationLimit(static_cast<int>(kMostImagePixels * 8 / (1024 * 1024)));
    if (!reader.read(&out))
        return FALSE;
    return QxImageSizeAllowed(out.width(), out.height());
}

void QxImagePixelsOf(const QImage& source, ImageFilePixels& image)
{
    image = ImageFilePixels();
    image.width = source.width();
    image.height = source.height();
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    image.bAlphaChannel = source.hasAlphaChannel() && source.format() != QImage::Format_Indexed8;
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
}

BOOL ReadImageFilePixels(const CString& path, ImageFilePixels& image)
{
    image = ImageFilePixels();
    QImage source;
    if (!QxDecodeImageFile(path.GetString(), source))
        return FALSE;
    QxImagePixelsOf(source, image);
    return TRUE;
}

BOOL ReadImageBytesPixels(const std::string& bytes, ImageFilePixels& image)
{
    image = ImageFilePixels();
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (bytes.empty() || !buffer.open(QIODevice::ReadOnly))
        return FALSE;
    QImageReader reader(&buffer);
    const QSize announced = reader.size();
    if (announced.isValid() && !QxImageSizeAllowed(announced.width(), announced.height()))
        return FALSE;
    reader.setAllocationLimit(static_cast<int>(kMostImagePixels * 8 / (1024 * 1024)));
    QImage source;
    if (!reader.read(&source) || !QxImageSizeAllowed(source.width(), source.height()))
        return FALSE;
    QxImagePixelsOf(source, image);
    return TRUE;
}
