// Placements shaped by effect values, bitmap-fill matrices and the frames of
// a preloader taken from another project, exported through the document's
// entry and read back with the independent reader.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/Preloader.h"
#include "effects/filters/NativeFilters.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/SpriteByFrame.h"
#include "model/ShapeSprite.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "support/PlayerRun.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "export_document.h"
#include "swf_test_support.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using swftest::ReaderResult;

namespace {

// Turns its object by 30 degrees a frame within the key frame.
class TurnEffect : public CEffect
{
public:
    BOOL IsSpinRotate() const override { return 1; }
    BOOL IsRotate() const override { return 1; }
    static double Angle(int step) { return step * 3.14159265358979 / 6.0; }
    int AdjustScaleX(int, int step, int, int, float* value) override
    {
        *value *= static_cast<float>(std::cos(Angle(step)));
        return 1;
    }
    int AdjustScaleY(int, int step, int, int, float* value) override
    {
        *value *= static_cast<float>(std::cos(Angle(step)));
        return 1;
    }
    int AdjustSkew0(int, int step, int, int, float* value) override
    {
        *value = static_cast<float>(std::sin(Angle(step)));
        return 1;
    }
    int AdjustSkew1(int, int step, int, int, float* value) override
    {
        *value = static_cast<float>(-std::sin(Angle(step)));
        return 1;
    }
};

// Grows its object from half size to full size over the key frame.
class GrowEffect : public CEffect
{
public:
    BOOL IsTransition() const override { return 1; }
    BOOL IsExpand() const override { return 1; }
    int AdjustScale(int, int step, int, int tweens, float* value) override
    {
        *value = 0.5f + 0.5f * static_cast<float>(step) / static_cast<float>(tweens + 1);
        return 1;
    }
};

// Fades its object in over the key frame: fully transparent at its start.
class FadeInEffect : public CEffect
{
public:
    BOOL IsTransition() const override { return 1; }
    BOOL IsFadeIn() const override { return 1; }
    int AdjustColors(int ordinal, int step, int, int tweens, int* pBody, int* pBorder) override
    {
        // Only the object's first key frame fades.
        if (ordinal > 0)
            return 0;
        const int fade = 255 - 255 * step / (tweens + 1);
        *pBody = std::max(*pBody, fade);
        *pBorder = std::max(*pBorder, fade);
        return 1;
    }
};

// A symbol standing still at (100, 10) with a 10 x 10 box.
class StillSymbol : public CExportTween
{
public:
    StillSymbol(CShapeParent* pParent, int tweens) : CExportTween(pParent, tweens) {}
    BOOL IsSymbol() const override { return 1; }
    BOOL IsAnimated() const override { return 1; }
    BOOL HasTransformChange() const override { return 1; }
    BOOL HasFadeChange() const override { return 0; }
    BOOL HasMotionPath() const override { return 0; }
    BOOL HasSpinRotateEffect() const override { return m_pParent->HasSpinRotate(); }
    int GetEdgeCount() const override { return 0; }
    int GetStartBorderWidth() const override { return 0; }
    int GetEndBorderWidth() const override { return 0; }
    int GetStartFade() const override { return 0; }
    double GetX(int) const override { return 100; }
    double GetY(int) const override { return 10; }
    void GetColor(int, COLORREF& color, int& fade) const override
    {
        color = RGB(255, 0, 0);
        fade = 0;
    }
    RECT GetBounds(int) const override { return RECT{100, 10, 110, 20}; }
    BOOL MakeFrame(int, SwfTweenFrame&) const override { return FALSE; }
    BOOL MakeMorph(SwfMorphShape&) const override { return FALSE; }
};

// A symbol of a given kind standing still at (10, 10), 40 x 20 pixels.
class KindSymbol : public StillSymbol
{
public:
    KindSymbol(CShapeParent* pParent, int tweens, BOOL bField, BOOL bImported)
        : StillSymbol(pParent, tweens), m_bField(bField), m_bImported(bImported) {}
    BOOL IsAnimated() const override { return 0; }
    BOOL HasTransformChange() const override { return 0; }
    BOOL IsText() const override { return m_bField; }
    BOOL IsTextField() const override { return m_bField; }
    BOOL IsImportedSwf() const override { return m_bImported; }
    double GetX(int) const override { return 10; }
    double GetY(int) const override { return 10; }
    RECT GetBounds(int) const override { return RECT{10, 10, 50, 30}; }
    CString GetImportedFile() const override { return "C:\\clips\\intro.swf"; }
    CString GetImportedQuery() const override { return m_bImported ? "?v=2" : ""; }

private:
    BOOL m_bField, m_bImported;
};

// A text field definition with a scroll bar 16 pixels wide.
class FieldParent : public qxtest::TestParent
{
public:
    explicit FieldParent(LPCTSTR name) : qxtest::TestParent(name) {}
    int GetFieldScrollBar() const override { return 1; }
    void GetScrollBarMetrics(int* pValues) const override
    {
        for (int i = 0; i < 14; ++i)
            pValues[i] = 0;
        pValues[7] = 16;
    }
};

// A button instance: the frame loop takes it as a symbol.
class ButtonShape : public qxtest::TestShape
{
public:
    explicit ButtonShape(CShapeParent* pParent) : qxtest::TestShape(pParent) {}
    BOOL IsButton() const override { return 1; }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new ButtonShape(nullptr);
        CopyTo(pCopy);
        return pCopy;
    }
};

