// The document's checks over the movie tree: the main movie and the movies of
// the clips placed in it, for the features that decide the SWF version.
#include "app/KeptVersionFeatures.h"
#include "app/UrlSecurityDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivMovieScripts.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"

#include <functional>

namespace {

using MovieFeature = std::function<BOOL(const CZivMovie&)>;

void CheckTree(const CZivMovie* pMovie, BOOL& bFound, const MovieFeature& feature, bool bSkipComponents = false)
{
    bFound = WalkMovieTree(pMovie, feature, {.bSymbolGlyphs = true, .bSkipComponents = bSkipComponents}) ? 1 : 0;
}

} // namespace

void CZivDoc::TreeHasScriptActions(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasScriptActions);
}

void CZivDoc::TreeHasScriptActionsOutsideComponents(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasScriptActions, true);
}

void CZivDoc::TreeHasHtmlText(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasHtmlTextField);
}

void CZivDoc::TreeHasMotionScripts(const CZivMovie* pMovie, BOOL& bFound, int version) const
{
    CheckTree(pMovie, bFound, [version](const CZivMovie& movie) { return movie.HasParentWithValue(version); });
}

void CZivDoc::TreeHasVersion8Effects(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasFilterBlendOrCaching);
}

void CZivDoc::TreeHasVersion10Filters(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasVersion10Filter);
}

void CZivDoc::TreeHasVersion10MotionScripts(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasVersion10MotionScript);
}

void CZivDoc::TreeHasImageButtons(const CZivMovie* pMovie, BOOL& bFound) const
{
    if (WalkMovieTree(pMovie, [](const CZivMovie& movie) { return movie.HasImageButtons() != 0; },
                      {.bSymbolGlyphs = false}))
        bFound = 1;
}

void CZivDoc::TreeHasVersion6Components(const CZivMovie* pMovie, BOOL& bFound)
{
    CheckTree(pMovie, bFound, &CZivMovie::HasVersion6Component);
    if (bFound)
        m_bIncludeVersion6Components = 1;
}

void CZivDoc::TreeHasVersion9Features(const CZivMovie* pMovie, BOOL& bComponent, BOOL& bAnimatedGif,
                                      BOOL& bImported3D, BOOL& bMotionScript) const
{
    WalkMovieTree(pMovie, [&](const CZivMovie& movie) {
        return movie.FindVersion9Feature(bComponent, bAnimatedGif, bImported3D, bMotionScript);
    });
}

void CZivDoc::TreeHasVersion10ComponentSkins(const CZivMovie* pMovie, BOOL& bFound)
{
    CheckTree(pMovie, bFound, &CZivMovie::HasVersion10ComponentSkin);
}

void CZivDoc::TreeHasEmbeddedFonts(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasTextFieldWithFont);
}

void CZivDoc::TreeHasVideo(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasVideoObject);
}

BOOL CZivDoc::TreeHasExternalUrls(const CZivMovie* pMovie) const
{
    // The address actions of the key frames and objects, and any kind of
    // object that loads from the web by itself.
    const MovieFeature feature = [](const CZivMovie& movie) {
        if (movie.HasWebLinks())
            return TRUE;
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* p = movie.GetShapeParent(i); p && p->HasExternalUrls())
                return TRUE;
        return FALSE;
    };
    return WalkMovieTree(pMovie, feature, {.bSymbolGlyphs = false});
}

namespace {

// The features kept for one export of one document: valid while that
// export's session is the writer's and no trial compile of the scripts
// (which begins a file of its own) is running.
struct KeptFeatures
{
    const CZivDoc* pDoc = nullptr;
    const CSwfExportSession* pSession = nullptr;
    CZivDoc::VersionFeatures features;
};
KeptFeatures g_Kept;

const CSwfExportSession* SessionOf(const CZivDoc& doc)
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc);
    return pWriter && pWriter->HasSession() ? &pWriter->Session() : nullptr;
}

// The features kept for the document as its writer is now, or null.
KeptFeatures* KeptFor(const CZivDoc& doc)
{
    if (g_Kept.pDoc != &doc || QxIsScriptProbeRunning())
        return nullptr;
    return SessionOf(doc) == g_Kept.pSession ? &g_Kept : nullptr;
}

