#include "actions/dialogs/SpriteActionsDlg.h"

#include "actions/ScriptActions.h"
#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ListBoxItems.h"
#include "effects/Parameter.h"
#include "effects/dialogs/ParameterNameDlg.h"
#include "model/ShapeParent.h"
#include "panels/FillDlg.h"
#include "platform/MoveNotice.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

IMPLEMENT_DYNAMIC(CSpriteActionsDlg, CDialog)
IMPLEMENT_DYNAMIC(CSpriteParameters, CDialog)

namespace {

const QxListButton kClipActionButtons[] = {
    {QxListButtonIds::kAdd, 31, "+", "Add Action"},        {QxListButtonIds::kEdit, 0, "…", "Edit Action"},
    {QxListButtonIds::kDelete, 3, "✕", "Delete Action"}, {QxListButtonIds::kUp, 1, "▲", "Move Action Up"},
    {QxListButtonIds::kDown, 2, "▼", "Move Action Down"},
};

const QxListButton kClipParameterButtons[] = {
    {QxListButtonIds::kAdd, 31, "+", "Add Parameter"},
    {QxListButtonIds::kEdit, 0, "…", "Edit Parameter Name, Etc."},
    {QxListButtonIds::kDelete, 3, "✕", "Delete Parameter"},
    {QxListButtonIds::kUp, 1, "▲", "Move Parameter Up"},
    {QxListButtonIds::kDown, 2, "▼", "Move Parameter Down"},
    {QxListButtonIds::kLock, 13, "Lock", "Lock All Parameters Except for Values"},
};

const QxMenuEntry kClipAddActionMenu[] = {{CSpriteActionsDlg::kAddScript, "Action Script..."}};
const QxMenuEntry kClipAddParameterMenu[] = {
    {CSpriteParameters::kAddArray, "Array"},   {CSpriteParameters::kAddBoolean, "Boolean"},
    {CSpriteParameters::kAddColor, "Color"},   {CSpriteParameters::kAddNumber, "Number"},
    {CSpriteParameters::kAddString, "String"},
};

// The commands the parameter rows post.
constexpr UINT kClipArrayValueCmd = 756, kClipColorValueCmd = 758, kClipFontValueCmd = 759, kClipNumberValueCmd = 760, kClipTextValueCmd = 761,
               kClipBooleanTrueCmd = 764, kClipBooleanFalseCmd = 765;

void MarkClipDocumentModified(CMainFrame* pFrame)
{
    if (CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr)
        pDoc->SetModifiedFlag(TRUE);
}

} // namespace

// ---------------------------------------------------------------------------
// CSpriteActionsDlg

CSpriteActionsDlg::CSpriteActionsDlg(CShapeParent* pSprite, CMainFrame* pMainFrame, CWnd* pParent)
    : CDialog(IDD, pParent), m_Sprite(pSprite), m_MainFrame(pMainFrame)
{
    MapCommand(kAdd, &CSpriteActionsDlg::OnAdd);
    MapCommand(kEdit, &CSpriteActionsDlg::OnEdit);
    MapCommand(kDelete, &CSpriteActionsDlg::OnDelete);
    MapCommand(kUp, &CSpriteActionsDlg::OnMoveUp);
    MapCommand(kDown, &CSpriteActionsDlg::OnMoveDown);
    MapCommand(kAddScript, &CSpriteActionsDlg::OnAddScript);
    MapNotify(LBN_SELCHANGE, kList, &CSpriteActionsDlg::OnSelChange);
    MapNotify(LBN_DBLCLK, kList, &CSpriteActionsDlg::OnDoubleClick);
}

void CSpriteActionsDlg::BuildControls()
{
    SetTemplate("Movie Clip Actions", 200, 120);
    AddButton("+", kAdd, 7, 7, 16, 14);
    AddButton("…", kEdit, 25, 7, 16, 14);
    AddButton("✕", kDelete, 43, 7, 16, 14);
    AddButton("▲", kUp, 61, 7, 16, 14);
    AddButton("▼", kDown, 79, 7, 16, 14);
    AddListBox(kList, 7, 24, 186, 70);
    AddButton("OK", IDOK, 88, 99, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 143, 99, 50, 14);
}