// A preloader style that takes its frames from a project file.
class FilePreloader : public CPreloaderEffect
{
public:
    FilePreloader(const CString& file, int percentage, BOOL bBar) : m_file(file), m_percentage(percentage), m_bBar(bBar) {}
    BOOL IsFilePreloader() const override { return 1; }
    CString GetPreloaderFile() const override { return m_file; }
    int GetLoadPercentage() const override { return m_percentage; }
    BOOL HasProgressBar() const override { return m_bBar; }

private:
    CString m_file;
    int m_percentage;
    BOOL m_bBar;
};

// Replaces one export hook for its scope and then puts back what was there,
// so that the hook the program installed is there for the tests after it.
template <class Hook>
class HookSwap
{
public:
    template <class Replacement>
    HookSwap(Hook& hook, Replacement replacement) : m_hook(hook), m_saved(hook)
    {
        m_hook = std::move(replacement);
    }
    ~HookSwap() { m_hook = std::move(m_saved); }
    HookSwap(const HookSwap&) = delete;
    HookSwap& operator=(const HookSwap&) = delete;

private:
    Hook& m_hook;
    Hook m_saved;
};
template <class Hook, class Replacement>
HookSwap(Hook&, Replacement) -> HookSwap<Hook>;

class PlacementEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = NewDocument();
        movie = doc->GetMainMovie();
        qxtest::Messages().Clear();
        m_HooksAtStart = QxExport();
    }
    void TearDown() override
    {
        // Every hook a test replaced is back: the order of the tests does
        // not matter.
        const QxExportHooks& hooks = QxExport();
        EXPECT_EQ(hooks.makeTween.target_type(), m_HooksAtStart.makeTween.target_type());
        EXPECT_EQ(hooks.defineSymbol.target_type(), m_HooksAtStart.defineSymbol.target_type());
        EXPECT_EQ(hooks.defineFont.target_type(), m_HooksAtStart.defineFont.target_type());
        EXPECT_EQ(hooks.defineBitmap.target_type(), m_HooksAtStart.defineBitmap.target_type());
        EXPECT_EQ(hooks.defineSound.target_type(), m_HooksAtStart.defineSound.target_type());
        EXPECT_EQ(hooks.exportLibrarySymbols.target_type(), m_HooksAtStart.exportLibrarySymbols.target_type());
        QxSetDocument(nullptr);
    }
    std::unique_ptr<CZivDoc> NewDocument(int version = 8)
    {
        auto pDoc = swftest::NewEmptyExportDocument();
        EXPECT_NE(pDoc, nullptr);
        if (pDoc) {
            pDoc->m_nSwfVersion = version;
            pDoc->m_nMovieWidth = 550;
            pDoc->m_nMovieHeight = 400;
        }
        return pDoc;
    }
    void MakeKeyFrames(CZivMovie* pMovie, const std::vector<int>& tweens)
    {
        for (int t : tweens) {
            pMovie->AppendNewKeyFrame();
            pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
    }
    // A rectangle 100 x 50 at (x, y) in key frame k, copied from its first shape.
    NSidedByFrame* AddRect(CZivMovie* pMovie, NSidedShape* pParent, int k, float x, float y)
    {
        ShapeByFrame* pShape = nullptr;
        for (int f = 0; f < pMovie->GetKeyFrameCount() && !pShape; ++f)
            if (ShapeByFrame* pFirst = pMovie->GetKeyFrame(f)->FindShapeByParent(pParent))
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
        pMovie->GetKeyFrame(k)->AddShape(pShape);
        return static_cast<NSidedByFrame*>(pShape);
    }
    ReaderResult Export(const std::string& name, BOOL bExpected = TRUE)
    {
        path = scratch.File(name);
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), bExpected);
        return swftest::ReadWithIndependentReader(path);
    }
    static std::vector<std::string> Tags(const ReaderResult& read)
    {
        std::vector<std::string> names;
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
    // The reader gives the rotate terms unsigned: back to their signed value.
    static int Signed(const std::string& value, int bits)
    {
        long long v = std::stoll(value);
        if (bits > 0 && v >= (1LL << (bits - 1)))
            v -= 1LL << bits;
        return static_cast<int>(v);
    }
    static std::vector<size_t> Indexes(const std::vector<std::string>& tags, const std::string& name)
    {
        std::vector<size_t> found;
        for (size_t i = 0; i < tags.size(); ++i)
            if (tags[i] == name)
                found.push_back(i);
        return found;
    }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
    QxExportHooks m_HooksAtStart;
};

