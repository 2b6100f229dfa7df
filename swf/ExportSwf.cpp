#include "swf/ExportSwf.h"

#include "script/as3/AbcModule.h"

#include "common/MbcsString.h"
#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "common/TextFile.h"
#include "common/UnwrittenFiles.h"
#include "platform/File.h"
#include "platform/LargeBlock.h"
#include "platform/MultiByte.h"
#include "platform/SafeFile.h"
#include "platform/Zlib.h"
#include "swf/SwfBitRun.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>


IMPLEMENT_DYNAMIC(CExportSwf, CMovieFile)
IMPLEMENT_DYNAMIC(CExportSwf0, CExportSwf)
IMPLEMENT_DYNAMIC(CExportSwf1stPass, CExportSwf)

namespace {

const char* const kBufferExceeded =
    "Exceeded size of SWF 2 MB output buffer.\r\n\r\nMost likely cause is a very large wav file or "
    "a very large image with a high jpeg quality setting.\r\n\r\nSee Help Index topic entitled "
    "Exceeded Swf Buffer Size for more information.";

constexpr LONGLONG kLargeFileNotice = 5000000;
// The memory of a file's bytes and of their compressed form is kept for the
// next file up to this size.
constexpr size_t kKeptSwfBytes = size_t{64} << 20;
// A compressed file's body of one block at most is compressed in one piece
// on one thread (a small movie keeps the bytes it always had); a longer one
// in blocks on the cores as it is flushed.
constexpr size_t kBlockBodyThreshold = kZlibBlockSize + 1;

// Whether a frame's end moves the buffer to the compressor before it is
// full: a body compressed in blocks goes a block at a time.
bool BlocksAsFlushed(BOOL bCompressed, BOOL bCompressorDropped, int written)
{
    return bCompressed && !bCompressorDropped && written >= static_cast<int>(kZlibBlockSize)
           && written < CExportSwf0::FlushThreshold;
}

// The memory of the last file's bytes, for the next writer to take. A
// document's writer lives as long as the document, so that without it a new
// document's first file grows its bytes in memory made anew.
std::mutex g_SpareFlushedMutex;
std::vector<BYTE> g_SpareFlushed;

// The bytes a text takes in the file from version 6 on: UTF-8, with every
// byte that does not start a valid sequence standing for its own value.
std::string SwfUtf8(LPCTSTR text)
{
    std::string out;
    size_t left = std::strlen(text);
    while (left > 0) {
        int length = 0;
        AppendUtf8(out, DecodeChar(text, left, &length));
        text += length;
        left -= static_cast<size_t>(length);
    }
    return out;
}

// Shows "<operation> failed with error <n>: <system text>".
void ReportOsError(LPCTSTR operation, int osError)
{
    SetLastError(static_cast<DWORD>(osError));
    ReportLastError(operation);
}

} // namespace

// ---------------------------------------------------------------------------
// CExportSwf

CSwfExportSession& CExportSwf::Session()
{
    if (!m_pSession)
        m_pSession = std::make_unique<CSwfExportSession>(m_nVersion);
    return *m_pSession;
}

void CExportSwf::ResetFileState(int version)
{
    m_pSession = std::make_unique<CSwfExportSession>(version);
    m_bExportUnderWay = TRUE;
    m_nVersion = version;
    m_nVersionByte = version;
    m_bCompressionAllowed = version > 5;
    m_bActionScript3 = version > 8;
    m_nStringVersion = version > 4 ? version : -1;
    m_nWritePos = 8;
    m_nBitPos = 0;
    m_nSavedPos = 0;
    m_nSavedBitPos = 0;
    m_nTagHeaderPos = 0;
    m_nTagHeaderFilePos = 0;
    m_nNestedTagHeaderPos = 0;
    m_bTagOpen = FALSE;
    m_bNestedTagOpen = FALSE;
    m_nFrameCountMark = 0;
    m_bFailed = FALSE;
    m_nBytesFlushed = 0;
    m_nFlushCount = 0;
    m_nReserved = 0;
    m_dwEventFlags = 0;
    m_nSoundBytes = 0;
    m_nBitmapBytes = 0;
    m_nPreloaderBytes = 0;
    m_nScriptBytes = 0;
    m_nScriptTagStart = -1;
    m_strFrameScriptPrefix.Empty();
    m_strScriptKeyFrame.Empty();
    m_strAbcError.Empty();
    // A new file begins a new pass over the module attached, for its version.
    if (m_pAbcModule)
        m_pAbcModule->BeginPass(m_bFirstPass, version);
}

BOOL CExportSwf1stPass::Begin(int version)
{
    ResetFileState(version);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CExportSwf0: buffer, positions and the flushed bytes

CExportSwf0::CExportSwf0() = default;

CExportSwf0::~CExportSwf0() = default;

void CExportSwf::ReportActionFault(const CString& text)
{
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
    m_bFailed = TRUE;
}

void CExportSwf0::ReportWriteFailure(const CString& message)
{
    if (!m_bFailed)
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError);
    m_bFailed = TRUE;
}