BOOL CSpriteActionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxDecorateListButtons(this, m_MainFrame, kClipActionButtons, static_cast<int>(std::size(kClipActionButtons)));
    if (m_Sprite && m_Sprite->GetActionCount() > 0)
        m_CurAction = 0;
    FillList();
    SelectCurrent();
    return TRUE;
}

CListBox* CSpriteActionsDlg::GetList() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(kList));
}

void CSpriteActionsDlg::FillList()
{
    CListBox* pList = GetList();
    if (!pList)
        return;
    m_bFilling = TRUE;
    pList->ResetContent();
    for (int i = 0; m_Sprite && i < m_Sprite->GetActionCount(); ++i) {
        CString text;
        if (CAction* pAction = m_Sprite->GetAction(i))
            pAction->GetDescription(text);
        pList->AddString(text);
    }
    m_bFilling = FALSE;
    UpdateControls();
}

void CSpriteActionsDlg::SelectCurrent()
{
    m_bFilling = TRUE;
    if (CListBox* pList = GetList())
        pList->SetCurSel(m_CurAction);
    m_bFilling = FALSE;
}

void CSpriteActionsDlg::UpdateControls()
{
    const int nActions = m_Sprite ? m_Sprite->GetActionCount() : 0;
    CAction* pCurrent = m_CurAction >= 0 && m_CurAction < nActions ? m_Sprite->GetAction(m_CurAction) : nullptr;
    QxEnableDlgItem(this, kEdit, pCurrent && pCurrent->HasEditor());
    QxEnableDlgItem(this, kDelete, m_CurAction >= 0);
    QxEnableDlgItem(this, kUp, m_CurAction > 0);
    QxEnableDlgItem(this, kDown, m_CurAction >= 0 && m_CurAction < nActions - 1);
}

void CSpriteActionsDlg::MarkModified()
{
    MarkClipDocumentModified(m_MainFrame);
}

void CSpriteActionsDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

void CSpriteActionsDlg::OnAdd()
{
    QxTrackMenuBelowButton(this, kAdd, kClipAddActionMenu, static_cast<int>(std::size(kClipAddActionMenu)));
}

void CSpriteActionsDlg::OnAddScript()
{
    auto* pAction = new CSpriteActionScripting;
    if (!m_Sprite || !pAction->Edit(TRUE)) {
        delete pAction;
        return;
    }
    m_Sprite->AddAction(pAction);
    FillList();
    m_CurAction = m_Sprite->GetActionCount() - 1;
    SelectCurrent();
    UpdateControls();
    MarkModified();
}

void CSpriteActionsDlg::OnEdit()
{
    if (!m_Sprite || m_CurAction < 0 || m_CurAction >= m_Sprite->GetActionCount())
        return;
    CAction* pAction = m_Sprite->GetAction(m_CurAction);
    if (!pAction || !pAction->Edit(FALSE))
        return;
    FillList();
    SelectCurrent();
    MarkModified();
}

void CSpriteActionsDlg::OnDoubleClick()
{
    if (CListBox* pList = GetList())
        m_CurAction = pList->GetCurSel();
    OnEdit();
}

void CSpriteActionsDlg::OnDelete()
{
    if (!m_Sprite || m_CurAction < 0 || m_CurAction >= m_Sprite->GetActionCount())
        return;
    m_Sprite->RemoveActionAt(m_CurAction);
    --m_CurAction;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkModified();
}

void CSpriteActionsDlg::OnMoveUp()
{
    if (!m_Sprite || m_CurAction <= 0 || m_CurAction >= m_Sprite->GetActionCount())
        return;
    m_Sprite->SwapActions(m_CurAction, m_CurAction - 1);
    --m_CurAction;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkModified();
}

