#include "app/ZivModelHost.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivProject.h"
#include "tools/FontLibraryText.h"
#include "tools/TextTool.h"

namespace {
CZivDoc* g_pDocument = nullptr;
} // namespace

CZivDoc* QxGetDocument() { return g_pDocument; }

CZivProject* QxProjectOf(CZivDoc* pDoc) { return pDoc; }
const CZivProject* QxProjectOf(const CZivDoc* pDoc) { return pDoc; }
CZivDoc* QxDocumentOf(CZivProject* pProject) { return dynamic_cast<CZivDoc*>(pProject); }
// The document is the record context of its files.
ZivRecordContext* QxRecordContextOf(CZivDoc* pDoc) { return pDoc; }

// The document becomes the project the model works on, and the window's host
// answers the model's questions while it is there.
void QxSetDocument(CZivDoc* pDoc)
{
    static CZivModelHost s_Host;
    g_pDocument = pDoc;
    QxSetProject(pDoc);
    QxSetModelHost(pDoc ? &s_Host : nullptr);
}

// --- waiting events and progress

int CZivModelHost::PumpMessages(BOOL bIdle)
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc ? pDoc->PumpMessages(bIdle) : 0;
}

void CZivModelHost::WriteBugReport(CZivProject* pProject, const CString& text)
{
    if (CZivDoc* pDoc = QxDocumentOf(pProject))
        pDoc->WriteBugReport(text);
}

// --- panels and lists

void CZivModelHost::SetModifiedFlag(CZivProject* pProject, BOOL bModified)
{
    if (CZivDoc* pDoc = QxDocumentOf(pProject))
        pDoc->SetModifiedFlag(bModified);
}

void CZivModelHost::AfterKeyFramesChanged(int first, int count)
{
    if (CMainFrame* pMainFrame = QxGetMainFrame())
        pMainFrame->AfterKeyFramesChanged(first, count);
}

void CZivModelHost::InsertKeyFrames(int first, int count)
{
    if (CMainFrame* pMainFrame = QxGetMainFrame())
        pMainFrame->InsertKeyFrames(first, count);
}

BOOL CZivModelHost::GetSelectionStagePosition(double& left, double& top)
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    if (!pMainFrame || pMainFrame->IsDragBoundsEmpty() || pMainFrame->GetZoom() == 0.0f)
        return FALSE;
    CZivDoc* pDoc = pMainFrame->GetDocument();
    const bool bMainMovie = !pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
    const double ox = bMainMovie ? pMainFrame->m_rcMovieFrame.left : pMainFrame->m_ptMovieOrigin.x;
    const double oy = bMainMovie ? pMainFrame->m_rcMovieFrame.top : pMainFrame->m_ptMovieOrigin.y;
    const double zoom = pMainFrame->GetZoom();
    left = (pMainFrame->m_rcDragBounds[0] - ox) / zoom;
    top = (pMainFrame->m_rcDragBounds[2] - oy) / zoom;
    return TRUE;
}

// --- canvas, overlays and play

// --- editing state

// --- text and fonts

CString CZivModelHost::GetUiFontName() const
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->m_strUiFontName : CString("Arial");
}

int CZivModelHost::GetUiFontCharSet() const
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->m_nFontCharSet : 0;
}

BOOL CZivModelHost::CreateLabelGlyphs(CZivDoc* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text)
{
    CNameText tool(0, pDoc ? pDoc->CommandFrame() : nullptr);
    return tool.CreateGlyphs(logFont, pFont, text, TRUE);
}

CShapeFont* CZivModelHost::ChooseLibraryFont()
{
    return QxChooseLibraryFont();
}

// --- scripts and export
