/*
 * Turns the bytes of an SWF file into a walk over its tags and supplies the primitives that read a
 * tag's fields. An import reads the file, checks the header and unpacks the data into m_Data, then
 * reads the movie header and hands each tag to OnTag. The readers share one position and one bit
 * buffer, bounded by m_nLimit. A read past that bound gives zeros or an empty string and sets
 * m_bOverrun, which callers test after a group of reads. The two small readers at the end override
 * OnTag to collect a background colour or the frame labels.
 */
#include "import/swf/InputScript.h"

#include "common/RunReport.h"
#include "import/swf/SwfImportReport.h"
#include "model/InstanceSlabs.h"
#include "platform/File.h"
#include "platform/MultiByte.h"
#include "platform/Zlib.h"

#include <algorithm>
#include <cstdarg>

namespace {

// Signature, version byte and declared length; these bytes are stored uncompressed in both kinds
// of file.
constexpr size_t kHeaderSize = 8;
constexpr size_t kShortestLength = 21;

const char* ZlibReason(int result)
{
    switch (result) {
    case ZLIB_MEM_ERROR:
        return "insufficient memory";
    case ZLIB_BUF_ERROR:
        return "the data is longer than the header says";
    default:
        return "incorrect or truncated data";
    }
}

} // namespace

// Formats as printf does, with nothing checking the arguments against the format, so callers cast
// size_t values to unsigned before passing them to %u.
CString SwfText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

CInputScript::CInputScript() = default;

CInputScript::~CInputScript() = default;

// Releases the data together with every offset into it, since an old position or limit would be
// meaningless for the next file.
void CInputScript::Free()
{
    m_Data.clear();
    m_Data.shrink_to_fit();
    m_nPosition = m_nLimit = m_nOuterLimit = m_nTagStart = m_nTagEnd = 0;
    m_nFirstTagPosition = 0;
    m_bOverrun = FALSE;
    InitBits();
}

// An attached report receives the text even when m_bQuiet is set; the flag silences just the
// message shown without a report.
void CInputScript::ShowMessage(const CString& text)
{
    if (m_pReport)
        m_pReport->Failure(text);
    else if (!m_bQuiet)
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
}

// Without a report the warning is dropped, so warnings do not interrupt an import that can go on.
void CInputScript::AddWarning(const CString& text)
{
    if (m_pReport) {
        m_pReport->AddLine(text);
        m_pReport->Pump();
    }
}

// Text from files before version 6 is in a code page, so it is converted unless it already is
// valid UTF-8. A lone byte 0xE9, for example, is not valid UTF-8 and goes through the character
// set's code page.
CString CInputScript::FileText(const CString& raw, int charSet) const
{
    if (m_nVersion >= 6 || IsValidUtf8(std::string_view(raw.GetString())))
        return raw;
    return CString(WindowsTextToUtf8(std::string_view(raw.GetString()), charSet).c_str());
}

UINT CInputScript::FileCharCode(UINT code, int charSet) const
{
    if (m_nVersion >= 6 || code < 0x80 || code > 0xFF)
        return code;
    // A result of 0 is taken as no mapping, and the code is then kept as it was.
    const UINT codePoint = CodePageCharToCodePoint(CharSetCodePage(charSet), code);
    return codePoint ? codePoint : code;
}

void CInputScript::ShowProgress(size_t position)
{
    if (m_pReport) {
        m_pReport->SetProgress(position);
        m_pReport->Pump();
    }
}

BOOL CInputScript::ShouldStop() const
{
    return !m_bKeepGoing || (m_pReport && m_pReport->IsStopped());
}

