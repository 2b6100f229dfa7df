// The rows of each properties-panel dialog: which row ids it lists, on
// which pages and at which skill levels, which summary value each row shows
// and when it shows it; the captions; and the choice of the dialog for a
// selection summary.
#include "panels/PropertiesDlg.h"

#include "app/MainFrame.h"
#include "panels/ComponentPropertiesDlg.h"
#include "panels/ImportedPropertiesDlg.h"
#include "panels/JQueryWidgetPropertiesDlg.h"
#include "platform/StringTable.h"

#include <initializer_list>

namespace {

// Rows combine these page bits with |. In this file a row other than a heading names kPgAll plus
// one of the three named pages, so it turns up both on the All page and on its own page.
constexpr unsigned kPgAll = QxPage::kAll, kLook = QxPage::kLook, kEffects = QxPage::kEffects,
                   kBehavior = QxPage::kBehavior;
using L = unsigned;
using Ctx = QxRowContext;

// Level masks, combined bit by bit. kAllButJQ clears a single bit from kAll, so it follows along
// if kAll gains a level, while kAdvCart and kHtml5 have to be extended by hand.
constexpr L kAll = QxLevel::kAll;
constexpr L kAdvCart = QxLevel::kAdv | QxLevel::kCart;
constexpr L kHtml5 = QxLevel::kKF | QxLevel::kJQ;
constexpr L kAllButJQ = kAll & ~QxLevel::kJQ;

// The help pages.
constexpr UINT kShapeHelp = 4457, kButtonHelp = 4458, kSpriteHelp = 4459, kBonesHelp = 4460, kTextFieldHelp = 4478;
// The canvas's editing states the bones dialog knows, and its commands.
constexpr int kEditingNone = 0, kEditingBody = 4, kEditingBones = 5;

// Which of "Body" (0) and "Bones" (1) an editing state of the canvas
// presses; -1 for the states that leave the buttons as they are (a
// button's other states, the orient step).
int BonesButtonOf(int nState)
{
    // State 0 and state 4 both give 0, state 5 gives 1, and a state such as 2 gives -1. Callers
    // must test for the negative result before they use it as a button choice.
    if (nState == kEditingNone || nState == kEditingBody)
        return 0;
    return nState == kEditingBones ? 1 : -1;
}
constexpr UINT kEndBonesMode = 531, kCreateBones = 6064;

// Heading rows on the All page.
QxDialogRow Heading(int nID, L levels = kAll)
{
    // Carries no page but kAll, so the heading is absent from the Look, Effects and Behavior
    // pages. The level mask has to cover the levels of the rows below it, or those rows would
    // stand there without their heading.
    return QxDialogRow(nID, QxPage::kAll, levels);
}

// The wording of "  Is a button" for text.
const char* const kTextButtonDescription =
    "Indicates if the text is a button. A button can have actions like an URL Link, Stop Movie, etc. and sounds "
    "and can change appearance (button states) in reaction to mouse events like mouse over and mouse down.";

// The shared "shown" test of rows that make no sense inside a button's own state timeline. Rows
// that need a further condition repeat the bButtonTimeline test in their own lambda, because a row
// takes a single predicate.
BOOL NotButtonTimeline(const Ctx& c)
{
    return !c.bButtonTimeline;
}

// "  Has states" belongs to symbols and groups marked buttons (they keep
// their over and down states by it; the summary leaves other objects no
// value), outside a button's own state timeline.
BOOL ButtonStatesRowShown(const Ctx& c)
{
    // A value of 2 in 90 means there is nothing to show. With 90 at 0 or 1 the row appears,
    // provided the timeline flag is off as well.
    return c.values.Int(90) != 2 && !c.bButtonTimeline;
}

CString NamedCaption(const char* pszKind, const CString& name, const char* pszUnnamed)
{
    // The kind is dropped altogether for an empty name, so "Group" and "Logo" give "Group Logo"
    // but an empty name gives just the fallback. The name "-1" is not empty and would come out as
    // "Group -1", so callers have to sort it out first.
    if (name.IsEmpty())
        return pszUnnamed;
    return CString(pszKind) + " " + name;
}

// The fallback caption shared by the shape, group, text, text field, movie clip and div dialogs.
// Buttons use a wording of their own.
constexpr const char* kObjectProperties = "Object Properties";

} // namespace

// ---------------------------------------------------------------------------
// The movie dialog

