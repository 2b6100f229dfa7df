// The instance-name label of the box-like symbols (text fields, loaded
// movies, videos, components): the name is drawn as a text of the program's
// own, through a temporary CShapeText and CTextByFrame, in the current
// movie's label font. The label font keeps the glyphs it has made, so each
// character of a name is read from the installed face once per movie.
#include "model/ShapeSymbol.h"

#include "model/ModelHost.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "view/DibSurface.h"

namespace {

// The alignment a label text is made with: none of the aligned kinds, so
// the pen starts at the text's position.
constexpr int kLabelAlignment = 5;

// The current movie's label font, made on first use from the program's
// interface face at weight 400; none without a current movie.
CShapeFont* LabelFont(CZivProject& project)
{
    if (CShapeFont* pFont = project.GetNameLabelFont())
        return pFont;
    if (!project.GetCurrentMovie())
        return nullptr;
    project.SetNameLabelFont(
        new CShapeFont(QxModelHost().GetUiFontName(), 400, FALSE, QxModelHost().GetUiFontCharSet()));
    return project.GetNameLabelFont();
}

} // namespace

// Without a window there is no text tool and no document to outline the
// characters a font lacks in the system face: the label font alone makes
// them.
BOOL CModelHost::CreateLabelGlyphs(CZivProjectFile* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text)
{
    (void)pDoc;
    return QxCreateGlyphs(nullptr, logFont, pFont, text, TRUE);
}

void CSymbolByFrame::DrawNameLabel(CZivProjectFile* pDoc, CDibSurface* pSurface, int left, int right, int top, int size)
{
    DrawNameLabelOf(m_pParent, pDoc, pSurface, left, right, top, size);
}

void CSymbolByFrame::DrawNameLabelOf(CShapeParent* pParent, CZivProjectFile* pDoc, CDibSurface* pSurface, int left,
                                     int right, int top, int size)
{
    if (!pDoc || !pSurface || !pParent)
        return;
    CString name;
    pParent->GetName(name);
    if (name.IsEmpty())
        return;
    CShapeFont* pFont = LabelFont(*QxProjectOf(pDoc));
    if (!pFont)
        return;
    // The label font is no font of the movie: its glyph definitions stay
    // in the font (library mode), so a paint never adds to the project.
    LOGFONT logFont = QxDesignLogFont(*pFont);
    if (!QxModelHost().CreateLabelGlyphs(pDoc, logFont, pFont, name))
        return;

    const COLORREF under = pSurface->GetPixel(left, top - 2);
    const int brightness = GetRValue(under) + GetGValue(under) + GetBValue(under);
    const COLORREF color = brightness > 151 ? RGB(0, 0, 0) : RGB(255, 255, 255);

    CShapeText text(name, name, pFont, size, 0);
    text.SetAlignment(kLabelAlignment);
    const int width = text.GetTextWidth();
    CTextByFrame label(&text, color, 0, color, 1);
    if (right - left < width) {
        label.SetXTranslate(static_cast<float>(left));
        label.SetYTranslate(static_cast<float>(top - 2));
    } else {
        label.SetXTranslate(static_cast<float>((left + right - width) / 2));
        label.SetYTranslate(static_cast<float>(top + 11));
    }
    ShapePaintArgs args;
    args.pDoc = pDoc;
    args.pSurface = pSurface;
    args.bNoMarks = 1;
    label.Paint(args);
}
