// The objects of key frames by their definitions.
#include "model/KeyFrameParentIndex.h"

#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"

namespace {

// A key frame of fewer objects is asked directly: its walk costs less than
// a table.
constexpr int kTableFrom = 12;

} // namespace

const CKeyFrameParentIndex::Frame& CKeyFrameParentIndex::Of(const CKeyFrame* pFrame)
{
    const auto known = m_Frames.find(pFrame);
    if (known != m_Frames.end())
        return known->second;
    Frame& frame = m_Frames[pFrame];
    const int n = pFrame->GetShapeCount();
    frame.first.reserve(static_cast<size_t>(n));
    frame.last.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n && !frame.bGroups; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        if (dynamic_cast<CShapeGroup*>(pShape))
            frame.bGroups = 1;
        else {
            frame.first.emplace(pShape->GetParentShape(), pShape);
            frame.last[pShape->GetParentShape()] = pShape;
        }
    }
    if (frame.bGroups) {
        frame.first.clear();
        frame.last.clear();
    }
    return frame;
}

BOOL CKeyFrameParentIndex::Uses(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    if (!pFrame)
        return 0;
    if (pFrame->GetShapeCount() < kTableFrom)
        return pFrame->UsesParent(pParent);
    const Frame& frame = Of(pFrame);
    if (frame.bGroups)
        return pFrame->UsesParent(pParent);
    return frame.last.count(pParent) ? 1 : 0;
}

ShapeByFrame* CKeyFrameParentIndex::FindFirst(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    if (!pFrame)
        return nullptr;
    if (pFrame->GetShapeCount() < kTableFrom)
        return pFrame->FindShapeByParent(pParent);
    const Frame& frame = Of(pFrame);
    if (frame.bGroups)
        return pFrame->FindShapeByParent(pParent);
    const auto found = frame.first.find(pParent);
    return found != frame.first.end() ? found->second : nullptr;
}

ShapeByFrame* CKeyFrameParentIndex::FindLast(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    if (!pFrame)
        return nullptr;
    if (pFrame->GetShapeCount() < kTableFrom)
        return pFrame->FindLastShapeByParent(pParent);
    const Frame& frame = Of(pFrame);
    if (frame.bGroups)
        return pFrame->FindLastShapeByParent(pParent);
    const auto found = frame.last.find(pParent);
    return found != frame.last.end() ? found->second : nullptr;
}
