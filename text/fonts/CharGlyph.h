// Character glyphs: the outline of one character of one font asset, kept as
// a shape with vertices so that it can be drawn, measured, exported and
// turned into ordinary shapes like any other outline.
//
//   CGlyphParent   the glyph's definition (a ShapeWV: its vertex
//                  identities). A movie font's glyph parents live in the
//                  movie's m_CharGlyphParents (list kind 3), named after
//                  their character.
//   CCharGlyph     the glyph's outline (a ShapeWVByFrame) with the
//                  character's code, code point, advance width and vertical
//                  extent. It belongs to one font asset's glyph list and
//                  holds one use of its parent. It is never placed in a key
//                  frame: texts look it up in their font and paint it at
//                  their own place, scale and colour.
//
// Library fonts use CLibFontGlyphParent and CLibFontCharGlyph, whose
// definitions live in the font asset's own glyph-parent list.
//
// Units: vertices, advance width and y1/y2 are in the design units of the
// face made 51 units high; vertex y grows downward with the baseline at 0,
// while y1 (bottom of the black box) and y2 (top) keep the outline reader's
// upward y. A blank has y1 5000 and y2 -5000: an empty range.
//
// Records: "$glp$" (CGlyphParent), "$fglp$" (CLibFontGlyphParent), "$gs$"
// (CCharGlyph, parent by index in the movie's or the clipboard's character
// glyph parents) and "$lgs$" (CLibFontCharGlyph, parent by index in its
// font's glyph parents), each followed by its vertex records.
#pragma once

#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"

#include <cstddef>

class CShapeFont;

// The vertical extent of a glyph without outline (a blank).
constexpr float kBlankGlyphY1 = 5000.0f;
constexpr float kBlankGlyphY2 = -5000.0f;

class CGlyphParent : public ShapeWV
{
    DECLARE_DYNCREATE(CGlyphParent)
public:
    CGlyphParent() = default;
    // Named after its character; a glyph outline is closed.
    explicit CGlyphParent(LPCTSTR name);
    // A font asset's glyphs are made and freed by the dozen: their memory is
    // kept for the next ones (model/SpareRoom.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    CShapeParent* Clone() const override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

protected:
    // The record tag and the class named in the trace file.
    virtual LPCTSTR RecordTag() const { return "$glp$"; }
    virtual LPCTSTR TraceName() const { return "bad CGlyphParent pointer"; }
    virtual CGlyphParent* NewOfKind() const { return new CGlyphParent; }
};

class CLibFontGlyphParent : public CGlyphParent
{
    DECLARE_DYNCREATE(CLibFontGlyphParent)
public:
    CLibFontGlyphParent() = default;
    explicit CLibFontGlyphParent(LPCTSTR name) : CGlyphParent(name) {}

protected:
    LPCTSTR RecordTag() const override { return "$fglp$"; }
    LPCTSTR TraceName() const override { return "bad CLibFontGlyphParent pointer"; }
    CGlyphParent* NewOfKind() const override { return new CLibFontGlyphParent; }
};

