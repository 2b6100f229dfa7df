/*
 * Holds a picture as 32-bit pixel words and moves it to and from image files through QImage. A
 * section either owns its buffer, made by Create, or shows one lent through Attach; both empty it
 * with Destroy first, so the pixel pointer, the sizes and the ownership change together. Loading
 * decodes a file, allocates through Create and copies row by row. The saving functions work on
 * bare pixel arrays: they build an opaque or alpha-carrying image, then encode it into a file or
 * into memory.
 */
#include "platform/Dib.h"
#include "platform/DC.h"
#include "platform/ImageFileRead.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

CDibSection::CDibSection() = default;
CDibSection::~CDibSection()
{
    // Runs while the pixels still exist: m_pOwned frees them after this body.
    QxLetGoOfPolygonPainter(m_pBits);
}

BOOL CDibSection::Create(int nWidth, int nHeight)
{
    Destroy();
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // The byte size must fit the platform's image and the 32-bit size field.
    const long long nPixels = static_cast<long long>(nWidth) * nHeight;
    // Four bytes per pixel must stay within INT_MAX, so the limit is 536870911 pixels: 23170 x
    // 23170 (536848900) passes, 32768 x 16384 (536870912) is refused. The product is taken in 64
    // bits, where two ints cannot overflow.
    if (nPixels > INT_MAX / 4)
        return FALSE;
    m_pOwned.reset(new (std::nothrow) DWORD[static_cast<size_t>(nPixels)]);
    if (!m_pOwned)
        return FALSE;
    m_pBits = m_pOwned.get();
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return TRUE;
}

BOOL CDibSection::Attach(DWORD* pBits, int nWidth, int nHeight)
{
    // The old buffer goes before the arguments are checked, so pBits must not be this section's
    // own memory. m_pOwned stays empty afterwards, which is why the lent pixels are not freed
    // here.
    Destroy();
    if (!pBits || nWidth <= 0 || nHeight <= 0 || static_cast<long long>(nWidth) * nHeight > INT_MAX / 4)
        return FALSE;
    m_pBits = pBits;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return TRUE;
}

