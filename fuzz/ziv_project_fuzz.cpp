// Fuzz target of a project's whole way through the program: every input is
// opened as a project file into a new document; a project that opens is
// saved to another file and exported as a SWF file, both in the run's
// temporary folder. It runs as the tests do: a headless application,
// settings and temporary files in a folder of this process, message boxes
// answered without a window with their first button (an unknown tag is read
// past), and every dialog and file chooser cancelled without its window
// being built (a missing file stays missing).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/UnbuiltModalAnswer.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "file/ZivFile.h"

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

namespace {

// The folder the fuzzer started in: opening a project makes the project's
// folder the working folder, and the fuzzer's own paths may be relative.
std::filesystem::path& StartFolder()
{
    static std::filesystem::path start = std::filesystem::current_path();
    return start;
}

std::filesystem::path& HomeFolder()
{
    static std::filesystem::path home;
    return home;
}

void RemoveHomeFolder()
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

struct Paths
{
    CString project, saved, swf;

    Paths()
    {
        SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
        // Compressed inputs expand to at most this much, so that one input
        // stays well under a second.
        CZivFile::s_nMaxExpandedSize = 4 << 20;
        const CString folder = UserFolders::TempFolder();
        project = folder + "/fuzz.ziv";
        saved = folder + "/fuzz-saved.ziv";
        swf = folder + "/fuzz.swf";
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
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
    CFileDialog::SetResponder([](CFileDialog&) { return static_cast<int>(IDCANCEL); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Paths paths;
    static InputFile input;
    // Each input saves and exports to files that do not exist yet, as the
    // first input did: no backup copy of the former input's project. Only
    // the save and the export write them: after an input that did not get
    // that far there is nothing to remove.
    static bool bOutputsWritten = true;
    if (bOutputsWritten) {
        SafeFile::Remove(paths.saved);
        SafeFile::Remove(paths.swf);
        bOutputsWritten = false;
    }
    if (!input.Write(paths.project, data, size))
        return 0;
    // A new document for every input, so that a finding replays alone.
    QxMainWindow() = QxMainWindowState();
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    // A compressed input is saved compressed and a plain one plain, as the
    // user's choice would have it: both ways of writing a project are tried,
    // and the inputs most mutations make (plain text) are not compressed at
    // the highest level for every run.
    if (doc->OnNewDocument() && doc->OpenProject(paths.project)) {
        doc->m_bSaveCompressed = size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
        bOutputsWritten = true;
        doc->OnSaveDocument(paths.saved);
        doc->ExportSwf(paths.swf, TRUE, TRUE, FALSE);
    }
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
    return 0;
}
