// The definitions of the glyphs of a symbol's appearance that are not drawn
// outlines: CTextGlyphParent, a text (text/shapes/TextGlyph.h), and
// CSpriteGlyphParent, a movie clip.
// They live in the movie's list of symbol-glyph definitions; their per-frame
// shapes live in glyph holders. A clip glyph can stand for a button.
#pragma once

#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "text/shapes/TextGlyph.h"

class CSpriteGlyphParent : public CShapeSprite
{
    DECLARE_DYNCREATE(CSpriteGlyphParent)
public:
    CSpriteGlyphParent() = default;
    ~CSpriteGlyphParent() override = default;

    BOOL IsSymbolGlyphParent() const override { return 1; }
    BOOL IsButtonGlyphParent() const override { return m_bButtonGlyph; }
    // "$mgp$", "$sf$", then the clip record without actions, effects and
    // motion path. A glyph keeps no button states or sounds: they are let
    // go before the write.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$sf$" (from version 50), then the clip's record.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeParent* Clone() const override;
    // The clip's copy, then the target's button-glyph flag (and with it the
    // shared holder's and movie's) from this glyph's.
    void CopyTo(CShapeParent* pTarget) const override;
    // Sets the flag and mirrors it into the button flags of the holder and
    // of its movie.
    void SetButtonGlyph(BOOL bButton) override;

    int m_bButtonGlyph = 0;   // "$sf$"
};

// A clip glyph in a glyph holder: a compact record ("$mg$") that names its
// definition by its place in the movie's symbol-glyph list.
class CSpriteGlyph : public CSpriteByFrame
{
    DECLARE_DYNCREATE(CSpriteGlyph)
public:
    CSpriteGlyph() = default;
    ~CSpriteGlyph() override = default;

    BOOL IsSpriteGlyph() const override { return 1; }
    BOOL IsButtonGlyph() const override;
    BOOL IsGlyph() const override { return 1; }
    // "$mg$", "$p$" (the definition's place in the movie's symbol-glyph
    // list, or the clipboard's), "$x$", "$y$", "$ba$" and the matrix.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // An index that names no entry of the list fails the read.
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Moves every shape of the first key frame of the clip's movie.
    void MoveContentBy(float dx, float dy) override;
    ShapeByFrame* CloneFrame() override;
};
