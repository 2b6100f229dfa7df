// The properties panel's values: the record a selection of a key frame's
// shapes is merged into. The first merged shape sets each value, a later
// one confirms it or turns it into its mixed form; shapes that are not
// selected and editable leave the record alone; a group selected as a
// whole counts as one shape, otherwise its members count.
#include "actions/ButtonMovieControl.h"
#include "model/Gradient.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapePropertyValues.h"
#include "panels/SelectionSummary.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class NamedEffect : public CEffect
{
public:
    // The text is copied into a CString, so the effect does not depend on the lifetime of the
    // literal it was made from.
    explicit NamedEffect(const char* name) : m_name(name) {}
    void GetShortName(CString& text) const override { text = m_name; }
    CString m_name;
};

// A clip or button instance: the kind answers of a placed movie clip.
class ClipShape : public qxtest::TestShape
{
public:
    // The button answer is fixed per object. Clip() passes the same flag to the definition as
    // well, so shape and definition never disagree in these tests.
    ClipShape(CShapeParent* pParent, BOOL bButton) : TestShape(pParent), m_bButton(bButton) {}
    BOOL IsMovieClip() const override { return 1; }
    BOOL IsButton() const override { return m_bButton; }
    BOOL IsSymbol() const override { return 1; }
    BOOL m_bButton;
};

// A definition with actions (owned).
class ActionParent : public qxtest::TestParent
{
public:
    using TestParent::TestParent;
    // Deletes what the tests pushed into m_actions, so an action must come from new and be pushed
    // just once.
    ~ActionParent() override
    {
        for (CAction* p : m_actions)
            delete p;
    }
    int GetActionCount() const override { return static_cast<int>(m_actions.size()); }
    // An index outside the list throws from at() and fails the test instead of reading past the
    // end.
    CAction* GetAction(int index) const override { return m_actions.at(static_cast<size_t>(index)); }
    std::vector<CAction*> m_actions;
};

// A button definition with a hit area.
class HitAreaParent : public qxtest::TestParent
{
public:
    HitAreaParent(int area) : TestParent("hit"), m_area(area) {}
    int GetHitArea() const override { return m_area; }
    int m_area;
};

// A placed component: a check box or a push button.
class ComponentShape : public qxtest::TestShape
{
public:
    ComponentShape(CShapeParent* pParent, BOOL bCheckBox) : TestShape(pParent), m_bCheckBox(bCheckBox) {}
    BOOL IsComponent() const override { return 1; }
    // The two kind answers are complements of one flag: a component made here is a check box or a
    // push button, never both and never neither.
    BOOL IsCheckBox() const override { return m_bCheckBox; }
    BOOL IsPushButton() const override { return !m_bCheckBox; }
    BOOL IsSymbol() const override { return 1; }
    BOOL m_bCheckBox;
};

// A shape whose scaled border width the test chooses.
class BorderShape : public qxtest::TestShape
{
public:
    BorderShape(CShapeParent* pParent, float w) : TestShape(pParent), m_w(w) {}
    // Overriding the scaled width lets a test feed an exact value such as 8.95 without building a
    // border and a scale that yield it.
    float GetScaledBorderWidth() const override { return m_w; }
    float m_w;
};

