// CAlphaToolBar: a tool bar that takes its buttons from a tool-bar resource
// and its pictures, with hot and disabled ones derived from them, from the
// bitmap resource of the same id (through CAlphaImageList).
#pragma once

#include "common/AlphaImageList.h"
#include "platform/ToolBar.h"

#include <vector>

class CAlphaToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CAlphaToolBar)
public:
    // A flat, transparent bar at the top of the parent with tool tips.
    BOOL Create(CWnd* pParentWnd, UINT nID);
    // Buttons from the tool-bar resource, pictures from the bitmap of the
    // same id (light grey RGB(192, 192, 192) transparent where the bitmap
    // has no alpha). FALSE when the resource cannot be read or the
    // pictures do not load (the bar then has no image lists).
    BOOL LoadToolBar(UINT nIDResource, UINT nUnused = 0);
    // The same with the resource's contents given.
    BOOL LoadToolBar(int nImageWidth, int nImageHeight, const std::vector<UINT>& ids, UINT nBitmapId);

    CAlphaImageList m_ImageList;
};
