// CShapeText: the definition of a static text: its characters, the font
// asset whose glyph outlines draw them, the text size, letter spacing, line
// pitch, alignment and leading. The text holds one use of its font.
//
// Texts are never drawn with a system font: every character is drawn from
// the glyph its font asset holds for it. Glyph outlines, advance widths and
// the font's line height are in the design units of a face made 51 units
// high; a text of size s scales them by s / 51. The character walk below is
// the one layout that every measuring and drawing operation of texts
// shares (the per-frame text paints with it too).
#pragma once

#include "model/ShapeSymbol.h"

class CCharGlyph;
class CShapeFont;

class CShapeText : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeText)
public:
    CShapeText() = default;
    // The instance name is the name with CR removed and LF turned into
    // blanks; the text is stored as it stands. Adds a use to the font.
    CShapeText(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing);
    // Gives back the use of the font.
    ~CShapeText() override;

    // Alignment values.
    enum { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2, kAlignJustify = 3 };
    // The height of the design font the glyphs are made at.
    static constexpr double kDesignHeight = 51.0;

    BOOL IsText() const override { return 1; }
    BOOL IsSymbolDefinition() const override { return 1; }
    int GetAlignment() const override { return m_nAlignment; }
    BOOL IsAlignLeft() const override { return m_nAlignment == kAlignLeft; }
    BOOL IsAlignRight() const override { return m_nAlignment == kAlignRight; }
    BOOL IsAlignCenter() const override { return m_nAlignment == kAlignCenter; }
    BOOL IsAlignJustify() const override { return m_nAlignment == kAlignJustify; }
    int GetFontSize() const override { return m_nSize; }
    // 1 plus the line feeds of GetText.
    int GetTextLineCount() const override { return GetLineCount(); }
    int GetTextSpacing() const override { return m_nLetterSpacing; }
    int GetLineSpacing() const override { return m_nLinePitch; }
    // The stored text without the blanks typed before line breaks and
    // without trailing white space: what every measurement lays out.
    void GetText(CString& text) const override;
    // Stores the string unchanged.
    void SetText(LPCTSTR text) override { m_strText = text ? text : ""; }
    // Releases the old font, counts the new one.
    void ReplaceFont(CShapeFont* pOld, CShapeFont* pNew) override;
    void SetFontSize(int value) override { m_nSize = value; }
    void SetTextSpacing(int value) override { m_nLetterSpacing = value; }
    void SetAlignment(int value) override { m_nAlignment = value; }
    void SetLineSpacing(int value) override { m_nLinePitch = value; }
    CShapeFont* GetTextFont() const override { return m_pFont; }
    // The integer ink rectangle of the laid-out text at the origin. A text
    // with no outlined glyph at all has an empty rectangle (0, 0, 0, 0);
    // a lone character without glyph, or a lone line break, leaves the
    // rectangle as it was passed.
    void GetTextBounds(CRect& rect) const override;
    // Right minus left, and bottom minus top, of GetTextBounds.
    int GetTextWidth() const override;
    int GetTextHeight() const override;

    // The text's own accessors: each reads or writes its field only.
    BOOL IsJustified() const { return m_nAlignment == kAlignJustify; }
    int GetLetterSpacing() const { return m_nLetterSpacing; }
    void SetLetterSpacing(int value) { m_nLetterSpacing = value; }
    int GetLeading() const { return m_nLeading; }
    void SetLeading(int value) { m_nLeading = value; }
    int GetLinePitch() const { return m_nLinePitch; }
    void SetLinePitch(int value) { m_nLinePitch = value; }
    const CString& GetStoredText() const { return m_strText; }
    void SetStoredText(const CString& text) { m_strText = text; }
    // Stores the pointer without touching use counts.
    CShapeFont* GetFont() const { return m_pFont; }
    void SetFont(CShapeFont* pFont) { m_pFont = pFont; }

    // The stored text holds a line break.
    BOOL IsMultiline() const;
    // Written with the wider bounds margin of a text of several lines: the
    // letters of a text effect on such a text.
    BOOL m_bWideBounds = 0;
    int GetLineCount() const;
    // Replaces name, text, font (moving the use), size and letter spacing.
    void SetContents(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing);

    // Measuring. Each lays the string out again from the font's glyphs.
    // The ink width of the string laid out as one text.
    int GetLineWidth(const CString& text) const;
    // The widest line of the string measured by advance widths (letter
    // spacing included), and the same for GetText.
    int GetMaxLineAdvance(const CString& text) const;
    int GetTextAdvanceWidth() const;
    // How far the highest outlined glyph of the string reaches above the
    // baseline; 0 when no glyph has an outline.
    int GetInkAscent(const CString& text) const;
    // The same for the first line of GetText, in floats.
    float GetFirstLineAscent() const;
    // size / 51.
    double GetScale() const { return m_nSize / kDesignHeight; }
    // The line step in design units: the font's line height times the line
    // pitch; 0 without a font.
    double GetLineStep() const;

    // Copies.
    CShapeParent* Clone() const override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    // The symbol copy, then the text's own settings through the target's
    // setters; the target's font use moves to this text's font.
    void CopyTo(CShapeParent* pTarget) const override;

    // A text has no smooth motion: the caller falls back to the straight
    // tween from this key frame.
    CTweenShape* CreateCubicTween(CZivProjectFile*, int, int, COLORREF, ShapeByFrame*, int, ShapeByFrame*, int,
                                  ShapeByFrame*, int, ShapeByFrame*, int) override
    {
        return nullptr;
    }
    // The text's in-between frames, and those of a text that is a mask.
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;

    // The "$tp$" record: tag, symbol record, the text's own fields, then the
    // actions, effects and motion path of the definition.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // The character walk. Every character of the text is visited in order:
    // CR, BEL, BS, FF, TAB and VT are skipped; LF ends the line (pen x back
    // to 0, pen y down by the line step, onLineFeed(position after the LF)
    // called); any other character is looked up in the font by its code
    // and, when it has a glyph, visit(glyph, code, penX, penY) is called and
    // pen x then grows by letter spacing + the glyph's advance (+ whatever
    // visit added to penX). Characters without glyph take no room.
    template <class Visit, class OnLineFeed>
    static void WalkText(CShapeFont* pFont, const CString& text, double letterSpacing, double lineStep,
                         double& penX, double& penY, Visit&& visit, OnLineFeed&& onLineFeed);
    // The glyph of a character code in the font, or none.
    static CCharGlyph* FindTextGlyph(CShapeFont* pFont, UINT code);
    // A glyph's advance width in design units.
    static double GlyphAdvance(const CCharGlyph* pGlyph);
    // Whether the glyph has an outline (blanks have none).
    static BOOL GlyphHasOutline(const CCharGlyph* pGlyph);
    // The glyph's integer bounds with its position at (x, y) for the
    // duration of the call: origin, zoom, scale, matrix (m00, m11, m10,
    // m01) and pen offset in design units.
    // With bControl the control-point bounds are taken instead.
    static CRect MeasureGlyphAt(CCharGlyph* pGlyph, float x, float y, CPoint origin, float zoom, double scale,
                                const float m[4], double penX, double penY, BOOL bControl = 0);
    // While one is open, glyph measurements are remembered and a repeated
    // one is answered from memory: for a run in which no glyph changes (an
    // export that lays out the letters of text effects measures the same
    // glyphs at the same places again and again). Scopes nest.
    class CGlyphMeasureScope
    {
    public:
        CGlyphMeasureScope();
        ~CGlyphMeasureScope();
        CGlyphMeasureScope(const CGlyphMeasureScope&) = delete;
        CGlyphMeasureScope& operator=(const CGlyphMeasureScope&) = delete;

    private:
        bool m_bOpened;
    };
    // Ink union of the laid-out string placed at (x, y) with the given
    // mapping. The one-character cases and the widening of a degenerate
    // result are those of GetTextBounds; FALSE (rect untouched) for a lone
    // line break or a character without glyph; an empty rectangle when no
    // glyph has an outline. A lone blank covers its advance over a tenth of
    // the design height, mapped by origin and zoom like the glyphs.
    BOOL MeasureText(const CString& text, CRect& rect, float x, float y, CPoint origin, float zoom,
                     const float m[4], BOOL bControl = 0) const;
    // The same in floats, without the widening: FALSE for the cases that
    // leave the integer rectangle untouched.
    BOOL MeasureTextF(const CString& text, float& left, float& top, float& right, float& bottom, float x, float y,
                      CPoint origin, float zoom, const float m[4]) const;

