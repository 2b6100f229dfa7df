/*
 * Runs the dialog that adds, deletes, reorders and edits the filters of one object, either the
 * version 8 family or the version 10 family as fixed at construction. The dialog owns two sets of
 * clones: m_Working takes the edits, m_Backup keeps the state at opening. m_nCurrent indexes
 * m_Working and the lines of the filter list box alike, so both must stay in the same order. Edits
 * go from the parameter rows into the current filter through GetCurrentEffect, then a posted
 * kBuildPreview copies m_Working onto the object and renders it. OK gives the object m_Working,
 * Cancel gives it m_Backup.
 */
#include "effects/dialogs/FilterEffectsDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "effects/Parameter.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/dialogs/SpreadParmDlg.h"
#include "effects/filters/FilterEffectV10.h"
#include "effects/filters/NativeFilters.h"
#include "model/Gradient.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "panels/FillDlg.h"
#include "panels/GradientPage.h"
#include "platform/MessageBox.h"
#include "platform/MoveNotice.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The two string ids are looked up with an English text at the call as fallback; the help topic
// goes to CContextHelpDlg.
constexpr UINT kMotionScriptsRefused = 2820, kFiltersHelpTopic = 1000,
               kVersion10Caption = 3999;

// The add menu: each entry makes a new filter of its kind with its defaults.
struct FilterKind
{
    // Serves as menu entry id and as command id: the constructor maps it to AddFilter, OnAdd puts
    // it in the menu.
    UINT nID;
    const char* pszText;
    std::function<CFilterEffectV8*()> make;
};

// The table must outlive the dialog, because the command handlers keep references to its entries.
// The make functions return a new filter that AddFilter takes over.
const FilterKind kKinds[] = {
    {33231, "Adjust Color", [] { return new CAdjustColorFilter; }},
    {33228, "Bevel", [] { return new CBevelFilter; }},
    {33230, "Blur", [] { return new CBlurFilter; }},
    {6110, "Convolution", [] { return new CConvolutionFilter; }},
    {992, "Drop Shadow", [] { return new CDropShadowFilter; }},
    {33229, "Glow", [] { return new CGlowFilter; }},
    {996, "Gradient Bevel", [] { return new CGradientBevelFilter; }},
    {994, "Gradient Glow", [] { return new CGradientGlowFilter; }},
};

// The version-10 menu: its texts, the filters their display names.
struct FilterKindV10
{
    // Used twice: as the menu command and as the argument with which QxNewFilterV10ByName picks
    // the filter to create.
    UINT nID;
    const char* pszText;
};

// An entry added here reaches both the menu and the command map, but QxNewFilterV10ByName must
// also know its id.
const FilterKindV10 kKindsV10[] = {
    {6205, "ChromaKey"},   {6165, "Desaturation"}, {6166, "Halftone"}, {6167, "Posterize"},
    {6168, "Reflection"},  {6169, "Scanlines"},    {6170, "Sharpen"},  {6171, "Sketch"},
    {6172, "Tritone"},     {6173, "Vignet"},       {6174, "Zoom"},
};

const QxListButton kFilterButtons[] = {
    {CFilterEffectsDlg::IDC_HELP, QxListButtonCells::kHelp, "help", "Help"},
    {CFilterEffectsDlg::IDC_ADD, QxListButtonCells::kAdd, "add", "Add Action"},
    {CFilterEffectsDlg::IDC_DELETE, QxListButtonCells::kDelete, "Del", "Delete Action"},
    {CFilterEffectsDlg::IDC_UP, QxListButtonCells::kUp, "up", "Move Action Up"},
    {CFilterEffectsDlg::IDC_DOWN, QxListButtonCells::kDown, "down", "Move Action Down"},
};

