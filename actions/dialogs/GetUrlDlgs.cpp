/*
 * Runs three small modal dialogs for get-URL actions: one for a URL and target window, one for a
 * URL alone, and one that picks the button to receive an action. The first two edit their own
 * string members through the data exchange, so the caller reads the result from them after OK. The
 * third ties its list entries to shape parents by item data and hands back the chosen pointer.
 */
#include "actions/dialogs/GetUrlDlgs.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"

IMPLEMENT_DYNAMIC(CGetURLDlg, CActionDlgBase)
IMPLEMENT_DYNAMIC(CGetUrlMobileBtn, CDialog)

CGetURLDlg::CGetURLDlg(const CString& url, const CString& window, CWnd* pParent)
    : CActionDlgBase(IDD, pParent), m_strURL(url), m_strWindow(window)
{
}

void CGetURLDlg::BuildControls()
{
    SetTemplate("Go to URL", 255, 56);
    AddStatic("URL", IDC_STATIC, 7, 9, 40, 8);
    AddEdit(IDC_URL, 50, 7, 122, 14);
    AddStatic("URL target", IDC_STATIC, 7, 28, 40, 8);
    // CBS_DROPDOWN lets the user type a window name that is not in the list.
    AddComboBox(IDC_TARGET, 50, 26, 122, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL);
    AddHelpButton(176, 7, kHelpString);
    AddOkCancel(255);
}

BOOL CGetURLDlg::OnInitDialog()
{
    CActionDlgBase::OnInitDialog();
    // The box is filled after the base call, when the control exists, and receives m_strWindow so
    // that the stored target can be shown.
    QxFillTargetWindowBox(*this, IDC_TARGET, m_strWindow);
    return TRUE;
}

void CGetURLDlg::DoDataExchange(CDataExchange* pDX)
{
    CActionDlgBase::DoDataExchange(pDX);
    QxExchangeUrlAndTarget(pDX, IDC_URL, m_strURL, IDC_TARGET, m_strWindow, kMaxTypedURL);
}

// ---------------------------------------------------------------------------

CGetUrlMobileBtn::CGetUrlMobileBtn(const CString& url, CWnd* pParent) : CDialog(IDD, pParent), m_strURL(url)
{
}

// There is no target box here, so the exchange below handles the URL alone.
void CGetUrlMobileBtn::BuildControls()
{
    SetTemplate("Go To URL", 246, 50);
    AddStatic("URL", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_URL, 40, 7, 199, 14);
    AddButton("OK", IDOK, 135, 29, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 189, 29, 50, 14);
}

void CGetUrlMobileBtn::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    QxExchangeTypedText(pDX, IDC_URL, m_strURL, kMaxTypedURL);
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CAddGetUrlBtn, CDialog)

CAddGetUrlBtn::CAddGetUrlBtn(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAddGetUrlBtn::BuildControls()
{
    SetTemplate("Add Get Url Action", 174, 45);
    AddStatic("Button", IDC_STATIC, 7, 9, 26, 8);
    AddComboBox(IDC_BUTTONS, 36, 7, 76, 100, CBS_DROPDOWN | WS_VSCROLL);
    AddButton("OK", IDOK, 117, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 117, 24, 50, 14);
}

BOOL CAddGetUrlBtn::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pBox = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BUTTONS));
    CZivDoc* pDoc = QxGetDocument();
    // A missing box or document ends the loop before its first pass, leaving the list empty but
    // the dialog usable.
    for (int i = 0; pBox && pDoc && i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (!pParent || !pParent->IsButton())
            continue;
        CString name;
        pParent->GetName(name);
        // The pointer is attached at the index AddString returns, so two buttons with the same
        // name remain distinct entries.
        pBox->SetItemDataPtr(pBox->AddString(name), pParent);
    }
    return TRUE;
}

void CAddGetUrlBtn::OnOK()
{
    auto* pBox = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BUTTONS));
    // The selection has to be read before CDialog::OnOK closes the dialog. Text typed without
    // picking an entry has no index and gives null. The pointer is borrowed from the document, not
    // owned.
    m_pButton = pBox && pBox->GetCurSel() >= 0 ? static_cast<CShapeParent*>(pBox->GetItemDataPtr(pBox->GetCurSel()))
                                               : nullptr;
    CDialog::OnOK();
}
