// The text drawing of a glyph holder: when the drawing that a holder keeps
// for a symbol, a group or a button state is a text, its definition is a
// CTextGlyphParent (a complete text definition) and its per-frame shape a
// CTextGlyph (position, colour, transparency and matrix). Both paint, measure
// and copy as ordinary texts; they differ in where they live and in their
// records. The definitions live in the movie's list of symbol-glyph
// definitions, to which a CTextGlyph refers by position; the holder owns the
// drawing.
#pragma once

#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

class CTextGlyphParent : public CShapeText
{
    DECLARE_DYNCREATE(CTextGlyphParent)
public:
    CTextGlyphParent() = default;
    ~CTextGlyphParent() override = default;

    BOOL IsSymbolGlyphParent() const override { return 1; }
    CShapeParent* Clone() const override;
    // The copy takes the name as it is given.
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    // "$tgp$": the definition's button settings are cleared first (a
    // holder's drawing is never a button), then the symbol record and the
    // text's own fields; no actions, effects or motion path.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
};

class CTextGlyph : public CTextByFrame
{
    DECLARE_DYNCREATE(CTextGlyph)
public:
    CTextGlyph() = default;
    ~CTextGlyph() override = default;

    BOOL IsTextGlyph() const override { return 1; }
    BOOL IsGlyph() const override { return 1; }
    // A holder's drawing is never masked.
    BOOL HasMask() const override { return 0; }
    ShapeByFrame* CloneFrame() override;
    // "$tg$": the definition's position in the movie's (or the copied
    // objects') symbol-glyph definitions, the position, colour and
    // transparency, then the matrix. The base per-frame record is not
    // written for this drawing.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // A position outside the list, or at a definition that is not a text,
    // fails the read with the reader's message.
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
};
