// The numeric fill transforms of the fill dialog: "Rotate Fill" (an angle
// from a list) and "Scale Fill" (horizontal and vertical percentages,
// 1-5000 each). The dialog's gradient or image placement changes; the
// shapes change only when the fill is previewed or applied.
//
// A placement holds six values in the order scale x (a), scale y (d), the
// two rotate-skew values (b, c) and the translation (tx, ty); a point
// (x, y) of the fill goes to (a x + c y + tx, b x + d y + ty).
#pragma once

#include "platform/Dialog.h"

// Turns the placement's a, b, c, d by the angle (degrees); with bTurnOffset
// the translation also turns about (cx, cy).
void QxRotateFillMatrix(float m[6], int nDegrees, bool bTurnOffset, float cx, float cy);
// a and c scale by h, b and d by v; the translation stays.
void QxScaleFillMatrix(float m[6], float h, float v);

class CRotateFillDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4552;
    static constexpr UINT IDC_ANGLE = 1729;

    explicit CRotateFillDlg(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    // The chosen entry, "90" at first.
    CString m_strAngle = "90";

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CScaleFillDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4554;
    static constexpr UINT IDC_HORIZONTAL = 1730, IDC_VERTICAL = 1731;

    explicit CScaleFillDlg(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    int m_nHorizontal = 100;
    int m_nVertical = 100;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
