// A selected text turned into one drawn shape of its glyph outlines, or
// broken into one text per character: the contours, the places, the names,
// the characters that take no room, the objects that refuse, and the one
// undo step of the key frame.
#include "../file/ProjectFixtures.h"

#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

constexpr COLORREF kInk = RGB(200, 30, 60);

struct TextOutlines : ::testing::Test
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    CShapeFont* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);

    void SetUp() override
    {
        Messages().Clear();
        QxMainWindow().nCurrentKeyFrame = 0;
        doc.AddFont(pFont);
    }
    CKeyFrame* Frame() { return doc.GetKeyFrame(0); }

    // A selected text at (x, y) in the current key frame, its glyphs made.
    CTextByFrame* AddText(const CString& text, int size, int spacing, float x, float y, float scaleX = 1.0f,
                          float scaleY = 1.0f)
    {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(&doc, logFont, pFont, text, 0));
        auto* pText = new CShapeText(text, text, pFont, size, spacing);
        pText->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, kInk, 0, 0, 1);
        pShape->SetBodyTransparency(70);
        pShape->SetScaleX(scaleX);
        pShape->SetScaleY(scaleY);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->Select();
        EXPECT_TRUE(Frame()->AddShape(pShape));
        return pShape;
    }
    // Takes every object out of the key frame's current version.
    void ClearFrame()
    {
        while (Frame()->GetShapeCount() > 0) {
            ShapeByFrame* pShape = Frame()->GetShape(Frame()->GetShapeCount() - 1);
            if (!pShape || !Frame()->RemoveShape(pShape))
                break;
            delete pShape;
        }
    }
    CCharGlyph* Glyph(UINT code) { return pFont->FindGlyph(code); }
    // 1 when converting the glyph adds a closing vertex: one contour (no
    // vertex after the first starts another) whose last vertex is not its
    // first.
    static int Closing(const CCharGlyph* pGlyph)
    {
        const int n = pGlyph->GetVertexCount();
        for (int i = 1; i < n; ++i)
            if (pGlyph->GetVertex(i)->GetVertexParent()->IsRestart())
                return 0;
        if (n == 0)
            return 0;
        const CVertexByFrame* a = pGlyph->GetVertex(0);
        const CVertexByFrame* b = pGlyph->GetVertex(n - 1);
        return a->GetX() != b->GetX() || a->GetY() != b->GetY() ? 1 : 0;
    }
    static int Contours(const ShapeByFrame* pShape)
    {
        int n = 0;
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
            n += pShape->GetVertex(i)->GetVertexParent()->IsRestart() ? 1 : 0;
        return n;
    }
    std::string Records()
    {
        std::ostringstream text;
        ZivOutStream out(text, doc);
        EXPECT_TRUE(Frame()->Save(out, &doc, 0));
        return text.str();
    }
    std::vector<CTextByFrame*> Texts()
    {
        std::vector<CTextByFrame*> texts;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i)
            if (auto* p = dynamic_cast<CTextByFrame*>(Frame()->GetShape(i)))
                texts.push_back(p);
        return texts;
    }
};

