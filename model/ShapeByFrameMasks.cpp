// ShapeByFrame and CShapeGroup: three services that walks over the shapes
// of key frames call on every shape.
// - Mask links: a mask shape links the shapes it covers (m_pLinked), so that
//   their in-between objects are built as mask tweens with the mask's.
// - Score marks: each object enters its button sound, as a span over the
//   key frames the sound lasts, and its actions into the score's table.
// - Reference traces: the lines naming the key frames in which a shape
//   still refers to a definition or a vertex parent.
#include "actions/Action.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ScoreEventTable.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"

#include <algorithm>

namespace {

// Action type codes the score looks at.
constexpr int kUnloadMovie = 6;
constexpr int kStopSounds = 7;
constexpr int kGoToFrame = 10;

// Frames that the row's key frame lasts: itself and its in-between frames.
int FramesOfRow(const ScoreEventRow& row)
{
    return row.pKeyFrame ? row.pKeyFrame->GetTweenCount() + 1 : 1;
}

// The key frame has a frame action that ends every sound.
BOOL StopsSounds(const CKeyFrame* pFrame)
{
    if (!pFrame)
        return FALSE;
    for (int i = 0; i < pFrame->GetActionCount(); ++i) {
        const CAction* pAction = pFrame->GetAction(i);
        if (pAction && (pAction->m_nType == kUnloadMovie || pAction->m_nType == kStopSounds))
            return TRUE;
    }
    return FALSE;
}

// The first free event slot of the row numbered at least from; -1 if none.
int FreeSlotFrom(const ScoreEventRow& row, int from)
{
    for (int k = std::max(from, 0); k < ScoreEventRow::kSlots; ++k) {
        if (row.events[k] == 0)
            return k;
    }
    return -1;
}

// Enters the sound as a span of rows from the start row: the slot is the
// first one free in every row the sound reaches, the span ends after the
// sound's length or before a key frame that stops sounds.
void EnterSound(ScoreEventTable& table, int start, int fps, float length, CShapeParent* pParent)
{
    const int rows = table.GetRowCount();
    int slot = 0;
    long long frames = 0;
    float t = 0.0f;
    for (int r = start; r < rows && t <= length; ++r) {
        const int free = FreeSlotFrom(table.rows[r], slot);
        if (free >= 0)
            slot = free;
        frames += FramesOfRow(table.rows[r]);
        if (fps > 0)
            t = static_cast<float>(frames) / static_cast<float>(fps);
    }
    slot = std::min(slot, ScoreEventRow::kSlots - 1);

    frames = 0;
    t = 0.0f;
    for (int r = start; r < rows; ++r) {
        ScoreEventRow& row = table.rows[r];
        if (StopsSounds(row.pKeyFrame) || t > length)
            break;
        if (r == start) {
            row.events[slot] = ScoreEventTable::kSoundStart;
            row.parents[slot] = pParent;
        } else {
            row.events[slot] = ScoreEventTable::kSoundPlaying;
        }
        frames += FramesOfRow(row);
        if (fps > 0)
            t = static_cast<float>(frames) / static_cast<float>(fps);
    }
}

// The code an action enters: its type, a go-to-frame told apart by whether
// it jumps back from the start row.
int EventCodeOf(const CAction& action, int start)
{
    if (action.m_nType != kGoToFrame)
        return action.m_nType;
    if (action.GoesToPreviousFrame())
        return ScoreEventTable::kGoToBack;
    if (!action.GoesToNextFrame() && action.GetGoToFrame() < start)
        return ScoreEventTable::kGoToBack;
    return ScoreEventTable::kGoToOther;
}

void AppendLine(CString& report, const CString& line)
{
    report += line;
    report += "\n";
}

CString ModFrameLine(int frame)
{
    CString line;
    line.Format("      ModFrame %d -- 1", frame);
    return line;
}

} // namespace

// ---------------------------------------------------------------------------
// Mask links

namespace {

// Visits the shapes as they stack, from the top down, a group's members
// (from its last) in the group's place: a mask inside a group covers the
// shapes below it in the group and, past the group's first, those below
// the group.
template <class Visit> void WalkFromTop(const ShapeByFrame* pShape, Visit& visit)
{
    if (const auto* pGroup = dynamic_cast<const CShapeGroup*>(pShape)) {
        for (int i = pGroup->GetMemberCount() - 1; i >= 0; --i)
            if (const ShapeByFrame* pMember = pGroup->GetMember(i))
                WalkFromTop(pMember, visit);
        return;
    }
    visit(pShape);
}

} // namespace

