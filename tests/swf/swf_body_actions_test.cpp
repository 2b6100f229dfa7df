// The scripts of an exported movie: each key frame's label, frame actions
// in one DoAction and first sound; the clips' DoInitAction tags by their
// #initclip order; a button's handlers as condition records and a clip's
// onClipEvent handlers as clip actions; a script that does not compile
// stops the export. Files are read back with the independent reader, told
// about action offsets by swf_read_actions.py.
#include "actions/ButtonMovieControl.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/Timing.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfTagCodes.h"
#include "export_hooks_kept.h"
#include "swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using swftest::ReaderResult;
using qxtest::Messages;

namespace {

// swf_read.py with the action offsets, DoInitAction, StartSound and clip actions.
ReaderResult ReadActions(const std::string& path)
{
    return swftest::ReadWithReaderScript("swf_read_actions.py", path, {}, true);
}

// A stand-in for a clip timeline reached from the main movie.
class ClipHolder : public NSidedShape
{
public:
    explicit ClipHolder(const char* name) : NSidedShape(name, 1) {}
    CZivMovie* GetClipMovie() const override { return m_pClip; }
    int GetActionCount() const override { return static_cast<int>(m_Actions.size()); }
    CAction* GetAction(int index) const override { return m_Actions[static_cast<size_t>(index)]; }
    CZivMovie* m_pClip = nullptr;
    std::vector<CAction*> m_Actions;   // not owned
};

class BodyActionsTest : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewCurrentDocument(doc));
        doc->m_bCompressSwf = 0;
        movie = doc->GetMainMovie();
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;
        }
        Messages().Clear();
    }
    void TearDown() override
    {
        QxSetDocument(nullptr);
    }

    void MakeKeyFrames(int count, CZivMovie* pMovie = nullptr)
    {
        CZivMovie* target = pMovie ? pMovie : movie;
        for (int k = 0; k < count; ++k) {
            target->AppendNewKeyFrame();
            target->GetKeyFrame(target->GetKeyFrameCount() - 1)->SetTweenCountRaw(0);
        }
    }
    // A still rectangle in every key frame of the movie.
    static void AddRect(CZivMovie* pMovie)
    {
        auto* pParent = new NSidedShape("box", 1);
        pMovie->AddShapeParent(pParent);
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            pShape->SetXTranslate(40);
            pShape->SetYTranslate(30);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    ReaderResult Export(BOOL bExpectSuccess = TRUE)
    {
        path = scratch.File("movie.swf");
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), bExpectSuccess);
        return ReadActions(path);
    }
    static std::vector<std::string> Tags(const ReaderResult& read)
    {
        std::vector<std::string> names;
        if (read.status != 0)
            return names;
        const int count = std::stoi(read.Get("tags"));
        for (int i = 0; i < count; ++i) {
            const std::string name = read.Get("tag[" + std::to_string(i) + "]");
            names.push_back(name.substr(0, name.find('/')));
        }
        return names;
    }
    static std::string Field(const ReaderResult& read, size_t tag, const std::string& field)
    {
        return read.Get("tag[" + std::to_string(tag) + "]." + field);
    }
    static size_t Find(const std::vector<std::string>& tags, const std::string& name, size_t from = 0)
    {
        return std::find(tags.begin() + std::min(from, tags.size()), tags.end(), name) - tags.begin();
    }
    static int Count(const std::vector<std::string>& tags, const std::string& name)
    {
        return static_cast<int>(std::count(tags.begin(), tags.end(), name));
    }
    // The action names of a list ("tag[3].Actions"), in order.
    static std::vector<std::string> ActionNames(const ReaderResult& read, const std::string& list)
    {
        std::vector<std::string> names;
        const std::string count = read.Get(list + ".count");
        if (count == "<none>")
            return names;
        for (int i = 0; i < std::stoi(count); ++i)
            names.push_back(read.Get(list + "[" + std::to_string(i) + "].ActionName"));
        return names;
    }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
};