class CCharGlyph : public ShapeWVByFrame
{
    DECLARE_DYNCREATE(CCharGlyph)
public:
    CCharGlyph();
    // On the parent (one use added), with the character code, body colour,
    // outline thickness, outline colour and the "$fc$" value.
    CCharGlyph(CShapeParent* pParent, UINT code, COLORREF body, int outlineThickness, COLORREF outline, int fill);
    // As the glyph parents' (above).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // --- character and metrics
    UINT GetCharacterCode() const { return m_nCode; }
    void SetCharacterCode(UINT code) { m_nCode = code; }
    int GetCodePoint() const { return m_nCodePoint; }
    // The code point when one is recorded, else the character code.
    UINT GetCharCode() const { return m_nCodePoint != -1 ? static_cast<UINT>(m_nCodePoint) : m_nCode; }
    // Stores the code point; the character text and code follow from it.
    void SetCodePoint(int codePoint);
    // A glyph read from a project written on Windows has its character code
    // in the ANSI code page of its font's character set (0x80 the euro sign
    // in 1252, 0x82A0 a hiragana in 932), with its UTF-16 code beside it
    // from version 89 on. The code becomes the code point, as this
    // program's own files have it (there the two are equal).
    void TakeCodeFromCodePage(int charSet, int fileVersion);
    const CString& GetCharText() const { return m_strChar; }
    float GetAdvance() const { return m_fWidth; }
    void SetAdvance(float width) { m_fWidth = width; }
    float GetY1() const { return m_fY1; }
    float GetY2() const { return m_fY2; }
    void SetVerticalExtent(float y1, float y2) { m_fY1 = y1; m_fY2 = y2; }
    // Half width and half height (0 or below) of the outline, computed once.
    void ComputeHalfExtent();
    void GetHalfExtent(float& halfWidth, float& halfHeight) const { halfWidth = m_fHalfWidth; halfHeight = m_fHalfHeight; }

    // --- marks of the font's sweep and ranking
    BOOL IsMarked() const { return m_bMarked; }
    void SetMarked(BOOL bMarked) { m_bMarked = bMarked; }

    // The owning text sets this just before the glyph paints; it answers
    // the link query of the other per-frame shapes.
    int GetOwnerFlag() const { return m_nOwnerFlag; }
    void SetOwnerFlag(int flag) { m_nOwnerFlag = flag; }
    BOOL HasMask() const override { return m_nOwnerFlag != 0; }
    BOOL IsMask() const override { return 0; }
    BOOL IsCharGlyph() const override { return 1; }

    // --- copies
    // A copy of the per-frame state, vertices, code, code point, advance and
    // extent (not the character text, owner flag or half extents).
    ShapeByFrame* CloneFrame() override;
    // The copy attached to a new parent, its vertex identities cloned into
    // that parent.
    CCharGlyph* CloneOnParent(CShapeParent* pParent);
    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;

    // --- records
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The library glyph's record; nothing for a movie glyph.
    virtual int SaveWithFont(ZivOutStream& out, CZivProjectFile* pDoc, CShapeFont* pFont);
    virtual int LoadWithFont(ZivInStream& in, CZivProjectFile* pDoc, char* line, CShapeFont* pFont);

protected:
    // The glyph's own fields after the parent index.
    int WriteFields(ZivOutStream& out, CZivProjectFile* pDoc, int parentIndex);
    int ReadFields(ZivInStream& in, char* line);
    virtual CCharGlyph* NewOfKind() const { return new CCharGlyph; }
    void CopyGlyphFields(CCharGlyph* pTarget) const;

    BOOL m_bHalfExtentComputed = 0;
    float m_fHalfWidth = 0.0f;
    float m_fHalfHeight = 0.0f;
    BOOL m_bMarked = 0;
    int m_nOwnerFlag = 0;
    UINT m_nCode = 0;          // $l$
    int m_nCodePoint = -1;     // $cp$
    float m_fWidth = 0.0f;     // $w$: advance
    float m_fY1 = 0.0f;        // $y1$
    float m_fY2 = 0.0f;        // $y2$
    CString m_strChar;
};

class CLibFontCharGlyph : public CCharGlyph
{
    DECLARE_DYNCREATE(CLibFontCharGlyph)
public:
    CLibFontCharGlyph() = default;
    CLibFontCharGlyph(CShapeParent* pParent, UINT code, COLORREF body, int outlineThickness, COLORREF outline,
                      int fill)
        : CCharGlyph(pParent, code, body, outlineThickness, outline, fill) {}

    // "$lgs$": the parent by its index in the font's glyph parents.
    int SaveWithFont(ZivOutStream& out, CZivProjectFile* pDoc, CShapeFont* pFont) override;
    int LoadWithFont(ZivInStream& in, CZivProjectFile* pDoc, char* line, CShapeFont* pFont) override;

protected:
    CCharGlyph* NewOfKind() const override { return new CLibFontCharGlyph; }
};
