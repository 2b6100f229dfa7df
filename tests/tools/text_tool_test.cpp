// The glyph creation of the text tools in the program's window: a face that
// is not installed is replaced by its substitute, and a character whose
// outline cannot be read gets no glyph; both with a note in the status bar.
#include "tools/TextTool.h"

#include "support/ProgramWindow.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
#include "platform/FontOutline.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTool, AMissingFaceIsReplacedWithANoteInTheStatusBar)
{
    CZivDoc* pDoc = nullptr;
    CMainFrame* pFrame = nullptr;
    auto pTemplate = qxtest::OpenProgramWindow(pDoc, pFrame);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pDoc, nullptr);
    struct Case
    {
        const char* face;
        bool noted;
    };
    for (const Case& c : {Case{"Liberation Sans", false}, Case{"No Such Face Anywhere", true}}) {
        SCOPED_TRACE(c.face);
        pFrame->SetStatusText("Ready");
        auto* pFont = new CShapeFont(c.face, 400, 0, 0);
        pDoc->AddFont(pFont);
        CNameText tool(0, pFrame);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(tool.CreateGlyphs(logFont, pFont, "Hi", 0));
        EXPECT_EQ(logFont.lfHeight, kGlyphDesignHeight);
        EXPECT_EQ(pFont->GetGlyphCount(), 2);
        EXPECT_GT(pFont->GetGlyph(0)->GetVertexCount(), 0);
        const CString pane = pFrame->GetStatusBar().GetPaneText(0);
        if (c.noted)
            EXPECT_EQ(pane.Find("\"No Such Face Anywhere\" is not installed"), 7) << pane.str();
        else
            EXPECT_EQ(pane, "  Ready");
    }
    pFrame->DestroyWindow();
}

TEST(TextTool, AnUnreadableOutlineIsNotKeptAndIsNotedInTheStatusBar)
{
    CZivDoc* pDoc = nullptr;
    CMainFrame* pFrame = nullptr;
    auto pTemplate = qxtest::OpenProgramWindow(pDoc, pFrame);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pDoc, nullptr);
    auto* pFont = new CShapeFont("Liberation Sans", 400, 0, 0);
    pDoc->AddFont(pFont);
    CNameText tool(0, pFrame);
    LOGFONT logFont = QxDesignLogFont(*pFont);

    // The face answers no outline for 'b'.
    QxSetOutlineFault([](UINT nChar) { return nChar == 'b'; });
    pFrame->SetStatusText("Ready");
    tool.CreateGlyphs(logFont, pFont, "abc", 0);
    QxSetOutlineFault(nullptr);
    EXPECT_TRUE(pFont->HasGlyph('a'));
    EXPECT_FALSE(pFont->HasGlyph('b'));
    EXPECT_TRUE(pFont->HasGlyph('c'));
    EXPECT_EQ(CString("  The outline of 1 character(s) could not be read"), pFrame->GetStatusBar().GetPaneText(0));

    // Once the face reads again, the character is read like any other.
    pFrame->SetStatusText("Ready");
    logFont = QxDesignLogFont(*pFont);
    tool.CreateGlyphs(logFont, pFont, "b", 0);
    EXPECT_TRUE(pFont->HasGlyph('b'));
    EXPECT_GT(pFont->FindGlyph('b')->GetVertexCount(), 0);
    EXPECT_EQ(CString("  Ready"), pFrame->GetStatusBar().GetPaneText(0));
    pFrame->DestroyWindow();
}

} // namespace