// A key frame's label comes first, then one DoAction with the records of all
// its actions in order, then the start of its first sound only; a key frame
// without actions gets no DoAction.
TEST_F(BodyActionsTest, LabelActionsAndFirstSoundOfAKeyFrame)
{
    MakeKeyFrames(2);
    AddRect(movie);
    CKeyFrame* pFirst = movie->GetKeyFrame(0);
    pFirst->SetName("intro");
    pFirst->AddAction(new CPlayMovie);
    pFirst->AddAction(new CStopMovie);
    pFirst->AddAction(new CPlayMovie);
    std::vector<CSwfSound*> sounds;
    for (const char* name : {"a.wav", "b.wav"}) {
        auto* pSound = new CSwfSound(name);
        pSound->AddRef();
        movie->AddSound(pSound);
        pFirst->AddSound(pSound);
        sounds.push_back(pSound);
    }
    pFirst->m_nSoundLoops = 3;
    // Sounds defined where they are first used.
    doc->m_bLoadDefinitionsFirst = 0;
    std::vector<int> defined;
    QxExport().defineSound = [&](CExportSwf0&, int id, CSwfSound*, const CString&) {
        defined.push_back(id);
        return TRUE;
    };
    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    ASSERT_EQ(Count(tags, "DoAction"), 1);
    ASSERT_EQ(Count(tags, "FrameLabel"), 1);
    ASSERT_EQ(Count(tags, "StartSound"), 1);
    const size_t label = Find(tags, "FrameLabel"), action = Find(tags, "DoAction"), sound = Find(tags, "StartSound");
    EXPECT_EQ(Field(read, label, "Name"), "intro");
    EXPECT_LT(label, action);
    EXPECT_LT(action, sound);
    // All before the first frame's objects and its ShowFrame.
    EXPECT_LT(sound, Find(tags, "PlaceObject2"));
    EXPECT_LT(sound, Find(tags, "ShowFrame"));
    EXPECT_EQ(ActionNames(read, "tag[" + std::to_string(action) + "].Actions"),
              (std::vector<std::string>{"ActionPlay", "ActionStop", "ActionPlay"}));
    // Only the first sound was defined and started, with the key frame's loops.
    ASSERT_EQ(defined.size(), 1u);
    EXPECT_EQ(Field(read, sound, "SoundId"), std::to_string(defined[0]));
    EXPECT_EQ(Field(read, sound, "LoopCount"), "3");
}

// An event sound of two key frames is defined once, at its first use, and
// started by both with that id; the second use still takes an id.
TEST_F(BodyActionsTest, ASoundOfTwoKeyFramesIsDefinedOnce)
{
    MakeKeyFrames(3);
    AddRect(movie);
    auto* pSound = new CSwfSound("a.wav");
    pSound->AddRef();
    movie->AddSound(pSound);
    movie->GetKeyFrame(0)->AddSound(pSound);
    movie->GetKeyFrame(2)->AddSound(pSound);
    doc->m_bLoadDefinitionsFirst = 0;
    std::vector<int> defined;
    QxExport().defineSound = [&](CExportSwf0&, int id, CSwfSound*, const CString&) {
        defined.push_back(id);
        return TRUE;
    };
    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    ASSERT_EQ(defined.size(), 1u);
    ASSERT_EQ(Count(tags, "StartSound"), 2);
    const size_t first = Find(tags, "StartSound"), second = Find(tags, "StartSound", first + 1);
    EXPECT_EQ(Field(read, first, "SoundId"), std::to_string(defined[0]));
    EXPECT_EQ(Field(read, second, "SoundId"), std::to_string(defined[0]));
    // Each start in its own key frame: two frames lie between them.
    EXPECT_EQ(Count(std::vector<std::string>(tags.begin() + first, tags.begin() + second), "ShowFrame"), 2);
    EXPECT_EQ(Field(read, first, "HasLoops"), "0");
}

// A script that compiles to nothing leaves no action block behind.
TEST_F(BodyActionsTest, AScriptOfNothingWritesNoActionBlock)
{
    for (const char* script : {"", "// a note only\r\n", "#initclip 1\r\n#endinitclip\r\n"}) {
        SetUp();
        MakeKeyFrames(1);
        AddRect(movie);
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(script));
        const ReaderResult read = Export();
        ASSERT_EQ(read.status, 0) << script;
        EXPECT_EQ(Count(Tags(read), "DoAction"), 0) << script;
    }
}

// A script that does not compile stops the export: the compiler's message
// names the key frame and the line, then the export's own, and no file (and
// no temporary file) is left.
TEST_F(BodyActionsTest, ACompileErrorStopsTheExport)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    MakeKeyFrames(3);
    AddRect(movie);
    movie->GetKeyFrame(1)->AddAction(new CActionScripting("a = 1;\r\nb = ;\r\n"));
    Export(FALSE);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_GE(Messages().Count(), 2u);
    const std::string compile(static_cast<LPCTSTR>(Messages().Messages()[0].text));
    EXPECT_NE(compile.find("Key Frame : 2\r\n"), std::string::npos) << compile;
    EXPECT_NE(compile.find("Line 2"), std::string::npos) << compile;
    EXPECT_STREQ(static_cast<LPCTSTR>(Messages().Last()), "SWF file was not created.");
    EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
}

