// The commands of the stage size and the frame rate (see app/MovieDlgs.h).
#include "app/MainFrame.h"
#include "app/MovieDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "view/ZivView.h"

namespace {

// The main window, its current canvas mode ended (overlays closed, a
// pending edit kept).
CMainFrame* StartMovieCommand()
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (pFrame)
        pFrame->EndCurrentMode(1, 0);
    return pFrame;
}

} // namespace

BOOL QxCanRunMovieCommand(CZivDoc& doc)
{
    const CZivMovie* pMovie = doc.GetCurrentMovie();
    const CMainFrame* pFrame = QxGetMainFrame();
    return pMovie && pMovie->m_bMainMovie && !doc.IsButtonMovie() && !QxMainWindow().bPlaying
        && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode));
}

void QxRunMovieSizeCommand(CZivDoc& doc)
{
    if (QxMainWindow().bPlaying)
        return;
    CMainFrame* pFrame = StartMovieCommand();
    CMovieSizeDlg dialog(pFrame);
    dialog.m_nWidth = doc.m_nMovieWidth;
    dialog.m_nHeight = doc.m_nMovieHeight;
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_nWidth != doc.m_nMovieWidth || dialog.m_nHeight != doc.m_nMovieHeight)
        doc.SetModifiedFlag(TRUE);
    if (dialog.m_bAddToRightAndBottom) {
        // Half the change each way, truncated toward zero.
        const int dx = (dialog.m_nWidth - doc.m_nMovieWidth) / 2;
        const int dy = (dialog.m_nHeight - doc.m_nMovieHeight) / 2;
        CZivMovie* pMovie = doc.GetCurrentMovie();
        for (int k = 0; pMovie && (dx != 0 || dy != 0) && k < pMovie->GetKeyFrameCount(); ++k) {
            CKeyFrame* pKeyFrame = pMovie->GetKeyFrame(k);
            for (int i = 0; pKeyFrame && i < pKeyFrame->GetShapeCount(); ++i) {
                if (ShapeByFrame* pShape = pKeyFrame->GetShape(i))
                    pShape->MoveBy(static_cast<float>(-dx), static_cast<float>(-dy));
            }
        }
        if (pMovie)
            pMovie->MarkChanged();
    }
    doc.m_nMovieWidth = dialog.m_nWidth;
    doc.m_nMovieHeight = dialog.m_nHeight;
    QxApp().nMovieWidth = dialog.m_nWidth;
    QxApp().nMovieHeight = dialog.m_nHeight;
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->nMovieWidth = dialog.m_nWidth;
        pApp->nMovieHeight = dialog.m_nHeight;
    }
    if (pFrame) {
        pFrame->UpdateMovieFrameRect(pFrame->GetCanvasOrigin(), pFrame->GetZoom());
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
    }
}

void QxRunMovieSpeedCommand(CZivDoc& doc)
{
    if (QxMainWindow().bPlaying)
        return;
    CMainFrame* pFrame = StartMovieCommand();
    CMovieSpeedDlg dialog(pFrame);
    dialog.m_nFrameRate = doc.m_nFrameRate;
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_nFrameRate != doc.m_nFrameRate) {
        doc.RescaleTweenCountsInTree(doc.GetMainMovie(), doc.m_nFrameRate, dialog.m_nFrameRate);
        doc.SetModifiedFlag(TRUE);
    }
    doc.m_nFrameRate = dialog.m_nFrameRate;
    QxApp().nFrameRate = dialog.m_nFrameRate;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->nFrameRate = dialog.m_nFrameRate;
    if (pFrame)
        pFrame->ShowNavFrameTime();
}
