// The rows of the components' dialogs, kind by kind, in the frame they
// share; the captions and help pages of the kinds.
#include "panels/ComponentPropertiesDlg.h"

#include "panels/PropertyItem.h"

#include <iterator>

namespace {

using Ctx = QxRowContext;
using Rule = std::function<BOOL(const Ctx&)>;
using L = unsigned;

constexpr unsigned kPgAll = QxPage::kAll, kLook = QxPage::kLook, kEffects = QxPage::kEffects,
                   kBehavior = QxPage::kBehavior;
constexpr L kAll = QxLevel::kAll;
// The effects and behaviour rows of components show at these levels only.
constexpr L kAdvCart = QxLevel::kAdv | QxLevel::kCart;
constexpr L kHtml5 = QxLevel::kKF | QxLevel::kJQ;
// Rows with this mask drop out at the two kHtml5 levels and stay at the rest of kAll.
constexpr L kNotHtml5 = kAll & ~kHtml5;

// The summary numbers the rows read.
constexpr int kVersion = 109;

// Reads the version from the values in the context, so a rule built on it follows the values it is
// handed at each call and not those present when the row was made.
int Version(const Ctx& c)
{
    return c.values.Int(kVersion);
}
Rule VersionIs(int n)
{
    // n is captured by value, because the returned rule outlives this call.
    return [n](const Ctx& c) { return Version(c) == n; };
}
// The blank marker (the number of versions) is above every bound.
Rule VersionAtMost(int n)
{
    // The lower bound shuts out negative numbers, so VersionAtMost(1) holds for 0 and 1 only.
    return [n](const Ctx& c) { return Version(c) >= 0 && Version(c) <= n; };
}
BOOL VersionNot0(const Ctx& c)
{
    // Holds for every number but 0, the blank marker included, unlike VersionAtMost, which rejects
    // the marker.
    return Version(c) != 0;
}
// Guards the effects, easing and motion path rows, which have no place when the dialog is opened
// for a button's timeline.
BOOL NotButtonTimeline(const Ctx& c)
{
    return !c.bButtonTimeline;
}

// A look row: on the All and the Look page.
QxDialogRow Text(int nRow, int nText, Rule rule = nullptr, L levels = kAll, const char* pszLabel = nullptr,
                 const char* pszDescription = nullptr)
{
    // A text row names its value by a text number and passes -1 for the integer number; Choice
    // does the reverse. A rule left as nullptr becomes an empty std::function, which cannot be
    // called, so such a row carries no condition.
    return QxDialogRow(nRow, kPgAll | kLook, levels, -1, nText, std::move(rule), pszLabel, pszDescription);
}
QxDialogRow Choice(int nRow, int nInt, Rule rule = nullptr, L levels = kAll)
{
    return QxDialogRow(nRow, kPgAll | kLook, levels, nInt, -1, std::move(rule));
}
QxDialogRow Heading(int nRow, L levels)
{
    // Headings carry neither a value nor a rule and belong to the All page alone, so the Look,
    // Effects and Behavior pages list their rows without them.
    return QxDialogRow(nRow, kPgAll, levels);
}

// The three rendering styles of the older versions.
void AddStyles(std::vector<QxDialogRow>& rows, Rule rule, BOOL bLiquid = TRUE)
{
    // The rule is copied into each row, not moved, since up to three rows need it. Without
    // bLiquid, row 51 is left out, as the check box asks.
    rows.push_back(Choice(50, 106, rule));
    if (bLiquid)
        rows.push_back(Choice(51, 107, rule));
    rows.push_back(Choice(52, 108, rule));
}

// The event script row of the kinds that have one.
struct QxEventRow
{
    const char* pszLabel;
    const char* pszDescription;
};

const QxEventRow kOnClick = {"  On click",
                             "Action script code which defines actions to take when the push button is pressed. "
                             "For AS3, add code as a frame action."};
const QxEventRow kOnMove = {"  On move",
                            "Action script code which defines actions to take when the slider bar moves. For AS3, "
                            "add code as a frame action."};
const QxEventRow kOnCheck = {"  On change",
                             "Action script code which defines actions to take when the check box is clicked. For "
                             "AS3, add code as a frame action."};
const QxEventRow kOnSelect = {"  On change",
                              "Action script code which defines actions to take when the selection in the list box "
                              "changes. For AS3, add code as a frame action."};

// The frame: the heading and the position, the kind's look rows, then the
// effects and behaviour rows.
std::vector<QxDialogRow> Frame(std::vector<QxDialogRow> look, const QxEventRow* pEvent = nullptr)
{
    // Builds the list from top to bottom, so the order of the calls is the order of the rows. A
    // kind passes only its own look rows; what is common to the kinds belongs here, and a change
    // here reaches every one of them.
    std::vector<QxDialogRow> rows = {Heading(1, kAll), Text(103, 55)};
    // look is this function's own copy, so its rows can be moved out and the rules need not be
    // copied again.
    rows.insert(rows.end(), std::make_move_iterator(look.begin()), std::make_move_iterator(look.end()));
    rows.push_back(Heading(19, kAdvCart));
    rows.emplace_back(125, kPgAll | kEffects, kAdvCart, -1, 27, NotButtonTimeline);
    // With an event the heading has to show at all levels, because the event row below does too.
    // Without one only the advanced rows stand under it, and it shows and hides with them.
    rows.push_back(Heading(10, pEvent ? kAll : kAdvCart));
    rows.emplace_back(102, kPgAll | kBehavior, kAdvCart, -1, 53, NotButtonTimeline);
    rows.emplace_back(113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline);
    // The event row is dropped at version 0, whatever the level. The label and description come
    // from the kind's QxEventRow, so one row number serves clicks, moves and changes.
    if (pEvent)
        rows.emplace_back(66, kPgAll | kBehavior, kAll, -1, 18, VersionNot0, pEvent->pszLabel, pEvent->pszDescription);
    return rows;
}

std::vector<QxDialogRow> ScrollBarRows()
{
    // The skin text, row 105, shows at version 0 only, and the style rows take over at every other
    // version.
    std::vector<QxDialogRow> look = {Choice(115, kVersion), Text(105, 60, VersionIs(0)), Text(53, 36), Text(55, 38),
                                     Text(57, 40),          Text(59, 42),                 Text(60, 43)};
    AddStyles(look, VersionNot0);
    return Frame(std::move(look));
}

std::vector<QxDialogRow> PushButtonRows()
{
    // The version decides much of this list. Version 0 shows rows 105 and 80, version 1 keeps 80
    // but loses 105, and version 2 has neither and shows row 55 and the styles 50 to 52 instead.
    // Rows 64, 57 and 62 stay throughout.
    std::vector<QxDialogRow> look = {Choice(114, kVersion), Text(105, 60, VersionIs(0)),
                                     Text(80, 9, VersionAtMost(1)), Text(64, 50), Text(57, 40), Text(62, 45),
                                     Text(55, 38, VersionIs(2))};
    AddStyles(look, VersionIs(2));
    return Frame(std::move(look), &kOnClick);
}

std::vector<QxDialogRow> SliderRows()
{
    // The slider has no style rows, so its list goes straight into Frame; apart from the skin text
    // its look rows carry no version rule.
    return Frame({Choice(115, kVersion), Text(105, 60, VersionIs(0)), Choice(84, 113), Text(80, 9), Text(85, 10),
                  Text(53, 36), Text(57, 40), Text(59, 42), Text(60, 43)},
                 &kOnMove);
}

std::vector<QxDialogRow> CheckBoxRows()
{
    // The check box differs from the push button in its styles: they show at any version but 0,
    // and row 51 is never among them.
    std::vector<QxDialogRow> look = {Text(64, 50), Choice(116, kVersion), Text(105, 60, VersionIs(0)),
                                     Text(54, 37), Text(55, 38),          Text(56, 39),
                                     Text(62, 45)};
    AddStyles(look, VersionNot0, FALSE);
    return Frame(std::move(look), &kOnCheck);
}

std::vector<QxDialogRow> ListBoxRows()
{
    // Rows 80, 81, 83 and 82 exist for versions 0 and 1, while row 55 and the styles need version
    // 2. At version 1, for example, the skin text is gone but these four rows remain and no style
    // shows.
    std::vector<QxDialogRow> look = {Text(68, 35),
                                     Choice(114, kVersion),
                                     Text(105, 60, VersionIs(0)),
                                     Text(80, 9, VersionAtMost(1)),
                                     Choice(81, 111, VersionAtMost(1)),
                                     Choice(83, 112, VersionAtMost(1)),
                                     Text(65, 50),
                                     Text(53, 36),
                                     Text(54, 37),
                                     Text(57, 40),
                                     Text(59, 42),
                                     Text(60, 43),
                                     Text(61, 44),
                                     Text(62, 45),
                                     Text(63, 48),
                                     Text(82, 49, VersionAtMost(1)),
                                     Text(55, 38, VersionIs(2))};
    AddStyles(look, VersionIs(2));
    return Frame(std::move(look), &kOnSelect);
}

std::vector<QxDialogRow> ComboBoxRows()
{
    // Shares most row numbers with the list box, but here rows 80, 81 and 82 carry no version rule
    // and show at every version.
    return Frame({Text(68, 35), Choice(115, kVersion), Text(105, 60, VersionIs(0)), Choice(81, 111), Text(65, 50),
                  Text(53, 36), Text(54, 37), Text(57, 40), Text(59, 42), Text(60, 43), Text(61, 44), Text(62, 45),
                  Text(63, 48), Text(82, 49), Text(80, 9)},
                 &kOnSelect);
}

std::vector<QxDialogRow> ScrollPaneRows()
{
    // Row -1081 reads integer 111, the same value as row 81 of the list and combo boxes, but under
    // a row number of its own and at version 1 only.
    std::vector<QxDialogRow> look = {Choice(114, kVersion),
                                     Text(105, 60, VersionIs(0)),
                                     Choice(78, 110, VersionIs(1)),
                                     Text(67, 29),
                                     Text(79, 11, VersionAtMost(1)),
                                     Text(80, 9, VersionAtMost(1)),
                                     Text(53, 36),
                                     Text(54, 37),
                                     Text(57, 40),
                                     Text(59, 42),
                                     Text(60, 43),
                                     Text(55, 38, VersionIs(2)),
                                     Choice(-1081, 111, VersionIs(1))};
    AddStyles(look, VersionIs(2));
    return Frame(std::move(look));
}

// The timing row's choices follow the version.
std::vector<QxDialogRow> SlideShowRows(int nVersion)
{
    // The navigation rows need two things at once: version 1, and the value 1 in integer 115,
    // which row 93 below shows. Any other choice in row 93 hides rows 53, 57, 59 and 60.
    const Rule navigation = [](const Ctx& c) { return c.values.Int(115) == 1 && Version(c) == 1; };
    // At the kHtml5 levels the skin text shows whatever the version; at the others it needs
    // version 0. That is why row 105 has no level mask below, where most of its neighbours have
    // kNotHtml5.
    const Rule skin = [](const Ctx& c) { return (c.nLevelBit & kHtml5) != 0 || Version(c) == 0; };
    return Frame({Text(95, 29), Choice(115, kVersion, nullptr, kNotHtml5), Text(105, 60, skin),
                  Choice(97, 118, nullptr, kNotHtml5), Choice(135, 124, VersionIs(0), kNotHtml5),
                  Choice(nVersion == 1 ? 99 : -1099, 119, nullptr, kNotHtml5),
                  Choice(93, 115, VersionIs(1), kNotHtml5), Choice(92, 116, VersionIs(1), kNotHtml5),
                  Text(54, 37, VersionIs(1), kNotHtml5), Text(53, 36, navigation, kNotHtml5),
                  Text(57, 40, navigation, kNotHtml5), Text(59, 42, navigation, kNotHtml5),
                  Text(60, 43, navigation, kNotHtml5), Text(110, 59, nullptr, kNotHtml5),
                  Choice(96, 117, nullptr, kNotHtml5), Text(80, 9, nullptr, kNotHtml5),
                  Text(98, 50, nullptr, kNotHtml5),
                  Text(62, 45, nullptr, kNotHtml5, nullptr, "Color of slide show captions"),
                  Choice(-1022, 95, nullptr, kNotHtml5)});
}

std::vector<QxDialogRow> MediaPlayerRows()
{
    // Heading 19 occurs twice in the finished list: here at the kHtml5 levels over row 143, and
    // again from Frame at the kAdvCart levels over row 125. Row 104 is the only one of the
    // player's own look rows without a level mask.
    std::vector<QxDialogRow> rows =
        Frame({Choice(115, kVersion, nullptr, kNotHtml5), Text(105, 60, nullptr, kNotHtml5), Text(104, 29),
               Choice(106, 118, nullptr, kNotHtml5), Choice(112, 120, nullptr, kNotHtml5),
               Choice(135, 124, VersionIs(0), kNotHtml5), Text(107, 56, nullptr, kNotHtml5),
               Text(108, 57, nullptr, kNotHtml5), Text(109, 58, nullptr, kNotHtml5),
               Choice(111, 121, VersionNot0, kNotHtml5), Text(110, 59, nullptr, kNotHtml5),
               Choice(96, 117, nullptr, kNotHtml5), Text(80, 9, nullptr, kNotHtml5), Heading(19, kHtml5),
               QxDialogRow(143, kPgAll | kEffects, kHtml5, -1, 25, NotButtonTimeline)});
    return rows;
}

std::vector<QxDialogRow> Flash9Rows(std::vector<QxDialogRow> own)
{
    // The version choice goes in front of the kind's own rows, so callers must not list it
    // themselves.
    own.insert(own.begin(), Choice(117, kVersion));
    return Frame(std::move(own));
}

std::vector<QxDialogRow> ItemsRows(int nItemsRow, BOOL bItemHeight)
{
    // A row number of 0 means the kind has no items row, as for the window. The items row, if
    // present, stands before the version choice.
    std::vector<QxDialogRow> look;
    if (nItemsRow)
        look.push_back(Text(nItemsRow, 35));
    look.push_back(Choice(117, kVersion));
    look.push_back(Text(105, 60));
    look.push_back(Text(65, 50));
    if (bItemHeight)
        look.push_back(Text(140, 13));
    return Frame(std::move(look));
}

// The kinds: summary kind, caption, help page.
struct QxComponentKind
{
    int nSummaryKind;
    const char* pszCaption;
    UINT nHelpStringId;
};

constexpr UINT kComponentHelp = 819, kSlideShowHelp = 6212, kMediaPlayerHelp = 6211, kMenuHelp = 125;

// Each kind here needs a case in GetRows as well: one that is only in this table counts as a
// component but gets an empty dialog. The numbers have a gap, so 59 is not a component and a range
// test from 54 to 71 would be wrong.
constexpr QxComponentKind kKinds[] = {
    {54, "Scroll Bar", kComponentHelp},         {55, "Push Button", kComponentHelp},
    {56, "Check Box", kComponentHelp},          {57, "List Box", kComponentHelp},
    {58, "Combo Box", kComponentHelp},          {60, "Slider", kComponentHelp},
    {61, "Content Pane", kComponentHelp},       {62, "Slide Show", kSlideShowHelp},
    {63, "Media Player", kMediaPlayerHelp},     {64, "Color Picker", kComponentHelp},
    {65, "Date Chooser", kComponentHelp},       {66, "Knob", kComponentHelp},
    {67, "Rich Text Editor", kComponentHelp},   {68, "Spectrum Analyzer", kComponentHelp},
    {69, "Menu", kMenuHelp},                    {70, "Tree", kComponentHelp},
    {71, "Window", kComponentHelp},
};

// Returns a pointer into the static table, which callers must not free, or nullptr for a number
// that is not listed. IsComponentKind, the constructor and MakeCaption all rest on this lookup.
const QxComponentKind* FindKind(int nSummaryKind)
{
    for (const QxComponentKind& kind : kKinds)
        if (kind.nSummaryKind == nSummaryKind)
            return &kind;
    return nullptr;
}

} // namespace

