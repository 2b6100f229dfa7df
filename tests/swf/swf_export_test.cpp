// The SWF export of whole movies on the ActionScript 1/2 road: movies built
// in code are exported through the document's entry and read back with the
// independent reader.
#include "app/RemovedCodeDlg.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "media/SwfSound.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "support/ClipboardText.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "support/Timing.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "export_hooks_kept.h"
#include "export_document.h"
#include "swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using swftest::ReaderResult;

namespace {

class HtmlOnlyScript : public CMotionScriptEffect
{
public:
    BOOL IsHtml5Only() const override { return 1; }
    void GetScriptName(CString& name) const override { name = "wobble"; }
};

// A symbol that moves horizontally over its key frame.
class SymbolTween : public CExportTween
{
public:
    SymbolTween(CShapeParent* pParent, int tweens, double x0, double x1)
        : CExportTween(pParent, tweens), m_x0(x0), m_x1(x1) {}
    BOOL IsSymbol() const override { return 1; }
    BOOL IsAnimated() const override { return m_x0 != m_x1; }
    BOOL HasTransformChange() const override { return m_x0 != m_x1; }
    BOOL HasFadeChange() const override { return 0; }
    BOOL HasMotionPath() const override { return 0; }
    int GetEdgeCount() const override { return 0; }
    int GetStartBorderWidth() const override { return 0; }
    int GetEndBorderWidth() const override { return 0; }
    int GetStartFade() const override { return 0; }
    double GetX(int j) const override { return m_x0 + (m_x1 - m_x0) * GetEasedFraction(j); }
    double GetY(int j) const override { (void)j; return 10; }
    void GetColor(int j, COLORREF& color, int& fade) const override { (void)j; color = RGB(255, 0, 0); fade = 0; }
    RECT GetBounds(int j) const override
    {
        const LONG x = static_cast<LONG>(GetX(j));
        return RECT{x, 10, x + 10, 20};
    }
    BOOL MakeFrame(int, SwfTweenFrame&) const override { return FALSE; }
    BOOL MakeMorph(SwfMorphShape&) const override { return FALSE; }

private:
    double m_x0, m_x1;
};

class ExportTest : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;

    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = swftest::NewEmptyExportDocument();
        ASSERT_NE(doc, nullptr);
        doc->m_nSwfVersion = 8;
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        movie = doc->GetMainMovie();
        qxtest::Messages().Clear();
    }
    void TearDown() override { QxSetDocument(nullptr); }

    // Key frames with these tween counts.
    void MakeKeyFrames(const std::vector<int>& tweens)
    {
        for (int t : tweens) {
            movie->AppendNewKeyFrame();
            movie->GetKeyFrame(movie->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
    }
    NSidedShape* NewDefinition(const char* name)
    {
        auto* pParent = new NSidedShape(name, 1);
        movie->AddShapeParent(pParent);
        return pParent;
    }
    // A 100 x 50 rectangle of the definition at (x, y) in key frame k; a
    // definition's later key frames hold copies of its first shape, as the
    // editor makes them (the same vertex parents).
    ShapeByFrame* AddRect(NSidedShape* pParent, int k, float x, float y)
    {
        ShapeByFrame* pShape = nullptr;
        for (int f = 0; f < movie->GetKeyFrameCount() && !pShape; ++f)
            if (ShapeByFrame* pFirst = movie->GetKeyFrame(f)->FindShapeByParent(pParent))
                pShape = pFirst->CloneFrame();
        if (!pShape) {
            pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            pShape->AddLineVertex(0, 0, 0);
            pShape->AddLineVertex(100, 0, 0);
            pShape->AddLineVertex(100, 50, 0);
            pShape->AddLineVertex(0, 50, 0);
        }
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        movie->GetKeyFrame(k)->AddShape(pShape);
        return pShape;
    }
    ReaderResult Export(BOOL bExpectSuccess = TRUE)
    {
        path = scratch.File("movie.swf");
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), bExpectSuccess);
        return swftest::ReadWithIndependentReader(path);
    }
    // The tag names in file order, as the reader names them.
    static std::vector<std::string> Tags(const ReaderResult& read)
    {
        std::vector<std::string> names;
        const int count = std::stoi(read.Get("tags"));
        for (int i = 0; i < count; ++i) {
            std::string name = read.Get("tag[" + std::to_string(i) + "]");
            names.push_back(name.substr(0, name.find('/')));
        }
        return names;
    }
    static int Count(const std::vector<std::string>& tags, const std::string& name)
    {
        return static_cast<int>(std::count(tags.begin(), tags.end(), name));
    }
    static std::string Field(const ReaderResult& read, size_t tag, const std::string& field)
    {
        return read.Get("tag[" + std::to_string(tag) + "]." + field);
    }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
};

