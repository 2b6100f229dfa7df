// The CreateJS-based timeline writer: small movies (one key frame, a tween,
// a shape tween, a mask, a clip in a clip, an object that leaves and comes
// back) and the statements they give; and the outline and bitmap tests the
// statements rest on.
#include "html5/createjs/CreateJsTimelineWriter.h"

#include "app/ZivDoc.h"
#include "actions/GoToFrame.h"
#include "app/ZivApp.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "support/OneCore.h"
#include "support/MessageLog.h"
#include "effects/described/CodeTemplates.h"
#include "import/ShapeBitmap.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/ShapeButton.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/Cores.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "support/GradientFixture.h"
#include "support/Html5Lines.h"
#include "support/SymbolFixtures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Owns a new document and keeps it registered as the current one while the object lives. The
// registration is one global pointer, so a Document constructed later takes over from an earlier
// one that is still alive. A test that uses several finishes writing from one before it makes the
// next.
struct Document
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    Document()
    {
        // Registered before OnNewDocument runs, so that code reached from there which asks for the
        // current document finds this one.
        QxSetDocument(doc.get());
        EXPECT_TRUE(doc->OnNewDocument());
    }
    // The destructor's body runs before the members are destroyed, so the global pointer is
    // already null when the document itself is deleted.
    ~Document() { QxSetDocument(nullptr); }
};

// Gives key frame k of the movie and appends empty key frames until there is one: asking for 2 in
// a movie of one key frame adds 1 and 2. A key frame that exists comes back as it is, so callers
// use this both to create and to look up, in either order. Added key frames keep their default
// tween count unless the caller sets one.
CKeyFrame* FrameOf(CZivMovie* pMovie, int k)
{
    while (pMovie->GetKeyFrameCount() <= k)
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pMovie->AddKeyFrame(pFrame);
    }
    return pMovie->GetKeyFrame(k);
}

// A filled rectangle of four line vertices, top-left first, in key frame k.
// A definition already shown somewhere gets a copy of that shape, so that
// its vertices stay those of the definition, as in the editor.
NSidedByFrame* AddRectangle(CZivMovie* pMovie, int k, NSidedShape* pDefinition, float x, float y, float w, float h,
                            COLORREF body, int line = 0)
{
    CKeyFrame* pFrame = FrameOf(pMovie, k);
    NSidedByFrame* pShape = nullptr;
    // The search runs from key frame 0 and stops at the first that shows the definition, so copies
    // are taken from that earliest shape and not from the key frame just before k. Only colour,
    // line, corners and position are set again below. A test that needs a certain transparency in
    // each key frame therefore sets it on each returned shape.
    for (int i = 0; i < pMovie->GetKeyFrameCount() && !pShape; ++i)
        if (ShapeByFrame* pShown = pMovie->GetKeyFrame(i)->FindShapeByParent(pDefinition))
            pShape = static_cast<NSidedByFrame*>(pShown->CloneFrame());
    if (pShape)
    {
        pShape->SetBodyColor(body);
        pShape->SetBorderThickness(line);
        // The corners go round in the same order as in the branch that builds a new shape, so
        // vertex i is the same corner in each key frame. The outline tests rely on it: a wider
        // rectangle changes vertices 1 and 2 and leaves 0 and 3. The copied shape must have at
        // least these four vertices.
        const std::pair<float, float> corners[] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
        for (int i = 0; i < 4; ++i)
        {
            pShape->GetVertex(i)->SetX(corners[i].first);
            pShape->GetVertex(i)->SetY(corners[i].second);
        }
    }
    else
    {
        pShape = new NSidedByFrame(pDefinition, body, line, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
    }
    // The vertices are relative to the shape's own origin and the place goes into the translation.
    // That is why the expected outlines start at 0,0 while x and y turn up in the set line: a
    // rectangle at (10, 20) gives "M,0,0" and "v0.set({x:10,y:20})".
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    pFrame->AddShape(pShape);
    return pShape;
}

// Makes a definition on the next free level of the movie and adds it there. The writer takes
// higher levels first, so the order of these calls decides the variable numbers: of two
// definitions, the one made second becomes v0 and the first v1.
NSidedShape* NewDefinition(CZivMovie* pMovie, const char* name)
{
    auto* pDefinition = new NSidedShape(name, 1);
    pDefinition->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pDefinition);
    return pDefinition;
}

// One black rectangle 20 by 10 at (40, 30) in every key frame, the key
// frames of the given tween counts.
NSidedShape* StillRectangle(CZivMovie* pMovie, std::initializer_list<int> tweens)
{
    // A tween count t makes a key frame take t + 1 positions, so {10, 5, 5, 5} puts the key frames
    // at 0, 11, 17 and 23. These sums are the durations in the expected chains.
    NSidedShape* pDefinition = NewDefinition(pMovie, "A");
    int k = 0;
    for (int t : tweens)
    {
        FrameOf(pMovie, k)->SetTweenCount(t);
        AddRectangle(pMovie, k++, pDefinition, 40, 30, 20, 10, RGB(0, 0, 0));
    }
    return pDefinition;
}

// The count is in key frames of the object, not in positions. A fade in of 2 on key frames of
// tween counts 10 and 5 therefore lasts 11 + 6 positions. The caller hands the new effect on to a
// definition.
template <class T> T* Transition(int frames)
{
    auto* pEffect = new T;
    pEffect->SetFrameCount(frames);
    return pEffect;
}

// The outline of StillRectangle's shape as a statement without its variable, so that a case can
// put "var v0=" or "var v_0=" before it. It holds 18 values: the move, a line to the same first
// point, the three other corners and the closing line back.
const char* const kStill = "D.v([M,0,0,L,0,0,L,20,0,L,20,10,L,0,10,L,0,0],0,0,\"#000\");";
// The lines written first for an object that is scaled or turned. The shape becomes v_0 inside a
// container v0 and is moved back by half its size, (-10, -5), so that the container's origin is
// the rectangle's centre. The container is then placed at that centre: 40 + 10 and 30 + 5 give the
// x:50, y:35 of the cases below.
const std::string kWrapped[] = {"var v0=D.c();", std::string("var v_0=") + kStill, "v_0.set({x:-10,y:-5});",
                                "v0.addChild(v_0);"};

// Writes the main movie with a stream and counters of its own, so a second call on the same
// document numbers its objects from 0 again and the two scripts can be compared. The statements
// add their objects to "_m1". A failed export marks the test as failed, but the lines written so
// far are still returned.
std::vector<std::string> WriteTimeline(CZivDoc& doc, int stageX = 0, int stageY = 0)
{
    CHtml5Stream out;
    CCreateJsCounters counters;
    CCreateJsTimelineWriter writer(doc, *doc.GetMainMovie(), out);
    EXPECT_TRUE(writer.ExportHtml5ComponentSkins(counters, "_m1", stageX, stageY));
    return Lines(out.GetText());
}
}

