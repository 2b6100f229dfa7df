#include "library/dialogs/SymbolClassDetailsDlg.h"

#include "library/dialogs/ExportOrder.h"
#include "model/ModelHost.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CSymbolClassDetailsDlg, CDialog)
IMPLEMENT_DYNAMIC(CFontClassDetailsDlg, CSymbolClassDetailsDlg)
IMPLEMENT_DYNAMIC(CMovieClassDetailsDlg, CSymbolClassDetailsDlg)
IMPLEMENT_DYNAMIC(CButtonClassDetailsDlg, CSymbolClassDetailsDlg)
IMPLEMENT_DYNAMIC(CBitmapClassDetailsDlg, CSymbolClassDetailsDlg)
IMPLEMENT_DYNAMIC(CBinaryClassDetailsDlg, CSymbolClassDetailsDlg)
IMPLEMENT_DYNAMIC(CSoundClassDetailsDlg, CSymbolClassDetailsDlg)

CSymbolClassDetailsDlg::CSymbolClassDetailsDlg(const CString& linkage, const CString& className,
                                               const CString& baseClass, int nExportOrder, BOOL bInclude,
                                               CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_bIncludeInExport(bInclude ? 1 : 0), m_strClassName(className),
      m_strLinkage(linkage), m_strBaseClass(baseClass), m_nExportOrder(nExportOrder)
{
}

void CSymbolClassDetailsDlg::BuildControls()
{
    SetTemplate("Class Name", 316, 150);
    AddButton("OK", IDOK, 258, 9, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 258, 26, 50, 14);
    AddButton("ActionScript 1", IDC_STATIC, 5, 5, 245, 32, BS_GROUPBOX | WS_DISABLED);
    AddStatic("Linkage ID", IDC_STATIC, 10, 20, 41, 8, SS_LEFT | WS_DISABLED);
    AddEdit(IDC_LINKAGE, 54, 17, 191, 14, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED);
    AddButton("ActionScript 3", IDC_STATIC, 5, 44, 245, 48, BS_GROUPBOX);
    AddStatic("Class", IDC_STATIC, 10, 59, 41, 8);
    AddEdit(IDC_CLASS, 54, 56, 191, 14);
    AddStatic("Base class", IDC_STATIC, 10, 77, 41, 8);
    AddComboBox(IDC_BASE, 54, 75, 192, 93, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL);
    AddButton("Export Options", IDC_STATIC, 6, 99, 245, 44, BS_GROUPBOX);
    AddButton("Include in export", IDC_INCLUDE, 10, 113, 87, 10, BS_AUTOCHECKBOX);
    AddStatic("Export order", IDC_ORDER_LABEL, 10, 128, 43, 8);
    AddComboBox(IDC_ORDER, 54, 126, 191, 88);
}

void CSymbolClassDetailsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_INCLUDE, m_bIncludeInExport);
    DDX_Text(pDX, IDC_CLASS, m_strClassName);
    DDX_Text(pDX, IDC_LINKAGE, m_strLinkage);
    DDX_CBString(pDX, IDC_BASE, m_strBaseClass);
    DDX_CBIndex(pDX, IDC_ORDER, m_nExportOrder);
}

void CSymbolClassDetailsDlg::InitKind(const char* pszDefaultBase, std::initializer_list<const char*> offered,
                                      BOOL bShowOrder)
{
    if (m_strBaseClass.IsEmpty())
        m_strBaseClass = pszDefaultBase;
    auto* pBase = static_cast<CComboBox*>(GetDlgItem(IDC_BASE));
    if (pBase) {
        pBase->ResetContent();
        for (const char* pszName : offered)
            pBase->AddString(pszName);
        // The first offered name that the stored one begins, in any letter
        // case; a name of the author's own joins the list.
        if (pBase->SelectString(0, m_strBaseClass) == CB_ERR)
            pBase->SetCurSel(pBase->AddString(m_strBaseClass));
    }
    QxInitExportOrder(*this, IDC_ORDER_LABEL, IDC_ORDER, bShowOrder, m_nExportOrder);
}

void CSymbolClassDetailsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString spaceMessage = AfxLoadStringOr(kSpaceMessageId, "There is a space in the class name.");
    if (m_strClassName.Find(' ') >= 0 || m_strBaseClass.Find(' ') >= 0) {
        AfxMessageBox(spaceMessage, MB_OK);
        return;
    }
    if (m_strClassName.IsEmpty() || m_strBaseClass.IsEmpty()) {
        AfxMessageBox("Class name is blank.", MB_OK);
        return;
    }
    if (!QxModelHost().IsInstanceNameFree(m_strClassName)) {
        AfxMessageBox(AfxLoadStringOr(kInstanceNameMessageId,
                                      "Class name has already been used as an instance name for an object on the stage."),
                      MB_OK);
        return;
    }
    EndDialog(IDOK);
}

BOOL CFontClassDetailsDlg::OnInitDialog()
{
    CSymbolClassDetailsDlg::OnInitDialog();
    InitKind("flash.text.Font", {"flash.text.Font"}, FALSE);
    return TRUE;
}

BOOL CMovieClassDetailsDlg::OnInitDialog()
{
    CSymbolClassDetailsDlg::OnInitDialog();
    InitKind("flash.display.MovieClip",
             {"flash.display.MovieClip", "flash.display.Sprite", "qx.components.GUI_MovieObject",
              "qx.components.GUI_VideoObject"},
             TRUE);
    return TRUE;
}

BOOL CButtonClassDetailsDlg::OnInitDialog()
{
    CSymbolClassDetailsDlg::OnInitDialog();
    InitKind("flash.display.SimpleButton",
             {"flash.display.SimpleButton", "qx.components.GUI_Button", "qx.components.GUI_SoundButton"}, TRUE);
    return TRUE;
}

BOOL CBitmapClassDetailsDlg::OnInitDialog()
{
    CSymbolClassDetailsDlg::OnInitDialog();
    InitKind("flash.display.BitmapData", {"flash.display.BitmapData"}, FALSE);
    return TRUE;
}

BOOL CBinaryClassDetailsDlg::OnInitDialog()
{
    CSymbolClassDetailsDlg::OnInitDialog();
    InitKind("flash.utils.ByteArray", {"flash.utils.ByteArray"}, FALSE);
    return TRUE;
}

BOOL CSoundClassDetailsDlg::OnInitDialog()
{
    CSymbolClassDetailsDlg::OnInitDialog();
    InitKind("flash.media.Sound", {"flash.media.Sound"}, FALSE);
    return TRUE;
}
