// Objects with 3D effects exported through File > Export/Publish Movie > As
// SWF, with the scripts shipped beside the program or written for the test,
// read back with the independent reader: the frame shapes, the clip that
// plays them, their colours, and the failure of an effect whose script is
// missing.
#include "actions/ScriptActions.h"
#include "effects/3d/Builtin3dEffect.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "preloader_test_support.h"
#include "support/As3TestRun.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kTossing = 3577;
constexpr UINT kMyEffect1 = 6014;   // the user's first script slot

std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, at))
        parts.push_back(part);
    return parts;
}

class Effect3dExport : public preloadertest::MenuExport
{
protected:
    void SetUp() override
    {
        MenuExport::SetUp();
        std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program/3D Scripts",
                              programFolder / "3D Scripts", std::filesystem::copy_options::recursive);
        pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        doc->AddFont(pFont);
        MakeKeyFrames({0});
    }
    // Takes the objects of the last case off the frame.
    void ClearFrame()
    {
        CKeyFrame* pFrame = movie->GetKeyFrame(0);
        while (pFrame->GetShapeCount() > 0) {
            ShapeByFrame* pShape = pFrame->GetShape(0);
            pFrame->RemoveShape(pShape);
            delete pShape;   // the frame no longer owns it
        }
    }
    // The script of the user's first slot.
    void WriteMyScript(const std::string& script)
    {
        const auto folder = programFolder / "3D Scripts" / "My Scripts" / "3D Script 1";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "effect.txt", std::ios::binary) << script;
    }
    CShapeText* AddText(const CString& text, COLORREF colour = RGB(0, 0, 160))
    {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(doc, logFont, pFont, text, 0));
        auto* pText = new CShapeText(text, text, pFont, 40, 0);
        pText->AssignNextLevelIn(movie);
        doc->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, colour, 0, 0, 1);
        pShape->SetXTranslate(200);
        pShape->SetYTranslate(150);
        EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
        return pText;
    }
    // A square of side 40 centred on (300, 200).
    CShapeParent* AddSquare(COLORREF colour)
    {
        auto* pSquare = new NSidedShape("box", 1);
        pSquare->AssignNextLevelIn(movie);
        doc->AddShapeParent(pSquare);
        auto* pShape = new NSidedByFrame(pSquare, colour, 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(300);
        pShape->SetYTranslate(200);
        EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
        return pSquare;
    }
    // An instance at (300, 200) of a drawn symbol whose drawing is a square
    // of side 40 about its own origin.
    CShapeParent* AddSquareSymbol(COLORREF colour)
    {
        auto* pDrawingDef = new NSidedShape("drawing", 1);
        pDrawingDef->AssignNextLevelIn(movie);
        doc->AddShapeParent(pDrawingDef);
        auto* pDrawing = new NSidedByFrame(pDrawingDef, colour, 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})
            pDrawing->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        auto* pHolder = new CGlyphHolder;
        pHolder->SetShape(pDrawing);
        doc->AddGlyphHolder(pHolder);
        auto* pSymbol = new CShapeNonText("symbol", pHolder);
        pSymbol->AssignNextLevelIn(movie);
        doc->AddShapeParent(pSymbol);
        auto* pShape = new CNonTextByFrame(pSymbol, colour, 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(300);
        pShape->SetYTranslate(200);
        EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
        return pSymbol;
    }
    // A new effect of the kind on the object, lit from the viewer with no
    // ambient light so that a cap facing the viewer has the letter colour.
    CBuiltIn3dEffect* Give(CShapeParent* pObject, UINT kind, bool bFrontLight = true)
    {
        CBuiltIn3dEffect* pEffect = CBuiltIn3dEffect::Create(kind);
        if (bFrontLight) {
            pEffect->SetPercentAmbient(0);
            pEffect->SetLightAngleX(0);
            pEffect->SetLightAngleY(0);
            pEffect->SetLightAngleZ(0);
        }
        pObject->Add3dEffect(pEffect);
        return pEffect;
    }
    swftest::ReaderResult Export()
    {
        const std::string path = ExportThroughMenu();
        EXPECT_FALSE(path.empty()) << qxtest::Messages().Last().GetString();
        if (path.empty())
            return {};
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect3d_read.py", path, {}, true);
        EXPECT_EQ(read.status, 0);
        return read;
    }
    static std::vector<int> ShapeIds(const swftest::ReaderResult& read)
    {
        std::vector<int> ids;
        for (const std::string& id : Split(read.Get("shapes"), ','))
            ids.push_back(std::stoi(id));
        return ids;
    }
    static std::vector<std::string> Fills(const swftest::ReaderResult& read, int shape)
    {
        return Split(read.Get("shape[" + std::to_string(shape) + "].fills"), ',');
    }

    CShapeFont* pFont = nullptr;
};