TEST(CreateJsTimeline, SmallMoviesGiveTheirStatements)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, which a lambda converts to only while it captures nothing.
        // Each builder therefore works from the document it is given.
        void (*build)(CZivDoc& doc);
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one key frame, one rectangle",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             AddRectangle(pMovie, 0, NewDefinition(pMovie, "A"), 10, 20, 100, 50, RGB(255, 0, 0));
         },
         {"var v0=D.v([M,0,0,L,0,0,L,100,0,L,100,50,L,0,50,L,0,0],0,0,\"#ff0000\");", "v0.set({x:10,y:20});",
          "_m1.add(v0);"}},
        {"a white rectangle with a line, moving over a tween of 10",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pDefinition = NewDefinition(pMovie, "A");
             // Tween count 10 puts the second key frame at position 11, the duration in the
             // expected chain. The line width 2 and its colour follow the fill in the statement,
             // and the fill does not change between the key frames, so the position alone is
             // tweened.
             FrameOf(pMovie, 0)->SetTweenCount(10);
             AddRectangle(pMovie, 0, pDefinition, 10, 20, 100, 50, RGB(255, 255, 255), 2);
             AddRectangle(pMovie, 1, pDefinition, 50.5f, 20, 100, 50, RGB(255, 255, 255), 2);
         },
         {"var v0=D.v([M,0,0,L,0,0,L,100,0,L,100,50,L,0,50,L,0,0],0,0,\"#FFF\",2,\"#000\");", "v0.set({x:10,y:20});",
          "_m1.tw(Tw.get(v0).t({x:50.5,y:20},11));", "_m1.add(v0);"}},
        {"a key frame of tween count 0 takes one position; an object shown from the third key frame on",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pStill = NewDefinition(pMovie, "A");
             NSidedShape* pLate = NewDefinition(pMovie, "B");
             const int tweens[] = {4, 0, 9};
             for (int k = 0; k < 3; ++k)
             {
                 FrameOf(pMovie, k)->SetTweenCount(tweens[k]);
                 AddRectangle(pMovie, k, pStill, 0, 0, 10, 10, RGB(0, 0, 0));
             }
             AddRectangle(pMovie, 2, pLate, 5, 5, 10, 10, RGB(0, 0, 255));
         },
         // The higher level first: B, shown from position 6 (0, 5, 6).
         {"var v0=D.v([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0],0,0,\"#0000ff\");", "v0.set({x:5,y:5});",
          "_m1.add(v0,[6]);", "var v1=D.v([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0],0,0,\"#000\");",
          "v1.set({x:0,y:0});", "_m1.add(v1);"}},
        {"an object missing from the middle key frame",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pDefinition = NewDefinition(pMovie, "A");
             NSidedShape* pOther = NewDefinition(pMovie, "B");
             for (int k = 0; k < 4; ++k)
             {
                 FrameOf(pMovie, k)->SetTweenCount(5);
                 // B stands in all four key frames and so is added without a position list, next
                 // to A, whose list alternates between showing and hiding. B was defined second
                 // and is therefore v0.
                 AddRectangle(pMovie, k, pOther, 0, 0, 4, 4, RGB(1, 2, 3));
                 if (k != 1 && k != 3)
                     AddRectangle(pMovie, k, pDefinition, 3, 4, 10, 10, RGB(0, 0, 0));
             }
         },
         // Positions 0, 6, 12, 18: A is hidden at 6, shown again at 12,
         // hidden after its last key frame's span (12 + 5).
         {"var v0=D.v([M,0,0,L,0,0,L,4,0,L,4,4,L,0,4,L,0,0],0,0,\"#010203\");", "v0.set({x:0,y:0});",
          "_m1.add(v0);", "var v1=D.v([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0],0,0,\"#000\");",
          "v1.set({x:3,y:4});", "_m1.add(v1,[0,6,12,18]);"}},
        {"a rectangle moving at every key frame that turns red and a fifth transparent in the third: its "
         "position steps alone until then, its colour and alpha from there",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pDefinition = NewDefinition(pMovie, "A");
             for (int k = 0; k < 4; ++k)
             {
                 FrameOf(pMovie, k)->SetTweenCount(5);
                 // The key frames start at 0, 6, 12 and 18. Colour and transparency are the same
                 // in the first two, so their chains wait until 6 and step from there, while x
                 // steps from 0. Transparency 51 is written as alpha (255 - 51) / 255 = 0.8.
                 AddRectangle(pMovie, k, pDefinition, 10.0f * k, 5, 10, 10, k < 2 ? RGB(0, 0, 0) : RGB(255, 0, 0))
                     ->SetBodyTransparency(k < 2 ? 0 : 51);
             }
         },
         {"var v0=D.v([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0],0,0,\"#000\");", "v0.set({x:0,y:5});",
          "v0.set({alpha:1});", "_m1.tw(Tw.get(v0).t({x:10,y:5},6).t({x:20,y:5},6).t({x:30,y:5},6));",
          "_m1.tw(Tw.get(v0).w(6).t({alpha:0.8},6).t({alpha:0.8},6));",
          "_m1.tw(Tw.get(v0).w(6).t({r:255,g:0,b:0},6).t({r:255,g:0,b:0},6));", "_m1.add(v0);"}},
        {"a fade in over two key frames of spans 10 and 5: half of it at each, closed without a fade out",
         [](CZivDoc& doc) {
             // The key frames start at 0, 11, 17 and 23. Two steps of a half bring alpha to 0.5 at
             // 11 and to 1 at 17, and the chain ends there because no fade out follows.
             StillRectangle(doc.GetMainMovie(), {10, 5, 5, 5})->AddTransition(Transition<CFadeIn>(2));
         },
         {std::string("var v0=") + kStill, "v0.alpha = 0;", "_m1.tw(Tw.get(v0).w(0).t({alpha:0.5},11).t({alpha:1},6));",
          "v0.set({x:40,y:30});", "_m1.add(v0);"}},
        {"a fade out over more key frames than the object has, from the second key frame, starts below opaque",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pDefinition = NewDefinition(pMovie, "A");
             // The key frames start at 0, 5, 10 and 15, and the object is in the last three. A
             // fade over four has steps of 0.25, counted back from the object's last key frame: 0
             // at 15, 0.25 at 10 and 0.5 at 5. That is the alpha it starts with. It stays to the
             // end of the movie, so its list holds the 5 alone.
             for (int k = 0; k < 4; ++k)
             {
                 FrameOf(pMovie, k)->SetTweenCount(k < 3 ? 4 : 0);
                 if (k > 0)
                     AddRectangle(pMovie, k, pDefinition, 40, 30, 20, 10, RGB(0, 0, 0));
             }
             pDefinition->AddTransition(Transition<CFadeOut>(4));
         },
         {std::string("var v0=") + kStill, "v0.alpha = 0.5;", "_m1.tw(Tw.get(v0).w(5).t({alpha:0.25},5).t({alpha:0},5));",
          "v0.set({x:40,y:30});", "_m1.add(v0,[5]);"}},
        {"a fade in over more key frames than the object has stops short of opaque, a step per key frame",
         [](CZivDoc& doc) {
             // The key frames start at 0, 11 and 17. With steps of a quarter, alpha is 0.25 at 11
             // and 0.5 at 17, where the object's last key frame begins and the chain has no
             // further key frame to step to.
             StillRectangle(doc.GetMainMovie(), {10, 5, 0})->AddTransition(Transition<CFadeIn>(4));
         },
         {std::string("var v0=") + kStill, "v0.alpha = 0;",
          "_m1.tw(Tw.get(v0).w(0).t({alpha:0.25},11).t({alpha:0.5},6));", "v0.set({x:40,y:30});", "_m1.add(v0);"}},
        {"a fade in and a fade out share one statement",
         [](CZivDoc& doc) {
             // The key frames start at 0, 6, 12 and 18. The fade in ends at 6, the chain waits 6
             // and the fade out runs from 12 to 18. It is one chain because both effects step the
             // same property.
             NSidedShape* pDefinition = StillRectangle(doc.GetMainMovie(), {5, 5, 5, 5});
             pDefinition->AddTransition(Transition<CFadeIn>(1));
             pDefinition->AddTransition(Transition<CFadeOut>(1));
         },
         {std::string("var v0=") + kStill, "v0.alpha = 0;",
          "_m1.tw(Tw.get(v0).w(0).t({alpha:1},6).w(6).t({alpha:0},6));", "v0.set({x:40,y:30});", "_m1.add(v0);"}},
        {"a zoom in of 300 percent wraps the object; its spin's steps carry the zoom on their axis",
         [](CZivDoc& doc) {
             // Zoom and spin both act on scaleX, so the zoom's own chain keeps scaleY alone and
             // the spin's steps carry the product. At position 1 the zoom is 3 - 2/11 = 2.818 and
             // the turn is 90/11 degrees taken whole, 8, with cosine 0.990: together 2.791. At 11
             // the zoom is 1 and the cosine of 90 degrees makes the value 0.
             NSidedShape* pDefinition = StillRectangle(doc.GetMainMovie(), {10, 10});
             auto* pZoom = Transition<CZoomIn>(1);
             pZoom->SetZoomPercent(300);
             pDefinition->AddTransition(pZoom);
             pDefinition->AddSpinRotate(new CSpinEffect);
         },
         {kWrapped[0], kWrapped[1], kWrapped[2], kWrapped[3], "v0.set({scaleY:3});",
          "_m1.tw(Tw.get(v0).w(0).t({scaleY:1},11));", "v0.scaleX = 3;",
          "_m1.tw(Tw.get(v0).w(0).t({scaleX:2.791},1).t({scaleX:2.534},1).t({scaleX:2.242},1).t({scaleX:1.602},2)"
          ".t({scaleX:1.252},1).t({scaleX:0.941},1).t({scaleX:0.653},1).t({scaleX:0.399},1).t({scaleX:0.185},1)"
          ".t({scaleX:0},1));",
          "v0.set({x:50,y:35});", "_m1.add(v0);"}},
        {"an expand and a zoom out of 50 percent share one statement",
         [](CZivDoc& doc) {
             // The expand grows from 0.05, not from 0, to full size over the first 6 positions.
             // After a wait of 6 the zoom out goes from 1 to 0.5, from position 12 to 18. Without
             // a spin, scaleX and scaleY stay together in one chain.
             NSidedShape* pDefinition = StillRectangle(doc.GetMainMovie(), {5, 5, 5, 5});
             pDefinition->AddTransition(Transition<CExpand>(1));
             auto* pZoom = Transition<CZoomOut>(1);
             pZoom->SetZoomPercent(50);
             pDefinition->AddTransition(pZoom);
         },
         {kWrapped[0], kWrapped[1], kWrapped[2], kWrapped[3], "v0.set({scaleX:0.05, scaleY:0.05});",
          "_m1.tw(Tw.get(v0).w(0).t({scaleX:1,scaleY:1},6).w(6).t({scaleX:0.5,scaleY:0.5},6));",
          "v0.set({x:50,y:35});", "_m1.add(v0);"}},
        {"a spin of 90 degrees to each key frame over spans of 1 and 3: the cosine of its turn at each position",
         [](CZivDoc& doc) {
             // The key frames start at 0, 2 and 6, so the turn is 45 degrees a position at first
             // and 22.5 after that, with the angle taken in whole degrees. Position 3 is at 112.5,
             // taken as 112, whose cosine is -0.375; position 5 is at 157.5, taken as 157, which
             // gives -0.921.
             auto* pSpin = new CSpinEffect;
             pSpin->SetDegrees(90);
             StillRectangle(doc.GetMainMovie(), {1, 3, 0})->AddSpinRotate(pSpin);
         },
         {kWrapped[0], kWrapped[1], kWrapped[2], kWrapped[3],
          "_m1.tw(Tw.get(v0).w(0).t({scaleX:0.707},1).t({scaleX:0},1).t({scaleX:-0.375},1).t({scaleX:-0.707},1)"
          ".t({scaleX:-0.921},1).t({scaleX:-1},1));",
          "v0.set({x:50,y:35});", "_m1.add(v0);"}},
        {"a spin of 60 degrees over a span of 11: straight runs where they keep within a hundredth of the cosine",
         [](CZivDoc& doc) {
             // The turn is 60 / 12 = 5 degrees a position. A straight run over three positions, 1
             // to 0.966, misses the cosine of 5 degrees (0.996) by 0.008. A run over four, down to
             // 0.940, would miss that of 10 degrees (0.985) by 0.015, more than a hundredth. So
             // the chain has four runs of three.
             auto* pSpin = new CSpinEffect;
             pSpin->SetDegrees(60);
             StillRectangle(doc.GetMainMovie(), {11, 0})->AddSpinRotate(pSpin);
         },
         {kWrapped[0], kWrapped[1], kWrapped[2], kWrapped[3],
          "_m1.tw(Tw.get(v0).w(0).t({scaleX:0.966},3).t({scaleX:0.866},3).t({scaleX:0.707},3).t({scaleX:0.5},3));",
          "v0.set({x:50,y:35});", "_m1.add(v0);"}},
        {"a rotate effect over the object's three key frames turns it 90 degrees to the left to each",
         [](CZivDoc& doc) {
             // The key frames start at 0, 5 and 10, which leaves two turns of 90 degrees. The
             // chain ends at -180 where the third key frame begins, as there is no further one to
             // turn to.
             auto* pRotate = new CRotateEffect;
             pRotate->SetDegrees(90);
             StillRectangle(doc.GetMainMovie(), {4, 4, 4})->AddSpinRotate(pRotate);
         },
         {kWrapped[0], kWrapped[1], kWrapped[2], kWrapped[3],
          "_m1.tw(Tw.get(v0).w(0).t({rotation:-90},5).t({rotation:-180},5));",
          "v0.set({x:50,y:35});", "_m1.add(v0);"}},
        {"a rotate effect to the right over key frames of unequal spans turns by its degrees over each key frame's "
         "own span (in whole degrees), to the left on the screen as the canvas turns it",
         [](CZivDoc& doc) {
             // The key frames start at 0, 3 and 10. After -90 at 3, one position turns by 90/7 =
             // 12.86 degrees, taken as 12, which gives -102. From there the whole degrees fall by
             // exactly 13 a position (-115, -128 and so on) down to -180 at 10, so a single step
             // of 6 covers them.
             auto* pRotate = new CRotateEffect;
             pRotate->SetDegrees(90);
             StillRectangle(doc.GetMainMovie(), {2, 6, 0})->AddSpinRotate(pRotate);
         },
         {kWrapped[0], kWrapped[1], kWrapped[2], kWrapped[3],
          "_m1.tw(Tw.get(v0).w(0).t({rotation:-90},3).t({rotation:-102},1).t({rotation:-180},6));",
          "v0.set({x:50,y:35});",
          "_m1.add(v0);"}},
        {"a looping movie ends with a jump to its start; a jump in its last key frame is at its end",
         [](CZivDoc& doc) {
             // The key frames start at 0 and 12 and the movie ends at 18. The key frame's own jump
             // is written at the last position of its span, 12 + 5 = 17, before the objects, and
             // the loop's jump at 18, after them.
             doc.m_Loop = 1;
             StillRectangle(doc.GetMainMovie(), {11, 5});
             FrameOf(doc.GetMainMovie(), 1)->AddAction(new CGoToFrame(1, 1, 0, 0, 0));
         },
         {"_m1.action({at:17, gotoframe:0, stop:true});", std::string("var v0=") + kStill, "v0.set({x:40,y:30});",
          "_m1.add(v0);", "_m1.action({at:18, gotoframe:0, play:true});"}},
        {"a half transparent still object in a single key frame at position 0",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             // Transparency 128 is written as alpha (255 - 128) / 255 = 0.498039. It stands in the
             // outline's statement, as a property of the variable and in a tween of length 0.
             AddRectangle(pMovie, 0, NewDefinition(pMovie, "A"), 40, 30, 20, 10, RGB(0, 0, 0))
                 ->SetBodyTransparency(128);
         },
         {std::string("var v0=") + "D.v([M,0,0,L,0,0,L,20,0,L,20,10,L,0,10,L,0,0],0,0,\"#000\").set({alpha:0.498039});",
          "v0.set({x:40,y:30});", "v0.alpha = 0.498039;", "_m1.tw(Tw.get(v0).t({alpha:0.498039},0));",
          "_m1.add(v0);"}},
        {"a half transparent clip turned by 90 and scaled 2 by 1.5, still in one key frame at position 0",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             auto* pClip = new CShapeSprite("clip");
             // InitMovie comes before GetClipMovie is used, and the clip's movie is given a key
             // frame although nothing is drawn in it. The same order is kept wherever a clip or a
             // button is built below.
             pClip->InitMovie(&doc);
             pClip->AssignNextLevelIn(pMovie);
             pMovie->AddShapeParent(pClip);
             FrameOf(pClip->GetClipMovie(), 0);
             auto* pPlaced = new CSpriteByFrame(pClip);
             pPlaced->SetXTranslate(30);
             pPlaced->SetYTranslate(40);
             // The four matrix values 0, 2, -1.5, 0 describe a quarter turn with different scales.
             // The first axis goes to (0, 2), which gives rotation 90 and scaleX 2; the second
             // goes to (-1.5, 0), which gives scaleY 1.5.
             pPlaced->SetScaleX(0);
             pPlaced->SetRotateSkew0(2);
             pPlaced->SetRotateSkew1(-1.5f);
             pPlaced->SetScaleY(0);
             pPlaced->SetBodyTransparency(128);
             FrameOf(pMovie, 0)->AddShape(pPlaced);
         },
         // The tails of a still object: position, alpha, rotation, scale.
         {"var mc0=new MC(false, null);", "mc0.set({x:30,y:40});", "mc0.alpha = 0.498039;",
          "_m1.tw(Tw.get(mc0).t({alpha:0.498039},0));", "mc0.rotation = 90;", "_m1.tw(Tw.get(mc0).t({rotation:90},0));",
          "mc0.scaleX = 2;", "mc0.scaleY = 1.5;", "_m1.tw(Tw.get(mc0).t({scaleX:2,scaleY:1.5},0));", "_m1.add(mc0);"}},
        {"first shown at 20, moving at 30: the chain waits 20; colour and easing go with it",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pDefinition = NewDefinition(pMovie, "A");
             for (int k = 0; k < 4; ++k)
                 FrameOf(pMovie, k)->SetTweenCount(9);
             // With tween count 9 the key frames start at 0, 10, 20 and 30, and the object is in
             // the last two. The easing set on the key frame that a tween leaves applies to that
             // tween: id 2 gives quadOut in both the position and the colour chain.
             AddRectangle(pMovie, 2, pDefinition, 40, 30, 20, 10, RGB(0, 0, 0))->SetEasingId(2);
             AddRectangle(pMovie, 3, pDefinition, 60, 30, 20, 10, RGB(255, 0, 16));
         },
         {std::string("var v0=") + kStill, "v0.set({x:40,y:30});", "_m1.tw(Tw.get(v0).w(20).t({x:60,y:30},10,createjs.Ease.quadOut));",
          "_m1.tw(Tw.get(v0).w(20).t({r:255,g:0,b:16},10,createjs.Ease.quadOut));", "_m1.add(v0,[20]);"}},
        {"a gradient fill and a drop shadow",
         [](CZivDoc& doc) {
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pDefinition = NewDefinition(pMovie, "A");
             pDefinition->SetShadow(1);
             pDefinition->SetShadowX(3);
             pDefinition->SetShadowY(4);
             pDefinition->SetShadowColor(RGB(0, 0, 0));
             pDefinition->SetShadowTransparency(128);
             // The plain colour (1, 1, 1) must not reach the script: with a gradient the fill is
             // written as null. The third stop, of transparency 255, becomes an rgba colour of
             // alpha 0, and the gradient's numbers 50 and 25 are half the box of 100 by 50.
             NSidedByFrame* pShape = AddRectangle(pMovie, 0, pDefinition, 0, 0, 100, 50, RGB(1, 1, 1));
             pShape->SetGradient(qxtest::NewLinearGradient(
                 {{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 0), 0.25, 0}, {RGB(255, 255, 255), 1.0, 255}}));
         },
         {"var v0=D.v([M,0,0,L,0,0,L,100,0,L,100,50,L,0,50,L,0,0],0,0,null,null,null,"
          "[\"#ff0000\",\"#000\",\"rgba(255,255,255,0)\"],[0,0.25,1],1,{ta:50,tb:0,tc:0,td:25,tx:50,ty:25});",
          "v0.shadow=new createjs.Shadow(\"rgba(0,0,0,0.498039)\",3,4,5);", "v0.set({x:0,y:0});", "_m1.add(v0);"}},
        {"a mask over one layer",
         [](CZivDoc& doc) {
             // The mask has the higher level and so is written first, as v0. It has an outline
             // without colours and no add line. The layer names it in "v1.mask = v0", a line that
             // needs both variables and therefore comes last.
             CZivMovie* pMovie = doc.GetMainMovie();
             NSidedShape* pBelow = NewDefinition(pMovie, "A");
             NSidedShape* pMask = NewDefinition(pMovie, "M");
             pMask->SetIsMask(1);
             pMask->SetMaskDepth(1);
             AddRectangle(pMovie, 0, pBelow, 0, 0, 20, 20, RGB(0, 128, 0));
             AddRectangle(pMovie, 0, pMask, 5, 5, 10, 10, RGB(0, 0, 0));
         },
         {"var v0=D.mask([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0]);", "v0.set({x:5,y:5});",
          "var v1=D.v([M,0,0,L,0,0,L,20,0,L,20,20,L,0,20,L,0,0],0,0,\"#008000\");", "v1.set({x:0,y:0});",
          "_m1.add(v1);", "v1.mask = v0;"}},
    };
    for (const Case& c : cases)
    {
        // A fresh document for each case, so that levels, key frames and variable numbers start
        // over and no case depends on the one before.
        Document built;
        c.build(*built.doc);
        EXPECT_EQ(Joined(WriteTimeline(*built.doc)), Joined(c.lines)) << c.name;
    }
}

