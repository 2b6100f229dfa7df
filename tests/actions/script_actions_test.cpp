// The script actions and the movie-control actions: their project records
// through a save and a reopen of the project, the records that fail the
// open, and the SWF action records they write.
#include "action_record_fixture.h"
#include "actions/ButtonMovieControl.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "file/ProjectFixtures.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "script/ScriptContext.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// The Build with one argument hides the one inherited from the base class. A test that wants its
// own lists of actions has to name ActionRecordTest::Build in full, as the export test does.
class ScriptActionRecords : public ActionRecordTest
{
protected:
    // Frame scripts on the first key frame, and every button-side script
    // kind on a group definition placed in the second.
    static void Build(CZivDoc& doc)
    {
        // The text carries an empty line, an indented line and a line break at its end, three
        // things that reading line by line could lose.
        auto* pFrameScript = new CActionScripting("x = 1;\r\n\r\n  y = x + 2;\r\n");
        auto* pFlagged = new CActionScripting("z = ;");
        // The error flag is set by hand. It is stored in the record and comes back from there, so
        // the reopened project must show it without compiling the script.
        pFlagged->m_bHasErrors = 1;
        auto* pMouse = new CBtnMouseEvent;
        // Release is set by default and has to be cleared, so that the reopened action shows
        // whether a cleared flag survives as well as the set ones.
        pMouse->m_bRelease = 0;
        pMouse->m_bPress = 1;
        pMouse->m_bDragOver = 1;
        pMouse->m_bDoubleClick = 1;
        // The first list goes to the key frame and the second to the group. The test reads them
        // back by index, so a change of order here has to be made there too.
        ActionRecordTest::Build(doc, {pFrameScript, pFlagged, new CStopMovie},
                                {new CBtnActionScripting("on (press) {\r\n\tgotoAndPlay(2);\r\n}"),
                                 new CSpriteActionScripting("onClipEvent (load) { a = 1; }"),
                                 new CComponentActionScripting("b = 2;"), new CClickTagAction, pMouse});
    }
    static CString Script(const CAction* pAction)
    {
        CString text;
        pAction->GetScriptText(text);
        return text;
    }
};

