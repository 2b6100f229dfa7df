// The document's checks over the movie tree: the main movie and the movies of
// the clips placed in it, for the features that decide the SWF version.
#include "actions/Action.h"
#include "app/ZivDoc.h"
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
BOOL WalkTree(const CZivMovie* pMovie, const MovieFeature& feature, BOOL bSkipComponents,
              std::set<const CZivMovie*>& visited)
{
    if (!pMovie || !visited.insert(pMovie).second)
        return FALSE;
    if (feature(*pMovie))
        return TRUE;
    const CTypedPtrArray<CObArray, CShapeParent*>* lists[] = {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = (*pList)[i];
            if (!pParent || (bSkipComponents && pParent->IsComponentDefinition()))
                continue;
            CZivMovie* pClip = pParent->GetClipMovie();
            if (pClip && pClip != pMovie && WalkTree(pClip, feature, bSkipComponents, visited))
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