void CSpriteActionsDlg::OnMoveDown()
{
    if (!m_Sprite || m_CurAction < 0 || m_CurAction >= m_Sprite->GetActionCount() - 1)
        return;
    m_Sprite->SwapActions(m_CurAction, m_CurAction + 1);
    ++m_CurAction;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkModified();
}

void CSpriteActionsDlg::OnSelChange()
{
    if (m_bFilling)
        return;
    if (CListBox* pList = GetList())
        m_CurAction = pList->GetCurSel();
    UpdateControls();
}

// ---------------------------------------------------------------------------
// CSpriteParameters

CSpriteParameters::CSpriteParameters(CShapeParent* pSprite, CMainFrame* pMainFrame)
    : CDialog(IDD, nullptr), m_Sprite(pSprite), m_MainFrame(pMainFrame)
{
    MapCommand(kAdd, [this] {
        OnAdd();
        m_List.ReopenEditor();
    });
    MapCommand(kEdit, [this] {
        OnEdit();
        m_List.ReopenEditor();
    });
    MapCommand(kDelete, [this] {
        OnDelete();
        m_List.ReopenEditor();
    });
    MapCommand(kUp, [this] {
        OnMoveUp();
        m_List.ReopenEditor();
    });
    MapCommand(kDown, [this] {
        OnMoveDown();
        m_List.ReopenEditor();
    });
    MapCommand(kLock, [this] {
        OnLock();
        m_List.ReopenEditor();
    });
    MapCommand(kAddArray, [this] { AddParameter(new CArrayParm); });
    MapCommand(kAddBoolean, [this] { AddParameter(new CBooleanParm); });
    MapCommand(kAddColor, [this] { AddParameter(new CColorParm); });
    MapCommand(kAddNumber, [this] { AddParameter(new CNumericParm); });
    MapCommand(kAddString, [this] { AddParameter(new CTextParm); });
    for (UINT nID : {kClipArrayValueCmd, kClipNumberValueCmd, kClipTextValueCmd})
        MapCommand(nID, &CSpriteParameters::OnValueText);
    MapCommand(kClipBooleanTrueCmd, [this] { OnBoolean(TRUE); });
    MapCommand(kClipBooleanFalseCmd, [this] { OnBoolean(FALSE); });
    MapCommand(kClipColorValueCmd, &CSpriteParameters::OnColor);
    MapCommand(kClipFontValueCmd, &CSpriteParameters::OnRepaint);
    MapCommand(kCloseWithOK, &CSpriteParameters::OnCloseWithOK);
    // Moving the dialog ends the typing in the list; the moves are watched
    // once the dialog shows where it opens.
    MapCommand(kWatchMovesCommand, [this] { QxTellMoves(this); });
    MapMessage(WM_MOVE, &CSpriteParameters::OnMoveMessage);
    AddCommandEntry(LBN_SELCHANGE, IDC_LIST, IDC_LIST, [this](UINT) {
        m_List.OnSelectionChanged();
        UpdateControls();
    });
    AddCommandEntry(CBN_SELCHANGE, CParameterList::kChoiceId, CParameterList::kChoiceId,
                    [this](UINT) { m_List.OnChoiceSelected(); });
    MapCommand(CParameterList::kEllipsisId, [this] { m_List.OnEllipsis(); });
}

void CSpriteParameters::BuildControls()
{
    SetTemplate("Movie Clip Parameters", 240, 170);
    AddButton("+", kAdd, 7, 7, 16, 14);
    AddButton("…", kEdit, 25, 7, 16, 14);
    AddButton("✕", kDelete, 43, 7, 16, 14);
    AddButton("▲", kUp, 61, 7, 16, 14);
    AddButton("▼", kDown, 79, 7, 16, 14);
    AddButton("Lock", kLock, 97, 7, 16, 14);
    AddStatic("Click on value to edit:", IDC_STATIC, 7, 25, 120, 8);
    CRect rcList(7, 35, 7 + 226, 35 + 80);
    MapDialogRect(&rcList);
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  rcList, this, IDC_LIST);
    AddTemplateItem(IDC_LIST, 7, 35, 226, 80);
    AddEdit(IDC_DESCRIPTION, 7, 119, 226, 26, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 128, 150, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 183, 150, 50, 14);
}

