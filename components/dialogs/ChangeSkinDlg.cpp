#include "components/dialogs/ChangeSkinDlg.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "components/ShapeComponent.h"
#include "components/dialogs/AS3ComponentSkinsDlg.h"
#include "components/dialogs/ComponentSkinCommands.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "platform/ListCtrl.h"
#include "platform/StringTable.h"

#include <utility>

std::vector<CChangeSkinDlg::Row> CChangeSkinDlg::RowsOf(const std::vector<Entry>& entries)
{
    std::vector<Row> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        bool bListed = false;
        for (const Row& row : rows)
            bListed = bListed || row.kind == e.kind;
        if (bListed)
            continue;
        Row row{e.kind, 0, e.key, e.pComponent};
        for (const Entry& other : entries) {
            if (other.kind != e.kind)
                continue;
            ++row.count;
            if (other.key != e.key && row.skins.Find(other.key) < 0)
                row.skins += "/" + other.key;
        }
        rows.push_back(row);
    }
    return rows;
}

CChangeSkinDlg::CChangeSkinDlg(std::vector<Entry> entries, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                               CWnd* pParent)
    : CDialog(IDD, pParent), m_Entries(std::move(entries)), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp())
{
    AddCommandEntry(NM_CLICK, IDC_LIST, IDC_LIST, [this](UINT) { OnClickList(); });
    MapCommand(IDC_EDIT, &CChangeSkinDlg::OnEdit);
    MapCommand(IDC_HELP, &CChangeSkinDlg::OnHelp);
}

CChangeSkinDlg::~CChangeSkinDlg() = default;

void CChangeSkinDlg::BuildControls()
{
    SetTemplate("Change Component Skins over Entire Movie", 300, 160, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    CRect rc(4, 18, 296, 136);
    MapDialogRect(&rc);
    m_pList = std::make_unique<CListCtrl>();
    if (m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                            LVS_SHOWSELALWAYS,
                        rc, this, IDC_LIST))
        AddTemplateItem(IDC_LIST, 4, 18, 292, 118);
    AddStatic("Choose a kind and press Edit to change its skin.", IDC_STATIC, 4, 4, 260, 10);
    AddButton("help", IDC_HELP, 280, 1, 16, 14);
    AddButton("Edit", IDC_EDIT, 4, 142, 50, 14);
    AddButton("OK", IDOK, 190, 142, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 246, 142, 50, 14);
}

CListCtrl* CChangeSkinDlg::List() const
{
    return m_pList.get();
}

BOOL CChangeSkinDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxSetUpHelpButton(*this, IDC_HELP, m_pMainFrame);
    if (CListCtrl* pList = List()) {
        CRect rc;
        pList->GetClientRect(&rc);
        const float scale = static_cast<float>(rc.Width()) / 420.0f;
        pList->InsertColumn(0, AfxLoadStringOr(21117, "Component Type"), LVCFMT_LEFT, static_cast<int>(115 * scale));
        pList->InsertColumn(1, AfxLoadStringOr(21119, "Instances"), LVCFMT_LEFT, static_cast<int>(50 * scale));
        pList->InsertColumn(2, AfxLoadStringOr(21118, "Skins"), LVCFMT_LEFT, static_cast<int>(255 * scale));
    }
    BuildRows();
    return TRUE;
}

void CChangeSkinDlg::BuildRows()
{
    CListCtrl* pList = List();
    if (!pList)
        return;
    pList->DeleteAllItems();
    m_RowComponents.clear();
    m_nSelected = -1;
    for (const Row& row : RowsOf(m_Entries)) {
        const int nItem = pList->InsertItem(pList->GetItemCount(), row.kind);
        CString count;
        count.Format("%d", row.count);
        pList->SetItemText(nItem, 1, count);
        pList->SetItemText(nItem, 2, row.skins);
        m_RowComponents.push_back(row.pComponent);
    }
    if (!m_RowComponents.empty()) {
        pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        pList->EnsureVisible(0, FALSE);
        m_nSelected = 0;
    }
    UpdateEditButton();
}

void CChangeSkinDlg::UpdateEditButton()
{
    if (CWnd* pEdit = GetDlgItem(IDC_EDIT))
        pEdit->EnableWindow(m_nSelected >= 0);
}

void CChangeSkinDlg::OnClickList()
{
    CListCtrl* pList = List();
    m_nSelected = pList ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
    UpdateEditButton();
}

void CChangeSkinDlg::OnEdit()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_RowComponents.size()) || !m_pDoc)
        return;
    CShapeComponent* pRowComponent = m_RowComponents[static_cast<size_t>(m_nSelected)];
    CAS3ComponentSkinsDlg picker(pRowComponent, m_pMainFrame, m_pDoc, m_pApp, this);
    if (picker.DoModal() == IDOK) {
        m_pDoc->SetModifiedFlag(TRUE);
        if (QxAcceptSkinVersion(*m_pDoc, picker.m_nVersion)) {
            const CString kind = pRowComponent->GetSkinComponentName();
            for (Entry& e : m_Entries)
                if (e.pComponent && e.pComponent->GetSkinComponentName() == kind) {
                    e.key = picker.m_strKey;
                    e.pComponent->SetAS3SkinName(picker.m_strKey);
                    QxRefitComponentInstances(*m_pDoc, *e.pComponent);
                }
        }
        if (m_pMainFrame)
            m_pMainFrame->InvalidateView();
    }
    if (m_pMainFrame)
        m_pMainFrame->RefreshPropertiesPanel();
    BuildRows();
}

void CChangeSkinDlg::OnHelp()
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}
