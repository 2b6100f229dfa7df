// The script library dialog.
#include "app/ScriptLibraryDlg.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/MessageBox.h"

#include <cstring>
#include <functional>

IMPLEMENT_DYNAMIC(CScriptLibraryDlg, CResizingDialog)

namespace {

constexpr UINT kRootLabelId = 21073;
// The command id of the scripts list model the tree feeds.
constexpr int kScriptListId = 30100;
// The face of the 8-point dialog font the script view writes in.
constexpr const char* kScriptFace = "MS Shell Dlg";

struct RtfReader
{
    const CString* pText;
    long nRead;
};

DWORD WriteText(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb)
{
    reinterpret_cast<CString*>(dwCookie)->Append(reinterpret_cast<const char*>(pbBuff), cb);
    *pcb = cb;
    return 0;
}

DWORD ReadRtf(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb)
{
    auto* pReader = reinterpret_cast<RtfReader*>(dwCookie);
    const long nLeft = pReader->pText->GetLength() - pReader->nRead;
    const long n = nLeft < cb ? nLeft : cb;
    std::memcpy(pbBuff, static_cast<const char*>(*pReader->pText) + pReader->nRead, static_cast<size_t>(n));
    pReader->nRead += n;
    *pcb = n;
    return 0;
}

} // namespace

CScriptLibraryParameters::CScriptLibraryParameters(CScriptLibraryTreeItem* pFile) : m_pFile(pFile)
{
    for (int i = 0; pFile && i < pFile->GetParameterCount(); ++i) {
        auto pParameter = std::make_unique<CTextParm>();
        pParameter->SetId(i + 1);
        CString label, value;
        pFile->GetParameterDescription(i, label);
        pFile->GetParameterValue(i, value);
        pParameter->SetName(label);
        pParameter->SetText(value);
        m_Parameters.push_back(std::move(pParameter));
    }
}

CScriptLibraryDlg::CScriptLibraryDlg(CWnd* pParent) : CResizingDialog(IDD, pParent)
{
    SetControlInfo(IDC_RESULTS, ANCHOR_SIZE_X);
    SetControlInfo(IDC_TREE, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_DESCRIPTION, ANCHOR_SIZE_X);
    SetControlInfo(IDC_PARAMETERS, ANCHOR_SIZE_X);
    SetControlInfo(IDC_SCRIPT, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDOK, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    SetControlInfo(IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    MapCommand(IDC_SEARCH, &CScriptLibraryDlg::OnSearch);
    AddCommandEntry(LBN_SELCHANGE, IDC_RESULTS, IDC_RESULTS, [this](UINT) { OnResultChosen(); });
    MapCommand(kRefreshCmd, &CScriptLibraryDlg::RefreshScript);
    MapCommand(kValueCmd, &CScriptLibraryDlg::OnValueChanged);
    MapNotify(TVN_SELCHANGED, IDC_TREE, &CScriptLibraryDlg::OnTreeSelChanged);
    AddCommandEntry(LBN_SELCHANGE, IDC_PARAMETERS, IDC_PARAMETERS, [this](UINT) { m_ParmList.OnSelectionChanged(); });
}

CScriptLibraryDlg::~CScriptLibraryDlg() = default;

void CScriptLibraryDlg::BuildControls()
{
    SetTemplate("AS3 Script Library", 375, 283, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // A control made by its own Create, placed in dialog units.
    auto place = [this](UINT nID, int x, int y, int cx, int cy, auto create) {
        CRect rc(x, y, x + cx, y + cy);
        MapDialogRect(&rc);
        if (create(rc))
            AddTemplateItem(nID, x, y, cx, cy);
    };
    AddEdit(IDC_SEARCH_TEXT, 7, 7, 84, 14);
    AddButton("Search", IDC_SEARCH, 94, 7, 40, 14);
    AddListBox(IDC_RESULTS, 7, 24, 127, 40, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL);
    place(IDC_TREE, 7, 68, 127, 190, [this](const CRect& rc) {
        return m_Tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                 TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                             rc, this, IDC_TREE);
    });
    AddStatic("Description", IDC_STATIC, 141, 7, 100, 8);
    AddEdit(IDC_DESCRIPTION, 141, 17, 227, 36, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddStatic("Parameters", IDC_STATIC, 141, 57, 100, 8);
    place(IDC_PARAMETERS, 141, 67, 227, 60, [this](const CRect& rc) {
        return m_ParmList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                     LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                 rc, this, IDC_PARAMETERS);
    });
    AddStatic("Script", IDC_STATIC, 141, 131, 100, 8);
    place(IDC_SCRIPT, 141, 141, 227, 117, [this](const CRect& rc) {
        return m_Script.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, rc, this,
                               IDC_SCRIPT);
    });
    AddButton("Insert", IDOK, 264, 262, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 318, 262, 50, 14);
}

BOOL CScriptLibraryDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    m_ParmList.Attach(this, nullptr);
    m_Tree.SetBkColor(RGB(255, 255, 255));
    m_Tree.SetListId(kScriptListId);
    FillTree();
    FillParameterList();
    return TRUE;
}