// The value after the "#" of a colour or band text, of which the low 32
// bits count.
unsigned int NumberAfterHash(const CString& text, int from, int to)
{
    // from is the index of the "#", to the index just past the number. With "#123|0", from 0 and
    // to 4 give "123". The max keeps the length from going negative when the text is empty.
    const CString piece = text.Mid(from + 1, std::max(0, to - from - 1));
    // Parsed in 64 bits because an opaque colour exceeds a signed 32-bit integer. The cast then
    // keeps the low 32 bits, so "4294901760" and "-65536" both give 0xFFFF0000.
    return static_cast<unsigned int>(static_cast<unsigned long long>(std::strtoll(piece, nullptr, 10)));
}

} // namespace

CFilterEffectsDlg::CFilterEffectsDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp)
    : CFilterEffectsDlg(pObject, pMainFrame, pDoc, pApp, FALSE)
{
}

// The flag picks the list class here and later the filter family, the menu and the version given
// to the preview. m_List is a reference to the object held by m_pListHolder, so the holder has to
// be initialised before it.
CFilterEffectsDlg::CFilterEffectsDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                                     BOOL bVersion10)
    : CResizingDialog(IDD, nullptr), m_pObject(pObject), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp()), m_bVersion10(bVersion10),
      m_pListHolder(bVersion10 ? std::unique_ptr<CMotionScriptParmList>(new CFilterEffectParmListV10)
                               : std::unique_ptr<CMotionScriptParmList>(new CFilterEffectParmList)),
      m_List(*m_pListHolder)
{
    // On resizing, the preview takes the gain in both directions, the note below it moves down and
    // widens, and the buttons at the right keep to their edge.
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_NO_FILTERS_SHOWN, ANCHOR_MOVE_Y | ANCHOR_SIZE_X);
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_REPLAY, IDC_HELP, IDC_HIDDEN})
        SetControlInfo(nID, ANCHOR_MOVE_X);
    MapNotify(LBN_SELCHANGE, IDC_FILTERS, &CFilterEffectsDlg::OnSelChange);
    AddCommandEntry(LBN_SELCHANGE, IDC_PARAMETERS, IDC_PARAMETERS, [this](UINT) {
        m_List.OnSelectionChanged();
        // Typing replaces the chosen row's value at once.
        if (m_List.GetEditor()->IsWindowVisible()) {
            m_List.GetEditor()->SetFocus();
            m_List.GetEditor()->SetSel(0, -1);
        }
    });
    AddCommandEntry(CBN_SELCHANGE, CBaseParameterList::kChoiceId, CBaseParameterList::kChoiceId,
                    [this](UINT) { m_List.OnChoiceSelected(); });
    MapCommand(CBaseParameterList::kEllipsisId, [this] { m_List.OnEllipsis(); });
    MapCommand(CBaseParameterList::kSpreadButtonId, [this] { m_List.OnSpreadButton(); });
    MapCommand(IDC_ADD, &CFilterEffectsDlg::OnAdd);
    MapCommand(IDC_DELETE, &CFilterEffectsDlg::OnDelete);
    MapCommand(IDC_UP, [this] { OnMove(-1); });
    MapCommand(IDC_DOWN, [this] { OnMove(1); });
    MapCommand(IDC_HELP, &CFilterEffectsDlg::OnHelp);
    MapCommand(IDC_HIDDEN, &CFilterEffectsDlg::EndEdit);
    MapCommand(IDC_REPLAY, &CFilterEffectsDlg::OnReplay);
    MapCommand(kBuildPreview, &CFilterEffectsDlg::OnBuildPreview);
    if (m_bVersion10) {
        // The loop variable must stay a reference: the handler captures it by reference and runs
        // long after the loop, so it has to refer to the table entry and not to a local copy.
        for (const FilterKindV10& kind : kKindsV10)
            MapCommand(kind.nID, [this, &kind] { AddFilter(QxNewFilterV10ByName(static_cast<int>(kind.nID))); });
    } else {
        for (const FilterKind& kind : kKinds)
            MapCommand(kind.nID, [this, &kind] { AddFilter(kind.make()); });
    }
    // These commands share one handler: the row changed last has a new value that must go into the
    // filter before the preview is rebuilt.
    for (UINT nID : {756u, 760u, 761u, 764u, 765u, 829u, 836u})
        MapCommand(nID, &CFilterEffectsDlg::ReadChangedRow);
    MapCommand(758, &CFilterEffectsDlg::EditColorRow);
    // No row is read here; OnBuildPreview does that itself through GetCurrentEffect.
    MapCommand(759, [this] {
        m_List.Invalidate();
        PostMessage(WM_COMMAND, kBuildPreview);
    });
    MapCommand(997, &CFilterEffectsDlg::EditGradientRow);
    MapCommand(999, &CFilterEffectsDlg::EditSpreadRow);
    MapMessage(WM_SIZE, &CFilterEffectsDlg::OnSizeMessage);
    // Moving the dialog ends the typing in the list; the moves are watched
    // once the dialog shows where it opens.
    MapCommand(kWatchMovesCommand, [this] { QxTellMoves(this); });
    MapMessage(WM_MOVE, &CFilterEffectsDlg::OnMoveMessage);
    // Lets the list ask for its rows to be made anew from the current filter's parameters.
    m_List.SetRebuild([this] { RebuildParameterRows(); });
}

