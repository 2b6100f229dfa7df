// The rows of the imported objects' dialogs.
#include "panels/ImportedPropertiesDlg.h"

namespace {

using Ctx = QxRowContext;
using L = unsigned;

constexpr unsigned kPgAll = QxPage::kAll, kLook = QxPage::kLook, kEffects = QxPage::kEffects,
                   kBehavior = QxPage::kBehavior;
constexpr L kAll = QxLevel::kAll;
constexpr L kAdvCart = QxLevel::kAdv | QxLevel::kCart;
// Index of the file path among the text values: ModelType reads it, and row 101 is given the same
// index.
constexpr int kFilePath = 29;

// Row condition that keeps effects and tweening out of the dialog when it is shown for a button's
// timeline.
BOOL NotButtonTimeline(const Ctx& c)
{
    return !c.bButtonTimeline;
}

// The model type of a 3D object by its file's extension, any case.
CString ModelType(const Ctx& c)
{
    const CString& path = c.values.Text(kFilePath);
    // Only what follows the last dot counts: "robot.v2.MD2" gives "md2". A path without a dot
    // gives an empty type, which meets neither condition below.
    const int nDot = path.ReverseFind('.');
    CString type = nDot < 0 ? CString() : path.Mid(nDot + 1);
    type.MakeLower();
    return type;
}
BOOL ScaledModel(const Ctx& c)
{
    const CString type = ModelType(c);
    return type == "ase" || type == "obj" || type == "md2";
}
BOOL AnimatedModel(const Ctx& c)
{
    return ModelType(c) == "md2";
}

QxDialogRow Heading(int nRow)
{
    // Goes on the All page only, so the other pages list their rows without it.
    return QxDialogRow(nRow, kPgAll, kAll);
}
QxDialogRow Effect(int nRow, int nText)
{
    return QxDialogRow(nRow, kPgAll | kEffects, kAll, -1, nText, NotButtonTimeline);
}
QxDialogRow Behavior(int nRow, int nText, unsigned nPages = kPgAll | kBehavior)
{
    return QxDialogRow(nRow, nPages, kAll, -1, nText);
}
// Both rows need the advanced or cart level and a timeline that is not a button's. GetRows adds
// them for each kind, at a place that depends on the kind.
void AddTweening(std::vector<QxDialogRow>& rows)
{
    rows.emplace_back(102, kPgAll | kBehavior, kAdvCart, -1, 53, NotButtonTimeline);
    rows.emplace_back(113, kPgAll | kBehavior, kAdvCart, -1, 54, NotButtonTimeline);
}

struct QxImportedKind
{
    int nSummaryKind;
    const char* pszCaption;
};
// IsImportedKind and MakeCaption both search this table, so a new kind needs an entry here before
// it is recognised or gets a caption of its own.
constexpr QxImportedKind kKinds[] = {{QxSummaryKind::kSwf, "Swf Object"},
                                     {QxSummaryKind::kFlv, "Video Object"},
                                     {QxSummaryKind::kGif, "Animated Gif Object"},
                                     {QxSummaryKind::k3D, "Imported 3D Object"}};

const QxImportedKind* FindKind(int nSummaryKind)
{
    for (const QxImportedKind& kind : kKinds)
        if (kind.nSummaryKind == nSummaryKind)
            return &kind;
    return nullptr;
}

} // namespace

CImportedPropertiesDlg::CImportedPropertiesDlg(const CString& name, const CPropertyValues& values,
                                               BOOL bButtonTimeline, CMainFrame* pMainFrame, int nSummaryKind)
    : CPropertiesDlg(name, values, bButtonTimeline, pMainFrame), m_nKind(nSummaryKind)
{
}

BOOL CImportedPropertiesDlg::IsImportedKind(int nSummaryKind)
{
    return FindKind(nSummaryKind) != nullptr;
}

// Builds the list in display order, so the order of the calls matters. The kind decides which rows
// are added at all, while page, level and condition travel with each row.
std::vector<QxDialogRow> CImportedPropertiesDlg::GetRows() const
{
    std::vector<QxDialogRow> rows = {Heading(1), {103, kPgAll | kLook, kAll, -1, 55}};
    // Rows 128 to 132 take texts 0 to 4. Row 133 breaks the pattern with text 6 and is the only
    // one here with a condition: the model must be an ase, obj or md2 file.
    if (m_nKind == QxSummaryKind::k3D)
        for (int nRow = 128; nRow <= 133; ++nRow)
            rows.emplace_back(nRow, kPgAll | kLook, kAll, -1, nRow == 133 ? 6 : nRow - 128,
                              nRow == 133 ? ScaledModel : nullptr);
    rows.push_back(Heading(19));
    rows.push_back(Effect(39, 24));
    rows.push_back(Effect(27, 22));
    rows.push_back(Effect(38, 23));
    // The video rows 87 and 88 enclose row 125, so a video lists 87, 125, 88. An animated GIF or a
    // 3D model gets 125 alone, and a SWF object none of the three.
    if (m_nKind == QxSummaryKind::kFlv)
        rows.push_back(Effect(87, 26));
    if (m_nKind != QxSummaryKind::kSwf)
        rows.push_back(Effect(125, 27));
    if (m_nKind == QxSummaryKind::kFlv)
        rows.push_back(Effect(88, 28));
    rows.push_back(Heading(10));
    rows.push_back(Behavior(101, kFilePath));
    switch (m_nKind) {
    case QxSummaryKind::kSwf:
        rows.emplace_back(138, kPgAll | kBehavior, kAll, 125);
        AddTweening(rows);
        rows.push_back(Behavior(100, 35));
        break;
    case QxSummaryKind::k3D:
        rows.push_back(Behavior(126, 7));
        rows.push_back(Behavior(127, 8));
        // The All page lists the loops before the sequence, the Behavior
        // page after it.
        rows.emplace_back(136, kPgAll, kAll, -1, 62, AnimatedModel);
        // Row 136 is added twice for separate pages, so it appears once on each: All shows 136,
        // 137 and Behavior shows 137, 136.
        rows.emplace_back(137, kPgAll | kBehavior, kAll, -1, 61, AnimatedModel);
        rows.emplace_back(136, kBehavior, kAll, -1, 62, AnimatedModel);
        AddTweening(rows);
        break;
    // Videos and animated GIFs have no behavior rows of their own beyond the file path and
    // tweening.
    default:
        AddTweening(rows);
        break;
    }
    return rows;
}

CString CImportedPropertiesDlg::MakeCaption(const CPropertyValues& values) const
{
    // Text 33 holds the object's name, and "-1" counts as no name. An animated GIF named "logo"
    // gives "Animated Gif Object logo"; without a name or a known kind the general caption is
    // used.
    const CString& name = values.Text(33);
    const QxImportedKind* pKind = FindKind(m_nKind);
    if (name.IsEmpty() || name == "-1" || !pKind)
        return "Object Properties";
    return CString(pKind->pszCaption) + " " + name;
}