// A symbol turned by its rotate effect is placed at the centre of its box
// with the turned matrix in every frame; a growing symbol is scaled about
// the middle of its box.
TEST_F(PlacementEffectsTest, SymbolMatrixFollowsEffectValues)
{
    struct Case { const char* name; bool turn; bool grow; };
    const Case cases[] = {{"rotate", true, false}, {"expand", false, true}};
    for (const Case& c : cases) {
        doc = NewDocument();
        movie = doc->GetMainMovie();
        MakeKeyFrames(movie, {2, 0});
        auto* pSymbol = new qxtest::TestParent("sym");
        pSymbol->m_bButton = 1;
        if (c.turn)
            pSymbol->AddSpinRotate(new TurnEffect);
        if (c.grow)
            pSymbol->AddTransition(new GrowEffect);
        movie->AddShapeParent(pSymbol);
        movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pSymbol));
        HookSwap tweens(QxExport().makeTween, [](ShapeByFrame* pStart, ShapeByFrame*, int count) {
            return std::make_unique<StillSymbol>(pStart->GetParentShape(), count);
        });
        HookSwap symbols(QxExport().defineSymbol,
                         [](CExportSwf0&, int* pCounter, CExportTween&, BOOL, BOOL, CString&) { return ++*pCounter; });
        ReaderResult read = Export(std::string(c.name) + ".swf");
        ASSERT_EQ(read.status, 0) << c.name;
        const auto places = Indexes(Tags(read), "PlaceObject2");
        // Frames 0 to 2 of the first key frame; the second key frame keeps it.
        ASSERT_GE(places.size(), 3u) << c.name;
        for (int j = 0; j < 3; ++j) {
            const size_t tag = places[j];
            int sx, r0, r1, tx, ty;
            if (c.turn) {
                const double a = TurnEffect::Angle(j);
                sx = static_cast<int>(65536 * static_cast<float>(std::cos(a)));
                // The effect's first skew term takes x into y' (the
                // record's first rotate-skew), its second y into x'.
                r0 = static_cast<int>(65536 * static_cast<float>(std::sin(a)));
                r1 = -r0;
                // The centre of the box (105, 15).
                tx = 2100;
                ty = 300;
            } else {
                const double s = 0.5 + 0.5 * j / 3.0;
                sx = static_cast<int>(65536 * s);
                r0 = r1 = 0;
                // Half the box (5 px) moves with the scale.
                tx = 2000 + static_cast<int>(5 * 20 * (1 - s));
                ty = 200 + static_cast<int>(5 * 20 * (1 - s));
            }
            const std::string at = std::string(c.name) + " frame " + std::to_string(j);
            // 16.16 terms; the float arithmetic of the factors may differ in the last unit.
            EXPECT_NEAR(std::stoi(Field(read, tag, "Matrix.ScaleX")), sx, 1) << at;
            EXPECT_NEAR(std::stoi(Field(read, tag, "Matrix.ScaleY")), sx, 1) << at;
            if (r0 != 0) {
                const int bits = std::stoi(Field(read, tag, "Matrix.NRotateBits"));
                EXPECT_NEAR(Signed(Field(read, tag, "Matrix.RotateSkew0"), bits), r0, 1) << at;
                EXPECT_NEAR(Signed(Field(read, tag, "Matrix.RotateSkew1"), bits), r1, 1) << at;
            } else {
                EXPECT_EQ(Field(read, tag, "Matrix.HasRotate"), "0") << at;
            }
            EXPECT_EQ(Field(read, tag, "Matrix.TranslateX"), std::to_string(tx)) << at;
            EXPECT_EQ(Field(read, tag, "Matrix.TranslateY"), std::to_string(ty)) << at;
        }
    }
}

// A button that fades in over its key frame is placed with an alpha add
// term that goes from -255 to 0; a shadow of a scaled symbol keeps its
// offset in step with the scale.
TEST_F(PlacementEffectsTest, FadeTransitionGivesColorTransforms)
{
    MakeKeyFrames(movie, {3, 0});
    auto* pButton = new qxtest::TestParent("btn");
    pButton->m_bButton = 1;
    pButton->AddTransition(new FadeInEffect);
    movie->AddShapeParent(pButton);
    movie->GetKeyFrame(0)->AddShape(new ButtonShape(pButton));
    movie->GetKeyFrame(1)->AddShape(new ButtonShape(pButton));
    HookSwap symbols(QxExport().defineSymbol,
                     [](CExportSwf0&, int* pCounter, CExportTween&, BOOL, BOOL, CString&) { return ++*pCounter; });
    ReaderResult read = Export("fade.swf");
    ASSERT_EQ(read.status, 0);
    const auto places = Indexes(Tags(read), "PlaceObject2");
    // -(start fade) - near(fade change at j): the change is -255 · j / 4; in
    // the second key frame the transition is over.
    const int alpha[] = {-255, -192, -128, -65, 0};
    ASSERT_EQ(places.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        const size_t tag = places[j];
        const std::string at = "frame " + std::to_string(j);
        EXPECT_EQ(Field(read, tag, "PlaceFlagHasColorTransform"), "1") << at;
        const int bits = std::stoi(Field(read, tag, "ColorTransform.NBits"));
        EXPECT_EQ(Signed(Field(read, tag, "ColorTransform.AlphaAddTerm"), bits), alpha[j]) << at;
        EXPECT_EQ(Field(read, tag, "ColorTransform.RedAddTerm"), "0") << at;
    }
    EXPECT_EQ(Field(read, places[0], "Name"), "btn");
}

