#include "components/dialogs/SetContentDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "components/ContentPage.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "import/SwfFrameSize.h"
#include "platform/FileDialog.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr UINT kIdsContentFilter = 3364;
constexpr char kContentFilter[] =
    "All Formats|*.txt;*.html;*.htm;*.swf;*.gif;*.jpg;*.png|TXT (Text)|*.txt|HTML (Html)|*.html|HTM "
    "(Html)|*.htm|SWF (Flash Movie)|*.swf|GIF (Graphics Interchange Format)|*.gif|JPG (JPEG)|*.jpg|PNG "
    "(Portable Network Graphics)|*.png||";
constexpr UINT kIdsSelectPath = 1495;

CButton* ContentButton(CDialog& dlg, UINT nID)
{
    return dynamic_cast<CButton*>(dlg.GetDlgItem(nID));
}

CComboBox* ContentCombo(CDialog& dlg, UINT nID)
{
    return dynamic_cast<CComboBox*>(dlg.GetDlgItem(nID));
}

void EnableContentItem(CDialog& dlg, UINT nID, BOOL bEnable)
{
    if (CWnd* p = dlg.GetDlgItem(nID))
        p->EnableWindow(bEnable);
}

} // namespace

void QxSplitChosenPath(const CString& path, CString& folder, CString& name)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    folder = slash >= 0 ? path.Left(slash) : CString();
    name = slash >= 0 ? path.Mid(slash + 1) : path;
}

// ---------------------------------------------------------------------------
// The content dialog

CSetContentDlg::CSetContentDlg(UINT nTemplate, BOOL bApplyTransition, int transition, int duration, int mode,
                               const CString& content, BOOL bHtml, int contentWidth, int contentHeight,
                               CZivDoc* pDoc, CWnd* pParent)
    : CDialog(nTemplate == IDD_AS3 ? IDD_AS3 : IDD, pParent), m_strContent(content), m_nMode(mode),
      m_bHtml(bHtml ? 1 : 0), m_bApplyTransition(bApplyTransition ? 1 : 0), m_nTransition(transition),
      m_nDuration(duration), m_nContentWidth(contentWidth), m_nContentHeight(contentHeight), m_pDoc(pDoc)
{
    AddCommandEntry(CN_COMMAND, IDC_FILE, IDC_TEXT_MODE, [this](UINT nID) {
        SetMode(nID == IDC_FILE ? kModeFile : nID == IDC_LINK ? kModeLinkName : kModeText);
    });
    AddCommandEntry(CN_COMMAND, IDC_HTML, IDC_HTML, [this](UINT) {
        if (CButton* p = ContentButton(*this, IDC_HTML))
            m_bHtml = p->GetCheck() == BST_CHECKED ? 1 : 0;
    });
    MapCommand(IDC_APPLY_TRANSITION, &CSetContentDlg::OnApplyTransition);
    MapCommand(IDC_BROWSE, &CSetContentDlg::OnBrowse);
    MapCommand(IDC_HELP, &CSetContentDlg::OnHelp);
}

