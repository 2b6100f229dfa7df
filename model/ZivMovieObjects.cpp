// Questions about a movie's objects and single steps applied to all of them:
// nesting of clip movies, the object clipboard's references to a clip, the
// masked-layer marks, the frame spans of filtered objects, the conversion of
// stored rotation centres, effect stripping and the shared export ids of
// sounds and bitmaps.
#include "model/ZivMovie.h"

#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"

#include <vector>

namespace {

BOOL IsInstanceOfClip(const ShapeByFrame* pShape, const CZivMovie* pMovie)
{
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    return pParent && pParent->GetClipMovie() == pMovie;
}

// The definition carries an effect of any of its lists.
BOOL HasAnyEffect(const CShapeParent* pParent)
{
    return pParent->GetTransitionCount() > 0 || pParent->GetSpinRotateCount() > 0 ||
           pParent->GetMotionScriptCount() > 0 || pParent->Get3dEffectCount() > 0 ||
           pParent->GetFilterEffectCount() > 0 || pParent->GetFilterEffectV10Count() > 0 ||
           pParent->GetCssEffectCount() > 0 || pParent->GetTextillateEffectCount() > 0;
}

void DeleteAllEffects(CShapeParent* pParent)
{
    pParent->DeleteTransitions();
    pParent->DeleteSpinRotateEffects();
    pParent->DeleteMotionScripts();
    pParent->Delete3dEffects();
    pParent->DeleteFilterEffects();
    pParent->DeleteFilterEffectsV10();
    pParent->DeleteCssEffects();
    pParent->DeleteTextillateEffects();
}

// Calls visit(shape, definition) for every object of the key frames that
// has a definition.
template <class Visit>
void ForEachFrameObject(const CTypedPtrArray<CObArray, CKeyFrame*>& frames, Visit visit)
{
    for (int f = 0; f < frames.GetSize(); ++f) {
        const CKeyFrame* pFrame = frames[f];
        if (!pFrame)
            continue;
        for (int k = 0; k < pFrame->GetShapeCount(); ++k) {
            const ShapeByFrame* pShape = pFrame->GetShape(k);
            if (CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr)
                visit(*pShape, *pParent);
        }
    }
}

// Gives the export id to each asset of the file that has none yet.
template <class Asset>
void ShareExportId(const QxSlotList<Asset>& list, const CString& fileName, int exportId)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        Asset* pAsset = list[i];
        if (pAsset && pAsset->m_nExportId < 0 && pAsset->GetFileName() == fileName)
            pAsset->m_nExportId = exportId;
    }
}

} // namespace

void CZivMovie::FindNestedMovie(const CZivMovie* pMovie, int& bFound) const
{
    // Each movie of the tree is visited once, so clips that hold each other
    // (or themselves) end the walk.
    if (WalkMovieTree(this, [pMovie](const CZivMovie& movie) { return &movie == pMovie; }))
        bFound = 1;
}

int CZivMovie::IsMovieOnClipboard(const CZivMovie* pMovie) const
{
    if (!pMovie)
        return 0;
    for (int i = 0; i < m_CopiedShapes.GetSize(); ++i) {
        if (IsInstanceOfClip(m_CopiedShapes[i], pMovie))
            return 1;
    }
    for (int i = 0; i < m_FrameBuffer.GetSize(); ++i) {
        const CKeyFrame* pFrame = m_FrameBuffer[i];
        if (!pFrame)
            continue;
        for (int k = 0; k < pFrame->GetShapeCount(); ++k) {
            if (IsInstanceOfClip(pFrame->GetShape(k), pMovie))
                return 1;
        }
    }
    return 0;
}

int CZivMovie::RemoveShapeParent(CShapeParent* pParent)
{
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        if (m_ShapeParents[i] == pParent) {
            m_ShapeParents.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int CZivMovie::HasShapeParent(const CShapeParent* pParent) const
{
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        if (m_ShapeParents[i] == pParent)
            return 1;
    }
    return 0;
}

void CZivMovie::MarkMaskedLayers()
{
    // The marks are worked out afresh, so that objects no longer under a
    // mask lose theirs.
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        if (m_ShapeParents[i])
            m_ShapeParents[i]->m_bMaskedMark = 0;
    }
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pMask = m_ShapeParents[i];
        if (!pMask || !pMask->IsMask())
            continue;
        const int depth = pMask->GetMaskDepth();
        const int maskLevel = pMask->GetLevel();
        // The lowest level the mask reaches: in each key frame that holds it,
        // the level of the last object its depth counts below its topmost
        // instance; the highest such level over the key frames.
        int lowest = -1;
        for (int f = 0; f < m_KeyFrames.GetSize(); ++f) {
            const CKeyFrame* pFrame = m_KeyFrames[f];
            if (!pFrame || !pFrame->FindLastShapeByParent(pMask))
                continue;
            int top = pFrame->GetShapeCount() - 1;
            while (top >= 0 && !(pFrame->GetShape(top) && pFrame->GetShape(top)->GetParentShape() == pMask))
                --top;
            int counted = 0;
            int level = 0;
            for (int k = top - 1; k >= 0; --k) {
                if (const ShapeByFrame* pShape = pFrame->GetShape(k))
                    pShape->CollectLevelUpTo(depth, counted, level);
            }
            if (level > lowest)
                lowest = level;
        }
        if (lowest == -1)
            continue;
        ForEachFrameObject(m_KeyFrames, [lowest, maskLevel](const ShapeByFrame&, CShapeParent& parent) {
            if (parent.GetLevel() >= lowest && parent.GetLevel() < maskLevel)
                parent.m_bMaskedMark = 1;
        });
    }
}

