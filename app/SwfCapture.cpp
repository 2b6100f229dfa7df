#include "app/SwfCapture.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/UnwrittenFiles.h"
#include "import/swf/InputScript.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "view/ZivView.h"
#include "platform/Cursor.h"
#include "platform/RunAsker.h"
#include "platform/FileDialog.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSwfCapture, CDialog)

namespace {
// The browser window is 30 pixels wider and 10 taller than the movie. Its
// view has no border of its own: the capture page, whose margins are 0,
// shows the movie in the window's top-left corner.
constexpr int kPageLeft = 0, kPageTop = 0, kExtraWidth = 30, kExtraHeight = 10;
constexpr UINT kEstimateText = 3090, kFinishedText = 3091, kTooLargeText = 2039;
} // namespace

CSwfCapture::CSwfCapture(CZivDoc& doc, const CString& pagePath, int nWidth, int nHeight, int nInterval, int nCount,
                         CWnd* pParent)
    : CDialog(IDD, pParent), m_Doc(doc), m_Url(pagePath), m_nWidth(std::max(1, nWidth)),
      m_nHeight(std::max(1, nHeight)), m_nInterval(std::max(1, nInterval)), m_nCount(nCount)
{
}

CSwfCapture::~CSwfCapture()
{
    ShowPointerAgain();
}

void CSwfCapture::HidePointer()
{
    // Hidden once as the page is loaded again and once more as the player
    // starts; a page loaded yet again hides nothing more.
    if (m_nPointerHidden >= 2)
        return;
    ShowCursor(FALSE);
    ++m_nPointerHidden;
}

void CSwfCapture::ShowPointerAgain()
{
    for (; m_nPointerHidden > 0; --m_nPointerHidden)
        ShowCursor(TRUE);
}

void CSwfCapture::BuildControls()
{
    SetTemplate("Capturing Frames -- please wait...", 100, 60);
    m_Browser.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, m_nWidth + kExtraWidth, m_nHeight + kExtraHeight), this,
                     IDC_BROWSER);
}

BOOL CSwfCapture::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Browser.Navigate(m_Url);
    const int w = m_nWidth + kExtraWidth, h = m_nHeight + kExtraHeight;
    m_Browser.MoveWindow(0, 0, w, h, TRUE);
    CRect rcClient, rcWindow;
    GetClientRect(&rcClient);
    GetWindowRect(&rcWindow);
    const int dw = rcWindow.Width() - rcClient.Width() + w, dh = rcWindow.Height() - rcClient.Height() + h;
    SetWindowPos(nullptr, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - dw) / 2),
                 std::max(0, (GetSystemMetrics(SM_CYSCREEN) - dh) / 2), dw, dh, SWP_NOZORDER);
    m_nFirstNumber = m_nNumber = m_Doc.m_nCaptureNumber;
    m_nTaken = 0;
    m_Stage = Stage::FirstLoad;
    m_WaitStart = std::chrono::steady_clock::now();
    m_nCrashesSeen = m_Browser.GetCrashCount();
    m_bRetried = 0;
    m_Doc.ClearCapturedFiles();
    StartTimer();
    return TRUE;
}

int CSwfCapture::WaitedMs() const
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_WaitStart).count());
}

void CSwfCapture::StartTimer()
{
    if (m_nTimerId)
        KillTimer(m_nTimerId);
    // The loads are looked at every kReloadWait ms: the first one ends the
    // first wait as soon as the page is there.
    UINT nElapse = m_Stage == Stage::Clock ? kClockPoll : kReloadWait;
    if (m_Stage == Stage::Capturing) {
        // Each capture is due at its own time from the first, so that a late
        // tick does not put every later capture late in the movie.
        const auto due =
            m_CaptureStart + std::chrono::milliseconds(static_cast<long long>(m_nInterval) * (m_nTaken - 1));
        const long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now()).count();
        nElapse = static_cast<UINT>(std::max<long long>(1, left));
    }
    m_nTimerId = SetTimer(kCaptureTimer, nElapse, nullptr);
    if (!m_nTimerId)
        AfxMessageBox("Unable to obtain timer", MB_OK | MB_SYSTEMMODAL);
}

