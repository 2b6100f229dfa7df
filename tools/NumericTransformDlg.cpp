/*
 * Changes the selection by typed numbers: a move, a scaling or a turn, one group of fields at a
 * time. ReadBounds fetches the selection's bounds in canvas coordinates, the Fill methods show
 * them in the fields, and OnApply compares the typed values with them to work out the change.
 * OnApply executes the change and notes it in m_applied and m_nPending; Finish later carries it to
 * the other key frames. ReadBounds calls Finish first, so a noted change is carried on before new
 * bounds are taken. A small second dialog asks for a percentage and a translation in pixels.
 */
#include "tools/NumericTransformDlg.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalOps.h"
#include "view/ZivView.h"

#include <cmath>

namespace {

// Some of these ids start a run: the code also loads kStrPercent + 1 and kStrUpperLeft + 1 to + 5,
// so those strings must keep consecutive numbers.
constexpr UINT kStrCenter = 2377, kStrUpperLeft = 2661, kStrLeft = 2376, kStrRight = 2378, kStrPercent = 2659;
// Used twice: as the longest move per axis that OnApply accepts, and as the largest width or
// height of a selection whose scaling Finish carries on.
constexpr float kMaxMove = 3000.0f;
constexpr UINT kHelpNumeric = 878, kContextHelpTemplate = 4454, kStrHelpTip = 2793;

CString Loaded(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

// The growth of each side (left, right, top, bottom) for an anchor.
void SplitGrowth(int nAnchor, float dW, float dH, float side[4])
{
    // One row per anchor, in the order in which OnInitDialog fills the anchor list. A 0 keeps that
    // side in place and negative values move it left or up; right minus left is 1 in each row, and
    // so is bottom minus top. A growth of 20 in width gives -10 and 10 for row 0, and 0 and 20 for
    // row 1.
    static const float k[9][4] = {
        {-0.5f, 0.5f, -0.5f, 0.5f}, {0, 1, 0, 1},       {-1, 0, 0, 1},         {0, 1, -1, 0},     {-1, 0, -1, 0},
        {-0.5f, 0.5f, 0, 1},        {-0.5f, 0.5f, -1, 0}, {0, 1, -0.5f, 0.5f}, {-1, 0, -0.5f, 0.5f},
    };
    // An index outside the table, such as the -1 of a list without a selection, counts as row 0,
    // the centre.
    const float* f = k[nAnchor >= 0 && nAnchor < 9 ? nAnchor : 0];
    side[0] = f[0] * dW;
    side[1] = f[1] * dW;
    side[2] = f[2] * dH;
    side[3] = f[3] * dH;
}

} // namespace

CNumericTransform::CNumericTransform(CMainFrame* pMainFrame) : CDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame)
{
    MapCommand(IDC_APPLY, &CNumericTransform::OnApply);
    MapCommand(IDC_HELP_BUTTON, &CNumericTransform::OnHelpButton);
    MapCommandRange(IDC_POSITION, IDC_ROTATE, &CNumericTransform::OnGroupCheck);
    MapCommand(IDC_CONSTRAIN, &CNumericTransform::OnConstrain);
    MapNotify(EN_CHANGE, IDC_WIDTH, &CNumericTransform::OnWidthChange);
    MapNotify(EN_CHANGE, IDC_HEIGHT, &CNumericTransform::OnHeightChange);
    MapNotify(CBN_SELCHANGE, IDC_UNIT, &CNumericTransform::OnUnitOrAnchor);
    MapNotify(CBN_SELCHANGE, IDC_ANCHOR, &CNumericTransform::OnUnitOrAnchor);
    MapNotify(CBN_SELCHANGE, IDC_AT, &CNumericTransform::OnAt);
}

