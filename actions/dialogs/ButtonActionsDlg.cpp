/*
 * Edits the list of actions attached to one button, through a single editor template used both as
 * a modal dialog and as a property page. BuildEditor lays out the list and the small buttons, then
 * InitEditor gives them images, tips and content, so it has to run second. The Add button opens a
 * popup chosen by skill level and ActionScript version; the chosen command creates an action, lets
 * the user edit it and hands it to the button. m_nSel indexes both the list lines and the button's
 * actions, so the two must stay in the same order. Changes end in AfterChange, where the dialog
 * and the page react differently.
 */
#include "actions/dialogs/ButtonActionsDlg.h"

#include "actions/dialogs/ActionListButtons.h"

#include "actions/Action.h"
#include "actions/ButtonGetURL.h"
#include "actions/JavascriptActions.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/IdleUpdate.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The commands of the Add popup's entries.
constexpr UINT kActionScript = 587, kGoToUrl = 32962, kGoToFrame = 32972, kLoadMovie = 32957, kUnloadMovie = 32959,
               kPlayMovie = 32956, kStopMovie = 32955, kStopSounds = 32958, kSetDynamicText = 33064,
               kLoadDynamicText = 33068, kSendFormData = 33065, kEmail = 33245, kClickTag = 33244, kPrint = 32994,
               kPrintAsBitmap = 32995, kFsCommand = 32992, kJavascript = 561, kCustomJavascript = 33302,
               kTellPlay = 33038, kTellStop = 33037, kTellStopSounds = 33039, kMouseEffect = 32963,
               kGoToPage = 33313, kOther = 33254;

// An entry of a popup. Separators have the id 0; the entries of the
// "Tell Target" submenu follow its title, whose id is kSubmenu, and end at
// the entry with the id kSubmenuEnd.
struct QxActionMenuEntry
{
    UINT nID;
    // Null for separators and for the kSubmenuEnd entry, which show no text.
    const char* pszText;
};
// The largest unsigned values serve as markers, so they cannot collide with the command ids above
// or with the separator's 0.
constexpr UINT kSubmenu = static_cast<UINT>(-1), kSubmenuEnd = static_cast<UINT>(-2);

// The popups of the Add button.
constexpr UINT kButtonMenuAdvanced = 363, kButtonMenuAS3 = 4720, kButtonMenuBasic = 723, kButtonMenuHtml5 = 4779, kButtonMenuJQuery = 4830;

