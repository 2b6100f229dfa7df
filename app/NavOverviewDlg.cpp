#include "app/NavOverviewDlg.h"

#include "actions/Action.h"
#include "actions/ButtonGetURL.h"
#include "actions/GetUrlDlgs.h"
#include "actions/NavigationEdits.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CNavigationPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CGoToFrameOverView, CNavigationPage)
IMPLEMENT_DYNAMIC(CGoToUrlPage, CNavigationPage)
IMPLEMENT_DYNAMIC(CNavigationSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CNavigationDlg, CDialog)

namespace {

// The pages' size in dialog units, and the height of the tab row.
constexpr int kPageWidth = 394, kPageHeight = 249, kTabHeight = 14;
constexpr int kDialogWidth = 408, kDialogHeight = 264;

CZivDoc* CurrentDocument()
{
    CMainFrame* pFrame = QxGetMainFrame();
    return pFrame ? pFrame->GetDocument() : nullptr;
}

int CurrentKeyFrameIndex()
{
    CMainFrame* pFrame = QxGetMainFrame();
    return pFrame ? pFrame->m_nCurrentKeyFrame : -1;
}

// A change made on a page: the document is modified and the timeline shows
// the actions anew.
void NoteChange()
{
    if (CZivDoc* pDoc = CurrentDocument())
        pDoc->SetModifiedFlag(TRUE);
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->MarkTimelineRowsDirty();
}

// Fills a chooser with the button definitions of the current movie (after
// an empty entry with bEmpty) and selects pSelect's entry (the first entry
// when pSelect is null).
void FillButtonChooser(CComboBox* pBox, BOOL bEmpty, CShapeParent* pSelect)
{
    if (!pBox)
        return;
    pBox->ResetContent();
    if (bEmpty)
        pBox->SetItemDataPtr(pBox->AddString(""), nullptr);
    CZivDoc* pDoc = CurrentDocument();
    int nSelect = 0;
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (!pParent || !pParent->IsButton())
            continue;
        CString name;
        pParent->GetName(name);
        const int nEntry = pBox->AddString(name);
        pBox->SetItemDataPtr(nEntry, pParent);
        if (pParent == pSelect)
            nSelect = nEntry;
    }
    if (pBox->GetCount() > 0)
        pBox->SetCurSel(nSelect);
}

CShapeParent* ChosenButton(const CComboBox* pBox)
{
    if (!pBox || pBox->GetCurSel() < 0)
        return nullptr;
    return static_cast<CShapeParent*>(pBox->GetItemDataPtr(pBox->GetCurSel()));
}

} // namespace

// ---------------------------------------------------------------------------
// CNavigationPage

CNavigationPage::CNavigationPage(UINT nIDTemplate, UINT nListId, LPCTSTR lpszCaption)
    : CPropertyPage(nIDTemplate, lpszCaption), m_nListId(nListId)
{
}

BOOL CNavigationPage::OnSetActive()
{
    if (!m_bFilled)
        FillRows();
    return TRUE;
}

void CNavigationPage::BuildControls()
{
    SetTemplate(GetCaption(), kPageWidth, kPageHeight, WS_CHILD);
    AddListBox(m_nListId, 4, 4, kPageWidth - 60, kPageHeight - 8,
               LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT);
    AddPageButtons();
}

CListBox* CNavigationPage::GetList() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(m_nListId));
}

int CNavigationPage::GetRowCount() const
{
    const CListBox* pList = GetList();
    return pList ? pList->GetCount() : 0;
}

CString CNavigationPage::GetRowText(int nRow) const
{
    CString text;
    if (const CListBox* pList = GetList())
        pList->GetText(nRow, text);
    return text;
}

void CNavigationPage::SetRows(const std::vector<CString>& rows, int nSelect)
{
    CListBox* pList = GetList();
    if (!pList)
        return;
    pList->ResetContent();
    for (const CString& row : rows)
        pList->AddString(row);
    if (nSelect >= 0 && nSelect < pList->GetCount())
        pList->SetCurSel(nSelect);
    m_bFilled = TRUE;
}

// ---------------------------------------------------------------------------
// CGoToFrameOverView

CGoToFrameOverView::CGoToFrameOverView() : CNavigationPage(IDD, IDC_LIST, "Go To Frame Button Actions")
{
    MapNotify(LBN_SELCHANGE, IDC_LIST, &CGoToFrameOverView::OnRowChange);
    MapNotify(CBN_SELCHANGE, IDC_FROM_BUTTON, &CGoToFrameOverView::OnButtonChosen);
    MapNotify(CBN_SELCHANGE, IDC_STOP, &CGoToFrameOverView::OnStopChosen);
}