// A still rectangle over key frames of 4, 0 and 9 tween frames: one
// definition, one placement, a ShowFrame per frame (the last key frame's
// tweens do not count), the file attributes from version 8 only.
TEST_F(ExportTest, HeaderAndTagSequenceOfStillShape)
{
    struct Case { int version; std::vector<std::string> start; };
    const Case cases[] = {
        {7, {"SetBackgroundColor", "DefineShape3", "PlaceObject2", "ShowFrame"}},
        {8, {"FileAttributes", "SetBackgroundColor", "DefineShape3", "PlaceObject2", "ShowFrame"}},
    };
    MakeKeyFrames({4, 0, 9});
    NSidedShape* pParent = NewDefinition("S1");
    for (int k = 0; k < 3; ++k)
        AddRect(pParent, k, 10, 20);
    for (const Case& c : cases) {
        doc->m_nSwfVersion = c.version;
        ReaderResult read = Export();
        ASSERT_EQ(read.status, 0) << "python3-yaswfp must be installed";
        EXPECT_EQ(read.Get("header.Version"), std::to_string(c.version));
        EXPECT_EQ(read.Get("header.FrameCount"), "7");
        EXPECT_EQ(read.Get("header.FrameSize[1]"), "11000");
        const auto tags = Tags(read);
        ASSERT_GE(tags.size(), c.start.size());
        EXPECT_EQ(std::vector<std::string>(tags.begin(), tags.begin() + c.start.size()), c.start);
        EXPECT_EQ(Count(tags, "ShowFrame"), 7);
        EXPECT_EQ(Count(tags, "DefineShape3"), 1);
        EXPECT_EQ(Count(tags, "PlaceObject2"), 1);
        EXPECT_EQ(Count(tags, "RemoveObject2"), 0);
        const size_t place = std::find(tags.begin(), tags.end(), "PlaceObject2") - tags.begin();
        EXPECT_EQ(Field(read, place, "Depth"), "1");
        EXPECT_EQ(Field(read, place, "CharacterId"), "1");
        const size_t shape = std::find(tags.begin(), tags.end(), "DefineShape3") - tags.begin();
        EXPECT_EQ(Field(read, shape, "ShapeId"), "1");
    }
}

// A rectangle moved from x = 0 to x = 110 over 10 tween frames: a new
// DefineShape3 per frame at the position of that frame, the first placed,
// the others replacing it at the same depth; 12 frames in all.
TEST_F(ExportTest, TweenedRectangleMovesFrameByFrame)
{
    MakeKeyFrames({10, 0});
    NSidedShape* pParent = NewDefinition("S1");
    ShapeByFrame* pStart = AddRect(pParent, 0, 0, 30);
    ShapeByFrame* pEnd = AddRect(pParent, 1, 110, 30);
    // The canvas paints the frames between from the model's tween.
    std::unique_ptr<CTweenShape> painted(pParent->CreateTween(doc.get(), 0, 0, pStart, 10, pEnd, 0));
    ASSERT_TRUE(painted);
    painted->Compute();
    ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.FrameCount"), "12");
    const auto tags = Tags(read);
    EXPECT_EQ(Count(tags, "ShowFrame"), 12);
    EXPECT_EQ(Count(tags, "DefineShape3"), 12);
    int frame = 0;
    int expectedId = 1;
    int start = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == "DefineShape3") {
            // Frame j stands at x = 110 · j / 11 = 10 · j pixels (the last key
            // frame at 110): the outline's first point moves 200 twips a frame.
            const int x = frame <= 10 ? 10 * frame : 110;
            const int move = std::stoi(Field(read, i, "Shapes.ShapeRecords[0].MoveDeltaX"));
            if (frame == 0)
                start = move;
            EXPECT_EQ(move - start, x * 20) << frame;
            if (frame <= 10) {
                const int paintedX = static_cast<int>(painted->GetAbsolutePointX(0, frame) * 20 + 0.5)
                                     - static_cast<int>(painted->GetAbsolutePointX(0, 0) * 20 + 0.5);
                EXPECT_EQ(move - start, paintedX) << frame;
            }
            EXPECT_EQ(Field(read, i, "Shapes.ShapeRecords[0].MoveDeltaY"), "600") << frame;
            EXPECT_EQ(Field(read, i, "ShapeId"), std::to_string(expectedId)) << frame;
            ASSERT_EQ(tags[i + 1], "PlaceObject2");
            EXPECT_EQ(Field(read, i + 1, "Depth"), "1");
            EXPECT_EQ(Field(read, i + 1, "CharacterId"), std::to_string(expectedId));
            // The first frame places, every later one replaces the character.
            EXPECT_EQ(Field(read, i + 1, "PlaceFlagMove"), frame == 0 ? "0" : "1") << frame;
            EXPECT_EQ(tags[i + 2], "ShowFrame");
            ++frame;
            ++expectedId;
        }
    }
    EXPECT_EQ(frame, 12);
}

// A definition may declare far more vertex slots than its outline uses (a
// project file's count reserves them): the tween fills in the missing ones
// in time that grows with the count, not with its square (which took minutes).
TEST_F(ExportTest, TweenOfManyEmptyVertexSlotsExportsQuickly)
{
    MakeKeyFrames({2, 0});
    NSidedShape* pParent = NewDefinition("S1");
    AddRect(pParent, 0, 0, 30);
    AddRect(pParent, 1, 110, 30);
    pParent->m_VertexParents.SetSize(200000);
    path = scratch.File("movie.swf");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Generous: a busy machine may be several times slower, the square took minutes.
    EXPECT_LT(seconds, 60.0 * qxtest::kTimeLimitScale);
    // The header's frame count (the file is too large for the independent
    // reader to go through quickly): signature, version, length, the stage
    // rectangle, the frame rate, then the count.
    const std::vector<BYTE> bytes = swftest::ReadAll(path);
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "FWS");
    swftest::BitReader header(bytes.data() + 8, bytes.size() - 8);
    const int bits = static_cast<int>(header.U(5));
    for (int i = 0; i < 4; ++i)
        header.S(bits);
    header.Align();
    const size_t at = 8 + header.BytePosition() + 2;
    EXPECT_EQ(bytes[at] | (bytes[at + 1] << 8), 4);
}

