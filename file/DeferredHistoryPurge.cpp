#include "file/DeferredHistoryPurge.h"

#include "common/RunReport.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeWVByFrame.h"
#include "model/ShapeGroup.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"

#include <unordered_map>

namespace {

thread_local CDeferredHistoryPurge* t_pDeferral = nullptr;

using VertexUses = std::unordered_map<const CVertexParent*, int>;

// The per-frame vertices that the shape's deletion deletes, each of which
// lets go of its vertex parent: those the shape holds itself (its outline,
// its simplified outline and its stroke outline), its group members' and
// its skeleton's bones'. A shape that shows another's vertices (a symbol's
// drawing) holds none of them.
void CountVertices(const CTypedPtrArray<CObArray, CVertexByFrame*>& vertices, VertexUses& uses)
{
    for (int i = 0; i < vertices.GetSize(); ++i) {
        if (const CVertexByFrame* pVertex = vertices.GetAt(i); pVertex && pVertex->GetVertexParent())
            ++uses[pVertex->GetVertexParent()];
    }
}

void CountVertexUses(const ShapeByFrame* pShape, VertexUses& uses);

void CountBones(const CSkeleton* pSkeleton, VertexUses& uses)
{
    if (!pSkeleton)
        return;
    for (int i = 0; i < pSkeleton->GetBoneCount(); ++i)
        CountVertexUses(pSkeleton->GetBone(i), uses);
}

void CountVertexUses(const ShapeByFrame* pShape, VertexUses& uses)
{
    if (!pShape)
        return;
    if (const auto* pGroup = dynamic_cast<const CShapeGroup*>(pShape)) {
        for (int i = 0; i < pGroup->m_Members.GetSize(); ++i)
            CountVertexUses(pGroup->m_Members.GetAt(i), uses);
        CountBones(pGroup->m_pSkeleton, uses);
    }
    if (const auto* pOutline = dynamic_cast<const ShapeWVByFrame*>(pShape)) {
        CountVertices(pOutline->m_Vertices, uses);
        CountVertices(pOutline->m_SimplifiedVertices, uses);
    }
    if (const auto* pSided = dynamic_cast<const NSidedByFrame*>(pShape)) {
        CountVertices(pSided->m_StrokeOutline, uses);
        CountBones(pSided->m_pSkeleton, uses);
    }
}

// What the end of the movie's history lets go of: the versions of its key
// frames other than the current ones (those that own their shapes) and its
// glyph holders' other states.
VertexUses HistoryVertexUses(const CZivMovie& movie)
{
    VertexUses uses;
    for (int f = 0; f < movie.m_KeyFrames.GetSize(); ++f) {
        const CKeyFrame* pFrame = movie.m_KeyFrames[f];
        if (!pFrame)
            continue;
        for (int m = 0; m < pFrame->GetModCount(); ++m) {
            const CModifiedFrame* pMod = pFrame->GetMod(m);
            if (!pMod || pMod == pFrame->GetCurrentMod() || !pMod->m_bOwnsShapes)
                continue;
            for (int i = 0; i < pMod->GetShapeCount(); ++i)
                CountVertexUses(pMod->GetShape(i), uses);
        }
    }
    for (int h = 0; h < movie.m_GlyphHolders.GetSize(); ++h) {
        const CGlyphHolder* pHolder = movie.m_GlyphHolders[h];
        if (!pHolder)
            continue;
        for (int s = 0; s < pHolder->GetStateCount(); ++s) {
            const CModifiedGlyph* pState = pHolder->GetState(s);
            if (pState && pState != pHolder->GetCurrentState())
                CountVertexUses(pState->GetShape(), uses);
        }
    }
    return uses;
}

} // namespace

CDeferredHistoryPurge::CDeferredHistoryPurge() : m_pOuter(t_pDeferral)
{
    t_pDeferral = this;
}

CDeferredHistoryPurge::~CDeferredHistoryPurge()
{
    PutBack();
    t_pDeferral = m_pOuter;
}

bool CDeferredHistoryPurge::SetAsideFor(CZivMovie& movie)
{
    if (!t_pDeferral)
        return false;
    t_pDeferral->SetAside(movie);
    return true;
}

void CDeferredHistoryPurge::SetAside(CZivMovie& movie)
{
    if (!m_Seen.insert(&movie).second)
        return;
    m_Movies.push_back(&movie);
    const VertexUses uses = HistoryVertexUses(movie);
    const QxSlotList<CShapeParent>* lists[] = {&movie.m_ShapeParents, &movie.m_BonesParents,
                                               &movie.m_SymbolGlyphParents};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            auto* pDefinition = DYNAMIC_DOWNCAST(ShapeWV, (*pList)[i]);
            if (!pDefinition)
                continue;
            auto pAside = std::make_unique<Aside>();
            pAside->pDefinition = pDefinition;
            const BOOL bGood = pDefinition->SetAsideUnusedVertexParents(uses, pAside->entries);
            m_Aside.push_back(std::move(pAside));
            if (!bGood) {
                QxRunReport().Tell(QxLoadText(2022), MB_OK, ReportSeverity::kError);
                return;
            }
        }
    }
}

void CDeferredHistoryPurge::PutBack()
{
    for (auto it = m_Aside.rbegin(); it != m_Aside.rend(); ++it)
        (*it)->pDefinition->PutBackVertexParents((*it)->entries);
    m_Aside.clear();
}

void CDeferredHistoryPurge::Commit()
{
    PutBack();
    // A count gone wrong was told as the movie was written.
    CRunReport silent(&QxSilentAsker(), false);
    CRunScope scope(silent);
    for (CZivMovie* pMovie : m_Movies)
        pMovie->PurgeUnusedVertexParents();
    m_Movies.clear();
    m_Seen.clear();
}
