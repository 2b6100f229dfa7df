// The program's own page runtime: the statements its writers give for small
// movies (pictures that stay, move, fade, turn, leave and come back; texts;
// drawn symbols; buttons), and an exported page played in headless Chromium
// that puts a moving picture where the timeline says.
#include "html5/quillaxon/QuillaxonTimelineWriter.h"

#include "actions/GoToFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/described/CodeTemplates.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "platform/Cores.h"
#include "support/OneCore.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "support/Html5Lines.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace quillaxon_timeline
{
struct Document
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    std::vector<std::unique_ptr<CShapeBitmap>> bitmaps;
    std::vector<NSidedShape*> pictures;
    Document()
    {
        QxSetDocument(doc.get());
        EXPECT_TRUE(doc->OnNewDocument());
        doc->m_nHtml5Library = 1;
        doc->m_bHtml5OwnRuntime = 1;
    }
    ~Document()
    {
        for (NSidedShape* p : pictures)
            p->SetShapeBitmap(nullptr);
        QxSetDocument(nullptr);
    }
    CZivMovie* Movie() { return doc->GetMainMovie(); }

    CKeyFrame* Frame(int k)
    {
        while (Movie()->GetKeyFrameCount() <= k)
        {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            Movie()->AddKeyFrame(pFrame);
        }
        return Movie()->GetKeyFrame(k);
    }

    // Key frames of these tween counts.
    void KeyFrames(std::initializer_list<int> tweens)
    {
        int k = 0;
        for (int t : tweens)
            Frame(k++)->SetTweenCount(t);
    }

    // A definition showing the picture "a.png".
    NSidedShape* Picture(const char* name = "A")
    {
        auto* pDefinition = new NSidedShape(name, 1);
        pDefinition->AssignNextLevelIn(Movie());
        Movie()->AddShapeParent(pDefinition);
        bitmaps.push_back(std::make_unique<CShapeBitmap>(CString("a.png")));
        pDefinition->SetShapeBitmap(bitmaps.back().get());
        pictures.push_back(pDefinition);
        return pDefinition;
    }

    // A text of the font in key frame 0.
    CTextByFrame* Text(const CString& text, CShapeFont* pFont)
    {
        doc->AddFont(pFont);
        auto* pText = new CShapeText("t", text, pFont, 20, 0);
        pText->AssignNextLevelIn(Movie());
        Movie()->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        Frame(0)->AddShape(pShape);
        return pShape;
    }

    // The picture 20 by 10 with its top-left corner at (x, y) in key frame k.
    NSidedByFrame* Place(NSidedShape* pDefinition, int k, float x, float y)
    {
        auto* pShape = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        Frame(k)->AddShape(pShape);
        return pShape;
    }
};

std::string WriteTimeline(CZivDoc& doc)
{
    CHtml5Stream out;
    CQuillaxonTimelineWriter(doc, *doc.GetMainMovie(), out).WriteHtml5Timeline();
    return Joined(Lines(out.GetText()));
}

