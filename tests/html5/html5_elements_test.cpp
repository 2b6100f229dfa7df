// The page elements of an HTML5 export and the code around them: the
// numbered audio elements of button and frame sounds, the video elements
// of media players, text areas, divs, CSS3-animated and Textillate texts,
// the CSS rules and Textillate calls, the action functions; the go-to
// targets at each runtime's positions.
#include "html5/elements/Html5EffectCode.h"
#include "html5/elements/Html5MediaElements.h"
#include "html5/elements/Html5PageElements.h"

#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/MediaPlayer.h"
#include "common/Numbers.h"
#include "effects/described/CodeTemplates.h"
#include "components/SlideShow.h"
#include "components/SlidePage.h"
#include "components/PlayerItem.h"
#include "effects/described/CssEffects.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeDiv.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPage.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Holds a new document and makes it the program's current one for as long as it lives. Code that
// reaches the document by a global lookup, as the button's go-to writer in the second test must,
// then works on the movie the test built. Two of these must not overlap, since the first to go
// clears the global for both.
struct PageDocument
{
    // Made by its initializer, which runs before the constructor's body, so the pointer handed on
    // there is already valid.
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    PageDocument()
    {
        QxSetDocument(doc.get());
        // An ASSERT does not compile in a constructor, because it returns from the function; a
        // failure here is recorded and the test goes on.
        EXPECT_TRUE(doc->OnNewDocument());
    }
    // A destructor's body runs before the members are destroyed, so the global is cleared while
    // the document still exists and is not left pointing at freed memory.
    ~PageDocument() { QxSetDocument(nullptr); }
};

// Gives key frame k, counted from 0, and first appends empty key frames until the movie is long
// enough. Frames that exist are left as they are, so a case can ask for the same frame repeatedly
// and in any order.
CKeyFrame* KeyFrameAt(CZivMovie* pMovie, int k)
{
    // The count has to reach k + 1: for k = 1 in a movie of one key frame, one is added and the
    // loop ends at a count of 2.
    while (pMovie->GetKeyFrameCount() <= k)
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pMovie->AddKeyFrame(pFrame);
    }
    return pMovie->GetKeyFrame(k);
}

// Registers a definition with the movie and hands it back with its own type, so a call can go on
// with it. The order of these calls matters: the cases fetch their texts again with
// GetShapeParent(0) and (1), that is, by order of definition.
template <class T> T* DefineIn(CZivMovie* pMovie, T* pDef)
{
    pDef->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pDef);
    return pDef;
}

// Sets the place before the shape joins the key frame and returns the shape itself, so the caller
// can still set its box or colour. The units are the page's pixels: a player placed at (30, 40) is
// expected at left:30px and top:40px.
template <class T> T* PlaceAt(CZivMovie* pMovie, int k, T* pShape, float x, float y)
{
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    KeyFrameAt(pMovie, k)->AddShape(pShape);
    return pShape;
}

// Turns the stream's line ends into the plain ones the expected texts use. Just the pair is
// replaced: a carriage return standing alone stays, and the transition case counts on that, as its
// template code is expected with such returns.
std::string LinesOf(const CString& text)
{
    std::string lines(text);
    std::string out;
    // On a pair the body steps over the return and the loop over the line feed. At the last
    // character compare sees a single character, finds it unequal to the pair and copies it, so
    // nothing is read past the end.
    for (size_t at = 0; at < lines.size(); ++at)
        if (lines.compare(at, 2, "\r\n") == 0)
            out += '\n', ++at;
        else
            out += lines[at];
    return out;
}

// A text of size 20 in bold italic DejaVu Sans with its glyphs, dark blue.
CShapeText* AddAnimatedText(CZivDoc& doc, const char* name, const char* text, int heightMode, float x, float y)
{
    // The height mode goes into the font and decides the unit the cases expect for the same size
    // of 20: 17px in mode 0, 9pt in mode 1.
    auto* pFont = new CShapeFont("DejaVu Sans", 700, 1, 0, heightMode);
    doc.AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    // The glyphs are made for exactly this text, before anything asks for the text's bounds. A
    // failure is recorded, and the text is built all the same.
    EXPECT_TRUE(QxCreateGlyphs(&doc, logFont, pFont, text, 0));
    auto* pText = DefineIn(doc.GetMainMovie(), new CShapeText(name, text, pFont, 20, 0));
    PlaceAt(doc.GetMainMovie(), 0, new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1), x, y);
    // The definition is returned and not the placed shape, because effects, alignment and letter
    // spacing are set on the definition.
    return pText;
}

// The top an animated text's element gets: one above its bounds.
int AnimatedTop(CShapeText* pText, CZivDoc& doc)
{
    // Looks in the first key frame alone, so it serves texts placed there, which is where
    // AddAnimatedText puts them.
    ShapeByFrame* pShape = doc.GetMainMovie()->GetKeyFrame(0)->FindShapeByParent(pText);
    CRect rect;
    pShape->GetBounds(rect, CPoint(0, 0), 1, 1, 1, 1, 0, 0, 0, 0, 0);
    // The expected top is measured and not written as a number, because it follows from the
    // shape's bounds. Bounds that begin at 54 give an element at 53.
    return rect.top - 1;
}