// An object that the next key frame does not hold is removed at the end of
// its key frame, at its depth; ids and depths follow the definitions.
TEST_F(ExportTest, DepthsShadowsAndRemovals)
{
    MakeKeyFrames({2, 0});
    NSidedShape* pShadowed = NewDefinition("A");
    pShadowed->SetShadow(1);
    NSidedShape* pPlain = NewDefinition("B");
    NewDefinition("Unused");
    NSidedShape* pLast = NewDefinition("D");
    AddRect(pShadowed, 0, 0, 0);
    AddRect(pPlain, 0, 200, 0);
    AddRect(pLast, 0, 400, 0);
    AddRect(pShadowed, 1, 0, 0);
    doc->m_bCompressSwf = 0;
    path = scratch.File("depth.swf");
    ASSERT_TRUE(doc->ExportSwfAS12(path.c_str(), FALSE, TRUE));
    ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    std::vector<std::string> placedDepths, removedDepths;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == "PlaceObject2" && Field(read, i, "PlaceFlagMove") == "0")
            placedDepths.push_back(Field(read, i, "Depth"));
        if (tags[i] == "RemoveObject2")
            removedDepths.push_back(Field(read, i, "Depth"));
    }
    // A: shadow at 1, itself at 2; B at 3; the unused definition takes no
    // depth, so D is at 4.
    EXPECT_EQ(placedDepths, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(removedDepths, (std::vector<std::string>{"3", "4"}));
    // The shadow's shape is defined before the object's.
    EXPECT_EQ(Field(read, 2, "ShapeId"), "1");
    EXPECT_EQ(Field(read, 3, "ShapeId"), "2");
}

// A closed shape with a motion path that is long enough is written as one
// morph shape whose ratio moves frame by frame.
TEST_F(ExportTest, LongTweenOnMotionPathBecomesMorph)
{
    MakeKeyFrames({20, 0});
    NSidedShape* pParent = NewDefinition("S1");
    pParent->SetMotionPath(new swftest::StraightPath);
    AddRect(pParent, 0, 0, 0);
    AddRect(pParent, 1, 200, 100);
    ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    EXPECT_EQ(Count(tags, "DefineMorphShape"), 1);
    EXPECT_EQ(Count(tags, "ShowFrame"), 22);
    // Frame 0 places the morph, frames 1 to 20 move its ratio; the last key
    // frame removes it and places one DefineShape3 anew.
    int ratios = 0;
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == "PlaceObject2" && Field(read, i, "PlaceFlagHasRatio") == "1")
            ++ratios;
    EXPECT_EQ(ratios, 20);
    EXPECT_EQ(Count(tags, "RemoveObject2"), 1);
    EXPECT_EQ(Count(tags, "DefineShape3"), 1);
    const size_t morph = std::find(tags.begin(), tags.end(), "DefineMorphShape") - tags.begin();
    EXPECT_LT(morph, static_cast<size_t>(std::find(tags.begin(), tags.end(), "RemoveObject2") - tags.begin()));
    // The morph runs from the first key frame's outline to the second's, 200
    // by 100 pixels further, and is the character placed.
    EXPECT_EQ(Field(read, morph, "CharacterId"), "1");
    EXPECT_EQ(Field(read, morph + 1, "CharacterId"), "1");
    EXPECT_EQ(std::stoi(Field(read, morph, "EndBounds[0]")) - std::stoi(Field(read, morph, "StartBounds[0]")), 4000);
    EXPECT_EQ(std::stoi(Field(read, morph, "EndBounds[2]")) - std::stoi(Field(read, morph, "StartBounds[2]")), 2000);
}

// A linear gradient of two bands with its centre at fx of the box.
CGradient* TwoBandGradient(COLORREF from, COLORREF to, int toTransparency, double fx)
{
    auto* pGradient = new CGradient;
    pGradient->m_fTranslateX = fx;
    auto* pFirst = new CGradientBand;
    pFirst->m_crColor = from;
    auto* pLast = new CGradientBand;
    pLast->m_fPosition = 1.0;
    pLast->m_crColor = to;
    pLast->m_nTransparency = toTransparency;
    pGradient->AddBand(pFirst);
    pGradient->AddBand(pLast);
    return pGradient;
}

