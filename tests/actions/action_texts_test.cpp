// The texts of the action kinds in lists, their word search, their
// ActionScript 3 statements with their imports and their HTML5 lines in the
// forms of both page runtimes.
#include "action_builders.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "actions/JavascriptJQuery.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "file/ProjectFixtures.h"
#include "file/ZivTagStream.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// GetDescription fills a string it is handed; returning that string by value lets a table row be
// checked in a single expression. The string starts empty, so an action that leaves it untouched
// shows up as an empty text.
CString Description(const CAction& action)
{
    CString text;
    action.GetDescription(text);
    return text;
}

// Works as Description does, for the short name. Several of the kinds for frames leave this name
// empty, which the tables expect as "".
CString ShortName(const CAction& action)
{
    CString text;
    action.GetShortName(text);
    return text;
}

// Reads the action's record from the text that follows its tag line.
int Load(CAction& action, const std::string& text)
{
    // The records in these tests are plain text, so a string stream can stand in for the project
    // file. The tests take a result of 1 as a record read and 0 as a failed one.
    std::istringstream in(text);
    ZivRecordContext context;
    ZivInStream stream(in, context);
    // Load receives a bare pointer to this scratch buffer and no size with it, so the buffer must
    // hold the longest line of a record. Keep it generous when a test adds longer scripts.
    std::vector<char> line(20000);
    return action.Load(stream, nullptr, line.data());
}

// Gives each test a document of its own. The texts depend on it even where a test does not pass it
// on: the go-to kinds look up key frames and scenes in it, and the word for the release event
// follows its SWF version. A test can therefore change the version or the scenes without
// disturbing the next one.
class ActionTexts : public ::testing::Test
{
protected:
    TestDocument project;
};

