#include "import/bitmaps/SwfBitmap.h"

#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/File.h"
#include "platform/ImagePixels.h"
#include "platform/JpegDecompress.h"
#include "platform/Zlib.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr BYTE kMarker = 0xFF;
constexpr BYTE kStartOfImage = 0xD8;
constexpr BYTE kEndOfImage = 0xD9;
constexpr BYTE kStartOfScan = 0xDA;

// Inflates a zlib stream that must give at least `need` bytes; more than
// `need` are not kept.
BOOL InflateAtLeast(const BYTE* data, size_t length, size_t need, std::vector<BYTE>& out)
{
    if (length > 0xFFFFFFFFu || need > 0xFFFFFFFFu)
        return FALSE;
    const int result = ZlibInflate(data, static_cast<ULONG>(length), out, static_cast<ULONG>(need));
    // A stream longer than needed stops at the bound: what it gave suffices.
    return (result == ZLIB_OK || result == ZLIB_BUF_ERROR) && out.size() >= need;
}

BYTE Unmultiply(int value, int alpha)
{
    if (alpha <= 0)
        return 0;
    return static_cast<BYTE>(std::min(255, (value * 255 + alpha / 2) / alpha));
}

BOOL FileExists(const CString& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

} // namespace

std::vector<BYTE> CSwfBitmap::JoinJpegStreams(const BYTE* data, size_t length)
{
    std::vector<BYTE> out(data, data + length);
    if (out.size() >= 4 && out[0] == kMarker && out[1] == kEndOfImage && out[2] == kMarker && out[3] == kStartOfImage)
        out.erase(out.begin(), out.begin() + 2);
    // Walk the marker segments up to the first scan; an end followed by a
    // start there closes a tables-only stream.
    size_t i = 0;
    while (i + 1 < out.size()) {
        if (out[i] != kMarker)
            return out;
        const BYTE code = out[i + 1];
        if (code == kMarker) {   // fill byte
            ++i;
            continue;
        }
        if (code == kStartOfScan)
            break;
        if (code == kEndOfImage) {
            if (i + 3 < out.size() && out[i + 2] == kMarker && out[i + 3] == kStartOfImage) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(i) + 4);
                continue;
            }
            return out;
        }
        if (code == kStartOfImage || (code >= 0xD0 && code <= 0xD7) || code == 0x01) {
            i += 2;
            continue;
        }
        if (i + 3 >= out.size())
            return out;
        i += 2 + (static_cast<size_t>(out[i + 2]) << 8 | out[i + 3]);
    }
    return out;
}

BOOL QxWriteExtractedFile(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareExclusive))
        return FALSE;
    try {
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CString QxUnusedFileName(const CString& stem, const CString& extension)
{
    CString path = stem + extension;
    for (int n = 2; FileExists(path); ++n)
        path.Format("%s (%d)%s", static_cast<LPCSTR>(stem), n, static_cast<LPCSTR>(extension));
    return path;
}

std::vector<CString> CSwfBitmap::TakeMessages()
{
    std::vector<CString> lines;
    lines.swap(m_Messages);
    return lines;
}

int CSwfBitmap::DecodeJpegBytes(const std::vector<BYTE>& jpeg)
{
    JpegDecodedImage image;
    const BOOL bOk = JpegDecompressImage(jpeg.data(), jpeg.size(), image, m_nPixelLimit);
    if (!bOk && m_nPixelLimit < kMostPixels && image.messages.size() == 1 &&
        image.messages[0] == "JPEG image too large") {
        m_bPastLimit = TRUE;
        return -1;
    }
    for (const CString& line : image.messages)
        m_Messages.push_back("JPEG: " + line);
    if (!bOk)
        return -1;
    m_nDecodedWidth = image.width;
    m_nDecodedHeight = image.height;
    m_Colors = std::move(image.colors);
    return 0;
}

int CSwfBitmap::DecodeSharedJpeg(const BYTE* data, size_t length, const std::vector<BYTE>& tables)
{
    if (tables.empty()) {
        m_Messages.push_back("JPEG: no JPEGTables before this image");
        return -1;
    }
    std::vector<BYTE> both(tables);
    both.insert(both.end(), data, data + length);
    m_Jpeg = JoinJpegStreams(both.data(), both.size());
    return DecodeJpegBytes(m_Jpeg) < 0 ? -1 : SetImage() ? 0 : -1;
}

namespace {

// From SWF 8 on, DefineBitsJPEG2 and 3 may hold a PNG or a GIF file instead
// of JPEG data.
bool IsPngOrGif(const BYTE* data, size_t length)
{
    static const BYTE png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return (length >= sizeof png && std::memcmp(data, png, sizeof png) == 0)
           || (length >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0));
}

} // namespace