CEmptyPropertiesDlg::CEmptyPropertiesDlg(BOOL bButtonTimeline, CMainFrame* pMainFrame)
    : CPropertiesDlg(CString(), CPropertyValues(), bButtonTimeline, pMainFrame)
{
}

CString CEmptyPropertiesDlg::MakeCaption(const CPropertyValues&) const
{
    // The summary values are ignored: this dialog is built with an empty name and default values,
    // so there is nothing in them to describe.
    return AfxLoadStringOr(21129, "Nothing Selected");
}

// ---------------------------------------------------------------------------
// Shapes

std::vector<QxDialogRow> CNonTextPropertiesDlg::GetRows() const
{
    // A line: a width that is neither none nor mixed.
    auto line = [](const Ctx& c) { return c.values.Int(88) != 0 && c.values.Int(88) != 11; };
    // Value 91 is what "  Has bones" shows and 89 what "  Is a button" shows. Either one at 1
    // turns this test false, and the rows further down rely on it to know whether row 15 is on
    // offer.
    auto symbolRowShown = [](const Ctx& c) { return c.values.Int(91) != 1 && c.values.Int(89) != 1; };
    // Wider than kAdvCart: rows 15, 25 and 26 also appear at the two HTML5 levels here, whereas
    // the text dialog lists 25 and 26 for kAdvCart alone.
    const L kNotBasic = QxLevel::kAdv | QxLevel::kCart | kHtml5;
    // Rows 143 and 86 carry the same number 25 but have level masks that don't overlap, so no
    // level lists both. A change to one mask must keep them apart. The lambdas below capture line
    // and symbolRowShown by copy because the returned rows outlive this function; a capture by
    // reference would dangle.
    return {
        Heading(1),
        {103, kPgAll | kLook, kAll, -1, 55},
        {2, kPgAll | kLook, kAll, 86},
        {3, kPgAll | kLook, kAll, -1, 15, [](const Ctx& c) { return c.values.Int(86) == 1; }},
        {5, kPgAll | kLook, kAll, 88},
        {6, kPgAll | kLook, kAll, -1, 16, line},
        {71, kPgAll | kLook, QxLevel::kCart, -1, 14,
         [line](const Ctx& c) {
             // Requires a real line and exact zeros in the other four values, so a mixed value
             // hides the row too. With 88 at 3 and 86, 87, 92 and 96 all 0 the row appears;
             // setting 96 to 1 hides it.
             return line(c) && c.values.Int(86) == 0 && c.values.Int(87) == 0 && c.values.Int(92) == 0
                    && c.values.Int(96) == 0;
         }},
        {7, kPgAll | kLook, kAll, 87, -1, line},
        Heading(19),
        {39, kPgAll | kEffects, kAll, -1, 24, NotButtonTimeline},
        {143, kPgAll | kEffects, kHtml5, -1, 25, NotButtonTimeline},
        {86, kPgAll | kEffects, kAdvCart, -1, 25, NotButtonTimeline},
        {27, kPgAll | kEffects, kAllButJQ, -1, 22, NotButtonTimeline},
        {38, kPgAll | kEffects, kAllButJQ, -1, 23, NotButtonTimeline},
        {20, kPgAll | kEffects, kAll, -1, 21, [](const Ctx& c) { return c.values.Int(2) != 0 && !c.bButtonTimeline; }},
        Heading(10),
        {11, kPgAll | kBehavior, kAll, 89, -1,
         [](const Ctx& c) { return c.values.Int(91) != 1 && !c.bButtonTimeline; }},
        {14, kPgAll | kBehavior, kAdvCart, 90, -1, ButtonStatesRowShown},
        {15, kPgAll | kBehavior, kNotBasic, 92, -1, symbolRowShown},
        {25, kPgAll | kBehavior, kNotBasic, 105, -1,
         [](const Ctx& c) { return c.values.Int(89) != 1 && c.values.Int(3) != 0; }},
        {26, kPgAll | kBehavior, kNotBasic, -1, 5,
         [](const Ctx& c) { return c.values.Int(105) == 1 && c.values.Int(3) != 0; }},
        {102, kPgAll | kBehavior, kAdvCart | QxLevel::kKF, -1, 53, NotButtonTimeline},
        {113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline},
        {74, kPgAll | kBehavior, kAdvCart, -1, 52, NotButtonTimeline},
        {24, kPgAll | kBehavior, QxLevel::kCart, 96, -1,
         [symbolRowShown](const Ctx& c) {
             // Row 24 gives way only when row 15 is available and its value is 1. With 92 at 1 and
             // both 91 and 89 at 0 the row is hidden; with 92 at 1 and 89 at 1 row 15 is gone, so
             // row 24 comes back.
             return !c.bButtonTimeline && !(c.values.Int(92) == 1 && symbolRowShown(c));
         }},
        {18, kPgAll | kBehavior, QxLevel::kCart, 91, -1,
         [symbolRowShown](const Ctx& c) {
             // Stricter than the test for row 24: any nonzero 92 hides "  Has bones", not just 1.
             // With 92 at 2 and neither bones nor a button, row 24 stays and this row goes. Once
             // 91 is 1 symbolRowShown is false, so the row remains visible for a shape that
             // already has bones.
             return !c.bButtonTimeline && !(c.values.Int(92) != 0 && symbolRowShown(c));
         }},
    };
}