// The bit writers OR eight bytes at a time from a position below the limit.
static_assert(CExportSwf0::BufferSize - CExportSwf0::WriteLimit >= 64);

BOOL CExportSwf0::ReserveChecked(int n)
{
    // After a failure nothing more is written: the file is closed and gone.
    if (!m_pBuffer || m_bFailed)
        return FALSE;
    if (m_nWritePos < 0 || m_nWritePos + n >= WriteLimit) {
        ReportWriteFailure(kBufferExceeded);
        Close(TRUE);
        return FALSE;
    }
    // A bit record reserves four bytes and may reach into a fifth.
    MarkWritten(m_nWritePos + n + 1);
    return TRUE;
}

void CExportSwf0::CheckCapacity()
{
    if (!Reserve(1))
        return;
    if (m_nBitPos != 0) {
        ++m_nWritePos;
        m_nBitPos = 0;
    }
}

void CExportSwf0::Seek(int position)
{
    BeforeSeek();
    m_nWritePos = std::clamp(position, 0, WriteLimit);
    m_nBitPos = 0;
}

void CExportSwf0::SaveAndSeek(int position)
{
    m_nSavedPos = m_nWritePos;
    m_nSavedBitPos = m_nBitPos;
    m_nWritePos = std::clamp(position, 0, WriteLimit);
    m_nBitPos = 0;
}

void CExportSwf0::RestorePosition()
{
    BeforeSeek();
    m_nWritePos = m_nSavedPos;
    m_nBitPos = m_nSavedBitPos;
}

void CExportSwf0::MoveBytes(int destination, int source, int count)
{
    if (!m_pBuffer || destination < 0 || source < 0 || count < 0 || source + count > BufferSize)
        return;
    // The room above the write limit takes the growth of a long tag header;
    // nothing is ever moved past the end of the buffer.
    if (destination + count > BufferSize) {
        ReportWriteFailure(kBufferExceeded);
        Close(TRUE);
        return;
    }
    MarkWritten(destination + count);
    std::memmove(m_pBuffer.get() + destination, m_pBuffer.get() + source, static_cast<size_t>(count));
    m_nWritePos = destination + count;
}

void CExportSwf0::RewindReserved()
{
    m_nWritePos = std::max(0, m_nWritePos - m_nReserved);
}

void CExportSwf0::Flush(BOOL bForce)
{
    if (!m_pBuffer || !m_bOpen)
        return;
    if (!bForce && m_nWritePos < FlushThreshold)
        return;
    // A DefineSprite being written keeps its header in the buffer until it
    // ends (its length is patched there); the buffer holds the rest of it.
    if (!bForce && m_bNestedTagOpen)
        return;
    // A bit record still open is finished first, so its last byte goes too.
    if (m_nBitPos != 0) {
        ++m_nWritePos;
        m_nBitPos = 0;
    }
    if (!SeekFile(m_nBytesFlushed))
        return;
    int count = m_nWritePos;
    if (count == 0)
        return;
    if (!WriteFileBytes(m_pBuffer.get(), static_cast<size_t>(count)))
        return;
    m_nBytesFlushed += count;
    m_nWritePos = 0;
    m_nBitPos = 0;
    ++m_nFlushCount;
    NewZeroedBuffer();
}

BOOL CExportSwf0::SeekFile(LONGLONG offset)
{
    if (!m_bOpen)
        return FALSE;
    if (offset < 0 || offset > m_nBytesFlushed)
        return FALSE;
    m_nFilePos = static_cast<size_t>(offset);
    return TRUE;
}

BOOL CExportSwf0::SeekFileToEnd()
{
    if (!m_bOpen)
        return FALSE;
    m_nFilePos = m_Flushed.size();
    return TRUE;
}

BOOL CExportSwf0::WriteFileBytes(const BYTE* bytes, size_t count)
{
    if (!m_bOpen)
        return FALSE;
    const size_t over = std::min(count, m_Flushed.size() - m_nFilePos);
    if (over > 0) {
        OverwriteGivenBody(m_nFilePos, bytes, over);
        std::memcpy(m_Flushed.data() + m_nFilePos, bytes, over);
    }
    try {
        m_Flushed.insert(m_Flushed.end(), bytes + over, bytes + count);
    } catch (const std::bad_alloc&) {
        ReportWriteFailure("Possible insufficient memory situation");
        Close(TRUE);
        return FALSE;
    }
    m_nFilePos += count;
    if (over < count)
        GiveBodyToCompressor();
    return TRUE;
}

void CExportSwf0::GiveBodyToCompressor()
{
    if (!m_bCompress || !m_bCompressionAllowed || m_bBodyCompressorDropped
        || m_Flushed.size() < 8 + kBlockBodyThreshold)
        return;
    try {
        if (!m_pBodyCompressor)
            m_pBodyCompressor = std::make_unique<CZlibBlockStream>(9, m_nCompressionThreads);
    } catch (const std::bad_alloc&) {
        DropBodyCompressor();
        return;
    }
    const size_t given = m_pBodyCompressor->GetInputSize();
    if (!m_pBodyCompressor->Write(m_Flushed.data() + 8 + given, m_Flushed.size() - 8 - given))
        DropBodyCompressor();
}

