// What the pages of the timeline window share: the buttons above their lists
// (each a cell of the main window's 16-pixel button strip with its tip and,
// without the strip, a caption), the colours of the painted lists and the
// commands more than one page posts.
#pragma once

#include "platform/WinTypes.h"

namespace QxScore {

constexpr int kButtonCellWidth = 16;
// The dotted lines between rows and the grid between frame cells.
constexpr COLORREF kDots = RGB(48, 55, 48);
constexpr COLORREF kGrid = RGB(224, 224, 224);
// Views > List of Key Frames; the length menu's two ways of adding frames.
constexpr UINT kListOfKeyFramesCommand = 4145;
constexpr UINT kAddBlankFrames = 33158, kDuplicateLastFrame = 33157;

// A page button: its id, its left edge, its cell of the strip, its tip (a
// string-table entry and the text without it) and its caption.
struct PageButton
{
    UINT nID;
    int x;
    int nCell;
    UINT nTip;
    const char* pszTip;
    const char* pszText;
};

} // namespace QxScore