// Pictures over key frames: where each statement starts and ends, what the
// tweens carry, and the ranges in which the picture is on the stage. The
// picture is 20 by 10; its state is its left edge and its top less 1.
TEST(QuillaxonTimeline, PicturesOverKeyFramesGiveTheirStatements)
{
    struct Case
    {
        const char* name;
        std::function<void(Document&)> build;
        std::vector<std::string> lines;
    };
    const std::string kCreate = "var v0 = new D(D.BITMAP, 'a.png');";
    // A picture placed at these x positions (y 30) in key frames of these
    // tween counts; a negative x leaves it out of that key frame.
    auto placed = [](std::initializer_list<int> tweens, std::vector<float> xs) {
        return [tweens, xs](Document& d) {
            d.KeyFrames(tweens);
            NSidedShape* p = d.Picture();
            for (size_t k = 0; k < xs.size(); ++k)
                if (xs[k] >= 0)
                    d.Place(p, static_cast<int>(k), xs[k], 30);
        };
    };
    const Case cases[] = {
        {"still in every key frame of tween counts 4, 0, 9", placed({4, 0, 9}, {40, 40, 40}),
         {kCreate, "v0.t2(0,6,'x',40,40,'y',29,29);", "root.addChild(v0);"}},
        {"from the third key frame (start 6) to the last", placed({4, 0, 9}, {-1, -1, 40}),
         {kCreate, "v0.t2(6,6,'x',40,40,'y',29,29);", "root.addChild(v0,6,6);"}},
        {"x 10 then 30 ten positions on, a key frame after", placed({9, 9, 0}, {10, 30, 30}),
         {kCreate, "v0.t2(0,9,'x', 10,28,'y', 29,29);", "v0.t2(10,20,'x', 30,30,'y', 29,29);", "root.addChild(v0);"}},
        {"x 10 then 30 in the movie's last key frame", placed({9, 0}, {10, 30}),
         {kCreate, "v0.t2(0,10,'x', 10,30,'y', 29,29);", "root.addChild(v0);"}},
        {"still for two key frames, then a move", placed({9, 9, 9, 0}, {10, 10, 30, 30}),
         {kCreate, "v0.t2(0,9,'x', 10,10,'y', 29,29);", "v0.t2(10,19,'x', 10,28,'y', 29,29);",
          "v0.t2(20,30,'x', 30,30,'y', 29,29);", "root.addChild(v0);"}},
        {"missing from the key frame of positions 10 to 14, gone before the last", placed({9, 4, 9, 0}, {40, -1, 40}),
         {kCreate, "v0.t2(0,9,'x', 40,40,'y', 29,29);", "v0.t2(15,15,'x',40,40,'y',29,29);",
          "root.addChild(v0,0,9,15,24);"}},
        {"missing from two key frames in a row", placed({9, 4, 4, 0}, {40, -1, -1, 40}),
         {kCreate, "v0.t2(0,9,'x', 40,40,'y', 29,29);", "v0.t2(0,14,'x', 40,40,'y', 29,29);",
          "v0.t2(20,20,'x',40,40,'y',29,29);", "root.addChild(v0,0,9,15,14,20,20);"}},
        {"moves, then misses a key frame", placed({9, 9, 9, 0}, {10, 30, -1, 30}),
         {kCreate, "v0.t2(0,9,'x', 10,28,'y', 29,29);", "v0.t2(10,19,'x', 30,30,'y', 29,29);",
          "v0.t2(20,30,'x', 30,30,'y', 29,29);", "root.addChild(v0,0,19,30,30);"}},
        {"alpha 1 then 0.5 over ten positions, not at the end",
         [](Document& d) {
             d.KeyFrames({9, 9, 0});
             NSidedShape* p = d.Picture();
             d.Place(p, 0, 40, 30);
             d.Place(p, 1, 40, 30)->SetBodyTransparency(128);
             d.Place(p, 2, 40, 30)->SetBodyTransparency(128);
         },
         {kCreate, "v0.t(0,9,'alpha', 1,0.55);", "v0.t(10,20,'alpha', 0.5,0.5);", "v0.t2(0,20,'x',40,40,'y',29,29);",
          "root.addChild(v0);"}},
        {"constant alpha 0.5", [](Document& d) {
             d.KeyFrames({9, 0});
             NSidedShape* p = d.Picture();
             d.Place(p, 0, 40, 30)->SetBodyTransparency(128);
             d.Place(p, 1, 40, 30)->SetBodyTransparency(128);
         },
         {kCreate, "v0.t2(0,10,'x',40,40,'y',29,29);", "v0.t(0,10,'alpha', 0.5,0.5);", "root.addChild(v0);"}},
        {"a picture's colour goes from red to blue",
         [](Document& d) {
             d.KeyFrames({9, 0});
             NSidedShape* p = d.Picture();
             d.Place(p, 0, 40, 30);
             d.Place(p, 1, 40, 30)->SetBodyColor(RGB(0, 0, 255));
         },
         {kCreate,
          "v0.t(0,10,'src[4]', 0xff0000,0x0000ff,Ease.LINEAR,TweenOptions.COLOR_RGB | TweenOptions.EVAL_PROP);",
          "v0.t2(0,10,'x',40,40,'y',29,29);", "root.addChild(v0);"}},
        {"a fade in over 2 key frames of tween counts 9 and 4, half of it at each, more key frames after",
         [placed](Document& d) {
             placed({9, 4, 0, 0}, {40, 40, 40, 40})(d);
             auto* pFade = new CFadeIn;
             pFade->SetFrameCount(2);
             d.pictures[0]->AddTransition(pFade);
         },
         {kCreate, "v0.t(0,10,'alpha',0,0.5);", "v0.t(10,15,'alpha',0.5,1);", "v0.t2(0,16,'x',40,40,'y',29,29);",
          "root.addChild(v0);"}},
        {"the same fade in, the movie of 3 key frames",
         [placed](Document& d) {
             placed({9, 4, 0}, {40, 40, 40})(d);
             auto* pFade = new CFadeIn;
             pFade->SetFrameCount(2);
             d.pictures[0]->AddTransition(pFade);
         },
         {kCreate, "v0.t(0,10,'alpha',0,0.5);", "v0.t(10,15,'alpha',0.5,1);", "v0.t2(0,15,'x',40,40,'y',29,29);",
          "root.addChild(v0);"}},
        {"a fade out over 1 key frame, the object gone before the movie's end: gone at its last key frame",
         [placed](Document& d) {
             placed({9, 9, 9, 0}, {40, 40, 40})(d);
             auto* pFade = new CFadeOut;
             pFade->SetFrameCount(1);
             d.pictures[0]->AddTransition(pFade);
         },
         {kCreate, "v0.t(10,20,'alpha',1,0);", "v0.t(20,30,'alpha',0,0);", "v0.t2(0,20,'x',40,40,'y',29,29);",
          "root.addChild(v0,0,29);"}},
        {"the same fade out, the object to the movie's end",
         [placed](Document& d) {
             placed({9, 9, 0}, {40, 40, 40})(d);
             auto* pFade = new CFadeOut;
             pFade->SetFrameCount(1);
             d.pictures[0]->AddTransition(pFade);
         },
         {kCreate, "v0.t(10,20,'alpha',1,0);", "v0.t2(0,20,'x',40,40,'y',29,29);", "root.addChild(v0);"}},
        {"a fade out over more key frames than the object has, from the second key frame, starts below opaque",
         [placed](Document& d) {
             placed({4, 4, 4, 0}, {-1, 40, 40, 40})(d);
             auto* pFade = new CFadeOut;
             pFade->SetFrameCount(4);
             d.pictures[0]->AddTransition(pFade);
         },
         {kCreate, "v0.t(5,10,'alpha',0.5,0.25);", "v0.t(10,15,'alpha',0.25,0);", "v0.t2(5,15,'x',40,40,'y',29,29);",
          "root.addChild(v0,5,15);"}},
        {"a zoom in of 500 percent wraps the picture about its centre",
         [placed](Document& d) {
             placed({9, 0}, {40, 40})(d);
             auto* pZoom = new CZoomIn;
             pZoom->SetFrameCount(1);
             d.pictures[0]->AddTransition(pZoom);
         },
         {"var v0 = new D(D.CONTAINER);", "var v_0 = new D(D.BITMAP, 'a.png');", "v_0.setFrameProp(0,'x',-10);",
          "v_0.setFrameProp(0,'y',-5);", "v0.addChild(v_0);", "v0.t2(0,10,'scaleX',5,1,'scaleY',5,1);",
          "v0.t2(0,10,'x',50,50,'y',34,34);", "root.addChild(v0);"}},
        {"a spin of 90 degrees to each key frame over spans of 1 and 3: the cosine of its turn at each position",
         [placed](Document& d) {
             placed({1, 3, 0}, {40, 40, 40})(d);
             d.pictures[0]->AddSpinRotate(new CSpinEffect);
         },
         {"var v0 = new D(D.CONTAINER);", "var v_0 = new D(D.BITMAP, 'a.png');", "v_0.setFrameProp(0,'x',-10);",
          "v_0.setFrameProp(0,'y',-5);", "v0.addChild(v_0);", "v0.t(0,1,'scaleX',1,0.71);",
          "v0.t(1,2,'scaleX',0.71,0);", "v0.t(2,3,'scaleX',0,-0.37);", "v0.t(3,4,'scaleX',-0.37,-0.71);",
          "v0.t(4,5,'scaleX',-0.71,-0.92);", "v0.t(5,6,'scaleX',-0.92,-1);", "v0.t2(0,6,'x',50,50,'y',34,34);",
          "root.addChild(v0);"}},
        {"a rotate effect without all frames: wrapped, no turn",
         [placed](Document& d) {
             placed({9, 0}, {40, 40})(d);
             auto* pRotate = new CRotateEffect;
             pRotate->SetAllFramesFlag(0);
             d.pictures[0]->AddSpinRotate(pRotate);
         },
         {"var v0 = new D(D.CONTAINER);", "var v_0 = new D(D.BITMAP, 'a.png');", "v_0.setFrameProp(0,'x',-10);",
          "v_0.setFrameProp(0,'y',-5);", "v0.addChild(v_0);", "v0.t2(0,10,'x',50,50,'y',34,34);",
          "root.addChild(v0);"}},
    };
    for (const Case& c : cases)
    {
        Document d;
        c.build(d);
        EXPECT_EQ(WriteTimeline(*d.doc), Joined(c.lines)) << c.name;
    }
}

