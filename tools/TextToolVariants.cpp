/*
 * Edits the text and font of an existing object through the settings that CTextTool holds. Each
 * operation casts the target to the kind it can handle and copies its settings into the tool's
 * members, which the dialogs and FindOrAddFont then work on. CEditText::EditText carries the
 * result through to the target and its glyphs. CDynamicText splits the work: EditFont leaves the
 * choices in the tool, and RebuildEmbeddedGlyphs later reads the field afresh.
 */
#include "tools/TextToolVariants.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "platform/MessageBox.h"
#include "text/dialogs/AddTextDlg.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/TextField.h"
#include "text/shapes/ShapeText.h"
#include "view/ZivView.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEditText, CTextTool)
IMPLEMENT_DYNAMIC(CDynamicText, CTextTool)

namespace {

constexpr UINT kEmptyTextMessage = 2175; // "Text string cannot be empty."

constexpr BYTE kProofQuality = 2;
constexpr int kSmallestSize = 6;

// The face description of outlines: weight, italic, character set, proof
// quality and the face name.
LOGFONT OutlineLogFont(int nWeight, BOOL bItalic, BYTE nCharSet, const CString& face)
{
    LOGFONT lf{};
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfCharSet = nCharSet;
    lf.lfQuality = kProofQuality;
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed last one stays as the
    // terminator and a longer face name is cut.
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    return lf;
}

} // namespace

CEditText::CEditText(CShapeParent* pTarget, CMainFrame* pMainFrame) : CTextTool(0, pMainFrame), m_pTarget(pTarget) {}

BOOL CEditText::EditText()
{
    auto* pText = dynamic_cast<CShapeText*>(m_pTarget);
    if (!pText || !m_pMainFrame)
        return FALSE;
    // A text without a font asset keeps the tool's present face settings; size and letter spacing
    // come from the text itself.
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
    // A text of nothing but line breaks becomes empty here, so this must come before the test for
    // an empty text.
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
    // The name is trimmed and cut: "  Hello big world" is named "Hello big wo", while the stored
    // text keeps its leading blanks.
    pText->SetContents(NameOfText(m_strText, TRUE), m_strText, pFont, m_nSize, m_nLetterSpacing);
    CreateGlyphs(lf, pFont, m_strText, FALSE);
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The font of text fields

CDynamicText::CDynamicText(CShapeParent* pTarget, CMainFrame* pMainFrame)
    : CTextTool(0, pMainFrame), m_pTarget(pTarget)
{
}

BOOL CDynamicText::EditFont()
{
    auto* pField = dynamic_cast<CTextField*>(m_pTarget);
    if (!pField || !m_pMainFrame)
        return FALSE;
    m_nWeight = pField->GetWeight();
    m_bItalic = pField->GetItalic() ? TRUE : FALSE;
    m_nSize = pField->GetFontSize();
    m_nCharSet = pField->GetCharset();
    m_strFaceName = pField->GetFontName();
    m_strAltFaceName = pField->GetSecondFontName();
    m_strText = pField->GetStoredText();
    // These two are not read from the field; fixed values keep earlier tool settings out of the
    // dialog.
    m_nLetterSpacing = 0;
    m_nHeightMode = 1;
    LOGFONT lf = OutlineLogFont(m_nWeight, m_bItalic, m_nCharSet, m_strFaceName);
    CAddTextDlg dlg(CAddTextDlg::IDD_DYNAMIC_TEXT, m_pMainFrame, m_strText, m_strFaceName, m_nWeight, m_bItalic,
                    m_nSize < kSmallestSize ? kSmallestSize : m_nSize, m_nHeightMode, m_nLetterSpacing, m_nCharSet,
                    &lf, TRUE);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The dialog hands the weight back through a LONG, which an int member cannot stand in for.
    LONG nWeight = m_nWeight;
    dlg.GetFontSettings(m_strFaceName, nWeight, m_bItalic, m_nSize, m_nLetterSpacing, m_nCharSet);
    m_nWeight = static_cast<int>(nWeight);
    dlg.GetText(m_strText);
    dlg.GetFontName(m_strAltFaceName);
    return TRUE;
}

void CDynamicText::RebuildEmbeddedGlyphs()
{
    auto* pField = dynamic_cast<CTextField*>(m_pTarget);
    if (!pField)
        return;
    CShapeFont* pOld = pField->GetFont();
    // A field that embeds nothing gives up its font asset, if it has one, and needs no glyphs.
    if (pField->GetEmbedFlags() == 0) {
        if (pOld)
            pField->ReplaceFont(pOld, nullptr);
        return;
    }
    m_strFaceName = pField->GetFontName();
    m_nWeight = pField->GetWeight();
    m_bItalic = pField->GetItalic() ? TRUE : FALSE;
    m_nCharSet = pField->GetCharset();
    m_nHeightMode = 1;
    CShapeFont* pFont = FindOrAddFont(0, 1);
    if (!pFont)
        return;
    // The asset found may be the one the field already uses; then only the glyphs it lacks are
    // added below.
    if (pFont != pOld)
        pField->ReplaceFont(pOld, pFont);
    LOGFONT lf = OutlineLogFont(m_nWeight, m_bItalic, m_nCharSet, m_strFaceName);
    CreateGlyphs(lf, pFont, pField->BuildEmbeddedCharacters(), FALSE);
}
