// Rename Shape... (and its forms for texts, buttons, groups and clips) of the
// canvas pop-up menus: the Rename dialog for the topmost selected object's
// definition. A renamed instance keeps the actions that addressed it.
#include "app/MainFrame.h"

#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/RenameShapeDlg.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kRenameObject = 33116;

void RetargetAction(CAction* pAction, const CString& oldName, const CString& newName)
{
    if (!pAction)
        return;
    CString target;
    pAction->GetTarget(target);
    if (!target.IsEmpty() && target == oldName)
        pAction->SetTarget(newName);
}

} // namespace

void CMainFrame::MapRenameCommands()
{
    MapCommand(kRenameObject, [this] { OnRenameObject(); });
    MapUpdate(kRenameObject, [this](CCmdUI* pCmdUI) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        pCmdUI->Enable(pFrame && pFrame->CountSelectedShapes() <= 1);
    });
}

void CMainFrame::OnRenameObject()
{
    if (m_bPlaying)
        return;
    if (!m_bObjectsSelected) {
        AfxMessageBox(AfxLoadStringOr(2070, "First select a shape."), MB_OK);
        return;
    }
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    ShapeByFrame* pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
    CShapeParent* pDefinition = pShape ? pShape->GetParentShape() : nullptr;
    if (!pDefinition)
        return;
    CString before;
    pDefinition->GetName(before);
    CRenameShapeDlg dlg(pDefinition, this, this);
    if (dlg.DoModal() != IDOK)
        return;
    CString after;
    pDefinition->GetName(after);
    if (after == before)
        return;
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::ForEachCurrentMovieAction(const std::function<void(CAction*)>& visit)
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pMovie->GetShapeParent(i))
            for (int k = 0; k < pParent->GetActionCount(); ++k)
                visit(pParent->GetAction(k));
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i)
        if (CKeyFrame* pKeyFrame = pMovie->GetKeyFrame(i))
            for (int k = 0; k < pKeyFrame->GetActionCount(); ++k)
                visit(pKeyFrame->GetAction(k));
}

void CMainFrame::RetargetActions(const CString& oldName, const CString& newName)
{
    if (!oldName.IsEmpty())
        ForEachCurrentMovieAction([&](CAction* pAction) { RetargetAction(pAction, oldName, newName); });
}

void CMainFrame::RenameInstance(const CString& oldName, const CString& newName)
{
    // The definition holds the instance name its objects in every key frame
    // show; what still names the old one are the actions that address it.
    RetargetActions(oldName, newName);
    RetargetDynamicTextActions(oldName, newName);
}
