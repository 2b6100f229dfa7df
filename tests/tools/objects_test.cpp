// The object commands as the author reaches them through the menus and
// keys: the depth commands (one object up or down, to the front or back)
// in every key frame as one undo step and their refusals for masks and
// group members; Delete Objects and the locks across key frames; the flips
// and quarter turns; Group and Ungroup, each one undo step, and an ungroup
// the frames refuse taken back whole; Select All and Unselect All.
#include "tools/EditWindow.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace objects_test {

namespace {

using qxtest::Messages;

constexpr UINT kBringForward = 602, kSendBackward = 603, kBringToFront = 32807, kSendToBack = 32810,
               kDeleteObjects = 32796, kLockSelected = 605, kLockAll = 604, kFlipHoriz = 32811,
               kRotateLeft90 = 32813, kRotateRight90 = 32814, kGroup = 32816, kUngroup = 32817, kSelectAll = 32823,
               kUnselectAll = 32824, kEditUndo = 57643, kEditRedo = 57644, kScopeAllFrames = 557;

class ObjectsTest : public qxtest::EditWindowTest
{
protected:
    // Key frames holding the objects named by letters, bottom first; a
    // letter is one definition shared by the frames.
    void OpenFrames(const std::string& name, const std::vector<std::string>& frames)
    {
        OpenMovie(name, static_cast<int>(frames.size()));
        for (size_t f = 0; f < frames.size(); ++f) {
            CKeyFrame* pKey = Frame(static_cast<int>(f));
            while (pKey->GetShapeCount() > 0) {
                ShapeByFrame* pShape = pKey->GetShape(0);
                pKey->RemoveShape(pShape);
                delete pShape;
            }
            for (char c : frames[f])
                ASSERT_TRUE(pKey->AddShape(NewObject(c)));
        }
        m_pDoc->GetCurrentMovie()->NumberParentsByFirstUse();
        m_pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
        Messages().Clear();
    }
    // A triangle (so that flips and turns show) of the letter's definition.
    ShapeByFrame* NewObject(char c)
    {
        CShapeParent*& pDef = m_defs[c];
        if (!pDef) {
            pDef = new NSidedShape(std::string(1, c).c_str(), 1);
            m_pDoc->AddShapeParent(pDef);
        }
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        pShape->SetXTranslate(static_cast<float>(40 * (c - 'A')));
        pShape->SetYTranslate(30.0f);
        return pShape;
    }
    CShapeParent* Def(char c) { return m_defs[c]; }

