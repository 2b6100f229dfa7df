#include "app/ToolPalette.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "platform/CommandPrompt.h"
#include "platform/StatusTip.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CToolsDlgBase, CDialog)
IMPLEMENT_DYNAMIC(CToolsZDlg, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CToolsADlg, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CTools1XADlg, CToolsADlg)
IMPLEMENT_DYNAMIC(CToolsCDlg, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CTools1XCDlg, CToolsCDlg)
IMPLEMENT_DYNAMIC(CToolsMDlg, CToolsDlgBase)
IMPLEMENT_DYNAMIC(CTools1XMDlg, CToolsMDlg)
IMPLEMENT_DYNAMIC(CToolsJDlg, CToolsDlgBase)

namespace {

using E = QxButtonEnabling;

// Picture strips: small cells of 18 pixels, large of 26, the basic
// palette's of 20.
constexpr UINT kSmallStrip = 145, kLargeStrip = 4853, kBasicStrip = 4384;

// The buttons that the advanced-style palettes share, by control id.
QxPaletteButton Catalogue(UINT nControlId)
{
    switch (nControlId) {
    case 1449: return {1449, 0, 32882, true, 684, "Select/move objects", {32882, 32894, 32916, 32917}, E::NotPlaying, 0, 0};
    case 1460: return {1460, 1, 32881, true, 685, "Select/move points", {625, 626, 627, 628, 32881, 32895, 32914, 32915}, E::NotPlaying, 0, 0};
    case 1461: return {1461, 3, 32979, false, 690, "Import  image, vector graphic, SWF, video, animated gif, 3D model", {635, 32978, 32979}, E::NotPlayingNorBones, 0, 0};
    case 1465: return {1465, 18, 136, false, 682, "Add regular or dynamic  text", {136, 33063}, E::NotPlayingNorBones, 0, 0};
    case 1531: return {1531, 60, 33233, false, 799, "Components: Media player, Slide show, etc. -- click and drag mouse", {792, 793, 794, 795}, E::NotPlayingNorBones, 0, 0};
    case 1486: return {1486, 37, 33117, false, 708, "Libraries: Text effects templates, Clip art, Buttons", {32951, 33066, 33085}, E::NotPlayingNorBones, 0, 0};
    case 1487: return {1487, 38, 33082, false, 709, "Create empty movie clip or convert selected objects to a movie clip", {33081, 33082}, E::NotPlayingNorBones, 0, 0};
    case 1912: return {1912, 40, 33221, false, 962, "Create empty button or convert selected objects to a button", {33221, 33222}, E::NotPlayingNorBones, 0, 0};
    case 1463: return {1463, 31, 32784, true, 696, "Draw line point by point -- double-click on last point", {32784}, E::NotPlaying, 0, 0};
    case 1462: return {1462, 11, 287, false, 680, "Standard shapes -- click and drag mouse to size", {287, 945, 946, 32775, 32779, 32780, 32997}, E::NotPlayingNorBones, 0, 0};
    case 1471: return {1471, 12, 32781, false, 681, "Draw point by point -- double-click on last point", {32781, 32783}, E::NotPlayingNorBones, 0, 0};
    case 1466: return {1466, 14, 640, false, 695, "Draw like you would with a pencil", {640, 641}, E::NotPlayingNorBones, 0, 0};
    case 1467: return {1467, 20, 32904, true, 693, "Add point to shape boundary", {32904}, E::NotPlaying, 0, 0};
    case 1472: return {1472, 21, 32786, true, 692, "Delete point on a shape boundary", {32786}, E::NotPlaying, 0, 0};
    case 1469: return {1469, 32, 32788, true, 694, "Add curve to shape boundary", {32788}, E::NotPlaying, 0, 0};
    case 1468: return {1468, 24, 4147, false, 679, "Transforms: Scale, Rotate, Flip, Slant, Squish, Perspective", {146, 4147, 4148, 32811, 32812, 32840, 32878}, E::NotPlaying, 0, 0};
    case 1936: return {1936, 54, 731, false, 988, "Effects: Motion script, Fade/size, Spin/rotate, 3D, Filters, Drop shadow", {637, 730, 731, 32981}, E::NotPlaying, 0, 0};
    case 1470: return {1470, 84, 113, false, 691, "Fill with solid color, gradient, or image", {}, E::NotPlaying, 0, 0};
    case 30182: return {30182, 75, 33320, false, 21195, "jQuery Mobile Widgets: Toolbar, Container, ListView, Button, Checkbox, Radiobox, Textinput", {33311, 33320, 33321, 33322, 33323, 33324, 33325}, E::NotPlayingNorBones, 0, 0};
    default: return {nControlId, 0, 0, false, 0, "", {}, E::NotPlaying, 0, 0};
    }
}

// A button of the catalogue as the HTML5 palettes have it.
QxPaletteButton Html5Variant(UINT nControlId, bool bJQuery)
{
    QxPaletteButton button = Catalogue(nControlId);
    switch (nControlId) {
    case 1461:
        button.nTipId = 21101;
        button.pszTip = "Add  image";
        break;
    case 1531:
        button.nTipId = 21205;
        button.pszTip = "Html5 Components: Slide Show, Video, Div with custom Html5";
        button.pressedWhile = {6084, 6229, 33233};
        break;
    case 1936:
        button.nCell = 63;
        button.nCommand = 33306;
        button.nTipId = 21189;
        button.pszTip = "Effects: CSS3 animation, Motion scripts, Spin/Rotate, Fade/Size, Drop shadow";
        button.pressedWhile = bJQuery ? std::vector<UINT>{731, 32981, 33306, 33333}
                                      : std::vector<UINT>{637, 730, 731, 32981, 33306, 33333};
        break;
    default:
        break;
    }
    return button;
}

// The two-column layouts: rows of (left, right) control ids at their top in
// template units.
struct Row
{
    int y;
    UINT left, right;
};

const std::vector<Row>& TwoColumnRows(QxPaletteKind kind, bool bLarge)
{
    static const std::vector<Row> advancedSmall = {{1, 1449, 1460},  {15, 1465, 1461}, {32, 1531, 1486},
                                                   {46, 1487, 1912}, {60, 1463, 1462}, {74, 1471, 1466},
                                                   {91, 1467, 1472}, {105, 1469, 1470}, {119, 1468, 1936}};
    static const std::vector<Row> advancedLarge = {{0, 1449, 1460},  {14, 1465, 1461}, {32, 1531, 1486},
                                                   {46, 1487, 1912}, {60, 1463, 1462}, {74, 1471, 1466},
                                                   {92, 1467, 1472}, {106, 1469, 1470}, {120, 1468, 1936}};
    static const std::vector<Row> html5Small = {{1, 1449, 1460},  {15, 1465, 1461}, {32, 1531, 1912},
                                                {46, 1463, 1462}, {60, 1471, 1466}, {77, 1467, 1472},
                                                {91, 1469, 1470}, {105, 1468, 1936}};
    static const std::vector<Row> html5Large = {{0, 1449, 1460},  {14, 1465, 1461}, {32, 1531, 1912},
                                                {46, 1463, 1462}, {60, 1471, 1466}, {78, 1467, 1472},
                                                {92, 1469, 1470}, {106, 1468, 1936}};
    static const std::vector<Row> jquerySmall = {{1, 1449, 1460},  {15, 1465, 1461}, {32, 1531, 30182},
                                                 {46, 1463, 1462}, {60, 1471, 1466}, {77, 1467, 1472},
                                                 {91, 1469, 1470}, {105, 1468, 1936}};
    static const std::vector<Row> jqueryLarge = {{0, 1449, 1460},  {14, 1465, 1461}, {32, 1531, 30182},
                                                 {46, 1463, 1462}, {60, 1471, 1466}, {79, 1467, 1472},
                                                 {93, 1469, 1470}, {107, 1468, 1936}};
    switch (kind) {
    case QxPaletteKind::Html5: return bLarge ? html5Large : html5Small;
    case QxPaletteKind::JQuery: return bLarge ? jqueryLarge : jquerySmall;
    default: return bLarge ? advancedLarge : advancedSmall;
    }
}

std::vector<UINT> OneColumnOrder(QxPaletteKind kind)
{
    switch (kind) {
    case QxPaletteKind::Html5:
        return {1449, 1460, 1465, 1461, 1531, 1912, 1463, 1462, 1471, 1466, 1467, 1472, 1469, 1470, 1468, 1936};
    case QxPaletteKind::JQuery:
        return {1449, 1460, 1465, 1461, 1531, 30182, 1463, 1462, 1471, 1466, 1467, 1472, 1469, 1470, 1468, 1936};
    default:
        return {1449, 1460, 1465, 1461, 1531, 1486, 1487, 1912, 1463,
                1462, 1471, 1466, 1472, 1467, 1469, 1470, 1468, 1936};
    }
}

bool IsOneColumnTemplate(UINT nTemplate)
{
    return nTemplate == 4876 || nTemplate == 4877 || nTemplate == 4878;
}

bool IsLargeTemplate(UINT nTemplate)
{
    return nTemplate == 4851 || nTemplate == 4861 || nTemplate == 4860 || IsOneColumnTemplate(nTemplate);
}

// The main window's operation that offers the group of a group button of
// a palette kind (pressed on its drawer mark or held), or null.
using GroupOperation = void (CMainFrame::*)();
GroupOperation GroupOperationOf(QxPaletteKind kind, UINT nControlId)
{
    const bool bAdvancedStyle = kind == QxPaletteKind::Advanced || kind == QxPaletteKind::Cartoon;
    switch (nControlId) {
    case 1460: return kind == QxPaletteKind::Cartoon ? &CMainFrame::OnPaletteSelectPointButton : nullptr;
    case 1461: return bAdvancedStyle ? &CMainFrame::OnPaletteImportsButton : nullptr;
    case 1487: return bAdvancedStyle ? &CMainFrame::OnPaletteMakeSpriteButton : nullptr;
    case 1486: return bAdvancedStyle ? &CMainFrame::OnPaletteLibrariesButton : nullptr;
    case 1912: return bAdvancedStyle || kind == QxPaletteKind::Html5 ? &CMainFrame::OnPaletteMakeButtonButton : nullptr;
    default: return nullptr;
    }
}

CString TipText(const QxPaletteButton& button)
{
    CString tip;
    if (!AfxLoadString(button.nTipId, tip) || tip.IsEmpty())
        tip = button.pszTip;
    return tip;
}

// The status text of a button: its command's prompt, else its tool tip.
CString ButtonStatusText(const QxPaletteButton& button, UINT nCommand)
{
    const CString status = AfxCommandStatusText(nCommand);
    return status.IsEmpty() ? TipText(button) : status;
}

} // namespace