// Fixture that builds selected shapes and keeps both them and their definitions alive until the
// test or the case ends. The helpers hand out raw pointers for convenience; ownership stays in the
// two vectors at the bottom.
class ShapePropertiesTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        shapes.clear();   // the per-frame shapes go before their definitions
        definitions.clear();
        // The base fixture goes last, so shapes and definitions are destroyed while it still
        // stands.
        DocumentTest::TearDown();
    }

    // Takes ownership and selects the shape, because an unselected one would leave the record
    // alone. Passing the same pointer twice would make two owners and delete it twice.
    template <class T>
    T* Own(T* p)
    {
        shapes.emplace_back(p);
        p->Select();
        return p;
    }
    // Takes ownership only. Definitions sit in a vector of their own so that they can outlive the
    // shapes that point to them.
    template <class T>
    T* Define(T* p)
    {
        definitions.emplace_back(p);
        return p;
    }

    // A drawn rectangle with the body colour and transparency.
    NSidedByFrame* Drawn(COLORREF body = RGB(255, 0, 0), int transparency = 0)
    {
        // Every drawn shape gets a definition of its own, always named "rect", so an effect or
        // shadow set on one definition does not reach another shape. The case of one drawn shape
        // reads the remaining arguments back: closed, filled, black border of width 1.
        auto* pDef = Define(new NSidedShape("rect", 1));
        auto* p = Own(new NSidedByFrame(pDef, body, 1, RGB(0, 0, 0), 1));
        p->SetBodyTransparency(transparency);
        // Three corners are enough here, since no case in this file checks coordinates.
        p->AddLineVertex(0, 0, 0);
        p->AddLineVertex(10, 0, 0);
        p->AddLineVertex(10, 10, 0);
        return p;
    }
    NSidedByFrame* WithGradient()
    {
        // The shape keeps its red body colour beside the gradient, so the "mixed type" results
        // show that the gradient decides the fill row, not the colour underneath.
        NSidedByFrame* p = Drawn();
        p->SetGradient(new CGradient);
        return p;
    }
    CTextByFrame* Text(const char* text)
    {
        auto* pDef = Define(new CShapeText("label", text, nullptr, 20, 0));
        return Own(new CTextByFrame(pDef, RGB(0, 0, 255), 0, 0, 1));
    }
    CTextFieldByFrame* Field()
    {
        auto* pDef = Define(new CTextField("field", "typed", nullptr, 12, 0));
        return Own(new CTextFieldByFrame(pDef));
    }
    ClipShape* Clip(int transparency, BOOL bButton = 0)
    {
        auto* pDef = Define(new qxtest::TestParent("clip"));
        // The definition gets the same answer as the shape, so the result does not hang on which
        // of the two is asked.
        pDef->m_bButton = bButton;
        auto* p = Own(new ClipShape(pDef, bButton));
        p->SetBodyTransparency(transparency);
        return p;
    }
    // A group of two drawn shapes; selected as a whole or only its members.
    CShapeGroup* Group(BOOL bWhole)
    {
        auto* pDef = Define(new CShapeGroupParent("group"));
        auto* pGroup = new CShapeGroup(pDef);
        for (int i = 0; i < 2; ++i) {
            NSidedByFrame* pMember = Drawn(RGB(0, 255, 0));
            // Drawn() has already registered the member as owned by the fixture. It must be
            // released before the pop, because popping an entry that still holds the pointer would
            // delete the member the group is about to take.
            shapes.back().release();   // the group owns its members
            shapes.pop_back();
            pGroup->AddMember(pMember);
        }
        Own(pGroup);
        // The flag is cleared directly and not through Deselect, so nothing but the group's own
        // flag changes. The members were selected when Drawn() made them, and the case that
        // expects a count of 2 relies on that.
        if (!bWhole)
            pGroup->m_bSelected = 0;
        return pGroup;
    }
    // The definition of a shape gets effects with the names given.
    static void AddTransitions(ShapeByFrame* p, std::initializer_list<const char*> names)
    {
        // Effects belong to the definition, not to the shape in the frame, so two shapes sharing a
        // definition would also share them.
        for (const char* name : names)
            p->GetParentShape()->AddTransition(new NamedEffect(name));
    }

    ShapePropertyValues Merge(std::initializer_list<ShapeByFrame*> list)
    {
        // The start values must be set before the first shape is merged, since the merge tells the
        // first shape from later ones by what the record holds. The list order is the merge order
        // and can change the result.
        ShapePropertyValues v;
        v.SetStartValues();
        for (ShapeByFrame* p : list)
            p->FillPropertyValues(v);
        return v;
    }

    // Members are destroyed in reverse order of declaration, which would take the definitions
    // first. TearDown and the case loop therefore empty the vectors themselves, shapes before
    // definitions.
    std::vector<std::unique_ptr<ShapeByFrame>> shapes;
    // Deleting derived definitions through this base pointer relies on its virtual destructor;
    // ActionParent frees its actions that way.
    std::vector<std::unique_ptr<CShapeParent>> definitions;
};

