// The explorer windows and their list models: the List of Key Frames, the
// List of Scenes and Pages and the Movie Overview, opened from their menu
// entries, filled from the document, and clicked on as a user does.
#include "app/AllObjectsDlg.h"
#include "app/ListWindowDlgs.h"
#include "app/MainFrame.h"
#include "app/MovieItems.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

using qxtest::ToolWindow;
using namespace MainFrameIds;

// A click of the user on an entry's label, with the keys held.
void ClickEntry(CTreeCtrl* pTree, HTREEITEM hItem, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    qxtest::ClickTreeEntry(pTree, hItem, keys);
}

// The user opens a branch of the tree (its expand button): the entry with
// the label under the parent with the label.
void OpenBranch(CTreeCtrl* pTree, const char* parentText, const char* text)
{
    auto* pView = qobject_cast<QTreeWidget*>(pTree->GetWidget());
    ASSERT_NE(pView, nullptr);
    for (QTreeWidgetItem* pItem : pView->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive))
        if (pItem->parent() && pItem->parent()->text(0) == QString::fromUtf8(parentText)) {
            pView->expandItem(pItem);
            qxtest::PumpPostedAndDeleted();
            return;
        }
    FAIL() << "no " << text << " under " << parentText;
}

// The labels of the children of an entry, in order.
std::vector<std::string> ChildTexts(CTreeCtrl* pTree, HTREEITEM hParent)
{
    std::vector<std::string> texts;
    for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h))
        texts.emplace_back(static_cast<LPCTSTR>(pTree->GetItemText(h)));
    return texts;
}

// The first child of hParent with the label, or null.
HTREEITEM FindChild(CTreeCtrl* pTree, HTREEITEM hParent, const char* text)
{
    for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h))
        if (pTree->GetItemText(h) == text)
            return h;
    return nullptr;
}

// The entry reached from the root by the labels, one per level; null when
// there is none.
HTREEITEM Path(CTreeCtrl* pTree, std::initializer_list<const char*> labels)
{
    HTREEITEM h = pTree ? pTree->GetRootItem() : nullptr;
    for (const char* label : labels)
        h = h ? FindChild(pTree, h, label) : nullptr;
    return h;
}

class ExplorerTest : public ::testing::Test
{
protected:
    ToolWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();

    // A rectangle with the definition's name in the current key frame.
    ShapeByFrame* AddObject(const char* name, int nFrame)
    {
        auto* pDef = new NSidedShape(name, 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{0.f, 0.f}, {30.f, 0.f}, {30.f, 30.f}, {0.f, 30.f}})
            pShape->AddLineVertex(x + 40.f * nFrame, y, 0);
        doc->GetKeyFrame(nFrame)->AddShape(pShape);
        return pShape;
    }
    CExplorerListDlg* Window(CWnd* pSlot) { return dynamic_cast<CExplorerListDlg*>(pSlot); }
    CTreeCtrlAllObjects* OverviewTree()
    {
        auto* pOverview = dynamic_cast<CAllObjectsDlg*>(f->m_pAllObjectsDlg);
        return pOverview ? &pOverview->GetOverviewTree() : nullptr;
    }
    // The overview's "Main movie" branch.
    HTREEITEM MainBranch()
    {
        CTreeCtrlAllObjects* pTree = OverviewTree();
        return pTree ? pTree->GetChildItem(pTree->GetRootItem()) : nullptr;
    }
};

// --- the List of Key Frames ---------------------------------------------------