// A bitmap fill carries the fill's own matrix and origin, corrected by the
// player version; a fill whose image is missing is written solid.
TEST_F(PlacementEffectsTest, BitmapFillMatrix)
{
    struct Case { int version; BOOL missing; int fillType; int translateX, translateY; };
    const Case cases[] = {
        {8, FALSE, 0x40, 200, 400},
        {6, FALSE, 0x40, 180, 380},
        {8, TRUE, 0x00, 0, 0},
    };
    for (const Case& c : cases) {
        doc = NewDocument(c.version);
        movie = doc->GetMainMovie();
        MakeKeyFrames(movie, {0});
        auto* pParent = new NSidedShape("filled", 1);
        movie->AddShapeParent(pParent);
        auto* pBitmap = new CShapeBitmap("tile.png");
        movie->AddShapeBitmap(pBitmap);
        pParent->SetShapeBitmap(pBitmap);
        NSidedByFrame* pShape = AddRect(movie, pParent, 0, 5, 5);
        pShape->SetBitmapScaleX(2.0f);
        pShape->SetBitmapScaleY(0.5f);
        pShape->SetBitmapSkew0(0.25f);
        pShape->SetBitmapTx(10.0f);
        pShape->SetBitmapTy(20.0f);
        int defined = 0;
        HookSwap bitmaps(QxExport().defineBitmap, [&](CExportSwf0&, int id, CShapeBitmap* pWritten) {
            EXPECT_EQ(pWritten, pBitmap);
            defined = id;
            if (c.missing)
                pWritten->m_bFileMissing = 1;
            return TRUE;
        });
        ReaderResult read = Export("fill" + std::to_string(c.version) + (c.missing ? "m" : "") + ".swf");
        ASSERT_EQ(read.status, 0) << c.version;
        EXPECT_GT(defined, 0);
        const auto shapes = Indexes(Tags(read), "DefineShape3");
        ASSERT_EQ(shapes.size(), 1u);
        const std::string fill = "Shapes.FillStyles.FillStyles[0].";
        EXPECT_EQ(Field(read, shapes[0], fill + "FillStyleType"), std::to_string(c.fillType)) << c.version;
        if (c.fillType != 0x40)
            continue;
        EXPECT_EQ(Field(read, shapes[0], fill + "BitmapId"), std::to_string(defined));
        // 16.16 twips per image pixel: 2 x 20, 0.5 x 20 and 0.25 x 20.
        EXPECT_EQ(Field(read, shapes[0], fill + "BitmapMatrix.ScaleX"), "2621440");
        EXPECT_EQ(Field(read, shapes[0], fill + "BitmapMatrix.ScaleY"), "655360");
        EXPECT_EQ(Field(read, shapes[0], fill + "BitmapMatrix.RotateSkew0"), "327680");
        EXPECT_EQ(Field(read, shapes[0], fill + "BitmapMatrix.TranslateX"), std::to_string(c.translateX));
        EXPECT_EQ(Field(read, shapes[0], fill + "BitmapMatrix.TranslateY"), std::to_string(c.translateY));
    }
}

// A preloader file must be a project file: anything else stops the export
// with the message, leaves no file and the document as it was.
TEST_F(PlacementEffectsTest, PreloaderFileMustBeProject)
{
    MakeKeyFrames(movie, {0, 0});
    doc->m_bHasPreloader = 1;
    doc->SetPreloader(new FilePreloader(CString(scratch.File("intro.swf").c_str()), 50, FALSE));
    ReaderResult read = Export("refused.swf", FALSE);
    (void)read;
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_GE(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Messages()[0].text, CString("Preloader file is not a .ziv file."));
    EXPECT_EQ(doc->GetMainMovie(), movie);
    EXPECT_EQ(movie->GetKeyFrameCount(), 2);
}

