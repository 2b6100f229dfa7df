// Fuzz target of the HTML5 export: every input is opened as a project file
// into a new document (fuzz/ProjectFuzzInput.h); a project that opens is
// exported as an HTML5 page set with the CreateJS-based runtime and with the
// program's own one, each into a folder of the run's temporary folder that
// is emptied before every input.
#include "ProjectFuzzInput.h"

#include "html5/export/Html5Export.h"
#include "platform/UserFolders.h"

#include <system_error>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qxfuzz::InitializeProjectRun(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path folder = UserFolders::TempFolder().GetString();
    static const CString project = (folder / "fuzz.ziv").c_str();
    static qxfuzz::InputFile input;
    if (!input.Write(project, data, size))
        return 0;
    qxfuzz::OpenProjectInput(project, [&](CZivDoc& doc) {
        for (const bool bOwnRuntime : {false, true}) {
            const std::filesystem::path pages = folder / (bOwnRuntime ? "own" : "createjs");
            std::error_code ignored;
            std::filesystem::remove_all(pages, ignored);
            std::filesystem::create_directories(pages, ignored);
            doc.m_bHtml5OwnRuntime = bOwnRuntime;
            QxExportHtml5WebPage(doc, (pages / "page.html").c_str());
        }
    });
    return 0;
}