void CScriptLibraryDlg::FillTree()
{
    m_Tree.DeleteAllItems();
    m_Tree.ResetSelectionState();
    CString rootLabel;
    rootLabel.LoadString(kRootLabelId);
    HTREEITEM hRoot = m_Tree.InsertItem(rootLabel, 0, 0);
    CZivApp* pApp = QxGetZivApp();
    const int nItems = pApp ? pApp->GetScriptLibraryItemCount() : 0;
    for (int i = 0; i < nItems; ++i)
        pApp->GetScriptLibraryItem(i)->InsertIntoTree(&m_Tree, hRoot);
    m_Tree.Expand(hRoot, TVE_EXPAND);
    for (int i = 0; i < nItems; ++i)
        pApp->GetScriptLibraryItem(i)->RestoreSelection(&m_Tree);
    // The caret goes to the first selected file, so that the tree and the
    // shown snippet agree.
    BOOL bFirst = TRUE;
    for (int i = 0; i < nItems; ++i)
        pApp->GetScriptLibraryItem(i)->Reselect(&m_Tree, bFirst);
}

void CScriptLibraryDlg::OnTreeSelChanged()
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return;
    CZivDoc* pDoc = pApp->GetDocument();
    for (int i = 0; i < pApp->GetScriptLibraryItemCount(); ++i) {
        CScriptLibraryTreeItem* pItem = pApp->GetScriptLibraryItem(i);
        pItem->SyncSelection(pDoc, &m_Tree);
        pItem->ShowInDialog(this);
    }
}

void CScriptLibraryDlg::SetScript(const CString& code, const CStringArray& tokens, const CStringArray& values)
{
    m_strCode = code;
    m_Tokens.RemoveAll();
    m_Values.RemoveAll();
    for (int i = 0; i < tokens.GetSize(); ++i)
        m_Tokens.Add(tokens[i]);
    for (int i = 0; i < values.GetSize(); ++i)
        m_Values.Add(values[i]);
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = SetTimer(kRefreshTimer, kRefreshMs, nullptr);
    if (!m_nTimer)
        AfxMessageBox("Unable to obtain timer", MB_OK | MB_SYSTEMMODAL);
}

void CScriptLibraryDlg::SetDescription(const CString& text)
{
    if (CWnd* pBox = GetDlgItem(IDC_DESCRIPTION))
        pBox->SetWindowText(text);
}

void CScriptLibraryDlg::SetParameters(CScriptLibraryParameters* pParameters)
{
    // A value still being typed belongs to the snippet shown so far.
    if (m_ParmList.GetSafeHwnd()) {
        m_ParmList.EndEditing();
        CopyValuesToFile();
    }
    m_pParameters.reset(pParameters);
    FillParameterList();
}

void CScriptLibraryDlg::FillParameterList()
{
    if (!m_ParmList.GetSafeHwnd())
        return;
    m_ParmList.DeleteAllRows();
    for (int i = 0; m_pParameters && i < m_pParameters->GetCount(); ++i)
        m_ParmList.AddRow(QxCreateParameterRow(m_pParameters->GetAt(i), this));
}

