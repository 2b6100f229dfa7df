/*
 * Builds and runs the window that lists a movie's button navigation actions and lets the author
 * change them. The dialog holds a sheet with two pages, and each page collects its rows from the
 * document into plain structs with unowned pointers. A press on a cell opens a chooser, and the
 * choice comes back through OnChoiceSelected, which changes the movie and then collects the rows
 * again. Changes follow one order: build a CActionListsUndo, alter the action lists, call
 * NoteChange, refill. The rows are snapshots, so they must be collected anew after a change before
 * their pointers are used again.
 */
#include "app/NavOverviewDlg.h"

#include "actions/Action.h"
#include "actions/ButtonGetURL.h"
#include "actions/NavigationEdits.h"
#include "actions/dialogs/ActionListButtons.h"
#include "actions/dialogs/GetUrlDlgs.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNavigationPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CGoToFrameOverView, CNavigationPage)
IMPLEMENT_DYNAMIC(CGoToUrlPage, CNavigationPage)
IMPLEMENT_DYNAMIC(CNavigationSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CNavigationDlg, CDialog)

namespace {

// The pages' size in dialog units, and the height of the tab row.
constexpr int kPageWidth = 394, kPageHeight = 249, kTabHeight = 14;
// A page with its tab row is 249 + 14 = 263 units high, which fits in the dialog's 264.
constexpr int kDialogWidth = 408, kDialogHeight = 264;

CZivDoc* CurrentDocument()
{
    CMainFrame* pFrame = QxGetMainFrame();
    return pFrame ? pFrame->GetDocument() : nullptr;
}

int CurrentKeyFrameIndex()
{
    CMainFrame* pFrame = QxGetMainFrame();
    // Without a main frame the index is -1, which equals no key-frame index, so CollectRows marks
    // no row as current.
    return pFrame ? pFrame->m_nCurrentKeyFrame : -1;
}

// A change made on a page: one undo step, the document is modified and the
// timeline shows the actions anew.
void NoteChange(CActionListsUndo& undo)
{
    // Callers build the undo object before they touch an action list and come here after the
    // change, so that it can hold the state from before. Without a main frame no undo step is
    // recorded, but the document is still marked modified.
    CMainFrame* pFrame = QxGetMainFrame();
    if (pFrame) {
        CActionListsUndo::Window window;
        // The document and refresh callbacks look up their objects when they are called instead of
        // keeping pointers from now; only the record callback captures the frame.
        window.document = [] { return CurrentDocument(); };
        window.record = [pFrame](std::function<void()> undoStep, std::function<void()> redoStep) {
            pFrame->AddDefinitionEdit(std::move(undoStep), std::move(redoStep));
        };
        window.refresh = [] {
            if (CMainFrame* pMainFrame = QxGetMainFrame()) {
                pMainFrame->MarkTimelineRowsDirty();
                pMainFrame->RefreshObjectList(1);
            }
        };
        undo.Commit(window);
    }
    if (CZivDoc* pDoc = CurrentDocument())
        pDoc->SetModifiedFlag(TRUE);
    if (pFrame)
        pFrame->MarkTimelineRowsDirty();
}

// Fills the chooser with the button definitions of the current movie (after
// an empty entry with bEmpty), selects pSelect's entry (the first entry when
// pSelect is not listed) and remembers it.
void FillButtonChooser(CItemCboDlg* pChooser, BOOL bEmpty, CShapeParent* pSelect)
{
    // The empty entry carries a null pointer. OnChoiceSelected reads it back as "no button", which
    // takes the action away.
    if (bEmpty)
        pChooser->AddStringWithData("", nullptr);
    CZivDoc* pDoc = CurrentDocument();
    int nSelect = 0;
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (!pParent || !pParent->IsButton())
            continue;
        CString name;
        pParent->GetName(name);
        const int nEntry = pChooser->AddStringWithData(name, pParent);
        if (pParent == pSelect && nEntry >= 0)
            nSelect = nEntry;
    }
    pChooser->SetCurSel(nSelect);
    // The pages compare a later choice with this index, and an equal one counts as no change.
    pChooser->m_nRememberedIndex = nSelect;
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
    // ShowRows sets m_bFilled, so coming back to a tab keeps its rows and its selection instead of
    // collecting them again.
    if (!m_bFilled)
        FillRows();
    return TRUE;
}

