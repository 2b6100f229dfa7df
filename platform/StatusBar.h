// CStatusBar: the status bar at the bottom of a frame window, a row of text
// panes. A pane whose indicator id is ID_SEPARATOR stretches over the free
// width; the other panes keep the width of their text.
#pragma once

#include "platform/Wnd.h"

#include <vector>

class CFont;
class QLabel;

constexpr UINT ID_SEPARATOR = 0;

// Control-bar styles (the bar's window style).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;

// The framework's id of the status bar.
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

class CStatusBar : public CWnd
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // The bar of pParentWnd (a frame window's own status bar row).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; FALSE without a window or with no ids.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

private:
    std::vector<QLabel*> m_panes;
};
