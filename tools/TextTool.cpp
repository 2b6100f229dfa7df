/*
 * Asks for a text and its font in a dialog and places the result on the canvas as a new text
 * shape. The click tool places it at the pressed point, the other one at the centre of the movie
 * frame. Both run AskText and then PlaceText, which finds or adds the font, creates the glyphs and
 * only then registers the shape with the document. The font settings travel between these steps in
 * the tool's members, which start from the application's remembered values and are written back
 * there after an accepted dialog.
 */
#include "tools/TextTool.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/MbcsString.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "text/dialogs/AddTextDlg.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/PrimitiveShapeTool.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(CTextTool, CDrawTool)
IMPLEMENT_DYNAMIC(CNameText, CTextTool)
IMPLEMENT_DYNAMIC(AddTextTool, CTextTool)
IMPLEMENT_DYNAMIC(AddTextToolNoClick, CTextTool)

namespace {

constexpr UINT kSelectObjectsTool = 32882;
constexpr int kNameChars = 12;
constexpr int kSmallestSize = 6;
// The weight of the face description the dialog starts from.
constexpr LONG kDialogWeight = 500;
constexpr BYTE kProofQuality = 2;

} // namespace

CTextTool::CTextTool(UINT nID, CMainFrame* pMainFrame) : CDrawTool(nID, pMainFrame)
{
    if (CZivApp* pApp = QxGetZivApp()) {
        m_nCharSet = static_cast<BYTE>(pApp->nPrevFontCharSet);
        m_nHeightMode = pApp->nPrevFontSizeUnit;
        m_nSize = pApp->nPrevFontSize;
        m_strFaceName = pApp->m_strPrevFontName;
    }
}

BOOL CTextTool::CreateGlyphs(LOGFONT& logFont, CShapeFont* pFont, const CString& text, BOOL bLibrary)
{
    // Without a main window the glyphs are still made, for the document QxGetDocument gives, but
    // there is no status bar to report to.
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : QxGetDocument();
    QxGlyphCreation result;
    const BOOL bDone = QxCreateGlyphs(pDoc, logFont, pFont, text, bLibrary, &result);
    if (!m_pMainFrame)
        return bDone;
    // A face that is not installed: the outlines came from its substitute.
    // Characters whose outline could not be read have no glyph yet.
    CString note;
    // The notes are put together whether or not the creation succeeded, so a failure can still be
    // explained in the status bar.
    if (!result.substituteFace.IsEmpty())
        note.Format("Font \"%s\" is not installed; \"%s\" was used in its place", logFont.lfFaceName,
                    static_cast<LPCTSTR>(result.substituteFace));
    if (!result.unreadable.empty()) {
        CString unread;
        unread.Format("%sThe outline of %d character(s) could not be read", note.IsEmpty() ? "" : ". ",
                      static_cast<int>(result.unreadable.size()));
        note += unread;
    }
    if (!note.IsEmpty())
        m_pMainFrame->SetStatusText(note);
    return bDone;
}

// ---------------------------------------------------------------------------
// Shared steps

void CTextTool::RemoveTrailingBreaks(CString& text)
{
    // The three-character break is tested first: cutting only two from "A\r\r\n" would leave
    // "A\r", which neither test matches. "A\r\r\n\r\n" loses two characters, then three, and ends
    // as "A".
    for (;;) {
        const int n = text.GetLength();
        if (n >= 3 && text.Right(3) == "\r\r\n")
            text = text.Left(n - 3);
        else if (n >= 2 && text.Right(2) == "\r\n")
            text = text.Left(n - 2);
        else
            return;
    }
}

CString CTextTool::NameOfText(const CString& text, BOOL bTrimLeading)
{
    // Works on a copy, so the text itself keeps its line breaks. Blanks are trimmed before the cut
    // so that they don't use up the 12 characters: "  Hello wonderful" gives "Hello wonder".
    CString flat = text;
    RemoveLineBreaks(flat);
    if (bTrimLeading)
        flat.TrimLeft();
    CString name;
    MbcsMid(flat, name, 0, kNameChars);
    return name;
}

BOOL CTextTool::AskText(LOGFONT& logFont)
{
    CAddTextDlg dlg(CAddTextDlg::IDD_TEXT_AND_FONT, m_pMainFrame, m_strText, m_strFaceName, m_nWeight, m_bItalic,
                    m_nSize, m_nHeightMode, m_nLetterSpacing, m_nCharSet, &logFont, FALSE);
    // Cancel leaves before the settings are read back, so the application's remembered values stay
    // as they were.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    LONG nWeight = m_nWeight;
    dlg.GetFontSettings(m_strFaceName, nWeight, m_bItalic, m_nSize, m_nLetterSpacing, m_nCharSet);
    m_nWeight = static_cast<int>(nWeight);
    // Raised before the size is remembered below, so a 4 is stored as 6 and the next tool starts
    // from 6 too.
    if (m_nSize < kSmallestSize)
        m_nSize = kSmallestSize;
    dlg.GetText(m_strText);
    m_nHeightMode = dlg.m_SizeUnit;
    // The constructor reads these four back for the next tool; weight, italic and letter spacing
    // are not remembered here.
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->m_strPrevFontName = m_strFaceName;
        pApp->nPrevFontSize = m_nSize;
        pApp->nPrevFontCharSet = m_nCharSet;
        pApp->nPrevFontSizeUnit = m_nHeightMode;
    }
    return TRUE;
}