// A drawn symbol scaled 1, 2, 2, 1 and 1 over five key frames: its scale
// runs at the second, third (2 to 2) and fourth key frames, each ending one
// position short of the next, and stops at the fifth, which keeps the
// default without a change.
TEST(QuillaxonTimeline, AScaleRunStopsAtTheDefault)
{
    Document d;
    d.KeyFrames({9, 9, 9, 9, 0});
    auto* pDefinition = new NSidedShape("R", 1);
    d.doc->AddShapeParent(pDefinition);
    auto* pShape = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 0, RGB(0, 0, 255), 1);
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}})
        pShape->AddLineVertex(x + 40, y + 30, 0);
    d.Frame(0)->AddShape(pShape);
    pShape->Select();
    ShapeByFrame* pFirst = qxtest::ConvertToSymbolInPlace(*d.doc, d.Frame(0), pShape);
    ASSERT_NE(nullptr, pFirst);
    const float scales[] = {1, 2, 2, 1, 1};
    for (int k = 1; k < 5; ++k)
    {
        ShapeByFrame* pLater = pFirst->CloneUnderParent(pFirst->GetParentShape());
        pLater->SetScaleX(scales[k]);
        pLater->SetScaleY(scales[k]);
        d.Frame(k)->AddShape(pLater);
    }
    std::string runs;
    std::istringstream text(WriteTimeline(*d.doc));
    for (std::string line; std::getline(text, line);)
        if (line.find("'scaleX'") != std::string::npos)
            runs += line + "\n";
    EXPECT_EQ("v0.t2(0,9,'scaleX', 1,1.9,'scaleY', 1,1.9);\n"
              "v0.t2(10,19,'scaleX', 2,2,'scaleY', 2,2);\n"
              "v0.t2(20,29,'scaleX', 2,1.1,'scaleY', 2,1.1);\n",
              runs);
}

