// The temporary project of a selection with what its objects stand on: a
// symbol's drawing holder and the drawing of its over state (with that
// drawing's bitmap), a text's font and the font's glyph definitions. Only
// what the chosen objects use is written, and reading it into a movie that
// has fonts and holders of its own adds new ones after them, to which the
// pasted objects refer.
#include "file/ZivTagStream.h"
#include "import/DavBitmap.h"
#include "model/NonTextSymbol.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "support/MessageLog.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace qxtest;

namespace {

// A holder whose drawing is a 30 x 20 box on a definition of its own.
CGlyphHolder* AddDrawing(CZivDoc& doc, const char* name)
{
    auto* pDrawingDef = new CNonTextGlyphParent(name, TRUE);
    doc.AddSpriteParent(pDrawingDef);
    auto* pDrawing = new CNonTextGlyph(pDrawingDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
        pDrawing->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    auto* pHolder = new CGlyphHolder;
    doc.AddGlyphHolder(pHolder);
    pHolder->SetShape(pDrawing);
    return pHolder;
}

// A symbol instance on its drawing, in the first key frame.
CNonTextByFrame* AddSymbol(CZivDoc& doc, const char* name)
{
    auto* pSymbol = new CShapeNonText(name, AddDrawing(doc, name));
    doc.AddShapeParent(pSymbol);
    auto* pInstance = new CNonTextByFrame(pSymbol, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
    doc.GetKeyFrame(0)->AddShape(pInstance);
    return pInstance;
}

// A font of the face with a box glyph per character.
CShapeFont* AddFont(CZivDoc& doc, const char* face, const char* characters)
{
    auto* pFont = new CShapeFont(face, 400, 0, 0);
    doc.AddFont(pFont);
    for (const char* c = characters; *c; ++c) {
        auto* pParent = new CGlyphParent("g");
        doc.AddTextParent(pParent);
        auto* pGlyph = new CCharGlyph(pParent, static_cast<UINT>(*c), 0, 0, 0, 1);
        for (auto [x, y] : {std::pair{0, -30}, {20, -30}, {20, 0}, {0, 0}})
            pGlyph->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        pGlyph->SetAdvance(25);
        pFont->AddGlyph(pGlyph);
    }
    return pFont;
}

CTextByFrame* AddText(CZivDoc& doc, CShapeFont* pFont, const char* text)
{
    auto* pText = new CShapeText("t", text, pFont, 51, 0);
    doc.AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
    doc.GetKeyFrame(0)->AddShape(pShape);
    return pShape;
}

int Count(const std::string& text, const char* tag)
{
    const size_t at = text.find(std::string(tag) + "\r\n");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string(tag).size() + 2);
}

TEST(TempBufferFonts, OnlyTheUsedFontsAndHoldersTravelAndLandAfterTheTargetsOwn)
{
    const std::string folder = TestFolder("temp_buffer_fonts");
    const std::string buffer = CZivDoc::GetTempFileFolder().str() + "/~tempbuf.ziv";
    struct Case
    {
        const char* name;
        bool symbol, text;   // which objects are chosen
        std::function<int(CZivMovie&, ShapeByFrame*, ShapeByFrame*)> write;
        int fonts, charGlyphs, holders, drawings, bitmaps;
    } cases[] = {
        {"the selection", true, true,
         [](CZivMovie& m, ShapeByFrame*, ShapeByFrame*) { return m.WriteSelectionToTempBuffer(1, 1); }, 1, 2, 2, 2, 1},
        {"the text alone", false, true,
         [](CZivMovie& m, ShapeByFrame*, ShapeByFrame* pText) { return m.WriteShapeToTempBuffer(pText); }, 1, 2, 0, 0,
         0},
        {"the symbol alone", true, false,
         [](CZivMovie& m, ShapeByFrame* pSymbol, ShapeByFrame*) { return m.WriteShapeToTempBuffer(pSymbol); }, 0, 0,
         2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument built;
        CZivDoc& doc = *built.doc;
        CZivMovie* pMovie = doc.GetCurrentMovie();
        // A symbol whose over state is a drawing filled with a bitmap, a text,
        // and a symbol and a font that nothing chosen uses.
        CNonTextByFrame* pSymbol = AddSymbol(doc, "S");
        CGlyphHolder* pOver = AddDrawing(doc, "over");
        auto* pBitmap = new CDavBitmap((folder + "/p.png").c_str());
        WriteBytes(folder + "/p.png", "data");
        doc.AddBitmap(pBitmap);
        static_cast<NSidedShape*>(pOver->GetCurrentShape()->GetParentShape())->SetShapeBitmap(pBitmap);
        pSymbol->GetParentShape()->SetOverState(pOver);
        CTextByFrame* pText = AddText(doc, AddFont(doc, "DejaVu Sans", "AB"), "AB");
        AddSymbol(doc, "unused");
        AddFont(doc, "Unused Face", "C");
        if (c.symbol)
            pSymbol->Select();
        if (c.text)
            pText->Select();

        SafeFile::Remove(buffer.c_str());
        Messages().Clear();
        ASSERT_EQ(1, c.write(*pMovie, pSymbol, pText));
        EXPECT_EQ(0u, Messages().Count());
        const std::string text = ReadBytes(buffer);
        EXPECT_EQ(c.fonts, Count(text, "$nfo$"));
        EXPECT_EQ(c.charGlyphs, Count(text, "$ncp$"));
        EXPECT_EQ(c.holders, Count(text, "$nho$"));
        EXPECT_EQ(c.drawings, Count(text, "$ngp$"));
        EXPECT_EQ(c.bitmaps, Count(text, "$nbi$"));
        EXPECT_EQ(std::string::npos, text.find("Unused Face"));
        EXPECT_EQ(0, pMovie->m_SelFonts.GetSize() + pMovie->m_SelGlyphHolders.GetSize()
                         + pMovie->m_SelCharGlyphParents.GetSize() + pMovie->m_SelSymbolGlyphParents.GetSize());

        // Into a movie that has a text and a symbol of its own.
        TestDocument other;
        CZivDoc& target = *other.doc;
        CZivMovie* pTarget = target.GetCurrentMovie();
        CShapeFont* pOwnFont = AddFont(target, "Own Face", "Z");
        AddText(target, pOwnFont, "Z");
        AddSymbol(target, "own");
        const int fonts = pTarget->GetShapeFontCount(), holders = pTarget->GetGlyphHolderCount();
        const int drawings = pTarget->GetSymbolGlyphParentCount(), glyphs = pTarget->GetCharGlyphParentCount();
        pTarget->PasteFromTempBuffer(buffer.c_str(), 2, 0, 0);
        EXPECT_EQ(0u, Messages().Count());
        ASSERT_EQ(1, pTarget->GetFrameBufferCount());
        CKeyFrame* pPasted = pTarget->GetFrameBufferFrame(0);
        ASSERT_EQ((c.symbol ? 1 : 0) + (c.text ? 1 : 0), pPasted->GetShapeCount());
        EXPECT_EQ(fonts + c.fonts, pTarget->GetShapeFontCount());
        EXPECT_EQ(holders + c.holders, pTarget->GetGlyphHolderCount());
        EXPECT_EQ(drawings + c.drawings, pTarget->GetSymbolGlyphParentCount());
        EXPECT_EQ(glyphs + c.charGlyphs, pTarget->GetCharGlyphParentCount());
        for (int i = 0; i < pPasted->GetShapeCount(); ++i) {
            CShapeParent* pDefinition = pPasted->GetShape(i)->GetParentShape();
            ASSERT_NE(pDefinition, nullptr);
            if (pPasted->GetShape(i)->IsNonText()) {
                // The symbol's holders are the new ones, after the target's.
                CGlyphHolder* pHolder = pDefinition->GetGlyphHolder();
                CGlyphHolder* pState = pDefinition->GetOverState();
                ASSERT_NE(pHolder, nullptr);
                ASSERT_NE(pState, nullptr);
                EXPECT_GE(pTarget->FindGlyphHolderIndex(pHolder), holders);
                EXPECT_GE(pTarget->FindGlyphHolderIndex(pState), holders);
                EXPECT_NE(pHolder, pState);
                CShapeParent* pDrawingDef = pHolder->GetCurrentShape()->GetParentShape();
                EXPECT_GE(pTarget->FindSymbolGlyphParent(pDrawingDef), drawings);
                EXPECT_EQ(4, pHolder->GetCurrentShape()->GetVertexCount());
                CShapeBitmap* pStateBitmap = pState->GetCurrentShape()->GetParentShape()->GetShapeBitmap();
                ASSERT_NE(pStateBitmap, nullptr);
                EXPECT_GE(pTarget->FindBitmapIndex(pStateBitmap), 0);
                EXPECT_EQ(nullptr, pDrawingDef->GetShapeBitmap());
            } else {
                CShapeFont* pFont = pDefinition->GetTextFont();
                ASSERT_NE(pFont, nullptr);
                EXPECT_NE(pOwnFont, pFont);
                EXPECT_GE(pTarget->FindFontIndex(pFont), fonts);
                EXPECT_EQ(CString("DejaVu Sans"), pFont->GetFontName());
                ASSERT_EQ(2, pFont->GetGlyphCount());
                for (int g = 0; g < 2; ++g)
                    EXPECT_GE(pTarget->FindCharGlyphParent(pFont->GetGlyph(g)->GetParentShape()), glyphs);
            }
        }
        delete pPasted;
        pTarget->ForgetFrameBuffer();
    }
}

} // namespace