TEST_F(ScriptActionRecords, EveryKindReopensWhereItWasAndSavesToTheSameBytes)
{
    TestDocument built;
    Build(*built.doc);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));
    // The frame script's record as it stands in the file.
    EXPECT_NE(bytes.find("\r\n$as$\r\n$bad$\r\n0\r\n$cdm$\r\nx = 1;\r\n\r\n  y = x + 2;\r\n\r\n$cde$\r\n"),
              std::string::npos);
    // The line breaks on both sides make sure that the tag stands on a line of its own.
    for (const char* tag : {"$as$", "$bas$", "$sas$", "$cas$", "$ctg$", "$me$"})
        EXPECT_NE(bytes.find(std::string("\r\n") + tag + "\r\n"), std::string::npos) << tag;

    // The project is opened in a second document, so nothing that is still in memory from the
    // first can hide a value missing from the file.
    TestDocument reopened;
    CZivDoc& doc = *reopened.doc;
    ASSERT_EQ(doc.OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    CKeyFrame* pFrame = doc.GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetActionCount(), 3);
    ASSERT_TRUE(pFrame->GetAction(0)->IsKindOf(RUNTIME_CLASS(CActionScripting)));
    EXPECT_STREQ(Script(pFrame->GetAction(0)), "x = 1;\r\n\r\n  y = x + 2;\r\n");
    EXPECT_EQ(pFrame->GetAction(0)->HasErrors(), 0);
    EXPECT_EQ(pFrame->GetAction(1)->HasErrors(), 1);
    EXPECT_STREQ(Script(pFrame->GetAction(1)), "z = ;");
    EXPECT_TRUE(pFrame->GetAction(2)->IsStopMovie());

    CShapeParent* pGroup = Definition(doc, "G1");
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetActionCount(), 5);
    const CRuntimeClass* kinds[] = {RUNTIME_CLASS(CBtnActionScripting), RUNTIME_CLASS(CSpriteActionScripting),
                                    RUNTIME_CLASS(CComponentActionScripting), RUNTIME_CLASS(CClickTagAction),
                                    RUNTIME_CLASS(CBtnMouseEvent)};
    for (int a = 0; a < 5; ++a)
        EXPECT_EQ(pGroup->GetAction(a)->GetRuntimeClass(), kinds[a]) << a;
    EXPECT_STREQ(Script(pGroup->GetAction(0)), "on (press) {\r\n\tgotoAndPlay(2);\r\n}");
    EXPECT_STREQ(Script(pGroup->GetAction(1)), "onClipEvent (load) { a = 1; }");
    EXPECT_TRUE(pGroup->GetAction(2)->IsComponentScript());
    const CAction* pMouse = pGroup->GetAction(4);
    EXPECT_EQ(pMouse->m_bPress, 1);
    EXPECT_EQ(pMouse->m_bRelease, 0);
    EXPECT_EQ(pMouse->m_bDragOver, 1);
    EXPECT_EQ(pMouse->m_bDoubleClick, 1);
    ASSERT_TRUE(Save(doc, Path("b.ziv")));
    const std::string again = ReadBytes(Path("b.ziv"));
    // Finds the first byte that differs, or the end of the shorter file. If the second file merely
    // has extra bytes at its end, this equals the size of the first, and the comparison of sizes
    // below catches it.
    const size_t differ = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end()).first - bytes.begin();
    // Shows 120 bytes around the difference, starting 40 before it. Near the start of the file the
    // subtraction would wrap below zero, so the excerpt begins at 0 there.
    EXPECT_EQ(differ, bytes.size()) << "from: " << bytes.substr(differ > 40 ? differ - 40 : 0, 120) << "\nto: "
                                    << again.substr(differ > 40 ? differ - 40 : 0, 120);
    EXPECT_EQ(again.size(), bytes.size());
}

// What the record does to a script's text: empty lines, leading ones too,
// come back, and a line that reads like the record's end keeps the rest of
// the script.
TEST_F(ScriptActionRecords, ScriptTextThroughTheRecord)
{
    // A script line that equals the closing tag is saved with a blank after it, so "$cde$" becomes
    // "$cde$ " and no longer ends the record. The blank stays in the text when it is read back,
    // which is why that row expects a changed script.
    const struct
    {
        const char* script;
        const char* reread;
    } cases[] = {
        {"", ""},
        {"\r\n\r\nx = 1;", "\r\n\r\nx = 1;"},
        {"\r\n", "\r\n"},
        {"a = 1;\r\n\r\n\r\nb = 2;", "a = 1;\r\n\r\n\r\nb = 2;"},
        {"a = 1;\r\n$cde$\r\nb = 2;", "a = 1;\r\n$cde$ \r\nb = 2;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TestDocument built;
        BuildProject(*built.doc, 1, 1);
        built.doc->GetKeyFrame(0)->AddAction(new CActionScripting(c.script));
        // The play action follows the script as a marker. If the script's record ended too early
        // or too late, this action would not come back intact as the second one.
        built.doc->GetKeyFrame(0)->AddAction(new CPlayMovie);
        ASSERT_TRUE(Save(*built.doc, Path("s.ziv")));
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(Path("s.ziv").c_str()), 1) << Messages().Last().str();
        CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
        ASSERT_EQ(pFrame->GetActionCount(), 2);
        EXPECT_STREQ(Script(pFrame->GetAction(0)), c.reread);
        EXPECT_EQ(pFrame->GetAction(1)->m_nType, 3);
    }
}