// A still rectangle whose gradient changes between its key frames gets a
// shape per frame carrying the gradient that the canvas paints in that
// frame: the model's blend of colours, transparencies and placement. The
// last key frame's shows its own bands, raised by its fill's transparency.
TEST_F(ExportTest, ChangingGradientIsBlendedInEveryFrameBetween)
{
    MakeKeyFrames({4, 0});
    NSidedShape* pParent = NewDefinition("S1");
    ShapeByFrame* pStart = AddRect(pParent, 0, 10, 30);
    ShapeByFrame* pEnd = AddRect(pParent, 1, 10, 30);
    pStart->SetGradient(TwoBandGradient(RGB(255, 0, 0), RGB(0, 0, 255), 0, 0.5));
    pEnd->SetGradient(TwoBandGradient(RGB(0, 255, 0), RGB(255, 255, 0), 200, 0.2));
    pEnd->SetBodyTransparency(64);
    std::unique_ptr<CTweenShape> painted(pParent->CreateTween(doc.get(), 0, 0, pStart, 4, pEnd, 0));
    ASSERT_TRUE(painted);
    painted->Compute();
    ASSERT_EQ(painted->GetGradientCount(), 5);

    ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    ASSERT_EQ(Count(tags, "DefineShape3"), 6);
    auto translateX = [&](size_t tag) {
        const std::string matrix = "Shapes.FillStyles.FillStyles[0].GradientMatrix.";
        const int bits = std::stoi(Field(read, tag, matrix + "NTranslateBits"));
        const long value = std::stol(Field(read, tag, matrix + "TranslateX"));
        return static_cast<int>(bits > 0 && (value >> (bits - 1)) ? value - (1L << bits) : value);
    };
    int frame = 0;
    int startX = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] != "DefineShape3")
            continue;
        // The last key frame shows the end gradient itself.
        const CGradient* pExpected = frame <= 4 ? painted->GetGradient(frame) : pEnd->GetGradient();
        const std::string gradient = "Shapes.FillStyles.FillStyles[0].Gradient.";
        ASSERT_EQ(Field(read, i, gradient + "NumGradients"), std::to_string(pExpected->GetBandCount())) << frame;
        for (int k = 0; k < pExpected->GetBandCount(); ++k) {
            const CGradientBand* pBand = pExpected->GetBand(k);
            const std::string record = gradient + "GradientRecords[" + std::to_string(k) + "].";
            EXPECT_EQ(Field(read, i, record + "Ratio"), std::to_string(static_cast<int>(pBand->m_fPosition * 255)))
                << frame;
            EXPECT_EQ(Field(read, i, record + "Color[0]"), std::to_string(GetRValue(pBand->m_crColor))) << frame;
            EXPECT_EQ(Field(read, i, record + "Color[1]"), std::to_string(GetGValue(pBand->m_crColor))) << frame;
            EXPECT_EQ(Field(read, i, record + "Color[2]"), std::to_string(GetBValue(pBand->m_crColor))) << frame;
            const int transparency
                = frame <= 4 ? pBand->m_nTransparency : CTweenShape::RaiseByFade(pBand->m_nTransparency, 64);
            EXPECT_EQ(Field(read, i, record + "Color[3]"), std::to_string(255 - transparency)) << frame;
        }
        // The centre moves with the blended placement over the 100-pixel box.
        if (frame == 0)
            startX = translateX(i);
        const double fx = pExpected->m_fTranslateX;
        EXPECT_EQ(translateX(i) - startX, static_cast<int>((10 + 100 * fx) * 20) - static_cast<int>((10 + 100 * 0.5) * 20))
            << frame;
        ++frame;
    }
    // The frames between differ from both key frames.
    EXPECT_NE(painted->GetGradient(2)->GetBand(0)->m_crColor, RGB(255, 0, 0));
    EXPECT_NE(painted->GetGradient(2)->GetBand(0)->m_crColor, RGB(0, 255, 0));
}

// The export makes every frame of every object in the room of the frame it
// made before: a frame made there is the frame made afresh, whatever the
// room held (a gradient of more bands, of other colours and fades, or no
// gradient at all).
TEST_F(ExportTest, AFrameMadeInTheRoomOfAnotherIsTheFrameMadeAfresh)
{
    MakeKeyFrames({4, 0});
    NSidedShape* pBanded = NewDefinition("S1");
    NSidedShape* pPlain = NewDefinition("S2");
    NSidedShape* pBlended = NewDefinition("S3");
    ShapeByFrame* pBandedStart = AddRect(pBanded, 0, 10, 30);
    ShapeByFrame* pBandedEnd = AddRect(pBanded, 1, 20, 40);
    CGradient* pThreeBands = TwoBandGradient(RGB(255, 0, 0), RGB(0, 0, 255), 0, 0.5);
    auto* pMiddle = new CGradientBand;
    pMiddle->m_fPosition = 0.5;
    pMiddle->m_crColor = RGB(0, 255, 0);
    pMiddle->m_nTransparency = 100;
    pThreeBands->AddBand(pMiddle);
    pBandedStart->SetGradient(pThreeBands);
    pBandedEnd->SetGradient(TwoBandGradient(RGB(0, 255, 0), RGB(255, 255, 0), 200, 0.2));
    pBandedEnd->SetBodyTransparency(64);
    ShapeByFrame* pPlainStart = AddRect(pPlain, 0, 50, 60);
    ShapeByFrame* pPlainEnd = AddRect(pPlain, 1, 70, 60);
    ShapeByFrame* pBlendedStart = AddRect(pBlended, 0, 0, 0);
    ShapeByFrame* pBlendedEnd = AddRect(pBlended, 1, 5, 0);
    pBlendedStart->SetGradient(TwoBandGradient(RGB(10, 20, 30), RGB(40, 50, 60), 30, 0.3));
    pBlendedEnd->SetGradient(TwoBandGradient(RGB(90, 80, 70), RGB(60, 50, 40), 90, 0.7));
    CTweenShape* pBlend = pBlended->CreateTween(doc.get(), 0, 0, pBlendedStart, 4, pBlendedEnd, 0);
    ASSERT_TRUE(pBlend);
    pBlend->Compute();

    const CKeyFrameTween banded(pBandedStart, pBandedEnd, 4);
    const CKeyFrameTween plain(pPlainStart, pPlainEnd, 4);
    const CModelTween blended(pBlend, pBlendedStart, pBlendedEnd, 4);
    struct Step
    {
        const char* name;
        const CExportTween& view;
        int j;
        size_t bands;   // of the frame's gradient; 0: none
    };
    const Step steps[] = {
        {"three bands", banded, 0, 3},
        {"the end's two bands, faded", banded, 5, 2},
        {"no gradient after two bands", plain, 2, 0},
        {"three bands after none", banded, 3, 3},
        {"a blend after three bands", blended, 1, 2},
        {"no gradient after a blend", plain, 5, 0},
        {"the blend's end", blended, 5, 2},
        {"the start again", banded, 0, 3},
    };
    SwfTweenFrame shared;
    for (const Step& step : steps) {
        SwfTweenFrame fresh;
        ASSERT_TRUE(step.view.MakeFrame(step.j, fresh)) << step.name;
        ASSERT_TRUE(step.view.MakeFrame(step.j, shared)) << step.name;
        EXPECT_EQ(fresh.gradient ? fresh.gradient->bands.size() : 0, step.bands) << step.name;
        EXPECT_EQ(shared.gradient, fresh.gradient) << step.name;
        ASSERT_EQ(shared.vertices.size(), fresh.vertices.size()) << step.name;
        for (size_t k = 0; k < fresh.vertices.size(); ++k) {
            EXPECT_EQ(shared.vertices[k].x, fresh.vertices[k].x) << step.name;
            EXPECT_EQ(shared.vertices[k].y, fresh.vertices[k].y) << step.name;
        }
        EXPECT_EQ(shared.fillColor, fresh.fillColor) << step.name;
        EXPECT_EQ(shared.fillTransparency, fresh.fillTransparency) << step.name;
    }
}

