#include "html5/dialogs/Html5SettingsDlgs.h"

#include "common/ContextHelpDlg.h"
#include "html5/export/Html5Export.h"
#include "model/ZivProject.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CJavascriptSubdirectory, CDialog)
IMPLEMENT_DYNAMIC(CHtml5ExportSettingsDlg, CDialog)

namespace
{
constexpr UINT kSettingsHelpTopic = 152;   // "Context Help\html5settings.htm"
constexpr UINT kSettingsHelpTip = 2793;    // "Help"

BOOL HasSlash(const CString& name)
{
    return name.Find('/') >= 0 || name.Find('\\') >= 0;
}
}

// ---------------------------------------------------------------------------

CJavascriptSubdirectory::CJavascriptSubdirectory(const CString& name, CWnd* pParent)
    : CDialog(IDD, pParent), m_strName(name)
{
}

void CJavascriptSubdirectory::BuildControls()
{
    SetTemplate("Subdirectory", 186, 62);
    AddStatic("Subdirectory name", IDC_STATIC, 7, 9, 64, 8);
    AddEdit(IDC_NAME, 74, 7, 105, 13);
    AddStatic("Example: js", IDC_STATIC, 74, 23, 105, 8);
    AddButton("OK", IDOK, 74, 41, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 41, 50, 14);
}

void CJavascriptSubdirectory::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
}

