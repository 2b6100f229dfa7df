// Bringing another project into a movie: the read into the side list with
// its definitions and assets after the movie's own, the refusal of missing
// and damaged files, the placing of the side frames into the timeline, the
// colour samples of the loaded content and the deep copy of one object.
#include "file/ProjectFixtures.h"
#include "media/WavSound.h"
#include "model/MovieHolder.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/SolidSample.h"
#include "platform/Dialog.h"
#include "support/FrameShapeNames.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

class MovieInsertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A dialog that would wait for the user fails the test instead.
        previousDriver = CDialog::SetModalDriver([this](CDialog&) { ++dialogs; });
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(previousDriver);
        EXPECT_EQ(dialogs, 0);
    }

    std::string Path(const char* name) const { return folder + "/" + name; }

    // A project of the frames, each holding the shapes named, one definition
    // per name, saved to the file. The background colour is the project's.
    void SaveSource(const char* name, const std::vector<std::vector<const char*>>& frames,
                    COLORREF background = RGB(255, 255, 255), bool library = false)
    {
        TestDocument source;
        CZivDoc& doc = *source.doc;
        doc.m_crBackground = background;
        std::vector<std::pair<std::string, NSidedShape*>> defs;
        for (size_t f = 0; f < frames.size(); ++f) {
            if (f > 0)
                doc.AppendNewKeyFrame();
            CKeyFrame* pFrame = doc.GetKeyFrame(static_cast<int>(f));
            pFrame->SetName(CString("F") + CString(std::to_string(f).c_str()));
            for (const char* shape : frames[f]) {
                NSidedShape* pDef = nullptr;
                for (auto& d : defs)
                    if (d.first == shape)
                        pDef = d.second;
                if (!pDef) {
                    pDef = new NSidedShape(shape, TRUE);
                    doc.AddShapeParent(pDef);
                    defs.emplace_back(shape, pDef);
                }
                AddOutline(doc, pFrame, pDef, 0, 5.0f);
            }
        }
        doc.GetScene(0)->SetFrameCount(static_cast<int>(frames.size()));
        if (library) {
            WriteBytes(folder + "/lib.wav", "data");
            doc.AddLibSound(new CWavSound(CString((folder + "/lib.wav").c_str())));
            doc.AddSolidSample(new CSolidSample(RGB(1, 2, 3), 40), -1);
        }
        doc.m_bSaveCompressed = FALSE;
        ASSERT_EQ(doc.OnSave(Path(name).c_str(), 0), 1);
    }

    // The target: a document whose key frames hold the shapes named.
    void MakeTarget(const std::vector<std::vector<const char*>>& frames)
    {
        target = std::make_unique<TestDocument>();
        CZivDoc& doc = *target->doc;
        int n = 0;
        for (size_t f = 0; f < frames.size(); ++f) {
            if (f > 0)
                doc.AppendNewKeyFrame();
            for (const char* shape : frames[f]) {
                auto* pDef = new NSidedShape(shape, TRUE);
                doc.AddShapeParent(pDef);
                AddOutline(doc, doc.GetKeyFrame(static_cast<int>(f)), pDef, 0, static_cast<float>(++n));
            }
        }
        doc.GetScene(0)->SetFrameCount(static_cast<int>(frames.size()));
    }

    CZivDoc& Doc() { return *target->doc; }
    CZivMovie& Movie() { return *target->doc->GetCurrentMovie(); }

    // The target saved: what the user would keep of it.
    std::string Saved(const char* name)
    {
        Doc().m_bSaveCompressed = FALSE;
        EXPECT_EQ(Doc().OnSave(Path(name).c_str(), 0), 1);
        return ReadBytes(Path(name));
    }

    std::string folder;
    std::unique_ptr<TestDocument> target;
    CDialog::ModalDriver previousDriver;
    int dialogs = 0;
};