int CSwfBitmap::DecodeImageFile(const BYTE* data, size_t length)
{
    ImageFilePixels image;
    if (!ReadImageBytesPixels(std::string(reinterpret_cast<const char*>(data), length), image)) {
        m_Messages.push_back("PNG or GIF data that cannot be read");
        return -1;
    }
    if (static_cast<size_t>(image.width) * static_cast<size_t>(image.height) > m_nPixelLimit) {
        if (m_nPixelLimit < kMostPixels)
            m_bPastLimit = TRUE;
        else
            m_Messages.push_back("Bitmap too large");
        return -1;
    }
    m_nDecodedWidth = image.width;
    m_nDecodedHeight = image.height;
    m_Colors = std::move(image.colors);
    if (image.bHasAlpha)
        m_Alpha = std::move(image.alpha);
    m_Jpeg.clear();   // written as a PNG file
    return SetImage() ? 0 : -1;
}

int CSwfBitmap::DecodeJpeg(const BYTE* data, size_t length, BOOL bAlpha, size_t alphaOffset)
{
    const size_t jpegLength = bAlpha ? std::min(alphaOffset, length) : length;
    // A PNG or GIF file carries its own transparency; the tag's alpha
    // block, if any, is not for it.
    if (IsPngOrGif(data, jpegLength))
        return DecodeImageFile(data, jpegLength);
    m_Jpeg = JoinJpegStreams(data, jpegLength);
    if (DecodeJpegBytes(m_Jpeg) < 0)
        return -1;
    if (bAlpha) {
        const size_t pixels = static_cast<size_t>(m_nDecodedWidth) * m_nDecodedHeight;
        if (!InflateAtLeast(data + jpegLength, length - jpegLength, pixels, m_Alpha)) {
            m_Messages.push_back("Zlib data error");
            return -1;
        }
        m_Alpha.resize(pixels);
        m_Jpeg.clear();   // the alpha needs a PNG file
    }
    return SetImage() ? 0 : -1;
}

int CSwfBitmap::DecodeLossless(const BYTE* data, size_t length, int width, int height, int format, int tableSize,
                               BOOL bAlpha)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width > 0 && height > 0 && pixels <= kMostPixels && pixels > m_nPixelLimit) {
        m_bPastLimit = TRUE;
        return -1;
    }
    if (width <= 0 || height <= 0 || pixels > m_nPixelLimit) {
        m_Messages.push_back(width <= 0 || height <= 0 ? CString("Bitmap of no size") : CString("Bitmap too large"));
        return -1;
    }
    size_t entries = 0, entrySize = bAlpha ? 4 : 3, stride = 0;
    switch (format) {
    case 3:
        entries = static_cast<size_t>(tableSize) + 1;
        stride = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
        break;
    case 4:
        stride = (static_cast<size_t>(width) * 2 + 3) & ~static_cast<size_t>(3);
        break;
    case 5:
        stride = static_cast<size_t>(width) * 4;
        break;
    default:
        // A format of no known layout: one byte a pixel, painted black.
        stride = static_cast<size_t>(width);
        break;
    }
    const size_t tableBytes = entries * entrySize;
    std::vector<BYTE> block;
    if (!InflateAtLeast(data, length, tableBytes + stride * static_cast<size_t>(height), block)) {
        m_Messages.push_back(format == 3 && block.size() < tableBytes ? "Zlib cmap error" : "Zlib data error");
        return -1;
    }
    m_nDecodedWidth = width;
    m_nDecodedHeight = height;
    m_Colors.assign(pixels, 0);
    if (bAlpha)
        m_Alpha.assign(pixels, 255);
    const BYTE* rows = block.data() + tableBytes;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = rows + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            int r = 0, g = 0, b = 0, a = 255;
            if (format == 3) {
                const size_t index = row[x];
                if (index < entries) {
                    const BYTE* e = block.data() + index * entrySize;
                    r = e[0], g = e[1], b = e[2];
                    a = bAlpha ? e[3] : 255;
                } else {
                    a = bAlpha ? 0 : 255;
                }
            } else if (format == 4) {
                const int v = row[x * 2] << 8 | row[x * 2 + 1];
                r = v >> 10 & 31, g = v >> 5 & 31, b = v & 31;
                r = r << 3 | r >> 2, g = g << 3 | g >> 2, b = b << 3 | b >> 2;
            } else if (format == 5) {
                const BYTE* p = row + static_cast<size_t>(x) * 4;
                r = p[1], g = p[2], b = p[3];
                if (bAlpha) {
                    // 32-bit pixels with alpha are premultiplied.
                    a = p[0];
                    r = Unmultiply(r, a), g = Unmultiply(g, a), b = Unmultiply(b, a);
                }
            }
            m_Colors[i] = static_cast<DWORD>(r | g << 8 | b << 16);
            if (bAlpha)
                m_Alpha[i] = static_cast<BYTE>(a);
        }
    }
    return SetImage() ? 0 : -1;
}

