// An output stream buffer that compresses what is written into a gzip file,
// so a compressed project is written in one pass through fixed buffers. The
// compression runs on a worker thread while the next buffer is filled: the
// records are formatted and compressed at the same time.
#pragma once

#include "platform/Zlib.h"

#include <condition_variable>
#include <mutex>
#include <streambuf>
#include <thread>
#include <vector>

class CGzStreamBuf : public std::streambuf
{
public:
    CGzStreamBuf(CGzFile& file, int size) : m_file(file)
    {
        for (auto& b : m_buffers)
            b.resize(static_cast<size_t>(size));
        setp(m_buffers[0].data(), m_buffers[0].data() + m_buffers[0].size());
        m_worker = std::thread([this] { Run(); });
    }
    ~CGzStreamBuf() override
    {
        sync();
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
        if (!Hand())
            return -1;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_pending == nullptr; });
        return m_failed ? -1 : 0;
    }

private:
    // Gives the filled buffer to the worker (after the previous one is done)
    // and goes on in the other buffer.
    bool Hand()
    {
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
        std::vector<char>& next = m_buffers[m_current];
        setp(next.data(), next.data() + next.size());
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
            const bool ok = m_file.Write(data, static_cast<unsigned>(size)) == static_cast<int>(size);
            lock.lock();
            if (!ok)
                m_failed = true;
            m_pending = nullptr;
            m_ready.notify_all();
        }
    }

    CGzFile& m_file;
    std::vector<char> m_buffers[2];
    int m_current = 0;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    const char* m_pending = nullptr;
    size_t m_pendingSize = 0;
    bool m_stop = false;
    bool m_failed = false;
};