// Each row changes one letter of a tag in a file that is otherwise good, so the failure comes from
// that tag alone. The message has to name the expected tag and the class that was reading.
TEST_F(ScriptActionRecords, DamagedRecordsFailTheOpenWithTheirMessage)
{
    TestDocument built;
    BuildProject(*built.doc, 1, 1);
    built.doc->GetKeyFrame(0)->AddAction(new CActionScripting("x = 1;"));
    ASSERT_TRUE(Save(*built.doc, Path("good.ziv")));
    const std::string good = ReadBytes(Path("good.ziv"));
    // The search texts span more than one line so that they point at the script's record. The
    // replacements have the same length, and the rest of the file keeps its place.
    const struct
    {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"$as$\r\n$bad$", "$as$\r\n$bax$", "expected $bad$ in CActionScripting"},
        {"$bad$\r\n0\r\n$cdm$", "$bad$\r\n0\r\n$cdn$", "expected $cdm$ in CActionScripting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string damaged = good;
        const size_t at = damaged.find(c.from);
        // Must stop the test when the text is missing, because replacing at npos would throw.
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), damaged);
        // Clears the log first, so that a message from the previous row cannot count for this one.
        Messages().Clear();
        TestDocument reopened;
        EXPECT_NE(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 1);
        bool shown = false;
        // Looks through the whole log and not just at its last entry, so other messages before or
        // after the expected one do no harm.
        for (const auto& m : Messages().Messages())
            shown = shown || m.text == CString(c.message);
        EXPECT_TRUE(shown) << Messages().Last().str();
    }
}

// A script the editor found errors in is left out of the SWF file, and the
// export says how many were; a movie without such scripts says nothing.
TEST_F(ScriptActionRecords, AnExportTellsOfTheScriptsLeftOut)
{
    // The number of flagged scripts is also the index into the expected messages, where a null
    // pointer stands for no message.
    for (const int nFlagged : {0, 1, 2}) {
        SCOPED_TRACE(nFlagged);
        TestDocument built;
        // A good script comes first in each round, so the movie has a script to write even when
        // the flagged ones are left out.
        std::vector<CAction*> frame = {new CActionScripting("x = 1;")};
        for (int i = 0; i < nFlagged; ++i) {
            auto* pFlagged = new CActionScripting("x = ;");
            pFlagged->m_bHasErrors = 1;
            frame.push_back(pFlagged);
        }
        ActionRecordTest::Build(*built.doc, frame, {});
        built.doc->m_nSwfVersion = 8;
        Messages().Clear();
        ASSERT_TRUE(built.doc->ExportSwf(Path("left_out.swf").c_str(), TRUE, TRUE, FALSE));
        const char* expected[] = {nullptr, "1 script with errors was left out of the SWF file.",
                                  "2 scripts with errors were left out of the SWF file."};
        if (!expected[nFlagged]) {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Last().GetString();
        } else {
            // Two flagged scripts still give one message with their number in it, not one message
            // for each script.
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_STREQ(expected[nFlagged], Messages().Last());
        }
    }
}

// Clone is called on the concrete action but hands back a new object as the base class, owned by
// the caller. The checks cover the class, the text, the error flag and an event that is not set by
// default.
TEST_F(ScriptActionRecords, ClonesKeepScriptErrorsAndEvents)
{
    CBtnActionScripting button("on (release) { play(); }");
    button.m_bHasErrors = 1;
    button.m_bRollOut = 1;
    std::unique_ptr<CAction> copy(button.Clone());
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CBtnActionScripting)));
    EXPECT_STREQ(Script(copy.get()), "on (release) { play(); }");
    EXPECT_EQ(copy->HasErrors(), 1);
    EXPECT_EQ(copy->m_bRollOut, 1);
    CClickTagAction click;
    click.m_bPress = 1;
    std::unique_ptr<CAction> clickCopy(click.Clone());
    EXPECT_TRUE(clickCopy->IsKindOf(RUNTIME_CLASS(CClickTagAction)));
    EXPECT_EQ(clickCopy->m_bPress, 1);
}

// ---------------------------------------------------------------------------
// SWF action records

