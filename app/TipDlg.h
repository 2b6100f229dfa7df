// CTipDlg: the "Tip of the Day" window of Help > Tip of the Day... It shows
// one tip at a time from the tips file "Tips.tip" in the program's "Bin"
// folder, goes on to the next one on "Next tip", and remembers in the
// profile (section "Tip") where it stopped, so that the next opening shows
// the tip after the last one seen.
//
// The tips file is plain text, one tip a line. Lines that begin with a
// space, a tab, a line feed or ";" are skipped (indented lines, blank lines
// and comments). After the last tip the file is read again from the start.
// When the file changes (its modification time no longer matches the one
// stored as "TimeStamp"), reading starts from the beginning again.
#pragma once

#include "common/PaintedPanel.h"
#include "platform/Dialog.h"
#include "platform/File.h"

#include <memory>

class CZivApp;

class CTipDlg : public CDialog
{
    DECLARE_DYNAMIC(CTipDlg)
public:
    static constexpr UINT IDD = 107;
    static constexpr UINT IDC_BULB = 103, IDC_NEXTTIP = 104, IDC_TIPSTRING = 105, IDC_STARTUP = 124,
                          IDC_FRAME = 158;
    // A tip line is read with a buffer of this many bytes (so a tip holds
    // one byte less).
    static constexpr UINT kLineBuffer = 2000;

    // Opens the tips file of the application's program folder and reads the
    // first tip to show; a missing file is said at once and the dialog will
    // not show.
    explicit CTipDlg(CZivApp* pApp, CWnd* pParent = nullptr);
    // Stores the read position ("FilePos") when the file is open.
    ~CTipDlg() override;

    // Shows the dialog only when the tips file is open; else IDOK at once.
    INT_PTR DoModal() override;

    // The path of the tips file of a program folder.
    static CString TipsFilePath(const CString& programFolder);
    // The file's modification time as the C library's ctime writes it,
    // without the line end; empty when the file has none.
    static CString FileTimeStamp(const CString& path);

    BOOL IsTipsFileOpen() const { return m_TipsFile != nullptr; }
    // Reads the next tip line into m_TipText, going back to the start of
    // the file at its end (once per search: a file without a tip line
    // leaves the text empty).
    void ReadNextTip();
    // "Next tip": the next tip, the check box back as it was when the
    // dialog opened, the tip area redrawn.
    void ShowNextTip();

    int m_ShowAtStartUp = 1;
    CString m_TipText;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Paints the framed picture: the shaded strip with the bulb, the
    // heading and the tip.
    void DrawTip(CDC& dc, const CRect& rcFrame);
    // One line of at most kLineBuffer - 1 bytes; FALSE at the end of the file.
    BOOL ReadLine(CString& line);
    // Back to the start of the file; FALSE (after saying so) when that fails.
    BOOL RewindTipsFile();

    CZivApp* m_pApp;
    std::unique_ptr<CStdioFile> m_TipsFile;
    CPaintedPanel m_Frame;
};