void CSpriteParameters::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CSpriteParameters::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.Attach(this, [this](CParameterRow* pRow) { ShowDescription(pRow); });
    QxDecorateListButtons(this, m_MainFrame, kClipParameterButtons, static_cast<int>(std::size(kClipParameterButtons)));
    QxSetListEditorFont(m_ListFont, &m_List);
    FillList();
    if (m_Sprite && m_Sprite->GetParameterCount() > 0)
        m_List.SelectRow(0);
    m_Locked = m_Sprite && m_Sprite->GetKpFlag() ? 1 : 0;
    if (auto* pLock = dynamic_cast<CButton*>(GetDlgItem(kLock)))
        pLock->SetCheck(m_Locked ? BST_CHECKED : BST_UNCHECKED);
    UpdateControls();
    PostMessage(WM_COMMAND, MAKEWPARAM(kWatchMovesCommand, 0), 0);
    return TRUE;
}

LRESULT CSpriteParameters::OnMoveMessage(WPARAM, LPARAM)
{
    if (m_List.GetSafeHwnd())
        m_List.EndEditing();
    return 0;
}

void CSpriteParameters::FillList()
{
    m_List.DeleteAllRows();
    for (int i = 0; m_Sprite && i < m_Sprite->GetParameterCount(); ++i)
        m_List.AddRow(QxCreateParameterRow(m_Sprite->GetParameter(i), this));
    UpdateControls();
}

void CSpriteParameters::UpdateControls()
{
    const int nCount = m_Sprite ? m_Sprite->GetParameterCount() : 0;
    const int nCur = m_List.GetSafeHwnd() ? m_List.GetCurRow() : -1;
    const BOOL bOpen = !m_Locked;
    QxEnableDlgItem(this, kAdd, bOpen);
    QxEnableDlgItem(this, kEdit, bOpen && nCur >= 0 && nCount > 0);
    QxEnableDlgItem(this, kDelete, bOpen && nCur >= 0);
    QxEnableDlgItem(this, kUp, bOpen && nCur > 0);
    QxEnableDlgItem(this, kDown, bOpen && nCur >= 0 && nCur < nCount - 1);
}

void CSpriteParameters::MarkModified()
{
    MarkClipDocumentModified(m_MainFrame);
}

void CSpriteParameters::ShowDescription(CParameterRow* pRow)
{
    SetDlgItemText(IDC_DESCRIPTION, pRow ? pRow->m_Help : CString());
}

void CSpriteParameters::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

void CSpriteParameters::OnAdd()
{
    m_List.EndEditing();
    if (m_Locked)
        return;
    QxTrackMenuBelowButton(this, kAdd, kClipAddParameterMenu, static_cast<int>(std::size(kClipAddParameterMenu)));
}

void CSpriteParameters::AddParameter(CParameter* pParameter)
{
    if (!m_Sprite || !QxEditParameterName(pParameter, TRUE)) {
        delete pParameter;
        return;
    }
    m_Sprite->AddParameter(pParameter);
    m_List.AddRow(QxCreateParameterRow(pParameter, this));
    m_List.SelectRow(m_List.GetRowCount() - 1);
    UpdateControls();
    MarkModified();
}

void CSpriteParameters::OnEdit()
{
    m_List.EndEditing();
    const int nCur = m_List.GetCurRow();
    if (m_Locked || !m_Sprite || nCur < 0 || nCur >= m_Sprite->GetParameterCount())
        return;
    if (!QxEditParameterName(m_Sprite->GetParameter(nCur), FALSE))
        return;
    FillList();
    m_List.SelectRow(nCur);
    UpdateControls();
    MarkModified();
}

