#include "tools/TextToolVariants.h"

#include "app/MainFrame.h"
#include "platform/MessageBox.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(CEditText, CTextTool)

namespace {

constexpr UINT kEmptyTextMessage = 2175; // "Text string cannot be empty."

} // namespace

CEditText::CEditText(CShapeParent* pTarget, CMainFrame* pMainFrame) : CTextTool(0, pMainFrame), m_pTarget(pTarget) {}

BOOL CEditText::EditText()
{
    auto* pText = dynamic_cast<CShapeText*>(m_pTarget);
    if (!pText || !m_pMainFrame)
        return FALSE;
    if (CShapeFont* pFont = pText->GetFont()) {
        m_strFaceName = pFont->GetFontName();
        m_bSmallText = pFont->IsSmallText();
        m_nWeight = pFont->GetWeight();
        m_bItalic = pFont->IsItalic();
        m_nCharSet = static_cast<BYTE>(pFont->GetCharSet());
        m_nHeightMode = pFont->GetHeightMode();
    }
    m_nSize = pText->GetFontSize();
    m_nLetterSpacing = pText->GetLetterSpacing();
    m_strText = pText->GetStoredText();

    LOGFONT lf{};
    lf.lfWeight = m_nWeight;
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfCharSet = m_nCharSet;
    if (!AskText(lf))
        return FALSE;
    RemoveTrailingBreaks(m_strText);
    // Refused before a font asset is looked up, so that a refused edit
    // leaves no unused font asset behind.
    if (m_strText.IsEmpty()) {
        AfxMessageBox(kEmptyTextMessage, MB_OK);
        return FALSE;
    }
    CShapeFont* pFont = FindOrAddFont(m_bSmallText, 0);
    if (!pFont)
        return FALSE;
    pText->SetContents(NameOfText(m_strText, TRUE), m_strText, pFont, m_nSize, m_nLetterSpacing);
    CreateGlyphs(lf, pFont, m_strText, FALSE);
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(TRUE);
    return TRUE;
}