// Returns the entry table of a popup in display order. The tables are function statics, so the
// reference stays valid after the call. An unknown id yields the empty table, which BuildMenu
// reports as FALSE.
const std::vector<QxActionMenuEntry>& EntriesOf(UINT nMenu)
{
    static const std::vector<QxActionMenuEntry> kAdvanced = {
        {kActionScript, "Action Script (AS1)..."},
        {0, nullptr},
        {kGoToUrl, "Go to URL (URL Link)..."},
        {kGoToFrame, "Go to Key Frame..."},
        {0, nullptr},
        {kLoadMovie, "Load Movie..."},
        {kUnloadMovie, "Unload Movie..."},
        {0, nullptr},
        {kPlayMovie, "Play Movie..."},
        {kStopMovie, "Stop Movie..."},
        {kStopSounds, "Stop Sounds..."},
        {0, nullptr},
        {kSetDynamicText, "Set Dynamic Text..."},
        {kLoadDynamicText, "Load Dynamic Text..."},
        {kSendFormData, "Send Form Data..."},
        {0, nullptr},
        {kEmail, "Email To..."},
        {0, nullptr},
        {kClickTag, "getURL(clickTAG)"},
        {0, nullptr},
        {kPrint, "Print..."},
        {kPrintAsBitmap, "Print as Bitmap..."},
        {0, nullptr},
        {kFsCommand, "FS Command..."},
        {kJavascript, "Javascript..."},
        {0, nullptr},
        {kSubmenu, "Tell Target"},
        {kTellPlay, "Play Movie..."},
        {kTellStop, "Stop Movie..."},
        {kTellStopSounds, "Stop Sounds..."},
        {kSubmenuEnd, nullptr},
        {kMouseEffect, "Mouse Effect Only..."},
    };
    // Compared with the advanced popup, this one drops the AS1 script, the load and unload movie
    // entries, Set Dynamic Text, the Tell Target submenu and Mouse Effect, and adds Other, which
    // makes no action.
    static const std::vector<QxActionMenuEntry> kAS3 = {
        {kGoToUrl, "Go to URL (URL Link)..."},
        {kGoToFrame, "Go to Key Frame..."},
        {0, nullptr},
        {kPlayMovie, "Play Movie..."},
        {kStopMovie, "Stop Movie..."},
        {kStopSounds, "Stop Sounds..."},
        {0, nullptr},
        {kLoadDynamicText, "Load Dynamic Text..."},
        {kSendFormData, "Send Form Data..."},
        {0, nullptr},
        {kEmail, "Email To..."},
        {0, nullptr},
        {kClickTag, "getURL(clickTAG)"},
        {0, nullptr},
        {kPrint, "Print..."},
        {kPrintAsBitmap, "Print as Bitmap..."},
        {0, nullptr},
        {kFsCommand, "FS Command..."},
        {kJavascript, "Javascript..."},
        {0, nullptr},
        {kOther, "Other..."},
    };
    static const std::vector<QxActionMenuEntry> kBasic = {
        {kGoToUrl, "Go to URL (URL Link)..."},
        {kGoToFrame, "Go to Key Frame..."},
        {0, nullptr},
        {kPlayMovie, "Play Movie..."},
        {kStopMovie, "Stop Movie..."},
        {kStopSounds, "Stop Sounds..."},
        {0, nullptr},
        {kEmail, "Email To..."},
        {0, nullptr},
        {kClickTag, "getURL(clickTAG)"},
        {0, nullptr},
        {kMouseEffect, "Mouse Effect Only..."},
    };
    static const std::vector<QxActionMenuEntry> kHtml5 = {
        {kGoToUrl, "Go to URL (URL Link)..."},
        {kGoToFrame, "Go to Key Frame..."},
        {0, nullptr},
        {kPlayMovie, "Play Movie..."},
        {kStopMovie, "Stop Movie..."},
        {0, nullptr},
        {kLoadDynamicText, "Load TextArea..."},
        {kCustomJavascript, "Custom Javascript..."},
    };
    // Go to Page has a handler on the property page but not in the dialog, see MakersOf.
    static const std::vector<QxActionMenuEntry> kJQuery = {
        {kGoToUrl, "Go to URL (URL Link)..."},
        {kGoToPage, "Go to Page..."},
    };
    static const std::vector<QxActionMenuEntry> kNone;
    switch (nMenu) {
    case kButtonMenuAdvanced: return kAdvanced;
    case kButtonMenuAS3: return kAS3;
    case kButtonMenuBasic: return kBasic;
    case kButtonMenuHtml5: return kHtml5;
    case kButtonMenuJQuery: return kJQuery;
    default: return kNone;
    }
}

// The kinds of action the entries make. "Load Dynamic Text..." makes the
// HTML5 text-area action at the two HTML5 levels (where it reads "Load
// TextArea...").
using ActionMaker = std::function<CAction*()>;
struct MakerEntry
{
    UINT nID;
    // Returns a newly allocated action that the caller must either hand to a button or delete.
    ActionMaker make;
};

// Pairs command ids with the functions that create their actions; the editor's constructor turns
// each pair into a command handler. A new action entry in a popup needs a pair here as well, or a
// handler of its own as kOther has, because an entry without a handler is shown disabled.
std::vector<MakerEntry> MakersOf(BOOL bPage)
{
    std::vector<MakerEntry> makers = {
        {kActionScript, [] { return new CBtnActionScripting; }},
        {kGoToUrl, [] { return new CBtnGetURL; }},
        {kGoToFrame, [] { return new CBtnGoToFrame; }},
        {kLoadMovie, [] { return new CBtnLoadMovie; }},
        {kUnloadMovie, [] { return new CBtnUnloadMovie; }},
        {kPlayMovie, [] { return new CBtnPlayMovie; }},
        {kStopMovie, [] { return new CBtnStopMovie; }},
        {kStopSounds, [] { return new CBtnStopSounds; }},
        {kSetDynamicText, [] { return new CBtnSetDynamicText; }},
        {kLoadDynamicText,
         []() -> CAction* {
             // The skill level is read when the command runs, not when this table is built, so one
             // handler serves every level. The explicit return type is needed because the two
             // branches return different classes.
             if (QxIsHtml5SkillLevel())
                 return new CBtnLoadTextAreaHtml5;
             return new CBtnLoadVariables;
         }},
        {kSendFormData, [] { return new CBtnSendVariables; }},
        {kEmail, [] { return new CBtnEmail; }},
        {kClickTag, [] { return new CClickTagAction; }},
        {kPrint, [] { return new CBtnPrint; }},
        {kPrintAsBitmap, [] { return new CBtnPrintAsBmp; }},
        {kFsCommand, [] { return new CBtnFSCommand; }},
        {kJavascript, [] { return new CBtnJavascript; }},
        {kCustomJavascript, [] { return new CBtnJavascriptHtml5; }},
        {kTellPlay, [] { return new CBtnPlayMovieTellTarget; }},
        {kTellStop, [] { return new CBtnStopMovieTellTarget; }},
        {kTellStopSounds, [] { return new CBtnStopSoundsTellTarget; }},
        {kMouseEffect, [] { return new CBtnMouseEvent; }},
    };
    // Only the page makes the jQuery Mobile page action.
    if (bPage)
        makers.push_back({kGoToPage, [] { return new CJQueryGoToPage; }});
    return makers;
}

