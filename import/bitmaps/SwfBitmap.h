// CSwfBitmap: a bitmap asset made from a bitmap definition of an imported
// SWF file. It decodes the tag's data (JPEG with the file's shared tables,
// JPEG with its own tables, JPEG with a zlib alpha plane, or zlib-packed
// colour-mapped, 15-bit and 32-bit pixels) into full colour and alpha,
// writes the image file it then refers to, and keeps the decoded pixels as
// its image. JPEG data without alpha are written as they stand (a JPEG
// file, no second compression); everything else becomes a PNG file.
#pragma once

#include "import/DavBitmap.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class CZivProject;

class CSwfBitmap : public CDavBitmap
{
public:
    // The data a tag holds.
    enum Kind
    {
        Lossless = 0,          // DefineBitsLossless, DefineBitsLossless2
        SharedTableJpeg = 1,   // DefineBits (the file's JPEGTables)
        Jpeg = 2,              // DefineBitsJPEG2
        JpegWithAlpha = 3      // DefineBitsJPEG3
    };
    // The target is the file's path without its extension.
    CSwfBitmap(const CString& target, int kind) : m_strTarget(target), m_nKind(kind) {}
    ~CSwfBitmap() override = default;

    // Images larger than this many pixels are refused before allocation.
    static constexpr size_t kMostPixels = 64u * 1024u * 1024u;
    // A lower limit for this bitmap (what is left of an import's total);
    // an image above it is refused before allocation as well.
    void SetPixelLimit(size_t pixels) { m_nPixelLimit = std::min(pixels, kMostPixels); }
    size_t GetPixelLimit() const { return m_nPixelLimit; }
    // TRUE when the decoding refused an image only for the lower limit.
    BOOL IsPastLimit() const { return m_bPastLimit; }

    // Each decoding reads length bytes at most and answers 0, or -1 with
    // the reasons in Messages() (libjpeg's and zlib's included).
    int DecodeSharedJpeg(const BYTE* data, size_t length, const std::vector<BYTE>& tables);
    // JPEG data (with alpha: the zlib alpha block at alphaOffset), or a
    // PNG or GIF file, which keeps its own transparency.
    int DecodeJpeg(const BYTE* data, size_t length, BOOL bAlpha, size_t alphaOffset);
    // Format 3 (colour-mapped, tableSize + 1 entries), 4 (15-bit) or 5
    // (32-bit); with bAlpha the table entries and pixels carry alpha. Any
    // other format is one byte a pixel, all black.
    int DecodeLossless(const BYTE* data, size_t length, int width, int height, int format, int tableSize,
                       BOOL bAlpha);

    // Writes the decoded image: the target with ".jpg" for JPEG data without
    // alpha, else ".png". An existing file is never replaced: the name then
    // takes " (2)", " (3)"... before the extension. The asset takes the
    // file (relative to the project's folder where it can) and the image.
    // FALSE (with a message) when nothing could be written.
    BOOL WriteImageFile(const CZivProject* pProject);
    // The written file's path (empty before).
    const CString& GetWrittenPath() const { return m_strWritten; }
    // A bitmap of the same file, name and image, for a further movie; none
    // when the image cannot be made. The image comes from the decoded tag,
    // not from the file, which may not be written.
    CShapeBitmap* Clone(const CZivProject* pProject) const override;

    int GetKind() const { return m_nKind; }
    // Decoded image: colours (red in the lowest byte), alpha values.
    const std::vector<DWORD>& Colors() const { return m_Colors; }
    const std::vector<BYTE>& Alpha() const { return m_Alpha; }
    int GetDecodedWidth() const { return m_nDecodedWidth; }
    int GetDecodedHeight() const { return m_nDecodedHeight; }
    // Lines for the import's report, taken and emptied.
    std::vector<CString> TakeMessages();

    // The JPEG stream as one file: a leading end-and-start pair
    // (FF D9 FF D8) dropped, and a tables-only stream joined to the image
    // stream that follows it. Data that cannot be walked stay as they are.
    static std::vector<BYTE> JoinJpegStreams(const BYTE* data, size_t length);

private:
    int DecodeJpegBytes(const std::vector<BYTE>& jpeg);
    int DecodeImageFile(const BYTE* data, size_t length);
    BOOL SetImage();

    CString m_strTarget;
    CString m_strWritten;
    size_t m_nPixelLimit = kMostPixels;
    BOOL m_bPastLimit = FALSE;
    int m_nKind;
    int m_nDecodedWidth = 0;
    int m_nDecodedHeight = 0;
    std::vector<DWORD> m_Colors;
    std::vector<BYTE> m_Alpha;     // empty: opaque
    std::vector<BYTE> m_Jpeg;      // the JPEG file to write (JPEG without alpha)
    std::vector<CString> m_Messages;
};

// A path that names no existing file, for the files an import extracts:
// the stem and extension, else the stem with " (2)", " (3)"... before the
// extension.
CString QxUnusedFileName(const CString& stem, const CString& extension);
// Writes the bytes as a new file (binary, opened exclusively): FALSE when
// it cannot be created or written.
BOOL QxWriteExtractedFile(const CString& path, const std::vector<BYTE>& bytes);