void CJavascriptSubdirectory::OnOK()
{
    CString name;
    GetDlgItemText(IDC_NAME, name);
    if (HasSlash(name))
    {
        AfxMessageBox("Subdirectory name shouldn't contain a slash or backslash", MB_OK);
        return;
    }
    if (name.IsEmpty())
    {
        AfxMessageBox("Subdirectory name shouldn't be blank", MB_OK);
        return;
    }
    // "." and ".." name no folder of their own below the page's.
    if (!QxIsPlainFolderName(name))
    {
        AfxMessageBox("Subdirectory name should name a folder of its own", MB_OK);
        return;
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------

CHtml5ExportSettingsDlg::CHtml5ExportSettingsDlg(CZivProject& project, BOOL bJQueryMobile, CWnd* pParent)
    : CDialog(IDD, pParent), m_project(project), m_bJQueryMobile(bJQueryMobile)
{
    m_nLibrary = project.m_nHtml5Library;
    m_nExport = project.m_bLoadJavascript ? 0 : 1;
    m_nOnload = project.m_nHtml5Onload;
    m_nPrecision = project.m_nPrecision;
    m_nUseSubdir = project.m_nHtml5UseSubdir;
    m_strSubdir = project.m_strHtml5Subdir;
    m_bPreloadImages = project.m_bPreloadHtml5Images ? 1 : 0;
    m_bCenter = project.m_bCenterDiv ? 1 : 0;
    m_bAbsolute = project.m_bCanvasAbsolute ? 1 : 0;
    m_bResponsive = project.m_bCanvasResponsive ? 1 : 0;
    m_bViewport = project.m_bMobileViewport ? 1 : 0;
    MapCommand(IDC_SAME_FOLDER, &CHtml5ExportSettingsDlg::OnSameFolder);
    MapCommand(IDC_SUBFOLDER, &CHtml5ExportSettingsDlg::OnSubfolder);
    MapCommand(IDC_CHANGE, &CHtml5ExportSettingsDlg::OnChange);
    MapCommand(IDC_ABSOLUTE, &CHtml5ExportSettingsDlg::OnAbsolute);
    MapCommand(IDC_RESPONSIVE, &CHtml5ExportSettingsDlg::OnResponsive);
    MapCommand(IDC_HELP_BUTTON, &CHtml5ExportSettingsDlg::OnHelp);
}

void CHtml5ExportSettingsDlg::BuildControls()
{
    SetTemplate("Html5 Export Settings", 397, 263);
    AddStatic("Javascript export", IDC_STATIC, 14, 14, 100, 8);
    AddComboBox(IDC_JAVASCRIPT_EXPORT, 118, 12, 140, 60);
    AddStatic("Vector precision", IDC_STATIC, 14, 32, 100, 8);
    AddComboBox(IDC_PRECISION, 118, 30, 80, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Html5 javascript library", IDC_STATIC, 14, 50, 100, 8);
    AddComboBox(IDC_LIBRARY, 118, 48, 110, 60);
    AddStatic("Onload approach", IDC_STATIC, 14, 68, 100, 8);
    AddComboBox(IDC_ONLOAD, 118, 66, 140, 60);
    AddButton("Location of javascript/css files", IDC_STATIC, 7, 86, 383, 58, BS_GROUPBOX);
    AddButton("Javascript/css files and web page in same folder", IDC_SAME_FOLDER, 14, 99, 250, 10,
              BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Javascript/css files in subfolder", IDC_SUBFOLDER, 14, 113, 140, 10, BS_AUTORADIOBUTTON);
    AddEdit(IDC_SUBFOLDER_NAME, 158, 111, 100, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Change", IDC_CHANGE, 264, 110, 50, 14);
    AddButton("Preload", IDC_STATIC, 7, 148, 120, 26, BS_GROUPBOX);
    AddButton("Images", IDC_PRELOAD_IMAGES, 14, 159, 100, 10, BS_AUTOCHECKBOX);
    AddButton("Canvas", IDC_STATIC, 7, 178, 383, 26, BS_GROUPBOX);
    AddButton("Center horizontally", IDC_CENTER, 14, 189, 100, 10, BS_AUTOCHECKBOX);
    AddButton("Absolute position to div", IDC_ABSOLUTE, 120, 189, 110, 10, BS_AUTOCHECKBOX);
    AddButton("Make canvas responsive", IDC_RESPONSIVE, 236, 189, 110, 10, BS_AUTOCHECKBOX);
    AddButton("Mobile viewport", IDC_STATIC, 7, 208, 383, 26, BS_GROUPBOX);
    AddButton("Add <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">", IDC_VIEWPORT, 14, 219,
              370, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 286, 242, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 340, 242, 50, 14);
    AddButton("help", IDC_HELP_BUTTON, 7, 242, 18, 14);
}

BOOL CHtml5ExportSettingsDlg::OnInitDialog()
{
    auto combo = [this](UINT nID) { return dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(nID))); };
    if (CComboBox* pBox = combo(IDC_JAVASCRIPT_EXPORT))
        for (const char* text : {"Save to a separate .js file", "Embed on web page"})
            pBox->AddString(text);
    if (CComboBox* pBox = combo(IDC_PRECISION))
        for (const char* text : {"1 decimal", "2 decimals"})
            pBox->AddString(text);
    if (CComboBox* pBox = combo(IDC_LIBRARY))
        for (const char* text : {"CreateJS based", "Quillaxon"})
            pBox->AddString(text);
    if (CComboBox* pBox = combo(IDC_ONLOAD))
        for (const char* text : {"body tag onload", "window.addEventListener"})
            pBox->AddString(text);
    CDialog::OnInitDialog();
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP_BUTTON)))
        pHelp->SetTip(AfxLoadStringOr(kSettingsHelpTip, "Help"));
    CComboBox* pLibrary = combo(IDC_LIBRARY);
    if (pLibrary && m_nLibrary >= 0 && m_nLibrary < pLibrary->GetCount())
        pLibrary->SetCurSel(m_nLibrary);
    if (m_bJQueryMobile)
    {
        // The onload approach is not the page's to choose: a blank entry
        // stands for it, and the stored value is kept.
        if (CComboBox* pOnload = combo(IDC_ONLOAD))
        {
            pOnload->SetCurSel(pOnload->AddString(" "));
            pOnload->EnableWindow(FALSE);
        }
        if (pLibrary)
            pLibrary->EnableWindow(FALSE);
    }
    m_project.m_strWebPageName.Empty();
    ShowSubfolder(m_nUseSubdir == 1);
    if (m_nUseSubdir == 1)
    {
        m_project.m_strHtml5SubdirMemory = m_strSubdir;
        SetDlgItemText(IDC_SUBFOLDER_NAME, m_strSubdir);
    }
    return TRUE;
}

void CHtml5ExportSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_JAVASCRIPT_EXPORT, m_nExport);
    DDV_MinMaxInt(pDX, m_nExport, 0, 1);
    DDX_CBIndex(pDX, IDC_PRECISION, m_nPrecision);
    if (!m_bJQueryMobile)
        DDX_CBIndex(pDX, IDC_ONLOAD, m_nOnload);
    DDX_Check(pDX, IDC_PRELOAD_IMAGES, m_bPreloadImages);
    DDX_Check(pDX, IDC_CENTER, m_bCenter);
    DDX_Check(pDX, IDC_ABSOLUTE, m_bAbsolute);
    DDX_Check(pDX, IDC_RESPONSIVE, m_bResponsive);
    DDX_Check(pDX, IDC_VIEWPORT, m_bViewport);
}