// The cells of the main window's 16-pixel button strips.
constexpr UINT kTipAdd = 4250, kTipEdit = 4251, kTipDelete = 4252, kTipUp = 4253, kTipDown = 4254, kTipHelp = 2793;
constexpr UINT kHelpPage = 6133, kOtherMessage = 244;

// Computes a * b / c rounded to the nearest whole number, for values that are not negative. The
// product is formed in 64 bits so that it cannot overflow an int; a zero divisor gives -1.
int MulDivRound(int a, int b, int c)
{
    return c == 0 ? -1 : static_cast<int>((static_cast<long long>(a) * b + (c / 2)) / c);
}

// The Add popup of a skill level (its command id) for a movie of the given
// ActionScript version.
UINT MenuOf(int nSkillLevel, BOOL bAS3)
{
    // The ActionScript version matters only at the advanced and bones levels. Any level not
    // listed, the basic one included, gets the basic popup.
    switch (nSkillLevel) {
    case QX_SKILL_ADVANCED:
    case QX_SKILL_BONES: return bAS3 ? kButtonMenuAS3 : kButtonMenuAdvanced;
    case QX_SKILL_HTML5_KEYFRAMES: return kButtonMenuHtml5;
    case QX_SKILL_JQUERY_MOBILE: return kButtonMenuJQuery;
    default: return kButtonMenuBasic;
    }
}

// Fills an empty popup with the entries of menu nMenu; FALSE for an unknown menu.
BOOL BuildMenu(CMenu& popup, UINT nMenu)
{
    const std::vector<QxActionMenuEntry>& entries = EntriesOf(nMenu);
    // The table is checked first, so an unknown menu id leaves the popup uncreated.
    if (entries.empty() || !popup.CreatePopupMenu())
        return FALSE;
    // New entries go to pTarget, which is the popup itself except between kSubmenu and
    // kSubmenuEnd. There is one submenu object at a time, so submenus can follow one another but
    // cannot be nested.
    CMenu* pTarget = &popup;
    CMenu sub;
    const char* pszSubTitle = nullptr;
    for (const QxActionMenuEntry& entry : entries) {
        if (entry.nID == kSubmenu) {
            sub.CreatePopupMenu();
            pszSubTitle = entry.pszText;
            pTarget = &sub;
        } else if (entry.nID == kSubmenuEnd) {
            // The submenu is attached once its entries are complete. Detach gives up the handle,
            // so the local object does not destroy a menu that now belongs to the popup when it
            // goes out of scope.
            popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), pszSubTitle);
            pTarget = &popup;
        } else if (entry.nID == 0) {
            pTarget->AppendMenu(MF_SEPARATOR);
        } else {
            pTarget->AppendMenu(MF_STRING, entry.nID, entry.pszText);
        }
    }
    return TRUE;
}

} // namespace

// ---------------------------------------------------------------------------
// The shared editor

