#include "platform/Zlib.h"

#include "platform/Cores.h"
#include "platform/SystemPath.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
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

int ZlibInflateAppend(const BYTE* source, ULONG sourceLength, std::vector<BYTE>& output, ULONG maxOutput)
{
    // The room for the whole data at once, not filled in before (a stream
    // expands at most 1032 times, so a short stream never takes the whole
    // limit).
    const size_t room = std::min<size_t>(maxOutput, static_cast<size_t>(sourceLength) * 1032 + 1024);
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[std::max<size_t>(room, 1)]);
    if (libdeflate_decompressor* pDecompressor = buffer ? libdeflate_alloc_decompressor() : nullptr) {
        size_t produced = 0;
        const libdeflate_result result =
            libdeflate_zlib_decompress(pDecompressor, source, sourceLength, buffer.get(), room, &produced);
        libdeflate_free_decompressor(pDecompressor);
        if (result == LIBDEFLATE_SUCCESS) {
            try {
                output.insert(output.end(), buffer.get(), buffer.get() + produced);
            } catch (const std::bad_alloc&) {
                return ZLIB_MEM_ERROR;
            }
            return ZLIB_OK;
        }
        if (result == LIBDEFLATE_INSUFFICIENT_SPACE && room >= maxOutput)
            return ZLIB_BUF_ERROR;
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
            return ZLIB_DATA_ERROR;
    }
    // Without the room (or past the bound above, which a stream never
    // passes), zlib's inflation with its output grown as needed.
    buffer.reset();
    std::vector<BYTE> data;
    const int result = ZlibInflate(source, sourceLength, data, maxOutput);
    if (result != ZLIB_OK)
        return result;
    try {
        output.insert(output.end(), data.begin(), data.end());
    } catch (const std::bad_alloc&) {
        return ZLIB_MEM_ERROR;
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

// One block of a stream compressed on several threads: its input, the 32
// KB of input before it that primes the compressor, and what it became.
struct CDeflateBlock
{
    std::vector<Bytef> input;
    std::vector<Bytef> dictionary;
    bool bLast = false;
    std::vector<Bytef> output;
    uLong check = 0;   // the CRC-32 or Adler-32 of the input
    std::atomic<bool> bDone{false};
    int result = Z_OK;   // read once bDone is set
};

namespace {

constexpr size_t kDictionarySize = 32 * 1024;

// Where the last block of a raw deflate stream starts and where its data
// ends, as bit offsets (the format packs bits from the low end of each
// byte). The stream is expanded into a scratch buffer, stopping at each
// block's end to look at the next block's first bit, the one that marks the
// last block. False for a stream that is damaged or does not end.
bool FindLastBlock(const Bytef* data, size_t size, size_t& lastStart, size_t& end)
{
    struct Kept
    {
        z_stream stream{};
        bool bMade = false;
        ~Kept()
        {
            if (bMade)
                inflateEnd(&stream);
        }
    };
    thread_local Kept kept;
    if (!kept.bMade) {
        kept.stream = z_stream{};
        if (inflateInit2(&kept.stream, -MAX_WBITS) != Z_OK)
            return false;
        kept.bMade = true;
    } else if (inflateReset(&kept.stream) != Z_OK) {
        return false;
    }
    z_stream& stream = kept.stream;
    thread_local std::vector<Bytef> scratch(64 * 1024);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    const auto bitAt = [&](size_t bit) { return bit < size * 8 && ((data[bit / 8] >> (bit % 8)) & 1) != 0; };
    // The first block starts the stream.
    bool bFound = bitAt(0), bEnd = false;
    lastStart = 0;
    for (;;) {
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        const uInt before = stream.avail_in;
        const int result = inflate(&stream, Z_BLOCK);
        if (result == Z_STREAM_END)
            return bFound && bEnd;
        if (result != Z_OK && result != Z_BUF_ERROR)
            return false;
        // Stopped at a block's end: the bits taken, less those of the last
        // byte not used yet.
        if (stream.data_type & 128) {
            const size_t bit = (size - stream.avail_in) * 8 - static_cast<size_t>(stream.data_type & 7);
            if (stream.data_type & 64) {
                end = bit;   // the last block's end
                bEnd = true;
            } else if (bitAt(bit)) {
                lastStart = bit;
                bFound = true;
            }
        } else if (stream.avail_in == before && stream.avail_out == scratch.size()) {
            return false;   // no progress: the stream stops short
        }
    }
}

// A raw deflate of a gzip block at the level by libdeflate, which at the
// same level compresses about three times as fast as zlib and a little
// smaller, but only whole buffers: each block stands on its own (not primed
// by the data before it). A block other than the last has its last-block
// mark cleared and an empty stored block added after its data (what zlib's
// sync flush writes), so that it ends on a byte boundary and the next
// block's bytes follow on as the same stream. zlib's best level, 9 (the
// project save's), is taken as libdeflate's 8: on project text that still
// makes files no larger than zlib's level 9 (4.42 MB against 4.49 for 38 MB
// of key frames, libdeflate's own 9 4.35), at 1.6 times the speed of its 9.
// Z_OK, or a failure.
int CompressGzipBlock(CDeflateBlock& block, int zlibLevel)
{
    const int level = zlibLevel == 9 ? 8 : zlibLevel;
    struct Kept
    {
        libdeflate_compressor* pCompressor = nullptr;
        int level = -2;
        ~Kept() { libdeflate_free_compressor(pCompressor); }
    };
    thread_local Kept kept;
    if (!kept.pCompressor || kept.level != level) {
        libdeflate_free_compressor(kept.pCompressor);
        kept.pCompressor = libdeflate_alloc_compressor(std::clamp(level, 0, 12));
        kept.level = level;
        if (!kept.pCompressor)
            return Z_MEM_ERROR;
    }
    const size_t size = block.input.size();
    block.check = crc32(0L, block.input.data(), static_cast<uInt>(size));
    block.output.resize(libdeflate_deflate_compress_bound(kept.pCompressor, size) + 8);
    const size_t made =
        libdeflate_deflate_compress(kept.pCompressor, block.input.data(), size, block.output.data(), block.output.size());
    if (made == 0)
        return Z_STREAM_ERROR;
    block.output.resize(made);
    if (block.bLast)
        return Z_OK;
    size_t lastStart = 0, end = 0;
    if (!FindLastBlock(block.output.data(), made, lastStart, end) || (end + 7) / 8 != made)
        return Z_STREAM_ERROR;
    block.output[lastStart / 8] &= static_cast<Bytef>(~(1u << (lastStart % 8)));
    // The stored block's three header bits (all 0) go after the data, in the
    // last byte's padding where they fit; its length 0 follows on the next
    // byte boundary.
    if (end % 8 != 0)
        block.output[end / 8] &= static_cast<Bytef>((1u << (end % 8)) - 1);
    if (made * 8 - end < 3)
        block.output.push_back(0);
    static const Bytef kEmptyStored[4] = {0x00, 0x00, 0xff, 0xff};
    block.output.insert(block.output.end(), kEmptyStored, kEmptyStored + 4);
    return Z_OK;
}

// A raw deflate of the block at the level, ending on a byte boundary (a
// sync flush) so the next block's bytes follow on, or finishing the stream
// for the last one. Each thread keeps its compressor from block to block.
// The blocks of a gzip file go through libdeflate; those of a zlib stream
// (a SWF body) through zlib, primed with the 32 KB before them. Z_OK, or
// zlib's failure.
int CompressBlock(CDeflateBlock& block, int level, bool bAdler)
{
    if (!bAdler)
        return CompressGzipBlock(block, level);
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
        const int made = deflateInit2(&kept.stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        if (made != Z_OK)
            return made;
        kept.bMade = true;
        kept.level = level;
    } else if (deflateReset(&kept.stream) != Z_OK) {
        return Z_STREAM_ERROR;
    }
    z_stream& stream = kept.stream;
    if (!block.dictionary.empty()
        && deflateSetDictionary(&stream, block.dictionary.data(), static_cast<uInt>(block.dictionary.size())) != Z_OK)
        return Z_STREAM_ERROR;
    const uInt size = static_cast<uInt>(block.input.size());
    block.check = bAdler ? adler32(1L, block.input.data(), size) : crc32(0L, block.input.data(), size);
    block.output.resize(deflateBound(&stream, static_cast<uLong>(block.input.size())) + 16);
    stream.next_in = block.input.data();
    stream.avail_in = size;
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
            return result;
    } while (stream.avail_out == 0 || (block.bLast && result != Z_STREAM_END));
    block.output.resize(block.output.size() - stream.avail_out);
    return Z_OK;
}

// CompressBlock with a failure to find memory as zlib's.
int CompressBlockOrMemoryError(CDeflateBlock& block, int level, bool bAdler)
{
    try {
        return CompressBlock(block, level, bAdler);
    } catch (const std::bad_alloc&) {
        return Z_MEM_ERROR;
    }
}

} // namespace

