// The Shapes panel and its multi-select tree as the user meets them: the
// panel opened with F9 lists the current key frame's objects front-most
// first and follows the canvas selection both ways; clicks with Shift and
// Ctrl, Shift+arrows, presses that turn into drags; renaming in place with
// the instance-name checks; the buttons beside the tree; the collapse to
// the title bar and back; labels of any length and text shown whole.
#include "app/SymbolTimelineFixture.h"

#include "app/ShapesDlg.h"
#include "app/TitleBarDlg.h"
#include "app/TopToolBar.h"
#include "model/Scene.h"
#include "platform/IdleUpdate.h"
#include "model/ShapeParent.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

namespace {

using qxtest::PumpEvents;

constexpr UINT kAddClip = 33082, kExitClip = 703;

class ShapesPanel : public qxtest::SymbolTimelineTest
{
protected:
    CKeyFrame* Current() const { return doc->GetKeyFrame(f->m_nCurrentKeyFrame); }
    // Objects named S1.. in the current key frame, none selected.
    std::vector<ShapeByFrame*> AddObjects(int nCount)
    {
        std::vector<ShapeByFrame*> shapes;
        for (int i = 0; i < nCount; ++i) {
            ShapeByFrame* pShape = AddRectangle(f->m_nCurrentKeyFrame, 10.0f + 50 * i, 10.0f);
            pShape->SetName(CString("S") + std::to_string(i + 1).c_str());
            pShape->Deselect();
            shapes.push_back(pShape);
        }
        f->UpdateSelectionState();
        return shapes;
    }
    CShapesDlg* Open()
    {
        if (!f->m_bShapesDlgOpen)
            w.PressKey(Qt::Key_F9);
        qxtest::PumpPostedAndDeleted();
        return dynamic_cast<CShapesDlg*>(f->m_pShapesDlg);
    }
    CShapeTreeCtrl* Tree() { return Open()->GetTree(); }
    QTreeWidget* View() { return qobject_cast<QTreeWidget*>(Tree()->GetWidget()); }

    void Mouse(QEvent::Type type, HTREEITEM hItem, Qt::KeyboardModifiers keys, QPoint shift = QPoint())
    {
        CRect rc;
        ASSERT_TRUE(Tree()->GetItemRect(hItem, &rc, TRUE));
        const QPoint at = QPoint(rc.CenterPoint().x, rc.CenterPoint().y) + shift;
        QWidget* pViewport = View()->viewport();
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(pViewport->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, keys);
        QCoreApplication::sendEvent(pViewport, &e);
    }
    void ClickRow(int nRow, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const HTREEITEM h = Open()->GetRowItem(nRow);
        Mouse(QEvent::MouseButtonPress, h, keys);
        Mouse(QEvent::MouseButtonRelease, h, keys);
        qxtest::PumpPostedAndDeleted();
    }
    void Key(int nKey, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, nKey, keys);
        QCoreApplication::sendEvent(View(), &e);
    }
    // The selected rows, as indexes.
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int i = 0; i < Open()->GetRowCount(); ++i)
            if (Open()->IsRowSelected(i))
                rows.push_back(i);
        return rows;
    }
    std::vector<int> SelectedOnCanvas(const std::vector<ShapeByFrame*>& shapes)
    {
        std::vector<int> rows;
        // Rows list the front-most first.
        for (int i = static_cast<int>(shapes.size()) - 1; i >= 0; --i)
            if (shapes[static_cast<size_t>(i)]->IsSelected())
                rows.push_back(static_cast<int>(shapes.size()) - 1 - i);
        return rows;
    }
    void PressPanelButton(UINT nID)
    {
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Open()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        auto* pButton = qobject_cast<QAbstractButton*>(Open()->GetButton(nID)->GetWidget());
        ASSERT_NE(pButton, nullptr);
        ASSERT_TRUE(pButton->isEnabled()) << nID;
        pButton->click();
        qxtest::PumpPostedAndDeleted();
    }
    // Types a new label for the row's item and presses Enter.
    void Rename(HTREEITEM hItem, const QString& text)
    {
        ASSERT_TRUE(Tree()->EditLabel(hItem));
        auto* pEdit = View()->findChild<QLineEdit*>();
        ASSERT_NE(pEdit, nullptr);
        pEdit->setText(text);
        Tree()->EndEditLabelNow(FALSE);
        qxtest::PumpPostedAndDeleted();
    }
};