void CExportSwf0::OverwriteGivenBody(size_t offset, const BYTE* bytes, size_t count)
{
    if (!m_pBodyCompressor || offset + count <= 8)
        return;
    const size_t from = std::max<size_t>(offset, 8) - 8;
    const size_t given = m_pBodyCompressor->GetInputSize();
    if (from >= given)
        return;
    const size_t to = std::min(offset + count - 8, given);
    if (!m_pBodyCompressor->Overwrite(from, bytes + (from + 8 - offset), to - from))
        DropBodyCompressor();
}

void CExportSwf0::DropBodyCompressor()
{
    m_pBodyCompressor.reset();
    m_bBodyCompressorDropped = TRUE;
}

void CExportSwf0::WriteFileU8(int value)
{
    const BYTE bytes[1] = {static_cast<BYTE>(value)};
    WriteFileBytes(bytes, 1);
}

void CExportSwf0::WriteFileU16(int value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF)};
    WriteFileBytes(bytes, 2);
}

void CExportSwf0::WriteFileU32(DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF),
                           static_cast<BYTE>((value >> 16) & 0xFF), static_cast<BYTE>((value >> 24) & 0xFF)};
    WriteFileBytes(bytes, 4);
}

void CExportSwf0::Close(BOOL bDiscard)
{
    m_pSession.reset();
    m_bExportUnderWay = FALSE;
    m_bOpen = FALSE;
    if (!bDiscard)
        return;
    m_pBodyCompressor.reset();
    m_bBodyCompressorDropped = FALSE;
    // The memory is kept for the next file, unless it is large; it goes to
    // the spare kept for other writers when it is the larger.
    if (m_Flushed.capacity() > kKeptSwfBytes) {
        std::vector<BYTE>().swap(m_Flushed);
        return;
    }
    m_Flushed.clear();
    const std::lock_guard<std::mutex> lock(g_SpareFlushedMutex);
    if (m_Flushed.capacity() > g_SpareFlushed.capacity())
        m_Flushed.swap(g_SpareFlushed);
}

void CExportSwf0::HexDump()
{
    if (!m_pBuffer)
        return;
    CString text = "Offset                   Hex Values                           Ascii\n"
                   "-------------------------------------------------------------------------\n";
    for (int offset = 0; offset < m_nWritePos; offset += 16) {
        text.AppendFormat("0x%08lX: ", static_cast<unsigned long>(offset));
        for (int i = 0; i < 16; ++i)
            text.AppendFormat("%02X ", m_pBuffer[offset + i]);
        text += "\n";
    }
    try {
        CFile file("hexdump.out", CFile::modeCreate | CFile::modeWrite);
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
    }
}

// ---------------------------------------------------------------------------
// Primitives

void CExportSwf0::WriteU8(int value)
{
    if (!ReserveAligned(1))
        return;
    m_pBuffer[m_nWritePos++] = static_cast<BYTE>(value);
}

void CExportSwf0::WriteU16(int value)
{
    if (!ReserveAligned(2))
        return;
    m_pBuffer[m_nWritePos++] = static_cast<BYTE>(value);
    m_pBuffer[m_nWritePos++] = static_cast<BYTE>(value >> 8);
}

void CExportSwf0::WriteS16(int value)
{
    WriteU8(value & 0xFF);
    WriteU8((value >> 8) & 0xFF);
}

void CExportSwf0::WriteU32(DWORD value)
{
    if (!ReserveAligned(4))
        return;
    for (int i = 0; i < 4; ++i)
        m_pBuffer[m_nWritePos++] = static_cast<BYTE>(value >> (8 * i));
}

void CExportSwf0::WriteS32(int value)
{
    DWORD bits = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i)
        WriteU8(static_cast<int>((bits >> (8 * i)) & 0xFF));
}

void CExportSwf0::WriteBits(int value, int count)
{
    if (count <= 0)
        return;
    if (!Reserve(4))
        return;
    count = std::min(count, 32);
    // Only the low count bits of the value are written, from the bit
    // position on, into the (zeroed) bytes they reach: at most five. The
    // position is left in the last byte written, at 8 when it is full.
    // The eight bytes ORed lie below the buffer's end: the limit keeps
    // every write far from it.
    const int end = m_nBitPos + count;
    const int bytes = (end + 7) / 8;
    SwfOrBits(m_pBuffer.get() + m_nWritePos, m_nBitPos, static_cast<DWORD>(value), count);
    m_nWritePos += bytes - 1;
    m_nBitPos = end - 8 * (bytes - 1);
}

