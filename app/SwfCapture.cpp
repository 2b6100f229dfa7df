#include "app/SwfCapture.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/swf/InputScript.h"
#include "media/VideoExportDlgs.h"
#include "platform/FileDialog.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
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
    m_nNumber = m_Doc.m_nCaptureNumber;
    m_nTaken = 0;
    m_bFirstTick = 1;
    m_bSecondTick = 0;
    m_bWaitingForPlayer = 0;
    m_nPlayerWaits = 0;
    m_Doc.ClearCapturedFiles();
    StartTimer();
    return TRUE;
}

void CSwfCapture::StartTimer()
{
    if (m_nTimerId)
        KillTimer(m_nTimerId);
    const UINT nElapse = m_bFirstTick                             ? kLoadWait
                         : m_bSecondTick || m_bWaitingForPlayer ? kReloadWait
                                                                : static_cast<UINT>(m_nInterval);
    m_nTimerId = SetTimer(kCaptureTimer, nElapse, nullptr);
    if (!m_nTimerId)
        AfxMessageBox("Unable to obtain timer", MB_OK | MB_SYSTEMMODAL);
}

void CSwfCapture::CaptureOne()
{
    m_Doc.m_nCaptureNumber = m_nNumber;
    m_Doc.m_CaptureFile = m_Doc.FormatCaptureFileName();
    // The browser paints its current picture first.
    QxPumpWaitingMessages();
    const CRect rc(kPageLeft, kPageTop, kPageLeft + m_nWidth, kPageTop + m_nHeight);
    if (m_Browser.SaveImageArea(m_Doc.m_CaptureFile, rc))
        m_Doc.AddCapturedFile(m_Doc.m_CaptureFile);
    else
        AfxMessageBox(2092, MB_OK);
    ++m_nNumber;
    m_Doc.m_nCaptureNumber = m_nNumber;
}

BOOL CSwfCapture::AskWhetherPlayerPlays()
{
    // The player's script puts its own element in place of the movie's
    // once it has loaded; a page whose player script is not there (none is
    // staged) plays as soon as it has loaded.
    static const char* const kPlays =
        "(function() { var p = document.querySelector('ruffle-object, ruffle-embed, ruffle-player');"
        " if (p) return !!p.isPlaying;"
        " return document.readyState == 'complete' && !(window.RufflePlayer && window.RufflePlayer.newest); })()";
    const std::weak_ptr<BOOL> plays = m_pPlayerPlays;
    return m_Browser.AskPage(kPlays, [plays](BOOL bPlays) {
        if (const std::shared_ptr<BOOL> p = plays.lock())
            *p = *p || bPlays;
    });
}

void CSwfCapture::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCaptureTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kCaptureTimer);
    m_nTimerId = 0;
    if (m_bFirstTick) {
        // The page has had time to load: it starts again from its first frame.
        m_bFirstTick = 0;
        m_bSecondTick = 1;
        *m_pPlayerPlays = FALSE;
        m_Browser.Refresh();
        m_nTaken = 1;
    } else if (m_bSecondTick || m_bWaitingForPlayer) {
        // The player loads the movie again after the page; a capture before
        // it plays would show its loading picture.
        m_bSecondTick = 0;
        m_bWaitingForPlayer =
            !*m_pPlayerPlays && m_nPlayerWaits++ < kPlayerWaitTicks && AskWhetherPlayerPlays();
        m_nTaken = 1;
    } else {
        CaptureOne();
        ++m_nTaken;
    }
    if (m_nTaken > m_nCount) {
        EndDialog(IDOK);
        return;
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
    const BOOL bExported = doc.ExportSwf(movie, 0, 1, 1);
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
    details.ImportFile(movie);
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
    capture.DoModal();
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
