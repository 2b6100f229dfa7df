/*
 * Turns a string and the tool's current text settings into glyphs and a text definition, either
 * new or already existing. Both methods follow the same order: trim the text, find the font, make
 * the glyphs, and only then touch a definition, so a failure leaves none half made. m_strText
 * takes the new text even when the call fails.
 */
#include "tools/WizardText.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

IMPLEMENT_DYNAMIC(CWizardText, CTextTool)

CTextByFrame* CWizardText::MakeText(const CString& text, LOGFONT& logFont, COLORREF crText)
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return nullptr;
    m_strText = text;
    RemoveTrailingBreaks(m_strText);
    // Tested after the trimming, so a text of nothing but line breaks is refused too.
    if (m_strText.IsEmpty())
        return nullptr;
    CShapeFont* pFont = FindOrAddFont(m_bSmallText, 0);
    if (!pFont || !CreateGlyphs(logFont, pFont, m_strText, FALSE))
        return nullptr;
    auto* pText = new CShapeText;
    pText->SetContents(NameOfText(m_strText, FALSE), m_strText, pFont, m_nSize, m_nLetterSpacing);
    pText->AssignNextLevelIn(pMovie);
    pDoc->AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, crText, 1, m_OutlineColor, 1);
    // At the middle of the stage.
    const CPoint centre = f->m_rcMovieFrame.CenterPoint();
    // Canvas pixels become movie units; the test keeps a zero zoom out of the division. With the
    // centre at 400, the origin at 100 and zoom 2, x becomes 150.
    if (f->m_fZoom > 0.0f) {
        pShape->SetXTranslate(static_cast<float>(centre.x - f->m_ptMovieOrigin.x) / f->m_fZoom);
        pShape->SetYTranslate(static_cast<float>(centre.y - f->m_ptMovieOrigin.y) / f->m_fZoom);
    }
    return pShape;
}

BOOL CWizardText::ChangeText(CShapeText* pText, const CString& text, LOGFONT& logFont)
{
    if (!pText)
        return FALSE;
    m_strText = text;
    RemoveTrailingBreaks(m_strText);
    if (m_strText.IsEmpty())
        return FALSE;
    CShapeFont* pFont = FindOrAddFont(m_bSmallText, 0);
    if (!pFont || !CreateGlyphs(logFont, pFont, m_strText, FALSE))
        return FALSE;
    pText->SetContents(NameOfText(m_strText, FALSE), m_strText, pFont, m_nSize, m_nLetterSpacing);
    return TRUE;
}
