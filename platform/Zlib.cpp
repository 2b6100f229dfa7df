#include "platform/Zlib.h"

#include "platform/Cores.h"
#include "platform/SystemPath.h"

#include <zlib.h>


#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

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

// One block of a file compressed on several threads: its input, the 32 KB
// of input before it that primes the compressor, and what it became.
struct CGzBlock
{
    std::vector<Bytef> input;
    std::vector<Bytef> dictionary;
    bool bLast = false;
    std::vector<Bytef> output;
    uLong crc = 0;
    std::atomic<bool> bDone{false};
    bool bSound = false;   // read once bDone is set
};

namespace {

constexpr size_t kGzBlockSize = 128 * 1024;
constexpr size_t kGzDictionarySize = 32 * 1024;

// A raw deflate of the block at the level, ending on a byte boundary (a
// sync flush) so the next block's bytes follow on, or finishing the stream
// for the last one. Each thread keeps its compressor from block to block.
bool CompressBlock(CGzBlock& block, int level)
{
    struct Kept
    {
        z_stream stream{};
        int level = -2;
        bool bMade = false;
        ~Kept()
        {
            if (bMade)
                deflateEnd(&stream);
        }
    };
    thread_local Kept kept;
    if (kept.bMade && kept.level != level) {
        deflateEnd(&kept.stream);
        kept.bMade = false;
    }
    if (!kept.bMade) {
        kept.stream = z_stream{};
        if (deflateInit2(&kept.stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        kept.bMade = true;
        kept.level = level;
    } else if (deflateReset(&kept.stream) != Z_OK) {
        return false;
    }
    z_stream& stream = kept.stream;
    if (!block.dictionary.empty()
        && deflateSetDictionary(&stream, block.dictionary.data(), static_cast<uInt>(block.dictionary.size())) != Z_OK)
        return false;
    block.crc = crc32(0L, block.input.data(), static_cast<uInt>(block.input.size()));
    block.output.resize(deflateBound(&stream, static_cast<uLong>(block.input.size())) + 16);
    stream.next_in = block.input.data();
    stream.avail_in = static_cast<uInt>(block.input.size());
    stream.next_out = block.output.data();
    stream.avail_out = static_cast<uInt>(block.output.size());
    const int flush = block.bLast ? Z_FINISH : Z_SYNC_FLUSH;
    int result = Z_OK;
    do {
        if (stream.avail_out == 0) {
            const size_t made = block.output.size();
            block.output.resize(made * 2);
            stream.next_out = block.output.data() + made;
            stream.avail_out = static_cast<uInt>(block.output.size() - made);
        }
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            return false;
    } while (stream.avail_out == 0 || (block.bLast && result != Z_STREAM_END));
    block.output.resize(block.output.size() - stream.avail_out);
    return true;
}

} // namespace

// The blocks of one file handed to its threads, taken in order.
class CGzBlockPool
{
public:
    CGzBlockPool(int nThreads, int level) : m_level(level)
    {
        for (int i = 0; i < nThreads; ++i)
            m_threads.emplace_back([this] { Run(); });
    }
    ~CGzBlockPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_work.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    CGzBlockPool(const CGzBlockPool&) = delete;
    CGzBlockPool& operator=(const CGzBlockPool&) = delete;

    int GetThreadCount() const { return static_cast<int>(m_threads.size()); }

    void Add(const std::shared_ptr<CGzBlock>& pBlock)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(pBlock);
        }
        m_work.notify_one();
    }

