// CToolBar: a row of picture buttons docked in a frame window. Each button
// carries a command id; a click sends the command to the frame. The pictures
// are cut from one bitmap strip, one square cell (as wide as the strip is
// high) per button that is not a separator, in button order; or, once the
// bar has image lists, the buttons show their pictures from them: the
// normal list's, the hot list's under the mouse, the disabled list's while
// disabled.
#pragma once

#include "platform/StatusBar.h"
#include "platform/Wnd.h"

#include <vector>

class CBitmap;
class CImageList;
class QToolBar;

// Button style of the bar.
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// A tool-bar resource ("toolbar_<id>.txt" in resources/ui): whitespace-
// separated numbers: version, image width, image height, item count, then
// one command id per item (0: a separator). FALSE when there is no such
// resource or it is not of that form.
BOOL QxLoadToolBarResource(UINT nID, int& nImageWidth, int& nImageHeight, std::vector<UINT>& ids);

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
    // Puts the bar at the start of a row of its own in its dock area; the
    // bars docked after it follow it on that row.
    void StartNewRow();

    // Image lists (not owned; they must outlive the bar or be replaced).
    // Each answers the list set before.
    CImageList* SetImageList(CImageList* pList);
    CImageList* SetHotImageList(CImageList* pList);
    CImageList* SetDisabledImageList(CImageList* pList);
    CImageList* GetImageList() const { return m_pImages; }
    CImageList* GetHotImageList() const { return m_pHotImages; }
    CImageList* GetDisabledImageList() const { return m_pDisabledImages; }
    // The size of every button and of its picture.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

private:
    void RebuildButtons();
    std::vector<UINT> m_ids;
    std::vector<DWORD> m_strip; // copied picture strip
    int m_nStripWidth = 0;
    int m_nStripHeight = 0;
    CImageList* m_pImages = nullptr;
    CImageList* m_pHotImages = nullptr;
    CImageList* m_pDisabledImages = nullptr;
    CSize m_sizeButton;
    CSize m_sizeImage;
};