void CSpriteParameters::OnDelete()
{
    m_List.EndEditing();
    int nCur = m_List.GetCurRow();
    if (m_Locked || !m_Sprite || nCur < 0 || nCur >= m_Sprite->GetParameterCount())
        return;
    // The rows go before the parameter they show.
    m_List.DeleteAllRows();
    m_Sprite->RemoveParameterAt(nCur);
    if (nCur > 0 || m_Sprite->GetParameterCount() == 0)
        --nCur;
    FillList();
    m_List.SelectRow(nCur);
    UpdateControls();
    MarkModified();
}

void CSpriteParameters::OnMoveUp()
{
    m_List.EndEditing();
    const int nCur = m_List.GetCurRow();
    if (m_Locked || !m_Sprite || nCur <= 0 || nCur >= m_Sprite->GetParameterCount())
        return;
    m_Sprite->SwapParameters(nCur, nCur - 1);
    FillList();
    m_List.SelectRow(nCur - 1);
    UpdateControls();
    MarkModified();
}

void CSpriteParameters::OnMoveDown()
{
    m_List.EndEditing();
    const int nCur = m_List.GetCurRow();
    if (m_Locked || !m_Sprite || nCur < 0 || nCur >= m_Sprite->GetParameterCount() - 1)
        return;
    m_Sprite->SwapParameters(nCur, nCur + 1);
    FillList();
    m_List.SelectRow(nCur + 1);
    UpdateControls();
    MarkModified();
}

void CSpriteParameters::OnLock()
{
    m_List.EndEditing();
    m_Locked = m_Locked ? 0 : 1;
    if (auto* pLock = dynamic_cast<CButton*>(GetDlgItem(kLock)))
        pLock->SetCheck(m_Locked ? BST_CHECKED : BST_UNCHECKED);
    UpdateControls();
}

void CSpriteParameters::OnValueText()
{
    CParameterRow* pRow = m_List.GetLastRow();
    if (!pRow)
        return;
    pRow->m_pParameter->SetText(m_List.GetLastText());
    OnRepaint();
    MarkModified();
}

void CSpriteParameters::OnBoolean(BOOL bTrue)
{
    CParameterRow* pRow = m_List.GetLastRow();
    if (!pRow)
        return;
    // A boolean's state 0 means true.
    pRow->m_pParameter->SetValue(bTrue ? 0 : 1);
    OnRepaint();
    MarkModified();
}

void CSpriteParameters::OnColor()
{
    CParameterRow* pRow = m_List.GetLastRow();
    if (!pRow)
        return;
    // "#" and the decimal digits of alpha, red, green and blue from the top.
    const CString digits = pRow->m_Value.GetLength() > 1 ? pRow->m_Value.Mid(1) : CString();
    const unsigned long long value = std::strtoull(digits, nullptr, 10);
    const COLORREF crOld = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    CBasicColorNoTransDlg picker(crOld, m_MainFrame);
    if (picker.DoModal() != IDOK)
        return;
    const COLORREF cr = picker.GetColor();
    const unsigned int chosen = 0xFF000000u + GetRValue(cr) * 65536u + GetGValue(cr) * 256u + GetBValue(cr);
    char text[16];
    std::snprintf(text, sizeof text, "#%u", chosen);
    pRow->m_pParameter->SetText(text);
    pRow->m_Value = text;
    OnRepaint();
    MarkModified();
}

void CSpriteParameters::OnRepaint()
{
    if (CParameterRow* pRow = m_List.GetLastRow())
        m_List.RefreshRow(pRow);
    m_List.ShowWindow(SW_SHOW);
    m_List.Invalidate();
}

void CSpriteParameters::OnOK()
{
    // A value still being typed reaches its parameter first: the row's
    // command is posted before the closing one.
    m_List.EndEditing();
    PostMessage(WM_COMMAND, MAKEWPARAM(kCloseWithOK, 0), 0);
}

void CSpriteParameters::OnCloseWithOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}
