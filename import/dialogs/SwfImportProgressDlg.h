// "SWF Import Report": the window a SWF import shows while it runs, with a
// bar over the file's bytes, a status ("Importing...", then "Done") and the
// list of what was not imported. Closing it, or its Stop button, stops the
// import after the current tag; what was imported stays. Once the import is
// done the button reads "Close". The window keeps nothing of the run, so
// closing it after the import is safe.
//
// Made with a slot, the window is its parent's: it stands in the slot while
// it exists, its button and close box ask the parent to close it (command
// 839) instead of closing it themselves, and once destroyed it empties the
// slot and frees itself. Made without one (a run of its own), it hides.
//
// Lines join the list in batches: a batch goes in once it holds a quarter
// of the lines shown, or a quarter of a second after the last one, and at
// the end; so the list lays itself out a bounded number of times for each
// line, however many the import reports.
#pragma once

#include "import/swf/SwfImportReport.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/ProgressCtrl.h"

#include <chrono>
#include <vector>

class CSwfImportProgressDlg : public CDialog, public CSwfImportReport
{
public:
    static constexpr UINT IDD = 4551;
    static constexpr UINT IDC_STATUS = 1633;
    static constexpr UINT IDC_LINES = 1736;
    static constexpr UINT IDC_BAR = 1727;
    // What the window asks of its parent when it is told to close.
    static constexpr UINT kCloseCommand = 839;

    explicit CSwfImportProgressDlg(CWnd* pParent = nullptr);
    ~CSwfImportProgressDlg() override;

    // Made and shown at once; with a slot, the window goes into it (see above).
    BOOL CreateShown(CWnd** ppSlot = nullptr);
    BOOL HasLines() const { return m_nLines > 0; }
    BOOL IsOpen() const { return m_bOpen; }

    // CSwfImportReport
    void Begin(size_t totalBytes) override;
    void AddLine(const CString& text) override;
    void Failure(const CString& text) override;
    void SetProgress(size_t position) override;
    void SetDone() override;
    void Pump() override;
    BOOL IsStopped() const override { return m_bStopped; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;

private:
    void Shut();
    // The lines waiting go into the list.
    void FlushLines();

    CProgressCtrl m_bar;
    size_t m_nTotal = 1;
    int m_nLines = 0;
    int m_nShown = 0;
    std::vector<CString> m_Pending;
    std::chrono::steady_clock::time_point m_lastFlush = std::chrono::steady_clock::now();
    BOOL m_bStopped = FALSE;
    BOOL m_bDone = FALSE;
    BOOL m_bOpen = FALSE;
    CWnd** m_ppSlot = nullptr;
};