TEST_F(Effect3dExport, TossingATwoLetterTextIsAFortyFrameClipOfFortyShapes)
{
    CShapeText* pText = AddText("Hi");
    Give(pText, kTossing, false);
    doc->SetModifiedFlag(FALSE);
    const swftest::ReaderResult read = Export();
    EXPECT_FALSE(doc->IsModified());
    const std::vector<int> shapes = ShapeIds(read);
    ASSERT_EQ(shapes.size(), 40u);
    const int first = shapes[0];
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(shapes[static_cast<size_t>(i)], first + i);
        // Every frame draws both letters in several faces.
        EXPECT_GE(Fills(read, first + i).size(), 2u) << i;
    }
    const std::string clip = "sprite[" + std::to_string(first + 40) + "]";
    EXPECT_EQ(read.Get(clip + ".frames"), "40");
    for (int i = 0; i < 40; ++i) {
        std::string events = i > 0 ? "remove:" + std::to_string(i) + "," : std::string();
        // The clip plays once: its last frame stops.
        if (i == 39)
            events += "stop,";
        events += "place:" + std::to_string(first + i) + "@" + std::to_string(i + 1);
        EXPECT_EQ(read.Get(clip + ".frame[" + std::to_string(i + 1) + "].events"), events);
    }
    // The main timeline places the clip.
    EXPECT_NE(read.Get("main.places").find(std::to_string(first + 40) + "@"), std::string::npos)
        << read.Get("main.places");
    // The letters move: the first frame differs from the last, at rest.
    EXPECT_NE(Fills(read, first), Fills(read, first + 39));
}

TEST_F(Effect3dExport, LetterColoursAreSoftenedAndTurnThroughTheHues)
{
    // At rest and lit from the viewer, the cap of each letter has the
    // letter colour itself; its sides are half lit.
    WriteMyScript("");
    struct Case
    {
        COLORREF body;
        float hueCycles;
        int frame;
        const char* cap;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), 0.0f, 0, "245.10.10.255"},
        {RGB(0, 0, 0), 0.0f, 0, "76.76.76.255"},
        {RGB(255, 255, 255), 0.0f, 0, "243.243.243.255"},
        {RGB(128, 128, 128), 0.0f, 0, "128.128.128.255"},
        {RGB(255, 0, 0), 1.0f, 10, "204.255.0.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        ClearFrame();
        CShapeText* pText = AddText("Hi", c.body);
        CBuiltIn3dEffect* pEffect = Give(pText, kMyEffect1);
        pEffect->SetHueCycles(c.hueCycles);
        const swftest::ReaderResult read = Export();
        const std::vector<int> shapes = ShapeIds(read);
        ASSERT_EQ(shapes.size(), 50u);
        const std::vector<std::string> fills = Fills(read, shapes[static_cast<size_t>(c.frame)]);
        EXPECT_NE(std::find(fills.begin(), fills.end(), c.cap), fills.end()) << read.Get(
            "shape[" + std::to_string(shapes[static_cast<size_t>(c.frame)]) + "].fills");
    }
}

