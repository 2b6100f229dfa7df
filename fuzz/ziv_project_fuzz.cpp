// Fuzz target of a project's whole way through the program: every input is
// opened as a project file into a new document; a project that opens is
// saved to another file and exported as a SWF file, both in the run's
// temporary folder. It runs as the tests do (fuzz/ProjectFuzzInput.h): an
// unknown tag is read past and a missing file stays missing.
#include "ProjectFuzzInput.h"

#include "platform/SafeFile.h"
#include "platform/UserFolders.h"

namespace {

struct Paths
{
    CString project, saved, swf;

    Paths()
    {
        const CString folder = UserFolders::TempFolder();
        project = folder + "/fuzz.ziv";
        saved = folder + "/fuzz-saved.ziv";
        swf = folder + "/fuzz.swf";
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qxfuzz::InitializeProjectRun(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Paths paths;
    static qxfuzz::InputFile input;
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
    // A compressed input is saved compressed and a plain one plain, as the
    // user's choice would have it: both ways of writing a project are tried,
    // and the inputs most mutations make (plain text) are not compressed at
    // the highest level for every run.
    qxfuzz::OpenProjectInput(paths.project, [&](CZivDoc& doc) {
        doc.m_bSaveCompressed = size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
        bOutputsWritten = true;
        doc.OnSaveDocument(paths.saved);
        doc.ExportSwf(paths.swf, TRUE, TRUE, FALSE);
    });
    return 0;
}
