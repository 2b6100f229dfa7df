/*
 * Makes a Flash movie stop on its last frame by rewriting the file in place.
 * QxStopSwfFileOnLastFrame loads the file, inflates the body if it is compressed, and hands the
 * plain bytes to QxPutStopInLastFrame, which walks the tags and inserts a stop action. The result
 * is packed again if it came packed, then written to the same path. A movie that can't take the
 * action is left as it was and still counts as success; FALSE is kept for failures already
 * reported to the user.
 */
#include "swf/LastFrameStop.h"

#include "common/RunReport.h"
#include "platform/SafeFile.h"
#include "platform/Zlib.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <iterator>

namespace {

// The largest movie taken back in: far above any preview the program writes.
constexpr unsigned long long kLargestMovie = 512ull * 1024 * 1024;

// Little-endian; the caller must make sure four bytes exist at this offset. The casts keep a top
// byte of 0x80 or more out of signed arithmetic.
DWORD ReadU32(const std::vector<BYTE>& bytes, size_t at)
{
    return static_cast<DWORD>(bytes[at]) | static_cast<DWORD>(bytes[at + 1]) << 8
           | static_cast<DWORD>(bytes[at + 2]) << 16 | static_cast<DWORD>(bytes[at + 3]) << 24;
}

void WriteU32(std::vector<BYTE>& bytes, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

BOOL Told(const CString& path)
{
    QxRunReport().Tell("Can't write " + path, MB_OK, ReportSeverity::kError, path);
    return FALSE;
}

} // namespace

// Needs an uncompressed movie. Every FALSE return comes before the insert, so the buffer is then
// unchanged.
BOOL QxPutStopInLastFrame(std::vector<BYTE>& file)
{
    if (file.size() < 9 || file[0] != 'F' || file[1] != 'W' || file[2] != 'S')
        return FALSE;
    // The frame rectangle (its bit count in the first five bits), the rate
    // and the frame count come before the tags.
    const size_t rectBits = 5 + 4 * static_cast<size_t>(file[8] >> 3);
    // With 15 bits per field the rectangle takes 5 + 60 = 65 bits, padded to 9 bytes, so the tags
    // start at 8 + 9 + 4 = 21.
    size_t at = 8 + (rectBits + 7) / 8 + 4;
    // Where each frame of the main timeline ends (a clip's frames lie inside
    // its DefineSprite, passed over whole).
    std::vector<size_t> frameEnds;
    BOOL bActionScript3 = FALSE, bEnded = FALSE;
    while (!bEnded && at + 2 <= file.size()) {
        const int header = file[at] | file[at + 1] << 8;
        const int code = header >> 6;
        size_t length = static_cast<size_t>(header & 0x3F);
        at += 2;
        // A short length of 0x3F means that the real length follows in four bytes.
        if (length == 0x3F) {
            if (at + 4 > file.size())
                return FALSE;
            length = ReadU32(file, at);
            at += 4;
        }
        // Subtracting can't wrap, as the offset never passes the end here; adding a huge length to
        // it could.
        if (length > file.size() - at)
            return FALSE;
        if (code == kTagFileAttributes && length >= 1 && (file[at] & kFileAttrActionScript3))
            bActionScript3 = TRUE;
        at += length;
        if (code == kTagShowFrame)
            frameEnds.push_back(at);
        bEnded = code == kTagEnd;
    }
    // ActionScript 3 movies don't run DoAction tags, and a single frame has no earlier frame end
    // to insert after.
    if (!bEnded || bActionScript3 || frameEnds.size() < 2)
        return FALSE;
    // DoAction (its short header: code and a length of 2), stop, end.
    constexpr int kHeader = kTagDoAction << 6 | 2;
    const BYTE stop[] = {static_cast<BYTE>(kHeader & 0xFF), static_cast<BYTE>(kHeader >> 8),
                         static_cast<BYTE>(kActionStop), static_cast<BYTE>(kActionEnd)};
    // The last frame's tags begin where the frame before it ends: with three frames, that is
    // frameEnds[1].
    const size_t lastFrame = frameEnds[frameEnds.size() - 2];
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(lastFrame), std::begin(stop), std::end(stop));
    // The header's length covers the whole uncompressed file, so it is set after the insert.
    WriteU32(file, 4, static_cast<DWORD>(file.size()));
    return TRUE;
}

BOOL QxStopSwfFileOnLastFrame(const CString& path)
{
    std::vector<BYTE> stored;
    {
        SafeFile::CInputFile in;
        if (!in.Open(path) || in.Size() < 8 || static_cast<unsigned long long>(in.Size()) > kLargestMovie)
            return Told(path);
        stored.assign(std::istreambuf_iterator<char>(in.Stream()), std::istreambuf_iterator<char>());
        if (stored.size() != static_cast<size_t>(in.Size()))
            return Told(path);
    }
    const BOOL bCompressed = stored[0] == 'C' && stored[1] == 'W' && stored[2] == 'S';
    std::vector<BYTE> file;
    if (bCompressed) {
        const DWORD length = ReadU32(stored, 4);
        // A length under 8 would wrap round in the subtraction below.
        if (length < 8 || length > kLargestMovie)
            return TRUE;
        std::vector<BYTE> body;
        if (ZlibInflate(stored.data() + 8, static_cast<ULONG>(stored.size() - 8), body, length - 8) != ZLIB_OK)
            return TRUE;
        file.assign(stored.begin(), stored.begin() + 8);
        file[0] = 'F';
        file.insert(file.end(), body.begin(), body.end());
    } else {
        file.swap(stored);
    }
    if (!QxPutStopInLastFrame(file))
        return TRUE;
    std::vector<BYTE> written;
    if (bCompressed) {
        const size_t body = file.size() - 8;
        ULONG packed = ZlibCompressBound(static_cast<ULONG>(body));
        written.resize(8 + packed);
        if (ZlibCompress2(written.data() + 8, &packed, file.data() + 8, static_cast<ULONG>(body), 9) != ZLIB_OK)
            return Told(path);
        // The call has replaced the bound in packed with the size really used, so the spare tail
        // is cut off.
        written.resize(8 + packed);
        // The first eight bytes stay uncompressed and carry the updated length.
        std::copy(file.begin(), file.begin() + 8, written.begin());
        written[0] = 'C';
    } else {
        written.swap(file);
    }
    SafeFile::CAtomicFile out;
    if (!out.Open(path))
        return Told(path);
    out.Stream().write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    return out.Commit() ? TRUE : Told(path);
}
