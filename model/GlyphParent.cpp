#include "model/GlyphParent.h"

#include "model/MovieHolder.h"
#include "model/ZivMovie.h"

IMPLEMENT_DYNCREATE(CSpriteGlyphParent, CShapeSprite)

void CSpriteGlyphParent::SetButtonGlyph(BOOL bButton)
{
    m_bButtonGlyph = bButton;
    if (!m_pClipHolder)
        return;
    m_pClipHolder->SetIsButton(bButton);
    if (CZivMovie* pMovie = m_pClipHolder->GetMovie())
        pMovie->m_bButtonMovie = bButton;
}
