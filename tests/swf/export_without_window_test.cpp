// The SWF export of a project on its own: no document, no main window and no
// application object in the process, only a project set as the one the model
// works on, exported through the project's export entry in a run of its own.
// The file is read back: at version 6 its header, its frames and the shapes
// of a tween; at version 9 the ActionScript 3 program of a frame script, a
// class file beside the project and the document class, its DoABC and
// SymbolClass tags, verified and played. What the export tells goes to the
// report of the run its caller installed.
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/WinApp.h"
#include "script/ClassPathSearch.h"
#include "export_hooks_kept.h"
#include "support/As3Harness.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportAS12.h"
#include "swf/SwfExportRun.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace export_without_window_test {

namespace {

// A project that carries the class-path settings the application would hand
// over, as plain values: its own folder searched, nothing else.
class ProjectOnItsOwn : public CZivProject
{
public:
    bool bSearchesItsFolder = false;
    BOOL GetClassPathValues(CClassPathValues& values) const override
    {
        if (!bSearchesItsFolder)
            return FALSE;
        values = CClassPathValues();
        values.projectFolderOrder = CClassPathValues::kSearchFirst;
        values.coreClassesOrder = CClassPathValues::kDontSearch;
        return TRUE;
    }
};

// The (character id, class name) pairs of a SymbolClass body.
std::vector<std::pair<int, std::string>> SymbolClassesOf(const std::vector<BYTE>& body)
{
    std::vector<std::pair<int, std::string>> symbols;
    if (body.size() < 2)
        return symbols;
    const int count = body[0] | (body[1] << 8);
    size_t at = 2;
    for (int i = 0; i < count && at + 2 <= body.size(); ++i) {
        const int id = body[at] | (body[at + 1] << 8);
        at += 2;
        std::string name;
        while (at < body.size() && body[at] != 0)
            name += static_cast<char>(body[at++]);
        ++at;
        symbols.emplace_back(id, name);
    }
    return symbols;
}

class SwfExportWithoutWindow : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;
    swftest::ScratchFolder scratch;
    ProjectOnItsOwn project;
    CZivMovie* pMovie = new CZivMovie;
    NSidedShape* pDefinition = new NSidedShape("R1", 1);

    void SetUp() override
    {
        // Nothing of the window is in the process, before or after.
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        ASSERT_EQ(QxGetZivApp(), nullptr);
        QxMainWindow() = QxMainWindowState();
        qxtest::Messages().Clear();
        // The kinds that export themselves, as the program installs them.
        swftest::InstallProgramExportHooks();
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        project.m_nMovieWidth = 550;
        project.m_nMovieHeight = 400;
        project.m_nFrameRate = 12;
        project.m_bCompressSwf = 0;
        QxSetProject(&project);
        pMovie->AddShapeParent(pDefinition);
    }
    void TearDown() override
    {
        EXPECT_EQ(QxGetDocument(), nullptr);
        EXPECT_EQ(QxGetMainFrame(), nullptr);
        EXPECT_EQ(AfxGetApp(), nullptr);
        EXPECT_EQ(CSwfExportRun::Of(&project), nullptr);
        QxSetProject(nullptr);
        QxMainWindow() = QxMainWindowState();
        delete pMovie;
    }

    // A key frame of the tween count holding a 100 x 50 rectangle of the
    // definition at (x, 30); the later key frames hold copies of the first
    // frame's shape, as the editor makes them.
    void AddKeyFrame(int tweens, float x)
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pFrame->SetTweenCountRaw(tweens);
        ShapeByFrame* pShape = nullptr;
        if (pMovie->GetKeyFrameCount() > 0)
            if (ShapeByFrame* pFirst = pMovie->GetKeyFrame(0)->FindShapeByParent(pDefinition))
                pShape = pFirst->CloneFrame();
        if (!pShape) {
            pShape = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        }
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(30);
        pMovie->AddKeyFrame(pFrame);
        ASSERT_TRUE(pFrame->AddShape(pShape));
    }
};