// The loaded frames wait in the side list; their definitions follow the
// movie's own, whose places do not change; the timeline and the document's
// settings stay as they were. Loading again with the side list emptied
// first leaves the second load only: no definition is there twice.
TEST_F(MovieInsertTest, LoadedFramesWaitInTheSideListAfterTheMoviesOwnDefinitions)
{
    SaveSource("source.ziv", {{"A", "B"}, {"A"}, {"C"}});
    MakeTarget({{"T1"}});
    const int width = Doc().m_nMovieWidth;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
        ASSERT_EQ(Movie().GetAltKeyFrameCount(), 3);
        EXPECT_EQ(ShapeNames(Movie().GetAltKeyFrame(0)), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(ShapeNames(Movie().GetAltKeyFrame(1)), (std::vector<std::string>{"A"}));
        EXPECT_EQ(ShapeNames(Movie().GetAltKeyFrame(2)), (std::vector<std::string>{"C"}));
        EXPECT_EQ(Movie().GetAltKeyFrame(2)->GetUserName(), CString("F2"));
        // One definition per name: the loaded ones after the movie's own.
        ASSERT_EQ(Movie().GetShapeParentCount(), 4);
        EXPECT_EQ(NameOf(Movie().GetShapeParent(0)), CString("T1"));
        EXPECT_EQ(Movie().GetAltKeyFrame(1)->GetShape(0)->GetParentShape(),
                  Movie().GetAltKeyFrame(0)->GetShape(0)->GetParentShape());
        for (int f = 0; f < 3; ++f)
            EXPECT_GE(Movie().FindShapeParent(Movie().GetAltKeyFrame(f)->GetShape(0)->GetParentShape()), 1);
        EXPECT_EQ(Movie().GetKeyFrameCount(), 1);
        EXPECT_EQ(Doc().GetSceneCount(), 1);
        EXPECT_EQ(Doc().m_nMovieWidth, width);
    }
    // Loaded again without emptying the side list: both loads wait.
    ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 0, 0, 0, 0), 1);
    EXPECT_EQ(Movie().GetAltKeyFrameCount(), 6);
    EXPECT_EQ(Movie().GetShapeParentCount(), 7);
}

// Frames loaded beside side frames already waiting (the side list may hold
// empty entries) take the entries the walk from the start of the list gives
// each of them in turn: the empty ones in order, then the end.
TEST_F(MovieInsertTest, LoadedFramesFillTheSideListAsTheWalkFromItsStartDoes)
{
    SaveSource("source.ziv", {{"A"}, {"B"}, {"C"}});
    // The side list before the load: a name for a waiting frame, "-" for an
    // empty entry.
    const std::vector<std::vector<std::string>> layouts = {
        {},
        {"X"},
        {"-"},
        {"-", "-", "-", "-"},
        {"X", "-", "Y", "-"},
        {"-", "X", "Y"},
        {"X", "Y", "-"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::PrintToString(layout));
        MakeTarget({{"T1"}});
        auto& side = Movie().m_AltKeyFrames;
        std::vector<std::string> expected = layout;
        for (const std::string& name : layout) {
            CKeyFrame* pFrame = nullptr;
            if (name != "-") {
                pFrame = new CKeyFrame;
                pFrame->InitHistory();
                pFrame->SetName(name.c_str());
            }
            side.Add(pFrame);
        }
        // The walk: for each loaded frame, the first empty entry from the
        // start of the list, else a new one at its end.
        for (const char* loaded : {"F0", "F1", "F2"}) {
            const auto empty = std::find(expected.begin(), expected.end(), "-");
            if (empty != expected.end())
                *empty = loaded;
            else
                expected.push_back(loaded);
        }
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 0, 0, 0, 0), 1);
        std::vector<std::string> names;
        for (int i = 0; i < Movie().GetAltKeyFrameCount(); ++i) {
            const CKeyFrame* pFrame = Movie().GetAltKeyFrame(i);
            names.push_back(pFrame ? pFrame->GetUserName().str() : "-");
        }
        EXPECT_EQ(names, expected);
    }
}

// A loaded sound that names a file the movie already uses is merged into
// the movie's own once its frame is in the timeline: the next load leaves
// the timeline playing the movie's sound, with no second sound for it.
TEST_F(MovieInsertTest, LoadedSoundOfAFileAlreadyUsedIsMergedAtTheNextLoad)
{
    WriteBytes(Path("beat.wav"), "data");
    const CString file = Path("beat.wav").c_str();
    {
        TestDocument source;
        auto* pSound = new CWavSound(file);
        source.doc->AddSound(pSound);
        source.doc->GetKeyFrame(0)->AddSound(pSound);
        source.doc->m_bSaveCompressed = FALSE;
        ASSERT_EQ(source.doc->OnSave(Path("source.ziv").c_str(), 0), 1);
    }
    MakeTarget({{"T1"}});
    auto* pOwn = new CWavSound(file);
    Doc().AddSound(pOwn);
    Doc().GetKeyFrame(0)->AddSound(pOwn);
    ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 1, 0), 1);
    EXPECT_EQ(Movie().GetSoundCount(), 2);
    Doc().InsertMovieFrames(0);
    ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 1, 0), 1);
    ASSERT_EQ(Movie().GetKeyFrameCount(), 2);
    ASSERT_EQ(Movie().GetKeyFrame(1)->GetSoundCount(), 1);
    EXPECT_EQ(Movie().GetKeyFrame(1)->GetSound(0), pOwn);
    // The movie's sound and the one of the frame that waits now.
    EXPECT_EQ(Movie().GetSoundCount(), 2);
    EXPECT_EQ(pOwn->GetUseCount(), 2);
}

