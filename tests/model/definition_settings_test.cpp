// The settings that commands and dialogs give the selected objects: each
// reaches the definitions of the selected, editable shapes of the key frame
// only; the outline, mask and motion settings with their kind rules; the
// queries, asset-use tests, hide marks and bounds of the selection.
#include "import/ShapeBitmap.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts from a fresh document whose key frame 0 is the stage. The New... helpers put
// shapes there, Command plays one user command over the whole frame, and the tests then read the
// definitions, since that is where the settings are stored.
class DefinitionSettingsTest : public qxtest::DocumentTest
{
protected:
    // The message log and the edit style are shared by the whole test program, so what an earlier
    // test left in them is cleared here. The base set-up goes first because it provides doc. A
    // failed ASSERT in SetUp makes gtest skip the test body, so the tests use frame without
    // checking it.
    void SetUp() override
    {
        DocumentTest::SetUp();
        qxtest::Messages().Clear();
        QxEditStyle() = QxEditStyleState();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    // Gives the definition its level in the current movie before the document gets it. It returns
    // the pointer in its own type, so that the caller can hand it straight to the constructor of
    // the matching shape.
    template <class Def>
    Def* AddDefinition(Def* pDef)
    {
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        return pDef;
    }

    // A selected outline of n vertices at (x, y), 100 x 50.
    NSidedByFrame* NewOutline(float x, float y, int n = 4)
    {
        // The name comes from the document, so several outlines in one test do not share one.
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = AddDefinition(new NSidedShape(name, 0));
        auto* pShape = new NSidedByFrame(pDef, RGB(1, 1, 1), 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        // The table has four corners, so n must stay within 0 to 4. With n = 2 the outline is a
        // single line, with n = 3 a triangle.
        const std::pair<int, int> corners[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
        // Vertices are relative to the translation: NewOutline(10, 20) covers 10..110 by 20..70 in
        // the frame.
        for (int i = 0; i < n; ++i)
            pShape->AddLineVertex(static_cast<float>(corners[i].first), static_cast<float>(corners[i].second), 0);
        frame->AddShape(pShape);
        // Outlines start selected, fields from NewField do not. A test that needs an unselected
        // outline has to deselect it.
        pShape->Select();
        return pShape;
    }

    // A text field with the given name, not selected: each test selects the fields it wants the
    // command to reach.
    CTextFieldByFrame* NewField(const char* name)
    {
        auto* pDef = AddDefinition(new CTextField(name, "text", nullptr, 12, 0));
        auto* pShape = new CTextFieldByFrame(pDef);
        frame->AddShape(pShape);
        return pShape;
    }

    // The drawing made a symbol; its instance takes its place, selected.
    CNonTextByFrame* NewSymbol()
    {
        // The cast gives null when the conversion yields no symbol instance, hence the ASSERT_NE
        // in the tests that go on to use the result.
        NSidedByFrame* pShape = NewOutline(10, 10);
        return dynamic_cast<CNonTextByFrame*>(qxtest::ConvertToSymbolInPlace(*doc, frame, pShape));
    }

    // Another selected instance that shares the first one's drawing, so that one command meets the
    // same drawing twice.
    CNonTextByFrame* AddInstance(CNonTextByFrame* pFirst)
    {
        CNonTextByFrame* p = qxtest::AddSymbolInstance(*doc, frame, pFirst);
        p->Select();
        return p;
    }

    // The drawing behind an instance. Outline settings made through an instance are expected here,
    // not on the instance itself.
    static ShapeByFrame* MasterOf(ShapeByFrame* pInstance) { return qxtest::SymbolMasterOf(pInstance); }

    // Every shape of the frame gets the command's call.
    void Command(const std::function<void(ShapeByFrame*)>& call)
    {
        // Must come before the walk: a No given in one command ends the asking for that command
        // only, and the next command has to be able to ask again.
        QxEditStyle().BeginCommand();
        // Selected or not, locked or not, each shape is visited. The filtering is left to the
        // called method, which is what these tests check.
        frame->VisitShapes(call);
    }

    // Borrowed from the document and set in SetUp; never deleted here.
    CKeyFrame* frame = nullptr;
};

// Three fields differ only in their state: selected, not selected, and selected but locked. A
// command must change the first definition and leave the other two as they were.
TEST_F(DefinitionSettingsTest, EachSettingReachesTheSelectedEditableDefinitionsOnly)
{
    CTextFieldByFrame* pSelected = NewField("a");
    CTextFieldByFrame* pOther = NewField("b");
    CTextFieldByFrame* pLocked = NewField("c");
    pSelected->Select();
    pLocked->Select();
    // Locked while still selected, so that the lock alone can be the reason why the setting does
    // not arrive.
    pLocked->SetLock(1);
    using Get = int (*)(const CShapeParent&);
    using Set = void (*)(ShapeByFrame*, int);
    // Pairs a command with the getter that reads its result. The lambdas capture nothing and
    // therefore convert to these plain function pointers.
    struct Case
    {
        const char* name;
        Set set;
        Get get;
    };
    // Settings that are not plain flags are shifted so that one loop over 1 and 0 serves them too:
    // blend mode is set to 4 and then 3, and its getter takes the 3 off again. "symbol bc" has
    // separate on and off calls in place of a value.
    const Case cases[] = {
        {"read only", [](ShapeByFrame* p, int v) { p->SetFieldReadOnlyIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldReadOnly(); }},
        {"selectable", [](ShapeByFrame* p, int v) { p->SetFieldXsIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldXs(); }},
        {"border", [](ShapeByFrame* p, int v) { p->SetFieldBorderIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldBorder(); }},
        {"word wrap", [](ShapeByFrame* p, int v) { p->SetWordWrapIfSelected(v); },
         [](const CShapeParent& d) { return d.GetWordWrap(); }},
        {"html", [](ShapeByFrame* p, int v) { p->SetFieldHtmlIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldHtml(); }},
        {"password", [](ShapeByFrame* p, int v) { p->SetFieldPasswordIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldPassword(); }},
        {"scroll bar", [](ShapeByFrame* p, int v) { p->SetFieldScrollBarIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldScrollBar(); }},
        {"multiline", [](ShapeByFrame* p, int v) { p->SetFieldMultilineIfSelected(v); },
         [](const CShapeParent& d) { return d.GetFieldMultiline(); }},
        {"symbol bc", [](ShapeByFrame* p, int v) { v ? p->SetSymbolBcOnIfSelected() : p->SetSymbolBcOffIfSelected(); },
         [](const CShapeParent& d) { return d.GetSymbolBc(); }},
        {"blend mode", [](ShapeByFrame* p, int v) { p->SetBlendModeIfSelected(v + 3); },
         [](const CShapeParent& d) { return d.GetBlendMode() - 3; }},
        {"hit area", [](ShapeByFrame* p, int v) { p->SetHitAreaIfSelected(v + 50); },
         [](const CShapeParent& d) { return d.GetHitArea() - 50; }},
        {"line spacing", [](ShapeByFrame* p, int v) { p->SetLineSpacingIfSelected(v + 120); },
         [](const CShapeParent& d) { return d.GetLineSpacing() - 120; }},
        {"alignment", [](ShapeByFrame* p, int v) { p->SetAlignmentIfSelected(v + 1); },
         [](const CShapeParent& d) { return d.GetAlignment() - 1; }},
        {"mask depth", [](ShapeByFrame* p, int v) { p->SetMaskDepthIfSelected(v + 2); },
         [](const CShapeParent& d) { return d.GetMaskDepth() - 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Trying both values matters: whatever an untouched definition holds, at least one of the
        // two differs from it, so a setting that leaked to it would show in that round.
        for (int value : {1, 0}) {
            // Read before the command, because the test compares with what was there and assumes
            // no default.
            const int other = c.get(*pOther->GetParentShape());
            const int locked = c.get(*pLocked->GetParentShape());
            Command([&](ShapeByFrame* p) { c.set(p, value); });
            EXPECT_EQ(c.get(*pSelected->GetParentShape()), value);
            EXPECT_EQ(c.get(*pOther->GetParentShape()), other);
            EXPECT_EQ(c.get(*pLocked->GetParentShape()), locked);
        }
    }
}

// Switching multiline on clears the password flag and keeps scroll bar, word wrap and HTML;
// switching it off clears those three and keeps the password flag.
TEST_F(DefinitionSettingsTest, MultilineSwitchesOffWhatItsOtherStateCannotHave)
{
    CTextFieldByFrame* pField = NewField("f");
    pField->Select();
    CShapeParent& d = *pField->GetParentShape();
    // Set straight on the definition through member pointers, so that all four flags stand at 1
    // together before the first switch.
    for (auto set : {&CShapeParent::SetFieldPassword, &CShapeParent::SetFieldScrollBar, &CShapeParent::SetWordWrap,
                     &CShapeParent::SetFieldHtml})
        (d.*set)(1);
    pField->SetFieldMultilineIfSelected(1);
    EXPECT_EQ(d.GetFieldPassword(), 0);
    // The sum is a short way to check three flags of 0 or 1: 3 means all are still on, and 0
    // further down means all are off.
    EXPECT_EQ(d.GetFieldScrollBar() + d.GetWordWrap() + d.GetFieldHtml(), 3);
    // The first switch cleared this flag, so it is set again to give the second switch something
    // to keep.
    d.SetFieldPassword(1);
    pField->SetFieldMultilineIfSelected(0);
    EXPECT_EQ(d.GetFieldMultiline(), 0);
    EXPECT_EQ(d.GetFieldScrollBar() + d.GetWordWrap() + d.GetFieldHtml(), 0);
    EXPECT_EQ(d.GetFieldPassword(), 1);
}

// Both outlines are selected, so only the number of vertices decides which of them closes.
TEST_F(DefinitionSettingsTest, OutlinesCloseFromThreeVerticesAndLoseTheirBorderStyle)
{
    NSidedByFrame* pTwo = NewOutline(0, 0, 2);
    NSidedByFrame* pThree = NewOutline(0, 0, 3);
    // Set before the close, so that the border style of 0 read afterwards is the work of closing.
    pThree->SetBosValue(2);
    Command([](ShapeByFrame* p) { p->CloseOutlineIfSelected(); });
    EXPECT_FALSE(pTwo->IsClosed());
    EXPECT_TRUE(pThree->IsClosed());
    EXPECT_EQ(pThree->GetBorderStyle(), 0);
    Command([](ShapeByFrame* p) { p->OpenOutlineIfSelected(); });
    EXPECT_FALSE(pThree->IsClosed());
}

// Both instances are selected and share one drawing. Closing it through an instance needs the
// user's consent, which must be asked for once per command and not once per instance.
TEST_F(DefinitionSettingsTest, InstancesCloseTheSymbolsDrawingAfterOneQuestion)
{
    CNonTextByFrame* pFirst = NewSymbol();
    ASSERT_NE(pFirst, nullptr);
    CNonTextByFrame* pSecond = AddInstance(pFirst);
    ShapeByFrame* pMaster = MasterOf(pFirst);
    // The drawing has to start open, or the check after No would prove nothing.
    ASSERT_FALSE(pMaster->IsClosed());

    // No: nothing changes, and the second instance is not asked again.
    qxtest::Messages().QueueAnswer(IDNO);
    // The answer is queued beforehand because the question comes up in the middle of this walk.
    // After No the flag bContinue is 0, and the second instance leaves without a question.
    Command([](ShapeByFrame* p) { p->CloseOutlineIfSelected(); });
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_FALSE(pMaster->IsClosed());
    EXPECT_FALSE(QxEditStyle().bContinue);

    // Yes: the drawing closes, asked once for both instances.
    qxtest::Messages().Clear();
    // The log was cleared so that the count starts from zero again; otherwise the expected 1 would
    // include the question answered with No.
    qxtest::Messages().QueueAnswer(IDYES);
    Command([](ShapeByFrame* p) { p->CloseOutlineIfSelected(); });
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_TRUE(pMaster->IsClosed());
    (void)pSecond;
}

// The outline may become a mask, an outline linked to another shape may not, and becoming a mask
// costs the shape its shadow.
TEST_F(DefinitionSettingsTest, MasksAndSmoothMotionFollowTheirKindRules)
{
    NSidedByFrame* pShape = NewOutline(0, 0);
    NSidedByFrame* pMasked = NewOutline(0, 0);
    CTextFieldByFrame* pField = NewField("f");
    pField->Select();
    pMasked->SetLinkedShape(pShape);   // lies under another shape's mask
    // Gives the shape a shadow to lose; without it the HasShadow check below would pass untested.
    pShape->SetDropShadow(1, 1, 1, 0, 0);
    Command([](ShapeByFrame* p) { p->MakeMaskIfSelected(); });
    EXPECT_TRUE(pShape->GetParentShape()->IsMask());
    EXPECT_EQ(pShape->GetParentShape()->GetMaskDepth(), 1);
    EXPECT_FALSE(pShape->GetParentShape()->HasShadow());
    EXPECT_FALSE(pMasked->GetParentShape()->IsMask());
    // The link is taken off again so that pMasked goes through the remaining commands as an
    // ordinary outline.
    pMasked->SetLinkedShape(nullptr);
    Command([](ShapeByFrame* p) { p->ClearMaskIfSelected(); });
    EXPECT_FALSE(pShape->GetParentShape()->IsMask());
    // A definition that is no mask has depth -1, not 0; making it a mask gave it depth 1.
    EXPECT_EQ(pShape->GetParentShape()->GetMaskDepth(), -1);

    // Smooth motion is a drawing's setting, not a symbol's.
    Command([](ShapeByFrame* p) { p->SmoothMotionOnIfSelected(); });
    EXPECT_TRUE(pShape->GetParentShape()->IsSmoothMotion());
    // The field is selected too, so its kind is what keeps the setting away.
    EXPECT_FALSE(pField->GetParentShape()->IsSmoothMotion());
    Command([](ShapeByFrame* p) { p->SmoothMotionOffIfSelected(); });
    EXPECT_FALSE(pShape->GetParentShape()->IsSmoothMotion());
}

// A query answers only when the shape is both selected and of the kind asked for; otherwise it
// returns null or 0.
TEST_F(DefinitionSettingsTest, QueriesAnswerForSelectedShapesOfTheirKind)
{
    auto* pField = new CTextByFrame(AddDefinition(new CShapeText("t", "ab", nullptr, 12, 0)), 0, 0, 0, 1);
    frame->AddShape(pField);
    NSidedByFrame* pShape = NewOutline(0, 0);
    pShape->Deselect();
    EXPECT_EQ(pField->GetIfSelectedText(), nullptr);
    pField->Select();
    EXPECT_EQ(pField->GetIfSelectedText(), pField);
    EXPECT_EQ(pShape->GetIfSelectedText(), nullptr);
    // This text answers to types 1 and 2 and to neither 0 nor 3. The flag is new in each round, so
    // the hit for type 2 cannot carry over into the round for type 3.
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        BOOL flag = 0;
        const BOOL bAnswer = pField->HasSelectedTextOfType(type, &flag);
        EXPECT_EQ(bAnswer, type == 1 || type == 2);
        EXPECT_EQ(flag, bAnswer);
    }
    EXPECT_FALSE(pField->HasSelectedButton());
    EXPECT_FALSE(pField->IsSelectedInGroup());
}

// The bitmap is reachable only along a chain: instance, button definition, down-state holder,
// drawing, drawing's definition. The sound hangs directly on the button definition.
TEST_F(DefinitionSettingsTest, AssetsAreFoundInTheDefinitionAndInItsStatesDrawings)
{
    auto* pButton = AddDefinition(new CShapeGroupParent("b"));
    auto* pInstance = new CShapeGroup(pButton);
    frame->AddShape(pInstance);
    // The down state's drawing alone uses the bitmap.
    NSidedByFrame* pDrawing = NewOutline(0, 0);
    // Taken out of the frame, so that the drawing belongs to the button's state only.
    frame->RemoveShape(pDrawing);
    CShapeBitmap bitmap("down.png");
    pDrawing->GetParentShape()->SetShapeBitmap(&bitmap);
    auto* pHolder = new CGlyphHolder;
    pHolder->SetShape(pDrawing);
    doc->AddGlyphHolder(pHolder);
    pButton->SetDownState(pHolder);
    CWavSound sound;
    pButton->SetOverSound(&sound);

    BOOL flag = 0;
    // The qualified name switches off virtual dispatch: the ShapeByFrame version runs even where
    // CShapeGroup has one of its own.
    EXPECT_TRUE(pInstance->ShapeByFrame::UsesBitmap(&flag, &bitmap));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(pInstance->UsesStateHolder(&flag, pHolder));
    BOOL soundFlag = 0;
    EXPECT_TRUE(pInstance->ShapeByFrame::UsesSound(&soundFlag, &sound));
    EXPECT_TRUE(soundFlag);
    // Neither a bitmap that nothing uses nor a null pointer may count as found, and both must
    // leave the flag at 0.
    CShapeBitmap unused("none.png");
    BOOL unusedFlag = 0;
    EXPECT_FALSE(pInstance->ShapeByFrame::UsesBitmap(&unusedFlag, &unused));
    EXPECT_FALSE(pInstance->ShapeByFrame::UsesBitmap(&unusedFlag, nullptr));
    EXPECT_FALSE(unusedFlag);

    // The bitmap and the sound live on the stack and go away with this function, while the
    // document with these definitions lives longer. The links have to be cut first.
    pButton->SetDownState(nullptr);
    pButton->SetOverSound(nullptr);
    pDrawing->GetParentShape()->SetShapeBitmap(nullptr);
}

// The methods widen a rectangle kept in four separate variables, so a walk over the frame yields
// the union of the shapes that each method accepts.
TEST_F(DefinitionSettingsTest, BoundsWidenByTheShapesTheyAskFor)
{
    NSidedByFrame* pSelected = NewOutline(10, 20);    // 10..110 x 20..70
    NSidedByFrame* pOther = NewOutline(200, 0);       // 200..300 x 0..50
    pOther->Deselect();
    pOther->GetParentShape()->m_bEditMark = 0;
    struct Case
    {
        const char* name;
        void (ShapeByFrame::*add)(CRect&, CPoint, float, int*, int*, int*, int*, BOOL*);
        int left, top, right, bottom;
    };
    // For "all" the two outlines give left min(10, 200) = 10, top min(20, 0) = 0, right max(110,
    // 300) = 300 and bottom max(70, 50) = 70. The other two rows take the selected outline alone.
    const Case cases[] = {
        {"selected", &ShapeByFrame::AddSelectedBounds, 10, 20, 110, 70},
        {"all", &ShapeByFrame::AddBounds, 10, 0, 300, 70},
        {"marked", &ShapeByFrame::AddBoundsIfMarked, 10, 20, 110, 70},
    };
    // Marks are wiped first, so that the following walk alone decides them: it marks the
    // definitions of selected shapes, which is why "marked" expects the same bounds as "selected".
    frame->VisitShapes([](ShapeByFrame* p) { p->GetParentShape()->m_bEditMark = 0; });
    frame->VisitShapes([](ShapeByFrame* p) { p->MarkParentForEdit(); });
    EXPECT_TRUE(pSelected->GetParentShape()->m_bEditMark);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An inside-out rectangle to start with, so that the first accepted shape replaces all
        // four edges.
        int right = -5000, left = 5000, bottom = -5000, top = 5000;
        BOOL flag = 0;
        CRect scratch;
        // The edges are passed as right, left, bottom, top, not in the order of the table's
        // columns.
        frame->VisitShapes([&](ShapeByFrame* p) { (p->*c.add)(scratch, CPoint(0, 0), 1.0f, &right, &left, &bottom, &top, &flag); });
        EXPECT_TRUE(flag);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(bottom, c.bottom);
    }
    float right = -5000, left = 5000, bottom = -5000, top = 5000;
    BOOL flag = 0;
    frame->VisitShapes([&](ShapeByFrame* p) { p->AddSelectedBoundsF(CPoint(0, 0), 1.0f, &right, &left, &bottom, &top, &flag); });
    EXPECT_FLOAT_EQ(left, 10.0f);
    EXPECT_FLOAT_EQ(right, 110.0f);
}

TEST_F(DefinitionSettingsTest, HideMarksAndAGroupsMembers)
{
    NSidedByFrame* pA = NewOutline(0, 0);
    NSidedByFrame* pB = NewOutline(0, 0);
    // The outlines leave the frame before they join the group, so the walk reaches them through
    // the group only.
    frame->RemoveShape(pA);
    frame->RemoveShape(pB);
    auto* pDef = AddDefinition(new CShapeGroupParent("G"));
    auto* pGroup = new CShapeGroup(pDef);
    pGroup->AddMember(pA);
    pGroup->AddMember(pB);
    frame->AddShape(pGroup);
    pB->Deselect();
    // With the group itself unselected, only the selection of its members can let a setting
    // through.
    pGroup->m_bSelected = 0;

    // A setting reaches the selected member only.
    Command([](ShapeByFrame* p) { p->SetBlendModeIfSelected(5); });
    EXPECT_EQ(pA->GetParentShape()->GetBlendMode(), 5);
    EXPECT_NE(pB->GetParentShape()->GetBlendMode(), 5);
    // The group still counts as selected in this sense because its member pA is.
    EXPECT_TRUE(pGroup->IsSelectedInGroup());

    // Hiding the selection hides the selected member and deselects it.
    Command([](ShapeByFrame* p) { p->ResetParentFlagAndDeselect(); });
    EXPECT_FALSE(pA->IsVisible());
    EXPECT_FALSE(pA->IsSelected());
    EXPECT_TRUE(pB->IsVisible());
    Command([](ShapeByFrame* p) { p->SetParentFlag(); });
    // Showing does not ask for a selection: pA was deselected when it was hidden and comes back
    // all the same.
    EXPECT_TRUE(pA->IsVisible());
    EXPECT_TRUE(pGroup->IsVisible());
    // Chosen by definition here, not by selection, so the unselected pB is hidden and pA stays.
    Command([&](ShapeByFrame* p) { p->ResetParentFlagIfOf(pB->GetParentShape()); });
    EXPECT_FALSE(pB->IsVisible());
    EXPECT_TRUE(pA->IsVisible());
}

TEST_F(DefinitionSettingsTest, AModifiedGlyphIsANewCurrentStateOfTheSymbolsDrawing)
{
    CNonTextByFrame* pInstance = NewSymbol();
    ASSERT_NE(pInstance, nullptr);
    CGlyphHolder* pHolder = pInstance->GetParentShape()->GetGlyphHolder();
    // Count and current shape are noted first, because the call below both adds a state and makes
    // it the current one.
    const int states = pHolder->GetStateCount();
    ShapeByFrame* pBefore = pHolder->GetCurrentShape();
    CModifiedGlyph* pState = pInstance->GetModifiedGlyph("Close");
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pHolder->GetStateCount(), states + 1);
    EXPECT_EQ(pHolder->GetCurrentState(), pState);
    EXPECT_NE(pHolder->GetCurrentShape(), pBefore);
    // A plain outline is no symbol instance, so no state can be added and the answer is null.
    NSidedByFrame* pPlain = NewOutline(0, 0);
    EXPECT_EQ(pPlain->GetModifiedGlyph("x"), nullptr);
}

} // namespace