TEST_F(ExportTest, CompressedFileReadsTheSame)
{
    MakeKeyFrames({3, 0});
    NSidedShape* pParent = NewDefinition("S1");
    AddRect(pParent, 0, 0, 0);
    AddRect(pParent, 1, 60, 0);
    doc->m_bCompressSwf = 1;
    ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(swftest::ReadAll(path)[0], 'C');
    EXPECT_EQ(read.Get("header.Signature"), "CWS");
    EXPECT_EQ(read.Get("header.FrameCount"), "5");
    EXPECT_EQ(Count(Tags(read), "DefineShape3"), 5);
}

// A file that cannot be written is reported and not called a success; the
// temporary file does not stay behind.
TEST_F(ExportTest, UnwritableDestinationFails)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    MakeKeyFrames({0});
    AddRect(NewDefinition("S1"), 0, 0, 0);
    const std::string bad = scratch.File("no-such-folder/movie.swf");
    EXPECT_FALSE(doc->ExportSwf(bad.c_str(), TRUE, TRUE, FALSE));
    EXPECT_GE(qxtest::Messages().Count(), 1u);
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
}

// A movie exported over a symbolic link writes the file it points to; the
// link stays a link.
TEST_F(ExportTest, ExportThroughALinkWritesTheLinkedFile)
{
    MakeKeyFrames({0});
    AddRect(NewDefinition("S1"), 0, 0, 0);
    const std::string real = scratch.File("real.swf");
    const std::string link = scratch.File("link.swf");
    { std::ofstream(real) << "former"; }
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(doc->ExportSwf(link.c_str(), TRUE, TRUE, FALSE));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::vector<BYTE> bytes = swftest::ReadAll(real);
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "FWS");
}

TEST_F(ExportTest, FrameLimit)
{
    struct Case { int tweens; BOOL bWritten; };
    const Case cases[] = {{15998, TRUE}, {15999, FALSE}};
    for (const Case& c : cases) {
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        MakeKeyFrames({c.tweens, 0});
        qxtest::Messages().Clear();
        path = scratch.File("long.swf");
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), c.bWritten) << c.tweens;
        if (!c.bWritten) {
            EXPECT_EQ(qxtest::Messages().Messages().front().text,
                      CString("There are more than 16,000 frames (key frames plus tweens). SWF cannot be created."));
        }
    }
}

// Motion scripts that cannot go into a SWF are listed and left out of the
// file, and stay with the object in the document.
TEST_F(ExportTest, UnexportableMotionScriptStaysInDocument)
{
    MakeKeyFrames({0});
    NSidedShape* pParent = NewDefinition("S1");
    auto* pScript = new HtmlOnlyScript;
    pParent->AddMotionScript(pScript);
    AddRect(pParent, 0, 0, 0);
    // The export lists them in its report window, whose copy button takes
    // the whole list.
    CString caption;
    std::string listed;
    CDialog::SetModalDriver([&](CDialog& d) {
        d.GetWindowText(caption);
        qxtest::Click(d, CRemovedMotionScriptDlg::kCopyButton);
        listed = qxtest::ClipboardText();
        d.SendMessage(WM_CLOSE);
    });
    doc->ExportSwf(scratch.File("m.swf").c_str(), TRUE, TRUE, FALSE);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(caption, CString("Removed Motion Scripts"));
    EXPECT_NE(listed.find("S1, Html5 motion script \"wobble\" removed"), std::string::npos) << listed;
    ASSERT_EQ(pParent->GetMotionScriptCount(), 1);
    EXPECT_EQ(pParent->GetMotionScript(0), pScript);
}