CString CNonTextPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    // Both an empty name and "-1" count as no usable name and lead to the generic caption.
    const CString& name = values.Text(33);
    if (name.IsEmpty() || name == "-1")
        return kObjectProperties;
    // Value 89 picks the word, so a shape named "Logo" reads "Button Logo" when it is marked as a
    // button and "Shape Logo" otherwise. The CString around the literals is needed, since two
    // plain char pointers can't be joined with +.
    return CString(values.Int(89) == 1 ? "Button" : "Shape") + " " + name;
}

// ---------------------------------------------------------------------------
// Shapes with bones

CNonTextBonesPropertiesDlg::CNonTextBonesPropertiesDlg(const CString& name, const CPropertyValues& values,
                                                       BOOL bButtonTimeline, CMainFrame* pMainFrame)
    : CNonTextPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kBonesHelp), m_bShowsBones(FALSE)
{
    // Seeds the flag from the canvas, so a dialog opened during bone editing starts with the bones
    // caption. From then on AfterReload keeps it up to date.
    m_bShowsBones = EditingState() == kEditingBones;
}

int CNonTextBonesPropertiesDlg::EditingState() const
{
    // Without a main frame the state reads as 0, which the rest of the class treats like editing
    // the body: nothing is hidden and "Body" is the pressed button.
    return m_pMainFrame ? m_pMainFrame->m_nButtonStateMode : kEditingNone;
}

CString CNonTextBonesPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    // Uses the remembered flag rather than the live state. In a state that belongs to neither
    // button, such as 2, the caption therefore stays in step with the button that was pressed
    // last.
    return m_bShowsBones ? AfxLoadStringOr(2432, "Bones Properties") : CNonTextPropertiesDlg::MakeCaption(values);
}

void CNonTextBonesPropertiesDlg::AfterReload()
{
    // State 5 sets the flag and checks "Bones"; 0 and 4 clear it and check "Body". For other
    // states the early return leaves both the flag and the buttons alone, so the two can't drift
    // apart.
    const int nButton = BonesButtonOf(EditingState());
    if (nButton < 0)
        return;
    m_bShowsBones = nButton == 1;
    CheckTopButton(m_bShowsBones);
}

const CPropertiesDlg::QxTopButtons* CNonTextBonesPropertiesDlg::GetTopButtons() const
{
    // Static because the caller gets a pointer to it that must stay valid after the return. "Body"
    // has to come first and "Bones" second: BonesButtonOf returns 0 and 1 in that order, and
    // CheckTopButton is given TRUE for the second.
    static const QxTopButtons kButtons = {1320, "Body", "Shape points can be edited", kEndBonesMode,
                                          1321, "Bones", "Add, edit, and delete bones", kCreateBones};
    return &kButtons;
}

BOOL CNonTextBonesPropertiesDlg::SecondTopButtonStartsChecked() const
{
    // Only state 5 starts with "Bones" down. States that BonesButtonOf maps to -1 start with the
    // first button, since at opening there is no earlier choice to keep.
    return EditingState() == kEditingBones;
}

