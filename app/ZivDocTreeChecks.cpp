// The document's checks over the movie tree: the main movie and the movies of
// the clips placed in it, for the features that decide the SWF version.
#include "actions/Action.h"
#include "app/UrlSecurityDlg.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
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

// Whether some object placed in a key frame of the movie has a definition with the feature.
BOOL AnyObject(const CZivMovie& movie, const ObjectFeature& feature)
{
    for (int f = 0; f < movie.GetKeyFrameCount(); ++f) {
        const CKeyFrame* pFrame = movie.m_KeyFrames[f];
        if (!pFrame)
            continue;
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            if (pShape && pShape->GetParentShape() && feature(*pShape->GetParentShape()))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL HasScriptAction(const CZivMovie& movie)
{
    for (int f = 0; f < movie.GetKeyFrameCount(); ++f) {
        const CKeyFrame* pFrame = movie.m_KeyFrames[f];
        for (int a = 0; pFrame && a < pFrame->GetActionCount(); ++a) {
            if (pFrame->GetAction(a) && pFrame->GetAction(a)->IsScript())
                return TRUE;
        }
    }
    return AnyObject(movie, [](const CShapeParent& parent) {
        for (int a = 0; a < parent.GetActionCount(); ++a) {
            if (parent.GetAction(a) && parent.GetAction(a)->IsScript())
                return TRUE;
        }
        return FALSE;
    });
}

} // namespace

void CZivDoc::TreeHasScriptActions(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, HasScriptAction);
}

void CZivDoc::TreeHasScriptActionsOutsideComponents(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, HasScriptAction, TRUE);
}

void CZivDoc::TreeHasHtmlText(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.IsTextField() && p.GetFieldHtml(); });
    });
}

void CZivDoc::TreeHasMotionScripts(const CZivMovie* pMovie, BOOL& bFound, int version) const
{
    CheckTree(pMovie, bFound, [version](const CZivMovie& movie) {
        return AnyObject(movie, [version](const CShapeParent& p) { return p.HasMotionScriptForVersion(version); });
    });
}

void CZivDoc::TreeHasVersion8Effects(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.HasFilterFlag() || p.GetBlendMode() > 1; });
    });
}

void CZivDoc::TreeHasVersion10Filters(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.HasFilterV10Flag(); });
    });
}

void CZivDoc::TreeHasVersion10MotionScripts(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.HasAS3MotionScriptForPlayer10(); });
    });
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
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.IsVersion6Component(); });
    });
    if (bFound)
        m_bIncludeVersion6Components = 1;
}

void CZivDoc::TreeHasVersion9Features(const CZivMovie* pMovie, BOOL& bComponent, BOOL& bAnimatedGif,
                                      BOOL& bImported3D, BOOL& bMotionScript) const
{
    std::set<const CZivMovie*> visited;
    const MovieFeature feature = [&](const CZivMovie& movie) {
        BOOL bAny = FALSE;
        const auto mark = [&bAny, &movie](BOOL& bOutput, const ObjectFeature& objectFeature) {
            if (AnyObject(movie, objectFeature)) {
                bOutput = 1;
                bAny = TRUE;
            }
        };
        mark(bComponent, [](const CShapeParent& p) { return p.IsVersion9Component(); });
        mark(bAnimatedGif, [](const CShapeParent& p) { return p.IsGifClipParent(); });
        mark(bImported3D, [](const CShapeParent& p) { return p.Is3DClipParent(); });
        mark(bMotionScript, [](const CShapeParent& p) { return p.HasAS3MotionScriptForPlayer9(); });
        return bAny;
    };
    WalkTree(pMovie, feature, FALSE, visited);
}

void CZivDoc::TreeHasVersion10ComponentSkins(const CZivMovie* pMovie, BOOL& bFound)
{
    CheckTree(pMovie, bFound, [this](const CZivMovie& movie) {
        return AnyObject(movie, [this](const CShapeParent& p) { return p.HasVersion10Skin(this); });
    });
}

void CZivDoc::TreeHasEmbeddedFonts(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.IsTextField() && p.GetFieldEmbedFlags() != 0; });
    });
}

void CZivDoc::TreeHasVideo(const CZivMovie* pMovie, BOOL& bFound) const
{
    CheckTree(pMovie, bFound, [](const CZivMovie& movie) {
        return AnyObject(movie, [](const CShapeParent& p) { return p.IsVideoClipParent(); });
    });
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
