// zlib: compressing a block of bytes in one call (the zlib stream format that
// compressed SWF files and lossless bitmap data use), or in blocks on several
// threads, and inflating it again; and gzip files written or read in pieces
// (the compressed project file).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <memory>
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
// The same, the data appended to output (left as it was on a failure): the
// same results for the same stream and limit, in one pass into room given
// at once (a compressed SWF file's body, whose length its header gives).
int ZlibInflateAppend(const BYTE* source, ULONG sourceLength, std::vector<BYTE>& output, ULONG maxOutput);

// The blocks a stream compressed on several threads is cut into.
constexpr size_t kZlibBlockSize = 128 * 1024;

// A zlib stream (the format ZlibCompress2 makes) compressed as its input is
// given, on several threads: the input is cut into blocks of kZlibBlockSize,
// each primed with the 32 KB before it and compressed at once on its own
// thread. One valid zlib stream,
// a fraction of a percent larger than ZlibCompress2's, that any zlib reader
// expands to the input. Its bytes depend on the level and the input only,
// never on the thread count or on how the input was cut into writes.
// The first block is compressed last, when the stream is finished, so that
// until then its bytes may be overwritten, all but its last 32 KB once more
// follow (a count patched at the end of a file).
class CZlibBlockStream
{
public:
    // 0 threads takes the machine's cores.
    CZlibBlockStream(int level, int nThreads);
    ~CZlibBlockStream();
    CZlibBlockStream(const CZlibBlockStream&) = delete;
    CZlibBlockStream& operator=(const CZlibBlockStream&) = delete;

    // Takes the next bytes of input; false after a failure (Finish tells
    // which). Returns at once while fewer than 256 blocks (32 MB) wait.
    bool Write(const BYTE* data, size_t size);
    // Overwrites input given before, from the offset; false, with nothing
    // changed, when some of it is compressed, being compressed or primes a
    // block that is.
    bool Overwrite(size_t offset, const BYTE* data, size_t size);
    size_t GetInputSize() const;
    // Finishes the stream into dest, which has room for *destLength bytes;
    // *destLength becomes the stream's size. ZLIB_OK, ZLIB_MEM_ERROR,
    // ZLIB_BUF_ERROR (dest too small) or ZLIB_STREAM_ERROR (a bad level, or
    // the stream finished already).
    int Finish(BYTE* dest, ULONG* destLength);

private:
    struct State;
    std::unique_ptr<State> m_pState;
};

// The bytes of a CZlibBlockStream given the source in one write; the
// results of ZlibCompress2.
int ZlibCompressInBlocks(BYTE* dest, ULONG* destLength, const BYTE* source, size_t sourceLength, int level,
                         int nThreads);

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
    // threads by libdeflate at the same level, each on its own, and joined
    // as parallel gzip tools join theirs: one valid gzip stream, a little
    // smaller than zlib's, that any gzip reader expands to the same bytes.
    // 0 takes the machine's cores.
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
