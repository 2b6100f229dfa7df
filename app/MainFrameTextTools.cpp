// The commands that run the text tools outside the canvas tool itself:
// Edit Text... (the text pop-up menus), which changes the first selected
// static text in the "Text and Font" dialog, and the text added without a
// click (posted by the getting-started guide), which places a new text in
// the middle of the stage.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "tools/TextTool.h"
#include "tools/TextToolVariants.h"

namespace {

constexpr UINT kAddText = 136;
constexpr UINT kAddTextNoClick = 952;
constexpr UINT kEditText = 32905;

// The definition of the object when it is a selected, editable text; a
// group answers for its members, the last first.
CShapeParent* SelectedText(const ShapeByFrame* pShape)
{
    if (!pShape)
        return nullptr;
    for (int i = pShape->GetMemberCount() - 1; i >= 0; --i)
        if (CShapeParent* pText = SelectedText(pShape->GetMember(i)))
            return pText;
    if (pShape->IsText() && pShape->IsSelected() && pShape->IsEditable())
        return pShape->GetParentShape();
    return nullptr;
}

// False for a selected, editable object that is not a text; a group
// answers for all its members.
bool AllowsTextEdit(const ShapeByFrame* pShape)
{
    if (!pShape)
        return true;
    if (pShape->GetMemberCount() > 0) {
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            if (!AllowsTextEdit(pShape->GetMember(i)))
                return false;
        return true;
    }
    return pShape->IsText() || !pShape->IsSelected() || !pShape->IsEditable();
}

} // namespace

void CMainFrame::MapTextToolCommands()
{
    MapCommand(kAddTextNoClick, &CMainFrame::OnAddTextNoClick);
    MapCommand(kEditText, &CMainFrame::OnEditText);
    MapUpdate(kEditText, &CMainFrame::OnUpdateEditText);
}

void CMainFrame::OnAddTextNoClick()
{
    if (m_bPlaying || m_bBonesMode)
        return;
    // The text tool becomes current, as its own command makes it.
    SendMessage(WM_COMMAND, kAddText, 0);
    AddTextToolNoClick tool(this);
    tool.AddText();
}

void CMainFrame::OnEditText()
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        CShapeParent* pTarget = SelectedText(pFrame->GetShape(i));
        if (!pTarget)
            continue;
        CEditText tool(pTarget, this);
        if (tool.EditText()) {
            // New texts start from the font just chosen.
            if (auto* pAddText = dynamic_cast<CTextTool*>(FindTool(kAddText))) {
                pAddText->m_bItalic = tool.m_bItalic;
                pAddText->m_nCharSet = tool.m_nCharSet;
                pAddText->m_nSize = tool.m_nSize;
                pAddText->m_nLetterSpacing = tool.m_nLetterSpacing;
                pAddText->m_strFaceName = tool.m_strFaceName;
            }
            pDoc->SetModifiedFlag(TRUE);
        }
        break;
    }
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
}

void CMainFrame::OnUpdateEditText(CCmdUI* pCmdUI)
{
    BOOL bEnable = !m_bPlaying && m_bObjectsSelected;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    for (int i = 0; bEnable && pFrame && i < pFrame->GetShapeCount(); ++i)
        bEnable = AllowsTextEdit(pFrame->GetShape(i));
    pCmdUI->Enable(bEnable && pFrame != nullptr);
}
