// What the script compiles and checks tell about the sources of the script
// compiler's fuzz seeds and about scripts crafted with errors: each source
// goes through the frame, button and clip compiles and the ActionScript 1/2
// and 3 checks of the script editor, with no main window, no document and
// no application object, its messages in the run's report as the boxes
// showed them, kept in script-check-messages.txt beside this test
// (support/RoadReplay.h).
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/ZivProject.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/SymbolHolder.h"
#include "script_context_support.h"
#include "support/RoadReplay.h"
#include "swf/SwfActionBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace script_check_messages {

namespace fs = std::filesystem;

using scripttest::MakeContext;

struct Road
{
    const char* name;
    std::function<int(const CString& source)> run;   // the compile's or check's answer: 1 no error
    bool bEventCompile = false;                      // a button's or a clip's
};

const std::vector<Road>& Roads()
{
    static const std::vector<Road> roads = {
        {"frame compile",
         [](const CString& source) {
             CSwfActionBuffer out;
             CScriptContext context = MakeContext();
             return CActionScriptCompiler().CompileActions(source, context, out);
         }},
        {"button compile",
         [](const CString& source) {
             CSwfActionBuffer out;
             CScriptContext context = MakeContext();
             return CBtnActionScriptCompiler().CompileButtonActions(source, context, out);
         },
         true},
        {"clip compile",
         [](const CString& source) {
             CSwfActionBuffer out;
             CScriptContext context = MakeContext();
             return CSpriteActionScriptCompiler().CompileClipActions(source, context, out);
         },
         true},
        {"check",
         [](const CString& source) {
             CActionScriptCompiler compiler;
             compiler.Parse(source, TRUE);
             return compiler.m_bError ? 0 : 1;
         }},
        {"ActionScript 3 check",
         [](const CString& source) {
             // A project of its own, made for player 9, with no movie.
             CZivProject project;
             project.m_nSwfVersion = 9;
             const CAs3BuildStateScope build(project);
             CSymbolHolder symbols;
             int errorMark = 0;
             return symbols.CheckScript(errorMark, &project, 0, source, TRUE, TRUE) ? 0 : 1;
         }},
    };
    return roads;
}

TEST(ScriptCheckMessages, EachCompileAndCheckTellsWhatItsBoxesToldBefore)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    const fs::path source = fs::path(QX_SOURCE_DIR);
    qxtest::RoadReplay replay((source / "tests" / "script" / "script-check-messages.txt").string());

    struct Script
    {
        std::string name;
        std::string text;
        // The button and clip compiles quote the line they stop at: a
        // script too long to keep is not given to them.
        bool bToEventCompiles = true;
    };
    std::vector<Script> scripts;
    // The seeds lead with the byte that picks the fuzzed compiler.
    std::vector<fs::path> seeds;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "tests" / "data" / "fuzz-script"))
        seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    for (const fs::path& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        if (!text.empty())
            text.erase(0, 1);
        scripts.push_back({fs::relative(seed, source).generic_string(), text, true});
    }
    const Script crafted[] = {
        {"crafted/an unexpected bracket", "x = 1;\r\n)"},
        {"crafted/a string too long for its push", "y = \"" + std::string(70000, 'w') + "\";", false},
        {"crafted/a second initclip block", "#initclip\nx = 1;\n#endinitclip\n#initclip 2\n#endinitclip\n"},
        {"crafted/an include that cannot be opened", "#include \"gone.as\"\ny = 2;"},
        {"crafted/a string left open", "s = \"never closed;\r\nt = 1;"},
        {"crafted/a block left open", "function f() {\r\n  if (a) {\r\n    b();\r\n"},
        {"crafted/a missing assignment", "x = ;"},
        {"crafted/a variable without a name", "var = ;"},
        {"crafted/a line break in a regular expression", "var r:RegExp = /x\ny/;"},
        {"crafted/a button event", "on (release) { gotoAndPlay(2); }"},
        {"crafted/a clip event", "onClipEvent (load) { x = 1; }"},
        {"crafted/nothing", ""},
    };
    scripts.insert(scripts.end(), std::begin(crafted), std::end(crafted));
    for (const Script& script : scripts)
        for (const Road& road : Roads())
            if (script.bToEventCompiles || !road.bEventCompile)
                replay.Row(std::string(road.name) + " " + script.name, {},
                           [&] { return "answer " + std::to_string(road.run(script.text.c_str())); });
    replay.Check();
}

} // namespace script_check_messages
