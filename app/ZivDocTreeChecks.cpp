// The document's checks over the movie tree: the main movie and the movies of
// the clips placed in it, for the features that decide the SWF version.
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

// Overwrites bFound with 0 or 1 instead of adding to it, so an earlier result in the same variable
// is lost. The checks below differ only in the test they hand over.
void CheckTree(const CZivMovie* pMovie, BOOL& bFound, const MovieFeature& feature, bool bSkipComponents = false)
{
    bFound = WalkMovieTree(pMovie, feature, {.bSymbolGlyphs = true, .bSkipComponents = bSkipComponents}) ? 1 : 0;
}

} // namespace

void CZivDoc::TreeHasScriptActions(const CZivMovie* pMovie, BOOL& bFound) const
{
    // A pointer to a const member function fits MovieFeature, since std::function calls it on the
    // movie it is given.
    CheckTree(pMovie, bFound, &CZivMovie::HasScriptActions);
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

// Unlike the const checks, a hit also sets a document flag. A miss leaves that flag as it was, so
// a later call can't switch it off.
void CZivDoc::TreeHasVersion6Components(const CZivMovie* pMovie, BOOL& bFound)
{
    CheckTree(pMovie, bFound, &CZivMovie::HasVersion6Component);
    if (bFound)
        m_bIncludeVersion6Components = 1;
}

// The four answers come back through the references and the walk's own result is dropped. Nothing
// is reset here first, as CheckTree does with its single flag, so callers should pass in cleared
// variables.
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

// Walks without the symbol glyphs that CheckTree includes, and returns the result directly. Within
// a movie the links are tested first, and the objects are gone through only if there are none.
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

// ---------------------------------------------------------------------------
// Library checks

void CZivDoc::LibraryHasSharedSlideShow(BOOL& bFound) const
{
    // Cleared first, so an empty library gives 0. A matching clip counts only from a reference
    // count of 2 upwards.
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
    // These cheap tests come before the walk over the whole movie tree. Without an application
    // object the warning can still appear.
    if ((pApp && pApp->bDontAskLocalHttp) || version < 8 || m_nPlaybackSecurity != 0)
        return;
    if (!TreeHasExternalUrls(m_pMainMovie))
        return;
    CUrlSecurityDlg dialog;
    dialog.DoModal();
    // The box is read however the dialog was closed, as the result of DoModal is not looked at.
    if (pApp)
        pApp->bDontAskLocalHttp = dialog.m_bDontShowAgain ? 1 : 0;
}