TEST_F(ExplorerTest, KeyFramesListFramesAndAFrameGroupWithItsFrames)
{
    w.MakeFrames(2);
    // A frame group "G" holding two frames, after frames 1 and 2.
    auto* pGroup = new CFrameGroup();
    pGroup->SetName("G");
    pGroup->InitHistory();
    doc->AddFrameGroup(pGroup, 2);
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    ASSERT_EQ(doc->GetKeyFrameCount(), 5);
    doc->GetKeyFrame(3)->SetGroup(pGroup);
    doc->GetKeyFrame(4)->SetGroup(pGroup);
    doc->GetScene(0)->SetFrameCount(5);

    ASSERT_TRUE(w.ChooseMenu(kListOfKeyFrames));
    CExplorerListDlg* pWindow = Window(f->m_pFramesDlg);
    ASSERT_NE(pWindow, nullptr);
    CTreeCtrlEx* pTree = pWindow->GetTree();
    HTREEITEM hRoot = pTree->GetRootItem();
    EXPECT_EQ(pTree->GetItemText(hRoot), CString("Key frames"));
    EXPECT_EQ(ChildTexts(pTree, hRoot), (std::vector<std::string>{"1", "2", "G"}));
    HTREEITEM hG = FindChild(pTree, hRoot, "G");
    EXPECT_EQ(ChildTexts(pTree, hG), (std::vector<std::string>{"3", "4"}));

    // Selecting both frames of the group in the timeline selects G in the list.
    doc->GetKeyFrame(3)->Select();
    doc->GetKeyFrame(4)->Select();
    f->RefreshKeyFrameListSelection();
    EXPECT_TRUE(pTree->IsItemSelected(hG));
}

TEST_F(ExplorerTest, KeyFramesListMakesTheClickedFrameCurrentAndMarksMovedFrames)
{
    w.MakeFrames(6);
    ASSERT_TRUE(w.ChooseMenu(kListOfKeyFrames));
    CExplorerListDlg* pWindow = Window(f->m_pFramesDlg);
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(pWindow->GetRowCount(), 6);
    EXPECT_TRUE(pWindow->IsRowMarked(0));

    // One frame clicked becomes current; a second one added with Ctrl
    // leaves the current frame as it is.
    ClickEntry(pWindow->GetTree(), pWindow->GetRowItem(3));
    EXPECT_EQ(f->m_nCurrentKeyFrame, 3);
    ClickEntry(pWindow->GetTree(), pWindow->GetRowItem(5), Qt::ControlModifier);
    EXPECT_EQ(f->m_nCurrentKeyFrame, 3);
    EXPECT_TRUE(doc->GetKeyFrame(3)->IsSelected());
    EXPECT_TRUE(doc->GetKeyFrame(5)->IsSelected());

    // A frame inserted before the fifth: the former fifth shows its new
    // place and the old one until the next full rebuild.
    doc->InsertBlankKeyFrame(3, FALSE);
    doc->GetScene(0)->SetFrameCount(7);
    f->RefreshKeyFrameViews(0);
    EXPECT_EQ(pWindow->GetRowText(5), CString("6 [5 last]"));
    f->RefreshKeyFrameViews(1);
    EXPECT_EQ(pWindow->GetRowText(5), CString("6"));
}

// --- the List of Scenes and Pages -----------------------------------------------

TEST_F(ExplorerTest, ScenesListChangesTheSceneButNotForTheRoot)
{
    w.MakeFrames(2);
    doc->GetScene(0)->SetFrameCount(1);
    auto* pSecond = new CScene("Second");
    pSecond->SetFrameCount(1);
    doc->AddScene(pSecond);
    f->SendMessage(WM_COMMAND, kListOfScenes, 0);
    qxtest::PumpPostedAndDeleted();
    CExplorerListDlg* pWindow = Window(f->m_pScenesDlg);
    ASSERT_NE(pWindow, nullptr);
    CTreeCtrlEx* pTree = pWindow->GetTree();
    EXPECT_EQ(ChildTexts(pTree, pTree->GetRootItem()),
              (std::vector<std::string>{static_cast<LPCTSTR>(doc->GetScene(0)->GetSceneName()), "Second"}));

    ClickEntry(pTree, pTree->GetRootItem());
    EXPECT_EQ(doc->GetCurrentScene(), 0);
    ClickEntry(pTree, pWindow->GetRowItem(1));
    EXPECT_EQ(doc->GetCurrentScene(), 1);
    EXPECT_EQ(f->m_nCurrentKeyFrame, 1);
    EXPECT_TRUE(pWindow->IsRowSelected(1));
}

// --- the Movie Overview ---------------------------------------------------------