// The clips whose first script sets an #initclip order get a DoInitAction
// each, lowest order first, whatever order the clips were found in; a clip
// without an order, or without a character id, gets none.
TEST_F(BodyActionsTest, ClipInitialisationInOrder)
{
    struct Clip
    {
        const char* script;
        int id;
    };
    const std::vector<Clip> clips = {
        {"#initclip 2\r\n#endinitclip", 101},
        {"x = 1;", 102},
        {"#initclip\r\n#endinitclip", 103},
        {"#initclip 0\r\n#endinitclip", 104},
        {"#initclip 1\r\n#endinitclip", 0},
        // An order far beyond the number of clips still gets its block.
        {"#initclip 60\r\n#endinitclip", 105},
    };
    std::vector<std::unique_ptr<CZivMovie>> movies;
    for (const Clip& c : clips) {
        auto pClip = std::make_unique<CZivMovie>();
        pClip->SetDocument(doc.get());
        MakeKeyFrames(1, pClip.get());
        pClip->GetKeyFrame(0)->AddAction(new CActionScripting(c.script));
        pClip->SetExportId(static_cast<unsigned>(c.id));
        auto* pHolder = new ClipHolder("clip");
        pHolder->m_pClip = pClip.get();
        movie->AddShapeParent(pHolder);
        movies.push_back(std::move(pClip));
    }
    const CSwfExportRun exportRun(*doc);
    CExportSwf0* pWriter = &exportRun.Writer();
    pWriter->SetProject(doc.get());
    ASSERT_TRUE(pWriter->Begin(8));
    const int start = pWriter->GetBufferPosition();
    EXPECT_TRUE(doc->WriteClipInitActions());
    // The tags written: (code, sprite id) each.
    std::vector<std::pair<int, int>> written;
    const BYTE* p = pWriter->GetBuffer();
    for (int at = start; at < pWriter->GetBufferPosition();) {
        const int header = p[at] | p[at + 1] << 8;
        int length = header & 63;
        at += 2;
        if (length == 63) {
            length = p[at] | p[at + 1] << 8 | p[at + 2] << 16 | p[at + 3] << 24;
            at += 4;
        }
        written.emplace_back(header >> 6, p[at] | p[at + 1] << 8);
        at += length;
    }
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{kTagDoInitAction, 103}, {kTagDoInitAction, 104}, {kTagDoInitAction, 101}, {kTagDoInitAction, 105}}));
    EXPECT_FALSE(pWriter->m_bInitClip);
    EXPECT_EQ(doc->m_InitClipMovies.GetSize(), 0);
    pWriter->Close(TRUE);
    for (auto& pClip : movies) {
        while (pClip->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = pClip->GetKeyFrame(0);
            pClip->RemoveKeyFrame(pFrame);
            delete pFrame;
        }
    }
}

// Which of the code generators is missing (empty when none): each probe
// compiles a script that only that generator turns into its action code.
std::string MissingGenerator()
{
    CZivDoc doc;
    doc.m_nSwfVersion = 8;
    CExportSwf0 writer;
    writer.SetProject(&doc);
    if (!writer.Begin(8))
        return "the writer";
    const struct
    {
        const char* script;
        BYTE code;
        const char* generator;
    } probes[] = {
        {"x = y + 1;", 0x47, "expressions (ActionAdd2)"},
        {"stop();", 0x07, "built-in calls (ActionStop)"},
        {"if (y) { z = 1; }", 0x9D, "statements (ActionIf)"},
    };
    std::string missing;
    for (const auto& probe : probes) {
        const int start = writer.GetBufferPosition();
        CActionScriptCompiler compiler(&doc);
        QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileActions(probe.script, context, out);
        });
        const BYTE* p = writer.GetBuffer();
        if (std::find(p + start, p + writer.GetBufferPosition(), probe.code) == p + writer.GetBufferPosition())
            missing += std::string(missing.empty() ? "" : ", ") + probe.generator;
    }
    writer.Close(TRUE);
    return missing;
}

// The script of a component's timeline opens the first frame's script of
// that timeline; when the first frame has no script of its own it is
// compiled in a DoAction of its own, before the frame's actions.
TEST_F(BodyActionsTest, TheHolderScriptOpensTheFirstFrame)
{
    const std::string missing = MissingGenerator();
    if (!missing.empty())
        GTEST_SKIP() << "code generation not merged yet: " << missing;
    // The holder's assignment, then the frame's stop in a block of its own
    // or the frame script's play in the same block.
    struct Case
    {
        BOOL bFrameScript;
        size_t blocks;
        const char* last;
    };
    const Case cases[] = {{FALSE, 2, "ActionStop"}, {TRUE, 1, "ActionPlay"}};
    for (const Case& c : cases) {
        SetUp();
        CZivMovie clip;
        clip.SetDocument(doc.get());
        MakeKeyFrames(2, &clip);
        ClipHolder holder("component");
        CComponentActionScripting script("a = 1;");
        holder.m_Actions.push_back(&script);
        if (c.bFrameScript)
            clip.GetKeyFrame(0)->AddAction(new CActionScripting("play();"));
        else
            clip.GetKeyFrame(0)->AddAction(new CStopMovie);
        const CSwfExportRun exportRun(*doc);
        CExportSwf0* pWriter = &exportRun.Writer();
        ASSERT_TRUE(pWriter->Begin(8));
        const int start = pWriter->GetBufferPosition();
        int counter = 10;
        ASSERT_EQ(clip.ExportSwfBody(&holder, &counter, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE), 1)
            << Messages().Last().str();
        // The DoAction tags written, as the lists of their action codes.
        std::vector<std::vector<std::string>> blocks;
        const BYTE* p = pWriter->GetBuffer();
        for (int at = start; at < pWriter->GetBufferPosition();) {
            const int header = p[at] | p[at + 1] << 8;
            int length = header & 63;
            at += 2;
            if (length == 63) {
                length = p[at] | p[at + 1] << 8 | p[at + 2] << 16 | p[at + 3] << 24;
                at += 4;
            }
            if (header >> 6 == kTagDoAction) {
                std::vector<std::string> codes;
                for (int a = at; a < at + length && p[a] != 0;) {
                    const int code = p[a];
                    codes.push_back(code == 0x96 ? "ActionPush" : code == 0x1D ? "ActionSetVariable"
                                    : code == 0x07 ? "ActionStop" : code == 0x06 ? "ActionPlay"
                                    : code == 0x88 ? "ActionConstantPool" : std::to_string(code));
                    a += code >= 0x80 ? 3 + (p[a + 1] | p[a + 2] << 8) : 1;
                }
                blocks.push_back(codes);
            }
            at += length;
        }
        ASSERT_EQ(blocks.size(), c.blocks) << c.bFrameScript;
        const auto& first = blocks.front();
        EXPECT_NE(std::find(first.begin(), first.end(), "ActionSetVariable"), first.end()) << c.bFrameScript;
        EXPECT_EQ(blocks.back().back(), c.last) << c.bFrameScript;
        if (c.blocks == 2) {
            EXPECT_EQ(blocks.back(), std::vector<std::string>{"ActionStop"});
        }
        pWriter->Close(TRUE);
        while (clip.GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = clip.GetKeyFrame(0);
            clip.RemoveKeyFrame(pFrame);
            delete pFrame;
        }
    }
}

