// The document-level sections of a project stream that the symbol library
// and the fill editor's samples own.
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/GradientSample.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/SolidSample.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/ShapeFont.h"

namespace {

// The library lists written into the project, in the order the project
// writer calls them; 1 when written, 0 at the first failure. Clips are
// "$mcl$" (buttons "$btl$") blocks closed by "$mcel$"; component clips are
// not written but take their component kind from their linkage name.
BOOL SaveLibMovieClips(ZivOutStream& out, CZivProjectFile* pDoc, CZivProject& project)
{
    // The clips are written as the main movie's library, whatever timeline
    // is open for editing; the open one is current again afterwards.
    CCurrentMovieSaver saver(pDoc);
    if (project.m_pMainMovieHolder)
        saver.SetMovie(project.m_pMainMovieHolder);
    int ok = 1;
    for (int i = 0; ok && i < project.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pMovie = project.m_LibMovieClips[i];
        if (!pMovie)
            continue;
        // Component clips are the program's, made anew with every document:
        // they leave no record, but take their kind from their class.
        if (pMovie->m_bComponentMovie) {
            CString linkage, className, baseClass;
            int order = 0;
            BOOL bExport = 0;
            pMovie->GetClassDetails(linkage, className, baseClass, order, bExport);
            if (const int kind = CZivProject::ComponentKindOfLinkage(linkage))
                pMovie->m_nComponentKind = kind;
            continue;
        }
        out.Line(pMovie->m_bButtonMovie ? "$btl$" : "$mcl$");
        // The content is written with the clip's timeline current, through
        // a holder of its own for the length of the write.
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        pHolder->SetIsButton(pMovie->m_bButtonMovie);
        pHolder->SetParentHolder(project.GetCurrentMovieHolder());
        ok = pMovie->SaveContent(out, pHolder);
        pHolder->Release();
        delete pHolder;
        if (ok)
            out.Line("$mcel$");
    }
    saver.Restore();
    return ok;
}

BOOL SaveLibSounds(ZivOutStream& out, CZivProjectFile* pDoc, const CZivProject& project)
{
    for (int i = 0; i < project.m_LibSounds.GetSize(); ++i) {
        if (project.m_LibSounds[i] && !project.m_LibSounds[i]->SaveLibrary(out, pDoc))
            return 0;
    }
    return 1;
}

BOOL SaveLibBitmaps(ZivOutStream& out, CZivProjectFile* pDoc, const CZivProject& project)
{
    for (int i = 0; i < project.m_LibBitmaps.GetSize(); ++i) {
        if (project.m_LibBitmaps[i] && !project.m_LibBitmaps[i]->SaveLibraryRecord(out, pDoc))
            return 0;
    }
    return 1;
}

BOOL SaveLibFonts(ZivOutStream& out, CZivProjectFile* pDoc, const CZivProject& project)
{
    for (int i = 0; i < project.m_LibFonts.GetSize(); ++i) {
        if (project.m_LibFonts[i] && !project.m_LibFonts[i]->SaveLibraryFont(out, pDoc, 1))
            return 0;
    }
    return 1;
}

BOOL SaveLibBinaries(ZivOutStream& out, CZivProjectFile* pDoc, const CZivProject& project)
{
    for (int i = 0; i < project.m_LibBinaries.GetSize(); ++i) {
        auto* pBinary = dynamic_cast<CSwfBinary*>(project.m_LibBinaries[i]);
        if (pBinary && !pBinary->Save(out, pDoc))
            return 0;
    }
    return 1;
}

} // namespace

BOOL ZivWriteLibMovieClips(ZivOutStream& out, CZivProjectFile* pDoc)
{
    return SaveLibMovieClips(out, pDoc, *QxProjectOf(pDoc));
}

BOOL ZivWriteLibBinaries(ZivOutStream& out, CZivProjectFile* pDoc)
{
    return SaveLibBinaries(out, pDoc, *QxProjectOf(pDoc));
}

void ZivWriteSamples(ZivOutStream& out, CZivProjectFile* pDoc, const std::function<void(const char*)>& progress)
{
    const CZivProject& project = *QxProjectOf(pDoc);
    auto note = [&progress](const char* text) {
        if (progress)
            progress(text);
    };
    // Empty entries (counts of a file larger than its records) are left out.
    int solid = 0;
    int gradient = 0;
    for (int i = 0; i < project.GetSolidSampleCount(); ++i)
        solid += DYNAMIC_DOWNCAST(CSolidSample, project.GetSolidSample(i)) ? 1 : 0;
    for (int i = 0; i < project.GetGradientSampleCount(); ++i)
        gradient += DYNAMIC_DOWNCAST(CGradientSample, project.GetGradientSample(i)) ? 1 : 0;
    out.Line("$sam$");
    out.Item("$nss$", solid);
    out.Item("$ngs$", gradient);
    note("before saving colorsample  ");
    for (int i = 0; i < project.GetSolidSampleCount(); ++i) {
        if (auto* pSample = DYNAMIC_DOWNCAST(CSolidSample, project.GetSolidSample(i)))
            pSample->Save(out, pDoc);
    }
    note("before saving gradientsample  ");
    for (int i = 0; i < project.GetGradientSampleCount(); ++i) {
        if (auto* pSample = DYNAMIC_DOWNCAST(CGradientSample, project.GetGradientSample(i)))
            pSample->Save(out, pDoc);
    }
    out.Line("$esa$");
}

int ZivWriteLibrary(ZivOutStream& out, CZivProjectFile* pDoc)
{
    CZivProject& project = *QxProjectOf(pDoc);
    project.m_nMovieSaveCounter = 0;
    if (!SaveLibMovieClips(out, pDoc, project) || !SaveLibSounds(out, pDoc, project)
        || !SaveLibBitmaps(out, pDoc, project) || !SaveLibBinaries(out, pDoc, project)
        || !SaveLibFonts(out, pDoc, project))
        return 0;
    return out.Good() ? 1 : 0;
}