void CNumericTransform::BuildControls()
{
    SetTemplate("Numeric Transform", 190, 196);
    AddButton("Position", IDC_POSITION, 7, 7, 80, 10, BS_AUTOCHECKBOX);
    AddStatic("X", IDC_STATIC, 14, 22, 10, 8);
    AddEdit(IDC_X, 26, 20, 50, 12);
    AddStatic("Y", IDC_STATIC, 84, 22, 10, 8);
    AddEdit(IDC_Y, 96, 20, 50, 12);
    AddStatic("At", IDC_STATIC, 14, 38, 20, 8);
    AddComboBox(IDC_AT, 40, 36, 80, 80);
    AddButton("Absolute all frames", IDC_ABSOLUTE, 14, 52, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Scale", IDC_SCALE, 7, 68, 80, 10, BS_AUTOCHECKBOX);
    AddStatic("Unit", IDC_STATIC, 14, 83, 24, 8);
    AddComboBox(IDC_UNIT, 40, 81, 60, 40);
    AddStatic("Anchor", IDC_STATIC, 104, 83, 26, 8);
    AddComboBox(IDC_ANCHOR, 130, 81, 54, 100);
    AddStatic("Width", IDC_STATIC, 14, 99, 24, 8);
    AddEdit(IDC_WIDTH, 40, 97, 50, 12);
    AddStatic("Height", IDC_STATIC, 96, 99, 26, 8);
    AddEdit(IDC_HEIGHT, 124, 97, 50, 12);
    AddButton("Constrain proportions", IDC_CONSTRAIN, 14, 113, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Rotate", IDC_ROTATE, 7, 130, 80, 10, BS_AUTOCHECKBOX);
    AddStatic("Angle", IDC_STATIC, 14, 145, 24, 8);
    AddEdit(IDC_ANGLE, 40, 143, 40, 12);
    // Skewing by numbers is not offered: its box and fields stay hidden.
    for (CWnd* pSkew : {static_cast<CWnd*>(AddButton("Skew", IDC_SKEW, 7, 158, 40, 10, BS_AUTOCHECKBOX | WS_DISABLED)),
                        static_cast<CWnd*>(AddEdit(IDC_SKEW_X, 50, 156, 30, 12, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED)),
                        static_cast<CWnd*>(AddEdit(IDC_SKEW_Y, 86, 156, 30, 12, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED))})
        if (pSkew)
            pSkew->ShowWindow(SW_HIDE);
    if (CButton* pHelp = AddButton("help", IDC_HELP_BUTTON, 7, 172, 16, 14))
        pHelp->SetTip(AfxLoadStringOr(kStrHelpTip, "Help"));
    AddButton("Apply", IDC_APPLY, 70, 172, 50, 14, BS_DEFPUSHBUTTON);
}

void CNumericTransform::OnHelpButton()
{
    CContextHelpDlg help(kHelpNumeric, kContextHelpTemplate, this);
    help.DoModal();
}

// Disables the check box of a change that a selected object cannot take. EnableGroups switches the
// fields below the boxes but never the boxes themselves, so a box disabled here is not enabled
// again by it.
void CNumericTransform::DisableWhatTheSelectionRefuses()
{
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !pShape->IsSelected())
            continue;
        // A component cannot be turned.
        if (pShape->IsComponent()) {
            GetDlgItem(static_cast<int>(IDC_ROTATE))->EnableWindow(FALSE);
            return;
        }
        // An empty clip has no size to scale.
        CShapeParent* pParent = pShape->GetParentShape();
        CZivMovie* pClip = pShape->IsMovieClip() && pParent ? pParent->GetClipMovie() : nullptr;
        // Empty means exactly one key frame without any object; a clip with more key frames is not
        // tested further.
        if (pClip && pClip->GetKeyFrameCount() == 1 && pClip->GetKeyFrame(0) &&
            pClip->GetKeyFrame(0)->GetShapeCount() == 0) {
            GetDlgItem(static_cast<int>(IDC_SCALE))->EnableWindow(FALSE);
            return;
        }
    }
}

void CNumericTransform::OnDestroy()
{
    // The window opens where the author left it.
    if (CZivApp* pApp = QxGetZivApp()) {
        // The position has to be read while the window still exists, that is before the base class
        // call. OnInitDialog uses the two stored values to place the next window.
        CRect rc;
        GetWindowRect(&rc);
        pApp->nXNumericDlg = rc.left;
        pApp->nYNumericDlg = rc.top;
    }
    CDialog::OnDestroy();
}