void CGoToFrameOverView::AddPageButtons()
{
    AddStatic("From button", IDC_STATIC, kPageWidth - 52, 4, 48, 8);
    AddComboBox(IDC_FROM_BUTTON, kPageWidth - 52, 14, 48, 100, CBS_DROPDOWNLIST | WS_VSCROLL);
    AddStatic("Stop movie action", IDC_STATIC, kPageWidth - 52, 34, 48, 16);
    AddComboBox(IDC_STOP, kPageWidth - 52, 52, 48, 40);
}

void CGoToFrameOverView::OnRowChange()
{
    const CListBox* pList = GetList();
    const int nRow = pList ? pList->GetCurSel() : -1;
    auto* pButtons = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FROM_BUTTON));
    auto* pStop = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STOP));
    if (!pButtons || !pStop)
        return;
    const BOOL bRow = nRow >= 0 && nRow < static_cast<int>(m_rows.size());
    pButtons->EnableWindow(bRow);
    pStop->EnableWindow(bRow);
    m_pInitialButton = nullptr;
    pStop->ResetContent();
    if (!bRow) {
        pButtons->ResetContent();
        return;
    }
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    m_pInitialButton = QxLastButtonGoingTo(CurrentDocument(), row.nKeyFrame);
    FillButtonChooser(pButtons, TRUE, m_pInitialButton);
    pStop->AddString("no");
    pStop->AddString("yes");
    pStop->SetCurSel(QxKeyFrameStops(row.pFrame) ? 1 : 0);
}

void CGoToFrameOverView::OnButtonChosen()
{
    const CListBox* pList = GetList();
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()))
        return;
    CShapeParent* pNew = ChosenButton(dynamic_cast<CComboBox*>(GetDlgItem(IDC_FROM_BUTTON)));
    if (pNew == m_pInitialButton)
        return;
    QxSetGoToFrameButton(m_rows[static_cast<size_t>(nRow)].nKeyFrame, m_pInitialButton, pNew);
    NoteChange();
    FillRows();
    if (CListBox* pRows = GetList())
        pRows->SetCurSel(nRow);
    OnRowChange();
}

void CGoToFrameOverView::OnStopChosen()
{
    const CListBox* pList = GetList();
    const int nRow = pList ? pList->GetCurSel() : -1;
    auto* pStop = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STOP));
    if (!pStop || nRow < 0 || nRow >= static_cast<int>(m_rows.size()))
        return;
    CKeyFrame* pFrame = m_rows[static_cast<size_t>(nRow)].pFrame;
    const BOOL bStop = pStop->GetCurSel() == 1;
    if (QxKeyFrameStops(pFrame) == bStop)
        return;
    QxSetKeyFrameStop(pFrame, bStop);
    NoteChange();
    FillRows();
    if (CListBox* pRows = GetList())
        pRows->SetCurSel(nRow);
    OnRowChange();
}

std::vector<CGoToFrameOverView::Row> CGoToFrameOverView::CollectRows(CZivDoc* pDoc, int nCurrentKeyFrame,
                                                                     int& nCurrent)
{
    std::vector<Row> rows;
    nCurrent = -1;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return rows;
    const BOOL bScenes = pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
    int nInScene = 0;
    int nScene = -1;
    for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(f);
        const int s = pDoc->GetSceneOfFrame(f);
        const BOOL bFirstOfScene = s != nScene;
        if (bFirstOfScene) {
            nScene = s;
            nInScene = 0;
        }
        // Frame groups are no key frames of their own.
        if (!pFrame || pFrame->IsMarked())
            continue;
        Row row;
        row.pFrame = pFrame;
        row.nKeyFrame = f;
        pFrame->GetLabel(row.strLabel, ++nInScene, TRUE);
        if (bScenes && bFirstOfScene)
            if (const CScene* pScene = pDoc->GetScene(s))
                row.strLabel += " [" + pScene->GetSceneName() + "]";
        // The first two buttons whose go-to-frame action leads here.
        int nFound = 0;
        for (int i = 0; i < pDoc->GetShapeParentCount() && nFound < 2; ++i) {
            CShapeParent* pParent = pDoc->GetShapeParent(i);
            if (!pParent)
                continue;
            for (int a = 0; a < pParent->GetActionCount() && nFound < 2; ++a) {
                const CAction* pAction = pParent->GetAction(a);
                if (!pAction || !pAction->IsButtonGoToFrame() || pAction->GetGoToFrame() != f)
                    continue;
                pParent->GetName(nFound == 0 ? row.strButton1 : row.strButton2);
                ++nFound;
            }
        }
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
            if (const CAction* pAction = pFrame->GetAction(a); pAction && pAction->IsStopMovie())
                row.bStop = TRUE;
        if (f == nCurrentKeyFrame)
            nCurrent = static_cast<int>(rows.size());
        rows.push_back(row);
    }
    return rows;
}