TEST_F(ShapesPanel, ListsTheFramesObjectsAndSelectsBothWays)
{
    const auto shapes = AddObjects(3);
    CShapesDlg* pPanel = Open();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_TRUE(pPanel->IsWindowVisible());
    CString caption;
    pPanel->GetWindowText(caption);
    EXPECT_STREQ("Objects", caption);
    EXPECT_STREQ("Objects", Tree()->GetItemText(Tree()->GetRootItem()));
    ASSERT_EQ(3, pPanel->GetRowCount());
    // Front-most first, each row standing for its object.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(static_cast<CTreeItem*>(shapes[static_cast<size_t>(2 - row)]),
                  Tree()->GetItemObject(pPanel->GetRowItem(row)));
    EXPECT_STREQ("S3", pPanel->GetRowText(0));

    // Tree to canvas: a click, Ctrl+click to add and take away, Shift+click for a run.
    const struct
    {
        int nRow;
        Qt::KeyboardModifiers keys;
        std::vector<int> selected;
    } clicks[] = {
        {1, Qt::NoModifier, {1}},
        {2, Qt::ControlModifier, {1, 2}},
        {1, Qt::ControlModifier, {2}},
        {0, Qt::ShiftModifier, {0, 1}},   // from the anchor, the last plain click
        {0, Qt::NoModifier, {0}},
    };
    for (const auto& c : clicks) {
        ClickRow(c.nRow, c.keys);
        EXPECT_EQ(c.selected, SelectedRows()) << "row " << c.nRow;
        EXPECT_EQ(c.selected, SelectedOnCanvas(shapes)) << "row " << c.nRow;
    }

    // Canvas to tree: a selection made elsewhere shows in the panel.
    f->GetDocument()->ResetFrames();
    shapes[0]->Select();
    f->RefreshListSelections(0);
    EXPECT_EQ(std::vector<int>{2}, SelectedRows());

    // Another key frame lists its own objects.
    w.Doc()->AppendNewKeyFrame();
    w.Doc()->GetScene(0)->SetFrameCount(2);
    f->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(0, pPanel->GetRowCount());
}

TEST_F(ShapesPanel, PressOnASelectedRowKeepsTheSelectionWhenDragged)
{
    const auto shapes = AddObjects(3);
    Open();
    ClickRow(0);
    ClickRow(2, Qt::ShiftModifier);
    ASSERT_EQ((std::vector<int>{0, 1, 2}), SelectedRows());
    // Press on a selected row, move past the drag distance, release: all stay.
    const HTREEITEM h = Open()->GetRowItem(1);
    Mouse(QEvent::MouseButtonPress, h, Qt::NoModifier);
    Mouse(QEvent::MouseMove, h, Qt::NoModifier, QPoint(0, 12));
    Mouse(QEvent::MouseButtonRelease, h, Qt::NoModifier, QPoint(0, 12));
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ((std::vector<int>{0, 1, 2}), SelectedRows());
    // Press and release without moving: that row alone.
    ClickRow(1);
    EXPECT_EQ(std::vector<int>{1}, SelectedRows());
    EXPECT_EQ(std::vector<int>{1}, SelectedOnCanvas(shapes));
}

