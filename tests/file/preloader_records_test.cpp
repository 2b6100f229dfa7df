// The document's preloader and custom page script in the project file: their
// records round trip, a project-file preloader's file travels relative to the
// project, a missing one is asked for, old files keep the preloader in their
// header, and damaged records fail the open with their message.
#include "actions/JavascriptJQuery.h"
#include "effects/Preloader.h"
#include "file/ZivTagStream.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>

using namespace qxtest;

namespace {

// Each test starts from a fresh built document and a folder holding "a", where the projects are
// saved, "a/pre" for the preloader movie, and the sibling "b". The tests save that document or
// write a file by hand, open it, and then look at the fields, the raw bytes or the messages shown.
class PreloaderRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so tests do not find each other's files.
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // folders.
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "/a/pre' '" + folder + "/b'").c_str()), 0);
        WriteBytes(Path("a/pre/intro.ziv"), "$v$\r\n110\r\n");
        BuildProject(*built.doc, 2);
    }
    // The responder is global and keeps a pointer to a local counter of the test that called Pick,
    // so it must not outlive that test.
    void TearDown() override { CFileDialog::SetResponder(nullptr); }

    std::string Path(const char* name) const { return folder + "/" + name; }
    static bool Save(CZivDoc& doc, const std::string& path)
    {
        // Saved plain, so that the tests can search the file for tags and values as text.
        doc.m_bSaveCompressed = FALSE;
        return doc.OnSave(path.c_str(), 0) == 1;
    }
    // Tells whether a message since the last Clear begins with the text. Matching only the start
    // lets a test leave out a tail it cannot know, such as the number after "near line ".
    static bool Shown(const std::string& text)
    {
        for (const auto& m : Messages().Messages()) {
            if (std::string(m.text.str()).rfind(text, 0) == 0)
                return true;
        }
        return false;
    }
    // The object's own record as the project save writes it.
    static std::string Record(CObject* pObject, CZivDoc& doc)
    {
        // Effects and actions are saved through separate base classes, so the object is tried as
        // each in turn; one that is neither gives an empty string. The document is passed along
        // because a project-file preloader writes its path relative to the project.
        std::ostringstream text;
        ZivOutStream out(text, doc);
        if (auto* pEffect = dynamic_cast<CEffect*>(pObject))
            pEffect->Save(out, &doc);
        else if (auto* pAction = dynamic_cast<CAction*>(pObject))
            pAction->Save(out, &doc);
        return text.str();
    }
    // The file chooser answers with the path, or cancels when it is empty.
    static void Pick(const std::string& path, int* pAsked)
    {
        // The path is copied into the responder but the counter is only pointed to, so the
        // caller's int has to live until the last dialog. The responder stays set for later
        // dialogs until another Pick or TearDown.
        CFileDialog::SetResponder([path, pAsked](CFileDialog& d) {
            ++*pAsked;
            // This has to be an EXPECT: an ASSERT returns without a value, which does not compile
            // in a lambda that returns int.
            EXPECT_EQ(std::string(d.GetFilter().str()), "*.ziv|*.ziv||");
            if (path.empty())
                return static_cast<int>(IDCANCEL);
            d.SetPathName(path.c_str());
            return static_cast<int>(IDOK);
        });
    }

    std::string folder;
    // The document the files are saved from; the tests open most files in a second TestDocument,
    // so that what they find there can only come from the file.
    TestDocument built;
};

