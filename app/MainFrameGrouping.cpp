// Objects > Group and Ungroup, Select All and Unselect All, and the Last
// Segment Closed switch. Group and Ungroup restructure the objects of every
// key frame of the movie being edited, each as one undo step over the key
// frames it reaches: Group first gathers the unselected objects that lie
// between the selected ones below them, so that the selection forms one run
// of levels, then puts the objects of the selected definitions, in every
// key frame, into a group of a new group definition.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/DefinitionStates.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/StringTable.h"

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr UINT kGroup = 32816, kUngroup = 32817, kSelectAll = 32823, kUnselectAll = 32824,
               kLastSegmentClosed = 32801;

BOOL IsPicked(const ShapeByFrame* pShape)
{
    return pShape && pShape->IsSelected() && pShape->IsEditable();
}

CShapeGroup* AsGroup(ShapeByFrame* pShape)
{
    return pShape ? DYNAMIC_DOWNCAST(CShapeGroup, pShape) : nullptr;
}

// The frame's own undo version for the change of the given number, made
// once however many steps of the change reach the frame.
void SnapshotOnce(CKeyFrame* pFrame, const CString& label, int nChange)
{
    if (pFrame->GetModEditNumber() != nChange || !pFrame->GetModGlobal())
        pFrame->NewModFrame(1, label, nChange);
}

// The start of Group and Ungroup: null while playing, editing a button or
// in bones mode; else the current mode ends and the answer is the current
// key frame, with its movie in pMovie (null when either is missing).
CKeyFrame* StartGrouping(CMainFrame* f, CZivMovie*& pMovie)
{
    if (f->m_bPlaying || f->IsEditingButtonMovie() || f->m_bBonesMode)
        return nullptr;
    f->EndCurrentMode(1, 1);
    CZivDoc* pDoc = f->GetDocument();
    pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    CKeyFrame* pCurrent = f->CurrentKeyFrame();
    return pMovie ? pCurrent : nullptr;
}

} // namespace

void CMainFrame::RelinkGroupDefinitions()
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    std::function<void(ShapeByFrame*, CShapeParent*)> link = [&](ShapeByFrame* pShape, CShapeParent* pGroup) {
        CShapeParent* pDef = pShape->GetParentShape();
        if (pDef)
            pDef->m_pGroupParent = pGroup;
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            if (ShapeByFrame* pMember = pShape->GetMember(i))
                link(pMember, pDef);
    };
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i)) {
                link(pShape, nullptr);
                pShape->UpdateGroupDepth();
            }
    }
}