TEST_F(Effect3dExport, ASquareAtRestWritesItsFrontCapOnly)
{
    struct Case
    {
        const char* script;
        const char* fills;
        const char* lines;
    };
    const Case cases[] = {
        {"", "245.10.10.255", "0"},
        {"alpha = 50;", "245.10.10.127", "0"},
        {"linethickness = 2;", "245.10.10.255", "1"},
        // Turned round, it shows its back cap alone, lit as the front was.
        {"yrotate = 180;", "245.10.10.255", "0"},
    };
    // An instance of a drawn symbol draws the symbol's drawing as the
    // drawing itself is drawn.
    for (bool bSymbol : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.script) + (bSymbol ? " (symbol)" : ""));
            ClearFrame();
            WriteMyScript(c.script);
            Give(bSymbol ? AddSquareSymbol(RGB(255, 0, 0)) : AddSquare(RGB(255, 0, 0)), kMyEffect1);
            const swftest::ReaderResult read = Export();
            const std::vector<int> shapes = ShapeIds(read);
            ASSERT_EQ(shapes.size(), 50u);
            const std::string at = "shape[" + std::to_string(shapes[0]) + "]";
            EXPECT_EQ(read.Get(at + ".fills"), c.fills);
            EXPECT_EQ(read.Get(at + ".lines"), c.lines);
            EXPECT_EQ(read.Get(at + ".edges"), "4");
        }
}

TEST_F(Effect3dExport, LettersAreDrawnFarthestFirstHoweverMany)
{
    // Each letter farther than the one before it, and told apart by its
    // transparency: the fills come in the order the letters are drawn.
    WriteMyScript("tz = letter * 100; alpha = 100 - letter;");
    CShapeText* pText = AddText("ABCDEFGHIJKLMN");
    Give(pText, kMyEffect1);
    const swftest::ReaderResult read = Export();
    const std::vector<int> shapes = ShapeIds(read);
    ASSERT_FALSE(shapes.empty());
    std::vector<int> alphas;
    for (const std::string& fill : Fills(read, shapes[0])) {
        const int alpha = std::stoi(fill.substr(fill.rfind('.') + 1));
        if (alphas.empty() || alphas.back() != alpha)
            alphas.push_back(alpha);
    }
    ASSERT_EQ(alphas.size(), 14u);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]) << i;
}

// The script reads the object's bounds on the stage, whose corner lies at
// (304 - width / 2, 203 - height / 2) of the canvas: the square's left
// edge, 280 on the canvas, gives the alpha.
TEST_F(Effect3dExport, TheScriptSeesTheBoundsOnTheStage)
{
    for (int width : {550, 600}) {
        SCOPED_TRACE(width);
        doc->m_nMovieWidth = width;
        doc->m_nMovieHeight = 400;
        ClearFrame();
        WriteMyScript("alpha = left - 200;");
        Give(AddSquare(RGB(255, 0, 0)), kMyEffect1);
        const swftest::ReaderResult read = Export();
        const std::vector<int> shapes = ShapeIds(read);
        ASSERT_FALSE(shapes.empty());
        const int alpha = 280 - (304 - width / 2) - 200;
        EXPECT_EQ(read.Get("shape[" + std::to_string(shapes[0]) + "].fills"),
                  "245.10.10." + std::to_string(std::lround(alpha * 2.55)));
    }
}

TEST_F(Effect3dExport, AMissingScriptStopsTheExportWithItsPath)
{
    std::filesystem::remove_all(programFolder / "3D Scripts" / "Tossing");
    Give(AddText("Hi"), kTossing);
    const std::string path = ExportThroughMenu();
    EXPECT_TRUE(path.empty());
    bool bTold = false;
    for (const auto& shown : qxtest::Messages().Messages()) {
        const std::string text = shown.text.GetString();
        bTold = bTold || (text.rfind("Could not open the file ", 0) == 0
                          && text.find("3D Scripts/Tossing/effect.txt") != std::string::npos);
    }
    EXPECT_TRUE(bTold) << qxtest::Messages().Last().GetString();
}