TEST(CreateJsTimeline, SymbolInstancesTweenTheirColourWhenTheirDrawingIsFilledPlainly)
{
    const struct
    {
        const char* name;
        bool gradient;
        // Whether the colour chain has to be in the script. The search result is compared with
        // this flag, so the gradient case fails if a chain does appear.
        bool colourChain;
    } cases[] = {{"a plainly filled drawing", false, true}, {"a drawing filled with a gradient", true, false}};
    for (const auto& c : cases)
    {
        Document built;
        CZivDoc& doc = *built.doc;
        CZivMovie* pMovie = doc.GetMainMovie();
        FrameOf(pMovie, 0)->SetTweenCount(10);
        NSidedByFrame* pDrawn = AddRectangle(pMovie, 0, NewDefinition(pMovie, "A"), 10, 20, 40, 20, RGB(0, 0, 0));
        if (c.gradient)
            pDrawn->SetGradient(qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
        pDrawn->Select();
        // The drawn rectangle is replaced in its key frame by an instance of a new symbol, and
        // from here on the test works with that instance. Both checks below end the test at once,
        // since the copy for the second key frame is made from it.
        ShapeByFrame* pInstance = qxtest::ConvertToSymbolInPlace(doc, FrameOf(pMovie, 0), pDrawn);
        ASSERT_NE(pInstance, nullptr) << c.name;
        ASSERT_TRUE(pInstance->GetParentShape()->IsNonTextDefinition()) << c.name;
        // The same instance, red, in the next key frame.
        ShapeByFrame* pLater = pInstance->CloneFrame();
        pLater->SetBodyColor(RGB(255, 0, 0));
        FrameOf(pMovie, 1)->AddShape(pLater);

        const std::string text = Joined(WriteTimeline(doc));
        EXPECT_EQ(text.find("_m1.tw(Tw.get(v0).t({r:255,g:0,b:0},11));") != std::string::npos, c.colourChain)
            << c.name << "\n" << text;
    }
}

TEST(CreateJsTimeline, ClipInAClipWritesItsTimelineAfterItsAddLineWithTheCountersGoingOn)
{
    Document built;
    CZivDoc& doc = *built.doc;
    // Builds a clip inside the given movie, on the next level of that movie. Levels are counted
    // within each movie, so the inner clip's level says nothing about its place beside the outer
    // one.
    auto newClip = [&](CZivMovie* pIn, const char* name) {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(&doc);
        pClip->AssignNextLevelIn(pIn);
        pIn->AddShapeParent(pClip);
        FrameOf(pClip->GetClipMovie(), 0);
        return pClip;
    };
    CZivMovie* pMain = doc.GetMainMovie();
    CShapeSprite* pOuter = newClip(pMain, "outer");
    auto* pPlaced = new CSpriteByFrame(pOuter);
    pPlaced->SetXTranslate(30);
    pPlaced->SetYTranslate(40);
    FrameOf(pMain, 0)->AddShape(pPlaced);
    CZivMovie* pOuterMovie = pOuter->GetClipMovie();
    CShapeSprite* pInner = newClip(pOuterMovie, "inner");
    FrameOf(pOuterMovie, 0)->AddShape(new CSpriteByFrame(pInner));
    CZivMovie* pInnerMovie = pInner->GetClipMovie();
    AddRectangle(pInnerMovie, 0, NewDefinition(pInnerMovie, "R"), 1, 2, 3, 4, RGB(9, 9, 9));

    // Clips and shapes have separate counters that run on through the nesting: the clips are mc0
    // and mc1, the rectangle is v0. The inner timeline comes after "mc0.add(mc1)", and its objects
    // are added to mc1, the variable of the clip they are in.
    const std::vector<std::string> lines = WriteTimeline(doc);
    const std::vector<std::string> expected = {
        "var mc0=new MC(false, null);",
        "mc0.set({x:30,y:40});",
        "_m1.add(mc0);",
        "var mc1=new MC(false, null);",
        "mc1.set({x:0,y:0});",
        "mc0.add(mc1);",
        "var v0=D.v([M,0,0,L,0,0,L,3,0,L,3,4,L,0,4,L,0,0],0,0,\"#090909\");",
        "v0.set({x:1,y:2});",
        "mc1.add(v0);",
    };
    EXPECT_EQ(Joined(lines), Joined(expected));
}

TEST(CreateJsTimeline, TimelinePositionsAndEasings)
{
    Document built;
    CZivMovie* pMovie = built.doc->GetMainMovie();
    const int tweens[] = {4, 0, 9};
    for (int k = 0; k < 3; ++k)
        FrameOf(pMovie, k)->SetTweenCount(tweens[k]);
    CHtml5Stream out;
    CCreateJsTimelineWriter writer(*built.doc, *pMovie, out);
    std::vector<int> starts;
    int total = 0;
    writer.GetKeyFrameStarts(starts, total);
    // A key frame without tweens takes one position, as on the canvas.
    EXPECT_EQ(starts, (std::vector<int>{0, 5, 6}));
    // The last key frame starts at 6 and counts as one position here. Its tween count of 9 is not
    // part of the total.
    EXPECT_EQ(total, 7);

    // Besides 0, the ids that must give an empty suffix are 17 and 24, which lie between ids with
    // an easing, and -1 and 31, which lie outside them.
    const struct
    {
        int easing;
        const char* suffix;
    } easings[] = {{0, ""},  {1, ",createjs.Ease.quadIn"}, {15, ",createjs.Ease.sineInOut"}, {17, ""},
                   {21, ",createjs.Ease.circInOut"}, {24, ""}, {30, ",createjs.Ease.bounceInOut"}, {31, ""},
                   {-1, ""}};
    for (const auto& e : easings)
        EXPECT_EQ(std::string(CCreateJsTimelineWriter::EasingSuffix(e.easing)), e.suffix) << e.easing;
}

TEST(CreateJsTimeline, ShapeTweenChainsEachChangingValueOfTheOutline)
{
    Document built;
    CZivMovie* pMovie = built.doc->GetMainMovie();
    NSidedShape* pDefinition = NewDefinition(pMovie, "A");
    // Key frames at 0, 12, 18, 24, 30 (tween counts 11, 5, 5, 5): the right
    // edge moves at the second key frame, stays for two, moves again.
    const int tweens[] = {11, 5, 5, 5, 5};
    const float widths[] = {100, 120, 120, 120, 140};
    for (int k = 0; k < 5; ++k)
    {
        FrameOf(pMovie, k)->SetTweenCount(tweens[k]);
        AddRectangle(pMovie, k, pDefinition, 0, 0, widths[k], 50, RGB(200, 0, 0));
    }
    const std::string text = Joined(WriteTimeline(*built.doc));
    // 18 values: move, four lines, the closing line; the right edge is
    // values 7 (second vertex x) and 10 (third vertex x).
    for (int index : {7, 10})
    {
        // The chain's first step reaches 120 at position 12. The next two key frames keep that
        // value, so their spans of 6 and 6 are joined into one step of 12, and the last step
        // reaches 140 at 30.
        const std::string chain = "_m1.tw(Tw.get(v0,{$:" + std::to_string(index) + "}).m(120,12).m(120,12).m(140,6));\n";
        EXPECT_NE(text.find(chain), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("{$:4}"), std::string::npos) << "an unchanged value has no chain\n" << text;

    // The first corner moving right changes the three values that hold its
    // x: the opening move's (1), the line to itself (4) and the closing
    // line's, the 17th of the 18 (16).
    Document corner;
    // This document has become the current one, and the first is not written again after this
    // point.
    CZivMovie* pCornerMovie = corner.doc->GetMainMovie();
    NSidedShape* pCorner = NewDefinition(pCornerMovie, "A");
    FrameOf(pCornerMovie, 0)->SetTweenCount(11);
    AddRectangle(pCornerMovie, 0, pCorner, 0, 0, 100, 50, RGB(200, 0, 0));
    AddRectangle(pCornerMovie, 1, pCorner, 0, 0, 100, 50, RGB(200, 0, 0))->GetVertex(0)->SetX(10);
    const std::vector<std::string> written = WriteTimeline(*corner.doc);
    const std::string moved = Joined(written);
    // The chain lines are collected and compared as a whole list, which also shows that none of
    // the other outline values has a chain.
    std::vector<std::string> chains;
    for (const std::string& line : written)
        if (line.find("{$:") != std::string::npos)
            chains.push_back(line);
    EXPECT_EQ(chains, (std::vector<std::string>{"_m1.tw(Tw.get(v0,{$:1}).m(10,12));", "_m1.tw(Tw.get(v0,{$:4}).m(10,12));",
                                                "_m1.tw(Tw.get(v0,{$:16}).m(10,12));"}))
        << moved;

    // A value that first moves at a later key frame, while others step
    // already, starts its chain there, after a wait: the right edge (7 and
    // 10) moves at the second key frame and then stays, the bottom edge's
    // y (11 and 14) first moves at the fourth.
    Document later;
    CZivMovie* pLaterMovie = later.doc->GetMainMovie();
    NSidedShape* pLater = NewDefinition(pLaterMovie, "A");
    // The key frames start at 0, 12, 18, 24 and 30, as above. The width's three spans without a
    // change are joined into one step of 18. The height leaves 50 at the third key frame, so its
    // chain waits 18, reaches 70 at 24 and holds it until 30.
    const float laterWidths[] = {100, 120, 120, 120, 120}, laterHeights[] = {50, 50, 50, 70, 70};
    for (int k = 0; k < 5; ++k)
    {
        FrameOf(pLaterMovie, k)->SetTweenCount(tweens[k]);
        AddRectangle(pLaterMovie, k, pLater, 0, 0, laterWidths[k], laterHeights[k], RGB(200, 0, 0));
    }
    std::vector<std::string> laterChains;
    for (const std::string& line : WriteTimeline(*later.doc))
        if (line.find("{$:") != std::string::npos)
            laterChains.push_back(line);
    EXPECT_EQ(laterChains, (std::vector<std::string>{"_m1.tw(Tw.get(v0,{$:7}).m(120,12).m(120,18));",
                                                     "_m1.tw(Tw.get(v0,{$:10}).m(120,12).m(120,18));",
                                                     "_m1.tw(Tw.get(v0,{$:11}).w(18).m(70,6).m(70,6));",
                                                     "_m1.tw(Tw.get(v0,{$:14}).w(18).m(70,6).m(70,6));"}));
}

// An outline whose vertices are its definition's in every key frame steps
// its values by the kinds of the definition's vertices: a curve's control
// point has values of its own (the curve is "2, cx, cy, x, y"), a contour
// begun again moves to its point ("0, x, y"). The second vertex is a curve,
// the third begins a second contour: values 0-5 the first point, 6-10 the
// curve, 11-13 the move, 14-16 the fourth point, 17-19 the closing line.
TEST(CreateJsOutline, CurvesAndContoursBegunAgainStepByTheirDefinitionsKinds)
{
    const struct
    {
        const char* what;
        int vertex;  // the vertex moved in the second key frame
        bool control; // its control point rather than its point
        std::vector<std::string> chains;
    } cases[] = {
        {"the curve's control point", 1, true, {"_m1.tw(Tw.get(v0,{$:7}).m(35,12));"}},
        {"the curve's end", 1, false, {"_m1.tw(Tw.get(v0,{$:9}).m(45,12));"}},
        {"the point a contour begins again at", 2, false, {"_m1.tw(Tw.get(v0,{$:12}).m(45,12));"}},
    };
    for (const auto& c : cases)
    {
        Document built;
        CZivMovie* pMovie = built.doc->GetMainMovie();
        NSidedShape* pDefinition = NewDefinition(pMovie, "A");
        FrameOf(pMovie, 0)->SetTweenCount(11);
        auto* pFirst = new NSidedByFrame(pDefinition, RGB(200, 0, 0), 0, RGB(0, 0, 0), 1);
        pFirst->AddLineVertex(0, 0, 0);
        pFirst->AddCurveVertex(40, 0, 20, -10, 0);
        pFirst->AddLineVertex(40, 40, 1);
        pFirst->AddLineVertex(0, 40, 0);
        FrameOf(pMovie, 0)->AddShape(pFirst);
        // The second key frame is a copy of the first, so its vertices still belong to the same
        // definition and exactly one coordinate differs. Each case therefore expects exactly one
        // chain, and its index shows how the values were counted.
        auto* pSecond = static_cast<NSidedByFrame*>(pFirst->CloneFrame());
        CVertexByFrame* pMoved = pSecond->GetVertex(c.vertex);
        ASSERT_TRUE(pMoved) << c.what;
        if (c.control)
            pMoved->SetControlX(35);
        else
            pMoved->SetX(45);
        FrameOf(pMovie, 1)->AddShape(pSecond);
        std::vector<std::string> chains;
        for (const std::string& line : WriteTimeline(*built.doc))
            if (line.find("{$:") != std::string::npos)
                chains.push_back(line);
        EXPECT_EQ(chains, c.chains) << c.what;
    }
}

TEST(CreateJsOutline, InBetweenVerticesAndBitmapPathTests)
{
    Document built;
    CZivMovie* pMovie = built.doc->GetMainMovie();
    NSidedShape* pDefinition = NewDefinition(pMovie, "A");
    auto* pFull = new NSidedByFrame(pDefinition, 0, 0, 0, 1);
    for (int i = 0; i < 5; ++i)
        pFull->AddLineVertex(10.0f * i, 2.0f * i, 0);
    FrameOf(pMovie, 0)->AddShape(pFull);
    // The second key frame lacks vertex 2.
    auto* pPartial = static_cast<NSidedByFrame*>(pFull->CloneFrame());
    FrameOf(pMovie, 1)->AddShape(pPartial);
    CVertexByFrame* pLeft = pPartial->GetVertex(2);
    ASSERT_NE(pLeft, nullptr);
    // The neighbours are moved while 1 and 3 still are their indices, before vertex 2 is taken
    // out. Halfway between 100 and 200 is the x of 150 expected below; their y values stay 2 and
    // 6, which gives 4.
    pPartial->GetVertex(1)->SetX(100);
    pPartial->GetVertex(3)->SetX(200);
    pPartial->RemoveVertex(2);

    CHtml5Stream out;
    CCreateJsTimelineWriter writer(*built.doc, *pMovie, out);
    // Each call replaces the writer's tween vertices with those of the given key frame. The count
    // stays that of the definition, 5, for the partial shape too, so that an index means the same
    // vertex in both key frames.
    writer.BuildShapeTweenPath(pFull);
    ASSERT_EQ(writer.GetTweenVertexCount(), 5);
    EXPECT_EQ(writer.GetTweenVertex(3).x, 30.0f);
    writer.BuildShapeTweenPath(pPartial);
    ASSERT_EQ(writer.GetTweenVertexCount(), 5);
    EXPECT_EQ(writer.GetTweenVertex(2).x, 150.0f);
    EXPECT_EQ(writer.GetTweenVertex(2).y, 4.0f);
    // The vertex has a position worked out from its neighbours but is marked as absent from the
    // key frame.
    EXPECT_FALSE(writer.GetTweenVertex(2).present);

    // An open outline without a line counts as closed.
    auto* pOpen = new NSidedShape("open", 0);
    pOpen->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pOpen);
    auto* pLine = new NSidedByFrame(pOpen, 0, 0, 0, 0);
    pLine->AddLineVertex(0, 0, 0);
    pLine->AddLineVertex(5, 5, 0);
    FrameOf(pMovie, 0)->AddShape(pLine);
    // The writer keeps what it found out per definition, which is why the questions below name
    // pOpen and not the key frame's shape. After the line's width changes, the shape has to be
    // prepared again before the answers follow it.
    writer.PrepareHtml5Shape(pLine);
    EXPECT_TRUE(writer.IsOutlineClosed(pOpen));
    pLine->SetBorderThickness(1);
    writer.PrepareHtml5Shape(pLine);
    EXPECT_FALSE(writer.IsOutlineClosed(pOpen));
    EXPECT_EQ(writer.GetOutlineLineWidth(pOpen), 1);
}

TEST(CreateJsTimeline, TextsAreWrittenWithTheirFontLinesAndEscapes)
{
    struct Case
    {
        const char* text;
        const char* face;
        int weight;
        BOOL italic;
        int heightMode;
        int alignment;
        // The statement's beginning, what follows the M width, and the
        // text lines after it (a text ends without its trailing line feed,
        // so no empty line is added).
        const char* begin;
        const char* afterWidth;
        std::vector<std::string> lines;
    };
    // The cases sit on the edges of the rules: weight 500 is not bold and 501 is, a carriage
    // return with its line feed becomes one "\n", and "</script>" gets a backslash because a
    // browser would end the script element there, even inside a string. Height mode 0 gives px and
    // 1 gives pt.
    const Case cases[] = {
        {"Say \"hi\"", "Arial", 400, 0, 0, 0, "var v0=D.t(\"Say \\\"hi\\\"\",", ",17,\"px\",\"\",\"Arial\",\"#0000c8\");", {}},
        {"a\\b</script>", "Times New Roman", 501, 1, 1, 0, "var v0=D.t(\"a\\\\b<\\/script>\",",
         ",9,\"pt\",\"italic bold \",\"\\\"Times New Roman\\\"\",\"#0000c8\");", {}},
        {"Hi\r\nyou", "Arial", 500, 0, 0, 1, "var v0=D.t(\"\",", ",17,\"px\",\"\",\"Arial\",\"#0000c8\").set({textAlign:\"center\"}).set({lineHeight:",
         {"v0.text=\"Hi\\n\";", "v0.text+=\"you\";"}},
        {"It's\nme\n\"x\"\n", "Arial", 400, 0, 0, 2, "var v0=D.t(\"\",", ").set({textAlign:\"right\"})",
         {"v0.text=\"It\\'s\\n\";", "v0.text+=\"me\\n\";", "v0.text+=\"\\\"x\\\"\";"}},
    };
    for (const Case& c : cases)
    {
        Document built;
        CZivDoc& doc = *built.doc;
        auto* pFont = new CShapeFont(c.face, c.weight, c.italic, 0, c.heightMode);
        doc.AddFont(pFont);
        auto* pText = new CShapeText("t", c.text, pFont, 20, 0);
        pText->SetAlignment(c.alignment);
        pText->AssignNextLevelIn(doc.GetMainMovie());
        doc.GetMainMovie()->AddShapeParent(pText);
        FrameOf(doc.GetMainMovie(), 0)->AddShape(new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1));

        const std::vector<std::string> lines = WriteTimeline(doc);
        ASSERT_GE(lines.size(), 1u + c.lines.size()) << c.text;
        const std::string& statement = lines[0];
        // A search with rfind from position 0 can match at the start alone, so the result 0 means
        // that the line begins with the text. The same test is used further down.
        EXPECT_EQ(statement.rfind(c.begin, 0), 0u) << statement;
        EXPECT_NE(statement.find(c.afterWidth), std::string::npos) << statement;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[1 + i], c.lines[i]) << c.text;
        // The position line has to follow the last text line directly, which shows that no further
        // text line was written for a trailing line feed.
        EXPECT_EQ(lines[1 + c.lines.size()].rfind("v0.set({x:", 0), 0u) << Joined(lines);
    }
}

