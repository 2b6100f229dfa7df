// An output stream buffer that compresses what is written into a gzip file,
// so a compressed project is written in one pass through fixed buffers. Once
// a project fills its first buffer the compression runs on a worker thread
// while the next buffer is filled: the records are formatted and compressed
// at the same time. A project that fits in one buffer is compressed on the
// calling thread, without a thread started for it.
#pragma once

#include "platform/LineStreamBuf.h"
#include "platform/Zlib.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <streambuf>
#include <thread>

class CGzStreamBuf : public CLineStreamBuf
{
public:
    CGzStreamBuf(CGzFile& file, int size) : m_file(file), m_size(static_cast<size_t>(size))
    {
        // Written before they are read: no need to clear them.
        m_buffers[0].reset(new char[m_size]);
        setp(m_buffers[0].get(), m_buffers[0].get() + m_size);
    }
    ~CGzStreamBuf() override
    {
        sync();
        if (!m_worker.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_ready.notify_all();
        m_worker.join();
    }
    CGzStreamBuf(const CGzStreamBuf&) = delete;
    CGzStreamBuf& operator=(const CGzStreamBuf&) = delete;

protected:
    int_type overflow(int_type ch) override
    {
        if (!Hand())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    // Hands over what is buffered and waits until all of it is compressed.
    int sync() override
    {
        if (!m_worker.joinable()) {
            // Nothing was handed over yet: what is buffered is compressed here.
            const size_t count = static_cast<size_t>(pptr() - pbase());
            if (!m_failed && count > 0 && !Write(pbase(), count))
                m_failed = true;
            setp(pbase(), epptr());
            return m_failed ? -1 : 0;
        }
        if (!Hand())
            return -1;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_pending == nullptr; });
        return m_failed ? -1 : 0;
    }

private:
    bool Write(const char* data, size_t size)
    {
        return m_file.Write(data, static_cast<unsigned>(size)) == static_cast<int>(size);
    }

    // Gives the filled buffer to the worker (after the previous one is done)
    // and goes on in the other buffer. The worker and the other buffer are
    // made the first time.
    bool Hand()
    {
        if (!m_worker.joinable()) {
            if (m_failed)
                return false;
            m_buffers[1].reset(new char[m_size]);
            m_worker = std::thread([this] { Run(); });
        }
        const size_t count = static_cast<size_t>(pptr() - pbase());
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_pending == nullptr; });
        if (m_failed)
            return false;
        if (count > 0) {
            m_pending = pbase();
            m_pendingSize = count;
            m_current = 1 - m_current;
            lock.unlock();
            m_ready.notify_all();
        }
        char* next = m_buffers[m_current].get();
        setp(next, next + m_size);
        return true;
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_ready.wait(lock, [this] { return m_pending != nullptr || m_stop; });
            if (!m_pending)
                return;
            const char* data = m_pending;
            const size_t size = m_pendingSize;
            lock.unlock();
            const bool ok = Write(data, size);
            lock.lock();
            if (!ok)
                m_failed = true;
            m_pending = nullptr;
            m_ready.notify_all();
        }
    }

    CGzFile& m_file;
    const size_t m_size;
    std::unique_ptr<char[]> m_buffers[2];
    int m_current = 0;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    const char* m_pending = nullptr;
    size_t m_pendingSize = 0;
    bool m_stop = false;
    bool m_failed = false;
};