// The version that an export writes, from the choice and the features.
TEST_F(ExportTest, SwfVersionChoice)
{
    struct Case { int choice; int blendMode; int version; int choiceAfter; };
    const Case cases[] = {
        {-2, 1, 6, -2}, {-1, 1, 5, -1}, {9, 1, 9, 9}, {7, 1, 7, 7}, {7, 3, 8, -2}, {-1, 3, 8, -1},
    };
    MakeKeyFrames({0});
    NSidedShape* pParent = NewDefinition("S1");
    AddRect(pParent, 0, 0, 0);
    for (const Case& c : cases) {
        doc->m_nSwfVersion = c.choice;
        pParent->SetBlendMode(c.blendMode);
        EXPECT_EQ(doc->GetSwfVersion(), c.version) << c.choice << " " << c.blendMode;
        EXPECT_EQ(doc->m_nSwfVersion, c.choiceAfter);
    }
}

// The clip road runs a timeline twice from the same counter: both passes
// take the same ids; only the frames pass writes ShowFrame.
TEST_F(ExportTest, TwoPassesTakeTheSameIds)
{
    MakeKeyFrames({3, 0});
    NSidedShape* pParent = NewDefinition("S1");
    AddRect(pParent, 0, 0, 0);
    AddRect(pParent, 1, 40, 0);
    const CSwfExportRun exportRun(*doc);
    CExportSwf0* pWriter = &exportRun.Writer();
    ASSERT_TRUE(pWriter->Begin(8));
    int counter = 5;
    ASSERT_TRUE(movie->WriteSwfBody(nullptr, &counter, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE));
    const int afterDefinitions = counter;
    const int definitionBytes = pWriter->GetBufferPosition();
    counter = 5;
    ASSERT_TRUE(movie->WriteSwfBody(nullptr, &counter, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE));
    EXPECT_EQ(counter, afterDefinitions);
    EXPECT_EQ(afterDefinitions, 5 + 5);
    EXPECT_GT(definitionBytes, 0);
    EXPECT_GT(pWriter->GetBufferPosition(), definitionBytes);
    pWriter->Close(TRUE);
}

TEST_F(ExportTest, SharedSoundsByFileExceptMp3)
{
    MakeKeyFrames({0});
    const char* files[] = {"a.wav", "a.wav", "b.mp3", "b.mp3"};
    for (const char* f : files)
        movie->AddSound(new CSwfSound(f));
    doc->BuildExportResources();
    ASSERT_EQ(doc->GetExportSoundCount(), 4);
    EXPECT_EQ(doc->GetSharedSoundCount(), 1);
    EXPECT_EQ(doc->GetExportSound(0)->m_pSharedCopy, doc->GetExportSound(1)->m_pSharedCopy);
    EXPECT_EQ(doc->GetExportSound(2)->m_pSharedCopy, nullptr);
    doc->ClearExportResources();
    EXPECT_EQ(doc->GetSharedSoundCount(), 0);
}

// Symbols are defined by their own kind (here a hook that takes one id) and
// placed by the codes of their first appearance: a button under a usable
// name gets a named placement, then moves by matrix; one under a name that
// the player cannot take, or in a SWF 5 file, is placed without a name; a
// symbol that does not change writes nothing after its first frame.
TEST_F(ExportTest, FirstPlacementOfSymbolsByKindAndName)
{
    struct Case { const char* name; int version; double x1; const char* firstName; int moves; };
    const Case cases[] = {
        {"btn1", 8, 40, "btn1", 2},
        {"1btn", 8, 40, "<none>", 2},
        {"my btn", 8, 40, "<none>", 2},
        {"btn1", 5, 40, "<none>", 2},
        {"btn1", 8, 0, "btn1", 0},
    };
    for (const Case& c : cases) {
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = c.version;
        movie = doc->GetMainMovie();
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        MakeKeyFrames({2, 0});
        auto* pButton = new qxtest::TestParent(c.name);
        pButton->m_bButton = 1;
        movie->AddShapeParent(pButton);
        movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pButton));
        const double x1 = c.x1;
        QxExport().makeTween = [x1](ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweens) {
            (void)pEnd;
            return std::make_unique<SymbolTween>(pStart->GetParentShape(), tweens, 0.0, x1);
        };
        QxExport().defineSymbol = [](CExportSwf0&, int* pCounter, CExportTween&, BOOL, BOOL, CString&) {
            return ++*pCounter;
        };
        ReaderResult read = Export();
        ASSERT_EQ(read.status, 0);
        const auto tags = Tags(read);
        const size_t first = std::find(tags.begin(), tags.end(), "PlaceObject2") - tags.begin();
        ASSERT_LT(first, tags.size()) << c.name;
        EXPECT_EQ(Field(read, first, "CharacterId"), "1") << c.name;
        EXPECT_EQ(Field(read, first, "Name"), c.firstName) << c.name << " " << c.version;
        EXPECT_EQ(Field(read, first, "Matrix.TranslateX"), "0");
        EXPECT_EQ(Field(read, first, "Matrix.TranslateY"), "200");
        int moves = 0;
        for (size_t i = first + 1; i < tags.size(); ++i) {
            if (tags[i] != "PlaceObject2")
                continue;
            ++moves;
            EXPECT_EQ(Field(read, i, "PlaceFlagMove"), "1");
            EXPECT_EQ(Field(read, i, "PlaceFlagHasCharacter"), "0");
            // Frame j of 3 stands at 40 · j / 3 pixels.
            EXPECT_EQ(Field(read, i, "Matrix.TranslateX"), std::to_string(static_cast<int>(40.0 * moves / 3 * 20)));
        }
        EXPECT_EQ(moves, c.moves) << c.name;
    }
}

