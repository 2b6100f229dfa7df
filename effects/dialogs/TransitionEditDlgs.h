// The small editors of one effect: the number of key frames a fade, grow or
// shrink runs over (CFadeInDlg), the same with the zoom percentage of a zoom
// (CZoomEffectDlg), the direction, step and frame ranges of a rotation
// (CRotateEffectDlg) and the direction and step of a spin (CSpinEffectDlg).
// The editors of a new effect show "Add frames if needed", which lets the
// effect lengthen the movie when the object's key frames run out. After OK
// the caller reads the members.
//
// The number boxes keep their number in the box: typing is held within 0 to
// 999 by rewriting the box, and the arrows beside a box add their step to
// the box's number (the arrows' own position is moved back to the middle
// whenever it nears an end, so they never stop). OK checks the real range.
#pragma once

#include "platform/Dialog.h"
#include "platform/Slider.h"

class CFadeInDlg : public CDialog
{
public:
    static constexpr UINT IDD = 473, IDC_FRAMES = 1385, IDC_FRAMES_SPIN = 1378, IDC_ADD_FRAMES = 1387;

    CFadeInDlg(LPCTSTR lpszTitle, int nFrames, int bAddFrames, int bShowAddFrames, CWnd* pParentWnd = nullptr);

    CString m_strTitle;
    int m_nFrames;
    int m_bAddFrames;
    int m_bShowAddFrames;

protected:
    CFadeInDlg(UINT nIDTemplate, LPCTSTR lpszTitle, int nFrames, int bAddFrames, int bShowAddFrames,
               CWnd* pParentWnd);

    void BuildControls() override;
    // The key-frame count with its arrows and the check box, from the line
    // at y down.
    void AddFrameControls(int y);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CSpinButtonCtrl m_FramesSpin;

private:
    void MapFrameHandlers();
};

class CZoomEffectDlg : public CFadeInDlg
{
public:
    static constexpr UINT IDD = 4358, IDC_ZOOM = 1504;

    CZoomEffectDlg(LPCTSTR lpszTitle, int nFrames, int nZoomPercent, int bAddFrames, int bShowAddFrames,
                   CWnd* pParentWnd = nullptr);

    int m_nZoomPercent;
    CString m_strZoom;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnZoomChosen();
};

class CRotateEffectDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4371, IDC_TO_LEFT = 1527, IDC_TO_RIGHT = 1528, IDC_DEGREES = 1529,
                          IDC_DEGREES_SPIN = 1530, IDC_INITIAL = 1549, IDC_FINAL = 1550, IDC_ALL = 1551,
                          IDC_INITIAL_FRAMES = 1552, IDC_INITIAL_SPIN = 1553, IDC_FINAL_FRAMES = 1554,
                          IDC_FINAL_SPIN = 1556, IDC_ADD_FRAMES = 1387;

    CRotateEffectDlg(int nDirection, int nDegrees, int bInitialFrames, int bFinalFrames, int bAllFrames,
                     int nInitialFrames, int nFinalFrames, int bAddFrames, int bShowAddFrames,
                     CWnd* pParentWnd = nullptr);

    int m_nDirection;   // 0 to the right, 1 to the left
    int m_nDegrees;
    int m_bAllFrames;
    int m_bInitialFrames;
    int m_bFinalFrames;
    int m_nInitialFrames;
    int m_nFinalFrames;
    int m_bAddFrames;
    int m_bShowAddFrames;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnAllFrames();
    void OnSpanFrames(UINT nID, int& bSpan);
    // Each count is offered only with its span chosen.
    void EnableCounts();

    CSpinButtonCtrl m_DegreesSpin;
    CSpinButtonCtrl m_InitialSpin;
    CSpinButtonCtrl m_FinalSpin;
};

class CSpinEffectDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4372, IDC_TOP_TO_BOTTOM = 1527, IDC_LEFT_TO_RIGHT = 1528, IDC_DEGREES = 1529,
                          IDC_DEGREES_SPIN = 1530;

    CSpinEffectDlg(int nDirection, int nDegrees, CWnd* pParentWnd = nullptr);

    int m_nDirection;   // 0 left to right, 1 top to bottom
    int m_nDegrees;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CSpinButtonCtrl m_DegreesSpin;
};