void CExportSwf0::WriteString(LPCTSTR text, BOOL bTerminate)
{
    if (text) {
        if (m_nStringVersion <= 5) {
            for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
                WriteU8(*p);
        } else {
            for (unsigned char byte : SwfUtf8(text))
                WriteU8(byte);
        }
    }
    if (bTerminate)
        WriteU8(0);
}

int CExportSwf0::GetStringLength(LPCTSTR text) const
{
    if (!text)
        return 0;
    if (m_nStringVersion <= 5)
        return static_cast<int>(std::strlen(text));
    return static_cast<int>(SwfUtf8(text).size());
}

// ---------------------------------------------------------------------------
// Bit-field arithmetic and shared records

int CExportSwf0::BitsForUnsigned(DWORD value)
{
    return static_cast<int>(std::bit_width(static_cast<std::uint32_t>(value)));
}

int CExportSwf0::BitsForSigned(int value)
{
    // A negative value takes the bits of its complement and the sign bit.
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<int>(std::bit_width(value >= 0 ? bits : ~bits)) + 1;
}

int CExportSwf0::MaxOf(const int* values, int count)
{
    int largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, values[i]);
    return largest;
}

void CExportSwf0::WriteRect(const RECT& rect)
{
    const int nbits = std::max(std::max(BitsForSigned(rect.left), BitsForSigned(rect.right)),
                               std::max(BitsForSigned(rect.top), BitsForSigned(rect.bottom)));
    SwfBitRun run(m_nBitPos);
    run.Put(nbits, 5);
    run.Put(rect.left, nbits);
    run.Put(rect.right, nbits);
    run.Put(rect.top, nbits);
    run.Put(rect.bottom, nbits);
    if (Reserve(run.ReservedFrom() + 4))
        run.CopyTo(m_pBuffer.get(), m_nWritePos, m_nBitPos);
}

void CExportSwf0::WriteRect24(const RECT& rect)
{
    WriteBits(24, 5);
    WriteBits(rect.left, 24);
    WriteBits(rect.right, 24);
    WriteBits(rect.top, 24);
    WriteBits(rect.bottom, 24);
}

// A colour's bytes are written after one check of the room for them all:
// the same bytes, position and limit as WriteU8 gives them one by one.
void CExportSwf0::WriteRgb(COLORREF color)
{
    if (!ReserveAligned(3))
        return;
    m_pBuffer[m_nWritePos++] = GetRValue(color);
    m_pBuffer[m_nWritePos++] = GetGValue(color);
    m_pBuffer[m_nWritePos++] = GetBValue(color);
}

void CExportSwf0::WriteRgbaFromTransparency(COLORREF color, int transparency)
{
    transparency = std::clamp(transparency, 0, 255);
    if (!ReserveAligned(4))
        return;
    m_pBuffer[m_nWritePos++] = GetRValue(color);
    m_pBuffer[m_nWritePos++] = GetGValue(color);
    m_pBuffer[m_nWritePos++] = GetBValue(color);
    m_pBuffer[m_nWritePos++] = static_cast<BYTE>(255 - transparency);
}

void CExportSwf0::WriteMatrix(const int matrix[6])
{
    WriteMatrixOmittingScale(matrix, kMatrixNoScale);
}

void CExportSwf0::WriteMatrixOmittingScale(const int matrix[6], int identityScale)
{
    CheckCapacity();
    const int scaleX = matrix[0], skew0 = matrix[1], skew1 = matrix[2], scaleY = matrix[3];
    const int tx = matrix[4], ty = matrix[5];
    SwfBitRun run(m_nBitPos);
    if (scaleX == identityScale && scaleY == identityScale) {
        run.Put(0, 1);
    } else {
        int nbits = std::max(BitsForSigned(scaleX), BitsForSigned(scaleY));
        run.Put(1, 1);
        run.Put(nbits, 5);
        run.Put(scaleX, nbits);
        run.Put(scaleY, nbits);
    }
    if (skew0 != 0 || skew1 != 0) {
        int nbits = std::max(BitsForSigned(skew0), BitsForSigned(skew1));
        run.Put(1, 1);
        run.Put(nbits, 5);
        run.Put(skew0, nbits);
        run.Put(skew1, nbits);
    } else {
        run.Put(0, 1);
    }
    int nbits = std::max(BitsForSigned(tx), BitsForSigned(ty));
    run.Put(nbits, 5);
    run.Put(tx, nbits);
    run.Put(ty, nbits);
    if (run.lastField >= 0 && Reserve(run.ReservedFrom() + 4))
        run.CopyTo(m_pBuffer.get(), m_nWritePos, m_nBitPos);
}

