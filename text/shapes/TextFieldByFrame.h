// CTextFieldByFrame: a text field's state in one key frame: the box's
// top-left corner (the inherited x and y) and its width and height in
// canvas units. A text field has no scale, rotation or flip: the symbol
// matrix stays the identity, its setters do nothing, and the box is
// resized directly by the handle drag and the two scaling operations.
//
// On the canvas the field is not drawn with its text but as a placeholder:
// the box (black with a border, grey without), its scroll bar at the right
// edge when it has one and the box is tall enough, a cross through the text
// area, and, unless marks are off, the effect markers and the instance name.
// Its record is "$tfs$".
#pragma once

#include "model/ShapeSymbol.h"

class CTextField;

class CTextFieldByFrame : public CSymbolByFrame
{
    DECLARE_DYNAMIC(CTextFieldByFrame)
public:
    // Both give a box of width and height 0.
    CTextFieldByFrame() = default;
    explicit CTextFieldByFrame(CShapeParent* pParent) : CSymbolByFrame(pParent, 0, 0, 0, 1) {}
    ~CTextFieldByFrame() override = default;

    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    void SetWidth(float width) { m_fWidth = width; }
    void SetHeight(float height) { m_fHeight = height; }
    // The definition, when it is a text field.
    CTextField* GetTextField() const;

    // Kind answers.
    BOOL IsTextField() const override { return 1; }
    BOOL IsText() const override { return 0; }

    // The matrix is not used: identity, and the setters do nothing.
    float GetMatrixA() const override { return 1.0f; }
    float GetMatrixB() const override { return 1.0f; }
    float GetMatrixC() const override { return 0.0f; }
    float GetMatrixD() const override { return 0.0f; }
    void SetScaleX(float v) override { (void)v; }
    void SetScaleY(float v) override { (void)v; }
    void SetRotateSkew0(float v) override { (void)v; }
    void SetRotateSkew1(float v) override { (void)v; }

    // The box at the zoom from the origin: left = (int)(zoom x) + origin x,
    // top likewise, right = left + (int)(zoom width), bottom = top +
    // (int)(zoom height), each far edge one further when it equals the
    // near one. The matrix arguments are ignored.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // The box width at zoom 1.
    int GetBoundsWidth();

    // Scales the box about a point: position and both sizes.
    void ScaleAbout(float factor, float px, float py) override;
    // Scales about a horizontal line: y and the height.
    void ScaleYAbout(float factor, float py) override;
    void ScaleVerticallyAbout(float factor, float py) { ScaleYAbout(factor, py); }
    // The handle drag from the reference shape (the box before the drag):
    // the box edges left, right, top, bottom and the handle factors e, f,
    // g, h. A change of at most one unit leaves that size as it was.
    void ResizeFromHandles(ShapeByFrame* pReference, float left, float right, float top, float bottom, float e,
                           float f, float g, float h);
    void StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                     float h) override;
    // Flipping, rotating and squeezing leave a field as it is.
    void MirrorX(float x0) override { (void)x0; }
    void MirrorY(float y0) override { (void)y0; }
    void RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs, float g,
                    float h) override
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)sn; (void)cs; (void)g; (void)h; }
    void StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                             float g, float h) override
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }

    // Changes passed to the definition, each only while this field is
    // editable and selected.
    void SetDeviceFont(LPCTSTR fontName, LPCTSTR text, int italic, int weight, int size, int charset);
    void SetSecondFontName(LPCTSTR name);
    void SetVariableName(LPCTSTR name);
    void SetLeading(int leading);
    void SetEmbedding(int embedFlags, LPCTSTR otherCharacters);

    // Copies: the symbol's state, then width and height.
    ShapeByFrame* CloneFrame() override;
    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;
    void CopyTo(ShapeByFrame* pTarget) override;

    // The placeholder drawing: the box with its cross and scroll bar, and
    // unless marks are off the effect frame and the instance-name label.
    void Paint(ShapePaintArgs& args) override;

    // The "$tfs$" record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

protected:
    float m_fWidth = 0.0f;    // "$wd$"
    float m_fHeight = 0.0f;   // "$ht$"
};