// A symbol's real scale reaches the file, also a scale of exactly 1/16 on
// both axes, which the matrix writer would otherwise take for no scale.
TEST_F(ExportTest, SymbolScaleOfOneSixteenthIsKept)
{
    class ScaledTween : public SymbolTween
    {
    public:
        ScaledTween(CShapeParent* pParent, int tweens, double scale)
            : SymbolTween(pParent, tweens, 0.0, 0.0), m_scale(scale) {}
        void GetMatrix(int, double& sx, double& sy, double& r0, double& r1) const override
        {
            sx = sy = m_scale * 65536.0;
            r0 = r1 = 0.0;
        }
        double m_scale;
    };
    struct Case { double scale; const char* written; };
    for (const Case& c : {Case{0.0625, "4097"}, Case{0.5, "32768"}, Case{2.0, "131072"}}) {
        SCOPED_TRACE(c.scale);
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 8;
        movie = doc->GetMainMovie();
        auto* pSymbol = new qxtest::TestParent("sym");
        pSymbol->m_bButton = 1;
        movie->AddShapeParent(pSymbol);
        movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pSymbol));
        const double scale = c.scale;
        QxExport().makeTween = [scale](ShapeByFrame* pStart, ShapeByFrame*, int tweens) {
            return std::make_unique<ScaledTween>(pStart->GetParentShape(), tweens, scale);
        };
        QxExport().defineSymbol = [](CExportSwf0&, int* pCounter, CExportTween&, BOOL, BOOL, CString&) {
            return ++*pCounter;
        };
        ReaderResult read = Export();
        ASSERT_EQ(read.status, 0);
        const auto tags = Tags(read);
        const size_t place = std::find(tags.begin(), tags.end(), "PlaceObject2") - tags.begin();
        ASSERT_LT(place, tags.size());
        EXPECT_EQ(Field(read, place, "Matrix.HasScale"), "1");
        EXPECT_EQ(Field(read, place, "Matrix.ScaleX"), c.written);
        EXPECT_EQ(Field(read, place, "Matrix.ScaleY"), c.written);
    }
}

// A text field is placed under its instance name unless the project makes
// the field's variable its object name (then the field goes unnamed).
TEST_F(ExportTest, TextFieldNameFollowsTheProjectSetting)
{
    class FieldTween : public SymbolTween
    {
    public:
        using SymbolTween::SymbolTween;
        BOOL IsTextField() const override { return 1; }
    };
    struct Case { int variableIsName; const char* firstName; };
    for (const Case& c : {Case{0, "fld1"}, Case{1, "<none>"}}) {
        SCOPED_TRACE(c.variableIsName);
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 8;
        doc->m_bTextVariableIsObjectName = c.variableIsName;
        movie = doc->GetMainMovie();
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        MakeKeyFrames({2, 0});
        auto* pField = new qxtest::TestParent("fld1");
        movie->AddShapeParent(pField);
        movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pField));
        QxExport().makeTween = [](ShapeByFrame* pStart, ShapeByFrame*, int tweens) {
            return std::make_unique<FieldTween>(pStart->GetParentShape(), tweens, 0.0, 0.0);
        };
        // The field's definition gives the name it is placed under.
        QxExport().defineSymbol = [](CExportSwf0&, int* pCounter, CExportTween& t, BOOL, BOOL, CString& name) {
            t.GetParent()->GetName(name);
            return ++*pCounter;
        };
        ReaderResult read = Export();
        ASSERT_EQ(read.status, 0);
        const auto tags = Tags(read);
        const size_t first = std::find(tags.begin(), tags.end(), "PlaceObject2") - tags.begin();
        ASSERT_LT(first, tags.size());
        EXPECT_EQ(Field(read, first, "Name"), c.firstName);
    }
}