TEST(CreateJsTimeline, BitmapFilledShapesAreImagesPathsOrBitmapEffects)
{
    // The description of the motion script is the one shipped beside the
    // program.
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    struct Case
    {
        const char* name;
        int line;
        float fillDx;           // the fill's translation from the box
        BOOL rotatedStart;      // the vertices start at the top-right corner
        BOOL motionScript;
        std::vector<std::string> lines;
    };
    // Left open after "tx:", so that a case can add its own offset and the rest of the statement.
    const std::string path = "D.v([M,0,0,L,0,0,L,40,0,L,40,20,L,0,20,L,0,0],0,0,null,null,null,null,null,null,"
                             "{ta:1,tb:0,tc:0,td:1,tx:";
    // An image needs four things at once: no line, no motion script, an outline that starts at its
    // top-left corner and a fill close to the box. An offset of 0.8 still passes and one of 1.5
    // does not. The other cases break one condition each.
    const Case cases[] = {
        {"an untransformed rectangle is an image", 0, 0.0f, 0, 0,
         {"var v0=D.i(_preloader.getAsset('pics/a.png'));", "v0.set({x:10,y:20});", "_m1.add(v0);"}},
        {"a fill 0.8 pixels off is still an image", 0, 0.8f, 0, 0,
         {"var v0=D.i(_preloader.getAsset('pics/a.png'));", "v0.set({x:10,y:20});", "_m1.add(v0);"}},
        {"a fill 1.5 pixels off is a path filled with the bitmap", 0, 1.5f, 0, 0,
         {"var v0=" + path + "1.5,ty:0},_preloader.getAsset('pics/a.png'));", "v0.set({x:10,y:20});",
          "_m1.add(v0);"}},
        {"a rectangle with a line is a path", 1, 0.0f, 0, 0,
         {"var v0=D.v([M,0,0,L,0,0,L,40,0,L,40,20,L,0,20,L,0,0],0,0,null,1,\"#000\",null,null,null,{ta:1,tb:0,tc:0,"
          "td:1,tx:0,ty:0},_preloader.getAsset('pics/a.png'));",
          "v0.set({x:10,y:20});", "_m1.add(v0);"}},
        {"a rectangle starting at its top-right corner is a path", 0, 0.0f, 1, 0,
         {"var v0=D.v([M,40,0,L,40,0,L,40,20,L,0,20,L,0,0,L,40,0],0,0,null,null,null,null,null,null,{ta:1,tb:0,tc:0,"
          "td:1,tx:0,ty:0},_preloader.getAsset('pics/a.png'));",
          "v0.set({x:10,y:20});", "_m1.add(v0);"}},
        // One key frame of the default tween count 6: the loop jump and the
        // reset at 1 + 6.
        {"a bitmap driven by an HTML5 motion script, in a looping movie", 0, 0.0f, 0, 1,
         {"var e0=new BitmapEffect(_preloader.getAsset('pics/a.png'));", "<code>", "_m1.action({at:7, reset:e0});",
          "e0.set({x:10,y:20});", "_m1.add(e0);", "_m1.action({at:7, gotoframe:0, play:true});"}},
    };
    for (const Case& c : cases)
    {
        // The test owns the bitmap and the definition holds a plain pointer to it. Declared before
        // the document, the bitmap is destroyed after it, and the pointer is cleared at the end of
        // the loop as well.
        auto bitmap = std::make_unique<CShapeBitmap>(CString("pics/a.png"));
        Document built;
        CZivDoc& doc = *built.doc;
        CZivMovie* pMovie = doc.GetMainMovie();
        NSidedShape* pDefinition = NewDefinition(pMovie, "A");
        pDefinition->SetShapeBitmap(bitmap.get());
        auto* pShape = new NSidedByFrame(pDefinition, 0, c.line, RGB(0, 0, 0), 1);
        const std::pair<float, float> corners[] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
        for (int i = 0; i < 4; ++i)
        {
            // With rotatedStart the indices run 1, 2, 3, 0: the same rectangle, begun at (40, 0).
            const auto& corner = corners[(i + (c.rotatedStart ? 1 : 0)) % 4];
            pShape->AddLineVertex(corner.first, corner.second, 0);
        }
        pShape->SetXTranslate(10);
        pShape->SetYTranslate(20);
        // The fill's translation is in the movie's coordinates, like the shape's own 10, while the
        // statement gives it relative to the shape: 11.5 - 10 is written as tx:1.5.
        pShape->SetBitmapTx(10 + c.fillDx);
        pShape->SetBitmapTy(20);
        FrameOf(pMovie, 0)->AddShape(pShape);
        std::string code;
        if (c.motionScript)
        {
            doc.m_Loop = 1;
            auto* pEffect = new CMotionScriptHtml5Parameters("Fade In");
            pDefinition->AddMotionScript(pEffect);
            std::ostringstream written;
            // The effect writes its own code here under the name e0, the one the timeline writer
            // gives to the first effect. The result takes the place of "<code>", so the case
            // checks where the code stands and not what the script says.
            ASSERT_EQ(1, pEffect->WriteHtml5Code(written, "e0"));
            code = written.str();
        }
        std::vector<std::string> expected = c.lines;
        for (std::string& line : expected)
            if (line == "<code>")
                line = code;
        std::string text = Joined(WriteTimeline(doc));
        // The script's own line breaks stay as it wrote them.
        EXPECT_EQ(text, Joined(expected)) << c.name;
        pDefinition->SetShapeBitmap(nullptr);
    }
}