TEST_F(Effect3dExport, EveryShippedScriptDrawsItsKindWithoutAnError)
{
    // Each built-in kind's folder holds a script that compiles and draws a
    // text in every frame; the letters move (a letter turned full circle
    // looks as it does at rest, so any frame may be the one that differs).
    CShapeText* pText = AddText("Go");
    std::set<std::string> seen;
    for (const Qx3dEffectCard& card : Qx3dEffectCards()) {
        if (card.kind == Qx3dCardKind::UserSlot)
            continue;
        SCOPED_TRACE(card.className);
        pText->Delete3dEffects();
        CBuiltIn3dEffect* pEffect = Give(pText, card.nameId, false);
        qxtest::Messages().Clear();
        const swftest::ReaderResult read = Export();
        EXPECT_TRUE(qxtest::Messages().Messages().empty()) << qxtest::Messages().Last().GetString();
        const std::vector<int> shapes = ShapeIds(read);
        ASSERT_EQ(static_cast<int>(shapes.size()), pEffect->GetTransitionFrames());
        int drawn = 0;
        std::set<std::string> looks;
        for (int id : shapes) {
            const std::string at = "shape[" + std::to_string(id) + "]";
            drawn += !Fills(read, id).empty();
            looks.insert(read.Get(at + ".fills") + "/" + read.Get(at + ".edges"));
        }
        EXPECT_GE(drawn, static_cast<int>(shapes.size()) / 2);
        if (card.nameId != 991) {
            EXPECT_GT(looks.size(), 1u);
        }
        seen.insert(card.className);
    }
    EXPECT_EQ(seen.size(), 44u);
}

} // namespace

namespace {

// In an ActionScript 3 movie a clip of a 3D effect that plays once stops
// on its last frame; one that loops goes on. The main timeline's script
// reads each clip's frame when the clips have had time to end.
class Effect3dExportAS3 : public Effect3dExport
{
};

TEST_F(Effect3dExportAS3, AClipThatPlaysOnceStopsOnItsLastFrame)
{
    doc->m_nSwfVersion = 9;
    doc->m_nSwfVersionWord = 9;
    CShapeParent* pOnce = AddSquare(RGB(200, 0, 0));
    pOnce->m_strName = "once";
    Give(pOnce, kTossing)->SetLoop(0);
    CShapeParent* pLooping = AddSquareSymbol(RGB(0, 0, 200));
    pLooping->m_strName = "4ever";
    CBuiltIn3dEffect* pLoops = Give(pLooping, kTossing);
    pLoops->SetLoop(1);
    const int frames = pLoops->GetTransitionFrames();
    ASSERT_GT(frames, 2);
    movie->GetKeyFrame(0)->AddAction(new CActionScripting(
        "var ticks:int = 0;\r\n"
        "addEventListener(\"enterFrame\", function(e:*):void {\r\n"
        "  ticks = ticks + 1;\r\n"
        "  if (ticks != " + std::to_string(frames + frames / 2) + ") return;\r\n"
        "  for (var i:int = 0; i < numChildren; i++) {\r\n"
        "    var c:* = getChildAt(i);\r\n"
        "    if (c is MovieClip) trace(c.currentFrame + \"/\" + c.totalFrames);\r\n"
        "  }\r\n"
        "});\r\n"
        "stop();\r\n"));
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << qxtest::Messages().Last().GetString();
    EXPECT_EQ(as3test::VerifyAbc(path), "");
    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMovies({path}, scratch.File("played"), failure, frames + frames / 2 + 4);
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].errors, "");
    const std::string total = std::to_string(frames);
    const std::string looped = std::to_string(frames / 2 + 1) + "/" + total;
    EXPECT_EQ(played[0].trace, (std::vector<std::string>{total + "/" + total, looped}));
}

} // namespace
