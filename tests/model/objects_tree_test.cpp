// The objects tree: each per-frame shape of a key frame shows itself as one
// entry (its instance name, the icon of its kind, itself as the data), a
// group as an entry holding its members' entries; the canvas selection is
// shown in the tree, and a selection made in the tree is taken back into
// the shapes.
#include "app/TreeCtrlEx.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeWVByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace objects_tree_test {

using qxtest::Messages;

namespace {

// A definition and a per-frame shape whose kind answers the test chooses.
class KindParent : public qxtest::TestParent
{
public:
    using TestParent::TestParent;
    BOOL HasShapeBitmap() const override { return m_bBitmap; }
    BOOL m_bBitmap = 0;
};

class KindShape : public qxtest::TestShape
{
public:
    using TestShape::TestShape;
    // The answers are independent flags, so a test can set two at once and see which kind wins.
    BOOL IsMovieClip() const override { return m_bClip; }
    BOOL IsText() const override { return m_bText; }
    BOOL IsTextField() const override { return m_bField; }
    BOOL IsSlider() const override { return m_bSlider; }
    BOOL IsGifSprite() const override { return m_bGif; }
    BOOL m_bClip = 0, m_bText = 0, m_bField = 0, m_bSlider = 0, m_bGif = 0;
};

class ObjectsTreeTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The tree is a child window and cannot be created without a parent, so the host comes
        // first. If an assertion fails here, the test body is not run.
        ASSERT_TRUE(host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 100));
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
        // Drops whatever the set-up reported, since the tests check the exact number of messages.
        Messages().Clear();
    }

    // A drawn shape of a new definition of the current movie.
    NSidedByFrame* NewShape(const char* name)
    {
        auto* pDef = new NSidedShape(name, 1);
        // The level is taken from the current movie before the definition joins its list.
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* p = new NSidedByFrame(pDef, RGB(255, 0, 0), 1, 0, 1);
        p->AddLineVertex(0, 0, 0);
        p->AddLineVertex(10, 0, 0);
        p->AddLineVertex(0, 10, 0);
        // The shape is in no frame yet. It has to be handed to AddShape or AddGroup, which put it
        // there.
        return p;
    }
    NSidedByFrame* AddShape(const char* name)
    {
        NSidedByFrame* p = NewShape(name);
        EXPECT_TRUE(frame->AddShape(p));
        return p;
    }
    // Members must come fresh from NewShape. Only the group itself is added to the frame, so loops
    // over the frame's shapes reach the members through it.
    CShapeGroup* AddGroup(const char* name, std::initializer_list<ShapeByFrame*> members)
    {
        auto* pDef = new CShapeGroupParent(name);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pGroup = new CShapeGroup(pDef);
        for (ShapeByFrame* p : members)
            pGroup->AddMember(p);
        EXPECT_TRUE(frame->AddShape(pGroup));
        return pGroup;
    }
    // The frame's shapes in the tree, front-most first, as the objects list
    // shows them.
    void Fill()
    {
        // The frame keeps its shapes back to front, so the loop runs from the end.
        for (int i = frame->GetShapeCount() - 1; i >= 0; --i)
            frame->GetShape(i)->InsertTreeItem(&tree, TVI_ROOT);
    }
    // The tree's selection taken into every shape of the frame.
    void TakeTreeSelection()
    {
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            frame->GetShape(i)->SelectFromTree(doc.get(), &tree, frame);
    }
    // Uses the entry the shape remembered when it was inserted, so Fill must have run first.
    BOOL Selected(ShapeByFrame* p) const { return tree.IsItemSelected(p->GetHTreeItem()); }

    CWnd host;
    CTreeCtrlEx tree;
    CKeyFrame* frame = nullptr;
};

std::string S(const CString& s)
{
    // A std::string can be compared with a literal and is printed readably when a check fails.
    return std::string(s.GetString());
}

