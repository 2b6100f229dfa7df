// The document's side of playing in the canvas and of frame captures: the
// forwarders to the movie being edited, the As Frame Captures command and the
// numbered capture names.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/dialogs/ScreenCaptureMethods.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdlib>

int CZivDoc::PlayOnCanvas(CZivView* pView)
{
    CZivMovie* pMovie = GetCurrentMovie();
    return pMovie ? pMovie->PlayInView(pView) : 0;
}

void CZivDoc::DrawPlayFrame(CZivView* pView, CDC* pDC)
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->DrawPlayFrame(pView, pDC);
}

int CZivDoc::CaptureFrames(CWnd* pWnd)
{
    CZivMovie* pMovie = GetCurrentMovie();
    return pMovie ? pMovie->CaptureFrames(pWnd) : 0;
}

void CZivDoc::MapPlayCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdCaptureFrames, &CZivDoc::OnCaptureFrames);
    map.MapUpdate(kCmdCaptureFrames, &CZivDoc::OnUpdateCaptureFrames);
}

void CZivDoc::OnUpdateCaptureFrames(CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    const CZivMovie* pMovie = GetCurrentMovie();
    const BOOL bRunning = m_bCaptureWhilePlaying || (pFrame && (pFrame->m_bPlayOnce || pFrame->m_bPlayLoop));
    pCmdUI->Enable(!bRunning && pMovie && pMovie->m_bMainMovie);
}

void CZivDoc::OnCaptureFrames()
{
    CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    CScreenCaptureMethods methods(pFrame);
    if (methods.DoModal() != IDOK)
        return;
    if (methods.m_nMethod == 1) {
        CaptureFrames(pFrame);
        return;
    }
    CaptureFromBrowser();
}

BOOL CZivDoc::AskCaptureFile(int nFormat, const CString& defaultName, CWnd* pWnd)
{
    static const char* const kExtensions[3] = {"bmp", "jpg", "png"};
    const CString ext = kExtensions[std::clamp(nFormat, 0, 2)];
    m_CaptureFile = defaultName + ".bmp";
    const CString filter = "*." + ext + "|*." + ext + "||";
    CFileDialog save(FALSE, ext, defaultName + "." + ext, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, pWnd);
    save.SetInitialFolder(CFileDialog::FolderOf(GetPathName()));
    if (save.DoModal() != IDOK)
        return FALSE;
    m_CaptureFile = save.GetPathName();
    return ParseCaptureFileName(TRUE);
}

BOOL CZivDoc::ParseCaptureFileName(BOOL bCheckExtension)
{
    const int dot = m_CaptureFile.ReverseFind('.');
    if (dot < 0) {
        AfxMessageBox("Missing file extension.", MB_OK);
        return FALSE;
    }
    const CString ext = m_CaptureFile.Mid(dot + 1);
    if (bCheckExtension && ext != "bmp" && ext != "jpg" && ext != "png") {
        AfxMessageBox(2041, MB_OK);
        return FALSE;
    }
    const CString stem = m_CaptureFile.Left(dot);
    int end = stem.GetLength();
    while (end > 0 && stem[end - 1] >= '0' && stem[end - 1] <= '9')
        --end;
    // A run of digits too long for a number: the digits before its last
    // nine stay in the base.
    if (stem.GetLength() - end > 9)
        end = stem.GetLength() - 9;
    const CString digits = stem.Mid(end);
    m_CaptureBase = stem.Left(end);
    m_CaptureExt = ext;
    m_nCaptureNumber = digits.IsEmpty() ? 1 : std::atoi(digits);
    m_bCaptureWhilePlaying = 0;
    return TRUE;
}