// Files that the loaded project names beside itself are found there, and
// the loaded assets keep them by absolute paths once this project's folder
// stands again.
TEST_F(MovieInsertTest, FilesBesideTheLoadedProjectKeepBeingFound)
{
    WriteBytes(Path("beat.wav"), "data");
    {
        TestDocument source;
        auto* pSound = new CWavSound(CString(Path("beat.wav").c_str()));
        source.doc->AddSound(pSound);
        source.doc->GetKeyFrame(0)->AddSound(pSound);
        source.doc->m_bSaveCompressed = FALSE;
        ASSERT_EQ(source.doc->OnSave(Path("source.ziv").c_str(), 0), 1);
    }
    // The save names the sound relative to the project's folder.
    const std::string text = ReadBytes(Path("source.ziv"));
    EXPECT_EQ(text.find(Path("beat.wav")), std::string::npos);
    EXPECT_NE(text.find("beat.wav"), std::string::npos);
    MakeTarget({{"T1"}});
    Doc().m_strProjectFolder = "/projects/mine/";
    ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 1, 0), 1);
    EXPECT_EQ(Doc().m_strProjectFolder, CString("/projects/mine/"));
    ASSERT_EQ(Movie().GetSoundCount(), 1);
    EXPECT_EQ(Movie().GetSound(0)->GetFileName(), CString(Path("beat.wav").c_str()));
    EXPECT_FALSE(Movie().GetSound(0)->IsMissing());
}

// A missing or damaged file is refused with the reader's message, and the
// movie, its side list, the library, the samples and the project folder are
// as they were: nothing read before the damage stays.
TEST_F(MovieInsertTest, MissingOrDamagedFileIsRefusedAndChangesNothing)
{
    SaveSource("waiting.ziv", {{"W"}});
    SaveSource("good.ziv", {{"A", "B"}, {"C"}}, RGB(255, 255, 255), true);
    const std::string good = ReadBytes(Path("good.ziv"));
    MakeTarget({{"T1"}, {"T2"}});
    ASSERT_EQ(Doc().ClearForInsert(Path("waiting.ziv").c_str(), 1, 0, 0, 0), 1);
    const std::string before = Saved("before.ziv");
    const int libSounds = Doc().GetLibSoundCount();
    const int samples = Doc().GetSolidSampleCount();

    struct Case { const char* from; const char* to; const char* message; };
    const Case cases[] = {
        {nullptr, nullptr, "Unable to open sFile in CZivDoc before expansion"},
        {"$gp$\r\n", "$gq$\r\n", "expected $gp$ in ShapeByFrame"},
        {"$end$\r\n", "", "File is corrupted. End tag was not reached."},
        {"$v$\r\n", "$w$\r\n", "Ziv file is compressed but compression format is unknown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Messages().Clear();
        Doc().m_strProjectFolder = "/projects/mine/";
        std::string path = Path("missing.ziv");
        if (c.from) {
            std::string text = good;
            const size_t at = text.rfind(c.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::strlen(c.from), c.to);
            path = Path("bad.ziv");
            WriteBytes(path, text);
        }
        EXPECT_EQ(Doc().ClearForInsert(path.c_str(), 0, 1, 1, 0), 0);
        bool shown = false;
        for (const auto& m : Messages().Messages())
            shown = shown || std::string(m.text.str()).rfind(c.message, 0) == 0;
        EXPECT_TRUE(shown) << Messages().Last();
        ASSERT_EQ(Movie().GetAltKeyFrameCount(), 1);
        EXPECT_EQ(ShapeNames(Movie().GetAltKeyFrame(0)), (std::vector<std::string>{"W"}));
        EXPECT_EQ(Movie().GetShapeParentCount(), 3);
        EXPECT_EQ(Doc().GetLibSoundCount(), libSounds);
        EXPECT_EQ(Doc().GetSolidSampleCount(), samples);
        EXPECT_EQ(Doc().m_strProjectFolder, CString("/projects/mine/"));
        EXPECT_EQ(Saved("after.ziv"), before);
    }
    // The good file brings its library sound and sample along.
    ASSERT_EQ(Doc().ClearForInsert(Path("good.ziv").c_str(), 1, 0, 1, 0), 1);
    EXPECT_EQ(Doc().GetLibSoundCount(), libSounds + 1);
    EXPECT_EQ(Doc().GetSolidSampleCount(), samples + 1);
}

// A file whose background contrasts strongly with the document's comes in
// with its body colours inverted, only when asked.
TEST_F(MovieInsertTest, ContrastingBackgroundInvertsTheLoadedColours)
{
    struct Case { COLORREF source; COLORREF target; BOOL bInvert; bool inverted; };
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 1, true},
        {RGB(255, 255, 255), RGB(0, 0, 0), 1, true},
        {RGB(200, 200, 200), RGB(255, 255, 255), 1, false},
        {RGB(0, 0, 0), RGB(255, 255, 255), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " into " << c.target << " invert " << c.bInvert);
        SaveSource("source.ziv", {{"A"}}, c.source);
        MakeTarget({{}});
        Doc().m_crBackground = c.target;
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, c.bInvert, 0, 0), 1);
        // AddOutline paints a rectangle in RGB(0, 200, 30).
        const COLORREF color = Movie().GetAltKeyFrame(0)->GetShape(0)->GetBodyColor();
        EXPECT_EQ(color, c.inverted ? RGB(255, 55, 225) : RGB(0, 200, 30));
        EXPECT_EQ(Doc().m_crBackground, c.target);
    }
}