class ActionRecords : public ActionBytesTest
{
};

// The click tag opens secure addresses as well as plain ones: its records
// test both prefixes before the get-URL.
TEST_F(ActionRecords, ClickTagAcceptsSecureAddresses)
{
    Start(8);
    CClickTagAction click;
    const std::vector<BYTE> bytes = Written(click);
    EXPECT_FALSE(writer->HasFailed());
    // The string is built from both ends of the byte vector, so zero bytes inside the records do
    // not cut it short.
    const std::string text(bytes.begin(), bytes.end());
    // The terminating zero is part of the search, so the prefix must be a complete string in the
    // records and not the start of a longer one.
    for (const char* prefix : {"http:", "https:"})
        EXPECT_NE(text.find(std::string(prefix) + '\0'), std::string::npos) << prefix;
}

// A goto to a label is resolved against the timeline being written: the same
// script on two timelines whose label stands at other frames gives other
// code, though the export compiles a repeated script only once.
TEST_F(ActionRecords, GotoToALabelFollowsEachTimelinesOwnFrames)
{
    // Builds a timeline of four key frames with two frames each and puts the label on one of them.
    // On index 1 the label comes after 2 frames, on index 3 after 6, so the same goto needs
    // another target.
    const auto table = [](int labelledKeyFrame) {
        CScriptFrameTable frames;
        frames.keyFrames.resize(4);
        for (CScriptFrameTable::KeyFrame& frame : frames.keyFrames)
            frame.nFrames = 2;
        frames.keyFrames[static_cast<size_t>(labelledKeyFrame)].strLabel = "end";
        return frames;
    };
    const CScriptFrameTable early = table(1);
    const CScriptFrameTable late = table(3);
    const auto writtenWith = [&](const CScriptFrameTable& frames) {
        // The writer holds a plain pointer to the caller's table. It is reset after the write, so
        // no later write resolves labels against the wrong timeline.
        writer->m_pScriptFrames = &frames;
        CActionScripting script("gotoAndStop(\"end\");");
        std::vector<BYTE> bytes = Written(script);
        writer->m_pScriptFrames = nullptr;
        return bytes;
    };
    Start(8);
    const std::vector<BYTE> earlyAlone = writtenWith(early);
    // Starts the writer anew, so the second reference is produced without the first script having
    // been compiled before it.
    Start(8);
    const std::vector<BYTE> lateAlone = writtenWith(late);
    // If both timelines gave the same code, the comparisons below would pass without proving
    // anything.
    ASSERT_NE(earlyAlone, lateAlone);
    // Both in one file, in either order.
    Start(8);
    EXPECT_EQ(writtenWith(early), earlyAlone);
    EXPECT_EQ(writtenWith(late), lateAlone);
    // The first timeline comes round again after the second. Code kept by the script's text alone
    // would give the wrong frame in one of these three writes.
    EXPECT_EQ(writtenWith(early), earlyAlone);
    EXPECT_FALSE(writer->HasFailed());
}