// The blocks of one stream handed to its threads, taken in order.
class CDeflateBlockPool
{
public:
    CDeflateBlockPool(int nThreads, int level, bool bAdler) : m_level(level), m_bAdler(bAdler)
    {
        for (int i = 0; i < nThreads; ++i)
            m_threads.emplace_back([this] { Run(); });
    }
    ~CDeflateBlockPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_work.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    CDeflateBlockPool(const CDeflateBlockPool&) = delete;
    CDeflateBlockPool& operator=(const CDeflateBlockPool&) = delete;

    void Add(const std::shared_ptr<CDeflateBlock>& pBlock)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(pBlock);
        }
        m_work.notify_one();
    }

    void WaitFor(const CDeflateBlock& block)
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
            const std::shared_ptr<CDeflateBlock> pBlock = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            const int result = CompressBlockOrMemoryError(*pBlock, m_level, m_bAdler);
            lock.lock();
            pBlock->result = result;
            pBlock->bDone = true;
            m_done.notify_all();
        }
    }

    const int m_level;
    const bool m_bAdler;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<CDeflateBlock>> m_queue;
    bool m_bStop = false;
};

// One deflate stream made of blocks of 128 KB compressed at once on several
// threads, each primed with the 32 KB before it, as parallel gzip tools do.
// The bytes depend on the level and the input only: every block but the
// last ends on a byte boundary, the last finishes the stream. Each block's
// bytes go to the output in order as they are done, with the check sum of
// the input (CRC-32 for gzip, Adler-32 for zlib) combined block by block.
// A stream that holds its first block compresses it last, when finished,
// so that its bytes (but for the 32 KB the second block is primed with) may
// be overwritten until then; its output comes last, marked as the first.
class CDeflateBlocks
{
public:
    using Output = std::function<bool(const std::vector<Bytef>& bytes, bool bFirst)>;