// Builds an effect with an in part and, if a name is given, an out part. A null out leaves that
// part unset, and the page then carries no data-out-effect and has its text inline instead of in a
// list.
CTextillateEffect* NewTextillate(const char* in, const char* out)
{
    auto* pEffect = new CTextillateEffect;
    pEffect->SetInEffect(new CTextillateInEffectParameters(in, "animate.min.css"));
    if (out)
        pEffect->SetOutEffect(new CTextillateOutEffectParameters(out, "animate.min.css"));
    return pEffect;
}
}

// Small movies and what each writer makes of them, numbered as an export
// numbers them (sounds and animations first).
TEST(Html5Elements, SmallMoviesGiveTheirElements)
{
    // The CSS3 effects read their descriptions beside the program.
    CZivApp app;
    // The transition case points this at a folder of its own and its write step puts this value
    // back.
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    swftest::ScratchFolder scratch;
    // The files hold just a word and no sound: the audio case depends on their names and on
    // whether an ogg lies beside the mp3. a.mp3 has one and gets two sources, b.aif has none and
    // gets one.
    const fs::path folder = scratch.File("media");
    fs::create_directories(folder);
    for (const char* name : {"a.mp3", "a.ogg", "b.aif"})
        std::ofstream(folder / name) << "sound";

    // One row of the table: a document to build, the writers to run on it and the text they must
    // give. The loop at the end of the test calls the three in that order, each time on a new
    // document.
    struct Case
    {
        const char* name;
        std::function<void(CZivDoc&)> build;
        std::function<void(CZivDoc&, CHtml5Stream&)> write;
        // A function and not a string, since some expected tops must be measured on the built
        // document.
        std::function<std::string(CZivDoc&)> expected;
    };
    auto audio = [](CZivDoc& doc, CHtml5Stream& out) { CHtml5MediaElements(doc, *doc.GetMainMovie(), out).WriteHtml5AudioElements(); };
    // Called for no particular scene and with nothing added to the tops.
    auto video = [](CZivDoc& doc, CHtml5Stream& out) { CHtml5MediaElements(doc, *doc.GetMainMovie(), out).WriteHtml5VideoElements(nullptr, 0); };
    // Makes a write step from a member function, so that text areas, divs and both kinds of
    // animated text share it. The scene is null here, which takes in every key frame; the offset
    // is added to each top, so 6 with an offset of 44 is written as 50.
    auto page = [](void (CHtml5PageElements::*write)(CScene*, int), int offset) {
        return [write, offset](CZivDoc& doc, CHtml5Stream& out) {
            CHtml5PageElements elements(doc, *doc.GetMainMovie(), out);
            (elements.*write)(nullptr, offset);
        };
    };
    // Wraps a text that does not depend on the document, so it fits the row's function type.
    auto fixed = [](std::string text) { return [text](CZivDoc&) { return text; }; };
    // The end of each audio element, after its sources.
    const std::string fallback = "  If you are reading this, it is because your browser does not support the HTML5 audio element.\n"
                                 "</audio>\n";
    // The lambdas that capture by reference use locals of this test, so the table must not outlive
    // it.
    const Case cases[] = {
        {"the same sound on a button and in a key frame: one element, numbered by its last use; "
         "an mp3 offers the ogg beside it, an aif has no type",
         [&](CZivDoc& doc) {
             // Uses are numbered from 0 as they are met: a.mp3 as the down sound gets 0, b.aif as
             // the over sound 1, and a.mp3 in the key frame 2, which replaces its 0. The elements
             // come in the order the sounds were added, so aud2 stands before aud1.
             CZivMovie* pMain = doc.GetMainMovie();
             auto* pA = new CSwfSound((folder / "a.mp3").string().c_str());
             auto* pB = new CSwfSound((folder / "b.aif").string().c_str());
             doc.AddSound(pA);
             doc.AddSound(pB);
             auto* pButton = DefineIn(pMain, new CShapeButton("b"));
             pButton->InitMovie(&doc);
             pButton->SetDownSound(pA);
             pButton->SetOverSound(pB);
             PlaceAt(pMain, 0, new CButtonByFrame(pButton), 0, 0);
             KeyFrameAt(pMain, 0)->AddSound(pA);
         },
         audio,
         fixed("<audio preload=\"auto\" id=\"aud2\">\n  <source src=\"a.mp3\" type=\"audio/mpeg\" />\n"
               "  <source src=\"a.ogg\" type=\"audio/ogg\" />\n" + fallback +
               "<audio preload=\"auto\" id=\"aud1\">\n  <source src=\"b.aif\" />\n" + fallback)},
        {"a player's mp4 (in capitals) and webm items; ogg and mov are skipped; a player with none writes nothing",
         [](CZivDoc& doc) {
             // The id is the name without its dot and blank: my.video 1 becomes myvideo1.
             CZivMovie* pMain = doc.GetMainMovie();
             auto* pPlayer = DefineIn(pMain, new CShapeMediaPlayer);
             pPlayer->SetName("my.video 1");
             // The extension is compared without regard to case, but the source keeps the file
             // name as given, so v.MP4 stays in capitals.
             for (const char* file : {"v.ogg", "v.MP4", "v.mov", "w.webm"})
             {
                 auto* pItem = new CPlayerItem;
                 pItem->m_strFile = file;
                 pPlayer->AddItem(pItem);
             }
             auto* pShape = PlaceAt(pMain, 0, new CMediaPlayerByFrame(pPlayer), 30, 40);
             pShape->SetBoxWidth(320);
             pShape->SetBoxHeight(240);
             // This player's one item is of a kind that gets skipped, so not even an empty video
             // element may appear for it.
             auto* pEmpty = DefineIn(pMain, new CShapeMediaPlayer);
             auto* pItem = new CPlayerItem;
             pItem->m_strFile = "x.mov";
             pEmpty->AddItem(pItem);
             PlaceAt(pMain, 0, new CMediaPlayerByFrame(pEmpty), 0, 0);
         },
         video,
         fixed("  <video id=\"myvideo1\" controls width=\"320\" height=\"240\" style=\"position:absolute; top:40px; "
               "left:30px;\">\n"
               "    <source  src=\"v.MP4\" type=\"video/mp4\" />\n"
               "    <source  src=\"w.webm\" type=\"video/webm\" />\n"
               "    If you are reading this, it is because your browser does not support the HTML5 video element.\n"
               "  </video>\n")},
        {"a read-only wrapping text field of size 20, 100 by 60: 9 points, 2 rows, 11 columns, its text as typed",
         [](CZivDoc& doc) {
             // The text holds an end tag on purpose. Written raw, it would close the textarea
             // early and spill the rest into the page, so its angle brackets are expected as
             // entities.
             auto* pField = DefineIn(doc.GetMainMovie(), new CTextField("field", "a<b</textarea>", nullptr, 20, 0));
             pField->SetFontName("Arial");
             pField->SetReadOnly(1);
             pField->SetWordWrap(1);
             pField->SetItalic(1);
             auto* pShape = PlaceAt(doc.GetMainMovie(), 0, new CTextFieldByFrame(pField), 10, 20);
             pShape->SetWidth(100);
             pShape->SetHeight(60);
             // Red comes first in the written colour: 255, 0, 16 gives #ff0010.
             pShape->SetBodyColor(RGB(255, 0, 16));
         },
         page(&CHtml5PageElements::WriteHtml5TextAreas, 0),
         fixed("  <textarea id=\"field\" readonly=\"readonly\" wrap=\"soft\" style=\"font-family:Arial; font-size:9pt; "
               "font-style:italic; color:#ff0010; width:100px; height:60px; position:absolute; top:20px; left:10px;\" "
               "rows=\"2\" cols=\"11\">a&lt;b&lt;/textarea&gt;</textarea>\n")},
        {"the text fields a page holds are counted on from the count given: one shown in two key frames "
         "counts once, one never shown and a text do not count",
         [](CZivDoc& doc) {
             // Starting from 5, the field a adds one although it is placed twice, and b adds one,
             // which makes 7. The unused field is defined but not placed, and t is placed but is a
             // text and no field.
             CZivMovie* pMain = doc.GetMainMovie();
             auto* pShown = DefineIn(pMain, new CTextField("a", "a", nullptr, 20, 0));
             for (int k = 0; k < 2; ++k)
                 PlaceAt(pMain, k, new CTextFieldByFrame(pShown), 0, 0);
             PlaceAt(pMain, 1, new CTextFieldByFrame(DefineIn(pMain, new CTextField("b", "b", nullptr, 20, 0))), 0, 0);
             DefineIn(pMain, new CTextField("unused", "c", nullptr, 20, 0));
             auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
             doc.AddFont(pFont);
             PlaceAt(pMain, 0, new CTextByFrame(DefineIn(pMain, new CShapeText("t", "t", pFont, 20, 0)), 0, 0, 0, 1), 0, 0);
         },
         [](CZivDoc& doc, CHtml5Stream& out) {
             // Passed by reference and raised in place, so one count can run on through several
             // movies.
             int counter = 5;
             CHtml5PageElements(doc, *doc.GetMainMovie(), out).CountHtml5TextFields(counter);
             out.WriteLine(IntToString(counter));
         },
         fixed("7\n")},
        {"a div shown in two key frames gives two elements; a header's height moves it down",
         [](CZivDoc& doc) {
             auto* pDiv = DefineIn(doc.GetMainMovie(), new CShapeDiv);
             pDiv->SetName("box");
             pDiv->SetText("<b>hi</b>");
             for (int k = 0; k < 2; ++k)
             {
                 auto* pShape = PlaceAt(doc.GetMainMovie(), k, new CDivByFrame(pDiv), 5.0f + k, 6);
                 // The left differs by key frame, 5 and then 6, so the two expected elements can
                 // be told apart although they share an id.
                 pShape->SetBoxWidth(50);
                 pShape->SetBoxHeight(30);
             }
         },
         page(&CHtml5PageElements::WriteHtml5Divs, 44),
         fixed("  <div id=\"box\" style=\"width:50px; height:30px; position:absolute; top:50px; left:5px;\"><b>hi</b></div>\n"
               "  <div id=\"box\" style=\"width:50px; height:30px; position:absolute; top:50px; left:6px;\"><b>hi</b></div>\n")},
        {"on a jQuery Mobile page only the first key frame of its scene counts; the page notes the element",
         [](CZivDoc& doc) {
             auto* pDiv = DefineIn(doc.GetMainMovie(), new CShapeDiv);
             pDiv->SetName("my box");
             // No box height is set here, and the element is expected with a height of 1px.
             for (int k = 0; k < 2; ++k)
                 PlaceAt(doc.GetMainMovie(), k, new CDivByFrame(pDiv), 5.0f + k, 6)->SetBoxWidth(50);
             // Both key frames must belong to the scene; otherwise the missing second element, at
             // left 6, would prove nothing about the rule being tested.
             doc.GetScene(0)->SetFrameCount(2);
         },
         [](CZivDoc& doc, CHtml5Stream& out) {
             CScene* pScene = doc.GetScene(0);
             CHtml5PageElements(doc, *doc.GetMainMovie(), out).WriteHtml5Divs(pScene, 10);
             // The scene keeps the place without the header's offset: the element is written at
             // top 16, which is 6 + 10, while the noted top is 6.
             for (int i = 0; i < pScene->m_ElementIds.GetSize(); ++i)
                 out.WriteLine(pScene->m_ElementIds[i] + " " + pScene->m_ElementLefts[i] + " " + pScene->m_ElementTops[i]);
         },
         fixed("  <div id=\"mybox\" style=\"width:50px; height:1px; position:absolute; top:16px; left:5px;\"></div>\n"
               "mybox 5 6\n")},
        {"a CSS3-animated bold italic text of two centred lines in character-height mode; a text field with "
         "a CSS3 effect is no animated element",
         [](CZivDoc& doc) {
             // The line break in the text becomes a BR in the element, and having two lines is
             // what makes the alignment appear in the style; compare the centred single line in
             // the Textillate case.
             CShapeText* pText = AddAnimatedText(doc, "my text", "one\r\ntwo", 1, 40, 50);
             pText->SetAlignment(CShapeText::kAlignCenter);
             pText->AddCssEffect(new CCSSEffectParameters("shake", "animate.min.css"));
             // Carries the same effect as the text. If the field were taken for an animated
             // element, a second div would follow the expected one.
             auto* pField = DefineIn(doc.GetMainMovie(), new CTextField("f", "x", nullptr, 20, 0));
             pField->AddCssEffect(new CCSSEffectParameters("shake", "animate.min.css"));
             PlaceAt(doc.GetMainMovie(), 0, new CTextFieldByFrame(pField), 0, 0);
         },
         page(&CHtml5PageElements::WriteHtml5CssAnimatedElements, 0),
         [](CZivDoc& doc) {
             auto* pText = static_cast<CShapeText*>(doc.GetMainMovie()->GetShapeParent(0));
             return "  <div class=\"anim0\" id=\"mytext\" style=\"font-family:DejaVu Sans; font-size:9pt; font-style:italic; "
                    "font-weight:bold; color:#0000a0; text-align:center; position:absolute; top:"
                    + std::to_string(AnimatedTop(pText, doc)) + "px; left:40px;\">one<BR>two</div>\n";
         }},
        {"Textillate texts: with an out part the list form, without it the text inline; a centred single line "
         "gets no alignment",
         [](CZivDoc& doc) {
             // The text defined first becomes anim0 and the next anim1; the class is what ties an
             // element to its CSS rule or its Textillate call.
             AddAnimatedText(doc, "t1", "Hello", 0, 10, 20)->AddTextillateEffect(NewTextillate("fadeIn", "hinge"));
             CShapeText* pSecond = AddAnimatedText(doc, "t2", "Bye", 0, 30, 20);
             pSecond->SetAlignment(CShapeText::kAlignCenter);
             pSecond->AddTextillateEffect(NewTextillate("tada", nullptr));
         },
         page(&CHtml5PageElements::WriteHtml5TextillateDivs, 0),
         [](CZivDoc& doc) {
             auto* pFirst = static_cast<CShapeText*>(doc.GetMainMovie()->GetShapeParent(0));
             auto* pSecond = static_cast<CShapeText*>(doc.GetMainMovie()->GetShapeParent(1));
             // Both texts share font, size and colour, so the style is written once up to the top,
             // where each adds its own measured value.
             const std::string style = " style=\"font-family:DejaVu Sans; font-size:17px; font-style:italic; font-weight:bold; "
                                       "color:#0000a0; position:absolute; top:";
             return "  <div class=\"anim0\" data-in-effect=\"fadeIn\" data-out-effect=\"hinge\"" + style
                    + std::to_string(AnimatedTop(pFirst, doc)) + "px; left:10px;\">\n"
                    "    <ul class=\"texts\"> <li>Hello</li> <li></li> </ul>\n  </div>\n"
                    "  <div class=\"anim1\" data-in-effect=\"tada\"" + style + std::to_string(AnimatedTop(pSecond, doc))
                    + "px; left:30px;\">Bye</div>\n";
         }},
        {"a CSS3-animated text spaced 5 font units apart: 5 / 51 of its size after each letter",
         [](CZivDoc& doc) {
             CShapeText* pText = AddAnimatedText(doc, "spaced", "Hi", 0, 10, 20);
             // With a size of 20 this comes to 20 * 5 / 51 = 1.96078, the letter-spacing in the
             // expected style.
             pText->SetLetterSpacing(5);
             pText->AddCssEffect(new CCSSEffectParameters("shake", "animate.min.css"));
         },
         page(&CHtml5PageElements::WriteHtml5CssAnimatedElements, 0),
         [](CZivDoc& doc) {
             auto* pText = static_cast<CShapeText*>(doc.GetMainMovie()->GetShapeParent(0));
             return "  <div class=\"anim0\" id=\"spaced\" style=\"font-family:DejaVu Sans; font-size:17px; "
                    "font-style:italic; font-weight:bold; color:#0000a0; letter-spacing:1.96078px; position:absolute; "
                    "top:" + std::to_string(AnimatedTop(pText, doc)) + "px; left:10px;\">Hi</div>\n";
         }},
        {"one rule for two CSS3 effects, both properties alike; a Textillate text of the same export is "
         "numbered but has no rule",
         [](CZivDoc& doc) {
             // Defined first so that it takes number 0. The CSS3 text then has to be anim1, which
             // shows that rules use the shared numbering and do not count for themselves.
             AddAnimatedText(doc, "t1", "Hi", 0, 0, 0)->AddTextillateEffect(NewTextillate("fadeIn", nullptr));
             CShapeText* pText = AddAnimatedText(doc, "t2", "Ho", 0, 0, 0);
             auto* pShake = new CCSSEffectParameters("shake", "animate.min.css");
             // Shake is given its duration and bounce is not, so the rule must read 2s for the one
             // and the default of 1s for the other.
             pShake->AddValue("#duration", "2");
             pText->AddCssEffect(pShake);
             pText->AddCssEffect(new CCSSEffectParameters("bounce", "more.css"));
         },
         [](CZivDoc& doc, CHtml5Stream& out) {
             // Filled by the writer with the style sheets its effects need, here one for each of
             // the two effects, in their order.
             CStringArray files;
             CHtml5EffectCode(doc, *doc.GetMainMovie(), out).WriteHtml5CssRules(files);
             for (int i = 0; i < files.GetSize(); ++i)
                 out.WriteLine("file " + files[i]);
             // A second writer object finds the same numbers, because numbering leaves them in the
             // document and not in the object that counted.
             CHtml5EffectCode(doc, *doc.GetMainMovie(), out).WriteHtml5TextillateCalls();
         },
         fixed(".anim1 {\n  -webkit-animation: shake 2s, bounce 1s;\n  animation: shake 2s, bounce 1s;\n}\n"
               "file animate.min.css\nfile more.css\n"
               "$( document ).ready(function() {\n  $('.anim0').textillate({\n  });\n});\n")},
        {"action functions: a button's first, then the key frames'; tabs become three blanks, every piece "
         "after a line end is a line, a script's end tag cannot end the page's script",
         [](CZivDoc& doc) {
             CZivMovie* pMain = doc.GetMainMovie();
             auto* pFrameScript = new CJavascriptHtml5;
             // The tab, the end tag and the closing line end each test a rule. The last line end
             // leaves an empty piece behind it, which is written as a line too, hence the blank
             // line before the closing brace.
             pFrameScript->m_strScript = "a();\r\n\tb(\"</script>\");\r\n";
             // Added before the button exists, yet expected as myFunc4 after the button's myFunc3:
             // the order goes by kind and not by when an action was made.
             KeyFrameAt(pMain, 0)->AddAction(pFrameScript);
             auto* pButton = DefineIn(pMain, new CShapeButton("b"));
             pButton->InitMovie(&doc);
             auto* pButtonScript = new CBtnJavascriptHtml5;
             pButtonScript->m_strScript = "c();";
             pButton->AddAction(pButtonScript);
             PlaceAt(pMain, 0, new CButtonByFrame(pButton), 0, 0);
         },
         [](CZivDoc& doc, CHtml5Stream& out) {
             int counter = 3;
             CHtml5EffectCode(doc, *doc.GetMainMovie(), out).WriteHtml5ActionFunctions(counter);
             // Writing the function also stores its name in the action, which is how a later frame
             // script can call it; the expected last line shows myFunc4 there.
             auto* pFrameScript = static_cast<CJavascriptHtml5*>(doc.GetMainMovie()->GetKeyFrame(0)->GetAction(0));
             out.WriteLine("counter " + CString(std::to_string(counter).c_str()) + ", frame action calls "
                           + pFrameScript->m_strFunctionName);
         },
         fixed("var myFunc3 = function(){\nc();\n};\n"
               "var myFunc4 = function(){\na();\n   b(\"<\\/script>\");\n\n};\n"
               "counter 5, frame action calls myFunc4\n")},
        {"transition classes: one per transition and settings, the first after \"var p;\", shared by the "
         "slides of the same settings in any movie; none for a transition without its template; a template "
         "that cannot give its code still closes its class",
         [&](CZivDoc& doc) {
             // A program folder with just two templates, so that the title No Such has none to be
             // found.
             const fs::path transitions = folder / "program" / "Transitions Html5";
             fs::create_directories(transitions);
             fs::copy_file(fs::path(QX_SOURCE_DIR "/resources/program/Transitions Html5/Cross Fade.xml"),
                           transitions / "Cross Fade.xml", fs::copy_options::overwrite_existing);
             // The code element is not closed before the script element ends, so this is not
             // well-formed XML and its code cannot be read.
             std::ofstream(transitions / "Broken.xml") << "<script id=\"broken\"><code>x</script>";
             // Has to stay in force until the writer has run, so the write step and not this one
             // puts the old folder back.
             QxGetZivApp()->m_strProgramFolder = (folder / "program").string().c_str();
             CZivMovie* pMain = doc.GetMainMovie();
             auto* pShow = DefineIn(pMain, new CShapeSlideShow);
             // A null title makes a slide without a transition, a null duration leaves the
             // template's default. The first and third slide are expected to share CrossFade0, so
             // the default and a given 1000 count as the same settings, while 500 needs a class of
             // its own.
             const struct
             {
                 const char* title;
                 const char* duration;
             } slides[] = {{"Cross Fade", nullptr}, {nullptr, nullptr}, {"Cross Fade", "1000"},
                           {"Cross Fade", "500"},   {"No Such", nullptr}, {"Broken", nullptr}};
             for (const auto& slide : slides) {
                 auto* pSlide = new CSlidePage;
                 if (slide.title) {
                     auto* pEffect = new CTransitionHtml5Parameters(slide.title);
                     if (slide.duration)
                         pEffect->AddValue("#duration", slide.duration);
                     pSlide->SetHtml5Transition(pEffect);
                 }
                 pShow->AddSlide(pSlide);
             }
             KeyFrameAt(pMain, 0)->AddShape(new CSlideShowByFrame(pShow));
         },
         [&](CZivDoc& doc, CHtml5Stream& out) {
             // Cleared first, so the message read below can come from nothing but this export.
             qxtest::Messages().Clear();
             int counter = 0;
             // Kept across both calls along with the counter. The second call finds its settings
             // among the slides already written, and so adds no class and leaves the counter at 3.
             std::vector<CSlidePage*> written;
             // A second movie with the same transitions writes nothing more.
             for (int movie = 0; movie < 2; ++movie)
                 CHtml5EffectCode(doc, *doc.GetMainMovie(), out).WriteHtml5TransitionClasses(counter, written);
             QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
             auto* pShow = static_cast<CShapeSlideShow*>(doc.GetMainMovie()->GetShapeParent(0));
             CString names;
             // The separator follows each name, so a slide without a class shows up as an empty
             // place between two semicolons.
             for (int i = 0; i < pShow->GetSlideCount(); ++i)
                 names += pShow->GetSlidePage(i)->m_strHtml5ClassName + ";";
             out.WriteLine("classes " + names + " counter " + IntToString(counter) + ", " + qxtest::Messages().Last());
         },
         [](CZivDoc&) {
             // The mark # stands for the duration and is filled in for each class. The line breaks
             // are lone carriage returns, which LinesOf leaves alone.
             const std::string fade = "this.alpha = 0;\rthis.every(0, function (elapsed) {\r    var t = Math.min(1, "
                                      "elapsed / #);\r    this.alpha = t;\r    return t < 1;\r});\r";
             auto code = [&](const char* duration) {
                 std::string text = fade;
                 text.replace(text.find('#'), 1, duration);
                 return text;
             };
             // The part each class begins with, up to where the template's code goes. The name is
             // the title without its blank and then the counter: Cross Fade with 0 gives
             // CrossFade0.
             auto head = [](const std::string& name) {
                 return "var " + name + " = function(src) {\n  this.initialize(src);\n}\np = " + name
                        + ".prototype = new sld.SlideEffect;\np.slideeffect_initialize = p.initialize;\n\n"
                          "p.initialize = function(src) {\n\t this.slideeffect_initialize(src);\n";
             };
             // The broken template took number 2 and has its closing brace directly after the
             // head; the other two have their code and a line end between. The missing template
             // took no number.
             return "var p;\n" + head("CrossFade0") + code("1000") + "\n}\np = null;\n\n" + head("CrossFade1")
                    + code("500") + "\n}\np = null;\n\n" + head("Broken2") + "}\np = null;\n\n"
                    + "classes CrossFade0;;CrossFade0;CrossFade1;;Broken2; counter 3, Error in exporting transition\n";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case and gone at the end of the round, so definitions and numbers
        // from one case cannot reach the next.
        PageDocument built;
        CZivDoc& doc = *built.doc;
        // The sounds lie in this folder, and the audio elements name them without it.
        doc.m_strProjectFolder = (folder.string() + "/").c_str();
        c.build(doc);
        // The numbering passes get a stream of their own, so nothing they might write can mix with
        // the text under test.
        CHtml5Stream unused, out;
        int sounds = 0, animations = 0;
        // Both passes must come before the write step, since the ids aud0, aud1 and the classes
        // anim0, anim1 come from them.
        CHtml5MediaElements(doc, *doc.GetMainMovie(), unused).NumberHtml5Sounds(sounds);
        CHtml5EffectCode(doc, *doc.GetMainMovie(), unused).NumberHtml5Animations(animations);
        c.write(doc, out);
        // Worked out after writing and on the same document, so a measured top belongs to the very
        // shape that was written.
        EXPECT_EQ(c.expected(doc), LinesOf(out.GetText()));
    }
}

// A Go To Frame lands where its key frame starts on the page's timeline:
// both runtimes give a key frame t + 1 positions (one for no tweens), as
// the canvas plays it.
TEST(Html5Elements, GoToFrameTargetsFollowTheRuntimesPositions)
{
    struct Case
    {
        BOOL bOwn;
        const char* frameLine;
        const char* buttonLine;
    };
    // Target 6 follows from the tween counts 0, 4, 0, 3: the first key frame takes position 0, the
    // second 1 to 5, and so the third starts at 6. Both runtimes must agree on it, and differ just
    // in the call.
    const Case cases[] = {
        {FALSE, "_m1.action({at:3, gotoframe:6, play:true});", "btn.action({mouse:\"down\", gotoframe:6, play:true});"},
        {TRUE, "_m1.gf2(3,6,0);", "btn.action = function(){ root.gf(6,0); }"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bOwn);
        PageDocument built;
        CZivDoc& doc = *built.doc;
        doc.m_OwnHtml5Runtime = c.bOwn;
        const int tweens[] = {0, 4, 0, 3};
        // The three tweens of the last key frame lie behind the target and must not change it.
        for (int k = 0; k < 4; ++k)
            KeyFrameAt(doc.GetMainMovie(), k)->SetTweenCount(tweens[k]);
        // The last argument is the index of the key frame to go to, counted from 0; the expected
        // position is where that one starts.
        CGoToFrame frameAction(0, 1, 0, 0, 2);
        CString frameLine;
        // The 3 is the position the action itself stands at and is passed through unchanged, as
        // at:3 or as the first argument of gf2.
        frameAction.WriteHtml5FrameScript("_m1", 3, frameLine, doc.GetMainMovie());
        EXPECT_EQ(std::string(c.frameLine) + "\r\n", std::string(frameLine));
        CBtnGoToFrame buttonAction(0, 1, 0, 0, 2);
        CString buttonLine;
        // This call gets no movie, so the tween counts behind the 6 have to come from the current
        // document, which PageDocument has set.
        buttonAction.WriteHtml5ButtonScript("btn", buttonLine);
        // Compared with its carriage return and line feed, not by way of LinesOf, so the line end
        // is tested as well.
        EXPECT_EQ(std::string(c.buttonLine) + "\r\n", std::string(buttonLine));
    }
}

// A movie with a frame sound, a media player, a CSS3-animated text and a
// Textillate text, exported through File > Export/Publish Movie > As Html5
// Web Page and opened in headless Chromium: no script error; the sound's
// and the player's files beside the page with their audio and video
// elements; the CSS3 text animated by its rule, the Textillate text split
// into letters by the plug-in.
TEST(Html5ElementsPage, AnExportedPageWithSoundAndAnimatedTextsPlays)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    // Checked before the window is made, so a machine without these tools skips the test at once.
    if (!fs::exists("/usr/bin/chromium") || node.empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    const fs::path built = fs::path(SystemPath::ProgramFolder().GetString()).parent_path();
    ASSERT_TRUE(fs::exists(built / "Javascripts for HTML" / "JQuery" / "jquery.textillate.js"))
        << "the build stages the runtime files (run ./setup)";
    qxtest::ProgramWindow window{QX_SKILL_HTML5_KEYFRAMES};
    CZivDoc* doc = window.Doc();
    ASSERT_NE(nullptr, doc);
    swftest::ScratchFolder scratch;
    const fs::path program = scratch.File("program"), project = scratch.File("project"), site = scratch.File("site");
    // Must exist before the copies below: a recursive copy makes the folder it is given but not
    // that folder's parent.
    fs::create_directories(program);
    for (const char* folder : {"Javascripts for HTML", "CSS3 Animation Effects"})
        fs::copy(built / folder, program / folder, fs::copy_options::recursive);
    fs::create_directories(project / "sounds");
    fs::create_directories(site);
    {
        // A tenth of a second of silence, 8-bit mono at 8000 Hz.
        std::ofstream wav(project / "sounds" / "beep.wav", std::ios::binary);
        // 800 samples at 8000 a second are the tenth of a second.
        const uint32_t samples = 800;
        // Writes the bytes in the machine's own order; a WAV file wants the low byte first, so
        // this relies on a little-endian machine.
        auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        // The size field leaves out the eight bytes of the tag and of itself: 36 bytes of
        // remaining header and 800 samples make 836.
        u32(36 + samples);
        wav << "WAVEfmt ";
        // In order: 16 bytes of format data, uncompressed PCM, one channel, 8000 samples and so
        // 8000 bytes a second, one byte per sample frame, 8 bits per sample.
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        wav << "data";
        u32(samples);
        // Samples of 8 bits are unsigned, so silence is the middle value 0x80 and not 0. The
        // block's end closes the file, so it is complete before the export reads it.
        wav << std::string(samples, '\x80');
    }
    // Two program folders are in play: the export takes its runtime files from this scratch copy,
    // while the effects' descriptions are read from the source tree through the application's
    // folder set below.
    doc->m_strExportProgramFolder = program.string().c_str();
    doc->m_strProjectFolder = (project.string() + "/").c_str();
    // The script and the style sheet are then looked for in js, while the page, the sounds and the
    // clips stay outside it.
    doc->m_nHtml5UseSubdir = 1;
    doc->m_strHtml5Subdir = "js";
    doc->m_bLoadJavascript = 1;
    CZivApp* pApp = QxGetZivApp();
    // Kept because the application outlives this test's changes to it; the value goes back right
    // after the export.
    const CString savedProgram = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";

    auto* pSound = new CSwfSound((project / "sounds" / "beep.wav").string().c_str());
    doc->AddSound(pSound);
    doc->GetKeyFrame(0)->AddSound(pSound);
    // A second key frame plays a second sound: the script and the page name
    // it alike.
    fs::copy_file(project / "sounds" / "beep.wav", project / "sounds" / "two.wav");
    doc->AppendNewKeyFrame();
    // The scene has to take in the appended key frame as well.
    doc->GetScene(0)->SetFrameCount(2);
    auto* pSecond = new CSwfSound((project / "sounds" / "two.wav").string().c_str());
    doc->AddSound(pSecond);
    doc->GetKeyFrame(1)->AddSound(pSecond);
    // Given its effect first and so anim0; the Textillate text after it becomes anim1, and the
    // query in the page looks for its letters under that class.
    AddAnimatedText(*doc, "bouncing", "Bounce", 0, 40, 60)->AddCssEffect(new CCSSEffectParameters("bounce", "animate.min.css"));
    AddAnimatedText(*doc, "letters", "Letters", 0, 40, 160)->AddTextillateEffect(NewTextillate("fadeInLeftBig", nullptr));

    fs::create_directories(project / "clips");
    // Not playable on purpose: the test checks that the file is copied and named in the page, not
    // that it plays.
    std::ofstream(project / "clips" / "clip.mp4") << "not a video";
    auto* pPlayer = DefineIn(doc->GetMainMovie(), new CShapeMediaPlayer);
    pPlayer->SetName("player");
    auto* pItem = new CPlayerItem;
    pItem->m_strFile = (project / "clips" / "clip.mp4").string().c_str();
    pPlayer->AddItem(pItem);
    PlaceAt(doc->GetMainMovie(), 0, new CMediaPlayerByFrame(pPlayer), 200, 100);

    const fs::path page = site / "movie.html";
    // Queued before the menu command, which asks for the path while it runs.
    qxtest::Choosers().QueuePath(page.string().c_str());
    const bool bChosen = window.ChooseMenu(33268);
    // Put back before the assertion, because a failing ASSERT leaves the test at once and would
    // skip this line.
    pApp->m_strProgramFolder = savedProgram;
    ASSERT_TRUE(bChosen);
    // Files are copied to the same place relative to the page as they had in the project folder,
    // so the relative sources in the page find them.
    EXPECT_TRUE(fs::exists(site / "sounds" / "beep.wav"));
    EXPECT_TRUE(fs::exists(site / "clips" / "clip.mp4"));
    // Read in binary, so the carriage returns stay in the text; the search for the audio element
    // below includes one.
    auto textOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string script = textOf(site / "js" / "movie.js"), html = textOf(page);
    // The script must use the same id as the page's element for the second sound, or the key frame
    // would have nothing to play.
    EXPECT_NE(std::string::npos, script.find("id:\"aud1\"});")) << script;
    EXPECT_NE(std::string::npos, html.find("<audio preload=\"auto\" id=\"aud1\">\r\n  <source src=\"sounds/two.wav\""))
        << html;
    EXPECT_TRUE(fs::exists(site / "js" / "animate.min.css"));

    const fs::path shot = fs::path(testing::TempDir()) / "qx_html5_elements_page.png";
    // The test process's browser (a crashed one is started again once, and
    // the output says so); the check runs once the page is in.
    const std::string output = qxtest::LoadPageInChromium(
        page,
        "JSON.stringify([document.querySelector('audio#aud0 source').getAttribute('src'),"
        " document.querySelector('video#player source').getAttribute('src'),"
        " document.querySelector('#bouncing').className,"
        " getComputedStyle(document.querySelector('#bouncing')).animationName,"
        " document.querySelectorAll('.anim1 span').length > 0, typeof _m])",
        shot.string());
    // The answer is JSON inside a JSON report, hence the double escaping. Computed style bounce
    // shows that the rule reached the text, the spans that the plug-in split the letters, and
    // object that the script created the movie.
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[\\\"sounds/beep.wav\\\",\\\"clips/clip.mp4\\\",\\\"anim0\\\","
              "\\\"bounce\\\",true,\\\"object\\\"]\"}\n",
              output)
        << qxtest::Messages().Texts();
}
