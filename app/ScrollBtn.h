// The first-key-frame and last-key-frame buttons at the two ends of the
// navigation bar's frame scroll bar. Each is an owner-drawn button with a
// raised face and a small glyph: a bar with an arrowhead pointing left
// (first) or right (last). The glyph is drawn grey while the button is
// pressed or disabled, black otherwise, with a light grey edge.
//
// A click tells the bar BN_CLICKED with the control id (111 first, 112
// last), which the bar passes on to the main window as that command.
#pragma once

#include "platform/Controls.h"
#include "platform/DC.h"

class CScrollBtn : public CButton
{
    DECLARE_DYNAMIC(CScrollBtn)
public:
    CScrollBtn();
    ~CScrollBtn() override = default;

    static constexpr COLORREF kGlyphGrey = RGB(130, 135, 130);
    static constexpr COLORREF kEdgeGrey = RGB(224, 224, 224);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The glyph: bar and arrowhead pointing left or right, in the colour.
    static void DrawGlyph(CDC* pDC, const CRect& rc, BOOL bPointLeft, COLORREF cr);
    // Which way the glyph points; the base draws only the face.
    virtual BOOL HasGlyph() const { return FALSE; }
    virtual BOOL PointsLeft() const { return TRUE; }

    CPen m_penBlack, m_penGrey, m_penLightGrey, m_penNull;
    CBrush m_brushNull, m_brushFace;
};

class CStartScrollBtn : public CScrollBtn
{
    DECLARE_DYNAMIC(CStartScrollBtn)
protected:
    BOOL HasGlyph() const override { return TRUE; }
    BOOL PointsLeft() const override { return TRUE; }
};

class CEndScrollBtn : public CScrollBtn
{
    DECLARE_DYNAMIC(CEndScrollBtn)
protected:
    BOOL HasGlyph() const override { return TRUE; }
    BOOL PointsLeft() const override { return FALSE; }
};