// Placing the side frames after the last key frame: an empty new movie is
// replaced, a movie with content is extended; the scene grows with it.
TEST_F(MovieInsertTest, InsertedFramesFollowTheLastKeyFrame)
{
    SaveSource("source.ziv", {{"A"}, {"B"}, {"C"}});
    struct Case { std::vector<std::vector<const char*>> frames; std::vector<std::string> firsts; };
    const Case cases[] = {
        {{{}}, {"A", "B", "C"}},
        {{{"T1"}}, {"T1", "A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firsts.size());
        MakeTarget(c.frames);
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
        Movie().SetFramesChanged(0);
        Doc().InsertMovieFrames(0);
        EXPECT_EQ(Movie().GetAltKeyFrameCount(), 0);
        ASSERT_EQ(Movie().GetKeyFrameCount(), static_cast<int>(c.firsts.size()));
        for (int f = 0; f < Movie().GetKeyFrameCount(); ++f)
            EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(f)), std::vector<std::string>{c.firsts[f]});
        EXPECT_EQ(Doc().GetScene(0)->GetFrameCount(), static_cast<int>(c.firsts.size()));
        EXPECT_TRUE(Movie().GetFramesChanged());
        EXPECT_TRUE(Doc().IsModified());
    }
}

// Insertion into a clip's timeline moves the content to the clip's origin
// when asked; the main movie's content keeps its place. The main movie's
// scene keeps its count when a clip's timeline grows.
TEST_F(MovieInsertTest, ClipTimelineTakesTheContentAtItsOrigin)
{
    SaveSource("source.ziv", {{"A"}});
    struct Case { bool clip; BOOL bShift; float dx, dy; };
    const Case cases[] = {
        {true, 1, -304.5f, -203.0f},
        {true, 0, 0.0f, 0.0f},
        {false, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.clip << " shift " << c.bShift);
        MakeTarget({{}});
        auto* pClip = new CZivMovie;
        pClip->SetDocument(&Doc());
        pClip->m_bMainMovie = 0;
        // The holder deletes the clip when its last use goes.
        CZivMovieHolder holder(pClip);
        holder.AddRef();
        CCurrentMovieSaver saver(&Doc());
        if (c.clip)
            saver.SetMovie(&holder);
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
        const float x = Movie().GetAltKeyFrame(0)->GetShape(0)->GetX();
        const float y = Movie().GetAltKeyFrame(0)->GetShape(0)->GetY();
        Doc().InsertMovieFrames(c.bShift);
        ShapeByFrame* pPlaced = Movie().GetKeyFrame(Movie().GetKeyFrameCount() - 1)->GetShape(0);
        ASSERT_NE(pPlaced, nullptr);
        EXPECT_FLOAT_EQ(pPlaced->GetX(), x + c.dx);
        EXPECT_FLOAT_EQ(pPlaced->GetY(), y + c.dy);
        // The scenes count the main movie's frames, not the clip's.
        EXPECT_EQ(Doc().GetScene(0)->GetFrameCount(), 1);
        saver.Restore();
        holder.Release();
    }
}

