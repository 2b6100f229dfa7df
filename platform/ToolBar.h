// CToolBar: a row of picture buttons docked in a frame window. Each button
// carries a command id; a click sends the command to the frame. The pictures
// are cut from one bitmap strip, one square cell (as wide as the strip is
// high) per button that is not a separator, in button order.
#pragma once

#include "platform/StatusBar.h"
#include "platform/Wnd.h"

#include <vector>

class CBitmap;
class QToolBar;

// Button style of the bar.
constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CToolBar : public CWnd
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = 0xE800);
    // The picture strip (copied).
    BOOL SetBitmap(const CBitmap* pBitmap);
    // Id 0 (ID_SEPARATOR) makes a separator.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int nIndex) const;
    // The index of the first button with the id, or -1.
    int CommandToIndex(UINT nIDFind) const;
    void EnableDocking(DWORD dwDockStyle);

private:
    void RebuildButtons();
    std::vector<UINT> m_ids;
    std::vector<DWORD> m_strip; // copied picture strip
    int m_nStripWidth = 0;
    int m_nStripHeight = 0;
};