BOOL CNumericTransform::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Setting up the lists and boxes must not trigger the change handlers, which would work with
    // bounds that are not read yet.
    m_bQuietFields = 1;
    auto* pAt = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_AT)));
    auto* pUnit = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_UNIT)));
    auto* pAnchor = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_ANCHOR)));
    // The order of the rows is the order of the cases in AtPoint: four corners, then the centre as
    // row 4.
    for (UINT nID : {kStrUpperLeft, kStrUpperLeft + 1, kStrUpperLeft + 2, kStrUpperLeft + 3, kStrCenter})
        pAt->AddString(Loaded(nID));
    pAt->SetCurSel(0);
    // The rows must match kPercent and kPixels, which are compared with the selected index.
    pUnit->AddString(Loaded(kStrPercent));
    pUnit->AddString(Loaded(kStrPercent + 1));
    pUnit->SetCurSel(kPixels);
    // The nine rows must stay in the order of the table in SplitGrowth, which is addressed by the
    // selected index.
    for (UINT nID : {kStrCenter, kStrUpperLeft, kStrUpperLeft + 1, kStrUpperLeft + 2, kStrUpperLeft + 3,
                     kStrUpperLeft + 4, kStrUpperLeft + 5, kStrLeft, kStrRight})
        pAnchor->AddString(Loaded(nID));
    pAnchor->SetCurSel(0);
    m_bQuietChecks = 1;
    CheckDlgButton(static_cast<int>(IDC_POSITION), BST_CHECKED);
    CheckDlgButton(static_cast<int>(IDC_CONSTRAIN), BST_CHECKED);
    m_bQuietChecks = 0;
    m_bQuietFields = 0;
    DisableWhatTheSelectionRefuses();
    if (const CZivApp* pApp = QxGetZivApp())
        SetWindowPos(nullptr, pApp->nXNumericDlg, pApp->nYNumericDlg, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The Fill methods work from the bounds, so ReadBounds comes first. EnableGroups reads the
    // check boxes, which are set by now.
    ReadBounds();
    FillSize();
    FillPosition();
    FillAngle();
    EnableGroups();
    return TRUE;
}

void CNumericTransform::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_X), m_fX);
    // A range check refers to the field exchanged just before it, so each pair has to stay
    // together. A value out of range makes UpdateData fail, and OnApply then stops without
    // changing anything.
    DDV_MinMaxFloat(pDX, m_fX, -5000.0f, 5000.0f);
    DDX_Text(pDX, static_cast<int>(IDC_Y), m_fY);
    DDV_MinMaxFloat(pDX, m_fY, -5000.0f, 5000.0f);
    DDX_Text(pDX, static_cast<int>(IDC_WIDTH), m_fWidth);
    // The same range serves both units: up to 5000 pixels or 5000 percent.
    DDV_MinMaxFloat(pDX, m_fWidth, 0.0f, 5000.0f);
    DDX_Text(pDX, static_cast<int>(IDC_HEIGHT), m_fHeight);
    DDV_MinMaxFloat(pDX, m_fHeight, 0.0f, 5000.0f);
    DDX_Text(pDX, static_cast<int>(IDC_ANGLE), m_nAngle);
    DDV_MinMaxInt(pDX, m_nAngle, -360, 360);
}

// --- fields

CString CNumericTransform::FieldText(UINT nID)
{
    CString text;
    GetDlgItemText(static_cast<int>(nID), text);
    return text;
}

// Writes a field without setting off KeepProportions. Otherwise writing the height after a typed
// width would raise a change of its own and write the width back under the user's hands. The
// former flag is restored rather than cleared, so a caller that has already silenced the fields
// stays silenced.
void CNumericTransform::SetFieldText(UINT nID, const CString& text)
{
    const BOOL bQuiet = m_bQuietFields;
    m_bQuietFields = 1;
    SetDlgItemText(static_cast<int>(nID), text);
    m_bQuietFields = bQuiet;
}

void CNumericTransform::SetField(UINT nID, float value)
{
    CString text;
    // One decimal, with the padding trimmed off: 12.34 becomes "12.3". A small negative value such
    // as -0.04 becomes "-0.0", which OnApply turns into "0.0" before it reads the fields.
    text.Format("%#7.1f", static_cast<double>(value));
    text.Trim();
    SetFieldText(nID, text);
}

int CNumericTransform::Check(UINT nID)
{
    return IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
}

int CNumericTransform::ComboIndex(UINT nID)
{
    auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(nID)));
    return pCombo ? pCombo->GetCurSel() : 0;
}