// Each record is written after the header, reads back into the same fields
// and the same bytes, and its clone writes the same record.
TEST_F(PreloaderRecordsTest, RecordsRoundTripAndCloneToTheSameBytes)
{
    // The test hands these objects to the document and never deletes them. A preloader is not
    // dereferenced again once another has taken its place there; later uses only compare its
    // address.
    auto* pText = new CTextPreloader;
    EXPECT_EQ(std::string(pText->m_strMessage.str()), "Loading");
    EXPECT_EQ(pText->m_nWeight, 500);
    pText->m_strMessage = "Wait, please";
    pText->m_strFontFace = "DejaVu Sans";
    // The high byte must survive as part of an unsigned number: 0xFF102030 is written as
    // 4279246896, where a signed write would give -15720400.
    pText->m_crTextColor = 0xFF102030;
    pText->m_nFontSize = 14;
    pText->m_nWeight = 700;
    pText->m_bItalic = 1;
    pText->m_nCharSet = 128;
    pText->m_nPercent = 60;
    pText->m_nBarWidth = 200;
    // A negative offset shows that the sign survives the trip through text.
    pText->m_nOffsetY = -12;
    pText->m_nBarTransparency = 30;
    pText->m_crBarColor = 0x00FF00;

    auto* pFile = new CZivFilePreloader;
    pFile->m_strFile = Path("a/pre/intro.ziv").c_str();
    pFile->m_bHasProgressBar = 1;
    pFile->m_nPercent = 75;
    pFile->m_nOffsetX = 5;
    // Written in decimal, 0x123456 becomes 1193046, the value searched for next to the file's path
    // further down.
    pFile->m_crBarColor = 0x123456;

    auto* pGlow = new CGlowBarPreloader;
    // Left at its default on purpose: the record must hold unchanged fields too, so 0x00FF80 is
    // expected as 65408 under $c3$, and the untouched height as 10 under $dy$.
    EXPECT_EQ(pGlow->m_crGlowColor, 0x00FF80u);
    pGlow->m_nBarWidth = 240;
    pGlow->m_crFillColor = 0x112233;
    pGlow->m_bShadow = 0;
    auto* pLines = new CMovingLinesPreloader;
    EXPECT_EQ(pLines->m_crLineColor, 0x404040u);
    pLines->m_nBarHeight = 17;
    pLines->m_crLineColor = 0xFF0000;

    // Leading empty lines, a line longer than any record line and a final
    // line break all come back.
    auto* pScript = new CJavascriptJQuery;
    // Because the script begins with a line break, its record has an empty line straight after
    // $cdm$, and the expected head below includes it.
    pScript->m_strScript = CString("\r\n$(function() {\r\n  // ") + CString(std::string(12000, 'x')) + "\r\n});\r\n";

    // One object to save, with what to look for in the file and in the reopened document. The
    // pointer is a plain CObject because the script is an action while the preloaders are effects.
    struct Case
    {
        const char* name;
        CObject* pObject;
        const char* head;   // how the record begins in the file
        // Returns void so that it may use ASSERT. A failed ASSERT leaves only the check itself,
        // and the loop goes on with the saves after it.
        std::function<void(CZivDoc&)> check;
    };
    const Case cases[] = {
        {"text", pText,
         "$tpr$\r\n$pm$\r\nWait, please\r\n$pf$\r\nDejaVu Sans\r\n$pc$\r\n4279246896\r\n$ps$\r\n14\r\n",
         [&](CZivDoc& r) {
             auto* p = dynamic_cast<CTextPreloader*>(r.GetPreloader());
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->IsTextPreloader());
             EXPECT_FALSE(p->IsZivFilePreloader());
             EXPECT_EQ(p->GetMinPlayerVersion(), 6);
             EXPECT_EQ(std::string(p->m_strMessage.str()), "Wait, please");
             EXPECT_EQ(p->m_crTextColor, 0xFF102030u);
             EXPECT_EQ(p->m_nCharSet, 128);
             EXPECT_EQ(p->m_nOffsetY, -12);
             EXPECT_EQ(p->m_crBarColor, 0x00FF00u);
         }},
        // The file is written relative to the project's folder, last.
        {"file", pFile, "$zvp$\r\n$pb$\r\n1\r\n$pp$\r\n75\r\n",
         [&](CZivDoc& r) {
             auto* p = dynamic_cast<CZivFilePreloader*>(r.GetPreloader());
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->IsZivFilePreloader());
             EXPECT_EQ(p->GetMinPlayerVersion(), 6);
             // The record holds "pre/intro.ziv", yet the opened preloader gives the full path
             // again, joined to the folder of the project.
             EXPECT_EQ(std::string(p->GetFileName().str()), Path("a/pre/intro.ziv"));
             EXPECT_EQ(p->m_nPercent, 75);
             EXPECT_EQ(p->m_crBarColor, 0x123456u);
         }},
        {"glow bar", pGlow,
         "$gbp$\r\n$dx$\r\n240\r\n$dy$\r\n10\r\n$c1$\r\n32768\r\n$c2$\r\n1122867\r\n$c3$\r\n65408\r\n"
         "$sh$\r\n0\r\n",
         [&](CZivDoc& r) {
             auto* p = dynamic_cast<CGlowBarPreloader*>(r.GetPreloader());
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->IsGlowBarPreloader());
             EXPECT_EQ(p->GetMinPlayerVersion(), 9);
             EXPECT_EQ(p->m_nBarWidth, 240);
             EXPECT_EQ(p->m_crFillColor, 0x112233u);
             EXPECT_EQ(p->m_bShadow, 0);
         }},
        {"moving lines", pLines, "$mlp$\r\n$dx$\r\n100\r\n$dy$\r\n17\r\n$c1$\r\n16711680\r\n",
         [&](CZivDoc& r) {
             auto* p = dynamic_cast<CMovingLinesPreloader*>(r.GetPreloader());
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->IsMovingLinesPreloader());
             EXPECT_EQ(p->GetMinPlayerVersion(), 9);
             EXPECT_EQ(p->m_nBarHeight, 17);
             EXPECT_EQ(p->m_crLineColor, 0xFF0000u);
         }},
        {"script", pScript, "$jq5$\r\n$cdm$\r\n\r\n$(function() {\r\n",
         [&](CZivDoc& r) {
             // The script has its own slot in the document and is not reached through
             // GetPreloader.
             auto* p = dynamic_cast<CJavascriptJQuery*>(r.GetJQueryScript());
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->IsJQueryScript());
             EXPECT_EQ(p->m_strScript, pScript->m_strScript);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZivDoc& doc = *built.doc;
        if (c.pObject == pScript) {
            // The moving lines preloader of the case before is still set; without this the
            // reopened document would have a preloader and the flag check below would fail.
            doc.SetPreloader(nullptr);
            doc.SetJQueryScript(pScript);
        } else {
            doc.SetPreloader(c.pObject);
        }
        // A clone writes the same record.
        std::unique_ptr<CObject> pClone;
        // The clone is never given to the document, so the unique_ptr owns it and deletes it at
        // the end of the round.
        if (auto* pEffect = dynamic_cast<CEffect*>(c.pObject))
            pClone.reset(pEffect->Clone());
        else
            pClone.reset(dynamic_cast<CAction*>(c.pObject)->Clone());
        ASSERT_NE(pClone, nullptr);
        EXPECT_EQ(pClone->GetRuntimeClass(), c.pObject->GetRuntimeClass());
        // Comparing the written records covers each saved field at once, including those the
        // checks above do not name.
        EXPECT_EQ(Record(pClone.get(), doc), Record(c.pObject, doc));

        ASSERT_TRUE(Save(doc, Path("a/p.ziv")));
        const std::string bytes = ReadBytes(Path("a/p.ziv"));
        const size_t at = bytes.find(c.head);
        ASSERT_NE(at, std::string::npos);
        // The record has to lie between the header's $dt$ and the samples' $sam$, which fixes its
        // place in the file as well as its content.
        EXPECT_LT(bytes.find("$dt$"), at);
        EXPECT_LT(at, bytes.find("$sam$"));
        if (c.pObject == pFile) {
            // The project is in "a", so "a/pre/intro.ziv" shrinks to "pre/intro.ziv". The bar
            // colour in front of it shows that the path is the item after $bc$.
            EXPECT_NE(bytes.find("$bc$\r\n1193046\r\n$pf$\r\npre/intro.ziv\r\n"), std::string::npos);
        }

        TestDocument reopened;
        CZivDoc& r = *reopened.doc;
        // Messages pile up across saves and opens; cleared here, the next check sees only those of
        // this open.
        Messages().Clear();
        ASSERT_EQ(r.OpenProject(Path("a/p.ziv").c_str()), 1);
        EXPECT_FALSE(Shown("Can't find preloader movie file")) << Messages().Last();
        c.check(r);
        EXPECT_EQ(r.m_bHasPreloader, c.pObject != pScript);
        // The second save must go to the same folder as the first. From another folder the
        // relative path would differ and the bytes could not match.
        ASSERT_TRUE(Save(r, Path("a/q.ziv")));
        EXPECT_EQ(ReadBytes(Path("a/q.ziv")), bytes);

        // Saved into a sibling folder, the file is re-based on it.
        if (c.pObject == pFile) {
            ASSERT_TRUE(Save(r, Path("b/p.ziv")));
            // From "b" the way to the movie is one folder up and then down into "a/pre". The file
            // itself was not copied, so opening from "b" must lead back to the same full path.
            EXPECT_NE(ReadBytes(Path("b/p.ziv")).find("$pf$\r\n../a/pre/intro.ziv\r\n"), std::string::npos);
            TestDocument moved;
            ASSERT_EQ(moved.doc->OpenProject(Path("b/p.ziv").c_str()), 1);
            EXPECT_EQ(std::string(moved.doc->GetPreloader() ? dynamic_cast<CEffect*>(moved.doc->GetPreloader())
                                                                  ->GetFileName().str()
                                                            : ""),
                      Path("a/pre/intro.ziv"));
        }
    }
}