// Adds what one movie of the tree has to the features found in the movies
// before it. A feature once found is not asked of the movies after.
void AddVersionFeatures(const CZivMovie& movie, CZivDoc::VersionFeatures& f)
{
    const auto ask = [](BOOL& flag, const auto& has) {
        if (!flag && has())
            flag = 1;
    };
    ask(f.bVersion10Filter, [&] { return movie.HasVersion10Filter(); });
    ask(f.bVersion10ComponentSkin, [&] { return movie.HasVersion10ComponentSkin(); });
    ask(f.bVersion10MotionScript, [&] { return movie.HasVersion10MotionScript(); });
    if (!(f.bVersion9Component || f.bAnimatedGif || f.bImported3D || f.bVersion9MotionScript))
        movie.FindVersion9Feature(f.bVersion9Component, f.bAnimatedGif, f.bImported3D, f.bVersion9MotionScript);
    ask(f.bVersion8MotionScript, [&] { return movie.HasParentWithValue(8); });
    ask(f.bVersion8Effects, [&] { return movie.HasFilterBlendOrCaching(); });
    ask(f.bHtmlText, [&] { return movie.HasHtmlTextField(); });
    ask(f.bVersion6MotionScript, [&] { return movie.HasParentWithValue(6); });
    ask(f.bEmbeddedFonts, [&] { return movie.HasTextFieldWithFont(); });
    ask(f.bVersion6Component, [&] { return movie.HasVersion6Component(); });
    ask(f.bVideo, [&] { return movie.HasVideoObject(); });
    ask(f.bScriptActions, [&] { return movie.HasScriptActions(); });
    ask(f.bImageButtons, [&] { return movie.HasImageButtons() != 0; });
}

// Ends a walk's features: the image buttons are looked for among the
// definitions' clips alone, when the whole tree has any.
void FinishVersionFeatures(const CZivDoc& doc, CZivDoc::VersionFeatures& f)
{
    f.bWalked = true;
    if (f.bImageButtons) {
        f.bImageButtons = 0;
        doc.TreeHasImageButtons(doc.GetMainMovie(), f.bImageButtons);
    }
}

} // namespace

void QxKeepVersionFeaturesForExport(const CZivDoc& doc)
{
    g_Kept = KeptFeatures();
    g_Kept.pSession = SessionOf(doc);
    if (g_Kept.pSession)
        g_Kept.pDoc = &doc;
}

void QxForgetKeptVersionFeatures()
{
    g_Kept = KeptFeatures();
}

void QxTidyTreeAndKeepVersionFeatures(CZivDoc& doc)
{
    QxForgetKeptVersionFeatures();
    // A movie's clean-up changes that movie alone, and the walk enters its
    // clips after it: each movie is asked once it is tidy, as a walk over
    // the tidied tree would ask it.
    CZivDoc::VersionFeatures features;
    WalkMovieTree(doc.GetMainMovie(), [&](CZivMovie& movie) {
        movie.CleanUpBeforeExport();
        AddVersionFeatures(movie, features);
    });
    // Kept only outside a file: a session left open holds its own answer.
    if (SessionOf(doc))
        return;
    FinishVersionFeatures(doc, features);
    g_Kept.pDoc = &doc;
    g_Kept.features = features;
}

const CZivDoc::VersionFeatures& CZivDoc::FindVersionFeatures(VersionFeatures& f) const
{
    if (f.bWalked)
        return f;
    KeptFeatures* pKept = KeptFor(*this);
    if (pKept && pKept->features.bWalked) {
        f = pKept->features;
        return f;
    }
    WalkMovieTree(m_pMainMovie, [&](const CZivMovie& movie) { AddVersionFeatures(movie, f); });
    FinishVersionFeatures(*this, f);
    if (pKept)
        pKept->features = f;
    return f;
}

// ---------------------------------------------------------------------------
// Library checks

void CZivDoc::LibraryHasSharedComponents(BOOL& bFound)
{
    bFound = 0;
    for (int i = 0; i < m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pMovie = m_LibMovieClips[i];
        if (pMovie && pMovie->m_bComponentMovie && pMovie->GetRefCount() > 1) {
            bFound = 1;
            m_bIncludeVersion8Components = 1;
            return;
        }
    }
}

void CZivDoc::LibraryHasSharedSlideShow(BOOL& bFound) const
{
    bFound = 0;
    for (int i = 0; i < m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pMovie = m_LibMovieClips[i];
        if (pMovie && pMovie->m_bComponentMovie && pMovie->m_ClassName == "ZC8_SlideShow"
            && pMovie->GetRefCount() > 1) {
            bFound = 1;
            return;
        }
    }
}

void CZivDoc::WarnExternalUrlsWithLocalSecurity(int version)
{
    // The answer is a preference: "don't display again" holds in later sessions.
    CZivApp* pApp = QxGetZivApp();
    if ((pApp && pApp->bDontAskLocalHttp) || version < 8 || m_nPlaybackSecurity != 0)
        return;
    if (!TreeHasExternalUrls(m_pMainMovie))
        return;
    CUrlSecurityDlg dialog;
    dialog.DoModal();
    if (pApp)
        pApp->bDontAskLocalHttp = dialog.m_bDontShowAgain ? 1 : 0;
}