// Two key frames, the first with 4 tween frames, the rectangle moving from
// x = 0 to x = 50: six frames, each with a DefineShape3 of the frame's
// position placed at depth 1, at version 6 as the settings fix it.
TEST_F(SwfExportWithoutWindow, TweenedShapeExportsAtVersion6AndReadsBack)
{
    AddKeyFrame(4, 0);
    AddKeyFrame(0, 50);
    project.m_nSwfVersion = 6;
    const std::string path = scratch.File("alone.swf");
    ASSERT_TRUE(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE));
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();

    // The independent reader reads the file whole: the header, and per
    // frame a DefineShape3 of the frame's position, placed at depth 1, each
    // 10 pixels (200 twips) further right than the one before.
    const std::vector<BYTE> bytes = swftest::ReadAll(path);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "FWS");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.Version"), "6");
    EXPECT_EQ(read.Get("header.FrameCount"), "6");
    const int count = std::stoi(read.Get("tags"));
    std::vector<std::string> names;
    std::vector<int> moves;
    for (int i = 0; i < count; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        const std::string name = read.Get(tag);
        names.push_back(name.substr(0, name.find('/')));
        if (names.back() == "DefineShape3")
            moves.push_back(std::stoi(read.Get(tag + ".Shapes.ShapeRecords[0].MoveDeltaX")));
        if (names.back() == "PlaceObject2") {
            EXPECT_EQ(read.Get(tag + ".Depth"), "1") << i;
        }
    }
    const auto countOf = [&names](const char* name) { return std::count(names.begin(), names.end(), name); };
    EXPECT_EQ(countOf("ShowFrame"), 6);
    EXPECT_EQ(countOf("DefineShape3"), 6);
    EXPECT_EQ(countOf("PlaceObject2"), 6);
    ASSERT_EQ(moves.size(), 6u);
    for (size_t j = 0; j < moves.size(); ++j)
        EXPECT_EQ(moves[j] - moves[0], 200 * static_cast<int>(j)) << j;

    // A second export of the project in the same process writes the same bytes.
    const std::string again = scratch.File("again.swf");
    ASSERT_TRUE(QxExportProjectSwf(project, again.c_str(), FALSE, TRUE, FALSE));
    EXPECT_EQ(swftest::ReadAll(again), bytes);
}

// The frame scripts of a project on its own are compiled with the project's
// settings, as a document's are: with the constant pools asked for, the
// frame's DoAction opens with its ConstantPool record; without, it has none.
TEST_F(SwfExportWithoutWindow, FrameScriptsCompileWithTheProjectsSettings)
{
    project.m_nSwfVersion = 6;
    pMovie->SetDocument(&project);
    AddKeyFrame(0, 0);
    pMovie->GetKeyFrame(0)->AddAction(new CActionScripting("var a = \"same\";\r\nvar b = \"same\";\r\nstop();\r\n"));
    for (const BOOL bPools : {TRUE, FALSE}) {
        SCOPED_TRACE(bPools ? "constant pools" : "no constant pools");
        project.m_bScriptConstantPools = bPools;
        const std::string path = scratch.File(bPools ? "pools.swf" : "plain.swf");
        ASSERT_TRUE(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE)) << qxtest::Messages().Texts();
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        const std::vector<swftest::SwfTag> tags = swftest::TagListOf(swftest::ReadAll(path));
        const auto action = std::find_if(tags.begin(), tags.end(), [](const swftest::SwfTag& tag) { return tag.code == 12; });
        ASSERT_NE(action, tags.end()) << "the frame's DoAction";
        ASSERT_FALSE(action->body.empty());
        EXPECT_EQ(action->body[0] == 0x88, static_cast<bool>(bPools)) << int(action->body[0]);
    }
}

