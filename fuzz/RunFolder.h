// A fuzz target's own folder under /tmp for what an input writes beside
// its file (pictures, pattern tiles), emptied after each input and removed
// with what is in it when the run ends.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

class QxFuzzRunFolder
{
public:
    // prefix: the folder's name before its random part ("vector-fuzz").
    explicit QxFuzzRunFolder(const char* prefix)
    {
        std::string name = std::string("/tmp/") + prefix + "-XXXXXX";
        // Without a folder of its own the run could not empty it after
        // each input: it stops.
        const char* made = mkdtemp(name.data());
        if (!made) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_path = made;
    }
    ~QxFuzzRunFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    QxFuzzRunFolder(const QxFuzzRunFolder&) = delete;
    QxFuzzRunFolder& operator=(const QxFuzzRunFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Removes what the last input wrote.
    void Empty() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, error))
            std::filesystem::remove_all(entry.path(), error);
    }

private:
    std::string m_path;
};
