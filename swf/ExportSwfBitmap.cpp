// The bitmap tags of the SWF writer: colour-mapped and 32-bit lossless
// bitmaps compressed with zlib, JPEG bitmaps compressed with libjpeg straight
// into the buffer from a BMP file, JPEG bitmaps with a zlib-compressed alpha
// plane, and the choice among them for a bitmap asset of the movie. Also the
// character-id check and the in-place compression that the sound and
// binary-data writers share.
#include "swf/ExportSwf.h"

#include "common/RunReport.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/File.h"
#include "platform/ImagePixels.h"
#include "platform/JpegCompress.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The JPEG destination writes in windows of this size.
constexpr int kJpegWindow = 4096;

// The BMP reader's message codes (libjpeg's add-on codes of its sample BMP reader).
constexpr int kBmpBadColorMap = 1001;
constexpr int kBmpBadDepth = 1002;
constexpr int kBmpBadHeader = 1003;
constexpr int kBmpBadPlanes = 1004;
constexpr int kBmpCompressed = 1006;
constexpr int kBmpNotBmp = 1007;

unsigned Le16(const BYTE* p) { return p[0] | p[1] << 8; }
unsigned Le32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned>(p[3]) << 24; }

// An uncompressed 8-bit colour-mapped or 24-bit BMP file, read whole and fed
// to the compressor as RGB rows from the top. code is 0 when the header was
// good, else the message code of the problem.
class BmpRows
{
public:
    explicit BmpRows(std::vector<BYTE> file) : m_file(std::move(file)) { ReadHeader(); }

    int Code() const { return m_code; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Fills up to maxRows rows; 0 when the pixel data ends early.
    int Read(BYTE* rows, int maxRows)
    {
        int done = 0;
        while (done < maxRows && m_row < m_height) {
            const int fileRow = m_bTopDown ? m_row : m_height - 1 - m_row;
            const size_t at = m_pixels + static_cast<size_t>(fileRow) * m_stride;
            if (at + m_rowBytes > m_file.size())
                return done;
            const BYTE* src = m_file.data() + at;
            BYTE* dst = rows + static_cast<size_t>(done) * m_width * 3;
            for (int x = 0; x < m_width; ++x) {
                const BYTE* bgr = m_depth == 24 ? src + x * 3 : m_palette.data() + src[x] * 3;
                dst[x * 3] = bgr[2];
                dst[x * 3 + 1] = bgr[1];
                dst[x * 3 + 2] = bgr[0];
            }
            ++m_row;
            ++done;
        }
        return done;
    }

private:
    void ReadHeader()
    {
        if (m_file.size() < 14 || m_file[0] != 'B' || m_file[1] != 'M') {
            m_code = kBmpNotBmp;
            return;
        }
        if (m_file.size() < 18) {
            m_code = JpegInputEofCode();
            return;
        }
        const unsigned headerSize = Le32(&m_file[14]);
        if (headerSize != 12 && headerSize != 40 && headerSize != 64 && headerSize != 108 && headerSize != 124) {
            m_code = kBmpBadHeader;
            return;
        }
        if (m_file.size() < 14 + static_cast<size_t>(headerSize)) {
            m_code = JpegInputEofCode();
            return;
        }
        const BYTE* h = &m_file[14];
        long width, height;
        unsigned planes, compression = 0, colorsUsed = 0;
        int entrySize;
        if (headerSize == 12) {
            width = Le16(h + 4);
            height = static_cast<short>(Le16(h + 6));
            planes = Le16(h + 8);
            m_depth = static_cast<int>(Le16(h + 10));
            entrySize = 3;
        } else {
            width = static_cast<int>(Le32(h + 4));
            height = static_cast<int>(Le32(h + 8));
            planes = Le16(h + 12);
            m_depth = static_cast<int>(Le16(h + 14));
            compression = Le32(h + 16);
            colorsUsed = Le32(h + 32);
            entrySize = 4;
        }
        if (planes != 1) {
            m_code = kBmpBadPlanes;
            return;
        }
        if (m_depth != 8 && m_depth != 24) {
            m_code = kBmpBadDepth;
            return;
        }
        if (compression != 0) {
            m_code = kBmpCompressed;
            return;
        }
        m_bTopDown = height < 0;
        if (height < 0)
            height = -height;
        if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
            m_code = kBmpBadHeader;
            return;
        }
        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);
        if (m_depth == 8) {
            const unsigned count = colorsUsed == 0 ? 256 : colorsUsed;
            if (count > 256) {
                m_code = kBmpBadColorMap;
                return;
            }
            const size_t table = 14 + headerSize;
            if (table + static_cast<size_t>(count) * entrySize > m_file.size()) {
                m_code = JpegInputEofCode();
                return;
            }
            // Three bytes an entry (blue, green, red); indices past the table are black.
            m_palette.assign(256 * 3, 0);
            for (unsigned i = 0; i < count; ++i)
                std::memcpy(&m_palette[i * 3], &m_file[table + static_cast<size_t>(i) * entrySize], 3);
        }
        m_rowBytes = static_cast<size_t>(m_width) * (m_depth / 8);
        m_stride = (m_rowBytes + 3) & ~static_cast<size_t>(3);
        m_pixels = Le32(&m_file[10]);
        if (m_pixels > m_file.size())
            m_code = JpegInputEofCode();
    }

    std::vector<BYTE> m_file;
    std::vector<BYTE> m_palette;
    int m_code = 0;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    bool m_bTopDown = false;
    size_t m_rowBytes = 0;
    size_t m_stride = 0;
    size_t m_pixels = 0;
    int m_row = 0;
};

