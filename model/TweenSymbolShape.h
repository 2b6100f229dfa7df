// The tweens of symbol kinds (texts, text fields, non-text symbols, clips,
// buttons, imported SWF, video, GIF and 3D clips, HTML divs, jQuery Mobile
// widgets, UI components) and of a button group as one unit. They hold no
// vertices: positions, colour steps and, for a symbol that turns rigidly
// about one pivot, a rotation of its matrix.
#pragma once

#include "model/TweenShape.h"

class CTweenSymbolShape : public CTweenShape
{
    DECLARE_DYNAMIC(CTweenSymbolShape)
public:
    CTweenSymbolShape(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                      ShapeByFrame* pEnd, int paintOffsetX);

    BOOL IsSymbolRotating() const override { return m_bSymbolRotating; }
    BOOL IsSymbol() const override { return 1; }
    BOOL HasMovement() const override;
    BOOL HasTransform() const override;
    BOOL HasChanges() const override;
    float GetMatrixA(int i, BOOL b1616 = 0) const override { return MatrixEntry(0, i, b1616); }
    float GetMatrixD(int i, BOOL b1616 = 0) const override { return MatrixEntry(1, i, b1616); }
    float GetMatrixB(int i, BOOL b1616 = 0) const override { return MatrixEntry(2, i, b1616); }
    float GetMatrixC(int i, BOOL b1616 = 0) const override { return MatrixEntry(3, i, b1616); }
    void Compute() override;
    ShapeByFrame* MakeShapeByFrame(int i) override;
    // The start and end shapes' bounds interpolated edge by edge.
    void GetBounds(CRect& rect, CPoint origin, float zoom, int i) override;
    // Frame i as the still frame paints the kind: the shape of frame i
    // (MakeShapeByFrame) painted without decorations. Texts are laid out
    // from their glyphs, text fields, imported objects and boxes show their
    // placeholder frames; a mask is painted by the mask pass only.
    void Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin,
               float zoom, int i) override;

    int m_bSymbolRotating;
    float m_fStartAngle;             // radians
    float m_fEndAngle;

protected:
    // which: 0 scale x, 1 scale y, 2 skew 0, 3 skew 1.
    float MatrixEntry(int which, int i, BOOL b1616) const;
    // A shape's symbol matrix entry in the same order.
    static float ShapeEntry(const ShapeByFrame* pShape, int which);
};

// The mask kinds take no background colour.
#define QX_TWEEN_MASK_CONSTRUCTOR(Class, Base)                                                                \
    Class(CZivProjectFile* pDoc, int bAntiAlias, ShapeByFrame* pStart, int n, ShapeByFrame* pEnd, int paintOffsetX)  \
        : Base(pDoc, bAntiAlias, 0, pStart, n, pEnd, paintOffsetX) {}

class CTweenShapeText : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeText)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsText() const override { return 1; }
    // The text's frame: the rectangle widened by the margin on every side,
    // four dotted lines in light violet.
    void DrawTextFrame(CDibSurface* pSurface, const CRect& rect, int margin) const;
};

class CTweenMaskText : public CTweenShapeText
{
    DECLARE_DYNAMIC(CTweenMaskText)
public:
    QX_TWEEN_MASK_CONSTRUCTOR(CTweenMaskText, CTweenShapeText)
    BOOL IsMask() const override { return 1; }
};

class CTweenTextField : public CTweenShapeText
{
    DECLARE_DYNAMIC(CTweenTextField)
public:
    using CTweenShapeText::CTweenShapeText;
    BOOL IsTextField() const override { return 1; }
};

class CTweenMaskTextField : public CTweenTextField
{
    DECLARE_DYNAMIC(CTweenMaskTextField)
public:
    QX_TWEEN_MASK_CONSTRUCTOR(CTweenMaskTextField, CTweenTextField)
    BOOL IsMask() const override { return 1; }
};

class CTweenShapeNonText : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeNonText)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsNonText() const override { return 1; }
    // The symbol's drawing at frame i: moved, turned and scaled through the
    // tweened matrix and effects, in the tweened colours (first its shadow
    // when the symbol has one); the drawing is put back afterwards.
    void Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin,
               float zoom, int i) override;
};

class CTweenMaskNonText : public CTweenShapeNonText
{
    DECLARE_DYNAMIC(CTweenMaskNonText)
public:
    QX_TWEEN_MASK_CONSTRUCTOR(CTweenMaskNonText, CTweenShapeNonText)
    BOOL IsMask() const override { return 1; }
};