    // The objects of key frame f bottom first; a group in brackets.
    std::string Order(int f) const
    {
        std::string order;
        for (int i = 0; i < Frame(f)->GetShapeCount(); ++i)
            order += Name(Frame(f)->GetShape(i));
        return order;
    }
    static std::string Name(const ShapeByFrame* pShape)
    {
        if (pShape->GetMemberCount() > 0 || DYNAMIC_DOWNCAST(CShapeGroup, const_cast<ShapeByFrame*>(pShape))) {
            std::string members;
            for (int i = 0; i < pShape->GetMemberCount(); ++i)
                members += Name(pShape->GetMember(i));
            return "[" + members + "]";
        }
        CString name;
        pShape->GetParentShape()->GetName(name);
        return name.GetString();
    }
    std::string Orders() const
    {
        std::string all;
        for (int f = 0; f < m_pDoc->GetKeyFrameCount(); ++f)
            all += (f ? " " : "") + Order(f);
        return all;
    }
    // Selects the objects of the letters in the current key frame alone.
    void Select(const std::string& letters)
    {
        CGlobalUnselectShapes unselect(m_pFrame);
        unselect.Execute();
        CKeyFrame* pKey = Frame(m_pFrame->m_nCurrentKeyFrame);
        pKey->UnselectShapes(TRUE);
        for (char c : letters) {
            CGlobalSelectShape select(m_pFrame, pKey->FindShapeByParent(Def(c)));
            select.Execute();
        }
        m_pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
    }
    void MakeMask(char c, int depth)
    {
        Def(c)->SetIsMask(1);
        Def(c)->SetMaskDepth(depth);
        for (int f = 0; f < m_pDoc->GetKeyFrameCount(); ++f)
            Frame(f)->AssignMaskLinks(m_pDoc->GetCurrentMovie(), 0, FALSE);
    }
    void Send(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    int TotalMods() const
    {
        int n = 0;
        for (int f = 0; f < m_pDoc->GetKeyFrameCount(); ++f)
            n += Frame(f)->GetModCount();
        return n;
    }

    std::map<char, CShapeParent*> m_defs;
};

TEST_F(ObjectsTest, BringForwardStepsTheSelectionUpInEveryFrameUntilItIsOnTop)
{
    // The second frame lacks B: A stays below C there while A passes B.
    OpenFrames("obj_forward", {"ABC", "AC"});
    Select("A");
    ASSERT_TRUE(IsMenuEnabled(kBringForward));
    // Bring Forward keeps point mode, Send Backward (below) ends it.
    m_pFrame->m_bPointMode = 1;
    PressKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ("BAC AC", Orders());
    EXPECT_TRUE(m_pFrame->m_bPointMode);
    EXPECT_TRUE(m_pDoc->IsModified());
    // One undo step takes it back in every frame.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ("ABC AC", Orders());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ("BAC AC", Orders());
    ASSERT_TRUE(ChooseMenu(kBringForward));
    EXPECT_EQ("BCA CA", Orders());
    // The selection is on top: nothing is left to pass.
    EXPECT_FALSE(IsMenuEnabled(kBringForward));
    EXPECT_FALSE(IsMenuEnabled(kBringToFront));
    ASSERT_TRUE(ChooseMenu(kSendBackward));
    EXPECT_EQ("BAC AC", Orders());
    EXPECT_FALSE(m_pFrame->m_bPointMode);
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(ObjectsTest, SendBackwardBringToFrontAndSendToBack)
{
    struct Case
    {
        const char* selected;
        UINT nID;
        const char* after;
    };
    const Case cases[] = {
        {"C", kSendBackward, "ACBD ACD"},  {"BC", kSendBackward, "BCAD CAD"}, {"B", kBringToFront, "ACDB ACD"},
        {"AC", kBringToFront, "BDAC DAC"}, {"C", kSendToBack, "CABD CAD"},   {"BD", kSendToBack, "BDAC DAC"},
    };
    OpenFrames("obj_extremes", {"ABCD", "ACD"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " " + std::to_string(c.nID));
        Select(c.selected);
        ASSERT_TRUE(IsMenuEnabled(c.nID));
        ASSERT_TRUE(ChooseMenu(c.nID));
        EXPECT_EQ(c.after, Orders());
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ("ABCD ACD", Orders());
    }
    // The keys reach the same commands.
    Select("B");
    PressKey(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ("ACDB ACD", Orders());
    PressKey(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ("BACD ACD", Orders());
    PressKey(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ("BACD ACD", Orders());
    // With the bottom object selected, nothing goes further down.
    EXPECT_FALSE(IsMenuEnabled(kSendBackward));
    EXPECT_FALSE(IsMenuEnabled(kSendToBack));
    EXPECT_TRUE(IsMenuEnabled(kBringToFront));
}

TEST_F(ObjectsTest, AMoveThatPutsAMaskInsideAnotherMasksDepthIsRefusedInEveryFrame)
{
    // M masks A below it; N, brought to the front of the second frame,
    // would have M within its depth of 1.
    OpenFrames("obj_mask_conflict", {"NAB", "NAM"});
    MakeMask('M', 1);
    MakeMask('N', 1);
    const int mods = TotalMods();
    Select("N");
    ASSERT_TRUE(IsMenuEnabled(kBringToFront));
    ASSERT_TRUE(ChooseMenu(kBringToFront));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("Mask would fall within masking depth of another mask so level change is cancelled"),
              Messages().Last());
    // The first frame, where the move was allowed, did not change either.
    EXPECT_EQ("NAB NAM", Orders());
    EXPECT_EQ(mods, TotalMods());
}

TEST_F(ObjectsTest, MasksAndGroupMembersStopTheDepthCommands)
{
    // M (depth 1) masks A, N (depth 1) masks nothing.
    OpenFrames("obj_mask_rules", {"NAMB"});
    MakeMask('M', 1);
    MakeMask('N', 1);
    ASSERT_TRUE(Frame(0)->FindShapeByParent(Def('A'))->HasMask());
    struct Case
    {
        const char* selected;
        bool bForward, bBackward;
    };
    // A masked object does not leave its mask; a mask does not move onto
    // another mask's range or away from what it masks.
    const Case cases[] = {{"N", false, false}, {"A", false, false}, {"M", true, false}, {"B", false, true}};
    for (const Case& c : cases) {
        Select(c.selected);
        EXPECT_EQ(c.bForward, IsMenuEnabled(kBringForward)) << c.selected;
        EXPECT_EQ(c.bBackward, IsMenuEnabled(kSendBackward)) << c.selected;
    }
    // A masked object selected: Bring to Front says it cannot.
    Select("A");
    ASSERT_TRUE(ChooseMenu(kBringToFront));
    EXPECT_EQ(CString("Not yet working for group items."), Messages().Last());
    EXPECT_EQ("NAMB", Orders());
}

TEST_F(ObjectsTest, AMemberSelectedInsideAGroupDoesNotChangeDepthAlone)
{
    OpenFrames("obj_group_item", {"ABC"});
    Select("AB");
    ASSERT_TRUE(ChooseMenu(kGroup));
    ASSERT_EQ("[AB]C", Orders());
    Frame(0)->UnselectShapes(TRUE);
    Frame(0)->GetShape(0)->GetMember(0)->Select();
    m_pFrame->UpdateSelectionState();
    Messages().Clear();
    ASSERT_TRUE(IsMenuEnabled(kBringForward));
    ASSERT_TRUE(ChooseMenu(kBringForward));
    EXPECT_EQ(CString("Not yet working for group items."), Messages().Last());
    EXPECT_EQ("[AB]C", Orders());
}

TEST_F(ObjectsTest, DeleteObjectsAcrossKeyFramesLeavesLockedObjects)
{
    OpenFrames("obj_delete", {"ABC", "ABC", "AC"});
    // Nothing selected: the command says what it needs.
    ASSERT_TRUE(IsMenuEnabled(kDeleteObjects));
    ASSERT_TRUE(ChooseMenu(kDeleteObjects));
    EXPECT_EQ(CString("First select a shape."), Messages().Last());
    EXPECT_EQ("ABC ABC AC", Orders());

    // The lock belongs to the definition: A is locked in every frame.
    Select("A");
    Send(kLockSelected);
    for (int f = 0; f < 3; ++f)
        EXPECT_TRUE(Frame(f)->FindShapeByParent(Def('A'))->IsLocked()) << f;
    EXPECT_FALSE(Frame(0)->FindShapeByParent(Def('B'))->IsLocked());

    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    Select("ABC");
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kDeleteObjects));
    EXPECT_EQ("A A A", Orders());
    // One undo brings every frame's objects back.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ("ABC ABC AC", Orders());
    // The Delete key deletes the selected objects too.
    ASSERT_TRUE(ChooseScope(MainFrameIds::kScopeThisFrame));
    Select("C");
    PressKey(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ("AB ABC AC", Orders());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ("ABC ABC AC", Orders());

    // Lock All locks every object of the frame, a second time none.
    Send(kLockAll);
    for (char c : std::string("ABC"))
        EXPECT_TRUE(Frame(0)->FindShapeByParent(Def(c))->IsLocked()) << c;
    Send(kLockAll);
    for (char c : std::string("ABC"))
        EXPECT_FALSE(Frame(0)->FindShapeByParent(Def(c))->IsLocked()) << c;
}

TEST_F(ObjectsTest, FlipsAndQuarterTurnsAreUndoableEditsOfTheSelection)
{
    OpenFrames("obj_flip", {"AB"});
    Select("A");
    const std::string before = SavedBytes();
    PressKey(Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    const std::string flipped = SavedBytes();
    EXPECT_NE(before, flipped);
    EXPECT_EQ(CString("Flip"), Frame(0)->GetCurrentMod()->m_strLabel);
    EXPECT_EQ(int(kFlipHoriz), m_pFrame->m_nCurrentTool);
    // The box stays where it was; a second flip gives the first shape back.
    EXPECT_EQ(CRect(0, 30, 30, 50), SelectionBox(0));
    ASSERT_TRUE(ChooseMenu(kFlipHoriz));
    EXPECT_EQ(before, SavedBytes());
    PressKey(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_NE(before, SavedBytes());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(before, SavedBytes());

    // A quarter turn makes the 30 x 20 box 20 x 30; back again it is the same.
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    EXPECT_EQ(20, SelectionBox(0).Width());
    EXPECT_EQ(30, SelectionBox(0).Height());
    EXPECT_EQ(CString("Rotate"), Frame(0)->GetCurrentMod()->m_strLabel);
    ASSERT_TRUE(ChooseMenu(kRotateLeft90));
    EXPECT_EQ(30, SelectionBox(0).Width());
    EXPECT_EQ(20, SelectionBox(0).Height());
}

TEST_F(ObjectsTest, GroupGathersTheSelectionIntoOneGroupPerFrameAsOneUndoStep)
{
    // B and D selected with C between them; the third frame holds neither.
    OpenFrames("obj_group", {"ABCDE", "ABD", "CE"});
    Select("BD");
    ASSERT_TRUE(IsMenuEnabled(kGroup));
    PressKey(Qt::Key_G, Qt::ControlModifier);
    // C goes below the group; the members keep their order.
    EXPECT_EQ("AC[BD]E A[BD] CE", Orders());
    CShapeGroup* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, Frame(0)->GetShape(2));
    ASSERT_NE(nullptr, pGroup);
    CShapeParent* pGroupDef = pGroup->GetParentShape();
    EXPECT_TRUE(pGroup->IsSelected());
    EXPECT_FALSE(Frame(1)->GetShape(1)->IsSelected());
    EXPECT_EQ(pGroupDef, Def('B')->m_pGroupParent);
    EXPECT_EQ(pGroupDef, Frame(1)->GetShape(1)->GetParentShape());
    // The levels follow the new order: the group just above D, E above it.
    EXPECT_GT(pGroupDef->GetLevel(), Def('D')->GetLevel());
    EXPECT_GT(Def('E')->GetLevel(), pGroupDef->GetLevel());
    EXPECT_TRUE(IsMenuEnabled(kUngroup));
    EXPECT_FALSE(IsMenuEnabled(kGroup));

    // One undo takes both the gathering and the grouping back everywhere.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ("ABCDE ABD CE", Orders());
    EXPECT_EQ(nullptr, Def('B')->m_pGroupParent);
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ("AC[BD]E A[BD] CE", Orders());
    EXPECT_EQ(pGroupDef, Def('D')->m_pGroupParent);

    // Ungroup puts the members back at the group's place in every frame.
    PressKey(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ("ACBDE ABD CE", Orders());
    EXPECT_EQ(nullptr, Def('B')->m_pGroupParent);
    EXPECT_EQ(CString("Ungroup Objects"), Frame(1)->GetCurrentMod()->m_strLabel);
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ("AC[BD]E A[BD] CE", Orders());
    EXPECT_EQ(pGroupDef, Def('B')->m_pGroupParent);
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(ObjectsTest, UngroupDissolvesTheGroupInEveryKeyFrameWithAVersionInEach)
{
    // The group stands at another place in the third of three key frames.
    OpenFrames("obj_ungroup_three", {"ABCD", "CABD", "DABC"});
    Select("AB");
    ASSERT_TRUE(ChooseMenu(kGroup));
    ASSERT_EQ("CD[AB] CD[AB] D[AB]C", Orders());
    const int mods = TotalMods();
    ASSERT_TRUE(ChooseMenu(kUngroup));
    EXPECT_EQ("CDAB CDAB DABC", Orders());
    EXPECT_EQ(mods + 3, TotalMods());
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(CString("Ungroup Objects"), Frame(f)->GetCurrentMod()->m_strLabel) << f;
    EXPECT_EQ(nullptr, Def('A')->m_pGroupParent);
}

TEST_F(ObjectsTest, AnUngroupAFrameRefusesIsTakenBackInEveryFrame)
{
    OpenFrames("obj_ungroup_refused", {"AB", "AB"});
    Select("AB");
    ASSERT_TRUE(ChooseMenu(kGroup));
    ASSERT_EQ("[AB] [AB]", Orders());
    // The second frame also holds A on its own: A cannot leave the group there.
    // (The frame itself refuses a second A, so it replaces a stand-in.)
    ASSERT_TRUE(Frame(1)->AddShape(NewObject('Z')));
    ShapeByFrame* pStandIn = Frame(1)->GetShape(1);
    Frame(1)->SetShapeAt(NewObject('A'), 1);
    delete pStandIn;
    ASSERT_EQ("[AB] [AB]A", Orders());
    const int mods = TotalMods();
    ASSERT_TRUE(ChooseMenu(kUngroup));
    EXPECT_EQ("[AB] [AB]A", Orders());
    EXPECT_EQ(mods, TotalMods());
    EXPECT_NE(nullptr, Def('B')->m_pGroupParent);
    EXPECT_EQ(CString("Cannot add this shape -- parent is not unique"), Messages().Last());
    // The undo history before the ungroup is intact: undo takes back the group.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ("AB AB", Orders());
}

TEST_F(ObjectsTest, SelectAllAndUnselectAll)
{
    OpenFrames("obj_select_all", {"ABC", "", "AB"});
    EXPECT_FALSE(IsMenuEnabled(kUnselectAll));
    // From point editing in another scope, Select All selects objects of
    // this frame.
    m_pFrame->m_nEditMode = 1;
    m_pFrame->m_bPointMode = 1;
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Frame(0)->GetShape(i)->IsSelected()) << i;
    EXPECT_FALSE(Frame(2)->GetShape(0)->IsSelected());
    EXPECT_EQ(0, m_pFrame->m_nSelectionScope);
    EXPECT_EQ(0, m_pFrame->m_nEditMode);
    EXPECT_FALSE(m_pFrame->m_bPointMode);
    EXPECT_TRUE(m_pFrame->m_bObjectsSelected);
    EXPECT_TRUE(IsMenuEnabled(kGroup));
    PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Frame(0)->GetShape(i)->IsSelected()) << i;
    EXPECT_FALSE(m_pFrame->m_bObjectsSelected);
    EXPECT_FALSE(IsMenuEnabled(kUnselectAll));
    // An empty frame has nothing to select.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    qxtest::PumpEvents();
    EXPECT_FALSE(IsMenuEnabled(kSelectAll));
}

// The new order of a frame has no fixed size: a frame of more than 4,096
// objects changes depth like any other.
TEST_F(ObjectsTest, AFrameOfManyObjectsChangesDepth)
{
    OpenFrames("obj_many", {"AB"});
    CKeyFrame* pKey = Frame(0);
    constexpr int kExtra = 4100;
    for (int i = 0; i < kExtra; ++i) {
        auto* pDef = new NSidedShape("x", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        pShape->AddLineVertex(0, 0, 0);
        pShape->AddLineVertex(1, 0, 0);
        pShape->AddLineVertex(0, 1, 0);
        ASSERT_TRUE(pKey->InsertShape(pShape, 1));
    }
    Select("A");
    ASSERT_TRUE(ChooseMenu(kBringToFront));
    ASSERT_EQ(kExtra + 2, pKey->GetShapeCount());
    EXPECT_EQ(Def('A'), pKey->GetShape(kExtra + 1)->GetParentShape());
    EXPECT_EQ(Def('B'), pKey->GetShape(kExtra)->GetParentShape());
}

// The records of the given definitions as the project file writes them
// (levels and rotation centres among them), after the key frames' records.
class DefinitionRecordsTest : public ObjectsTest
{
protected:
    std::vector<CShapeParent*> Definitions() const
    {
        std::vector<CShapeParent*> defs;
        CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
        for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
            defs.push_back(pMovie->GetShapeParent(i));
        return defs;
    }
    std::string Records(const std::vector<CShapeParent*>& defs)
    {
        std::ostringstream text;
        ZivOutStream out(text, *m_pDoc);
        for (CShapeParent* pDef : defs)
            EXPECT_TRUE(pDef->SaveParent(out, m_pDoc, 1));
        return SavedBytes() + text.str();
    }
};

// A quarter turn puts the rotation centre of each turned object (and of its
// definition) on the turn's pivot, the middle of the selection; undo puts
// back the centre that was stored before, redo the pivot again.
TEST_F(DefinitionRecordsTest, AQuarterTurnMovesTheRotationCentreToItsPivotAndUndoRestoresIt)
{
    struct Case
    {
        UINT nID;
        UINT nScope;
    };
    const Case cases[] = {{kRotateRight90, MainFrameIds::kScopeThisFrame},
                          {kRotateLeft90, MainFrameIds::kScopeThisFrame},
                          {kRotateRight90, kScopeAllFrames}};
    OpenFrames("obj_turn_centre", {"AB", "AB"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nID) + " " + std::to_string(c.nScope));
        ASSERT_TRUE(ChooseScope(c.nScope));
        Select("A");
        // A centre stored by an earlier rotation.
        Frame(0)->SetTransformCentre(3.0f, 4.0f);
        ASSERT_EQ(3.0f, Def('A')->m_fRx);
        const std::vector<CShapeParent*> defs = Definitions();
        const std::string before = Records(defs);
        const CRect box = SelectionBox(0);
        if (c.nScope == kScopeAllFrames)
            Messages().QueueAnswer(IDYES);
        ASSERT_TRUE(ChooseMenu(c.nID));
        EXPECT_FLOAT_EQ((box.left + box.right) / 2.0f, Def('A')->m_fRx);
        EXPECT_FLOAT_EQ((box.top + box.bottom) / 2.0f, Def('A')->m_fRy);
        EXPECT_FLOAT_EQ(Def('A')->m_fRx, Frame(0)->FindShapeByParent(Def('A'))->GetRotationCentreX());
        EXPECT_EQ(-1.0f, Def('B')->m_fRx);
        const std::string turned = Records(defs);
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(before, Records(defs));
        EXPECT_EQ(3.0f, Def('A')->m_fRx);
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(turned, Records(defs));
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(before, Records(defs));
    }
}

// Depth changes and Group renumber the levels of the movie's definitions;
// one undo gives back the records of the frames and of every definition
// that was there, redo the changed ones.
TEST_F(DefinitionRecordsTest, UndoOfADepthChangeOrAGroupRestoresEveryDefinitionsLevel)
{
    struct Case
    {
        const char* selected;
        UINT nID;
        const char* after;
    };
    const Case cases[] = {
        {"B", kBringForward, "ACBD ACD E"}, {"C", kSendBackward, "ACBD ACD E"}, {"A", kBringToFront, "BCDA CDA E"},
        {"D", kSendToBack, "DABC DAC E"},   {"BD", kGroup, "AC[BD] AC[D] E"},
    };
    OpenFrames("obj_depth_records", {"ABCD", "ACD", "E"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " " + std::to_string(c.nID));
        Select(c.selected);
        const std::vector<CShapeParent*> defs = Definitions();
        const std::string before = Records(defs);
        const std::vector<int> levels = [&] {
            std::vector<int> v;
            for (CShapeParent* pDef : defs)
                v.push_back(pDef->GetLevel());
            return v;
        }();
        ASSERT_TRUE(IsMenuEnabled(c.nID));
        ASSERT_TRUE(ChooseMenu(c.nID));
        ASSERT_EQ(c.after, Orders());
        const std::string changed = Records(defs);
        ASSERT_NE(before, changed);
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ("ABCD ACD E", Orders());
        EXPECT_EQ(before, Records(defs));
        for (size_t i = 0; i < defs.size(); ++i)
            EXPECT_EQ(levels[i], defs[i]->GetLevel()) << i;
        ASSERT_TRUE(ChooseMenu(kEditRedo));
        EXPECT_EQ(changed, Records(defs));
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(before, Records(defs));
        EXPECT_EQ(0u, Messages().Count());
    }
}

} // namespace

}  // namespace objects_test