std::string S(const CString& s)
{
    // A std::string compares by value with a literal and is printed as readable text when a check
    // fails.
    return std::string(s.GetString());
}

// One case: the shapes merged in order and what the record then holds.
struct MergeCase
{
    const char* name;
    // A function and not a ready list, because the shapes must be built when their case runs: the
    // loop destroys the fixture's objects after each case.
    std::function<std::vector<ShapeByFrame*>()> shapes;
    std::function<void(const ShapePropertyValues&)> check;
};

} // namespace

TEST_F(ShapePropertiesTest, MergeRulesOverShapesOfSeveralKinds)
{
    const MergeCase cases[] = {
        {"nothing selected leaves the start values",
         [this] {
             ShapeByFrame* p = Drawn();
             // Drawn() returns a selected shape, so the selection has to be taken back for this
             // case.
             p->Deselect();
             return std::vector<ShapeByFrame*>{p};
         },
         [](const ShapePropertyValues& v) {
             // The untouched record shows the conventions: texts and numbers start at -1 for
             // unset, the "all" flags checked here start at 1 and can be cleared by a shape, and
             // the "any" flag starts at 0 and can be raised by one.
             EXPECT_EQ(v.m_nShapeCount, 0);
             EXPECT_EQ(S(v.m_strName), "-1");
             EXPECT_EQ(S(v.m_strFill), "-1");
             EXPECT_EQ(v.m_nFilled, -1);
             EXPECT_EQ(v.m_bAllPlainShapes, 1);
             EXPECT_EQ(v.m_bAllGroups, 1);
             EXPECT_EQ(v.m_bAnyGlyph, 0);
         }},
        {"one drawn shape sets its values",
         [this] { return std::vector<ShapeByFrame*>{Drawn()}; },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_nShapeCount, 1);
             EXPECT_EQ(S(v.m_strName), "rect");
             // The fill is shown as a decimal number with opacity in the top byte, then red, green
             // and blue. Opaque red is 0xFFFF0000, which is 4294901760; COLORREF keeps red in the
             // low byte instead, so the bytes are reordered.
             EXPECT_EQ(S(v.m_strFill), "#4294901760");   // opaque pure red
             EXPECT_EQ(v.m_crBody, RGB(255, 0, 0));
             EXPECT_EQ(v.m_nFilled, 1);
             EXPECT_EQ(v.m_nClosed, 1);
             EXPECT_EQ(v.m_nSymbol, 0);
             EXPECT_EQ(v.m_nButton, 0);
             // Border width 1.0 belongs to row 3, as the table of widths in the next test also
             // shows.
             EXPECT_EQ(v.m_nBorderWidthChoice, 3);
             EXPECT_EQ(S(v.m_strBorderColor), "#4278190080");   // opaque black
             EXPECT_EQ(v.m_bAllPlainShapes, 1);
             EXPECT_EQ(v.m_bAllTexts, 0);
             EXPECT_EQ(v.m_bAllMovieClips, 0);
             EXPECT_EQ(v.m_bAllUnusedKind, 0);
             EXPECT_EQ(v.m_bAnyUnlinkedNonMask, 1);
             // Rows no shape filled, and rows of other kinds, read "none" or stay unset.
             EXPECT_EQ(S(v.m_strLibraryClip), "mixed");
             EXPECT_EQ(S(v.m_strActions), "none");
             EXPECT_EQ(S(v.m_strTransitions), "none");
             EXPECT_EQ(S(v.m_strDropShadow), "none");
             EXPECT_EQ(S(v.m_strBlendMode), "normal");
             EXPECT_EQ(S(v.m_strText), "-1");
             EXPECT_EQ(v.m_nLineSpacingChoice, -1);
         }},
        {"a second shape empties the name; other transparency mixes the colours",
         [this] {
             auto& c = *this;
             // Both shapes are red and differ only in transparency, 0 against 128. Opacity is part
             // of the fill value, so that is enough to make the colours mixed.
             return std::vector<ShapeByFrame*>{c.Drawn(), c.Drawn(RGB(255, 0, 0), 128)};
         },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_nShapeCount, 2);
             // Both definitions are named "rect", so it is the second shape that empties the name,
             // not a difference between names.
             EXPECT_EQ(S(v.m_strName), "");
             EXPECT_EQ(S(v.m_strFill), "mixed colors");
             // Both shapes are filled, so the second one confirms the value and no mixed form
             // appears.
             EXPECT_EQ(v.m_nFilled, 1);
         }},
        {"a colour then a gradient mixes the type",
         [this] {
             auto& c = *this;
             return std::vector<ShapeByFrame*>{c.Drawn(), c.WithGradient()};
         },
         [](const ShapePropertyValues& v) { EXPECT_EQ(S(v.m_strFill), "mixed type"); }},
        {"a gradient then a colour mixes the type",
         [this] {
             auto& c = *this;
             // The reverse order is a case of its own because the record then holds a gradient,
             // not a colour, when the second shape arrives.
             return std::vector<ShapeByFrame*>{c.WithGradient(), c.Drawn()};
         },
         [](const ShapePropertyValues& v) { EXPECT_EQ(S(v.m_strFill), "mixed type"); }},
        {"a gradient then a text mixes the type too",
         [this] {
             auto& c = *this;
             return std::vector<ShapeByFrame*>{c.WithGradient(), c.Text("a")};
         },
         [](const ShapePropertyValues& v) { EXPECT_EQ(S(v.m_strFill), "mixed type"); }},
        {"a text takes the text branch",
         [this] { return std::vector<ShapeByFrame*>{Text("one\r\ntwo")}; },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_bAllTexts, 1);
             EXPECT_EQ(v.m_bAllPlainShapes, 0);
             EXPECT_EQ(v.m_bAllTextFields, 0);
             // The line break of two characters becomes a single space, so the text fits a row of
             // one line.
             EXPECT_EQ(S(v.m_strText), "one two");
             EXPECT_EQ(S(v.m_strFill), "#4278190335");   // opaque blue
             EXPECT_EQ(v.m_nAlignmentChoice, 0);
             EXPECT_EQ(v.m_nFilled, -1);   // a plain-shape row
         }},
        {"a drawn shape and a text: neither all plain nor all texts",
         [this] {
             auto& c = *this;
             return std::vector<ShapeByFrame*>{c.Drawn(), c.Text("a")};
         },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_bAllTexts, 0);
             EXPECT_EQ(v.m_bAllPlainShapes, 0);
             // Red against blue is a difference between two plain colours, so the row says colors
             // and not type, although the shapes are of different kinds.
             EXPECT_EQ(S(v.m_strFill), "mixed colors");
         }},
        {"two texts with other words mix the type",
         [this] {
             auto& c = *this;
             return std::vector<ShapeByFrame*>{c.Text("a"), c.Text("b")};
         },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_bAllTexts, 1);
             // The text row uses the same phrase for differing words that the fill row uses for a
             // colour beside a gradient.
             EXPECT_EQ(S(v.m_strText), "mixed type");
         }},
        {"a text field is no text but a field",
         [this] { return std::vector<ShapeByFrame*>{Field()}; },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_bAllTextFields, 1);
             EXPECT_EQ(v.m_bAllTexts, 0);
             EXPECT_EQ(S(v.m_strEmbedFonts), "no");
             EXPECT_EQ(v.m_nFieldReadOnly, 0);
         }},
        {"a group selected as a whole counts once",
         [this] { return std::vector<ShapeByFrame*>{Group(1)}; },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_nShapeCount, 1);
             EXPECT_EQ(v.m_bAllGroups, 1);
             EXPECT_EQ(v.m_bAllPlainShapes, 0);
             // The name comes from the group's own definition; its members' definitions are named
             // "rect".
             EXPECT_EQ(S(v.m_strName), "group");
         }},
        {"a group not selected as a whole offers its members",
         [this] { return std::vector<ShapeByFrame*>{Group(0)}; },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(v.m_nShapeCount, 2);
             EXPECT_EQ(v.m_bAllGroups, 0);
             EXPECT_EQ(v.m_bAllPlainShapes, 1);
             // Opaque green is 0xFF00FF00, or 4278255360. The second member has the same fill and
             // confirms it.
             EXPECT_EQ(S(v.m_strFill), "#4278255360");   // both members opaque green
         }},
        {"a second clip always mixes the transparency",
         [this] {
             auto& c = *this;
             return std::vector<ShapeByFrame*>{c.Clip(128), c.Clip(128)};
         },
         [](const ShapePropertyValues& v) {
             // Both clips have transparency 128, yet the row reads mixed: for clips the second
             // shape is not compared with the first.
             EXPECT_EQ(S(v.m_strTransparency), "mixed");
             EXPECT_EQ(v.m_bAllMovieClips, 1);
             EXPECT_EQ(S(v.m_strLibraryClip), "no");
         }},
        {"one clip shows its transparency in percent",
         [this] { return std::vector<ShapeByFrame*>{Clip(128)}; },
         [](const ShapePropertyValues& v) {
             // 128 out of 255 is about 50.2 percent, and the row shows a whole number.
             EXPECT_EQ(S(v.m_strTransparency), "50 %");
             EXPECT_EQ(v.m_bAllPlainShapes, 0);
         }},
        {"a button clears all movie clips and sets the button state",
         [this] {
             auto& c = *this;
             return std::vector<ShapeByFrame*>{c.Clip(0), c.Clip(0, 1)};
         },
         [](const ShapePropertyValues& v) {
             // ClipShape calls itself a movie clip even when it is a button, so the button answer
             // has to take precedence for this flag to be cleared.
             EXPECT_EQ(v.m_bAllMovieClips, 0);
             EXPECT_EQ(v.m_bAllButtons, 0);
             // The clip sets 0 and the button disagrees; 2 is the mixed form of this two-state
             // value.
             EXPECT_EQ(v.m_nButton, 2);
             EXPECT_EQ(v.m_bAnyUnlinkedNonButton, 1);
         }},
        {"one named effect and none give the name, in either order",
         [this] {
             auto& c = *this;
             // One merge covers both orders: a shape without effects comes before the named one
             // and another comes after it. Having no effect does not contradict a name.
             ShapeByFrame* pNone = c.Drawn();
             ShapeByFrame* pFade = c.Drawn();
             ShapeByFrame* pNone2 = c.Drawn();
             AddTransitions(pFade, {"fade"});
             return std::vector<ShapeByFrame*>{pNone, pFade, pNone2};
         },
         [](const ShapePropertyValues& v) { EXPECT_EQ(S(v.m_strTransitions), "fade"); }},
        {"two different effects mix; several make multiple",
         [this] {
             auto& c = *this;
             ShapeByFrame* pFade = c.Drawn();
             ShapeByFrame* pGrow = c.Drawn();
             AddTransitions(pFade, {"fade"});
             AddTransitions(pGrow, {"grow"});
             // The two spin effects have the same name and still read as "multiple", so the number
             // of effects decides before their names. The second shape has no spin effect and
             // leaves that result standing.
             pFade->GetParentShape()->AddSpinRotate(new NamedEffect("spin"));
             pFade->GetParentShape()->AddSpinRotate(new NamedEffect("spin"));
             return std::vector<ShapeByFrame*>{pFade, pGrow};
         },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(S(v.m_strTransitions), "mixed");
             EXPECT_EQ(S(v.m_strSpinRotates), "multiple");
         }},
        {"a drop shadow reads yes, no sounds read none",
         [this] {
             auto& c = *this;
             ShapeByFrame* p = c.Drawn();
             p->GetParentShape()->SetShadow(1);
             return std::vector<ShapeByFrame*>{p};
         },
         [](const ShapePropertyValues& v) {
             EXPECT_EQ(S(v.m_strDropShadow), "yes");
             EXPECT_EQ(S(v.m_strSounds), "none");
         }},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list holds plain pointers into the fixture's vectors. They are valid until the
        // clearing at the end of this pass, so merging and checking must come before it.
        const std::vector<ShapeByFrame*> list = c.shapes();
        ShapePropertyValues v;
        v.SetStartValues();
        for (ShapeByFrame* p : list)
            p->FillPropertyValues(v);
        c.check(v);
        // Shapes go before the definitions they refer to, as in TearDown.
        shapes.clear();
        definitions.clear();
    }
}

