// The rows of the jQuery Mobile widgets' dialog: the fixed rows of the
// kind, the parameter rows of the widget's template and the parameters a
// member of a group leaves out.
#include "panels/JQueryWidgetPropertiesDlg.h"

#include "app/MainFrame.h"
#include "effects/Parameter.h"
#include "model/widgets/JQueryWidgets.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

using L = unsigned;

constexpr unsigned kPgAll = QxPage::kAll, kLook = QxPage::kLook, kBehavior = QxPage::kBehavior;
constexpr L kAll = QxLevel::kAll;
constexpr UINT kWidgetHelp = 6228;
// Each choice of each parameter row sends this one command, so the command alone does not say
// which parameter changed; BeforeRowApplies passes that on separately.
constexpr UINT kSetWidgetParameter = 6219;
// Parameter rows take ids from here on, by the parameter's template index.
constexpr int kFirstParameterRow = 200;

namespace K = QxSummaryKind;
constexpr int kButton = 74, kText = 75, kToolbar = 76, kListView = 77, kNavbar = 78, kTextInput = 79,
              kCheckBox = 80, kRadioBox = 81, kContainer = 82;

// Ties a summary kind to its caption, its text row and the test a widget must pass. The test is a
// member function pointer, so one call site can check a widget against whichever kind the dialog
// has.
struct QxWidgetKind
{
    int nSummaryKind;
    const char* pszCaption;
    const char* pszTextLabel; // null: a group, with its contents row
    BOOL (CShapeParent::*isKind)() const;
};
constexpr QxWidgetKind kKinds[] = {
    {kButton, "JQuery Button", "  Label", &CShapeParent::IsJQueryButton},
    {kText, "JQuery Text", "  Text", &CShapeParent::IsJQueryText},
    {kToolbar, "JQuery Toolbar", nullptr, &CShapeParent::IsJQueryToolbar},
    {kListView, "JQuery ListView", nullptr, &CShapeParent::IsJQueryListView},
    {kNavbar, "JQuery Navbar", nullptr, &CShapeParent::IsJQueryNavbar},
    {kTextInput, "JQuery TextInput", "  Text", &CShapeParent::IsJQueryTextInput},
    {kCheckBox, "JQuery CheckBox", "  Label", &CShapeParent::IsJQueryCheckBox},
    {kRadioBox, "JQuery RadioBox", "  Label", &CShapeParent::IsJQueryRadioBox},
    {kContainer, "JQuery Container", nullptr, &CShapeParent::IsJQueryContainer},
};

const QxWidgetKind* FindKind(int nSummaryKind)
{
    for (const QxWidgetKind& kind : kKinds)
        if (kind.nSummaryKind == nSummaryKind)
            return &kind;
    return nullptr;
}

// Where a widget sits. A navbar inside a toolbar counts as in the
// toolbar; a group is in nothing else.
struct QxMembership
{
    BOOL bToolbar = FALSE, bContainer = FALSE, bListView = FALSE, bNavbar = FALSE;
    BOOL bSoleToolbarButton = FALSE;
    BOOL Any() const { return bToolbar || bContainer || bListView || bNavbar; }
};

// A single widget reports each place it sits in, a group only whether it is in a toolbar. For
// other shapes, and for null, all flags stay FALSE, which means the widget stands alone.
QxMembership MembershipOf(CShapeParent* pWidget)
{
    QxMembership m;
    if (auto* pSingle = dynamic_cast<CShapeJQuery*>(pWidget)) {
        m.bToolbar = pSingle->IsInToolbar();
        m.bContainer = pSingle->IsInContainer();
        m.bListView = pSingle->IsInListView();
        m.bNavbar = pSingle->IsInNavbar();
        m.bSoleToolbarButton = pSingle->m_bSoleToolbarButton != 0;
    } else if (auto* pGroup = dynamic_cast<CShapeGroupParentJQuery*>(pWidget)) {
        m.bToolbar = pGroup->IsInToolbar();
    }
    return m;
}