CComponentPropertiesDlg::CComponentPropertiesDlg(const CString& name, const CPropertyValues& values,
                                                 BOOL bButtonTimeline, CMainFrame* pMainFrame, int nSummaryKind)
    : CPropertiesDlg(name, values, bButtonTimeline, pMainFrame,
                     FindKind(nSummaryKind) ? FindKind(nSummaryKind)->nHelpStringId : kComponentHelp),
      m_nKind(nSummaryKind)
{
}

BOOL CComponentPropertiesDlg::IsComponentKind(int nSummaryKind)
{
    return FindKind(nSummaryKind) != nullptr;
}

// Makes a new list on each call. An unlisted kind yields an empty one, not an error.
std::vector<QxDialogRow> CComponentPropertiesDlg::GetRows() const
{
    switch (m_nKind) {
    case 54: return ScrollBarRows();
    case 55: return PushButtonRows();
    case 56: return CheckBoxRows();
    case 57: return ListBoxRows();
    case 58: return ComboBoxRows();
    case 60: return SliderRows();
    case 61: return ScrollPaneRows();
    // The version is read here because it selects a row number, 99 for version 1 and -1099
    // otherwise, which no rule can change afterwards. The list has to be fetched again when the
    // version changes.
    case 62: return SlideShowRows(m_Values.Int(kVersion));
    case 63: return MediaPlayerRows();
    case 64:
    case 66: return Flash9Rows({Text(105, 60)});
    case 65: return Flash9Rows({Text(118, 46), Text(119, 47)});
    case 67: return Flash9Rows({Text(118, 46), Text(119, 47), Text(62, 45), Text(120, 50)});
    case 68: return Flash9Rows({Choice(121, 122), Choice(122, 123), Text(123, 46), Text(124, 47)});
    case 69: return ItemsRows(139, TRUE);
    case 70: return ItemsRows(141, FALSE);
    case 71: return ItemsRows(0, FALSE);
    default: return {};
    }
}

CString CComponentPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    // A text of "-1" counts as no name, like an empty one, and gives the general caption. A push
    // button named start becomes "Push Button start".
    const CString& name = values.Text(33);
    const QxComponentKind* pKind = FindKind(m_nKind);
    if (name.IsEmpty() || name == "-1" || !pKind)
        return "Object Properties";
    return CString(pKind->pszCaption) + " " + name;
}