void CScriptLibraryDlg::CopyValuesToFile()
{
    CScriptLibraryTreeItem* pFile = m_pParameters ? m_pParameters->GetFile() : nullptr;
    if (!pFile)
        return;
    for (int i = 0; i < m_ParmList.GetRowCount(); ++i)
        pFile->SetParameterValue(i, m_ParmList.GetRow(i)->m_Value);
}

void CScriptLibraryDlg::OnValueChanged()
{
    if (m_ParmList.GetCurRow() < 0)
        return;
    CopyValuesToFile();
    m_ParmList.EndEditing();
}

void CScriptLibraryDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRefreshTimer && m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
        PostMessage(WM_COMMAND, MAKEWPARAM(kRefreshCmd, 0), 0);
    }
    CResizingDialog::OnTimer(nIDEvent);
}

void CScriptLibraryDlg::StopTimers()
{
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
}

void CScriptLibraryDlg::RefreshScript()
{
    StopTimers();
    if (!m_pParameters)
        return;
    CopyValuesToFile();
    if (CScriptLibraryTreeItem* pFile = m_pParameters->GetFile())
        pFile->UpdateScript(this);
    const CString rtf = QxScriptLibraryRtf(QxFillScriptLibraryCode(m_strCode, m_Tokens, m_Values), kScriptFace);
    RtfReader reader{&rtf, 0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&reader);
    es.pfnCallback = ReadRtf;
    m_Script.StreamIn(SF_RTF, es);
}

CString CScriptLibraryDlg::GetScriptText()
{
    CString text;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&text);
    es.pfnCallback = WriteText;
    m_Script.StreamOut(SF_TEXT, es);
    return text;
}

void CScriptLibraryDlg::OnOK()
{
    // Enter in the search box searches; it does not insert.
    if (CWnd* pSearch = GetDlgItem(IDC_SEARCH_TEXT); pSearch && CWnd::GetFocus() == pSearch) {
        OnSearch();
        return;
    }
    StopTimers();
    m_ParmList.EndEditing();
    m_strChosenCode = GetScriptText();
    CResizingDialog::OnOK();
}

void CScriptLibraryDlg::OnCancel()
{
    StopTimers();
    CResizingDialog::OnCancel();
}

void CScriptLibraryDlg::OnSearch()
{
    auto* pResults = dynamic_cast<CListBox*>(GetDlgItem(IDC_RESULTS));
    if (!pResults)
        return;
    CString text;
    GetDlgItemText(IDC_SEARCH_TEXT, text);
    m_Found.RemoveAll();
    pResults->ResetContent();
    QxSearchScriptLibrary(text, m_Found);
    // The list sorts the titles; each entry keeps the index of its file.
    for (int i = 0; i < m_Found.GetSize(); ++i) {
        const int nAt = pResults->AddString(m_Found[i]->m_strTitle);
        if (nAt >= 0)
            pResults->SetItemData(nAt, static_cast<DWORD_PTR>(i));
    }
}

void CScriptLibraryDlg::OnResultChosen()
{
    auto* pResults = dynamic_cast<CListBox*>(GetDlgItem(IDC_RESULTS));
    const int nSel = pResults ? pResults->GetCurSel() : -1;
    if (nSel < 0)
        return;
    const int nFound = static_cast<int>(pResults->GetItemData(nSel));
    CScriptLibraryTreeItem* pFile = nFound >= 0 && nFound < m_Found.GetSize() ? m_Found[nFound] : nullptr;
    if (!pFile || !pFile->GetHTreeItem())
        return;
    // The file becomes the one selected item of the tree, and is shown.
    std::function<void(HTREEITEM)> unselect = [&](HTREEITEM hItem) {
        for (; hItem; hItem = m_Tree.GetNextSiblingItem(hItem)) {
            m_Tree.SetItemState(hItem, 0, TVIS_SELECTED);
            unselect(m_Tree.GetChildItem(hItem));
        }
    };
    unselect(m_Tree.GetRootItem());
    m_Tree.ResetSelectionState();
    m_Tree.EnsureVisible(pFile->GetHTreeItem());
    m_Tree.SelectItem(pFile->GetHTreeItem());
    OnTreeSelChanged();
}