// A project-file preloader whose file has gone is said and asked for; the
// project opens whatever the answer.
TEST_F(PreloaderRecordsTest, MissingPreloaderFileIsAskedFor)
{
    auto* pFile = new CZivFilePreloader;
    // This file is never created, so each open below finds the path but no movie behind it.
    pFile->m_strFile = Path("a/pre/gone.ziv").c_str();
    built.doc->SetPreloader(pFile);
    ASSERT_TRUE(Save(*built.doc, Path("a/p.ziv")));
    // The file exists, so its refusal cannot be put down to a missing file.
    WriteBytes(Path("b/other.txt"), "x");

    // The answer given in the chooser, the file name the preloader should end up with (empty for
    // none) and a further message to expect, or null when none is checked.
    struct Case { std::string pick; const char* file; const char* message; };
    const Case cases[] = {
        {Path("a/pre/intro.ziv"), "a/pre/intro.ziv", nullptr},
        {Path("b/other.txt"), "", "Preloader file is not a .ziv file."},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        Messages().Clear();
        int asked = 0;
        // The chooser opens inside OpenProject, so the answer must be in place before the call.
        Pick(c.pick, &asked);
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(Path("a/p.ziv").c_str()), 1);
        // Exactly one question, also after a refused or cancelled answer: the user is not asked
        // again.
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(Shown("Can't find preloader movie file - " + Path("a/pre/gone.ziv")));
        if (c.message) {
            EXPECT_TRUE(Shown(c.message));
        }
        auto* p = dynamic_cast<CZivFilePreloader*>(reopened.doc->GetPreloader());
        // The preloader object stays in the document even when no file was chosen; only its file
        // name is emptied.
        ASSERT_NE(p, nullptr);
        // An empty expectation is compared as an empty string, since Path("") would give the
        // folder with a slash.
        EXPECT_EQ(std::string(p->GetFileName().str()), *c.file ? Path(c.file) : std::string());
    }
}

