// What the fuzz targets that open a project from their input share: the
// run's own folders (settings and temporary files in a folder of this
// process, in memory where the system has one), a headless application,
// message boxes answered without a window with their first button, every
// dialog and file chooser cancelled without its window being built, the file
// each input is written to, and the new document each input opens.
#pragma once

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivFile.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/UnbuiltModalAnswer.h"

#include <QApplication>

#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qxfuzz {

// The folder the fuzzer started in: opening a project makes the project's
// folder the working folder, and the fuzzer's own paths may be relative.
inline std::filesystem::path& StartFolder()
{
    static std::filesystem::path start = std::filesystem::current_path();
    return start;
}

inline std::filesystem::path& HomeFolder()
{
    static std::filesystem::path home;
    return home;
}

inline void RemoveHomeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(HomeFolder(), ignored);
}

// The file each input is written to, kept open from one input to the next:
// an input is written over the former one from the start and the file cut
// to its length, so that the file is not looked up, emptied of all its pages
// and closed again for every input. A file that has lost its name since
// (replaced or removed) is let go and the path opened again.
class InputFile
{
public:
    bool Write(const CString& path, const uint8_t* data, size_t size)
    {
        struct stat st{};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || st.st_nlink == 0)) {
            ::close(m_fd);
            m_fd = -1;
        }
        if (m_fd < 0) {
            m_fd = ::open(path.GetString(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            st.st_size = 0;
        }
        if (m_fd < 0)
            return false;
        off_t offset = 0;
        while (size > 0) {
            const ssize_t n = ::pwrite(m_fd, data, size, offset);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            data += n;
            size -= static_cast<size_t>(n);
            offset += n;
        }
        // Only a former input longer than this one leaves bytes to cut.
        return size == 0 && (st.st_size <= offset || ::ftruncate(m_fd, offset) == 0);
    }

private:
    int m_fd = -1;
};

// The start of a run (LLVMFuzzerInitialize).
inline void InitializeProjectRun(int* argc, char*** argv)
{
    StartFolder();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // In memory where the system has such a folder: every input is written,
    // saved and exported there. The folder is the run's own temporary one,
    // so its saves are not forced to the disk.
    char shmTemplate[] = "/dev/shm/qxfuzz-XXXXXX";
    char folderTemplate[] = "/tmp/qxfuzz-XXXXXX";
    const char* home = mkdtemp(shmTemplate);
    if (!home)
        home = mkdtemp(folderTemplate);
    if (home) {
        HomeFolder() = home;
        for (const auto& [variable, sub] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
                                            std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"},
                                            std::pair{"TMPDIR", "tmp"}}) {
            std::filesystem::create_directories(HomeFolder() / sub);
            setenv(variable, (HomeFolder() / sub).c_str(), 1);
        }
        std::atexit(RemoveHomeFolder);
    }
    // Lives as long as the process: libFuzzer ends it with exit().
    new QApplication(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    QxSetUnbuiltModalAnswer(IDCANCEL);
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    // Compressed inputs expand to at most this much, so that one input
    // stays well under a second.
    CZivFile::s_nMaxExpandedSize = 4 << 20;
    CFileDialog::SetResponder([](CFileDialog&) { return static_cast<int>(IDCANCEL); });
}

// Opens the project file into a new document and, when it opens, hands it
// to work; then everything the input made goes, and the working folder is
// the start folder again.
template <class Work>
void OpenProjectInput(const CString& path, Work&& work)
{
    // A new document for every input, so that a finding replays alone.
    QxMainWindow() = QxMainWindowState();
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    if (doc->OnNewDocument() && doc->OpenProject(path))
        work(*doc);
    QxSetDocument(nullptr);
    doc.reset();
    // The windows of the dialogs the input opened, and the window system's
    // events about them, go as the event loop would take them: an input
    // leaves nothing behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::error_code ignored;
    std::filesystem::current_path(StartFolder(), ignored);
}

} // namespace qxfuzz