// Brings the stored bounds up to date with the selection, in canvas coordinates with the zoom
// included. Without a key frame the former bounds are kept.
void CNumericTransform::ReadBounds()
{
    // The change applied last must reach the other key frames before the selection is measured
    // again.
    Finish();
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr;
    if (pFrame) {
        const CPoint o = m_pMainFrame->m_ptMovieOrigin;
        const float z = m_pMainFrame->m_fZoom;
        if (m_pMainFrame->m_bPointMode)
            pFrame->GetSelectedPointsBoundsF(m_fLeft, m_fTop, m_fRight, m_fBottom, o, z);
        else
            pFrame->GetSelectionBoundsF(m_fLeft, m_fTop, m_fRight, m_fBottom, o, z);
    }
    // A straight vertical or horizontal line has no extent in one direction. It is given an extent
    // of 1, because OnApply divides by the width and the height.
    if (m_fRight - m_fLeft < 0.01f)
        m_fRight = m_fLeft + 1.0f;
    if (m_fBottom - m_fTop < 0.01f)
        m_fBottom = m_fTop + 1.0f;
}

// Converts the stored canvas bounds to movie units by removing the origin and the zoom: with
// origin 100 and zoom 2, canvas 300 becomes 100. Mind the order of the parameters: left, right,
// top, bottom.
void CNumericTransform::MovieBounds(float& l, float& r, float& t, float& b) const
{
    const CPoint o = m_pMainFrame->m_ptMovieOrigin;
    const float z = m_pMainFrame->m_fZoom;
    l = (m_fLeft - static_cast<float>(o.x)) / z;
    r = (m_fRight - static_cast<float>(o.x)) / z;
    t = (m_fTop - static_cast<float>(o.y)) / z;
    b = (m_fBottom - static_cast<float>(o.y)) / z;
}

void CNumericTransform::AtPoint(float& x, float& y) const
{
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    auto* pAt = dynamic_cast<CComboBox*>(const_cast<CNumericTransform*>(this)->GetDlgItem(static_cast<int>(IDC_AT)));
    switch (pAt ? pAt->GetCurSel() : 0) {
    case 1: x = r, y = t; break;
    case 2: x = l, y = b; break;
    case 3: x = r, y = b; break;
    case 4: x = (l + r) / 2, y = (t + b) / 2; break;
    default: x = l, y = t; break;
    }
    // X and Y are shown as the status bar shows the mouse: from the corner
    // of the stage in the main movie, from the clip's origin in a clip.
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    // FillPosition and OnApply both get their point here, so the typed and the current position
    // share one system and their difference is a plain distance. With the stage's corner 50 canvas
    // pixels right of the origin at zoom 2, x is lowered by 25.
    if (!pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie()) {
        const CPoint o = m_pMainFrame->m_ptMovieOrigin;
        const CRect& rc = m_pMainFrame->m_rcMovieFrame;
        const float z = m_pMainFrame->m_fZoom;
        x -= static_cast<float>(rc.left - o.x) / z;
        y -= static_cast<float>(rc.top - o.y) / z;
    }
}

void CNumericTransform::FillPosition()
{
    float x, y;
    AtPoint(x, y);
    SetField(IDC_X, x);
    SetField(IDC_Y, y);
}

void CNumericTransform::FillSize()
{
    // In percent the present size is 100 by definition, whatever the bounds are.
    if (ComboIndex(IDC_UNIT) == kPercent) {
        SetFieldText(IDC_WIDTH, "100");
        SetFieldText(IDC_HEIGHT, "100");
        return;
    }
    // The bounds include the zoom, so it is divided out: 400 canvas pixels at zoom 2 are shown as
    // 200.0.
    SetField(IDC_WIDTH, (m_fRight - m_fLeft) / m_pMainFrame->m_fZoom);
    SetField(IDC_HEIGHT, (m_fBottom - m_fTop) / m_pMainFrame->m_fZoom);
}

void CNumericTransform::FillAngle()
{
    // The angle is a turn from the present state, not a stored direction, so it starts at 0.
    // OnApply does not reset it, and a second Apply turns by the same angle again.
    SetFieldText(IDC_ANGLE, "0");
}

// Makes the fields of a group usable only while its box is checked.
void CNumericTransform::EnableGroups()
{
    const BOOL bPosition = Check(IDC_POSITION), bScale = Check(IDC_SCALE), bRotate = Check(IDC_ROTATE);
    for (UINT nID : {IDC_X, IDC_Y, IDC_AT, IDC_ABSOLUTE})
        GetDlgItem(static_cast<int>(nID))->EnableWindow(bPosition);
    for (UINT nID : {IDC_UNIT, IDC_ANCHOR, IDC_WIDTH, IDC_HEIGHT, IDC_CONSTRAIN})
        GetDlgItem(static_cast<int>(nID))->EnableWindow(bScale);
    GetDlgItem(static_cast<int>(IDC_ANGLE))->EnableWindow(bRotate);
}

