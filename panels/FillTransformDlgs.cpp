/*
 * Turns and scales a fill placement in place, and runs the two small dialogs that ask for the
 * angle or the percentages. The dialogs only collect values in their members; the matrix functions
 * know nothing of them.
 */
#include "panels/FillTransformDlgs.h"

#include <cmath>
#include <string>

void QxRotateFillMatrix(float m[6], int nDegrees, bool bTurnOffset, float cx, float cy)
{
    const double phi = nDegrees * 3.1415926535 / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    // All four values are copied first because each result needs two old ones. The turn is applied
    // after the placement: 90 degrees on the identity gives a = 0, b = 1, c = -1, d = 0, so (1, 0)
    // goes to (0, 1).
    const double a = m[0], d = m[1], b = m[2], cc = m[3];
    m[0] = static_cast<float>(a * c - b * s);
    m[2] = static_cast<float>(a * s + b * c);
    m[3] = static_cast<float>(cc * c - d * s);
    m[1] = static_cast<float>(cc * s + d * c);
    if (bTurnOffset) {
        const double tx = m[4] - cx, ty = m[5] - cy;
        m[4] = static_cast<float>(cx + tx * c - ty * s);
        m[5] = static_cast<float>(cy + tx * s + ty * c);
    }
}

void QxScaleFillMatrix(float m[6], float h, float v)
{
    // The factors act on the resulting x and y, after any rotation already in the matrix. They are
    // plain factors, so 200 % is 2.
    m[0] *= h;
    m[3] *= h;
    m[2] *= v;
    m[1] *= v;
}

// ---------------------------------------------------------------------------
// CRotateFillDlg

void CRotateFillDlg::BuildControls()
{
    SetTemplate("Rotate Fill", 186, 44);
    AddButton("OK", IDOK, 130, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 130, 24, 50, 14);
    AddStatic("Rotate", IDC_STATIC, 7, 9, 26, 8);
    AddComboBox(IDC_ANGLE, 36, 7, 48, 150);
    AddStatic("degrees", IDC_STATIC, 88, 9, 34, 8);
}

BOOL CRotateFillDlg::OnInitDialog()
{
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_ANGLE))) {
        // The list runs 15 to 180, then -15 to -180, and is filled before the base call so that
        // the first data exchange finds "90" in it.
        for (int sign : {1, -1})
            for (int degrees = 15; degrees <= 180; degrees += 15)
                pList->AddString(CString(std::to_string(sign * degrees).c_str()));
    }
    return CDialog::OnInitDialog();
}

void CRotateFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_ANGLE, m_strAngle);
}

// ---------------------------------------------------------------------------
// CScaleFillDlg

void CScaleFillDlg::BuildControls()
{
    SetTemplate("Scale Fill", 200, 44);
    AddButton("OK", IDOK, 144, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 144, 24, 50, 14);
    AddStatic("Scale horizontally", IDC_STATIC, 7, 9, 66, 8);
    AddEdit(IDC_HORIZONTAL, 76, 7, 40, 14);
    AddStatic("%", IDC_STATIC, 120, 9, 10, 8);
    AddStatic("Scale vertically", IDC_STATIC, 7, 27, 66, 8);
    AddEdit(IDC_VERTICAL, 76, 25, 40, 14);
    AddStatic("%", IDC_STATIC, 120, 27, 10, 8);
}

void CScaleFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HORIZONTAL, m_nHorizontal);
    // The minimum of 1 keeps out zero, which would flatten the fill beyond what a later scale
    // could undo.
    DDV_MinMaxInt(pDX, m_nHorizontal, 1, 5000);
    DDX_Text(pDX, IDC_VERTICAL, m_nVertical);
    DDV_MinMaxInt(pDX, m_nVertical, 1, 5000);
}