// At version 9: a frame script on the main timeline, the document class Main
// in a class file beside the project, which uses a class of another package
// from the same folder. The program is one DoABC holding both classes and the
// frame script as a method of Main; the SymbolClass links the main timeline
// (character 0) to Main. The verifier accepts the code and the player runs
// the constructors and the frame script in that order.
TEST_F(SwfExportWithoutWindow, DocumentClassAndFrameScriptExportAtVersion9AndReadBack)
{
    const std::filesystem::path folder = scratch.File("project");
    std::filesystem::create_directories(folder / "tools");
    std::ofstream(folder / "Main.as") << "package {\n"
                                         "  import flash.display.MovieClip;\n"
                                         "  import tools.Greeter;\n"
                                         "  public class Main extends MovieClip {\n"
                                         "    public var greeter:Greeter;\n"
                                         "    public function Main() {\n"
                                         "      greeter = new Greeter(\"alone\");\n"
                                         "      trace(\"main \" + greeter.hello());\n"
                                         "    }\n"
                                         "  }\n"
                                         "}\n";
    std::ofstream(folder / "tools" / "Greeter.as") << "package tools {\n"
                                                      "  public class Greeter {\n"
                                                      "    private var who:String;\n"
                                                      "    public function Greeter(name:String) { who = name; }\n"
                                                      "    public function hello():String { return \"hello \" + who; }\n"
                                                      "  }\n"
                                                      "}\n";
    project.bSearchesItsFolder = true;
    project.m_strProjectFolder = CString(folder.string().c_str()) + "/";
    project.m_strAS3DocClass = "Main";
    project.m_nSwfVersion = 9;
    pMovie->SetDocument(&project);
    AddKeyFrame(0, 0);
    pMovie->GetKeyFrame(0)->AddAction(
        new CActionScripting("var n:int = 2 * 3;\r\ntrace(\"frame \" + n + \" \" + greeter.hello());\r\nstop();\r\n"));
    const std::string path = scratch.File("alone9.swf");
    ASSERT_TRUE(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE)) << qxtest::Messages().Texts();
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();

    const std::vector<BYTE> bytes = swftest::ReadAll(path);
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.Version"), "9");
    EXPECT_EQ(read.Get("header.FrameCount"), "1");

    // One DoABC (82) and, after it, the SymbolClass (76) that names the
    // document class for the main timeline; the file says it is ActionScript 3.
    const std::vector<swftest::SwfTag> tags = swftest::TagListOf(bytes);
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags[0].code, 69);   // FileAttributes
    ASSERT_GE(tags[0].body.size(), 1u);
    EXPECT_NE(tags[0].body[0] & 0x08, 0) << "the ActionScript 3 flag";
    std::vector<size_t> abcTags, symbolTags;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].code == 82)
            abcTags.push_back(i);
        if (tags[i].code == 76)
            symbolTags.push_back(i);
    }
    ASSERT_EQ(abcTags.size(), 1u);
    ASSERT_FALSE(symbolTags.empty());
    EXPECT_GT(symbolTags.front(), abcTags.front());
    std::vector<std::pair<int, std::string>> symbols;
    for (size_t i : symbolTags)
        for (const auto& symbol : SymbolClassesOf(tags[i].body))
            symbols.push_back(symbol);
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), std::pair<int, std::string>(0, "Main")), symbols.end());

    // The ABC block holds both classes, the frame script as frame1 and what
    // the scripts say.
    const std::string abc = swftest::AbcCodeOf(path);
    for (const char* name : {"Main", "Greeter", "tools", "frame1", "addFrameScript", "hello", "main "})
        EXPECT_NE(abc.find(name), std::string::npos) << name;
    EXPECT_EQ(as3test::VerifyAbc(path), "");

    // A second export of the project in the same process writes the same bytes.
    const std::string again = scratch.File("again9.swf");
    ASSERT_TRUE(QxExportProjectSwf(project, again.c_str(), FALSE, TRUE, FALSE));
    EXPECT_EQ(swftest::ReadAll(again), bytes);

    if (!as3test::PlayerInstalled())
        return;
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].errors, "");
    EXPECT_EQ(played[0].trace, (std::vector<std::string>{"main hello alone", "frame 6 hello alone"}));
}