// --- handlers

void CNumericTransform::OnGroupCheck(UINT nID)
{
    // The flag keeps the unchecking below from entering this handler again.
    if (m_bQuietChecks)
        return;
    m_bQuietChecks = 1;
    for (UINT nOther : {IDC_POSITION, IDC_SCALE, IDC_ROTATE}) {
        // Checking one box unchecks the other two, yet the box clicked may also be cleared, which
        // leaves none checked. The fields of a group that loses its check are filled again from
        // the selection, so values typed there but not applied are lost.
        if (nOther == nID || !Check(nOther))
            continue;
        CheckDlgButton(static_cast<int>(nOther), BST_UNCHECKED);
        ReadBounds();
        if (nOther == IDC_POSITION)
            FillPosition();
        else if (nOther == IDC_SCALE)
            FillSize();
        else
            FillAngle();
    }
    m_bQuietChecks = 0;
    EnableGroups();
}

void CNumericTransform::OnConstrain()
{
    // Switching the constraint on puts both fields back to the present size, so that typing starts
    // from matching values.
    if (Check(IDC_CONSTRAIN))
        FillSize();
}

void CNumericTransform::OnWidthChange()
{
    KeepProportions(IDC_WIDTH, IDC_HEIGHT, m_fRight - m_fLeft, m_fBottom - m_fTop);
}

void CNumericTransform::OnHeightChange()
{
    KeepProportions(IDC_HEIGHT, IDC_WIDTH, m_fBottom - m_fTop, m_fRight - m_fLeft);
}

// With "Constrain proportions" on, the other side follows the one typed: the
// same percentage, or the selection's side ratio in pixels.
void CNumericTransform::KeepProportions(UINT nTyped, UINT nOther, float typedSide, float otherSide)
{
    // Changes made by the dialog itself are ignored; otherwise the two fields would keep rewriting
    // each other.
    if (m_bQuietFields || !Check(IDC_CONSTRAIN))
        return;
    if (ComboIndex(IDC_UNIT) == kPercent) {
        SetFieldText(nOther, FieldText(nTyped));
        return;
    }
    // For a selection of 200 by 100, typing 50 as the width gives 50 * (100 / 200) = 25.0 as the
    // height. Both sides include the zoom, which cancels out in the ratio. An empty field reads as
    // 0 and sets the other to 0.0.
    SetField(nOther, std::strtof(FieldText(nTyped).GetString(), nullptr) * (otherSide / (typedSide == 0.0f ? 1.0f : typedSide)));
}

void CNumericTransform::OnUnitOrAnchor()
{
    // A size typed in one unit has no meaning in the other, so the fields start again from the
    // present size.
    FillSize();
}

void CNumericTransform::OnAt()
{
    ReadBounds();
    FillPosition();
}