TEST_F(ExplorerTest, OverviewListsFramesAndObjectsAndGoesToTheClickedObject)
{
    w.MakeFrames(2);
    AddObject("Ball", 0);
    AddObject("Box", 0);
    ShapeByFrame* pOther = AddObject("Star", 1);
    // Objects blocks open (as an author left them) are filled at once.
    doc->GetKeyFrame(1)->SetOverviewFlag(1);

    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    qxtest::PumpPostedAndDeleted();
    EXPECT_TRUE(w.MenuEntry(kMovieOverview)->isChecked());
    CTreeCtrlAllObjects* pTree = OverviewTree();
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->GetItemText(MainBranch()), CString("Main movie"));
    HTREEITEM hScene = pTree->GetChildItem(MainBranch());
    const CString scene = pTree->GetItemText(hScene);
    EXPECT_EQ(ChildTexts(pTree, hScene), (std::vector<std::string>{"Key frame 1", "Key frame 2"}));
    EXPECT_EQ(ChildTexts(pTree, Path(pTree, {"Main movie", scene, "Key frame 2", "Objects"})),
              (std::vector<std::string>{"Star"}));

    // A closed objects block is filled when it is opened: top-most first.
    ASSERT_TRUE(pTree->HasPendingFill(Path(pTree, {"Main movie", scene, "Key frame 1", "Objects"})));
    OpenBranch(pTree, "Key frame 1", "Objects");
    pTree = OverviewTree();
    HTREEITEM hObjects1 = Path(pTree, {"Main movie", scene, "Key frame 1", "Objects"});
    EXPECT_FALSE(pTree->HasPendingFill(hObjects1));
    EXPECT_EQ(ChildTexts(pTree, hObjects1), (std::vector<std::string>{"Box", "Ball"}));

    // Clicking the object of the other frame goes there and selects it.
    ClickEntry(pTree, Path(pTree, {"Main movie", scene, "Key frame 2", "Objects", "Star"}));
    EXPECT_EQ(f->m_nCurrentKeyFrame, 1);
    EXPECT_TRUE(pOther->IsSelected());

    // Clicking the root changes nothing.
    ClickEntry(OverviewTree(), OverviewTree()->GetRootItem());
    EXPECT_EQ(f->m_nCurrentKeyFrame, 1);
    EXPECT_TRUE(pOther->IsSelected());

    // The command closes the overview again.
    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pAllObjectsDlg, nullptr);
    EXPECT_FALSE(f->m_bAllObjectsDlgOpen);
}

TEST_F(ExplorerTest, OverviewFindsADeletedObjectGoneInsteadOfReadingIt)
{
    w.MakeFrames(1);
    ShapeByFrame* pShape = AddObject("Doomed", 0);
    doc->GetKeyFrame(0)->SetOverviewFlag(1);
    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    qxtest::PumpPostedAndDeleted();
    CTreeCtrlAllObjects* pTree = OverviewTree();
    ASSERT_NE(pTree, nullptr);
    const CString scene = pTree->GetItemText(pTree->GetChildItem(MainBranch()));
    HTREEITEM hEntry = Path(pTree, {"Main movie", scene, "Key frame 1", "Objects", "Doomed"});
    ASSERT_NE(hEntry, nullptr);

    // The object goes while the overview still lists it.
    ASSERT_TRUE(doc->GetKeyFrame(0)->RemoveShape(pShape));
    delete pShape;
    qxtest::Messages().Clear();
    ClickEntry(pTree, hEntry);
    ASSERT_GE(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Messages().front().text,
              CString("Bad shape pointer -- what operation occurred before select?"));
    EXPECT_EQ(doc->GetKeyFrame(0)->GetShapeCount(), 0);
}