BOOL Among(const CString& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char* psz) { return name == psz; });
}

// Whether a member of a group leaves the parameter out (names compared
// whole, with case).
BOOL LeavesOut(const CString& name, const QxMembership& m, CShapeParent* pWidget)
{
    // Only the first matching branch applies, so the long navbar list is used only for a widget
    // that is in no toolbar, container or list view. A name that passes its branch still faces the
    // tests below. For example, a text in a list view loses data-iconpos, data-inline and
    // data-disabled here, then toolbar-position and htag further down.
    if (pWidget->IsJQueryNavbar() && m.bToolbar) {
        if (name == "data-role")
            return TRUE;
    } else if (m.bToolbar || m.bContainer || m.bListView) {
        if (Among(name, {"data-iconpos", "data-inline", "data-disabled"}))
            return TRUE;
    } else if (m.bNavbar) {
        if (Among(name, {"data-iconpos", "data-inline", "data-disabled", "data-corners", "data-theme", "data-mini",
                         "data-shadow", "toolbar-position"}))
            return TRUE;
    }
    // Only a toolbar's sole button is placed at a side of it.
    if (name == "toolbar-position" && !(m.bToolbar && m.bSoleToolbarButton))
        return TRUE;
    // Returns at once, so for a text in a list view the container test after it is not reached.
    if (m.bListView && pWidget->IsJQueryText())
        return name == "htag";
    if (m.bContainer)
        return name == "data-mini";
    return FALSE;
}

} // namespace

// A null widget gives an ungrouped dialog without parameter rows. The kind and m_bGrouped stay as
// set here; TakeSelection refuses a widget that does not match them.
CJQueryWidgetPropertiesDlg::CJQueryWidgetPropertiesDlg(const CString& name, const CPropertyValues& values,
                                                       BOOL bButtonTimeline, CMainFrame* pMainFrame,
                                                       int nSummaryKind, CShapeParent* pWidget)
    : CPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kWidgetHelp),
      m_nKind(nSummaryKind),
      m_bGrouped(pWidget && MembershipOf(pWidget).Any()),
      m_Parameters(ParameterRowsOf(pWidget, nSummaryKind))
{
}

CJQueryWidgetPropertiesDlg::~CJQueryWidgetPropertiesDlg() = default;

BOOL CJQueryWidgetPropertiesDlg::IsWidgetKind(int nSummaryKind)
{
    return FindKind(nSummaryKind) != nullptr;
}

BOOL CJQueryWidgetPropertiesDlg::IsGroupKind() const
{
    // Toolbars, list views, navbars and containers have no text label in the table, and that is
    // what marks them as groups. An unknown kind is not a group.
    const QxWidgetKind* pKind = FindKind(m_nKind);
    return pKind && !pKind->pszTextLabel;
}