TEST_F(ActionTexts, DescriptionsAndShortNames)
{
    auto* pLoad = new CLoadMovie;
    pLoad->m_strURL = "movie.swf";
    pLoad->m_nLevel = 3;
    auto* pUnload = new CBtnUnloadMovie;
    pUnload->m_nLevel = -2;
    auto* pSet = new CBtnSetDynamicText;
    pSet->m_strObjectName = "txt1";
    pSet->m_strVariableName = "txt1var";
    // Button actions start with the release event set, as the unload row shows with its "(on
    // release)". Clearing it leaves this action without an event, and the expected text then has
    // no parenthesis at all.
    pSet->m_bRelease = 0;
    // Events leaves just the listed flags set, so the default release is gone and the text reads
    // "(on press)". It hands back the pointer in its own type, which the SetTarget call needs.
    auto* pTellTarget = Events(new CBtnStopMovieTellTarget, {&CAction::m_bPress});
    pTellTarget->SetTarget("a.b");
    // The shared pointers take over the actions made above, so nothing here is deleted by hand. An
    // action with events lists them in parentheses after its text, in the form "Play movie (on
    // release, roll over)". The mouse event has no text of its own: with events it reads "On
    // double-click, drag out", and without them it is empty.
    const struct
    {
        std::shared_ptr<CAction> action;
        const char* description;
        const char* shortName;
    } cases[] = {
        {std::shared_ptr<CAction>(Events(new CBtnPlayMovie, {&CAction::m_bRelease, &CAction::m_bRollOver})),
         "Play movie (on release, roll over)", "play"},
        {std::make_shared<CPlayMovie>(), "Play movie", ""},
        {std::shared_ptr<CAction>(pTellTarget), "Stop movie in a.b (on press)", "stop"},
        {std::shared_ptr<CAction>(Events(new CBtnStopSounds, {})), "Stop sounds", "stop sounds"},
        {std::shared_ptr<CAction>(Events(new CBtnMouseEvent, {})), "", "mouse event"},
        {std::shared_ptr<CAction>(Events(new CBtnMouseEvent, {&CAction::m_bDoubleClick, &CAction::m_bDragOut})),
         "On double-click, drag out", "mouse event"},
        {std::shared_ptr<CAction>(pLoad), "Load movie.swf at level 3", ""},
        {std::shared_ptr<CAction>(pUnload), "Unload movie at level -2 (on release)", "unload"},
        {std::shared_ptr<CAction>(pSet), "Set txt1 [txt1var]", "set text"},
        {std::make_shared<CBtnSendVariables>(), "Send form data (on release)", "send form data"},
        {std::make_shared<CLoadVariables>(), "Load text", ""},
        {std::shared_ptr<CAction>(Addressed(new CGetURL, "index.html", "_blank")), "Get index.html (_blank)", ""},
        {std::shared_ptr<CAction>(Addressed(new CBtnGetURL, "a.html", "")), "Get a.html (on release)", "get url"},
        {std::make_shared<CFSCommand>(), "FS Command", ""},
        {std::make_shared<CBtnFSCommand>(), "FS Command (on release)", "FS Command"},
        {std::make_shared<CDefineMovie>(), "QuickTime movie", ""},
        // The print text ends in a blank of its own.
        {std::make_shared<CBtnPrint>(), "Print  (on release)", "print"},
        {std::make_shared<CBtnPrintAsBmp>(), "Print as bitmap (on release)", "print as bitmap"},
        {std::make_shared<CBtnEmail>(), "Email To (on release)", "email to"},
        {std::make_shared<CActionScripting>(), "Action Script", ""},
        {std::make_shared<CComponentActionScripting>(), "Action Script", "action script"},
        {std::make_shared<CClickTagAction>(), "getURL(clickTAG)", "getURL(clickTAG)"},
        {std::make_shared<CJavascript>(), "Javascript Command", ""},
        {std::make_shared<CBtnJavascript>(), "Javascript Command (on release)", "javascript"},
        {std::make_shared<CJavascriptHtml5>(), "Javascript", ""},
        {std::make_shared<CBtnLoadTextAreaHtml5>(), "Javascript", "javascript"},
        {std::make_shared<CJavascriptJQuery>(), "Insert Javascript", ""},
        {std::make_shared<CGoToFrame>(1, 0, 1, 0, 0), "Go to previous frame", ""},
        {std::make_shared<CBtnGoToFrame>(1, 0, 0, 1, 0), "Go to next frame (on release)", "next frame"},
    };
    for (const auto& c : cases) {
        // Several rows share a text, such as "Action Script" or "Javascript", so a failure is
        // labelled with the runtime class to tell them apart.
        const char* kind = c.action->GetRuntimeClass()->m_lpszClassName;
        EXPECT_STREQ(Description(*c.action), c.description) << kind;
        EXPECT_STREQ(ShortName(*c.action), c.shortName) << kind;
        // Lists replace what the text held before.
        CString text = "old";
        c.action->GetDescription(text);
        EXPECT_STREQ(text, c.description) << kind;
    }

    // An ActionScript 3 movie calls release "click".
    project.doc->m_nSwfVersion = 9;
    // The release flag keeps its default here, so two events are listed, and the renamed one comes
    // first.
    CBtnPlayMovie play;
    play.m_bRollOver = 1;
    EXPECT_STREQ(Description(play), "Play movie (on click, roll over)");
}

// Key frames are stored counted from zero and shown counted from one, so a stored 1 reads "Key
// frame 2". With three key frames the last index is 2; a stored 40 is brought down to it and reads
// "Key frame 3".
TEST_F(ActionTexts, GoToFrameNamesItsKeyFrame)
{
    project.doc->AppendNewKeyFrame();
    project.doc->AppendNewKeyFrame();
    // The numbers in the table hold for one scene and three key frames, so the starting point is
    // checked before the texts are.
    ASSERT_EQ(project.doc->GetSceneCount(), 1);
    CZivMovie* pMovie = project.doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 3);
    const struct
    {
        int bStop;
        int nKeyFrame;
        const char* text;
    } cases[] = {
        {1, 0, "Go to Key frame 1 and stop"},
        {0, 1, "Go to Key frame 2 and play"},
        // A stale target is shown as the last key frame.
        {1, 40, "Go to Key frame 3 and stop"},
    };
    for (const auto& c : cases) {
        // The arguments are stop, go to, previous, next and the key frame index. One of the middle
        // three picks the kind of move; here it is the go-to, and the first argument decides
        // between "and stop" and "and play".
        CGoToFrame go(c.bStop, 1, 0, 0, c.nKeyFrame);
        EXPECT_STREQ(Description(go), c.text) << c.nKeyFrame;
        CString display;
        // The display text is given the movie to look in, while the description finds it by
        // itself. For the main movie both have to agree.
        go.GetDisplayText(display, pMovie);
        EXPECT_STREQ(display, c.text) << c.nKeyFrame;
        // Showing the action does not change it.
        EXPECT_EQ(go.m_nKeyFrame, c.nKeyFrame);
    }
    // The button form builds the same text and adds its events. Release is still set by default,
    // so setting roll out lists both. The short name leaves out the key frame and the events.
    CBtnGoToFrame button(1, 1, 0, 0, 1);
    button.m_bRollOut = 1;
    EXPECT_STREQ(Description(button), "Go to Key frame 2 and stop (on release, roll out)");
    EXPECT_STREQ(ShortName(button), "go to frame");
}

