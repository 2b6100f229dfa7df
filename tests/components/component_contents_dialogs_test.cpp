// The contents editors of the menu and the tree component, as their
// properties panel rows reach them (commands 6192 and 6195 to the window):
// the live lists with their add, edit, delete and move buttons, the item
// and element dialogs, the nested sub-menu dialogs, the width check on
// closing; one use of an editor is one step that Edit > Undo takes back
// whole. And File > Import..., the chooser of the kind of file.
#include "app/ImportFlvObjectDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/MenuPopup.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "components/dialogs/MenuContentsDlg.h"
#include "components/dialogs/MenuImportDlg.h"
#include "components/dialogs/TextMenuItemDlg.h"
#include "components/dialogs/TreeContentsDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/IdleUpdate.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMouseEvent>

#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using qxtest::Messages;
using qxtest::S;

namespace component_contents_dialogs_test {

using qxtest::PumpEvents;

constexpr UINT kMenuItems = 6192, kTreeItems = 6195, kFileImport = 33196, kUndo = 57643, kRedo = 57644,
               kAddButton = 33221;
using M = CMenuContentsDlg;
using T = CTreeContentsDlg;

void Click(CDialog& d, UINT nID)
{
    d.GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK);
    PumpEvents();
}
bool Enabled(CDialog& d, UINT nID)
{
    d.SendMessage(WM_KICKIDLE, 0, 0);
    return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled();
}
// Enter or Esc on the dialog, which the contents dialogs have instead of
// OK and Cancel buttons.
void Key(CDialog& d, int nKey)
{
    qxtest::PressKeyOn(d.GetWidget(), nKey);
}
void Type(CDialog& d, UINT nID, const char* text)
{
    d.GetDlgItem(static_cast<int>(nID))->SetWindowText(text);
}
// The item or element dialog answered: its fields typed (null keeps one),
// then OK or Cancel.
std::function<void(CDialog&)> Answer(const char* label, const char* value, bool bOK)
{
    return [=](CDialog& d) {
        EXPECT_NE(dynamic_cast<CTextMenuItemDlg*>(&d), nullptr);
        if (label)
            Type(d, CTextMenuItemDlg::IDC_LABEL, label);
        if (value)
            Type(d, CTextMenuItemDlg::IDC_VALUE, value);
        Click(d, bOK ? IDOK : IDCANCEL);
    };
}

// The whole tree as a text: label|id with the children in braces.
std::string Describe(const CTreeComponentTreeItem* p)
{
    std::string text = S(p->m_Label) + "|" + S(p->m_Id);
    for (int i = 0; i < p->GetChildCount(); ++i)
        text += (i ? "," : "{") + Describe(p->GetChild(i)) + (i + 1 == p->GetChildCount() ? "}" : "");
    return text;
}
std::string Describe(const CMenuPopup* p)
{
    std::string text = std::to_string(p->m_Orientation) + "/" + std::to_string(p->m_ItemWidth) + "[";
    for (int i = 0; i < p->GetCount(); ++i) {
        const CMenuItem* pItem = p->GetAt(i);
        text += (i ? "," : "") + S(pItem->m_Label) + "=" + S(pItem->m_Value);
        if (pItem->GetSubmenu())
            text += Describe(pItem->GetSubmenu());
    }
    return text + "]";
}
std::vector<std::string> Rows(CDialog& d)
{
    std::vector<std::string> rows;
    auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(static_cast<int>(M::IDC_ITEMS)));
    for (int i = 0; pList && i < pList->GetCount(); ++i) {
        CString text;
        pList->GetText(i, text);
        rows.push_back(S(text));
    }
    return rows;
}
int ListSelection(CDialog& d)
{
    return dynamic_cast<CListBox*>(d.GetDlgItem(static_cast<int>(M::IDC_ITEMS)))->GetCurSel();
}
QListWidget* ListWidget(CDialog& d)
{
    return qobject_cast<QListWidget*>(d.GetDlgItem(static_cast<int>(M::IDC_ITEMS))->GetWidget());
}
// A click on a row of the item list (the buttons follow at idle).
void SelectRow(CDialog& d, int row)
{
    ListWidget(d)->setCurrentRow(row);
    PumpEvents();
    d.SendMessage(WM_KICKIDLE, 0, 0);
}
// A double click on a row of the item list.
void DoubleClickRow(CDialog& d, int row)
{
    QListWidget* pList = ListWidget(d);
    const QPoint at = pList->visualItemRect(pList->item(row)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), pList->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pList->viewport(), &event);
    }
    PumpEvents();
}
// The row of the tree control that shows the element.
void SelectElement(T& d, const CTreeComponentTreeItem* p)
{
    d.GetTree().SelectItem(p ? p->GetHTreeItem() : nullptr);
    d.SendMessage(WM_KICKIDLE, 0, 0);
}

class ContentsDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(doc, nullptr);
        doc->m_nSwfVersion = 9;
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    template <class Kind, class ByFrame>
    Kind* PlaceSelected(Kind* pComponent)
    {
        EXPECT_TRUE(pComponent->AttachVersion9Clip(doc, FALSE));
        doc->AddShapeParent(pComponent);
        auto* pShape = new ByFrame(pComponent);
        pShape->SetWidth(150);
        pShape->SetHeight(100);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        return pComponent;
    }
    // Sends the command; each dialog that opens (nested ones too) gets the
    // next step. Answers how many opened.
    int Run(UINT nCommand, std::deque<std::function<void(CDialog&)>> steps)
    {
        int nShown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nShown;
            PumpEvents();
            ASSERT_FALSE(steps.empty()) << "dialog " << d.GetTemplateID();
            auto step = steps.front();
            steps.pop_front();
            step(d);
        });
        if (nCommand == kFileImport)
            EXPECT_TRUE(window.ChooseMenu(nCommand));
        else
            window.Frame()->SendMessage(WM_COMMAND, nCommand, 0);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(steps.empty());
        return nShown;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
};

TEST_F(ContentsDialogs, TreeContentsEditTheLiveElementsAsOneUndoStep)
{
    auto* pTree = PlaceSelected<CShapeTree, CTreeByFrame>(new CShapeTree("tree1", CShapeTree::NewRoot()));
    CTreeComponentTreeItem* pRoot = pTree->GetRootItem();
    doc->SetModifiedFlag(FALSE);
    const int undoBefore = doc->GetKeyFrame(0)->GetUndoCount();

    T* pDialog = nullptr;
    auto tree = [&](std::function<void(T&)> body) {
        return [&pDialog, body](CDialog& d) {
            pDialog = dynamic_cast<T*>(&d);
            ASSERT_NE(pDialog, nullptr);
            body(*pDialog);
        };
    };
    EXPECT_EQ(Run(kTreeItems,
                  {tree([&](T& d) {
                       // The root is selected and alone: it cannot go or move.
                       EXPECT_EQ(d.GetSelectedElement(), pRoot);
                       EXPECT_TRUE(Enabled(d, T::IDC_ADD));
                       EXPECT_TRUE(Enabled(d, T::IDC_EDIT));
                       EXPECT_FALSE(Enabled(d, T::IDC_DELETE));
                       EXPECT_FALSE(Enabled(d, T::IDC_UP));
                       EXPECT_FALSE(Enabled(d, T::IDC_DOWN));
                       // Three adds under the root, the third cancelled.
                       Click(d, T::IDC_ADD);
                       EXPECT_EQ(d.GetSelectedElement(), pRoot);
                       Click(d, T::IDC_ADD);
                       Click(d, T::IDC_ADD);
                       ASSERT_EQ(Describe(pRoot), "root label|0{a|1,b|2}");
                       // The first child: down only; the last: up only.
                       CTreeComponentTreeItem* pA = pRoot->GetChild(0);
                       SelectElement(d, pA);
                       EXPECT_TRUE(Enabled(d, T::IDC_DELETE));
                       EXPECT_FALSE(Enabled(d, T::IDC_UP));
                       EXPECT_TRUE(Enabled(d, T::IDC_DOWN));
                       Click(d, T::IDC_DOWN);
                       EXPECT_EQ(Describe(pRoot), "root label|0{b|2,a|1}");
                       SelectElement(d, pA);
                       EXPECT_TRUE(Enabled(d, T::IDC_UP));
                       EXPECT_FALSE(Enabled(d, T::IDC_DOWN));
                       // A child of a; an only child moves neither way.
                       Click(d, T::IDC_ADD);
                       SelectElement(d, pA->GetChild(0));
                       EXPECT_FALSE(Enabled(d, T::IDC_UP));
                       EXPECT_FALSE(Enabled(d, T::IDC_DOWN));
                       SelectElement(d, pRoot->GetChild(0));
                       Click(d, T::IDC_DELETE);
                       EXPECT_EQ(Describe(pRoot), "root label|0{a|1{a1|11}}");
                       // The root renamed; without a selection add says so.
                       SelectElement(d, pRoot);
                       Click(d, T::IDC_EDIT);
                       SelectElement(d, nullptr);
                       Click(d, T::IDC_ADD);
                       EXPECT_EQ(S(Messages().Last()), "First select a tree element");
                       // Deleting a takes its child along.
                       SelectElement(d, pA);
                       Click(d, T::IDC_DELETE);
                       EXPECT_EQ(Describe(pRoot), "top|it's");
                       SelectElement(d, pRoot);
                       Click(d, T::IDC_ADD);
                   }),
                   Answer("a", "1", true), Answer("b", "2", true), Answer("c", "3", false), Answer("a1", "11", true),
                   Answer("top", "it's", true), Answer("z", "9", true)}),
              7);
    const std::string edited = "top|it's{z|9}";
    EXPECT_EQ(Describe(pTree->GetRootItem()), edited);
    EXPECT_TRUE(doc->IsModified());

    // One step, which Edit > Undo takes back whole and Redo makes again.
    EXPECT_EQ(doc->GetKeyFrame(0)->GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(window.ChooseMenu(kUndo));
    EXPECT_EQ(Describe(pTree->GetRootItem()), "root label|0");
    EXPECT_TRUE(window.ChooseMenu(kRedo));
    EXPECT_EQ(Describe(pTree->GetRootItem()), edited);

    // A use that changes nothing records nothing.
    EXPECT_EQ(Run(kTreeItems, {[](CDialog&) {}}), 1);
    EXPECT_EQ(doc->GetKeyFrame(0)->GetUndoCount(), undoBefore + 1);
}

TEST_F(ContentsDialogs, MenuContentsWithNestedSubmenusAsOneUndoStep)
{
    auto* pMenu = PlaceSelected<CShapeMenu, CMenuByFrame>(new CShapeMenu("menu1", new CMainmenuPopup));
    const int undoBefore = doc->GetKeyFrame(0)->GetUndoCount();
    CPoint outer, inner;
    auto add = [](CDialog& d, UINT nEntry) {
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup([&] { Click(d, M::IDC_ADD); }, nEntry);
        EXPECT_EQ(offered.Ids(), (std::vector<UINT>{M::ID_ADD_ITEM, M::ID_ADD_SUBMENU}));
    };
    EXPECT_EQ(
        Run(kMenuItems,
            {[&](CDialog& d) {
                 CRect rc;
                 d.GetWindowRect(&rc);
                 outer = rc.TopLeft();
                 EXPECT_FALSE(Enabled(d, M::IDC_EDIT));
                 EXPECT_FALSE(Enabled(d, M::IDC_UP));
                 EXPECT_FALSE(Enabled(d, M::IDC_DOWN));
                 add(d, M::ID_ADD_ITEM);       // OK unchanged: "label"
                 add(d, M::ID_ADD_ITEM);       // cancelled: nothing
                 EXPECT_EQ(Rows(d), (std::vector<std::string>{"label"}));
                 add(d, M::ID_ADD_SUBMENU);    // Esc in the nested dialog: added all the same
                 add(d, M::ID_ADD_ITEM);
                 EXPECT_EQ(Rows(d), (std::vector<std::string>{"label", "submenu [submenu]", "Help"}));
                 EXPECT_EQ(ListSelection(d), 2);
                 EXPECT_TRUE(Enabled(d, M::IDC_UP));
                 EXPECT_FALSE(Enabled(d, M::IDC_DOWN));
                 // The sub-menu edited one level deeper: named, one item.
                 DoubleClickRow(d, 1);
                 EXPECT_EQ(Rows(d), (std::vector<std::string>{"label", "File [submenu]", "Help"}));
                 // Del on the first leaves no selection.
                 SelectRow(d, 0);
                 Click(d, M::IDC_DELETE);
                 EXPECT_EQ(ListSelection(d), -1);
                 EXPECT_FALSE(Enabled(d, M::IDC_DELETE));
                 EXPECT_FALSE(Enabled(d, M::IDC_DOWN));
                 // A width out of range keeps the dialog open on Enter and
                 // on the close box; a good one closes it.
                 Type(d, M::IDC_WIDTH, "5");
                 Key(d, Qt::Key_Return);
                 EXPECT_EQ(S(Messages().Last()), "Enter an integer between 10 and 500.");
                 d.SendMessage(WM_CLOSE);
                 EXPECT_TRUE(d.IsWindowVisible());
                 EXPECT_EQ(Messages().Count(), 2u);
                 Type(d, M::IDC_WIDTH, "150");
                 dynamic_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(M::IDC_ORIENTATION)))->SetCurSel(1);
                 d.SendMessage(WM_CLOSE);
             },
             Answer(nullptr, nullptr, true), Answer("x", "y", false),
             [&](CDialog& d) {
                 CRect rc;
                 d.GetWindowRect(&rc);
                 inner = rc.TopLeft();
                 EXPECT_EQ(d.GetTemplateID(), M::kMenuItemWithSubmenu);
                 Key(d, Qt::Key_Escape);
             },
             Answer("Help", "help.htm", true),
             [&](CDialog& d) {
                 Type(d, M::IDC_NAME, "File");
                 Type(d, M::IDC_WIDTH, "80");
                 const qxtest::OfferedPopup offered =
                     qxtest::ChooseInPopup([&] { Click(d, M::IDC_ADD); }, M::ID_ADD_ITEM);
                 EXPECT_TRUE(offered.bChosen);
                 Key(d, Qt::Key_Return);
             },
             Answer("Open", "open", true)}),
        7);
    EXPECT_EQ(inner - outer, CSize(20, 20));
    EXPECT_EQ(M::PlaceFor(2, 1000, 800) - M::PlaceFor(0, 1000, 800), CSize(40, 40));
    const std::string edited = "1/150[File=_blank0/80[Open=open],Help=help.htm]";
    EXPECT_EQ(Describe(pMenu->GetMainPopup()), edited);

    EXPECT_EQ(doc->GetKeyFrame(0)->GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(window.ChooseMenu(kUndo));
    EXPECT_EQ(Describe(pMenu->GetMainPopup()), "0/100[]");
    EXPECT_TRUE(window.ChooseMenu(kRedo));
    EXPECT_EQ(Describe(pMenu->GetMainPopup()), edited);

    // Esc leaves the width as it was; the list changes stay.
    EXPECT_EQ(Run(kMenuItems,
                  {[&](CDialog& d) {
                       Type(d, M::IDC_WIDTH, "300");
                       SelectRow(d, 1);
                       Click(d, M::IDC_UP);
                       EXPECT_EQ(ListSelection(d), 0);
                       Key(d, Qt::Key_Escape);
                   }}),
              1);
    EXPECT_EQ(Describe(pMenu->GetMainPopup()), "1/150[Help=help.htm,File=_blank0/80[Open=open]]");
}