TEST_F(ObjectsTreeTest, OutlineHitsSkipUnselectedShapesWhileEditingSelectedOnly)
{
    // A right triangle: its first edge runs along y = 0 from x 0 to 10.
    NSidedByFrame* p = AddShape("a");
    // The middle of the first edge, so a miss can only come from the selection filter.
    const CPoint onEdge(5, 0);
    struct Case
    {
        bool bSelected, bSelectedOnly, bHit;
    };
    // The filter matters in one combination only: editing limited to selected shapes while this
    // one is not selected.
    for (const Case& c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, true},
                          Case{false, true, false}}) {
        c.bSelected ? p->Select() : p->Deselect();
        QxPointEdit().bSelectedShapesOnly = c.bSelectedOnly;
        EXPECT_EQ(p->HitsSegment(onEdge) != 0, c.bHit) << c.bSelected << c.bSelectedOnly;
        EXPECT_EQ(p->HitsLineSegment(onEdge) != 0, c.bHit) << c.bSelected << c.bSelectedOnly;
    }
    // The setting is global and would make later tests miss unselected shapes.
    QxPointEdit().bSelectedShapesOnly = 0;
}


} // namespace

TEST_F(ObjectsTreeTest, EntriesCarryTheIconOfTheirKind)
{
    // The rows that set two flags fix which kind is asked for first: an animated GIF that is also
    // a clip gets 5 and not the clip's 3, and a button that is also a clip gets 0. The slider has
    // no icon in the shorter list and falls back to the plain shape's 14.
    struct
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*setup)(KindParent&, KindShape&);
        int image, selected;        // the objects tree's list
        int shortImage, shortSelected;  // the shorter list of the entries under a clip
    } const cases[] = {
        {"plain shape", [](KindParent&, KindShape&) {}, 14, 14, 14, 14},
        {"bitmap fill", [](KindParent& d, KindShape&) { d.m_bBitmap = 1; }, 2, 2, 2, 2},
        {"text", [](KindParent&, KindShape& s) { s.m_bText = 1; }, 1, 1, 1, 1},
        {"text field", [](KindParent&, KindShape& s) { s.m_bField = 1; }, 6, 6, 6, 6},
        {"slider", [](KindParent&, KindShape& s) { s.m_bSlider = 1; }, 21, 21, 14, 14},
        {"animated GIF clip", [](KindParent&, KindShape& s) { s.m_bGif = s.m_bClip = 1; }, 5, 29, 5, 29},
        {"movie clip", [](KindParent&, KindShape& s) { s.m_bClip = 1; }, 3, 3, 3, 3},
        {"button that is a clip too", [](KindParent& d, KindShape& s) { d.m_bButton = s.m_bClip = 1; }, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block, so that the shape is destroyed before the definition
        // it refers to.
        KindParent def(c.name);
        {
            KindShape shape(&def);
            c.setup(def, shape);
            shape.InsertTreeItem(&tree, TVI_ROOT);
            HTREEITEM h = shape.GetHTreeItem();
            ASSERT_NE(h, nullptr);
            // Starts at -1, which no row expects, so values left unset cannot pass. Zero would
            // match the button's icon.
            int image = -1, selected = -1;
            ASSERT_TRUE(tree.GetItemImage(h, image, selected));
            EXPECT_EQ(image, c.image);
            EXPECT_EQ(selected, c.selected);
            EXPECT_EQ(S(tree.GetItemText(h)), c.name);
            EXPECT_EQ(tree.GetItemObject(h), &shape);

            // Inserted at the root as well, so the new entry is found as the next sibling of the
            // first.
            shape.InsertTreeItemUnder(&tree, TVI_ROOT, 0);
            HTREEITEM hUnder = tree.GetNextSiblingItem(h);
            ASSERT_NE(hUnder, nullptr);
            ASSERT_TRUE(tree.GetItemImage(hUnder, image, selected));
            EXPECT_EQ(image, c.shortImage);
            EXPECT_EQ(selected, c.shortSelected);
            EXPECT_EQ(shape.GetHTreeItem(), h);   // the second entry is not remembered
        }
        // Both entries still carry a pointer to the shape that has just been destroyed. They must
        // go before the next row, which also expects its own entry to be the one followed by the
        // second.
        tree.DeleteAllItems();
    }
}

