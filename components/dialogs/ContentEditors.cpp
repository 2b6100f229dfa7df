#include "components/dialogs/ContentEditors.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentContent.h"
#include "components/MenuPopup.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "components/dialogs/MenuContentsDlg.h"
#include "components/dialogs/TreeContentsDlg.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"

#include <algorithm>
#include <memory>

namespace {

// What tells two contents of the definition apart: the record of a copy
// that keeps one, else what the exported movie gets of the content.
CString ContentKey(const CShapeParent& definition, const CObject* pCopy)
{
    if (const auto* pContent = dynamic_cast<const CComponentContent*>(pCopy))
        return pContent->GetRecord();
    CString text;
    if (const auto* pComponent = dynamic_cast<const CShapeComponent*>(&definition))
        pComponent->WriteAS3Setup(text, 0.0f, 0.0f, CString());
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

} // namespace

void QxEndContentEdit(CMainFrame& frame, BOOL bChanged)
{
    frame.RefreshPropertiesPanel();
    if (bChanged)
        frame.GetDocument()->SetModifiedFlag(TRUE);
}

BOOL QxEditContentAsUndoStep(CKeyFrame* pFrame, const std::vector<CShapeParent*>& definitions, const CString& label,
                             const std::function<void()>& edit)
{
    // One copy of each definition's content and one of its settings.
    struct Before
    {
        CShapeParent* pDefinition;
        BOOL bSettings;
        std::unique_ptr<CObject> pCopy;
        CString key;
    };
    const auto copyOf = [](const CShapeParent& definition, BOOL bSettings) {
        return std::unique_ptr<CObject>(bSettings ? definition.CopySettings() : definition.CopyContent());
    };
    std::vector<Before> before;
    for (CShapeParent* pDefinition : definitions) {
        // A definition shown twice is listed once.
        if (!pDefinition || std::any_of(before.begin(), before.end(),
                                        [&](const Before& b) { return b.pDefinition == pDefinition; }))
            continue;
        for (const BOOL bSettings : {FALSE, TRUE})
            if (std::unique_ptr<CObject> pCopy = copyOf(*pDefinition, bSettings)) {
                const CString key = ContentKey(*pDefinition, pCopy.get());
                before.push_back({pDefinition, bSettings, std::move(pCopy), key});
            }
    }
    edit();
    CModifiedFrame* pMod = nullptr;
    for (Before& b : before) {
        std::unique_ptr<CObject> pAfter = copyOf(*b.pDefinition, b.bSettings);
        if (!pAfter || ContentKey(*b.pDefinition, pAfter.get()) == b.key)
            continue;
        if (!pMod && !(pFrame && (pMod = pFrame->NewModFrame(0, label, 0))))
            return 0;
        pMod->NoteContentChange(b.pDefinition, b.pCopy.release(), pAfter.release(), b.bSettings);
    }
    return pMod != nullptr;
}

BOOL QxEditContentAsUndoStep(CKeyFrame* pFrame, CShapeComponent* pComponent, const CString& label,
                             const std::function<void()>& edit)
{
    return QxEditContentAsUndoStep(pFrame, std::vector<CShapeParent*>{pComponent}, label, edit);
}

void QxRunMenuItemsCommand(CMainFrame& frame)
{
    auto* pMenu = TopSelected<CShapeMenu>(frame);
    if (!pMenu)
        return;
    if (!pMenu->GetMainPopup())
        pMenu->SetMainPopup(new CMainmenuPopup);
    CZivDoc* pDoc = frame.GetDocument();
    const BOOL bChanged = QxEditContentAsUndoStep(pDoc->GetCurrentKeyFrameItem(), pMenu, "Menu Contents", [&] {
        CMenuPopup* pPopup = pMenu->GetMainPopup();
        CMenuContentsDlg dlg(CMenuContentsDlg::kMenuContents, pPopup, 0, CString(), CString(), &frame);
        dlg.DoModal();
        pPopup->m_Orientation = dlg.m_Orientation;
        pPopup->m_ItemWidth = dlg.m_ItemWidth;
    });
    QxEndContentEdit(frame, bChanged);
}

void QxRunTreeItemsCommand(CMainFrame& frame)
{
    auto* pTree = TopSelected<CShapeTree>(frame);
    if (!pTree)
        return;
    if (!pTree->GetRootItem())
        pTree->SetRootItem(CShapeTree::NewRoot());
    CZivDoc* pDoc = frame.GetDocument();
    const BOOL bChanged = QxEditContentAsUndoStep(pDoc->GetCurrentKeyFrameItem(), pTree, "Tree Contents", [&] {
        CTreeContentsDlg dlg(pTree->GetRootItem(), &frame);
        dlg.DoModal();
    });
    QxEndContentEdit(frame, bChanged);
}