CShapeFont* CTextTool::FindOrAddFont(BOOL bSmallText, int nSecondFlag)
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    // A font is shared only when all seven values match; a difference in one of them, such as the
    // small-text flag, gives a separate font.
    CShapeFont* pFont =
        pDoc->FindFont(m_strFaceName, m_nWeight, m_bItalic, m_nCharSet, m_nHeightMode, bSmallText, nSecondFlag);
    if (pFont)
        return pFont;
    pFont = new CShapeFont(m_strFaceName, m_nWeight, m_bItalic, m_nCharSet, m_nHeightMode);
    // The constructor doesn't take these two flags. They are set before the font joins the
    // document so that a later search with the same values can match it.
    pFont->m_bSmallText = bSmallText;
    pFont->m_nF2 = nSecondFlag;
    pDoc->AddFont(pFont);
    return pFont;
}

ShapeByFrame* CTextTool::PlaceText(CPoint point, LOGFONT& logFont, BOOL bTrimName)
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || f->m_fZoom <= 0.0f)
        return nullptr;
    // Changes the member itself, so a text made only of line breaks becomes empty and stops at the
    // next test.
    RemoveTrailingBreaks(m_strText);
    // Nothing to show: nothing is made and nothing is said.
    if (m_strText.IsEmpty())
        return nullptr;
    CShapeFont* pFont = FindOrAddFont(m_bSmallText, 0);
    if (!pFont)
        return nullptr;
    auto* pText = new CShapeText;
    pText->SetContents(NameOfText(m_strText, bTrimName), m_strText, pFont, m_nSize, m_nLetterSpacing);
    SnapToGrid(point);
    // Glyphs come before registration: on failure the text still belongs to this method alone and
    // can be deleted. A font just added by FindOrAddFont stays in the document.
    if (!CreateGlyphs(logFont, pFont, m_strText, FALSE)) {
        delete pText;
        return nullptr;
    }
    pText->AssignNextLevelIn(pMovie);
    pDoc->AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, pDoc->m_crDefaultText, 1, m_OutlineColor, 1);
    // Canvas to model units, from the snapped point: x 250 with the origin at 50 and zoom 2 gives
    // 100.
    pShape->SetXTranslate(static_cast<float>(point.x - f->m_ptMovieOrigin.x) / f->m_fZoom);
    pShape->SetYTranslate(static_cast<float>(point.y - f->m_ptMovieOrigin.y) / f->m_fZoom);
    // Into the key frame (and others, as the author chooses), selected, and
    // the select tool back unless drawing mode stays on.
    if (!PrimitiveShapeTool::FinishNewShape(this, pShape))
        return nullptr;
    if (CZivView* pView = f->GetView())
        pView->m_bInvalidateOnClick = 1;
    return pShape;
}

void CTextTool::BackToSelectTool() const
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    // With no application object, drawing mode counts as off. The command is posted, not sent, so
    // the tool change waits until the message queue is next served.
    const CZivApp* pApp = QxGetZivApp();
    if (!(pApp && pApp->bDrawModeAfter))
        f->PostMessage(WM_COMMAND, kSelectObjectsTool, 0);
    // A panel that shows refreshes once a burst of new objects is over.
    f->RequestPropertiesRefresh(0);
}

// ---------------------------------------------------------------------------
// The canvas tool and its form without a click

namespace {

LOGFONT DialogLogFont(BYTE nCharSet)
{
    // Fields not set here start as zero or empty. The same structure goes through AskText and on
    // to the glyph creation in PlaceText, so callers must pass one and the same variable to both.
    LOGFONT lf{};
    lf.lfWeight = kDialogWeight;
    lf.lfCharSet = nCharSet;
    lf.lfQuality = kProofQuality;
    return lf;
}

} // namespace

void AddTextTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (!m_pMainFrame)
        return;
    // A copy, because the point is a reference and the caller's value should stay in its own
    // coordinates.
    CPoint at = point;
    ToCanvas(at);
    // Only the text starts afresh; the font settings of the previous use stay in the members.
    m_strText.Empty();
    LOGFONT lf = DialogLogFont(m_nCharSet);
    if (!AskText(lf)) {
        BackToSelectTool();
        return;
    }
    // An empty text keeps the tool current for another click.
    PlaceText(at, lf, TRUE);
}

void AddTextTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    // The press has already done the placing, so the release just clears the flag.
    if (m_IgnoreButtonUp)
        m_IgnoreButtonUp = 0;
}

void AddTextToolNoClick::AddText()
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    const CPoint centre = f->m_rcMovieFrame.CenterPoint();
    m_strText.Empty();
    LOGFONT lf = DialogLogFont(m_nCharSet);
    if (!AskText(lf)) {
        BackToSelectTool();
        return;
    }
    if (!PlaceText(centre, lf, FALSE))
        return;
    CZivDoc* pDoc = f->GetDocument();
    // CenterSelection acts on the selection, so it relies on PlaceText having left the new shape
    // selected. It comes last because PlaceText snaps the point to the grid, which can move it off
    // the centre.
    if (CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr)
        pKeyFrame->CenterSelection();
    if (CZivView* pView = f->GetView())
        pView->Invalidate(TRUE);
}
