// Frame captures from the browser: the movie, exported slowed down to 4
// frames a second, plays in the program's own browser window, which is
// saved into the document's numbered capture files on a timer.
#pragma once

#include "platform/Dialog.h"
#include "platform/WebBrowserCtrl.h"

#include <chrono>
#include <memory>

class CMainFrame;
class CZivDoc;

// "Capturing Frames -- please wait...": shows the page at the movie's size,
// waits until the page has loaded (a look every 100 ms, at most a minute),
// reloads it, waits until the reloaded page has loaded and its player shows the movie playing (100 ms
// at a time, at most a minute for each), then saves nCount pictures nInterval
// ms apart, each due at its time from the first, and closes. A page whose
// browser process crashes, or whose player has not started after 20 s, is
// loaded once more (the caption says why) and the captures begin again; a
// second crash ends them, and the author is told. With HoldLastAfter(n),
// the captures after the n-th (past the movie's end, for a movie that does
// not loop) repeat the n-th. Each file's name comes from the document's
// capture base, number and extension; the document lists every capture's
// file, written or not (a failed one is told).
class CSwfCapture : public CDialog
{
    DECLARE_DYNAMIC(CSwfCapture)
public:
    static constexpr UINT IDD = 4574;
    static constexpr UINT IDC_BROWSER = 1024;
    static constexpr UINT_PTR kCaptureTimer = 1226;
    static constexpr UINT kReloadWait = 100;
    // How often the page's answer to when the movie started is looked for,
    // and how long it is waited for at most.
    static constexpr UINT kClockPoll = 5;
    static constexpr int kMostClockWaitMs = 2000;
    // The least time from the page's word that the movie plays to the
    // first capture.
    static constexpr int kLeastFirstCaptureMs = 100;
    // The longest wait for the page to load, and for its player to play.
    static constexpr int kMostWaitMs = 60000;
    // A player that has not started after this long gets one more page.
    static constexpr int kPlayerRetryMs = 20000;

    CSwfCapture(CZivDoc& doc, const CString& pagePath, int nWidth, int nHeight, int nInterval, int nCount,
                CWnd* pParent = nullptr);
    ~CSwfCapture() override;

    void HoldLastAfter(int nCaptures) { m_nHoldAfter = nCaptures; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    enum class Stage { FirstLoad, Reload, Player, Clock, Capturing };
    void StartTimer();
    void CaptureOne();
    // Loads the page again (after the first wait, or after a crash) and
    // waits for it and its player.
    void Reload();
    // Asks the page whether its player plays; the answer comes later into
    // m_pPlayerPlays. FALSE when the page cannot be asked.
    BOOL AskWhetherPlayerPlays();
    // Asks the page how many milliseconds ago the movie started to play;
    // m_pStartedMsAgo holds the answer once it is there.
    BOOL AskHowLongPlaying();
    // Loads the page once more and takes the captures again from the
    // first, saying why in the window's caption.
    void StartAgain(const char* why);
    int WaitedMs() const;
    // The pointer is hidden while the page plays, so that no capture shows
    // it; it shows again when the window closes, however it closes.
    void HidePointer();
    void ShowPointerAgain();

    CZivDoc& m_Doc;
    CString m_Url;
    int m_nWidth, m_nHeight, m_nInterval, m_nCount;
    Stage m_Stage = Stage::FirstLoad;
    std::chrono::steady_clock::time_point m_WaitStart, m_CaptureStart;
    int m_nLoadsAtReload = 0;
    int m_nCrashesSeen = 0;
    BOOL m_bRetried = 0;
    int m_nHoldAfter = 0;
    int m_nFirstNumber = 1;
    std::shared_ptr<BOOL> m_pPlayerPlays = std::make_shared<BOOL>(FALSE);
    std::shared_ptr<double> m_pStartedMsAgo = std::make_shared<double>(-1);
    UINT_PTR m_nTimerId = 0;
    int m_nNumber = 1;
    int m_nTaken = 0;
    int m_nPointerHidden = 0;
    CWebBrowserCtrl m_Browser;
};

// The start of every capture from the browser (the frame captures, the AVI
// and GIF exports): the movie exported at 4 frames a second into the play
// folder, the capture page beside it, and what the SWF file says of itself.
struct QxBrowserCapture
{
    CMainFrame* pFrame = nullptr;
    CString pagePath;
    int nWidth = 0, nHeight = 0;  // the SWF's size in pixels
    float fSlowdown = 1;          // the movie's frame rate / 4
    float fDuration = 0;          // seconds of the movie at its own rate
};

// Refuses while a movie plays and for a movie larger than the screen
// allows, then exports and writes the page; FALSE when the capture cannot
// go on (told where it is the author's to know).
BOOL QxStartBrowserCapture(CZivDoc& doc, QxBrowserCapture& run);
// Tells how long the captures take, then runs CSwfCapture for nCount
// captures nIntervalMs of movie time apart into the document's capture
// names; "Finished captures." after them when bTellFinished.
void QxRunBrowserCapture(CZivDoc& doc, const QxBrowserCapture& run, int nIntervalMs, int nCount,
                         BOOL bTellFinished);
