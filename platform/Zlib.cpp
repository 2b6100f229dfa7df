#include "platform/Zlib.h"

#include "platform/SystemPath.h"

#include <zlib.h>

#include <algorithm>
#include <new>

static_assert(ZLIB_OK == Z_OK && ZLIB_STREAM_END == Z_STREAM_END && ZLIB_DATA_ERROR == Z_DATA_ERROR
              && ZLIB_STREAM_ERROR == Z_STREAM_ERROR && ZLIB_MEM_ERROR == Z_MEM_ERROR
              && ZLIB_BUF_ERROR == Z_BUF_ERROR);

ULONG ZlibCompressBound(ULONG sourceLength)
{
    return static_cast<ULONG>(compressBound(sourceLength));
}

int ZlibCompress2(BYTE* dest, ULONG* destLength, const BYTE* source, ULONG sourceLength, int level)
{
    if (!dest || !destLength || (!source && sourceLength > 0))
        return ZLIB_STREAM_ERROR;
    uLongf length = *destLength;
    int result = compress2(dest, &length, source, sourceLength, level);
    *destLength = static_cast<ULONG>(length);
    return result;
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
    if (!m_file)
        return 0;
    if (length == 0)
        return 0;
    return gzwrite(static_cast<gzFile>(m_file), buffer, length);
}

int CGzFile::Close()
{
    if (!m_file)
        return ZLIB_OK;
    int result = gzclose(static_cast<gzFile>(m_file));
    m_file = nullptr;
    return result;
}