template <class TBase>
template <class... Args>
CButtonActionsEditor<TBase>::CButtonActionsEditor(Args&&... args) : TBase(std::forward<Args>(args)...)
{
    using Self = CButtonActionsEditor<TBase>;
    // The handlers are mapped in the constructor, so they are in place before the window exists
    // and can send its first message.
    this->MapCommand(IDC_ADD, &Self::OnAddAction);
    this->MapCommand(IDC_EDIT, &Self::OnEditAction);
    this->MapCommand(IDC_DELETE, &Self::OnDeleteAction);
    this->MapCommand(IDC_UP, &Self::OnMoveActionUp);
    this->MapCommand(IDC_DOWN, &Self::OnMoveActionDown);
    this->MapCommand(IDC_HELP, &Self::OnHelp);
    this->MapNotify(LBN_DBLCLK, IDC_LIST, &Self::OnDblClkActionList);
    this->MapNotify(LBN_SELCHANGE, IDC_LIST, &Self::OnSelChangeActionList);
    // This entry shows a message instead of creating an action, which is why it is mapped here and
    // is absent from MakersOf.
    this->MapCommand(kOther, &Self::OnOther);
    // The entries that need a text field of the movie.
    for (UINT nID : {kSetDynamicText, kLoadDynamicText, kSendFormData})
        this->MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(HasTextField()); });
    // The base class tells the two forms apart: CPropertyPage is the page, CDialog the dialog.
    const BOOL bPage = std::is_same_v<TBase, CPropertyPage>;
    for (const MakerEntry& entry : MakersOf(bPage)) {
        // The handler keeps its own copy of the maker, because the table returned by MakersOf is a
        // temporary that is gone once this loop ends.
        ActionMaker make = entry.make;
        this->MapCommand(entry.nID, [this, make] {
            if (CAction* pAction = make())
                AddNewAction(pAction);
        });
    }
}

// The font belongs to the editor, not to the list box, which merely uses it. It therefore has to
// live as long as the editor does and is released here.
template <class TBase>
CButtonActionsEditor<TBase>::~CButtonActionsEditor()
{
    m_ListFont.DeleteObject();
}

// Prefers the document of the main window the editor was given and falls back to the program's
// current document. The result can still be null, so callers test it.
template <class TBase>
CZivDoc* CButtonActionsEditor<TBase>::GetDoc() const
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    return pDoc ? pDoc : QxGetDocument();
}

// The text of an action's list line. An action with an empty description shows its name instead,
// and a null action gives an empty text, so the line count still matches the action count.
template <class TBase>
CString CButtonActionsEditor<TBase>::DescriptionOf(const CAction* pAction)
{
    CString text;
    if (!pAction)
        return text;
    pAction->GetDescription(text);
    if (text.IsEmpty())
        text = pAction->m_strName;
    return text;
}

// Lays out the window in dialog units. Add, Edit, Delete, Up and Down stand side by side from
// xFirst, 16 units apart: the dialog passes 3, so they start at 3, 19, 35, 51 and 67. Help stands
// apart at xHelp; there, 125 + 16 = 141 is also the right edge of the list.
template <class TBase>
void CButtonActionsEditor<TBase>::BuildEditor(LPCTSTR lpszCaption, int cx, int cy, DWORD dwStyle, const CRect& rcList,
                                              int xFirst, int xHelp)
{
    this->SetTemplate(lpszCaption, cx, cy, dwStyle);
    // The style leaves out LBS_SORT on purpose of order: line n has to show action n, since m_nSel
    // is used as an index into both.
    m_pActionList = this->AddListBox(IDC_LIST, rcList.left, rcList.top, rcList.Width(), rcList.Height(),
                                     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL);
    struct Place
    {
        CButton* pButton;
        UINT nID;
        const char* pszText;
        int x;
    };
    const Place places[] = {{&m_btnAdd, IDC_ADD, "add", xFirst},
                            {&m_btnEdit, IDC_EDIT, "edit", xFirst + 16},
                            {&m_btnDelete, IDC_DELETE, "Del", xFirst + 32},
                            {&m_btnUp, IDC_UP, "up", xFirst + 48},
                            {&m_btnDown, IDC_DOWN, "down", xFirst + 64},
                            {&m_btnHelp, IDC_HELP, "help", xHelp}};
    for (const Place& place : places) {
        // The row covers units 2 to 16 from the top, which leaves 2 units above the lists that
        // start at 18.
        CRect rc(place.x, 2, place.x + 16, 2 + 14);
        // Create takes pixels, so the rectangle is converted first; AddTemplateItem below is given
        // the same place in dialog units.
        this->MapDialogRect(&rc);
        place.pButton->Create(place.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, this, place.nID);
        this->AddTemplateItem(place.nID, place.x, 2, 16, 14);
    }
}