BOOL CNavigationPage::OnKillActive()
{
    m_List.HideChooser();
    return CPropertyPage::OnKillActive();
}

void CNavigationPage::BuildControls()
{
    SetTemplate(GetCaption(), kPageWidth, kPageHeight, WS_CHILD);
    // CRect takes edges and AddTemplateItem takes a size, so the same area is written in two ways:
    // edges 4 to 334 across and 4 to 245 down are 330 by 241 units. The strip to the right of 334
    // is left for the controls of AddPageButtons.
    CRect rc(4, 4, kPageWidth - 60, kPageHeight - 4);
    MapDialogRect(&rc);
    // The derived page supplies columns and chooser through virtual calls, and the columns are in
    // place before the list window is created.
    AddColumns();
    if (m_List.Create(rc, this, m_nListId, this, MakeChooser()))
        AddTemplateItem(m_nListId, 4, 4, kPageWidth - 64, kPageHeight - 8);
    AddPageButtons();
}

CString CNavigationPage::GetRowText(int nRow) const
{
    CString text;
    for (int c = 0; c < m_List.GetColumnCount(); ++c) {
        if (c > 0)
            text += " | ";
        text += GetCellText(nRow, c);
    }
    return text;
}

void CNavigationPage::ShowRows()
{
    // The rows count as filled even when the list has no window yet, since the data is already
    // held by the derived page.
    m_bFilled = TRUE;
    // A selection kept across a refill can lie past the end of a shorter list; it then becomes -1,
    // no selection.
    if (m_nCurRow >= GetListRowCount())
        m_nCurRow = -1;
    if (!m_List.GetSafeHwnd())
        return;
    m_List.RowsChanged();
    m_List.EnsureVisible(m_nCurRow);
}

// ---------------------------------------------------------------------------
// CGoToFrameOverView

CGoToFrameOverView::CGoToFrameOverView() : CNavigationPage(IDD, IDC_LIST, "Go To Frame Button Actions") {}

void CGoToFrameOverView::AddColumns()
{
    m_List.AddColumn("Key frames", 60, FALSE);
    m_List.AddColumn("From button", 60, TRUE);
    m_List.AddColumn("From button", 60, TRUE);
    m_List.AddColumn("Stop movie action", 60, TRUE);
}

std::unique_ptr<CItemCboDlg> CGoToFrameOverView::MakeChooser()
{
    auto pChooser = std::make_unique<CGoFrameCboDlg>();
    pChooser->SetOwner(this);
    return pChooser;
}

void CGoToFrameOverView::AddPageButtons()
{
    AddButton("", IDC_THUMBNAIL, kPageWidth - 56, 4, 52, 40, BS_OWNERDRAW);
}

void CGoToFrameOverView::DoDataExchange(CDataExchange* pDX)
{
    CNavigationPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_THUMBNAIL, m_btnThumbnail);
    // The button calls back to its owner through PaintPreview, so the page decides which key frame
    // is drawn.
    m_btnThumbnail.SetOwner(this);
}

void CGoToFrameOverView::PaintPreview(CPreviewMovieBtn* pButton)
{
    // With no selected row nothing is drawn here. The preview follows m_nCurRow, so code that
    // moves the selection to another row must also invalidate the button.
    if (pButton && m_nCurRow >= 0 && m_nCurRow < GetListRowCount())
        if (CKeyFrame* pFrame = m_rows[static_cast<size_t>(m_nCurRow)].pFrame)
            pFrame->PaintFitted(&pButton->GetSurface(), nullptr);
}

