// The properties panel's dialog base: its controls, pages and lists, the
// building and reloading of rows from the dialog's table, keys, sizing,
// help, collapse and closing. The tables of the concrete dialogs are in
// panels/PropertyDialogs.cpp.
#include "panels/PropertiesDlg.h"

#include "app/MainFrame.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "panels/PropertyItem.h"
#include "platform/KeyMessages.h"
#include "platform/MoveNotice.h"
#include "platform/StringTable.h"
#include "platform/WinApp.h"

#include <algorithm>

// Runs a panel window from creation to self-deletion. OnInitDialog creates the sheet and its
// lists, BuildRows fills them from the table GetRows returns, and LoadValues later sends new
// values through the same ApplyRows walk. That walk joins the row table, the row definitions and
// m_Values, and reports whether anything changed, so that a reload without changes repaints
// nothing. Open in-place editors are closed before the window is resized, collapsed or asked to
// close, which commits typed text. The top buttons and the close act on nothing themselves: they
// post commands to the window that owns the work.
IMPLEMENT_DYNAMIC(CPropertiesDlg, CDialog)

namespace {

constexpr UINT kCloseProperties = 499;
constexpr UINT kPageTemplate = 102;
const char* const kPageTitles[] = {"All", "Look", "Effects", "Behavior"};
// The list inside its page: left 3, top 10, right 5 and bottom 12 pixels in.
constexpr int kListLeft = 3, kListTop = 10, kListRight = 5, kListBottom = 12;
// Every panel dialog remembers one size, in the profile section of its
// template (328).
const char* const kSizeSection = "148";

} // namespace

// Gives exactly one bit, so that a row's level mask can be tested with a single AND. A row for
// kAdv | kCart (6) matches level 773, since 6 & 4 is 4, but not level 779, since 6 & 8 is 0. The 0
// that MakeContext passes when there is no application falls to kBasic.
unsigned QxLevel::FromSkillLevel(int nSkillLevel)
{
    switch (nSkillLevel) {
    case 33096: return kAdv;
    case 773: return kCart;
    case 779: return kWiz;
    case 6196: return kKF;
    case 6213: return kJQ;
    default: return kBasic;
    }
}

// ---------------------------------------------------------------------------
// Pages and sheet

CPropListPage::CPropListPage(CPropertiesDlg* pOwner, const char* pszTitle)
    : CPropertyPage(kPageTemplate, pszTitle), m_pOwner(pOwner)
{
    MapMessage(WM_SIZE, &CPropListPage::OnSizeMessage);
}

void CPropListPage::BuildControls()
{
    SetTemplate(GetCaption(), 122, 142, WS_CHILD);
}

BOOL CPropListPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_List.SetPropertiesDlg(m_pOwner);
    // Right and bottom are kept at least one pixel past left and top, so a page that is still tiny
    // cannot produce an inverted rectangle.
    m_List.Create(CRect(kListLeft, kListTop, std::max(kListLeft + 1, rc.right - kListRight),
                        std::max(kListTop + 1, rc.bottom - kListBottom)),
                  this);
    return TRUE;
}

void CPropListPage::PlaceList()
{
    // A size message can arrive before OnInitDialog has created the list; there is nothing to
    // place then.
    if (!m_List.GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    // The margins come off the client size: a page of 200 by 150 pixels gets a list of 192 by 128.
    m_List.MoveWindow(kListLeft, kListTop, std::max(1, rc.Width() - kListLeft - kListRight),
                      std::max(1, rc.Height() - kListTop - kListBottom));
}

LRESULT CPropListPage::OnSizeMessage(WPARAM, LPARAM)
{
    PlaceList();
    return 0;
}

BOOL CPropListPage::OnKillActive()
{
    if (m_pOwner)
        m_pOwner->EndAllInPlaceEdits();
    return TRUE;
}

CPropertiesPropSheet::CPropertiesPropSheet(CPropertiesDlg* pOwner)
{
    for (const char* pszTitle : kPageTitles) {
        // The sheet is handed plain pointers while m_Pages owns the pages. Each page has its own
        // allocation, so those pointers stay valid when the vector grows.
        m_Pages.push_back(std::make_unique<CPropListPage>(pOwner, pszTitle));
        AddPage(m_Pages.back().get());
    }
}

// Null for a page number out of range and also for a list whose window does not exist yet, so
// callers must test the result even for pages 0 to 3.
CPropertyList* CPropertiesPropSheet::GetPageList(int nPage)
{
    if (nPage < 0 || nPage >= static_cast<int>(m_Pages.size()))
        return nullptr;
    CPropertyList* pList = m_Pages[static_cast<size_t>(nPage)]->GetPropertyList();
    return pList->GetSafeHwnd() ? pList : nullptr;
}

// ---------------------------------------------------------------------------
// The dialog

CPropertiesDlg::CPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                               CMainFrame* pMainFrame, UINT nHelpStringId)
    : CDialog(IDD, pMainFrame),
      m_strName(name),
      m_Values(values),
      m_bEditingButtonStates(bButtonTimeline),
      m_pMainFrame(pMainFrame),
      m_nHelpStringId(nHelpStringId)
{
    MapMessage(WM_SIZE, &CPropertiesDlg::OnSizeMessage);
    MapMessage(WM_MOVE, &CPropertiesDlg::OnMoveMessage);
    MapNotify(BN_CLICKED, IDC_HELPBUTTON, &CPropertiesDlg::OnHelpButton);
    MapNotify(BN_CLICKED, IDC_COLLAPSE, &CPropertiesDlg::OnCollapse);
}

