// The HTML5 effects shipped beside the program: every motion script, text
// motion script and slide transition of the folders writes its code for an
// object, and that code, run in node on an object with what the page
// runtimes give it (position, alpha, scale, rotation, characters, the slide
// going, every(delay, step)), parses and moves the object over time; every
// slide-show skin gives its control bar options.
#include "app/ZivApp.h"
#include "effects/described/CodeTemplates.h"
#include "support/Html5ProgramFolder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace shipped_html5_effects_test {

namespace fs = std::filesystem;

// Both tests hang off this one folder: it is handed to the app as its program folder and is also
// where the titles are listed, so the effects written and the files checked come from the same
// place.
const fs::path kProgram = fs::path(QX_SOURCE_DIR) / "resources" / "program";

// The object the code animates, and a run of its steps: the state after
// each of the elapsed times, one JSON line per effect.
const char* const kHarness = R"JS(
function part() {
    return { x: 10, y: 20, alpha: 1, rotation: 0, scaleX: 1, scaleY: 1 };
}
function target(kind) {
    var e = part();
    e.x = 0; e.y = 0;
    e.width = 200; e.height = 100; e.steps = [];
    e.every = function (delay, step) { e.steps.push({ from: delay || 0, step: step }); };
    if (kind === "text") {
        e.chars = [];
        for (var i = 0; i < 5; i++) { var c = part(); c.x = i * 12; c.y = 16; e.chars.push(c); }
    }
    if (kind === "transition") {
        var parent = { children: [], setChildIndex: function (child, index) { this.moved = index; } };
        e.previous = part();
        e.previous.parent = parent;
        parent.children.push(e.previous, e);
    }
    return e;
}
function state(e) {
    var s = [e.x, e.y, e.alpha, e.rotation, e.scaleX, e.scaleY];
    (e.chars || []).forEach(function (c) { s.push(c.x, c.y, c.alpha, c.rotation, c.scaleX, c.scaleY); });
    if (e.previous)
        s.push(e.previous.x, e.previous.y, e.previous.alpha, e.previous.scaleX);
    return s.map(function (v) { return Math.round(v * 1000) / 1000; }).join(",");
}
function run(e) {
    // The page places the object after its effect's code has run.
    e.x = 10; e.y = 20;
    var states = [], bad = [];
    [0, 250, 700, 1300, 2500, 6000].forEach(function (t) {
        e.steps.forEach(function (s) {
            if (t >= s.from)
                s.step.call(e, t - s.from);
        });
        var now = state(e);
        if (now.indexOf("NaN") >= 0)
            bad.push(t);
        states.push(now);
    });
    var changes = 0;
    for (var i = 1; i < states.length; i++)
        if (states[i] !== states[i - 1])
            changes++;
    return { steps: e.steps.length, changes: changes, nan: bad.length, at: e.x + "," + e.y };
}
)JS";

