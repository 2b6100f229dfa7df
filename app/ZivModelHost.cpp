#include "app/ZivModelHost.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivProject.h"

namespace {
CZivDoc* g_pDocument = nullptr;
} // namespace

CZivDoc* QxGetDocument() { return g_pDocument; }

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

// --- panels and lists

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

CString CZivModelHost::MakeRelativePath(const CString& path)
{
    const CZivDoc* pDoc = QxGetDocument();
    return pDoc ? pDoc->MakeRelativePath(path) : path;
}

BOOL CZivModelHost::IsAS3()
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc && pDoc->IsAS3();
}

BOOL CZivModelHost::IsInstanceNameFree(const CString& name)
{
    const CZivDoc* pDoc = QxGetDocument();
    return !pDoc || pDoc->IsInstanceNameFree(pDoc->GetMainMovie(), name);
}
