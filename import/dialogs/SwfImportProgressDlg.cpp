/*
 * Shows a running import's progress and its report lines in a window that does not block the
 * import. CreateShown comes first, then Begin sets the total that SetProgress scales by, and
 * SetDone ends the run. In between, Pump lets window messages in; through it a click on Stop
 * reaches Shut, which raises the flag that IsStopped answers.
 */
#include "import/dialogs/SwfImportProgressDlg.h"

#include "platform/MessageBox.h"
#include "platform/MessagePump.h"

#include <algorithm>

namespace {

// The bar counts in units that fit its range for any file length.
constexpr size_t kBarUnits = 1000;

} // namespace

CSwfImportProgressDlg::CSwfImportProgressDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSwfImportProgressDlg::~CSwfImportProgressDlg() = default;

void CSwfImportProgressDlg::BuildControls()
{
    SetTemplate("SWF Import Report", 295, 102);
    AddStatic("Missing Elements", IDC_STATIC, 5, 3, 120, 8);
    // A line longer than the list scrolls into view.
    AddListBox(IDC_LINES, 5, 13, 226, 67, LBS_NOSEL | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    AddButton("Stop", IDCANCEL, 239, 13, 50, 14);
    AddEdit(IDC_STATUS, 239, 87, 50, 12, ES_READONLY | WS_BORDER);
    AddTemplateItem(IDC_BAR, 5, 86, 226, 10);
}

BOOL CSwfImportProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // This is the template item's place given as edges (5 + 226 = 231, 86 + 10 = 96), in dialog
    // units until MapDialogRect makes them pixels.
    CRect rc(5, 86, 231, 96);
    MapDialogRect(&rc);
    m_bar.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BAR);
    m_bar.SetRange32(0, static_cast<int>(kBarUnits));
    SetDlgItemText(IDC_STATUS, "Importing...");
    CenterWindow();
    return TRUE;
}

BOOL CSwfImportProgressDlg::CreateShown(CWnd** ppSlot)
{
    if (!Create(IDD, m_pParentWnd))
        return FALSE;
    if (ppSlot) {
        // The slot is taken only after Create has succeeded. After a failure it is untouched and
        // PostNcDestroy does not free the object.
        m_ppSlot = ppSlot;
        *ppSlot = this;
    }
    ShowWindow(SW_SHOW);
    m_bOpen = TRUE;
    return TRUE;
}

void CSwfImportProgressDlg::Begin(size_t totalBytes)
{
    // At least 1, because SetProgress divides by the total even for an empty file.
    m_nTotal = std::max<size_t>(totalBytes, 1);
    SetProgress(0);
}

void CSwfImportProgressDlg::AddLine(const CString& text)
{
    ++m_nLines;
    m_Pending.push_back(text);
    const auto now = std::chrono::steady_clock::now();
    // With 100 lines shown, the 26th waiting line triggers the flush; with fewer than 4 shown, the
    // quarter rounds to 0 and each line goes in at once.
    if (m_Pending.size() > static_cast<size_t>(m_nShown / 4) || now - m_lastFlush >= std::chrono::milliseconds(250))
        FlushLines();
}

void CSwfImportProgressDlg::FlushLines()
{
    m_lastFlush = std::chrono::steady_clock::now();
    if (m_Pending.empty())
        return;
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_LINES)))
        for (const CString& line : m_Pending)
            pList->AddString(line);
    m_nShown += static_cast<int>(m_Pending.size());
    m_Pending.clear();
}

void CSwfImportProgressDlg::Failure(const CString& text)
{
    AfxMessageBox(text, MB_OK);
}

void CSwfImportProgressDlg::SetProgress(size_t position)
{
    // Position 1000 of 4000 gives 1000 * 1000 / 4000 = 250 units; a position past the total stops
    // at 1000.
    if (m_bar.GetSafeHwnd())
        m_bar.SetPos(static_cast<int>(std::min(position, m_nTotal) * kBarUnits / m_nTotal));
}

void CSwfImportProgressDlg::SetDone()
{
    FlushLines();
    // Set so that closing the window from now on does not count as a stop.
    m_bDone = TRUE;
    SetProgress(m_nTotal);
    SetDlgItemText(IDC_STATUS, "Done");
    SetDlgItemText(IDCANCEL, "Close");
}

void CSwfImportProgressDlg::Pump()
{
    // Lines too few to fill a batch would otherwise wait for the next AddLine.
    if (!m_Pending.empty() && std::chrono::steady_clock::now() - m_lastFlush >= std::chrono::milliseconds(250))
        FlushLines();
    QxPumpWaitingMessages();
}

// Hides the window without destroying it. The close request is posted, not sent, so the parent
// acts on it after this handler has returned.
void CSwfImportProgressDlg::Shut()
{
    // During the import, the import stops after the current tag.
    if (!m_bDone)
        m_bStopped = TRUE;
    m_bOpen = FALSE;
    ShowWindow(SW_HIDE);
    // The parent that holds the window closes it, when it can.
    if (m_ppSlot && m_pParentWnd)
        m_pParentWnd->PostMessage(WM_COMMAND, kCloseCommand, 0);
}

void CSwfImportProgressDlg::OnCancel() { Shut(); }

void CSwfImportProgressDlg::OnClose() { Shut(); }

void CSwfImportProgressDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (!m_ppSlot)
        return;
    // The slot is emptied only while it still holds this window. The delete comes last, since no
    // member may be touched after it.
    if (*m_ppSlot == this)
        *m_ppSlot = nullptr;
    delete this;
}
