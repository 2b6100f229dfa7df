// CTrueColorToolBar: a tool bar whose button pictures come from 24-bit
// bitmaps, one image list each for the normal look, the look under the
// mouse and the disabled look. A bitmap holds its pictures side by side,
// each as wide as a button; a rest narrower than a button is dropped. One
// colour of the bitmap is transparent: its first pixel in memory (the
// bottom-left one of a bitmap stored bottom-up), or its top-right pixel
// when asked. The bar keeps the lists it was given.
#pragma once

#include "platform/ImageList.h"
#include "platform/ToolBar.h"

#include <memory>

// The tool-bar messages that hand over an image list.
constexpr UINT TB_SETIMAGELIST = 1072, TB_SETHOTIMAGELIST = 1076, TB_SETDISABLEDIMAGELIST = 1078;

class CTrueColorToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CTrueColorToolBar)
public:
    CTrueColorToolBar();
    ~CTrueColorToolBar() override;

    // The normal list, then the hot list and the disabled list when their
    // bitmap ids are not 0 (a 0 leaves the bar's own look for that state).
    // FALSE as soon as one of them fails.
    BOOL LoadTrueColorImages(int nButtonWidth, BOOL bTopRightMask, UINT nNormalId, UINT nHotId = 0,
                             UINT nDisabledId = 0);
    // Builds one image list from the bitmap and gives it to the bar as the
    // list the message names. FALSE when the bitmap cannot be loaded, the
    // width gives no picture, or the message names no list.
    BOOL InstallImageList(UINT nMessage, UINT nBitmapId, int nButtonWidth, BOOL bTopRightMask);

private:
    std::unique_ptr<CImageList> m_pNormal;
    std::unique_ptr<CImageList> m_pHot;
    std::unique_ptr<CImageList> m_pDisabled;
};
