/*
 * Runs the bone colour page, its colour picker and the floating palette of bone tools. The page
 * keeps a working colour that the picker replaces through SetBonesColor; Apply writes it to the
 * application object and repaints the canvas. The palette is driven by the table in Buttons(),
 * whose index also selects the entry in m_buttons, so BuildControls has to fill that array before
 * OnInitDialog sets the pictures. Clicks go to the main window as posted commands, and idle
 * messages keep the buttons in step with the current tool and key frame.
 */
#include "app/BonesDialogs.h"

#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/Accelerators.h"
#include "platform/CmdTarget.h"
#include "platform/IdleUpdate.h"
#include "platform/StatusTip.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <algorithm>
#include <tuple>

IMPLEMENT_DYNAMIC(CBonesOptionsPage, CDialog)
IMPLEMENT_DYNAMIC(COptionsColorDlg, CFillDlg)
IMPLEMENT_DYNAMIC(CBonesColorDlg, COptionsColorDlg)
IMPLEMENT_DYNAMIC(CBonesToolsDlg, CDialog)

// ---------------------------------------------------------------------------
// The Bones page

CBonesOptionsPage::CBonesOptionsPage(CMainFrame* pMainFrame, COLORREF crBones, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_pMainFrame(pMainFrame), m_crBones(crBones)
{
    MapCommand(IDC_BONES_COLOR, &CBonesOptionsPage::OnBonesColor);
    for (UINT nID : {IDC_SHAPE_POINTS, IDC_JOINT_POINTS, IDC_CURVE_POINTS})
        MapCommand(nID, &CBonesOptionsPage::OnPointsColor);
}

CBonesOptionsPage* CBonesOptionsPage::CreatePage(CMainFrame* pMainFrame)
{
    // Reads the field that Apply writes, so a new page starts from the last applied colour; the
    // constant serves only when there is no application object.
    const CZivApp* pApp = QxGetZivApp();
    return new CBonesOptionsPage(pMainFrame, pApp ? pApp->cBonesColor : RGB(159, 0, 48));
}

void CBonesOptionsPage::BuildControls()
{
    SetTemplate("Bones", 290, 194);
    AddStatic("Color", IDC_STATIC, 7, 9, 17, 8);
    AddButton("bones", IDC_BONES_COLOR, 33, 6, 32, 14, BS_OWNERDRAW);
    // The point swatches' labels are hidden and disabled; the swatches show.
    for (auto [text, y, cx] : {std::tuple{"Shape points", 43, 41}, std::tuple{"Curve points", 60, 38},
                               std::tuple{"Bones joints", 26, 38}}) {
        CStatic* pLabel = AddStatic(text, IDC_STATIC, 7, y, cx, 8);
        pLabel->ShowWindow(SW_HIDE);
        pLabel->EnableWindow(FALSE);
    }
    AddButton("points", IDC_SHAPE_POINTS, 53, 40, 32, 14);
    AddButton("points", IDC_CURVE_POINTS, 53, 57, 32, 14);
    AddButton("points", IDC_JOINT_POINTS, 53, 23, 32, 14);
    // Shown on its own, the page is accepted or cancelled by itself.
    AddButton("OK", IDOK, 179, 173, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 233, 173, 50, 14);
}

void CBonesOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHAPE_POINTS, m_btnShapePoints);
    DDX_Control(pDX, IDC_JOINT_POINTS, m_btnJointPoints);
    DDX_Control(pDX, IDC_CURVE_POINTS, m_btnCurvePoints);
    DDX_Control(pDX, IDC_BONES_COLOR, m_btnBones);
}

BOOL CBonesOptionsPage::OnInitDialog()
{
    // The base call runs the data exchange that attaches the button members to their controls, so
    // colours and flat style are set after it.
    CDialog::OnInitDialog();
    m_btnBones.SetColor(m_crBones);
    // The point swatches are flat; only the bones swatch has an edge.
    for (CColorBtn* pButton : {&m_btnShapePoints, &m_btnJointPoints, &m_btnCurvePoints})
        pButton->SetFlat(TRUE);
    return TRUE;
}

// Changes the page's working colour and its swatch together; the application keeps its old colour
// until Apply.
void CBonesOptionsPage::SetBonesColor(COLORREF crBones)
{
    m_crBones = crBones;
    m_btnBones.SetColor(crBones);
}

void CBonesOptionsPage::Apply() const
{
    if (CZivApp* pApp = QxGetZivApp())
        pApp->cBonesColor = m_crBones;
    // The colour is stored before the view is invalidated, so the repaint finds the new value.
    // With no main window or view, the colour is still stored.
    if (CZivView* pView = m_pMainFrame ? m_pMainFrame->GetView() : nullptr)
        pView->Invalidate(TRUE);
}