void CExportSwf0::WriteColorTransform(const short transform[4], const short* mult)
{
    CheckCapacity();
    SwfBitRun run(m_nBitPos);
    if (mult) {
        int bits = 1;
        for (int i = 0; i < 4; ++i)
            bits = std::max({bits, BitsForSigned(mult[i]), BitsForSigned(transform[i])});
        run.Put(1, 1); // HasAddTerms
        run.Put(1, 1); // HasMultTerms
        run.Put(bits, 4);
        for (int i = 0; i < 4; ++i)
            run.Put(mult[i], bits);
        for (int i = 0; i < 4; ++i)
            run.Put(transform[i], bits);
        if (Reserve(run.ReservedFrom() + 4))
            run.CopyTo(m_pBuffer.get(), m_nWritePos, m_nBitPos);
        return;
    }
    run.Put(1, 1); // HasAddTerms
    run.Put(0, 1); // HasMultTerms
    run.Put(9, 4);
    for (int i = 0; i < 4; ++i)
        run.Put(transform[i], 9);
    if (Reserve(run.ReservedFrom() + 4))
        run.CopyTo(m_pBuffer.get(), m_nWritePos, m_nBitPos);
}

// ---------------------------------------------------------------------------
// Tag framing

void CExportSwf0::BeginTag(int code)
{
    WriteU16(code * 64);
    m_nTagHeaderPos = m_nWritePos - 2;
    m_nTagHeaderFilePos = m_nBytesFlushed + m_nWritePos - 2;
    m_bTagOpen = code != kTagEnd;
}

int CExportSwf0::EndTag(BOOL bForceLong)
{
    if (!Reserve(1))
        return 0;
    // Only an open tag is completed, once; a header that has been flushed
    // since BeginTag is no longer in the buffer and cannot be completed here.
    if (!m_bTagOpen || m_nTagHeaderFilePos < m_nBytesFlushed || m_nTagHeaderPos + 2 > m_nWritePos)
        return 0;
    m_bTagOpen = FALSE;
    CheckCapacity();
    int length = m_nWritePos - m_nTagHeaderPos - 2;
    if (length < kTagLongLength && !bForceLong) {
        m_pBuffer[m_nTagHeaderPos] |= static_cast<BYTE>(length);
        return 0;
    }
    m_pBuffer[m_nTagHeaderPos] |= kTagLongLength;
    int body = m_nTagHeaderPos + 2;
    MoveBytes(body + 4, body, length);
    if (m_bFailed && !m_bOpen)
        return 0;
    m_nWritePos = body;
    WriteU32(static_cast<DWORD>(length));
    m_nWritePos = body + 4 + length;
    return 4;
}

void CExportSwf0::BeginNestedTag(int code)
{
    WriteU16(code * 64);
    m_nNestedTagHeaderPos = m_nWritePos - 2;
    m_bNestedTagOpen = TRUE;
}

void CExportSwf0::EndNestedTag()
{
    if (!Reserve(1))
        return;
    if (!m_bNestedTagOpen || m_nNestedTagHeaderPos + 2 > m_nWritePos)
        return;
    m_bNestedTagOpen = FALSE;
    CheckCapacity();
    int length = m_nWritePos - m_nNestedTagHeaderPos - 2;
    if (length < kTagLongLength && !m_bActionScript3) {
        m_pBuffer[m_nNestedTagHeaderPos] |= static_cast<BYTE>(length);
        return;
    }
    m_pBuffer[m_nNestedTagHeaderPos] |= kTagLongLength;
    int body = m_nNestedTagHeaderPos + 2;
    MoveBytes(body + 4, body, length);
    if (m_bFailed && !m_bOpen)
        return;
    m_nWritePos = body;
    WriteU32(static_cast<DWORD>(length));
    m_nWritePos = body + 4 + length;
}

void CExportSwf0::WriteEndTag()
{
    BeginTag(kTagEnd);
}

void CExportSwf0::WriteShowFrame()
{
    BeginTag(kTagShowFrame);
    EndTag(FALSE);
    // Frames that only place definitions written before them fill the
    // buffer as well: it goes to the file between frames once it is full.
    // A body compressed in blocks goes as soon as it holds a block, so that
    // the block compresses on another core while the next frames are made
    // (the compressed bytes do not depend on where the body was cut).
    if (BlocksAsFlushed(m_bCompress && m_bCompressionAllowed, m_bBodyCompressorDropped, m_nWritePos)
        && !m_bNestedTagOpen)
        Flush(TRUE);
    else
        Flush(FALSE);
}

void CExportSwf0::WriteFrameLabel(LPCTSTR name)
{
    BeginTag(kTagFrameLabel);
    WriteString(name, TRUE);
    EndTag(FALSE);
}

void CExportSwf0::WriteSoundInfo(int loops)
{
    // Reserved, SyncStop and SyncNoMultiple 0; no envelope; the loop flag;
    // no out point, no in point.
    WriteU8(loops > 0 ? kSoundInfoHasLoops : 0);
    if (loops > 0)
        WriteU16(loops);
}

void CExportSwf0::WriteStartSound(int character, int loops)
{
    BeginTag(kTagStartSound);
    WriteU16(character);
    WriteSoundInfo(loops);
    EndTag(FALSE);
}

