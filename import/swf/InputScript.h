// The SWF reader: one file (plain "FWS" or zlib-compressed "CWS") held in
// memory and walked tag by tag. Every read is bounded: by the tag being
// read while a tag is open, by the data otherwise. A read past the bound
// gives zeros and marks the reader overrun; the tag loop then ends that tag
// with a report line and goes on at the next one.
//
// CInputScript is the reader and the loop; CSwfFileDetails reads the
// header and the first tags only (size, rate, frame count, version,
// background colour) for the windows that need those facts; the full
// import (import/swf/ExtractSwf.h) builds on the same reader.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CSwfImportReport;

// The codes of the tags the reader handles.
namespace SwfTag {
constexpr int End = 0;
constexpr int ShowFrame = 1;
constexpr int DefineShape = 2;
constexpr int PlaceObject = 4;
constexpr int RemoveObject = 5;
constexpr int SetBackgroundColor = 9;
constexpr int DefineShape2 = 22;
constexpr int PlaceObject2 = 26;
constexpr int PlaceObject3 = 70;
constexpr int RemoveObject2 = 28;
constexpr int DefineShape3 = 32;
constexpr int DefineShape4 = 83;
constexpr int DefineSprite = 39;
constexpr int FrameLabel = 43;
constexpr int FileAttributes = 69;
constexpr int DefineBits = 6;
constexpr int JpegTables = 8;
constexpr int DefineSound = 14;
constexpr int StartSound = 15;
constexpr int SoundStreamHead = 18;
constexpr int SoundStreamBlock = 19;
constexpr int DefineBitsLossless = 20;
constexpr int DefineBitsJpeg2 = 21;
constexpr int DefineBitsJpeg3 = 35;
constexpr int DefineBitsLossless2 = 36;
constexpr int SoundStreamHead2 = 45;
constexpr int DoAction = 12;
constexpr int DefineButton = 7;
constexpr int DefineButton2 = 34;
constexpr int DefineFont = 10;
constexpr int DefineFontInfo = 13;
constexpr int DefineFontInfo2 = 62;
constexpr int DefineFont2 = 48;
constexpr int DefineFont3 = 75;
constexpr int DefineText = 11;
constexpr int DefineText2 = 33;
constexpr int DefineEditText = 37;
constexpr int DefineMorphShape = 46;
constexpr int DefineMorphShape2 = 84;
} // namespace SwfTag

// A report line made from a printf format.
CString SwfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A SWF MATRIX: scale and rotate terms already divided by 65536,
// translation in twips.
struct SwfMatrix
{
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotateSkew0 = 0.0f, rotateSkew1 = 0.0f;
    int translateX = 0, translateY = 0;
};

// A colour transform: multipliers in 8.8 (256 is 1.0), add terms signed.
struct SwfCxform
{
    int mulRed = 256, mulGreen = 256, mulBlue = 256, mulAlpha = 256;
    int addRed = 0, addGreen = 0, addBlue = 0, addAlpha = 0;
};

class CInputScript
{
public:
    CInputScript();
    virtual ~CInputScript();
    CInputScript(const CInputScript&) = delete;
    CInputScript& operator=(const CInputScript&) = delete;

    // Reads the file and walks its tags: TRUE when the file was read. The
    // folder receives the files a full import extracts.
    virtual BOOL ImportFile(const CString& path, const CString& folder);
    BOOL ImportFile(const CString& path) { return ImportFile(path, CString()); }
    // The same for the bytes of a file already in memory.
    BOOL ImportBytes(const std::vector<BYTE>& file, const CString& folder = CString());

    // The report the reader writes its lines to (none: lines are dropped
    // and file-level failures go to the run's report, QxRunReport, unless
    // quiet).
    void SetReport(CSwfImportReport* pReport) { m_pReport = pReport; }
    // Nothing told: file-level failures are only the FALSE result.
    void SetQuiet(BOOL bQuiet) { m_bQuiet = bQuiet; }