CString CGoToFrameOverView::GetCellText(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= GetListRowCount())
        return CString();
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    switch (nCol) {
    case kColLabel: return row.strLabel;
    case kColButton1: return row.strButton[0];
    case kColButton2: return row.strButton[1];
    case kColStop: return row.bStop ? "yes" : "no";
    default: return CString();
    }
}

BOOL CGoToFrameOverView::IsButtonCell(int nRow, int nCol) const
{
    (void)nRow;
    return nCol == kColButton1 || nCol == kColButton2;
}

void CGoToFrameOverView::OnCellPressed(int nRow, int nCol, const CRect& rcCell)
{
    m_nCurRow = nRow;
    // The column is forgotten first, so a press that opens no chooser cannot leave
    // OnChoiceSelected working on an earlier cell's column.
    m_nChooserColumn = -1;
    if (m_btnThumbnail.GetSafeHwnd())
        m_btnThumbnail.Invalidate();
    if (nRow < 0 || nCol == kColLabel)
        return;
    CItemCboDlg* pChooser = m_List.ShowChooser(rcCell);
    if (!pChooser)
        return;
    m_nChooserColumn = nCol;
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    if (nCol == kColStop) {
        pChooser->AddStringWithData("no", nullptr);
        pChooser->AddStringWithData("yes", nullptr);
        // The entry's index is the value: 0 is "no" and 1 is "yes", which OnChoiceSelected tests
        // with nChosen == 1.
        const int nStop = QxKeyFrameStops(row.pFrame) ? 1 : 0;
        pChooser->SetCurSel(nStop);
        pChooser->m_nRememberedIndex = nStop;
        return;
    }
    // Columns 1 and 2 map to array slots 0 and 1. The slot is null when fewer buttons lead here,
    // and the empty entry is then selected.
    FillButtonChooser(pChooser, TRUE, row.pButton[nCol - kColButton1]);
}

void CGoToFrameOverView::OnChoiceSelected()
{
    CItemCboDlg* pChooser = m_List.GetChooser();
    const int nCol = m_nChooserColumn;
    // The column test rejects both -1, when no chooser column is set, and the label column 0.
    if (!pChooser || m_nCurRow < 0 || m_nCurRow >= GetListRowCount() || nCol < kColButton1)
        return;
    const int nChosen = pChooser->GetCurSel();
    // The choice is read before the chooser is put away, while its entries are sure to be there.
    CShapeParent* pNew = static_cast<CShapeParent*>(pChooser->GetSelectedItemData());
    m_List.HideChooser();
    m_nChooserColumn = -1;
    // A copy, so the pointers used during the change do not depend on m_rows staying as it is.
    const Row row = m_rows[static_cast<size_t>(m_nCurRow)];
    if (nChosen < 0 || nChosen == pChooser->m_nRememberedIndex)
        return;
    if (nCol == kColStop) {
        CActionListsUndo undo({row.pFrame}, {});
        if (QxSetKeyFrameStop(row.pFrame, nChosen == 1))
            NoteChange(undo);
    } else {
        const int k = nCol - kColButton1;
        // Both buttons are handed to the undo object because the action can leave one list and
        // enter the other. Either may be null: the old one when the cell was empty, the new one
        // when the empty entry was chosen.
        CActionListsUndo undo({}, {row.pButton[k], pNew});
        // The target is given as a key-frame index, not a row number; the two differ once a frame
        // group has been skipped. An undo step is recorded only when the call reports a change.
        if (QxChooseGoToFrameButton(row.nKeyFrame, row.pButton[k], row.pAction[k], pNew))
            NoteChange(undo);
    }
    // Cells are filled in the order of the document's definitions, so a choice may appear in the
    // other column. If the cells show definitions 3 and 5 and the second action moves to
    // definition 1, the row then shows 1 and 3.
    RefillRows();
}