// A colour-mapped image as DefineBitsLossless(2): its table, then rows of
// indices padded to 4 bytes. FALSE when the writer failed.
BOOL WriteColourMapped(CExportSwf0& writer, int id, const ImageFilePixels& image)
{
    BOOL bTableAlpha = FALSE;
    for (DWORD entry : image.palette)
        bTableAlpha |= (entry >> 24) != 0xFF;
    // With alpha the table's colours are premultiplied by it, as the 32-bit
    // pixels are: a transparent white entry is written as nothing at all.
    std::vector<BYTE> block;
    for (DWORD entry : image.palette) {
        const int a = bTableAlpha ? static_cast<int>(entry >> 24) : 255;
        const auto scaled = [a](DWORD c) { return static_cast<BYTE>((c & 0xFF) * a / 255); };
        block.push_back(scaled(entry >> 16));
        block.push_back(scaled(entry >> 8));
        block.push_back(scaled(entry));
        if (bTableAlpha)
            block.push_back(static_cast<BYTE>(a));
    }
    const size_t stride = (static_cast<size_t>(image.width) + 3) & ~static_cast<size_t>(3);
    for (int y = 0; y < image.height; ++y) {
        const BYTE* row = image.indices.data() + static_cast<size_t>(y) * image.width;
        block.insert(block.end(), row, row + image.width);
        block.insert(block.end(), stride - image.width, 0);
    }
    writer.WriteBitmapLossless(id, image.width, image.height, static_cast<int>(image.palette.size()), bTableAlpha,
                               block.data(), block.size());
    return !writer.HasFailed();
}

// The number with its thousands grouped by commas, as the messages write them.
CString GroupedThousands(long long value)
{
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return CString(digits.c_str());
}

} // namespace

BOOL CExportSwf0::CheckCharacterId(int id)
{
    if (id >= 1 && id <= 65535)
        return TRUE;
    CString message;
    message.Format("This movie needs more than 65,535 objects (character id %d). "
                   "Remove unused objects or split the movie.\r\n\r\nSWF file was not created.",
                   id);
    ReportWriteFailure(message);
    Close(TRUE);
    return FALSE;
}

void CExportSwf0::ReportDefinitionsPastLastId(long long needed, const CString& where)
{
    CString message;
    message.Format("This movie needs at least %s objects, more than the 65,535 a SWF file can number; "
                   "the first one too many is %s. Remove unused objects or split the movie."
                   "\r\n\r\nSWF file was not created.",
                   GroupedThousands(needed).GetString(), where.GetString());
    ReportWriteFailure(message);
    Close(TRUE);
}