// The work goes in two passes. The first writes each effect's code in C++ and appends it to a
// single script; node then runs that script once, and the second pass checks the line printed for
// each name. The harness samples six times from 0 to 6000 ms and compares neighbouring states, so
// changes lies between 0 and 5. A step gets the time since its own delay: with a delay of 300 it
// is skipped at 250 and called with 400 at 700.
TEST(ShippedHtml5Effects, EveryShippedEffectWritesCodeThatMovesItsObject)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    // GTEST_SKIP leaves the test here, so without node the checks on the C++ side and the
    // description files do not run either.
    if (node.empty())
        GTEST_SKIP() << "node is not installed";
    CZivApp app;
    // Set before the first effect is made, since the effects are constructed from a title alone
    // and get no path.
    app.m_strProgramFolder = kProgram.string().c_str();
    struct Family
    {
        const char* folder;
        const char* kind;
        // A lower bound, not an exact count, so adding an effect to a folder needs no change here.
        size_t nAtLeast;
        // Returns a new object that the caller must own; the loop below puts it straight into a
        // unique_ptr.
        std::function<CMotionScriptHtml5Parameters*(const std::string&)> make;
    };
    const Family families[] = {
        {"Motion Scripts Html5", "object", 10,
         [](const std::string& t) { return new CMotionScriptHtml5Parameters(t.c_str()); }},
        {"Motion Scripts Html5 Text", "text", 6,
         [](const std::string& t) { return new CMotionScriptHtml5TextParameters(t.c_str()); }},
        {"Transitions Html5", "transition", 8,
         [](const std::string& t) { return new CTransitionHtml5Parameters(t.c_str()); }},
    };
    std::ostringstream js;
    js << kHarness << "var results = {};\n";
    std::vector<std::string> names;
    // Counts description files, not occurrences, over all three families together.
    int nClipped = 0;
    for (const Family& family : families) {
        const std::vector<std::string> titles = qxtest::DescriptionTitlesIn(kProgram / family.folder);
        EXPECT_GE(titles.size(), family.nAtLeast) << family.folder;
        for (const std::string& title : titles) {
            SCOPED_TRACE(title);
            std::unique_ptr<CMotionScriptHtml5Parameters> pEffect(family.make(title));
            std::ostringstream code;
            // The name passed here must match the parameter name given to new Function below.
            // Every effect can use e0 because each one runs inside its own function.
            ASSERT_EQ(pEffect->WriteHtml5Code(code, "e0"), 1);
            ASSERT_FALSE(code.str().empty());
            {
                std::ifstream in(kProgram / family.folder / (title + ".xml"));
                const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                nClipped += xml.find("default=\"true\">#clip2pic<") != std::string::npos ? 1 : 0;
                // A true/false parameter's default is read as "true" or not:
                // "True" would be false.
                for (size_t at = xml.find("type=\"Boolean\""); at != std::string::npos;
                     at = xml.find("type=\"Boolean\"", at + 1)) {
                    // Cuts from the type attribute to the end of its tag, so the default is found
                    // only when it is written after the type, as in type="Boolean" default="true".
                    const std::string rest = xml.substr(at, xml.find('>', at) - at);
                    EXPECT_TRUE(rest.find("default=\"true\"") != std::string::npos
                                || rest.find("default=\"false\"") != std::string::npos)
                        << rest;
                }
            }
            // The folder keeps equal titles of different families apart. The entrance check relies
            // on this form too: the prefix "Motion Scripts Html5/" with its slash leaves out the
            // "Motion Scripts Html5 Text" folder, and "/Slide In" matches only a whole title.
            const std::string name = std::string(family.folder) + "/" + title;
            names.push_back(name);
            // Each effect runs on its own: a syntax error names it.
            js << "try { results[" << '"' << name << '"' << "] = new Function('e0', "
               << '"' << [&] {
                      std::string escaped;
                      for (char ch : code.str()) {
                          // The code is placed inside a double-quoted JavaScript string, so x =
                          // "a" has to become x = \"a\" or the string would end early and break
                          // the whole script, not just this effect.
                          if (ch == '\\' || ch == '"')
                              escaped += '\\';
                          escaped += ch == '\r' ? ' ' : ch;
                      }
                      return escaped;
                  }()
               << "; return e0;\")(target(\"" << family.kind << "\")); results[\"" << name << "\"] = run(results[\""
               << name << "\"]); } catch (err) { results[\"" << name << "\"] = { error: String(err) }; }\n";
        }
    }
    // One text script clips its text to the text's box.
    EXPECT_EQ(nClipped, 1);
    js << "Object.keys(results).forEach(function (k) { console.log(k + ' ' + JSON.stringify(results[k])); });\n";
    const fs::path script = fs::path(testing::TempDir()) / "qx_shipped_effects.js";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before node opens it.
    std::ofstream(script) << js.str();
    QProcess run;
    run.start(QString::fromStdString(node), {QString::fromStdString(script.string())});
    // Waits up to 30 seconds for all effects together; a timeout ends the test before any output
    // is read.
    ASSERT_TRUE(run.waitForFinished(30000));
    std::istringstream lines(run.readAllStandardOutput().toStdString());
    std::map<std::string, std::string> results;
    for (std::string line; std::getline(lines, line);) {
        // Names contain spaces, as in "Slide In", so the line is split where the JSON object
        // begins and not at the first space.
        const size_t at = line.find(" {");
        if (at != std::string::npos)
            results[line.substr(0, at)] = line.substr(at + 1);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Must come before the lookup below, because operator[] would insert an empty entry for a
        // missing name. A missing line usually means the script itself failed, hence node's error
        // output in the message.
        ASSERT_EQ(results.count(name), 1u) << run.readAllStandardError().toStdString();
        const std::string& r = results[name];
        EXPECT_EQ(r.find("error"), std::string::npos) << r;
        // These searches depend on JSON.stringify writing no spaces, as in
        // {"steps":1,"changes":4,"nan":0,"at":"10,20"}.
        EXPECT_NE(r.find("\"steps\":1"), std::string::npos) << r;
        EXPECT_EQ(r.find("\"changes\":0"), std::string::npos) << "the object never moves: " << r;
        // Counts the sampled times at which some value of the state was NaN, so one bad sample out
        // of six is enough to fail.
        EXPECT_NE(r.find("\"nan\":0"), std::string::npos) << r;
        // The entrances end where the object stands.
        for (const char* entrance : {"/Slide In", "/Bounce In", "/Shake", "/Fade In", "/Zoom In"})
            if (name.rfind("Motion Scripts Html5/", 0) == 0 && name.size() > std::strlen(entrance)
                && name.compare(name.size() - std::strlen(entrance), std::string::npos, entrance) == 0)
                EXPECT_NE(r.find("\"at\":\"10,20\""), std::string::npos) << r;
    }
}

// Each skin of the slide show gives its bar the options of its parameters:
// a bar and a button colour, a height in pixels, and two flags.
TEST(ShippedHtml5Effects, EverySlideShowSkinGivesItsBarOptions)
{
    CZivApp app;
    app.m_strProgramFolder = kProgram.string().c_str();
    const std::vector<std::string> titles = qxtest::DescriptionTitlesIn(kProgram / "Bin" / "Html5" / "Skins" / "SlideShow");
    EXPECT_GE(titles.size(), 3u);
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        // The picture is found by title alone, so it must carry the same name as the skin's
        // description.
        EXPECT_TRUE(fs::exists(kProgram / "Bin" / "Html5" / "Skins" / "SlideShow" / (title + ".png")));
        CComponentSkinHtml5Parameters skin(title.c_str(), "SlideShow");
        std::ostringstream code;
        ASSERT_EQ(skin.WriteHtml5Code(code, "ss1"), 1);
        const std::string text = code.str();
        // Searching backwards from position 0 can match only at the start, so this is a test that
        // the text begins with the call.
        EXPECT_EQ(text.rfind("ss1.bar({ kind: \"vcr\", bar: \"#", 0), 0u) << text;
        for (const char* field : {"button: \"#", "height: ", "number: ", "autohide: "})
            EXPECT_NE(text.find(field), std::string::npos) << text;
        // The colours legitimately hold a '#', so the search starts at height, which must
        // therefore be written after them: height: 30 passes, height: #size# fails. If height were
        // absent the search would find nothing and pass, but the loop above already reports that.
        EXPECT_EQ(text.find('#', text.find("height")), std::string::npos) << "a placeholder is left: " << text;
    }
}

} // namespace shipped_html5_effects_test