TEST_F(ObjectsTreeTest, AGroupHoldsItsMembersLastFirst)
{
    // Not added to the frame themselves: the group takes them in and inserts their entries below
    // its own.
    NSidedByFrame* pA = NewShape("a");
    NSidedByFrame* pB = NewShape("b");
    CShapeGroup* pGroup = AddGroup("g", {pA, pB});
    NSidedByFrame* pTop = AddShape("top");
    Fill();

    HTREEITEM hFirst = tree.GetChildItem(TVI_ROOT);
    EXPECT_EQ(hFirst, pTop->GetHTreeItem());   // front-most first
    HTREEITEM hGroup = tree.GetNextSiblingItem(hFirst);
    ASSERT_EQ(hGroup, pGroup->GetHTreeItem());
    EXPECT_EQ(S(tree.GetItemText(hGroup)), "g");
    int image = 0, selected = 0;
    tree.GetItemImage(hGroup, image, selected);
    EXPECT_EQ(image, 34);
    EXPECT_EQ(selected, 34);
    // Members go in from the last to the first, as the frame's shapes do: with a and b in the
    // group, b is listed above a.
    EXPECT_EQ(tree.GetChildItem(hGroup), pB->GetHTreeItem());
    EXPECT_EQ(tree.GetNextSiblingItem(pB->GetHTreeItem()), pA->GetHTreeItem());
    EXPECT_EQ(tree.GetParentItem(pA->GetHTreeItem()), hGroup);
}

TEST_F(ObjectsTreeTest, TheCanvasSelectionShowsInTheTree)
{
    NSidedByFrame* pA = AddShape("a");
    NSidedByFrame* pB = AddShape("b");
    NSidedByFrame* pC = AddShape("c");
    NSidedByFrame* pD = AddShape("d");
    Fill();
    // An entry selected before: the first selected shape replaces it.
    tree.ToggleSelect(pD->GetHTreeItem(), 1, 1);
    // A's entry is selected too, so a leftover selection exists both on a shape that should keep
    // it and on one, d, that should lose it.
    tree.SetItemState(pA->GetHTreeItem(), TVIS_SELECTED, TVIS_SELECTED);
    pA->Select();
    pB->Select();
    pC->Select();
    // Carried through the whole loop. The first selected shape finds it 0, clears the old
    // selection and sets it; b and c then find it set and only add themselves. Resetting it in
    // between would leave only the last one selected.
    BOOL bFirst = 0;
    for (int i = 0; i < frame->GetShapeCount(); ++i)
        frame->GetShape(i)->SelectTreeItemAdd(&tree, &bFirst);
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(Selected(pA));
    EXPECT_TRUE(Selected(pB));
    EXPECT_TRUE(Selected(pC));
    EXPECT_FALSE(Selected(pD));
    EXPECT_EQ(tree.GetSelectedCount(), 3);

    // Deselecting an entry leaves the others.
    pB->DeselectTreeItem(&tree);
    EXPECT_FALSE(Selected(pB));
    EXPECT_EQ(tree.GetSelectedCount(), 2);

    // SelectTreeItem adds a selected shape's entry, and nothing for the others.
    EXPECT_FALSE(pD->SelectTreeItem(&tree));
    EXPECT_TRUE(pB->SelectTreeItem(&tree));
    EXPECT_EQ(tree.GetSelectedCount(), 3);
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ObjectsTreeTest, ASelectedShapeWithoutEntrySaysSoAndLeavesTheTree)
{
    NSidedByFrame* pA = AddShape("a");
    Fill();
    tree.ToggleSelect(pA->GetHTreeItem(), 1, 1);
    // Added after Fill, so the shape has no entry to select. The call reports that and returns
    // FALSE.
    NSidedByFrame* pLate = AddShape("late");   // not in the tree
    pLate->Select();
    EXPECT_FALSE(pLate->SelectTreeItem(&tree));
    ASSERT_EQ(Messages().Messages().size(), 1u);
    EXPECT_EQ(S(Messages().Messages()[0].text), "hItem is NULL(1) -- write this down");
    // The failed call leaves the earlier selection alone.
    EXPECT_TRUE(Selected(pA));
}