// A symbol placed beyond 70,000 twips from the stage stops the export with
// the object's name in the message; 70,000 itself is accepted.
TEST_F(ExportTest, ObjectFarOffStage)
{
    struct Case { double x; BOOL bWritten; };
    const Case cases[] = {{3500.0, TRUE}, {3500.05, FALSE}};
    for (const Case& c : cases) {
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        MakeKeyFrames({0});
        auto* pButton = new qxtest::TestParent("far");
        pButton->m_bButton = 1;
        movie->AddShapeParent(pButton);
        movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pButton));
        const double x = c.x;
        QxExport().makeTween = [x](ShapeByFrame* pStart, ShapeByFrame*, int tweens) {
            return std::make_unique<SymbolTween>(pStart->GetParentShape(), tweens, x, x);
        };
        qxtest::Messages().Clear();
        path = scratch.File(c.bWritten ? "near.swf" : "far.swf");
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), c.bWritten) << c.x;
        if (!c.bWritten) {
            ASSERT_GE(qxtest::Messages().Count(), 2u);
            EXPECT_EQ(qxtest::Messages().Messages()[0].text,
                      CString("far object is too far off stage. The swf may not play correctly."));
            EXPECT_EQ(qxtest::Messages().Messages()[1].text, CString("SWF file was not created."));
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

// The export command offers the project's name, asks before a one-key-frame
// movie with a preloader, and exports only what the dialog confirms.
TEST_F(ExportTest, ExportCommandOffersProjectName)
{
    struct Case { const char* project; BOOL bPreloader; int answer; const char* offered; size_t notices; };
    const Case cases[] = {
        {"", FALSE, IDCANCEL, "", 0},
        {"/home/me/demo.ziv", FALSE, IDOK, "demo", 0},
        {"/home/me/demo.ziv", TRUE, IDOK, "demo", 1},
    };
    MakeKeyFrames({0});
    AddRect(NewDefinition("S1"), 0, 0, 0);
    for (const Case& c : cases) {
        doc->SetPathName(c.project);
        doc->m_bHasPreloader = c.bPreloader;
        qxtest::Messages().Clear();
        const std::string target = scratch.File(std::string("cmd-") + c.offered + ".swf");
        CString offered = "?";
        auto previous = CFileDialog::SetResponder([&](CFileDialog& dialog) {
            offered = dialog.GetInitialName();
            EXPECT_EQ(dialog.GetDefaultExt(), CString("swf"));
            EXPECT_EQ(dialog.GetFilter(), CString("Flash Movie (*.swf)|*.swf||"));
            dialog.SetPathName(target.c_str());
            return c.answer;
        });
        doc->OnExportSwf();
        CFileDialog::SetResponder(previous);
        EXPECT_EQ(offered, CString(c.offered));
        EXPECT_EQ(qxtest::Messages().Count(), c.notices);
        EXPECT_EQ(std::filesystem::exists(target), c.answer == IDOK) << c.project;
    }
}

// A blend mode of 2 or more places the object with PlaceObject3.
TEST_F(ExportTest, BlendModeSelectsPlaceObject3)
{
    MakeKeyFrames({0});
    NSidedShape* pParent = NewDefinition("S1");
    pParent->SetBlendMode(3);
    AddRect(pParent, 0, 0, 0);
    ReaderResult read = Export();
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    EXPECT_EQ(Count(tags, "PlaceObject2"), 0);
    ASSERT_EQ(Count(tags, "PlaceObject3"), 1);
    const size_t place = std::find(tags.begin(), tags.end(), "PlaceObject3") - tags.begin();
    EXPECT_EQ(Field(read, place, "BlendMode"), "3");
}

// The walks over the movie tree reach the clips that objects show: export
// ids reset, tween counts rescaled to a new frame rate.
TEST_F(ExportTest, TreeWalksReachClips)
{
    MakeKeyFrames({9});
    auto* pClipMovie = new CZivMovie;
    pClipMovie->SetDocument(doc.get());
    pClipMovie->m_bMainMovie = 0;
    pClipMovie->AppendNewKeyFrame();
    pClipMovie->GetKeyFrame(0)->SetTweenCountRaw(0);
    auto* pHolder = new CZivMovieHolder(pClipMovie);
    pHolder->AddRef();
    auto* pClip = new qxtest::TestParent("clip");
    pClip->m_pHolder = pHolder;
    movie->AddShapeParent(pClip);
    auto* pShape = new qxtest::TestShape(pClip);
    movie->GetKeyFrame(0)->AddShape(pShape);
    auto* pSound = new CSwfSound("s.wav");
    pClipMovie->AddSound(pSound);
    pSound->m_nExportId = 12;
    pClipMovie->m_bDefinedInExport = 1;

    doc->PrepareExport(movie);
    EXPECT_EQ(pSound->m_nExportId, -1);
    doc->ClearExportFlags(movie);
    EXPECT_EQ(pClipMovie->m_bDefinedInExport, 0);
    EXPECT_TRUE(doc->IsKeyFrameInMovieTree(pClipMovie->GetKeyFrame(0)));
    doc->RescaleTweenCountsInTree(movie, 20, 10);
    EXPECT_EQ(movie->GetKeyFrame(0)->GetTweenCount(doc.get()), 4);
    EXPECT_EQ(pClipMovie->GetKeyFrame(0)->GetTweenCount(doc.get()), 0);

    movie->GetKeyFrame(0)->ClearShapes();
    delete pShape;   // the key frame no longer holds it
    pClipMovie->DeleteContents();
    pHolder->Release();
    delete pHolder;
}

TEST_F(ExportTest, MovedFilesFolder)
{
    std::ofstream(scratch.File("pic.png")) << "x";
    CString found;
    EXPECT_FALSE(doc->FindInMovedFilesFolder("C:\\old\\pic.png", found));
    doc->m_strMovedFilesFolder = std::filesystem::path(scratch.File("pic.png")).parent_path().string().c_str();
    EXPECT_TRUE(doc->FindInMovedFilesFolder("C:\\old\\pic.png", found));
    EXPECT_EQ(found, CString(scratch.File("pic.png").c_str()));
    EXPECT_FALSE(doc->FindInMovedFilesFolder("C:\\old\\other.png", found));
}

} // namespace
