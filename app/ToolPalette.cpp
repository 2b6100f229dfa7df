/*
 * Builds the tool palettes from tables: the catalogue rows give each button its picture, command,
 * tips and rules, and LayoutOf gives each dialog template its positions. A palette's constructor
 * binds button members to rows, BuildControls then creates the buttons both bound and laid out,
 * and OnInitDialog scales them, adds the option pages, restores the shared position and loads the
 * pictures. From then on UpdateButtons derives the enabled and pressed states from the main
 * frame's current tool, selection scope and command states. The free functions let other code
 * reach whichever palette is open through the main frame's palette pointers. A palette deletes
 * itself when its window is gone and clears the main frame's pointer to it first.
 */
#include "app/ToolPalette.h"

#include "app/BlankOptions.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "platform/CommandPrompt.h"
#include "platform/MoveNotice.h"
#include "platform/StatusTip.h"
#include "platform/StringTable.h"
#include "tools/DrawingOptionDialogs.h"
#include "tools/SelectionDialogs.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CToolsDlgBase, TStackedDialog)
IMPLEMENT_DYNAMIC(CToolsDlgBaseAC, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CToolsADlg, CToolsDlgBaseAC)
IMPLEMENT_DYNAMIC(CToolsCDlg, CToolsDlgBaseAC)
IMPLEMENT_DYNAMIC(CToolsMDlg, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CToolsJDlg, CToolsMDlg)
IMPLEMENT_DYNAMIC(CToolsZDlg, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CTools1XADlg, CToolsADlg)
IMPLEMENT_DYNAMIC(CTools1XCDlg, CToolsCDlg)
IMPLEMENT_DYNAMIC(CTools1XMDlg, CToolsMDlg)