    // A report line (a problem that does not stop the import).
    void AddWarning(const CString& text);
    // Strings of files before version 6 are in the code page of a
    // character set (the font's, or 0 for the system's): the text as UTF-8.
    // Later files, and text already valid as UTF-8, stand as read.
    CString FileText(const CString& raw, int charSet = 0) const;
    // A single-byte character code of such a file as its code point.
    UINT FileCharCode(UINT code, int charSet) const;
    // Moves the report's bar to the read position and lets the window run.
    void ShowProgress(size_t position);

    // ------------------------------------------------------------------
    // Results of the header and the first tags.
    int m_nVersion = 4;
    int m_nWidth = 0;        // frame size in pixels, (x-max - x-min) / 20
    int m_nHeight = 0;
    int m_nFrameRate = 0;    // integer part of the 8.8 rate
    int m_nFrameCount = 0;
    int m_crBackground = 0;  // red | green << 8 | blue << 16

    // The largest uncompressed length a "CWS" header may declare; a larger
    // one is refused before anything is allocated.
    static constexpr size_t kMostDataLength = 256u * 1024u * 1024u;
    // The longest string a field may hold (the terminator included).
    static constexpr size_t kMostStringLength = 2561;

    // ------------------------------------------------------------------
    // Reader primitives, little-endian, bounded by the open tag. Every
    // byte, word and double-word read also clears the bit reader.
    BYTE GetByte();
    WORD GetWord();
    DWORD GetDWord();
    void SkipBytes(size_t count);
    void InitBits();
    DWORD GetBits(int count)
    {
        // Up to 32 bits with four whole bytes of the tag still ahead: the
        // bits left of the current byte and the next four in one word.
        if (count > 0 && count <= 32 && m_nPosition + 4 <= m_nLimit) {
            const BYTE* p = m_Data.data() + m_nPosition;
            const uint64_t window = static_cast<uint64_t>(m_nBitBuffer & ((1u << m_nBitCount) - 1)) << 32
                                    | static_cast<uint64_t>(p[0]) << 24 | static_cast<uint64_t>(p[1]) << 16
                                    | static_cast<uint64_t>(p[2]) << 8 | p[3];
            const DWORD value = static_cast<DWORD>(window >> (m_nBitCount + 32 - count)
                                                   & ((uint64_t{1} << count) - 1));
            if (count <= m_nBitCount) {
                m_nBitCount -= count;
            } else {
                const int bits = count - m_nBitCount;
                const int bytes = (bits + 7) / 8;
                m_nPosition += static_cast<size_t>(bytes);
                m_nBitBuffer = p[bytes - 1];
                m_nBitCount = bytes * 8 - bits;
            }
            return value;
        }
        return GetBitsNearEnd(count);
    }
    int GetSBits(int count)
    {
        DWORD value = GetBits(count);
        if (count > 0 && count < 32 && (value & (1u << (count - 1))))
            value |= ~((1u << count) - 1);
        return static_cast<int>(value);
    }
    // x-min, x-max, y-min, y-max in twips.
    void GetRect(int& xMin, int& xMax, int& yMin, int& yMax);
    SwfMatrix GetMatrix();
    SwfCxform GetCxform(BOOL bAlpha);
    // A zero-terminated string, its bytes as they stand; an over-long one
    // gives an empty string and a report line.
    CString GetString();
    // Blue in bits 0-7, green 8-15, red 16-23, alpha 24-31 (255 without).
    DWORD GetRGB(BOOL bAlpha);
    // The code of the next tag; records its bounds. A tag that would run
    // past the data ends at the data's end (with a report line).
    int ReadTagHeader();

