// The small movies of the export corpus, built in code: shapes and a tween;
// frame, button and clip scripts; sounds and a bitmap; static texts; scripts
// that trace; and on the ActionScript 3 road (versions 9 and 10) frame
// scripts, a document class and class files, buttons, components, filters
// and a preloader. The checksum test exports them and keeps their bytes, the
// player test plays the first ones in another player and compares its
// pictures with the canvas's.
#pragma once

#include "swf/as3_class_sources.h"
#include "actions/ButtonMovieControl.h"
#include "actions/GoToFrame.h"
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "effects/3d/Builtin3dEffect.h"
#include "effects/EasingEquations.h"
#include "effects/Preloader.h"
#include "effects/filters/FilterEffectV10.h"
#include "effects/filters/NativeFilters.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "common/Globals.h"
#include "export_document.h"
#include "import/DavBitmap.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/ComponentFixtures.h"
#include "support/MessageLog.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace exportcorpus {

const char* const kFixtures[] = {"shapes", "scripts", "media", "texts", "traces"};
const int kVersions[] = {4, 5, 6, 7, 8};
// The movies of the ActionScript 3 road and its versions.
const char* const kFixturesAs3[] = {"frames3", "classes3", "buttons3", "components3", "filters3", "preloader3"};
const int kVersionsAs3[] = {9, 10};

inline bool IsAs3Fixture(const std::string& fixture)
{
    for (const char* name : kFixturesAs3)
        if (fixture == name)
            return true;
    return false;
}

// The export's hooks as the program installs them (other tests of this
// program may have emptied or replaced them), and no message left over.
inline void InstallExportHooks()
{
    swftest::InstallProgramExportHooks();
    qxtest::Messages().Clear();
}

// A document holding one of the movies, with the media files it names in a
// folder of its own.
class Corpus
{
public:
    // In a document of its own, made current.
    explicit Corpus(const std::string& fixture)
    {
        QxMainWindow() = QxMainWindowState();
        if (IsAs3Fixture(fixture)) {
            // The ActionScript 3 road reads the program's files (its classes,
            // the components' skins, the preloaders' frames) from the
            // application's program folder: the sources' own.
            if (!AfxGetApp())
                ownApp = std::make_unique<CZivApp>();
            programFolder.emplace();
        }
        owned = swftest::NewEmptyExportDocument();
        doc = owned.get();
        ok = doc != nullptr;
        if (ok)
            Build(fixture);
    }
    // In the given document (one shown in the program's window, say), whose
    // main movie loses the key frames it had.
    Corpus(const std::string& fixture, CZivDoc* pDoc) : doc(pDoc)
    {
        ok = doc != nullptr;
        if (!ok)
            return;
        CZivMovie* pMovie = doc->GetMainMovie();
        while (pMovie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
            pMovie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        Build(fixture);
    }
    ~Corpus()
    {
        if (owned)
            QxSetDocument(nullptr);
    }
    Corpus(const Corpus&) = delete;
    Corpus& operator=(const Corpus&) = delete;

    // The file exported at the version, empty when the export failed.
    std::vector<BYTE> Export(int version)
    {
        doc->m_nSwfVersion = version;
        const std::string path = folder.File("movie.swf");
        std::filesystem::remove(path);
        if (!doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE))
            return {};
        return swftest::ReadAll(path);
    }

    CZivDoc* Document() const { return doc; }

    bool ok = true;

private:
    void Build(const std::string& fixture)
    {
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        movie = doc->GetMainMovie();
        if (fixture == "shapes")
            BuildShapes();
        else if (fixture == "scripts")
            BuildScripts();
        else if (fixture == "media")
            BuildMedia();
        else if (fixture == "texts")
            BuildTexts();
        else if (fixture == "traces")
            BuildTraces();
        else if (fixture == "navigation")
            BuildNavigation();
        else if (fixture == "fade")
            BuildFade();
        else if (fixture == "turns")
            BuildTurns();
        else if (fixture == "textturns")
            BuildTextTurns();
        else if (fixture == "sizes")
            BuildSizes();
        else if (fixture == "clipsizes")
            BuildClipSizes();
        else if (fixture == "eased")
            BuildEased();
        else if (fixture == "threed")
            BuildThreeD();
        else if (fixture == "threedlined")
            BuildThreeD(3);
        else if (fixture == "frames3")
            BuildFrames3();
        else if (fixture == "classes3")
            BuildClasses3();
        else if (fixture == "buttons3")
            BuildButtons3();
        else if (fixture == "components3")
            BuildComponents3();
        else if (fixture == "filters3")
            BuildFilters3();
        else if (fixture == "preloader3")
            BuildPreloader3();
        else
            ok = false;
    }