void CHtml5ExportSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (auto* pLibrary = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIBRARY)); pLibrary && pLibrary->GetCurSel() >= 0)
        m_nLibrary = pLibrary->GetCurSel();
    EndDialog(IDOK);
}

void CHtml5ExportSettingsDlg::ShowSubfolder(BOOL bUse)
{
    CheckDlgButton(IDC_SAME_FOLDER, bUse ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SUBFOLDER, bUse ? BST_CHECKED : BST_UNCHECKED);
    for (UINT nID : {IDC_SUBFOLDER_NAME, IDC_CHANGE})
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nID)))
            pControl->EnableWindow(bUse);
}

void CHtml5ExportSettingsDlg::OnSameFolder()
{
    CString shown;
    GetDlgItemText(IDC_SUBFOLDER_NAME, shown);
    m_project.m_strHtml5SubdirMemory = shown;
    m_nUseSubdir = 0;
    m_strSubdir.Empty();
    SetDlgItemText(IDC_SUBFOLDER_NAME, "");
    ShowSubfolder(FALSE);
}

void CHtml5ExportSettingsDlg::OnSubfolder()
{
    m_nUseSubdir = 1;
    ShowSubfolder(TRUE);
    CString name;
    GetDlgItemText(IDC_SUBFOLDER_NAME, name);
    if (name.IsEmpty())
        name = m_project.m_strHtml5SubdirMemory;
    if (name.IsEmpty())
        name = "js";
    if (HasSlash(name))
    {
        AfxMessageBox("Folder name shouldn't contain a slash or backslash", MB_OK);
        SetDlgItemText(IDC_SUBFOLDER_NAME, "");
        return;
    }
    SetDlgItemText(IDC_SUBFOLDER_NAME, name);
    m_strSubdir = name;
}

void CHtml5ExportSettingsDlg::OnChange()
{
    CJavascriptSubdirectory dialog(m_strSubdir, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strSubdir = dialog.m_strName;
    SetDlgItemText(IDC_SUBFOLDER_NAME, m_strSubdir);
}

void CHtml5ExportSettingsDlg::OnAbsolute()
{
    TogglePlacement(IDC_ABSOLUTE, m_bAbsolute, IDC_RESPONSIVE, m_bResponsive, "responsive canvas");
}

void CHtml5ExportSettingsDlg::OnResponsive()
{
    TogglePlacement(IDC_RESPONSIVE, m_bResponsive, IDC_ABSOLUTE, m_bAbsolute, "absolute positioning");
}

void CHtml5ExportSettingsDlg::TogglePlacement(UINT nID, int& bValue, UINT nOtherID, int& bOther, const char* pszOther)
{
    bValue = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
    if (!bValue || IsDlgButtonChecked(nOtherID) != BST_CHECKED)
        return;
    AfxMessageBox(CString("Responsive canvas and absolute positioning are incompatible, so ") + pszOther
                      + " has been unchecked.",
                  MB_OK);
    CheckDlgButton(nOtherID, BST_UNCHECKED);
    bOther = 0;
}

void CHtml5ExportSettingsDlg::OnHelp()
{
    CContextHelpDlg help(kSettingsHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CHtml5ExportSettingsDlg::Apply(CZivProject& project) const
{
    project.m_nHtml5Library = m_nLibrary;
    project.m_bLoadJavascript = 1 - m_nExport;
    project.m_bHtml5OwnRuntime = m_nLibrary == 1;
    if (!m_bJQueryMobile)
        project.m_nHtml5Onload = m_nOnload;
    project.m_nPrecision = m_nPrecision;
    project.m_nHtml5UseSubdir = m_nUseSubdir;
    project.m_strHtml5Subdir = m_strSubdir;
    project.m_bPreloadHtml5Images = m_bPreloadImages;
    project.m_bCenterDiv = m_bCenter;
    project.m_bCanvasAbsolute = m_bAbsolute;
    project.m_bCanvasResponsive = m_bResponsive;
    project.m_bMobileViewport = m_bViewport;
}