// Reads the whole file into memory and passes it to ImportBytes. A read that throws leaves an
// empty buffer, which Load then reports as an unreadable header.
BOOL CInputScript::ImportFile(const CString& path, const CString& folder)
{
    Free();
    std::vector<BYTE> bytes;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        ShowMessage("ERROR: Can't open file");
        return FALSE;
    }
    try {
        const ULONGLONG length = file.GetLength();
        // A file larger than the largest data it may declare cannot be one.
        if (length > kMostDataLength) {
            file.Close();
            ShowMessage("File size is too large");
            return FALSE;
        }
        bytes.resize(static_cast<size_t>(length));
        // Read may return fewer bytes than asked for; shrinking to its count keeps zero filler
        // from being parsed as tags.
        if (!bytes.empty())
            bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        bytes.clear();
    }
    // Extracted files are named after the SWF file.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // With no separator both searches give -1, so Mid starts at 0 and takes the whole path. A file
    // named just ".swf" keeps its name, because the extension is cut from names longer than four
    // characters.
    m_strFileStem = path.Mid(slash + 1);
    if (m_strFileStem.GetLength() > 4 && m_strFileStem.Right(4).CompareNoCase(".swf") == 0)
        m_strFileStem = m_strFileStem.Left(m_strFileStem.GetLength() - 4);
    return ImportBytes(bytes, folder);
}

// Fills m_Data with the complete uncompressed file, header included, so positions count from the
// start of the file in both cases. Data shorter than declared is accepted with a warning; damaged
// compressed data fails.
BOOL CInputScript::Load(const std::vector<BYTE>& file)
{
    if (file.size() < kHeaderSize) {
        ShowMessage("Can't read the header of file");
        return FALSE;
    }
    const bool bCompressed = file[0] == 'C' && file[1] == 'W' && file[2] == 'S';
    if (!bCompressed && !(file[0] == 'F' && file[1] == 'W' && file[2] == 'S')) {
        ShowMessage("Illegal Header - not a Shockwave Flash File");
        return FALSE;
    }
    m_nVersion = file[3];
    // Little-endian: bytes 10 27 00 00 (hex) give 0x2710, or 10000. Widening each byte before its
    // shift keeps a high top byte out of the sign bit of an int.
    const size_t declared = static_cast<size_t>(file[4]) | static_cast<size_t>(file[5]) << 8
                            | static_cast<size_t>(file[6]) << 16 | static_cast<size_t>(file[7]) << 24;
    if (declared < kShortestLength) {
        ShowMessage("File size is too short");
        return FALSE;
    }
    // The declared length decides the allocation: capped before anything
    // is allocated.
    if (declared > kMostDataLength) {
        ShowMessage("File size is too large");
        return FALSE;
    }
    if (!bCompressed) {
        // Bytes beyond the declared length are dropped.
        const size_t available = std::min(declared, file.size());
        m_Data.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(available));
        if (available < declared)
            AddWarning(SwfText("The file holds %u bytes of the %u its header gives; it ends there",
                                       static_cast<unsigned>(available), static_cast<unsigned>(declared)));
        return TRUE;
    }
    // The header goes in first and the inflated bytes follow it, which is why the output limit is
    // the declared length less the header.
    m_Data.assign(file.begin(), file.begin() + kHeaderSize);
    const int result = ZlibInflateAppend(file.data() + kHeaderSize, static_cast<ULONG>(file.size() - kHeaderSize),
                                         m_Data, static_cast<ULONG>(declared - kHeaderSize));
    if (result != ZLIB_OK) {
        m_Data.clear();
        ShowMessage(CString("Zlib data error : ") + ZlibReason(result));
        return FALSE;
    }
    if (m_Data.size() < declared)
        AddWarning(SwfText("The compressed data gives %u bytes of the %u its header gives; it ends there",
                                   static_cast<unsigned>(m_Data.size()), static_cast<unsigned>(declared)));
    return TRUE;
}