void CMainFrame::OnGroup()
{
    CZivMovie* pMovie = nullptr;
    CKeyFrame* pCurrent = StartGrouping(this, pMovie);
    if (!pCurrent)
        return;
    CZivDoc* pDoc = GetDocument();
    // The masks of the selected shapes go into the group with them.
    const CMasksWithSelection masks(pCurrent, pMovie);
    int nLow = INT_MAX, nHigh = -1, nCount = 0;
    CShapeParent *pLowParent = nullptr, *pHighParent = nullptr;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pCurrent->GetShape(i);
        if (!IsPicked(pShape))
            continue;
        ++nCount;
        if (i < nLow) {
            nLow = i;
            pLowParent = pShape->GetParentShape();
        }
        if (i > nHigh) {
            nHigh = i;
            pHighParent = pShape->GetParentShape();
        }
    }
    // The command's rule: a group needs two objects.
    if (nCount < 2 || !pLowParent || !pHighParent)
        return;
    const CString label("Group Objects");
    pDoc->m_AuditTrail.AddUserAction(label);
    // Copied objects may stand for definitions that now become members.
    pDoc->ClearCopyBuffers();
    m_nObjectClipKind = 0;
    FreeCopiedKeyFrames();

    // The levels are the movie's, outside the versions: the versions of the
    // group note them for undo.
    const CDefinitionStates before(pMovie);
    // The selection becomes one run of levels; a refusal for the masks has
    // said why and changed nothing.
    const int nChange = pDoc->NewObjectNumber();
    if (GatherBelowForGroup(pHighParent, pLowParent, label, nChange) < 0)
        return;
    pMovie->NumberParentsByFirstUse();
    const int nLowLevel = pLowParent->GetLevel(), nHighLevel = pHighParent->GetLevel();
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pCurrent->GetShape(i)) {
            const int level = pShape->GetLevel();
            if (level >= nLowLevel && level <= nHighLevel)
                pShape->Select();
            else
                pShape->Deselect();
        }
    }
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pDef = pMovie->GetShapeParent(i))
            pDef->m_bMarked = 0;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pCurrent->GetShape(i); IsPicked(pShape) && pShape->GetParentShape())
            pShape->GetParentShape()->m_bMarked = 1;
    // The group takes the level above the highest member.
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pDef = pMovie->GetShapeParent(i); pDef && pDef->GetLevel() > nHighLevel)
            pDef->SetLevel(pDef->GetLevel() + 1);
    CString name;
    pDoc->GetNewGroupName(name);
    auto* pGroupDef = new CShapeGroupParent(name);
    pDoc->AddShapeParent(pGroupDef);
    pGroupDef->SetLevel(nHighLevel + 1);
    const auto pTemplate = std::make_unique<CShapeGroup>(pGroupDef);

    const auto isMarked = [](const ShapeByFrame* pShape) {
        return pShape && pShape->GetParentShape() && pShape->GetParentShape()->m_bMarked;
    };
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        if (!pFrame)
            continue;
        BOOL bHolds = 0;
        for (int i = 0; i < pFrame->GetShapeCount() && !bHolds; ++i)
            bHolds = isMarked(pFrame->GetShape(i));
        if (!bHolds)
            continue;
        SnapshotOnce(pFrame, label, nChange);
        // From the top down, each member goes to the front of the group, so
        // that the members keep their order, the lowest first.
        CShapeGroup* pGroup = nullptr;
        for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!isMarked(pShape))
                continue;
            if (!pGroup) {
                pGroup = AsGroup(pTemplate->CloneFrame());
                pFrame->InsertShapeByLevel(pGroup);
            }
            pShape->Deselect();
            pFrame->RemoveShape(pShape);
            pGroup->InsertMemberAt(pShape, 0);
        }
        if (pFrame == pCurrent && pGroup)
            pGroup->Select();
    }
    before.NoteChanges(pMovie, pCurrent);
    pDoc->SetModifiedFlag(TRUE);
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    RefreshPropertiesPanel();
}

void CMainFrame::OnUngroup()
{
    CZivMovie* pMovie = nullptr;
    CKeyFrame* pCurrent = StartGrouping(this, pMovie);
    if (!pCurrent)
        return;
    CZivDoc* pDoc = GetDocument();
    std::vector<CShapeParent*> groups;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pCurrent->GetShape(i);
        if (AsGroup(pShape) && pShape->IsSelected() && pShape->GetParentShape())
            groups.push_back(pShape->GetParentShape());
    }
    if (groups.empty())
        return;
    const CString label = AfxLoadStringOr(2464, "Ungroup Objects");
    const int nChange = pDoc->NewObjectNumber();
    BOOL bFailed = 0;
    for (int f = 0; f < pMovie->GetKeyFrameCount() && !bFailed; ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        for (CShapeParent* pDef : groups) {
            if (!pFrame || !AsGroup(pFrame->FindShapeByParent(pDef)))
                continue;
            SnapshotOnce(pFrame, label, nChange);
            CShapeGroup* pGroup = AsGroup(pFrame->FindShapeByParent(pDef));
            pGroup->UngroupInto(pFrame);
            // A member the frame refuses (its definition is there already)
            // stays in the group: the whole ungroup is taken back.
            if (pGroup->GetMemberCount() > 0) {
                bFailed = 1;
                break;
            }
            pFrame->RemoveShape(pGroup);
            delete pGroup;
        }
    }
    if (bFailed) {
        for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f)
            if (CKeyFrame* pFrame = pMovie->GetKeyFrame(f))
                pFrame->AbandonNewestMod(nChange);
        RelinkGroupDefinitions();
    } else {
        pDoc->m_AuditTrail.AddUserAction(label);
        pDoc->SetModifiedFlag(TRUE);
    }
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    RefreshPropertiesPanel();
}