BOOL CNonTextBonesPropertiesDlg::HidesRowValue(int nRowId, int nPage, unsigned nLevelBit, BOOL bReload) const
{
    // Opening hides them while the bones are edited; a reload whenever the
    // canvas edits anything but the shape's body.
    const int nState = EditingState();
    // The two cases differ for states that are neither body nor bones. In state 2 an opening
    // dialog returns FALSE here and keeps its values, while a reload goes on to the row lists
    // below. In state 5 both go on, and in 0 or 4 neither does.
    if (bReload ? (nState == kEditingNone || nState == kEditingBody) : nState != kEditingBones)
        return FALSE;
    // The cart level satisfies bAdvCart and bCart together, so what is hidden there includes what
    // is hidden at the advanced level. A level in none of these masks leaves both FALSE but still
    // sets bNotHtml5.
    const BOOL bAdvCart = (nLevelBit & (QxLevel::kAdv | QxLevel::kCart)) != 0;
    const BOOL bCart = (nLevelBit & QxLevel::kCart) != 0;
    const BOOL bNotHtml5 = (nLevelBit & (QxLevel::kKF | QxLevel::kJQ)) == 0;
    auto in = [nRowId](std::initializer_list<int> ids) {
        for (int n : ids)
            if (n == nRowId)
                return TRUE;
        return FALSE;
    };
    // Rows 27 and 38 lose their value at every level, but 39 and 20 keep theirs at the HTML5
    // levels.
    const BOOL bEffects = in({27, 38}) || (bNotHtml5 && in({39, 20}));
    const BOOL bLook = in({2, 3, 5, 6}) || (bAdvCart && nRowId == 7);
    const BOOL bBehavior = (bAdvCart && in({25, 26, 74})) || (bCart && in({24, 18}));
    // Page 0 joins the lists of the other pages and adds row 11, which no other page hides. Row 15
    // is the one that depends on the kind of call: at the advanced level in state 5, page 3 hides
    // its value on a reload and keeps it on opening, while page 0 hides it both times. A new row
    // must be added to its list above to be covered on both page 0 and its own page.
    switch (nPage) {
    case 0: return bEffects || bLook || nRowId == 11 || bBehavior || (bAdvCart && nRowId == 15);
    case 1: return bLook;
    case 2: return bEffects;
    case 3: return bBehavior || (bReload && bAdvCart && nRowId == 15);
    default: return FALSE;
    }
}

// ---------------------------------------------------------------------------
// Groups

std::vector<QxDialogRow> CGroupPropertiesDlg::GetRows() const
{
    // There is no Look section, so a group has nothing to list on that page. Row 18 depends on 89
    // alone besides the timeline: a group marked as a button isn't offered bones.
    return {
        Heading(19),
        {39, kPgAll | kEffects, kAll & ~kHtml5, -1, 24, NotButtonTimeline},
        {27, kPgAll | kEffects, kAll, -1, 22, NotButtonTimeline},
        {38, kPgAll | kEffects, kAll, -1, 23, NotButtonTimeline},
        Heading(10),
        {11, kPgAll | kBehavior, kAll, 89, -1, NotButtonTimeline, nullptr, nullptr, kTextButtonDescription},
        {14, kPgAll | kBehavior, kAdvCart, 90, -1, ButtonStatesRowShown},
        {102, kPgAll | kBehavior, kAdvCart, -1, 53, NotButtonTimeline},
        {113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline},
        {18, kPgAll | kBehavior, QxLevel::kCart, 91, -1,
         [](const Ctx& c) { return c.values.Int(89) != 1 && !c.bButtonTimeline; }},
    };
}

CString CGroupPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    const CString& name = values.Text(33);
    // "-1" is tested here because NamedCaption recognises only the empty name. The CString around
    // the constant gives both branches of the conditional one type.
    return name == "-1" ? CString(kObjectProperties) : NamedCaption("Group", name, kObjectProperties);
}

BOOL CGroupPropertiesDlg::HidesRowValue(int nRowId, int nPage, unsigned, BOOL bReload) const
{
    // A reload while the canvas edits anything but the bodies (bones, a
    // button's other state) shows no "  Is a button" value.
    const int nState = m_pMainFrame ? m_pMainFrame->m_nButtonStateMode : kEditingNone;
    // Opening never hides the value; only a reload does. In state 2 a reload hides row 11 on pages
    // 0 and 3, and in state 4 it shows the value again.
    return bReload && nRowId == 11 && (nPage == 0 || nPage == 3) && nState != kEditingNone
           && nState != kEditingBody;
}

// ---------------------------------------------------------------------------
// Groups with bones

CGroupBonesPropertiesDlg::CGroupBonesPropertiesDlg(const CString& name, const CPropertyValues& values,
                                                   BOOL bButtonTimeline, CMainFrame* pMainFrame)
    : CGroupPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kBonesHelp)
{
}

