// The stream buffer a plain project is written through: the lines go into
// the first of two large blocks; a full block is written to the file on a
// thread of its own while the records fill the other, so that formatting the
// records and writing the file overlap, and the file is written in a few
// large pieces instead of many small ones. A project that fits in one block
// is written on the calling thread, without a thread started for it.
#pragma once

#include "platform/LineStreamBuf.h"

#include <cstddef>
#include <memory>
#include <streambuf>
#include <system_error>
#include <thread>

class CZivWriteBehindBuf : public CLineStreamBuf
{
public:
    static constexpr size_t kBlockSize = 1 << 20;

    explicit CZivWriteBehindBuf(std::streambuf& target, size_t blockSize = kBlockSize);
    // Waits for a write still running; what is still buffered is written.
    ~CZivWriteBehindBuf() override;
    CZivWriteBehindBuf(const CZivWriteBehindBuf&) = delete;
    CZivWriteBehindBuf& operator=(const CZivWriteBehindBuf&) = delete;

    // Writes what is buffered, waits until every block is in the target and
    // flushes it: false when any of it could not be written. Nothing is
    // written to the target after it (the target may then go).
    bool Finish();
    // Waits for a write still running and drops what is buffered: the file
    // is being given up.
    void Drop();

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Waits for the block being written; false when its write failed.
    bool Wait();
    // Hands the filled block over to be written and goes on in the other.
    bool Hand();
    bool Put(const char* p, size_t count);

    std::streambuf& m_target;
    size_t m_nBlockSize;
    std::unique_ptr<char[]> m_pBlocks[2];
    int m_nCurrent = 0;
    std::thread m_writer;
    bool m_bWriteFailed = false;   // set by the writer, read after it is joined
    bool m_bFailed = false;
    bool m_bFinished = false;
};

inline CZivWriteBehindBuf::CZivWriteBehindBuf(std::streambuf& target, size_t blockSize)
    : m_target(target), m_nBlockSize(blockSize > 0 ? blockSize : kBlockSize)
{
    // Written before they are read: no need to clear them. The second block
    // is made when the first is handed over.
    m_pBlocks[0] = std::make_unique_for_overwrite<char[]>(m_nBlockSize);
    setp(m_pBlocks[0].get(), m_pBlocks[0].get() + m_nBlockSize);
}

inline CZivWriteBehindBuf::~CZivWriteBehindBuf()
{
    Finish();
}

inline bool CZivWriteBehindBuf::Put(const char* p, size_t count)
{
    return m_target.sputn(p, static_cast<std::streamsize>(count)) == static_cast<std::streamsize>(count);
}

inline bool CZivWriteBehindBuf::Wait()
{
    if (m_writer.joinable())
        m_writer.join();
    if (m_bWriteFailed)
        m_bFailed = true;
    return !m_bFailed;
}

inline bool CZivWriteBehindBuf::Hand()
{
    if (!Wait())
        return false;
    const size_t count = static_cast<size_t>(pptr() - pbase());
    if (count == 0)
        return true;
    const char* block = pbase();
    const int next = 1 - m_nCurrent;
    if (!m_pBlocks[next])
        m_pBlocks[next] = std::make_unique_for_overwrite<char[]>(m_nBlockSize);
    try {
        m_writer = std::thread([this, block, count] { m_bWriteFailed = !Put(block, count); });
    } catch (const std::system_error&) {
        // No thread to be had: the block is written here.
        if (!Put(block, count))
            m_bFailed = true;
    }
    m_nCurrent = next;
    setp(m_pBlocks[next].get(), m_pBlocks[next].get() + m_nBlockSize);
    return !m_bFailed;
}

inline CZivWriteBehindBuf::int_type CZivWriteBehindBuf::overflow(int_type ch)
{
    if (m_bFailed || m_bFinished || !Hand())
        return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

inline int CZivWriteBehindBuf::sync()
{
    return Finish() ? 0 : -1;
}

inline bool CZivWriteBehindBuf::Finish()
{
    // Once finished, the target is the caller's again (it may be gone).
    if (m_bFinished)
        return !m_bFailed;
    m_bFinished = true;
    if (!Wait())
        return false;
    const size_t count = static_cast<size_t>(pptr() - pbase());
    if (count > 0) {
        // The last block is written here: there is nothing left to overlap.
        if (!Put(pbase(), count))
            m_bFailed = true;
        setp(pbase(), epptr());
    }
    if (!m_bFailed && m_target.pubsync() != 0)
        m_bFailed = true;
    return !m_bFailed;
}

inline void CZivWriteBehindBuf::Drop()
{
    Wait();
    m_bFailed = true;
    m_bFinished = true;
    setp(pbase(), epptr());
}