TEST_F(ActionRecords, MovieControlRecordsAndButtonConditions)
{
    using Make = std::function<CAction*()>;
    // Clears the default release before it sets the listed events, so an empty list gives an
    // action without an event.
    const auto button = [](CAction* pAction, std::initializer_list<int CAction::*> flags) {
        pAction->m_bRelease = 0;
        for (int CAction::*flag : flags)
            pAction->*flag = 1;
        return pAction;
    };
    // A frame action is just its code, 0x06 for play and 0x07 for stop. The button form has two
    // zero bytes and two condition bytes before the code and a zero after it. Without an event the
    // condition is 0x08, the same as for release. The mouse event has no code of its own, so its
    // closing zero follows the conditions directly.
    const struct
    {
        const char* name;
        Make make;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"play", [] { return new CPlayMovie; }, {0x06}},
        {"stop", [] { return new CStopMovie; }, {0x07}},
        {"button play, release", [] { return new CBtnPlayMovie; }, {0, 0, 0x08, 0x00, 0x06, 0}},
        {"button play, no event", [&] { return button(new CBtnPlayMovie, {}); }, {0, 0, 0x08, 0x00, 0x06, 0}},
        {"button stop, press and roll over",
         [&] { return button(new CBtnStopMovie, {&CAction::m_bPress, &CAction::m_bRollOver}); },
         {0, 0, 0x05, 0x00, 0x07, 0}},
        {"mouse, drag over", [&] { return button(new CBtnMouseEvent, {&CAction::m_bDragOver}); },
         {0, 0, 0xA0, 0x00, 0}},
        {"mouse, drag out", [&] { return button(new CBtnMouseEvent, {&CAction::m_bDragOut}); },
         {0, 0, 0x10, 0x01, 0}},
        {"mouse, release outside and roll out",
         [&] { return button(new CBtnMouseEvent, {&CAction::m_bReleaseOutside, &CAction::m_bRollOut}); },
         {0, 0, 0x42, 0x00, 0}},
        // Double click has no bit: release stands in.
        {"mouse, double click", [&] { return button(new CBtnMouseEvent, {&CAction::m_bDoubleClick}); },
         {0, 0, 0x08, 0x00, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAction> action(c.make());
        Start(8);
        EXPECT_EQ(Written(*action), c.bytes);
        // An ActionScript 3 movie gets none of them.
        Start(9);
        EXPECT_TRUE(Written(*action).empty());
    }
}

TEST_F(ActionRecords, ScriptsWithErrorsOrNothingToDoWriteNothing)
{
    Start(8);
    CActionScripting flagged("x = ;");
    flagged.m_bHasErrors = 1;
    CBtnActionScripting flaggedButton("x = ;");
    flaggedButton.m_bHasErrors = 1;
    CActionScripting empty;
    for (CAction* pAction : std::initializer_list<CAction*>{&flagged, &flaggedButton, &empty}) {
        EXPECT_TRUE(Written(*pAction).empty());
        EXPECT_FALSE(writer->HasFailed());
    }
    // Skipping a flagged script while writing raises no message of its own, and the writer has not
    // failed either.
    EXPECT_EQ(Messages().Count(), 0u);
    // A flagged script reports -2, the value that a script without an init clip gives.
    EXPECT_EQ(flagged.GetInitClipOrder(doc.get()), -2);
}

TEST_F(ActionRecords, ACompileErrorStopsTheWriterWithTheFrameAndLine)
{
    Start(8);
    Messages().Clear();
    // The message takes the name of the key frame from this field, so it is set before the script
    // is written.
    writer->m_strScriptKeyFrame = "intro";
    CActionScripting script("a = 1;\r\nb = ;");
    EXPECT_TRUE(Written(script).empty());
    // This is the difference from a flagged script, which also writes nothing but leaves the
    // writer working.
    EXPECT_TRUE(writer->HasFailed());
    ASSERT_EQ(Messages().Count(), 1u);
    const std::string message = Messages().Last().str();
    EXPECT_NE(message.find("Key Frame : intro\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("Line 2"), std::string::npos) << message;
}

TEST_F(ActionRecords, InitClipOrderOfAScript)
{
    Start(8);
    // Without the directive the result is -2, with the directive but no number it is -1, and
    // otherwise it is the number given. Since 0 is an order of its own, a caller must not take it
    // for "none". The directive is recognised in capitals too.
    const struct
    {
        const char* script;
        int order;
    } cases[] = {
        {"x = 1;", -2},
        {"#initclip\r\nx = 1;\r\n#endinitclip", -1},
        {"#initclip 3\r\nx = 1;\r\n#endinitclip", 3},
        {"#INITCLIP 0\r\n#endinitclip", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        CActionScripting script(c.script);
        EXPECT_EQ(script.GetInitClipOrder(doc.get()), c.order);
    }
}

} // namespace