    void MakeKeyFrames(CZivMovie* pMovie, const std::vector<int>& tweens)
    {
        for (int t : tweens) {
            pMovie->AppendNewKeyFrame();
            pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
    }
    // A rectangle of its own definition at (x, y) in every key frame of the
    // movie, moved by dx in each later key frame.
    NSidedShape* AddRect(CZivMovie* pMovie, const char* name, float x, float y, float dx, COLORREF fill)
    {
        auto* pParent = new NSidedShape(name, 1);
        pMovie->AddShapeParent(pParent);
        ShapeByFrame* pFirst = nullptr;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            ShapeByFrame* pShape = nullptr;
            if (pFirst) {
                pShape = pFirst->CloneFrame();
            } else {
                pShape = pFirst = new NSidedByFrame(pParent, fill, 1, RGB(0, 0, 0), 1);
                for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                    pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
            }
            pShape->SetXTranslate(x + dx * static_cast<float>(k));
            pShape->SetYTranslate(y);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
        return pParent;
    }
    // A clip definition of the main movie, without key frames.
    CShapeSprite* NewClip(const char* name)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(movie);
        doc->AddShapeParent(pClip);
        return pClip;
    }
    // An instance of the clip at (x, y) in the first key frame.
    void PlaceClip(CShapeSprite* pClip, float x, float y)
    {
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(x);
        pPlaced->SetYTranslate(y);
        movie->GetKeyFrame(0)->AddShape(pPlaced);
    }

    // A still rectangle and a moving one over key frames of 4, 0 and 6 tweens.
    void BuildShapes()
    {
        MakeKeyFrames(movie, {4, 0, 6});
        AddRect(movie, "still", 10, 20, 0, RGB(255, 0, 0));
        AddRect(movie, "mover", 40, 200, 120, RGB(0, 128, 255));
    }

    // A frame script with a label, a button with two handlers and a clip
    // with two clip events.
    void BuildScripts()
    {
        MakeKeyFrames(movie, {0, 0});
        AddRect(movie, "box", 40, 30, 0, RGB(255, 0, 0));
        movie->GetKeyFrame(0)->SetName("intro");
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(
            "stop();\r\nx = _alpha + 1;\r\nif (x > 3) {\r\n  y = \"big\";\r\n} else {\r\n  y = \"small\";\r\n}\r\n"));
        movie->GetKeyFrame(1)->AddAction(new CPlayMovie);

        auto* pButton = new CShapeButton("knob");
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(movie);
        doc->AddShapeParent(pButton);
        MakeKeyFrames(pButton->GetClipMovie(), {0});
        AddRect(pButton->GetClipMovie(), "face", 0, 0, 0, RGB(0, 200, 0));
        pButton->AddAction(new CBtnActionScripting(
            "on (press) {\r\n  play();\r\n}\r\non (release, rollOver) {\r\n  n = n + 2;\r\n}\r\n"));
        movie->GetKeyFrame(0)->AddShape(new CButtonByFrame(pButton));

