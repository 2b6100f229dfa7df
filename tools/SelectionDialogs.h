// Small windows around selection and points:
// - CGetPointPosition shows where the selected point is (Points > Get
//   Position...), CSetPointPosition asks where it goes (Points > Set
//   Position...); both in the coordinates the status bar shows.
// - CSelectionOptionsPage, the Drawing/Selection page of the preferences.
// - CSelectionOptions, the selection-scope page of the tool palette.
// They hold values and forward choices; the main window's commands do the
// work.
#pragma once

#include "platform/Dialog.h"

class CMainFrame;

// "Get Point Position": the position, read-only, and Close.
class CGetPointPosition : public CDialog
{
public:
    static constexpr UINT IDD = 235;
    static constexpr UINT IDC_X = 1127, IDC_Y = 1128;

    CGetPointPosition(float x, float y, CWnd* pParent = nullptr);

    float m_fX;
    float m_fY;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Set Point Position": the current position, read-only, and the new one,
// each coordinate between -500 and 1200.
class CSetPointPosition : public CDialog
{
public:
    static constexpr UINT IDD = 236;
    static constexpr UINT IDC_NEW_X = 1131, IDC_NEW_Y = 1132, IDC_CURRENT_Y = 1133, IDC_CURRENT_X = 1134,
                          IDC_HIDDEN_DEFAULT = 1182;
    static constexpr float kMin = -500.0f, kMax = 1200.0f;

    CSetPointPosition(float currentX, float currentY, float newX, float newY, CWnd* pParent = nullptr);

    float m_fCurrentX;
    float m_fCurrentY;
    float m_fNewX;
    float m_fNewY;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
