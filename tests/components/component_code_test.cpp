// The code the simple and list components write into an exported movie:
// the ActionScript 3 set-up statements, the clip events of the version-8
// clips, the style lines and colour texts, and the version-6 frame scripts
// of the per-frame shapes.
#include "actions/ScriptActions.h"
#include "components/ComponentByFrame.h"
#include "components/ListComponents.h"
#include "components/SimpleComponents.h"
#include "effects/Parameter.h"
#include "support/DocumentFixture.h"
#include "components/ComponentTestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using qxtest::S;
using qxtest::Item;

// The component's first action: a script, marked bad or not.
void AddHandler(CShapeComponent& c, const char* script, BOOL bBad = FALSE)
{
    // The script and its error mark are filled in before the component takes the action over;
    // nothing here deletes it.
    auto* pAction = new CComponentActionScripting;
    pAction->m_strScript = script;
    pAction->m_bHasErrors = bBad;
    c.AddAction(pAction);
}

TEST(ComponentCode, ColourTextsPutRedFirstAndClampTheAlpha)
{
    struct Case
    {
        COLORREF color;
        // The alpha is 255 minus the transparency, held within 0 to 255: 55 gives 200 (0xc8), 300
        // gives 0 and -20 gives 255 (0xff).
        int transparency;
        const char* hex;
        const char* hexAlpha;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), 0, "0xff0000", "0xffff0000"},
        {RGB(1, 2, 171), 300, "0x0102ab", "0x000102ab"},
        {RGB(16, 32, 48), -20, "0x102030", "0xff102030"},
        {RGB(0, 0, 0), 55, "0x000000", "0xc8000000"},
    };
    for (const Case& c : cases) {
        CString hex, alpha;
        // A COLORREF keeps red in its lowest byte, so printing the number as it is would swap red
        // and blue. Each part takes two digits: RGB(1, 2, 171) becomes 0102ab.
        CShapeComponent::ColorToScriptHex(c.color, hex);
        CShapeComponent::ColorToScriptHexAlpha(c.color, c.transparency, alpha);
        EXPECT_EQ(S(hex), c.hex);
        EXPECT_EQ(S(alpha), c.hexAlpha) << c.transparency;
    }
}

TEST(ComponentCode, EscapedTextDoublesBackslashesBeforeQuotingQuotes)
{
    CShapePushButton button;
    // The label is a, backslash, quote, b. Doubling the backslash first and then escaping the
    // quote puts three backslashes before the quote. In the other order there would be four, and
    // the quote would end the script's string early.
    button.SetText("a\\\"b");
    EXPECT_EQ(S(button.GetEscapedText()), "a\\\\\\\"b");
}