    void WaitFor(const CGzBlock& block)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&block] { return block.bDone.load(); });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_bStop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const std::shared_ptr<CGzBlock> pBlock = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            bool bSound = false;
            try {
                bSound = CompressBlock(*pBlock, m_level);
            } catch (const std::bad_alloc&) {
                bSound = false;
            }
            lock.lock();
            pBlock->bSound = bSound;
            pBlock->bDone = true;
            m_done.notify_all();
        }
    }

    const int m_level;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<CGzBlock>> m_queue;
    bool m_bStop = false;
};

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

    // --- compressing in blocks on several threads
    int nThreads = 1;
    bool bBlocks = false;             // the gzip header is written, blocks follow
    std::unique_ptr<CGzBlockPool> pPool;
    std::shared_ptr<CGzBlock> pFilling;
    std::deque<std::shared_ptr<CGzBlock>> inFlight;
    uLong crc = 0;
    uLong total = 0;

    bool WriteBytes(const void* data, size_t size) { return size == 0 || std::fwrite(data, 1, size, file) == size; }

    // The gzip header as zlib writes it: no name, no time, the system Unix.
    bool StartBlocks()
    {
        static const Bytef header[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
        Bytef written[10];
        std::memcpy(written, header, sizeof header);
        written[8] = level == 9 ? 2 : level == 1 ? 4 : 0;
        bBlocks = true;
        pFilling = std::make_shared<CGzBlock>();
        pFilling->input.reserve(kGzBlockSize);
        return WriteBytes(written, sizeof written);
    }

    // Writes the oldest block once done.
    bool WriteOldest()
    {
        const std::shared_ptr<CGzBlock> pBlock = inFlight.front();
        inFlight.pop_front();
        if (pPool)
            pPool->WaitFor(*pBlock);
        if (!pBlock->bSound)
            return false;
        crc = crc32_combine(crc, pBlock->crc, static_cast<z_off_t>(pBlock->input.size()));
        total += static_cast<uLong>(pBlock->input.size());
        return WriteBytes(pBlock->output.data(), pBlock->output.size());
    }

    // Hands the filled block over and starts the next, primed with the end
    // of this one. No more blocks wait than twice the threads.
    bool HandBlock(bool bLast)
    {
        const std::shared_ptr<CGzBlock> pBlock = pFilling;
        pBlock->bLast = bLast;
        if (!bLast) {
            pFilling = std::make_shared<CGzBlock>();
            pFilling->input.reserve(kGzBlockSize);
            const size_t keep = std::min(kGzDictionarySize, pBlock->input.size());
            pFilling->dictionary.assign(pBlock->input.end() - static_cast<std::ptrdiff_t>(keep), pBlock->input.end());
        } else {
            pFilling.reset();
        }
        // The first block of a file that fits in one is compressed here.
        if (!pPool && !bLast)
            pPool = std::make_unique<CGzBlockPool>(nThreads, level);
        inFlight.push_back(pBlock);
        if (pPool)
            pPool->Add(pBlock);
        else {
            try {
                pBlock->bSound = CompressBlock(*pBlock, level);
            } catch (const std::bad_alloc&) {
                pBlock->bSound = false;
            }
            pBlock->bDone = true;
        }
        while (!inFlight.empty() && (inFlight.size() > 2 * static_cast<size_t>(nThreads) || inFlight.front()->bDone))
            if (!WriteOldest())
                return false;
        return true;
    }

    bool AddBlocks(const Bytef* data, size_t size)
    {
        while (size > 0) {
            const size_t room = kGzBlockSize - pFilling->input.size();
            const size_t take = std::min(room, size);
            pFilling->input.insert(pFilling->input.end(), data, data + take);
            data += take;
            size -= take;
            if (pFilling->input.size() == kGzBlockSize && !HandBlock(false))
                return false;
        }
        return true;
    }

    // The last block, every block written in order, and the trailer: the
    // check sum of the whole and its length.
    bool FinishBlocks()
    {
        if (!HandBlock(true))
            return false;
        while (!inFlight.empty())
            if (!WriteOldest())
                return false;
        Bytef trailer[8];
        for (int i = 0; i < 4; ++i) {
            trailer[i] = static_cast<Bytef>(crc >> (8 * i));
            trailer[4 + i] = static_cast<Bytef>(total >> (8 * i));
        }
        return WriteBytes(trailer, sizeof trailer);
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

void CGzFile::SetWriteThreads(int nThreads)
{
    if (!m_pWriter || m_pWriter->bBlocks)
        return;
    if (nThreads <= 0)
        nThreads = QxUsableCores();
    m_pWriter->nThreads = std::min(nThreads, 64);
}

int CGzFile::Write(const void* buffer, unsigned length)
{
    if (m_pWriter) {
        if (length == 0 || m_pWriter->bFailed)
            return 0;
        if (m_pWriter->nThreads > 1) {
            if ((!m_pWriter->bBlocks && !m_pWriter->StartBlocks())
                || !m_pWriter->AddBlocks(static_cast<const Bytef*>(buffer), length)) {
                m_pWriter->bFailed = true;
                return 0;
            }
            return static_cast<int>(length);
        }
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
        bool bWritten = false;
        if (writer->nThreads > 1)
            bWritten = !writer->bFailed && (writer->bBlocks || writer->StartBlocks()) && writer->FinishBlocks();
        else
            bWritten = !writer->bFailed && writer->Pump(Z_FINISH);
        writer->pPool.reset();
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
