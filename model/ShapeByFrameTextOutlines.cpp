// ShapeByFrame: a selected text turned into a drawn shape made of its
// glyphs' outlines, or broken into one text per character.
//
// Glyph outlines are in the design units of the face made 51 units high;
// a text of size s shows them at s / 51 canvas units per design unit,
// through the text's own 2x2 matrix, at the text's translation.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MultiByte.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <string>

namespace {

// The longest name a converted text gives its shape, in characters.
constexpr int kShapeNameLength = 12;

// The number of characters of the text (UTF-8 sequences).
int CountCharacters(const CString& text)
{
    const char* p = text.GetString();
    const size_t n = static_cast<size_t>(text.GetLength());
    int count = 0;
    for (size_t i = 0; i < n; ++count) {
        int length = 1;
        DecodeChar(p + i, n - i, &length);
        i += static_cast<size_t>(length < 1 ? 1 : length);
    }
    return count;
}

// The shape's name: the first characters of the text, carriage returns
// dropped and line feeds made blanks.
CString ShapeNameOf(const CString& text)
{
    const char* p = text.GetString();
    const size_t n = static_cast<size_t>(text.GetLength());
    std::string name;
    int count = 0;
    for (size_t i = 0; i < n && count < kShapeNameLength;) {
        int length = 1;
        const UINT code = DecodeChar(p + i, n - i, &length);
        length = length < 1 ? 1 : length;
        if (code != 13) {
            if (code == 10)
                name += ' ';
            else
                name.append(p + i, static_cast<size_t>(length));
            ++count;
        }
        i += static_cast<size_t>(length);
    }
    return CString(name.c_str());
}

// The name a character's own text gets.
CString CharacterName(UINT code)
{
    switch (code) {
    case ' ': return "space";
    case '\'': return "single quote";
    case '"': return "double quote";
    case '\\': return "backslash";
    default: break;
    }
    std::string text;
    AppendUtf8(text, code);
    return CString(text.c_str());
}

// What the conversions read of the text object and its definition.
struct TextSource
{
    CString text;
    CShapeFont* pFont = nullptr;
    int size = 0;
    int spacing = 0;
    float m[4] = {1.0f, 1.0f, 0.0f, 0.0f};   // scale x, scale y, rotate-skew 0, rotate-skew 1
};

BOOL ReadTextSource(ShapeByFrame* pShape, TextSource& source)
{
    if (!pShape->IsText() || !pShape->IsSelected() || !pShape->IsEditable())
        return 0;
    CShapeParent* pDefinition = pShape->GetParentShape();
    if (!pDefinition)
        return 0;
    pDefinition->GetText(source.text);
    source.pFont = pDefinition->GetTextFont();
    source.size = pDefinition->GetFontSize();
    source.spacing = pDefinition->GetTextSpacing();
    source.m[0] = pShape->GetMatrixA();
    source.m[1] = pShape->GetMatrixB();
    source.m[2] = pShape->GetMatrixC();
    source.m[3] = pShape->GetMatrixD();
    return 1;
}

// The new definition goes to the top of the current movie's stacking order.
void StoreInMovie(CShapeParent* pDefinition)
{
    if (QxGetProject())
        pDefinition->AddToMovie(QxCurrentMovie());
}

// The key frame takes the new object; when it refuses, the definition stays
// in the movie and the object goes.
void AddToFrame(CKeyFrame* pFrame, ShapeByFrame* pShape)
{
    pShape->Select();
    if (!pFrame->AddShape(pShape))
        delete pShape;
}

} // namespace

// ---------------------------------------------------------------------------
// Text to one drawn shape