CFilterEffectsDlg::~CFilterEffectsDlg()
{
    // Destroyed in the destructor's body, while the dialog's members and its base class still
    // exist.
    m_Browser.DestroyWindow();
}

void CFilterEffectsDlg::BuildControls()
{
    SetTemplate("Flash 8 Filter Effects", 393, 288, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    AddButton("add", IDC_ADD, 3, 1, 16, 14);
    AddButton("Del", IDC_DELETE, 19, 1, 16, 14);
    AddButton("up", IDC_UP, 35, 1, 16, 14);
    AddButton("down", IDC_DOWN, 51, 1, 16, 14);
    AddButton("help", IDC_HELP, 374, 1, 16, 14);
    // This hidden button has the default style and its command is EndEdit, so the default command
    // ends the typing in a row instead of closing the dialog as OK would.
    if (CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 327, 2, 21, 8, BS_DEFPUSHBUTTON))
        pHidden->ShowWindow(SW_HIDE);
    // The style leaves out LBS_SORT on purpose of order: lines must stay in the sequence of
    // m_Working, since a line number is used as an index into it.
    AddListBox(IDC_FILTERS, 3, 16, 77, 85, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    // The rectangle is in dialog units, 83 to 330 across and 16 to 101 down. MapDialogRect turns
    // it into pixels for Create, while AddTemplateItem below gets the same place in dialog units.
    CRect rcList(83, 16, 83 + 247, 16 + 85);
    MapDialogRect(&rcList);
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                      LBS_NOINTEGRALHEIGHT,
                  rcList, this, IDC_PARAMETERS);
    AddTemplateItem(IDC_PARAMETERS, 83, 16, 247, 85);
    AddButton("OK", IDOK, 340, 16, 50, 14);
    AddButton("Cancel", IDCANCEL, 340, 33, 50, 14);
    AddButton("Replay", IDC_REPLAY, 340, 87, 50, 14);
    // The preview ends at 104 + 176 = 280, where the 8 units of the note begin; together they fill
    // the dialog's height of 288.
    CRect rcBrowser(3, 104, 3 + 387, 104 + 176);
    MapDialogRect(&rcBrowser);
    m_Browser.Create(WS_CHILD | WS_VISIBLE, rcBrowser, this, IDC_BROWSER);
    AddTemplateItem(IDC_BROWSER, 3, 104, 387, 176);
    // In the margin under the preview, shown only where it cannot draw
    // filters.
    if (CStatic* pNote = AddStatic(QxNoFiltersInPreviewText(), IDC_NO_FILTERS_SHOWN, 3, 280, 387, 8))
        pNote->ShowWindow(SW_HIDE);
}