CString CGoToFrameOverView::RowText(const Row& row)
{
    return row.strLabel + " | " + row.strButton1 + " | " + row.strButton2 + " | " + (row.bStop ? "yes" : "no");
}

void CGoToFrameOverView::FillRows()
{
    int nCurrent = -1;
    m_rows = CollectRows(CurrentDocument(), CurrentKeyFrameIndex(), nCurrent);
    std::vector<CString> texts;
    texts.reserve(m_rows.size());
    for (const Row& row : m_rows)
        texts.push_back(RowText(row));
    SetRows(texts, nCurrent);
    OnRowChange();
}

// ---------------------------------------------------------------------------
// CGoToUrlPage

CGoToUrlPage::CGoToUrlPage() : CNavigationPage(IDD, IDC_LIST, "Go To URL Button Actions")
{
    MapCommand(IDC_DELETE, &CGoToUrlPage::OnDelete);
    MapCommand(IDC_ADD, &CGoToUrlPage::OnAdd);
    MapCommand(IDC_EDIT, &CGoToUrlPage::OnEdit);
    MapCommand(ID_ADD_URL, &CGoToUrlPage::OnAddUrl);
    MapNotify(LBN_SELCHANGE, IDC_LIST, &CGoToUrlPage::OnRowChange);
    MapNotify(CBN_SELCHANGE, IDC_FROM_BUTTON, &CGoToUrlPage::OnButtonChosen);
}

void CGoToUrlPage::AddPageButtons()
{
    // The pictures are cells of the main window's 16-pixel tool strip.
    CMainFrame* pFrame = QxGetMainFrame();
    const struct
    {
        const char* text;
        UINT nID;
        int y, nCell;
        const char* tip;
    } buttons[] = {{"Add", IDC_ADD, 4, 31, "Add Action"},
                   {"Edit", IDC_EDIT, 22, 0, "Edit Action"},
                   {"Delete", IDC_DELETE, 40, 3, "Delete Action"}};
    for (const auto& b : buttons) {
        CButton* pButton = AddButton(b.text, b.nID, kPageWidth - 52, b.y, 48, 14);
        if (!pButton)
            continue;
        pButton->SetTip(b.tip);
        if (pFrame && pFrame->m_bmpShared3.IsLoaded())
            pButton->SetImage(&pFrame->m_bmpShared3, b.nCell, 16,
                              pFrame->m_bmpShared4.IsLoaded() ? &pFrame->m_bmpShared4 : nullptr);
    }
    AddStatic("From button", IDC_STATIC, kPageWidth - 52, 62, 48, 8);
    AddComboBox(IDC_FROM_BUTTON, kPageWidth - 52, 72, 48, 100, CBS_DROPDOWNLIST | WS_VSCROLL);
}

int CGoToUrlPage::SelectedRow() const
{
    const CListBox* pList = GetList();
    const int nRow = pList ? pList->GetCurSel() : -1;
    return nRow >= 0 && nRow < static_cast<int>(m_rows.size()) ? nRow : -1;
}

void CGoToUrlPage::OnRowChange()
{
    auto* pButtons = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FROM_BUTTON));
    if (!pButtons)
        return;
    const int nRow = SelectedRow();
    pButtons->EnableWindow(nRow >= 0);
    m_pInitialButton = nullptr;
    if (nRow < 0) {
        pButtons->ResetContent();
        return;
    }
    CString url, window;
    m_rows[static_cast<size_t>(nRow)].pAction->GetURL(url);
    m_rows[static_cast<size_t>(nRow)].pAction->GetWindow(window);
    m_pInitialButton = QxLastButtonWithUrl(CurrentDocument(), url, window);
    FillButtonChooser(pButtons, FALSE, m_pInitialButton);
    if (!m_pInitialButton)
        m_pInitialButton = ChosenButton(pButtons);
}

void CGoToUrlPage::OnButtonChosen()
{
    const int nRow = SelectedRow();
    CShapeParent* pNew = ChosenButton(dynamic_cast<CComboBox*>(GetDlgItem(IDC_FROM_BUTTON)));
    if (nRow < 0 || pNew == m_pInitialButton)
        return;
    QxMoveGetUrlActions(m_pInitialButton, pNew);
    NoteChange();
    FillRows();
}