// After a conversion the side frames go to the end of the clip's own
// timeline, moved so that the point given becomes the clip's origin (the
// main movie keeps their place); placed without buttons, a former button
// instance becomes a plain object.
TEST_F(MovieInsertTest, ConvertedFramesFollowTheClipTimelineFromThePointGiven)
{
    SaveSource("source.ziv", {{"A"}, {"B"}});
    struct Case { bool clip; bool withoutButtons; float dx, dy; bool button; };
    const Case cases[] = {
        {true, false, -100.0f, -50.0f, true},
        {true, true, -100.0f, -50.0f, false},
        {false, true, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.clip << " without buttons " << c.withoutButtons);
        MakeTarget({{}});
        auto* pClip = new CZivMovie;
        pClip->SetDocument(&Doc());
        pClip->m_bMainMovie = 0;
        pClip->AppendNewKeyFrame();
        CZivMovieHolder holder(pClip);
        holder.AddRef();
        CCurrentMovieSaver saver(&Doc());
        if (c.clip)
            saver.SetMovie(&holder);
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
        ShapeByFrame* pLoaded = Movie().GetAltKeyFrame(0)->GetShape(0);
        pLoaded->SetIsButton(1);
        const float x = pLoaded->GetX();
        const float y = pLoaded->GetY();
        Movie().SetFramesChanged(0);
        if (c.withoutButtons)
            Movie().PlaceFramesWithoutButtons(100.0f, 50.0f);
        else
            Movie().PlaceConvertedFrames(100.0f, 50.0f);
        EXPECT_EQ(Movie().GetAltKeyFrameCount(), 0);
        // The empty first frame of the new timeline is replaced.
        ASSERT_EQ(Movie().GetKeyFrameCount(), 2);
        EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(1)), std::vector<std::string>{"B"});
        ShapeByFrame* pPlaced = Movie().GetKeyFrame(0)->GetShape(0);
        ASSERT_EQ(pPlaced, pLoaded);
        EXPECT_FLOAT_EQ(pPlaced->GetX(), x + c.dx);
        EXPECT_FLOAT_EQ(pPlaced->GetY(), y + c.dy);
        EXPECT_EQ(pPlaced->GetParentShape()->IsBt() != 0, c.button);
        EXPECT_TRUE(Movie().GetFramesChanged());
        saver.Restore();
        holder.Release();
    }
}

// Insertion at the selected frames 1 to 3 of three frames with two side
// frames: frames 1 and 2 get the side content beside their own, a new empty
// frame 3 follows; every shown frame's new version belongs to one edit, so
// undoing that edit gives each frame its former content.
TEST_F(MovieInsertTest, InsertionAtTheSelectionIsOneEditAcrossTheFrames)
{
    SaveSource("source.ziv", {{"A"}, {"B"}});
    MakeTarget({{"T0"}, {"T1"}, {"T2"}});
    ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
    Movie().GetAltKeyFrame(1)->SetTweenCount(17);
    Movie().InsertMovieFramesAtSelection(1, 3, "Inserted Movie", 0);
    EXPECT_EQ(Movie().GetAltKeyFrameCount(), 0);
    ASSERT_EQ(Movie().GetKeyFrameCount(), 4);
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(0)), (std::vector<std::string>{"T0"}));
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(1)), (std::vector<std::string>{"T1", "A"}));
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(2)), (std::vector<std::string>{"T2", "B"}));
    EXPECT_EQ(Movie().GetKeyFrame(2)->GetTweenCount(&Doc()), 17);
    EXPECT_EQ(Movie().GetKeyFrame(2)->GetUserName(), CString("F1"));
    EXPECT_TRUE(ShapeNames(Movie().GetKeyFrame(3)).empty());
    EXPECT_EQ(Doc().GetScene(0)->GetFrameCount(), 4);
    const int edit = Movie().GetKeyFrame(0)->GetModEditNumber();
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(Movie().GetKeyFrame(f)->GetModGlobal());
        EXPECT_EQ(Movie().GetKeyFrame(f)->GetModEditNumber(), edit);
    }
    for (int f = 0; f < 3; ++f)
        Movie().GetKeyFrame(f)->UndoEdit(edit);
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(1)), (std::vector<std::string>{"T1"}));
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(2)), (std::vector<std::string>{"T2"}));
}

