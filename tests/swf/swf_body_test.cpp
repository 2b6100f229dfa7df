// The frame loop of the ActionScript 1/2 export around the objects: the
// background image, the stream blocks and clip initialisation of the first
// frame, the ending of a one-frame movie behind a preloader, and the check of
// go-to frames that runs before every export. Files are read back with the
// independent reader.
#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/Preloader.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/Dib.h"
#include "support/MessageLog.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "export_hooks_kept.h"
#include "export_document.h"
#include "swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using swftest::ReaderResult;

namespace {

// A go-to-frame action, in its frame or its button form.
class GoToAction : public CAction
{
public:
    GoToAction(BOOL bButton, int target) : m_bButton(bButton), m_nTarget(target) {}
    CAction* Clone() const override { return new GoToAction(m_bButton, m_nTarget); }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    BOOL IsGoTo() const override { return !m_bButton; }
    BOOL IsButtonGoToFrame() const override { return m_bButton; }
    int GetGoToFrame() const override { return m_nTarget; }
    void ResetGoToFrame() override { m_nTarget = 0; }

private:
    BOOL m_bButton;
    int m_nTarget;
};

// A definition that carries button actions and may hold a clip's timeline.
class ActingShape : public NSidedShape
{
public:
    explicit ActingShape(const char* name) : NSidedShape(name, 1) {}
    ~ActingShape() override
    {
        for (CAction* pAction : m_actions)
            delete pAction;
    }
    int GetActionCount() const override { return static_cast<int>(m_actions.size()); }
    CAction* GetAction(int index) const override { return m_actions[index]; }
    CZivMovie* GetClipMovie() const override { return m_pClip; }