// A preloader project's frames come first: its check frame jumps past them
// once the share of the file has arrived, its loop frame goes back to the
// check and removes its objects, and the movie follows.
TEST_F(PlacementEffectsTest, PreloaderFramesFromProject)
{
    const std::string project = scratch.File("loader.ziv");
    {
        auto loader = NewDocument();
        CZivMovie* pMovie = loader->GetMainMovie();
        MakeKeyFrames(pMovie, {2, 0});
        auto* pParent = new NSidedShape("bar", 1);
        pMovie->AddShapeParent(pParent);
        AddRect(pMovie, pParent, 0, 10, 10);
        AddRect(pMovie, pParent, 1, 10, 10);
        ASSERT_EQ(loader->OnSave(project.c_str(), FALSE), 1);
    }
    QxSetDocument(doc.get());
    qxtest::Messages().Clear();
    MakeKeyFrames(movie, {1, 0});
    auto* pParent = new NSidedShape("own", 1);
    movie->AddShapeParent(pParent);
    AddRect(movie, pParent, 0, 0, 0);
    doc->m_bHasPreloader = 1;
    auto* ownSound = new CSwfSound("own.wav");
    doc->AddLibSound(ownSound);
    struct Case { int percentage; BOOL bar; };
    for (const Case& c : {Case{50, FALSE}, Case{90, TRUE}}) {
        doc->SetPreloader(new FilePreloader(CString(project.c_str()), c.percentage, c.bar));
        ReaderResult read = Export("preloaded" + std::to_string(c.percentage) + ".swf");
        ASSERT_EQ(read.status, 0) << read.Get("error");
        EXPECT_EQ(qxtest::Messages().Count(), 0u);
        const auto tags = Tags(read);
        const auto shows = Indexes(tags, "ShowFrame");
        const auto actions = Indexes(tags, "DoAction");
        // The preloader: 4 frames and the loop frame; the movie: 3 frames.
        const int P = 4;
        EXPECT_EQ(read.Get("header.FrameCount"), std::to_string(P + 1 + 3));
        ASSERT_EQ(shows.size(), static_cast<size_t>(P + 1 + 3));
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_LT(actions[0], shows[0]) << "the check is in the first frame";
        EXPECT_GT(actions[1], shows[P - 1]);
        EXPECT_LT(actions[1], shows[P]) << "the loop is the preloader's last frame";
        // After the loop frame the preloader's object goes (and the bar's two).
        size_t removals = 0;
        for (size_t i = shows[P] + 1; i < tags.size() && tags[i] == "RemoveObject2"; ++i, ++removals)
            EXPECT_EQ(Field(read, i, "Depth"), std::to_string(removals + 1));
        EXPECT_EQ(removals, c.bar ? 3u : 1u);
        // The check jumps to the movie's first frame (0-based index P + 1),
        // the loop goes back to the check's frame; the bar's records use its clip.
        const auto gotos = [&](size_t tag) {
            std::vector<std::string> frames;
            bool bar = false;
            const int count = std::stoi(Field(read, tag, "Actions.count"));
            for (int a = 0; a < count; ++a) {
                const std::string prefix = "Actions[" + std::to_string(a) + "].";
                if (Field(read, tag, prefix + "ActionName") == "ActionGotoFrame")
                    frames.push_back(Field(read, tag, prefix + "raw_payload"));
                if (Field(read, tag, prefix + "String") == "barmc")
                    bar = true;
            }
            return std::make_pair(frames, bar);
        };
        const auto check = gotos(actions[0]);
        EXPECT_EQ(check.first, std::vector<std::string>{"0500"});
        EXPECT_EQ(check.second, c.bar != 0);
        const auto loop = gotos(actions[1]);
        EXPECT_EQ(loop.first, std::vector<std::string>{"0000"});
        EXPECT_EQ(loop.second, c.bar != 0);
        // The document has its own movie and library back.
        ASSERT_EQ(doc->GetLibSoundCount(), 1);
        EXPECT_EQ(doc->GetLibSound(0), ownSound);
        EXPECT_EQ(doc->GetMainMovie(), movie);
        EXPECT_EQ(doc->GetCurrentMovie(), movie);
        EXPECT_EQ(movie->GetShapeParentCount(), 1);
    }
}

} // namespace

