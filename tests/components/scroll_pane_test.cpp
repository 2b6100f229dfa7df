// The content pane: its record and its pages' records (a project with panes
// at every version reopens to the same bytes, older files get the defaults
// of what they lack, damaged records fail with their message), the code of
// each version, the fitted size and the move of a version-6 picture into a
// page.
#include "components/ComponentByFrame.h"
#include "components/ComponentFileTest.h"
#include "components/ComponentTestText.h"
#include "components/ContentPage.h"
#include "components/ScrollPane.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "support/ComponentFixtures.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

using qxtest::Messages;

namespace scroll_pane_test {

using qxtest::S;

using qxtest::ReadBytes;

// Allocates the page and never deletes it; the callers hand each one to AddPage. The size stays as
// the constructor leaves it, so a test that needs one sets m_nWidth and m_nHeight afterwards. The
// duration of 3 seconds reaches no script while bTransition is 0.
CContentPage* Page(int type, const char* content, int bTransition = 0, int transition = 0, float duration = 3.0f)
{
    auto* p = new CContentPage;
    p->m_nContentType = type;
    p->m_strContent = content;
    p->m_bApplyTransition = bTransition;
    p->m_nTransition = transition;
    p->m_fDuration = duration;
    return p;
}

class ScrollPaneRecords : public qxtest::ComponentFileTest
{
protected:
    std::string Record(CShapeScrollPane& pane) { return qxtest::DefinitionRecord(*doc, pane); }
    // The version decides which tags the reader expects, so the same helper reads a record cut
    // down to an older layout. The tests take 1 as success.
    int Read(CShapeScrollPane& pane, const std::string& record, int version)
    {
        return qxtest::ReadDefinitionRecord(*doc, pane, record, version);
    }
    // A project holding the text in place of the first "from".
    int OpenWithRecord(const std::string& file, const std::string& from, const std::string& to)
    {
        // Only the first match is replaced, so the pane or page that gets damaged is the first one
        // in the file holding that text. A missing text also returns 0, like a refused open; the
        // expectation above the return is what tells the two apart.
        std::string bytes = ReadBytes(file);
        const size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos)
            return 0;
        bytes.replace(at, from.size(), to);
        const std::string damaged = Path("damaged.ziv");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before OpenProject reads it. Binary mode keeps the CR LF pairs as they are.
        std::ofstream(damaged, std::ios::binary) << bytes;
        // Cleared here so that a caller searching the log finds only what this open reported.
        Messages().Clear();
        return doc->OpenProject(damaged.c_str());
    }
    // Puts a pane and its shape into the first key frame. Version 6 takes neither branch: attached
    // stays TRUE and the pane has no clip movie, which the reopened "old" pane is checked for.
    CShapeScrollPane* Place(const char* name, int version)
    {
        auto* p = new CShapeScrollPane;
        p->SetName(name);
        BOOL attached = TRUE;
        if (version == kComponentVersion8)
            attached = p->AttachVersion8Clip(doc.get(), FALSE);
        else if (version == kComponentVersion9)
            attached = p->AttachVersion9Clip(doc.get(), FALSE);
        EXPECT_TRUE(attached);
        doc->AddShapeParent(p);
        auto* pShape = new CScrollPaneByFrame(p);
        pShape->SetXTranslate(12.5f);
        pShape->SetYTranslate(30.0f);
        pShape->SetWidth(220.0f);
        pShape->SetHeight(140.0f);
        doc->GetKeyFrame(0)->AddShape(pShape);
        return p;
    }
};