    std::vector<CAction*> m_actions;
    CZivMovie* m_pClip = nullptr;
};

// An effect of one kind: "fadeout", "fadein", "shrink", "zoomout",
// "rotate-end" (a rotation over the final frames) or "rotate-start".
class KindEffect : public CEffect
{
public:
    explicit KindEffect(std::string kind) : m_kind(std::move(kind)) {}
    BOOL IsFadeOut() const override { return m_kind == "fadeout"; }
    BOOL IsFadeIn() const override { return m_kind == "fadein"; }
    BOOL IsShrink() const override { return m_kind == "shrink"; }
    BOOL IsZoomOut() const override { return m_kind == "zoomout"; }
    BOOL IsRotate() const override { return m_kind.rfind("rotate", 0) == 0; }
    BOOL IsSpinRotate() const override { return IsRotate(); }
    BOOL RunsAtEnd() const override { return m_kind == "rotate-end" || !IsRotate(); }
    BOOL RunsAtStart() const override { return m_kind == "rotate-start"; }

private:
    std::string m_kind;
};

class BodyTest : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;

    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = swftest::NewEmptyExportDocument();
        ASSERT_NE(doc, nullptr);
        doc->m_nSwfVersion = 8;
        movie = doc->GetMainMovie();
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        QxSetDocument(nullptr);
    }

    void MakeKeyFrames(const std::vector<int>& tweens, CZivMovie* pMovie = nullptr)
    {
        CZivMovie* target = pMovie ? pMovie : movie;
        for (int t : tweens) {
            target->AppendNewKeyFrame();
            target->GetKeyFrame(target->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
    }
    // A still 100 x 50 rectangle at (40, 30) in every key frame.
    void AddStillRect()
    {
        auto* pParent = new NSidedShape("box", 1);
        movie->AddShapeParent(pParent);
        for (int k = 0; k < movie->GetKeyFrameCount(); ++k) {
            auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            pShape->AddLineVertex(0, 0, 0);
            pShape->AddLineVertex(100, 0, 0);
            pShape->AddLineVertex(100, 50, 0);
            pShape->AddLineVertex(0, 50, 0);
            pShape->SetXTranslate(40);
            pShape->SetYTranslate(30);
            movie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    // A background image of the size at the offset.
    void SetBackground(int width, int height, int left, int top)
    {
        doc->m_pBackgroundBitmap = std::make_unique<CDibSection>();
        ASSERT_TRUE(doc->m_pBackgroundBitmap->Create(width, height));
        std::fill(doc->m_pBackgroundBitmap->GetBits(), doc->m_pBackgroundBitmap->GetBits() + width * height,
                  0x00336699u);
        doc->m_bBackgroundBitmapSet = 1;
        doc->m_BackgroundImageSize = SIZE{width, height};
        doc->m_BackgroundImageOffset = POINT{left, top};
    }
    ReaderResult Export(BOOL bExpectSuccess = TRUE)
    {
        path = scratch.File("movie.swf");
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), bExpectSuccess);
        return swftest::ReadWithIndependentReader(path);
    }
    static std::vector<std::string> Tags(const ReaderResult& read)
    {
        std::vector<std::string> names;
        if (read.status != 0)
            return names;
        const int count = std::stoi(read.Get("tags"));
        for (int i = 0; i < count; ++i) {
            std::string name = read.Get("tag[" + std::to_string(i) + "]");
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

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
};

// The background image lies at depth 1 in the first frame, a bitmap-filled
// rectangle at the image's offset, and lifts every object one depth up; the
// objects' ids come after the background's two.
TEST_F(BodyTest, BackgroundImageBehindTheObjects)
{
    struct Case { BOOL bBackground; int left, top; const char* objectDepth; const char* objectId; };
    const Case cases[] = {
        {FALSE, 0, 0, "1", "1"},
        {TRUE, 3, 4, "2", "3"},
        {TRUE, -10, 0, "2", "3"},
    };
    for (const Case& c : cases) {
        SetUp();
        MakeKeyFrames({2, 0});
        AddStillRect();
        if (c.bBackground)
            SetBackground(10, 5, c.left, c.top);
        const ReaderResult read = Export();
        ASSERT_EQ(read.status, 0) << c.left;
        const auto tags = Tags(read);
        const size_t object = Find(tags, "DefineShape3");
        ASSERT_LT(object, tags.size());
        const size_t objectPlace = Find(tags, "PlaceObject2", object);
        ASSERT_LT(objectPlace, tags.size());
        EXPECT_EQ(Field(read, objectPlace, "Depth"), c.objectDepth) << c.left;
        EXPECT_EQ(Field(read, objectPlace, "CharacterId"), c.objectId) << c.left;
        EXPECT_EQ(Count(tags, "DefineBitsJPEG2"), c.bBackground ? 1 : 0);
        EXPECT_EQ(Count(tags, "DefineShape"), c.bBackground ? 1 : 0);
        if (!c.bBackground)
            continue;
        const size_t bitmap = Find(tags, "DefineBitsJPEG2");
        const size_t rect = Find(tags, "DefineShape");
        const size_t place = Find(tags, "PlaceObject2", rect);
        // Bitmap, rectangle and its placement come before the objects of the frame.
        ASSERT_LT(bitmap, rect);
        ASSERT_LT(place, object);
        EXPECT_EQ(Field(read, bitmap, "CharacterID"), "1");
        // The reader parsed the JPEG stream from its start to its end marker.
        EXPECT_EQ(read.Get("tag[" + std::to_string(bitmap) + "]"), "DefineBitsJPEG2/DefineBitsJPEG2");
        EXPECT_EQ(Field(read, rect, "ShapeId"), "2");
        // Bounds with 50 twips of margin: x min, x max, y min, y max (the
        // reader gives these fields unsigned, so only where they are positive).
        if (c.left * 20 - 50 >= 0 && c.top * 20 - 50 >= 0) {
            EXPECT_EQ(Field(read, rect, "ShapeBounds[0]"), std::to_string(c.left * 20 - 50));
            EXPECT_EQ(Field(read, rect, "ShapeBounds[1]"), std::to_string((c.left + 10) * 20 + 50));
            EXPECT_EQ(Field(read, rect, "ShapeBounds[2]"), std::to_string(c.top * 20 - 50));
            EXPECT_EQ(Field(read, rect, "ShapeBounds[3]"), std::to_string((c.top + 5) * 20 + 50));
        }
        // A clipped bitmap fill, one pixel to 20 twips (16.16), from the corner.
        const std::string fill = "Shapes.FillStyles.FillStyles[0].";
        EXPECT_EQ(Field(read, rect, fill + "FillStyleType"), "65");
        EXPECT_EQ(Field(read, rect, fill + "BitmapId"), "1");
        EXPECT_EQ(Field(read, rect, fill + "BitmapMatrix.ScaleX"), "1310720");
        EXPECT_EQ(Field(read, rect, fill + "BitmapMatrix.ScaleY"), "1310720");
        if (c.left >= 0 && c.top >= 0) {
            EXPECT_EQ(Field(read, rect, fill + "BitmapMatrix.TranslateX"), std::to_string(c.left * 20));
            EXPECT_EQ(Field(read, rect, fill + "BitmapMatrix.TranslateY"), std::to_string(c.top * 20));
        }
        // The outline starts at the corner and goes right, down, left and up.
        const std::string records = "Shapes.ShapeRecords";
        EXPECT_EQ(Field(read, rect, records + ".count"), "5");
        EXPECT_EQ(Field(read, rect, records + "[0].MoveDeltaX"), std::to_string(c.left * 20));
        EXPECT_EQ(Field(read, rect, records + "[0].MoveDeltaY"), std::to_string(c.top * 20));
        EXPECT_EQ(Field(read, rect, records + "[1].DeltaX"), "200");
        EXPECT_EQ(Field(read, rect, records + "[2].DeltaY"), "100");
        EXPECT_EQ(Field(read, rect, records + "[3].DeltaX"), "-200");
        EXPECT_EQ(Field(read, rect, records + "[4].DeltaY"), "-100");
        EXPECT_EQ(Field(read, place, "Depth"), "1");
        EXPECT_EQ(Field(read, place, "CharacterId"), "2");
        EXPECT_EQ(Field(read, place, "ColorTransform.RedAddTerm"), "0");
        EXPECT_EQ(Field(read, place, "ColorTransform.AlphaAddTerm"), "0");
    }
}

// A background bitmap that cannot be defined stops the export with its
// message and leaves no file behind.
TEST_F(BodyTest, FailedBackgroundBitmapStopsTheExport)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    MakeKeyFrames({0});
    AddStillRect();
    SetBackground(4, 4, 0, 0);
    QxExport().defineBackgroundBitmap = [](CZivProject&, CExportSwf0&, int) { return FALSE; };
    Export(FALSE);
    ASSERT_GE(qxtest::Messages().Count(), 1u);
    EXPECT_STREQ(static_cast<LPCTSTR>(qxtest::Messages().Last()), "Problem writing to file. SWF file was not created.");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
}

// Stream blocks come at the start of every frame; the clip initialisation
// once, after the first frame's placements and before its ShowFrame.
TEST_F(BodyTest, StreamBlocksAndClipInitialisationInTheFrameLoop)
{
    MakeKeyFrames({3, 1, 0});
    AddStillRect();
    int blocks = 0, inits = 0;
    QxExport().writeStreamSoundBlocks = [&](CExportSwf0& writer) {
        ++blocks;
        writer.WriteFrameLabel("blocks");
    };
    QxExport().writeClipInitActions = [&](CZivProject&, CExportSwf0& writer) {
        ++inits;
        writer.WriteFrameLabel("init");
        return TRUE;
    };
    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    // (3 + 1) + (1 + 1) + 1 frames.
    EXPECT_EQ(blocks, 7);
    EXPECT_EQ(Count(tags, "ShowFrame"), 7);
    EXPECT_EQ(inits, 1);
    std::vector<std::string> labels;
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == "FrameLabel")
            labels.push_back(Field(read, i, "Name"));
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels[0], "blocks");
    EXPECT_EQ(labels[1], "init");
    // The initialisation follows the first placement and precedes the first ShowFrame.
    size_t init = 0;
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == "FrameLabel" && Field(read, i, "Name") == "init")
            init = i;
    EXPECT_LT(Find(tags, "PlaceObject2"), init);
    EXPECT_LT(init, Find(tags, "ShowFrame"));
    // Every frame starts with its blocks: a label right after each ShowFrame but the last.
    for (size_t i = 0; i + 2 < tags.size(); ++i) {
        if (tags[i] == "ShowFrame") {
            EXPECT_EQ(tags[i + 1], "FrameLabel") << i;
        }
    }
}