TEST_F(TextOutlines, TwoLettersBecomeOneShapeWithAContourPerGlyphContour)
{
    // L and T have one contour each; A has two (its hole), B three.
    struct Case
    {
        const char* text;
        int contours;
    };
    for (const Case& c : {Case{"LT", 2}, Case{"AB", 5}}) {
        SCOPED_TRACE(c.text);
        ClearFrame();
        // Size 51: one canvas unit per design unit.
        AddText(c.text, 51, 3, 40.0f, 60.0f);
        const std::string before = Records();
        Frame()->ConvertTextToShapes();

        ASSERT_EQ(1, Frame()->GetShapeCount());
        auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(0));
        ASSERT_NE(nullptr, pShape);
        EXPECT_TRUE(pShape->IsClosed());
        EXPECT_EQ(kInk, pShape->GetBodyColor());
        EXPECT_EQ(70, pShape->GetBodyTransparency());
        EXPECT_FLOAT_EQ(40.0f, pShape->GetX());
        EXPECT_FLOAT_EQ(60.0f, pShape->GetY());
        EXPECT_EQ(CString(c.text), pShape->GetParentShape()->m_strName);

        // Each glyph's vertices in order, the second moved by the first's
        // advance and the spacing. A glyph of one contour is closed back to
        // its start by one more vertex; a glyph with a hole is not.
        CCharGlyph* pFirst = Glyph(static_cast<BYTE>(c.text[0]));
        CCharGlyph* pSecond = Glyph(static_cast<BYTE>(c.text[1]));
        ASSERT_TRUE(pFirst && pSecond);
        const int n1 = pFirst->GetVertexCount() + Closing(pFirst), n2 = pSecond->GetVertexCount();
        ASSERT_EQ(n1 + n2 + Closing(pSecond), pShape->GetVertexCount());
        EXPECT_EQ(c.contours, Contours(pShape));
        EXPECT_TRUE(pShape->GetVertex(0)->GetVertexParent()->IsRestart());
        EXPECT_TRUE(pShape->GetVertex(n1)->GetVertexParent()->IsRestart());
        if (Closing(pFirst)) {
            EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetX(), pShape->GetVertex(n1 - 1)->GetX());
            EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetY(), pShape->GetVertex(n1 - 1)->GetY());
            EXPECT_FALSE(pShape->GetVertex(n1 - 1)->IsCurve());
        }
        const float advance = pFirst->GetAdvance() + 3.0f;
        for (int i = 0; i < n2; ++i) {
            EXPECT_NEAR(pSecond->GetVertex(i)->GetX() + advance, pShape->GetVertex(n1 + i)->GetX(), 1e-3) << i;
            EXPECT_NEAR(pSecond->GetVertex(i)->GetY(), pShape->GetVertex(n1 + i)->GetY(), 1e-3) << i;
        }
        // Every vertex has a parent of its own in the new definition, held once.
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
            EXPECT_EQ(1, pShape->GetVertex(i)->GetVertexParent()->GetRefCount()) << i;

        // One undo step gives the text back.
        EXPECT_EQ(CString("convert text to shapes"), Frame()->GetCurrentMod()->m_strLabel);
        ASSERT_TRUE(Frame()->Undo(1));
        EXPECT_EQ(before, Records());
    }
}

TEST_F(TextOutlines, SizeAndMatrixScaleTheOutline)
{
    // Size 102 doubles the design units, scale x 1.5 stretches across.
    AddText("L", 102, 0, 0.0f, 0.0f, 1.5f, 1.0f);
    CCharGlyph* pL = Glyph('L');
    Frame()->ConvertTextToShapes();
    ASSERT_EQ(1, Frame()->GetShapeCount());
    ShapeByFrame* pShape = Frame()->GetShape(0);
    ASSERT_EQ(pL->GetVertexCount() + Closing(pL), pShape->GetVertexCount());
    for (int i = 0; i < pL->GetVertexCount(); ++i) {
        EXPECT_NEAR(pL->GetVertex(i)->GetX() * 3.0f, pShape->GetVertex(i)->GetX(), 1e-3) << i;
        EXPECT_NEAR(pL->GetVertex(i)->GetY() * 2.0f, pShape->GetVertex(i)->GetY(), 1e-3) << i;
    }
}

