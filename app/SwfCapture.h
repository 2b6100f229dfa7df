// Frame captures from the browser: the movie, exported slowed down to 4
// frames a second, plays in the program's own browser window, which is
// saved into the document's numbered capture files on a timer.
#pragma once

#include "platform/Dialog.h"
#include "platform/WebBrowserCtrl.h"

#include <memory>

class CZivDoc;

// "Capturing Frames -- please wait...": shows the page at the movie's size,
// waits 3 s for it to load, reloads it, waits 100 ms (and, 100 ms at a time
// for at most 5 s, until the page's player plays the movie again), then
// saves nCount pictures nInterval ms apart and closes. Each file's name comes from the
// document's capture base, number and extension; the document lists the
// files written.
class CSwfCapture : public CDialog
{
    DECLARE_DYNAMIC(CSwfCapture)
public:
    static constexpr UINT IDD = 4574;
    static constexpr UINT IDC_BROWSER = 1024;
    static constexpr UINT_PTR kCaptureTimer = 1226;
    static constexpr UINT kLoadWait = 3000, kReloadWait = 100;
    static constexpr int kPlayerWaitTicks = 50;

    CSwfCapture(CZivDoc& doc, const CString& pagePath, int nWidth, int nHeight, int nInterval, int nCount,
                CWnd* pParent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void StartTimer();
    void CaptureOne();
    // Asks the page whether its player plays; the answer comes later into
    // m_pPlayerPlays. FALSE when the page cannot be asked.
    BOOL AskWhetherPlayerPlays();

    CZivDoc& m_Doc;
    CString m_Url;
    int m_nWidth, m_nHeight, m_nInterval, m_nCount;
    BOOL m_bFirstTick = 1, m_bSecondTick = 0;
    BOOL m_bWaitingForPlayer = 0;
    int m_nPlayerWaits = 0;
    std::shared_ptr<BOOL> m_pPlayerPlays = std::make_shared<BOOL>(FALSE);
    UINT_PTR m_nTimerId = 0;
    int m_nNumber = 1;
    int m_nTaken = 0;
    CWebBrowserCtrl m_Browser;
};