CPropertiesDlg::~CPropertiesDlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CPropertiesDlg::BuildControls()
{
    SetTemplate("Shape Properties", 134, 198, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    AddButton("?", IDC_HELPBUTTON, 3, 0, 16, 14)->SetTip(AfxLoadStringOr(2793, "Help"));
    // Begins at 14 dialog units, the same top that LayOut gives the sheet.
    AddStatic("", IDC_PLACEHOLDER, 0, 14, 134, 152)->ShowWindow(SW_HIDE);
    AddButton("", IDC_COLLAPSE, 123, 3, 8, 6)->SetTip(AfxLoadStringOr(2733, "Collapse to Title Bar"));
    m_pHelpBox = AddEdit(IDC_HELPTEXT, 4, 166, 126, 26, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER);
}

BOOL CPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The size the last panel was given, when there is one.
    if (CWinApp* pApp = AfxGetApp()) {
        const int cx = static_cast<int>(pApp->GetProfileInt(kSizeSection, "CX", 0));
        const int cy = static_cast<int>(pApp->GetProfileInt(kSizeSection, "CY", 0));
        // A missing entry reads as 0, and then the template's size stands; both numbers must be
        // positive to be used.
        if (cx > 0 && cy > 0)
            SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect rcOpened;
    GetWindowRect(&rcOpened);
    // Measured after the remembered size is applied, so OnDestroy writes the profile only when the
    // size really changed while this panel was open.
    m_sizeOpened = rcOpened.Size();
    // The sheet is built with its pages titled.
    m_pSheet = std::make_unique<CPropertiesPropSheet>(this);
    if (m_pSheet->Create(this)) {
        // Every page window exists from the start, so that each list can be
        // filled; the first page stays in front.
        for (int i = 3; i >= 0; --i)
            m_pSheet->SetActivePage(i);
    }
    // Size messages that came earlier found no sheet to place, so the layout runs again now that
    // it exists.
    LayOut();
    if (m_pHelpBox)
        m_pHelpBox->SetMargins(2, 2);
    // Keys: the arrows, Enter and Escape belong to the current list;
    // the few keys the floating windows pass on reach the main window.
    QxSetKeyPreTranslator(this, [this](const MSG& msg) { return PreTranslateKey(msg); });
    // Must follow the creation of the sheet, because ApplyRows skips a page whose list has no
    // window. It also calls the virtual GetRows, which a base constructor could not dispatch to
    // the concrete dialog.
    BuildRows();
    SetWindowText(MakeCaption(m_Values));
    CreateTopButtons();
    return TRUE;
}

void CPropertiesDlg::CreateTopButtons()
{
    const QxTopButtons* pButtons = GetTopButtons();
    if (!pButtons)
        return;
    auto make = [this](std::unique_ptr<CTextBtn>& pButton, const char* pszText, UINT nID, CRect rc,
                       const char* pszTip) {
        // The rectangle was passed by value in dialog units; this copy becomes pixels.
        MapDialogRect(&rc);
        pButton = std::make_unique<CTextBtn>();
        if (!pButton->Create(pszText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, nID)) {
            // A button that could not be created leaves a null pointer, which the code that checks
            // and clears the pair tests for.
            pButton.reset();
            return;
        }
        // An owner-drawn button paints its window text.
        pButton->SetWindowText(pszText);
        pButton->SetTip(pszTip);
    };
    make(m_pFirstButton, pButtons->pszFirstText, pButtons->nFirstId, CRect(21, 1, 54, 13), pButtons->pszFirstTip);
    make(m_pSecondButton, pButtons->pszSecondText, pButtons->nSecondId, CRect(54, 1, 87, 13),
         pButtons->pszSecondTip);
    const BOOL bSecond = SecondTopButtonStartsChecked();
    if (m_pFirstButton)
        m_pFirstButton->SetChecked(!bSecond);
    if (m_pSecondButton)
        m_pSecondButton->SetChecked(bSecond);
    // The ids are known only from the virtual GetTopButtons, so these handlers are mapped here and
    // not in the constructor with the others.
    MapNotify(BN_CLICKED, pButtons->nFirstId, &CPropertiesDlg::OnFirstTopButton);
    MapNotify(BN_CLICKED, pButtons->nSecondId, &CPropertiesDlg::OnSecondTopButton);
}

// Changes only how the pair looks and posts no command, unlike the click handlers, so a dialog can
// follow a state changed elsewhere without triggering that change again.
void CPropertiesDlg::CheckTopButton(BOOL bSecond)
{
    if (m_pFirstButton)
        m_pFirstButton->SetChecked(!bSecond);
    if (m_pSecondButton)
        m_pSecondButton->SetChecked(bSecond);
}

// The pair is switched at once, while the posted command is handled later from the message queue.
// With a command of 0 the buttons still switch but nothing is posted.
void CPropertiesDlg::OnFirstTopButton()
{
    const QxTopButtons* pButtons = GetTopButtons();
    if (m_pFirstButton)
        m_pFirstButton->SetChecked(TRUE);
    if (m_pSecondButton)
        m_pSecondButton->SetChecked(FALSE);
    if (pButtons && pButtons->nFirstCommand && m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, pButtons->nFirstCommand, 0);
}

void CPropertiesDlg::OnSecondTopButton()
{
    const QxTopButtons* pButtons = GetTopButtons();
    if (m_pFirstButton)
        m_pFirstButton->SetChecked(FALSE);
    if (m_pSecondButton)
        m_pSecondButton->SetChecked(TRUE);
    if (pButtons && pButtons->nSecondCommand && m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, pButtons->nSecondCommand, 0);
}

void CPropertiesDlg::LayOut()
{
    if (!GetSafeHwnd())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcTop(0, 14, 0, 166);
    MapDialogRect(&rcTop);
    // Only the left edge and the height are taken from this rectangle; the help box's width
    // follows the client area.
    CRect rcHelp(4, 0, 4, 26);
    MapDialogRect(&rcHelp);
    const int nHelpHeight = rcHelp.Height();
    const int nBottomMargin = 6;
    // The sheet takes what the help box leaves, but at least 40 pixels. With a top of 22, a help
    // height of 40 and a client height of 400, the bottom is max(62, 354) = 354 and the sheet is
    // 332 high.
    const int nSheetBottom = std::max(rcTop.top + 40, rcClient.bottom - nHelpHeight - nBottomMargin);
    if (m_pSheet && m_pSheet->GetSafeHwnd()) {
        m_pSheet->MoveWindow(0, rcTop.top, rcClient.Width(), nSheetBottom - rcTop.top);
        m_pSheet->LayoutPages();
    }
    if (m_pHelpBox && m_pHelpBox->GetSafeHwnd())
        m_pHelpBox->MoveWindow(rcHelp.left, nSheetBottom, std::max(10, rcClient.Width() - 2 * rcHelp.left),
                               nHelpHeight);
    if (CWnd* pCollapse = GetDlgItem(IDC_COLLAPSE)) {
        CRect rc(123, 3, 131, 9);
        MapDialogRect(&rc);
        // Keeps the button's right edge 6 pixels inside the client area at any width.
        pCollapse->MoveWindow(rcClient.right - (rc.Width() + 6), rc.top, rc.Width(), rc.Height());
    }
}

LRESULT CPropertiesDlg::OnSizeMessage(WPARAM wParam, LPARAM)
{
    if (wParam == 1 /* minimised */)
        return 0;
    EndAllInPlaceEdits();
    LayOut();
    return 0;
}

LRESULT CPropertiesDlg::OnMoveMessage(WPARAM, LPARAM)
{
    // Each move is remembered once the panel stands where it opens; the
    // frame's corner is taken from the window, as the close takes it.
    if (m_bTrackPosition)
        if (CZivApp* pApp = QxGetZivApp()) {
            CRect rc;
            GetWindowRect(&rc);
            pApp->nXPropertyDlg = rc.left;
            pApp->nYPropertyDlg = rc.top;
        }
    EndAllInPlaceEdits();
    return 0;
}

void CPropertiesDlg::OnDestroy()
{
    // A size the author gave the panel is the next panel's.
    CRect rc;
    GetWindowRect(&rc);
    if (rc.Size() != m_sizeOpened && rc.Width() > 0 && rc.Height() > 0)
        if (CWinApp* pApp = AfxGetApp()) {
            pApp->WriteProfileInt(kSizeSection, "CX", rc.Width());
            pApp->WriteProfileInt(kSizeSection, "CY", rc.Height());
        }
    CDialog::OnDestroy();
}

CPropertyList* CPropertiesDlg::GetPageList(int nPage)
{
    return m_pSheet ? m_pSheet->GetPageList(nPage) : nullptr;
}

CPropertyList* CPropertiesDlg::GetCurrentPageList()
{
    if (!m_pSheet || !m_pSheet->GetSafeHwnd())
        return nullptr;
    return GetPageList(m_pSheet->GetActiveIndex());
}

// The remembered pointer is only compared with the lists of the four pages until one matches, so a
// stale or null value falls through to the active page's list.
CPropertyList* CPropertiesDlg::GetEditedList()
{
    for (int i = 0; i < 4; ++i)
        if (m_pEditedList && GetPageList(i) == m_pEditedList)
            return m_pEditedList;
    return GetCurrentPageList();
}

void CPropertiesDlg::EndAllInPlaceEdits()
{
    for (int i = 0; i < 4; ++i)
        if (CPropertyList* pList = GetPageList(i))
            pList->CloseInPlaceEditors();
}

void CPropertiesDlg::ShowHelpText(const CString& text)
{
    if (m_pHelpBox && m_pHelpBox->GetSafeHwnd())
        m_pHelpBox->SetWindowText(text);
}

CString CPropertiesDlg::GetHelpText() const
{
    CString text;
    if (m_pHelpBox && m_pHelpBox->GetSafeHwnd())
        m_pHelpBox->GetWindowText(text);
    return text;
}

CString CPropertiesDlg::GetPendingEditText()
{
    CPropertyList* pList = GetCurrentPageList();
    return pList && pList->IsTextPending() ? pList->GetEditText() : CString();
}

// A dialog that makes its own rows overrides this. A null result makes ApplyRows leave the row
// out.
const QxRowDef* CPropertiesDlg::FindRowDef(int nRowId) const
{
    return QxFindRowDef(nRowId);
}

QxRowContext CPropertiesDlg::MakeContext(int nAS3) const
{
    CZivApp* pApp = QxGetZivApp();
    CZivDoc* pDoc = QxGetDocument();
    // A caller's 0 or 1 wins. With -1 the document is asked, and only for a dialog that says it
    // depends on the answer, because finding out is costly.
    const BOOL bAS3 = nAS3 >= 0 ? nAS3 != 0 : (pDoc && UsesMovieVersion() ? pDoc->IsAS3() : FALSE);
    // The context refers to m_Values and does not copy it, so LoadValues must store the new values
    // before ApplyRows runs.
    return QxRowContext{m_Values, QxLevel::FromSkillLevel(pApp ? pApp->nSkillLevel : 0), m_bEditingButtonStates,
                        bAS3};
}

void CPropertiesDlg::BuildRows()
{
    m_Rows = GetRows();
    ApplyRows(TRUE);
    // The panel opens where the last one stood; from now on a close keeps
    // this one's place.
    if (CZivApp* pApp = QxGetZivApp())
        SetWindowPos(nullptr, pApp->nXPropertyDlg, pApp->nYPropertyDlg, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Set only after the window is placed; otherwise moves during creation would overwrite the
    // remembered corner before it is read.
    m_bTrackPosition = TRUE;
    QxTellMoves(this);
}

// Building creates the items and reloading finds them again, but both pass through the same tests.
// A rule that fails does not drop the row, it only hides its value, so the set of rows stays the
// same across reloads. A build always reports a change.
BOOL CPropertiesDlg::ApplyRows(BOOL bBuild, int nAS3)
{
    const QxRowContext context = MakeContext(nAS3);
    BOOL bChanged = bBuild;
    for (const QxDialogRow& row : m_Rows) {
        if (!(row.nLevels & context.nLevelBit))
            continue;
        const QxRowDef* pDef = FindRowDef(row.nRowId);
        if (!pDef)
            continue;
        const BOOL bShown = row.shown ? row.shown(context) : TRUE;
        // No object gave the row a value: it shows none, never the marker.
        const CString* pText = nullptr;
        // Without a text field pText stays null and the item's text is left alone, which differs
        // from the blank that clears it.
        if (row.nText >= 0) {
            const CString& text = context.values.Text(row.nText);
            static const CString kNone;
            pText = text == "-1" ? &kNone : &text;
        }
        for (int nPage = 0; nPage < 4; ++nPage) {
            // One table row can make several items: page bits of 3 (kAll | kLook) match page 0
            // (bit 1) and page 1 (bit 2), giving one item in each list.
            if (!(row.nPages & (1u << nPage)))
                continue;
            CPropertyList* pList = GetPageList(nPage);
            if (!pList)
                continue;
            CPropertyItem* pItem = nullptr;
            if (bBuild) {
                const char* pszDescription =
                    nPage == 0 && row.pszAllDescription ? row.pszAllDescription : row.pszDescription;
                pItem = new CPropertyItem(*pDef, bShown, row.pszLabel, pszDescription);
                pList->AddPropertyItem(pItem);
            } else {
                // The first row of the id in this list that this table row
                // made: headings repeat their ids on other levels only.
                pItem = pList->FindPropertyItem(QxRowIdOf(row.nRowId));
                if (!pItem)
                    continue;
            }
            // The table's rule counts for all pages alike, while HidesRowValue can hide the value
            // on a single page. Its last argument is TRUE on a reload.
            const BOOL bShownHere =
                bShown && !HidesRowValue(pItem->m_nID, nPage, context.nLevelBit, !bBuild);
            if (pItem->m_bValueShown != bShownHere) {
                pItem->SetValueShown(bShownHere);
                bChanged = TRUE;
            }
            if (row.nInt >= 0 || row.nOwnChoice != QxDialogRow::kNoOwnChoice) {
                const int nOld = pItem->m_nChoice;
                // A summary integer takes precedence over the dialog's own choice. The change is
                // judged by what the item holds afterwards, not by the number passed in.
                pItem->SetChoiceIndex(row.nInt >= 0 ? context.values.Int(row.nInt) : row.nOwnChoice);
                bChanged = bChanged || pItem->m_nChoice != nOld;
            }
            if (pText && pItem->m_Value != *pText) {
                pItem->SetValue(*pText);
                bChanged = TRUE;
            }
        }
    }
    return bChanged;
}

BOOL CPropertiesDlg::LoadValues(const CPropertyValues& values, int nAS3)
{
    m_Values = values;
    // A row whose form follows the values (the choices of a slide show's
    // timing follow its version) takes the form of the new values.
    std::vector<QxDialogRow> rows = GetRows();
    // Old and new tables are compared position by position, which makes sense only at equal
    // length. With another length the old table stays in force and only the values are reloaded.
    if (rows.size() == m_Rows.size()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const QxRowDef* pDef = FindRowDef(rows[i].nRowId);
            // An equal id means the form is unchanged. A different id at the same position is
            // another form of that row, and the existing item takes it in place.
            if (rows[i].nRowId == m_Rows[i].nRowId || !pDef)
                continue;
            for (int nPage = 0; nPage < 4; ++nPage)
                if (CPropertyList* pList = GetPageList(nPage))
                    if (CPropertyItem* pItem = pList->FindPropertyItem(QxRowIdOf(rows[i].nRowId)))
                        pItem->TakeForm(*pDef);
        }
        m_Rows = std::move(rows);
    }
    BOOL bChanged = ApplyRows(FALSE, nAS3);
    // Runs before MakeCaption, so an override can first update state from which the caption is
    // made.
    AfterReload();
    const CString caption = MakeCaption(m_Values);
    CString shown;
    GetWindowText(shown);
    // The title is written only when it differs, which spares a repaint and keeps the returned
    // flag truthful.
    if (caption != shown) {
        SetWindowText(caption);
        bChanged = TRUE;
    }
    if (!bChanged)
        return FALSE;
    for (int i = 0; i < 4; ++i)
        if (CPropertyList* pList = GetPageList(i)) {
            pList->RestoreTopIndex();
            pList->Invalidate(FALSE);
        }
    return TRUE;
}

// An empty optional means there is no panel or list to ask; an empty string means that the last
// committed text was empty. A null window is accepted, since the cast then yields null.
std::optional<CString> CPropertiesDlg::CommittedTextOf(CWnd* pPanel)
{
    auto* pDlg = dynamic_cast<CPropertiesDlg*>(pPanel);
    CPropertyList* pList = pDlg ? pDlg->GetEditedList() : nullptr;
    if (!pList)
        return std::nullopt;
    return pList->m_LastText;
}

BOOL CPropertiesDlg::PreTranslateKey(const MSG& msg)
{
    // The list is offered the key first, so that a key it handles is not also turned into a main
    // window command.
    if (CPropertyList* pList = GetCurrentPageList(); pList && pList->HandleKey(msg))
        return TRUE;
    return m_pMainFrame && m_pMainFrame->GetSafeHwnd() ? m_pMainFrame->MapKeyToCommand(&msg) : FALSE;
}

CPropertiesDlg::QxBusyScope::QxBusyScope(CPropertiesDlg* pDlg) : m_pDlg(pDlg)
{
    if (m_pDlg)
        ++m_pDlg->m_nBusy;
}

// Only the outermost scope acts: with two nested, the inner one lowers the count from 2 to 1 and
// returns, and the outer one reaches 0 and posts the refresh if one was asked for. The dialog must
// outlive the scope, as its members are used here.
CPropertiesDlg::QxBusyScope::~QxBusyScope()
{
    if (!m_pDlg || --m_pDlg->m_nBusy > 0 || !m_pDlg->m_bRefreshWhenDone)
        return;
    m_pDlg->m_bRefreshWhenDone = FALSE;
    if (m_pDlg->m_pMainFrame)
        m_pDlg->m_pMainFrame->PostPropertiesPanelRefresh();
}

void CPropertiesDlg::OnHelpButton()
{
    // DoModal runs its own message loop, so a refresh can be asked for while the help is open; the
    // scope holds it back until the window closes.
    const QxBusyScope busy(this);
    CContextHelpDlg dlg(m_nHelpStringId, CContextHelpDlg::IDD, nullptr);
    dlg.DoModal();
}

void CPropertiesDlg::OnCollapse()
{
    // The window set by SetTitleWindow comes first, then the main window's. If neither yields a
    // live title bar, the panel stays as it is and its edits remain open.
    CWnd* pWindow = m_pTitleWindow ? m_pTitleWindow : m_pMainFrame ? m_pMainFrame->m_pPropertiesTitle : nullptr;
    auto* pTitle = dynamic_cast<CTitleBarDlg*>(pWindow);
    if (!pTitle || !pTitle->GetSafeHwnd())
        return;
    EndAllInPlaceEdits();
    pTitle->StandInFor(this);
    pTitle->SetWindowText("Properties");
}

void CPropertiesDlg::OnClose()
{
    // The main window closes the panel (and keeps its place); another
    // window that shows it closes it as it sees fit.
    EndAllInPlaceEdits();
    // Posted, not sent, so this handler has returned before the target can destroy the dialog.
    if (CWnd* pTarget = m_pCommandTarget ? m_pCommandTarget : m_pMainFrame)
        pTarget->PostMessage(WM_COMMAND, kCloseProperties, 0);
}

void CPropertiesDlg::OnCancel()
{
    // Escape in the panel leaves an edit; it does not close the panel.
}

void CPropertiesDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // The main window is cleared only if it still points to this dialog, so the entry of a panel
    // that has already taken its place survives.
    if (m_pMainFrame && m_pMainFrame->m_pPropertiesDlg == this) {
        m_pMainFrame->m_pPropertiesDlg = nullptr;
        m_pMainFrame->m_bPropertiesShown = 0;
    }
    if (m_onDestroyed)
        m_onDestroyed();
    // Must stay last, as no member may be touched afterwards. The callback above still runs while
    // the object exists. The dialog therefore has to be created with new.
    delete this;
}