TEST_F(ShapesPanel, RenamingChecksInstanceNames)
{
    // Two clips (instance names mc1, mc2) and a plain shape.
    for (int i = 0; i < 2; ++i) {
        Choose(kAddClip);
        PressBarButton(f->m_pSpriteBar, kExitClip);
    }
    ASSERT_EQ(doc->GetCurrentMovie(), doc->GetMainMovie());
    AddObjects(1);
    CShapesDlg* pPanel = Open();
    ASSERT_EQ(3, pPanel->GetRowCount());
    // Rows by their object: the shape, then the clips.
    const auto row = [&](int n) { return pPanel->GetRowItem(n); };
    ASSERT_STREQ("S1", pPanel->GetRowText(0));
    ASSERT_TRUE(Tree()->GetItemObject(row(1))->HasInstanceName());
    const CString clipName = pPanel->GetRowText(1);
    const CString otherClip = pPanel->GetRowText(2);
    ASSERT_NE(clipName, otherClip);

    const struct
    {
        int nRow;
        const char* pszTyped;
        const char* pszMessage;   // null: no message
        const char* pszLabel;     // the label afterwards
    } cases[] = {
        {1, "1abc", "Name must contain no spaces and begin with a character (a-z or A-Z).", clipName},
        {1, "my clip", "Name must contain no spaces and begin with a character (a-z or A-Z).", clipName},
        {1, otherClip, "Name is already in use.", clipName},
        {1, "", nullptr, clipName},
        {1, "hero", nullptr, "hero"},
        {1, "\xC3\xA9toile", nullptr, "\xC3\xA9toile"},   // a letter beyond ASCII first
        {0, "1abc", nullptr, "1abc"},                         // a plain shape has no instance name
    };
    for (const auto& c : cases) {
        qxtest::Messages().Clear();
        Rename(row(c.nRow), QString::fromUtf8(c.pszTyped));
        if (c.pszMessage)
            EXPECT_STREQ(c.pszMessage, qxtest::Messages().Last()) << c.pszTyped;
        else
            EXPECT_EQ(0u, qxtest::Messages().Count()) << c.pszTyped;
        ASSERT_EQ(3, pPanel->GetRowCount());
        EXPECT_STREQ(c.pszLabel, pPanel->GetRowText(c.nRow)) << c.pszTyped;
        CString objectName;
        Tree()->GetItemObject(row(c.nRow))->GetObjectName(objectName);
        EXPECT_STREQ(c.pszLabel, objectName) << c.pszTyped;
    }
    const HTREEITEM hShape = row(0);
    // The root's label cannot be edited, and a label takes at most 30 characters.
    EXPECT_FALSE(Tree()->EditLabel(Tree()->GetRootItem()));
    ASSERT_TRUE(Tree()->EditLabel(hShape));
    auto* pEdit = View()->findChild<QLineEdit*>();
    ASSERT_NE(pEdit, nullptr);
    pEdit->clear();
    for (int i = 0; i < 40; ++i) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
        QCoreApplication::sendEvent(pEdit, &e);
    }
    EXPECT_EQ(30, pEdit->text().size());
    Tree()->EndEditLabelNow(TRUE);
    qxtest::PumpPostedAndDeleted();
    EXPECT_STREQ("1abc", Tree()->GetItemText(hShape));
    // Keys typed in the label editor reach no main-window key: neither the
    // arrows that reorder nor Delete.
    ASSERT_TRUE(Tree()->EditLabel(hShape));
    pEdit = View()->findChild<QLineEdit*>();
    ASSERT_NE(pEdit, nullptr);
    const int nObjects = Current()->GetShapeCount();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        for (int nKey : {Qt::Key_Up, Qt::Key_Delete}) {
            QKeyEvent e(type, nKey, Qt::NoModifier);
            QCoreApplication::sendEvent(pEdit, &e);
        }
    qxtest::PumpPostedAndDeleted();
    Tree()->EndEditLabelNow(TRUE);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(nObjects, Current()->GetShapeCount());
    EXPECT_STREQ("1abc", pPanel->GetRowText(0));
}

TEST_F(ShapesPanel, ButtonsReorderDeleteLockAndPaste)
{
    const auto shapes = AddObjects(3);
    CShapesDlg* pPanel = Open();
    ClickRow(2);   // S1, the back-most
    PressPanelButton(CShapesDlg::IDC_UP);
    EXPECT_STREQ("S1", pPanel->GetRowText(1));
    PressPanelButton(CShapesDlg::IDC_DOWN);
    EXPECT_STREQ("S1", pPanel->GetRowText(2));

    // Lock: the object is locked and its row shows it.
    ClickRow(0);
    PressPanelButton(CShapesDlg::IDC_LOCK);
    CKeyFrame* pFrame = Current();
    EXPECT_TRUE(pFrame->GetShape(2)->IsLocked());
    EXPECT_TRUE(Tree()->GetItemObject(pPanel->GetRowItem(0))->HasStatus1());
    PressPanelButton(CShapesDlg::IDC_LOCK_ALL);
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        EXPECT_EQ(pFrame->GetShape(0)->IsLocked(), pFrame->GetShape(i)->IsLocked());

    // Copy, paste, cut and delete, each through its button.
    PressPanelButton(CShapesDlg::IDC_LOCK_ALL);
    if (pFrame->GetShape(0)->IsLocked())
        PressPanelButton(CShapesDlg::IDC_LOCK_ALL);
    ClickRow(1);
    PressPanelButton(CShapesDlg::IDC_COPY);
    PressPanelButton(CShapesDlg::IDC_PASTE);
    EXPECT_EQ(4, pPanel->GetRowCount());
    ClickRow(0);
    PressPanelButton(CShapesDlg::IDC_CUT);
    EXPECT_EQ(3, pPanel->GetRowCount());
    ClickRow(0);
    PressPanelButton(CShapesDlg::IDC_DELETE);
    EXPECT_EQ(2, pPanel->GetRowCount());
    EXPECT_EQ(2, Current()->GetShapeCount());
}