void CSwfCapture::CaptureOne()
{
    m_Doc.m_nCaptureNumber = m_nNumber;
    m_Doc.m_CaptureFile = m_Doc.FormatCaptureFileName();
    const int nIndex = m_nNumber - m_nFirstNumber + 1;
    if (m_nHoldAfter > 0 && nIndex > m_nHoldAfter && m_Doc.m_CapturedFiles.GetSize() > 0) {
        // The movie stopped on its last frame: the picture stays.
        const CString last = m_Doc.m_CapturedFiles[m_Doc.m_CapturedFiles.GetSize() - 1];
        if (!SafeFile::Copy(last, m_Doc.m_CaptureFile))
            QxTellCaptureFailure(CaptureFileResult::CannotOpen, m_Doc.m_CaptureFile);
    } else {
        // The browser paints its current picture first.
        QxPumpWaitingMessages();
        const CRect rc(kPageLeft, kPageTop, kPageLeft + m_nWidth, kPageTop + m_nHeight);
        const CaptureFileResult result = m_Browser.SaveImageArea(m_Doc.m_CaptureFile, rc);
        if (result != CaptureFileResult::Written)
            QxTellCaptureFailure(result, m_Doc.m_CaptureFile);
    }
    // A capture that failed is told and keeps its place in the list all the
    // same: the list holds one name a capture, in the movie's order.
    m_Doc.AddCapturedFile(m_Doc.m_CaptureFile);
    ++m_nNumber;
    m_Doc.m_nCaptureNumber = m_nNumber;
}

void CSwfCapture::Reload()
{
    // The page starts again from its first frame.
    *m_pPlayerPlays = FALSE;
    m_nLoadsAtReload = m_Browser.GetLoadCount();
    m_Stage = Stage::Reload;
    m_WaitStart = std::chrono::steady_clock::now();
    m_Browser.Refresh();
}

BOOL CSwfCapture::AskWhetherPlayerPlays()
{
    // The player's script puts its own element in place of the movie's;
    // the element plays once it has read the movie (its loading picture
    // gone) and the page has drawn a few frames since, so that the first
    // picture of the movie is on the screen. The page notes on its own clock
    // the frame in which the movie started: the answer can come a good while
    // later on a busy machine. A page whose player script is not there (none
    // is staged) plays as soon as it has loaded.
    static const char* const kPlays =
        "(function() { var p = document.querySelector('ruffle-object, ruffle-embed, ruffle-player');"
        " if (!p) return document.readyState == 'complete' && !(window.RufflePlayer && window.RufflePlayer.newest);"
        " if (window.qxPaintedFrames === undefined) {"
        "  window.qxPaintedFrames = 0;"
        "  var count = function() {"
        "   if (window.qxStarted !== undefined) ++window.qxPaintedFrames;"
        "   else if (p.isPlaying && p.readyState === 2) { window.qxStarted = performance.now(); window.qxPaintedFrames = 1; }"
        "   if (window.qxPaintedFrames < 5) requestAnimationFrame(count); };"
        "  requestAnimationFrame(count); }"
        " return window.qxPaintedFrames >= 5; })()";
    const std::weak_ptr<BOOL> plays = m_pPlayerPlays;
    return m_Browser.AskPage(kPlays, [plays](BOOL bPlays) {
        if (const std::shared_ptr<BOOL> p = plays.lock())
            *p = *p || bPlays;
    });
}

BOOL CSwfCapture::AskHowLongPlaying()
{
    static const char* const kSince =
        "window.qxStarted === undefined ? 0 : Math.max(0, performance.now() - window.qxStarted)";
    const std::weak_ptr<double> since = m_pStartedMsAgo;
    return m_Browser.AskPageNumber(kSince, [since](double ms) {
        if (const std::shared_ptr<double> p = since.lock())
            *p = ms;
    });
}