// Two pictures: the lower save index first, the name counter running on.
TEST(QuillaxonTimeline, ALowerSaveIndexIsWrittenFirst)
{
    Document d;
    d.KeyFrames({0});
    NSidedShape* pFirst = d.Picture("A");
    NSidedShape* pSecond = d.Picture("B");
    pFirst->SetLevel(3);
    pSecond->SetLevel(1);
    d.Place(pFirst, 0, 10, 30);
    d.Place(pSecond, 0, 50, 30);
    EXPECT_EQ(WriteTimeline(*d.doc), Joined({"var v0 = new D(D.BITMAP, 'a.png');", "v0.t2(0,0,'x',50,50,'y',29,29);",
                                             "root.addChild(v0);", "var v1 = new D(D.BITMAP, 'a.png');",
                                             "v1.t2(0,0,'x',10,10,'y',29,29);", "root.addChild(v1);"}));
}

// Rotation and scales from a symbol's matrix.
TEST(QuillaxonTimeline, MatrixGivesRotationAndScales)
{
    struct Case
    {
        float a, b, c, d;
        float rotation, scaleX, scaleY;
    };
    const Case cases[] = {
        {1.5f, 0, 0, 0.5f, 0, 1.5f, 0.5f},          // no rotate-skew
        {0, 2, -2, 0, 90, 2, 2},                     // a quarter turn
        {0, -1, 1, 0, -90, -0.999f, -0.999f},        // the other way (rounded toward zero)
        {2, 0.5f, 0.001f, 1, 0, 2, 1},               // skewed one way only
        {0.7071f, 0.7071f, -0.7071f, 0.7071f, 45.0000038f, 1, 1},
        {-1.23456f, 0, 0, 1, 0, -1.234f, 1},         // three decimals, toward zero
    };
    for (const Case& c : cases)
    {
        CQuillaxonTimelineWriter::CState s;
        CHtml5MovieWriter::MatrixToRotationAndScales(c.a, c.b, c.c, c.d, s.rotation, s.scaleX, s.scaleY);
        EXPECT_NEAR(s.rotation, c.rotation, 1e-4) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(s.scaleX, c.scaleX) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(s.scaleY, c.scaleY) << c.a << " " << c.b;
    }
}