    // At most maxWaiting blocks are handed over and not yet written: Add
    // waits for the oldest beyond them.
    CDeflateBlocks(int level, int nThreads, size_t maxWaiting, bool bAdler, bool bHoldFirst, Output output)
        : m_level(level), m_nThreads(std::clamp(nThreads, 1, 64)), m_nMaxWaiting(std::max<size_t>(maxWaiting, 1)),
          m_bAdler(bAdler), m_bHoldFirst(bHoldFirst), m_output(std::move(output)), m_check(bAdler ? 1 : 0)
    {
    }
    ~CDeflateBlocks() { m_pPool.reset(); }
    CDeflateBlocks(const CDeflateBlocks&) = delete;
    CDeflateBlocks& operator=(const CDeflateBlocks&) = delete;

    // Z_OK, or the first failure: Z_MEM_ERROR, Z_STREAM_ERROR (a bad
    // level) or Z_ERRNO (the output refused the bytes).
    int Result() const { return m_result; }
    uLong Check() const { return m_check; }
    uLong Total() const { return m_total; }
    size_t InputSize() const { return m_nFillingStart + (m_pFilling ? m_pFilling->input.size() : 0); }

    bool Add(const Bytef* data, size_t size)
    {
        if (m_result != Z_OK)
            return false;
        try {
            if (!m_pFilling)
                m_pFilling = NewBlock();
            while (size > 0) {
                const size_t take = std::min(kZlibBlockSize - m_pFilling->input.size(), size);
                m_pFilling->input.insert(m_pFilling->input.end(), data, data + take);
                data += take;
                size -= take;
                if (m_pFilling->input.size() == kZlibBlockSize && !HandBlock(false))
                    return false;
            }
        } catch (const std::bad_alloc&) {
            return Fail(Z_MEM_ERROR);
        }
        return true;
    }