// What the export tells reaches the report of the run its caller installed,
// in order, with the words and buttons its message box had, a severity and
// the file it concerns, and no box shows: a movie of more than 16,000 frames
// stops the export and no file is written; a frame script marked with errors
// is left out of a file that is written and says so. Without a run's report
// the same words reach message boxes, and the file is the same.
TEST_F(SwfExportWithoutWindow, WhatTheExportTellsGoesToTheReportOfItsRun)
{
    struct Told
    {
        const char* text;
        UINT type;
        ReportSeverity severity;
        bool bAboutTheFile;   // the subject is the file written, else none
    };
    struct Case
    {
        const char* name;
        int tweens;   // of the first of two key frames
        bool bScriptWithErrors;
        BOOL bWritten;
        std::vector<Told> told;
    };
    const Case cases[] = {
        {"long",
         15999,
         false,
         FALSE,
         {{"There are more than 16,000 frames (key frames plus tweens). SWF cannot be created.", MB_OK,
           ReportSeverity::kError, false},
          {"SWF file was not created.", MB_OK, ReportSeverity::kError, false}}},
        {"script",
         0,
         true,
         TRUE,
         {{"1 script with errors was left out of the SWF file.", MB_OK | MB_ICONINFORMATION,
           ReportSeverity::kWarning, true}}},
    };
    project.m_nSwfVersion = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (pMovie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
            pMovie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        AddKeyFrame(c.tweens, 0);
        AddKeyFrame(0, 50);
        if (c.bScriptWithErrors) {
            auto* pScript = new CActionScripting("stop();\r\n");
            pScript->SetHasErrors(1);
            pMovie->GetKeyFrame(0)->AddAction(pScript);
        }
        const std::string path = scratch.File(std::string(c.name) + ".swf");
        CScriptedAsker asker;
        CRunReport report(&asker);
        {
            const CRunScope scope(report);
            EXPECT_EQ(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE), c.bWritten);
        }
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        EXPECT_EQ(std::filesystem::exists(path), static_cast<bool>(c.bWritten));
        ASSERT_EQ(report.GetEntries().size(), c.told.size()) << report.Text().GetString();
        for (size_t i = 0; i < c.told.size(); ++i) {
            const ReportEntry& entry = report.GetEntries()[i];
            EXPECT_EQ(entry.text, CString(c.told[i].text)) << i;
            EXPECT_EQ(entry.type, c.told[i].type) << i;
            EXPECT_EQ(entry.severity, c.told[i].severity) << i;
            EXPECT_EQ(entry.subject, c.told[i].bAboutTheFile ? CString(path.c_str()) : CString()) << i;
        }

        // The same export with no report of its own: message boxes show
        // the same words with the same buttons, and the file is the same.
        const std::vector<BYTE> bytes = c.bWritten ? swftest::ReadAll(path) : std::vector<BYTE>();
        std::filesystem::remove(path);
        EXPECT_EQ(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE), c.bWritten);
        ASSERT_EQ(qxtest::Messages().Count(), c.told.size()) << qxtest::Messages().Texts();
        for (size_t i = 0; i < c.told.size(); ++i) {
            EXPECT_EQ(qxtest::Messages().Messages()[i].text, CString(c.told[i].text)) << i;
            EXPECT_EQ(qxtest::Messages().Messages()[i].type, c.told[i].type) << i;
        }
        if (c.bWritten)
            EXPECT_EQ(swftest::ReadAll(path), bytes);
        qxtest::Messages().Clear();
    }
}

} // namespace

}  // namespace export_without_window_test
