// The document's checks over the movie tree: the main movie and the movies of
// the clips placed in it, for the features that decide the SWF version.
#include "app/UrlSecurityDlg.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <functional>
#include <set>

namespace {

using MovieFeature = std::function<BOOL(const CZivMovie&)>;
using ObjectFeature = std::function<BOOL(const CShapeParent&)>;

// Walks the movie and, depth first, the clip movies of its definitions and
// then of its symbol glyphs. A clip that shows the movie being examined, or a
// movie already visited (clips that hold each other), is not entered again.
// With bShapeParentsOnly the symbol glyphs are not entered.
BOOL WalkTree(const CZivMovie* pMovie, const MovieFeature& feature, BOOL bSkipComponents,
              std::set<const CZivMovie*>& visited, BOOL bShapeParentsOnly = FALSE)
{
    if (!pMovie || !visited.insert(pMovie).second)
        return FALSE;
    if (feature(*pMovie))
        return TRUE;
    const CTypedPtrArray<CObArray, CShapeParent*>* lists[] = {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents};
    for (const auto* pList : lists) {
        if (bShapeParentsOnly && pList == &pMovie->m_SymbolGlyphParents)
            break;
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = (*pList)[i];
            if (!pParent || (bSkipComponents && pParent->IsComponentDefinition()))
                continue;
            CZivMovie* pClip = pParent->GetClipMovie();
            if (pClip && pClip != pMovie && WalkTree(pClip, feature, bSkipComponents, visited, bShapeParentsOnly))
                return TRUE;
        }
    }
    return FALSE;
}

void CheckTree(const CZivMovie* pMovie, BOOL& bFound, const MovieFeature& feature, BOOL bSkipComponents = FALSE)
{
    std::set<const CZivMovie*> visited;
    bFound = WalkTree(pMovie, feature, bSkipComponents, visited) ? 1 : 0;
}

// Whether some definition of the movie's list has the feature.
BOOL AnyDefinition(const CZivMovie& movie, const ObjectFeature& feature)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        const CShapeParent* pParent = movie.GetShapeParent(i);
        if (pParent && feature(*pParent))
            return TRUE;
    }
    return FALSE;
}

} // namespace

void CZivDoc::TreeHasScriptActions(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasScriptActions);
}

void CZivDoc::TreeHasScriptActionsOutsideComponents(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, &CZivMovie::HasScriptActions, TRUE);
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
    std::set<const CZivMovie*> visited;
    const MovieFeature feature = [](const CZivMovie& movie) {
        return AnyDefinition(movie, [](const CShapeParent& p) { return p.IsImageButton(); });
    };
    if (WalkTree(pMovie, feature, FALSE, visited, TRUE))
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
    std::set<const CZivMovie*> visited;
    WalkTree(pMovie, [&](const CZivMovie& movie) {
        return movie.FindVersion9Feature(bComponent, bAnimatedGif, bImported3D, bMotionScript);
    }, FALSE, visited);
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
    std::set<const CZivMovie*> visited;
    const MovieFeature feature = [](const CZivMovie& movie) {
        return AnyDefinition(movie, [](const CShapeParent& p) { return p.HasExternalUrls(); });
    };
    return WalkTree(pMovie, feature, FALSE, visited, TRUE);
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
    if (QxApp().bHideUrlSecurityWarning || version < 8 || m_nPlaybackSecurity != 0)
        return;
    if (!TreeHasExternalUrls(m_pMainMovie))
        return;
    CUrlSecurityDlg dialog;
    dialog.DoModal();
    QxApp().bHideUrlSecurityWarning = dialog.m_bDontShowAgain ? 1 : 0;
}
