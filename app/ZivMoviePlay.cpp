// Playing the movie in the canvas: the loop of Play Once and Play in Internal
// Player paints every shown key frame and its in-between frames into the
// canvas view, each picture at its time on the play clock, and can
// save each picture as a numbered image file (frame captures). The loop runs
// on the user-interface thread and keeps the program responsive by letting
// waiting messages through; the main window's stop commands clear the flags
// that every pass reads. Frame numbers count the key frames shown.
#include "model/ZivMovie.h"

#include "app/MainFrame.h"
#include "app/PlayTimer.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/UnwrittenFiles.h"
#include "media/dialogs/CaptureOptions.h"
#include "model/KeyFrame.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/FileDialog.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/ZivView.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

CZivDoc* DocOf(const CZivMovie* pMovie)
{
    return pMovie->GetDocument() ? QxDocumentOf(pMovie->GetDocument()) : QxGetDocument();
}

CMainFrame* FrameOf(const CZivDoc* pDoc)
{
    if (pDoc && pDoc->m_pMainFrame)
        return pDoc->m_pMainFrame;
    return QxGetMainFrame();
}

BOOL IsPlaying(const CMainFrame* pFrame)
{
    return pFrame->m_bPlaying && (pFrame->m_bPlayOnce || pFrame->m_bPlayLoop);
}

// The surface's picture becomes the view's picture on the window.
void ShowInView(CZivView* pView, const CDibSurface* pSurface)
{
    if (!pSurface || !pSurface->GetBits())
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&pView->GetWindowImageForDrawing());
    pSurface->BlitTo(&dc, 0, 0);
    pView->UpdateWindow();
}

