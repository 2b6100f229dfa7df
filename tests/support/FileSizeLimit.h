// A full disk for a test: while a FileSizeLimit lives, no file of the
// process may grow past the size it was given, so a write past it fails as
// it does on a full disk (the signal that would end the process meanwhile
// is ignored).
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace qxtest {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_former);
        m_pFormerHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_former;
        limit.rlim_cur = bytes;
        EXPECT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_former);
        std::signal(SIGXFSZ, m_pFormerHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_former{};
    void (*m_pFormerHandler)(int) = nullptr;
};

} // namespace qxtest