void CDibSection::Destroy()
{
    // Must come before the reset, while the address still belongs to live pixels. An empty section
    // passes null.
    QxLetGoOfPolygonPainter(m_pBits);
    m_pOwned.reset();
    m_pBits = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

BOOL CDibSection::LoadImageFile(LPCSTR pszPath, ImageFilePixels* pDetails)
{
    QImage image;
    if (!QxDecodeImageFile(pszPath, image))
        return FALSE;
    // Taken before the conversion below, which drops the alpha channel. A file that fails to
    // decode returns earlier and leaves the section's previous picture in place.
    if (pDetails)
        QxImagePixelsOf(image, *pDetails);
    image = image.convertToFormat(QImage::Format_RGB32);
    if (!Create(image.width(), image.height()))
        return FALSE;
    for (int y = 0; y < m_nHeight; ++y) {
        const auto* pSrc = reinterpret_cast<const DWORD*>(image.constScanLine(y));
        DWORD* pDst = m_pBits + static_cast<size_t>(y) * m_nWidth;
        // Format_RGB32 keeps 0xFF in the top byte, the section keeps 0: 0xFF102030 becomes
        // 0x00102030. OpaqueImage does the reverse.
        for (int x = 0; x < m_nWidth; ++x)
            pDst[x] = pSrc[x] & 0x00FFFFFF;
    }
    return TRUE;
}

namespace {

// The pixels (0x00RRGGBB words, rows top down) as an opaque picture.
QImage OpaqueImage(const DWORD* pBits, int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    // QImage is null when its memory cannot be had; saving a null image fails, so callers need not
    // all test for it.
    if (image.isNull())
        return image;
    for (int y = 0; y < nHeight; ++y) {
        auto* pDst = reinterpret_cast<DWORD*>(image.scanLine(y));
        const DWORD* pSrc = pBits + static_cast<size_t>(y) * nWidth;
        for (int x = 0; x < nWidth; ++x)
            pDst[x] = pSrc[x] | 0xFF000000u;
    }
    return image;
}

} // namespace

BOOL CDibSection::SavePng(LPCSTR pszPath) const
{
    return SavePixelsAsPng(m_pBits, m_nWidth, m_nHeight, pszPath);
}

BOOL SavePixelsAsPng(const DWORD* pBits, int nWidth, int nHeight, LPCSTR pszPath)
{
    if (!pszPath || !pBits || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    QImage image = OpaqueImage(pBits, nWidth, nHeight);
    return image.save(QString::fromUtf8(pszPath), "PNG");
}

BOOL SaveColorsAsPng(const DWORD* pColors, const BYTE* pAlpha, int nWidth, int nHeight, LPCSTR pszPath)
{
    if (!pszPath || !pColors || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    if (image.isNull())
        return FALSE;
    for (int y = 0; y < nHeight; ++y) {
        auto* pDst = reinterpret_cast<QRgb*>(image.scanLine(y));
        const size_t row = static_cast<size_t>(y) * nWidth;
        for (int x = 0; x < nWidth; ++x) {
            const DWORD c = pColors[row + x];
            // The red and blue ends are swapped compared with the section's words: 0x00332211
            // gives red 0x11, green 0x22, blue 0x33.
            pDst[x] = qRgba(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF),
                            pAlpha ? pAlpha[row + x] : 255);
        }
    }
    return image.save(QString::fromUtf8(pszPath), "PNG");
}

BOOL SavePixelsAsImage(const DWORD* pBits, int nWidth, int nHeight, LPCSTR pszPath, LPCSTR pszFormat)
{
    return WritePixelsAsImageFile(pBits, nWidth, nHeight, pszPath, pszFormat) == CaptureFileResult::Written;
}

CaptureFileResult WritePixelsAsImageFile(const DWORD* pBits, int nWidth, int nHeight, LPCSTR pszPath,
                                         LPCSTR pszFormat)
{
    if (!pszPath || !pszFormat)
        return CaptureFileResult::NotAPictureName;
    // Case does not matter, but the spelling does: "JPG" is accepted, "jpeg" is not. Name and
    // pixels are both checked before the file is opened, because opening truncates a file that
    // already exists.
    const QString format = QString::fromLatin1(pszFormat).toLower();
    const char* pQtFormat = format == "bmp" ? "BMP" : format == "jpg" ? "JPG" : format == "png" ? "PNG" : nullptr;
    if (!pQtFormat)
        return CaptureFileResult::NotAPictureName;
    if (!pBits || nWidth <= 0 || nHeight <= 0)
        return CaptureFileResult::NoPicture;
    QFile file(QString::fromUtf8(pszPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The system's reason stays the last error for the caller to tell.
        const int reason = errno;
        errno = reason;
        return CaptureFileResult::CannotOpen;
    }
    QImage image = OpaqueImage(pBits, nWidth, nHeight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoding into memory first keeps an encoder failure apart from a disk failure. The quality
    // of 90 is passed for every format.
    const bool bEncoded = buffer.open(QIODevice::WriteOnly) &&
                          image.convertToFormat(QImage::Format_RGB888).save(&buffer, pQtFormat, 90);
    // QFile buffers its writes, so an error such as a full disk may show up only in flush.
    if (!bEncoded || file.write(bytes) != bytes.size() || !file.flush()) {
        // Saved first because close and remove may change errno. A failed encoding reports 0,
        // since errno says nothing about it.
        const int reason = bEncoded ? errno : 0;
        file.close();
        file.remove();
        errno = reason;
        return CaptureFileResult::CannotWrite;
    }
    file.close();
    return CaptureFileResult::Written;
}

BOOL EncodePixelsAsJpeg(const DWORD* pBits, int nWidth, int nHeight, int nQuality, std::vector<BYTE>& out)
{
    // Cleared before any check, so every failure leaves out empty rather than holding an earlier
    // stream.
    out.clear();
    if (!pBits || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const QImage image = OpaqueImage(pBits, nWidth, nHeight);
    if (image.isNull())
        return FALSE;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return FALSE;
    // Out-of-range qualities are clamped, not refused: 0 becomes 1 and 250 becomes 100.
    const int quality = nQuality < 1 ? 1 : (nQuality > 100 ? 100 : nQuality);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", quality))
        return FALSE;
    out.assign(reinterpret_cast<const BYTE*>(bytes.constData()),
               reinterpret_cast<const BYTE*>(bytes.constData()) + bytes.size());
    return !out.empty();
}
