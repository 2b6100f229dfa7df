// CZivMovie: two steps over one movie that the document runs for the main
// movie and every clip's movie: whether a button shows a bitmap in one of
// its states (such buttons need SWF version 7), and the glyphs of every text
// rebuilt from its font after a project has been read.
#include "model/ZivMovie.h"

#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphCreation.h"

int CZivMovie::HasImageButtons() const
{
    for (int i = 0; i < GetShapeParentCount(); ++i) {
        const CShapeParent* pParent = GetShapeParent(i);
        if (pParent && pParent->IsImageButton())
            return 1;
        CZivMovie* pStates = pParent && pParent->IsButton() ? pParent->GetClipMovie() : nullptr;
        if (!pStates || pStates->GetKeyFrameCount() == 0)
            continue;
        // Up, over and down; a button of fewer key frames repeats its last.
        for (int k = 0; k < 3; ++k) {
            const CKeyFrame* pFrame = pStates->GetKeyFrame(k);
            if (!pFrame)
                continue;
            for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
                const ShapeByFrame* pShape = pFrame->GetShape(s);
                const CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr;
                if (pDef && pDef->GetShapeBitmap())
                    return 1;
            }
        }
    }
    return 0;
}

void CZivMovie::RebuildTextGlyphs()
{
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument ? m_pDocument : QxGetProject());
    CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject)
        return;
    const auto rebuild = [pDoc](CShapeParent* pParent) {
        CShapeFont* pFont = pParent ? pParent->GetTextFont() : nullptr;
        if (!pFont)
            return;
        LOGFONT logFont = QxDesignLogFont(*pFont);
        CString text;
        pParent->GetText(text);
        QxCreateGlyphs(pDoc, logFont, pFont, text, 0);
    };
    // The glyph creation gives a new glyph's definition to the current
    // movie: this one, whose fonts they are, for the while.
    CZivMovie* pCurrent = pProject->ZvDocCurrentMovie;
    pProject->ZvDocCurrentMovie = this;
    for (int i = 0; i < GetShapeParentCount(); ++i)
        rebuild(GetShapeParent(i));
    for (int i = 0; i < GetSymbolGlyphParentCount(); ++i)
        rebuild(GetSymbolGlyphParent(i));
    pProject->ZvDocCurrentMovie = pCurrent;
}