TEST_F(ObjectsTreeTest, TheTreeSelectionIsTakenIntoTheShapes)
{
    NSidedByFrame* pA = AddShape("a");
    NSidedByFrame* pB = AddShape("b");
    NSidedByFrame* pC = AddShape("c");
    // Selected on the canvas before the tree is filled, while its entry stays unselected. Taking
    // over the tree has to undo this.
    pC->Select();
    Fill();
    // Noted before the selection is taken over, for the comparison at the end.
    const int undoBefore = frame->GetUndoCount();

    tree.SetItemState(pA->GetHTreeItem(), TVIS_SELECTED, TVIS_SELECTED);
    tree.SetItemState(pB->GetHTreeItem(), TVIS_SELECTED, TVIS_SELECTED);
    // Cleared by hand, so that it can only be set again by taking over the selection.
    doc->m_bSelectionMade = 0;
    TakeTreeSelection();
    EXPECT_TRUE(pA->IsSelected());
    EXPECT_TRUE(pB->IsSelected());
    // c's entry is not selected: the shape and its definition lose theirs.
    pC->GetParentShape()->m_bSelectedAll = 1;
    // The first pass ran before the definition's flag was set, so this one shows that it is
    // cleared along with the shape's.
    TakeTreeSelection();
    EXPECT_FALSE(pC->IsSelected());
    EXPECT_FALSE(pC->GetParentShape()->m_bSelectedAll);
    EXPECT_TRUE(doc->m_bSelectionMade);
    // A selection is no edit: it leaves the undo history as it was.
    EXPECT_EQ(frame->GetUndoCount(), undoBefore);
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ObjectsTreeTest, AGroupEntryUnselectedDeselectsTheGroup)
{
    NSidedByFrame* pA = NewShape("a");
    NSidedByFrame* pB = NewShape("b");
    CShapeGroup* pGroup = AddGroup("g", {pA, pB});
    pGroup->Select();
    Fill();
    // One call on the group selects the entries of its members too, which are not selected one by
    // one here.
    pGroup->SelectTreeItem(&tree);
    EXPECT_TRUE(Selected(pGroup));
    EXPECT_TRUE(Selected(pA));
    EXPECT_TRUE(Selected(pB));

    // In the tree only b stays selected.
    tree.SetItemState(pGroup->GetHTreeItem(), 0, TVIS_SELECTED);
    // State 0 with the mask TVIS_SELECTED clears that one bit and leaves the entry's other states
    // alone.
    tree.SetItemState(pA->GetHTreeItem(), 0, TVIS_SELECTED);
    TakeTreeSelection();
    EXPECT_FALSE(pGroup->m_bSelected);
    EXPECT_FALSE(pA->IsSelected());
    // Each member follows its own entry, so deselecting the group does not take b along.
    EXPECT_TRUE(pB->IsSelected());
}

TEST_F(ObjectsTreeTest, AnEntryThatNamesAnotherShapeSelectsNothing)
{
    NSidedByFrame* pA = AddShape("a");
    NSidedByFrame* pB = AddShape("b");
    Fill();
    // Makes a's entry name b. The cast to CTreeItem comes first because an item's data is that
    // base pointer, whose address may differ from the shape's when there are several bases.
    tree.SetItemData(pA->GetHTreeItem(), reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(pB)));
    tree.SetItemState(pA->GetHTreeItem(), TVIS_SELECTED, TVIS_SELECTED);
    pA->SelectFromTree(doc.get(), &tree, frame);
    EXPECT_FALSE(pA->IsSelected());
    // The mismatch is reported in two messages: what went wrong, then one that names the report
    // file.
    ASSERT_EQ(Messages().Messages().size(), 2u);
    EXPECT_EQ(S(Messages().Messages()[0].text), "Bad shape pointer -- what operation occurred before select?");
    EXPECT_NE(S(Messages().Messages()[1].text).find("bugreport.txt"), std::string::npos);
}