CString CGroupBonesPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    // Asks the canvas each time instead of remembering a flag as the shape dialog does. In a state
    // such as 2 this caption falls back to the group's, even if "Bones" was the last button
    // pressed.
    if (m_pMainFrame && m_pMainFrame->m_nButtonStateMode == kEditingBones)
        return AfxLoadStringOr(2432, "Bones Properties");
    return CGroupPropertiesDlg::MakeCaption(values);
}

const CPropertiesDlg::QxTopButtons* CGroupBonesPropertiesDlg::GetTopButtons() const
{
    // Same ids, order and commands as for shapes with bones. AfterReload counts on "Bones" being
    // the second button.
    static const QxTopButtons kButtons = {1320, "Body", "Shape points can be edited", kEndBonesMode,
                                          1321, "Bones", "Add, edit, and delete bones", kCreateBones};
    return &kButtons;
}

BOOL CGroupBonesPropertiesDlg::SecondTopButtonStartsChecked() const
{
    return m_pMainFrame && m_pMainFrame->m_nButtonStateMode == kEditingBones;
}

BOOL CGroupBonesPropertiesDlg::HidesRowValue(int nRowId, int nPage, unsigned nLevelBit, BOOL bReload) const
{
    // The base class rule for row 11 comes first and must stay in effect; this class only adds row
    // 18 to it.
    if (CGroupPropertiesDlg::HidesRowValue(nRowId, nPage, nLevelBit, bReload))
        return TRUE;
    // "  Has bones" shows no value while the canvas edits anything but the
    // bodies.
    const int nState = m_pMainFrame ? m_pMainFrame->m_nButtonStateMode : kEditingNone;
    // bReload plays no part here, so unlike row 11 this value is also missing when the dialog
    // opens in state 5. The level test matches the row list, which offers row 18 at the cart level
    // alone.
    return nRowId == 18 && (nPage == 0 || nPage == 3) && (nLevelBit & QxLevel::kCart) && nState != kEditingNone
           && nState != kEditingBody;
}

void CGroupBonesPropertiesDlg::AfterReload()
{
    // A missing main frame counts as state 0 and so checks "Body". A result of -1 leaves the
    // buttons untouched, and there is no flag to update because the caption reads the state
    // itself.
    const int nButton = BonesButtonOf(m_pMainFrame ? m_pMainFrame->m_nButtonStateMode : kEditingNone);
    if (nButton >= 0)
        CheckTopButton(nButton == 1);
}

// ---------------------------------------------------------------------------
// Text

std::vector<QxDialogRow> CTextPropertiesDlg::GetRows() const
{
    // Guards rows 22 and 23 only. The value must be exactly 1, so any other value, a mixed one
    // included, hides both.
    auto layout = [](const Ctx& c) { return c.values.Int(1) == 1; };
    // Row 3 has no condition here, while for shapes it needs 86 to be 1; the nullptr in its
    // predicate place is there to reach the caption and description that follow. Row 26 belongs to
    // row 25: it appears when 105, the value row 25 shows, is 1 and value 3 is nonzero. Rows 143
    // and 86 again split the number 25 between levels that don't overlap.
    return {
        Heading(8),
        {103, kPgAll | kLook, kAll, -1, 55},
        {9, kPgAll | kLook, kAll, -1, 17},
        {3, kPgAll | kLook, kAll, -1, 15, nullptr, "  Color", "Color of the text."},
        {22, kPgAll | kLook, kAll, 95, -1, layout},
        {23, kPgAll | kLook, kAll & ~kHtml5, 94, -1, layout},
        Heading(19),
        {39, kPgAll | kEffects, kAll, -1, 24, NotButtonTimeline},
        {143, kPgAll | kEffects, kHtml5, -1, 25, NotButtonTimeline},
        {148, kPgAll | kEffects, kHtml5, -1, 26, NotButtonTimeline},
        {86, kPgAll | kEffects, kAdvCart, -1, 25, NotButtonTimeline},
        {27, kPgAll | kEffects, kAllButJQ, -1, 22, NotButtonTimeline},
        {38, kPgAll | kEffects, kAllButJQ, -1, 23, NotButtonTimeline},
        {20, kPgAll | kEffects, kAll, -1, 21, [](const Ctx& c) { return c.values.Int(2) != 0 && !c.bButtonTimeline; }},
        Heading(10),
        {11, kPgAll | kBehavior, kAll, 89, -1, NotButtonTimeline, nullptr, nullptr, kTextButtonDescription},
        {25, kPgAll | kBehavior, kAdvCart, 105, -1,
         [](const Ctx& c) { return c.values.Int(89) != 1 && c.values.Int(3) != 0; }},
        {26, kPgAll | kBehavior, kAdvCart, -1, 5,
         [](const Ctx& c) { return c.values.Int(105) == 1 && c.values.Int(3) != 0; }},
        {102, kPgAll | kBehavior, kAdvCart | QxLevel::kKF, -1, 53, NotButtonTimeline},
        {113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline},
        {74, kPgAll | kBehavior, kAdvCart, -1, 52, NotButtonTimeline},
    };
}

