#include "platform/Zlib.h"

#include "platform/SystemPath.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

static_assert(ZLIB_OK == Z_OK && ZLIB_STREAM_END == Z_STREAM_END && ZLIB_DATA_ERROR == Z_DATA_ERROR
              && ZLIB_STREAM_ERROR == Z_STREAM_ERROR && ZLIB_MEM_ERROR == Z_MEM_ERROR
              && ZLIB_BUF_ERROR == Z_BUF_ERROR);

ULONG ZlibCompressBound(ULONG sourceLength)
{
    return static_cast<ULONG>(compressBound(sourceLength));
}

namespace {

// Compressors kept from one use to the next. Setting up a stream at level 9
// takes about 300 KB and clears its hash table; a save compresses the
// project and an export every lossless bitmap and then the whole file. A
// stream reset starts exactly as a new one with the same settings, so the
// bytes made are those of a fresh stream. One stream of each kind in use
// (level and format) is kept; streams are taken and given back under a
// lock, as a save may compress on a thread of its own.
class CKeptDeflates
{
public:
    // A stream for the settings, ready for new input; null when zlib
    // refused (result tells why).
    z_stream* Take(int level, int windowBits, int& result)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Kept& kept : m_kept) {
                if (kept.stream && kept.level == level && kept.windowBits == windowBits) {
                    z_stream* stream = kept.stream.release();
                    result = deflateReset(stream);
                    if (result == Z_OK)
                        return stream;
                    Delete(stream);
                    break;
                }
            }
        }
        auto stream = std::make_unique<z_stream>();
        result = deflateInit2(stream.get(), level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
        if (result != Z_OK)
            return nullptr;
        return stream.release();
    }

    // Gives back a stream Take made. A stream that ended in an error is
    // not kept.
    void Give(z_stream* stream, int level, int windowBits, bool bSound)
    {
        if (!stream)
            return;
        if (bSound) {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Kept& kept : m_kept) {
                if (!kept.stream || (kept.level == level && kept.windowBits == windowBits)) {
                    if (kept.stream)
                        Delete(kept.stream.release());
                    kept.stream.reset(stream);
                    kept.level = level;
                    kept.windowBits = windowBits;
                    return;
                }
            }
        }
        Delete(stream);
    }

    ~CKeptDeflates()
    {
        for (Kept& kept : m_kept)
            if (kept.stream)
                Delete(kept.stream.release());
    }

private:
    static void Delete(z_stream* stream)
    {
        deflateEnd(stream);
        delete stream;
    }

    struct Kept
    {
        std::unique_ptr<z_stream> stream;
        int level = 0;
        int windowBits = 0;
    };
    std::mutex m_mutex;
    Kept m_kept[2];   // the zlib format at level 9 and the gzip one, as used
};

CKeptDeflates& KeptDeflates()
{
    static CKeptDeflates kept;
    return kept;
}

constexpr int kZlibWindowBits = MAX_WBITS;
constexpr int kGzipWindowBits = MAX_WBITS + 16;

} // namespace

// compress2's loop over a kept stream.
int ZlibCompress2(BYTE* dest, ULONG* destLength, const BYTE* source, ULONG sourceLength, int level)
{
    if (!dest || !destLength || (!source && sourceLength > 0))
        return ZLIB_STREAM_ERROR;
    int result = Z_OK;
    z_stream* stream = KeptDeflates().Take(level, kZlibWindowBits, result);
    if (!stream) {
        *destLength = 0;
        return result;
    }
    constexpr uInt kMost = static_cast<uInt>(-1);
    ULONG outLeft = *destLength;
    ULONG inLeft = sourceLength;
    stream->next_out = dest;
    stream->avail_out = 0;
    stream->next_in = const_cast<Bytef*>(source);
    stream->avail_in = 0;
    do {
        if (stream->avail_out == 0) {
            stream->avail_out = outLeft > kMost ? kMost : static_cast<uInt>(outLeft);
            outLeft -= stream->avail_out;
        }
        if (stream->avail_in == 0) {
            stream->avail_in = inLeft > kMost ? kMost : static_cast<uInt>(inLeft);
            inLeft -= stream->avail_in;
        }
        result = deflate(stream, inLeft ? Z_NO_FLUSH : Z_FINISH);
    } while (result == Z_OK);
    *destLength = static_cast<ULONG>(stream->total_out);
    KeptDeflates().Give(stream, level, kZlibWindowBits, result == Z_STREAM_END);
    return result == Z_STREAM_END ? ZLIB_OK : result;
}