// The first side frame's shapes go into one key frame, moved back by the
// point; an index past the end means the last frame; without side frames
// nothing changes.
TEST_F(MovieInsertTest, FirstSideFrameShapesGoIntoOneKeyFrame)
{
    SaveSource("source.ziv", {{"A", "B"}, {"C"}});
    MakeTarget({{"T0"}, {"T1"}});
    Movie().PlaceFirstSideFrameShapes(1.0f, 2.0f, 0);
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(0)), (std::vector<std::string>{"T0"}));
    ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
    const float x = Movie().GetAltKeyFrame(0)->GetShape(1)->GetX();
    Movie().PlaceFirstSideFrameShapes(10.0f, 20.0f, 99);
    EXPECT_EQ(Movie().GetAltKeyFrameCount(), 0);
    EXPECT_EQ(ShapeNames(Movie().GetKeyFrame(0)), (std::vector<std::string>{"T0"}));
    ASSERT_EQ(ShapeNames(Movie().GetKeyFrame(1)), (std::vector<std::string>{"T1", "A", "B"}));
    EXPECT_FLOAT_EQ(Movie().GetKeyFrame(1)->GetShape(2)->GetX(), x - 10.0f);
}

// The colour samples: the distinct body colours and transparencies of the
// loaded shapes in the first free slots (twelve at most); a new colour for a
// slot follows the slot's current colour; the initial colours map to the
// current ones again on demand.
TEST_F(MovieInsertTest, SamplesRecolourTheLoadedShapes)
{
    MakeTarget({{}});
    auto* pSide = new CKeyFrame;
    pSide->InitHistory();
    Movie().AddAltKeyFrame(pSide);
    std::vector<ShapeByFrame*> shapes;
    // Thirteen colours, the first one met again at the end.
    for (int i = 0; i < 14; ++i) {
        auto* pDef = new NSidedShape(CString(std::to_string(i).c_str()), TRUE);
        Doc().AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, i == 13 ? RGB(0, 0, 0) : RGB(i * 10, 0, 0), 1, RGB(0, 0, 0), TRUE);
        pShape->SetBodyTransparency(5);
        pSide->AddShape(pShape);
        shapes.push_back(pShape);
    }
    Doc().ClearTemplateSlots();
    Doc().ResetTemplateShapes();
    const auto& slots = Doc().m_TemplateSlots;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i][0], 1);
        EXPECT_EQ(slots[i][3], static_cast<int>(RGB(i * 10, 0, 0)));
        EXPECT_EQ(slots[i][4], slots[i][3]);
        EXPECT_EQ(slots[i][1], 5);
    }
    // Slot 2 twice in a row: red then blue reaches the shapes that were red.
    Doc().SetTemplateSlot(2, RGB(255, 0, 0), 9);
    Doc().SetTemplateSlot(2, RGB(0, 0, 255), 7);
    EXPECT_EQ(shapes[2]->GetBodyColor(), RGB(0, 0, 255));
    EXPECT_EQ(shapes[2]->GetBodyTransparency(), 7);
    EXPECT_EQ(shapes[3]->GetBodyColor(), RGB(30, 0, 0));
    EXPECT_EQ(slots[2][4], static_cast<int>(RGB(20, 0, 0)));
    // A shape back at the initial colour takes the slot's current one.
    shapes[2]->SetBodyColor(RGB(20, 0, 0));
    shapes[2]->SetBodyTransparency(5);
    Movie().ApplySampleToShapes(2);
    EXPECT_EQ(shapes[2]->GetBodyColor(), RGB(0, 0, 255));
    EXPECT_EQ(shapes[2]->GetBodyTransparency(), 7);
}