// Turns the widget's template parameters into choice rows with their current values. The result is
// empty when the widget is null, is not of the given kind or has no template. TakeSelection calls
// this again for a new widget and compares the two results.
std::vector<std::unique_ptr<CJQueryWidgetPropertiesDlg::QxParameterRow>>
CJQueryWidgetPropertiesDlg::ParameterRowsOf(CShapeParent* pWidget, int nSummaryKind)
{
    std::vector<std::unique_ptr<QxParameterRow>> rows;
    const QxWidgetKind* pKind = FindKind(nSummaryKind);
    CJQueryWidgetCore* pCore = pWidget ? QxWidgetCoreOf(pWidget) : nullptr;
    // The order matters: a core exists only when pWidget is not null, so the member call after it
    // has an object to work on.
    if (!pKind || !pCore || !(pWidget->*pKind->isKind)() || !pCore->HasTemplate())
        return rows;
    const QxMembership membership = MembershipOf(pWidget);
    CJQueryWidgetParameters& parameters = pCore->Parameters();
    for (int i = 0; i < parameters.GetParameterCount(); ++i) {
        const CParameter* p = parameters.GetParameter(i);
        // Only true/false and choice parameters get a row; parameters of other types are skipped
        // without a trace in the dialog.
        if (!p || !(p->IsBoolean() || p->IsChoice()))
            continue;
        // Each row lives on the heap because its definition points into its own strings. Moving
        // the unique_ptr, or growing the vector, leaves those strings where they are.
        auto row = std::make_unique<QxParameterRow>();
        row->nIndex = i;
        p->GetScriptName(row->name);
        if (LeavesOut(row->name, membership, pWidget))
            continue;
        CString title;
        p->GetName(title);
        row->label = "  " + title;
        row->help = p->GetHelp();
        CString stored;
        // Values are stored under the script name, not under the title shown to the user.
        parameters.FindValue(row->name, stored);
        if (p->IsBoolean()) {
            // Choice 0 is true and 1 is false. Any other stored text, an empty one included, gives
            // 2, which lies past both choices, so neither is taken as the current one.
            row->choices = {"true", "false"};
            // A true/false parameter keeps its value as that text.
            row->nChoice = stored == "true" ? 0 : (stored == "false" ? 1 : 2);
        } else {
            for (int n = 0; n < p->GetItemCount(); ++n)
                if (const CCboItem* pItem = p->GetItem(n))
                    row->choices.push_back(pItem->m_strText);
            // A choice parameter stores its item's index as a number: "2" selects the third item,
            // and an empty text selects the first.
            row->nChoice = std::atoi(stored);
        }
        // The definition keeps bare pointers into label, help and choices, so these must be
        // complete by now and must not change while the row is in use.
        QxRowDef& def = row->def;
        // The id follows the template index, not the place in the list: parameter 3 gets id 203
        // even when parameters 0 to 2 were left out.
        def.nID = kFirstParameterRow + i;
        def.kind = QxPropertyRowKind::Choice;
        def.pszLabel = row->label.GetString();
        def.pszDescription = row->help.GetString();
        def.nCommand = 0;
        for (const CString& choice : row->choices) {
            def.choices.push_back(choice.GetString());
            def.choiceCommands.push_back(kSetWidgetParameter);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<QxDialogRow> CJQueryWidgetPropertiesDlg::GetRows() const
{
    const QxWidgetKind* pKind = FindKind(m_nKind);
    if (!pKind)
        return {};
    std::vector<QxDialogRow> rows = {QxDialogRow(1, kPgAll, kAll)};
    // Row 103 is dropped for toolbars, for navbars and for any member of a group, on the Look page
    // as well as on All.
    if (m_nKind != kToolbar && m_nKind != kNavbar && !m_bGrouped)
        rows.emplace_back(103, kPgAll | kLook, kAll, -1, 55);
    // A widget with a text label gets row 144 under that label; a group gets its contents row 146
    // instead.
    if (pKind->pszTextLabel)
        rows.emplace_back(144, kPgAll | kLook, kAll, -1, 50, nullptr, pKind->pszTextLabel);
    else
        rows.emplace_back(146, kPgAll | kLook, kAll, -1, 18);
    // Only the id and the current choice go into the row. The label and the choices are found
    // later through FindRowDef, which knows these ids from the same list.
    for (const auto& pParameter : m_Parameters) {
        QxDialogRow row(pParameter->def.nID, kPgAll | kLook, kAll);
        row.nOwnChoice = pParameter->nChoice;
        rows.push_back(std::move(row));
    }
    // Of the nine kinds only the button has behavior rows, and row 10 before them shows on the All
    // page alone.
    if (m_nKind == kButton) {
        rows.emplace_back(10, kPgAll, kAll);
        rows.emplace_back(145, kPgAll | kBehavior, kAll, -1, 18);
    }
    return rows;
}

// Parameter rows are searched first. An id from 200 up that matches none of them gives null and is
// not passed to the base class, so fixed rows must stay below 200: 144 goes to the base, 205
// without a matching parameter does not.
const QxRowDef* CJQueryWidgetPropertiesDlg::FindRowDef(int nRowId) const
{
    for (const auto& pParameter : m_Parameters)
        if (pParameter->def.nID == nRowId)
            return &pParameter->def;
    return nRowId >= kFirstParameterRow ? nullptr : CPropertiesDlg::FindRowDef(nRowId);
}

// Besides its own kind, the dialog accepts the kind that stands for the whole widget family.
BOOL CJQueryWidgetPropertiesDlg::AcceptsSummaryKind(int nKind) const
{
    return nKind == m_nKind || nKind == K::kJQueryFamily;
}

// Tries to keep this dialog for a newly selected widget. FALSE means the rows would differ, for
// example when a free-standing button is followed by one inside a toolbar. The membership is
// compared because both GetRows and the caption depend on m_bGrouped.
BOOL CJQueryWidgetPropertiesDlg::TakeSelection(CShapeParent* pTopmost)
{
    const QxWidgetKind* pKind = FindKind(m_nKind);
    if (!pTopmost || !pKind || !(pTopmost->*pKind->isKind)() || MembershipOf(pTopmost).Any() != m_bGrouped)
        return FALSE;
    std::vector<std::unique_ptr<QxParameterRow>> rows = ParameterRowsOf(pTopmost, m_nKind);
    if (rows.size() != m_Parameters.size())
        return FALSE;
    // Everything is compared before anything is changed, so a refusal leaves the dialog's values
    // as they were.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->nIndex != m_Parameters[i]->nIndex || rows[i]->name != m_Parameters[i]->name
            || rows[i]->choices != m_Parameters[i]->choices)
            return FALSE;
    // The rows keep their forms; they take this widget's values.
    for (size_t i = 0; i < rows.size(); ++i)
        m_Parameters[i]->nChoice = rows[i]->nChoice;
    // Only the choices were copied. The old row objects stay in place, so definitions already
    // handed out by FindRowDef remain valid.
    return TRUE;
}

// Hands over the parameter's script name and picked choice ahead of the row's command, which
// carries neither. For a true/false parameter the choice is the index, 0 for true. Rows that are
// not parameter rows pass through without effect.
void CJQueryWidgetPropertiesDlg::BeforeRowApplies(const CPropertyItem& item)
{
    auto* pReceiver = dynamic_cast<CJQueryParameterReceiver*>(GetCommandTarget());
    if (!m_pMainFrame && !pReceiver)
        return;
    for (const auto& pParameter : m_Parameters)
        if (pParameter->def.nID == item.m_nID) {
            // A command target that takes parameters itself goes first; otherwise the values are
            // left in the main frame's two fields.
            if (pReceiver) {
                pReceiver->TakeJQueryParameter(pParameter->name, item.m_nChoice);
            } else {
                m_pMainFrame->m_strJQueryPropertyText = pParameter->name;
                m_pMainFrame->m_nJQueryPropertyValue = item.m_nChoice;
            }
            // The picked choice stays when the reload finds no widget to ask.
            pParameter->nChoice = item.m_nChoice;
            return;
        }
}

CString CJQueryWidgetPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    const QxWidgetKind* pKind = FindKind(m_nKind);
    CString name = values.Text(33) == "-1" ? CString() : values.Text(33);
    // A member of a group goes by the group's name.
    if (m_bGrouped)
        name = " ";
    // The blank set for a group member is not empty, so such a widget still gets its kind's
    // caption and not the general one. The general one remains for a widget on its own without a
    // name, where "-1" counts as no name.
    if (name.IsEmpty() || !pKind)
        return "Object Properties";
    return CString(pKind->pszCaption) + " " + name;
}
