#include "model/TreeItem.h"

#include <gtest/gtest.h>

namespace {

// Stands for a node of a tree control; only its address is used.
HTREEITEM FakeNode(int n)
{
    return reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0x1000 + n * 16));
}

CMovieItem* FakeMovieItem()
{
    return reinterpret_cast<CMovieItem*>(static_cast<std::uintptr_t>(0x2000));
}

TEST(TreeItem, StartsUnshownUnmarkedAndUnnamed)
{
    CTreeItem item;
    EXPECT_EQ(item.GetHTreeItem(), nullptr);
    EXPECT_EQ(item.GetMovieItem(), nullptr);
    EXPECT_FALSE(item.IsMarked());
    EXPECT_TRUE(item.GetTreeName().IsEmpty());
    EXPECT_STREQ(item.GetRuntimeClass()->m_lpszClassName, "CTreeItem");
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(TreeItem, CopyGivesMarkerAndLabelButNoNode)
{
    CTreeItem source;
    source.m_bMarked = 1;
    source.SetTreeName("Scene 2");
    source.SetHTreeItem(FakeNode(1));

    CTreeItem target;
    target.SetTreeName("old");
    target.SetHTreeItem(FakeNode(2));
    target.SetMovieItem(FakeMovieItem());

    source.CopyTo(&target);
    EXPECT_TRUE(target.IsMarked());
    EXPECT_EQ(target.GetTreeName(), CString("Scene 2"));
    EXPECT_EQ(target.GetHTreeItem(), nullptr);
    EXPECT_EQ(target.GetMovieItem(), nullptr);
    // The source stays shown where it was.
    EXPECT_EQ(source.GetHTreeItem(), FakeNode(1));

    CTreeItem unmarked;
    unmarked.CopyTo(&target);
    EXPECT_FALSE(target.IsMarked());
    EXPECT_TRUE(target.GetTreeName().IsEmpty());
}

TEST(TreeItem, DefaultsAnswerNeutrally)
{
    CTreeItem item;
    CTreeItem& base = item;
    EXPECT_EQ(base.IsEditable(), 1);
    EXPECT_EQ(base.GetBonesMapping(), nullptr);
    EXPECT_EQ(base.GetStateFlag(), 0);
    EXPECT_EQ(base.GetDefinitionFlag(), 0);
    EXPECT_EQ(base.IsVisible(), 1);
    EXPECT_EQ(base.TakeChangedMark(), 0);
    EXPECT_EQ(base.IsEditBlocked(), 0);
    EXPECT_EQ(base.HasInstanceKind(), 0);
    EXPECT_EQ(base.IsFrameActionBlock(), 0);
    EXPECT_EQ(base.IsButtonActionBlock(), 0);
    EXPECT_EQ(base.IsActionText(), 0);
    EXPECT_EQ(base.MatchesText("anything"), 0);
    EXPECT_EQ(base.GetGroupDepth(), 0);

    // Naming and selection do nothing in the base: GetName leaves the
    // caller's string as it was, and SetName does not touch the label.
    base.SetTreeName("label");
    base.SetName("other");
    base.Select();
    base.Deselect();
    CString name("unchanged");
    base.GetName(name);
    EXPECT_EQ(name, CString("unchanged"));
    EXPECT_EQ(item.GetTreeName(), CString("label"));
}

// An item's number finds it while it lives and never again after; a copy,
// and an item asked for its number later, get numbers of their own, and a
// number stays what it was when asked again.
TEST(TreeItem, NumbersFindLiveItemsOnly)
{
    auto* pFirst = new CTreeItem;
    auto* pCopy = new CTreeItem(*pFirst);
    const std::uint64_t nCopy = pCopy->GetTreeId();
    const std::uint64_t nFirst = pFirst->GetTreeId();
    EXPECT_NE(nFirst, 0u);
    EXPECT_NE(nCopy, 0u);
    EXPECT_NE(nFirst, nCopy);
    EXPECT_EQ(pFirst->GetTreeId(), nFirst);
    *pCopy = *pFirst;   // values, not the number
    EXPECT_EQ(pCopy->GetTreeId(), nCopy);
    EXPECT_EQ(CTreeItem::FindByTreeId(nFirst), pFirst);
    EXPECT_EQ(CTreeItem::FindByTreeId(nCopy), pCopy);
    EXPECT_EQ(CTreeItem::FindByTreeId(0), nullptr);

    delete pFirst;
    // An item never asked for its number leaves nothing behind either.
    delete new CTreeItem;
    CTreeItem later;
    EXPECT_EQ(CTreeItem::FindByTreeId(nFirst), nullptr);
    EXPECT_EQ(CTreeItem::FindByTreeId(nCopy), pCopy);
    EXPECT_NE(later.GetTreeId(), nFirst);
    EXPECT_NE(later.GetTreeId(), nCopy);
    delete pCopy;
    EXPECT_EQ(CTreeItem::FindByTreeId(nCopy), nullptr);
}

} // namespace