int DigitCount(int n)
{
    int digits = 1;
    for (n = std::abs(n); n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace

// ---------------------------------------------------------------------------
// Single stepping: the command states and the picture

void CZivMovie::UpdateStepForward(CCmdUI* pCmdUI)
{
    const CZivDoc* pDoc = DocOf(this);
    const CMainFrame* pFrame = FrameOf(pDoc);
    BOOL bEnable = FALSE;
    if (pDoc && pFrame && pFrame->m_bSingleStep) {
        const int shown = GetVisibleFrameCount();
        const int n = pDoc->m_nStepKeyFrame;
        if (shown >= 2) {
            if (n < shown - 2)
                bEnable = TRUE;
            else if (n == shown - 2)
                bEnable = pDoc->m_nStepFrame <= GetPlayedTweenCount(n);
        }
    }
    pCmdUI->Enable(bEnable);
}

void CZivMovie::UpdateStepBackward(CCmdUI* pCmdUI)
{
    const CZivDoc* pDoc = DocOf(this);
    const CMainFrame* pFrame = FrameOf(pDoc);
    pCmdUI->Enable(pDoc && pFrame && pFrame->m_bSingleStep &&
                   (pDoc->m_nStepKeyFrame != 0 || pDoc->m_nStepFrame != 0));
}

void CZivMovie::DrawPlayFrame(CZivView* pView, CDC* pDC)
{
    PaintSingleStep(pView, pDC);
}

// ---------------------------------------------------------------------------
// The play loop

int CZivMovie::PlayInView(CZivView* pView)
{
    CZivDoc* pDoc = DocOf(this);
    CMainFrame* pFrame = FrameOf(pDoc);
    if (!pDoc || !pFrame || !pView)
        return 0;

    RunPlayPasses();
    pDoc->PumpMessages(TRUE);
    PurgeUnusedVertexParents();

    const int shown = GetVisibleFrameCount();
    pFrame->SetPlayProgressRange(shown);

    // The play keeps the movie's rate on the play clock: picture p of the
    // play is due p frame times after the first. A picture whose successor
    // is already due when its turn comes is dropped (its key frame is still
    // prepared, and the play bar still counts it), so a movie too heavy to
    // paint in a frame's time plays at its rate with fewer pictures instead
    // of slowing down. Captures keep every picture, and so does the last
    // picture of the movie. Fastest Speed paints each picture at once.
    // Without the application nothing waits: the pictures follow each other
    // at once.
    CZivApp* pApp = pDoc->m_PlayTimerCallback.GetApp();
    using PlayClock = std::chrono::steady_clock;
    const std::chrono::duration<double, std::milli> period(1000.0 / std::max(1, pDoc->m_nFrameRate));
    PlayClock::time_point start = PlayClock::now();
    long long picture = 0;
    const auto dueAt = [&](long long p) {
        return start + std::chrono::duration_cast<PlayClock::duration>(period * static_cast<double>(p));
    };
    const auto paced = [&] { return pApp && !pFrame->m_bFastestSpeed; };

    // The files a capturing play could not write are told once, as it ends.
    std::optional<CUnwrittenFiles> unwritten;
    if (pDoc->m_bCaptureWhilePlaying)
        unwritten.emplace();

    int j = 0;
    BOOL bStopped = shown == 0;
    while (!bStopped && IsPlaying(pFrame)) {
        DeleteTweenShapes();
        const int tweens = GetPlayedTweenCount(j);
        for (int s = 0; s <= tweens && !bStopped; ++s, ++picture) {
            if (s == 0)
                PrepareKeyFrameTweens(j, pFrame, 1, pDoc->m_nPlayOffsetX);
            if (picture == 0)
                start = PlayClock::now();
            const BOOL bLastOfMovie = j == shown - 1 && s == tweens;
            const BOOL bLate = paced() && !pDoc->m_bCaptureWhilePlaying && !bLastOfMovie
                               && PlayClock::now() >= dueAt(picture + 1);
            if (!bLate) {
                CRect rc;
                pView->GetClientRect(rc);
                PaintTweenStep(pView->GetSurface(), pView->GetMask(), rc, pFrame, s);
                ShowInView(pView, pView->GetSurface());
                if (pDoc->m_bCaptureWhilePlaying) {
                    pDoc->m_CaptureFile = pDoc->FormatCaptureFileName();
                    CaptureViewFrame(pView, pDoc->m_CaptureFile, pDoc->m_nPlayOffsetX);
                    ++pDoc->m_nCaptureNumber;
                }
            }
            pDoc->PumpMessages(TRUE);
            // The picture stays until the next one is due; the window's
            // events go on meanwhile (the stop commands among them).
            while (IsPlaying(pFrame) && paced()) {
                const auto left = dueAt(picture + 1) - PlayClock::now();
                if (left <= PlayClock::duration::zero())
                    break;
                pDoc->PumpMessages(FALSE);
                std::this_thread::sleep_for(std::min<PlayClock::duration>(left, std::chrono::milliseconds(2)));
            }
            // Unpaced pictures move the clock on with them, so that the
            // pace taken up again does not count them late.
            if (!paced())
                start = PlayClock::now() - std::chrono::duration_cast<PlayClock::duration>(
                                               period * static_cast<double>(picture + 1));
            pDoc->PumpMessages(FALSE);
            if (!IsPlaying(pFrame))
                bStopped = TRUE;
        }
        if (bStopped)
            break;
        pDoc->PumpMessages(TRUE);
        if (!IsPlaying(pFrame))
            break;
        if (++j >= shown) {
            // One pass is over: Play Once ends, a loop starts again, and
            // frame captures cover one pass.
            j = 0;
            pFrame->m_bPlayOnce = 0;
            pDoc->m_bCaptureWhilePlaying = 0;
            CountTransitionAppearances(0);
        }
    }

    pDoc->m_bCaptureWhilePlaying = 0;
    pDoc->StopPlayTimer();
    pDoc->PumpMessages(TRUE);
    return j;
}

// ---------------------------------------------------------------------------
// Frame captures

int CZivMovie::CaptureViewFrame(CZivView* pView, const CString& path, int offsetX)
{
    CZivDoc* pDoc = DocOf(this);
    const CMainFrame* pFrame = FrameOf(pDoc);
    if (!pView || !pFrame)
        return 0;
    CRect rc = pFrame->m_rcMovieFrame;
    if (pFrame->m_bSingleStep || offsetX != 0) {
        rc.left += offsetX;
        rc.right += offsetX;
    }
    // The document lists every capture's file, in order, a failed one (told)
    // as well.
    const int written = pView->SaveWindowImageArea(path, rc);
    if (pDoc)
        pDoc->AddCapturedFile(path);
    return written;
}

int CZivMovie::CaptureFrames(CWnd* pWnd)
{
    CZivDoc* pDoc = DocOf(this);
    CMainFrame* pFrame = FrameOf(pDoc);
    if (!pDoc || !pFrame || pFrame->m_bPlayOnce || pFrame->m_bPlayLoop)
        return 0;
    CZivView* pView = pFrame->GetView();
    if (!pView)
        return 0;
    pFrame->CloseWindowsForPlay();
    if (pDoc->m_nMovieWidth >= GetSystemMetrics(SM_CXFULLSCREEN) - 2 ||
        pDoc->m_nMovieHeight >= GetSystemMetrics(SM_CYFULLSCREEN) - 55) {
        AfxMessageBox("Cannot perform capture because movie frame exceeds screen size.", MB_OK);
        return 0;
    }

    ++pDoc->m_nCaptureCounter;
    CString defaultName;
    defaultName.Format("%s%d", static_cast<LPCTSTR>(pDoc->m_CaptureDefaultName), pDoc->m_nCaptureCounter);
    pDoc->m_CaptureFile = defaultName + ".bmp";

    // A new capture starts a new list of written files.
    pDoc->ClearCapturedFiles();
    CCaptureOptions options(pWnd);
    if (options.DoModal() != IDOK)
        return 0;
    if (!pDoc->AskCaptureFile(options.m_nFormat, defaultName, pWnd))
        return 0;

    const int shown = GetVisibleFrameCount();
    // A movie of one key frame does not play: its every frame is that key
    // frame, captured as the key frames are.
    const int scope = options.m_nScope >= 2 && GetKeyFrameCount() < 2 ? 1 : options.m_nScope;
    switch (scope) {
    case 0:
        // The view's next paint captures the current frame under the name chosen.
        pFrame->m_bCaptureRequested = 1;
        pView->Invalidate(FALSE);
        return 1;
    case 1: {
        pFrame->m_bGrid = 0;
        const int current = pFrame->m_nCurrentKeyFrame;
        pDoc->m_nCaptureDigits = DigitCount(shown);
        // The files that could not be written are told once, at the end.
        CUnwrittenFiles unwritten;
        for (int n = 0; n < shown; ++n) {
            const int index = FindNthKeyFrameIndex(n);
            pDoc->m_CaptureFile = pDoc->FormatCaptureFileName();
            pFrame->m_nCurrentKeyFrame = index;
            pFrame->PublishCanvasState();
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(&pView->GetWindowImageForDrawing());
            pDoc->DrawFrame(pView, index, &dc, pFrame->m_ptMovieOrigin.x, pFrame->m_ptMovieOrigin.y,
                            pFrame->m_fZoom);
            CaptureViewFrame(pView, pDoc->m_CaptureFile, 0);
            ++pDoc->m_nCaptureNumber;
        }
        pFrame->m_bCaptureRequested = 0;
        pFrame->m_nCurrentKeyFrame = current;
        pFrame->PublishCanvasState();
        pView->Invalidate(FALSE);
        return 1;
    }
    default: {
        pDoc->m_nCaptureDigits = DigitCount(GetPlayedPictureCount());
        pDoc->m_bCaptureWhilePlaying = 1;
        pFrame->PostMessage(WM_COMMAND, MainFrameIds::kPlayOnce, 0);
        return 1;
    }
    }
}
