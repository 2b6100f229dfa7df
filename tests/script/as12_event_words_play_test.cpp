// The words of the button and clip events (press, release, load, data ...)
// in ActionScript 1/2: events between the parentheses of an on or
// onClipEvent handler, names everywhere else (variables, parameters,
// functions, members, object keys), also in the bodies of those handlers;
// in the heads, in any letter case, they keep their meaning.
// Each script is exported in a movie of its own and played in the
// independent player, whose trace lines tell what it computed.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/MessageLog.h"
#include "swf/export_document.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace as12_event_words_play_test {

namespace {

using qxtest::Messages;

// A 100 x 50 rectangle at (0, 0) in the movie's first key frame.
void AddFace(CZivMovie* pMovie)
{
    auto* pParent = new NSidedShape("face", 1);
    pMovie->AddShapeParent(pParent);
    auto* pShape = new NSidedByFrame(pParent, RGB(0, 200, 0), 1, RGB(0, 0, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
        pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pMovie->GetKeyFrame(0)->AddShape(pShape);
}

struct Case
{
    const char* name;
    int version;
    const char* frame;    // the first key frame's script
    const char* button;   // a button's script (placed at 200, 150), or none
    const char* clip;     // a clip's script (placed at 300, 250), or none
    std::vector<std::string> trace;
};

const Case kCases[] = {
    {"frame",
     8,
     "var data = 5;\r\n"
     "var load = \"L\";\r\n"
     "trace(data + \" \" + load);\r\n"
     "function press(release) {\r\n  return release + 1;\r\n}\r\n"
     "function sum(load, data, keyPress) {\r\n  return load + data + keyPress;\r\n}\r\n"
     "trace(press(1) + \" \" + sum(2, 3, 4));\r\n"
     "var o = new Object();\r\n"
     "o.press = \"p\";\r\no.release = \"r\";\r\no.enterFrame = \"e\";\r\n"
     "trace(o.press + o.release + o.enterFrame);\r\n"
     "o.unload = function (construct) {\r\n  return construct * 2;\r\n};\r\n"
     "trace(o.unload(4));\r\n"
     "var keys = {data: 1, initialize: 2, mouseUp: 3};\r\n"
     "trace(keys.data + keys.initialize + keys.mouseUp);\r\n"
     "var rollOut = 0;\r\n"
     "for (var dragOver = 0; dragOver < 3; dragOver++) {\r\n  rollOut += dragOver;\r\n}\r\n"
     "trace(\"rollOut \" + rollOut);\r\n"
     "stop();\r\n",
     nullptr,
     nullptr,
     {"5 L", "2 9", "pre", "8", "6", "rollOut 3"}},
    // Before version 7 names are read without regard to letter case.
    {"frame6",
     6,
     "var Data = 2;\r\nfunction MouseMove(KEYDOWN) {\r\n  return keydown * data;\r\n}\r\n"
     "trace(mousemove(5));\r\nstop();\r\n",
     nullptr,
     nullptr,
     {"10"}},
    {"button",
     8,
     "stop();\r\n",
     "on (press, Release) {\r\n"
     "  var press = 1;\r\n"
     "  this.release = press + 1;\r\n"
     "  function rollOver(dragOut) {\r\n    return dragOut + 10;\r\n  }\r\n"
     "  trace(\"button \" + press + \" \" + this.release + \" \" + rollOver(2));\r\n"
     "}\r\n",
     nullptr,
     {"button 1 2 12", "button 1 2 12"}},
    {"clip",
     8,
     "stop();\r\n",
     nullptr,
     "onClipEvent (Load) {\r\n"
     "  var load = 7;\r\n"
     "  data = load * 2;\r\n"
     "  function mouseDown(keyUp) {\r\n    return keyUp + load;\r\n  }\r\n"
     "  trace(\"clip \" + load + \" \" + this.data + \" \" + mouseDown(1));\r\n"
     "}\r\n"
     "onClipEvent (ENTERFRAME) {\r\n"
     "  if (this.unload == undefined) {\r\n    this.unload = 1;\r\n    trace(\"entered \" + this.unload);\r\n  }\r\n"
     "}\r\n",
     {"clip 7 14 8", "entered 1"}},
};

TEST(As12EventWords, EventWordsAreNamesOutsideTheHandlerHeads)
{
    swftest::ScratchFolder scratch;
    std::vector<std::string> movies;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto doc = swftest::NewEmptyExportDocument();
        ASSERT_NE(nullptr, doc);
        doc->m_nSwfVersion = c.version;
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        CZivMovie* movie = doc->GetMainMovie();
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(c.frame));
        if (c.button) {
            auto* pButton = new CShapeButton("knob");
            pButton->InitMovie(doc.get());
            pButton->AssignNextLevelIn(movie);
            doc->AddShapeParent(pButton);
            pButton->GetClipMovie()->AppendNewKeyFrame();
            AddFace(pButton->GetClipMovie());
            pButton->AddAction(new CBtnActionScripting(c.button));
            auto* pPlaced = new CButtonByFrame(pButton);
            pPlaced->SetXTranslate(200);
            pPlaced->SetYTranslate(150);
            movie->GetKeyFrame(0)->AddShape(pPlaced);
        }
        if (c.clip) {
            auto* pClip = new CShapeSprite("tracer");
            pClip->InitMovie(doc.get());
            pClip->AssignNextLevelIn(movie);
            doc->AddShapeParent(pClip);
            pClip->GetClipMovie()->AppendNewKeyFrame();
            AddFace(pClip->GetClipMovie());
            pClip->AddAction(new CSpriteActionScripting(c.clip));
            auto* pPlaced = new CSpriteByFrame(pClip);
            pPlaced->SetXTranslate(300);
            pPlaced->SetYTranslate(250);
            movie->GetKeyFrame(0)->AddShape(pPlaced);
        }
        Messages().Clear();
        const std::string path = scratch.File(std::string(c.name) + ".swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        // A script the compiler refused says so in a message.
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        Messages().Clear();
        movies.push_back(path);
        QxSetDocument(nullptr);
    }
    if (HasFailure())
        return;   // a movie that was not written cannot be played

    // Every stage is clicked (pressed and released) at the button once the
    // first frame ran; nothing else is there in the movies without one.
    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMovies(movies, scratch.File("played"), failure, 3, {"250,175@1"});
    ASSERT_EQ("", failure);
    ASSERT_EQ(std::size(kCases), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_EQ("", played[i].errors);
        EXPECT_EQ(kCases[i].trace, played[i].trace);
    }
}

} // namespace

}  // namespace as12_event_words_play_test