void ShapeByFrame::AssignTweenLinks(CZivMovie* pMovie, CKeyFrame* pFrame)
{
    m_bTweenDone = 0;
    if (!m_pParent || !m_pParent->IsMask() || !pMovie || !pFrame)
        return;
    const int maskLevel = m_pParent->GetLevel();
    const int depth = m_pParent->GetMaskDepth();
    // The floor: per key frame, the level of the lowest of the shapes the
    // depth counts directly below the mask; the highest over the movie.
    int floor = -1;
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        const CKeyFrame* pKey = pMovie->GetKeyFrame(f);
        if (!pKey)
            continue;
        BOOL bBelow = FALSE;
        int count = 0, level = 0;
        auto visit = [&](const ShapeByFrame* pShape) {
            if (pShape->GetParentShape() == m_pParent)
                bBelow = TRUE;
            else if (bBelow)
                pShape->CollectLevelUpTo(depth, count, level);
        };
        for (int i = pKey->GetShapeCount() - 1; i >= 0; --i)
            if (const ShapeByFrame* pShape = pKey->GetShape(i))
                WalkFromTop(pShape, visit);
        floor = std::max(floor, level);
    }
    // A group holding the mask stands above it: its members answer for
    // themselves.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->GetParentShape()
            && (pShape->GetLevel() <= maskLevel || dynamic_cast<CShapeGroup*>(pShape)))
            pShape->AttachUnderMask(this, maskLevel, floor);
    }
}

void ShapeByFrame::AttachUnderMask(ShapeByFrame* pMask, int maskLevel, int floor)
{
    if (!m_pParent)
        return;
    const int level = m_pParent->GetLevel();
    if (level < floor || level >= maskLevel)
        return;
    SetLinkedShape(pMask);
    m_pParent->SetIsMask(0);
    m_pParent->SetMaskDepth(-1);
    m_pParent->SetShadow(FALSE);
}

void CKeyFrame::AssignMaskLinks(CZivMovie* pMovie, int ignored, BOOL bSkip)
{
    (void)ignored;
    if (bSkip)
        return;
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->ClearLinkedShape();
    }
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->AssignTweenLinks(pMovie, this);
    }
}

// ---------------------------------------------------------------------------
// Score marks

void ShapeByFrame::CollectEffectFrames(ScoreEventTable& table, int row, int fps)
{
    CShapeParent* pParent = m_pParent;
    if (!pParent || pParent->m_bEditMark || row < 0 || row >= table.GetRowCount())
        return;

    // The first of the over, down and up sounds, with its loop setting.
    CSwfSound* pSound = pParent->GetOverSound();
    int loops = pParent->GetOverSoundLoop();
    if (!pSound) {
        pSound = pParent->GetDownSound();
        loops = pParent->GetDownSoundLoop();
    }
    if (!pSound) {
        pSound = pParent->GetUpSound();
        loops = pParent->GetUpSoundLoop();
    }
    if (pSound) {
        pParent->m_bEditMark = 1;
        const float length = static_cast<float>(loops == 0 ? 1 : loops) * pSound->m_fDuration;
        EnterSound(table, row, fps, length, pParent);
    }

    const int n = pParent->GetActionCount();
    if (n < 1)
        return;
    pParent->m_bEditMark = 1;
    ScoreEventRow& start = table.rows[row];
    for (int i = 0; i < n; ++i) {
        const CAction* pAction = pParent->GetAction(i);
        if (!pAction)
            continue;
        const int slot = std::max(FreeSlotFrom(start, 0), 0);
        start.events[slot] = EventCodeOf(*pAction, row);
        start.parents[slot] = pParent;
    }
}

// ---------------------------------------------------------------------------
// Reference traces

void ShapeByFrame::TraceReferences(CString& report, int frame, CShapeParent* pParent, BOOL bBuffer)
{
    if (m_pParent != pParent)
        return;
    AppendLine(report, bBuffer ? CString("      BufferShape  -- 1") : ModFrameLine(frame));
}

void ShapeByFrame::TraceVertexReferences(CString& report, int frame, CVertexParent* pVertexParent)
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        const CVertexByFrame* pVertex = GetVertex(i);
        if (pVertex && pVertex->GetVertexParent() == pVertexParent)
            AppendLine(report, ModFrameLine(frame));
    }
}

// ---------------------------------------------------------------------------
// Groups

void CShapeGroup::CollectLevelUpTo(int n, int& count, int& level) const
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        if (const ShapeByFrame* p = m_Members.GetAt(i))
            p->CollectLevelUpTo(n, count, level);
    }
}

void CShapeGroup::ClearLinkedShape()
{
    SetLinkedShape(nullptr);
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->ClearLinkedShape();
    }
}

void CShapeGroup::AssignTweenLinks(CZivMovie* pMovie, CKeyFrame* pFrame)
{
    m_bTweenDone = 0;
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->AssignTweenLinks(pMovie, pFrame);
    }
}

void CShapeGroup::AttachUnderMask(ShapeByFrame* pMask, int maskLevel, int floor)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->AttachUnderMask(pMask, maskLevel, floor);
    }
}

void CShapeGroup::CollectEffectFrames(ScoreEventTable& table, int row, int fps)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->CollectEffectFrames(table, row, fps);
    }
}

void CShapeGroup::TraceReferences(CString& report, int frame, CShapeParent* pParent, BOOL bBuffer)
{
    ShapeByFrame::TraceReferences(report, frame, pParent, bBuffer);
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->TraceReferences(report, frame, pParent, bBuffer);
    }
}

void CShapeGroup::TraceVertexReferences(CString& report, int frame, CVertexParent* pVertexParent)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->TraceVertexReferences(report, frame, pVertexParent);
    }
}