void QxMovePaletteToSharedPlace(CDialog* pPalette)
{
    if (const CZivApp* pApp = QxGetZivApp())
        pPalette->SetWindowPos(nullptr, pApp->nXToolsDlg, pApp->nYToolsDlg, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QxRememberPalettePlace(CDialog* pPalette)
{
    if (CZivApp* pApp = QxGetZivApp()) {
        CRect rc;
        pPalette->GetWindowRect(&rc);
        pApp->nXToolsDlg = rc.left;
        pApp->nYToolsDlg = rc.top;
    }
}

CToolsDlgBase::CToolsDlgBase(UINT nIDTemplate, CMainFrame* pMainFrame, QxPaletteKind kind)
    : CDialog(nIDTemplate, pMainFrame), m_pMainFrame(pMainFrame), m_kind(kind)
{
    m_nCellSize = pMainFrame ? pMainFrame->m_nToolButtonSize : 18;
    for (const QxPaletteButton& button : ButtonsFor(kind, nIDTemplate))
        m_buttons.push_back({button, button.nCommand, nullptr});
}

CToolsDlgBase::~CToolsDlgBase() = default;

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

int CToolsDlgBase::CellSizeFor(QxPaletteKind kind, int nIconSize)
{
    return kind == QxPaletteKind::Basic || nIconSize != 1 ? 18 : 26;
}

std::vector<QxPaletteButton> CToolsDlgBase::ButtonsFor(QxPaletteKind kind, UINT nIDTemplate)
{
    std::vector<QxPaletteButton> buttons;
    if (kind == QxPaletteKind::Basic) {
        buttons = {
            {1506, 0, 32882, true, 710, "Select\\Move Objects", {32882, 32894, 32916, 32917}, E::NotPlaying, 0, 1},
            {1520, 7, 727, true, 708, "Libraries: Text effects templates, Clip art, Buttons", {}, E::NotPlayingNorBones, 0, 20},
            {1512, 4, 136, true, 711, "Add Text", {136}, E::NotPlayingNorBones, 0, 39},
            {1508, 1, 32979, true, 712, "Add an Image", {32979}, E::NotPlayingNorBones, 0, 58},
            {1510, 3, 32779, true, 714, "Draw an Ellipse", {32779}, E::NotPlayingNorBones, 0, 77},
            {1509, 2, 32775, true, 713, "Draw a Rectangle", {32775}, E::NotPlayingNorBones, 0, 96},
            {1514, 6, 728, true, 729, "Effects: Motion scripts, Spin/Rotate, Fade/Size, Drop shadow", {}, E::Always, 0, 115},
            {1513, 5, 4147, true, 718, "Scale in Size", {4147}, E::NotPlaying, 0, 134},
            {1511, 8, 113, false, 691, "Fill with solid color, gradient, or image", {}, E::NotPlaying, 0, 153},
        };
        return buttons;
    }
    const bool bHtml5 = kind == QxPaletteKind::Html5 || kind == QxPaletteKind::JQuery;
    auto make = [&](UINT nId) {
        QxPaletteButton button = bHtml5 ? Html5Variant(nId, kind == QxPaletteKind::JQuery) : Catalogue(nId);
        if (kind == QxPaletteKind::Cartoon && nId == 1460) {
            // The cartoon palette's points button has no pressed picture and no tip.
            button.bPressedPicture = false;
            button.nTipId = 0;
            button.pszTip = "";
        }
        if (kind == QxPaletteKind::Html5 && nId == 1461)
            button.enabling = E::NotPlayingNorBones;
        return button;
    };
    if (IsOneColumnTemplate(nIDTemplate)) {
        int y = 0;
        for (UINT nId : OneColumnOrder(kind)) {
            QxPaletteButton button = make(nId);
            button.nColumn = 0;
            button.nRow = y;
            buttons.push_back(button);
            y += 14;
        }
        return buttons;
    }
    for (const Row& row : TwoColumnRows(kind, IsLargeTemplate(nIDTemplate))) {
        for (int column = 0; column < 2; ++column) {
            QxPaletteButton button = make(column == 0 ? row.left : row.right);
            button.nColumn = column;
            button.nRow = row.y;
            buttons.push_back(button);
        }
    }
    return buttons;
}

UINT CToolsDlgBase::ScopeCommand(UINT nFirstCommand, int nScope)
{
    static const UINT objects[] = {32882, 32894, 32916, 32917};
    static const UINT points[] = {32881, 32895, 32915, 32914};
    static const UINT bones[] = {625, 626, 627, 628};
    if (nScope < 0 || nScope > 3)
        return 0;
    if (std::find(std::begin(objects), std::end(objects), nFirstCommand) != std::end(objects))
        return objects[nScope];
    if (std::find(std::begin(points), std::end(points), nFirstCommand) != std::end(points))
        return points[nScope];
    if (std::find(std::begin(bones), std::end(bones), nFirstCommand) != std::end(bones))
        return bones[nScope];
    return 0;
}

CPictureButton* CToolsDlgBase::GetButton(UINT nControlId) const
{
    for (const Slot& slot : m_buttons)
        if (slot.button.nControlId == nControlId)
            return slot.pControl.get();
    return nullptr;
}

UINT CToolsDlgBase::GetButtonCommand(UINT nControlId) const
{
    for (const Slot& slot : m_buttons)
        if (slot.button.nControlId == nControlId)
            return slot.nCommand;
    return 0;
}

BOOL CToolsDlgBase::SetButtonImage(UINT nControlId, int nCell, UINT nCommand)
{
    const int nCellWidth = m_kind == QxPaletteKind::Basic ? 20 : m_nCellSize;
    for (Slot& slot : m_buttons) {
        if (slot.button.nControlId != nControlId || !slot.pControl)
            continue;
        slot.nCommand = nCommand;
        QxSetStatusTip(slot.pControl.get(), ButtonStatusText(slot.button, nCommand));
        slot.pControl->SetImage(&m_bmpNormal, nCell, nCellWidth);
        if (slot.button.bPressedPicture)
            slot.pControl->SetPressedImage(&m_bmpPressed, nCell, nCellWidth);
        return TRUE;
    }
    return FALSE;
}

BOOL CToolsDlgBase::SetButtonPressedImage(UINT nControlId, int nCell)
{
    const int nCellWidth = m_kind == QxPaletteKind::Basic ? 20 : m_nCellSize;
    for (Slot& slot : m_buttons)
        if (slot.button.nControlId == nControlId && slot.pControl)
            return slot.pControl->SetPressedImage(&m_bmpPressed, nCell, nCellWidth);
    return FALSE;
}

void CToolsDlgBase::BuildControls()
{
    // Button sizes in template units and the pixels of one button: the
    // picture and a small border.
    const bool bBasic = m_kind == QxPaletteKind::Basic;
    const bool bOneColumn = IsOneColumnTemplate(m_nIDTemplate);
    const int nUnitW = bBasic ? 18 : (bOneColumn || IsLargeTemplate(m_nIDTemplate) ? 18 : 16);
    const int nUnitH = bBasic ? 17 : 14;
    const int nCell = bBasic ? 20 : m_nCellSize;
    const int nPixW = nCell + 8, nPixH = nCell + (bBasic ? 6 : 7);
    const int nColumnStep = nUnitW + 1;
    const int nMargin = 3;
    int nRight = 0, nBottom = 0;
    for (Slot& slot : m_buttons) {
        const int x = nMargin + slot.button.nColumn * nColumnStep * nPixW / nUnitW;
        const int y = nMargin + slot.button.nRow * nPixH / nUnitH;
        auto pButton = std::make_unique<CPictureButton>();
        pButton->Create(TipText(slot.button), WS_CHILD | WS_VISIBLE, CRect(x, y, x + nPixW, y + nPixH), this,
                        slot.button.nControlId);
        QxSetStatusTip(pButton.get(), ButtonStatusText(slot.button, slot.nCommand));
        nRight = std::max(nRight, x + nPixW);
        nBottom = std::max(nBottom, y + nPixH);
        slot.pControl = std::move(pButton);
    }
    // The template's caption; the window is as large as its buttons.
    CRect units(0, 0, 4, 8);
    MapDialogRect(units);
    const int cx = static_cast<int>(std::ceil((nRight + nMargin) * 4.0 / std::max<LONG>(1, units.Width())));
    const int cy = static_cast<int>(std::ceil((nBottom + nMargin) * 8.0 / std::max<LONG>(1, units.Height())));
    SetTemplate(bBasic ? "" : "Tools", cx, cy, WS_POPUP | WS_CAPTION);
}

BOOL CToolsDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A few of the main window's keys work on the palette too.
    CMainFrame::PassKeysToMainFrame(this);
    const UINT nStrip = m_kind == QxPaletteKind::Basic ? kBasicStrip : (m_nCellSize == 26 ? kLargeStrip : kSmallStrip);
    const int nCellWidth = m_kind == QxPaletteKind::Basic ? 20 : m_nCellSize;
    if (m_bmpNormal.LoadBitmap(nStrip) && m_bmpPressed.LoadBitmap(nStrip) && m_pMainFrame) {
        m_pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpNormal, 0);
        m_pMainFrame->ReplaceCornerColor(&m_bmpPressed, m_pMainFrame->m_crFrameTint, 0);
    }
    for (Slot& slot : m_buttons) {
        if (!slot.pControl)
            continue;
        slot.pControl->SetImage(&m_bmpNormal, slot.button.nCell, nCellWidth);
        if (slot.button.bPressedPicture)
            slot.pControl->SetPressedImage(&m_bmpPressed, slot.button.nCell, nCellWidth);
        // A group button offers its group when held or pressed on its mark.
        if (GroupOperationOf(m_kind, slot.button.nControlId))
            slot.pControl->SetDrawer(TRUE);
    }
    // The status texts of the buttons show in the main window's status bar.
    QxForwardStatusTips(this, m_pMainFrame);
    QxMovePaletteToSharedPlace(this);
    UpdateButtons();
    m_bInitialized = TRUE;
    return TRUE;
}

