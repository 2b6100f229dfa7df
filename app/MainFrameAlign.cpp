// Objects > Align: the selected objects of the current key frame line up
// along their left, right, top or bottom edges or their horizontal or
// vertical centres, in the key frames of the selection scope, as one
// undoable edit. Aligning needs two objects at least; objects selected
// inside a group count one by one.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "tools/GlobalOps.h"

#include <functional>
#include <utility>

namespace {

constexpr UINT kAlignLeft = 33071, kAlignRight = 33072, kAlignTop = 33073, kAlignBottom = 33074,
               kAlignHorizCenter = 33075, kAlignVertCenter = 33076;

template <class Align> void RunAlign(CMainFrame* pFrame)
{
    if (pFrame->m_bPlaying)
        return;
    pFrame->EndCurrentMode(1, 1);
    pFrame->m_nCurrentOverlay = 0;
    pFrame->m_bSelectionMarked = 0;
    Align edit(pFrame);
    edit.Execute();
    pFrame->UpdateSelectionState();
    pFrame->RefreshPropertiesPanel();
}

// A selected, pickable object counts one; otherwise its members (of a
// group) count for themselves.
int CountSelected(ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    if (pShape->IsSelectedAndEditable())
        return 1;
    int count = 0;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        count += CountSelected(pShape->GetMember(i));
    return count;
}

int CountSelectedInFrame(const CMainFrame* pMainFrame)
{
    CZivDoc* pDoc = pMainFrame->GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(pMainFrame->m_nCurrentKeyFrame) : nullptr;
    int count = 0;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        count += CountSelected(pFrame->GetShape(i));
    return count;
}

} // namespace

BOOL CMainFrame::HasTwoSelected() const
{
    return CountSelectedInFrame(this) > 1;
}

BOOL CMainFrame::HasThreeSelected() const
{
    return CountSelectedInFrame(this) > 2;
}

void CMainFrame::MapAlignCommands()
{
    // Unlike most edits, aligning stays available while bones are made.
    const auto rule = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && HasTwoSelected());
    };
    const auto map = [this, &rule](UINT nID, std::function<void()> run) {
        MapCommand(nID, std::move(run));
        MapUpdate(nID, rule);
    };
    map(kAlignLeft, [this] { RunAlign<CGlobalAlignLeft>(this); });
    map(kAlignRight, [this] { RunAlign<CGlobalAlignRight>(this); });
    map(kAlignTop, [this] { RunAlign<CGlobalAlignTop>(this); });
    map(kAlignBottom, [this] { RunAlign<CGlobalAlignBottom>(this); });
    map(kAlignHorizCenter, [this] { RunAlign<CGlobalAlignHorizCenter>(this); });
    map(kAlignVertCenter, [this] { RunAlign<CGlobalAlignVertCenter>(this); });
}