namespace {

// A text field with a scroll bar is placed under its name, and its bar one
// depth above it under the name followed by "sbar"; an imported SWF is
// loaded into its placeholder right after its placement.
TEST_F(PlacementEffectsTest, ScrollBarAndImportedSwfPlacements)
{
    struct Case { const char* name; BOOL field; BOOL imported; };
    const Case cases[] = {{"field", TRUE, FALSE}, {"movie", FALSE, TRUE}};
    for (const Case& c : cases) {
        doc = NewDocument();
        movie = doc->GetMainMovie();
        MakeKeyFrames(movie, {0});
        CShapeParent* pParent = c.field ? new FieldParent(c.name) : new qxtest::TestParent(c.name);
        movie->AddShapeParent(pParent);
        movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pParent));
        const BOOL bField = c.field, bImported = c.imported;
        HookSwap tweens(QxExport().makeTween, [bField, bImported](ShapeByFrame* pStart, ShapeByFrame*, int count) {
            return std::make_unique<KindSymbol>(pStart->GetParentShape(), count, bField, bImported);
        });
        HookSwap symbols(QxExport().defineSymbol,
                         [bField](CExportSwf0&, int* pCounter, CExportTween& t, BOOL, BOOL, CString& name) {
                             t.GetParent()->GetName(name);
                             const int id = ++*pCounter;
                             if (bField)
                                 t.m_nScrollBarId = ++*pCounter;
                             return id;
                         });
        ReaderResult read = Export(std::string(c.name) + ".swf");
        ASSERT_EQ(read.status, 0) << c.name;
        const auto tags = Tags(read);
        const auto places = Indexes(tags, "PlaceObject2");
        if (c.field) {
            ASSERT_EQ(places.size(), 2u);
            EXPECT_EQ(Field(read, places[0], "Name"), "field");
            EXPECT_EQ(Field(read, places[0], "CharacterId"), "1");
            EXPECT_EQ(Field(read, places[1], "Name"), "fieldsbar");
            EXPECT_EQ(Field(read, places[1], "CharacterId"), "2");
            EXPECT_EQ(std::stoi(Field(read, places[1], "Depth")), std::stoi(Field(read, places[0], "Depth")) + 1);
            // (40 - 16 / 2) x 20 + 200 - 20, and 200 + 20 x 20 / 2.
            EXPECT_EQ(Field(read, places[1], "Matrix.TranslateX"), "820");
            EXPECT_EQ(Field(read, places[1], "Matrix.TranslateY"), "400");
            EXPECT_EQ(Indexes(tags, "DoAction").size(), 0u);
        } else {
            ASSERT_EQ(places.size(), 1u);
            ASSERT_LT(places[0] + 1, tags.size());
            ASSERT_EQ(tags[places[0] + 1], "DoAction");
            const size_t load = places[0] + 1;
            EXPECT_EQ(Field(read, load, "Actions.count"), "3");
            EXPECT_EQ(Field(read, load, "Actions[0].String"), "intro.swf?v=2");
            EXPECT_EQ(Field(read, load, "Actions[1].String"), "movie");
            EXPECT_EQ(Field(read, load, "Actions[2].ActionName"), "ActionGetURL2");
        }
    }
}

} // namespace

