#include "app/ZivModelHost.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivProject.h"

namespace {
CZivDoc* g_pDocument = nullptr;
} // namespace

CZivDoc* QxGetDocument() { return g_pDocument; }

CZivProject* QxProjectOf(CZivDoc* pDoc) { return pDoc; }
const CZivProject* QxProjectOf(const CZivDoc* pDoc) { return pDoc; }
CZivDoc* QxDocumentOf(CZivProject* pProject) { return dynamic_cast<CZivDoc*>(pProject); }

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

// --- scripts and export

// --- controls, library and media

const CBitmap* CZivModelHost::SharedButtonImages(int n)
{
    const CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return nullptr;
    const CBitmap* const strips[] = {&pFrame->m_bmpShared1, &pFrame->m_bmpShared2, &pFrame->m_bmpShared3,
                                     &pFrame->m_bmpShared4, &pFrame->m_bmpShared5};
    return n >= 1 && n <= 5 ? strips[n - 1] : nullptr;
}

BOOL CZivModelHost::GetStageFrame(CRect& rcStage, CPoint& ptOrigin)
{
    const CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame)
        return FALSE;
    rcStage = pFrame->m_rcMovieFrame;
    ptOrigin = pFrame->m_ptMovieOrigin;
    return TRUE;
}

void CZivModelHost::SetCurrentKeyFrame(int nFrame)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->SetCurrentKeyFrame(nFrame, 0, 1, 1, 1, 1, 1);
}

BOOL CZivModelHost::IsInstanceNameFree(const CString& name)
{
    const CZivDoc* pDoc = QxGetDocument();
    return !pDoc || pDoc->IsInstanceNameFree(pDoc->GetMainMovie(), name);
}