TEST_F(ScrollPaneRecords, PanesAndTheirPagesReopenToTheSameBytes)
{
    // The version 8 pane placed below uses this clip, and its linkage name is checked again after
    // reopening, so it is added to the document first.
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_ContentPane");
    CShapeScrollPane* pOld = Place("old", kComponentVersion6);
    pOld->SetSourcePath("photo \"one\".jpg");
    // Word wrap 0 and auto-hide 3 both differ from the default of 1, so a value lost on the way
    // through the file would show up as the default.
    pOld->m_bWordWrap = 0;
    pOld->m_nAutoHide = 3;
    CShapeScrollPane* pPaged = Place("paged", kComponentVersion8);
    pPaged->m_bMultiPage = 1;
    pPaged->m_bIgnoreCR = 0;
    pPaged->m_bItalic = 1;
    pPaged->m_crPageNumber = RGB(1, 2, 3);
    pPaged->m_crTextBackground = RGB(4, 5, 6);
    // Contents that a plain line each would not give back: a line that
    // looks like the end, a lone line feed, a very long line, a leading
    // break.
    const std::string longLine(3000, 'q');
    pPaged->AddPage(Page(kContentText, "two\r\nlines", 1, 2, 2.5f));
    pPaged->AddPage(Page(kContentHtml, "<b>x</b>\r\n$txe$\r\nafter"));
    pPaged->AddPage(Page(kContentText, "lone\nfeed"));
    pPaged->AddPage(Page(kContentText, longLine.c_str()));
    pPaged->AddPage(Page(kContentText, "\r\nstarts broken"));
    CContentPage* pSwf = Page(kContentGraphicFile, "movie.swf", 1, 0, 4.0f);
    pSwf->m_nWidth = 550;
    pSwf->m_nHeight = 400;
    pPaged->AddPage(pSwf);
    CShapeScrollPane* pClass = Place("classy", kComponentVersion9);
    pClass->AddPage(Page(kContentClip, "Library.Clip"));

    doc->GetMainMovie()->NumberParentsByFirstUse();
    // Uncompressed, the tags and values lie in the file as plain text, which lets OpenWithRecord
    // find and replace them further down.
    doc->m_bSaveCompressed = FALSE;
    const std::string first = Path("first.ziv");
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    ASSERT_EQ(doc->OpenProject(first.c_str()), 1) << Messages().Last();

    CZivMovie* pMovie = doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetShapeParentCount(), 3);
    auto* pReadOld = dynamic_cast<CShapeScrollPane*>(pMovie->GetShapeParent(0));
    auto* pReadPaged = dynamic_cast<CShapeScrollPane*>(pMovie->GetShapeParent(1));
    auto* pReadClass = dynamic_cast<CShapeScrollPane*>(pMovie->GetShapeParent(2));
    ASSERT_TRUE(pReadOld && pReadPaged && pReadClass);
    EXPECT_EQ(S(pReadOld->m_strImagePath), "photo \"one\".jpg");
    EXPECT_EQ(pReadOld->m_nAutoHide, 3);
    EXPECT_FALSE(pReadOld->HasClipMovie());
    EXPECT_EQ(S(pReadPaged->GetClipMovie()->m_LinkageName), "ZC8_ContentPane");
    EXPECT_EQ(pReadPaged->m_crPageNumber, RGB(1, 2, 3));
    // An assertion, not an expectation: the loop and the checks below index pages 0 to 5 and must
    // not run on a shorter list.
    ASSERT_EQ(pReadPaged->GetPageCount(), 6);
    const char* contents[] = {"two\r\nlines", "<b>x</b>\r\n$txe$\r\nafter", "lone\nfeed", longLine.c_str(),
                              "\r\nstarts broken", "movie.swf"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(S(pReadPaged->GetPage(i)->m_strContent), contents[i]) << i;
    EXPECT_FLOAT_EQ(pReadPaged->GetPage(0)->m_fDuration, 2.5f);
    EXPECT_EQ(pReadPaged->GetPage(0)->m_nTransition, 2);
    EXPECT_EQ(pReadPaged->GetPage(5)->m_nHeight, 400);
    EXPECT_EQ(S(pReadClass->GetClipMovie()->m_ClassName), "qx.components.ContentPane");
    EXPECT_EQ(pReadClass->GetPage(0)->m_nContentType, kContentClip);
    auto* pShape = dynamic_cast<CScrollPaneByFrame*>(doc->GetKeyFrame(0)->GetShape(1));
    ASSERT_NE(pShape, nullptr);
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 220.0f);

    const std::string second = Path("second.ziv");
    ASSERT_EQ(doc->OnSave(second.c_str(), 0), 1);
    // Equal bytes also cover the fields that no check above reads, since a value changed by
    // loading would be saved differently the second time.
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));

    // Damaged page records fail the open with their message; a page whose
    // pane is missing is misplaced.
    struct Case
    {
        const char* name;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each "from" text relies on values set above. "$ww$" with 0 is the "old" pane, the only one
    // without word wrap. 8288 is the default page-number colour: RGB keeps red in the low byte, so
    // 0x60 + 0x20 * 256 = 96 + 8192 = 8288, the 0x602000 of the scripts. The "paged" pane has
    // RGB(1, 2, 3) there and does not match.
    const Case cases[] = {
        {"transition flag out of range", "$cp$\r\n$bt$\r\n1", "$cp$\r\n$bt$\r\n2", "bad value for $bt$ in CContentPage"},
        {"no duration", "$du$\r\n2.5", "$dx$\r\n2.5", "expected $du$ in CContentPage"},
        {"content type outside the table", "$ct$\r\n0\r\n$wd$", "$ct$\r\n9\r\n$wd$", "bad value for $ct$ in CContentPage"},
        {"pane flag out of range", "$ww$\r\n0", "$ww$\r\n3", "bad value for $ww$ in CShapeScrollPane"},
        {"no page-number colour", "$pc$\r\n8288", "$pz$\r\n8288", "expected $pc$ in CShapeScrollPane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenWithRecord(second, c.from, c.to), 0);
        bool bTold = false;
        // The whole log is searched because the expected message need not be the last one the
        // failed open leaves.
        for (const auto& m : Messages().Messages())
            bTold = bTold || S(m.text) == c.message;
        EXPECT_TRUE(bTold) << Messages().Last();
    }
}

TEST_F(ScrollPaneRecords, OlderFilesGetTheDefaultsOfWhatTheyLack)
{
    // The colour, word wrap and auto-hide are set away from their defaults before the record is
    // taken, so the defaults read back later can't have come from leftover lines.
    CShapeScrollPane pane;
    pane.SetSourcePath("pic.jpg");
    pane.m_crTextBackground = RGB(1, 1, 1);
    pane.m_bWordWrap = 0;
    pane.m_nAutoHide = 2;
    const std::string record = Record(pane);
    // Older files: no image path before 42, no colours and flags before 64.
    auto without = [&record](std::initializer_list<const char*> tags) {
        std::string r = record;
        for (const char* tag : tags) {
            // Cuts the tag line and the value line after it. For "$ww$" with value 0 the search
            // for the second line end starts 6 characters in and finds it at 7, so 9 characters
            // go: 4 + 2 for the tag line, 1 + 2 for the value line. The tag must be in the record,
            // as erase throws for a position of npos.
            const size_t at = r.find(std::string(tag) + "\r\n");
            const size_t end = r.find("\r\n", at + std::strlen(tag) + 2);
            r.erase(at, end + 2 - at);
        }
        return r;
    };
    const std::string v63 = without({"$tbg$", "$ww$", "$cr$", "$it$", "$mp$", "$bt$", "$ah$", "$pc$", "$cv$", "$bm$", "$rx$", "$ry$",
                                     "$bth$", "$ban$", "$bo$", "$ds$", "$fan$", "$sk9$"});
    CShapeScrollPane read63;
    ASSERT_EQ(Read(read63, v63, 63), 1) << Messages().Last();
    EXPECT_EQ(S(read63.m_strImagePath), "pic.jpg");
    EXPECT_EQ(read63.m_crTextBackground, RGB(255, 252, 240));
    EXPECT_EQ(read63.m_bWordWrap, 1);
    EXPECT_EQ(read63.m_nAutoHide, 1);
    CShapeScrollPane read41;
    std::string v41 = v63;
    // Version 41 lacks the image path as well, so its two lines are taken out of the record
    // already cut down for version 63.
    v41.erase(v41.find("$ip$\r\n"), std::string("$ip$\r\npic.jpg\r\n").size());
    ASSERT_EQ(Read(read41, v41, 41), 1) << Messages().Last();
    EXPECT_EQ(S(read41.m_strImagePath), "");

    // A page of a file of version 67 has no size lines.
    std::ostringstream text;
    ZivOutStream out(text, *doc);
    CContentPage page;
    page.m_nWidth = 5;
    page.m_strContent = "x";
    ASSERT_TRUE(page.Save(out));
    // Save writes the "$cp$" line itself, while Load starts after it, as if the caller had already
    // read the tag. The 6 characters of that line are therefore dropped.
    std::string pageRecord = text.str().substr(std::string("$cp$\r\n").size());
    // The height was never set and is written as 0, so the two size entries are 9 characters each.
    // With them gone, the width must come back as 0 and not as the 5 that was saved.
    pageRecord.erase(pageRecord.find("$wd$"), std::string("$wd$\r\n5\r\n$ht$\r\n0\r\n").size());
    std::istringstream in67(pageRecord);
    ZivInStream stream(in67, *doc);
    // Load goes by the document's file version, so it is lowered for this one call and put back
    // right after. The check on Load is an EXPECT, which lets the run reach the line that restores
    // it.
    doc->m_FileVersion = 67;
    char line[kZivLineLimit];
    CContentPage read;
    EXPECT_TRUE(read.Load(stream, line)) << Messages().Last();
    doc->m_FileVersion = kZivFileVersion;
    EXPECT_EQ(read.m_nWidth, 0);
    EXPECT_EQ(S(read.m_strContent), "x");
}

// ---------------------------------------------------------------------------
// Code

TEST(ScrollPaneCode, ClipEventsCarryOnePageOrTheListOfPages)
{
    CShapeScrollPane pane;
    pane.SetFontAlias("Verdana");
    pane.SetFontSize(12);
    pane.SetFontWeight(700);
    pane.m_bItalic = 1;
    pane.m_nAutoHide = 3;
    CString text;
    pane.WriteAS2ClipEvents(text, 220, 140);
    // The part every case shares, with the weight of 700 written as the bold flag 1. The closing
    // brace is left out because the content lines of a case go in before it.
    const std::string head = "onClipEvent(construct){\r\nwidth = 220;\r\nheight = 140;\r\n"
                             "c = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0,0xffffff,0xfffcf0,0x602000];\r\n"
                             "s = [2,45];\r\nautoHide = 3;\r\nbarTrans = true;\r\n}\r\nonClipEvent(load){\r\n"
                             "setNewTextFormat(new TextFormat(\"Verdana\",12,0x000000,1,1));\r\n"
                             "ignoreCR = 1;\r\nwordWrap = 1;\r\n";
    // No pages: no content line at all.
    EXPECT_EQ(S(text), head + "}\r\n");

    struct Case
    {
        const char* name;
        std::function<void(CShapeScrollPane&)> pages;
        int bIgnoreCR;
        const char* body;
        bool bTold;   // the re-select message
    };
    // With ignoreCR on, a CR LF in the text becomes \n alone in the script; with it off, both
    // characters are written as \r\n. A single page gets a direct setContent call, several go
    // through the pages array.
    const Case cases[] = {
        {"one page with a line break, CRs dropped",
         [](CShapeScrollPane& p) { p.AddPage(Page(kContentText, "say \"hi\"\r\nback\\slash")); }, 1,
         "setContent(0,\"say \\\"hi\\\"\\nback\\\\slash\");\r\n", false},
        {"CRs kept", [](CShapeScrollPane& p) { p.AddPage(Page(kContentText, "a\r\nb")); }, 0,
         "setContent(0,\"a\\r\\nb\");\r\n", false},
        {"two pages with transitions, a SWF with its size",
         [](CShapeScrollPane& p) {
             // The duration is cut to whole seconds: 2.9 is written as 2. The second page's
             // rectangle comes from its stored 550 by 400, and the upper-case extension doesn't
             // prevent it.
             p.AddPage(Page(kContentHtml, "<i>one</i>", 1, 1, 2.9f));
             CContentPage* pSwf = Page(kContentGraphicFile, "Film.SWF", 1, 3, 4.0f);
             pSwf->m_nWidth = 550;
             pSwf->m_nHeight = 400;
             p.AddPage(pSwf);
         },
         1,
         "pages = new Array();\r\npages.push([1,\"<i>one</i>\",1,2]);\r\n"
         "pages.push([4,\"Film.SWF\",3,4,new flash.geom.Rectangle(0,0,550,400)]);\r\nsetContent(pages,1);\r\n",
         false},
        {"a SWF without its size",
         [](CShapeScrollPane& p) { p.AddPage(Page(kContentGraphicFile, "clip.swf", 1, 0, 1.0f)); }, 1,
         "setContent(4,\"clip.swf\",0,1);\r\n", true},
        {"no transition: the picture alone",
         [](CShapeScrollPane& p) { p.AddPage(Page(kContentGraphicFile, "clip.swf")); }, 1,
         "setContent(4,\"clip.swf\");\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One pane serves all the cases, so the pages of the case before must go and the flag must
        // be set anew each time.
        pane.DeleteAllPages();
        pane.m_bIgnoreCR = c.bIgnoreCR;
        c.pages(pane);
        Messages().Clear();
        // The text still holds the previous case's script; the comparison below passes only if the
        // call replaces it.
        pane.WriteAS2ClipEvents(text, 220, 140);
        std::string expected = head;
        if (!c.bIgnoreCR)
            expected.replace(expected.find("ignoreCR = 1"), 12, "ignoreCR = 0");
        EXPECT_EQ(S(text), expected + c.body + "}\r\n");
        // The message about the missing size comes once, and the script is still written, without
        // the rectangle.
        EXPECT_EQ(Messages().Count(), c.bTold ? 1u : 0u);
        if (c.bTold) {
            EXPECT_EQ(S(Messages().Last()),
                      "Re-select the swf file and then export/play again. The Flash 8 component is missing some "
                      "information.");
        }
    }
}

TEST(ScrollPaneCode, Version9SetUpShowsTheFirstPageOnly)
{
    CShapeScrollPane pane;
    pane.SetFontAlias("O'Font");
    pane.SetBackgroundColor(RGB(255, 0, 0));
    CString text;
    // The sizes are cut to whole pixels, 220.7 to 220 and 140.2 to 140. The skin's statements go
    // in unchanged after the two arrays they refer to, c and s.
    pane.WriteAS3Setup(text, 220.7f, 140.2f, "colors = c;\nbevel = s;");
    const std::string head = "var c:Array = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0,0xff0000,0xfffcf0,0x602000];\r\n"
                             "var s:Array = [2,45];\r\ncolors = c;\nbevel = s; \r\nsetSize(220,140); \r\n"
                             "defaultTextFormat = new TextFormat('O\\'Font',16,0x000000,0,0);\r\n"
                             "backgroundColor = 0xff0000;\r\n";
    EXPECT_EQ(S(text), head);
    pane.AddPage(Page(kContentText, "it's \"here\"\r\nnext"));
    pane.AddPage(Page(kContentText, "second"));
    pane.AddPage(Page(kContentText, "third"));
    text.Empty();
    pane.WriteAS3Setup(text, 220.7f, 140.2f, "colors = c;\nbevel = s;");
    // The literal is in single quotes here, so the apostrophe is escaped, and so are the double
    // quotes. The CR is dropped because the pane still has its default of ignoring CRs.
    EXPECT_EQ(S(text), head + "setContent2(0,'it\\'s \\\"here\\\"\\nnext');\r\n");
}

class ScrollPaneShapes : public qxtest::DocumentTest
{
};

TEST_F(ScrollPaneShapes, Version6ScriptFittedSizeAndThePictureThatBecomesAPage)
{
    auto* pPane = new CShapeScrollPane;
    pPane->SetName("pane");
    doc->AddShapeParent(pPane);
    auto* pShape = new CScrollPaneByFrame(pPane);
    pShape->SetXTranslate(20.7f);
    pShape->SetYTranslate(30.2f);
    pShape->SetWidth(50.0f);
    pShape->SetHeight(200.0f);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));

    CString script;
    pShape->WriteFrameScript(script);
    // The style part is taken from the pane itself, so this test fixes only the script around it
    // and doesn't depend on the style's own text.
    const std::string style = S([&] { CString s; pPane->WriteStyleScript(s); return s; }());
    EXPECT_EQ(S(script), "pane.zConvertMC(\"ZScrollPane\",{'width':50,'height':200,'_x':20,'_y':30,"
                         "allowDragging:true});\r\n" + style + "pane.setStyle(myStyle);");
    pPane->SetSourcePath("c:\\pics\\a \"b\".jpg");
    pShape->WriteFrameScript(script);
    // Only this stretch is searched for: it shows that loadContent directly follows setStyle, with
    // each backslash doubled and each quote escaped.
    EXPECT_NE(S(script).find("pane.setStyle(myStyle);pane.loadContent(\"c:\\\\pics\\\\a \\\"b\\\".jpg\");\r\n"),
              std::string::npos);

    // Outside version 9 a side below 75 becomes 75.
    pShape->FitSizeToSkin(doc.get());
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 75.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 200.0f);

    // To version 8 the picture becomes the first page; a pane that has a
    // page keeps its picture path.
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_ContentPane");
    pPane->ConvertComponentVersion(doc.get(), 8);
    ASSERT_TRUE(pPane->IsVersion8());
    ASSERT_EQ(pPane->GetPageCount(), 1);
    EXPECT_EQ(pPane->GetPage(0)->m_nContentType, kContentGraphicFile);
    EXPECT_EQ(S(pPane->GetPage(0)->m_strContent), "c:\\pics\\a \"b\".jpg");
    EXPECT_EQ(S(pPane->m_strImagePath), "");
    // At version 8 the shape gives no frame script at all, and the call must clear what the
    // version 6 script left in the string.
    pShape->WriteFrameScript(script);
    EXPECT_EQ(S(script), "");
    // Going back to version 6 keeps the page made from the picture. The pane thus has both a page
    // and a new path when it is converted again, and the count stays at 1.
    pPane->ConvertComponentVersion(doc.get(), 6);
    pPane->SetSourcePath("kept.jpg");
    pPane->ConvertComponentVersion(doc.get(), 8);
    EXPECT_EQ(pPane->GetPageCount(), 1);
    EXPECT_EQ(S(pPane->m_strImagePath), "kept.jpg");

    // A copy has pages of its own.
    std::unique_ptr<CShapeParent> pCopy(pPane->Clone());
    auto* pPaneCopy = dynamic_cast<CShapeScrollPane*>(pCopy.get());
    ASSERT_NE(pPaneCopy, nullptr);
    ASSERT_EQ(pPaneCopy->GetPageCount(), 1);
    // Different pointers show that the page itself was copied; a shared one would tie the copy's
    // contents to the original's.
    EXPECT_NE(pPaneCopy->GetPage(0), pPane->GetPage(0));
    EXPECT_EQ(S(pPaneCopy->m_strImagePath), "kept.jpg");
}

} // namespace scroll_pane_test