namespace {

using F = CMainFrame;

// The palette button catalogue of the advanced-style palettes.
const QxToolButtonRow& Catalogue(UINT nControlId)
{
    // Each row holds control id, caption, picture cell, command, whether a pressed picture is set
    // from the row, tip string id, fallback tip text, the tools that keep the button pressed, and
    // the main frame's test that enables it. For example, 1487 shows cell 38, sends 33082 and
    // stays down while the current tool is 33081 or 33082. An empty tool list, as in 1470, means
    // UpdateButtons never shows the button pressed.
    static const std::vector<QxToolButtonRow> rows = {
        {1449, "sel sha", 0, 32882, true, 684, "Select/move objects", {32882, 32894, 32916, 32917}, &F::CanSelectObjects},
        {1460, "pt", 1, 32881, true, 685, "Select/move points", {625, 626, 627, 628, 32881, 32895, 32914, 32915},
         &F::CanSelectPoints},
        {1461, "imp", 3, 32979, false, 690, "Import  image, vector graphic, SWF, video, animated gif, 3D model",
         {635, 32978, 32979}, &F::CanImport},
        {1465, "tex", 18, 136, false, 682, "Add regular or dynamic  text", {136, 33063}, &F::CanAddText},
        {1531, "com", 60, 33233, false, 799, "Components: Media player, Slide show, etc. -- click and drag mouse",
         {792, 793, 794, 795}, &F::CanAddComponent},
        {1486, "libs", 37, 33117, false, 708, "Libraries: Text effects templates, Clip art, Buttons",
         {32951, 33066, 33085}, &F::CanInsertFromLibrary},
        {1487, "mc", 38, 33082, false, 709, "Create empty movie clip or convert selected objects to a movie clip",
         {33081, 33082}, &F::CanAddMovieClip},
        {1912, "bu", 40, 33221, false, 962, "Create empty button or convert selected objects to a button",
         {33221, 33222}, &F::CanAddButton},
        {1463, "lin", 31, 32784, true, 696, "Draw line point by point -- double-click on last point", {32784},
         &F::CanDrawLine},
        {1462, "cir", 11, 287, false, 680, "Standard shapes -- click and drag mouse to size",
         {287, 945, 946, 32775, 32779, 32780, 32997}, &F::CanDrawPrimitive},
        {1471, "boo", 12, 32781, false, 681, "Draw point by point -- double-click on last point", {32781, 32783},
         &F::CanDrawPointByPoint},
        {1466, "free", 14, 640, false, 695, "Draw like you would with a pencil", {640, 641}, &F::CanDrawFreehand},
        {1467, "add", 20, 32904, true, 693, "Add point to shape boundary", {32904}, &F::CanAddPoint},
        {1472, "del", 21, 32786, true, 692, "Delete point on a shape boundary", {32786}, &F::CanDeletePoint},
        {1469, "cur", 32, 32788, true, 694, "Add curve to shape boundary", {32788}, &F::CanAddCurve},
        {1468, "tra", 24, 4147, false, 679, "Transforms: Scale, Rotate, Flip, Slant, Squish, Perspective",
         {146, 4147, 4148, 32811, 32812, 32840, 32878}, &F::CanTransform},
        {1936, "eff", 54, 731, false, 988, "Effects: Motion script, Fade/size, Spin/rotate, 3D, Filters, Drop shadow",
         {637, 730, 731, 32981}, &F::CanApplyEffect},
        {1470, "pai", 84, 113, false, 691, "Fill with solid color, gradient, or image", {}, &F::CanFill},
        {30182, "jq", 75, 33320, false, 21195,
         "jQuery Mobile Widgets: Toolbar, Container, ListView, Button, Checkbox, Radiobox, Textinput",
         {33311, 33320, 33321, 33322, 33323, 33324, 33325}, &F::CanAddJQueryWidget},
    };
    for (const QxToolButtonRow& row : rows)
        if (row.nControlId == nControlId)
            return row;
    // An id without a row gets this shared empty row, so the returned reference is valid for any
    // id. Both tables are static, so the reference outlives the call.
    static const QxToolButtonRow none{0, "", 0, 0, false, 0, "", {}, nullptr};
    return none;
}

// A catalogue row as the HTML5 palettes have it.
QxToolButtonRow Html5Row(UINT nControlId, bool bJQuery)
{
    // Works on a copy: the catalogue row is shared with the advanced palettes and must keep their
    // texts and commands.
    QxToolButtonRow row = Catalogue(nControlId);
    // Just these three buttons differ; any other id keeps its catalogue row unchanged.
    switch (nControlId) {
    case 1461:
        row.nTipId = 21101;
        row.pszTip = "Add  image";
        break;
    case 1531:
        row.nTipId = 21205;
        row.pszTip = "Html5 Components: Slide Show, Video, Div with custom Html5";
        row.pressedWhile = {6084, 6229, 33233};
        break;
    case 1936:
        row.nCell = 63;
        row.nCommand = 33306;
        row.nTipId = 21189;
        row.pszTip = "Effects: CSS3 animation, Motion scripts, Spin/Rotate, Fade/Size, Drop shadow";
        // The jQuery palette leaves tools 637 and 730 out, so its effects button does not stay
        // pressed for them.
        row.pressedWhile = bJQuery ? std::vector<UINT>{731, 32981, 33306, 33333}
                                   : std::vector<UINT>{637, 730, 731, 32981, 33306, 33333};
        break;
    default: break;
    }
    return row;
}

// The basic palette's buttons.
const std::vector<QxToolButtonRow>& BasicRows()
{
    // The order matters: CToolsZDlg pairs these rows with its button members by index, so a row
    // added, removed or moved here needs the same change there.
    static const std::vector<QxToolButtonRow> rows = {
        {1506, "sel", 0, 32882, true, 710, "Select\\Move Objects", {32882, 32894, 32916, 32917}, &F::CanSelectObjects},
        {1520, "lib", 7, 727, true, 708, "Libraries: Text effects templates, Clip art, Buttons", {},
         &F::CanInsertFromLibrary},
        {1512, "tex", 4, 136, true, 711, "Add Text", {136}, &F::CanAddText},
        {1508, "img", 1, 32979, true, 712, "Add an Image", {32979}, &F::CanImport},
        {1510, "oval", 3, 32779, true, 714, "Draw an Ellipse", {32779}, &F::CanDrawPrimitive},
        {1509, "rect", 2, 32775, true, 713, "Draw a Rectangle", {32775}, &F::CanDrawPrimitive},
        {1514, "eff", 6, 728, true, 729, "Effects: Motion scripts, Spin/Rotate, Fade/Size, Drop shadow", {}, nullptr},
        {1513, "tra", 5, 4147, true, 718, "Scale in Size", {4147}, &F::CanTransform},
        {1511, "pai", 8, 113, false, 691, "Fill with solid color, gradient, or image", {}, &F::CanFill},
    };
    return rows;
}

// The templates, in template units: caption and size, the buttons' size,
// the left and right columns (each button's top), the separator lines and
// the option-page placeholder (empty where the template has none).
struct PaletteLayout
{
    // The defaults describe the small two-column advanced template 4319; the other templates
    // override what differs. A negative xRight means there is no right column.
    const char* pszCaption = "Tools";
    int cx = 35, cy = 183;              // the dialog
    int nButtonWidth = 16, nButtonHeight = 14;
    int xLeft = 1, xRight = 18;
    std::vector<std::pair<UINT, int>> left, right;
    std::vector<int> lines;
    CRect placeholder;                  // left, top, right, bottom
};

PaletteLayout LayoutOf(UINT nTemplate)
{
    PaletteLayout l;
    // Stacks the ids from nFirst downwards, nStep units apart. With 18 ids, first 0 and step 14,
    // the last button starts at 17 * 14 = 238 and ends at 252, the height of template 4876.
    auto column = [](std::initializer_list<UINT> ids, int nFirst, int nStep) {
        std::vector<std::pair<UINT, int>> v;
        int y = nFirst;
        for (UINT id : ids) {
            v.push_back({id, y});
            y += nStep;
        }
        return v;
    };
    // Puts each pair on the next top, first id left and second id right. The tops are walked
    // without an end check, so there must be at least as many tops as pairs.
    auto rows = [&](std::initializer_list<int> tops, std::initializer_list<std::pair<UINT, UINT>> pairs) {
        auto t = tops.begin();
        for (const auto& [a, b] : pairs) {
            l.left.push_back({a, *t});
            l.right.push_back({b, *t});
            ++t;
        }
    };
    // The small two-column templates have 16-unit buttons at 1 and 18, the
    // large ones 18-unit buttons at 0 and 18, the one-column ones one
    // column of 18-unit buttons at 0.
    auto large = [&](int cx, int cy) {
        // The buttons touch here: the left one covers 0 to 18 and the right one 18 to 36, the full
        // width. In the small templates they cover 1 to 17 and 18 to 34 of 35.
        l.cx = cx;
        l.cy = cy;
        l.nButtonWidth = 18;
        l.xLeft = 0;
    };
    auto oneColumn = [&](int cy) {
        // Takes the 18-unit buttons and left edge 0 from large, then switches the right column
        // off.
        large(18, cy);
        l.xRight = -1;
    };
    // The button pairs are kept apart from the tops because the small and the large template of a
    // kind share them and differ in spacing. An id listed here appears only if the palette's
    // constructor has bound it.
    const std::initializer_list<std::pair<UINT, UINT>> advanced = {
        {1449, 1460}, {1465, 1461}, {1531, 1486}, {1487, 1912}, {1463, 1462},
        {1471, 1466}, {1467, 1472}, {1469, 1470}, {1468, 1936}};
    const std::initializer_list<std::pair<UINT, UINT>> html5 = {{1449, 1460}, {1465, 1461}, {1531, 1912},
                                                                {1463, 1462}, {1471, 1466}, {1467, 1472},
                                                                {1469, 1470}, {1468, 1936}};
    const std::initializer_list<std::pair<UINT, UINT>> jquery = {{1449, 1460}, {1465, 1461}, {1531, 30182},
                                                                 {1463, 1462}, {1471, 1466}, {1467, 1472},
                                                                 {1469, 1470}, {1468, 1936}};
    switch (nTemplate) {
    case 4319:
        // Rows are 14 units apart, with a wider gap around each separator: the second row ends at
        // 15 + 14 = 29, the line lies at 30 and the third row starts at 32. The last row ends at
        // 133, just above the option pages' place at 134.
        rows({1, 15, 32, 46, 60, 74, 91, 105, 119}, advanced);
        l.lines = {30, 89};
        l.placeholder = CRect(0, 134, 35, 181);
        break;
    case 4851:
        large(36, 183);
        rows({0, 14, 32, 46, 60, 74, 92, 106, 120}, advanced);
        l.lines = {30, 90};
        l.placeholder = CRect(1, 135, 36, 182);
        break;
    case 4876:
        oneColumn(252);
        l.left = column({1449, 1460, 1465, 1461, 1531, 1486, 1487, 1912, 1463, 1462, 1471, 1466, 1472, 1467, 1469,
                         1470, 1468, 1936},
                        0, 14);
        l.placeholder = CRect(3, 226, 16, 230);
        break;
    case 4775:
        l.cy = 169;
        rows({1, 15, 32, 46, 60, 77, 91, 105}, html5);
        l.lines = {30, 75};
        l.placeholder = CRect(0, 120, 35, 167);
        break;
    case 4861:
        large(36, 169);
        rows({0, 14, 32, 46, 60, 78, 92, 106}, html5);
        l.lines = {30, 76};
        l.placeholder = CRect(1, 121, 36, 168);
        break;
    case 4877:
        oneColumn(224);
        l.left = column({1449, 1460, 1465, 1461, 1531, 1912, 1463, 1462, 1471, 1466, 1467, 1472, 1469, 1470, 1468,
                         1936},
                        0, 14);
        l.placeholder = CRect(3, 204, 16, 208);
        break;
    case 4824:
        // The jQuery templates have no placeholder: the last row ends at 105 + 14 = 119 and the
        // dialog at 120, so BuildControls creates no place for option pages.
        l.cy = 120;
        rows({1, 15, 32, 46, 60, 77, 91, 105}, jquery);
        l.lines = {30, 75};
        break;
    case 4860:
        large(36, 121);
        rows({0, 14, 32, 46, 60, 79, 93, 107}, jquery);
        l.lines = {30, 76};
        break;
    case 4878:
        oneColumn(224);
        l.left = column({1449, 1460, 1465, 1461, 1531, 30182, 1463, 1462, 1471, 1466, 1467, 1472, 1469, 1470, 1468,
                         1936},
                        0, 14);
        break;
    // An unknown template id gets the basic palette's layout: one column of nine buttons, 19 units
    // apart from top 1, the last ending at 153 + 17 = 170 of 172.
    case 4360:
    default:
        l.pszCaption = "";
        l.cx = 22;
        l.cy = 172;
        l.nButtonWidth = 18;
        l.nButtonHeight = 17;
        l.xLeft = 2;
        l.xRight = -1;
        l.left = column({1506, 1520, 1512, 1508, 1510, 1509, 1514, 1513, 1511}, 1, 19);
        break;
    }
    return l;
}

// The tip comes from the string table, or from the row's own text when the string is missing or
// empty. Tip id 0 means no tip at all, and the row's text is then not used either.
CString TipText(const QxToolButtonRow& entry)
{
    CString tip;
    if (entry.nTipId == 0)
        return tip;
    if (!AfxLoadString(entry.nTipId, tip) || tip.IsEmpty())
        tip = entry.pszTip;
    return tip;
}

// The status text of a button: its command's prompt, else its tool tip.
CString StatusText(const QxToolButtonRow& entry, UINT nCommand)
{
    const CString status = AfxCommandStatusText(nCommand);
    return status.IsEmpty() ? TipText(entry) : status;
}

} // namespace

