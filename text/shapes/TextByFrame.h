// CTextByFrame: a static text's state in one key frame: the position of the
// text origin (the baseline start of the first line), its own 2x2 matrix,
// the colour and transparency of the characters, and the counted link to
// its CShapeText definition. It adds no fields to the symbol instance.
//
// It paints the text by asking each character's glyph (a CCharGlyph of the
// text's font asset) to paint itself at the pen position, aligning and
// justifying the lines on the way, and answers the bounds of the painted
// text under any transform. The glyphs are shared by every text of a font:
// a paint or a measurement borrows a glyph's position, colour and
// transparency for one glyph and gives them back.
#pragma once

#include "model/ShapeSymbol.h"

class CShapeText;

class CTextByFrame : public CSymbolByFrame
{
    DECLARE_DYNCREATE(CTextByFrame)
public:
    // The reader's empty text.
    CTextByFrame() = default;
    // On a definition (counted), with the body colour, a value that is not
    // kept, the border colour and the fill flag.
    CTextByFrame(CShapeParent* pParent, COLORREF body, int ignored, COLORREF border, BOOL bFill);
    ~CTextByFrame() override = default;

    BOOL IsText() const override { return 1; }
    // The definition, when it is a text.
    CShapeText* GetText() const;

    // Paints the glyphs; nothing for a hidden definition.
    void Paint(ShapePaintArgs& args) override;
    // The bounds of the painted text for the view origin and zoom under the
    // incoming matrix (c, d, e, f in the order m00, m11, m10, m01); with the
    // flag the text position moves by (g, h) and through that matrix. The
    // scale argument is not used by texts. Every pixel the glyphs touch lies
    // within them; a text with no outlined glyph has empty bounds.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    void GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom, float scale,
                    float c, float d, float e, float f, float g, float h, BOOL bFlag) override;
    // The same through the glyphs' control-point bounds.
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // Width of the bounds at origin (0, 0), zoom 1 and the identity.
    int GetBoundsWidth();

    // The SVG element of the text, one line appended to svg: only a
    // selected, editable text unless bAllObjects; the offset moves it.
    // Texts are UTF-8 like every string of the program.
    BOOL WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy) override;

    ShapeByFrame* CloneFrame() override;
    // "$ts$" and the symbol instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The symbol instance record. A definition that is not a text counts as
    // not found: the text is left without one, and the reader drops it.
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

protected:
    // The glyph matrix: the incoming matrix M (m00, m11, m10, m01) times the
    // text's own, in the same order.
    void GlyphMatrix(const float M[4], float G[4]) const;
    // The integer bounds through the glyphs' plain or control bounds.
    CRect& MeasureBounds(CRect& rect, CPoint origin, float zoom, const float M[4], float g, float h, BOOL bFlag,
                         BOOL bControl);
};
