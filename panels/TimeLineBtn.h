// CTimeLineBtn: the frame ruler along the top of each page of the timeline
// window. It numbers every tenth frame and ticks every frame (longer ticks
// every fifth), from the window's first visible frame on, in cells 8 pixels
// wide; the selected key frames of the current scene are shaded, and the
// room after the scene's last frame is grey.
//
// A click goes to the frame under the pointer (with Shift the key frames
// selected before stay selected); a right click on the current key frame
// opens the frame menu, whose commands go to the ruler's page.
//
//     m_header.SubclassDlgItem(1384, this);   // on a CScorePage
//     m_header.m_pScorePage = this;
#pragma once

#include "platform/PaintedButton.h"

class CScorePage;

class CTimeLineBtn : public CPaintedButton
{
    DECLARE_DYNAMIC(CTimeLineBtn)
public:
    static constexpr int kCellWidth = 8;
    static constexpr UINT kFrameMenu = 486;

    // The frame (key-frame index) that a click at client x goes to.
    int FrameAt(int x) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;

    CScorePage* m_pScorePage = nullptr; // set by the page; not owned
};