TEST(CreateJsTimeline, ButtonWritesItsStatesFromItsKeyFramesLastShapeFirst)
{
    Document built;
    CZivDoc& doc = *built.doc;
    CZivMovie* pMain = doc.GetMainMovie();
    auto* pButton = new CShapeButton("b");
    pButton->InitMovie(&doc);
    pButton->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    // One key frame with two shapes: all three states come from it.
    NSidedShape* pFirst = NewDefinition(pStates, "U1");
    NSidedShape* pSecond = NewDefinition(pStates, "U2");
    AddRectangle(pStates, 0, pFirst, 0, 0, 40, 20, RGB(255, 0, 0));
    AddRectangle(pStates, 0, pSecond, 5, 5, 10, 10, RGB(0, 0, 255));
    auto* pPlaced = new CButtonByFrame(pButton);
    // The fraction is there on purpose: the whole part, 100, is what the button's first argument
    // is measured from, 120 - 100 = 20.
    pPlaced->SetXTranslate(100.7f);
    pPlaced->SetYTranslate(50);
    FrameOf(pMain, 0)->AddShape(pPlaced);

    const std::vector<std::string> lines = WriteTimeline(doc);
    const std::string text = Joined(lines);
    ASSERT_FALSE(lines.empty());
    // The bounds' centre (120, 60) less the button's position taken whole.
    EXPECT_EQ(lines[0], "var btn0=new Btn(20,10,40,20);") << text;
    // The shapes of a state are expected one pixel below their place in the button's movie: y 5
    // becomes 6 and y 0 becomes 1, while x is unchanged. U2 has the higher level and therefore
    // comes first, as btn0_u0.
    const std::string second = "var btn0_u0=D.v([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0],0,0,\"#0000ff\").set({x:5,y:6});\n";
    const std::string first = "var btn0_u1=D.v([M,0,0,L,0,0,L,40,0,L,40,20,L,0,20,L,0,0],0,0,\"#ff0000\").set({x:0,y:1});\n";
    const std::string states = second + first + "btn0.up([btn0_u0,btn0_u1]);\n";
    EXPECT_NE(text.find(states), std::string::npos) << text;
    EXPECT_NE(text.find("btn0.over([btn0_o0,btn0_o1]);\nvar btn0_d0="), std::string::npos) << text;
    EXPECT_NE(text.find("btn0.down([btn0_d0,btn0_d1]);\nbtn0.init();\n"), std::string::npos) << text;
    EXPECT_NE(text.find("_m1.add(btn0);"), std::string::npos) << text;
}