        CShapeSprite* pClip = NewClip("spinner");
        MakeKeyFrames(pClip->GetClipMovie(), {3, 0});
        AddRect(pClip->GetClipMovie(), "blade", 0, 0, 30, RGB(200, 0, 200));
        pClip->AddAction(new CSpriteActionScripting(
            "onClipEvent (load) {\r\n  n = 0;\r\n}\r\nonClipEvent (enterFrame) {\r\n  n = n + 1;\r\n"
            "  if (n > 10) {\r\n    n = 0;\r\n  }\r\n}\r\n"));
        PlaceClip(pClip, 200, 150);
    }

    // A WAV and an MP3 sound, the WAV started by the first key frame, and a
    // bitmap of the movie.
    void BuildMedia()
    {
        MakeKeyFrames(movie, {0, 0});
        AddRect(movie, "box", 40, 30, 0, RGB(255, 0, 0));
        doc->m_bLoadDefinitionsFirst = 1;
        mediatest::WavFormat format;
        format.frames = 3000;
        const std::string wav = folder.File("tone.wav");
        mediatest::WriteBytes(wav, mediatest::MakeWav(format, mediatest::Tone(8000, 500, format.rate)));
        const std::string mp3 = folder.File("music.mp3");
        mediatest::WriteBytes(mp3, mediatest::MakeMpeg1Mp3(4));
        auto* pWav = new CWavSound(wav.c_str());
        pWav->AddRef();
        movie->AddSound(pWav);
        movie->GetKeyFrame(0)->AddSound(pWav);
        auto* pMp3 = new CMP3Sound(mp3.c_str());
        pMp3->AddRef();
        movie->AddSound(pMp3);
        const std::string png = folder.File("alpha_4x2.png");
        std::filesystem::copy_file(std::string(QX_SOURCE_DIR) + "/tests/data/media/alpha_4x2.png", png);
        auto* pBitmap = new CDavBitmap(png.c_str());
        pBitmap->AddRef();
        movie->AddShapeBitmap(pBitmap);
    }

    // Static texts in one font, one with a drop shadow, and a second key
    // frame.
    void BuildTexts()
    {
        MakeKeyFrames(movie, {0, 0});
        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        doc->AddFont(pFont);
        const char* texts[] = {"Hello", "Caf\xC3\xA9 two\r\nlines"};
        for (size_t i = 0; i < std::size(texts); ++i) {
            LOGFONT logFont = QxDesignLogFont(*pFont);
            ok = ok && QxCreateGlyphs(doc, logFont, pFont, texts[i], 0);
            pFont->MeasureLineHeight();
            auto* pText = new CShapeText(texts[i], texts[i], pFont, 24, 0);
            pText->AssignNextLevelIn(movie);
            movie->AddShapeParent(pText);
            if (i == 1) {
                pText->SetShadow(TRUE);
                pText->SetShadowColor(RGB(90, 90, 90));
                pText->SetShadowTransparency(128);
            }
            auto* pShape = new CTextByFrame(pText, RGB(20, 40, 200), 0, 0, 1);
            pShape->SetXTranslate(40);
            pShape->SetYTranslate(60 + 80 * static_cast<float>(i));
            ok = ok && movie->GetKeyFrame(0)->AddShape(pShape);
        }
    }

    // Scripts whose trace lines tell what they computed: the first frame's
    // arithmetic, string joins, loop, function and if/else; a clip's load
    // event; the second frame's line before it stops.
    void BuildTraces()
    {
        MakeKeyFrames(movie, {0, 0});
        AddRect(movie, "panel", 60, 40, 0, RGB(255, 160, 0));
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(
            "total = 0;\r\n"
            "for (i = 1; i <= 4; i++) {\r\n  total = total + i * 3;\r\n}\r\n"
            "function half(n) {\r\n  return n / 2;\r\n}\r\n"
            "trace(\"total \" + total);\r\n"
            "trace(\"half of it is \" + half(total) + \".\");\r\n"
            "if (total > 20) {\r\n  trace(\"big\");\r\n} else {\r\n  trace(\"small\");\r\n}\r\n"
            "trace(7 - 2 * 3);\r\n"));
        movie->GetKeyFrame(1)->AddAction(new CActionScripting("trace(\"second frame\");\r\nstop();\r\n"));

        CShapeSprite* pClip = NewClip("tracer");
        MakeKeyFrames(pClip->GetClipMovie(), {0});
        AddRect(pClip->GetClipMovie(), "dot", 0, 0, 0, RGB(0, 160, 80));
        pClip->AddAction(new CSpriteActionScripting("onClipEvent (load) {\r\n  trace(\"clip loaded\");\r\n}\r\n"));
        PlaceClip(pClip, 300, 200);
    }

    // Three key frames, each tracing its name; the first stops, and a button
    // on it (a 100 x 50 green rectangle at 200, 150) goes to the third key
    // frame and stops there, on release.
    void BuildNavigation()
    {
        MakeKeyFrames(movie, {0, 0, 0});
        AddRect(movie, "marker", 20, 20, 150, RGB(255, 160, 0));
        const char* names[] = {"one", "two", "three"};
        for (int k = 0; k < 3; ++k) {
            CString script;
            script.Format("trace(\"%s\");\r\n", names[k]);
            movie->GetKeyFrame(k)->AddAction(new CActionScripting(script));
        }
        movie->GetKeyFrame(0)->AddAction(new CStopMovie);
        auto* pButton = new CShapeButton("jump");
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(movie);
        doc->AddShapeParent(pButton);
        MakeKeyFrames(pButton->GetClipMovie(), {0});
        AddRect(pButton->GetClipMovie(), "face", 0, 0, 0, RGB(0, 200, 0));
        pButton->AddAction(new CBtnGoToFrame(1, 1, 0, 0, 2));
        auto* pPlaced = new CButtonByFrame(pButton);
        pPlaced->SetXTranslate(200);
        pPlaced->SetYTranslate(150);
        movie->GetKeyFrame(0)->AddShape(pPlaced);
    }

    // A rectangle fading in over its first 2 key frames beside a still one,
    // over key frames with an in-between frame after each but the last.
    void BuildFade()
    {
        MakeKeyFrames(movie, {1, 1, 1, 0});
        AddRect(movie, "fading", 40, 40, 0, RGB(255, 0, 0))->AddTransition(new CFadeIn);
        AddRect(movie, "still", 300, 200, 0, RGB(0, 0, 255));
    }
    // Over the same key frames: a rectangle zooming in from 500 percent over
    // 2 key frames, one turning 90 degrees a key frame over its first 4, and
    // one spinning 45 degrees a key frame.
    void BuildTurns()
    {
        MakeKeyFrames(movie, {1, 1, 1, 0});
        AddRect(movie, "zooming", 225, 30, 0, RGB(0, 160, 0))->AddTransition(new CZoomIn);
        auto* pRotate = new CRotateEffect;
        pRotate->SetAllFramesFlag(0);
        pRotate->SetInitialFramesFlag(1);
        AddRect(movie, "turning", 60, 250, 0, RGB(0, 0, 255))->AddSpinRotate(pRotate);
        auto* pSpin = new CSpinEffect;
        pSpin->SetDegrees(45);
        AddRect(movie, "spinning", 380, 250, 0, RGB(255, 128, 0))->AddSpinRotate(pSpin);
    }

    // Over key frames of 2, 2 and 0 in-between frames, bold texts 40 high:
    // one turning to the right 45 degrees a key frame as it moves 60 pixels
    // a key frame, one turning to the left, one spinning 30 degrees a key
    // frame, and two that reach below their baseline and start with a side
    // bearing, one turning, one spinning: the movie is to turn each about
    // the canvas's centre, its letters standing on the canvas's baseline.
    void BuildTextTurns()
    {
        MakeKeyFrames(movie, {2, 2, 0});
        auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0);
        doc->AddFont(pFont);
        const struct
        {
            const char* chars;
            int direction;
            bool spin;
            float x, y, dx;
            COLORREF colour;
        } texts[] = {{"Turn", 0, false, 40, 120, 60, RGB(200, 0, 0)},
                     {"Tilt", 1, false, 330, 140, 0, RGB(0, 0, 200)},
                     {"Twirl", 0, true, 200, 320, 0, RGB(0, 140, 0)},
                     {"Right", 0, false, 60, 260, 0, RGB(160, 0, 160)},
                     {"gypsy", 1, true, 400, 300, 0, RGB(200, 120, 0)}};
        for (const auto& t : texts) {
            LOGFONT logFont = QxDesignLogFont(*pFont);
            ok = ok && QxCreateGlyphs(doc, logFont, pFont, t.chars, 0);
            pFont->MeasureLineHeight();
            auto* pText = new CShapeText(t.chars, t.chars, pFont, 40, 0);
            pText->AssignNextLevelIn(movie);
            movie->AddShapeParent(pText);
            CEffect* pEffect = t.spin ? static_cast<CEffect*>(new CSpinEffect) : new CRotateEffect;
            pEffect->SetDirection(t.direction);
            pEffect->SetDegrees(t.spin ? 30 : 45);
            pText->AddSpinRotate(pEffect);
            for (int k = 0; k < movie->GetKeyFrameCount(); ++k) {
                auto* pShape = new CTextByFrame(pText, t.colour, 0, 0, 1);
                pShape->SetXTranslate(t.x + t.dx * static_cast<float>(k));
                pShape->SetYTranslate(t.y);
                ok = ok && movie->GetKeyFrame(k)->AddShape(pShape);
            }
        }
    }

    // Over key frames of 2, 2 and 0 in-between frames, texts 30 high under
    // each transition of size and a fade out, each over 2 key frames (the
    // zooms of 150 percent), and one zooming in from 200 percent.
    void BuildSizes()
    {
        MakeKeyFrames(movie, {2, 2, 0});
        auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0);
        doc->AddFont(pFont);
        auto zoom = [](CEffect* e, int percent = 150) {
            e->SetZoomPercent(percent);
            return e;
        };
        const struct
        {
            const char* chars;
            CEffect* effect;
            float x, y;
            COLORREF colour;
        } texts[] = {{"Grow", new CExpand, 60, 90, RGB(200, 0, 0)},
                     {"Shrink", new CShrink, 330, 90, RGB(0, 0, 200)},
                     {"Nearer", zoom(new CZoomIn), 90, 210, RGB(0, 140, 0)},
                     {"Farther", zoom(new CZoomOut), 330, 210, RGB(160, 0, 160)},
                     {"Gone", new CFadeOut, 40, 330, RGB(0, 120, 160)},
                     {"Nearest", zoom(new CZoomIn, 200), 320, 330, RGB(200, 110, 0)}};
        for (const auto& t : texts) {
            LOGFONT logFont = QxDesignLogFont(*pFont);
            ok = ok && QxCreateGlyphs(doc, logFont, pFont, t.chars, 0);
            pFont->MeasureLineHeight();
            auto* pText = new CShapeText(t.chars, t.chars, pFont, 30, 0);
            pText->AssignNextLevelIn(movie);
            movie->AddShapeParent(pText);
            pText->AddTransition(t.effect);
            for (int k = 0; k < movie->GetKeyFrameCount(); ++k) {
                auto* pShape = new CTextByFrame(pText, t.colour, 0, 0, 1);
                pShape->SetXTranslate(t.x);
                pShape->SetYTranslate(t.y);
                ok = ok && movie->GetKeyFrame(k)->AddShape(pShape);
            }
        }
    }

    // Over key frames of 2, 2 and 0 in-between frames, 100 x 50 rectangles
    // spinning 30 degrees a key frame at (40, 40) and zooming in from 150
    // percent over 2 key frames at (60, 220), each drawn on the stage, and
    // the same in clips 260 pixels to the right.
    void BuildClipSizes()
    {
        MakeKeyFrames(movie, {2, 2, 0});
        const struct
        {
            bool spin;
            float x, y;
            COLORREF drawn, clip;
        } rows[] = {{true, 40, 40, RGB(255, 128, 0), RGB(0, 0, 255)},
                    {false, 60, 220, RGB(0, 160, 0), RGB(200, 0, 200)}};
        for (const auto& r : rows) {
            auto effect = [&r]() -> CEffect* {
                if (r.spin) {
                    auto* pSpin = new CSpinEffect;
                    pSpin->SetDegrees(30);
                    return pSpin;
                }
                auto* pZoom = new CZoomIn;
                pZoom->SetZoomPercent(150);
                return pZoom;
            };
            auto attach = [&r](CShapeParent* p, CEffect* e) {
                if (r.spin)
                    p->AddSpinRotate(e);
                else
                    p->AddTransition(e);
            };
            attach(AddRect(movie, r.spin ? "spinning" : "zooming", r.x, r.y, 0, r.drawn), effect());
            CShapeSprite* pClip = NewClip(r.spin ? "spinning clip" : "zooming clip");
            MakeKeyFrames(pClip->GetClipMovie(), {0});
            AddRect(pClip->GetClipMovie(), "inside", 0, 0, 0, r.clip);
            attach(pClip, effect());
            for (int k = 0; k < movie->GetKeyFrameCount(); ++k) {
                auto* pPlaced = new CSpriteByFrame(pClip);
                pPlaced->SetXTranslate(r.x + 260);
                pPlaced->SetYTranslate(r.y);
                ok = ok && movie->GetKeyFrame(k)->AddShape(pPlaced);
            }
        }
    }

    // A rectangle moving 200 pixels a key frame over key frames of 4, 4 and 0
    // in-between frames, bouncing out of the first tween and easing into the
    // second (quadratic), beside a still one.
    void BuildEased()
    {
        if (doc->m_EasingEquations.empty())   // as the document's initialisation makes them
            AddStandardEasingEquations(doc->m_EasingEquations);
        MakeKeyFrames(movie, {4, 4, 0});
        AddRect(movie, "eased", 60, 60, 200, RGB(160, 0, 160));
        const int eases[] = {29, 1};   // bounce ease out, quadratic ease in
        for (int k = 0; k < 2; ++k)
            movie->GetKeyFrame(k)->GetShape(0)->SetEase(eases[k]);
        AddRect(movie, "still", 220, 250, 0, RGB(0, 0, 255));
    }

    // A rectangle tossed in 3D (a clip of 40 frames, the shipped script)
    // over key frames of 7, 7 and 0 in-between frames: its clip plays on
    // through the later key frames, which hold the same rectangle. With a
    // line thickness, every face of the slab has a black edge that wide.
    void BuildThreeD(int lineThickness = 0)
    {
        MakeKeyFrames(movie, {7, 7, 0});
        CBuiltIn3dEffect* pEffect = CBuiltIn3dEffect::Create(3577);
        pEffect->SetLineThickness(lineThickness);
        AddRect(movie, "tossed", 220, 170, 0, RGB(200, 40, 40))->Add3dEffect(pEffect);
    }

    // ActionScript 3 frame scripts over key frames of 2 and 0 in-between
    // frames: a loop, a function, typed variables, a clip's own frame script
    // and the movie stopping on the second key frame.
    void BuildFrames3()
    {
        MakeKeyFrames(movie, {2, 0});
        AddRect(movie, "mover", 40, 40, 150, RGB(255, 0, 0));
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(
            "var total:int = 0;\r\n"
            "for (var i:int = 1; i <= 4; i++) {\r\n  total += i * 3;\r\n}\r\n"
            "function half(n:Number):Number {\r\n  return n / 2;\r\n}\r\n"
            "trace(\"total \" + total + \", half \" + half(total));\r\n"));
        movie->GetKeyFrame(1)->AddAction(new CActionScripting("trace(\"second frame\");\r\nstop();\r\n"));
        CShapeSprite* pClip = NewClip("tracer");
        MakeKeyFrames(pClip->GetClipMovie(), {0});
        AddRect(pClip->GetClipMovie(), "dot", 0, 0, 0, RGB(0, 160, 80));
        pClip->GetClipMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"clip frame\");\r\n"));
        PlaceClip(pClip, 300, 200);
    }

    // A document class and class files from the class path: the document
    // class uses a class of another package, a placed clip is of a class
    // file's class, and the second key frame's script reaches both.
    void BuildClasses3()
    {
        classPath = std::make_unique<as3test::detail::ClassPathScope>(std::vector<as3test::ClassFile>{
            {"Main.as", "package {\n"
                        "  import flash.display.MovieClip;\n"
                        "  import tools.Counter;\n"
                        "  public class Main extends MovieClip {\n"
                        "    public var counter:Counter;\n"
                        "    public function Main() {\n"
                        "      counter = new Counter(40);\n"
                        "      trace(\"main\");\n"
                        "    }\n"
                        "  }\n"
                        "}\n"},
            {"tools/Counter.as", as3test::kCounterClass},
            {"game/Hero.as", as3test::kHeroClass},
        });
        doc->m_strAS3DocClass = "Main";
        MakeKeyFrames(movie, {0, 0});
        CShapeSprite* pHero = NewClip("hero");
        pHero->GetClipMovie()->m_ClassName = "game.Hero";
        MakeKeyFrames(pHero->GetClipMovie(), {0});
        AddRect(pHero->GetClipMovie(), "body", 0, 0, 0, RGB(0, 0, 255));
        for (int k = 0; k < 2; ++k) {
            auto* pPlaced = new CSpriteByFrame(pHero);
            pPlaced->SetXTranslate(200);
            pPlaced->SetYTranslate(150);
            movie->GetKeyFrame(k)->AddShape(pPlaced);
        }
        movie->GetKeyFrame(1)->AddAction(new CActionScripting(
            "import game.Hero;\r\ntrace(counter.next() + \" \" + hero.speak());\r\nstop();\r\n"));
    }

    // A button of three states with a press handler in ActionScript 3 and a
    // release handler, and a second button without handlers; the first
    // frame stops.
    void BuildButtons3()
    {
        MakeKeyFrames(movie, {0, 0});
        const COLORREF states[] = {RGB(0, 160, 0), RGB(0, 200, 0), RGB(0, 240, 0)};
        for (const char* name : {"go", "plain"}) {
            auto* pButton = new CShapeButton(name);
            pButton->InitMovie(doc);
            pButton->AssignNextLevelIn(movie);
            doc->AddShapeParent(pButton);
            CZivMovie* pStates = pButton->GetClipMovie();
            MakeKeyFrames(pStates, {0, 0, 0});
            for (int k = 0; k < 3; ++k) {
                auto* pFace = new NSidedShape("face", 1);
                pStates->AddShapeParent(pFace);
                auto* pShape = new NSidedByFrame(pFace, states[k], 1, RGB(0, 0, 0), 1);
                for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                    pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
                pStates->GetKeyFrame(k)->AddShape(pShape);
            }
            auto* pPlaced = new CButtonByFrame(pButton);
            pPlaced->SetXTranslate(name[0] == 'g' ? 40.0f : 200.0f);
            pPlaced->SetYTranslate(30);
            movie->GetKeyFrame(0)->AddShape(pPlaced);
            if (name[0] != 'g')
                continue;
            auto* pPressed = new CActionScripting("trace(\"pressed \" + e.type);\r\ngotoAndStop(2);\r\n");
            pPressed->m_bPress = 1;
            pPressed->m_bRelease = 0;
            pButton->AddAction(pPressed);
            pButton->AddAction(new CBtnActionScripting("on (release) {\r\n  play();\r\n}\r\n"));
        }
        movie->GetKeyFrame(0)->AddAction(new CActionScripting("stop();\r\n"));
        movie->GetKeyFrame(1)->AddAction(new CActionScripting("trace(\"second\");\r\n"));
    }

    // Version-9 components in their skins' look: a push button with a
    // label and a check box.
    void BuildComponents3()
    {
        MakeKeyFrames(movie, {0});
        doc->LoadAS3ComponentSkins(QxGetZivApp());
        auto* pButton = qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "ok", 10, 10, 90, 24);
        pButton->SetText("Go");
        CShapeComponent* pCheck =
            qxtest::PlaceComponent<CShapeCheckBox, CCheckBoxByFrame>(*doc, "agree", 10, 50, 100, 22);
        for (CShapeComponent* pComponent : {static_cast<CShapeComponent*>(pButton), pCheck}) {
            pComponent->ConvertComponentVersion(doc, 9);
            ok = ok && pComponent->IsVersion9();
        }
    }

    // Filters: a clip with native filters (a drop shadow and a glow), a
    // clip with a version-10 filter (posterize), and one with both.
    void BuildFilters3()
    {
        MakeKeyFrames(movie, {0});
        const auto posterize = [] {
            auto* pFilter = new CPosterizeFilter;
            pFilter->m_nRedLevels = pFilter->m_nGreenLevels = pFilter->m_nBlueLevels = 2;
            return pFilter;
        };
        const char* names[] = {"shadowed", "poster", "both"};
        for (int i = 0; i < 3; ++i) {
            CShapeSprite* pClip = NewClip(names[i]);
            MakeKeyFrames(pClip->GetClipMovie(), {0});
            AddRect(pClip->GetClipMovie(), "inner", 0, 0, 0, RGB(77, 200, 100));
            if (i != 1) {
                pClip->AddFilterEffect(new CDropShadowFilter);
                pClip->AddFilterEffect(new CGlowFilter);
            }
            if (i != 0)
                pClip->AddFilterEffectV10(posterize());
            PlaceClip(pClip, 20.0f + 160.0f * static_cast<float>(i), 40);
        }
    }

    // A movie of key frames of 3 and 0 in-between frames with frame scripts,
    // behind the shipped glow bar preloader.
    void BuildPreloader3()
    {
        MakeKeyFrames(movie, {3, 0});
        AddRect(movie, "box", 40, 30, 100, RGB(255, 0, 0));
        for (int k = 0; k < 2; ++k) {
            const std::string script = "trace(\"k" + std::to_string(k) + " \" + currentFrame);";
            movie->GetKeyFrame(k)->AddAction(new CActionScripting(script.c_str()));
        }
        doc->SetPreloader(new CGlowBarPreloader);
    }

    std::unique_ptr<CZivApp> ownApp;   // first made, last gone
    std::optional<swftest::SourceProgramFolder> programFolder;
    std::unique_ptr<as3test::detail::ClassPathScope> classPath;
    swftest::ScratchFolder folder;
    std::unique_ptr<CZivDoc> owned;
    CZivDoc* doc = nullptr;
    CZivMovie* movie = nullptr;
};

} // namespace exportcorpus