// The palettes share one stored position, kept in the application object, so a newly opened
// palette takes the place of the one before it. Size, stacking order and activation stay as they
// are; without an application object nothing moves.
void QxMovePaletteToSharedPlace(CDialog* pPalette)
{
    if (const CZivApp* pApp = QxGetZivApp())
        pPalette->SetWindowPos(nullptr, pApp->nXToolsDlg, pApp->nYToolsDlg, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stores the window frame's corner in screen coordinates, the same corner that
// QxMovePaletteToSharedPlace sets, so storing and restoring does not shift the palette.
void QxRememberPalettePlace(CDialog* pPalette)
{
    if (CZivApp* pApp = QxGetZivApp()) {
        CRect rc;
        pPalette->GetWindowRect(&rc);
        pApp->nXToolsDlg = rc.left;
        pApp->nYToolsDlg = rc.top;
    }
}

// Returns the palette that carries the option pages, or null. The first of the three with a window
// decides: if it has no option pages the answer is null and the later ones are not tried. The
// jQuery and basic palettes are not looked at.
CToolsDlgBase* QxOptionPagesPalette(CMainFrame* pFrame)
{
    if (!pFrame)
        return nullptr;
    for (CToolsDlgBase* pPalette : {pFrame->m_pToolsA, pFrame->m_pToolsC, pFrame->m_pToolsM})
        if (pPalette && pPalette->GetSafeHwnd())
            return pPalette->HasOptionPages() ? pPalette : nullptr;
    return nullptr;
}

// Does nothing when no open palette has option pages, so callers need not check first.
void QxShowPaletteOptionPage(CMainFrame* pFrame, UINT nPageId)
{
    if (CToolsDlgBase* pPalette = QxOptionPagesPalette(pFrame))
        pPalette->ShowPage(nPageId);
}

void QxShowPaletteScope(CMainFrame* pFrame, UINT nScopeCommand)
{
    if (CToolsDlgBase* pPalette = QxOptionPagesPalette(pFrame))
        pPalette->SetSelectionScope(nScopeCommand);
}

// Passes the press on to every open palette among these four, not just to the first one found; the
// basic palette is left out.
void QxPressPaletteImportButton(CMainFrame* pFrame)
{
    if (!pFrame)
        return;
    for (CToolsDlgBase* pPalette : {pFrame->m_pToolsA, pFrame->m_pToolsC, pFrame->m_pToolsM, pFrame->m_pToolsJ})
        if (pPalette && pPalette->GetSafeHwnd())
            pPalette->PressImportButton();
}

// Makes the import button show the kind of import chosen last. Command 32978, for example, gives
// cell 4: the pressed picture changes first, then the normal picture and the button's command, so
// that the next click repeats this import.
void QxShowImportOnPalette(CMainFrame* pFrame, UINT nCommand)
{
    constexpr UINT kImportsButton = 1461;
    static const struct
    {
        UINT nCommand;
        int nCell;
    } kCells[] = {{32979, 3}, {32978, 4}, {635, 5}, {33195, 6}, {6176, 71}, {6177, 72}};
    // A command that is not in the table leaves the button as it is.
    const auto cell = std::find_if(std::begin(kCells), std::end(kCells),
                                   [nCommand](const auto& c) { return c.nCommand == nCommand; });
    if (!pFrame || cell == std::end(kCells))
        return;
    const std::initializer_list<CToolsDlgBase*> palettes = {pFrame->m_pToolsA, pFrame->m_pToolsC};
    // The pressed picture needs its own step: row 1461 has the pressed picture flag off, so
    // SetButtonImage below does not touch it.
    for (CToolsDlgBase* pPalette : palettes)
        if (pPalette && pPalette->GetSafeHwnd()) {
            pPalette->SetButtonPressedImage(kImportsButton, cell->nCell);
            break;
        }
    // A palette whose button already carries the command is passed over, which spares setting the
    // same picture and status text again.
    for (CToolsDlgBase* pPalette : palettes)
        if (pPalette && pPalette->GetSafeHwnd() && pPalette->GetButtonCommand(kImportsButton) != nCommand) {
            pPalette->SetButtonImage(kImportsButton, cell->nCell, nCommand);
            break;
        }
}

// ---------------------------------------------------------------------------
// CToolsDlgBase

CToolsDlgBase::CToolsDlgBase(UINT nIDTemplate, CMainFrame* pMainFrame)
    : TStackedDialog(kPagePlaceholder, nIDTemplate, nullptr), m_pMainFrame(pMainFrame)
{
    // Without a main frame the small 18-pixel cells are used; LoadPictures picks the picture strip
    // by this size.
    m_nCellSize = pMainFrame ? pMainFrame->m_nToolButtonSize : 18;
    MapMessage(WM_MOVE, &CToolsDlgBase::OnMoveMessage);
}

CToolsDlgBase::~CToolsDlgBase() = default;

// Icon size 1 means large icons. The column setting counts only with them, where 0 means a single
// column: Html5 with size 1 and columns 0 gives 4877, but with size 0 it gives 4775 whatever the
// columns. The basic palette ignores both settings, and Cartoon shares the advanced templates.
UINT CToolsDlgBase::TemplateFor(QxPaletteKind kind, int nIconSize, int nIconColumns)
{
    const bool bLarge = nIconSize == 1;
    const bool bOneColumn = bLarge && nIconColumns == 0;
    switch (kind) {
    case QxPaletteKind::Basic: return 4360;
    case QxPaletteKind::Html5: return !bLarge ? 4775 : (bOneColumn ? 4877 : 4861);
    case QxPaletteKind::JQuery: return !bLarge ? 4824 : (bOneColumn ? 4878 : 4860);
    case QxPaletteKind::Advanced:
    case QxPaletteKind::Cartoon:
    default: return !bLarge ? 4319 : (bOneColumn ? 4876 : 4851);
    }
}

// Gives 26 only for a palette other than the basic one with icon size 1, and 18 otherwise. It must
// agree with TemplateFor on what counts as large, or pictures and buttons would not fit each
// other.
int CToolsDlgBase::CellSizeFor(QxPaletteKind kind, int nIconSize)
{
    return kind == QxPaletteKind::Basic || nIconSize != 1 ? 18 : 26;
}

// Finds the family (objects, points or bones) that the command belongs to and returns that
// family's command for the scope. Any command of a family finds it: 32894 leads to the objects row
// just as 32882 does. The result is 0 for a command outside the three rows, which UpdateButtons
// takes to mean that the scope does not matter.
UINT CToolsDlgBase::ScopeCommand(UINT nFirstCommand, int nScope)
{
    static const UINT objects[4] = {32882, 32894, 32916, 32917};
    static const UINT points[4] = {32881, 32895, 32915, 32914};
    static const UINT bones[4] = {625, 626, 627, 628};
    for (const auto* pRow : {&objects, &points, &bones})
        if (std::find(std::begin(*pRow), std::end(*pRow), nFirstCommand) != std::end(*pRow))
            return QxScopeCommand(*pRow, nScope);
    return 0;
}

// Must be called before the dialog window is created, because BuildControls creates only bound
// buttons. The button is kept by pointer, so it has to live as long as the palette; the callers
// here pass members.
void CToolsDlgBase::Bind(CToolbarBtn& button, const QxToolButtonRow& entry)
{
    m_bindings.push_back({&button, entry});
}

// Returns null for a button this kind of palette does not have, such as 1486 on the HTML5
// palettes. A button that is returned may still be without a window.
CToolbarBtn* CToolsDlgBase::GetButton(UINT nControlId) const
{
    for (const Binding& b : m_bindings)
        if (b.entry.nControlId == nControlId)
            return b.pButton;
    return nullptr;
}

// The ids come in the order of the Bind calls, which is not the order on the screen.
std::vector<UINT> CToolsDlgBase::GetButtonIds() const
{
    std::vector<UINT> ids;
    for (const Binding& b : m_bindings)
        ids.push_back(b.entry.nControlId);
    return ids;
}

// Returns 0 when the palette has no such button.
UINT CToolsDlgBase::GetButtonCommand(UINT nControlId) const
{
    const CToolbarBtn* pButton = GetButton(nControlId);
    return pButton ? pButton->GetCommand() : 0;
}

// Gives a button another picture and command while it runs. The bound row is not changed, so a
// later LoadPictures would bring back the original cell and command. Returns FALSE when the button
// is not bound, has no window or refuses the picture.
BOOL CToolsDlgBase::SetButtonImage(UINT nControlId, int nCell, UINT nCommand)
{
    for (const Binding& b : m_bindings) {
        if (b.entry.nControlId != nControlId || !b.pButton->GetSafeHwnd())
            continue;
        if (!b.pButton->SetImage(&m_bmpNormal, nCell, GetPictureCellSize(), nCommand))
            return FALSE;
        // Without the flag the pressed picture stays as it was and has to be set through
        // SetButtonPressedImage.
        if (b.entry.bPressedPicture)
            b.pButton->SetPressedImage(&m_bmpPressed, nCell, GetPictureCellSize());
        // The status text follows the new command. If that command has no prompt, the row's tip
        // text is used; the button's tool tip stays the same.
        QxSetStatusTip(b.pButton, StatusText(b.entry, nCommand));
        return TRUE;
    }
    return FALSE;
}

BOOL CToolsDlgBase::SetButtonPressedImage(UINT nControlId, int nCell)
{
    CToolbarBtn* pButton = GetButton(nControlId);
    return pButton && pButton->GetSafeHwnd() ? pButton->SetPressedImage(&m_bmpPressed, nCell, GetPictureCellSize())
                                             : FALSE;
}

// Releases all the other buttons, so an id the palette does not have leaves none pressed. The next
// UpdateButtons sets the states from the current tool again.
void CToolsDlgBase::PressOnly(UINT nControlId)
{
    for (const Binding& b : m_bindings)
        b.pButton->SetPressed(b.entry.nControlId == nControlId);
}

void CToolsDlgBase::BuildControls()
{
    // The template, in template units and in its order: the buttons row by
    // row, the separators, the option pages' placeholder and the hidden
    // default button. The dialog font scaler lays it out again for the
    // palette's font scale when the palette is initialised.
    const PaletteLayout layout = LayoutOf(m_nIDTemplate);
    SetTemplateFont(kTemplateFace, 8);
    SetTemplate(layout.pszCaption, layout.cx, layout.cy, WS_POPUP | WS_CAPTION);
    auto bindingOf = [this](UINT nId) -> const Binding* {
        for (const Binding& b : m_bindings)
            if (b.entry.nControlId == nId)
                return &b;
        return nullptr;
    };
    auto place = [&](UINT nId, int x, int y) {
        const Binding* pBinding = bindingOf(nId);
        // The layout can name a button that this palette has not bound; its place then stays
        // empty.
        if (!pBinding)
            return;
        // The button is created in pixels, so the rectangle is mapped first, while AddTemplateItem
        // below gets the same place in unmapped template units.
        CRect rc(x, y, x + layout.nButtonWidth, y + layout.nButtonHeight);
        MapDialogRect(&rc);
        pBinding->pButton->Create(pBinding->entry.pszCaption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, nId);
        AddTemplateItem(nId, x, y, layout.nButtonWidth, layout.nButtonHeight);
        pBinding->pButton->SetTip(TipText(pBinding->entry));
        QxSetStatusTip(pBinding->pButton, StatusText(pBinding->entry, pBinding->entry.nCommand));
    };
    // Row by row, left before right, as the template lists them.
    for (size_t i = 0; i < layout.left.size(); ++i) {
        place(layout.left[i].first, layout.xLeft, layout.left[i].second);
        // The right list can be shorter than the left one or empty, so the index is checked before
        // it is used.
        if (i < layout.right.size() && layout.xRight >= 0)
            place(layout.right[i].first, layout.xRight, layout.right[i].second);
    }
    for (int y : layout.lines)
        AddStatic("", IDC_STATIC, 1, y, layout.cx - 2, 1, SS_GRAYRECT);
    // The placeholder only marks where the option pages go, so it is created hidden and disabled.
    if (!layout.placeholder.IsRectEmpty()) {
        CStatic* pPlace = AddStatic("", kPagePlaceholder, layout.placeholder.left, layout.placeholder.top,
                                    layout.placeholder.Width(), layout.placeholder.Height(), SS_LEFT | WS_DISABLED);
        pPlace->ShowWindow(SW_HIDE);
    }
    CButton* pDefault = AddButton("Button1", kHiddenDefaultButton, 0, 0, 1, 1, BS_DEFPUSHBUTTON);
    pDefault->ShowWindow(SW_HIDE);
}

void CToolsDlgBase::LoadPictures()
{
    const UINT nStrip =
        GetKind() == QxPaletteKind::Basic ? kBasicStrip : (m_nCellSize == 26 ? kLargeStrip : kSmallStrip);
    // The same strip is loaded twice because the two copies get different backgrounds: the button
    // face colour for the normal pictures and the main frame's stored colour for the pressed ones.
    if (m_bmpNormal.LoadBitmap(nStrip) && m_bmpPressed.LoadBitmap(nStrip) && m_pMainFrame) {
        m_pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpNormal, 0);
        m_pMainFrame->SetBitmapBackgroundToStoredColor(&m_bmpPressed, 0);
    }
    // Besides the picture, SetImage gives each button its command, so the buttons must have their
    // windows before this runs. A button without a window is skipped.
    for (const Binding& b : m_bindings) {
        if (!b.pButton->GetSafeHwnd())
            continue;
        b.pButton->SetImage(&m_bmpNormal, b.entry.nCell, GetPictureCellSize(), b.entry.nCommand);
        if (b.entry.bPressedPicture)
            b.pButton->SetPressedImage(&m_bmpPressed, b.entry.nCell, GetPictureCellSize());
    }
}

BOOL CToolsDlgBase::OnInitDialog()
{
    TStackedDialog::OnInitDialog();
    // The palette's font and layout follow the icon size and spacing
    // preferences; the basic palette keeps its template's own.
    if (UsesDpiScaling()) {
        const CZivApp* pApp = QxGetZivApp();
        // Without an application object a font scale of 130 is used. FitButtons has to follow,
        // since it measures the buttons where the scaling has put them.
        m_dpi.Attach(AfxGetResourceHandle(), this, m_nIDTemplate, pApp ? pApp->m_fPaletteFontScale : 130.0);
        FitButtons();
    }
    // The main window's keys and accelerators work on the palette too.
    CMainFrame::PassKeysToMainFrame(this);
    if (HasOptionPages()) {
        // All four pages are added at the start, which lets the swatch and scope setters reach a
        // page that is not on show; the selection page is shown first.
        for (UINT nPage : {kShapeOptionsPage, kLineOptionsPage, kSelectionPage, kBlankPage})
            AddPage(nPage);
        ShowPage(kSelectionPage);
    }
    // The stored place is applied before m_bInitialized is set. OnMove ignores moves until then,
    // so the moves made while the window is being set up cannot overwrite the stored place.
    QxMovePaletteToSharedPlace(this);
    QxTellMoves(this);
    m_bInitialized = TRUE;
    LoadPictures();
    // The status texts of the buttons show in the main window's status bar.
    QxForwardStatusTips(this, m_pMainFrame);
    // Has to come after LoadPictures: the enabled state depends on each button's command, which is
    // set together with its picture.
    UpdateButtons();
    return TRUE;
}

void CToolsDlgBase::FitButtons()
{
    // A button whose template edge is the palette's own can end a pixel
    // past it once both are rounded to the scaled units: the palette grows
    // by that much rather than cut the button.
    CRect client;
    GetClientRect(&client);
    // Starting from the client area's own edges means the palette can grow here but never shrink.
    int nRight = client.right, nBottom = client.bottom;
    for (const Binding& b : m_bindings) {
        if (!b.pButton->GetSafeHwnd())
            continue;
        CRect rc;
        b.pButton->GetWindowRect(&rc);
        ScreenToClient(&rc);
        nRight = std::max(nRight, static_cast<int>(rc.right));
        nBottom = std::max(nBottom, static_cast<int>(rc.bottom));
    }
    if (nRight == client.right && nBottom == client.bottom)
        return;
    CRect window;
    GetWindowRect(&window);
    // The overhang measured inside the client area is added to the outer size: if the client area
    // ends at 54 and a button at 55, the window becomes one pixel wider. Position, stacking order
    // and activation are kept.
    SetWindowPos(nullptr, 0, 0, window.Width() + nRight - client.right, window.Height() + nBottom - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns a newly allocated page, or null for an id that is not one of the four.
TStackedPage* CToolsDlgBase::CreatePage(UINT nPageId)
{
    switch (nPageId) {
    case kShapeOptionsPage: return new CDrawShapeOptionDlg(m_pMainFrame, this);
    case kLineOptionsPage: return new CDrawLineOptionDlg(m_pMainFrame, this);
    case kSelectionPage: return new CSelectionOptions(m_pMainFrame, this);
    case kBlankPage: return new CBlankOptions(this);
    default: return nullptr;
    }
}

void CToolsDlgBase::OnPageChanged(UINT nPageId, BOOL bShown)
{
    if (HasOptionPages())
        OnPageActivated(nPageId, bShown);
}

// Shape index 0 and shape index 1 both become 0, and 3 becomes 2; the lower bound keeps the result
// from going below 0.
int CToolsDlgBase::LinePageIndexOfWidth(int nThickness, float fFactor)
{
    // The line page's list is the shape page's without its "0": one entry
    // less, and no border stands on the first entry rather than on none.
    return std::max(QxShapeIndexOfWidth(nThickness, fFactor), 1) - 1;
}

void CToolsDlgBase::OnPageActivated(UINT nPageId, BOOL /*bShown*/)
{
    // The page shows the drawing defaults, whether it comes or goes.
    auto* pPage = nPageId == kShapeOptionsPage || nPageId == kLineOptionsPage
                      ? dynamic_cast<CDrawOptionPage*>(GetPage(nPageId))
                      : nullptr;
    // The selection and blank pages show no drawing defaults and end here, as does a page that
    // does not exist.
    if (!pPage)
        return;
    // The line page's width is set after the general defaults, with an index counted for its own
    // shorter list.
    pPage->ShowDefaults();
    if (nPageId == kLineOptionsPage && m_pMainFrame)
        pPage->ShowWidthIndex(LinePageIndexOfWidth(m_pMainFrame->m_nBorderWidth, m_pMainFrame->m_fBorderWidthScale));
}

// The scope is set only when the page shows a different one, so repeated calls with the same
// command change nothing.
void CToolsDlgBase::SetSelectionScope(UINT nScopeCommand)
{
    if (!HasOptionPages())
        return;
    if (auto* pPage = dynamic_cast<CSelectionOptions*>(GetPage(kSelectionPage)))
        if (pPage->GetScopeCommand() != nScopeCommand)
            pPage->SetScope(nScopeCommand);
}

// Colour and transparency are both set before the one redraw. Without option pages, or without the
// line page, the call does nothing; SetFillColorSwatch does the same for the shape page.
void CToolsDlgBase::SetLineColorSwatch(COLORREF crColor, int nTransparency)
{
    if (!HasOptionPages())
        return;
    if (auto* pPage = dynamic_cast<CDrawLineOptionDlg*>(GetPage(kLineOptionsPage))) {
        pPage->GetLineSwatch().SetColor(crColor);
        pPage->GetLineSwatch().SetTransparency(nTransparency);
        pPage->GetLineSwatch().Invalidate();
    }
}

void CToolsDlgBase::SetFillColorSwatch(COLORREF crColor, int nTransparency)
{
    if (!HasOptionPages())
        return;
    if (auto* pPage = dynamic_cast<CDrawShapeOptionDlg*>(GetPage(kShapeOptionsPage))) {
        pPage->GetFillSwatch().SetColor(crColor);
        pPage->GetFillSwatch().SetTransparency(nTransparency);
        pPage->GetFillSwatch().Invalidate();
    }
}

// Brings the buttons in line with the main frame. It reads the frame's state afresh each time and
// keeps none of its own, so it can be called as often as needed.
void CToolsDlgBase::UpdateButtons()
{
    if (!m_pMainFrame)
        return;
    const UINT nTool = static_cast<UINT>(m_pMainFrame->m_nCurrentTool);
    for (const Binding& b : m_bindings) {
        CToolbarBtn* pButton = b.pButton;
        if (!pButton->GetSafeHwnd())
            continue;
        // A row without a test, such as the basic palette's effects button 1514, is always
        // enabled: the command check below is skipped for it as well.
        BOOL bEnable = b.entry.pfnEnabled ? (m_pMainFrame->*b.entry.pfnEnabled)() : TRUE;
        // A button stays grey while nothing it offers can run: its command
        // (that of the current scope for the select buttons) and, for a
        // drawer button, the commands of its drawer.
        if (bEnable && b.entry.pfnEnabled) {
            UINT nCommand = pButton->GetCommand();
            // A select button is judged by the command of the current scope, which need not be the
            // one it carries. For other buttons ScopeCommand gives 0 and their own command stands.
            if (const UINT nScoped = ScopeCommand(nCommand, m_pMainFrame->m_nSelectionScope))
                nCommand = nScoped;
            BOOL bRuns = QxIsCommandEnabled(m_pMainFrame, nCommand);
            // A drawer button stays usable as long as one command in its drawer can run, even when
            // its own cannot. The HTML5 and jQuery palettes have drawer contents of their own,
            // hence the flag.
            if (!bRuns && pButton->HasDrawer())
                for (UINT nID : CMainFrame::DrawerCommandsOf(b.entry.nControlId, GetKind() == QxPaletteKind::Html5 ||
                                                                                    GetKind() == QxPaletteKind::JQuery))
                    bRuns = bRuns || QxIsCommandEnabled(m_pMainFrame, nID);
            bEnable = bRuns;
        }
        // Both sides are reduced to true or false before they are compared, because a BOOL may
        // hold any nonzero value; EnableWindow is called only on a real change.
        if ((pButton->IsWindowEnabled() != FALSE) != (bEnable != FALSE))
            pButton->EnableWindow(bEnable);
        const auto& pressed = b.entry.pressedWhile;
        // Several tools can hold one button down: 1471 is pressed for tool 32781 as well as for
        // 32783.
        pButton->SetPressed(std::find(pressed.begin(), pressed.end(), nTool) != pressed.end());
    }
}

BOOL CToolsDlgBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons post their commands to the main window themselves; their
    // notifications need nothing here.
    if (lParam != 0 && GetButton(LOWORD(wParam)))
        return TRUE;
    // Menu and accelerator commands, whose lParam is 0, and notifications from controls that are
    // not palette buttons go on to the base class.
    return TStackedDialog::OnCommand(wParam, lParam);
}

void CToolsDlgBase::OnMove(int /*x*/, int /*y*/)
{
    // The message gives the client area's corner; what is stored is the
    // frame's corner (the client's less the caption), taken from the window
    // itself so that the next palette opens exactly where this one stands
    // whatever the caption's height.
    if (m_bInitialized)
        QxRememberPalettePlace(this);
}

LRESULT CToolsDlgBase::OnMoveMessage(WPARAM, LPARAM lParam)
{
    // The coordinates are signed 16-bit values, negative on a screen left of or above the main
    // one: a low word of 65526 means -10.
    OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

void CToolsDlgBase::OnDestroy()
{
    // The fonts go back while the window still exists.
    m_dpi.Detach();
    TStackedDialog::OnDestroy();
}

void CToolsDlgBase::PostNcDestroy()
{
    TStackedDialog::PostNcDestroy();
    if (m_pMainFrame) {
        // Only a slot that still holds this palette is cleared, so a newer palette already stored
        // there is kept. Without this step the main frame would be left with a pointer to a
        // deleted object.
        CToolsDlgBase** slots[] = {&m_pMainFrame->m_pToolsZ, &m_pMainFrame->m_pToolsA, &m_pMainFrame->m_pToolsC,
                                   &m_pMainFrame->m_pToolsM, &m_pMainFrame->m_pToolsJ};
        for (CToolsDlgBase** pSlot : slots)
            if (*pSlot == this)
                *pSlot = nullptr;
    }
    // The palette must therefore be created with new, and nothing may touch its members after this
    // line.
    delete this;
}

// ---------------------------------------------------------------------------
// The palettes

CToolsDlgBaseAC::CToolsDlgBaseAC(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsDlgBase(nIDTemplate, pMainFrame)
{
    // The buttons common to the advanced and cartooning palettes. The points button 1460 is left
    // to the two subclasses because its row differs between them. The order here has no effect on
    // the screen, where LayoutOf decides the places.
    const std::pair<UINT, CToolbarBtn*> buttons[] = {
        {1449, &m_btnSelectShape}, {1461, &m_btnImports},    {1462, &m_btnPrimitive}, {1463, &m_btnLine},
        {1465, &m_btnAddText},     {1466, &m_btnFreehand},   {1467, &m_btnAddPoint},  {1468, &m_btnTransform},
        {1469, &m_btnAddCurve},    {1470, &m_btnPaintBucket}, {1471, &m_btnNSided},    {1472, &m_btnDelPoint},
        {1486, &m_btnLibraries},   {1487, &m_btnMakeSprite}, {1531, &m_btnComponent}, {1912, &m_btnMakeButton},
        {1936, &m_btnEffect}};
    for (const auto& [nId, pButton] : buttons)
        Bind(*pButton, Catalogue(nId));
}

CToolsADlg::CToolsADlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsDlgBaseAC(nIDTemplate, pMainFrame)
{
    Bind(m_btnSelectPoint, Catalogue(1460));
}

CToolsCDlg::CToolsCDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsDlgBaseAC(nIDTemplate, pMainFrame)
{
    // The cartooning palette's points button: a drawer of shape and bones
    // points, no pressed picture and no tip.
    QxToolButtonRow row = Catalogue(1460);
    row.bPressedPicture = false;
    // With tip id 0 TipText returns an empty string, so the button's status text can only be its
    // command's prompt.
    row.nTipId = 0;
    row.pszTip = "";
    Bind(m_btnSelectPoint, row);
}

CToolsMDlg::CToolsMDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsMDlg(nIDTemplate, pMainFrame, false) {}

// Shared by the HTML5 and jQuery palettes; the flag selects the jQuery form of the effects row and
// the one button in which the two differ.
CToolsMDlg::CToolsMDlg(UINT nIDTemplate, CMainFrame* pMainFrame, bool bJQuery)
    : CToolsDlgBase(nIDTemplate, pMainFrame)
{
    const std::pair<UINT, CToolbarBtn*> buttons[] = {
        {1460, &m_btnSelectPoint}, {1468, &m_btnTransform}, {1936, &m_btnEffect},     {1465, &m_btnAddText},
        {1449, &m_btnSelectShape}, {1531, &m_btnComponent}, {1470, &m_btnPaintBucket}, {1463, &m_btnLine},
        {1461, &m_btnImports},     {1466, &m_btnFreehand},  {1462, &m_btnPrimitive},  {1471, &m_btnNSided},
        {1467, &m_btnAddPoint},    {1472, &m_btnDelPoint},  {1469, &m_btnAddCurve}};
    for (const auto& [nId, pButton] : buttons)
        Bind(*pButton, Html5Row(nId, bJQuery));
    // The choice has to match LayoutOf: beside button 1531 the jQuery templates place 30182 and
    // the HTML5 ones 1912. An id bound but not laid out would never get a window.
    if (bJQuery)
        Bind(m_btnJQueryWidget, Html5Row(30182, true));
    else
        Bind(m_btnMakeButton, Html5Row(1912, false));
}

CToolsJDlg::CToolsJDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsMDlg(nIDTemplate, pMainFrame, true) {}

CToolsZDlg::CToolsZDlg(CMainFrame* pMainFrame) : CToolsDlgBase(4360, pMainFrame)
{
    // These stand in the order of BasicRows, from which each takes its row by index. The loop runs
    // over the rows, so this array must have at least as many entries.
    CToolbarBtn* buttons[] = {&m_btnSelect, &m_btnLibraries, &m_btnText,      &m_btnImage,         &m_btnOval,
                              &m_btnRect,   &m_btnEffects,   &m_btnTransform, &m_btnPaintBucket};
    const auto& rows = BasicRows();
    for (size_t i = 0; i < rows.size(); ++i)
        Bind(*buttons[i], rows[i]);
}