TEST_F(ShapesPanel, CollapsesToItsTitleBarAndBack)
{
    AddObjects(1);
    CShapesDlg* pPanel = Open();
    auto* pTitle = dynamic_cast<CShapesTitleDlg*>(f->m_pShapesTitle);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_FALSE(pTitle->IsWindowVisible());
    pPanel->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect rcPanel;
    pPanel->GetWindowRect(&rcPanel);

    auto click = [](CWnd* pButton) {
        qobject_cast<QAbstractButton*>(pButton->GetWidget())->click();
        qxtest::PumpPostedAndDeleted();
    };
    click(pPanel->GetButton(CShapesDlg::IDC_COLLAPSE));
    EXPECT_FALSE(pPanel->IsWindowVisible());
    EXPECT_TRUE(pTitle->IsWindowVisible());
    CRect rcTitle;
    pTitle->GetWindowRect(&rcTitle);
    EXPECT_EQ(rcPanel.right, rcTitle.right);
    EXPECT_EQ(rcPanel.top, rcTitle.top);
    CString caption;
    pTitle->GetWindowText(caption);
    EXPECT_STREQ("Objects", caption);

    // Expanded where the title bar stands: right edges aligned, size kept.
    pTitle->SetWindowPos(nullptr, 500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pTitle->GetWindowRect(&rcTitle);
    click(pTitle->GetExpandButton());
    EXPECT_TRUE(pPanel->IsWindowVisible());
    EXPECT_FALSE(pTitle->IsWindowVisible());
    CRect rcNow;
    pPanel->GetWindowRect(&rcNow);
    EXPECT_EQ(rcTitle.right, rcNow.right);
    EXPECT_EQ(rcTitle.top, rcNow.top);
    EXPECT_EQ(rcPanel.Width(), rcNow.Width());

    // The title bar's close box closes the panel and the title bar.
    click(pPanel->GetButton(CShapesDlg::IDC_COLLAPSE));
    pTitle->GetWidget()->close();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(nullptr, f->m_pShapesDlg);
    EXPECT_EQ(nullptr, f->m_pShapesTitle);
    EXPECT_FALSE(f->m_bShapesDlgOpen);

    // Reopened with F9 where it was last.
    CShapesDlg* pAgain = Open();
    ASSERT_NE(pAgain, nullptr);
    pAgain->GetWindowRect(&rcNow);
    EXPECT_EQ(rcTitle.right, rcNow.right);
    EXPECT_EQ(rcTitle.top, rcNow.top);
}

TEST_F(ShapesPanel, ARowAndItsPicturesFitThePanelAsOpened)
{
    // A locked object selected on the canvas: its marker and its lock icon
    // follow the label, and the panel shows them without scrolling sideways.
    const auto shapes = AddObjects(1);
    shapes[0]->SetLock(TRUE);
    shapes[0]->Select();
    f->UpdateSelectionState();
    f->RefreshObjectList(0);
    CShapesDlg* pPanel = Open();
    qxtest::PumpPostedAndDeleted();
    ASSERT_EQ(1, pPanel->GetRowCount());
    CRect rc;
    ASSERT_TRUE(Tree()->GetItemRect(pPanel->GetRowItem(0), &rc, TRUE));
    // The column reaches past the lock icon, so that nothing drawn is out of
    // the tree's extent, and the row fits the tree as the panel opens.
    const int nLockRight = rc.right + 13 + 2 + 10;
    const int nColumnRight = View()->header()->sectionPosition(0) + View()->header()->sectionSize(0);
    EXPECT_GE(nColumnRight, nLockRight);
    EXPECT_LE(nColumnRight, View()->viewport()->width());
    EXPECT_EQ(0, View()->horizontalScrollBar()->maximum());
    // The root has no button of its own: its rows start at one indent.
    EXPECT_FALSE(View()->rootIsDecorated());
}

TEST_F(ShapesPanel, TreeStretchesAndButtonsFollowTheRightEdge)
{
    AddObjects(1);
    // Client rectangles of the tree and of two buttons, and the client size.
    struct Layout
    {
        CRect tree, up, collapse, client;
    };
    auto layout = [](CShapesDlg* pPanel) {
        Layout l;
        auto place = [pPanel](CWnd* pControl, CRect& rc) {
            pControl->GetWindowRect(&rc);
            pPanel->ScreenToClient(&rc);
        };
        place(pPanel->GetTree(), l.tree);
        place(pPanel->GetButton(CShapesDlg::IDC_UP), l.up);
        place(pPanel->GetButton(CShapesDlg::IDC_COLLAPSE), l.collapse);
        pPanel->GetClientRect(&l.client);
        return l;
    };
    CShapesDlg* pPanel = Open();
    const Layout before = layout(pPanel);
    CRect rcWindow;
    pPanel->GetWindowRect(&rcWindow);
    pPanel->SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 60, rcWindow.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
    qxtest::PumpPostedAndDeleted();
    const Layout after = layout(pPanel);
    EXPECT_EQ(before.client.Width() + 60, after.client.Width());
    EXPECT_EQ(before.tree.TopLeft(), after.tree.TopLeft());
    EXPECT_EQ(before.tree.right + 60, after.tree.right);
    EXPECT_EQ(before.tree.bottom + 40, after.tree.bottom);
    for (auto [was, now] : {std::pair(before.up, after.up), std::pair(before.collapse, after.collapse)}) {
        EXPECT_EQ(was.left + 60, now.left);
        EXPECT_EQ(was.top, now.top);
        EXPECT_EQ(was.Size(), now.Size());
    }

    // Closed and reopened at the remembered size: the controls keep their
    // distances to the right and bottom edges.
    pPanel->GetWidget()->close();
    qxtest::PumpPostedAndDeleted();
    ASSERT_EQ(nullptr, f->m_pShapesDlg);
    const Layout again = layout(Open());
    EXPECT_GT(again.client.Width(), before.client.Width());
    // The tree keeps its left and top and its distances to the right and
    // bottom edges; the buttons keep their distance to the right edge.
    auto treeEdges = [](const Layout& l) {
        return std::vector<LONG>{l.tree.left, l.tree.top, l.client.right - l.tree.right, l.client.bottom - l.tree.bottom};
    };
    auto buttonEdges = [](const Layout& l) {
        return std::vector<LONG>{l.client.right - l.up.left, l.up.top, l.client.right - l.collapse.left, l.collapse.top};
    };
    EXPECT_EQ(treeEdges(after), treeEdges(again));
    EXPECT_EQ(buttonEdges(after), buttonEdges(again));
}

TEST_F(ShapesPanel, LabelsOfAnyLengthAndTextAreShownWhole)
{
    const auto shapes = AddObjects(2);
    const std::string longName = std::string(120, 'x') + "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\xBC\xA2\xE5\xAD\x97 "
                                                         "\xF0\x9F\x98\x80 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D end";
    shapes[0]->SetName(longName.c_str());
    shapes[1]->SetName("\xE2\x80\x8B");   // a zero-width space alone
    f->RefreshObjectList(0);
    CShapesDlg* pPanel = Open();
    ASSERT_EQ(2, pPanel->GetRowCount());
    EXPECT_STREQ(longName.c_str(), pPanel->GetRowText(1));
    EXPECT_STREQ("\xE2\x80\x8B", pPanel->GetRowText(0));
    // The label's box holds the whole text and the column is not cut short.
    CRect rc;
    ASSERT_TRUE(Tree()->GetItemRect(pPanel->GetRowItem(1), &rc, TRUE));
    const int nTextWidth = View()->fontMetrics().horizontalAdvance(QString::fromUtf8(longName.c_str()));
    EXPECT_GE(rc.Width(), nTextWidth);
    EXPECT_GE(View()->header()->sectionSize(0) + View()->header()->sectionPosition(0),
              rc.right - View()->header()->offset());
    EXPECT_EQ(Qt::ElideNone, View()->textElideMode());
}

} // namespace