TEST_F(ShapePropertiesTest, BorderWidthsAndHitAreasChooseTheirRows)
{
    struct
    {
        // The rows form a list of widths. 8.0 still has row 10, while anything wider lands in row
        // 11, be it 8.95 or 12.
        float width;
        int index;
    } const widths[] = {{0.1f, 0}, {0.3f, 1}, {0.5f, 2}, {1.0f, 3}, {8.0f, 10}, {8.95f, 11}, {12.0f, 11}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        auto* pDef = Define(new qxtest::TestParent("b"));
        const ShapePropertyValues v = Merge({Own(new BorderShape(pDef, w.width))});
        EXPECT_EQ(v.m_nBorderWidthChoice, w.index);
    }
    // Two widths that differ read as mixed.
    auto* pDef = Define(new qxtest::TestParent("b"));
    // Row 11 serves twice: for a width beyond the list and for widths that differ.
    EXPECT_EQ(Merge({Own(new BorderShape(pDef, 1.0f)), Own(new BorderShape(pDef, 2.0f))}).m_nBorderWidthChoice, 11);

    // Hit areas: 100 .. 200 percent in steps of 25; below the list reads as unset.
    auto hitAreas = [this](std::initializer_list<int> areas) {
        ShapePropertyValues v;
        v.SetStartValues();
        for (int area : areas)
            Own(new qxtest::TestShape(Define(new HitAreaParent(area))))->FillPropertyValues(v);
        return v.m_nHitAreaChoice;
    };
    // The row is (area - 100) / 25, so 125 gives 1 and 200 gives 4.
    EXPECT_EQ(hitAreas({125}), 1);
    EXPECT_EQ(hitAreas({200, 200}), 4);
    // Differing areas read as 5, one past the last row of the list.
    EXPECT_EQ(hitAreas({100, 200}), 5);
    // The formula would give 6 for 250; a value above the list is held at 5, the same row as
    // mixed.
    EXPECT_EQ(hitAreas({250}), 5);
    EXPECT_EQ(hitAreas({75}), -1);
}