// Reads the fields, works out the change against the current bounds and executes it for whichever
// of the groups is checked, scaling being tested first, then rotation, then position. The change
// is also recorded, so that Finish can repeat it later with the same numbers.
void CNumericTransform::OnApply()
{
    for (UINT nID : {IDC_X, IDC_Y, IDC_ANGLE})
        if (FieldText(nID) == "-0.0")
            SetFieldText(nID, "0.0");
    if (!UpdateData(TRUE))
        return;
    // From the second Apply on, this carries the previous change to the other key frames and
    // measures the selection anew. It must happen before m_applied is overwritten below.
    if (m_nApplyCount > 0)
        ReadBounds();
    float L, R, T, B;
    MovieBounds(L, R, T, B);
    Applied a;
    a.left = L, a.right = R, a.top = T, a.bottom = B;
    // Each Apply is an undo step of its own.
    m_pMainFrame->SetDragSnapshotTaken(0);
    if (Check(IDC_SCALE)) {
        float dW, dH;
        // Both branches give the growth in movie units. For a width of 200, typing 250 pixels or
        // 125 percent gives 50 either way: 250 - 200, or 200 * 25 * 0.01.
        if (ComboIndex(IDC_UNIT) == kPixels) {
            dW = m_fWidth - (R - L);
            dH = m_fHeight - (B - T);
        } else {
            dW = (R - L) * (m_fWidth - 100.0f) * 0.01f;
            dH = (B - T) * (m_fHeight - 100.0f) * 0.01f;
        }
        float side[4];
        SplitGrowth(ComboIndex(IDC_ANCHOR), dW, dH, side);
        // The growth of a side is passed on as a fraction of the whole extent. A growth of 50 on a
        // width of 200, anchored at the centre, gives -25 / 200 = -0.125 for the left and 0.125
        // for the right.
        a.fractions[0] = side[0] / (R - L);
        a.fractions[1] = side[1] / (R - L);
        a.fractions[2] = side[2] / (B - T);
        a.fractions[3] = side[3] / (B - T);
        a.kind = kScale;
        CGlobalScale(m_pMainFrame, L, R, T, B, a.fractions[0], a.fractions[1], a.fractions[2], a.fractions[3])
            .Execute();
    } else if (Check(IDC_ROTATE)) {
        // Degrees become radians with the sign reversed: an angle of 90 has the sine -1.
        const double theta = -m_nAngle * 3.1415926535 / 180.0;
        a.sine = std::sin(theta);
        a.cosine = std::cos(theta);
        CZivDoc* pDoc = m_pMainFrame->GetDocument();
        if (CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()) : nullptr)
            pFrame->SetTransformCentre((L + R) / 2, (T + B) / 2);
        a.kind = kRotate;
        CGlobalRotate(m_pMainFrame, L, R, T, B, a.sine, a.cosine, 0.5f, 0.5f).Execute();
    } else if (Check(IDC_POSITION)) {
        float x, y;
        AtPoint(x, y);
        // The move is the typed position minus that of the point chosen under "At": with the point
        // at 40, typing 55 moves by 15.
        a.dx = m_fX - x;
        a.dy = m_fY - y;
        a.bAbsolute = Check(IDC_ABSOLUTE);
        a.canvasLeft = m_fLeft;
        a.canvasTop = m_fTop;
        // Too long a move is dropped before anything is executed or recorded, and the typed values
        // stay in the fields.
        if (std::fabs(a.dx) > kMaxMove || std::fabs(a.dy) > kMaxMove) {
            m_nPending = kNone;
            return;
        }
        // In point mode the selected points move, otherwise whole objects; the kind recorded here
        // picks the matching operation in Finish.
        a.kind = m_pMainFrame->m_bPointMode ? kMovePoints : kMoveObjects;
        if (a.kind == kMovePoints) {
            if (a.bAbsolute)
                CGlobalMovePointsAbs(m_pMainFrame, a.dx, a.dy, a.canvasLeft, a.canvasTop).Execute();
            else
                CGlobalMovePoints(m_pMainFrame, a.dx, a.dy).Execute();
        } else if (a.bAbsolute) {
            CGlobalMoveShapesAbs(m_pMainFrame, a.dx, a.dy, a.canvasLeft, a.canvasTop).Execute();
        } else {
            CGlobalMoveShapes(m_pMainFrame, a.dx, a.dy).Execute();
        }
    }
    m_applied = a;
    m_nPending = a.kind;
    m_pMainFrame->SetDragSnapshotTaken(0);
    // The bounds after the change; Finish has nothing to carry yet.
    const Pending nPending = m_nPending;
    // ReadBounds calls Finish, which would carry the new change on at once. Hiding it for the
    // length of the call and putting it back afterwards leaves it waiting for the next ReadBounds
    // or Finish.
    m_nPending = kNone;
    ReadBounds();
    m_nPending = nPending;
    FillPosition();
    // In pixels the fields now show the size reached. In percent they keep what was typed, so
    // another Apply scales by it again: at 125 percent, 200 becomes 250 and then 312.5.
    if (ComboIndex(IDC_UNIT) == kPixels)
        FillSize();
    if (a.kind == kScale)
        if (CZivDoc* pDoc = m_pMainFrame->GetDocument())
            if (CZivMovie* pMovie = pDoc->GetCurrentMovie())
                pMovie->PrepareSecondFrames();
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(TRUE);
    ++m_nApplyCount;
}

