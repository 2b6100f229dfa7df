// The small editors of one transition or rotation: the number of key frames
// a fade, grow or shrink runs over (CFadeInDlg), the same with the zoom
// percentage of a zoom (CZoomEffectDlg), and the direction, step and frame
// ranges of a rotation (CRotateEffectDlg). Each may show "Add frames if
// needed", which lets the effect lengthen the movie when the object's key
// frames run out. After OK the caller reads the members.
#pragma once

#include "platform/Dialog.h"

#include <cstdlib>

class CFadeInDlg : public CDialog
{
public:
    static constexpr UINT IDD = 473, IDC_FRAMES = 1385, IDC_ADD_FRAMES = 1387;

    CFadeInDlg(LPCTSTR lpszTitle, int nFrames, int bAddFrames, int bShowAddFrames, CWnd* pParentWnd = nullptr)
        : CDialog(IDD, pParentWnd), m_strTitle(lpszTitle), m_nFrames(nFrames), m_bAddFrames(bAddFrames),
          m_bShowAddFrames(bShowAddFrames)
    {
    }

    CString m_strTitle;
    int m_nFrames;
    int m_bAddFrames;
    int m_bShowAddFrames;

protected:
    CFadeInDlg(UINT nIDTemplate, LPCTSTR lpszTitle, int nFrames, int bAddFrames, int bShowAddFrames,
               CWnd* pParentWnd)
        : CDialog(nIDTemplate, pParentWnd), m_strTitle(lpszTitle), m_nFrames(nFrames), m_bAddFrames(bAddFrames),
          m_bShowAddFrames(bShowAddFrames)
    {
    }

    void BuildControls() override
    {
        SetTemplate(m_strTitle, 186, 72);
        AddFrameControls(7);
        AddButton("OK", IDOK, 74, 51, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 129, 51, 50, 14);
    }
    // The key-frame count and the check box, from the line at y down.
    void AddFrameControls(int y)
    {
        AddStatic("Over this many key frames", IDC_STATIC, 7, y + 2, 100, 8);
        AddEdit(IDC_FRAMES, 110, y, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
        AddButton("Add frames if needed", IDC_ADD_FRAMES, 7, y + 20, 120, 10, BS_AUTOCHECKBOX);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Without the choice the box is neither shown nor used.
        if (CWnd* pBox = GetDlgItem(IDC_ADD_FRAMES)) {
            pBox->ShowWindow(m_bShowAddFrames ? SW_SHOW : SW_HIDE);
            pBox->EnableWindow(m_bShowAddFrames);
        }
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_FRAMES, m_nFrames);
        DDV_MinMaxInt(pDX, m_nFrames, 1, 999);
        DDX_Check(pDX, IDC_ADD_FRAMES, m_bAddFrames);
    }
};

class CZoomEffectDlg : public CFadeInDlg
{
public:
    static constexpr UINT IDD = 4358, IDC_ZOOM = 1504;

    CZoomEffectDlg(LPCTSTR lpszTitle, int nFrames, int nZoomPercent, int bAddFrames, int bShowAddFrames,
                   CWnd* pParentWnd = nullptr)
        : CFadeInDlg(IDD, lpszTitle, nFrames, bAddFrames, bShowAddFrames, pParentWnd), m_nZoomPercent(nZoomPercent)
    {
        m_strZoom.Format("%d", nZoomPercent);
    }

    int m_nZoomPercent;
    CString m_strZoom;

protected:
    void BuildControls() override
    {
        SetTemplate(m_strTitle, 186, 90);
        AddStatic("Zoom percentage", IDC_STATIC, 7, 9, 100, 8);
        CComboBox* pZoom = AddComboBox(IDC_ZOOM, 110, 7, 69, 120);
        for (const char* item : {"200", "300", "400", "500", "600", "700", "800", "900", "1000", "1100", "1200",
                                 "1300", "1400", "1500", "2000", "3000", "4000", "5000", "6000", "7000", "8000",
                                 "9000", "10000", "20000"})
            pZoom->AddString(item);
        AddFrameControls(25);
        AddButton("OK", IDOK, 74, 69, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 129, 69, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CFadeInDlg::DoDataExchange(pDX);
        DDX_CBString(pDX, IDC_ZOOM, m_strZoom);
        if (pDX->m_bSaveAndValidate)
            m_nZoomPercent = std::atoi(m_strZoom);
    }
};

class CRotateEffectDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4371, IDC_TO_LEFT = 1527, IDC_TO_RIGHT = 1528, IDC_DEGREES = 1529,
                          IDC_INITIAL = 1549, IDC_FINAL = 1550, IDC_ALL = 1551, IDC_INITIAL_FRAMES = 1552,
                          IDC_FINAL_FRAMES = 1554, IDC_ADD_FRAMES = 1387;