namespace {

// With the library's assets at the beginning of the file, every library
// entry takes one id in list order, fonts first; a sound whose file is
// missing keeps its id but is not written; the movie's own shapes follow.
TEST_F(PlacementEffectsTest, LibraryAssetsAtTheBeginning)
{
    doc->m_bLoadDefinitionsFirst = 1;
    doc->m_strProjectFolder = CString(scratch.File("").c_str());
    MakeKeyFrames(movie, {0});
    auto* pParent = new NSidedShape("own", 1);
    movie->AddShapeParent(pParent);
    AddRect(movie, pParent, 0, 0, 0);
    CShapeFont* fonts[] = {new CShapeFont("DejaVu Sans", 400, 0, 0), new CShapeFont("DejaVu Sans", 700, 0, 0)};
    for (CShapeFont* pFont : fonts)
        doc->AddLibFont(pFont);
    auto* pSound = new CSwfSound("a.wav");
    auto* pMissing = new CSwfSound("b.wav");
    pMissing->SetMissing(1);
    doc->AddLibSound(pSound);
    doc->AddLibSound(pMissing);
    auto* pBitmap = new CShapeBitmap("c.png");
    doc->AddLibBitmap(pBitmap);

    std::vector<std::pair<int, CObject*>> defined;
    CString soundFile;
    HookSwap definedFonts(QxExport().defineFont, [&](CExportSwf0&, int id, CShapeFont* p) {
        defined.emplace_back(id, p);
        return TRUE;
    });
    HookSwap definedSounds(QxExport().defineSound, [&](CExportSwf0&, int id, CSwfSound* p, const CString& file) {
        defined.emplace_back(id, p);
        soundFile = file;
        return TRUE;
    });
    HookSwap definedBitmaps(QxExport().defineBitmap, [&](CExportSwf0&, int id, CShapeBitmap* p) {
        defined.emplace_back(id, p);
        return TRUE;
    });
    ReaderResult read = Export("library.swf");
    ASSERT_EQ(read.status, 0);
    const std::vector<std::pair<int, CObject*>> expected = {
        {1, fonts[0]}, {2, fonts[1]}, {3, pSound}, {5, pBitmap}};
    EXPECT_EQ(defined, expected);
    EXPECT_EQ(soundFile, CString(scratch.File("a.wav").c_str())) << "relative to the project's folder";
    const auto shapes = Indexes(Tags(read), "DefineShape3");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(Field(read, shapes[0], "ShapeId"), "6");
}


// The placement of the library's images and sounds is the project's own
// setting: a new project defines them at the beginning, one that asks for
// them as they are used defines nothing ahead of the body.
TEST_F(PlacementEffectsTest, LibraryPlacementIsTheProjectSetting)
{
    struct Case { const char* name; int mediaAtStart; size_t defined; };
    const Case cases[] = {{"new project", -1, 1}, {"as they are used", 0, 0}, {"at the beginning", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocument();
        movie = doc->GetMainMovie();
        if (c.mediaAtStart >= 0)
            doc->m_bMediaAtStart = c.mediaAtStart;
        MakeKeyFrames(movie, {0});
        doc->AddLibFont(new CShapeFont("DejaVu Sans", 400, 0, 0));
        size_t defined = 0;
        HookSwap fonts(QxExport().defineFont, [&](CExportSwf0&, int, CShapeFont*) {
            ++defined;
            return TRUE;
        });
        ReaderResult read = Export("placement.swf");
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(defined, c.defined);
    }
}

// A published export merges equal library bitmaps: the duplicate keeps its
// place in the numbering but is known by the first one's id, and only the
// first is written. A preview merges nothing. The links last for the
// export only.
TEST_F(PlacementEffectsTest, EqualLibraryAssetsAreDefinedOnceWhenPublished)
{
    struct Case { const char* name; BOOL publish; std::vector<int> written; int duplicateId; };
    const Case cases[] = {{"published", TRUE, {1, 3}, 1}, {"preview", FALSE, {1, 2, 3}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocument();
        movie = doc->GetMainMovie();
        doc->m_bMediaAtStart = 1;
        doc->m_strProjectFolder = CString(scratch.File("").c_str());
        MakeKeyFrames(movie, {0});
        CShapeBitmap* bitmaps[] = {new CShapeBitmap("c.png"), new CShapeBitmap("c.png"), new CShapeBitmap("d.png")};
        for (CShapeBitmap* pBitmap : bitmaps)
            doc->AddLibBitmap(pBitmap);
        std::vector<int> written;
        int duplicateId = -1;
        HookSwap definedBitmaps(QxExport().defineBitmap, [&](CExportSwf0&, int id, CShapeBitmap*) {
            written.push_back(id);
            return TRUE;
        });
        HookSwap library(QxExport().exportLibrarySymbols, [&](CZivProject&, CExportSwf0&, int*, BOOL, BOOL) {
            duplicateId = bitmaps[1]->m_nExportId;
            return TRUE;
        });
        path = scratch.File("merged.swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), c.publish, TRUE, FALSE));
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(duplicateId, c.duplicateId);
        for (CShapeBitmap* pBitmap : bitmaps)
            EXPECT_EQ(pBitmap->m_pAlias, nullptr);
    }
}

// Records the order in which the export's temporary objects go.
class TemporaryObject : public CObject
{
public:
    TemporaryObject(std::vector<int>& gone, int n) : m_gone(gone), m_n(n) {}
    ~TemporaryObject() override { m_gone.push_back(m_n); }

private:
    std::vector<int>& m_gone;
    int m_n;
};

// The objects made for an export go when it ends, whether it succeeds or
// stops; an abort deletes them last first and says the file was not made.
TEST_F(PlacementEffectsTest, TemporaryObjectsOfTheExportAreDeleted)
{
    {
        std::vector<int> gone;
        for (int n = 1; n <= 3; ++n)
            movie->AddExportTemporary(new TemporaryObject(gone, n));
        movie->AbortSwfExport();
        EXPECT_EQ(gone, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(movie->m_ExportTemporaries.GetSize(), 0);
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_EQ(qxtest::Messages().Messages()[0].text, CString("SWF file was not created."));
    }
    struct Case { const char* name; BOOL succeed; };
    for (const Case& c : {Case{"written", TRUE}, Case{"stopped", FALSE}}) {
        SCOPED_TRACE(c.name);
        doc = NewDocument();
        movie = doc->GetMainMovie();
        MakeKeyFrames(movie, {0});
        std::vector<int> gone;
        HookSwap library(QxExport().exportLibrarySymbols, [&](CZivProject& d, CExportSwf0&, int*, BOOL, BOOL) {
            d.GetMainMovie()->AddExportTemporary(new TemporaryObject(gone, 1));
            d.GetMainMovie()->AddExportTemporary(new TemporaryObject(gone, 2));
            return c.succeed;
        });
        path = scratch.File(std::string(c.name) + ".swf");
        EXPECT_EQ(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE), c.succeed);
        EXPECT_EQ(gone, (std::vector<int>{2, 1}));
        EXPECT_EQ(movie->m_ExportTemporaries.GetSize(), 0);
        EXPECT_EQ(std::filesystem::exists(path), static_cast<bool>(c.succeed));
    }
}

} // namespace

namespace {

// A clip with native filters is placed with PlaceObject3 carrying them; a
// filter whose distance follows its spread places the clip again in every
// frame of its life, each with the distance of its own time.
TEST_F(PlacementEffectsTest, NativeFiltersFollowTheirSpreadsOverTheClipsLife)
{
    doc = NewDocument(8);
    movie = doc->GetMainMovie();
    MakeKeyFrames(movie, {3, 0});
    auto* pClip = new CShapeSprite("shaded");
    pClip->InitMovie(doc.get());
    pClip->AssignNextLevelIn(movie);
    movie->AddShapeParent(pClip);
    pClip->GetClipMovie()->AppendNewKeyFrame();
    auto* pInside = new NSidedShape("box", 1);
    pInside->AssignNextLevelIn(pClip->GetClipMovie());
    pClip->GetClipMovie()->AddShapeParent(pInside);
    AddRect(pClip->GetClipMovie(), pInside, 0, 0, 0);
    auto* pShadow = new CDropShadowFilter;
    pShadow->m_nDistance = 8;
    pShadow->m_strDistanceSpread = "#0|0#100|100";
    pClip->AddFilterEffect(pShadow);
    pClip->AddFilterEffect(new CBlurFilter);
    for (int k = 0; k < 2; ++k) {
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(50);
        pPlaced->SetYTranslate(50);
        ASSERT_TRUE(movie->GetKeyFrame(k)->AddShape(pPlaced));
    }
    ReaderResult read = Export("filters.swf");
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    const auto places = Indexes(tags, "PlaceObject3");
    // Five frames: four of the first key frame and the second key frame.
    ASSERT_EQ(places.size(), 5u);
    const std::string list = "SurfaceFilterList.";
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(Field(read, places[i], list + "NumberOfFilters"), "2");
        EXPECT_EQ(Field(read, places[i], list + "Filter[0].FilterId"), "0");
        EXPECT_EQ(Field(read, places[i], list + "Filter[1].FilterId"), "1");
        // 8 pixels x i / 4.
        EXPECT_DOUBLE_EQ(std::stod(Field(read, places[i], list + "Filter[0].DropShadowFilter.Distance")),
                         8.0 * static_cast<double>(i) / 4.0);
        EXPECT_EQ(Field(read, places[i], list + "Filter[1].BlurFilter.Passes"), "1");
    }
}

} // namespace

namespace {

// A clip of a red rectangle with a black border, placed with a drop shadow
// or a blur, and played by the independent player: the rectangle stays as
// the canvas paints it, the shadow falls below and right of it by its
// distance, the blur softens its edges into the stage.
TEST_F(PlacementEffectsTest, DropShadowAndBlurPlayAsWritten)
{
    struct Case
    {
        const char* name;
        std::function<CFilterEffectV8*()> make;
    };
    const Case cases[] = {
        {"shadowed", [] {
             auto* p = new CDropShadowFilter;
             p->m_nDistance = 12;
             p->m_nBlurX = p->m_nBlurY = 0;
             p->m_nAlpha = 255;
             return p;
         }},
        {"blurred", [] {
             auto* p = new CBlurFilter;
             p->m_nBlurX = p->m_nBlurY = 16;
             return p;
         }},
    };
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        doc = NewDocument(8);
        movie = doc->GetMainMovie();
        MakeKeyFrames(movie, {0});
        auto* pClip = new CShapeSprite("framed");
        pClip->InitMovie(doc.get());
        pClip->AssignNextLevelIn(movie);
        movie->AddShapeParent(pClip);
        pClip->GetClipMovie()->AppendNewKeyFrame();
        auto* pInside = new NSidedShape("box", 1);
        pInside->AssignNextLevelIn(pClip->GetClipMovie());
        pClip->GetClipMovie()->AddShapeParent(pInside);
        AddRect(pClip->GetClipMovie(), pInside, 0, 0, 0);
        pClip->AddFilterEffect(c.make());
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(200);
        pPlaced->SetYTranslate(150);
        ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pPlaced));
        ASSERT_EQ(Export(std::string(c.name) + ".swf").status, 0);
        movies.push_back(path);
    }