TEST_F(ContentsDialogs, FileImportPostsTheChosenKind)
{
    // No kind chosen: OK is not offered and nothing follows; the video kind
    // offers OK, which opens the video import's dialog.
    std::vector<UINT> shown;
    EXPECT_EQ(Run(kFileImport, {[&](CDialog& d) {
                      shown.push_back(d.GetTemplateID());
                      EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
                      Click(d, IDOK);
                  }}),
              1);
    // The kinds whose import is still to come (image) are greyed and say so
    // in their tip.
    const bool kBuilt[] = {false, true, true, true, true, true};
    EXPECT_EQ(Run(kFileImport,
                  {[&](CDialog& d) {
                       for (size_t i = 0; i < std::size(CMenuImportDlg::kKindIds); ++i) {
                           auto* pKind = dynamic_cast<CButton*>(d.GetDlgItem(static_cast<int>(CMenuImportDlg::kKindIds[i])));
                           ASSERT_NE(nullptr, pKind);
                           EXPECT_EQ(kBuilt[i], pKind->IsWindowEnabled() != FALSE) << i;
                           EXPECT_EQ(kBuilt[i], pKind->GetTip().IsEmpty()) << i;
                       }
                       d.GetDlgItem(static_cast<int>(CMenuImportDlg::kKindIds[3]))->SendMessage(BM_CLICK);
                       EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
                       Click(d, IDOK);
                   },
                   [&](CDialog& d) {
                       shown.push_back(d.GetTemplateID());
                       Click(d, IDCANCEL);
                   }}),
              2);
    EXPECT_EQ(shown, (std::vector<UINT>{CMenuImportDlg::IDD, CImportFlvObjectDlg::IDD}));

    // In a button's states (Objects > Add Button) only an image could come
    // in, and images cannot be imported yet.
    ASSERT_TRUE(window.ChooseMenu(kAddButton));
    ASSERT_TRUE(window.Frame()->IsEditingButtonMovie());
    EXPECT_EQ(Run(kFileImport, {[&](CDialog& d) {
                      for (size_t i = 0; i < std::size(CMenuImportDlg::kKindIds); ++i)
                          EXPECT_FALSE(d.GetDlgItem(static_cast<int>(CMenuImportDlg::kKindIds[i]))->IsWindowEnabled())
                              << i;
                      Click(d, IDCANCEL);
                  }}),
              1);
}

} // namespace component_contents_dialogs_test