// Repeats the recorded change for the other key frames. It does nothing when no change is waiting,
// so it can be called at any time and more than once.
void CNumericTransform::Finish()
{
    // The other key frames take what was applied, not what the fields
    // were changed to since.
    const Applied& a = m_applied;
    const Pending nPending = m_nPending;
    // Cleared before the work starts, so that a call arriving in the meantime does not carry the
    // same change twice.
    m_nPending = kNone;
    switch (nPending) {
    case kScale:
        // A selection wider or higher than kMaxMove keeps its scaling in the key frame where it
        // was applied.
        if (a.right - a.left <= kMaxMove && a.bottom - a.top <= kMaxMove)
            CGlobalScale(m_pMainFrame, a.left, a.right, a.top, a.bottom, a.fractions[0], a.fractions[1],
                         a.fractions[2], a.fractions[3])
                .PropagatePrecise();
        break;
    case kRotate:
        // The values must be the ones OnApply passed to Execute, or the other key frames would
        // turn differently from the edited one.
        CGlobalRotate(m_pMainFrame, a.left, a.right, a.top, a.bottom, a.sine, a.cosine, 0.5f, 0.5f)
            .PropagatePrecise();
        break;
    case kMovePoints:
        if (a.bAbsolute)
            CGlobalMovePointsAbs(m_pMainFrame, a.dx, a.dy, a.canvasLeft, a.canvasTop).PropagatePrecise();
        else
            CGlobalMovePoints(m_pMainFrame, a.dx, a.dy).PropagatePrecise();
        break;
    case kMoveObjects:
        if (a.bAbsolute)
            CGlobalMoveShapesAbs(m_pMainFrame, a.dx, a.dy, a.canvasLeft, a.canvasTop).PropagatePrecise();
        else
            CGlobalMoveShapes(m_pMainFrame, a.dx, a.dy).PropagatePrecise();
        break;
    case kNone: break;
    }
}

// The base class is not called: its EndDialog is meant for modal dialogs and would not destroy
// this window.
void CNumericTransform::OnCancel()
{
    // The close box: the main window finishes and closes the window.
    m_pMainFrame->SendMessage(WM_COMMAND, kCmdClose, 0);
}

void CNumericTransform::PostNcDestroy()
{
    // The window frees itself with its last message, so it has to be created with new, and no
    // pointer to it may be used once it is destroyed.
    delete this;
}

// --- CScaleAllDlg

CScaleAllDlg::CScaleAllDlg(const CString& caption, CWnd* pParentWnd) : CDialog(IDD, pParentWnd), m_strCaption(caption)
{
}

void CScaleAllDlg::BuildControls()
{
    SetTemplate(m_strCaption, 170, 96);
    AddStatic("Scale percentage", IDC_STATIC, 7, 9, 80, 8);
    // CBS_DROPDOWN has an edit field, so a percentage that is not in the list can be typed as
    // well.
    AddComboBox(IDC_PERCENT, 96, 7, 60, 120, CBS_DROPDOWN | WS_VSCROLL);
    AddStatic("Translate X, pixels", IDC_STATIC, 7, 29, 80, 8);
    AddEdit(IDC_TRANSLATE_X, 96, 27, 60, 12);
    AddStatic("Translate Y, pixels", IDC_STATIC, 7, 49, 80, 8);
    AddEdit(IDC_TRANSLATE_Y, 96, 47, 60, 12);
    AddButton("OK", IDOK, 30, 72, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 90, 72, 50, 14);
}

BOOL CScaleAllDlg::OnInitDialog()
{
    if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_PERCENT)))) {
        // Offers 30, 40 and so on up to 300, which makes 28 rows. They are added before the base
        // class call, so the list is complete when the starting value is written to the field.
        for (int n = 30; n <= 300; n += 10) {
            CString text;
            text.Format("%d", n);
            pCombo->AddString(text);
        }
    }
    return CDialog::OnInitDialog();
}

void CScaleAllDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_PERCENT), m_nPercent);
    DDX_Text(pDX, static_cast<int>(IDC_TRANSLATE_X), m_nTranslateX);
    // Translations in both directions are held to the same range.
    DDV_MinMaxInt(pDX, m_nTranslateX, -400, 400);
    DDX_Text(pDX, static_cast<int>(IDC_TRANSLATE_Y), m_nTranslateY);
    DDV_MinMaxInt(pDX, m_nTranslateY, -400, 400);
}