// A movie with a frame script, a button with two handlers and a clip with
// two onClipEvent handlers: the reader finds the action records where the
// player looks for them, and every branch lands on an action.
TEST_F(BodyActionsTest, FrameButtonAndClipScriptsInTheFile)
{
    const std::string missing = MissingGenerator();
    if (!missing.empty())
        GTEST_SKIP() << "code generation not merged yet: " << missing;
    Messages().Clear();
    MakeKeyFrames(2);
    AddRect(movie);
    movie->GetKeyFrame(0)->AddAction(new CActionScripting(
        "stop();\r\nx = _alpha + 1;\r\nif (x > 3) {\r\n  y = \"big\";\r\n} else {\r\n  y = \"small\";\r\n}\r\n"));

    auto* pButton = new CShapeButton("knob");
    pButton->InitMovie(doc.get());
    pButton->AssignNextLevelIn(movie);
    doc->AddShapeParent(pButton);
    MakeKeyFrames(1, pButton->GetClipMovie());
    AddRect(pButton->GetClipMovie());
    pButton->AddAction(new CBtnActionScripting(
        "on (press) {\r\n  play();\r\n}\r\non (release, rollOver) {\r\n  n = n + 2;\r\n}\r\n"));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(new CButtonByFrame(pButton)));

    auto* pClip = new CShapeSprite("mover");
    pClip->InitMovie(doc.get());
    pClip->AssignNextLevelIn(movie);
    doc->AddShapeParent(pClip);
    MakeKeyFrames(1, pClip->GetClipMovie());
    AddRect(pClip->GetClipMovie());
    pClip->AddAction(new CSpriteActionScripting(
        "onClipEvent (load) {\r\n  n = 0;\r\n}\r\nonClipEvent (enterFrame) {\r\n  n = n + 1;\r\n"
        "  if (n > 10) {\r\n    n = 0;\r\n  }\r\n}\r\n"));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
    // The clip's character id, as the clips' definitions ahead of the body
    // give it (the placement names the clip by it).
    pClip->SetClipExportId(900);

    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0) << Messages().Last().str();
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    const auto tags = Tags(read);

    // Every branch of every action list lands on an action.
    int branches = 0;
    for (const auto& [key, value] : read.values) {
        const std::string suffix = ".BranchLands";
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            ++branches;
            EXPECT_EQ(value, "1") << key;
        }
    }

    // The frame script.
    const size_t doAction = Find(tags, "DoAction");
    ASSERT_LT(doAction, tags.size());
    const std::string frame = "tag[" + std::to_string(doAction) + "].Actions";
    const auto frameActions = ActionNames(read, frame);
    ASSERT_FALSE(frameActions.empty());
    // The constant pool, when the script repeats strings, then the code.
    EXPECT_EQ(frameActions[frameActions[0] == "ActionConstantPool" ? 1 : 0], "ActionStop");
    for (const char* name : {"ActionGetProperty", "ActionAdd2", "ActionSetVariable", "ActionIf", "ActionJump"})
        EXPECT_NE(std::find(frameActions.begin(), frameActions.end(), name), frameActions.end()) << name;
    // The strings and numbers it pushes, those of the constant pool by their index.
    std::vector<std::string> pool;
    const auto poolAt = std::find(frameActions.begin(), frameActions.end(), "ActionConstantPool");
    if (poolAt != frameActions.end()) {
        const std::string list = frame + "[" + std::to_string(poolAt - frameActions.begin()) + "].ConstantPool";
        for (int k = 0; k < std::stoi(read.Get(list + ".count")); ++k)
            pool.push_back(read.Get(list + "[" + std::to_string(k) + "]"));
    }
    std::vector<std::string> pushed;
    for (const auto& [key, value] : read.values) {
        if (key.rfind(frame + "[", 0) != 0)
            continue;
        if (key.find(".String") != std::string::npos || key.find(".Integer") != std::string::npos)
            pushed.push_back(value);
        else if (key.find(".Constant8") != std::string::npos && std::stoul(value) < pool.size())
            pushed.push_back(pool[std::stoul(value)]);
    }
    for (const char* value : {"x", "y", "big", "small", "1", "3"})
        EXPECT_NE(std::find(pushed.begin(), pushed.end(), value), pushed.end()) << value;

    // The button: one condition record per handler, the last one ending the list.
    const size_t button = Find(tags, "DefineButton2");
    ASSERT_LT(button, tags.size());
    const std::string conditions = "tag[" + std::to_string(button) + "].Actions";
    ASSERT_EQ(read.Get(conditions + ".count"), "2");
    EXPECT_EQ(read.Get(conditions + "[0].CondOverUpToOverDown"), "1");
    EXPECT_NE(read.Get(conditions + "[0].CondActionSize"), "0");
    EXPECT_EQ(ActionNames(read, conditions + "[0].Actions"), std::vector<std::string>{"ActionPlay"});
    EXPECT_EQ(read.Get(conditions + "[1].CondOverDownToOverUp"), "1");
    EXPECT_EQ(read.Get(conditions + "[1].CondIdleToOverUp"), "1");
    EXPECT_EQ(read.Get(conditions + "[1].CondActionSize"), "0");
    const auto release = ActionNames(read, conditions + "[1].Actions");
    EXPECT_NE(std::find(release.begin(), release.end(), "ActionAdd2"), release.end());

    // The clip: its placement carries both handlers with their events.
    std::string clipActions;
    for (size_t t = 0; t < tags.size(); ++t)
        if (tags[t] == "PlaceObject2" && Field(read, t, "PlaceFlagHasClipActions") == "1")
            clipActions = "tag[" + std::to_string(t) + "].ClipActions";
    std::string placements;
    for (size_t t = 0; t < tags.size(); ++t)
        if (tags[t] == "PlaceObject2")
            placements += " [" + Field(read, t, "CharacterId") + " at " + Field(read, t, "Depth") + " name "
                          + Field(read, t, "Name") + "]";
    std::string all;
    for (const auto& tag : tags)
        all += " " + tag;
    ASSERT_FALSE(clipActions.empty()) << "placements:" << placements << "\ntags:" << all;
    EXPECT_EQ(read.Get(clipActions + ".AllEventFlags"), "3");
    ASSERT_EQ(read.Get(clipActions + ".ClipActionRecords.count"), "2");
    EXPECT_EQ(read.Get(clipActions + ".ClipActionRecords[0].EventFlags"), "1");
    EXPECT_EQ(read.Get(clipActions + ".ClipActionRecords[1].EventFlags"), "2");
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(read.Get(clipActions + ".ClipActionRecords[" + std::to_string(r) + "].SizeMatches"), "1") << r;
    const auto enterFrame = ActionNames(read, clipActions + ".ClipActionRecords[1].Actions");
    EXPECT_NE(std::find(enterFrame.begin(), enterFrame.end(), "ActionIf"), enterFrame.end());
    // The frame script's if and else, and the clip's if.
    EXPECT_GE(branches, 3);
}