std::vector<CGoToFrameOverView::Row> CGoToFrameOverView::CollectRows(CZivDoc* pDoc, int nCurrentKeyFrame,
                                                                     int& nCurrent)
{
    std::vector<Row> rows;
    nCurrent = -1;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return rows;
    // Scene names are added to labels only when there is more than one scene to tell apart.
    const BOOL bScenes = pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
    int nInScene = 0;
    int nScene = -1;
    for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(f);
        const int s = pDoc->GetSceneOfFrame(f);
        const BOOL bFirstOfScene = s != nScene;
        // The number passed to GetLabel restarts with each scene: scenes of three and two key
        // frames count 1, 2, 3, 1, 2.
        if (bFirstOfScene) {
            nScene = s;
            nInScene = 0;
        }
        // Frame groups are no key frames of their own.
        if (!pFrame || pFrame->IsMarked())
            continue;
        Row row;
        row.pFrame = pFrame;
        // This index counts the skipped groups too. If frame 1 of 0, 1, 2 is a group, the second
        // row holds index 2, and go-to-frame targets are compared with that index.
        row.nKeyFrame = f;
        pFrame->GetLabel(row.strLabel, ++nInScene, TRUE);
        if (bScenes && bFirstOfScene)
            if (const CScene* pScene = pDoc->GetScene(s))
                row.strLabel += " [" + pScene->GetSceneName() + "]";
        // The first two button go-to-frame actions that lead here.
        int nFound = 0;
        // Both loops stop at two matches, which keeps nFound within the two slots. One button with
        // two matching actions fills both cells, and further matches are not listed.
        for (int i = 0; i < pDoc->GetShapeParentCount() && nFound < 2; ++i) {
            CShapeParent* pParent = pDoc->GetShapeParent(i);
            for (int a = 0; pParent && a < pParent->GetActionCount() && nFound < 2; ++a) {
                CAction* pAction = pParent->GetAction(a);
                if (!pAction || !pAction->IsButtonGoToFrame() || pAction->GetGoToFrame() != f)
                    continue;
                pParent->GetName(row.strButton[nFound]);
                row.pButton[nFound] = pParent;
                row.pAction[nFound] = pAction;
                ++nFound;
            }
        }
        row.bStop = QxKeyFrameStops(pFrame);
        // The row is not yet added, so the present size is the index it will get. A current key
        // frame that is skipped above leaves nCurrent at -1.
        if (f == nCurrentKeyFrame)
            nCurrent = static_cast<int>(rows.size());
        rows.push_back(row);
    }
    return rows;
}

void CGoToFrameOverView::FillRows()
{
    int nCurrent = -1;
    m_rows = CollectRows(CurrentDocument(), CurrentKeyFrameIndex(), nCurrent);
    // A fresh fill selects the movie's current key frame, unlike RefillRows, which stays on the
    // row being worked on.
    m_nCurRow = nCurrent;
    ShowRows();
    if (m_btnThumbnail.GetSafeHwnd())
        m_btnThumbnail.Invalidate();
}

void CGoToFrameOverView::RefillRows()
{
    // The current key frame's row is collected but not used. Choices here change actions and not
    // the key-frame list, so the old row number still names the same key frame and the preview
    // needs no repaint.
    const int nRow = m_nCurRow;
    int nCurrent = -1;
    m_rows = CollectRows(CurrentDocument(), CurrentKeyFrameIndex(), nCurrent);
    m_nCurRow = nRow;
    ShowRows();
}

// ---------------------------------------------------------------------------
// CGoToUrlPage

