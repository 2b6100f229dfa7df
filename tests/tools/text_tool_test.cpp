// The glyph creation of the text tools in the program's window: a face that
// is not installed is replaced by its substitute, with a note in the status
// bar.
#include "tools/TextTool.h"

#include "support/ProgramWindow.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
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

} // namespace
