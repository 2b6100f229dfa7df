// The script check and compile as runs that report: with no document and no
// main window, under a run's report with a scripted asker, each fault of a
// script reaches the report with the words, buttons and order its message
// box had, and no box is shown; without a run the same compile shows the
// same message in a box.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/ZivProject.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/SymbolHolder.h"
#include "script_context_support.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/SwfActionBuffer.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script_report_test {

namespace {

enum class Road
{
    kFrame,       // the frame script's compile entry
    kButton,      // the button script's
    kClip,        // the clip script's
    kCheck,       // the ActionScript 1/2 check of the script editor
    kCheckAS3,    // the ActionScript 3 check of a frame script
};

struct Case
{
    const char* name;
    Road road;
    std::string source;
    int ok;                   // the compile's answer: 1 compiled, 0 failed
    const char* text;         // the one message
    ReportSeverity severity;
    const char* subject;
};

using scripttest::MakeContext;

// Runs the case's road; its answer.
int RunRoad(const Case& c)
{
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    switch (c.road) {
    case Road::kFrame: return CActionScriptCompiler().CompileActions(c.source.c_str(), context, out);
    case Road::kButton: return CBtnActionScriptCompiler().CompileButtonActions(c.source.c_str(), context, out);
    case Road::kClip: return CSpriteActionScriptCompiler().CompileClipActions(c.source.c_str(), context, out);
    case Road::kCheck: {
        CActionScriptCompiler compiler;
        compiler.Parse(c.source.c_str(), TRUE);
        return compiler.m_bError ? 0 : 1;
    }
    case Road::kCheckAS3: {
        // A project of its own, made for player 9, with no movie: neither the
        // document nor the window.
        CZivProject project;
        project.m_nSwfVersion = 9;
        const CAs3BuildStateScope build(project);
        CSymbolHolder symbols;
        int errorMark = 0;
        return symbols.CheckScript(errorMark, &project, 0, c.source.c_str(), TRUE, TRUE) ? 0 : 1;
    }
    }
    return -1;
}

class ScriptReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qxtest::Messages().Clear();
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    }
};

TEST_F(ScriptReport, EachFaultReachesTheRunsReportAsItsMessageBoxShowedIt)
{
    const Case cases[] = {
        {"a statement the parser does not expect", Road::kFrame, "x = 1;\r\n)", 0,
         "Key Frame : intro\r\nLine 2: )\r\n\r\nexpecting a statement", ReportSeverity::kError, "intro"},
        {"a string too long for its push", Road::kFrame, "x = 1;\r\ny = \"" + std::string(70000, 'w') + "\";", 0,
         "Key Frame : intro\r\nLine 2: string constant too long (more than 65533 bytes)", ReportSeverity::kError,
         "intro"},
        {"a second initclip block", Road::kFrame, "#initclip\nx = 1;\n#endinitclip\n#initclip 2\n#endinitclip\n", 0,
         "There can only be 1 initclip block.", ReportSeverity::kError, "intro"},
        {"an include that cannot be opened", Road::kFrame, "#include \"gone.as\"\ny = 2;", 1,
         "Could not open the file /no-such-folder-of-includes/gone.as", ReportSeverity::kError,
         "/no-such-folder-of-includes/gone.as"},
        {"a button script's statement", Road::kButton, "var x = 1;", 0,
         "Key Frame : intro\r\nLine 1: var x = 1;\r\n\r\nexpecting a mouse event statement", ReportSeverity::kError,
         "intro"},
        {"a clip script's statement", Road::kClip, "x = 1;",
         0, "Key Frame : intro\r\nLine 1: x = 1;\r\n\r\nexpecting a clip event statement", ReportSeverity::kError,
         "intro"},
        {"the check of a clean script", Road::kCheck, "x = 1;", 1, "No errors.", ReportSeverity::kNote, ""},
        {"the check of a faulty script", Road::kCheck, "x = ;", 0, "Line 1: x = ;\r\n\r\nexpecting an assignment expression",
         ReportSeverity::kError, ""},
        {"the ActionScript 3 check of a clean script", Road::kCheckAS3, "var a:int = 1;", 1, "No errors.",
         ReportSeverity::kNote, ""},
        {"the ActionScript 3 check of a faulty script", Road::kCheckAS3, "var = ;", 0,
         "Line 1: var =\r\n\r\nexpecting one or more variables", ReportSeverity::kError, ""},
        // A warning comes with the answer: no error, but more than a note.
        {"the ActionScript 3 check of a script with a warning", Road::kCheckAS3, "var r:RegExp = /x\ny/;", 1,
         "No errors.\r\n\r\nWarning: line 1: line terminators in regular expression constants",
         ReportSeverity::kWarning, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a run: the message box, as the script editor shows it.
        qxtest::Messages().Clear();
        EXPECT_EQ(RunRoad(c), c.ok);
        ASSERT_EQ(qxtest::Messages().Count(), 1u) << qxtest::Messages().Texts();
        const qxtest::ShownMessage box = qxtest::Messages().Messages()[0];
        EXPECT_EQ(box.text, CString(c.text));

        // In a run: the report carries it, word for word, and nothing shows.
        qxtest::Messages().Clear();
        CScriptedAsker asker;
        CRunReport report(&asker);
        {
            CRunScope scope(report);
            EXPECT_EQ(RunRoad(c), c.ok);
        }
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        ASSERT_EQ(report.GetEntries().size(), 1u) << report.Text();
        const ReportEntry& entry = report.GetEntries()[0];
        EXPECT_EQ(entry.text, box.text);
        EXPECT_EQ(entry.type, box.type);
        EXPECT_TRUE(entry.caption.IsEmpty());
        EXPECT_EQ(entry.severity, c.severity);
        EXPECT_EQ(entry.subject, CString(c.subject));
        EXPECT_EQ(report.HasErrors(), c.severity == ReportSeverity::kError);
    }
}

} // namespace

}  // namespace script_report_test