int ZlibInflate(const BYTE* source, ULONG sourceLength, std::vector<BYTE>& output, ULONG maxOutput)
{
    output.clear();
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = sourceLength;
    if (inflateInit(&stream) != Z_OK)
        return ZLIB_MEM_ERROR;

    int result = Z_OK;
    size_t produced = 0;
    try {
        while (result == Z_OK) {
            if (produced == output.size()) {
                if (output.size() >= maxOutput) {
                    result = Z_BUF_ERROR;
                    break;
                }
                size_t grown = std::max<size_t>(output.size() * 2, 4096);
                output.resize(std::min<size_t>(grown, maxOutput));
            }
            stream.next_out = output.data() + produced;
            stream.avail_out = static_cast<uInt>(output.size() - produced);
            result = inflate(&stream, Z_NO_FLUSH);
            produced = output.size() - stream.avail_out;
            // No progress with input left means the stream is damaged; no
            // input left before its end means it is truncated.
            if (result == Z_BUF_ERROR)
                result = stream.avail_in == 0 ? Z_DATA_ERROR : Z_BUF_ERROR;
        }
    } catch (const std::bad_alloc&) {
        result = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    if (result == Z_NEED_DICT)
        result = Z_DATA_ERROR;
    output.resize(produced);
    if (result != Z_STREAM_END) {
        output.clear();
        return result == Z_OK ? Z_DATA_ERROR : result;
    }
    return ZLIB_OK;
}

// ---------------------------------------------------------------------------
// gzip files

namespace {

// Whether the mode is a plain write mode ("w", "wb", "wb9", "w6b"), and its
// level. Any other mode (reading, appending, a strategy, transparent
// writing) goes to zlib's own gzip stream.
bool PlainWriteLevel(const CString& mode, int& level)
{
    level = Z_DEFAULT_COMPRESSION;
    bool bWrite = false;
    for (int i = 0; i < mode.GetLength(); ++i) {
        const char c = mode[i];
        if (c == 'w' && !bWrite)
            bWrite = true;
        else if (c >= '0' && c <= '9')
            level = c - '0';
        else if (c != 'b')
            return false;
    }
    return bWrite;
}

} // namespace

struct CGzFile::Writer
{
    std::FILE* file = nullptr;
    z_stream* stream = nullptr;
    int level = 0;
    bool bFailed = false;
    Bytef out[16384];

    // Compresses what the stream holds with the flush, writing out each
    // full buffer; false on an error of zlib or the file.
    bool Pump(int flush)
    {
        int result = Z_OK;
        do {
            stream->next_out = out;
            stream->avail_out = sizeof out;
            result = deflate(stream, flush);
            if (result == Z_STREAM_ERROR)
                return false;
            const size_t made = sizeof out - stream->avail_out;
            if (made > 0 && std::fwrite(out, 1, made, file) != made)
                return false;
        } while (stream->avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    }
};

CGzFile::~CGzFile()
{
    Close();
}

BOOL CGzFile::Open(const CString& path, LPCTSTR mode)
{
    Close();
    // A file written is the path as written.
    const CString modeText(mode ? mode : "");
    const bool writing = modeText.FindOneOf("wa") >= 0;
    const CString system = writing ? SystemPath::ToSystemTarget(path) : SystemPath::ToSystem(path);
    int level = Z_DEFAULT_COMPRESSION;
    if (PlainWriteLevel(modeText, level)) {
        int result = Z_OK;
        z_stream* stream = KeptDeflates().Take(level, kGzipWindowBits, result);
        if (!stream)
            return FALSE;
        std::FILE* file = std::fopen(static_cast<LPCTSTR>(system), "wb");
        if (!file) {
            KeptDeflates().Give(stream, level, kGzipWindowBits, true);
            return FALSE;
        }
        m_pWriter = new Writer;
        m_pWriter->file = file;
        m_pWriter->stream = stream;
        m_pWriter->level = level;
        return TRUE;
    }
    m_file = gzopen(static_cast<LPCTSTR>(system), mode);
    return m_file != nullptr;
}

int CGzFile::Read(void* buffer, unsigned length)
{
    if (!m_file)
        return -1;
    int count = gzread(static_cast<gzFile>(m_file), buffer, length);
    if (count < 0)
        return -1;
    if (count == 0) {
        // The end of the data, or a stream that stops before its end.
        int error = Z_OK;
        gzerror(static_cast<gzFile>(m_file), &error);
        if (error != Z_OK && error != Z_STREAM_END)
            return -1;
    }
    return count;
}

int CGzFile::Write(const void* buffer, unsigned length)
{
    if (m_pWriter) {
        if (length == 0 || m_pWriter->bFailed)
            return 0;
        m_pWriter->stream->next_in = static_cast<Bytef*>(const_cast<void*>(buffer));
        m_pWriter->stream->avail_in = length;
        if (!m_pWriter->Pump(Z_NO_FLUSH)) {
            m_pWriter->bFailed = true;
            return 0;
        }
        return static_cast<int>(length);
    }
    if (!m_file)
        return 0;
    if (length == 0)
        return 0;
    return gzwrite(static_cast<gzFile>(m_file), buffer, length);
}

int CGzFile::Close()
{
    if (m_pWriter) {
        const std::unique_ptr<Writer> writer(m_pWriter);
        m_pWriter = nullptr;
        writer->stream->next_in = nullptr;
        writer->stream->avail_in = 0;
        bool bWritten = !writer->bFailed && writer->Pump(Z_FINISH);
        KeptDeflates().Give(writer->stream, writer->level, kGzipWindowBits, bWritten);
        bWritten = std::fclose(writer->file) == 0 && bWritten;
        return bWritten ? ZLIB_OK : Z_ERRNO;
    }
    if (!m_file)
        return ZLIB_OK;
    int result = gzclose(static_cast<gzFile>(m_file));
    m_file = nullptr;
    return result;
}
