/*
 * Lets the user choose the Flash version for export, and separately switch one rule of the
 * minimum-version calculation. The stored version is turned into a list index on construction, and
 * from then on the dialog works with indices. Each new selection is put to the document before it
 * counts, and the last accepted index is kept so that a refusal can be undone. Both dialogs create
 * their controls in code and use data exchange to move values between the controls and their
 * public members.
 */
#include "app/FlashVersionDlg.h"

#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CFlashVersion, CDialog)
IMPLEMENT_DYNAMIC(CVersionOptions, CDialog)

namespace {

// The versions of the list's items 1 to 6.
constexpr int kFirstVersion = 5, kLastVersion = 10;
// Item order carries the version: entry 0 here becomes list index 1, version 5. The six entries
// must stay in step with kFirstVersion and kLastVersion, since IndexOfChoice calculates positions
// from those.
const char* const kVersionItems[] = {"5 - ActionScript 1.0", "6 - ActionScript 1.0", "7 - ActionScript 1.0",
                                     "8 - ActionScript 1.0", "9 - ActionScript 3.0", "10 - ActionScript 3.0"};

} // namespace

// ---------------------------------------------------------------------------
// CFlashVersion

CFlashVersion::CFlashVersion(int nRecommended, int nCurrent, CWnd* pParent)
    : CDialog(IDD, pParent), m_nRecommended(nRecommended), m_strRecommended(std::to_string(nRecommended).c_str()),
      m_nSelected(IndexOfChoice(nRecommended, nCurrent)), m_nAccepted(m_nSelected)
{
    // By now the accepted index equals the initial selection, so the stored choice counts as
    // already agreed to and is the point a first refusal returns to.
    MapNotify(CBN_SELCHANGE, IDC_VERSION, &CFlashVersion::OnSelChange);
}

int CFlashVersion::IndexOfChoice(int nRecommended, int nCurrent)
{
    if (nCurrent == -1)
        return 0;
    // A fixed version is shifted past the recommended entry at index 0: version 8 gives 8 - 5 + 1
    // = 4.
    if (nCurrent >= kFirstVersion && nCurrent <= kLastVersion)
        return nCurrent - kFirstVersion + 1;
    if (nCurrent == -2) {
        // With no stored choice the version is held between 6 and 10. A recommended 5 becomes 6,
        // index 2; 9 stays 9, index 5; 16 is cut to 10, index 6.
        const int nVersion = nRecommended <= 6 ? 6 : std::min(nRecommended, kLastVersion);
        return nVersion - kFirstVersion + 1;
    }
    // Reached for a stored value such as 4 or 11. As a combo box index, -1 means that no item is
    // selected.
    return -1;
}

void CFlashVersion::BuildControls()
{
    SetTemplate("Flash Version", 318, 72);
    AddStatic("Recommended Flash version", IDC_STATIC, 7, 9, 110, 8);
    AddEdit(IDC_RECOMMENDED, 120, 7, 30, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("Export SWF as Flash version", IDC_STATIC, 7, 28, 110, 8);
    AddComboBox(IDC_VERSION, 120, 26, 130, 100);
    AddStatic("Warning: using a lower than recommended version may result in a Flash movie\nwhich does not play "
              "correctly.",
              IDC_STATIC, 7, 44, 304, 24);
    AddButton("OK", IDOK, 261, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 261, 24, 50, 14);
}

void CFlashVersion::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RECOMMENDED, m_strRecommended);
    DDX_CBIndex(pDX, IDC_VERSION, m_nSelected);
}

BOOL CFlashVersion::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_VERSION))) {
        // The list is emptied first so that the recommended entry lands at index 0 and the
        // versions at 1 to 6, as IndexOfChoice assumes.
        pList->ResetContent();
        pList->AddString(AfxLoadStringOr(2738, "Use above minimum version"));
        for (const char* pszItem : kVersionItems)
            pList->AddString(pszItem);
        // An index can be selected only once its string exists, so this has to follow the loop.
        pList->SetCurSel(m_nSelected);
        pList->Invalidate();
    }
    return TRUE;
}

void CFlashVersion::OnSelChange()
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_VERSION));
    if (!pList)
        return;
    const int nNew = pList->GetCurSel();
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // Without a main window or document there is nobody to ask, and the choice is taken as it is.
    // The old side of the question is the last accepted index, not the stored version.
    if (!pDoc || QxConfirmFlashVersionChange(*pDoc, m_nAccepted, nNew, m_nRecommended)) {
        m_nAccepted = nNew;
        m_nSelected = nNew;
        return;
    }
    // Refused: the list and the value the caller reads both return to the accepted index. A combo
    // box sends no CBN_SELCHANGE when code sets the selection, so this does not ask again.
    pList->SetCurSel(m_nAccepted);
    m_nSelected = m_nAccepted;
}

// ---------------------------------------------------------------------------
// CVersionOptions

CVersionOptions::CVersionOptions(BOOL bHtmlTextNeedsV8, CWnd* pParent)
    : CDialog(IDD, pParent), m_bHtmlTextNeedsV8(bHtmlTextNeedsV8 ? 1 : 0)
{
}

void CVersionOptions::BuildControls()
{
    SetTemplate("Minimum Version Options", 273, 52);
    AddButton("Dynamic text with Html requires minimum Flash version 8", IDC_HTML_TEXT_V8, 7, 9, 200, 10,
              BS_AUTOCHECKBOX);
    AddStatic("Close SWF Exports dialog and reopen so the minimum version can be recalculated.", IDC_STATIC, 7, 28,
              200, 18);
    AddButton("OK", IDOK, 216, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 216, 24, 50, 14);
}

void CVersionOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The constructor reduced the value to 0 or 1, so the two-state check box starts with a state
    // it can show.
    DDX_Check(pDX, IDC_HTML_TEXT_V8, m_bHtmlTextNeedsV8);
}