TEST_F(ShapePropertiesTest, AnActionLabelNamesTheOnlyAction)
{
    auto* pDef = Define(new ActionParent("btn"));
    pDef->m_actions.push_back(new CBtnPlayMovie);
    auto* pOne = Own(new qxtest::TestShape(pDef));
    // With a single action its own label is shown instead of a count word.
    EXPECT_EQ(S(Merge({pOne}).m_strActions), "play");

    auto* pTwoDef = Define(new ActionParent("btn2"));
    pTwoDef->m_actions.push_back(new CBtnPlayMovie);
    pTwoDef->m_actions.push_back(new CBtnStopMovie);
    auto* pTwo = Own(new qxtest::TestShape(pTwoDef));
    // The first shape puts "play" in a fresh record, then the second brings two actions. The
    // result is "multiple" and not a mixed form.
    EXPECT_EQ(S(Merge({pOne, pTwo}).m_strActions), "multiple");
}

// The summary's choice of dialog: a kind is chosen only when every selected
// object shares it, a wider kind covering a mixture of clips and
// components; with shapes in the frame but none selected the drawn-shape
// kind stands (the panel asks whether anything is selected first), and an
// empty frame leaves every value at its start.
TEST_F(ShapePropertiesTest, TheSummaryChoosesTheDialogEveryObjectShares)
{
    auto component = [this](BOOL bCheckBox) {
        return Own(new ComponentShape(Define(new qxtest::TestParent("cmp")), bCheckBox));
    };
    struct Case
    {
        const char* name;
        std::function<std::vector<ShapeByFrame*>()> shapes;
        int nKind; // the dialog kind flag set, 0 for none
        // May be empty for cases that test the dialog kind alone; the loop asks before calling it.
        std::function<void(const CSelectionSummary&)> check;
    };
    const Case cases[] = {
        {"two rectangles of different fills",
         [this] { return std::vector<ShapeByFrame*>{Drawn(RGB(255, 0, 0)), Drawn(RGB(0, 0, 255))}; }, 45,
         [](const CSelectionSummary& s) {
             EXPECT_EQ(s.m_nInt[86], 1);
             EXPECT_EQ(S(s.m_strText[15]), "mixed colors");
             EXPECT_EQ(S(s.m_strText[33]), "");
         }},
        {"a rectangle and a text", [this] { return std::vector<ShapeByFrame*>{Drawn(), Text("a")}; }, 0, nullptr},
        {"a check box and a push button",
         [&] { return std::vector<ShapeByFrame*>{component(TRUE), component(FALSE)}; }, 49, nullptr},
        {"a check box", [&] { return std::vector<ShapeByFrame*>{component(TRUE)}; }, 56, nullptr},
        {"a push button and a movie clip", [&] { return std::vector<ShapeByFrame*>{component(FALSE), Clip(0)}; },
         49, nullptr},
        {"a field that is not multi-line",
         [this] {
             CTextFieldByFrame* p = Field();
             // The setting lives in the field's definition, so it is changed there and not on the
             // shape in the frame.
             p->GetParentShape()->SetFieldMultiline(0);
             return std::vector<ShapeByFrame*>{p};
         },
         83,
         [](const CSelectionSummary& s) {
             ASSERT_EQ(s.m_nInt[101], 0);
             for (int n : {100, 102, 104})
                 EXPECT_EQ(s.m_nInt[n], 2) << n;
             EXPECT_EQ(S(s.m_strText[20]), "");
             EXPECT_EQ(S(s.m_strText[13]), "");
         }},
        {"shapes but none selected",
         [this] {
             NSidedByFrame* p = Drawn();
             // Only the selection is removed; the shape stays in the list, which sets this case
             // apart from the empty frame at the end.
             p->m_bSelected = 0;
             return std::vector<ShapeByFrame*>{p};
         },
         45,
         [](const CSelectionSummary& s) {
             EXPECT_EQ(s.m_nInt[91], 2);
             // Every kind flag stands, the mobile widgets' family among them.
             EXPECT_EQ(s.m_nInt[73], 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShapeByFrame*> list = c.shapes();
        ShapePropertyValues v;
        v.SetStartValues();
        for (ShapeByFrame* p : list)
            p->FillPropertyValues(v);
        CSelectionSummary s;
        QxFinishSelectionSummary(v, TRUE, QxSummaryContext{}, s);
        // At most one dialog kind may be set, and every other flag in the range must be 0. Index
        // 73 is left out because it can stand beside another kind: the last case expects both 45
        // and 73.
        for (int i = 45; i <= 85; ++i)
            if (i != 73) {
                EXPECT_EQ(s.m_nInt[i], i == c.nKind ? 1 : 0) << i;
            }
        if (c.check)
            c.check(s);
    }

    // An empty key frame: the start values, no final pass.
    CSelectionSummary s;
    ShapePropertyValues v;
    v.SetStartValues();
    // FALSE says that the frame holds no shapes. No kind is chosen then, and entry 91 keeps -1
    // where a frame with unselected shapes gives 2.
    QxFinishSelectionSummary(v, FALSE, QxSummaryContext{}, s);
    EXPECT_FALSE(s.HasDialogKind());
    EXPECT_EQ(s.m_nInt[91], -1);
    EXPECT_EQ(s.m_nInt[6], 1);
    EXPECT_EQ(S(s.m_strText[15]), "-1");
}