namespace {

// A bare window holding a multi-select tree: Root > G (A, B), C.
class TreeHost : public CDialog
{
public:
    TreeHost() : CDialog(4999) {}
    CTreeCtrlEx m_tree;
    HTREEITEM hRoot = nullptr, hG = nullptr, hA = nullptr, hB = nullptr, hC = nullptr;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 200), this, 1366);
        hRoot = m_tree.InsertItem("Root", 0, 0);
        hG = m_tree.InsertItem("G", 0, 0, hRoot);
        hA = m_tree.InsertItem("A", 0, 0, hG);
        hB = m_tree.InsertItem("B", 0, 0, hG);
        hC = m_tree.InsertItem("C", 0, 0, hRoot);
        m_tree.Expand(hRoot, TVE_EXPAND);
        m_tree.Expand(hG, TVE_EXPAND);
        return TRUE;
    }

protected:
    void BuildControls() override { SetTemplate("Tree", 150, 150); }
};

class GroupTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(4999));
        host.ShowWindow(SW_SHOW);
    }
    void Click(HTREEITEM h, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        CRect rc;
        ASSERT_TRUE(host.m_tree.GetItemRect(h, &rc, TRUE));
        QWidget* pViewport = qobject_cast<QAbstractItemView*>(host.m_tree.GetWidget())->viewport();
        const QPoint at(rc.CenterPoint().x, rc.CenterPoint().y);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), QPointF(pViewport->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, keys);
            QCoreApplication::sendEvent(pViewport, &e);
        }
    }
    std::string Selected()
    {
        std::string names;
        for (HTREEITEM h = host.m_tree.GetFirstSelectedItem(); h; h = host.m_tree.GetNextSelectedItem(h))
            names += host.m_tree.GetItemText(h).GetString();
        return names;
    }
    TreeHost host;
};