    // Overwrites input given before, from the offset; false, with nothing
    // changed, when some of it is compressed or being compressed.
    bool Overwrite(size_t offset, const Bytef* data, size_t size)
    {
        if (m_result != Z_OK || offset + size < offset)
            return false;
        std::vector<Bytef>* pInput = nullptr;
        size_t start = 0;
        if (m_pFilling && offset >= m_nFillingStart && offset + size <= InputSize()) {
            pInput = &m_pFilling->input;
            start = m_nFillingStart;
        } else if (m_pHeld && offset + size <= m_pHeld->input.size() - kDictionarySize) {
            pInput = &m_pHeld->input;
        }
        if (!pInput)
            return false;
        std::copy(data, data + size, pInput->begin() + static_cast<std::ptrdiff_t>(offset - start));
        return true;
    }

    // The last block and every block written in order.
    bool Finish()
    {
        if (m_result != Z_OK)
            return false;
        try {
            if (!m_pFilling)
                m_pFilling = NewBlock();
            if (m_pHeld)
                Pool(2).Add(m_pHeld);
            if (!HandBlock(true))
                return false;
            while (!m_inFlight.empty())
                if (!WriteOldest())
                    return false;
            if (m_pHeld) {
                const std::shared_ptr<CDeflateBlock> pHeld = std::move(m_pHeld);
                m_pPool->WaitFor(*pHeld);
                if (pHeld->result != Z_OK)
                    return Fail(pHeld->result);
                const uLong size = static_cast<uLong>(pHeld->input.size());
                m_check = m_bAdler ? adler32_combine(pHeld->check, m_check, static_cast<z_off_t>(m_total))
                                   : crc32_combine(pHeld->check, m_check, static_cast<z_off_t>(m_total));
                m_total += size;
                if (!m_output(pHeld->output, true))
                    return Fail(Z_ERRNO);
            }
        } catch (const std::bad_alloc&) {
            return Fail(Z_MEM_ERROR);
        }
        m_pPool.reset();
        return true;
    }

private:
    bool Fail(int result)
    {
        if (m_result == Z_OK)
            m_result = result;
        return false;
    }

    // The threads, made for the first block handed to them: at most
    // nThreads, fewer when the stream has no more blocks left.
    CDeflateBlockPool& Pool(int nThreads)
    {
        if (!m_pPool)
            m_pPool = std::make_unique<CDeflateBlockPool>(std::min(nThreads, m_nThreads), m_level, m_bAdler);
        return *m_pPool;
    }

    static std::shared_ptr<CDeflateBlock> NewBlock()
    {
        auto pBlock = std::make_shared<CDeflateBlock>();
        pBlock->input.reserve(kZlibBlockSize);
        return pBlock;
    }

    // Writes the oldest block once done.
    bool WriteOldest()
    {
        const std::shared_ptr<CDeflateBlock> pBlock = m_inFlight.front();
        m_inFlight.pop_front();
        if (m_pPool)
            m_pPool->WaitFor(*pBlock);
        if (pBlock->result != Z_OK)
            return Fail(pBlock->result);
        const z_off_t size = static_cast<z_off_t>(pBlock->input.size());
        m_check = m_bAdler ? adler32_combine(m_check, pBlock->check, size) : crc32_combine(m_check, pBlock->check, size);
        m_total += static_cast<uLong>(size);
        return m_output(pBlock->output, false) || Fail(Z_ERRNO);
    }