// Files before version 72 keep the preloader in their header.
TEST_F(PreloaderRecordsTest, OldFilesReadThePreloaderOfTheirHeader)
{
    // The items are kept in groups because older headers lack some of them: the version 16 case
    // has the text group alone, without font or bar.
    const std::string textItems = "$lds$\r\nHold on\r\n$ldc$\r\n255\r\n$ldz$\r\n18\r\n";
    const std::string fontItems = "$lcs$\r\n2\r\n$ltf$\r\nDejaVu Sans\r\n$ltw$\r\n700\r\n$lti$\r\n1\r\n";
    const std::string barItems = "$pb$\r\n1\r\n$pbc$\r\n16711680\r\n$pbt$\r\n20\r\n$pbw$\r\n120\r\n"
                                 "$pbh$\r\n9\r\n$pbx$\r\n3\r\n$pby$\r\n-4\r\n";
    struct Case
    {
        const char* name;
        int version;
        std::string items;
        // The file case carries the text items too, yet must give a project-file preloader: the
        // style item decides, 0 for text and 1 for file. A percent of 0, as in the "off" case,
        // means no preloader at all.
        int kind;          // 0 none, 1 text message, 2 project file
        int percent;
        int charSet;
    };
    // In the "no charset" case $ltf$ follows $lcs$ directly. The reader must take the character
    // set as 0 and still read the font face, not swallow its tag as the value. The version 11 case
    // has preloader items, but the open must succeed without making a preloader of them.
    const Case cases[] = {
        {"text", 71, "$ldp$\r\n40\r\n$sty$\r\n0\r\n$pf$\r\n\r\n" + textItems + fontItems + barItems, 1, 40, 2},
        {"file", 71, "$ldp$\r\n50\r\n$sty$\r\n1\r\n$pf$\r\npre/intro.ziv\r\n" + textItems + fontItems + barItems, 2,
         50, 0},
        {"off", 71, "$ldp$\r\n0\r\n$sty$\r\n0\r\n$pf$\r\n\r\n" + textItems + fontItems + "$pb$\r\n0\r\n", 0, 0, 0},
        // The character set's value line is missing.
        {"no charset", 40,
         "$ldp$\r\n40\r\n$sty$\r\n0\r\n$pf$\r\n\r\n" + textItems
             + "$lcs$\r\n$ltf$\r\nDejaVu Sans\r\n$ltw$\r\n700\r\n$lti$\r\n1\r\n" + barItems,
         1, 40, 0},
        // Before the style item there was only the text message.
        {"no style", 16, "$ldp$\r\n40\r\n" + textItems, 1, 40, 0},
        {"before preloaders", 11, "$ldp$\r\n40\r\n" + textItems, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "$v$\r\n" + std::to_string(c.version)
                           + "\r\n$mw$\r\n550\r\n$mh$\r\n400\r\n$fr$\r\n12\r\n$bgc$\r\n16777215\r\n$jpeg$\r\n\r\n"
                             "$xi$\r\n0\r\n$yi$\r\n0\r\n$q$\r\n80\r\n$sq$\r\n80\r\n";
        // The hand-written header has to match its version: $sb$ is present from 16 on, so the
        // version 11 file goes without it.
        if (c.version >= 16)
            text += "$sb$\r\n4\r\n";
        text += "$dt$\r\n5\r\n" + c.items + "$end$\r\n";
        // Written into "a", so that the header's "pre/intro.ziv" leads to the movie made in SetUp.
        WriteBytes(Path("a/old.ziv"), text);
        Messages().Clear();
        TestDocument reopened;
        CZivDoc& r = *reopened.doc;
        ASSERT_EQ(r.OpenProject(Path("a/old.ziv").c_str()), 1) << Messages().Last();
        EXPECT_FALSE(Shown("Can't find preloader movie file")) << Messages().Last();
        auto* p = dynamic_cast<CEffect*>(r.GetPreloader());
        EXPECT_EQ(r.m_bHasPreloader, c.kind != 0);
        if (c.kind == 0) {
            EXPECT_EQ(p, nullptr);
            // Without a preloader there are no fields to compare and no record to look for in a
            // new save.
            continue;
        }
        ASSERT_NE(p, nullptr);
        if (c.kind == 1) {
            auto* t = dynamic_cast<CTextPreloader*>(p);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->m_nPercent, c.percent);
            EXPECT_EQ(std::string(t->m_strMessage.str()), "Hold on");
            // Old headers keep red in the low byte and have no opacity. The stored 255 is
            // 0x0000FF, which becomes FF for opaque, then FF 00 00 for red. The bar's 16711680 is
            // 0xFF0000 and turns into blue the same way.
            EXPECT_EQ(t->m_crTextColor, 0xFFFF0000u);   // red, opaque
            EXPECT_EQ(t->m_nFontSize, 18);
            EXPECT_EQ(t->m_nCharSet, c.charSet);
            // Of the text cases, versions 71 and 40 have font and bar items and version 16 has
            // neither, so these checks are skipped for it.
            if (c.version >= 34) {
                EXPECT_EQ(std::string(t->m_strFontFace.str()), "DejaVu Sans");
                EXPECT_EQ(t->m_nWeight, 700);
                EXPECT_EQ(t->m_bItalic, 1);
            }
            if (c.version >= 24) {
                EXPECT_EQ(t->m_bHasProgressBar, 1);
                EXPECT_EQ(t->m_crBarColor, 0xFF0000FFu);    // blue, opaque
                EXPECT_EQ(t->m_nBarTransparency, 20);
                EXPECT_EQ(t->m_nBarWidth, 120);
                EXPECT_EQ(t->m_nBarHeight, 9);
                EXPECT_EQ(t->m_nOffsetX, 3);
                EXPECT_EQ(t->m_nOffsetY, -4);
            } else {
                // The header had no bar: the defaults of the old files.
                EXPECT_EQ(t->m_bHasProgressBar, 0);
                EXPECT_EQ(t->m_nBarWidth, 80);
            }
        } else {
            auto* f = dynamic_cast<CZivFilePreloader*>(p);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(std::string(f->GetFileName().str()), Path("a/pre/intro.ziv"));
            EXPECT_EQ(f->m_nPercent, c.percent);
            EXPECT_EQ(f->m_bHasProgressBar, 1);
            EXPECT_EQ(f->m_crBarColor, 0xFF0000FFu);
            EXPECT_EQ(f->m_nOffsetY, -4);
        }
        // Saved again, it is a record of the current kind.
        ASSERT_TRUE(Save(r, Path("a/new.ziv")));
        // The old header items are not written back: a text message becomes a $tpr$ record and a
        // project file a $zvp$ record.
        EXPECT_NE(ReadBytes(Path("a/new.ziv")).find(c.kind == 1 ? "$tpr$\r\n" : "$zvp$\r\n"), std::string::npos);
    }
}