BOOL CFilterEffectsDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    if (m_bVersion10)
        SetWindowText(AfxLoadStringOr(kVersion10Caption, "Flash 10 Filter Effects"));
    m_List.Attach(this);
    QxShowWhereNoFiltersInPreview(*this, m_Browser, IDC_NO_FILTERS_SHOWN);
    QxDecorateListButtons(this, m_pMainFrame, kFilterButtons, static_cast<int>(std::size(kFilterButtons)));

    m_Working.clear();
    m_Backup.clear();
    const int count = !m_pObject ? 0 : m_bVersion10 ? m_pObject->GetFilterEffectV10Count()
                                                    : m_pObject->GetFilterEffectCount();
    for (int i = 0; i < count; ++i) {
        const CEffect* pFilter = m_bVersion10 ? m_pObject->GetFilterEffectV10(i) : m_pObject->GetFilterEffect(i);
        // Two separate clones are needed, as edits to the working one must not show in the backup.
        // A filter enters both lists or neither.
        auto pBackup = CopyOf(pFilter);
        auto pWorking = CopyOf(pFilter);
        if (pBackup && pWorking) {
            m_Backup.push_back(std::move(pBackup));
            m_Working.push_back(std::move(pWorking));
        }
    }
    // -1 stands for no current filter throughout the dialog.
    m_nCurrent = m_Working.empty() ? -1 : 0;
    if (m_pApp)
        m_pApp->LoadConvolutionMatrices();
    // The order matters: refilling clears the list box selection, so selecting comes after it, and
    // GetCurrentEffect checks m_nCurrent against the number of lines, so the rows can be built
    // only once the list is filled.
    RefillFilterList();
    SelectCurrent();
    m_nPrevious = m_nCurrent;
    RebuildParameterRows();
    // Posted rather than called, so the preview is built from the message loop after this handler
    // has returned. The other handlers that change filters do the same.
    PostMessage(WM_COMMAND, kBuildPreview);
    PostMessage(WM_COMMAND, kWatchMovesCommand);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The list of filters

void CFilterEffectsDlg::RefillFilterList()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILTERS));
    if (!pList)
        return;
    pList->ResetContent();
    for (const auto& pFilter : m_Working) {
        CString text;
        pFilter->GetDescription(text);
        const int index = pList->AddString(text);
        if (index >= 0)
            pList->SetItemDataPtr(index, pFilter.get());
    }
}

void CFilterEffectsDlg::SelectCurrent()
{
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILTERS))) {
        // An index of -1 clears the selection. SetCurSel sends no LBN_SELCHANGE, so OnSelChange
        // does not run and the caller has to rebuild the rows itself.
        pList->SetCurSel(m_nCurrent);
        pList->Invalidate();
    }
}

void CFilterEffectsDlg::RefreshButtons()
{
    const int count = GetFilterCount();
    // With three filters and the last one current (index 2), Delete and Up are enabled and Down is
    // not, since 2 < 3 - 1 is false. With no current filter all three are disabled.
    QxEnableDlgItem(this, IDC_DELETE, m_nCurrent != -1);
    QxEnableDlgItem(this, IDC_UP, m_nCurrent > 0);
    QxEnableDlgItem(this, IDC_DOWN, m_nCurrent != -1 && m_nCurrent < count - 1);
}

// More than a getter: it also writes the values of the rows on show into the current filter. Call
// it before m_nCurrent or the order of m_Working changes, otherwise the values land in another
// filter. Answers null when no filter is current.
CEffect* CFilterEffectsDlg::GetCurrentEffect()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILTERS));
    const int lines = pList ? pList->GetCount() : GetFilterCount();
    if (m_nCurrent < 0 || m_nCurrent >= lines || m_nCurrent >= GetFilterCount())
        return nullptr;
    CEffect* pFilter = m_Working[static_cast<size_t>(m_nCurrent)].get();
    pFilter->FillPropertyList(&m_List);
    return pFilter;
}

// Has the same side effect as GetCurrentEffect. Null also when the current filter is not a
// CFilterEffectV8.
CFilterEffectV8* CFilterEffectsDlg::GetCurrentFilter()
{
    return dynamic_cast<CFilterEffectV8*>(GetCurrentEffect());
}