    ASSERT_EQ("", qxtest::PlayInPlayer(movies, "1", scratch.File("played")));

    // The red rectangle's box in a picture (its border is black).
    const auto redBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    box = box.united(QRect(x, y, 1, 1));
            }
        return box;
    };
    const QImage shadowed(QString::fromStdString(scratch.File("played") + "/shadowed-f1.png"));
    const QImage blurred(QString::fromStdString(scratch.File("played") + "/blurred-f1.png"));
    ASSERT_FALSE(shadowed.isNull());
    ASSERT_FALSE(blurred.isNull());

    // The shadow: the rectangle's 98 x 48 red inside as painted, a dark
    // band 12 x sin 45 pixels wide below and right of it, white beyond.
    const QRect box = redBox(shadowed);
    EXPECT_NEAR(box.width(), 98, 2);
    EXPECT_NEAR(box.height(), 48, 2);
    const QColor inShadow = shadowed.pixelColor(box.right() + 6, box.bottom() + 6);
    EXPECT_LT(inShadow.lightness(), 60) << "below right of the rectangle";
    EXPECT_GT(shadowed.pixelColor(box.left() - 6, box.top() - 6).lightness(), 240) << "above left";
    EXPECT_GT(shadowed.pixelColor(box.right() + 20, box.bottom() + 20).lightness(), 240) << "past the shadow";

    // The blur: red fades into the stage across the edge; the middle keeps
    // the rectangle's red.
    const QRect soft = redBox(blurred);
    ASSERT_FALSE(soft.isEmpty());
    const QColor middle = blurred.pixelColor(soft.center());
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    const QColor outside = blurred.pixelColor(soft.center().x(), soft.top() - 4);
    EXPECT_GT(outside.red(), outside.green() + 20) << "red reaches past the sharp edge";
    EXPECT_GT(outside.green(), 40) << "softened, not solid";
}

} // namespace
