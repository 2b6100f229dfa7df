// CColorBtn: the colour swatch button of the program's colour pickers and
// property dialogs. An owner-drawn push button with a hand-drawn 3D frame
// and a swatch of its colour, lightened toward white by its transparency;
// pressed, the swatch moves one pixel right and down. With draw edge 0 it
// shows only the face colour. It sends the ordinary push-button
// notifications; the dialog that owns it opens the picker on a click.
//
// CPaletteBtn: the swatches of the button-states palette; the swatch is
// lightened toward the movie's background colour instead of white, with a
// lighter frame. CFlatEllipsisBtn: a flat "..." button of the event and
// parameter lists.
#pragma once

#include "platform/Controls.h"

class CColorBtn : public CButton
{
    DECLARE_DYNAMIC(CColorBtn)
public:
    CColorBtn() = default;
    ~CColorBtn() override = default;

    // Store the value; the swatch repaints when the button exists.
    void SetColor(COLORREF cr);
    void SetTransparency(int nTransparency);   // 0 opaque .. 255
    void SetDrawEdge(BOOL bDrawEdge);
    COLORREF GetColor() const { return m_crColor; }
    int GetTransparency() const { return m_nTransparency; }
    BOOL GetDrawEdge() const { return m_bDrawEdge; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The colour the swatch shows.
    virtual COLORREF SwatchColor() const;

    BOOL m_bDrawEdge = 1;
    int m_nTransparency = 0;
    COLORREF m_crColor = 0;
};

class CPaletteBtn : public CColorBtn
{
    DECLARE_DYNAMIC(CPaletteBtn)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // Lightened toward the document's background colour (white without a
    // document).
    COLORREF SwatchColor() const override;
};

class CFlatEllipsisBtn : public CColorBtn
{
    DECLARE_DYNAMIC(CFlatEllipsisBtn)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
