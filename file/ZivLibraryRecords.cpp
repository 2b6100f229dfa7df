// The document-level sections of a project stream that the symbol library
// and the fill editor's samples own.
#include "app/ZivDoc.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "panels/GradientSample.h"
#include "panels/SolidSample.h"
#include "text/fonts/ShapeFont.h"

void ZivWriteSamples(ZivOutStream& out, CZivDoc* pDoc, const std::function<void(const char*)>& progress)
{
    auto note = [&progress](const char* text) {
        if (progress)
            progress(text);
    };
    // Empty entries (counts of a file larger than its records) are left out.
    int solid = 0;
    int gradient = 0;
    for (int i = 0; i < pDoc->GetSolidSampleCount(); ++i)
        solid += DYNAMIC_DOWNCAST(CSolidSample, pDoc->GetSolidSample(i)) ? 1 : 0;
    for (int i = 0; i < pDoc->GetGradientSampleCount(); ++i)
        gradient += DYNAMIC_DOWNCAST(CGradientSample, pDoc->GetGradientSample(i)) ? 1 : 0;
    out.Line("$sam$");
    out.Item("$nss$", solid);
    out.Item("$ngs$", gradient);
    note("before saving colorsample  ");
    for (int i = 0; i < pDoc->GetSolidSampleCount(); ++i) {
        if (auto* pSample = DYNAMIC_DOWNCAST(CSolidSample, pDoc->GetSolidSample(i)))
            pSample->Save(out, pDoc);
    }
    note("before saving gradientsample  ");
    for (int i = 0; i < pDoc->GetGradientSampleCount(); ++i) {
        if (auto* pSample = DYNAMIC_DOWNCAST(CGradientSample, pDoc->GetGradientSample(i)))
            pSample->Save(out, pDoc);
    }
    out.Line("$esa$");
}

int ZivWriteLibrary(ZivOutStream& out, CZivDoc* pDoc)
{
    pDoc->m_nMovieSaveCounter = 0;
    if (!pDoc->SaveLibMovieClips(out) || !pDoc->SaveLibSounds(out) || !pDoc->SaveLibBitmaps(out)
        || !pDoc->SaveLibBinaries(out) || !pDoc->SaveLibFonts(out))
        return 0;
    return out.Good() ? 1 : 0;
}