CString CTextPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    const CString& name = values.Text(33);
    if (name.IsEmpty() || name == "-1")
        return kObjectProperties;
    // Value 89 at 1 turns "Text Title" into "Text Button Title".
    return CString(values.Int(89) == 1 ? "Text Button" : "Text") + " " + name;
}

// ---------------------------------------------------------------------------
// Text fields

CTextFieldPropertiesDlg::CTextFieldPropertiesDlg(const CString& name, const CPropertyValues& values,
                                                 BOOL bButtonTimeline, CMainFrame* pMainFrame)
    : CPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kTextFieldHelp)
{
}

std::vector<QxDialogRow> CTextFieldPropertiesDlg::GetRows() const
{
    // Value 101 is what row 30 shows. The rows that use this test need exactly 1, while row 32
    // needs exactly 0, so a value such as 2 hides both sets.
    auto multi = [](const Ctx& c) { return c.values.Int(101) == 1; };
    // Value 102 is what row 34 shows, so rows 134 and 35 follow that setting. Row 134 asks for
    // bAS3 on top of it.
    auto scroll = [](const Ctx& c) { return c.values.Int(102) == 1; };
    // Heading 19 is listed twice with masks that don't overlap, one above row 143 and one above
    // row 87, so a level sees at most one of them. Heading 10 is limited to kAdvCart because all
    // three rows under it are; a row added for another level would need the mask widened. Row -22
    // reads value 95, the same one row 22 shows for text.
    return {
        Heading(8),
        {103, kPgAll | kLook, kAll, -1, 55},
        {33, kPgAll | kLook, kAll, -1, 17},
        {75, kPgAll | kLook, kAdvCart, -1, 12},
        {3, kPgAll | kLook, kAll, -1, 15, nullptr, "  Color", "Color of the text."},
        {31, kPgAll | kLook, kAdvCart, 99},
        {28, kPgAll | kLook, kAll, 97},
        {40, kPgAll | kLook, kAdvCart, 98},
        // The field offers left, center and right; "full" stands for the blank.
        {-22, kPgAll | kLook, kAdvCart, 95},
        {30, kPgAll | kLook, kAdvCart, 101},
        {76, kPgAll | kLook, kAdvCart, -1, 13, multi},
        {29, kPgAll | kLook, kAll, 100, -1, multi},
        {34, kPgAll | kLook, kAdvCart, 102, -1, multi},
        {134, kPgAll | kLook, kAdvCart, -1, 60, [scroll](const Ctx& c) { return scroll(c) && c.bAS3; }},
        {35, kPgAll | kLook, kAdvCart, -1, 20, scroll},
        {36, kPgAll | kLook, kAdvCart, 104, -1, multi},
        {32, kPgAll | kLook, kAdvCart, 103, -1, [](const Ctx& c) { return c.values.Int(101) == 0; }},
        Heading(19, kHtml5),
        {143, kPgAll | kEffects, kHtml5, -1, 25, NotButtonTimeline},
        Heading(19, kAdvCart),
        {87, kPgAll | kEffects, kAdvCart, -1, 26, NotButtonTimeline},
        Heading(10, kAdvCart),
        {73, kPgAll | kBehavior, kAdvCart, -1, 51, [](const Ctx& c) { return !c.bAS3; }},
        {102, kPgAll | kBehavior, kAdvCart, -1, 53, NotButtonTimeline},
        {113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline},
    };
}

CString CTextFieldPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    const CString& name = values.Text(33);
    // "-1" gives the generic caption here, and NamedCaption does the same for an empty name, so
    // only a real name yields "Text Field" plus the name.
    return name == "-1" ? CString(kObjectProperties) : NamedCaption("Text Field", name, kObjectProperties);
}

// ---------------------------------------------------------------------------
// Movie clips

CSpritePropertiesDlg::CSpritePropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                                           CMainFrame* pMainFrame)
    : CPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kSpriteHelp)
{
}