BOOL CExportSwf0::EndActionsUnlessEmpty(int headerBytes)
{
    const BOOL bEmpty = m_bTagOpen && m_nTagHeaderFilePos >= m_nBytesFlushed
                        && m_nWritePos == m_nTagHeaderPos + headerBytes;
    if (!bEmpty || m_bFailed) {
        EndActions();
        return TRUE;
    }
    m_nWritePos = m_nTagHeaderPos;
    m_nBitPos = 0;
    m_bTagOpen = FALSE;
    m_nScriptTagStart = -1;
    return FALSE;
}

void CExportSwf0::WriteEmptyTag51()
{
    BeginTag(kTagTemplateMarker);
    WriteU32(0);
    EndTag(FALSE);
}

// ---------------------------------------------------------------------------
// Header, file attributes and finishing

BOOL CExportSwf0::BeginMovie(int version, int width, int height, int rate)
{
    if (!Begin(version))
        return FALSE;
    WriteFrameRect(width, height);
    WriteFixed8(rate);
    return TRUE;
}

namespace {

// A buffer let go by an export, cleared, for the next one to take.
std::atomic<BYTE*> g_pSpareBuffer{nullptr};

} // namespace

// Cleared where it was written and kept for the next export: its pages stay
// made.
void CExportSwf0::FreeBuffer::operator()(BYTE* p) const
{
    if (!p)
        return;
    std::memset(p, 0, static_cast<size_t>(nDirty));
    BYTE* pNone = nullptr;
    if (g_pSpareBuffer.compare_exchange_strong(pNone, p))
        return;
    QxFreeGuardedBlock(p, BufferSize);
}

// A new file and a flush start on a zeroed buffer. The buffer stands
// between two pages that cannot be touched (a write past either end stops
// the program at once), and only what was written since the last clearing
// is cleared: the version probes begin a file several times for every
// export, and clearing the whole 3 MB, or handing the written pages back to
// be made again when next written, costs more than the writing. The buffer
// of an earlier export is taken again. FALSE when no buffer is to be had.
BOOL CExportSwf0::NewZeroedBuffer()
{
    if (m_pBuffer) {
        std::memset(m_pBuffer.get(), 0, static_cast<size_t>(m_pBuffer.get_deleter().nDirty));
        m_pBuffer.get_deleter().nDirty = 0;
        return TRUE;
    }
    BYTE* pBuffer = g_pSpareBuffer.exchange(nullptr);
    if (!pBuffer)
        pBuffer = static_cast<BYTE*>(QxAllocateGuardedBlock(BufferSize));
    m_pBuffer.reset(pBuffer);
    m_pBuffer.get_deleter().nDirty = 0;
    return m_pBuffer ? TRUE : FALSE;
}

BOOL CExportSwf0::Begin(int version)
{
    if (!NewZeroedBuffer()) {
        QxRunReport().Tell("Possible insufficient memory situation", MB_OK, ReportSeverity::kError);
        return FALSE;
    }
    Close(TRUE);
    {
        const std::lock_guard<std::mutex> lock(g_SpareFlushedMutex);
        if (g_SpareFlushed.capacity() > m_Flushed.capacity())
            m_Flushed.swap(g_SpareFlushed);
    }
    m_nFilePos = 0;
    m_bOpen = TRUE;

    MarkWritten(8);
    m_pBuffer[0] = 'F';
    m_pBuffer[1] = 'W';
    m_pBuffer[2] = 'S';
    ResetFileState(version);
    // A stream left open by an export that stopped never carries into this file.
    CloseMp3Stream();
    m_pBuffer[3] = static_cast<BYTE>(m_nVersionByte);
    return TRUE;
}

void CExportSwf0::WriteFrameRect(int width, int height)
{
    RECT rect{0, 0, width * 20, height * 20};
    WriteRect(rect);
}

void CExportSwf0::WriteFixed8(int rate)
{
    WriteU16(rate * 256);
}

void CExportSwf0::WriteFrameCountPlaceholder(int count)
{
    WriteU16(count);
    m_nFrameCountMark = m_nWritePos;
}

void CExportSwf0::SeekBufferToFrameCount()
{
    SaveAndSeek(m_nFrameCountMark - 2);
}

void CExportSwf0::SeekFileToFrameCount()
{
    m_nSavedPos = m_nWritePos;
    m_nSavedBitPos = m_nBitPos;
    SeekFile(m_nFrameCountMark - 2);
}

void CExportSwf0::PatchFrameCount(int count)
{
    if (m_nBytesFlushed == 0) {
        SeekBufferToFrameCount();
        WriteU16(count);
        RestorePosition();
    } else {
        SeekFileToFrameCount();
        WriteFileU16(count);
        RestorePosition();
    }
}

void CExportSwf0::WriteFileAttributes(DWORD flags, const CString& title,
                                      const CString& description, BOOL bActionScript3)
{
    DWORD value = flags;
    if (!title.IsEmpty() || !description.IsEmpty())
        value |= kFileAttrHasMetadata;
    if (bActionScript3)
        value |= kFileAttrActionScript3;
    BeginTag(kTagFileAttributes);
    WriteU32(value);
    EndTag(FALSE);
    if (title.IsEmpty() && description.IsEmpty())
        return;
    WriteMetadata(title, description);
}