void CToolsDlgBase::UpdateButtons()
{
    if (!m_pMainFrame)
        return;
    const BOOL bPlaying = m_pMainFrame->m_bPlaying;
    const BOOL bBones = m_pMainFrame->m_bBonesMode;
    const UINT nTool = static_cast<UINT>(m_pMainFrame->m_nCurrentTool);
    for (Slot& slot : m_buttons) {
        if (!slot.pControl || !slot.pControl->GetSafeHwnd())
            continue;
        BOOL bEnable = TRUE;
        if (slot.button.enabling == E::NotPlaying)
            bEnable = !bPlaying;
        else if (slot.button.enabling == E::NotPlayingNorBones)
            bEnable = !bPlaying && !bBones;
        // A button whose command the main window does not take (or does not
        // take now) stays disabled.
        if (bEnable)
            bEnable = QxIsCommandEnabled(m_pMainFrame, PostedCommand(slot));
        if ((slot.pControl->IsWindowEnabled() != FALSE) != (bEnable != FALSE))
            slot.pControl->EnableWindow(bEnable);
        const auto& pressed = slot.button.pressedWhile;
        slot.pControl->SetPressed(std::find(pressed.begin(), pressed.end(), nTool) != pressed.end());
    }
}

UINT CToolsDlgBase::PostedCommand(const Slot& slot) const
{
    // The select buttons of the advanced-style palettes post the command of
    // the current scope (nothing for an unknown scope).
    if (m_kind != QxPaletteKind::Basic && ScopeCommand(slot.nCommand, 0) != 0)
        return ScopeCommand(slot.nCommand, m_pMainFrame ? m_pMainFrame->m_nSelectionScope : 0);
    return slot.nCommand;
}

BOOL CToolsDlgBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (lParam != 0 && nCode == BN_QXDRAWER) {
        if (const GroupOperation pfn = GroupOperationOf(m_kind, nID); pfn && m_pMainFrame)
            (m_pMainFrame->*pfn)();
        return TRUE;
    }
    if (lParam != 0 && nCode == BN_CLICKED) {
        for (const Slot& slot : m_buttons) {
            if (slot.button.nControlId != nID)
                continue;
            const UINT nCommand = PostedCommand(slot);
            if (nCommand && m_pMainFrame)
                m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCommand), 0), 0);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CToolsDlgBase::OnDestroy()
{
    if (m_bInitialized)
        QxRememberPalettePlace(this);
    CDialog::OnDestroy();
}

void CToolsDlgBase::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_pMainFrame) {
        CToolsDlgBase** slots[] = {&m_pMainFrame->m_pToolsZ, &m_pMainFrame->m_pToolsA, &m_pMainFrame->m_pToolsC,
                                   &m_pMainFrame->m_pToolsM, &m_pMainFrame->m_pToolsJ};
        for (CToolsDlgBase** pSlot : slots)
            if (*pSlot == this)
                *pSlot = nullptr;
    }
    delete this;
}