// A damaged record fails the open with its message and leaves the document's
// preloader and script as they were.
TEST_F(PreloaderRecordsTest, DamagedRecordsFailTheOpen)
{
    auto* pText = new CTextPreloader;
    auto* pScript = new CJavascriptJQuery;
    pScript->m_strScript = "alert(1);";
    built.doc->SetPreloader(pText);
    built.doc->SetJQueryScript(pScript);
    // One document gives all the source files, with only the preloader changed between saves. The
    // records keep their default values, which the search strings below count on, such as 0 for
    // $bt$ and 65408 for $c3$.
    ASSERT_TRUE(Save(*built.doc, Path("a/text.ziv")));
    const std::string textFile = ReadBytes(Path("a/text.ziv"));
    auto* pFile = new CZivFilePreloader;
    built.doc->SetPreloader(pFile);
    ASSERT_TRUE(Save(*built.doc, Path("a/file.ziv")));
    const std::string fileFile = ReadBytes(Path("a/file.ziv"));
    built.doc->SetPreloader(new CGlowBarPreloader);
    ASSERT_TRUE(Save(*built.doc, Path("a/glow.ziv")));
    const std::string glowFile = ReadBytes(Path("a/glow.ziv"));
    built.doc->SetPreloader(new CMovingLinesPreloader);
    ASSERT_TRUE(Save(*built.doc, Path("a/lines.ziv")));
    const std::string linesFile = ReadBytes(Path("a/lines.ziv"));
    // A new object, set after the last save, is the one that must survive. No source file was
    // saved from it, and its address is what the checks at the end compare.
    pFile = new CZivFilePreloader;
    built.doc->SetPreloader(pFile);
    // A version 71 header written by hand, as saving gives only the current form. With $pb$ at 0
    // no bar items follow, and $end$ comes next.
    const std::string oldFile = "$v$\r\n71\r\n$mw$\r\n550\r\n$mh$\r\n400\r\n$fr$\r\n12\r\n$bgc$\r\n0\r\n$jpeg$\r\n\r\n"
                                "$xi$\r\n0\r\n$yi$\r\n0\r\n$q$\r\n80\r\n$sq$\r\n80\r\n$sb$\r\n4\r\n$dt$\r\n5\r\n"
                                "$ldp$\r\n40\r\n$sty$\r\n0\r\n$pf$\r\n\r\n$lds$\r\nx\r\n$ldc$\r\n0\r\n$ldz$\r\n10\r\n"
                                "$lcs$\r\n0\r\n$ltf$\r\n\r\n$ltw$\r\n400\r\n$lti$\r\n0\r\n$pb$\r\n0\r\n$end$\r\n";

    struct Case { const std::string* file; const char* from; const char* to; const char* message; };
    // Each search text includes the tag before the damaged one, or a tag found in old headers, so
    // that the change lands in the intended record and not on a like-named tag elsewhere. The
    // class in the message shows which reader stopped.
    const Case cases[] = {
        {&textFile, "$tpr$\r\n$pm$", "$tpr$\r\n$pq$", "expected $pm$ in CTextPreloader"},
        {&textFile, "$bt$\r\n0\r\n$bc$", "$bt$\r\n0\r\n$bd$", "expected $bc$ in CTextPreloader"},
        {&textFile, "$jq5$\r\n$cdm$", "$jq5$\r\n$cdn$", "expected $cdm$ in CJavascriptJQuery"},
        {&fileFile, "$bc$\r\n0\r\n$pf$", "$bc$\r\n0\r\n$pg$", "expected $pf$ in CZivFilePreloader"},
        {&glowFile, "$c3$\r\n65408\r\n$sh$", "$c3$\r\n65408\r\n$sx$", "expected $sh$ in CGlowBarPreloader"},
        {&linesFile, "$mlp$\r\n$dx$", "$mlp$\r\n$dz$", "expected $dx$ in CMovingLinesPreloader"},
        {&oldFile, "$sty$", "$stx$", "expected $sty$ in CZivDoc"},
        {&oldFile, "$ltw$", "$ltv$", "expected $ltw$ in CZivFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = *c.file;
        const size_t at = text.find(c.from);
        // Stops the test if a default or the record layout has changed; replacing at npos would
        // throw instead of giving a clear failure.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("a/bad.ziv"), text);
        Messages().Clear();
        // Opened into the document that already has a preloader and a script, because the point is
        // what a failed open leaves there. The cases share this document, so each relies on the
        // one before having changed nothing.
        EXPECT_EQ(built.doc->OpenProject(Path("a/bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(c.message)) << Messages().Last();
        EXPECT_TRUE(Shown("A problem was encountered in parsing the .ziv file, near line "));
        // Addresses are compared, not contents: the document must still hold the very same
        // objects, not equal ones read anew.
        EXPECT_EQ(built.doc->GetPreloader(), pFile);
        EXPECT_EQ(built.doc->GetJQueryScript(), pScript);
    }
}

} // namespace