TEST(CreateJsTimeline, JQueryMobilePageIsStill)
{
    Document built;
    CZivDoc& doc = *built.doc;
    CZivMovie* pMovie = doc.GetMainMovie();
    NSidedShape* pDefinition = NewDefinition(pMovie, "A");
    FrameOf(pMovie, 0)->SetTweenCount(10);
    // Key frame 0 alone decides what is shown of A: x 10, width 40 and alpha (255 - 51) / 255 =
    // 0.8. The move, the new width and the opaque fill of key frame 1 must leave no trace.
    AddRectangle(pMovie, 0, pDefinition, 10, 20, 40, 20, RGB(255, 0, 0))->SetBodyTransparency(51);
    AddRectangle(pMovie, 1, pDefinition, 90, 20, 80, 20, RGB(255, 0, 0));
    // B first stands in the third key frame and is still written, without a position list. A still
    // page has no positions at which it could appear later.
    AddRectangle(pMovie, 2, NewDefinition(pMovie, "B"), 0, 0, 5, 5, RGB(0, 0, 0));
    FrameOf(pMovie, 1)->AddAction(new CGoToFrame(1, 1, 0, 0, 0));

    // The skill level belongs to the program and not to the document. It is put back straight
    // after the writing, before the check, or later tests in the same process would write still
    // pages too.
    const int level = QxApp().nSkillLevel;
    QxApp().nSkillLevel = QX_SKILL_HTML5_JQUERY;
    const std::vector<std::string> lines = WriteTimeline(doc);
    QxApp().nSkillLevel = level;
    // No actions, tweens, outline chains or position lists: each object as
    // its first key frame shows it.
    EXPECT_EQ(Joined(lines),
              Joined({"var v0=D.v([M,0,0,L,0,0,L,5,0,L,5,5,L,0,5,L,0,0],0,0,\"#000\");", "v0.set({x:0,y:0});",
                      "_m1.add(v0);",
                      "var v1=D.v([M,0,0,L,0,0,L,40,0,L,40,20,L,0,20,L,0,0],0,0,\"#ff0000\").set({alpha:0.8});",
                      "v1.set({x:10,y:20});", "_m1.add(v1);"}));
}