void CExportSwf0::WriteMetadata(const CString& title, const CString& description)
{
    CString cleanTitle = title;
    CString cleanDescription = description;
    RemoveLineBreaks(cleanTitle);
    RemoveLineBreaks(cleanDescription);
    // The author's words are text inside XML elements: "&", "<" and the
    // quotes become references, so a title cannot break the record.
    cleanTitle = QxEscapeHtml(cleanTitle);
    cleanDescription = QxEscapeHtml(cleanDescription);
    CString text = "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                   "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
                   "<dc:title>Simple Title</dc:title>"
                   "<dc:description>Simple Description</dc:description>"
                   "</rdf:Description></rdf:RDF>";
    // The description first, so that a title holding the placeholder's words
    // is not replaced again.
    text.Replace("Simple Description", cleanDescription);
    int at = text.Find("Simple Title");
    if (at >= 0) {
        text.Delete(at, 12);
        text.Insert(at, cleanTitle);
    }
    BeginTag(kTagMetadata);
    WriteString(text, TRUE);
    EndTag(FALSE);
}

void CExportSwf0::WriteSetBackgroundColor(COLORREF color)
{
    BeginTag(kTagSetBackgroundColor);
    WriteRgb(color);
    EndTag(FALSE);
}

void CExportSwf0::FileExceptionText(int cause, CString& message)
{
    static const char* const texts[] = {
        nullptr,
        "An unspecified error occurred.",
        "The file could not be located.",
        "All or part of the path is invalid.",
        "The permitted number of open files was exceeded.",
        "The file could not be accessed.",
        "There was an attempt to use an invalid file handle.",
        "The current working directory cannot be removed.",
        "There are no more directory entries.",
        "There was an error trying to set the file pointer.",
        "There was a hardware error.",
        "SHARE.EXE was not loaded, or a shared region was locked.",
        "There was an attempt to lock a region that was already locked.",
        "The disk is full.",
        "The end of file was reached.",
    };
    if (cause >= 1 && cause <= 14)
        message += texts[cause];
}

namespace {

// Room for the compressed form of a finished file, kept for the next
// compressed export as the writer's buffer is: made anew for every file,
// each of its pages is made by the system when it is first written (about
// 4,000 for a file of 8 MB). Nothing is cleared: every byte used is written
// first.
struct SwfCompressionRoom
{
    std::unique_ptr<BYTE[]> output;
    size_t outputSize = 0;

    // Room for at least the count; throws std::bad_alloc without it.
    void Fit(size_t outputCount)
    {
        if (outputSize < outputCount) {
            output.reset();
            outputSize = 0;
            output = std::make_unique_for_overwrite<BYTE[]>(outputCount);
            outputSize = outputCount;
        }
    }
};

// The room an export let go of, for the next one to take.
std::atomic<SwfCompressionRoom*> g_pSpareRoom{nullptr};

// Gives a room back for the next export unless it is too large or another
// is kept already.
struct GiveBackCompressionRoom
{
    void operator()(SwfCompressionRoom* pRoom) const
    {
        SwfCompressionRoom* pNone = nullptr;
        if (pRoom->outputSize > kKeptSwfBytes || !g_pSpareRoom.compare_exchange_strong(pNone, pRoom))
            delete pRoom;
    }
};
using KeptCompressionRoom = std::unique_ptr<SwfCompressionRoom, GiveBackCompressionRoom>;

// The spare room, or a new empty one.
KeptCompressionRoom TakeCompressionRoom()
{
    SwfCompressionRoom* pRoom = g_pSpareRoom.exchange(nullptr);
    return KeptCompressionRoom(pRoom ? pRoom : new SwfCompressionRoom);
}

// Writes a file's bytes over the destination: they are written beside it
// and take its name only when complete, so a failure leaves the former file
// as it was. The system error number of a failure, or 0.
int WriteWholeFile(const CString& destination, const BYTE* bytes, size_t count)
{
    errno = 0;
    SafeFile::CAtomicFile out;
    if (out.Open(destination)
        && out.Stream().write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count))
        && out.Commit())
        return 0;
    return errno != 0 ? errno : EIO;
}

// "Can't create <path>", the kind of failure and the system's own reason
// ("Permission denied", "No space left on device").
CString FileFailureText(const char* what, const CString& path, int osError)
{
    CString cause;
    CExportSwf0::FileExceptionText(CFileException::OsErrorToException(osError, path), cause);
    const CString reason = QxSystemReason(static_cast<DWORD>(osError));
    if (!reason.IsEmpty()) {
        cause.TrimRight(".");
        cause = cause.IsEmpty() ? reason + "." : cause + " (" + reason + ").";
    }
    return what + path + "\r\n\r\n" + cause;
}

