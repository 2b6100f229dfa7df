// Functions declared inside the functions of a frame script, exported
// through the program window's Export SWF command (the ActionScript 3 road
// of a version 10 movie): several in one body, calling each other, kept as
// closures and called after their body has returned; the block passes the
// ABC verifier and the SWF player prints what the script means.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(As3ExportFunctions, SeveralFunctionsOfOneBodyRunFromTheExportedMovie)
{
    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
    CZivDoc* doc = window.Doc();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_bCompressSwf = 0;
    doc->m_nSwfVersion = 10;
    qxtest::Messages().Clear();
    doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(
        "function parity(n:int):String {\r\n"
        "  function even(k:int):Boolean { return k == 0 || odd(k - 1); }\r\n"
        "  function odd(k:int):Boolean { return k != 0 && even(k - 1); }\r\n"
        "  return even(n) + '/' + odd(n);\r\n"
        "}\r\n"
        "function counter(start:int):Array {\r\n"
        "  var n:int = start;\r\n"
        "  function up():int { return ++n; }\r\n"
        "  function down():int { return --n; }\r\n"
        "  try { up(); } finally { down(); }\r\n"
        "  return [up, down];\r\n"
        "}\r\n"
        "trace(parity(6));\r\n"
        "var c:Array = counter(5);\r\n"
        "c[0](); c[0]();\r\n"
        "trace(c[1]());\r\n"
        "stop();\r\n"));

    const std::string path = scratch.File("functions.swf");
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(window.ChooseMenu(CZivDoc::kCmdExportSwf));
    ASSERT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last().str();
    EXPECT_EQ(as3test::VerifyAbc(path), "");

    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure);
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ((std::vector<std::string>{"true/false", "6"}), played[0].trace);
}

} // namespace