// Page 5 lies past the last of the two scenes, so the text names that last scene while the stored
// number stays 5. The short name is the same text in lower case. Once the scenes are deleted there
// is no name to fall back on, and a fixed text takes its place.
TEST_F(ActionTexts, GoToPageNamesItsScene)
{
    BuildProject(*project.doc, 2, 0);
    ASSERT_EQ(project.doc->GetSceneCount(), 2);
    project.doc->GetScene(1)->SetName("Contact Page");
    CJQueryGoToPage page(5);
    EXPECT_STREQ(Description(page), "Go to Contact Page");
    EXPECT_STREQ(ShortName(page), "go to contact page");
    EXPECT_EQ(page.m_nPage, 5);
    project.doc->DeleteAllScenes();
    EXPECT_STREQ(Description(page), "problem - no pages");
}

// The search compares whole words and ignores case: "PLAY" finds the play action, "pla" does not.
// It looks at the code of the action, not at its text in lists. The get-URL action is found by
// "navigateToURL" but not by "url", and the load action not by "load", although its list text
// begins with that word.
TEST_F(ActionTexts, WordSearch)
{
    // These two scripts live on the stack, so the table takes clones of them: a shared pointer
    // deletes what it holds, and that must not be a local object.
    CActionScripting script("var total = 0;\r\nGotoAndStop(3);");
    CJavascriptHtml5 html5;
    html5.m_strScript = "alert('hi');";
    const struct
    {
        std::shared_ptr<CAction> action;
        const char* word;
        bool found;
    } cases[] = {
        {std::make_shared<CPlayMovie>(), "PLAY", true},
        {std::make_shared<CBtnPlayMovie>(), "play", true},
        {std::make_shared<CPlayMovie>(), "pla", false},
        {std::make_shared<CStopMovie>(), "stop", true},
        {std::make_shared<CStopMovie>(), "play", false},
        {std::make_shared<CStopSounds>(), "stop", false},
        {std::make_shared<CGetURL>(), "navigateToURL", true},
        {std::make_shared<CBtnEmail>(), "getURL", true},
        {std::make_shared<CGetURL>(), "url", false},
        {std::shared_ptr<CAction>(script.Clone()), "gotoandstop", true},
        {std::shared_ptr<CAction>(script.Clone()), "tot", false},
        {std::shared_ptr<CAction>(html5.Clone()), "alert", true},
        {std::make_shared<CLoadMovie>(), "load", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.action->ContainsWord(c.word) != FALSE, c.found)
            << c.action->GetRuntimeClass()->m_lpszClassName << " " << c.word;
}

// The frame form of the get-URL action writes navigateToURL with a URLRequest, while the button
// form writes a getURL call; both need the net import. Addresses stand in single quotes, so an
// apostrophe gets a backslash. A mail subject is also URL encoded: "Hi there" becomes
// "Hi%20there". An empty window or subject drops its part of the statement.
TEST_F(ActionTexts, ActionScript3StatementsAndImports)
{
    constexpr const char* kDisplay = "import flash.display.*; \r\n";
    constexpr const char* kNet = "import flash.net.*; \r\n";
    constexpr const char* kMedia = "import flash.media.*; \r\n";
    const struct
    {
        std::shared_ptr<CAction> action;
        const char* statement;
        const char* import;
    } cases[] = {
        {std::make_shared<CPlayMovie>(), "play(); \r\n", kDisplay},
        {std::shared_ptr<CAction>(Events(new CBtnStopMovie, {&CAction::m_bRollOut})), "stop(); \r\n", kDisplay},
        {std::make_shared<CBtnStopSoundsTellTarget>(), "SoundMixer.stopAll(); \r\n", kMedia},
        {std::shared_ptr<CAction>(Addressed(new CGetURL, "index.html", "")),
         "navigateToURL(new URLRequest('index.html')); \r\n", kNet},
        {std::shared_ptr<CAction>(Addressed(new CFSCommand, "it's.html", "_blank")),
         "navigateToURL(new URLRequest('it\\'s.html'), '_blank'); \r\n", kNet},
        {std::shared_ptr<CAction>(Addressed(new CBtnGetURL, "a.html", "")), "getURL('a.html'); \r\n", kNet},
        // The window is escaped as the URL is.
        {std::shared_ptr<CAction>(Addressed(new CBtnJavascript, "b.html", "win'd")),
         "getURL('b.html', 'win\\'d'); \r\n", kNet},
        {std::make_shared<CBtnPrintAsBmp>(), "getURL('PrintAsBitmap:/'); \r\n", kNet},
        {std::shared_ptr<CAction>(Addressed(new CBtnEmail, "o'neil@a.example", "Hi there")),
         "getURL('mailto:o\\'neil@a.example?subject=Hi%20there'); \r\n", kNet},
        {std::shared_ptr<CAction>(Addressed(new CBtnEmail, "me@a.example", "")), "getURL('mailto:me@a.example'); \r\n",
         kNet},
        {std::make_shared<CClickTagAction>(), "getClickTagURL(); \r\n", kNet},
        {std::make_shared<CGoToFrame>(1, 0, 1, 0, 0), "prevFrame(); \r\n", kDisplay},
        {std::make_shared<CBtnGoToFrame>(1, 0, 0, 1, 0), "nextFrame(); \r\n", kDisplay},
        {std::make_shared<CGoToFrame>(1, 1, 0, 0, 0), "gotoAndStop(1); \r\n", kDisplay},
    };
    for (const auto& c : cases) {
        const char* kind = c.action->GetRuntimeClass()->m_lpszClassName;
        EXPECT_TRUE(c.action->HasAS3Code()) << kind;
        // The string starts with a statement of its own to prove that the action appends.
        // Statements of several actions can then collect in one string, which a plain assignment
        // would wipe out.
        CString code = "trace(1); \r\n";
        c.action->WriteAS3Code(code);
        EXPECT_STREQ(code, CString("trace(1); \r\n") + c.statement) << kind;
        CString imports;
        c.action->WriteAS3Imports(imports);
        EXPECT_STREQ(imports, c.import) << kind;
    }

    // Kinds without a statement contribute nothing.
    for (CAction* p : std::initializer_list<CAction*>{new CBtnMouseEvent, new CSendVariables, new CLoadMovie,
                                                      new CJavascriptHtml5, new CBtnSetDynamicText}) {
        // Takes ownership of the raw pointer from the list, so the action is freed at the end of
        // its round. The messages may still use p, which points to the same living object until
        // then.
        std::unique_ptr<CAction> action(p);
        EXPECT_FALSE(action->HasAS3Code()) << p->GetRuntimeClass()->m_lpszClassName;
        CString code, imports;
        action->WriteAS3Code(code);
        action->WriteAS3Imports(imports);
        EXPECT_TRUE(code.IsEmpty() && imports.IsEmpty()) << p->GetRuntimeClass()->m_lpszClassName;
    }

    // A script action's text is the whole frame script.
    CBtnActionScripting script("gotoAndPlay(2);");
    CString code = "stop(); \r\n";
    // Unlike the statements above, a script replaces the string: the stop() put there beforehand
    // is gone. A caller that collects code from several actions has to reckon with this.
    script.WriteAS3Code(code);
    EXPECT_STREQ(code, "gotoAndPlay(2);");
}

// Each case: what the action writes for the frame ("root", 6) or for the
// button "b1", with the program's own runtime and with the CreateJS-based one.
TEST_F(ActionTexts, Html5LinesOfBothRuntimes)
{
    // The secondary text is the function name that ends up as the js value of the written line.
    // The line refers to the function and does not contain the script.
    auto* pScript = new CJavascriptHtml5;
    pScript->SetSecondaryText("myFunc3");
    auto* pButtonScript = Events(new CBtnJavascriptHtml5, {&CAction::m_bRollOut});
    pButtonScript->SetSecondaryText("myFunc4");
    auto* pTextArea = Events(new CBtnLoadTextAreaHtml5, {&CAction::m_bRollOver});
    pTextArea->SetSecondaryText("myFunc5");
    // In the own runtime the last argument tells play (0) from stop (1), and a button line acts on
    // root without naming an event. The CreateJS form names one: press wins over roll over, and
    // roll out alone falls back to "down". Script lines are the same in both forms. The get-URL
    // action writes nothing for a frame, yet its button form sets an address, and the window
    // "_blank" appears in neither line.
    const struct
    {
        std::shared_ptr<CAction> action;
        bool bButton;
        const char* own;
        const char* createJS;
    } cases[] = {
        {std::make_shared<CPlayMovie>(), false, "root.gf2(6,-1,0);\r\n", "root.action({at:6, play:true});\r\n"},
        {std::make_shared<CStopMovie>(), false, "root.gf2(6,-1,1);\r\n", "root.action({at:6, stop:true});\r\n"},
        {std::make_shared<CStopSounds>(), false, "", ""},
        {std::make_shared<CGetURL>(), false, "", ""},
        {std::shared_ptr<CAction>(pScript), false, "root.action({at:6, js:\"myFunc3\"});\r\n",
         "root.action({at:6, js:\"myFunc3\"});\r\n"},
        // Without press or roll over a button line runs on press.
        {std::shared_ptr<CAction>(Events(new CBtnPlayMovie, {&CAction::m_bRollOut})), true,
         "b1.action = function(){ root.gf(-1,0); }\r\n", "b1.action({mouse:\"down\", play:true});\r\n"},
        {std::shared_ptr<CAction>(Events(new CBtnStopMovieTellTarget, {&CAction::m_bRollOver})), true,
         "b1.action = function(){ root.gf(-1,1); }\r\n", "b1.action({mouse:\"over\", stop:true});\r\n"},
        {std::shared_ptr<CAction>(Events(new CBtnPlayMovie, {&CAction::m_bPress, &CAction::m_bRollOver})), true,
         "b1.action = function(){ root.gf(-1,0); }\r\n", "b1.action({mouse:\"down\", play:true});\r\n"},
        {std::shared_ptr<CAction>(Addressed(new CBtnGetURL, "a\"b.html", "_blank")), true,
         "b1.action = function(){ window.location = \"a\\\"b.html\";}\r\n",
         "b1.action({mouse:\"down\", url:\"a\\\"b.html\"});\r\n"},
        {std::shared_ptr<CAction>(Addressed(new CBtnEmail, "me@a.example", "")), true,
         "b1.action = function(){ window.location = \"mailto:me@a.example\";}\r\n",
         "b1.action({mouse:\"down\", url:\"mailto:me@a.example\"});\r\n"},
        {std::shared_ptr<CAction>(pButtonScript), true, "b1.action({mouse:\"down\", js:\"myFunc4\"});\r\n",
         "b1.action({mouse:\"down\", js:\"myFunc4\"});\r\n"},
        {std::shared_ptr<CAction>(pTextArea), true, "b1.action({mouse:\"over\", js:\"myFunc5\"});\r\n",
         "b1.action({mouse:\"over\", js:\"myFunc5\"});\r\n"},
        {std::make_shared<CBtnStopSounds>(), true, "", ""},
        {std::make_shared<CBtnLoadMovie>(), true, "", ""},
    };
    for (const auto& c : cases) {
        const char* kind = c.action->GetRuntimeClass()->m_lpszClassName;
        // The saved record serves as a snapshot of the action. Comparing it after both writes
        // catches a change to whatever the record holds, without naming the fields here.
        const std::string before = RecordOf(*c.action);
        for (int own : {1, 0}) {
            // The choice of runtime is a setting of the document and not an argument, so it has to
            // be set before the write. One action object serves both rounds.
            project.doc->m_OwnHtml5Runtime = own;
            CString out;
            if (c.bButton)
                c.action->WriteHtml5ButtonScript("b1", out);
            else
                c.action->WriteHtml5FrameScript("root", 6, out);
            EXPECT_STREQ(out, own ? c.own : c.createJS) << kind << (own ? " own runtime" : " CreateJS");
        }
        // Writing leaves the action as it was.
        EXPECT_EQ(RecordOf(*c.action), before) << kind;
    }

    CJavascriptJQuery jquery;
    // The line break inside the script is written as a bare newline, while the end of the whole
    // text gets a carriage return and a newline. The expected string shows both.
    jquery.m_strScript = "$(a);\r\nb();";
    CString out;
    jquery.WriteJQueryScript(out);
    EXPECT_STREQ(out, "$(a);\nb();\r\n");
}

// The id stands in single quotes and the address in double quotes, so they are escaped
// differently: "it's" becomes it\'s and a"b.txt becomes a\"b.txt. An unescaped quote would end the
// string early in the generated script.
TEST_F(ActionTexts, TextAreaScriptEscapesItsIdAndAddress)
{
    CLoadTextAreaHtml5 area;
    area.m_strObject = "txt1";
    area.m_strTextURL = "notes.txt";
    CString script;
    area.GetURL(script);
    EXPECT_NE(script.Find("  document.getElementById('txt1').value =this.responseText;\r\n"), -1);
    EXPECT_NE(script.Find("oReq.open(\"get\",\"notes.txt\", true);\r\n"), -1);
    // The closing call is 12 characters long and must be the very end, with no line break after
    // it.
    EXPECT_EQ(script.Right(12), CString("oReq.send();"));
    area.m_strObject = "it's";
    area.m_strTextURL = "a\"b.txt";
    area.GetURL(script);
    EXPECT_NE(script.Find("getElementById('it\\'s')"), -1);
    EXPECT_NE(script.Find("\"a\\\"b.txt\""), -1);
}

// The button forms of the HTML5 kinds keep their events in their record;
// records without them read as actions on release.
TEST_F(ActionTexts, Html5ButtonRecordsKeepTheirEvents)
{
    CBtnJavascriptHtml5 script;
    // The script holds an empty line and the error flag is set, so the round trip covers more than
    // the events.
    script.m_strScript = "a();\r\n\r\nb();";
    script.m_bHasErrors = 1;
    Events(&script, {&CAction::m_bRollOut});
    const std::string record = RecordOf(script);
    // A search backwards from position 0 can match at the start alone, which makes this a test for
    // how the record begins: the tag line, then the block of events.
    ASSERT_EQ(record.rfind("$bjs5$\r\n$pr$\r\n", 0), 0u) << record;
    CBtnJavascriptHtml5 read;
    // Load expects the tag line to have been read already, so it is cut off here. Passing the
    // whole record would present the tag where the first field belongs.
    ASSERT_EQ(Load(read, record.substr(std::string("$bjs5$\r\n").size())), 1);
    // Saving the loaded action again must give the same text. The two flags are checked as well
    // because a new button action starts with release set, so loading has to clear it and not just
    // add roll out.
    EXPECT_EQ(RecordOf(read), record);
    EXPECT_EQ(read.m_bRollOut, 1);
    EXPECT_EQ(read.m_bRelease, 0);

    CBtnJavascriptHtml5 old;
    // This record starts with the error flag, without a block of events before it. The line break
    // before the closing tag belongs to the record and not to the script, so the text comes back
    // as "x();". Release keeps its default.
    ASSERT_EQ(Load(old, "$bad$\r\n0\r\n$cdm$\r\nx();\r\n$cde$\r\n"), 1);
    EXPECT_STREQ(old.m_strScript, "x();");
    EXPECT_EQ(old.m_bRelease, 1);

    // The text area form goes through the same round trip, with press as its event, and its record
    // without events is read below in the same way.
    CBtnLoadTextAreaHtml5 area;
    area.m_strObject = "t";
    area.m_strTextURL = "u.txt";
    Events(&area, {&CAction::m_bPress});
    CBtnLoadTextAreaHtml5 areaRead;
    const std::string areaRecord = RecordOf(area);
    ASSERT_EQ(Load(areaRead, areaRecord.substr(std::string("$blt5$\r\n").size())), 1);
    EXPECT_EQ(RecordOf(areaRead), areaRecord);
    CBtnLoadTextAreaHtml5 oldArea;
    ASSERT_EQ(Load(oldArea, "$obj$\r\nt\r\n$url$\r\nu.txt\r\n"), 1);
    EXPECT_STREQ(oldArea.m_strTextURL, "u.txt");
    EXPECT_EQ(oldArea.m_bRelease, 1);
    // A damaged record still fails.
    CBtnLoadTextAreaHtml5 damaged;
    // The object's line is missing here. Leaving out the events is accepted, but a record without
    // its object has to be refused, so the tolerance must not spread to the other fields.
    EXPECT_EQ(Load(damaged, "$url$\r\nu.txt\r\n"), 0);
}

// A go-to statement on the main timeline of a document with several scenes
// counts within the target's scene and names it; the preloader's frames
// come before the first scene only.
TEST_F(ActionTexts, GoToStatementsOfScenes)
{
    // The third key frame, index 2, opens the second scene, so a jump to it counts from 1 again.
    BuildProject(*project.doc, 3, 0);
    ASSERT_EQ(project.doc->GetSceneCount(), 2);
    CZivMovie* pMovie = project.doc->GetMainMovie();
    // With four tween frames the first key frame spans five frames, and the second spans one.
    // After two preloader frames the second key frame starts at 2 + 5 + 1 = 8 and the third at 9,
    // the number expected when no scene is named.
    pMovie->GetKeyFrame(0)->SetTweenCountRaw(4);
    pMovie->GetKeyFrame(1)->SetTweenCountRaw(0);
    project.doc->GetScene(1)->SetName("Bob's");
    // The name of the first scene is read from the document, so the expected statement does not
    // depend on how new scenes are named.
    CString first;
    project.doc->GetScene(0)->GetName(first);
    project.doc->m_bHasPreloader = 1;
    CAS3Frames frames;
    frames.nPreloaderFrames = 2;
    frames.bExportingMainTimeline = TRUE;
    const struct
    {
        int nKeyFrame;
        BOOL bMainTimeline;
        CString statement;
    } cases[] = {
        {2, TRUE, "gotoAndStop(1,'Bob\\'s'); \r\n"},
        {1, TRUE, "gotoAndStop(8,'" + first + "'); \r\n"},
        {2, FALSE, "gotoAndStop(9); \r\n"},
    };
    for (const auto& c : cases) {
        // The flag decides the form of the statement: on the main timeline it names the scene,
        // elsewhere it gives one running number. The same target, index 2, is therefore frame 1 of
        // its scene or frame 9.
        frames.bExportingMainTimeline = c.bMainTimeline;
        CGoToFrame go(1, 1, 0, 0, c.nKeyFrame);
        CString code;
        go.WriteAS3Code(code, pMovie, frames);
        EXPECT_STREQ(code, c.statement) << c.nKeyFrame;
    }
}

} // namespace

