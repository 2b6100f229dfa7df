#include "tools/TextTool.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "text/fonts/GlyphCreation.h"

IMPLEMENT_DYNAMIC(CTextTool, CDrawTool)
IMPLEMENT_DYNAMIC(CNameText, CTextTool)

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
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : QxGetDocument();
    QxGlyphCreation result;
    const BOOL bDone = QxCreateGlyphs(pDoc, logFont, pFont, text, bLibrary, &result);
    if (!m_pMainFrame)
        return bDone;
    // A face that is not installed: the outlines came from its substitute.
    // Characters whose outline could not be read have no glyph yet.
    CString note;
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