BOOL CExportSwf0::CompressIntoBuffer(const BYTE* data, size_t length)
{
    if (!m_pBuffer || HasFailed())
        return FALSE;
    CheckCapacity();
    if (length > 0x7FFFFFFF || m_nWritePos >= WriteLimit) {
        Reserve(WriteLimit);   // reports the buffer size and closes the writer
        return FALSE;
    }
    // zlib writes at most the room below the write limit; data that does
    // not compress into it is the buffer-size failure, never an overrun.
    ULONG out = static_cast<ULONG>(WriteLimit - m_nWritePos);
    const int result = ZlibCompress2(m_pBuffer.get() + m_nWritePos, &out, data, static_cast<ULONG>(length), 9);
    // zlib writes its stream in order and nothing past its end: only that
    // much is zeroed again at the next flush.
    MarkWritten(result == ZLIB_OK ? m_nWritePos + static_cast<int>(out) : WriteLimit);
    if (result == ZLIB_BUF_ERROR) {
        // What zlib left behind is cleared: the bit writers expect zeros.
        std::memset(m_pBuffer.get() + m_nWritePos, 0, static_cast<size_t>(WriteLimit - m_nWritePos));
        Reserve(WriteLimit);
        return FALSE;
    }
    if (result != ZLIB_OK) {
        ReportWriteFailure("Possible insufficient memory situation");
        Close(TRUE);
        return FALSE;
    }
    m_nWritePos += static_cast<int>(out);
    return TRUE;
}

LONGLONG CExportSwf0::BeginBitmapTag(int tag, int id)
{
    if (!CheckCharacterId(id))
        return -1;
    CheckCapacity();
    Flush(TRUE);
    const LONGLONG start = GetFilePosition();
    BeginTag(tag);
    WriteU16(id);
    return start;
}

void CExportSwf0::WriteBitmapLossless(int id, int width, int height, int colorCount, BOOL bTableAlpha,
                                      const BYTE* data, size_t length)
{
    const LONGLONG start = BeginBitmapTag(bTableAlpha ? kTagDefineBitsLossless2 : kTagDefineBitsLossless, id);
    if (start < 0)
        return;
    WriteU8(3);
    WriteU16(width);
    WriteU16(height);
    WriteU8(colorCount - 1);
    if (!CompressIntoBuffer(data, length))
        return;
    m_nBitmapBytes += GetFilePosition() - start;
    EndTag(TRUE);
}

void CExportSwf0::WriteBitmapLossless2(int id, int width, int height, const DWORD* colors, const BYTE* alpha)
{
    const LONGLONG start = BeginBitmapTag(kTagDefineBitsLossless2, id);
    if (start < 0)
        return;
    WriteU8(5);
    WriteU16(width);
    WriteU16(height);
    const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    std::vector<BYTE> argb(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const DWORD c = colors[i];
        const int a = alpha[i];
        const double f = a * 0.00392156862745098;
        argb[i * 4] = static_cast<BYTE>(a);
        argb[i * 4 + 1] = static_cast<BYTE>(static_cast<int>((c & 0xFF) * f));
        argb[i * 4 + 2] = static_cast<BYTE>(static_cast<int>(((c >> 8) & 0xFF) * f));
        argb[i * 4 + 3] = static_cast<BYTE>(static_cast<int>(((c >> 16) & 0xFF) * f));
    }
    if (!CompressIntoBuffer(argb.data(), argb.size()))
        return;
    m_nBitmapBytes += GetFilePosition() - start;
    EndTag(TRUE);
}