void CZivMovie::ComputeFilterSpans()
{
    std::vector<CShapeParent*> filtered;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pParent = m_ShapeParents[i];
        if (pParent && pParent->HasFilterFlag() && pParent->GetRefCount() > 0)
            filtered.push_back(pParent);
    }
    if (filtered.empty())
        return;
    // The frames before each key frame: the tweens plus one of every key
    // frame before it, none for an empty slot. Counted wide and cut to an int
    // at the end, which gives what a running int sum gives.
    const int lastFrame = m_KeyFrames.GetSize() - 1;
    std::vector<long long> before(static_cast<size_t>(m_KeyFrames.GetSize()) + 1, 0);
    for (int f = 0; f <= lastFrame; ++f) {
        const CKeyFrame* pFrame = m_KeyFrames[f];
        const long long frames = pFrame ? pFrame->GetTweenCount() + 1LL : 0;
        before[static_cast<size_t>(f) + 1] = before[static_cast<size_t>(f)] + frames;
    }
    const std::vector<ShapeFrameRange> ranges = GetShapeFrameRanges(filtered, 0);
    for (size_t i = 0; i < filtered.size(); ++i) {
        const ShapeFrameRange& range = ranges[i];
        if (range.count == 0 || range.first < 0)
            continue;
        long long wide = before[static_cast<size_t>(range.last) + 1] - before[static_cast<size_t>(range.first)];
        // The final key frame shows once: its tweens lead nowhere.
        if (range.last == lastFrame && m_KeyFrames[range.last])
            wide -= m_KeyFrames[range.last]->GetTweenCount();
        const int span = static_cast<int>(wide);
        filtered[i]->m_nFilterSpan = span == 0 ? 1 : span;
    }
}

void CZivMovie::ConvertRotationCentres(const QxMainWindowState* pWindow)
{
    const QxMainWindowState& window = pWindow ? *pWindow : QxMainWindow();
    const float originX = static_cast<float>(window.nOriginX);
    const float originY = static_cast<float>(window.nOriginY);
    const float zoom = window.fZoom;
    // Without a usable zoom the centres cannot be converted; they stay as stored.
    if (!(zoom > 0.0f))
        return;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pParent = m_ShapeParents[i];
        if (!pParent || (pParent->m_fRx == -1.0f && pParent->m_fRy == -1.0f))
            continue;
        pParent->m_fRx = (pParent->m_fRx - originX) / zoom;
        pParent->m_fRy = (pParent->m_fRy - originY) / zoom;
    }
}

void CZivMovie::StripEffectsOfSelection(int& bFound)
{
    ForEachFrameObject(m_KeyFrames, [&bFound](const ShapeByFrame& shape, CShapeParent& parent) {
        if (!shape.IsSelected())
            return;
        if (HasAnyEffect(&parent))
            bFound = 1;
        DeleteAllEffects(&parent);
    });
}

void CZivMovie::EndInlineEdits()
{
    const CKeyFrame* pFrame = GetCurrentKeyFrame();
    if (!pFrame)
        return;
    for (int k = 0; k < pFrame->GetShapeCount(); ++k) {
        if (ShapeByFrame* pShape = pFrame->GetShape(k))
            pShape->EndInlineEdit();
    }
}

int CZivMovie::LastFrameStartsMotionScript() const
{
    if (!m_bMainMovie || m_KeyFrames.GetSize() == 0)
        return 0;
    const int n = m_KeyFrames.GetSize();
    const CKeyFrame* pLast = m_KeyFrames[n - 1];
    const CKeyFrame* pBefore = n > 1 ? m_KeyFrames[n - 2] : nullptr;
    if (!pLast)
        return 0;
    for (int k = 0; k < pLast->GetShapeCount(); ++k) {
        const ShapeByFrame* pShape = pLast->GetShape(k);
        CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
        if (!pParent || !pParent->HasMotionScriptFlag())
            continue;
        if (n == 1 || !pBefore || !pBefore->FindShapeByParent(pParent))
            return 1;
    }
    return 0;
}

void CZivMovie::ShareSoundExportId(const CString& fileName, int exportId)
{
    ShareExportId(m_Sounds, fileName, exportId);
}

void CZivMovie::ShareBitmapExportId(const CString& fileName, int exportId)
{
    ShareExportId(m_ShapeBitmaps, fileName, exportId);
}