CGoToUrlPage::CGoToUrlPage() : CNavigationPage(IDD, IDC_LIST, "Go To URL Button Actions")
{
    MapCommand(IDC_DELETE, &CGoToUrlPage::OnDelete);
    MapCommand(IDC_ADD, &CGoToUrlPage::OnAdd);
    MapCommand(IDC_EDIT, &CGoToUrlPage::OnEdit);
    MapCommand(ID_ADD_URL, &CGoToUrlPage::OnAddUrl);
    // The menu entry is enabled only while the document has a button in use; OnAddUrl makes the
    // same test before it opens a dialog.
    MapUpdate(ID_ADD_URL, [](CCmdUI* pCmdUI) { pCmdUI->Enable(QxHasButtonInUse(CurrentDocument())); });
}

void CGoToUrlPage::AddColumns()
{
    m_List.AddColumn("Go to url", 180, FALSE);
    m_List.AddColumn("From button", 60, TRUE);
}

std::unique_ptr<CItemCboDlg> CGoToUrlPage::MakeChooser()
{
    auto pChooser = std::make_unique<CGetUrlCboDlg>();
    pChooser->SetOwner(this);
    return pChooser;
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
        // The pictures are optional: without the first strip the button keeps just its text, and
        // the second strip is passed only when it is loaded.
        if (pFrame && pFrame->m_bmpShared3.IsLoaded())
            pButton->SetImage(&pFrame->m_bmpShared3, b.nCell, 16,
                              pFrame->m_bmpShared4.IsLoaded() ? &pFrame->m_bmpShared4 : nullptr);
    }
}

CString CGoToUrlPage::GetCellText(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= GetListRowCount())
        return CString();
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    return nCol == kColUrl ? row.strText : nCol == kColButton ? row.strButton : CString();
}

int CGoToUrlPage::SelectedRow() const
{
    // The stored index is checked against the present rows, so callers can use any result other
    // than -1 as an index directly.
    return m_nCurRow >= 0 && m_nCurRow < GetListRowCount() ? m_nCurRow : -1;
}

void CGoToUrlPage::OnCellPressed(int nRow, int nCol, const CRect& rcCell)
{
    m_nCurRow = nRow;
    if (nRow < 0 || nCol != kColButton)
        return;
    // No empty entry is offered here: a get-URL action can move to another button, while removing
    // it is the job of Delete.
    if (CItemCboDlg* pChooser = m_List.ShowChooser(rcCell))
        FillButtonChooser(pChooser, FALSE, m_rows[static_cast<size_t>(nRow)].pButton);
}

void CGoToUrlPage::OnChoiceSelected()
{
    CItemCboDlg* pChooser = m_List.GetChooser();
    const int nRow = SelectedRow();
    if (!pChooser || nRow < 0)
        return;
    const int nChosen = pChooser->GetCurSel();
    CShapeParent* pNew = static_cast<CShapeParent*>(pChooser->GetSelectedItemData());
    m_List.HideChooser();
    if (nChosen < 0 || nChosen == pChooser->m_nRememberedIndex)
        return;
    const Row row = m_rows[static_cast<size_t>(nRow)];
    // The action leaves one button's list and enters the other's, so the undo object is given
    // both.
    CActionListsUndo undo({}, {row.pButton, pNew});
    if (QxMoveGetUrlAction(row.pButton, row.pAction, pNew))
        NoteChange(undo);
    // FillRows selects row 0, so the earlier position is put back and shown afterwards. The
    // position is kept, not the action, which may now stand in another row because rows follow the
    // order of the buttons. In an empty list the minimum gives -1.
    FillRows();
    m_nCurRow = std::min(nRow, GetListRowCount() - 1);
    ShowRows();
}

void CGoToUrlPage::OnAdd()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, ID_ADD_URL, "Go To URL (URL Link)...");
    QxUpdatePopupEntries(this, &menu);
    CRect rc;
    if (CWnd* pAdd = GetDlgItem(IDC_ADD))
        pAdd->GetWindowRect(&rc);
    // The rectangle is in screen coordinates, and the menu opens at the lower left corner of the
    // Add button.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rc.left, rc.bottom, this);
}