protected:
    CString m_strText;            // lines separated by CR LF ("$tx$" / "$txm$")
    int m_nAlignment = kAlignLeft;   // "$al$"
    int m_nSize = 0;              // canvas units ("$z$")
    int m_nLetterSpacing = 0;     // font design units ("$sp$")
    int m_nLeading = 0;           // "$le$"
    int m_nLinePitch = 100;       // percent of the font's line height ("$lp$")
    CShapeFont* m_pFont = nullptr;   // one counted use ("$f$")

    // The text's own fields after the symbol record: "$f$" to the text. The
    // class name goes into the messages of a failed save.
    int SaveTextFields(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR className);
    // Reads them back; the reader's current class name is "CShapeText".
    int LoadTextFields(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    // The text lines that end the record of a text and of a text field:
    // "$tx$" and the text, or, for a text with a line break, "$txm$", the
    // text and "$txe$". Between those the text is one file line per text
    // line when the lines read back as they are, else one escaped line.
    int SaveTextLines(ZivOutStream& out) const;
    // Reads either form, and the lines of older files, up to "$txe$" or the
    // end of the input; bLongTag also takes "$text$" for "$tx$". The text
    // stays as written, for TakeTextFromCodePage.
    int LoadTextLines(ZivInStream& in, char* line, BOOL bLongTag);
    // A project written on Windows holds a text in the ANSI code page of its
    // font's character set (1252, 932 for a Japanese face...); this
    // program's own files hold UTF-8. A text read that is not valid UTF-8
    // is converted from that code page (left as read when it does not
    // convert).
    void TakeTextFromCodePage(int charSet);

public:
    // The bounds of the glyphs, in twips, that the SWF export last wrote the
    // text with (its DefineText2 before the margin); 0 until then.
    void SetExportLeft(int twips) { m_nExportBounds[0] = twips; }
    void SetExportRight(int twips) { m_nExportBounds[1] = twips; }
    void SetExportTop(int twips) { m_nExportBounds[2] = twips; }
    void SetExportBottom(int twips) { m_nExportBounds[3] = twips; }
    int GetExportLeft() const { return m_nExportBounds[0]; }
    int GetExportRight() const { return m_nExportBounds[1]; }
    int GetExportTop() const { return m_nExportBounds[2]; }
    int GetExportBottom() const { return m_nExportBounds[3]; }

protected:
    int m_nExportBounds[4] = {0, 0, 0, 0};   // left, right, top, bottom

private:
    void SetNameFrom(LPCTSTR name);
    int SingleCharacterCase(const CString& text, double* pAdvance) const;
};

// ---------------------------------------------------------------------------

#include "common/MbcsString.h"
#include "platform/MultiByte.h"

template <class Visit, class OnLineFeed>
void CShapeText::WalkText(CShapeFont* pFont, const CString& text, double letterSpacing, double lineStep,
                          double& penX, double& penY, Visit&& visit, OnLineFeed&& onLineFeed)
{
    const char* p = text.GetString();
    const size_t n = static_cast<size_t>(text.GetLength());
    size_t i = 0;
    while (i < n) {
        int length = 1;
        const UINT code = DecodeChar(p + i, n - i, &length);
        if (length < 1)
            length = 1;
        i += static_cast<size_t>(length);
        switch (code) {
        case 13: case 7: case 8: case 12: case 9: case 11:
            continue;
        case 10:
            penX = 0.0;
            penY += lineStep;
            onLineFeed(i);
            continue;
        default:
            break;
        }
        CCharGlyph* pGlyph = FindTextGlyph(pFont, code);
        if (!pGlyph)
            continue;
        visit(pGlyph, code, penX, penY);
        penX += letterSpacing + GlyphAdvance(pGlyph);
    }
}