TEST_F(TextOutlines, BreakingPlacesOneTextPerVisibleCharacter)
{
    struct Case
    {
        const char* text;
        std::vector<const char*> names;
        // Expected x and y of each piece, from the glyph advances (filled below).
    };
    const int size = 51 * 2;            // two canvas units per design unit
    const float a = 2.0f;
    LOGFONT logFont = QxDesignLogFont(*pFont);
    ASSERT_TRUE(QxCreateGlyphs(&doc, logFont, pFont, "a b'", 0));
    const float advA = Glyph('a')->GetAdvance(), advSpace = Glyph(' ')->GetAdvance();
    ASSERT_GT(pFont->GetLineHeight(), 0);
    const float lineStep = static_cast<float>(static_cast<int>(pFont->GetLineHeight() * size / 51));

    struct Piece
    {
        const char* name;
        float x, y;
    };
    struct Row
    {
        const char* text;
        std::vector<Piece> pieces;
    };
    const float x0 = 10.0f, y0 = 100.0f;
    const std::vector<Row> rows = {
        // A blank makes no text but moves the pen.
        {"a b", {{"a", x0, y0}, {"b", x0 + (advA + advSpace + 2.0f) * a, y0}}},
        // A line feed starts again at the text's x, one line step lower.
        {"a\nb", {{"a", x0, y0}, {"b", x0, y0 + lineStep}}},
        // A tab and a carriage return take no room.
        {"a\t\rb", {{"a", x0, y0}, {"b", x0 + (advA + 1.0f) * a, y0}}},
        {"a'", {{"a", x0, y0}, {"single quote", x0 + (advA + 1.0f) * a, y0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ClearFrame();
        AddText(row.text, size, 1, x0, y0);
        Frame()->BreakTextIntoCharacters();
        const std::vector<CTextByFrame*> texts = Texts();
        ASSERT_EQ(row.pieces.size(), texts.size());
        EXPECT_EQ(row.pieces.size(), static_cast<size_t>(Frame()->GetShapeCount()));
        for (size_t i = 0; i < texts.size(); ++i) {
            CTextByFrame* p = texts[i];
            EXPECT_EQ(CString(row.pieces[i].name), p->GetParentShape()->m_strName) << i;
            EXPECT_NEAR(row.pieces[i].x, p->GetX(), 1e-3) << i;
            EXPECT_NEAR(row.pieces[i].y, p->GetY(), 1e-3) << i;
            EXPECT_EQ(kInk, p->GetBodyColor());
            EXPECT_EQ(70, p->GetBodyTransparency());
            EXPECT_EQ(size, p->GetParentShape()->GetFontSize());
            EXPECT_EQ(pFont, p->GetParentShape()->GetTextFont());
            EXPECT_TRUE(p->IsSelected());
        }
        EXPECT_EQ(CString("Break into characters"), Frame()->GetCurrentMod()->m_strLabel);
    }
}

TEST_F(TextOutlines, WhatIsNotConverted)
{
    // A single character is not broken; an unselected text and a drawn
    // shape stay as they are; a lone blank converts into nothing.
    AddText("Q", 20, 0, 0.0f, 0.0f);
    CTextByFrame* pUnselected = AddText("xy", 20, 0, 0.0f, 50.0f);
    pUnselected->Deselect();
    auto* pDefinition = new NSidedShape("box", 1);
    doc.AddShapeParent(pDefinition);
    auto* pBox = new NSidedByFrame(pDefinition, 0, 1, 0, 1);
    pBox->AddLineVertex(0, 0, 0);
    pBox->AddLineVertex(10, 0, 0);
    pBox->AddLineVertex(10, 10, 0);
    pBox->Select();
    Frame()->AddShape(pBox);

    // The edit works on a copy of the frame's objects: compare the records.
    const std::string before = Records();
    Frame()->BreakTextIntoCharacters();
    ASSERT_EQ(3, Frame()->GetShapeCount());
    EXPECT_EQ(before, Records());

    for (const char* blank : {" ", "  \n "}) {
        ClearFrame();
        AddText(blank, 20, 0, 0.0f, 0.0f);
        const int definitions = doc.GetCurrentMovie()->GetShapeParentCount();
        Frame()->ConvertTextToShapes();
        EXPECT_EQ(0, Frame()->GetShapeCount());
        EXPECT_EQ(definitions, doc.GetCurrentMovie()->GetShapeParentCount());
    }
}

} // namespace