// Prepares the controls that BuildEditor made and shows the button's actions with the first one
// selected. m_pMainFrame and m_pButton must be set before the call, because the images and the
// list content come from them.
template <class TBase>
void CButtonActionsEditor<TBase>::InitEditor()
{
    // Without a main window there are no strips to draw from, and the images are skipped; the tips
    // are set either way.
    if (m_pMainFrame) {
        const CBitmap* pNormal = &m_pMainFrame->m_bmpShared3;
        const CBitmap* pDisabled = &m_pMainFrame->m_bmpShared4;
        // Help and Add get no picture for the disabled state because UpdateButtons keeps them
        // enabled.
        m_btnHelp.SetImage(pNormal, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
        m_btnAdd.SetImage(pNormal, QxListButtonCells::kAdd, QxListButtonCells::kWidth);
        m_btnEdit.SetImage(pNormal, QxListButtonCells::kEdit, QxListButtonCells::kWidth, pDisabled);
        m_btnDelete.SetImage(pNormal, QxListButtonCells::kDelete, QxListButtonCells::kWidth, pDisabled);
        m_btnUp.SetImage(pNormal, QxListButtonCells::kUp, QxListButtonCells::kWidth, pDisabled);
        m_btnDown.SetImage(pNormal, QxListButtonCells::kDown, QxListButtonCells::kWidth, pDisabled);
    }
    m_btnAdd.SetTip(AfxLoadStringOr(kTipAdd, "Add Action"));
    m_btnEdit.SetTip(AfxLoadStringOr(kTipEdit, "Edit Action"));
    m_btnDelete.SetTip(AfxLoadStringOr(kTipDelete, "Delete Action"));
    m_btnUp.SetTip(AfxLoadStringOr(kTipUp, "Move Action Up"));
    m_btnDown.SetTip(AfxLoadStringOr(kTipDown, "Move Action Down"));
    m_btnHelp.SetTip(AfxLoadStringOr(kTipHelp, "Help"));

    // The list's font: the interface font at the program's font size, medium weight.
    const CZivApp* pApp = QxGetZivApp();
    LOGFONT lf{};
    // Converts points to pixels at 96 dots per inch. A size of 8 gives (8 * 96 + 36) / 72 = 11,
    // and 9 gives 12. The negative sign asks Windows for that character height rather than for a
    // cell height.
    lf.lfHeight = -MulDivRound(pApp ? pApp->nFontSize : 8, 96, 72);
    lf.lfWeight = 500;
    lf.lfCharSet = pApp ? pApp->m_nFontCharSet : DEFAULT_CHARSET;
    const CString face = pApp ? pApp->m_strUiFontName : CString("Arial");
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator when
    // a longer face name is cut.
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    if (m_pActionList && m_ListFont.CreateFontIndirect(&lf))
        m_pActionList->SetFont(&m_ListFont);

    // The selection is chosen before the list is filled, because FillActionList ends by updating
    // the buttons from m_nSel.
    if (ActionCount() > 0)
        m_nSel = 0;
    FillActionList();
    if (m_pActionList)
        m_pActionList->SetCurSel(m_nSel);
    QxEnableIdleUpdates(this);
}

// Refreshes the buttons whenever the program is idle, so their state also follows changes made
// outside these handlers. The result 0 says that no further idle work is wanted; other messages go
// to the base class.
template <class TBase>
LRESULT CButtonActionsEditor<TBase>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    return TBase::WindowProc(message, wParam, lParam);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    // An entry with no handler here is disabled.
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

// Gives 0 while no button is set, which lets the other methods treat a missing button like one
// without actions.
template <class TBase>
int CButtonActionsEditor<TBase>::ActionCount() const
{
    return m_pButton ? m_pButton->GetActionCount() : 0;
}

// Decides whether the three text entries of the Add popup are enabled. It stops at the first text
// field found, skips null entries and gives FALSE without a document.
template <class TBase>
BOOL CButtonActionsEditor<TBase>::HasTextField() const
{
    CZivDoc* pDoc = GetDoc();
    const int n = pDoc ? pDoc->GetShapeParentCount() : 0;
    for (int i = 0; i < n; ++i)
        if (CShapeParent* pParent = pDoc->GetShapeParent(i); pParent && pParent->IsTextField())
            return TRUE;
    return FALSE;
}

// Rebuilds the lines from the button's actions, in their order. Emptying the list box drops its
// visible selection but leaves m_nSel alone, so callers set the selection again afterwards.
template <class TBase>
void CButtonActionsEditor<TBase>::FillActionList()
{
    if (!m_pActionList)
        return;
    m_pActionList->ResetContent();
    for (int i = 0; i < ActionCount(); ++i)
        m_pActionList->AddString(DescriptionOf(m_pButton->GetAction(i)));
    UpdateButtons();
}

// Derives the enabled state of the buttons from m_nSel, where -1 means no selection. It does
// nothing until the window exists, so it may be called early.
template <class TBase>
void CButtonActionsEditor<TBase>::UpdateButtons()
{
    if (!this->GetSafeHwnd())
        return;
    const int nLines = m_pActionList ? m_pActionList->GetCount() : 0;
    CAction* pSelected = m_nSel >= 0 ? (m_pButton ? m_pButton->GetAction(m_nSel) : nullptr) : nullptr;
    m_btnAdd.EnableWindow(TRUE);
    m_btnHelp.EnableWindow(TRUE);
    // Edit also needs an action that has an editor; some actions are complete without one.
    m_btnEdit.EnableWindow(ActionCount() > 0 && pSelected && pSelected->HasEditor());
    m_btnDelete.EnableWindow(m_nSel != -1);
    m_btnUp.EnableWindow(m_nSel > 0);
    // Down stops at the last line. With 3 lines, selection 1 can move because 1 < 2, and selection
    // 2 cannot.
    m_btnDown.EnableWindow(m_nSel != -1 && m_nSel < nLines - 1);
}

// The common end of editing, deleting and moving: shows the new state, marks the document modified
// and then calls AfterChange. Callers change the actions and m_nSel first. bMove is TRUE when only
// the order changed.
template <class TBase>
void CButtonActionsEditor<TBase>::Refill(BOOL bMove)
{
    FillActionList();
    if (m_pActionList)
        m_pActionList->SetCurSel(m_nSel);
    UpdateButtons();
    if (CZivDoc* pDoc = GetDoc())
        pDoc->SetModifiedFlag(TRUE);
    AfterChange(bMove);
}

// Opens the popup below the Add button. The menu sends the chosen command to this window, where
// the handlers mapped in the constructor pick it up. Without a document the movie counts as not
// being ActionScript 3.
template <class TBase>
void CButtonActionsEditor<TBase>::ShowAddMenu()
{
    CZivDoc* pDoc = GetDoc();
    const UINT nMenu = MenuOf(QxApp().nSkillLevel, pDoc && pDoc->IsAS3());
    CMenu popup;
    if (!BuildMenu(popup, nMenu))
        return;
    CRect rc;
    m_btnAdd.GetWindowRect(&rc);
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rc.left, rc.bottom, this);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnAddAction()
{
    ShowAddMenu();
}

// Takes ownership of a new action: it ends up either in the button or deleted. The refusal is
// checked before the editor opens, so the user does not fill in a dialog for an action that cannot
// be added.
template <class TBase>
void CButtonActionsEditor<TBase>::AddNewAction(CAction* pAction)
{
    if (!pAction)
        return;
    if (!m_pButton || RefusesNewAction()) {
        delete pAction;
        return;
    }
    // An action without an editor is added at once. TRUE marks a new action, while later edits
    // pass FALSE; a cancelled editor discards the action and leaves the document unmodified.
    if (pAction->HasEditor() && !pAction->Edit(TRUE)) {
        delete pAction;
        return;
    }
    m_pButton->AddAction(pAction);
    if (m_pActionList) {
        const int nIndex = m_pActionList->AddString(DescriptionOf(pAction));
        // A list box reports failure with -1 or -2. Both become -1, the one value the other
        // methods test for as no selection.
        m_nSel = nIndex < 0 ? -1 : nIndex;
        m_pActionList->SetCurSel(m_nSel);
    }
    UpdateButtons();
    if (CZivDoc* pDoc = GetDoc())
        pDoc->SetModifiedFlag(TRUE);
    AfterChange(FALSE);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnEditAction()
{
    if (m_nSel == -1 || ActionCount() == 0)
        return;
    CAction* pAction = m_pButton->GetAction(m_nSel);
    if (!pAction || !pAction->HasEditor() || !pAction->Edit(FALSE))
        return;
    // The edit may have changed the description, so the list is filled again. A cancelled edit
    // returns above and changes nothing.
    Refill(FALSE);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnDblClkActionList()
{
    // The selection is taken from the list here, so the edit applies to the line that was
    // double-clicked.
    if (m_pActionList)
        m_nSel = m_pActionList->GetCurSel();
    if (m_nSel == -1 || ActionCount() == 0)
        return;
    CAction* pAction = m_pButton->GetAction(m_nSel);
    if (!pAction || !pAction->Edit(FALSE))
        return;
    Refill(FALSE);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnSelChangeActionList()
{
    if (m_pActionList)
        m_nSel = m_pActionList->GetCurSel();
    UpdateButtons();
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnDeleteAction()
{
    if (m_nSel == -1 || ActionCount() == 0)
        return;
    m_pButton->RemoveActionAt(m_nSel);
    --m_nSel;
    Refill(FALSE);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnMoveActionUp()
{
    // Covers both the first line and no selection, so m_nSel - 1 below is a valid index.
    if (m_nSel <= 0 || ActionCount() == 0)
        return;
    m_pButton->SwapActions(m_nSel, m_nSel - 1);
    // The selection moves with the action, so repeated clicks keep moving the same one.
    --m_nSel;
    Refill(TRUE);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnMoveActionDown()
{
    // The last action cannot move down: with 3 actions, 2 >= 3 - 1 returns. Without actions the
    // right side is -1, which returns as well.
    if (m_nSel == -1 || m_nSel >= ActionCount() - 1)
        return;
    m_pButton->SwapActions(m_nSel, m_nSel + 1);
    ++m_nSel;
    Refill(TRUE);
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnHelp()
{
    CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

template <class TBase>
void CButtonActionsEditor<TBase>::OnOther()
{
    AfxMessageBox(AfxLoadStringOr(kOtherMessage, "Custom button actions other the above need to be handled as a "
                                                 "frame action."),
                  MB_OK);
}

// The template's members are defined in this source file, so both forms are instantiated here for
// use elsewhere. The constructor is a template of its own and is instantiated by the two derived
// constructors below. Another base class would need its own line.
template class CButtonActionsEditor<CDialog>;
template class CButtonActionsEditor<CPropertyPage>;

// ---------------------------------------------------------------------------
// The dialog

CBtnActionsDlg::CBtnActionsDlg(CShapeParent* pButton, CMainFrame* pMainFrame, CWnd* pParentWnd)
    : CButtonActionsEditor<CDialog>(IDD, pParentWnd)
{
    m_pButton = pButton;
    m_pMainFrame = pMainFrame;
}

void CBtnActionsDlg::BuildControls()
{
    BuildEditor("Button Actions", 145, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(3, 18, 3 + 138, 18 + 27), 3,
                125);
}

BOOL CBtnActionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // InitEditor needs the window and its controls, so the base class initialization comes first.
    InitEditor();
    return TRUE;
}

// Adding, editing or deleting an action refreshes the timeline; a change of order does not.
void CBtnActionsDlg::AfterChange(BOOL bMove)
{
    if (!bMove && m_pMainFrame)
        m_pMainFrame->RefreshTimeline();
}

// ---------------------------------------------------------------------------
// The page

CButtonActionsPage::CButtonActionsPage() : CButtonActionsEditor<CPropertyPage>(IDD, "Actions") {}

void CButtonActionsPage::BuildControls()
{
    // The page is narrower but taller than the dialog. Its Help button ends at 106 + 16 = 122,
    // again the right edge of the list.
    BuildEditor(GetCaption(), 128, 72, WS_CHILD, CRect(4, 18, 4 + 118, 18 + 50), 4, 106);
}

BOOL CButtonActionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The page's constructor receives no main window, so it is fetched here, before InitEditor
    // takes the button images from it.
    m_pMainFrame = QxGetMainFrame();
    InitEditor();
    return TRUE;
}

// Marks the page as changed after a move too, unlike the dialog, which ignores moves.
void CButtonActionsPage::AfterChange(BOOL /*bMove*/)
{
    SetChanged();
}

// At the jQuery Mobile level a button takes one action: the first passes because the count is
// still 0, and a further one is refused with a message. Other levels have no such limit.
// AddNewAction deletes the refused action.
BOOL CButtonActionsPage::RefusesNewAction()
{
    if (QxApp().nSkillLevel != QX_SKILL_JQUERY_MOBILE || !m_pButton || m_pButton->GetActionCount() == 0)
        return FALSE;
    AfxMessageBox("The button can have only a single action.", MB_OK);
    return TRUE;
}
