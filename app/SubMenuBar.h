// CSubMenuBar: the small tool bar that a group button of a tool palette
// floats beside itself, one button per command of the group. Its pictures
// come from one true-colour bitmap (CTrueColorToolBar::LoadTrueColorImages
// with a normal bitmap only). A button sends its command to the main
// window. The bar never docks; floating, it has no title bar.
#pragma once

#include "app/TrueColorToolBar.h"

class CMainFrame;

class CSubMenuBar : public CTrueColorToolBar
{
    DECLARE_DYNAMIC(CSubMenuBar)
public:
    explicit CSubMenuBar(CMainFrame* pMainFrame) : m_pMainFrame(pMainFrame) {}
    ~CSubMenuBar() override;

    // The commands of the buttons, in order.
    const std::vector<UINT>& GetCommands() const { return m_commands; }
    BOOL SetCommands(const UINT* pCommands, int nCount);

protected:
    // The bar frees itself when its window goes, and leaves the main window's slot.
    void PostNcDestroy() override;

private:
    CMainFrame* m_pMainFrame;
    std::vector<UINT> m_commands;
};