void CGoToUrlPage::OnAddUrl()
{
    if (!QxHasButtonInUse(CurrentDocument()))
        return;
    // The new action belongs to this function until the end, so cancelling either dialog destroys
    // it and leaves the movie unchanged.
    auto pAction = std::make_unique<CBtnGetURL>();
    CAddGetUrlBtn choose(this);
    if (choose.DoModal() != IDOK || !choose.m_pButton)
        return;
    if (!pAction->Edit(TRUE))
        return;
    CActionListsUndo undo({}, {choose.m_pButton});
    // release() hands the action over to the button's list, and the undo object was built just
    // before, while the list was still without it.
    choose.m_pButton->AddAction(pAction.release());
    NoteChange(undo);
    FillRows();
}

void CGoToUrlPage::OnEdit()
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    // This reference points into m_rows and ends with FillRows below, so only the row number is
    // used after that.
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    // Edit works on the action in place, so the undo object must exist before the dialog opens.
    // When the dialog is cancelled it is dropped without a commit.
    CActionListsUndo undo({}, {row.pButton});
    if (!row.pAction->Edit(FALSE))
        return;
    NoteChange(undo);
    FillRows();
    // Editing moves no action between buttons, so the edited one is selected again by its old row
    // number.
    m_nCurRow = nRow;
    ShowRows();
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
            // The window name is added only when there is one: "a.htm" with the window "_blank" is
            // listed as "a.htm (_blank)".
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
    m_nCurRow = m_rows.empty() ? -1 : 0;
    ShowRows();
}

void CGoToUrlPage::OnDelete()
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    // The copy keeps the button and action pointers at hand independently of the list.
    const Row row = m_rows[static_cast<size_t>(nRow)];
    CActionListsUndo undo({}, {row.pButton});
    row.pButton->RemoveAction(row.pAction);
    NoteChange(undo);
    // Until this refill m_rows still names the removed action, so the rows must be collected again
    // before another command uses them. The selection returns to the first row, or to -1 when none
    // is left.
    FillRows();
}

// ---------------------------------------------------------------------------
// CNavigationSheet

CNavigationSheet::CNavigationSheet() : CPropertySheet(IDC_TABS)
{
    // The order of the calls sets the page indexes: 0 is the frame page and 1 the URL page. Both
    // pages are members, so the sheet does not allocate them.
    AddPage(&m_framePage);
    AddPage(&m_urlPage);
}

CNavigationSheet::~CNavigationSheet() = default;

CNavigationPage* CNavigationSheet::GetPage(int nPage) const
{
    // The cast holds because the constructor adds only pages derived from CNavigationPage; a
    // further page must derive from it as well.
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
    // The hidden static covers the whole dialog and serves only to give OnInitDialog the sheet's
    // rectangle in pixels.
    AddStatic("", IDC_PLACEHOLDER, 0, 0, kDialogWidth, kDialogHeight)->ShowWindow(SW_HIDE);
}

BOOL CNavigationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // If the sheet cannot be created, the dialog still opens, but without pages.
    if (!m_sheet.Create(this))
        return TRUE;
    // The sheet takes the placeholder's place.
    if (CWnd* pPlaceholder = GetDlgItem(IDC_PLACEHOLDER)) {
        CRect rc;
        pPlaceholder->GetWindowRect(&rc);
        // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
        // client coordinates.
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
    // The sheet is a member and outlives its window, so the handle is tested before the window is
    // destroyed.
    if (m_sheet.GetSafeHwnd())
        m_sheet.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The command

void CMainFrame::OnNavigationOverview()
{
    // The window edits the current movie's actions directly, so it does not open during playback,
    // while a button's own movie is edited, or in bones mode.
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    CNavigationDlg dlg;
    // The result is ignored because the pages have already applied and recorded their changes by
    // the time the window closes.
    dlg.DoModal();
}
