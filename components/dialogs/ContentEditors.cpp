#include "components/dialogs/ContentEditors.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/MenuPopup.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "components/dialogs/MenuContentsDlg.h"
#include "components/dialogs/TreeContentsDlg.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"

#include <memory>

namespace {

// What the exported movie gets of the content: equal texts, equal content.
CString ContentText(const CShapeComponent& component)
{
    CString text;
    component.WriteAS3Setup(text, 0.0f, 0.0f, CString());
    return text;
}

template <class Kind>
Kind* TopSelected(CMainFrame& frame)
{
    if (!frame.GetDocument() || frame.m_bPlaying)
        return nullptr;
    ShapeByFrame* pShape = frame.TopSelectedShape();
    return pShape ? dynamic_cast<Kind*>(pShape->GetParentShape()) : nullptr;
}

void Finish(CMainFrame& frame)
{
    frame.RefreshPropertiesPanel();
    frame.GetDocument()->SetModifiedFlag(TRUE);
}

} // namespace

BOOL QxEditContentAsUndoStep(CKeyFrame* pFrame, CShapeComponent* pComponent, const CString& label,
                             const std::function<void()>& edit)
{
    if (!pComponent)
        return 0;
    std::unique_ptr<CObject> pBefore(pComponent->CopyContent());
    const CString before = ContentText(*pComponent);
    edit();
    if (!pFrame || !pBefore || ContentText(*pComponent) == before)
        return 0;
    CModifiedFrame* pMod = pFrame->NewModFrame(0, label, 0);
    if (!pMod)
        return 0;
    pMod->NoteContentChange(pComponent, pBefore.release(), pComponent->CopyContent());
    return 1;
}

void QxRunMenuItemsCommand(CMainFrame& frame)
{
    auto* pMenu = TopSelected<CShapeMenu>(frame);
    if (!pMenu)
        return;
    if (!pMenu->GetMainPopup())
        pMenu->SetMainPopup(new CMainmenuPopup);
    CZivDoc* pDoc = frame.GetDocument();
    QxEditContentAsUndoStep(pDoc->GetCurrentKeyFrameItem(), pMenu, "Menu Contents", [&] {
        CMenuPopup* pPopup = pMenu->GetMainPopup();
        CMenuContentsDlg dlg(CMenuContentsDlg::kMenuContents, pPopup, 0, CString(), CString(), &frame);
        dlg.DoModal();
        pPopup->m_Orientation = dlg.m_Orientation;
        pPopup->m_ItemWidth = dlg.m_ItemWidth;
    });
    Finish(frame);
}

void QxRunTreeItemsCommand(CMainFrame& frame)
{
    auto* pTree = TopSelected<CShapeTree>(frame);
    if (!pTree)
        return;
    if (!pTree->GetRootItem())
        pTree->SetRootItem(CShapeTree::NewRoot());
    CZivDoc* pDoc = frame.GetDocument();
    QxEditContentAsUndoStep(pDoc->GetCurrentKeyFrameItem(), pTree, "Tree Contents", [&] {
        CTreeContentsDlg dlg(pTree->GetRootItem(), &frame);
        dlg.DoModal();
    });
    Finish(frame);
}
