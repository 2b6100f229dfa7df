// zlib: compressing a block of bytes in one call (the zlib stream format that
// compressed SWF files and lossless bitmap data use) and inflating it again;
// and gzip files written or read in pieces (the compressed project file).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

// Results of the calls below; the values are zlib's own.
constexpr int ZLIB_OK = 0;
constexpr int ZLIB_STREAM_END = 1;
constexpr int ZLIB_DATA_ERROR = -3;
constexpr int ZLIB_STREAM_ERROR = -2;
constexpr int ZLIB_MEM_ERROR = -4;
constexpr int ZLIB_BUF_ERROR = -5;

// The largest output that compressing sourceLength bytes can produce.
ULONG ZlibCompressBound(ULONG sourceLength);

// Compresses sourceLength bytes at the level (0 to 9) into dest, which has
// room for *destLength bytes; *destLength becomes the compressed size.
// ZLIB_OK, ZLIB_MEM_ERROR, ZLIB_BUF_ERROR (dest too small) or
// ZLIB_STREAM_ERROR (bad level).
int ZlibCompress2(BYTE* dest, ULONG* destLength, const BYTE* source, ULONG sourceLength, int level);

// Inflates a complete zlib stream. The output grows as needed up to
// maxOutput bytes. ZLIB_OK with the whole data in output; ZLIB_DATA_ERROR for
// a damaged or truncated stream; ZLIB_BUF_ERROR when the data would pass
// maxOutput; ZLIB_MEM_ERROR when memory ran out.
int ZlibInflate(const BYTE* source, ULONG sourceLength, std::vector<BYTE>& output, ULONG maxOutput);

// A gzip file. Open takes a program path and zlib's mode text ("rb", "wb9").
class CGzFile
{
public:
    CGzFile() = default;
    ~CGzFile();
    CGzFile(const CGzFile&) = delete;
    CGzFile& operator=(const CGzFile&) = delete;

    BOOL Open(const CString& path, LPCTSTR mode);
    // The threads a file opened for writing ("w", "wb", "wbN") compresses on,
    // set before the first Write. With one (the default) the file is one
    // deflate stream, the bytes of zlib's own gzip writer. With more, the
    // data is cut into blocks of 128 KB compressed at once on that many
    // threads, each primed with the 32 KB before it, as parallel gzip tools
    // do: one valid gzip stream, a fraction of a percent larger, that any
    // gzip reader expands to the same bytes. 0 takes the machine's cores.
    void SetWriteThreads(int nThreads);
    BOOL IsOpen() const { return m_file != nullptr || m_pWriter != nullptr; }
    // Up to length bytes expanded into buffer: the count read, 0 at the end
    // of the data, -1 for damaged or truncated data or a read error.
    int Read(void* buffer, unsigned length);
    // Compresses length bytes: the count taken (length), 0 on an error.
    int Write(const void* buffer, unsigned length);
    // Closes the file; ZLIB_OK, or an error when the last data could not be
    // written (a full disk) or the file is damaged.
    int Close();

private:
    // A file written ("w", "wb", "wbN") goes through a compressor kept from
    // the last such file instead of a gzip stream set up anew; the bytes are
    // the same.
    struct Writer;

    void* m_file = nullptr;
    Writer* m_pWriter = nullptr;   // owned; only while open for writing
};
