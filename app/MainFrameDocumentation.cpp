// The documentation of a movie clip (command 754, posted by the properties
// panel's documentation row): the text of the one selected clip or button
// opens in "Documentation"; OK keeps the edited text.
#include "app/DocumentationDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kOneButtonOnly = 2078;

// The first selected, editable clip or button of the object (a group asks
// its members) goes into the slot; FALSE at a second one.
BOOL TakeDocumentedClip(ShapeByFrame* pShape, CShapeSprite*& pSlot)
{
    if (!pShape)
        return TRUE;
    auto* pClip = dynamic_cast<CShapeSprite*>(pShape->GetParentShape());
    if (pClip && pShape->IsSelectedAndEditable()) {
        if (pSlot)
            return FALSE;
        pSlot = pClip;
        return TRUE;
    }
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        if (!TakeDocumentedClip(pShape->GetMember(i), pSlot))
            return FALSE;
    return TRUE;
}

} // namespace

void QxUpdateEditDocumentation(CMainFrame& frame, CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!frame.m_bPlaying && frame.m_bObjectsSelected && !frame.IsEditingButtonMovie() &&
                   !frame.m_bBonesMode);
}

void QxEditDocumentation(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (frame.m_bPlaying || !pDoc)
        return;
    CKeyFrame* pFrame = pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame);
    CShapeSprite* pClip = nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        if (!TakeDocumentedClip(pFrame->GetShape(i), pClip)) {
            AfxMessageBox(AfxLoadStringOr(kOneButtonOnly, "Actions can only be viewed or edited for a single "
                                                          "button. Reduce the selections to one."),
                          MB_OK);
            return;
        }
    }
    if (pClip) {
        CString text;
        pClip->GetDocumentation(text);
        CDocumentationDlg dialog(text);
        if (dialog.DoModal() == IDOK && dialog.m_strText != text) {
            pClip->SetDocumentation(dialog.m_strText);
            pDoc->SetModifiedFlag(TRUE);
        }
    }
    frame.RefreshPropertiesPanel();
}
