// The catalogue of undoable edits on the selection, each a thin call of one
// key-frame operation under its undo label (framework in tools/GlobalChange.h):
// arranging (align, space, flip, quarter turns, centre), deleting, the style
// settings (fills, border, easing, drop shadow) and the drag transforms that
// work on the selection box (scale, slant, squish, perspective, rotate and
// the gradient and image-fill transforms). Moves and selections live in
// tools/GlobalChange.h and tools/GlobalSelect.h.
#pragma once

#include "tools/GlobalChange.h"

class CGradient;

// An edit of one key-frame operation with no parameters. The arranging
// edits put the shared joints of a bones frame back afterwards.
class CGlobalSimpleChange : public CGlobalChange
{
public:
    using Operation = void (*)(CKeyFrame*);
    CGlobalSimpleChange(CMainFrame* pMainFrame, UINT nLabel, Operation op);
    void Apply(CKeyFrame* pFrame) override;

private:
    Operation m_Operation;
};

#define QX_SIMPLE_CHANGE(Name)                                                                                         \
    class Name : public CGlobalSimpleChange                                                                            \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(CMainFrame* pMainFrame);                                                                         \
    };

QX_SIMPLE_CHANGE(CGlobalAlignLeft)
QX_SIMPLE_CHANGE(CGlobalAlignRight)
QX_SIMPLE_CHANGE(CGlobalAlignTop)
QX_SIMPLE_CHANGE(CGlobalAlignBottom)
QX_SIMPLE_CHANGE(CGlobalAlignHorizCenter)
QX_SIMPLE_CHANGE(CGlobalAlignVertCenter)
QX_SIMPLE_CHANGE(CGlobalSpaceHorizontally)
QX_SIMPLE_CHANGE(CGlobalSpaceVertically)
QX_SIMPLE_CHANGE(CGlobalSpaceBoth)
QX_SIMPLE_CHANGE(CGlobalFlipHoriz)
QX_SIMPLE_CHANGE(CGlobalFlipVert)
QX_SIMPLE_CHANGE(CGlobalRotateLeft90)
QX_SIMPLE_CHANGE(CGlobalRotateRight90)
QX_SIMPLE_CHANGE(CGlobalCenter)
QX_SIMPLE_CHANGE(CGlobalDeleteShape)
QX_SIMPLE_CHANGE(CGlobalBodyColor)
QX_SIMPLE_CHANGE(CGlobalFillColor)
QX_SIMPLE_CHANGE(CGlobalFillTransparent)
QX_SIMPLE_CHANGE(CGlobalBorderColor)
QX_SIMPLE_CHANGE(CGlobalBorderThick)
QX_SIMPLE_CHANGE(CGlobalBorderStyle)

#undef QX_SIMPLE_CHANGE

