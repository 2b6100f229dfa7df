#include "model/SelectionScope.h"

#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"

namespace {

enum SelectionScopeValue { kScopeThisFrame = 0, kScopeAllFrames = 1, kScopeToFirstFrame = 2, kScopeToLastFrame = 3 };

} // namespace

void QxSelectShapeInScope(ShapeByFrame* pShape, int nScope)
{
    if (pShape == nullptr)
        return;
    switch (nScope) {
    case kScopeAllFrames: pShape->SelectInAllFrames(); break;
    case kScopeToFirstFrame: pShape->SelectToFirstFrame(); break;
    case kScopeToLastFrame: pShape->SelectToLastFrame(); break;
    default: pShape->Select(); break;
    }
}

void QxSelectVertexInScope(CVertexByFrame* pVertex, int nScope)
{
    if (pVertex == nullptr)
        return;
    switch (nScope) {
    case kScopeAllFrames: pVertex->SetFlaggedInAllFrames(); break;
    case kScopeToFirstFrame: pVertex->SetFlaggedToFirstFrame(); break;
    case kScopeToLastFrame: pVertex->SetFlaggedToLastFrame(); break;
    default: pVertex->SetFlagged(); break;
    }
}

void QxSelectControlInScope(CVertexByFrame* pVertex, int nScope)
{
    if (pVertex == nullptr)
        return;
    switch (nScope) {
    case kScopeAllFrames: pVertex->SetControlFlaggedInAllFrames(); break;
    case kScopeToFirstFrame: pVertex->SetControlFlaggedToFirstFrame(); break;
    case kScopeToLastFrame: pVertex->SetControlFlaggedToLastFrame(); break;
    default: pVertex->SetControlFlagged(); break;
    }
}
