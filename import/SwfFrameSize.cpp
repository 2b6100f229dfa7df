#include "import/SwfFrameSize.h"

#include "platform/File.h"
#include "platform/Zlib.h"

#include <algorithm>

namespace {

// The header is 8 bytes; a frame rectangle takes at most 17 more.
constexpr size_t kHeaderSize = 8;
// A compressed body is inflated up to this size, enough for any rectangle
// and no more than the reader needs to keep.
constexpr ULONG kMostInflated = 64u * 1024u * 1024u;

} // namespace

BOOL QxSwfFrameSizeOf(const std::vector<BYTE>& file, int& width, int& height)
{
    width = height = 0;
    if (file.size() < kHeaderSize || file[1] != 'W' || file[2] != 'S' || (file[0] != 'F' && file[0] != 'C'))
        return FALSE;
    std::vector<BYTE> body;
    if (file[0] == 'F') {
        body.assign(file.begin() + kHeaderSize, file.end());
    } else {
        const size_t declared = static_cast<size_t>(file[4]) | static_cast<size_t>(file[5]) << 8
                                | static_cast<size_t>(file[6]) << 16 | static_cast<size_t>(file[7]) << 24;
        const ULONG most = static_cast<ULONG>(std::min<size_t>(std::max<size_t>(declared, kHeaderSize), kMostInflated));
        if (ZlibInflate(file.data() + kHeaderSize, static_cast<ULONG>(file.size() - kHeaderSize), body,
                        most - static_cast<ULONG>(kHeaderSize)) != ZLIB_OK
            && body.empty())
            return FALSE;
    }
    if (body.empty())
        return FALSE;
    // RECT: 5 bits of field size, then xmin, xmax, ymin, ymax, signed.
    const int bits = body[0] >> 3;
    const size_t needed = (5 + 4 * static_cast<size_t>(bits) + 7) / 8;
    if (bits == 0 || body.size() < needed)
        return FALSE;
    size_t at = 5;
    auto field = [&]() {
        long long value = 0;
        for (int i = 0; i < bits; ++i, ++at)
            value = value << 1 | ((body[at / 8] >> (7 - at % 8)) & 1);
        if (value & (1LL << (bits - 1)))
            value -= 1LL << bits;
        return value;
    };
    const long long xMin = field(), xMax = field(), yMin = field(), yMax = field();
    width = static_cast<int>((xMax - xMin) / 20);
    height = static_cast<int>((yMax - yMin) / 20);
    return TRUE;
}

BOOL QxReadSwfFrameSize(const CString& path, int& width, int& height)
{
    width = height = 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    std::vector<BYTE> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > kMostInflated)
            return FALSE;
        bytes.resize(static_cast<size_t>(length));
        if (!bytes.empty())
            bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
    return QxSwfFrameSizeOf(bytes, width, height);
}