void CExportSwf0::WriteJpegBitmap(LPCTSTR bmpPath, LPCTSTR displayName, int quality)
{
    if (!m_pBuffer || HasFailed())
        return;
    CFile file;
    CFileException error(CFileException::fileNotFound);
    if (!file.Open(bmpPath, CFile::modeRead | CFile::typeBinary, &error)) {
        if (!HasFailed()) {
            const CString subject = displayName ? displayName : "";
            QxRunReport().Tell(CString("Can't open bmp file") + " -- " + displayName, MB_OK, ReportSeverity::kError,
                               subject);
            CString number;
            number.Format("Error number = %ld", static_cast<long>(error.m_lOsError));
            QxRunReport().Tell(number, MB_OK, ReportSeverity::kError, subject);
        }
        SetFailed();
        Close(TRUE);
        return;
    }
    std::vector<BYTE> bytes;
    try {
        const ULONGLONG size = file.GetLength();
        // A BMP larger than this could never compress into the buffer's room.
        if (size > 0x7FFFFFFF) {
            Reserve(WriteLimit);
            return;
        }
        bytes.resize(static_cast<size_t>(size));
        if (!bytes.empty())
            bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        bytes.clear();
    }
    BmpRows bmp(std::move(bytes));
    int code = bmp.Code();
    if (code == 0) {
        CheckCapacity();
        const JpegCompressResult result = JpegCompressInto(
            m_pBuffer.get(), m_nWritePos, WriteLimit, kJpegWindow, bmp.Width(), bmp.Height(), quality,
            [&bmp](BYTE* rows, int maxRows) { return bmp.Read(rows, maxRows); });
        // The compressor writes its stream in order and nothing past its
        // end, so only that much of the buffer is zeroed again at the next
        // flush; a stream that stopped may have touched all of its room.
        MarkWritten(result.status == JpegCompressResult::Ok ? result.length : WriteLimit);
        if (result.status == JpegCompressResult::Ok) {
            m_nWritePos = result.length;
            return;
        }
        if (result.status == JpegCompressResult::Overflow) {
            Reserve(WriteLimit);   // the buffer-size message once, and the closed writer
            return;
        }
        code = result.code;
    }
    const BOOL bShow = !HasFailed();
    SetFailed();
    if (bShow) {
        CString message;
        message.Format("This file cannot be exported to swf -- %s\n\nJpeg error code is %d\n\n"
                       "To solve this problem, convert the file into bmp format and use that instead. "
                       "If the problem remains, please send the file to our support team so that we can "
                       "look into it.",
                       displayName ? displayName : "", code);
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, displayName ? displayName : "");
    }
    Close(TRUE);
}

void CExportSwf0::WriteDefineBitsJpeg2(int id, LPCTSTR bmpPath, LPCTSTR displayName, int quality)
{
    const LONGLONG start = BeginBitmapTag(kTagDefineBitsJpeg2, id);
    if (start < 0)
        return;
    WriteJpegBitmap(bmpPath, displayName, quality);
    if (HasFailed())
        return;
    EndTag(FALSE);
    m_nBitmapBytes += GetFilePosition() - start;
}

void CExportSwf0::WriteDefineBitsJpeg3(int id, LPCTSTR bmpPath, LPCTSTR displayName, int quality, int alphaLength,
                                       const BYTE* alpha)
{
    const LONGLONG start = BeginBitmapTag(kTagDefineBitsJpeg3, id);
    if (start < 0)
        return;
    MarkActionLength();
    const int mark = m_nActionMark;
    WriteU32(0);
    WriteJpegBitmap(bmpPath, displayName, quality);
    if (HasFailed())
        return;
    const int jpegLength = m_nWritePos - mark - 4;
    SaveAndSeek(mark);
    WriteU32(static_cast<DWORD>(jpegLength));
    RestorePosition();
    if (!CompressIntoBuffer(alpha, static_cast<size_t>(std::max(alphaLength, 0))))
        return;
    EndTag(FALSE);
    m_nBitmapBytes += GetFilePosition() - start;
}

BOOL CExportSwf0::DefineLosslessImageFile(int id, const CString& path)
{
    if (!CheckCharacterId(id))
        return FALSE;
    ImageFilePixels image;
    if (!ReadImageFilePixels(path, image) || image.width <= 0 || image.height <= 0 || image.width > 65535
        || image.height > 65535)
        return FALSE;
    if (!image.palette.empty())
        return WriteColourMapped(*this, id, image);
    WriteBitmapLossless2(id, image.width, image.height, image.colors.data(), image.alpha.data());
    return !HasFailed();
}

