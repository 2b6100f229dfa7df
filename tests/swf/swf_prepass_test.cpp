// What the movie body prepares before its frames: a symbol that turns
// rigidly about one point between its key frames is exported turning about
// that point in its tween frames, at positions taken relative to the stage's
// top-left corner that the main window keeps; the movie's event sounds are
// defined up front when the document asks for that; the fonts of scripted
// objects in exported library clips are defined ahead of the body.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/MotionScriptEffect.h"
#include "media/SwfSound.h"
#include "effects/Effect.h"
#include "model/KeyFrame.h"
#include "import/ShapeBitmap.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "swf/ExportDriver.h"
#include "export_hooks_kept.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using swftest::ReaderResult;

namespace {

class SymbolDefinition : public qxtest::TestParent
{
public:
    explicit SymbolDefinition(LPCTSTR name) : TestParent(name) {}
    BOOL IsSymbolDefinition() const override { return 1; }
};

using qxtest::MatrixShape;

constexpr double kPi = 3.14159265358979;

int Signed(const std::string& value, int bits)
{
    long long v = std::stoll(value);
    if (bits > 0 && v >= (1LL << (bits - 1)))
        v -= 1LL << bits;
    return static_cast<int>(v);
}

TEST(BodyPrepassTest, RigidTurnIsPlacedAboutItsPivotRelativeToTheStage)
{
    swftest::KeptExportHooks keptHooks;
    // The local point (30, -12) stays on the stage point (200, 150) while the
    // symbol, slightly enlarged, turns by a quarter per key frame.
    const double px = 200, py = 150, u = 30, v = -12, k = 1.04;
    struct Case { bool mainWindow; int x0, y0; };
    // A 550 x 400 stage lies at (29, 3) on the canvas.
    const Case cases[] = {{false, 0, 0}, {true, 580, 60}};
    for (const Case& c : cases) {
        QxMainWindow() = QxMainWindowState();
        auto doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        std::unique_ptr<CMainFrame> frame;
        if (c.mainWindow) {
            frame = std::make_unique<CMainFrame>();
            QxSetMainFrame(frame.get());
        }
        CZivMovie* movie = doc->GetMainMovie();
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        auto* pSymbol = new SymbolDefinition("wheel");
        movie->AddShapeParent(pSymbol);
        const int tweens[] = {3, 3, 0};
        for (int kf = 0; kf < 3; ++kf) {
            movie->AppendNewKeyFrame();
            movie->GetKeyFrame(kf)->SetTweenCountRaw(tweens[kf]);
            auto* pShape = new MatrixShape(pSymbol);
            const double r = kf * kPi / 2;
            pShape->a = pShape->b = static_cast<float>(k * std::cos(r));
            pShape->c = static_cast<float>(k * std::sin(r));
            pShape->d = -pShape->c;
            pShape->SetXTranslate(static_cast<float>(px - (pShape->a * u + pShape->d * v)));
            pShape->SetYTranslate(static_cast<float>(py - (pShape->c * u + pShape->b * v)));
            ASSERT_TRUE(movie->GetKeyFrame(kf)->AddShape(pShape));
        }
        QxExport().defineSymbol = [](CExportSwf0&, int* pCounter, CExportTween&, BOOL, BOOL, CString&) {
            return ++*pCounter;
        };
        swftest::ScratchFolder scratch;
        const std::string path = scratch.File("wheel.swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        QxSetMainFrame(nullptr);
        frame.reset();
        const ReaderResult read = swftest::ReadWithIndependentReader(path);
        ASSERT_EQ(read.status, 0);

        std::vector<size_t> places;
        for (int i = 0; i < std::stoi(read.Get("tags")); ++i)
            if (read.Get("tag[" + std::to_string(i) + "]").rfind("PlaceObject2/", 0) == 0)
                places.push_back(static_cast<size_t>(i));
        // Four frames of each of the first two key frames, one of the last.
        ASSERT_EQ(places.size(), 9u);
        for (size_t n = 0; n < places.size(); ++n) {
            const auto field = [&](const std::string& name) {
                return read.Get("tag[" + std::to_string(places[n]) + "].Matrix." + name);
            };
            const double theta = n * kPi / 8;
            const double a = k * std::cos(theta), s = k * std::sin(theta);
            const std::string at = (c.mainWindow ? "with main window, frame " : "frame ") + std::to_string(n);
            const int scaleBits = std::stoi(field("NScaleBits"));
            EXPECT_NEAR(Signed(field("ScaleX"), scaleBits), a * 65536, 2) << at;
            EXPECT_NEAR(Signed(field("ScaleY"), scaleBits), a * 65536, 2) << at;
            if (std::fabs(s) > 0.01) {
                const int bits = std::stoi(field("NRotateBits"));
                EXPECT_NEAR(Signed(field("RotateSkew0"), bits), s * 65536, 2) << at;
                EXPECT_NEAR(Signed(field("RotateSkew1"), bits), -s * 65536, 2) << at;
            }
            // The origin stands where the turned pivot comes back to (200, 150).
            const double x = px - (a * u - s * v);
            const double y = py - (s * u + a * v);
            EXPECT_NEAR(std::stoi(field("TranslateX")), x * 20 - c.x0, 1.5) << at;
            EXPECT_NEAR(std::stoi(field("TranslateY")), y * 20 - c.y0, 1.5) << at;
        }
        QxSetDocument(nullptr);
    }
}

// With "Export images and sounds at beginning of swf" every event sound of
// the movie is defined before the first frame under an id of its own; OGG
// sounds are left out, and nothing is defined up front without the setting.
TEST(BodyPrepassTest, EventSoundsDefinedUpFront)
{
    swftest::KeptExportHooks keptHooks;
    struct Case { BOOL bFirst; std::vector<std::string> defined; };
    const Case cases[] = {{TRUE, {"a.wav", "c.wav"}}, {FALSE, {}}};
    for (const Case& c : cases) {
        QxMainWindow() = QxMainWindowState();
        auto doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        doc->m_bLoadDefinitionsFirst = c.bFirst;
        CZivMovie* movie = doc->GetMainMovie();
        for (const char* name : {"a.wav", "b.ogg", "c.wav"}) {
            // Each in use (as a frame's sound would hold it), so that the
            // clean-up before the export keeps it.
            auto* pSound = new CSwfSound(name);
            pSound->AddRef();
            movie->AddSound(pSound);
        }
        std::vector<std::pair<int, std::string>> defined;
        QxExport().defineSound = [&](CExportSwf0&, int id, CSwfSound* pSound, const CString&) {
            defined.emplace_back(id, std::string(static_cast<LPCTSTR>(pSound->GetFileName())));
            return TRUE;
        };
        swftest::ScratchFolder scratch;
        const std::string path = scratch.File("sounds.swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        ASSERT_EQ(defined.size(), c.defined.size());
        for (size_t i = 0; i < defined.size(); ++i) {
            EXPECT_EQ(defined[i].second, c.defined[i]);
            EXPECT_GT(defined[i].first, 0);
            if (i > 0) {
                EXPECT_GT(defined[i].first, defined[i - 1].first);
            }
        }
        QxSetDocument(nullptr);
    }
}

// A motion script that builds its clip as a script engine would: a clip
// of one empty frame (the export writes it as the object's sprite).
class ClipBuildingScript : public CMotionScriptEffect
{
public:
    CShapeParent* BuildTextEffectClip(CZivMovie* pMovie, CShapeParent*, float*, float*, COLORREF, int,
                                      ShapeByFrame*) override
    {
        auto* pClip = new CShapeSprite("effect");
        pClip->InitMovie(pMovie->GetDocument());
        pClip->GetClipMovie()->AppendNewKeyFrame();
        return pClip;
    }
};

// A scripted object with a font of its own.
class ScriptedText : public qxtest::TestParent
{
public:
    explicit ScriptedText(CShapeFont* pFont) : TestParent("caption"), m_pFont(pFont)
    {
        AddMotionScript(new ClipBuildingScript);
    }
    CShapeFont* GetTextFont() const override { return m_pFont; }
    CShapeFont* m_pFont;
};

// A library clip that only the library holds and that is exported by name
// has the fonts of its scripted objects defined before the body; one without
// a linkage name, or one that is also placed, is not reached that way.
TEST(BodyPrepassTest, FontsOfScriptedObjectsInExportedLibraryClips)
{
    swftest::KeptExportHooks keptHooks;
    struct Case { const char* linkage; int extraUses; size_t defined; };
    const Case cases[] = {{"intro", 0, 1}, {"", 0, 0}, {"intro", 1, 0}};
    for (const Case& c : cases) {
        QxMainWindow() = QxMainWindowState();
        auto font = std::make_unique<CShapeFont>("DejaVu Sans", 400, 0, 0);
        auto doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        auto* pClip = new CZivMovie;
        pClip->SetDocument(doc.get());
        pClip->m_bMainMovie = 0;
        pClip->m_LinkageName = c.linkage;
        pClip->AppendNewKeyFrame();
        auto* pText = new ScriptedText(font.get());
        pClip->AddShapeParent(pText);
        ASSERT_TRUE(pClip->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pText)));
        ASSERT_TRUE(doc->AddLibMovieClip(pClip));
        for (int k = 0; k < c.extraUses; ++k)
            pClip->AddRef();
        std::vector<CShapeFont*> defined;
        QxExport().defineFont = [&](CExportSwf0&, int, CShapeFont* p) {
            defined.push_back(p);
            return TRUE;
        };
        swftest::ScratchFolder scratch;
        const std::string path = scratch.File("clips.swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        EXPECT_EQ(defined.size(), c.defined) << c.linkage << " " << c.extraUses;
        if (!defined.empty()) {
            EXPECT_EQ(defined[0], font.get());
        }
        for (int k = 0; k < c.extraUses; ++k)
            pClip->Release();
        doc.reset();
        QxSetDocument(nullptr);
    }
}

// A button whose over state is drawn with a bitmap fill defines that bitmap
// where the button is first planned, when the assets are not all defined at
// the beginning of the file.
TEST(BodyPrepassTest, BitmapOfAButtonStateDefinedOnFirstUse)
{
    swftest::KeptExportHooks keptHooks;
    class FilledDrawing : public qxtest::TestParent
    {
    public:
        CShapeBitmap* GetShapeBitmap() const override { return m_pBitmap; }
        CShapeBitmap* m_pBitmap = nullptr;
    };
    class StateButton : public qxtest::TestParent
    {
    public:
        CGlyphHolder* GetOverState() const override { return m_pOver; }
        CGlyphHolder* m_pOver = nullptr;
    };
    struct Case { BOOL bFirst; size_t defined; };
    const Case cases[] = {{FALSE, 1}, {TRUE, 0}};
    for (const Case& c : cases) {
        CShapeBitmap bitmap("state.png");
        FilledDrawing drawing;
        drawing.m_pBitmap = &bitmap;
        CGlyphHolder over;
        over.SetShape(new qxtest::TestShape(&drawing));
        QxMainWindow() = QxMainWindowState();
        auto doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        doc->m_bLoadDefinitionsFirst = c.bFirst;
        auto* pButton = new StateButton;
        pButton->m_bButton = 1;
        pButton->m_pOver = &over;
        doc->GetMainMovie()->AddShapeParent(pButton);
        ASSERT_TRUE(doc->GetMainMovie()->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pButton)));
        std::vector<CShapeBitmap*> defined;
        QxExport().defineBitmap = [&](CExportSwf0&, int, CShapeBitmap* p) {
            defined.push_back(p);
            return TRUE;
        };
        swftest::ScratchFolder scratch;
        const std::string path = scratch.File("button.swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        ASSERT_EQ(defined.size(), c.defined) << c.bFirst;
        if (!defined.empty()) {
            EXPECT_EQ(defined[0], &bitmap);
        }
        doc.reset();
        QxSetDocument(nullptr);
    }
}

} // namespace