void CBonesOptionsPage::OnOK()
{
    // A failed data exchange leaves the page open with nothing applied.
    if (!UpdateData(TRUE))
        return;
    Apply();
    EndDialog(IDOK);
}

void CBonesOptionsPage::OnBonesColor()
{
    // The fill and effect windows edit the selection: they close before the
    // picker opens.
    if (m_pMainFrame)
        m_pMainFrame->CloseFillDialogs();
    // The picker is modal and local, so the page pointer it holds outlives it. DoModal's result is
    // not needed: the picker's OnOK has already handed the colour over, and a cancel leaves
    // m_crBones as it was.
    CBonesColorDlg picker(this, m_crBones, m_pMainFrame);
    picker.DoModal();
}

void CBonesColorDlg::OnOK()
{
    if (m_pPage)
        m_pPage->SetBonesColor(GetColor());
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The bones palette

namespace {

constexpr UINT kStrip = 145;
constexpr UINT kMainAccelerators = 128;
// Commands of the palette's buttons.
constexpr UINT kSelectObjects = 32882, kSelectPoints = 32881, kAddSkeleton = 634, kLine = 32784,
               kAddPoint = 32904, kDeletePoint = 32786, kShareJoints = 553, kUnjoin = 629, kScale = 4147;

} // namespace

const std::array<QxBonesButton, CBonesToolsDlg::kButtonCount>& CBonesToolsDlg::Buttons()
{
    // Each row gives control id, picture cell, command, tip string id, fallback tip, position in
    // dialog units and the tools that show the button pressed. Unfilled tool slots are zero, which
    // marks the end of that list.
    static const std::array<QxBonesButton, kButtonCount> buttons = {{
        {1449, 0, kSelectObjects, 360, "Select/move bones", 2, 1, {32882, 32894, 32916, 32917}},
        {1460, 42, kSelectPoints, 699, "Select/move joints", 20, 1, {32881, 32895, 32914, 32915}},
        {1450, 43, kAddSkeleton, 689,
         "Add a basic human skeleton (automatically scales and positions the skeleton)", 2, 17, {634}},
        {1463, 31, kLine, 362, "Draw bones joint by joint -- double-click on last joint", 20, 17, {32784}},
        {1467, 22, kAddPoint, 697, "Add joint", 2, 33, {32904}},
        {1472, 23, kDeletePoint, 698, "Delete joint", 20, 33, {32786}},
        {1451, 44, kShareJoints, 687, "Share joints between bones by drawing a box around joints", 2, 49, {553}},
        {1452, 45, kUnjoin, 688, "Unjoin joints shared by different bones", 20, 49, {629}},
        {1468, 24, kScale, 679, "Transforms: Scale, Rotate, Flip, Slant, Squish, Perspective", 2, 65,
         {146, 4147, 4148, 32811, 32812, 32840, 32878}},
    }};
    return buttons;
}

CBonesToolsDlg::CBonesToolsDlg(CMainFrame* pMainFrame)
    : CDialog(kTemplate, pMainFrame), m_nCellWidth(18),
      m_pMainFrame(pMainFrame)
{
}

CBonesToolsDlg::~CBonesToolsDlg() = default;

// Gives null for an id outside the table and for a button not created yet; the palette keeps
// ownership.
CPictureButton* CBonesToolsDlg::GetButton(UINT nControlId) const
{
    for (size_t i = 0; i < Buttons().size(); ++i)
        if (Buttons()[i].nControlId == nControlId)
            return m_buttons[i].get();
    return nullptr;
}

void CBonesToolsDlg::BuildControls()
{
    SetTemplate("Tools", 38, 81, WS_POPUP | WS_CAPTION);
    for (size_t i = 0; i < Buttons().size(); ++i) {
        const QxBonesButton& b = Buttons()[i];
        CString tip;
        // The string table's tip wins; the table's own text is used when the string is missing or
        // empty.
        if (!AfxLoadString(b.nTipId, tip) || tip.IsEmpty())
            tip = b.pszTip;
        // The first row, at (2, 1), covers (2, 1) to (18, 15) in dialog units, which MapDialogRect
        // turns into pixels.
        CRect rc(b.x, b.y, b.x + 16, b.y + 14);
        MapDialogRect(rc);
        auto pButton = std::make_unique<CPictureButton>();
        pButton->Create(tip, WS_CHILD | WS_VISIBLE, rc, this, b.nControlId);
        QxSetStatusTip(pButton.get(), tip);
        m_buttons[i] = std::move(pButton);
    }
    CButton* pDefault = AddButton("Button1", 1182, 8, 61, 21, 8, BS_DEFPUSHBUTTON);
    pDefault->ShowWindow(SW_HIDE);
}

BOOL CBonesToolsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The same strip is loaded twice because each copy is recoloured differently: the background
    // in the normal one, the corners in the pressed one.
    if (m_bmpNormal.LoadBitmap(kStrip) && m_bmpPressed.LoadBitmap(kStrip) && m_pMainFrame) {
        m_pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpNormal, 0);
        m_pMainFrame->ReplaceCornerColor(&m_bmpPressed, m_pMainFrame->m_crFrameTint, 0);
    }
    for (size_t i = 0; i < Buttons().size(); ++i) {
        m_buttons[i]->SetImage(&m_bmpNormal, Buttons()[i].nCell, m_nCellWidth);
        // The transform button has no pressed picture of its own.
        if (Buttons()[i].nCommand != kScale)
            m_buttons[i]->SetPressedImage(&m_bmpPressed, Buttons()[i].nCell, m_nCellWidth);
    }
    QxForwardStatusTips(this, m_pMainFrame);
    // The main window's keys work while the palette has the keyboard.
    QxRelayAccelerators(this, m_pMainFrame, LoadAccelerators(kMainAccelerators));
    QxMovePaletteToSharedPlace(this);
    UpdateButtons();
    // Set last, so that OnDestroy remembers a place only for a palette that was fully set up and
    // positioned.
    m_bInitialized = TRUE;
    return TRUE;
}