TEST_F(GroupTree, GroupsAndMembersSelectTogetherUnlessTurnedOff)
{
    Click(host.hG);
    EXPECT_EQ("GAB", Selected());
    Click(host.hA);
    EXPECT_EQ("A", Selected());
    Click(host.hB, Qt::ControlModifier);   // the last member: its group too
    EXPECT_EQ("GAB", Selected());
    Click(host.hA, Qt::ControlModifier);   // a member leaves: its group too
    EXPECT_EQ("B", Selected());
    // Closing a branch unselects what it hides.
    Click(host.hC, Qt::ControlModifier);
    qobject_cast<QTreeWidget*>(host.m_tree.GetWidget())->collapseItem(
        reinterpret_cast<QTreeWidgetItem*>(host.hG));
    EXPECT_EQ("C", Selected());

    host.m_tree.m_bNoGroupSelect = 1;
    host.m_tree.Expand(host.hG, TVE_EXPAND);
    Click(host.hG);
    EXPECT_EQ("G", Selected());
    Click(host.hA, Qt::ControlModifier);
    Click(host.hB, Qt::ControlModifier);
    Click(host.hA, Qt::ControlModifier);
    EXPECT_EQ("GB", Selected());
}

TEST_F(GroupTree, ShiftArrowsGrowAndShrinkTheSelection)
{
    // Rows in display order: Root, G, A, B, C.
    host.m_tree.m_bNoGroupSelect = 1;
    const auto key = [&](int nKey, Qt::KeyboardModifiers keys) {
        QKeyEvent e(QEvent::KeyPress, nKey, keys);
        QCoreApplication::sendEvent(host.m_tree.GetWidget(), &e);
    };
    Click(host.hRoot);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ("RootGAB", Selected());
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ("RootGA", Selected());
    // Down without Shift moves the one selected row; on the last row it
    // clears the selection and the caret stays.
    key(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ("B", Selected());
    Click(host.hC);
    key(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ("", Selected());
    EXPECT_EQ(host.hC, host.m_tree.GetSelectedItem());
}

TEST_F(GroupTree, HandlesOfDeletedItemsNameNothing)
{
    const HTREEITEM hGone = host.hA;
    host.m_tree.DeleteItem(host.hG);
    EXPECT_FALSE(host.m_tree.SetItemState(hGone, TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_FALSE(host.m_tree.IsItemSelected(hGone));
    EXPECT_EQ(nullptr, host.m_tree.GetNextVisibleItem(hGone));
    EXPECT_STREQ("", host.m_tree.GetItemText(hGone));
    host.m_tree.DeleteAllItems();
    EXPECT_FALSE(host.m_tree.SelectItem(host.hC));
}

} // namespace