// A text's statements: its escapes, its font's weight, size, unit and face.
TEST(QuillaxonTimeline, TextsGiveTheirFontAndEscapedText)
{
    struct Case
    {
        const char* text;
        const char* face;
        int weight, italic, heightMode;
        const char* create;
        const char* options;
    };
    const Case cases[] = {
        {"It's", "Arial", 500, 0, 0, "var v0 = new D(D.TEXT, 'It\\'s');",
         "v0.setOptions({font:'17px Arial',color:'#0000c8'});"},
        {"Say \"hi\"", "Times New Roman", 501, 1, 1, "var v0 = new D(D.TEXT, 'Say \\\"hi\\\"');",
         "v0.setOptions({font:'italic bold 15pt \"Times New Roman\"',color:'#0000c8'});"},
        // A backslash and a closing tag cannot break the script.
        {"a\\b</script>", "Arial", 400, 0, 0, "var v0 = new D(D.TEXT, 'a\\\\b\\x3C/script>');",
         "v0.setOptions({font:'17px Arial',color:'#0000c8'});"},
    };
    for (const Case& c : cases)
    {
        Document d;
        d.Text(c.text, new CShapeFont(c.face, c.weight, c.italic, 0, c.heightMode));
        const std::string text = WriteTimeline(*d.doc);
        EXPECT_EQ(0u, text.find(std::string(c.create) + "\n" + c.options + "\n")) << text;
    }
}

// A text of several lines is a container of one text per line, placed a
// line height apart; empty lines write nothing but take their place, and
// no more than 1,000 lines are written.
TEST(QuillaxonTimeline, MultiLineTextsAreContainersOfLines)
{
    Document d;
    auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
    // The line height a typed text's font gets with its first glyph.
    pFont->MeasureLineHeight();
    ASSERT_GT(pFont->GetLineHeight(), 0);
    d.Text("A\r\n\nB", pFont);
    std::string text = WriteTimeline(*d.doc);
    const size_t a = text.find("var l_0 = new D(D.TEXT, 'A',{x:");
    const size_t b = text.find("var l_2 = new D(D.TEXT, 'B',{x:");
    ASSERT_EQ(0u, text.find("var v0 = new D(D.CONTAINER);\n")) << text;
    ASSERT_NE(std::string::npos, a) << text;
    ASSERT_NE(std::string::npos, b) << text;
    EXPECT_EQ(std::string::npos, text.find("l_1 ")) << text;
    EXPECT_NE(std::string::npos, text.find("v0.addChild(l_0);\n")) << text;
    EXPECT_NE(std::string::npos, text.find("v0.addChild(l_2);\n")) << text;
    // x and y of each line: the second written line two line heights down.
    auto position = [&](size_t at) {
        float x = 0, y = 0;
        std::sscanf(text.c_str() + text.find("{x:", at), "{x:%f,y:%f", &x, &y);
        return std::pair{x, y};
    };
    const auto [ax, ay] = position(a);
    const auto [bx, by] = position(b);
    EXPECT_EQ(ax, bx);
    const int lineHeight = static_cast<int>(pFont->GetLineHeight() * (1.0f * (20 / 51.0f)));
    EXPECT_EQ(by - ay, 2 * lineHeight) << text;

    Document many;
    std::string lines;
    for (int i = 0; i < 1200; ++i)
        lines += "x\n";
    many.Text(lines.c_str(), new CShapeFont("Arial", 400, 0, 0, 0));
    text = WriteTimeline(*many.doc);
    EXPECT_NE(std::string::npos, text.find("var l_999 = ")) << text.substr(0, 200);
    EXPECT_EQ(std::string::npos, text.find("var l_1000 = "));
}