TEST_F(ExplorerTest, OverviewKeepsOpenAndClosedObjectsBlocksAcrossRebuilds)
{
    w.MakeFrames(2);
    AddObject("A", 0);
    AddObject("B", 1);
    doc->GetKeyFrame(0)->SetOverviewFlag(1);
    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    qxtest::PumpPostedAndDeleted();
    CTreeCtrlAllObjects* pTree = OverviewTree();
    const auto objectsOf = [&](const char* frame) {
        HTREEITEM hScene = pTree->GetChildItem(MainBranch());
        return FindChild(pTree, FindChild(pTree, hScene, frame), "Objects");
    };
    // Close the first frame's objects, open the second's, and rebuild.
    pTree->Expand(objectsOf("Key frame 1"), TVE_COLLAPSE);
    pTree->Expand(objectsOf("Key frame 2"), TVE_EXPAND);
    f->RefreshMovieOverview(1);
    pTree = OverviewTree();
    EXPECT_FALSE(pTree->GetItemState(objectsOf("Key frame 1"), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(pTree->GetItemState(objectsOf("Key frame 2"), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildTexts(pTree, objectsOf("Key frame 2")), (std::vector<std::string>{"B"}));
}

TEST_F(ExplorerTest, OverviewSearchMatchesNamesInAnyCaseAndShowsLabelsWhole)
{
    w.MakeFrames(2);
    // A long name in several scripts, and a frame the author named.
    const CString longName = "Éléphant_日本語_" + CString('x', 300);
    AddObject(longName, 1);
    AddObject("Ball", 0);
    doc->GetKeyFrame(1)->SetName("Intro");
    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    qxtest::PumpPostedAndDeleted();
    CTreeCtrlAllObjects* pTree = OverviewTree();

    // An empty text marks nothing.
    pTree->MarkSearchHits("", 1, 1, 0, 1);
    for (int i = 0; i < pTree->GetItemCount(); ++i)
        EXPECT_FALSE(pTree->GetItemAt(i)->m_bHit);
    // Frame names in any letter case; an unnamed frame's number is no name.
    EXPECT_TRUE(pTree->FindHit("intro", 0, 1, 0, 1));
    EXPECT_FALSE(pTree->FindHit("Key frame 1", 0, 1, 0, 1));
    // Objects by name, also in branches not opened yet, which the search fills.
    EXPECT_TRUE(pTree->FindHit("BALL", 1, 0, 0, 1));
    EXPECT_FALSE(pTree->FindHit("BALL", 1, 0, 0, 2));
    // The long label is shown whole.
    HTREEITEM hScene = pTree->GetChildItem(MainBranch());
    HTREEITEM hObjects = FindChild(pTree, FindChild(pTree, hScene, "Intro"), "Objects");
    EXPECT_EQ(pTree->GetItemText(pTree->GetChildItem(hObjects)), longName);
}

TEST_F(ExplorerTest, OverviewFindStepsThroughTheMatchesAndSaysWhenThereIsNone)
{
    w.MakeFrames(2);
    AddObject("Ball", 0);
    AddObject("ball", 1);
    ASSERT_TRUE(w.ChooseMenu(kMovieOverview));
    auto* pOverview = dynamic_cast<CAllObjectsDlg*>(f->m_pAllObjectsDlg);
    ASSERT_NE(pOverview, nullptr);
    CTreeCtrlAllObjects& tree = pOverview->GetOverviewTree();

    // Each press of a button of the find dialog, and the match it leads to.
    struct Step
    {
        UINT nButton;
        int nOccurrence;
        bool bNotFound;
    };
    const Step steps[] = {
        {IDOK, 1, false},
        {CAllObjectsFindDlg::IDC_NEXT, 2, false},
        {CAllObjectsFindDlg::IDC_NEXT, 3, true},
        {CAllObjectsFindDlg::IDC_PREVIOUS, 2, false},
        {CAllObjectsFindDlg::IDC_PREVIOUS, 1, false},
    };
    for (const Step& step : steps) {
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetDlgItem(CAllObjectsFindDlg::IDC_TEXT)->SetWindowText("BALL");
            CWnd* pButton = d.GetDlgItem(static_cast<int>(step.nButton));
            ASSERT_TRUE(pButton->IsWindowEnabled()) << step.nButton;
            pButton->SendMessage(BM_CLICK);
        });
        qxtest::Messages().Clear();
        pOverview->GetDlgItem(CAllObjectsDlg::IDC_FIND)->SendMessage(BM_CLICK);
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(tree.m_nCurrentHit, step.nOccurrence);
        EXPECT_EQ(qxtest::Messages().Last() == "Not found", step.bNotFound) << step.nOccurrence;
        EXPECT_EQ(tree.m_strSearch.IsEmpty(), step.bNotFound);
    }
    // On the first match there is no previous one to go to.
    CDialog::SetModalDriver([&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(CAllObjectsFindDlg::IDC_PREVIOUS)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CAllObjectsFindDlg::IDC_NEXT)->IsWindowEnabled());
    });
    pOverview->GetDlgItem(CAllObjectsDlg::IDC_FIND)->SendMessage(BM_CLICK);
    EXPECT_EQ(tree.m_nCurrentHit, 1);
    CDialog::SetModalDriver(nullptr);
}

} // namespace