// The deep copy of one object brings a new definition and leaves the object
// clipboard and the side list empty of it; an index past the clipboard's
// end gives none.
TEST_F(MovieInsertTest, DeepCopyOfAnObjectHasItsOwnDefinition)
{
    MakeTarget({{"T0", "T1"}});
    ShapeByFrame* pOriginal = Movie().GetKeyFrame(0)->GetShape(1);
    ShapeByFrame* pHeld = Movie().GetKeyFrame(0)->GetShape(0)->CloneFrame();
    Movie().AddCopiedShape(pHeld);
    EXPECT_EQ(Movie().CopyWorkShapeThroughTempFile(1), nullptr);
    ShapeByFrame* pCopy = Movie().CopyShapeThroughTempFile(pOriginal);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy->GetParentShape(), pOriginal->GetParentShape());
    EXPECT_EQ(NameOf(pCopy->GetParentShape()), CString("T1"));
    EXPECT_FLOAT_EQ(pCopy->GetX(), pOriginal->GetX());
    EXPECT_GE(Movie().FindShapeParent(pCopy->GetParentShape()), 2);
    EXPECT_EQ(Movie().GetAltKeyFrameCount(), 0);
    ASSERT_EQ(Movie().GetWorkShapeCount(), 1);
    EXPECT_EQ(Movie().GetWorkShape(0), pHeld);
    EXPECT_TRUE(Movie().GetKeyFrame(0)->AddShape(pCopy));
}

// The side frames placed after the last key frame take the entries the walk
// from the start of the key frame list gives each of them in turn: the empty
// ones in order, then the end; empty side entries are passed over.
TEST_F(MovieInsertTest, InsertedFramesFillTheKeyFramesAsTheWalkFromTheirStartDoes)
{
    SaveSource("source.ziv", {{"A"}, {"B"}, {"C"}});
    // The key frames and the side frames before the insert: a name for a
    // frame, "-" for an empty entry; the side names are those of the source.
    struct Case { std::vector<std::string> frames, side; };
    const std::vector<Case> cases = {
        {{"T0"}, {"F0", "F1", "F2"}},
        {{"-"}, {"F0", "F1", "F2"}},
        {{"T0", "-"}, {"F0", "-", "F1", "F2"}},
        {{"-", "T0", "-", "-"}, {"F0", "F1", "F2"}},
        {{"T0", "-", "T1", "-", "T2"}, {"-", "F0", "F1", "-", "F2", "-"}},
        {{"-", "-", "-", "-", "-", "T0"}, {"F0", "F1", "F2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.frames) + " " + testing::PrintToString(c.side));
        MakeTarget({{"T"}});
        ASSERT_EQ(Doc().ClearForInsert(Path("source.ziv").c_str(), 1, 0, 0, 0), 1);
        auto& frames = Movie().m_KeyFrames;
        CKeyFrame* pFirst = frames[0];
        frames.RemoveAll();
        for (const std::string& name : c.frames) {
            CKeyFrame* pFrame = nullptr;
            if (name != "-") {
                pFrame = pFirst ? pFirst : new CKeyFrame;
                if (!pFirst)
                    pFrame->InitHistory();
                pFirst = nullptr;
                pFrame->SetName(name.c_str());
            }
            frames.Add(pFrame);
        }
        delete pFirst;
        auto& side = Movie().m_AltKeyFrames;
        std::vector<CKeyFrame*> loaded;
        for (int i = 0; i < side.GetSize(); ++i)
            loaded.push_back(side[i]);
        ASSERT_EQ(loaded.size(), 3u);
        side.RemoveAll();
        size_t next = 0;
        for (const std::string& name : c.side)
            side.Add(name == "-" ? nullptr : loaded[next++]);
        // The walk: for each side frame, the first empty entry from the
        // start of the key frames, else a new one at their end.
        std::vector<std::string> expected = c.frames;
        for (const std::string& name : c.side) {
            if (name == "-")
                continue;
            const auto empty = std::find(expected.begin(), expected.end(), "-");
            if (empty != expected.end())
                *empty = name;
            else
                expected.push_back(name);
        }
        Doc().InsertMovieFrames(0);
        std::vector<std::string> names;
        for (int i = 0; i < Movie().GetKeyFrameCount(); ++i) {
            const CKeyFrame* pFrame = Movie().GetKeyFrame(i);
            names.push_back(pFrame ? pFrame->GetUserName().str() : "-");
        }
        EXPECT_EQ(names, expected);
        EXPECT_EQ(Movie().GetAltKeyFrameCount(), 0);
    }
}

} // namespace