TEST(ComponentCode, SetUpStatementsOfTheVersion9Kinds)
{
    struct Case
    {
        const char* name;
        // A function and not a finished object, so each component is built when its case runs and
        // is freed with it.
        std::function<CShapeComponent*()> make;
        float width, height;
        // Extra code from the caller. In the slider case "skin();" lands after the scroll position
        // and before setSize; an empty text adds no line.
        const char* extra;
        std::string expected;
    };
    const Case cases[] = {
        {"check box: the size leaves room for the label, which goes in single quotes",
         [] {
             // A 100.9 x 22 check box is written as setSize(300,42), while the push button below
             // keeps its 80 x 22. The label stands in single quotes, so its apostrophe needs a
             // backslash; its double quotes get one too. The weight 700 turns on the bold flag,
             // the 1 before the final 0 of the TextFormat.
             auto* p = new CShapeCheckBox;
             p->SetText("it's \"x\"");
             p->SetFontWeight(700);
             return p;
         },
         100.9f, 22.0f, "",
         "var c:Array = [0xffffff,0x000000,0x808080];\r\n"
         "var s:Array = [2,45];\r\n"
         "setSize(300,42); \r\n"
         "defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,1,0); \r\n"
         "text = 'it\\'s \\\"x\\\"'; \r\n"
         "checked = false; \r\n"
         "valign = 'top'; \r\n"},
        {"slider: a range of 5 steps by 0.05 in a six-character field",
         [] {
             // The step 0.05 is a hundredth of the range 0 to 5. Written with three decimals in
             // six characters it starts with a blank, which explains the two spaces after the
             // equals sign in the expected text.
             auto* p = new CShapeSlider;
             p->SetMaximum(5);
             p->SetPosition(2);
             p->SetHorizontal(0);
             return p;
         },
         20.0f, 200.0f, "skin();",
         "var c:Array = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0];\r\n"
         "var s:Array = [2,45];\r\n"
         "orientation = 0;\r\n"
         "setScrollProperties(0, 0, 5);\r\n"
         "lineScrollSize =  0.050;\r\n"
         "scrollPosition = 2;\r\n"
         "skin(); \r\n"
         "setSize(20,200); \r\n"},
        {"scroll bar: never horizontal, no arrays",
         [] { return new CShapeScrollBar; }, 16.0f, 100.0f, "",
         "orientation = 0;\r\nsetSize(16,100); \r\n"},
        {"push button: face colour, bold and italic flags, escaped label",
         [] {
             // A push button has a single colour in its array, the face colour, and its bevel
             // thickness is the first number of the second array. Italic without bold ends the
             // TextFormat with 0,1.
             auto* p = new CShapePushButton;
             p->SetText("Go \"on\"");
             p->SetItalic(TRUE);
             p->SetFaceColor(RGB(1, 2, 3));
             p->SetBevelThickness(3);
             return p;
         },
         80.0f, 22.0f, "",
         "var c:Array = [0x010203];\r\n"
         "var s:Array = [3,45];\r\n"
         "setSize(80,22); \r\n"
         "label.defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,0,1); \r\n"
         "label.text = \"Go \\\"on\\\"\"; \r\n"},
        {"list box: items escaped, last statements without line ends",
         [] {
             // The item's quote gets a backslash and its own backslash is doubled, so both arrive
             // unchanged in the movie. The items are pushed before setItemArray hands the array
             // over.
             auto* p = new CShapeListBox;
             p->AddParameter(Item("a\"b", "c\\d"));
             p->SetMultipleSelection(1);
             return p;
         },
         100.0f, 90.0f, "",
         "var c:Array = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0,0xffffff,0xfffcf0,0x000000,0x606060,0xffffff];\r\n"
         "var s:Array = [2,45];\r\n"
         "setSize(100,90); \r\n"
         "vScrollBar.autoDisable = true;\r\n"
         "allowMultipleSelection = true;\r\n"
         "listItem.label.defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,0,0);\r\n"
         "listItem.setLabelTextColors(0x000000,0x000000,0xffffff);\r\n"
         "listItem.height = 20;var items:Array = new Array();\r\n"
         "items.push({label:\"a\\\"b\",value:\"c\\\\d\"});\r\n"
         "setItemArray(items);"},
        {"combo box: never multiple selection, the list's and the label's formats",
         [] {
             // Multiple selection is asked for, yet the expected text has no
             // allowMultipleSelection line. Most settings go through "list.", the list inside the
             // combo box. Without any items an empty array is still created and set.
             auto* p = new CShapeComboBox;
             p->SetMultipleSelection(1);
             p->SetAutoHide(0);
             return p;
         },
         80.0f, 200.0f, "",
         "var c:Array = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0,0xffffff,0xfffcf0,0x000000,0x606060,0xffffff];\r\n"
         "var s:Array = [2,45];\r\n"
         "setSize(80,200); \r\n"
         "list.vScrollBar.autoDisable = false;\r\n"
         "list.listItem.label.defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,0,0);\r\n"
         "list.listItem.setLabelTextColors(0x000000,0x000000,0xffffff);\r\n"
         "label.defaultTextFormat = new TextFormat(\"Arial\",16,0x000000,0,0);\r\n"
         "label.textColor = 0x000000;\r\n"
         "list.listItem.height = 20;var items:Array = new Array();\r\n"
         "list.setItemArray(items);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShapeComponent> p(c.make());
        // The text already there must survive: WriteAS3Setup appends, whereas WriteAS2ClipEvents
        // further down replaces what it is given.
        CString text = "before\r\n";
        p->WriteAS3Setup(text, c.width, c.height, c.extra);
        // The whole text is compared, so blanks before line ends and missing line ends count as
        // part of the output.
        EXPECT_EQ(S(text), "before\r\n" + c.expected);
    }
}

TEST(ComponentCode, ClipEventsOfTheVersion8Clips)
{
    struct Case
    {
        const char* name;
        std::function<CShapeComponent*()> make;
        int width, height;
        // Sizes, colours and flags belong in the construct event; calls such as setLabel,
        // setSlider and setItems, and the handler, belong in the load event.
        std::string expected;
    };
    const Case cases[] = {
        {"push button with a handler",
         [] {
             auto* p = new CShapePushButton;
             p->SetText("OK");
             AddHandler(*p, "trace(1);\r\n");
             return p;
         },
         100, 22,
         "onClipEvent(construct){\r\nwidth = 100;\r\nheight = 22;\r\nc = [0x808080];\r\ns = [2,45];\r\n}\r\n"
         "onClipEvent(load){\r\ntf = new TextFormat(\"Arial\",16,0x000000,0,0);\r\ntf.align = 'center';\r\n"
         "setLabel(\"OK\",tf);\r\nonClick = function() {\r\ntrace(1);\r\n}\r\n}\r\n"},
        {"push button whose first action is marked bad: no handler",
         [] {
             auto* p = new CShapePushButton;
             // Only the first action counts. The good script added second does not step in, so no
             // onClick is written at all.
             AddHandler(*p, "broken(", TRUE);
             AddHandler(*p, "trace(2);");
             return p;
         },
         30, 20,
         "onClipEvent(construct){\r\nwidth = 30;\r\nheight = 20;\r\nc = [0x808080];\r\ns = [2,45];\r\n}\r\n"
         "onClipEvent(load){\r\ntf = new TextFormat(\"Arial\",16,0x000000,0,0);\r\ntf.align = 'center';\r\n"
         "setLabel(\"\",tf);\r\n}\r\n"},
        {"vertical slider: its length is the height",
         [] {
             // Of the 20 x 200 size only the 200 is written, as the length. The three numbers of
             // setSlider are minimum, maximum and position.
             auto* p = new CShapeSlider;
             p->SetHorizontal(0);
             p->SetMinimum(-3);
             p->SetMaximum(7);
             p->SetPosition(1);
             // Scripts are copied as they stand. This one has no line end, so the closing brace
             // follows on the same line; the push button's script brings its own.
             AddHandler(*p, "v;");
             return p;
         },
         20, 200,
         "onClipEvent(construct){\r\nlength = 200;\r\nc = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0];\r\ns = [2,45];\r\n"
         "horizontal = 0;\r\n}\r\nonClipEvent(load){\r\nsetSlider(-3,7,1);\r\nonMove = function(v) {\r\nv;}\r\n}\r\n"},
        {"combo box from an old file with multiple selection: still one",
         [] {
             auto* p = new CShapeComboBox;
             // The field is written directly, past SetMultipleSelection, so it is the writer
             // itself that must still put false into setItems.
             p->m_MultipleSelection = 1;
             p->AddParameter(Item("one", "1"));
             return p;
         },
         80, 22,
         "onClipEvent(construct){\r\nwidth = 80;\r\nheight = 22;\r\n"
         "c = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0,0xffffff,0xfffcf0,0x000000,0x606060,0xffffff];\r\n"
         "s = [2,45];\r\nboxStyle = 0;\r\nautoHide = 1;\r\n}\r\nonClipEvent(load){\r\nitems = new Array();\r\n"
         "items.push({label:\"one\",value:\"1\"});\r\n"
         "setItems(items,false,new TextFormat(\"Arial\",16,0x000000,0,0));\r\n}\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShapeComponent> p(c.make());
        CString text = "replaced";
        p->WriteAS2ClipEvents(text, c.width, c.height);
        EXPECT_EQ(S(text), c.expected);
    }
}

TEST(ComponentCode, StyleLinesOfVersion6AndNoneAtVersion8)
{
    CShapePushButton button;
    button.SetGradient(1);
    // The alias is what makes the font lines appear, and its quotes must be escaped like those of
    // a label.
    button.SetFontAlias("Say \"Hi\"");
    button.SetFontSize(12);
    CString text;
    button.WriteStyleScript(text);
    EXPECT_EQ(S(text),
              "myStyle.gradient = true;\r\nmyStyle.liquid = false;\r\nmyStyle.shaded = false;\r\n"
              "myStyle.arrow = 0xf0f0f0;\r\nmyStyle.background = 0xffffff;\r\nmyStyle.border = 0x000000;\r\n"
              "myStyle.check = 0x808080;\r\nmyStyle.face = 0x808080;\r\nmyStyle.scrollBar = 0xb0b0b0;\r\n"
              "myStyle.scrollTrack = 0xd8d8d8;\r\nmyStyle.selection = 0x606060;\r\nmyStyle.textColor = 0x000000;\r\n"
              "myStyle.textSelected = 0xffffff;\r\nmyStyle.textFont = \"Say \\\"Hi\\\"\";\r\nmyStyle.textSize = 12;\r\n");
    // Without a face alias (a slider) the font lines go; version 8 writes none.
    CShapeSlider slider;
    // The text is emptied before each call, so lines from the call before cannot be mistaken for
    // new ones. The IsEmpty check below depends on it, since version 8 adds nothing.
    text.Empty();
    slider.WriteStyleScript(text);
    EXPECT_EQ(S(text).find("textFont"), std::string::npos);
    slider.SetComponentVersion(kComponentVersion8);
    text.Empty();
    slider.WriteStyleScript(text);
    EXPECT_TRUE(text.IsEmpty());
}

using FrameScripts = qxtest::DocumentTest;

TEST_F(FrameScripts, Version6KindsConvertPlaceAndSetUpTheirClips)
{
    // No version is set on any of these components, so they are written as version 6. Each gets a
    // name because the script lines address the clip by it.
    auto* pButton = new CShapePushButton;
    pButton->SetName("b1");
    pButton->SetText("Press \"me\"");
    AddHandler(*pButton, "go();\r\n");
    auto* pList = new CShapeListBox;
    pList->SetName("l1");
    pList->AddParameter(Item("x", "1"));
    pList->AddParameter(Item("y\"", "2"));
    auto* pCheck = new CShapeCheckBox;
    pCheck->SetName("c1");
    auto* pCombo = new CShapeComboBox;
    pCombo->SetName("o1");
    for (CShapeParent* p : std::initializer_list<CShapeParent*>{pButton, pList, pCheck, pCombo})
        doc->AddShapeParent(p);

    struct Case
    {
        const char* name;
        // The shapes go with the array at the end of the test body, while the components they
        // point to stay with the fixture's document and outlive them.
        std::unique_ptr<CComponentByFrame> shape;
        float x, y, w, h;
        // The style lines are fetched at run time and set between head and tail, so these cases
        // need no change when the style text does.
        std::string head;      // what comes before the style lines
        std::string tail;      // after them
    };
    // Positions and sizes are cut, not rounded: 20.7 becomes 20 and 100.9 becomes 100. A list box
    // passes its place and width inside the convert call and counts whole rows only, so a height
    // of 17 gives none.
    Case cases[] = {
        {"push button: truncated size and position",
         std::make_unique<CPushButtonByFrame>(pButton), 20.7f, 30.2f, 100.9f, 22.0f,
         "b1.zConvertMC(\"ZPushButton\");\r\nb1.setSize(100,22);\r\nb1._x = 20;\r\nb1._y = 30;\r\n"
         "b1.setLabel(\"Press \\\"me\\\"\");\r\n",
         "b1.setStyle(myStyle);b1.onClick = function() {\r\ngo();\r\n}\r\n"},
        {"check box: no size",
         std::make_unique<CCheckBoxByFrame>(pCheck), 5.0f, 6.0f, 12.0f, 12.0f,
         "c1.zConvertMC(\"ZCheckBox\");\r\nc1._x = 5;\r\nc1._y = 6;\r\nc1.setLabel(\"\");\r\n",
         "c1.setStyle(myStyle);"},
        {"list box 100 high: five rows, then the items",
         std::make_unique<CListBoxByFrame>(pList), 1.0f, 2.0f, 80.0f, 100.0f,
         "l1.zConvertMC(\"ZListBox\",{'_x':1,'_y':2,'width':80,'rowcount':5});\r\n",
         "l1.setStyle(myStyle);l1.addItem(\"x\",\"1\");\r\nl1.addItem(\"y\\\"\",\"2\");\r\n"},
        {"list box 17 high: no row", std::make_unique<CListBoxByFrame>(pList), 0.0f, 0.0f, 80.0f, 17.0f,
         "l1.zConvertMC(\"ZListBox\",{'_x':0,'_y':0,'width':80,'rowcount':0});\r\n",
         "l1.setStyle(myStyle);l1.addItem(\"x\",\"1\");\r\nl1.addItem(\"y\\\"\",\"2\");\r\n"},
        {"combo box: none", std::make_unique<CComboBoxByFrame>(pCombo), 0.0f, 0.0f, 80.0f, 17.0f, "", ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.shape->SetXTranslate(c.x);
        c.shape->SetYTranslate(c.y);
        c.shape->SetWidth(c.w);
        c.shape->SetHeight(c.h);
        // The marker serves two ends: the kinds with a script must overwrite it, and the combo box
        // must leave it untouched.
        CString text = "replaced";
        c.shape->WriteFrameScript(text);
        // An empty head stands for a kind without a frame script. The style lines must be missing
        // as well, so the comparison below is skipped.
        if (c.head.empty()) {
            EXPECT_EQ(S(text), "replaced");
            continue;
        }
        CString style;
        // The same component supplies the style text, so its colours and font match those in the
        // script under test.
        c.shape->GetComponent()->WriteStyleScript(style);
        EXPECT_EQ(S(text), c.head + S(style) + c.tail);
    }
    // At versions 8 and 9 the clip carries the settings: no frame script.
    for (int version : {kComponentVersion8, kComponentVersion9}) {
        // No clip is attached here, so the version number alone must be enough to keep the frame
        // script away. The button still has its label and handler, which would otherwise show up
        // in the text.
        pButton->SetComponentVersion(version);
        CPushButtonByFrame shape(pButton);
        CString text;
        shape.WriteFrameScript(text);
        EXPECT_TRUE(text.IsEmpty()) << version;
    }
}

} // namespace
