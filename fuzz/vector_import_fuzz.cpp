// The SVG and EPS importers on any bytes: the first byte chooses the reader
// (even SVG, odd EPS), the rest is the file's content, imported into the
// key frame of a project of its own. Embedded pictures, pattern tiles
// (and the pictures of EPS images) go to a folder of the run's own, emptied
// after each input.
#include "common/Globals.h"
#include "fuzz/RunFolder.h"
#include "import/vector/ImportEps.h"
#include "import/vector/ImportSvg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const QxFuzzRunFolder& RunFolder()
{
    static const QxFuzzRunFolder folder("vector-fuzz");
    return folder;
}

const std::string& Folder()
{
    return RunFolder().Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CZivProject project;
    auto* pMovie = new CZivMovie;
    pMovie->SetDocument(&project);
    project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
    QxSetProject(&project);
    pMovie->AppendNewKeyFrame();
    if (CKeyFrame* pFrame = pMovie->GetCurrentKeyFrame()) {
        std::unique_ptr<CImportSvg> pImport;
        if (data[0] & 1)
            pImport = std::make_unique<CImportEps>(project, *pMovie, *pFrame, (Folder() + "/fuzz.eps").c_str());
        else
            pImport = std::make_unique<CImportSvg>(project, *pMovie, *pFrame, (Folder() + "/fuzz.svg").c_str());
        pImport->ImportText(text);
    }
    QxSetProject(nullptr);
    pMovie->DeleteContents();
    delete pMovie;
    // The pictures and pattern tiles an input wrote beside the file go with
    // it, so that the folder does not grow from one input to the next.
    RunFolder().Empty();
    return 0;
}