// Deletes the selected points; GetResult tells whether a point had to stay.
class CGlobalDeletePoint : public CGlobalChange
{
public:
    explicit CGlobalDeletePoint(CMainFrame* pMainFrame);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalGradientFill : public CGlobalChange
{
public:
    CGlobalGradientFill(CMainFrame* pMainFrame, const CGradient* pGradient);
    void Apply(CKeyFrame* pFrame) override;

private:
    const CGradient* m_pGradient;   // not owned
};

// An image fill: the movie's bitmap at the index and its placement.
class CGlobalShapeBitmap : public CGlobalChange
{
public:
    CGlobalShapeBitmap(CMainFrame* pMainFrame, int nBitmap, float scaleX, float scaleY, float skew0, float skew1,
                       float offsetX, float offsetY);
    void Apply(CKeyFrame* pFrame) override;

private:
    int m_nBitmap;
    float m_Values[6];
};

class CGlobalEasing : public CGlobalChange
{
public:
    CGlobalEasing(int nEasing, CMainFrame* pMainFrame);
    void Apply(CKeyFrame* pFrame) override;

private:
    int m_nEasing;
};

class CGlobalDropShadow : public CGlobalChange
{
public:
    // Transparency 0 to 255.
    CGlobalDropShadow(CMainFrame* pMainFrame, BYTE bOn, int x, int y, COLORREF color, int transparency);
    void Apply(CKeyFrame* pFrame) override;
    // The stored transparency of a percentage.
    static int TransparencyOfPercent(int percent);

private:
    BYTE m_bOn;
    int m_x, m_y;
    COLORREF m_Color;
    int m_Transparency;
};

// Selects, for every distinct colour of the selected objects of the current
// key frame, every other selectable object of that colour; then repaints.
class CGlobalSelectSameColor : public CGlobalChange
{
public:
    explicit CGlobalSelectSameColor(CMainFrame* pMainFrame);
    void Execute() override;
};

// ---------------------------------------------------------------------------
// Transforms on the selection box. The live constructor takes the current
// key frame's box (model units); the propagation constructor the parameters
// only, the box being measured in every other key frame.

// The four parameters of scale, slant, squish and perspective, passed on
// unchanged with the box.
class CGlobalBoxTransform : public CGlobalTransform
{
public:
    CGlobalBoxTransform(CMainFrame* pMainFrame, UINT nLabel, float left, float right, float top, float bottom,
                        float p1, float p2, float p3, float p4);
    CGlobalBoxTransform(CMainFrame* pMainFrame, UINT nLabel, float p1, float p2, float p3, float p4);

protected:
    float m_p1, m_p2, m_p3, m_p4;
};

class CGlobalScale : public CGlobalBoxTransform
{
public:
    CGlobalScale(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1, float p2,
                 float p3, float p4);
    CGlobalScale(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4);
    void Apply(CKeyFrame* pFrame) override;
    // For text fields only: every key frame of the scope takes the change
    // of the definitions the current selection uses; nothing is asked.
    virtual void PropagateTextFields();
};

class CGlobalGradientScale : public CGlobalScale
{
public:
    CGlobalGradientScale(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1,
                         float p2, float p3, float p4);
    CGlobalGradientScale(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalBitmapScale : public CGlobalScale
{
public:
    CGlobalBitmapScale(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1, float p2,
                       float p3, float p4);
    CGlobalBitmapScale(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalSlant : public CGlobalBoxTransform
{
public:
    CGlobalSlant(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1, float p2,
                 float p3, float p4);
    CGlobalSlant(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalSquish : public CGlobalBoxTransform
{
public:
    CGlobalSquish(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1, float p2,
                  float p3, float p4);
    CGlobalSquish(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalPerspective : public CGlobalBoxTransform
{
public:
    CGlobalPerspective(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1, float p2,
                       float p3, float p4, float centreX, float centreY);
    CGlobalPerspective(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4, float centreX,
                       float centreY);
    void Apply(CKeyFrame* pFrame) override;

private:
    float m_CentreX, m_CentreY;
};

class CGlobalRotate : public CGlobalTransform
{
public:
    CGlobalRotate(CMainFrame* pMainFrame, float left, float right, float top, float bottom, double sine,
                  double cosine, float centreX, float centreY);
    CGlobalRotate(CMainFrame* pMainFrame, double sine, double cosine, float centreX, float centreY);
    void Apply(CKeyFrame* pFrame) override;

protected:
    double m_Sine, m_Cosine;
    float m_CentreX, m_CentreY;
};

class CGlobalGradientReshape : public CGlobalRotate
{
public:
    CGlobalGradientReshape(CMainFrame* pMainFrame, float left, float right, float top, float bottom, double sine,
                           double cosine, float centreX, float centreY);
    CGlobalGradientReshape(CMainFrame* pMainFrame, double sine, double cosine, float centreX, float centreY);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalBitmapRotate : public CGlobalRotate
{
public:
    CGlobalBitmapRotate(CMainFrame* pMainFrame, float left, float right, float top, float bottom, double sine,
                        double cosine, float centreX, float centreY);
    CGlobalBitmapRotate(CMainFrame* pMainFrame, double sine, double cosine, float centreX, float centreY);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalBitmapShift : public CGlobalTransform
{
public:
    CGlobalBitmapShift(CMainFrame* pMainFrame, float x, float y);
    void Apply(CKeyFrame* pFrame) override;

private:
    float m_x, m_y;
};