// A button whose up frame is not one plain shape gets a hit rectangle of its
// own, defined before the button, in a record that only hit-tests; a button
// whose up frame is one shape lets that record serve as the hit area.
TEST_F(BodyActionsTest, ButtonHitRectangleWhenTheUpFrameIsNotOneShape)
{
    for (const int shapes : {1, 2}) {
        SCOPED_TRACE(shapes);
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        movie = doc->GetMainMovie();
        auto* pButton = new CShapeButton("knob");
        pButton->InitMovie(doc.get());
        pButton->AssignNextLevelIn(movie);
        doc->AddShapeParent(pButton);
        MakeKeyFrames(1, pButton->GetClipMovie());
        for (int k = 0; k < shapes; ++k)
            AddRect(pButton->GetClipMovie());
        ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(new CButtonByFrame(pButton)));

        const ReaderResult read = Export();
        ASSERT_EQ(read.status, 0);
        const auto tags = Tags(read);
        const size_t button = Find(tags, "DefineButton2");
        ASSERT_LT(button, tags.size());
        const int records = std::stoi(Field(read, button, "Characters.count"));
        std::vector<std::string> hitOnly;
        for (int r = 0; r < records; ++r) {
            const std::string at = "Characters[" + std::to_string(r) + "].";
            if (Field(read, button, at + "ButtonStateHitTest") == "1" && Field(read, button, at + "ButtonStateUp") == "0")
                hitOnly.push_back(Field(read, button, at + "CharacterId"));
        }
        if (shapes == 1) {
            EXPECT_TRUE(hitOnly.empty());
            continue;
        }
        ASSERT_EQ(hitOnly.size(), 1U);
        bool defined = false;
        for (size_t i = 0; i < button; ++i)
            defined |= tags[i].rfind("DefineShape", 0) == 0 && Field(read, i, "ShapeId") == hitOnly[0];
        EXPECT_TRUE(defined) << "hit rectangle " << hitOnly[0];
    }
}