namespace {

// The objects tree shows an action by its display text, a script by its
// lines.
TEST_F(ActionTexts, ObjectsTreeEntries)
{
    // The second key frame is the target of the button action below; without it index 1 would be
    // out of range and the text would name another key frame.
    project.doc->AppendNewKeyFrame();
    CZivMovie* pMovie = project.doc->GetMainMovie();
    CBtnActionScripting script("on (release) {\r\n\tplay();\r\n\r\n}");
    CLoadTextAreaHtml5 area;
    CBtnGoToFrame go(0, 1, 0, 0, 1);
    // The table holds plain pointers to the local actions and owns none of them. In the script's
    // lines a tab becomes three blanks and an empty line is kept. A text area without an object or
    // address gives one empty line, not an empty list.
    const struct
    {
        const CAction* action;
        std::vector<CString> lines;
    } cases[] = {
        {&script, {"on (release) {", "   play();", "", "}"}},
        {&area, {""}},
        {&go, {"Go to Key frame 2 and play (on release)"}},
    };
    for (const auto& c : cases) {
        CStringArray lines;
        c.action->GetObjectsTreeLines(lines, pMovie);
        // The counts must match before the loop runs, because it takes its bound from the returned
        // lines and uses the same index on the expected ones.
        ASSERT_EQ(lines.GetSize(), static_cast<int>(c.lines.size())) << c.action->GetRuntimeClass()->m_lpszClassName;
        for (int i = 0; i < lines.GetSize(); ++i)
            EXPECT_STREQ(lines[i], c.lines[static_cast<size_t>(i)]) << i;
    }
}

} // namespace