TEST(CreateJsTimeline, ObjectsWithoutAStatementAreLeftOutOfTheScript)
{
    // A line naming a variable that no statement declared stops the page's
    // script there: the objects after it would not show.
    struct Case
    {
        const char* name;
        bool stillPage;
        void (*build)(CZivDoc& doc);
    };
    const Case cases[] = {
        {"a clip and a button on a still page", true,
         [](CZivDoc& doc) {
             CZivMovie* pMain = doc.GetMainMovie();
             auto* pClip = new CShapeSprite("clip");
             pClip->InitMovie(&doc);
             pClip->AssignNextLevelIn(pMain);
             pMain->AddShapeParent(pClip);
             FrameOf(pClip->GetClipMovie(), 0);
             auto* pButton = new CShapeButton("b");
             pButton->InitMovie(&doc);
             pButton->AssignNextLevelIn(pMain);
             pMain->AddShapeParent(pButton);
             CZivMovie* pStates = pButton->GetClipMovie();
             // The button has something to draw, so it is the still page that leaves it out and
             // not an empty state.
             AddRectangle(pStates, 0, NewDefinition(pStates, "U"), 0, 0, 40, 20, RGB(255, 0, 0));
             FrameOf(pMain, 0)->AddShape(new CSpriteByFrame(pClip));
             FrameOf(pMain, 0)->AddShape(new CButtonByFrame(pButton));
         }},
        {"a slide show without slides", false,
         [](CZivDoc& doc) {
             auto* pShow = new CShapeSlideShow;
             pShow->SetName("show");
             pShow->AssignNextLevelIn(doc.GetMainMovie());
             doc.GetMainMovie()->AddShapeParent(pShow);
             FrameOf(doc.GetMainMovie(), 0)->AddShape(new CSlideShowByFrame(pShow));
         }},
    };
    for (const Case& c : cases)
    {
        Document built;
        CZivDoc& doc = *built.doc;
        CZivMovie* pMovie = doc.GetMainMovie();
        // The object below the others, written last.
        AddRectangle(pMovie, 0, NewDefinition(pMovie, "A"), 10, 20, 5, 5, RGB(0, 0, 0));
        c.build(doc);
        const int level = QxApp().nSkillLevel;
        if (c.stillPage)
            QxApp().nSkillLevel = QX_SKILL_HTML5_JQUERY;
        // The rectangle is expected as v0 although it is written last: an object that is left out
        // takes no number from the shapes.
        const std::vector<std::string> lines = WriteTimeline(doc);
        QxApp().nSkillLevel = level;
        EXPECT_EQ(Joined(lines), Joined({"var v0=D.v([M,0,0,L,0,0,L,5,0,L,5,5,L,0,5,L,0,0],0,0,\"#000\");",
                                         "v0.set({x:10,y:20});", "_m1.add(v0);"}))
            << c.name;
    }
}

TEST(CreateJsTimeline, SlideShowListsItsPicturesAndTransitionsWithItsSkinFirst)
{
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    Document built;
    CZivDoc& doc = *built.doc;
    doc.m_nFrameRate = 12;
    const std::string folder = testing::TempDir() + "qx_createjs_slides";
    // The folder is emptied first, so that files of an earlier run cannot stand in for the
    // pictures saved below. The quotes keep a temporary path with blanks in one piece.
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);

    auto* pShow = new CShapeSlideShow;
    pShow->SetName("show");
    pShow->AssignNextLevelIn(doc.GetMainMovie());
    doc.GetMainMovie()->AddShapeParent(pShow);
    // Slides of 2, 3 and 4 seconds; the second is larger than the first.
    const struct
    {
        int seconds, width, height;
    } slides[] = {{2, 40, 30}, {3, 60, 30}, {4, 60, 30}};
    for (int i = 0; i < 3; ++i)
    {
        const std::string path = folder + "/s" + std::to_string(i) + ".png";
        QImage image(slides[i].width, slides[i].height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        auto* pPage = new CSlidePage;
        pPage->m_strImage = path.c_str();
        pPage->m_nSlideDuration = slides[i].seconds;
        pShow->AddSlide(pPage);
    }
    auto* pPlaced = new CSlideShowByFrame(pShow);
    FrameOf(doc.GetMainMovie(), 0)->AddShape(pPlaced);

    // Cleared here so that the count below covers the messages of this one export.
    qxtest::Messages().Clear();
    const std::vector<std::string> lines = WriteTimeline(doc);
    ASSERT_GE(lines.size(), 3u) << Joined(lines);
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
    // The skin's control bar is made before its code addresses it.
    EXPECT_EQ(lines[0], "sld.controls(\"VCRControls0\");");
    // The skin's name with its running number, VCRControls0, is a variable in the script and also
    // the ending of the button names passed to the slide show. The three statements must agree on
    // it.
    EXPECT_EQ(lines[1].rfind("VCRControls0.bar(", 0), 0u) << lines[1];
    // Pictures outside the project's folder are published beside the page.
    const std::string pictures =
        "[_preloader.getAsset('s0.png'),_preloader.getAsset('s1.png'),_preloader.getAsset('s2.png')]";
    EXPECT_EQ(lines[2], "var slides0=new sld.SlideShow(60,30," + pictures
                            + ",[null,null,null],35,\"sldLeftBtnVCRControls0\",\"sldRightBtnVCRControls0\","
                              "\"sldBulletBtnVCRControls0\",\"sldPlayBtnVCRControls0\",\"sldPauseBtnVCRControls0\","
                              "\"sldOptionsVCRControls0\");");
    EXPECT_NE(Joined(lines).find("_m1.add(slides0);"), std::string::npos) << Joined(lines);
    // The show's state takes the last slide's size.
    EXPECT_EQ(pPlaced->GetBoxWidth(), 60.0f);
    EXPECT_EQ(pPlaced->GetBoxHeight(), 30.0f);

    // A last slide whose picture cannot be read leaves the state's size,
    // which the statement carries.
    pShow->GetSlidePage(2)->m_strImage = (folder + "/missing.png").c_str();
    pPlaced->SetBoxWidth(80);
    pPlaced->SetBoxHeight(50);
    const std::vector<std::string> unread = WriteTimeline(doc);
    ASSERT_GE(unread.size(), 3u) << Joined(unread);
    EXPECT_EQ(unread[2].rfind("var slides0=new sld.SlideShow(80,50,", 0), 0u) << unread[2];
    EXPECT_EQ(pPlaced->GetBoxWidth(), 80.0f);
    EXPECT_EQ(pPlaced->GetBoxHeight(), 50.0f);
    // The picture is put back, so the next check differs from the first export in the durations
    // alone.
    pShow->GetSlidePage(2)->m_strImage = (folder + "/s2.png").c_str();

    // Slides of no length still get one position each.
    for (int i = 0; i < 3; ++i)
        pShow->GetSlidePage(i)->m_nSlideDuration = 0;
    const std::vector<std::string> still = WriteTimeline(doc);
    ASSERT_GE(still.size(), 3u);
    EXPECT_NE(still[2].find(",[null,null,null],1,"), std::string::npos) << still[2];

    // Without a skin beside the program the writer stops and says so.
    pShow->SetHtml5SkinParameters(nullptr);
    // The show has just lost its skin, and this folder holds the slides' pictures and no skin to
    // load in its place.
    app.m_strProgramFolder = folder.c_str();
    qxtest::Messages().Clear();
    // The writer is called directly here because WriteTimeline expects success. Apart from the
    // return value, the test asks for the message and for a script without an add line.
    CHtml5Stream out;
    CCreateJsCounters counters;
    CCreateJsTimelineWriter writer(doc, *doc.GetMainMovie(), out);
    EXPECT_FALSE(writer.ExportHtml5ComponentSkins(counters, "_m1", 0, 0));
    EXPECT_EQ(std::string(qxtest::Messages().Last()),
              "Html5 was not successfully attached to slideshow in ExportHtml5ComponentSkins");
    EXPECT_EQ(std::string(out.GetText()).find("_m1.add("), std::string::npos) << std::string(out.GetText());
}

TEST(CreateJsTimeline, SlideShowSkinIdFromTheProjectKeepsOnlyTheCharactersOfAName)
{
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    Document built;
    CZivDoc& doc = *built.doc;
    const std::string picture = testing::TempDir() + "qx_createjs_skin_id.png";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    auto* pShow = new CShapeSlideShow;
    pShow->SetName("show");
    pShow->AssignNextLevelIn(doc.GetMainMovie());
    doc.GetMainMovie()->AddShapeParent(pShow);
    auto* pPage = new CSlidePage;
    pPage->m_strImage = picture.c_str();
    pPage->m_nSlideDuration = 2;
    pShow->AddSlide(pPage);
    auto* pSkin = new CComponentSkinHtml5Parameters("VCRControls", "SlideShow");
    // The id becomes part of variable names and of quoted strings in the script, where a quote, a
    // bracket or a slash would end them. Only letters and digits are left of this one,
    // VCRalert1script, and the running number 0 follows.
    pSkin->SetId("VCR\");alert(1);//</script>");
    pShow->SetHtml5SkinParameters(pSkin);
    FrameOf(doc.GetMainMovie(), 0)->AddShape(new CSlideShowByFrame(pShow));

    const std::string text = Joined(WriteTimeline(doc));
    EXPECT_EQ(text.find("alert(1)"), std::string::npos) << text;
    EXPECT_EQ(text.find("</script>"), std::string::npos) << text;
    EXPECT_NE(text.find(",\"sldLeftBtnVCRalert1script0\",\"sldRightBtnVCRalert1script0\","), std::string::npos)
        << text;
}