// A failed clip initialisation stops the export.
TEST_F(BodyTest, FailedClipInitialisationStopsTheExport)
{
    MakeKeyFrames({0});
    AddStillRect();
    QxExport().writeClipInitActions = [](CZivProject&, CExportSwf0&) { return FALSE; };
    Export(FALSE);
    EXPECT_STREQ(static_cast<LPCTSTR>(qxtest::Messages().Last()), "SWF file was not created.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A one-key-frame movie behind a preloader ends with ShowFrame, a Stop
// action and another ShowFrame, and the header counts every frame written;
// a longer movie, or a preloader that wrote no frames, gets no such ending.
TEST_F(BodyTest, OneFrameMovieBehindAPreloaderStops)
{
    struct Case { int keyFrames; int preloaderFrames; int stops; int frames; };
    const Case cases[] = {
        {1, 2, 1, 1 + 2 + 2},
        {2, 2, 0, 2 + 2},
        {1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        MakeKeyFrames(std::vector<int>(c.keyFrames, 0));
        AddStillRect();
        doc->m_bHasPreloader = 1;
        doc->SetPreloader(new CPreloaderEffect);
        QxExport().writePreloader = [&](CZivProject&, CExportSwf0& writer, const CPreloaderEffect&, int*, int) {
            for (int k = 0; k < c.preloaderFrames; ++k)
                writer.WriteShowFrame();
            return c.preloaderFrames;
        };
        const ReaderResult read = Export();
        ASSERT_EQ(read.status, 0) << c.keyFrames;
        const auto tags = Tags(read);
        EXPECT_EQ(read.Get("header.FrameCount"), std::to_string(c.frames)) << c.keyFrames;
        EXPECT_EQ(Count(tags, "ShowFrame"), c.frames) << c.keyFrames;
        EXPECT_EQ(Count(tags, "DoAction"), c.stops) << c.keyFrames;
        if (c.stops) {
            const size_t action = Find(tags, "DoAction");
            ASSERT_GE(tags.size(), action + 2);
            EXPECT_EQ(tags[action - 1], "ShowFrame");
            EXPECT_EQ(tags[action + 1], "ShowFrame");
            // Nothing but the end of the file follows.
            EXPECT_EQ(Count(std::vector<std::string>(tags.begin() + action + 2, tags.end()), "ShowFrame"), 0);
            EXPECT_EQ(Field(read, action, "Actions[0].ActionName"), "ActionStop");
        }
    }
}

// Go-to frames beyond the key frames of their timeline go back to the first
// frame before the export, one message each; valid ones stay.
TEST_F(BodyTest, GoToFramesBeyondTheTimelineAreReset)
{
    struct Case { const char* where; int target; int after; const char* tail; };
    const Case cases[] = {
        {"frame", 2, 2, nullptr},
        {"frame", 3, 0, "frame 2 (Main movie)"},
        {"button", 7, 0, "\r\n\r\nButton knob (Main movie)"},
        {"button", 1, 1, nullptr},
        {"clip", 4, 0, "frame 1 (inner)"},
        {"clip", 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        MakeKeyFrames({0, 0, 0});
        auto* pKnob = new ActingShape("knob");
        movie->AddShapeParent(pKnob);
        CZivMovie clip;
        clip.SetDocument(doc.get());
        MakeKeyFrames({0, 0}, &clip);
        auto* pAction = new GoToAction(std::string(c.where) == "button", c.target);
        if (std::string(c.where) == "frame") {
            movie->GetKeyFrame(1)->AddAction(pAction);
        } else if (std::string(c.where) == "button") {
            pKnob->m_actions.push_back(pAction);
        } else {
            auto* pInner = new ActingShape("inner");
            pInner->m_pClip = &clip;
            movie->AddShapeParent(pInner);
            clip.GetKeyFrame(0)->AddAction(pAction);
        }
        CStringArray list;
        doc->CheckGotoFrames(movie, "Main movie", list);
        EXPECT_EQ(pAction->GetGoToFrame(), c.after) << c.where << c.target;
        if (!c.tail) {
            EXPECT_EQ(list.GetSize(), 0) << c.where << c.target;
            EXPECT_EQ(qxtest::Messages().Count(), 0u);
        } else {
            ASSERT_EQ(list.GetSize(), 1) << c.where << c.target;
            ASSERT_EQ(qxtest::Messages().Count(), 1u);
            const std::string text(static_cast<LPCTSTR>(list[0]));
            const std::string tail(c.tail);
            EXPECT_EQ(text.substr(0, 43), "The go-to frame associated with the followi");
            ASSERT_GE(text.size(), tail.size());
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
            EXPECT_EQ(std::string(static_cast<LPCTSTR>(qxtest::Messages().Last())), text);
        }
        if (std::string(c.where) == "clip") {
            while (clip.GetKeyFrameCount() > 0) {
                CKeyFrame* pFrame = clip.GetKeyFrame(0);
                clip.RemoveKeyFrame(pFrame);
                delete pFrame;   // the clip no longer owns it
            }
        }
    }
}

// Two go-to frames past the end are both reset in one check, one message
// each, and the export runs the check: afterwards the file is written.
TEST_F(BodyTest, ExportResetsEveryInvalidGoToFrame)
{
    MakeKeyFrames({0, 0});
    AddStillRect();
    auto* pFirst = new GoToAction(FALSE, 5);
    auto* pSecond = new GoToAction(FALSE, 2);
    movie->GetKeyFrame(0)->AddAction(pFirst);
    movie->GetKeyFrame(1)->AddAction(pSecond);
    const ReaderResult read = Export();
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(pFirst->GetGoToFrame(), 0);
    EXPECT_EQ(pSecond->GetGoToFrame(), 0);
    int shown = 0;
    for (const auto& message : qxtest::Messages().Messages())
        if (std::string(static_cast<LPCTSTR>(message.text)).find("go-to frame") != std::string::npos)
            ++shown;
    EXPECT_EQ(shown, 2);
}

// The occurrence counts that the effects measure their progress from: the
// closing effects count the key frames holding the object before anything is
// written; every effect-carrying object then numbers its appearances.
TEST_F(BodyTest, OccurrenceNumbering)
{
    struct Case { const char* kind; int closingCount; int effectCount; int numberInThirdFrame; };
    const Case cases[] = {
        {"fadeout", 3, 3, 1},
        {"shrink", 3, 3, 1},
        {"zoomout", 3, 3, 1},
        {"rotate-end", 3, 3, 1},
        {"fadein", 0, 3, 1},
        {"rotate-start", 3, 3, 1},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Key frames 0, 2 and 3 of four hold the object.
        MakeKeyFrames({0, 0, 0, 0});
        auto* pParent = new NSidedShape("box", 1);
        movie->AddShapeParent(pParent);
        std::vector<ShapeByFrame*> shapes;
        for (int k : {0, 2, 3}) {
            auto* pShape = new NSidedByFrame(pParent, RGB(0, 0, 0), 1, RGB(0, 0, 0), 1);
            pShape->AddLineVertex(0, 0, 0);
            pShape->AddLineVertex(10, 0, 0);
            pShape->AddLineVertex(10, 10, 0);
            movie->GetKeyFrame(k)->AddShape(pShape);
            shapes.push_back(pShape);
        }
        const std::string kind(c.kind);
        if (kind.rfind("rotate", 0) == 0)
            pParent->AddSpinRotate(new KindEffect(kind));
        else if (!kind.empty())
            pParent->AddTransition(new KindEffect(kind));
        pParent->m_nTweenCount = 9;
        movie->CountTransitionAppearances(0);
        EXPECT_EQ(pParent->m_nTweenCount, c.closingCount) << c.kind;
        movie->NumberEffectInstances(2, 0);
        EXPECT_EQ(pParent->m_nTweenCount, c.effectCount) << c.kind;
        EXPECT_EQ(shapes[1]->GetOccurrence(), c.numberInThirdFrame) << c.kind;
        movie->NumberEffectInstances(3, 0);
        EXPECT_EQ(shapes[2]->GetOccurrence(), c.effectCount ? 2 : 0) << c.kind;
        // The second list is empty: nothing holds the object there.
        movie->CountTransitionAppearances(1);
        EXPECT_EQ(pParent->m_nTweenCount, 0) << c.kind;
    }
}

// A mask lies below the objects it masks and clips up to the highest of
// them, at a depth none of them takes; the objects below and above keep
// depths of their own.
TEST_F(BodyTest, AMaskLiesBelowTheObjectsItMasks)
{
    MakeKeyFrames({0});
    // Below the mask's reach, two it masks, the mask, one above it.
    std::vector<CShapeParent*> parents;
    for (const char* name : {"below", "first", "second", "mask", "above"}) {
        auto* pParent = new NSidedShape(name, 1);
        pParent->SetLevel(static_cast<int>(parents.size()));
        movie->AddShapeParent(pParent);
        auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (const auto& [x, y] : {std::pair{0, 0}, {50, 0}, {50, 50}})
            pShape->AddLineVertex(static_cast<float>(x + 10 * parents.size()), static_cast<float>(y), 0);
        pShape->SetFilled();
        movie->GetKeyFrame(0)->AddShape(pShape);
        parents.push_back(pParent);
    }
    parents[3]->SetIsMask(1);
    parents[3]->SetMaskDepth(2);
    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const std::vector<std::string> tags = Tags(read);
    std::vector<int> depths;
    int clipDepth = -1;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] != "PlaceObject2")
            continue;
        depths.push_back(std::stoi(Field(read, i, "Depth")));
        if (Field(read, i, "ClipDepth") != "<none>")
            clipDepth = std::stoi(Field(read, i, "ClipDepth"));
    }
    ASSERT_EQ(depths.size(), 5u);
    const int below = depths[0], first = depths[1], second = depths[2], mask = depths[3], above = depths[4];
    EXPECT_LT(below, mask);
    EXPECT_LT(mask, first);
    EXPECT_LT(first, second);
    EXPECT_EQ(clipDepth, second);
    EXPECT_GT(above, second);
}

} // namespace