    CRotateEffectDlg(int nDirection, int nDegrees, int bInitialFrames, int bFinalFrames, int bAllFrames,
                     int nInitialFrames, int nFinalFrames, int bAddFrames, int bShowAddFrames,
                     CWnd* pParentWnd = nullptr)
        : CDialog(IDD, pParentWnd), m_nDirection(nDirection), m_nDegrees(nDegrees), m_bAllFrames(bAllFrames),
          m_bInitialFrames(bInitialFrames), m_bFinalFrames(bFinalFrames), m_nInitialFrames(nInitialFrames),
          m_nFinalFrames(nFinalFrames), m_bAddFrames(bAddFrames), m_bShowAddFrames(bShowAddFrames)
    {
        MapCommand(IDC_INITIAL, [this] { EnableCounts(); });
        MapCommand(IDC_FINAL, [this] { EnableCounts(); });
    }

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
    void BuildControls() override
    {
        SetTemplate("Rotation Effect", 220, 150);
        AddStatic("Rotation Direction", IDC_STATIC, 7, 7, 100, 8);
        // The radio group reads 0 for its first button: "To right".
        AddButton("To right", IDC_TO_RIGHT, 14, 19, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
        AddButton("To left", IDC_TO_LEFT, 80, 19, 60, 10, BS_AUTORADIOBUTTON);
        AddStatic("Degrees of rotation per key frame", IDC_STATIC, 7, 37, 130, 8);
        AddEdit(IDC_DEGREES, 140, 35, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_GROUP);
        AddStatic("Over This Many Frames", IDC_STATIC, 7, 55, 100, 8);
        AddButton("Initial frames", IDC_INITIAL, 14, 69, 70, 10, BS_AUTOCHECKBOX);
        AddStatic("Key frames", IDC_STATIC, 90, 69, 45, 8);
        AddEdit(IDC_INITIAL_FRAMES, 140, 67, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
        AddButton("Final frames", IDC_FINAL, 14, 87, 70, 10, BS_AUTOCHECKBOX);
        AddStatic("Key frames", IDC_STATIC, 90, 87, 45, 8);
        AddEdit(IDC_FINAL_FRAMES, 140, 85, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
        AddButton("All frames", IDC_ALL, 14, 105, 70, 10, BS_AUTOCHECKBOX);
        AddButton("Add frames if needed", IDC_ADD_FRAMES, 7, 121, 120, 10, BS_AUTOCHECKBOX);
        AddButton("OK", IDOK, 108, 132, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 163, 132, 50, 14);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CWnd* pBox = GetDlgItem(IDC_ADD_FRAMES)) {
            pBox->ShowWindow(m_bShowAddFrames ? SW_SHOW : SW_HIDE);
            pBox->EnableWindow(m_bShowAddFrames);
        }
        EnableCounts();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_TO_RIGHT, m_nDirection);
        DDX_Text(pDX, IDC_DEGREES, m_nDegrees);
        DDV_MinMaxInt(pDX, m_nDegrees, 1, 180);
        DDX_Check(pDX, IDC_ALL, m_bAllFrames);
        DDX_Check(pDX, IDC_INITIAL, m_bInitialFrames);
        DDX_Check(pDX, IDC_FINAL, m_bFinalFrames);
        DDX_Text(pDX, IDC_INITIAL_FRAMES, m_nInitialFrames);
        DDV_MinMaxInt(pDX, m_nInitialFrames, 1, 999);
        DDX_Text(pDX, IDC_FINAL_FRAMES, m_nFinalFrames);
        DDV_MinMaxInt(pDX, m_nFinalFrames, 1, 999);
        DDX_Check(pDX, IDC_ADD_FRAMES, m_bAddFrames);
    }

private:
    // Each count is offered only with its range chosen.
    void EnableCounts()
    {
        const auto checked = [this](UINT nID) { return IsDlgButtonChecked(nID) == BST_CHECKED; };
        if (CWnd* p = GetDlgItem(IDC_INITIAL_FRAMES))
            p->EnableWindow(checked(IDC_INITIAL));
        if (CWnd* p = GetDlgItem(IDC_FINAL_FRAMES))
            p->EnableWindow(checked(IDC_FINAL));
    }
};