void CSetContentDlg::BuildControls()
{
    SetTemplate(IsAS3Template() ? "Content Pane" : "Content", 300, 232);
    AddButton("Content", IDC_STATIC, 6, 4, 288, 150, BS_GROUPBOX);
    AddButton("File", IDC_FILE, 14, 18, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddEdit(IDC_FILE_EDIT, 80, 16, 184, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 268, 16, 20, 14);
    AddButton("Link name", IDC_LINK, 14, 38, 60, 10, BS_AUTORADIOBUTTON);
    AddComboBox(IDC_LINK_NAMES, 80, 36, 208, 120);
    AddButton("Text or html", IDC_TEXT_MODE, 14, 58, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("Html", IDC_HTML, 14, 72, 60, 10, BS_AUTOCHECKBOX);
    AddEdit(IDC_TEXT, 80, 56, 208, 92, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("", IDC_TRANSITION_GROUP, 6, 158, 288, 48, BS_GROUPBOX);
    AddButton("Apply Transition", IDC_APPLY_TRANSITION, 14, 168, 90, 10, BS_AUTOCHECKBOX);
    AddStatic("Transition", IDC_STATIC, 14, 186, 40, 8);
    AddComboBox(IDC_TRANSITION, 56, 184, 100, 80);
    AddStatic("Duration (sec)", IDC_STATIC, 166, 186, 56, 8);
    AddComboBox(IDC_DURATION, 224, 184, 40, 80);
    AddButton("help", IDC_HELP, 6, 212, 30, 14);
    AddButton("OK", IDOK, 188, 212, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 244, 212, 50, 14);
}

BOOL CSetContentDlg::OnInitDialog()
{
    CMainFrame* pFrame = QxGetMainFrame();
    QxSetUpHelpButton(*this, IDC_HELP, pFrame);
    if (CButton* pBrowse = ContentButton(*this, IDC_BROWSE))
        pBrowse->SetTip(AfxLoadStringOr(kIdsSelectPath, "Select Path"));
    if (CComboBox* p = ContentCombo(*this, IDC_TRANSITION))
        for (const char* name : {"Cross fade", "Dissolve", "left to right", "Top to bottom"})
            p->AddString(name);
    if (CComboBox* p = ContentCombo(*this, IDC_DURATION))
        for (const char* seconds : {"1", "2", "3", "4", "5"})
            p->AddString(seconds);
    // The linkage names a page can show: clips, then bitmaps.
    std::vector<CString> clips, bitmaps;
    QxContentLinkNames(m_pDoc, clips, bitmaps);
    m_LinkNames = clips;
    m_LinkNames.insert(m_LinkNames.end(), bitmaps.begin(), bitmaps.end());
    if (CComboBox* p = ContentCombo(*this, IDC_LINK_NAMES))
        for (const CString& name : m_LinkNames)
            p->AddString(name);
    if (m_nMode == kModeFile)
        m_strFileName = m_strContent;
    else if (m_nMode == kModeText)
        m_strText = m_strContent;
    CDialog::OnInitDialog();
    if (m_nMode == kModeLinkName) {
        if (CComboBox* p = ContentCombo(*this, IDC_LINK_NAMES))
            for (size_t i = 0; i < m_LinkNames.size(); ++i)
                if (m_LinkNames[i] == m_strContent) {
                    p->SetCurSel(static_cast<int>(i));
                    break;
                }
    }
    if (IsAS3Template()) {
        // The version-9 pane shows one page without a transition, and its
        // library names are class names the link choice does not offer.
        for (UINT nID : {IDC_LINK, IDC_LINK_NAMES, IDC_TRANSITION_GROUP, IDC_APPLY_TRANSITION, IDC_TRANSITION,
                         IDC_DURATION}) {
            if (CWnd* pItem = GetDlgItem(nID)) {
                pItem->ShowWindow(SW_HIDE);
                pItem->EnableWindow(FALSE);
            }
        }
    }
    UpdateForMode();
    return TRUE;
}

void CSetContentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FILE, m_nMode);
    DDX_Text(pDX, IDC_FILE_EDIT, m_strFileName);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Check(pDX, IDC_HTML, m_bHtml);
    DDX_Check(pDX, IDC_APPLY_TRANSITION, m_bApplyTransition);
    DDX_CBIndex(pDX, IDC_TRANSITION, m_nTransition);
    DDX_CBIndex(pDX, IDC_DURATION, m_nDuration);
}

void CSetContentDlg::SetMode(int mode)
{
    m_nMode = mode;
    UpdateForMode();
}

void CSetContentDlg::UpdateForMode()
{
    const BOOL bAS3 = IsAS3Template();
    EnableContentItem(*this, IDC_BROWSE, m_nMode == kModeFile);
    EnableContentItem(*this, IDC_LINK_NAMES, m_nMode == kModeLinkName && !bAS3);
    EnableContentItem(*this, IDC_TEXT, m_nMode == kModeText);
    EnableContentItem(*this, IDC_HTML, m_nMode == kModeText);
    if (!bAS3) {
        EnableContentItem(*this, IDC_TRANSITION, m_bApplyTransition);
        EnableContentItem(*this, IDC_DURATION, m_bApplyTransition);
    }
}

void CSetContentDlg::OnApplyTransition()
{
    if (CButton* p = ContentButton(*this, IDC_APPLY_TRANSITION))
        m_bApplyTransition = p->GetCheck() == BST_CHECKED ? 1 : 0;
    UpdateForMode();
}

void CSetContentDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       AfxLoadStringOr(kIdsContentFilter, kContentFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CString folder;
    QxSplitChosenPath(path, folder, m_strFileName);
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = folder;
    CString ext = dialog.GetFileExt();
    ext.MakeLower();
    m_nContentWidth = m_nContentHeight = 0;
    if (ext == "swf" || ext == ".swf")
        QxReadSwfFrameSize(path, m_nContentWidth, m_nContentHeight);
    SetDlgItemText(IDC_FILE_EDIT, m_strFileName);
}

void CSetContentDlg::OnHelp()
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CSetContentDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nMode == kModeFile) {
        m_strContent = m_strFileName;
    } else if (m_nMode == kModeLinkName) {
        if (CComboBox* p = ContentCombo(*this, IDC_LINK_NAMES))
            p->GetWindowText(m_strContent);
    } else {
        m_strContent = m_strText;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The version-6 pane's content file

CScrollPaneImageDlg::CScrollPaneImageDlg(const CString& fileName, CZivDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_strFileName(fileName), m_pDoc(pDoc)
{
    MapCommand(IDC_BROWSE, &CScrollPaneImageDlg::OnBrowse);
    MapNotify(EN_CHANGE, IDC_FILE_EDIT, &CScrollPaneImageDlg::OnEditChange);
}

void CScrollPaneImageDlg::BuildControls()
{
    SetTemplate("Content File for Scroll Pane", 260, 52);
    AddStatic("File", IDC_STATIC, 6, 10, 20, 8);
    AddEdit(IDC_FILE_EDIT, 30, 8, 200, 14);
    AddButton("...", IDC_BROWSE, 234, 8, 20, 14);
    AddButton("OK", IDOK, 148, 32, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 204, 32, 50, 14);
}

BOOL CScrollPaneImageDlg::OnInitDialog()
{
    if (CButton* pBrowse = ContentButton(*this, IDC_BROWSE))
        pBrowse->SetTip("Select Image");
    return CDialog::OnInitDialog();
}

void CScrollPaneImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILE_EDIT, m_strFileName);
}

void CScrollPaneImageDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                       "JPG (JPEG)|*.jpg|Flash Movie (*.swf)|*.swf||", this);
    dialog.SetTitle("Content Pane Image");
    if (dialog.DoModal() != IDOK)
        return;
    CString folder;
    QxSplitChosenPath(dialog.GetPathName(), folder, m_strFileName);
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = folder;
    SetDlgItemText(IDC_FILE_EDIT, m_strFileName);
}

void CScrollPaneImageDlg::OnEditChange()
{
    GetDlgItemText(IDC_FILE_EDIT, m_strFileName);
}