class CTweenShapeSwf : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeSwf)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsSwf() const override { return 1; }
};

class CTweenShapeFlv : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeFlv)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsFlv() const override { return 1; }
};

// HTML objects answer one further query, after every other operation.
class CTweenShapeDiv : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeDiv)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    virtual BOOL IsHtmlObject() const { return 1; }
};

class CTweenShapeJQuery : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeJQuery)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    virtual BOOL IsHtmlObject() const { return 1; }
};

#define QX_TWEEN_PLAIN_KIND(Class, Base)   \
    class Class : public Base              \
    {                                      \
        DECLARE_DYNAMIC(Class)             \
    public:                                \
        using Base::Base;                  \
    };

QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryText, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryButton, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryToolbar, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryListView, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryNavbar, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryTextInput, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryCheckBox, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryRadioBox, CTweenShapeJQuery)
QX_TWEEN_PLAIN_KIND(CTweenShapeJQueryContainer, CTweenShapeJQuery)

class CTweenShapeGifSprite : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeGifSprite)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsGifSprite() const override { return 1; }
    BOOL IsSprite() const override { return 1; }
};

class CTweenShapeImported3DSprite : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeImported3DSprite)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsImported3DSprite() const override { return 1; }
    BOOL IsSprite() const override { return 1; }
};

class CTweenShapeSprite : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeSprite)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsSprite() const override { return 1; }
    // Clips and buttons at frame i: the start shape's own paint, moved,
    // turned and scaled to where the tween has it.
    void Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin,
               float zoom, int i) override;
};

class CTweenShapeFlvSprite : public CTweenShapeSprite
{
    DECLARE_DYNAMIC(CTweenShapeFlvSprite)
public:
    using CTweenShapeSprite::CTweenShapeSprite;
    BOOL IsFlvSprite() const override { return 1; }
};

class CTweenShapeButton : public CTweenShapeSprite
{
    DECLARE_DYNAMIC(CTweenShapeButton)
public:
    using CTweenShapeSprite::CTweenShapeSprite;
    BOOL IsButton() const override { return 1; }
};

class CTweenMaskSprite : public CTweenShapeSprite
{
    DECLARE_DYNAMIC(CTweenMaskSprite)
public:
    QX_TWEEN_MASK_CONSTRUCTOR(CTweenMaskSprite, CTweenShapeSprite)
    BOOL IsMask() const override { return 1; }
};

QX_TWEEN_PLAIN_KIND(CTweenMaskFlvSprite, CTweenMaskSprite)
QX_TWEEN_PLAIN_KIND(CTweenMaskGifSprite, CTweenMaskSprite)
QX_TWEEN_PLAIN_KIND(CTweenMaskImported3DSprite, CTweenMaskSprite)
QX_TWEEN_PLAIN_KIND(CTweenMaskButton, CTweenMaskSprite)

class CTweenShapeComponent : public CTweenSymbolShape
{
    DECLARE_DYNAMIC(CTweenShapeComponent)
public:
    using CTweenSymbolShape::CTweenSymbolShape;
    BOOL IsComponent() const override { return 1; }
};

QX_TWEEN_PLAIN_KIND(CTweenScrollBar, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenPushButton, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenCheckBox, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenSlider, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenListBox, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenComboBox, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenScrollPane, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenSlideShow, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenMediaPlayer, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenSpectrumAnalyzer, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenRichTextEditor, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenDateChooser, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenColorPicker, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenKnob, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenMenu, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenTree, CTweenShapeComponent)
QX_TWEEN_PLAIN_KIND(CTweenWindow, CTweenShapeComponent)

// A group whose definition is a button, tweened as one unit by the export's
// tween build.
class CTweenGroupBtn : public CTweenShape
{
    DECLARE_DYNAMIC(CTweenGroupBtn)
public:
    using CTweenShape::CTweenShape;
    BOOL IsGroupButton() const override { return 1; }
    float GetMatrixA(int i, BOOL b1616 = 0) const override { (void)i; return b1616 ? 65536.0f : 1.0f; }
    float GetMatrixD(int i, BOOL b1616 = 0) const override { (void)i; return b1616 ? 65536.0f : 1.0f; }
    float GetMatrixB(int i, BOOL b1616 = 0) const override { (void)i; (void)b1616; return 0.0f; }
    float GetMatrixC(int i, BOOL b1616 = 0) const override { (void)i; (void)b1616; return 0.0f; }
};

#undef QX_TWEEN_PLAIN_KIND
#undef QX_TWEEN_MASK_CONSTRUCTOR