// A drawn symbol's path: a closed polygon starts with a move and a line to
// its first point and ends with a line back to it; the project's precision
// gives the decimals. A symbol without a drawing writes nothing.
TEST(QuillaxonTimeline, DrawnSymbolsWriteTheirPath)
{
    struct Case
    {
        int precision;
        std::vector<std::pair<float, float>> points;
        const char* path;
    };
    const Case cases[] = {
        {0, {{0, 0}, {12.5f, 0}, {3, 8}}, "$m,0,0,$l,0,0,$l,12.5,0,$l,3,8,$l,0,0,$d]);"},
        {1, {{0, 0}, {1.25f, 0}, {0, 3}}, "$m,0,0,$l,0,0,$l,1.25,0,$l,0,3,$l,0,0,$d]);"},
    };
    for (const Case& c : cases)
    {
        Document d;
        d.doc->m_nPrecision = c.precision;
        auto* pDefinition = new NSidedShape("R", 1);
        d.doc->AddShapeParent(pDefinition);
        auto* pShape = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 2, RGB(0, 0, 255), 1);
        for (auto [x, y] : c.points)
            pShape->AddLineVertex(x + 40, y + 30, 0);
        d.Frame(0)->AddShape(pShape);
        pShape->Select();
        ShapeByFrame* pInstance = qxtest::ConvertToSymbolInPlace(*d.doc, d.Frame(0), pShape);
        ASSERT_NE(nullptr, pInstance);
        CHtml5Stream out;
        CQuillaxonObjectWriter writer(*d.doc, *d.Movie(), out);
        writer.WriteHtml5ObjectInContainer(pInstance, "v0", "", "ff0000", 0, 0, 0);
        const std::string text(out.GetText());
        EXPECT_EQ(0u, text.find("var v0 = new D(D.VECTOR, [$s,'#0000ff',2,$f,'#ff0000',")) << text;
        EXPECT_NE(std::string::npos, text.find(c.path)) << text;

        // The same without its drawing: nothing, not even the container.
        CShapeParent* pSymbol = pInstance->GetParentShape();
        CGlyphHolder* pHolder = pSymbol->GetGlyphHolder();
        pSymbol->SetGlyphHolder(nullptr);
        out.Clear();
        writer.WriteHtml5ObjectInContainer(pInstance, "v1", "v_1", "ff0000", 1, 10, 5);
        EXPECT_EQ("", std::string(out.GetText()));
        pSymbol->SetGlyphHolder(pHolder);
    }
}

// A picture driven by an HTML5 motion script is an image effect with the
// script's code on it; without the script's file it is a plain picture.
TEST(QuillaxonTimeline, PicturesWithAMotionScriptAreImageEffects)
{
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    for (const bool bFound : {true, false})
    {
        Document d;
        d.KeyFrames({0});
        NSidedShape* p = d.Picture();
        d.Place(p, 0, 40, 30);
        auto* pEffect = new CMotionScriptHtml5Parameters(bFound ? "Fade In" : "No Such Script");
        p->AddMotionScript(pEffect);
        const std::string text = WriteTimeline(*d.doc);
        if (bFound)
        {
            std::ostringstream code;
            ASSERT_EQ(1, pEffect->WriteHtml5Code(code, "e0"));
            EXPECT_EQ(0u, text.find("var e0 = new ImageEffect('a.png');\n" + code.str() + "\n")) << text;
            EXPECT_NE(std::string::npos, text.find("root.addChild(e0);")) << text;
        }
        else
            EXPECT_EQ(0u, text.find("var v0 = new D(D.BITMAP, 'a.png');\n")) << text;
    }
}