    // Hands the filled block over and starts the next, primed with the end
    // of this one where its compressor takes a dictionary (a zlib stream's;
    // a gzip file's blocks stand on their own).
    bool HandBlock(bool bLast)
    {
        const std::shared_ptr<CDeflateBlock> pBlock = std::move(m_pFilling);
        pBlock->bLast = bLast;
        if (!bLast) {
            m_pFilling = NewBlock();
            const size_t keep = m_bAdler ? std::min(kDictionarySize, pBlock->input.size()) : 0;
            m_pFilling->dictionary.assign(pBlock->input.end() - static_cast<std::ptrdiff_t>(keep), pBlock->input.end());
            m_nFillingStart += pBlock->input.size();
        }
        if (m_bHoldFirst && m_nHanded++ == 0 && !bLast) {
            m_pHeld = pBlock;
            return true;
        }
        m_inFlight.push_back(pBlock);
        // The one block of a stream that fits in one is compressed here; the
        // last two of a stream that held its first need no more threads.
        if (!m_pPool && bLast && !m_pHeld) {
            pBlock->result = CompressBlockOrMemoryError(*pBlock, m_level, m_bAdler);
            pBlock->bDone = true;
        } else {
            Pool(bLast ? 2 : m_nThreads).Add(pBlock);
        }
        while (!m_inFlight.empty()
               && (m_inFlight.size() > m_nMaxWaiting || m_inFlight.front()->bDone))
            if (!WriteOldest())
                return false;
        return true;
    }

    const int m_level;
    const int m_nThreads;
    const size_t m_nMaxWaiting;
    const bool m_bAdler;
    const bool m_bHoldFirst;
    const Output m_output;
    std::unique_ptr<CDeflateBlockPool> m_pPool;
    std::shared_ptr<CDeflateBlock> m_pFilling;
    std::shared_ptr<CDeflateBlock> m_pHeld;
    std::deque<std::shared_ptr<CDeflateBlock>> m_inFlight;
    size_t m_nFillingStart = 0;   // the input before the filling block
    size_t m_nHanded = 0;
    uLong m_check;
    uLong m_total = 0;
    int m_result = Z_OK;
};

// ---------------------------------------------------------------------------
// zlib streams compressed in blocks

namespace {

// The two bytes zlib starts a stream of the level with (a 32 KB window, no
// dictionary).
void ZlibHeader(int level, Bytef header[2])
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = 6;
    const unsigned levelFlags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned value = ((Z_DEFLATED + ((MAX_WBITS - 8) << 4)) << 8) | (levelFlags << 6);
    value += 31 - value % 31;
    header[0] = static_cast<Bytef>(value >> 8);
    header[1] = static_cast<Bytef>(value & 0xFF);
}

bool ValidLevel(int level)
{
    return level == Z_DEFAULT_COMPRESSION || (level >= 0 && level <= 9);
}

} // namespace

struct CZlibBlockStream::State
{
    std::vector<Bytef> out;   // the header, then the blocks after the first
    std::unique_ptr<CDeflateBlocks> pBlocks;
    int result = Z_OK;
};

CZlibBlockStream::CZlibBlockStream(int level, int nThreads) : m_pState(std::make_unique<State>())
{
    if (!ValidLevel(level)) {
        m_pState->result = Z_STREAM_ERROR;
        return;
    }
    if (nThreads <= 0)
        nThreads = QxUsableCores();
    std::vector<Bytef>& out = m_pState->out;
    out.resize(2);
    ZlibHeader(level, out.data());
    auto output = [&out](const std::vector<Bytef>& bytes, bool bFirst) {
        out.insert(bFirst ? out.begin() + 2 : out.end(), bytes.begin(), bytes.end());
        return true;
    };
    // The input is in the caller's memory as well; blocks wait in theirs
    // (up to 32 MB) so that the caller goes on while they compress.
    m_pState->pBlocks = std::make_unique<CDeflateBlocks>(level, nThreads, 256, true, true, output);
}