BOOL CSwfBitmap::SetImage()
{
    auto pDib = std::make_unique<CDibSection>();
    if (!pDib->Create(m_nDecodedWidth, m_nDecodedHeight)) {
        m_Messages.push_back("Out of memory");
        return FALSE;
    }
    DWORD* bits = pDib->GetBits();
    const size_t pixels = m_Colors.size();
    for (size_t i = 0; i < pixels; ++i) {
        const DWORD c = m_Colors[i];
        bits[i] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    SetDib(std::move(pDib));
    m_bHasAlphaPlane = std::any_of(m_Alpha.begin(), m_Alpha.end(), [](BYTE a) { return a != 255; });
    if (m_bHasAlphaPlane)
        m_AlphaPlane = m_Alpha;
    else
        m_AlphaPlane.clear();
    return TRUE;
}

CShapeBitmap* CSwfBitmap::Clone(const CZivProject* pProject) const
{
    (void)pProject;
    auto pCopy = std::make_unique<CSwfBitmap>(m_strTarget, m_nKind);
    pCopy->m_strWritten = m_strWritten;
    pCopy->SetFileName(GetFileName());
    pCopy->SetName(GetName());
    pCopy->m_bFileMissing = m_bFileMissing;
    pCopy->m_bUsed = m_bUsed;
    pCopy->m_nExportId = m_nExportId;
    pCopy->m_nDecodedWidth = m_nDecodedWidth;
    pCopy->m_nDecodedHeight = m_nDecodedHeight;
    pCopy->m_Colors = m_Colors;
    pCopy->m_Alpha = m_Alpha;
    if (!m_Colors.empty() && !pCopy->SetImage())
        return nullptr;
    return pCopy.release();
}

BOOL CSwfBitmap::WriteImageFile(const CZivProject* pProject)
{
    if (m_Colors.empty() || m_strTarget.IsEmpty())
        return FALSE;
    const BOOL bJpeg = !m_Jpeg.empty();
    const CString path = QxUnusedFileName(m_strTarget, bJpeg ? ".jpg" : ".png");
    const BOOL bWritten = bJpeg ? QxWriteExtractedFile(path, m_Jpeg)
                                : SaveColorsAsPng(m_Colors.data(), m_Alpha.empty() ? nullptr : m_Alpha.data(),
                                                  m_nDecodedWidth, m_nDecodedHeight, path);
    if (!bWritten) {
        m_Messages.push_back("ERROR: Can't write file " + path);
        m_bFileMissing = TRUE;
        return FALSE;
    }
    m_strWritten = path;
    SetFileName(pProject ? pProject->MakeRelativePath(path) : path);
    return TRUE;
}
