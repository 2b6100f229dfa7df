// The metafile imports on any bytes: the EMF records (QX_METAFILE 0), a WMF
// file (1) or a DXF file turned into EMF records (2), into a key frame of a
// project of its own. Images that raster records hold go to a folder of the
// run's own.
#include "common/Globals.h"
#include "fuzz/RunFolder.h"
#include "import/vector/ImportEmf.h"
#include "import/vector/ImportWmf.h"
#include "import/vector/VectorImportEntry.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const QxFuzzRunFolder& RunFolder()
{
    static const QxFuzzRunFolder folder("metafile-fuzz");
    return folder;
}

const std::string& Folder()
{
    return RunFolder().Path();
}

std::string WriteInput(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = Folder() + "/input." + extension;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    CZivProject project;
    auto* pMovie = new CZivMovie;
    pMovie->SetDocument(&project);
    pMovie->AppendNewKeyFrame();
    project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
    QxSetProject(&project);
#if QX_METAFILE == 1
    CImportWmf(project, *pMovie, (Folder() + "/input.wmf").c_str(), Folder().c_str(), 1).ImportBytes(data, size);
#elif QX_METAFILE == 2
    // A damaged drawing is refused by throwing, which the import entry
    // takes back; anything else thrown is a finding.
    try {
        CImportEmf(project, *pMovie, WriteInput(data, size, "dxf").c_str(), Folder().c_str(), 1).Import();
    } catch (const QxImportFailure&) {
    }
#else
    CImportEmf(project, *pMovie, (Folder() + "/input.emf").c_str(), Folder().c_str(), 1).ImportMetafile(data, size);
#endif
    QxSetProject(nullptr);
    pMovie->DeleteContents();
    delete pMovie;
    // The images an input's raster records wrote go with it, so that the
    // folder does not grow from one input to the next.
    RunFolder().Empty();
    return 0;
}