void CMainFrame::OnSelectAll()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    // Back to selecting objects in this frame. The scope changes here and
    // now: the scope command would select its tool later and so drop the
    // selection made below.
    CZivDoc* pDoc = GetDocument();
    if (m_nSelectionScope != 0 && pDoc)
        pDoc->UpdateAllFrames();
    m_nSelectionScope = 0;
    m_nEditMode = 0;
    m_bPointMode = 0;
    m_nCurrentTool = 0;
    SelectDefaultTool();
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    PublishCanvasState();
    CKeyFrame* pFrame = CurrentKeyFrame();
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    pFrame->UnselectPoints();
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->Select();
    m_bObjectsSelected = 1;
    m_bPointsSelected = 0;
    InvalidateView(TRUE);
    RefreshListSelections(1);
}

void CMainFrame::OnUnselectAll()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CKeyFrame* pFrame = CurrentKeyFrame();
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->Deselect();
    m_bObjectsSelected = 0;
    InvalidateView(TRUE);
    RefreshListSelections(1);
}

void CMainFrame::MapGroupingCommands()
{
    const auto notBlocked = [this] { return !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode; };
    MapCommand(kGroup, &CMainFrame::OnGroup);
    MapUpdate(kGroup, [this, notBlocked](CCmdUI* pCmdUI) {
        int nPicked = 0;
        if (const CKeyFrame* pFrame = CurrentKeyFrame())
            for (int i = 0; i < pFrame->GetShapeCount() && nPicked < 2; ++i)
                nPicked += IsPicked(pFrame->GetShape(i)) ? 1 : 0;
        pCmdUI->Enable(m_bObjectsSelected && notBlocked() && nPicked >= 2);
    });
    MapCommand(kUngroup, &CMainFrame::OnUngroup);
    MapUpdate(kUngroup, [this, notBlocked](CCmdUI* pCmdUI) {
        BOOL bGroup = 0;
        if (const CKeyFrame* pFrame = CurrentKeyFrame())
            for (int i = 0; i < pFrame->GetShapeCount() && !bGroup; ++i)
                bGroup = AsGroup(pFrame->GetShape(i)) && pFrame->GetShape(i)->IsSelected();
        pCmdUI->Enable(bGroup && notBlocked());
    });
    MapCommand(kSelectAll, &CMainFrame::OnSelectAll);
    MapUpdate(kSelectAll, [this](CCmdUI* pCmdUI) {
        const CKeyFrame* pFrame = CurrentKeyFrame();
        pCmdUI->Enable(pFrame && pFrame->GetShapeCount() > 0 && !m_bPlaying);
    });
    MapCommand(kUnselectAll, &CMainFrame::OnUnselectAll);
    MapUpdate(kUnselectAll, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_bObjectsSelected && !m_bPlaying); });

    // The setting for new shapes; the selected shapes of the current key
    // frame close (open) their last segment as one undo step.
    MapCommand(kLastSegmentClosed, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        m_bLastSegmentClosed = !m_bLastSegmentClosed;
        CKeyFrame* pFrame = CurrentKeyFrame();
        if (pFrame && pFrame->GetShapeCount() > 0) {
            pFrame->NewModFrame(0, m_bLastSegmentClosed ? AfxLoadStringOr(2444, "Close border")
                                                        : AfxLoadStringOr(2445, "Open border"),
                                0);
            // The flag belongs to the definitions, outside the version just
            // made: the version notes the ones that change, for undo.
            std::vector<CModifiedFrame::ClosedFlag> flags;
            std::function<void(ShapeByFrame*)> note = [&](ShapeByFrame* pShape) {
                if (CShapeParent* pDef = pShape->GetParentShape())
                    flags.push_back({pDef, pDef->m_bClosed, pDef->m_bClosed});
                for (int i = 0; i < pShape->GetMemberCount(); ++i)
                    if (ShapeByFrame* pMember = pShape->GetMember(i))
                        note(pMember);
            };
            for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
                if (ShapeByFrame* pShape = pFrame->GetShape(i)) {
                    note(pShape);
                    if (m_bLastSegmentClosed)
                        pShape->CloseOutlineIfSelected();
                    else
                        pShape->OpenOutlineIfSelected();
                }
            }
            if (CModifiedFrame* pMod = pFrame->GetCurrentMod())
                for (CModifiedFrame::ClosedFlag& flag : flags) {
                    flag.bAfter = flag.pParent->m_bClosed;
                    if (flag.bAfter != flag.bBefore)
                        pMod->m_ClosedFlags.push_back(flag);
                }
            InvalidateView(TRUE);
        }
        RefreshPropertiesPanel();
    });
    MapUpdate(kLastSegmentClosed, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_bLastSegmentClosed);
    });
}