    size_t GetPosition() const { return m_nPosition; }
    void SetPosition(size_t position) { m_nPosition = position < m_nLimit ? position : m_nLimit; }
    size_t GetTagEnd() const { return m_nTagEnd; }
    size_t GetDataLength() const { return m_Data.size(); }
    // Bytes left in the open tag.
    size_t TagBytesLeft() const { return m_nPosition < m_nLimit ? m_nLimit - m_nPosition : 0; }
    BOOL IsOverrun() const { return m_bOverrun; }
    BOOL ShouldStop() const;
    // The bytes from the read position to the end of the open tag (none
    // left: a pointer past the data, never read).
    const BYTE* TagBytes() const { return m_Data.data() + std::min(m_nPosition, m_Data.size()); }
    // Whether a tag after the open one and before the frame's end (its
    // ShowFrame or End) places a character at the depth, or at any depth
    // when it is below 0 (PlaceObject2 or PlaceObject3).
    BOOL FramePlacesLaterAt(int depth) const;

protected:
    // Walks the tags from the read position (WalkTags). Runs with the
    // reader positioned at the first tag, or inside a sprite.
    virtual void ParseTags(BOOL bSprite, int depth);
    // Called before the tags are walked (the header is read) and after.
    virtual BOOL BeginTags() { return TRUE; }
    virtual void EndTags() {}
    // The tag of the code, positioned after its header. The base does
    // nothing; the loop moves to the tag's end afterwards.
    virtual void OnTag(int code, BOOL bSprite, int depth);
    // Runs the tags from the read position until End, the data's end, or
    // a stop; each tag through OnTag, each overrun with a report line.
    void WalkTags(BOOL bSprite, int depth);
    // The loop ends after the current tag.
    void StopLoop() { m_bLoopDone = TRUE; }
    // A file-level failure: the reader's report, else (unless quiet) the run's.
    void ShowMessage(const CString& text);
    // Lets the run stop: the report window was closed.
    void StopImport() { m_bKeepGoing = FALSE; }

    CSwfImportReport* m_pReport = nullptr;
    BOOL m_bKeepGoing = TRUE;
    BOOL m_bFullImport = FALSE;
    BOOL m_bQuiet = FALSE;
    size_t m_nFirstTagPosition = 0;
    int m_nTagCode = -1;
    // The bytes from the read position to the end of the open tag.
    const BYTE* TagData() const { return m_Data.data() + m_nPosition; }
    // The bit reader's place as the index of its next bit in the data (the
    // bits of each byte most significant first), for a run of fields read
    // with the place kept in a local: false once the reader has passed the
    // end of its tag. EndBitRun leaves the reader at the bit as GetBits
    // would have. The data and the end of the open tag in bytes beside.
    bool BeginBitRun(size_t& bit) const;
    void EndBitRun(size_t bit);
    const BYTE* DataBytes() const { return m_Data.data(); }
    size_t GetLimit() const { return m_nLimit; }
    // Where the files a full import extracts go: the folder, a slash and
    // the SWF's name without its extension (empty: no files are written).
    CString m_strFilePrefix;
    CString m_strFileStem;

private:
    BOOL Load(const std::vector<BYTE>& file);
    void Free();
    DWORD GetBitsNearEnd(int count);

    std::vector<BYTE> m_Data;
    size_t m_nPosition = 0;
    size_t m_nLimit = 0;        // end of the open tag, or of the data
    size_t m_nOuterLimit = 0;   // end of the timeline's tags: the data, or a sprite's tag
    size_t m_nTagStart = 0;
    size_t m_nTagEnd = 0;
    BOOL m_bOverrun = FALSE;
    BOOL m_bLoopDone = FALSE;
    int m_nBitCount = 0;
    DWORD m_nBitBuffer = 0;
};

// The header and the first tags: End and SetBackgroundColor end the loop
// (the latter after keeping the colour), ShowFrame and FileAttributes are
// read past, any other tag ends it.
class CSwfFileDetails : public CInputScript
{
public:
    CSwfFileDetails() = default;
    ~CSwfFileDetails() override = default;

protected:
    void OnTag(int code, BOOL bSprite, int depth) override;
};

// A frame label of a SWF's main timeline: its text and its frame, counted
// from 0.
struct SwfFrameLabel
{
    CString name;
    int frame = 0;
};

// What placing a SWF as one object needs: the header, the frames of the
// main timeline counted and their labels (the first of a frame when it has
// several; labels inside sprites are not the movie's). End ends the loop.
class CSwfAsObjectDetails : public CInputScript
{
public:
    CSwfAsObjectDetails() = default;
    ~CSwfAsObjectDetails() override = default;

    std::vector<SwfFrameLabel> m_Labels;
    int m_nFramesCounted = 0;

protected:
    BOOL BeginTags() override;
    void OnTag(int code, BOOL bSprite, int depth) override;
};
