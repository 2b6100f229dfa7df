// CPictureFaceButton: an owner-drawn push button that shows a picture on its
// face, as the small buttons of the in-place editor and the welcome
// dialog's help button do.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"

// A push button that shows a bitmap centred on the button face.
class CPictureFaceButton : public CButton
{
    DECLARE_DYNAMIC(CPictureFaceButton)
public:
    // The picture: the first nCellWidth pixels of the bitmap (all of it
    // when 0), centred; the bitmap is not owned.
    void SetPicture(const CBitmap* pBitmap, int nCellWidth = 0);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    const CBitmap* m_pBitmap = nullptr; // not owned
    int m_nCellWidth = 0;
};