TEST(CreateJsTimeline, TextWithAnHtml5MotionScriptIsSplitIntoCharactersAndLines)
{
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    for (const bool clipped : {false, true})
    {
        Document built;
        CZivDoc& doc = *built.doc;
        auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
        doc.AddFont(pFont);
        // The line feed divides the lines and is not in the list of characters: A, the blank and B
        // have the indices 0 to 2 and the accented letter has 3, the start of the second line in
        // "[0,3]". The letter is two bytes in UTF-8 and must not be split.
        auto* pText = new CShapeText("t", "A B\n\xc3\xa9", pFont, 20, 0);
        pText->AssignNextLevelIn(doc.GetMainMovie());
        doc.GetMainMovie()->AddShapeParent(pText);
        auto* pEffect = new CMotionScriptHtml5TextParameters("Typewriter");
        // This value asks for the clipping mask. Without it the mask's lines must be missing,
        // which is why the search further down is compared with the flag in both rounds.
        if (clipped)
            pEffect->AddValue("#clip2pic", "true");
        pText->AddMotionScript(pEffect);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        pShape->SetXTranslate(10);
        pShape->SetYTranslate(20);
        FrameOf(doc.GetMainMovie(), 0)->AddShape(pShape);

        const std::string text = Joined(WriteTimeline(doc));
        EXPECT_EQ(text.rfind("var e0=new TextEffect(", 0), 0u) << text;
        // Four characters (the blank is one, and so is the two-byte e with
        // its accent), the second line from the fourth on, one line height
        // down.
        EXPECT_NE(text.find(",\"#0000c8\",[\"A\",\" \",\"B\",\"\xc3\xa9\"],[0,3],[0,"), std::string::npos) << text;
        EXPECT_NE(text.find("e0.chars[i].alpha = 0;"), std::string::npos) << text;
        EXPECT_EQ(text.find("e0.set({alpha"), std::string::npos) << text;
        // The clipping mask: its corner 2 pixels out, the opposite corner's
        // variables from the box's corner plus 2 and 4, at the offsets.
        EXPECT_EQ(text.find("var e0_m_y1=4+e0.height;\nvar e0_m=D.mask([M,-2,-2,L,-2,-2,L,e0_m_x1,-2,L,e0_m_x1,"
                            "e0_m_y1,L,-2,e0_m_y1,L,-2,-2]).set({x:0,y:0});\ne0.mask=e0_m;\n")
                      != std::string::npos,
                  clipped)
            << text;
        EXPECT_NE(text.find("_m1.add(e0);"), std::string::npos) << text;
    }
}

TEST(CreateJsTimeline, OneScenesPageShowsTheObjectsOfItsFirstKeyFrame)
{
    Document built;
    CZivDoc& doc = *built.doc;
    CZivMovie* pMovie = doc.GetMainMovie();
    // Scene 1 of key frames 0 and 1 shows A (moving); scene 2 of key frame
    // 2 shows B.
    NSidedShape* pA = NewDefinition(pMovie, "A");
    NSidedShape* pB = NewDefinition(pMovie, "B");
    AddRectangle(pMovie, 0, pA, 0, 0, 10, 10, RGB(0, 0, 0));
    AddRectangle(pMovie, 1, pA, 30, 0, 10, 10, RGB(0, 0, 0));
    AddRectangle(pMovie, 2, pB, 5, 5, 20, 20, RGB(255, 255, 255));
    // Scenes divide the movie's key frames by their counts, in order: 2 for the first scene gives
    // it key frames 0 and 1, so the second scene, with a count of 1, holds key frame 2.
    doc.GetScene(0)->SetFrameCount(2);
    auto* pSecond = new CScene("Scene 2");
    pSecond->SetFrameCount(1);
    doc.AddScene(pSecond);
    ASSERT_TRUE(doc.UsesScenes());

    const struct
    {
        CScene* pScene;
        std::vector<std::string> lines;
    } pages[] = {
        {doc.GetScene(0),
         {"var v0=D.v([M,0,0,L,0,0,L,10,0,L,10,10,L,0,10,L,0,0],0,0,\"#000\");", "v0.set({x:0,y:0});",
          "_m1.add(v0);"}},
        {pSecond,
         {"var v0=D.v([M,0,0,L,0,0,L,20,0,L,20,20,L,0,20,L,0,0],0,0,\"#FFF\");", "v0.set({x:5,y:5});",
          "_m1.add(v0);"}},
    };
    for (const auto& page : pages)
    {
        CHtml5Stream out;
        CCreateJsCounters counters;
        // The writer is called directly to pass the scene, which WriteTimeline does not take. Each
        // page has its own counters, so B is v0 on its page, and the object of the other scene
        // appears on neither.
        CCreateJsTimelineWriter writer(doc, *pMovie, out);
        const int level = QxApp().nSkillLevel;
        QxApp().nSkillLevel = QX_SKILL_HTML5_JQUERY;
        EXPECT_TRUE(writer.ExportHtml5ComponentSkins(counters, "_m1", 0, 0, page.pScene));
        QxApp().nSkillLevel = level;
        EXPECT_EQ(Joined(Lines(out.GetText())), Joined(page.lines));
    }
}

// A movie of many pictures is written on several cores, each run of
// definitions by a writer of its own: the script is the one a single core
// writes, the object numbers in order (a picture no key frame holds takes
// none). A picture drawn as a path in one key frame (its outline's values
// are matched on the export's thread only), or with a curve in its outline
// (boxed on that thread only), sends the whole movie back to that thread,
// with the same script. Where every key frame holds as many objects as the
// first, the objects are taken by their places in the first: a key frame
// whose places hold other definitions (a picture moved to the end) is
// found out by the runs, and one that holds fewer objects (a picture
// missing) is gathered as before: both give the same script too.
TEST(CreateJsTimeline, ManyPicturesOnSeveralCoresGiveTheScriptOfOne)
{
    // With one core the comparison would set a script against itself and prove nothing.
    if (QxUsableCores() < 2)
        GTEST_SKIP() << "the process may use one core only";
    enum Odd { kNone, kPathFill, kCurve, kMoved, kMissing };
    const struct
    {
        const char* name;
        Odd odd;
        bool bEveryKeyFrame;
    } cases[] = {{"pictures alone", kNone, false},
                 {"a picture drawn as a path", kPathFill, false},
                 {"a curve", kCurve, false},
                 {"pictures in every key frame", kNone, true},
                 {"a picture drawn as a path, pictures in every key frame", kPathFill, true},
                 {"a picture moved to the end of one key frame", kMoved, true},
                 {"a picture missing from one key frame", kMissing, true}};
    for (const auto& c : cases)
    {
        Document built;
        CZivDoc& doc = *built.doc;
        CZivMovie* pMovie = doc.GetMainMovie();
        auto bitmap = std::make_unique<CShapeBitmap>(CString("a.png"));
        // 18,000 objects: two runs of definitions at least.
        const int kKeyFrames = 60, kPictures = 300;
        // Tween counts of 0, 1 and 2 in turn give spans of 1, 2 and 3 positions, so durations and
        // starting positions differ along the movie.
        for (int k = 0; k < kKeyFrames; ++k)
            FrameOf(pMovie, k)->SetTweenCount(k % 3);
        std::vector<NSidedShape*> pictures;
        for (int p = 0; p < kPictures; ++p)
        {
            NSidedShape* pPicture = NewDefinition(pMovie, ("P" + std::to_string(p)).c_str());
            pPicture->SetShapeBitmap(bitmap.get());
            pictures.push_back(pPicture);
            // Picture 150 is defined but left out of all key frames. The 299 others take v0 to
            // v298, which the last two checks rely on.
            for (int k = 0; k < kKeyFrames && p != 150; ++k)
            {
                // Leaves a picture out of one key frame in seven, at a different one for its
                // neighbour, so that objects disappear and come back. Picture 200 is still in key
                // frame 5, because 205 % 7 is 2, and the odd cases below can change it there.
                if (!c.bEveryKeyFrame && (p + k) % 7 == 3)
                    continue;
                // Held back here and added after the loop, so that key frame 5 has as many objects
                // as the first, but each picture after this one stands one place earlier than it
                // does there.
                if (p == 200 && k == 5 && c.odd == kMoved)
                    continue;
                if (p == 201 && k == 5 && c.odd == kMissing)
                    continue;
                const float x = static_cast<float>(10 + (p * 13 + k * 7) % 500);
                const float y = static_cast<float>(10 + (p * 17 + k * 3) % 350);
                NSidedByFrame* pShape = AddRectangle(pMovie, k, pPicture, x, y, 20, 10, RGB(255, 0, 0));
                // A fill that starts at the box's corner lets the picture be written as an image.
                // The 5 pixels added for one key frame are enough to make it a path.
                pShape->SetBitmapTx(x);
                pShape->SetBitmapTy(y);
                if (p == 200 && k == 5 && c.odd == kPathFill)
                    pShape->SetBitmapTx(x + 5);
                if (p == 200 && k == 5 && c.odd == kCurve)
                    pShape->AddCurveVertex(30.0f, 5.0f, 25.0f, 0.0f, 0);
            }
        }
        if (c.odd == kMoved)
        {
            NSidedByFrame* pMovedShape = AddRectangle(pMovie, 5, pictures[200], 40, 30, 20, 10, RGB(255, 0, 0));
            pMovedShape->SetBitmapTx(40);
            pMovedShape->SetBitmapTy(30);
        }
        // The same document is written twice, once on the cores the process may use and once held
        // to a single core, so a difference can come only from the way the work is divided.
        const std::string onCores = Joined(WriteTimeline(doc));
        std::string onOne;
        qxtest::OnOneCore([&] { onOne = Joined(WriteTimeline(doc)); });
        EXPECT_EQ(onCores, onOne) << c.name;
        EXPECT_NE(onCores.find("var v298="), std::string::npos) << c.name;
        EXPECT_EQ(onCores.find("var v299="), std::string::npos) << c.name;
        // Here the bitmap is declared after the document and is destroyed before it. The pointers
        // have to be cleared, or the definitions would hold a deleted bitmap while the document is
        // taken down.
        for (NSidedShape* pPicture : pictures)
            pPicture->SetShapeBitmap(nullptr);
    }
}