TEST_F(ObjectsTreeTest, SelectionChangesAreNotedAndRecorded)
{
    NSidedByFrame* pA = AddShape("a");
    NSidedByFrame* pB = AddShape("b");
    // Set directly and not through Select(), so the definition's mark can only come from
    // NoteSelectionChange. With argument 0 the shape as a whole is compared: a is selected and
    // marked, b is not.
    pA->m_bSelected = 1;
    pA->NoteSelectionChange(0);
    pB->NoteSelectionChange(0);
    EXPECT_TRUE(pA->GetParentShape()->m_bSelectionChanged);
    EXPECT_FALSE(pB->GetParentShape()->m_bSelectionChanged);

    // The flagged vertex of a shape gets its identity's change mark, and
    // recording it selects the vertex.
    CVertexByFrame* pVertex = pB->GetVertex(1);
    pVertex->SetFlagged();
    // The vertex is flagged but its identity is not. That difference is what
    // NoteSelectionChange(1) finds and turns into the pending mark.
    pVertex->GetVertexParent()->m_bFlagged = 0;
    pB->NoteSelectionChange(1);
    EXPECT_TRUE(pVertex->GetVertexParent()->m_bPendingSelect);
    EXPECT_FALSE(pB->GetVertex(0)->GetVertexParent()->m_bPendingSelect);
    // Takes the flag away again, so that recording has to restore it from the pending mark alone.
    pVertex->ClearFlagged();
    EXPECT_TRUE(pB->RecordSelectionChanges(1));
    EXPECT_TRUE(pVertex->IsFlagged());
    // No vertex of a has a pending mark, so there is nothing to record at point level.
    EXPECT_FALSE(pA->RecordSelectionChanges(1));
    // Deselected by hand: the mark noted on the definition earlier is enough to select the shape
    // again.
    pA->m_bSelected = 0;
    EXPECT_TRUE(pA->RecordSelectionChanges(0));
    EXPECT_TRUE(pA->IsSelected());
}

TEST_F(ObjectsTreeTest, ToggleSelectKeepsOrDropsTheFormerCaret)
{
    HTREEITEM hA = tree.InsertItem("a", 0, 0);
    HTREEITEM hB = tree.InsertItem("b", 0, 0);
    // TVI_FIRST puts it ahead of the two already there, so the order is first, a, b.
    HTREEITEM hFirst = tree.InsertItem("first", 0, 0, TVI_ROOT, TVI_FIRST);
    EXPECT_EQ(tree.GetRootItem(), hFirst);
    EXPECT_EQ(tree.GetCount(), 3u);

    EXPECT_TRUE(tree.ToggleSelect(hA, 1, 1));
    EXPECT_TRUE(tree.ToggleSelect(hB, 1, 1));   // a stays selected
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    EXPECT_EQ(tree.GetSelectedCount(), 2);
    // With 0 as the second argument the former caret, b, loses its selection. The entry a was
    // selected but was no longer the caret, so it stays.
    EXPECT_TRUE(tree.ToggleSelect(hFirst, 0, 1));   // b is dropped
    EXPECT_FALSE(tree.IsItemSelected(hB));
    EXPECT_EQ(tree.GetFirstSelectedItem(), hFirst);
    // The walk follows the order of the tree, not the order of selecting: a was selected first but
    // comes second.
    EXPECT_EQ(tree.GetNextSelectedItem(hFirst), hA);
    EXPECT_EQ(tree.GetNextSelectedItem(hA), nullptr);

    // The caret again: kept with keepSelected, else cleared.
    EXPECT_FALSE(tree.ToggleSelect(hFirst, 1, 1));
    // The FALSE above says that nothing changed.
    EXPECT_TRUE(tree.IsItemSelected(hFirst));
    EXPECT_TRUE(tree.ToggleSelect(hFirst, 1, 0));
    EXPECT_FALSE(tree.IsItemSelected(hFirst));
    // Clearing the caret's entry leaves the tree without a caret, although a is still selected.
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);

    // Removes that last selection, which a tree without a caret still had.
    tree.ClearSelection(0);
    EXPECT_EQ(tree.GetSelectedCount(), 0);
}

}  // namespace objects_tree_test