void CSwfCapture::StartAgain(const char* why)
{
    // Once more from the start: the captures so far are taken again.
    m_bRetried = 1;
    CString caption("Capturing Frames -- ");
    SetWindowText(caption + why + ", loading it again...");
    m_nNumber = m_nFirstNumber;
    m_Doc.m_nCaptureNumber = m_nNumber;
    m_Doc.ClearCapturedFiles();
    m_nTaken = 0;
    Reload();
}

void CSwfCapture::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCaptureTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kCaptureTimer);
    m_nTimerId = 0;
    if (m_Browser.GetCrashCount() != m_nCrashesSeen) {
        m_nCrashesSeen = m_Browser.GetCrashCount();
        if (m_bRetried) {
            AfxMessageBox("The browser stopped twice while it played the movie; the captures end here.", MB_OK);
            EndDialog(IDOK);
            return;
        }
        StartAgain("the browser stopped");
        StartTimer();
        return;
    }
    switch (m_Stage) {
    case Stage::FirstLoad:
        // The first load ends, and its player starts, before the page is
        // loaded again from its start: a reload while the player's code is
        // still coming breaks off that download, and on a busy machine the
        // reloaded page's one failed too. A player that has not started by
        // the time a retry would come is not waited for here.
        if (WaitedMs() < kMostWaitMs) {
            if (m_Browser.GetLoadCount() == 0)
                break;
            if (!*m_pPlayerPlays && WaitedMs() < kPlayerRetryMs) {
                if (!AskWhetherPlayerPlays())
                    *m_pPlayerPlays = TRUE;
                break;
            }
        }
        HidePointer();
        Reload();
        m_nTaken = 1;
        break;
    case Stage::Reload:
        // The answer of the page before the reload would not tell of the
        // reloaded one.
        if ((m_Browser.GetLoadCount() <= m_nLoadsAtReload || m_Browser.GetBusy()) && WaitedMs() < kMostWaitMs)
            break;
        m_Stage = Stage::Player;
        HidePointer();
        m_WaitStart = std::chrono::steady_clock::now();
        if (!AskWhetherPlayerPlays())
            *m_pPlayerPlays = TRUE;
        break;
    case Stage::Player:
        // The player loads the movie after the page; a capture before it
        // plays would show its loading picture.
        if (!*m_pPlayerPlays && WaitedMs() < kMostWaitMs) {
            // A player that could not start (its code failed to load on a
            // busy machine) gets one more page.
            if (!m_bRetried && WaitedMs() >= kPlayerRetryMs) {
                StartAgain("the player did not start");
                break;
            }
            AskWhetherPlayerPlays();
            break;
        }
        // The captures are due from the movie's start, which the page tells.
        m_Stage = Stage::Clock;
        *m_pStartedMsAgo = -1;
        m_WaitStart = std::chrono::steady_clock::now();
        if (!AskHowLongPlaying())
            *m_pStartedMsAgo = 0;
        break;
    case Stage::Clock: {
        if (*m_pStartedMsAgo < 0 && WaitedMs() < kMostClockWaitMs)
            break;
        // The page worked the answer out between the ask and its arrival.
        const double msAgo = std::max(0.0, *m_pStartedMsAgo) + WaitedMs() / 2.0;
        // A picture the page has drawn takes a moment to reach the window
        // on a busy machine: the first capture comes no sooner than that.
        const long long untilFirst = std::max<long long>(m_nInterval - static_cast<long long>(msAgo),
                                                         std::min(m_nInterval, kLeastFirstCaptureMs));
        m_Stage = Stage::Capturing;
        m_CaptureStart = std::chrono::steady_clock::now() + std::chrono::milliseconds(untilFirst);
        m_nTaken = 1;
        break;
    }
    case Stage::Capturing:
        CaptureOne();
        ++m_nTaken;
        if (m_nTaken > m_nCount) {
            ShowPointerAgain();
            EndDialog(IDOK);
            return;
        }
        break;
    }
    StartTimer();
}

// ---------------------------------------------------------------------------
// The browser road of the frame captures

