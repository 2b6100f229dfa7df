// The rich text editor, date chooser, colour picker, knob and window: their
// records reopen to the same values and bytes, damaged ones fail with their
// message, and each writes its own few set-up statements.
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentFileTest.h"
#include "components/ComponentTestText.h"
#include "model/KeyFrame.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace as3_only_components_test {

using qxtest::Messages;
using qxtest::S;

using qxtest::ReadBytes;

// Adds nothing to the base; it gives these tests their own suite name. From the base come the
// document, the temporary folder, the emptied message log and a dialog driver that fails the test
// on any dialog other than the one for missing files.
class AS3OnlyComponentRecords : public qxtest::ComponentFileTest
{
};

TEST_F(AS3OnlyComponentRecords, EachKindReopensWithItsValues)
{
    // One row for each kind: make creates the definition, place wraps it in the shape that goes on
    // the frame, and check runs twice, on the reopened definition and on its copy.
    struct Kind
    {
        const char* className;
        std::function<CShapeComponent*()> make;
        std::function<CComponentByFrame*(CShapeParent*)> place;
        // Checks the kind's own values after the reopening.
        std::function<void(CShapeComponent&)> check;
    };
    const Kind kinds[] = {
        {"CShapeRichTextEditor",
         [] {
             auto* p = new CShapeRichTextEditor;
             p->SetItalic(TRUE);
             p->SetColor1(RGB(1, 2, 3));
             p->SetColor2(RGB(250, 251, 252));
             return p;
         },
         [](CShapeParent* p) { return new CRichTextEditorByFrame(p); },
         [](CShapeComponent& c) {
             EXPECT_TRUE(c.GetItalic());
             EXPECT_EQ(c.GetColor1(), RGB(1, 2, 3));
             EXPECT_EQ(c.GetColor2(), RGB(250, 251, 252));
             // The font was never set, so this is the value a new component starts with. The
             // second colour of the date chooser below is likewise its starting value.
             EXPECT_EQ(S(c.GetFontAlias()), "Arial");
         }},
        {"CShapeDateChooser",
         [] {
             auto* p = new CShapeDateChooser;
             p->SetColor1(RGB(0, 0, 128));
             return p;
         },
         [](CShapeParent* p) { return new CDateChooserByFrame(p); },
         [](CShapeComponent& c) {
             EXPECT_EQ(c.GetColor1(), RGB(0, 0, 128));
             EXPECT_EQ(c.GetColor2(), RGB(255, 248, 240));
         }},
        {"CShapeColorPicker", [] { return new CShapeColorPicker; },
         [](CShapeParent* p) { return new CColorPickerByFrame(p); }, [](CShapeComponent&) {}},
        {"CShapeKnob", [] { return new CShapeKnob; }, [](CShapeParent* p) { return new CKnobByFrame(p); },
         [](CShapeComponent&) {}},
        {"CShapeWindow", [] { return new CShapeWindow; }, [](CShapeParent* p) { return new CWindowByFrame(p); },
         [](CShapeComponent&) {}},
    };
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    // The counter gives each kind its own name, colour, position and width, so values swapped
    // between records would show. The third kind, for instance, is comp3 with face colour RGB(3,
    // 6, 9) and width 103.5.
    int n = 0;
    for (const Kind& k : kinds) {
        CShapeComponent* p = k.make();
        CString name;
        name.Format("comp%d", ++n);
        p->SetName(name);
        // Line ends, quotes and a backslash in one text: the characters most likely to upset a
        // record that is read line by line.
        p->SetText("first line\r\n\"second\" \\ line");
        p->SetFaceColor(RGB(n, 2 * n, 3 * n));
        doc->AddShapeParent(p);
        CComponentByFrame* pShape = k.place(p);
        pShape->SetXTranslate(10.5f * static_cast<float>(n));
        pShape->SetYTranslate(7.25f);
        pShape->SetWidth(100.5f + static_cast<float>(n));
        pShape->SetHeight(60.0f);
        ASSERT_TRUE(pFrame->AddShape(pShape));
    }

    // Definitions are added and placed in the same order, and the loop after the reopening counts
    // on it: definition i and shape i both belong to kinds[i].
    doc->GetMainMovie()->NumberParentsByFirstUse();
    const std::string first = Path("first.ziv");
    doc->m_bSaveCompressed = FALSE;
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    ASSERT_EQ(doc->OpenProject(first.c_str()), 1) << S(Messages().Last());
    // This one message is tolerated, whether it appears or not; any other fails the test.
    for (const auto& m : Messages().Messages())
        EXPECT_EQ(S(m.text), "Can't load AS1 component library");

    // The open has replaced the project's content, so the movie and the frame are fetched again
    // and pointers from before the save are no longer used.
    CZivMovie* pMovie = doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetShapeParentCount(), 5);
    CKeyFrame* pRead = doc->GetKeyFrame(0);
    ASSERT_EQ(pRead->GetShapeCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kinds[i].className);
        auto* p = dynamic_cast<CShapeComponent*>(pMovie->GetShapeParent(i));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, kinds[i].className);
        // -1 tells that the kind has no ActionScript 1/2 version, which matches the untouched clip
        // events in the last test.
        EXPECT_EQ(p->GetHighestAS2Version(), -1);
        EXPECT_EQ(S(p->GetText()), "first line\r\n\"second\" \\ line");
        EXPECT_EQ(p->GetFaceColor(), RGB(i + 1, 2 * (i + 1), 3 * (i + 1)));
        kinds[i].check(*p);
        // A named copy is of the kind, with the kind's own values.
        std::unique_ptr<CShapeParent> pCopy(p->CloneWithName("copy"));
        auto* pCopied = dynamic_cast<CShapeComponent*>(pCopy.get());
        ASSERT_NE(pCopied, nullptr);
        EXPECT_STREQ(pCopied->GetRuntimeClass()->m_lpszClassName, kinds[i].className);
        EXPECT_EQ(S(pCopied->m_strName), "copy");
        kinds[i].check(*pCopied);
        auto* pShape = dynamic_cast<CComponentByFrame*>(pRead->GetShape(i));
        ASSERT_NE(pShape, nullptr);
        // Compares pointers: the reopened shape must refer to the very definition in the movie,
        // not to an equal one.
        EXPECT_EQ(pShape->GetComponent(), p);
        // The counter started at 1 when writing and i starts at 0 here, hence 101.5: the first
        // shape was given 100.5 + 1.
        EXPECT_FLOAT_EQ(pShape->GetWidth(), 101.5f + static_cast<float>(i));
    }

    const std::string second = Path("second.ziv");
    ASSERT_EQ(doc->OnSave(second.c_str(), 0), 1);
    // Equal bytes also cover fields that have no check of their own above: a value lost or changed
    // by the reading would alter the second file.
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST_F(AS3OnlyComponentRecords, DamagedRecordsFailWithTheirMessage)
{
    // Makes a function that swaps the first occurrence of one text for another. It holds its own
    // copies of both, so it can be stored in the table. When the text is not found the record
    // stays whole, and the case then fails because the reading succeeds.
    auto replace = [](const char* from, const char* to) {
        return [from = std::string(from), to = std::string(to)](std::string s) {
            const size_t at = s.find(from);
            if (at != std::string::npos)
                s.replace(at, from.size(), to);
            return s;
        };
    };
    // The second colour's tag and value taken out.
    auto dropSecondColour = [](std::string s) {
        // The tag and its line end are 7 characters, so at + 7 is where the value begins. The
        // erasure runs through the value's own line end, taking out two whole lines and leaving
        // the next tag where $cl2$ was. The tag must be in the record.
        const size_t at = s.find("$cl2$\r\n");
        const size_t end = s.find("\r\n", at + 7);
        s.erase(at, end + 2 - at);
        return s;
    };
    struct Case
    {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::function<CShapeComponent*()> make;
        const char* message;
    };
    // The records come from new components, so the texts to replace must fit the starting values,
    // such as the italic flag of 0. The knob's message names CShapeComponent, as the font belongs
    // to the part of the record that the kinds share.
    const Case cases[] = {
        {"rich text editor without its second colour", dropSecondColour,
         [] { return new CShapeRichTextEditor; }, "expected $cl2$ in CShapeRichTextEditor"},
        {"rich text editor with an italic flag of 2", replace("$it$\r\n0", "$it$\r\n2"),
         [] { return new CShapeRichTextEditor; }, "bad value for $it$ in CShapeRichTextEditor"},
        {"date chooser without its first colour", replace("$cl1$", "$clx$"), [] { return new CShapeDateChooser; },
         "expected $cl1$ in CShapeDateChooser"},
        {"knob without its font", replace("$fn$", "$fx$"), [] { return new CShapeKnob; },
         "expected $fn$ in CShapeComponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShapeComponent> written(c.make());
        // A second component does the reading, so nothing the written one holds can stand in for a
        // value missing from the record.
        std::unique_ptr<CShapeComponent> target(c.make());
        const std::string damaged = c.damage(qxtest::DefinitionRecord(*doc, *written));
        Messages().Clear();
        EXPECT_EQ(qxtest::ReadDefinitionRecord(*doc, *target, damaged, kZivFileVersion), 0);
        // The first message is the one that names the cause; others may follow it, so the exact
        // count is left open.
        ASSERT_GE(Messages().Count(), 1u);
        EXPECT_EQ(S(Messages().Messages().front().text), c.message);
    }
}

TEST(AS3OnlyComponentCode, SetUpStatementsOfTheFiveKinds)
{
    struct Case
    {
        const char* name;
        std::function<CShapeComponent*()> make;
        float width, height;
        const char* extra;
        std::string expected;
    };
    // Sizes lose their fraction rather than being rounded: 120.9 by 80.2 becomes 120,80 and 50.5
    // by 49.9 becomes 50,49. The date chooser, colour picker and window differ in what they write:
    // only the window of these three sets a size.
    const Case cases[] = {
        {"a new rich text editor", [] { return new CShapeRichTextEditor; }, 200.0f, 100.0f, "",
         "setSize(200,100); \r\n"
         "duotone = [0x402000,0xfff8f0]; \r\n"
         "defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,0,0); \r\n"
         "text = \"\"; \r\n"},
        {"a rich text editor's text keeps its quotes, backslashes, apostrophes and lines",
         [] {
             auto* p = new CShapeRichTextEditor;
             // In the statement each quote and backslash gets a backslash before it and the line
             // end becomes the four characters \r\n, so the string literal stays on one line; the
             // apostrophe needs nothing. Italic and weight 700 turn the two closing zeros of the
             // text format into ones.
             p->SetText("say \"hi\"\r\nit's a\\b");
             p->SetItalic(TRUE);
             p->SetFontWeight(700);
             return p;
         },
         120.9f, 80.2f, "skin();",
         "skin(); \r\n"
         "setSize(120,80); \r\n"
         "duotone = [0x402000,0xfff8f0]; \r\n"
         "defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,1,1); \r\n"
         "text = \"say \\\"hi\\\"\\r\\nit's a\\\\b\"; \r\n"},
        {"a date chooser: its colours only",
         [] {
             auto* p = new CShapeDateChooser;
             // RGB keeps red in the lowest byte, while the script's colour has it in the highest,
             // so the bytes are reordered on writing: RGB(255, 0, 0) becomes 0xff0000, not
             // 0x0000ff.
             p->SetColor1(RGB(255, 0, 0));
             return p;
         },
         176.0f, 176.0f, "", "duotone = [0xff0000,0xfff8f0]; \r\n"},
        {"a colour picker with an empty skin set-up writes nothing", [] { return new CShapeColorPicker; }, 145.0f,
         97.0f, "", ""},
        {"a colour picker with a skin set-up", [] { return new CShapeColorPicker; }, 145.0f, 97.0f, "skin();",
         "skin(); \r\n"},
        {"a knob", [] { return new CShapeKnob; }, 50.5f, 49.9f, "", "setSize(50,49); \r\n"},
        {"a window", [] { return new CShapeWindow; }, 75.0f, 150.0f, "skin();", "skin(); \r\nsetSize(75,150); \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShapeComponent> p(c.make());
        CString text;
        // The skin set-up goes in front of the component's own statements with a blank and a line
        // end added; an empty one adds no line at all.
        p->WriteAS3Setup(text, c.width, c.height, c.extra);
        EXPECT_EQ(S(text), c.expected);
        // None of them has an ActionScript 1/2 form.
        CString events = "kept";
        // The text is filled beforehand so that both clearing it and adding to it would be
        // noticed.
        p->WriteAS2ClipEvents(events, 10, 10);
        EXPECT_EQ(S(events), "kept");
    }
}

} // namespace as3_only_components_test
