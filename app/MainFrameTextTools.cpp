// The commands that run the text tools outside the canvas tool itself:
// Edit Text... (the text pop-up menus), which changes the first selected
// static text in the "Text and Font" dialog, and the text added without a
// click (posted by the getting-started guide), which places a new text in
// the middle of the stage; and the font of the selected text fields (posted
// by the properties panel's dynamic text row).
#include "app/MainFrame.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/MessageBox.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "tools/TextTool.h"
#include "tools/TextToolVariants.h"

namespace {

constexpr UINT kAddTextCommand = 136;
constexpr UINT kAddTextNoClick = 952;
constexpr UINT kEditText = 32905;
constexpr UINT kTextFieldFont = 663;
constexpr UINT kEmbedAgainMessage = 3779;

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
    MapCommand(kTextFieldFont, &CMainFrame::OnTextFieldFont);
}

void CMainFrame::OnAddTextNoClick()
{
    if (m_bPlaying || m_bBonesMode)
        return;
    // The text tool becomes current, as its own command makes it.
    SendMessage(WM_COMMAND, kAddTextCommand, 0);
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
        const BOOL bChanged = tool.EditText();
        // New texts start from the font of the text just edited, whether
        // the dialog was confirmed or not.
        if (auto* pAddText = dynamic_cast<CTextTool*>(FindTool(kAddTextCommand))) {
            pAddText->m_bItalic = tool.m_bItalic;
            pAddText->m_nCharSet = tool.m_nCharSet;
            pAddText->m_nSize = tool.m_nSize;
            pAddText->m_nLetterSpacing = tool.m_nLetterSpacing;
            pAddText->m_strFaceName = tool.m_strFaceName;
        }
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strPrevFontName = tool.m_strFaceName;
            pApp->nPrevFontSize = tool.m_nSize;
            pApp->nPrevFontCharSet = tool.m_nCharSet;
            pApp->nPrevFontSizeUnit = tool.m_nHeightMode;
        }
        // A cancelled dialog changed nothing of the movie.
        if (bChanged)
            pDoc->SetModifiedFlag(TRUE);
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

void CMainFrame::OnTextFieldFont()
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    auto* pTop = dynamic_cast<CTextFieldByFrame*>(pFrame->GetTopSelectedShape());
    CTextField* pField = pTop ? pTop->GetTextField() : nullptr;
    if (!pField)
        return;
    const CString oldFace = pField->GetFontName();
    const BYTE nOldCharSet = pField->GetCharset();
    const int bOldItalic = pField->GetItalic();
    const int nOldWeight = pField->GetWeight();
    const bool bEmbeds = pField->GetEmbedFlags() != 0;

    CDynamicText tool(pField, this);
    if (!tool.EditFont())
        return;
    // Every selected, editable text field takes the font and the text.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        auto* pShape = dynamic_cast<CTextFieldByFrame*>(pFrame->GetShape(i));
        CTextField* pEach = pShape ? pShape->GetTextField() : nullptr;
        if (!pEach || !pShape->IsSelected() || !pShape->IsEditable())
            continue;
        pEach->SetFontName(tool.m_strFaceName);
        pEach->SetText(tool.m_strText);
        pEach->SetItalic(tool.m_bItalic);
        pEach->SetWeight(tool.m_nWeight);
        pEach->SetFontSize(tool.m_nSize);
        pEach->SetCharset(tool.m_nCharSet);
        pEach->SetSecondFontName(tool.m_strAltFaceName);
    }
    tool.RebuildEmbeddedGlyphs();
    if (bEmbeds && (oldFace != pField->GetFontName() || nOldCharSet != pField->GetCharset() ||
                    bOldItalic != pField->GetItalic() || nOldWeight != pField->GetWeight()))
        AfxMessageBox(kEmbedAgainMessage, MB_OK);
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}