BOOL CBonesToolsDlg::IsButtonEnabled(const QxBonesButton& button) const
{
    // Every button is off during playback, the skeleton button included.
    if (!m_pMainFrame || m_pMainFrame->m_bPlaying)
        return FALSE;
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
    switch (button.nCommand) {
    case kAddSkeleton:
        return TRUE;
    case kShareJoints:
        // Sharing takes at least two shapes: a count of 1 disables the button, 2 enables it, and
        // no key frame disables it.
        return pKey && pKey->GetShapeCount() > 1;
    case kUnjoin:
        return pKey && pKey->GetJointCount() > 0;
    default:
        // The tools' own commands say when they can be chosen.
        return QxIsCommandEnabled(m_pMainFrame, button.nCommand);
    }
}

void CBonesToolsDlg::UpdateButtons()
{
    if (!m_pMainFrame)
        return;
    const UINT nTool = static_cast<UINT>(m_pMainFrame->m_nCurrentTool);
    for (size_t i = 0; i < Buttons().size(); ++i) {
        CPictureButton* pButton = m_buttons[i].get();
        // Skips buttons that have not been created or whose window is already gone.
        if (!pButton || !pButton->GetSafeHwnd())
            continue;
        const QxBonesButton& b = Buttons()[i];
        const BOOL bEnable = IsButtonEnabled(b);
        // Both values are reduced to true or false before comparing, since a BOOL may be any
        // nonzero number. This runs at every idle, so EnableWindow is called only on a real
        // change.
        if ((pButton->IsWindowEnabled() != FALSE) != (bEnable != FALSE))
            pButton->EnableWindow(bEnable);
        // For the row {634} the end is found at entry 1: tool 634 matches entry 0 and presses the
        // button, while tool 32784 reaches the end and releases it.
        const UINT* pEnd = std::find(std::begin(b.pressedWhile), std::end(b.pressedWhile), 0u);
        pButton->SetPressed(nTool != 0 && std::find(std::begin(b.pressedWhile), pEnd, nTool) != pEnd);
    }
}

BOOL CBonesToolsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // A nonzero lParam means a control sent the message; menu and accelerator commands carry 0 and
    // go to the base class.
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
        for (const QxBonesButton& b : Buttons()) {
            if (b.nControlId != nID)
                continue;
            // Posted rather than sent, so the command runs after this click has been handled.
            // Control 1467, for example, posts command 32904.
            if (m_pMainFrame)
                m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.nCommand), 0), 0);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CBonesToolsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE) {
        UpdateButtons();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CBonesToolsDlg::OnDestroy()
{
    // The place is taken while the window still exists.
    if (m_bInitialized)
        QxRememberPalettePlace(this);
    CDialog::OnDestroy();
}

void CBonesToolsDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // Cleared only if it still points here, so that a palette registered since then is not
    // forgotten.
    if (m_pMainFrame && m_pMainFrame->m_pBonesTools == this)
        m_pMainFrame->m_pBonesTools = nullptr;
    // The palette frees itself, so it must be created with new, and no member may be touched after
    // this.
    delete this;
}