// A text's letter spacing (font units, 51 to the text's size) goes into
// its options in pixels, its drop shadow follows them, and its HTML5 text
// motion script makes it a text effect: the text, its position, line
// height and the start of its first baseline, then its options and shadow,
// the box it is clipped to when the script asks for one (its ink's box in
// the text's pixels, the margins added) and the script's code. The lines
// of a text of several lines stand about its centre.
TEST(QuillaxonTimeline, TextsGiveTheirSpacingShadowAndMotionScript)
{
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    struct Case
    {
        const char* text;
        int spacing;
        BOOL bShadow;
        const char* script;   // a text motion script, or none
        const char* create;
        const char* options;
        const char* shadow;   // the line after the options, when there is one
    };
    const Case cases[] = {
        {"Hi", 5, 0, nullptr, "var v0 = new D(D.TEXT, 'Hi');",
         "v0.setOptions({font:'17px Arial',color:'#0000c8',spacing:1.96078});", nullptr},
        {"Hi", -2, 1, nullptr, "var v0 = new D(D.TEXT, 'Hi');",
         "v0.setOptions({font:'17px Arial',color:'#0000c8',spacing:-0.784314});",
         "v0.setShadow('rgba(255,0,0,0.498039)',3,-4,5);"},
        {"Hi", 0, 1, "Typewriter", "var v0 = new TextEffect('Hi',{x:0,y:0},#,0,0);",
         "v0.setOptions({font:'17px Arial',color:'#0000c8'});", "v0.setShadow('rgba(255,0,0,0.498039)',3,-4,5);"},
        {"Hi", 0, 0, "Rise Up", "var v0 = new TextEffect('Hi',{x:0,y:0},#,0,0);",
         "v0.setOptions({font:'17px Arial',color:'#0000c8'});", "v0.clipToBox(-2,"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.create);
        Document d;
        auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
        pFont->MeasureLineHeight();
        CTextByFrame* pShape = d.Text(c.text, pFont);
        CShapeParent* pText = pShape->GetParentShape();
        static_cast<CShapeText*>(pText)->SetLetterSpacing(c.spacing);
        if (c.bShadow)
        {
            pText->SetShadow(TRUE);
            pText->SetShadowColor(RGB(255, 0, 0));
            pText->SetShadowTransparency(128);
            pText->SetShadowX(3);
            pText->SetShadowY(-4);
        }
        CMotionScriptHtml5TextParameters* pEffect = nullptr;
        if (c.script)
        {
            pEffect = new CMotionScriptHtml5TextParameters(c.script);
            if (std::string(c.script) == "Rise Up")
                pEffect->AddValue("#clip2pic", "true");
            pText->AddMotionScript(pEffect);
        }
        std::string create = c.create;
        if (const size_t at = create.find('#'); at != std::string::npos)
            create.replace(at, 1, std::to_string(CQuillaxonObjectWriter::TextLineHeight(pText)));
        const std::string text = WriteTimeline(*d.doc);
        std::string expected = create + "\n" + c.options + "\n" + (c.shadow ? c.shadow : "");
        EXPECT_EQ(0u, text.find(expected)) << text;
        if (pEffect)
        {
            std::ostringstream code;
            ASSERT_EQ(1, pEffect->WriteHtml5Code(code, "v0"));
            EXPECT_NE(std::string::npos, text.find(");\n" + code.str())) << text;
            EXPECT_NE(std::string::npos, text.find("root.addChild(v0);")) << text;
        }
    }

    // Two lines about their centre: the first baseline half the text's box
    // left of and above it.
    Document d;
    auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
    pFont->MeasureLineHeight();
    CTextByFrame* pShape = d.Text("A\nB", pFont);
    pShape->GetParentShape()->AddMotionScript(new CMotionScriptHtml5TextParameters("Typewriter"));
    const CRect box = CQuillaxonObjectWriter::BoundsOf(pShape);
    const std::string text = WriteTimeline(*d.doc);
    const std::string create = "var v0 = new TextEffect('A\\nB',{x:0,y:0},"
                               + std::to_string(CQuillaxonObjectWriter::TextLineHeight(pShape->GetParentShape()))
                               + "," + std::to_string(-(box.Width() / 2)) + "," + std::to_string(-(box.Height() / 2))
                               + ");\n";
    EXPECT_EQ(0u, text.find(create)) << text;
}

