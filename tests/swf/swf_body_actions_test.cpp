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
#include "support/MessageLog.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using swftest::ReaderResult;
using qxtest::Messages;

namespace {

// swf_read.py with the action offsets, DoInitAction, StartSound and clip actions.
ReaderResult ReadActions(const std::string& path)
{
    ReaderResult result;
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command = python + " "
                                + swftest::ShellQuoted(std::string(QX_SOURCE_DIR) + "/tests/swf/swf_read_actions.py")
                                + " " + swftest::ShellQuoted(path) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::string output;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    const int status = pclose(pipe);
    result.status = (status & 0x7F) == 0 ? (status >> 8) & 0xFF : -1;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            result.values[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return result;
}

// A stand-in for a clip timeline reached from the main movie.
class ClipHolder : public NSidedShape
{
public:
    explicit ClipHolder(const char* name) : NSidedShape(name, 1) {}
    CZivMovie* GetClipMovie() const override { return m_pClip; }
    CZivMovie* m_pClip = nullptr;
};

class BodyActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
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
        QxExport().defineSound = nullptr;
        QxSetDocument(nullptr);
    }

    void MakeKeyFrames(int count, CZivMovie* pMovie = nullptr)
    {
        CZivMovie* target = pMovie ? pMovie : movie;
        for (int k = 0; k < count; ++k)
            target->AppendNewKeyFrame();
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
    EXPECT_FALSE(std::filesystem::exists(static_cast<LPCTSTR>(doc->EnsureExportSwf()->GetTemporaryPath())));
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
    CExportSwf0* pWriter = doc->EnsureExportSwf();
    pWriter->SetDocument(doc.get());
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
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{59, 103}, {59, 104}, {59, 101}}));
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

} // namespace