void CGoToUrlPage::OnAdd()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const UINT nState = QxHasButtonInUse(CurrentDocument()) ? MF_ENABLED : MF_GRAYED;
    menu.AppendMenu(MF_STRING | nState, ID_ADD_URL, "Go To URL (URL Link)...");
    CRect rc;
    if (CWnd* pAdd = GetDlgItem(IDC_ADD))
        pAdd->GetWindowRect(&rc);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rc.left, rc.bottom, this);
}

void CGoToUrlPage::OnAddUrl()
{
    if (!QxHasButtonInUse(CurrentDocument()))
        return;
    auto pAction = std::make_unique<CBtnGetURL>();
    CAddGetUrlBtn choose(this);
    if (choose.DoModal() != IDOK || !choose.m_pButton)
        return;
    if (!pAction->Edit(TRUE))
        return;
    choose.m_pButton->AddAction(pAction.release());
    NoteChange();
    FillRows();
}

void CGoToUrlPage::OnEdit()
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    if (!m_rows[static_cast<size_t>(nRow)].pAction->Edit(FALSE))
        return;
    NoteChange();
    FillRows();
    if (CListBox* pList = GetList())
        pList->SetCurSel(nRow);
    OnRowChange();
}

std::vector<CGoToUrlPage::Row> CGoToUrlPage::CollectRows(CZivDoc* pDoc)
{
    std::vector<Row> rows;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return rows;
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (!pParent)
            continue;
        for (int a = 0; a < pParent->GetActionCount(); ++a) {
            CAction* pAction = pParent->GetAction(a);
            if (!pAction || !pAction->IsButtonGetURL())
                continue;
            Row row;
            row.pAction = pAction;
            row.pButton = pParent;
            CString window;
            pAction->GetURL(row.strText);
            pAction->GetWindow(window);
            if (!window.IsEmpty())
                row.strText += " (" + window + ")";
            pParent->GetName(row.strButton);
            rows.push_back(row);
        }
    }
    return rows;
}

void CGoToUrlPage::FillRows()
{
    m_rows = CollectRows(CurrentDocument());
    std::vector<CString> texts;
    texts.reserve(m_rows.size());
    for (const Row& row : m_rows)
        texts.push_back(row.strText + " | " + row.strButton);
    SetRows(texts, 0);
    OnRowChange();
}

void CGoToUrlPage::OnDelete()
{
    const CListBox* pList = GetList();
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()))
        return;
    const Row row = m_rows[static_cast<size_t>(nRow)];
    row.pButton->RemoveAction(row.pAction);
    FillRows();
    NoteChange();
}

// ---------------------------------------------------------------------------
// CNavigationSheet

CNavigationSheet::CNavigationSheet() : CPropertySheet(IDC_TABS)
{
    AddPage(&m_framePage);
    AddPage(&m_urlPage);
}

CNavigationSheet::~CNavigationSheet() = default;

CNavigationPage* CNavigationSheet::GetPage(int nPage) const
{
    return static_cast<CNavigationPage*>(CPropertySheet::GetPage(nPage));
}

void CNavigationSheet::BuildControls()
{
    SetTemplate("", kPageWidth, kPageHeight + kTabHeight, WS_CHILD | WS_VISIBLE);
}

// ---------------------------------------------------------------------------
// CNavigationDlg

CNavigationDlg::CNavigationDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CNavigationDlg::BuildControls()
{
    SetTemplate("Navigation Overview", kDialogWidth, kDialogHeight);
    AddStatic("", IDC_PLACEHOLDER, 0, 0, kDialogWidth, kDialogHeight)->ShowWindow(SW_HIDE);
}

BOOL CNavigationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_sheet.Create(this))
        return TRUE;
    // The sheet takes the placeholder's place.
    if (CWnd* pPlaceholder = GetDlgItem(IDC_PLACEHOLDER)) {
        CRect rc;
        pPlaceholder->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_sheet.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Each page is made active once, so that every page is filled now; the
    // first one stays active.
    for (int i = m_sheet.GetPageCount() - 1; i >= 0; --i)
        m_sheet.SetActivePage(i);
    m_sheet.LayoutPages();
    return TRUE;
}

void CNavigationDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_sheet.GetSafeHwnd())
        m_sheet.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The command

void CMainFrame::OnNavigationOverview()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    CNavigationDlg dlg;
    dlg.DoModal();
}