// The caller owns the clone. A clone that is not a filter of the dialog's family is deleted and
// null is returned, so callers must test the result.
std::unique_ptr<CEffect> CFilterEffectsDlg::CopyOf(const CEffect* pFilter) const
{
    CEffect* pCopy = pFilter ? pFilter->Clone() : nullptr;
    if (pCopy && !(m_bVersion10 ? pCopy->IsFilterV10() : pCopy->IsFilter())) {
        delete pCopy;
        pCopy = nullptr;
    }
    return std::unique_ptr<CEffect>(pCopy);
}

void CFilterEffectsDlg::RebuildParameterRows()
{
    m_List.EndEditing();
    // The old rows go before GetCurrentEffect is called. m_nCurrent may already name another
    // filter, and rows still standing would be written into it.
    m_List.DeleteAllRows();
    if (CEffect* pFilter = GetCurrentEffect()) {
        // The parameters are made anew and get one row each in the same order, so a row's index is
        // also its parameter's index. EditColorRow, EditGradientRow and EditSpreadRow depend on
        // that.
        pFilter->DeleteParameters();
        pFilter->BuildParameters();
        for (int i = 0; i < pFilter->GetParameterCount(); ++i)
            m_List.AddRow(QxCreateParameterRow(pFilter->GetParameter(i), this));
    }
    m_List.Invalidate();
    RefreshButtons();
}