BOOL ShapeByFrame::ConvertToShapes(CKeyFrame* pFrame)
{
    TextSource src;
    if (!pFrame || !ReadTextSource(this, src))
        return 0;
    // A text without any outline (a blank, only blanks, nothing) becomes
    // nothing rather than a shape without vertices.
    BOOL bHasOutline = 0;
    double x = 0.0, y = 0.0;
    CShapeText::WalkText(
        src.pFont, src.text, 0.0, 0.0, x, y,
        [&](CCharGlyph* pGlyph, UINT, double&, double) { bHasOutline |= CShapeText::GlyphHasOutline(pGlyph); },
        [](size_t) {});
    if (!bHasOutline)
        return 1;

    auto* pDefinition = new NSidedShape(ShapeNameOf(src.text), 1);
    StoreInMovie(pDefinition);
    auto* pShape = new NSidedByFrame(pDefinition, m_crBody, 0, m_crBody, 1);
    pShape->SetBodyTransparency(m_nBodyTransparency);
    pShape->SetYTranslate(m_fY);
    pShape->SetXTranslate(m_fX);

    const double f = src.size / static_cast<double>(kGlyphDesignHeight);
    const double lineStep = src.pFont ? static_cast<int>(src.m[1] * src.pFont->GetLineHeight()) : 0;
    // A design-unit point of the pen to the shape's own coordinates.
    auto place = [&](double x, double y, double xo, double yo, float& outX, float& outY) {
        const double X = (x + xo) * f, Y = (y + yo) * f;
        outX = static_cast<float>(src.m[0] * X + src.m[3] * Y);
        outY = static_cast<float>(src.m[2] * X + src.m[1] * Y);
    };
    double penX = 0.0, penY = 0.0;
    CShapeText::WalkText(
        src.pFont, src.text, src.spacing, lineStep, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double& xo, double yo) {
            const int count = pGlyph->GetVertexCount();
            BOOL bSeveralContours = 0;
            float firstX = 0.0f, firstY = 0.0f, lastX = 0.0f, lastY = 0.0f;
            for (int i = 0; i < count; ++i) {
                const CVertexByFrame* pVertex = pGlyph->GetVertex(i);
                CVertexParent* pOldParent = pVertex ? pVertex->GetVertexParent() : nullptr;
                if (!pOldParent)
                    continue;
                CVertexByFrame* pClone = pVertex->Clone();
                CVertexParent* pNewParent = pClone ? pOldParent->Clone() : nullptr;
                if (!pNewParent) {
                    delete pClone;
                    continue;
                }
                // The clone gives back the glyph's vertex parent and takes a
                // parent of its own in the new shape.
                pOldParent->Release();
                pNewParent->ResetRefCount();
                pNewParent->AddRef();
                if (i == 0)
                    pNewParent->SetRestart(1);
                else if (pOldParent->IsRestart())
                    bSeveralContours = 1;
                pClone->SetVertexParent(pNewParent);
                float x = 0.0f, y = 0.0f;
                place(pVertex->GetX(), pVertex->GetY(), xo, yo, x, y);
                pClone->SetX(x);
                pClone->SetY(y);
                if (pVertex->IsCurve()) {
                    float cx = 0.0f, cy = 0.0f;
                    place(pVertex->GetControlX(), pVertex->GetControlY(), xo, yo, cx, cy);
                    pClone->SetControlX(cx);
                    pClone->SetControlY(cy);
                }
                pShape->AddVertex(pClone);
                pDefinition->AddVertexParent(pNewParent);
                if (i == 0) {
                    firstX = x;
                    firstY = y;
                }
                lastX = x;
                lastY = y;
            }
            // A single open contour is closed back to its start.
            if (count > 0 && !bSeveralContours && (lastX != firstX || lastY != firstY)) {
                auto* pCloseParent = new CLineVertexParent(0);
                CVertexByFrame* pClose = pCloseParent->NewVertexByFrame();
                pClose->SetX(firstX);
                pClose->SetY(firstY);
                pDefinition->AddVertexParent(pCloseParent);
                pShape->AddVertex(pClose);
            }
        },
        [](size_t) {});
    AddToFrame(pFrame, pShape);
    return 1;
}

// ---------------------------------------------------------------------------
// Text to one text per character

BOOL ShapeByFrame::BreakIntoCharacters(CKeyFrame* pFrame)
{
    TextSource src;
    if (!pFrame || !ReadTextSource(this, src) || CountCharacters(src.text) == 1)
        return 0;
    const double a = src.m[0] * src.size / static_cast<double>(kGlyphDesignHeight);
    const double lineStep =
        src.pFont ? static_cast<int>(src.m[1] * src.pFont->GetLineHeight() * src.size / kGlyphDesignHeight) : 0;
    // The pen walks in design units across, in canvas units down.
    double penX = 0.0, lineOffset = 0.0;
    CShapeText::WalkText(
        src.pFont, src.text, src.spacing, lineStep, penX, lineOffset,
        [&](CCharGlyph*, UINT code, double& px, double py) {
            if (code == ' ')
                return;
            const CString name = CharacterName(code);
            std::string character;
            AppendUtf8(character, code);
            auto* pText = new CShapeText(name, CString(character.c_str()), src.pFont, src.size, src.spacing);
            StoreInMovie(pText);
            auto* pPiece = new CTextByFrame(pText, m_crBody, 0, 0, 1);
            pPiece->SetScaleX(src.m[0]);
            pPiece->SetScaleY(src.m[1]);
            pPiece->SetBodyTransparency(m_nBodyTransparency);
            pPiece->SetYTranslate(static_cast<float>(m_fY + py));
            pPiece->SetXTranslate(static_cast<float>(m_fX + px * a));
            AddToFrame(pFrame, pPiece);
        },
        [](size_t) {});
    return 1;
}