// Compresses a finished file (its header and the uncompressed rest) into
// the destination: "CWS", the version and the uncompressed length, then the
// zlib stream of the rest. A long rest is compressed in blocks on the
// threads, by the compressor given it as it was flushed if any. The failure
// is shown; TRUE when written.
BOOL WriteCompressedFile(const CString& destPath, const std::vector<BYTE>& file, BYTE versionByte,
                         CZlibBlockStream* pCompressor, int nThreads)
{
    const auto fail = [&destPath](const CString& text) {
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, destPath);
        return FALSE;
    };
    const LONGLONG total = static_cast<LONGLONG>(file.size());
    if (total < 8)
        return fail("Can't read the header of file");
    if (file[0] != 'F' || file[1] != 'W' || file[2] != 'S')
        return fail("Illegal Header - not a Shockwave Flash File");
    if (total < 21)
        return fail("File size is too short");
    const KeptCompressionRoom kept = TakeCompressionRoom();
    const ULONG room = static_cast<ULONG>(std::max<LONGLONG>(total + total / 50 + 12, 200));
    try {
        kept->Fit(8 + static_cast<size_t>(room));
    } catch (const std::bad_alloc&) {
        ReportOsError("New U8", 12);
        return fail("Probable insufficient memory situation");
    }
    BYTE* output = kept->output.get();
    ULONG compressedLength = room;
    const size_t body = static_cast<size_t>(total - 8);
    int result = ZLIB_OK;
    if (body < kBlockBodyThreshold) {
        result = ZlibCompress2(output + 8, &compressedLength, file.data() + 8, static_cast<ULONG>(body), 9);
    } else if (pCompressor && pCompressor->GetInputSize() <= body) {
        const size_t given = pCompressor->GetInputSize();
        pCompressor->Write(file.data() + 8 + given, body - given);
        result = pCompressor->Finish(output + 8, &compressedLength);
    } else {
        result = ZlibCompressInBlocks(output + 8, &compressedLength, file.data() + 8, body, 9, nThreads);
    }
    if (result == ZLIB_MEM_ERROR)
        return fail("not enough memory");
    if (result == ZLIB_BUF_ERROR)
        return fail("there was not enough room in the output buffer");
    if (result == ZLIB_STREAM_ERROR)
        return fail("the level parameter is invalid");
    if (result != ZLIB_OK)
        return fail("problem encountered in doing compress2");
    output[0] = 'C';
    output[1] = 'W';
    output[2] = 'S';
    output[3] = versionByte;
    for (int i = 0; i < 4; ++i)
        output[4 + i] = static_cast<BYTE>(static_cast<DWORD>(total) >> (8 * i));
    // Written beside the destination and renamed over it: a failed write
    // leaves the former file as it was.
    SafeFile::CAtomicFile out;
    if (destPath.IsEmpty() || !out.Open(destPath)) {
        const int osError = destPath.IsEmpty() ? ENOENT : errno;
        return fail(FileFailureText("Can't create ", destPath, osError));
    }
    out.Stream().write(reinterpret_cast<const char*>(output), static_cast<std::streamsize>(8 + compressedLength));
    if (!out.Commit()) {
        const int osError = errno;
        return fail(FileFailureText("Can't write ", destPath, osError));
    }
    return TRUE;
}

} // namespace

BOOL CExportSwf0::Finish(LPCTSTR destination)
{
    BeforeSeek();
    Flush(TRUE);
    // A file whose bytes did not all reach the flushed bytes is incomplete.
    if (m_bFailed) {
        Close(TRUE);
        return FALSE;
    }
    if (!SeekFile(4))
        return FALSE;
    const LONGLONG total = m_nBytesFlushed;
    WriteFileU32(static_cast<DWORD>(total));
    Close(FALSE);
    if (m_bFailed) {
        Close(TRUE);
        return FALSE;
    }

    const CString destPath = destination ? destination : "";
    BOOL bResult = TRUE;
    if (m_bCompress && m_bCompressionAllowed) {
        bResult = WriteCompressedFile(destPath, m_Flushed, static_cast<BYTE>(m_nVersionByte), m_pBodyCompressor.get(),
                                      m_nCompressionThreads);
    } else {
        const int osError = destPath.IsEmpty() ? 2 : WriteWholeFile(destPath, m_Flushed.data(), m_Flushed.size());
        if (osError != 0) {
            QxRunReport().Tell(FileFailureText("Can't create ", destPath, osError), MB_OK, ReportSeverity::kError,
                               destPath);
            bResult = FALSE;
        }
    }
    Close(TRUE);
    // The file stands: the notice only warns that it may be too large to play well.
    if (bResult && total > kLargeFileNotice)
        QxRunReport().Tell("The swf file size is greater than 5 MB. This may cause the Flash player to "
                           "crash or people's computers to hang. See Help topic entitled Swf Too Big.",
                           MB_ICONINFORMATION, ReportSeverity::kWarning, destPath);
    return bResult;
}
