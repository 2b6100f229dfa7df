// Fuzz target of a project's whole way through the program: every input is
// opened as a project file into a new document; a project that opens is
// saved to another file and exported as a SWF file, both in the run's
// temporary folder. Message boxes are answered without a window with their
// first button (an unknown tag is read past).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "file/ZivFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

namespace {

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Paths paths;
    {
        std::ofstream out;
        if (!SafeFile::OpenOutput(paths.project, out))
            return 0;
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A new document for every input, so that a finding replays alone.
    QxMainWindow() = QxMainWindowState();
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    if (doc->OnNewDocument() && doc->OpenProject(paths.project)) {
        doc->OnSaveDocument(paths.saved);
        doc->ExportSwf(paths.swf, TRUE, TRUE, FALSE);
    }
    QxSetDocument(nullptr);
    return 0;
}