std::vector<QxDialogRow> CSpritePropertiesDlg::GetRows() const
{
    // Everything below row 103 is limited to kAdvCart, headings included, so the other levels are
    // left with one heading and one row. Unlike shapes and text, row 25 doesn't test 89 here. Row
    // 37 is for movies without bAS3 only.
    return {
        Heading(1),
        {103, kPgAll | kLook, kAll, -1, 55},
        Heading(19, kAdvCart),
        {39, kPgAll | kEffects, kAdvCart, -1, 24, NotButtonTimeline},
        {27, kPgAll | kEffects, kAdvCart, -1, 22, NotButtonTimeline},
        {38, kPgAll | kEffects, kAdvCart, -1, 23, NotButtonTimeline},
        {87, kPgAll | kEffects, kAdvCart, -1, 26, NotButtonTimeline},
        {125, kPgAll | kEffects, kAdvCart, -1, 27, NotButtonTimeline},
        {88, kPgAll | kEffects, kAdvCart, -1, 28, NotButtonTimeline},
        Heading(10, kAdvCart),
        {72, kPgAll | kBehavior, kAdvCart, -1, 30},
        {37, kPgAll | kBehavior, kAdvCart, -1, 18, [](const Ctx& c) { return !c.bAS3; }},
        {43, kPgAll | kBehavior, kAdvCart, -1, 35},
        {42, kPgAll | kBehavior, kAdvCart, -1, 34},
        {25, kPgAll | kBehavior, kAdvCart, 105, -1, [](const Ctx& c) { return c.values.Int(3) != 0; }},
        {26, kPgAll | kBehavior, kAdvCart, -1, 5,
         [](const Ctx& c) { return c.values.Int(105) == 1 && c.values.Int(3) != 0; }},
        {102, kPgAll | kBehavior, kAdvCart, -1, 53, NotButtonTimeline},
        {113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline},
        {74, kPgAll | kBehavior, kAdvCart, -1, 52, NotButtonTimeline},
        {91, kPgAll | kBehavior, kAdvCart, 114, -1, NotButtonTimeline},
    };
}

const CPropertiesDlg::QxTopButtons* CSpritePropertiesDlg::GetTopButtons() const
{
    // Static for the same reason as the bones tables: the pointer outlives the call. The first
    // button carries 0 as its command, whereas "Frames" carries 704.
    static const QxTopButtons kButtons = {1485, "Symbol", "Properties of movie clip symbol", 0,
                                          1490, "Frames", "Frames defining the movie clip", 704};
    return &kButtons;
}

CString CSpritePropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    const CString& name = values.Text(33);
    return name == "-1" ? CString(kObjectProperties) : NamedCaption("Movie Clip", name, kObjectProperties);
}

// ---------------------------------------------------------------------------
// Buttons

CButtonPropertiesDlg::CButtonPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                                           CMainFrame* pMainFrame)
    : CPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kButtonHelp)
{
}

std::vector<QxDialogRow> CButtonPropertiesDlg::GetRows() const
{
    // Most rows have no timeline test, so they stay listed inside a button's state timeline. Row
    // 113 is the exception.
    return {
        Heading(1),
        {103, kPgAll | kLook, kAll, -1, 55},
        Heading(19),
        {27, kPgAll | kEffects, kAll, -1, 22},
        {38, kPgAll | kEffects, kAll, -1, 23},
        {87, kPgAll | kEffects, kAdvCart, -1, 26},
        {125, kPgAll | kEffects, kAdvCart, -1, 27},
        {88, kPgAll | kEffects, kAdvCart, -1, 28},
        Heading(10),
        {72, kPgAll | kBehavior, kAdvCart, -1, 30},
        {12, kPgAll | kBehavior, kAll, -1, 18},
        {16, kPgAll | kBehavior, kAll, -1, 19},
        {17, kPgAll | kBehavior, kAll, 93},
        {25, kPgAll | kBehavior, kAdvCart, 105, -1, [](const Ctx& c) { return c.values.Int(3) != 0; }},
        {26, kPgAll | kBehavior, kAdvCart, -1, 5,
         [](const Ctx& c) { return c.values.Int(105) == 1 && c.values.Int(3) != 0; }},
        {102, kPgAll | kBehavior, kAdvCart | kHtml5, -1, 53},
        {113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline},
        {91, kPgAll | kBehavior, kAdvCart, 114},
    };
}

const CPropertiesDlg::QxTopButtons* CButtonPropertiesDlg::GetTopButtons() const
{
    static const QxTopButtons kButtons = {1911, "Symbol", "Properties of button symbol", 0,
                                          1910, "States", "Up/over/down button states", 960};
    return &kButtons;
}