void CFilterEffectsDlg::OnSelChange()
{
    StopReplayTimer();
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILTERS));
    const int selected = pList ? pList->GetCurSel() : -1;
    // A missing list box gives -1 above, so the first test also keeps pList from being used when
    // it is null.
    if (selected < 0 || selected >= pList->GetCount())
        return;
    // The rows of the filter being left go back into it first.
    if (CEffect* pLeft = GetCurrentEffect())
        (void)pLeft;
    m_nPrevious = m_nCurrent;
    // Changed only after the call above, which still needs the index of the filter being left.
    m_nCurrent = selected;
    if (!pList->GetItemDataPtr(selected))
        return;
    RebuildParameterRows();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CFilterEffectsDlg::AddFilter(CEffect* pFilter)
{
    // Takes ownership at once, so the filter is deleted on each early return below.
    std::unique_ptr<CEffect> pNew(pFilter);
    StopReplayTimer();
    if (m_pObject && m_pObject->GetMotionScriptCount() > 0) {
        AfxMessageBox(AfxLoadStringOr(kMotionScriptsRefused,
                                      "Motion scripts cannot be used with regular fade, size, rotate, or spin effects."),
                      MB_OK);
        m_nCurrent = m_nPrevious;
        SelectCurrent();
        return;
    }
    if (!pNew || !(m_bVersion10 ? pNew->IsFilterV10() : pNew->IsFilter()))
        return;
    // The rows of the filter shown so far go back into it.
    GetCurrentEffect();
    // The new filter goes last and becomes the current one; the rows were read just before, while
    // m_nCurrent still named the old one.
    m_Working.push_back(std::move(pNew));
    RefillFilterList();
    m_nPrevious = m_nCurrent;
    m_nCurrent = GetFilterCount() - 1;
    SelectCurrent();
    RebuildParameterRows();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CFilterEffectsDlg::OnAdd()
{
    std::vector<QxMenuEntry> entries;
    if (m_bVersion10)
        for (const FilterKindV10& kind : kKindsV10)
            entries.push_back(QxMenuEntry{kind.nID, kind.pszText});
    else
        for (const FilterKind& kind : kKinds)
            entries.push_back(QxMenuEntry{kind.nID, kind.pszText});
    // The chosen entry comes back as a command with the kind's id, which the constructor mapped to
    // AddFilter.
    QxTrackMenuBelowButton(this, IDC_ADD, entries.data(), static_cast<int>(entries.size()));
}

void CFilterEffectsDlg::OnDelete()
{
    StopReplayTimer();
    if (m_nCurrent < 0 || m_Working.empty())
        return;
    m_List.EndEditing();
    // The rows are not read back first, as the filter they belong to goes away here.
    m_Working.erase(m_Working.begin() + m_nCurrent);
    // The one before it, or the new first.
    m_nCurrent = m_nCurrent == 0 && !m_Working.empty() ? 0 : m_nCurrent - 1;
    RefillFilterList();
    SelectCurrent();
    RebuildParameterRows();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CFilterEffectsDlg::OnMove(int step)
{
    StopReplayTimer();
    const int target = m_nCurrent + step;
    if (m_nCurrent < 0 || m_Working.empty() || target < 0 || target >= GetFilterCount())
        return;
    // The row values must reach the filter before the swap, while m_nCurrent still points to it.
    GetCurrentEffect();
    std::swap(m_Working[static_cast<size_t>(m_nCurrent)], m_Working[static_cast<size_t>(target)]);
    RefillFilterList();
    m_nCurrent = target;
    SelectCurrent();
    RebuildParameterRows();
    PostMessage(WM_COMMAND, kBuildPreview);
}

// ---------------------------------------------------------------------------
// The rows

int CFilterEffectsDlg::ChangedRowIndex() const
{
    // The row is found by identity, not by value, among those now in the list. -1 means that no
    // row was changed or that it is no longer there.
    const CParameterRow* pRow = m_List.GetLastRow();
    for (int i = 0; pRow && i < m_List.GetRowCount(); ++i)
        if (m_List.GetRow(i) == pRow)
            return i;
    return -1;
}

void CFilterEffectsDlg::ReadChangedRow()
{
    // The test does the work: GetCurrentEffect copies the rows into the filter, after which only
    // the repaint and the preview are left.
    if (ChangedRowIndex() < 0 || !GetCurrentEffect())
        return;
    m_List.Invalidate();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CFilterEffectsDlg::EditColorRow()
{
    const int index = ChangedRowIndex();
    if (index < 0)
        return;
    CParameterRow* pRow = m_List.GetRow(index);
    // The row holds "#" and the decimal ARGB value: "#4294901760" is 0xFFFF0000 and shows as red
    // 255, green 0, blue 0.
    const unsigned int argb = NumberAfterHash(pRow->m_Value, 0, pRow->m_Value.GetLength());
    const COLORREF shown = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    CBasicColorNoTransDlg picker(shown, m_pMainFrame);
    if (picker.DoModal() != IDOK)
        return;
    const COLORREF chosen = picker.GetColor();
    CString text;
    // The picker gives no transparency, so the top byte is set to 0xFF and the colour becomes
    // opaque whatever it was before.
    text.Format("#%u", 0xFF000000u | (static_cast<unsigned int>(GetRValue(chosen)) << 16) |
                           (static_cast<unsigned int>(GetGValue(chosen)) << 8) | GetBValue(chosen));
    CEffect* pFilter = GetCurrentEffect();
    if (!pFilter)
        return;
    if (CParameter* pParameter = pFilter->GetParameter(index))
        pParameter->SetText(text);
    // The row must get the new text before FillPropertyList, which would otherwise put the old
    // value back into the filter.
    pRow->m_Value = text;
    pFilter->FillPropertyList(&m_List);
    m_List.RefreshRow(pRow);
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CFilterEffectsDlg::EditGradientRow()
{
    const int index = ChangedRowIndex();
    if (index < 0)
        return;
    CParameterRow* pRow = m_List.GetRow(index);
    // The band text as a gradient of the picker.
    const CString text = pRow->m_Value;
    CGradient gradient;
    // The text is a run of "#colour|position" pieces. In "#4278190080|0#4294967295|10000" the
    // first pass finds the bar at 11 and the next "#" at 13, giving opaque black at 0.0; the
    // second gives opaque white at 1.0. A piece without a bar ends the reading.
    for (int at = 0; at < text.GetLength();) {
        const int bar = text.Find('|', at);
        if (bar < 0)
            break;
        const unsigned int argb = NumberAfterHash(text, at, bar);
        const int hash = text.Find('#', bar + 1);
        const int end = hash < 0 ? text.GetLength() : hash;
        auto* pBand = new CGradientBand;
        // The text stores opacity in the top byte while the band stores transparency, so 0xFF
        // becomes 0 and 0x80 becomes 127.
        pBand->m_nTransparency = 255 - static_cast<int>(argb >> 24);
        pBand->m_fPosition = std::atoi(text.Mid(bar + 1, end - bar - 1)) / 10000.0;
        pBand->m_crColor = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        gradient.AddBand(pBand);
        if (hash < 0)
            break;
        at = hash;
    }
    CFilterEffectV8* pCurrent = GetCurrentFilter();
    // Tells the picker which stop is locked: the middle one for a gradient bevel, the first for a
    // gradient glow, none otherwise.
    const QxLockedStop lock = pCurrent && pCurrent->IsGradientBevel() ? QxLockedStop::kMiddle
                            : pCurrent && pCurrent->IsGradientGlow()  ? QxLockedStop::kFirst
                                                                      : QxLockedStop::kNone;
    std::unique_ptr<CGradient> pChosen = QxPickGradient(m_pMainFrame, &gradient, lock);
    if (!pChosen)
        return;
    CString chosen;
    for (int i = 0; i < pChosen->GetBandCount(); ++i) {
        const CGradientBand* pBand = pChosen->GetBand(i);
        // Despite its name this is the transparency, rounded to 0..255; the next statement turns
        // it back into opacity. 50 percent gives 128, so the top byte becomes 127.
        const int alpha = std::clamp(static_cast<int>(pBand->GetTransparencyPercent() * 255 / 100.0 + 0.5), 0, 255);
        const unsigned int value = (static_cast<unsigned int>(255 - alpha) << 24) |
                                   (static_cast<unsigned int>(GetRValue(pBand->m_crColor)) << 16) |
                                   (static_cast<unsigned int>(GetGValue(pBand->m_crColor)) << 8) |
                                   GetBValue(pBand->m_crColor);
        CString piece;
        piece.Format("#%u|%d", value, static_cast<int>(pBand->m_fPosition * 10000));
        chosen += piece;
    }
    CFilterEffectV8* pFilter = GetCurrentFilter();
    if (!pFilter)
        return;
    if (CParameter* pParameter = pFilter->GetParameter(index))
        pParameter->SetText(chosen);
    // As with colours, the row is set before FillPropertyList reads the rows again.
    pRow->m_Value = chosen;
    pFilter->FillPropertyList(&m_List);
    m_List.RefreshRow(pRow);
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CFilterEffectsDlg::EditSpreadRow()
{
    const int index = ChangedRowIndex();
    if (index < 0)
        return;
    CParameterRow* pRow = m_List.GetRow(index);
    // The spread is edited in a copy, so a cancelled editor leaves the row as it was.
    CString spread = pRow->m_Spread;
    if (!QxEditSpread(pRow->m_bSigned, spread))
        return;
    CFilterEffectV8* pFilter = GetCurrentFilter();
    if (!pFilter)
        return;
    if (CParameter* pParameter = pFilter->GetParameter(index))
        pParameter->SetSpread(spread);
    pRow->m_Spread = spread;
    pFilter->FillPropertyList(&m_List);
    m_List.RefreshRow(pRow);
    PostMessage(WM_COMMAND, kBuildPreview);
}

// ---------------------------------------------------------------------------
// The preview

void CFilterEffectsDlg::GiveObject(const std::vector<std::unique_ptr<CEffect>>& filters)
{
    if (!m_pObject)
        return;
    if (m_bVersion10)
        m_pObject->DeleteFilterEffectsV10();
    else
        m_pObject->DeleteFilterEffects();
    for (const auto& pFilter : filters)
        if (auto pCopy = CopyOf(pFilter.get())) {
            if (m_bVersion10)
                m_pObject->AddFilterEffectV10(pCopy.release());
            else
                m_pObject->AddFilterEffect(pCopy.release());
        }
}

void CFilterEffectsDlg::OnBuildPreview()
{
    StopReplayTimer();
    // PumpMessages below can deliver another kBuildPreview while this one runs; the flag turns it
    // away, and OnOK and OnCancel refuse to close meanwhile.
    if (m_bBusy || !m_pDoc)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    // Typing must end before GetCurrentEffect reads the rows, so that the text just typed is part
    // of the preview.
    EndEdit();
    m_pDoc->PumpMessages(FALSE);
    const CString blank = QxPreviewPagePath();
    if (QxWriteBlankPage(blank, m_pApp ? m_pApp->bMarkOfWeb : TRUE))
        m_Browser.Navigate(blank);
    m_pDoc->PumpMessages(FALSE);
    GetCurrentEffect();
    GiveObject(m_Working);
    CRect rcBrowser;
    m_Browser.GetClientRect(&rcBrowser);
    // Half the difference between movie and preview area: a movie 640 wide in a browser 400 wide
    // gives 120, one 300 wide gives -50.
    const int offX = static_cast<int>(0.5 * (m_pDoc->m_nMovieWidth - rcBrowser.Width()));
    const int offY = static_cast<int>(0.5 * (m_pDoc->m_nMovieHeight - rcBrowser.Height()));
    {
        // The inner block ends the saver's life before messages are pumped again.
        CCurrentMovieSaver saver(m_pDoc);
        saver.SetMovie(m_pDoc->GetMainMovieHolder());
        // The object is rendered with the working filters that GiveObject has just put on it. The
        // page to show is then read from m_strPreviewPage; if that is empty, the blank page stays.
        m_pDoc->PreviewShapeInBrowser(m_pObject, m_bVersion10 ? 10 : 8, 0, offX, offY);
    }
    m_pDoc->PumpMessages(FALSE);
    if (!m_pDoc->m_strPreviewPage.IsEmpty())
        m_Browser.Navigate(m_pDoc->m_strPreviewPage);
    m_pDoc->PumpMessages(FALSE);
    m_bBusy = FALSE;
    // The selected row is open for editing again.
    m_List.ReopenEditor();
}

void CFilterEffectsDlg::OnReplay()
{
    QxReplayPreview(m_Browser, m_pDoc);
}

void CFilterEffectsDlg::OnHelp()
{
    EndEdit();
    CContextHelpDlg help(kFiltersHelpTopic, CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

LRESULT CFilterEffectsDlg::OnMoveMessage(WPARAM, LPARAM)
{
    EndEdit();
    return 0;
}

void CFilterEffectsDlg::EndEdit()
{
    m_List.EndEditing();
}

LRESULT CFilterEffectsDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    QxReplayDlgSized(*this, wParam, lParam, m_nSizeCount, m_nReplayTimer, kReplayTimer);
    return 0;
}

void CFilterEffectsDlg::OnTimer(UINT_PTR nIDEvent)
{
    // A timer that the replay helper does not claim goes on to the base class.
    if (!QxReplayDlgTimer(*this, nIDEvent, m_nReplayTimer, kReplayTimer, m_Browser))
        CResizingDialog::OnTimer(nIDEvent);
}

// Handlers that change the filter list, build the preview or close the dialog call this before
// doing so.
void CFilterEffectsDlg::StopReplayTimer()
{
    QxStopTimer(*this, m_nReplayTimer);
}

void CFilterEffectsDlg::OnOK()
{
    StopReplayTimer();
    if (m_bBusy)
        return;
    // Same order as for the preview: end the typing, read the rows into the filter, then hand
    // clones to the object.
    EndEdit();
    GetCurrentEffect();
    GiveObject(m_Working);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    CResizingDialog::OnOK();
}

void CFilterEffectsDlg::OnCancel()
{
    StopReplayTimer();
    if (m_bBusy)
        return;
    // Needed even if nothing was confirmed, because each preview has already replaced the object's
    // own filters with clones of the working ones. The document is not marked modified here.
    GiveObject(m_Backup);
    CResizingDialog::OnCancel();
}
