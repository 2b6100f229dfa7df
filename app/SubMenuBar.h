// CSubMenuBar: the small tool bar that a group button of a tool palette
// floats beside itself, one button per command of the group. Its pictures
// are cut from one true-colour bitmap, a picture per button as wide as the
// given button width; the background colour of the bitmap (its first stored
// pixel, the bottom-left one, or its top-right pixel) shows as the button
// face. A button sends its command to the main window. The bar never docks.
#pragma once

#include "platform/Gdi.h"
#include "platform/ToolBar.h"

class CMainFrame;

class CSubMenuBar : public CToolBar
{
    DECLARE_DYNAMIC(CSubMenuBar)
public:
    explicit CSubMenuBar(CMainFrame* pMainFrame) : m_pMainFrame(pMainFrame) {}
    ~CSubMenuBar() override;

    // The pictures: the bitmap cut into pictures nButtonWidth pixels wide;
    // with bTopRightTransparent the top-right pixel, else the first stored
    // pixel, is the transparent colour. FALSE when the bitmap cannot be loaded.
    BOOL LoadTrueColorBitmap(int nButtonWidth, BOOL bTopRightTransparent, UINT nBitmapId);
    // The commands of the buttons, in order.
    const std::vector<UINT>& GetCommands() const { return m_commands; }
    BOOL SetCommands(const UINT* pCommands, int nCount);

protected:
    // The bar frees itself when its window goes, and leaves the main window's slot.
    void PostNcDestroy() override;

private:
    CMainFrame* m_pMainFrame;
    CBitmap m_bmpPictures;
    std::vector<UINT> m_commands;
};
