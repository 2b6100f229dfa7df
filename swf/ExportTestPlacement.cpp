// The single frame of a preview movie: once the previewed character and
// what it needs are defined, it is placed as the instance "test" in the
// middle of the stage, and the frame ends.
#include "actions/ButtonMovieControl.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"

#include <algorithm>

namespace {

constexpr int kUnitScale = 0x10000;   // 1.0 in 16.16

// PlaceObject2 of the character at depth 1 as "test", at half the stage
// width and height in twips (truncated), then ShowFrame. A character id of
// 0 places nothing; the frame is still shown.
void PlaceAtStageCentre(CExportSwf0& writer, int character, int width, int height)
{
    const int tx = static_cast<int>(width * 0.5 * 20);
    const int ty = static_cast<int>(height * 0.5 * 20);
    writer.WritePlaceObject2(character, 1, "test", nullptr, tx, ty, kUnitScale, kUnitScale, 0, 0, 0);
    writer.WriteShowFrame();
}

} // namespace

int CZivMovie::PlaceTestInstance(CShapeParent* pObject, int width, int height)
{
    if (!m_pDocument || !CSwfExportRun::WriterOf(m_pDocument))
        return 1;
    PlaceAtStageCentre(*CSwfExportRun::WriterOf(m_pDocument), pObject ? pObject->GetClipExportId() : 0, width, height);
    return 1;
}

int CZivMovie::PlaceTestMovie(int width, int height)
{
    if (!m_pDocument || !CSwfExportRun::WriterOf(m_pDocument))
        return 1;
    PlaceAtStageCentre(*CSwfExportRun::WriterOf(m_pDocument), static_cast<int>(GetExportId()), width, height);
    return 1;
}

int CZivMovie::PlaceTestButton(int width, int height, int* pCounter)
{
    if (!m_pDocument || !pCounter || !CSwfExportRun::WriterOf(m_pDocument))
        return 1;
    CExportSwf0& writer = *CSwfExportRun::WriterOf(m_pDocument);
    CKeyFrame* pFirst = GetKeyFrameCount() > 0 ? GetKeyFrame(0) : nullptr;
    CKeyFrame* pSecond = GetKeyFrameCount() > 1 ? GetKeyFrame(1) : nullptr;
    const int count = pFirst ? pFirst->GetShapeCount() : 0;
    BOOL bTextOrClip = 0;
    for (int s = 0; s < count; ++s) {
        const ShapeByFrame* pShape = pFirst->GetShape(s);
        const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
        if (pShape && (pShape->IsText() || pShape->IsTextField() || pShape->IsComponent()
                       || (pParent && (pParent->GetClipMovie() || pParent->IsComponentDefinition()))))
            bTextOrClip = 1;
    }
    // A single plain shape is its own hit area; anything else gets a
    // rectangle over the objects of the up frame (or of the over frame when
    // the up frame is empty), without margin.
    int hitId = 0;
    if (bTextOrClip || count != 1) {
        CKeyFrame* pBoundsFrame = count > 0 ? pFirst : pSecond;
        BOOL bAny = 0;
        CRect box(0, 0, 0, 0);
        for (int s = 0; pBoundsFrame && s < pBoundsFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pBoundsFrame->GetShape(s);
            if (!pShape)
                continue;
            CRect r;
            pShape->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            if (!bAny)
                box = r;
            box.left = std::min(box.left, r.left);
            box.top = std::min(box.top, r.top);
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
            bAny = 1;
        }
        hitId = ++*pCounter;
        writer.WriteHitRectShape(hitId, box.left, box.right, box.top, box.bottom);
    }
    const int id = ++*pCounter;
    if (!writer.CheckCharacterId(id))
        return 0;
    const BOOL bAS12 = !m_pDocument->IsAS3();
    writer.WriteButtonFromTimeline(id, this, hitId, 1, 0, 0, bAS12);
    if (bAS12) {
        // The one condition record: a press-and-release with its defaults,
        // the last record, so its size field holds 0.
        writer.MarkActionLength();
        CBtnMouseEvent().WriteSwfActions(&writer);
        writer.PatchActionLength(TRUE);
    }
    writer.EndTag(FALSE);
    PlaceAtStageCentre(writer, id, width, height);
    return 1;
}