// The frame script's values as a player receives them, read back from the
// exported file: numbers at double precision, integers beyond 32 bits as
// doubles, === compared strictly (ActionStrictEquals from player 6, type
// and value before it), ++ and -- inside an expression leaving their value,
// an update or compound assignment evaluating its object and index once,
// and every assignment used as a value leaving that value. Each action is
// shown by its name, a push by its value (pool entries resolved); a case
// without actions is checked by its traces only.
//
// The traces are what the movie writes when an independent player plays
// it: set QX_SWF_TRACE_PLAYER to a command that plays the SWF files given
// after it and prints, for each in order, a line "### <file name>" and then
// one line per trace() call (a Ruffle player in a headless browser does).
// Without it, only the actions are checked.
TEST_F(BodyActionsTest, FrameScriptValuesAsThePlayerReadsThem)
{
    // The right operand in the register of the argument's comparison (the
    // argument itself holds register 0).
    const std::vector<std::string> strictBefore6 = {
        "StoreRegister 1", "Pop", "PushDuplicate", "TypeOf", "Push r1", "TypeOf", "Equals2", "StackSwap",
        "Push r1", "Equals2", "And"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // trace(...) is a call of the player's function trace with one argument.
    const std::vector<std::string> trace = {"Push int 1", "Push \"trace\"", "CallFunction", "Pop"};
    const std::vector<std::string> incI = {"Push \"i\"", "Push \"i\"", "GetVariable"};
    const struct
    {
        int version;
        const char* script;
        std::vector<std::string> actions;
        std::vector<std::string> traces;
    } cases[] = {
        {8, "trace(0.1);", join({{"Push 0.1"}, trace}), {"0.1"}},
        {8, "trace(1.1);", join({{"Push 1.1"}, trace}), {"1.1"}},
        {8, "trace(3000000000);", join({{"Push 3000000000"}, trace}), {"3000000000"}},
        {8, "trace(2147483647);", join({{"Push int 2147483647"}, trace}), {"2147483647"}},
        {8, "trace(2 === \"2\");", join({{"Push int 2", "Push \"2\"", "StrictEquals"}, trace}), {"false"}},
        {8, "trace(2 !== \"2\");", join({{"Push int 2", "Push \"2\"", "StrictEquals", "Not"}, trace}), {"true"}},
        {5, "trace(2 === \"2\");", join({{"Push int 2", "Push \"2\""}, strictBefore6, trace}), {"false"}},
        {5, "trace(2 !== 2);", join({{"Push int 2", "Push int 2"}, strictBefore6, {"Not"}, trace}), {"false"}},
        {8, "i = 1;\r\nj = i++ + ++i;\r\ntrace(j);\r\n",
         join({{"Push \"i\"", "Push int 1", "SetVariable", "Push \"j\""},
               incI, {"StoreRegister 0", "Increment", "SetVariable", "Push r0"},
               incI, {"Increment", "StoreRegister 0", "SetVariable", "Push r0"},
               {"Add2", "SetVariable", "Push \"j\"", "GetVariable"}, trace}),
         {"4"}},
        {8, "a = [5];\r\ntrace(a[0]++);\r\ntrace(a[0]);\r\n", {}, {"5", "6"}},
        {8, "trace(a[0]++);",
         join({{"Push \"a\"", "GetVariable", "Push int 0", "Push \"a\"", "GetVariable", "Push int 0", "GetMember",
                "StoreRegister 0", "Increment", "SetMember", "Push r0"},
               trace}),
         {"undefined"}},
        {8, "i++;\r\n--i;\r\n",
         join({incI, {"Increment", "SetVariable"}, incI, {"Decrement", "SetVariable"}}), {}},

        // An update or compound assignment whose object or index has effects
        // evaluates each once: the object duplicated, the index kept in a
        // register just long enough to be pushed under a copy of the object.
        {8, "a[i++]++;",
         join({{"Push \"a\"", "GetVariable", "PushDuplicate"}, incI,
               {"StoreRegister 0", "Increment", "SetVariable", "Push r0", "StoreRegister 0", "StackSwap", "Push r0",
                "GetMember", "Increment", "SetMember"}}),
         {}},
        {8, "a = [0, 0, 0];\r\ni = 0;\r\na[i++]++;\r\ntrace(i + \" \" + a);\r\n", {}, {"1 1,0,0"}},
        {8, "o = {p: [5, 5]};\r\ni = 0;\r\no.p[i++] += 1;\r\ntrace(i + \" \" + o.p);\r\n", {}, {"1 6,5"}},
        {8, "n = 0;\r\nfunction f() { n++; return 1; }\r\na = [3, 3];\r\na[f()]--;\r\ntrace(n + \" \" + a);\r\n",
         {}, {"1 3,2"}},
        {8, "k = 0;\r\no = {v: 2};\r\nfunction g() { k++; return o; }\r\ng().v *= 3;\r\ng().v++;\r\n"
            "trace(k + \" \" + o.v);\r\n",
         {}, {"2 7"}},
        {8, "objs = [{c: 1}];\r\ni = 0;\r\nobjs[i++].c++;\r\ntrace(i + \" \" + objs[0].c);\r\n", {}, {"1 2"}},
        {8, "a = [1, 2];\r\ni = 0;\r\ntrace(a[i++]++);\r\ntrace(++a[i++]);\r\ntrace(i + \" \" + a);\r\n", {},
         {"1", "3", "2 2,3"}},
        {8, "a = [1, 2];\r\ni = 0;\r\nb = (a[i++] += 5) * 2;\r\ntrace(b + \" \" + i + \" \" + a);\r\n", {},
         {"12 1 6,2"}},

        // An assignment used as a value leaves the value it stored, whatever
        // the operator, call or statement around it.
        {8, "x = (a = 3) + 1;\r\ntrace(x + \" \" + a);\r\n",
         {"Push \"x\"", "Push \"a\"", "Push int 3", "StoreRegister 0", "SetVariable", "Push r0", "Push int 1", "Add2",
          "SetVariable", "Push \"x\"", "GetVariable", "Push \" \"", "Add2", "Push \"a\"", "GetVariable", "Add2",
          "Push int 1", "Push \"trace\"", "CallFunction", "Pop"},
         {"4 3"}},
        {8, "function f(v) { return v * 10; }\r\ntrace(f(a = 2) + \" \" + a);\r\n", {}, {"20 2"}},
        {8, "c = 1;\r\nb = (c += 2) * 2;\r\ntrace(b + \" \" + c);\r\n", {}, {"6 3"}},
        {8, "k = 5;\r\nif ((n = k) > 0) trace(\"positive \" + n);\r\n", {}, {"positive 5"}},
        {8, "if (z = 1) trace(\"one \" + z); else trace(\"none\");\r\n", {}, {"one 1"}},
        {8, "i = 0;\r\nwhile ((i += 1) < 3) trace(i);\r\n", {}, {"1", "2"}},
        {8, "a = b = c = 7;\r\ntrace(a + b + c);\r\n", {}, {"21"}},
        {8, "o = {};\r\nx = o.q = o.r = 9;\r\ntrace(x + \" \" + o.q + o.r);\r\n", {}, {"9 99"}},
        {8, "o = {};\r\na = [];\r\nx = (o.p = 4) - (a[0] = 1);\r\ntrace(x + \" \" + o.p + a[0]);\r\n", {}, {"3 41"}},
        {8, "o = {n: 1};\r\nx = o.n++ + ++o.n;\r\ntrace(x + \" \" + o.n);\r\n", {}, {"4 3"}},
        {8, "a = [1];\r\ni = 0;\r\nx = (a[i] -= 5) * 2;\r\ntrace(x + \" \" + a);\r\n", {}, {"-8 -4"}},
        {8, "x = -(a = 5);\r\ny = !(b = false);\r\nz = typeof (c = \"s\");\r\nw = ~(d = 0);\r\n"
            "trace(x + \" \" + y + \" \" + z + \" \" + w);\r\n",
         {}, {"-5 true string -1"}},
        {8, "x = (a = 1) != (b = 2);\r\ntrace(x + \" \" + a + b);\r\n", {}, {"true 12"}},
        {8, "x = (a = 0) || (b = 6);\r\ny = (c = 2) && (d = 3);\r\ntrace(x + \" \" + b + \" \" + y + d);\r\n", {},
         {"6 6 33"}},
        {8, "x = (a = 6) / (b = 2) << (c = 1) | (d = 8) % 5;\r\ntrace(x);\r\n", {}, {"7"}},
        {8, "c = true;\r\nx = c ? (a = 1) : (a = 2);\r\ntrace(x + \" \" + a);\r\n", {}, {"1 1"}},
        {8, "function r() { return t = 4; }\r\ntrace(r() + \" \" + t);\r\n", {}, {"4 4"}},
        {8, "x = [a = 1, {k: b = 2}];\r\ntrace(x[0] + \" \" + x[1].k + a + b);\r\n", {}, {"1 212"}},
        {8, "x = (_alpha = 50) + 1;\r\ntrace(x);\r\n", {}, {"51"}},
        {8, "function h() { var v = w = 3; return v + w; }\r\ntrace(h());\r\n"
            "switch (s = 2) { case 2: trace(\"two \" + s); }\r\n"
            "o = {p: 1};\r\ndelete o[k = \"p\"];\r\ntrace(o.p + \" \" + k);\r\n",
         {}, {"6", "two 2", "undefined p"}},
        {8, "function f(v) { return v; }\r\ntrace(f(f(f(f(f(a = 1) + 1) + 1) + 1) + 1));\r\n", {}, {"5"}},
    };
    std::vector<std::string> played;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        doc->m_nSwfVersion = c.version;
        MakeKeyFrames(1);
        AddRect(movie);
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(c.script));
        const ReaderResult read = Export();
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("header.Version"), std::to_string(c.version));
        const auto tags = Tags(read);
        const size_t tag = Find(tags, "DoAction");
        ASSERT_LT(tag, tags.size());
        const std::string list = "tag[" + std::to_string(tag) + "].Actions";
        std::vector<std::string> pool;
        std::vector<std::string> shown;
        const int count = std::stoi(read.Get(list + ".count"));
        for (int i = 0; i < count; ++i) {
            const std::string at = list + "[" + std::to_string(i) + "].";
            const std::string name = read.Get(at + "ActionName").substr(6);
            if (name == "ConstantPool") {
                for (int k = 0; read.Get(at + "ConstantPool[" + std::to_string(k) + "]") != "<none>"; ++k)
                    pool.push_back(read.Get(at + "ConstantPool[" + std::to_string(k) + "]"));
                continue;
            }
            if (name == "StoreRegister") {
                // The reader leaves its one byte unparsed.
                shown.push_back(name + " " + std::to_string(std::stoi(read.Get(at + "raw_payload"), nullptr, 16)));
                continue;
            }
            if (name != "Push") {
                shown.push_back(name);
                continue;
            }
            std::string value;
            if (read.Get(at + "String") != "<none>") {
                value = "\"" + read.Get(at + "String") + "\"";
            } else if (read.Get(at + "Constant8") != "<none>") {
                const size_t index = std::stoul(read.Get(at + "Constant8"));
                value = index < pool.size() ? "\"" + pool[index] + "\"" : "pool " + std::to_string(index);
            } else if (read.Get(at + "Integer") != "<none>") {
                value = "int " + std::to_string(static_cast<int32_t>(std::stoul(read.Get(at + "Integer"))));
            } else if (read.Get(at + "RegisterNumber") != "<none>") {
                value = "r" + read.Get(at + "RegisterNumber");
            } else if (read.Get(at + "Double") != "<none>") {
                // The reader takes the eight bytes as one little-endian value;
                // the file stores the high half first.
                const double read64 = std::strtod(read.Get(at + "Double").c_str(), nullptr);
                uint64_t bits = 0;
                std::memcpy(&bits, &read64, sizeof bits);
                bits = (bits << 32) | (bits >> 32);
                double number = 0;
                std::memcpy(&number, &bits, sizeof number);
                char text[32];
                const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed).ptr;
                value.assign(text, end);
            } else {
                value = "?";
            }
            shown.push_back("Push " + value);
        }
        if (!c.actions.empty()) {
            EXPECT_EQ(shown, c.actions);
        }
        played.push_back(scratch.File("case" + std::to_string(played.size()) + ".swf"));
        std::filesystem::copy_file(path, played.back());
    }

    const char* pszPlayer = std::getenv("QX_SWF_TRACE_PLAYER");
    if (!pszPlayer || !*pszPlayer) {
        std::cout << "[ NOTE     ] QX_SWF_TRACE_PLAYER is not set: the movies were not played\n";
        return;
    }
    std::string command = pszPlayer;
    for (const std::string& file : played)
        command += " " + swftest::ShellQuoted(file);
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    // Each movie's lines, by the position of its file.
    std::vector<std::vector<std::string>> traces;
    for (size_t start = 0; start < output.size();) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        if (line.rfind("### ", 0) == 0)
            traces.emplace_back();
        else if (!traces.empty())
            traces.back().push_back(line);
    }
    ASSERT_EQ(traces.size(), std::size(cases)) << output;
    for (size_t i = 0; i < traces.size(); ++i)
        EXPECT_EQ(traces[i], cases[i].traces) << cases[i].script;
}

} // namespace

namespace {

// A frame script far larger than a SWF buffer takes: the export stops at the
// first failure, says so once, leaves no partial file, and the SWF written
// before stays as it was.
TEST_F(BodyActionsTest, AScriptTooLargeForTheFileStopsTheExportOnce)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    MakeKeyFrames(2);
    AddRect(movie);
    path = scratch.File("movie.swf");
    { std::ofstream(path, std::ios::binary) << "former"; }
    std::string script;
    for (int i = 0; i < 400000; ++i)
        script += "total = total + " + std::to_string(i) + ";\r\n";
    movie->GetKeyFrame(0)->AddAction(new CActionScripting(script.c_str()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Generous for a busy machine: the run that went on byte by byte after
    // the failure took minutes.
    EXPECT_LT(seconds, 60.0 * qxtest::kTimeLimitScale);
    ASSERT_EQ(Messages().Count(), 2u);
    EXPECT_EQ(std::string(Messages().Messages()[0].text).rfind("Exceeded size of SWF 2 MB output buffer.", 0), 0u);
    EXPECT_STREQ(static_cast<LPCTSTR>(Messages().Last()), "SWF file was not created.");
    std::ifstream former(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(former)), std::istreambuf_iterator<char>()), "former");
    EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
}

} // namespace