BOOL QxStartBrowserCapture(CZivDoc& doc, QxBrowserCapture& run)
{
    CMainFrame* pFrame = doc.CommandFrame();
    if (!pFrame || !doc.BeginDocumentCommand(1, 1))
        return FALSE;
    if (doc.m_nMovieWidth >= GetSystemMetrics(SM_CXFULLSCREEN) - 2 ||
        doc.m_nMovieHeight >= GetSystemMetrics(SM_CYFULLSCREEN) - 55) {
        AfxMessageBox(AfxLoadStringOr(kTooLargeText, "Cannot perform capture because movie frame exceeds screen size."),
                      MB_OK);
        return FALSE;
    }
    doc.GetAuditTrail().AddUserAction("Play in Browser");
    pFrame->EndCurrentMode(0, 0);

    // The movie at 4 frames a second: each capture interval of movie time
    // takes the slow-down factor times longer.
    const CString movie = QxPreviewMoviePath();
    const int nRate = doc.m_nFrameRate > 0 ? doc.m_nFrameRate : 1;
    doc.m_nFrameRate = 4;
    BOOL bExported;
    {
        CRunReport report;
        const CRunScope reportScope(report);
        bExported = QxExportPreviewSwf(doc, movie);
    }
    doc.m_nFrameRate = nRate;
    if (!bExported)
        return FALSE;
    run.pagePath = QxPreviewPagePath();
    QxTestPage page =
        QxLocalTestPage(doc, doc.m_nMovieWidth, doc.m_nMovieHeight, doc.m_crBackground, doc.GetSwfVersion());
    page.body = QxTestPage::kCapture;
    page.fallbackVersion = "4,0,0,0";
    if (!QxWriteTestPage(run.pagePath, page))
        return FALSE;
    CSwfFileDetails details;
    {
        CRunReport report(&QxMessageBoxAsker());
        const CRunScope reportScope(report);
        details.ImportFile(movie);
    }
    run.pFrame = pFrame;
    run.nWidth = details.m_nWidth;
    run.nHeight = details.m_nHeight;
    run.fSlowdown = static_cast<float>(nRate) / 4.0f;
    run.fDuration = static_cast<float>(details.m_nFrameCount) / static_cast<float>(nRate);
    return TRUE;
}

void QxRunBrowserCapture(CZivDoc& doc, const QxBrowserCapture& run, int nIntervalMs, int nCount,
                         BOOL bTellFinished)
{
    CString estimate = AfxLoadStringOr(kEstimateText, "");
    if (!estimate.IsEmpty() && estimate.Right(1) != " ")
        estimate += " ";
    CString seconds;
    seconds.Format("%d", QxCaptureSeconds(nIntervalMs, run.fSlowdown, nCount));
    AfxMessageBox(estimate + seconds + " seconds.", MB_OK);

    CSwfCapture capture(doc, run.pagePath, run.nWidth, run.nHeight,
                        static_cast<int>(static_cast<float>(nIntervalMs) * run.fSlowdown), nCount, run.pFrame);
    // A movie that does not loop stops on its last frame: the captures past
    // its end show that frame, never its start again.
    if (!doc.m_bLoop && nIntervalMs > 0)
        capture.HoldLastAfter(static_cast<int>(run.fDuration * 1000.0f / static_cast<float>(nIntervalMs)) + 1);
    {
        // Files the captures could not write are told once, after the run,
        // in place of its end: the run did not finish what it was asked.
        CUnwrittenFiles unwritten;
        capture.DoModal();
        if (!unwritten.IsEmpty()) {
            unwritten.Tell();
            return;
        }
    }
    if (bTellFinished)
        AfxMessageBox(AfxLoadStringOr(kFinishedText, "Finished captures."), MB_OK);
}

void CZivDoc::CaptureFromBrowser()
{
    QxBrowserCapture run;
    if (!QxStartBrowserCapture(*this, run))
        return;
    CSwfCaptureOptions options(run.fDuration, run.pFrame);
    if (options.DoModal() != IDOK)
        return;
    m_nCaptureCounter = 1;
    if (!AskCaptureFile(options.m_nFormat, m_CaptureDefaultName + "1", run.pFrame))
        return;
    m_nCaptureDigits = 5;
    QxRunBrowserCapture(*this, run, options.GetIntervalMs(), options.m_nCaptures, TRUE);
}
