// The definitions of the glyphs of a symbol's appearance that are not drawn
// outlines: CTextGlyphParent, a text (text/shapes/TextGlyph.h), and
// CSpriteGlyphParent, a movie clip.
// They live in the movie's list of symbol-glyph definitions; their per-frame
// shapes live in glyph holders. A clip glyph can stand for a button.
#pragma once

#include "model/ShapeSprite.h"
#include "text/shapes/TextGlyph.h"

class CSpriteGlyphParent : public CShapeSprite
{
    DECLARE_DYNCREATE(CSpriteGlyphParent)
public:
    CSpriteGlyphParent() = default;
    ~CSpriteGlyphParent() override = default;

    BOOL IsSymbolGlyphParent() const override { return 1; }
    BOOL IsButtonGlyphParent() const override { return m_bButtonGlyph; }
    // Sets the flag and mirrors it into the button flags of the holder and
    // of its movie.
    void SetButtonGlyph(BOOL bButton) override;

    int m_bButtonGlyph = 0;   // "$sf$"
};