CString CButtonPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    const CString& name = values.Text(33);
    // Both the "-1" name and the empty name end in "Button Properties", not in the generic caption
    // of the other dialogs.
    return name == "-1" ? CString("Button Properties") : NamedCaption("Button", name, "Button Properties");
}

// ---------------------------------------------------------------------------
// HTML divs

std::vector<QxDialogRow> CHtmlDivPropertiesDlg::GetRows() const
{
    // There is no Behavior section, and the rows are open to all levels because a div isn't split
    // by level as the other kinds are.
    return {
        Heading(1),
        {103, kPgAll | kLook, kAll, -1, 55},
        {147, kPgAll | kLook, kAll, -1, 50},
        Heading(19),
        {143, kPgAll | kEffects, kAll, -1, 25, NotButtonTimeline},
    };
}

CString CHtmlDivPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    // Turns "-1" into an empty name first, so NamedCaption's own fallback covers both cases in one
    // call.
    return NamedCaption("Div", values.Text(33) == "-1" ? CString() : values.Text(33), kObjectProperties);
}

// ---------------------------------------------------------------------------
// The choice of the dialog

CPropertiesDlg* QxCreatePropertiesDlg(const CSelectionSummary& summary, BOOL bAnythingSelected,
                                      BOOL bButtonTimeline, CMainFrame* pMainFrame, CShapeParent* pTopmost)
{
    using namespace QxSummaryKind;
    const CPropertyValues values(summary);
    // Clears "-1" for the name handed to the dialogs. The summary values keep the raw text, which
    // is why each MakeCaption that reads text 33 checks for "-1" again.
    CString name = summary.m_strText[33];
    if (name == "-1")
        name.Empty();
    if (bAnythingSelected) {
        // The first kind with a nonzero count wins, so the order of these tests is the priority in
        // a mixed selection. One movie clip among three texts opens the movie clip dialog. The
        // bones kinds are tested before their plain counterparts; swapped, a selection that counts
        // in both would lose its "Body" and "Bones" buttons.
        const int* n = summary.m_nInt;
        if (n[kTextField])
            return new CTextFieldPropertiesDlg(name, values, bButtonTimeline, pMainFrame);
        if (n[kHtmlDiv])
            return new CHtmlDivPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kShapeHelp);
        if (n[kSprite])
            return new CSpritePropertiesDlg(name, values, bButtonTimeline, pMainFrame);
        if (n[kNonTextBones])
            return new CNonTextBonesPropertiesDlg(name, values, bButtonTimeline, pMainFrame);
        if (n[kNonText])
            return new CNonTextPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kShapeHelp);
        if (n[kText])
            return new CTextPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kShapeHelp);
        if (n[kButton])
            return new CButtonPropertiesDlg(name, values, bButtonTimeline, pMainFrame);
        if (n[kGroupBones])
            return new CGroupBonesPropertiesDlg(name, values, bButtonTimeline, pMainFrame);
        if (n[kGroup])
            return new CGroupPropertiesDlg(name, values, bButtonTimeline, pMainFrame, kShapeHelp);
        // Lowest kind first, so kind 46 is preferred to 60 when both are present. A kind that none
        // of the three classes claims doesn't end the search; the loop moves on to the next one.
        for (int nKind = 45; nKind <= 85; ++nKind) {
            if (!n[nKind])
                continue;
            if (CComponentPropertiesDlg::IsComponentKind(nKind))
                return new CComponentPropertiesDlg(name, values, bButtonTimeline, pMainFrame, nKind);
            if (CImportedPropertiesDlg::IsImportedKind(nKind))
                return new CImportedPropertiesDlg(name, values, bButtonTimeline, pMainFrame, nKind);
            // The one path that returns null: a widget without a topmost shape yields no dialog at
            // all, not the empty one. Callers must check the result before using it.
            if (CJQueryWidgetPropertiesDlg::IsWidgetKind(nKind))
                return pTopmost ? new CJQueryWidgetPropertiesDlg(name, values, bButtonTimeline, pMainFrame, nKind,
                                                                 pTopmost)
                                : nullptr;
        }
    }
    // Reached with nothing selected, and also when something is selected but no test above claimed
    // it. The dialog is a new heap object that this function keeps no pointer to.
    return new CEmptyPropertiesDlg(bButtonTimeline, pMainFrame);
}