CZlibBlockStream::~CZlibBlockStream() = default;

bool CZlibBlockStream::Write(const BYTE* data, size_t size)
{
    return m_pState->result == Z_OK && m_pState->pBlocks->Add(data, size);
}

bool CZlibBlockStream::Overwrite(size_t offset, const BYTE* data, size_t size)
{
    return m_pState->result == Z_OK && m_pState->pBlocks->Overwrite(offset, data, size);
}

size_t CZlibBlockStream::GetInputSize() const
{
    return m_pState->pBlocks ? m_pState->pBlocks->InputSize() : 0;
}

int CZlibBlockStream::Finish(BYTE* dest, ULONG* destLength)
{
    State& state = *m_pState;
    if (state.result == Z_OK && !state.pBlocks->Finish())
        state.result = state.pBlocks->Result();
    if (state.result == Z_OK) {
        const uLong check = state.pBlocks->Check();
        try {
            for (int shift = 24; shift >= 0; shift -= 8)
                state.out.push_back(static_cast<Bytef>(check >> shift));
        } catch (const std::bad_alloc&) {
            state.result = Z_MEM_ERROR;
        }
    }
    if (state.result == Z_OK && state.out.size() > *destLength)
        state.result = Z_BUF_ERROR;
    if (state.result != Z_OK) {
        *destLength = 0;
        return state.result;
    }
    std::memcpy(dest, state.out.data(), state.out.size());
    *destLength = static_cast<ULONG>(state.out.size());
    state.result = Z_STREAM_ERROR;   // finished once
    return ZLIB_OK;
}

int ZlibCompressInBlocks(BYTE* dest, ULONG* destLength, const BYTE* source, size_t sourceLength, int level,
                         int nThreads)
{
    if (!dest || !destLength || (!source && sourceLength > 0))
        return ZLIB_STREAM_ERROR;
    CZlibBlockStream stream(level, nThreads);
    stream.Write(source, sourceLength);
    return stream.Finish(dest, destLength);
}

// ---------------------------------------------------------------------------
// gzip files written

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
    std::unique_ptr<CDeflateBlocks> pBlocks;   // once the gzip header is written

    bool WriteBytes(const void* data, size_t size) { return size == 0 || std::fwrite(data, 1, size, file) == size; }

    // The gzip header as zlib writes it: no name, no time, the system Unix.
    bool StartBlocks()
    {
        static const Bytef header[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
        Bytef written[10];
        std::memcpy(written, header, sizeof header);
        written[8] = level == 9 ? 2 : level == 1 ? 4 : 0;
        // No more blocks wait to be written than twice the threads.
        pBlocks = std::make_unique<CDeflateBlocks>(level, nThreads, 2 * static_cast<size_t>(nThreads), false, false,
                                                   [this](const std::vector<Bytef>& bytes, bool) {
                                                       return WriteBytes(bytes.data(), bytes.size());
                                                   });
        return WriteBytes(written, sizeof written);
    }

    bool AddBlocks(const Bytef* data, size_t size) { return pBlocks->Add(data, size); }

    // The last block, every block written in order, and the trailer: the
    // check sum of the whole and its length.
    bool FinishBlocks()
    {
        if (!pBlocks->Finish())
            return false;
        Bytef trailer[8];
        for (int i = 0; i < 4; ++i) {
            trailer[i] = static_cast<Bytef>(pBlocks->Check() >> (8 * i));
            trailer[4 + i] = static_cast<Bytef>(pBlocks->Total() >> (8 * i));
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
    if (!m_pWriter || m_pWriter->pBlocks)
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
            if ((!m_pWriter->pBlocks && !m_pWriter->StartBlocks())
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
            bWritten = !writer->bFailed && (writer->pBlocks || writer->StartBlocks()) && writer->FinishBlocks();
        else
            bWritten = !writer->bFailed && writer->Pump(Z_FINISH);
        writer->pBlocks.reset();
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