// A button: its three state containers from its clip's key frames (one key
// frame serves all three), the state shapes on one counter, its bounds,
// its action; frame actions come first, on the root.
TEST(QuillaxonTimeline, ButtonsWriteTheirStatesBoundsAndActions)
{
    Document d;
    d.KeyFrames({9, 0});
    CZivMovie* pMain = d.Movie();
    auto* pButton = new CShapeButton("b");
    pButton->InitMovie(d.doc.get());
    pButton->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    auto* pDefinition = new NSidedShape("U", 1);
    pDefinition->AssignNextLevelIn(pStates);
    pStates->AddShapeParent(pDefinition);
    d.bitmaps.push_back(std::make_unique<CShapeBitmap>(CString("a.png")));
    pDefinition->SetShapeBitmap(d.bitmaps.back().get());
    d.pictures.push_back(pDefinition);
    auto* pPart = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 20.0f}, {0.0f, 20.0f}})
        pPart->AddLineVertex(px, py, 0);
    pPart->SetXTranslate(5);
    pPart->SetYTranslate(6);
    if (pStates->GetKeyFrameCount() == 0)
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pStates->AddKeyFrame(pFrame);
    }
    pStates->GetKeyFrame(0)->AddShape(pPart);
    auto* pPlaced = new CButtonByFrame(pButton);
    pPlaced->SetXTranslate(100);
    pPlaced->SetYTranslate(50);
    d.Frame(0)->AddShape(pPlaced);
    pButton->AddAction(new CBtnGoToFrame(1, 1, 0, 0, 0));
    d.Frame(1)->AddAction(new CGoToFrame(0, 1, 0, 0, 0));

    const std::string text = WriteTimeline(*d.doc);
    const CRect own = CQuillaxonObjectWriter::BoundsOf(pPlaced);
    const std::string expected =
        "root.gf2(10,0,0);\n"
        "var btn0 = new D(D.BUTTON);\n"
        "var u0 = new D(D.CONTAINER);\n"
        "var u_0 = new D(D.BITMAP, 'a.png',{x:5,y:6});\n"
        "u0.addChild(u_0);\n"
        "btn0.up = u0;\n"
        "var o0 = new D(D.CONTAINER);\n"
        "var o_1 = new D(D.BITMAP, 'a.png',{x:5,y:6});\n"
        "o0.addChild(o_1);\n"
        "btn0.over = o0;\n"
        "var d0 = new D(D.CONTAINER);\n"
        "var d_2 = new D(D.BITMAP, 'a.png',{x:5,y:6});\n"
        "d0.addChild(d_2);\n"
        "btn0.down = d0;\n"
        "btn0.setBounds(5,6," + std::to_string(own.Width()) + "," + std::to_string(own.Height()) + ");\n"
        "btn0.action = function(){ root.gf(0,1); }\n";
    EXPECT_EQ(0u, text.find(expected)) << text;
    // It is in the first key frame only: positions 0 to 9.
    EXPECT_NE(std::string::npos, text.find("\nroot.addChild(btn0,0,9);\n")) << text;
}
// A movie of many pictures is written on several cores, each run of
// definitions by a writer of its own: the script is the one a single core
// writes, the object numbers in order (a picture no key frame holds takes
// none). A picture with a curve in its outline (boxed on the export's
// thread only) sends the whole movie back to that thread, with the same
// script.
TEST(QuillaxonTimeline, ManyPicturesOnSeveralCoresGiveTheScriptOfOne)
{
    if (QxUsableCores() < 2)
        GTEST_SKIP() << "the process may use one core only";
    for (const bool bCurve : {false, true})
    {
        Document d;
        // 18,000 objects: two runs of definitions at least.
        const int kKeyFrames = 60, kPictures = 300;
        for (int k = 0; k < kKeyFrames; ++k)
            d.Frame(k)->SetTweenCount(k % 3);
        for (int p = 0; p < kPictures; ++p)
        {
            NSidedShape* pPicture = d.Picture(("P" + std::to_string(p)).c_str());
            for (int k = 0; k < kKeyFrames && p != 150; ++k)
            {
                if ((p + k) % 7 == 3)
                    continue;
                NSidedByFrame* pShape = d.Place(pPicture, k, static_cast<float>(10 + (p * 13 + k * 7) % 500),
                                                static_cast<float>(10 + (p * 17 + k * 3) % 350));
                if (bCurve && p == 200 && k == 5)
                    pShape->AddCurveVertex(30.0f, 5.0f, 25.0f, 0.0f, 0);
            }
        }
        const std::string onCores = WriteTimeline(*d.doc);
        std::string onOne;
        qxtest::OnOneCore([&] { onOne = WriteTimeline(*d.doc); });
        EXPECT_EQ(onCores, onOne) << (bCurve ? "with a curve" : "pictures alone");
        EXPECT_NE(onCores.find("var v298 = new D(D.BITMAP, 'a.png');"), std::string::npos);
        EXPECT_EQ(onCores.find("var v299 "), std::string::npos);
        EXPECT_LT(onCores.find("var v149 "), onCores.find("var v150 "));
    }
}
} // namespace quillaxon_timeline
