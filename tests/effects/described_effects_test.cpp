// The effects described by XML files beside the program: the rows made from
// a description, the records and their refusals, the CSS3 animation value,
// the Textillate attributes and scripts, and the code templates with their
// values and object names in place.
#include "app/ZivApp.h"
#include "effects/Parameter.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "effects/described/JQueryWidgetParameters.h"
#include "support/EffectRecordText.h"
#include "file/ZivTagStream.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// A program folder of the test's own, with the description files it writes.
class DescribedEffects : public ::testing::Test
{
protected:
    // Each test gets a fresh folder, and the random number in its name keeps test processes that
    // run side by side apart. The message log is reached through a shared accessor, so it is
    // emptied here; otherwise messages of an earlier test would count in this one.
    void SetUp() override
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("qx-described-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_app.m_strProgramFolder = m_folder.string().c_str();
        Messages().Clear();
    }
    // Removes m_folder and not the application's current program folder: after
    // UseShippedDescriptions the latter is the source tree's own resources, which must survive the
    // test. The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Paths are taken from m_folder even after UseShippedDescriptions, so a file written then
    // would not lie in the folder the program reads. Binary mode keeps the \r\n of the
    // descriptions as given, and the temporary stream is closed at the end of its statement, so
    // the file is complete before an effect loads it.
    void Write(const std::string& relative, const std::string& text)
    {
        const auto path = m_folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The shipped descriptions of the CSS3 and Textillate effects.
    void UseShippedDescriptions() { m_app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program"; }

    // The effects under test are not handed this object; setting its program folder is all the
    // fixture does to point them at their descriptions.
    CZivApp m_app;
    std::filesystem::path m_folder;
};

// Nine parameters, of which the Text one (#note) becomes a value without a row, so eight rows are
// expected. The empty label in "a,,b" and the capital in "True" are there on purpose; the row
// table of the first test relies on both.
const char* const kSlide =
    "<script id=\"slide-7\">\r\n"
    " <parameters>\r\n"
    "  <parameter title=\"Speed\" type=\"int\" min=\"1\" max=\"50\" default=\"4\">#speed</parameter>\r\n"
    "  <parameter title=\"Note\" type=\"Text\" default=\"hi\">#note</parameter>\r\n"
    "  <parameter title=\"Order\" type=\"SubOrderCombo\" default=\"3\">#order</parameter>\r\n"
    "  <parameter title=\"Kind\" type=\"EnumeratedCombo\" labels=\"a,,b\" default=\"1\">#kind</parameter>\r\n"
    "  <parameter title=\"Loop\" type=\"Boolean\" default=\"True\">#loop</parameter>\r\n"
    "  <parameter title=\"Once\" type=\"Boolean_int\" default=\"1\">#once</parameter>\r\n"
    "  <parameter title=\"Tint\" type=\"HexColor\" default=\"#FFF\">#tint</parameter>\r\n"
    "  <parameter title=\"Scale\" type=\"Number\" min=\"0\" max=\"2\" default=\"0.5\">#scale</parameter>\r\n"
    "  <parameter title=\"Letters\" type=\"LetterSequenceCombo\" default=\"1\">#letters</parameter>\r\n"
    " </parameters>\r\n"
    " <code>\r\neffect.x += #speed;\r\nvar s = '#note';</code>\r\n"
    "</script>\r\n";

// Every kind of row from a description: ids count only the rows made, the
// choices come from the kind or the labels, and the comparisons are exact.
TEST_F(DescribedEffects, ADescriptionMakesItsRowsAndPairs)
{
    Write("Motion Scripts Html5/slide.xml", kSlide);
    CMotionScriptHtml5Parameters source("slide");
    // The source holds this one pair only, so Speed must show 9 in place of its default 4, while
    // the other rows fall back to the defaults of the description.
    source.AddValue("#speed", "9");
    CMotionScriptHtml5Parameters effect("slide");
    effect.LoadParameterDescription(&source);
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ("slide-7", effect.GetId());
    // One value for each parameter, Note included, against eight rows below. The count of rows is
    // asserted, not just expected, because the loop indexes the rows up to 8.
    EXPECT_EQ(9, effect.GetValueCount());
    ASSERT_EQ(8, effect.GetParameterCount());
    struct Row
    {
        const char* title;
        int id;
        const char* text;
        int choices;
    };
    // Ids run on without a gap where Note was passed over: Speed is 1 and Order is 2. Kind has two
    // choices since the empty label is dropped, and its default 1 counts from 0, which gives "b".
    // Loop shows "false" because "True" is not the exact spelling "true".
    const Row rows[] = {
        {"Speed", 1, "9", 0},           {"Order", 2, "outer to inner", 15}, {"Kind", 3, "b", 2},
        {"Loop", 4, "false", 0},        {"Once", 5, "1", 0},                {"Tint", 6, "#FFF", 0},
        {"Scale", 7, "0.5", 0},         {"Letters", 8, "one at a time", 2},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(rows[i].title);
        CParameter* p = effect.GetParameter(i);
        CString name, text, script;
        p->GetName(name);
        p->GetText(text);
        // A choice shows the text of its selected item.
        if (p->GetItemCount() > 0) {
            // Starts at -1 so that a value GetValue fails to set does not pass for the first item.
            // When GetItem gives no item the text becomes empty, and the comparison fails with a
            // readable message instead of a null access.
            int selected = -1;
            p->GetValue(selected);
            text = p->GetItem(selected) ? p->GetItem(selected)->m_strText : CString();
        }
        p->GetScriptName(script);
        EXPECT_STREQ(rows[i].title, name);
        EXPECT_EQ(rows[i].id, p->GetId());
        EXPECT_STREQ(rows[i].text, text);
        EXPECT_EQ(rows[i].choices, p->GetItemCount());
        EXPECT_TRUE(script.Left(1) == "#");
    }
    CString value;
    // The parameter without a row still left its default among the pairs, where the code template
    // finds it.
    EXPECT_TRUE(effect.FindValue("#note", value));
    EXPECT_STREQ("hi", value);

    // Read once: a second call only refreshes the rows from a source.
    source.ClearValues();
    // AddValue appends and FindValue returns the first match, so without the ClearValues before it
    // the old 9 would still be the value found in the source.
    source.AddValue("#speed", "12");
    effect.LoadParameterDescription(&source);
    CString speed;
    effect.GetParameter(0)->GetText(speed);
    // Rows and pairs are stored apart: the refresh puts 12 in the row, while the effect's own pair
    // keeps the 9 taken at the first load. Code that needs the edited value must not expect it
    // among the pairs after a refresh alone.
    EXPECT_STREQ("12", speed);
    EXPECT_TRUE(effect.FindValue("#speed", value));
    EXPECT_STREQ("9", value);
}

TEST_F(DescribedEffects, MissingAndMalformedDescriptionsGiveNoRows)
{
    struct Case
    {
        const char* name;
        const char* text;   // null: no file
        // Only the beginning of the message is compared, as the check below wants it found at
        // position 0; the parser's own wording may follow.
        const char* message;
        const char* id;
    };
    // In "broken" the parameters element is never closed. The id "x" stands before the error, yet
    // the effect must end with no id: a description that fails to parse leaves nothing behind.
    // "bare" is well formed, so its id is taken although it has no parameters.
    const Case cases[] = {
        {"gone", nullptr, "Could not open the file", ""},
        {"broken", "<script id=\"x\"><parameters></script>", "broken has the following xml error:", ""},
        {"bare", "<script id=\"only-id\">\r\n</script>", "", "only-id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Last() would otherwise still return the message of the case before.
        Messages().Clear();
        if (c.text)
            Write(std::string("Motion Scripts Html5/") + c.name + ".xml", c.text);
        CMotionScriptHtml5Parameters effect(c.name);
        effect.LoadParameterDescription();
        EXPECT_EQ(0, effect.GetParameterCount());
        EXPECT_EQ(0, effect.GetValueCount());
        EXPECT_EQ(0, Messages().Last().Find(c.message)) << Messages().Last().GetString();
        EXPECT_EQ(CString(c.id), effect.GetId());
    }
}

// The pairs: the first of a name is found, SetIntValue changes all of them,
// and the comparison wants the same id, the same count and equal values.
TEST_F(DescribedEffects, ValuePairsCopyAndCompare)
{
    CCSSEffectParameters a("shake", "animate.min.css");
    a.SetId("css");
    a.AddValue("#count", "2");
    // A second pair of the same name is kept beside the first rather than replacing it, so the
    // list now holds 2 and 5 in that order.
    a.AddValue("#count", "5");
    CString value;
    ASSERT_TRUE(a.FindValue("#count", value));
    EXPECT_STREQ("2", value);
    a.SetIntValue("#count", 7);
    CString name;
    // FindValue would only show the first pair; index 1 reads the second, which was 5, to prove
    // that SetIntValue reached it too.
    a.GetValuePair(1, name, value);
    EXPECT_STREQ("7", value);

    std::unique_ptr<CEffect> copy(a.Clone());
    // Clone returns the base type, and the cast checks that the copy is of the same class as the
    // original and not a mere base part of it.
    auto* b = dynamic_cast<CCSSEffectParameters*>(copy.get());
    ASSERT_NE(nullptr, b);
    EXPECT_TRUE(a.HasSameSettings(b));
    b->AddValue("#extra", "1");
    EXPECT_FALSE(a.HasSameSettings(b));
    b->ClearValues();
    b->AddValue("#count", "3");
    // b now holds a single #count of 3, while a still has two of 7. Taking over the values must
    // replace what a had, since with appended pairs index 0 would still read 7.
    a.TakeValuesFrom(b);
    a.GetValuePair(0, name, value);
    EXPECT_STREQ("3", value);
}

// The records of every family, written and read back whole, and the
// refusals of a damaged one.
TEST_F(DescribedEffects, RecordsRoundTripAndNameTheirClassWhenDamaged)
{
    // Long enough to show that a value is neither cut nor split over lines when it is written and
    // read back.
    const std::string longValue(3000, 'v');
    struct Case
    {
        const char* name;
        // Returns a new object that the caller owns; the loop puts it into a unique_ptr at once.
        std::function<CMotionScriptParameters*()> make;
        // The expected start of the record, not the whole. The css case stops at "#note", so the
        // way a value with a line break is written stays open, and only its return unharmed is
        // checked.
        std::string record;
    };
    auto css = [&] {
        auto* p = new CCSSEffectParameters("shake", "animate.min.css");
        p->SetId("c1");
        p->AddValue("#duration", "2");
        p->AddValue("#note", "line one\nline two");
        return p;
    };
    auto skin = [&] {
        auto* p = new CComponentSkinHtml5Parameters("round", "button");
        p->SetId("s1");
        p->AddValue("#w", longValue.c_str());
        return p;
    };
    auto as3 = [] {
        auto* p = new CMotionScriptAS3Parameters("orbit");
        p->SetId("a1");
        return p;
    };
    // The order of the tags is part of the format: the skin writes its component $c$ before the
    // id, the css effect writes $lib$ between the name and the count, and an effect without pairs
    // still writes a count of 0.
    const Case cases[] = {
        {"css", css, Lines({"$css$", "$id$", "c1", "$n$", "shake", "$lib$", "animate.min.css", "$num$", "2",
                            "#duration", "2", "#note"})},
        {"skin", skin, Lines({"$ch5$", "$c$", "button", "$id$", "s1", "$n$", "round", "$num$", "1", "#w"})},
        {"as3", as3, Lines({"$mas3$", "$id$", "a1", "$n$", "orbit", "$num$", "0"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMotionScriptParameters> effect(c.make());
        const std::string record = Record(*effect);
        EXPECT_EQ(0u, record.find(c.record)) << record;
        // Cloning gives an object of the right class without a switch over the families. Its pairs
        // and id are then emptied, so that the equality below can only come from what Read took
        // out of the record.
        std::unique_ptr<CEffect> blank(effect->Clone());
        auto* back = dynamic_cast<CMotionScriptParameters*>(blank.get());
        back->ClearValues();
        back->SetId("");
        ASSERT_EQ(1, Read(*back, record));
        EXPECT_TRUE(effect->HasSameSettings(back));
        EXPECT_EQ(effect->GetName(), back->GetName());
    }

    struct Damaged
    {
        std::function<CEffect*()> make;
        std::string record;
        const char* message;
    };
    // Each record breaks off or goes wrong at one tag, and the message names the class whose
    // reader wanted that tag, which need not be the class made: the Textillate set is reported as
    // CCSSEffectParameters, and the $msh$ effect as CMotionScriptParameters. The first record, for
    // instance, goes from the name straight to $num$ where $lib$ is due.
    const Damaged damaged[] = {
        {[] { return new CCSSEffectParameters; }, Lines({"$css$", "$id$", "c", "$n$", "x", "$num$", "0"}),
         "expected $lib$ in CCSSEffectParameters"},
        {[] { return new CTextillateInEffectParameters; }, Lines({"$tii$", "$n$"}),
         "expected $id$ in CCSSEffectParameters"},
        {[] { return new CComponentSkinHtml5Parameters; }, Lines({"$ch5$", "$id$", "s"}),
         "expected $c$ in CComponentSkinHtml5Parameters"},
        {[] { return new CMotionScriptHtml5Parameters; }, Lines({"$msh$", "$id$", "m", "$n$", "x", "$count$"}),
         "expected $num$ in CMotionScriptParameters"},
        {[] { return new CJQueryWidgetParameters; }, Lines({"", "$nm$"}),
         "expected $num$ in CJQueryWidgetParameters"},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.message);
        Messages().Clear();
        std::unique_ptr<CEffect> effect(d.make());
        // Read gives 0 for a refused record and 1 for one taken, as in the round trip above.
        EXPECT_EQ(0, Read(*effect, d.record));
        EXPECT_STREQ(d.message, Messages().Last());
    }
}

// The CSS3 animation value with the shipped description: what differs from
// the defaults, in the description's order; a name that is no keyframes
// name writes nothing.
TEST_F(DescribedEffects, TheAnimationValueOfACss3Effect)
{
    UseShippedDescriptions();
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> pairs;
        int result;
        const char* text;
    };
    // The numbers for ease and direction are choices, written as their CSS words: ease 2 gives
    // ease-in and 7 linear, direction 2 gives alternate. Ease 1, delay 0, count 1 and direction 0
    // are left out as defaults, but the duration is written even when it is 1. In "fadeIn" the
    // duration is not a number, so 1s stands in for it, while "infinite" is accepted as a count.
    const Case cases[] = {
        {"shake", {{"#duration", "2"}, {"#ease", "2"}, {"#delay", "0"}, {"#count", "3"}, {"#direction", "2"}}, 1,
         "shake 2s ease-in 3 alternate"},
        {"shake", {{"#duration", "1"}, {"#ease", "1"}, {"#delay", "0"}, {"#count", "1"}, {"#direction", "0"}}, 1,
         "shake 1s"},
        {"bounce", {{"#ease", "7"}, {"#delay", "0.5"}, {"#direction", "3"}}, 1,
         "bounce 1s linear 0.5s alternate-reverse"},
        {"fadeIn", {{"#duration", "2;color:red"}, {"#count", "infinite"}}, 1, "fadeIn 1s infinite"},
        {"x}body{", {}, 0, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCSSEffectParameters effect(c.name, "animate.min.css");
        for (const auto& [name, value] : c.pairs)
            effect.AddValue(name, value);
        // The starting text tells two things apart: a refused name must leave it as it was, and an
        // accepted one must replace it, not add to it.
        CString text = "unchanged";
        EXPECT_EQ(c.result, effect.WriteHtml5Text(text));
        EXPECT_STREQ(c.text, text);
    }
    // The log was emptied in SetUp, so this covers all the cases: even the refused name is turned
    // down without a message.
    EXPECT_EQ(0u, Messages().Count());
}

// The Textillate attributes: options first, then the in and out sets, each
// value written only where it differs from the plug-in's default.
TEST_F(DescribedEffects, TextillateAttributesAndScripts)
{
    UseShippedDescriptions();
    CTextillateEffect effect;
    auto* pIn = new CTextillateInEffectParameters("fadeInLeftBig", "animate.min.css");
    pIn->AddValue("#delay", "100");
    // The value is a choice and not a truth value: 0 stands for true here, as it does for #loop
    // below, hence data-in-sync=true and data-loop=true in the expected text.
    pIn->AddValue("#sync", "0");
    // The name carries a quote and angle brackets, which would end the attribute and open a tag if
    // written as they are. The expected text has them as entities inside the quotes.
    auto* pOut = new CTextillateOutEffectParameters("hinge\"><script>", "animate.min.css");
    auto* pOptions = new CTextillateEffectOptions("options", "animate.min.css");
    pOptions->AddValue("#loop", "0");
    pOptions->AddValue("#minDisplayTime", "3000");
    // The sets are given in the order in, out, options, yet the options come first in the text:
    // the writer fixes the order, not the calls.
    effect.SetInEffect(pIn);
    effect.SetOutEffect(pOut);
    effect.SetOptions(pOptions);
    CString text;
    ASSERT_EQ(1, effect.WriteHtml5Text(text));
    EXPECT_STREQ(" data-loop=true data-minDisplayTime=3000"
                 " data-in-effect=\"fadeInLeftBig\" data-in-delay=100 data-in-sync=true"
                 " data-out-effect=\"hinge&quot;&gt;&lt;script&gt;\"",
                 text);

    std::ostringstream script;
    ASSERT_TRUE(effect.WriteTextillateScript("text3", script));
    EXPECT_EQ("$( document ).ready(function() {\n  $('.text3').textillate({\n  });\n});\n", script.str());
    std::ostringstream refused;
    // The name would close the quoted selector and add a statement of its own. It is refused
    // before anything reaches the stream, so a caller never has half a script to take back.
    EXPECT_FALSE(effect.WriteTextillatePageScript("a'); alert(1); ('", refused));
    EXPECT_EQ("", refused.str());

    // Saved: the effect's tag and its sets' records, in, out and options.
    const std::string record = Record(effect);
    // The first set's record must follow the effect's tag directly. The other two tags are only
    // looked for anywhere in the record, so their order is not checked here.
    EXPECT_EQ(0u, record.find("$till$\r\n$tii$\r\n"));
    EXPECT_NE(std::string::npos, record.find("$tio$"));
    EXPECT_NE(std::string::npos, record.find("$tip$"));
    std::unique_ptr<CEffect> copy(effect.Clone());
    CString copied;
    // The copy must carry its three sets with it, as equal text is possible only if the names and
    // values of all of them came along.
    static_cast<CTextillateEffect*>(copy.get())->WriteHtml5Text(copied);
    EXPECT_EQ(text, copied);
}

// The code templates: the object token and every value name replaced, in
// description order; numbers checked and texts escaped; a template found
// again by id when its file got another name.
TEST_F(DescribedEffects, CodeTemplatesFillInTheirValues)
{
    Write("Motion Scripts Html5/slide.xml", kSlide);
    CMotionScriptHtml5Parameters effect("slide");
    // The pairs are added before the description is read; WriteHtml5Code loads it by itself, and a
    // value already there wins over the default, so 5 is written and not 4.
    effect.AddValue("#speed", "5");
    effect.AddValue("#note", "it's </script>");
    std::ostringstream code;
    ASSERT_EQ(1, effect.WriteHtml5Code(code, "shape3"));
    // The apostrophe gets a backslash so that it does not end the string literal, and the "<"
    // becomes \x3C so that the text cannot close the script element around it. The line break at
    // the start of the code is dropped, and the one between the statements comes out as a single
    // \r.
    EXPECT_EQ("shape3.x += 5;\rvar s = 'it\\'s \\x3C/script>';", code.str());

    std::ostringstream refused;
    // The object name is put into the code as it stands, so one that is not a plain name is
    // refused, with nothing written.
    EXPECT_EQ(0, effect.WriteHtml5Code(refused, "a;b"));
    EXPECT_EQ("", refused.str());

    CMotionScriptHtml5Parameters notANumber("slide");
    notANumber.AddValue("#speed", "1;alert(1)");
    std::ostringstream fallback;
    notANumber.WriteHtml5Code(fallback, "shape3");
    // #speed is declared as an int, so a value that is not a number gives way to the default 4 of
    // the description instead of being copied into the code.
    EXPECT_EQ(0u, fallback.str().find("shape3.x += 4;"));

    Write("Motion Scripts AS3/orbit.xml",
          "<script id=\"orb-1\" flash_required=\"10\" as1_equivalent=\"Orbit\">\r\n<parameters>"
          "<parameter title=\"Speed\" type=\"Number\" default=\"2\">#speed</parameter></parameters>\r\n"
          "<code>var speed:Number = #speed;</code></script>");
    CMotionScriptAS3Parameters as3("orbit");
    as3.AddValue("#speed", "4");
    CString as3Code;
    ASSERT_EQ(1, as3.GetAS3Code(as3Code));
    EXPECT_STREQ("var speed:Number = 4;", as3Code);
    EXPECT_EQ(10, as3.GetMinPlayerVersion());
    EXPECT_STREQ("Orbit", as3.GetAS1Equivalent());

    // A project's name is a file title only; otherwise the id finds it.
    for (const char* name : {"renamed", "../../etc/passwd"}) {
        SCOPED_TRACE(name);
        CMotionScriptAS3Parameters loaded(name);
        loaded.SetId("orb-1");
        EXPECT_TRUE(loaded.IsAvailable());
        // Neither name is the title of a file in the folder. The matching id leads to orbit.xml,
        // and the effect takes that file's title as its name.
        EXPECT_STREQ("orbit", loaded.GetName());
    }
    CMotionScriptAS3Parameters unknown("nothing");
    unknown.SetId("no-such-id");
    EXPECT_FALSE(unknown.IsAvailable());

    // The starting values show that an attribute absent from the header leaves its output alone.
    // The call still returns 1, so a caller has to set its own defaults beforehand.
    CString id, version = "old", equivalent = "old";
    Write("Motion Scripts AS3/bare.xml", "<script id=\"bare-1\">\r\n</script>");
    ASSERT_EQ(1, CMotionScriptAS3Parameters::ReadDescriptionHeader((m_folder / "Motion Scripts AS3/bare.xml").c_str(),
                                                                     id, version, equivalent));
    EXPECT_STREQ("bare-1", id);
    EXPECT_STREQ("old", version);
    EXPECT_STREQ("old", equivalent);
}

// A widget's description gives its rows their help texts, and a widget
// record read back keeps the rows at their defaults with the saved pairs.
// A project's effect without an id is found by its own name only: a
// description in the folder that has no id either is not taken for it.
TEST_F(DescribedEffects, AnEmptyIdFindsNoTemplate)
{
    // One description without an id for each of the three families, each in the folder its family
    // reads. A lookup that compared ids alone would match them with an effect that has no id
    // either.
    Write("Motion Scripts Html5/noid.xml", "<script>\r\n<code>effect.x = 1;</code></script>");
    Write("Transitions Html5/noid.xml", "<script>\r\n<code>effect.x = 1;</code></script>");
    Write("Motion Scripts AS3/noid.xml", "<script>\r\n<code>var x:Number = 1;</code></script>");
    CMotionScriptHtml5Parameters script("gone");
    CTransitionHtml5Parameters transition("gone");
    CMotionScriptAS3Parameters as3("gone");
    struct Case
    {
        const char* family;
        std::function<BOOL()> available;
        // The name is read after the availability check, to show that the failed search did not
        // put the title "noid" in its place.
        std::function<CString()> name;
    } cases[] = {
        {"motion script", [&] { return script.IsAvailable(); }, [&] { return script.GetName(); }},
        {"transition", [&] { return transition.IsAvailable(); }, [&] { return transition.GetName(); }},
        {"AS3 motion script", [&] { return as3.IsAvailable(); }, [&] { return as3.GetName(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_FALSE(c.available());
        EXPECT_STREQ("gone", c.name());
    }
}

TEST_F(DescribedEffects, WidgetRowsCarryTheirHelp)
{
    Write("Bin/Html5/JQuery Mobile Widgets/button.xml",
          "<widget id=\"w-button\">\r\n<parameters>"
          "<parameter title=\"Inline\" type=\"Boolean\" default=\"false\" help=\"Sizes the button to its text\">"
          "data-inline</parameter>"
          "<parameter title=\"Icon\" type=\"EnumeratedCombo\" labels=\"none,home\" default=\"0\">data-icon</parameter>"
          "</parameters></widget>");
    CJQueryWidgetParameters widget("button");
    // The file has to be named before the record is read, because Read also builds the rows, and
    // they come from this description.
    widget.SetDescriptionFile("button.xml");
    ASSERT_EQ(1, Read(widget, Lines({"", "$num$", "1", "data-icon", "1"})));
    // Two rows but a single pair: the rows follow the description, the pairs only the record.
    // Reading a record does not add the default of data-inline to the pairs.
    ASSERT_EQ(2, widget.GetParameterCount());
    EXPECT_STREQ("Sizes the button to its text", widget.GetParameter(0)->GetHelp());
    EXPECT_STREQ("", widget.GetParameter(1)->GetHelp());
    EXPECT_EQ(1, widget.GetValueCount());
    CString name;
    EXPECT_EQ(1, widget.GetWidgetName(name));
    EXPECT_STREQ("button", name);
}

} // namespace