BOOL CExportSwf0::DefineBitmapAsset(int id, CShapeBitmap* pBitmap)
{
    if (!pBitmap)
        return TRUE;
    if (!CheckCharacterId(id))
        return FALSE;
    const CString display = pBitmap->GetFileName().IsEmpty() ? pBitmap->GetName() : pBitmap->GetFileName();
    ImageFilePixels image;
    BOOL bFromFile = FALSE;
    if (pBitmap->IsImageFile()) {
        CString path = pBitmap->GetFileName();
        if (m_pProject)
            m_pProject->MakeAbsolutePath(path);
        bFromFile = ReadImageFilePixels(path, image);
    }
    if (!bFromFile) {
        // An image the program made (or one only its display copy holds): opaque pixels.
        if (!pBitmap->GetDib() && m_pProject)
            pBitmap->LoadImage(m_pProject, 0, 0, 0);
        const CDibSection* pDib = pBitmap->GetDib();
        if (!pDib || !pDib->GetBits() || pDib->GetWidth() <= 0 || pDib->GetHeight() <= 0) {
            // Nothing to write: the export goes on without the image, as with a missing file.
            pBitmap->m_bFileMissing = 1;
            return TRUE;
        }
        image.width = pDib->GetWidth();
        image.height = pDib->GetHeight();
        const size_t count = static_cast<size_t>(image.width) * image.height;
        image.colors.resize(count);
        image.alpha.assign(count, 255);
        for (size_t i = 0; i < count; ++i) {
            const DWORD p = pDib->GetBits()[i];   // 0x00RRGGBB
            image.colors[i] = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
        }
    }
    const BOOL bJpegAlpha = m_pProject && m_pProject->m_nAlphaImageCompression != 0;
    return WriteImagePixels(id, image, display, bJpegAlpha, m_pProject ? m_pProject->m_nJpegQuality : 80);
}

BOOL CExportSwf0::WriteImagePixels(int id, const ImageFilePixels& image, const CString& display, BOOL bJpegAlpha,
                                   int quality)
{
    if (!CheckCharacterId(id))
        return FALSE;
    if (image.width > 65535 || image.height > 65535) {
        ReportWriteFailure("This image is too large for a SWF file (more than 65,535 pixels across) -- "
                           + display);
        Close(TRUE);
        return FALSE;
    }

    // A colour-mapped file stays colour-mapped.
    if (!image.palette.empty())
        return WriteColourMapped(*this, id, image);

    if (image.bHasAlpha && !bJpegAlpha) {
        WriteBitmapLossless2(id, image.width, image.height, image.colors.data(), image.alpha.data());
        return !HasFailed();
    }
    // JPEG: the colours go through "~temp.bmp" in the temporary folder, which
    // the image writes itself: premultiplied by its alpha plane when it has
    // one, else as they are.
    const CString folder = UserFolders::TempFolder();
    const CString bmpPath = folder.IsEmpty() ? CString() : folder + "/~temp.bmp";
    CDavBitmap source;
    const BOOL bSaved = !bmpPath.IsEmpty() && source.TakeImage(image, display)
                        && (source.HasAlphaPlane() ? source.WriteBmp(bmpPath) : source.SaveImage(bmpPath));
    if (!bSaved) {
        ReportWriteFailure("Problem writing to file. SWF file was not created.");
        Close(TRUE);
        return FALSE;
    }
    if (image.bHasAlpha)
        WriteDefineBitsJpeg3(id, bmpPath, display, quality, static_cast<int>(image.alpha.size()),
                             image.alpha.data());
    else
        WriteDefineBitsJpeg2(id, bmpPath, display, quality);
    try {
        CFile::Remove(bmpPath);
    } catch (CFileException* e) {
        e->Delete();
    }
    return !HasFailed();
}