// Returns TRUE once the movie header has been read, even if BeginTags declines the walk or the
// walk stops early. The data is freed on every path, so results must be taken in the hooks or kept
// in other members.
BOOL CInputScript::ImportBytes(const std::vector<BYTE>& file, const CString& folder)
{
    m_strFilePrefix.Empty();
    if (!folder.IsEmpty())
        m_strFilePrefix = (folder.Right(1) == "/" ? folder : folder + "/") + m_strFileStem;
    // The stem serves one import: clearing it here keeps a later direct call from naming its files
    // after an earlier SWF.
    m_strFileStem.Empty();
    Free();
    if (!Load(file)) {
        Free();
        return FALSE;
    }
    m_nLimit = m_nOuterLimit = m_Data.size();
    m_nPosition = kHeaderSize;
    int xMin, xMax, yMin, yMax;
    GetRect(xMin, xMax, yMin, yMax);
    const WORD rate = GetWord();
    const WORD count = GetWord();
    // One test covers the rectangle and both words, since a failed read leaves the flag set.
    if (m_bOverrun) {
        ShowMessage("Can't read the header of file");
        Free();
        return FALSE;
    }
    // Coordinates are in twips, 20 to a pixel: 0 to 11000 gives 550. The subtraction is done in 64
    // bits because the difference of two ints may not fit in one.
    m_nWidth = static_cast<int>((static_cast<long long>(xMax) - xMin) / 20);
    m_nHeight = static_cast<int>((static_cast<long long>(yMax) - yMin) / 20);
    // The rate is 8.8 fixed point and its fraction is dropped: 0x0C00 gives 12, and so does
    // 0x0C80.
    m_nFrameRate = rate >> 8;
    m_nFrameCount = count;
    m_nFirstTagPosition = m_nPosition;
    // The copies of the shown objects that every key frame takes.
    QxInstanceSlabs slabs;
    // EndTags has to run before Free, while the data and positions still exist.
    if (BeginTags()) {
        ParseTags(FALSE, 0);
        EndTags();
    }
    Free();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Reader primitives

BYTE CInputScript::GetByte()
{
    m_nBitCount = 0;
    if (m_nPosition >= m_nLimit) {
        m_bOverrun = TRUE;
        return 0;
    }
    return m_Data[m_nPosition++];
}

WORD CInputScript::GetWord()
{
    // The low byte is read in its own statement because the operands of | have no fixed evaluation
    // order; GetDWord does the same with its words.
    const WORD low = GetByte();
    return static_cast<WORD>(low | GetByte() << 8);
}

DWORD CInputScript::GetDWord()
{
    const DWORD low = GetWord();
    return low | static_cast<DWORD>(GetWord()) << 16;
}

void CInputScript::SkipBytes(size_t count)
{
    m_nBitCount = 0;
    // Comparing with what is left, instead of adding first, keeps a huge count from wrapping the
    // position around.
    if (count > TagBytesLeft()) {
        m_bOverrun = TRUE;
        m_nPosition = m_nLimit;
        return;
    }
    m_nPosition += count;
}

void CInputScript::InitBits()
{
    m_nBitCount = 0;
    m_nBitBuffer = 0;
}

// Expresses the reader's state as one bit index into m_Data: position 10 with 3 bits unread gives
// 77. Returns false, leaving bit untouched, when the buffered byte is not the one just before the
// position, since the index would then point at different bits.
bool CInputScript::BeginBitRun(size_t& bit) const
{
    // The bits still to read of the current byte are the low ones of the
    // byte last read.
    if (m_bOverrun || m_nPosition > m_nLimit || m_nPosition > m_Data.size())
        return false;
    if (m_nBitCount > 0 && (m_nPosition == 0 || m_nBitCount > 8 || m_nBitBuffer != m_Data[m_nPosition - 1]))
        return false;
    bit = m_nPosition * 8 - static_cast<size_t>(m_nBitCount);
    return true;
}

// The inverse of BeginBitRun: bit 77 rounds up to position 10 with 3 bits unread, and bit 80 gives
// position 10 with none. The byte is reloaded so that GetBitsNearEnd can carry on from there.
void CInputScript::EndBitRun(size_t bit)
{
    m_nPosition = (bit + 7) / 8;
    m_nBitCount = static_cast<int>(m_nPosition * 8 - bit);
    m_nBitBuffer = m_nPosition > 0 ? m_Data[m_nPosition - 1] : 0;
}

// Tests the limit before loading each byte. With bytes 78 00 (hex), a count of 5 takes the top
// five bits, 01111, and returns 15 with 3 bits unread; the next read begins with those 3. A count
// of 0 reads nothing and returns 0.
DWORD CInputScript::GetBitsNearEnd(int count)
{
    // The bits left in the current byte at a time, most significant first
    // (a value wider than 32 bits keeps its low 32; past the tag's end the
    // bits are 0).
    DWORD value = 0;
    while (count > 0) {
        if (m_nBitCount == 0) {
            if (m_nPosition >= m_nLimit) {
                m_bOverrun = TRUE;
                m_nBitBuffer = 0;
            } else {
                m_nBitBuffer = m_Data[m_nPosition++];
            }
            m_nBitCount = 8;
        }
        const int take = count < m_nBitCount ? count : m_nBitCount;
        m_nBitCount -= take;
        value = value << take | ((m_nBitBuffer >> m_nBitCount) & ((1u << take) - 1));
        count -= take;
    }
    return value;
}

// The first five bits give the width shared by all four values. The reads are separate statements
// because their order is the order in the file.
void CInputScript::GetRect(int& xMin, int& xMax, int& yMin, int& yMax)
{
    InitBits();
    const int bits = static_cast<int>(GetBits(5));
    xMin = GetSBits(bits);
    xMax = GetSBits(bits);
    yMin = GetSBits(bits);
    yMax = GetSBits(bits);
}

// Scale and rotation are optional, each pair with its own width, and keep SwfMatrix's initial
// values when absent. They are 16.16 fixed point, so 32768 becomes 0.5; the translation is left in
// file units.
SwfMatrix CInputScript::GetMatrix()
{
    SwfMatrix m;
    InitBits();
    if (GetBits(1)) {
        const int bits = static_cast<int>(GetBits(5));
        m.scaleX = static_cast<float>(GetSBits(bits) / 65536.0);
        m.scaleY = static_cast<float>(GetSBits(bits) / 65536.0);
    }
    if (GetBits(1)) {
        const int bits = static_cast<int>(GetBits(5));
        m.rotateSkew0 = static_cast<float>(GetSBits(bits) / 65536.0);
        m.rotateSkew1 = static_cast<float>(GetSBits(bits) / 65536.0);
    }
    const int bits = static_cast<int>(GetBits(5));
    m.translateX = GetSBits(bits);
    m.translateY = GetSBits(bits);
    return m;
}

// The add flag precedes the multiply flag, yet the multiply terms are stored first. One width
// serves all terms. bAlpha must match the tag being read, or the add terms would be taken from the
// wrong bits.
SwfCxform CInputScript::GetCxform(BOOL bAlpha)
{
    SwfCxform c;
    InitBits();
    const BOOL bAdd = GetBits(1);
    const BOOL bMul = GetBits(1);
    const int bits = static_cast<int>(GetBits(4));
    if (bMul) {
        c.mulRed = GetSBits(bits);
        c.mulGreen = GetSBits(bits);
        c.mulBlue = GetSBits(bits);
        if (bAlpha)
            c.mulAlpha = GetSBits(bits);
    }
    if (bAdd) {
        c.addRed = GetSBits(bits);
        c.addGreen = GetSBits(bits);
        c.addBlue = GetSBits(bits);
        if (bAlpha)
            c.addAlpha = GetSBits(bits);
    }
    return c;
}

CString CInputScript::GetString()
{
    m_nBitCount = 0;
    const size_t start = m_nPosition;
    size_t end = start;
    while (end < m_nLimit && m_Data[end] != 0)
        ++end;
    if (end >= m_nLimit) {
        // No terminator inside the tag.
        m_bOverrun = TRUE;
        m_nPosition = m_nLimit;
        return CString();
    }
    // The position moves past the terminator before the length test, so the fields after a refused
    // string still line up. The test counts the terminator: the longest string kept has
    // kMostStringLength - 2 bytes.
    m_nPosition = end + 1;
    if (end - start + 1 >= kMostStringLength) {
        AddWarning(SwfText("A string of %u bytes is too long; it was left empty",
                                   static_cast<unsigned>(end - start)));
        return CString();
    }
    return CString(reinterpret_cast<const char*>(m_Data.data() + start), static_cast<int>(end - start));
}

// Packs the colour as 0xAARRGGBB: bytes 11 22 33 (hex) without alpha give 0xFF112233.
DWORD CInputScript::GetRGB(BOOL bAlpha)
{
    const DWORD red = GetByte();
    const DWORD green = GetByte();
    const DWORD blue = GetByte();
    const DWORD alpha = bAlpha ? GetByte() : 255;
    return blue | green << 8 | red << 16 | alpha << 24;
}

// Reads a code and length, then narrows m_nLimit to the tag's body so that field reads cannot
// enter the next tag. A word of 0x0243 is code 9 with length 3; a length field of 0x3f means the
// real length follows as 32 bits. Returns -1 when the header is cut short. m_bOverrun must be
// clear on entry, as an old overrun would look like a cut header.
int CInputScript::ReadTagHeader()
{
    // The header itself is bounded by the enclosing timeline's bytes.
    m_nLimit = m_nOuterLimit;
    m_nTagStart = m_nPosition;
    const WORD word = GetWord();
    size_t length = word & 0x3f;
    if (length == 0x3f)
        length = GetDWord();
    if (m_bOverrun) {
        m_nTagEnd = m_nLimit;
        return -1;
    }
    const int code = word >> 6;
    // Subtracting avoids the wrap that adding a 32-bit length could cause where size_t is 32 bits.
    if (length > m_nOuterLimit - m_nPosition) {
        AddWarning(SwfText("Tag %d runs past the end of its data; it ends there", code));
        length = m_nOuterLimit - m_nPosition;
    }
    m_nTagEnd = m_nPosition + length;
    m_nLimit = m_nTagEnd;
    return code;
}

// Looks ahead from the end of the current tag to the next ShowFrame or End for a PlaceObject2 or
// PlaceObject3 with flag 0x02 set at the given depth; a negative depth matches any. It reads
// m_Data directly, so position, limits and bit state stay untouched. A malformed header ends the
// search with FALSE.
BOOL CInputScript::FramePlacesLaterAt(int depth) const
{
    const size_t end = std::min(m_nOuterLimit, m_Data.size());
    const auto word = [this](size_t at) { return m_Data[at] | m_Data[at + 1] << 8; };
    for (size_t at = m_nTagEnd; at + 2 <= end;) {
        const int header = word(at);
        const int code = header >> 6;
        size_t length = static_cast<size_t>(header & 0x3f);
        at += 2;
        if (length == 0x3f) {
            if (at + 4 > end)
                return FALSE;
            length = static_cast<size_t>(word(at)) | static_cast<size_t>(word(at + 2)) << 16;
            at += 4;
        }
        if (code == SwfTag::End || code == SwfTag::ShowFrame || length > end - at)
            return FALSE;
        // The flags, then the depth.
        const size_t flagBytes = code == SwfTag::PlaceObject2 ? 1 : code == SwfTag::PlaceObject3 ? 2 : 0;
        // The length test comes first because it guarantees that the flags and the depth word lie
        // inside the tag.
        if (flagBytes && length >= flagBytes + 2 && (m_Data[at] & 0x02)
            && (depth < 0 || word(at + flagBytes) == depth))
            return TRUE;
        at += length;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// The tag loop

void CInputScript::ParseTags(BOOL bSprite, int depth)
{
    if (!bSprite)
        SetPosition(m_nFirstTagPosition);
    WalkTags(bSprite, depth);
}

void CInputScript::OnTag(int code, BOOL bSprite, int depth)
{
    (void)code;
    (void)bSprite;
    (void)depth;
}

// Walks one timeline and may be re-entered from OnTag for a sprite. Data that runs out still
// produces an End tag for OnTag, so closing work done there also happens for truncated files. Each
// header takes at least two bytes, so the walk moves forward even over empty tags.
void CInputScript::WalkTags(BOOL bSprite, int depth)
{
    const size_t outer = m_nOuterLimit;
    // A sprite's tags stay inside the sprite's own tag.
    m_nOuterLimit = bSprite ? m_nTagEnd : m_Data.size();
    m_nLimit = m_nOuterLimit;
    m_bLoopDone = FALSE;
    while (!m_bLoopDone) {
        if (m_nPosition >= m_nOuterLimit) {
            AddWarning("The data ends before the End tag");
            OnTag(SwfTag::End, bSprite, depth);
            break;
        }
        // Cleared for each tag, so one short tag does not make the following ones look damaged.
        m_bOverrun = FALSE;
        const int code = ReadTagHeader();
        if (code < 0) {
            AddWarning("The data ends inside a tag header");
            OnTag(SwfTag::End, bSprite, depth);
            break;
        }
        // Kept in a local because a nested walk overwrites m_nTagEnd.
        const size_t tagEnd = m_nTagEnd;
        m_nTagCode = code;
        OnTag(code, bSprite, depth);
        if (m_bOverrun)
            AddWarning(SwfText("Tag %d ends before its last field; the rest of it was left out", code));
        m_bOverrun = FALSE;
        m_nLimit = m_nOuterLimit;
        // Moves to the next tag however much OnTag read, so a handler may ignore fields or whole
        // tags.
        m_nPosition = tagEnd;
        m_nTagEnd = tagEnd;
        if (code == SwfTag::End)
            break;
        // Clearing m_bKeepGoing makes a stop inside a sprite end the enclosing walks as well.
        if (ShouldStop()) {
            m_bKeepGoing = FALSE;
            break;
        }
    }
    // Restores the enclosing walk's state: its own loop must not end because the nested one did,
    // and its bounds are wider than the sprite's.
    m_bLoopDone = FALSE;
    m_nOuterLimit = outer;
    m_nLimit = outer;
}

// ---------------------------------------------------------------------------
// CSwfFileDetails

void CSwfFileDetails::OnTag(int code, BOOL bSprite, int depth)
{
    (void)bSprite;
    (void)depth;
    switch (code) {
    case SwfTag::ShowFrame:
    case SwfTag::FileAttributes:
        break;
    case SwfTag::SetBackgroundColor: {
        const int red = GetByte(), green = GetByte(), blue = GetByte();
        // Red goes in the low byte here, unlike GetRGB: bytes 11 22 33 (hex) give 0x332211.
        m_crBackground = red | green << 8 | blue << 16;
        StopLoop();
        break;
    }
    default:
        StopLoop();
        break;
    }
}

// ---------------------------------------------------------------------------
// CSwfAsObjectDetails

BOOL CSwfAsObjectDetails::BeginTags()
{
    m_Labels.clear();
    m_nFramesCounted = 0;
    return TRUE;
}

void CSwfAsObjectDetails::OnTag(int code, BOOL bSprite, int depth)
{
    (void)depth;
    switch (code) {
    case SwfTag::End:
        StopLoop();
        break;
    case SwfTag::ShowFrame:
        // Counts finished frames, which makes it the zero-based index of the frame being built: a
        // label before the first ShowFrame belongs to frame 0.
        ++m_nFramesCounted;
        break;
    case SwfTag::SetBackgroundColor: {
        const int red = GetByte(), green = GetByte(), blue = GetByte();
        m_crBackground = red | green << 8 | blue << 16;
        break;
    }
    case SwfTag::FrameLabel: {
        if (bSprite)
            break;
        const CString name = FileText(GetString());
        // Keeps the first label of a frame. Labels arrive in frame order, so comparing with the
        // last entry is enough: "a" then "b" before the second ShowFrame leaves just "a" at frame
        // 1. An unreadable name is stored empty and still takes the frame's place.
        if (m_Labels.empty() || m_Labels.back().frame != m_nFramesCounted)
            m_Labels.push_back({name, m_nFramesCounted});
        break;
    }
    default:
        break;
    }
}
