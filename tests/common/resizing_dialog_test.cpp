// Resizable dialogs: anchored controls follow the client size, the size is
// kept per template in the profile and restored, the window cannot shrink
// below its created size, and the grip corner sizes it.
#include "common/ResizingDialog.h"
#include "common/StackedDialog.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// One control per anchor combination, all 20 x 10 dialog units.
struct AnchorCase
{
    UINT nID;
    WORD nFlags;
    int dLeft, dTop, dRight, dBottom; // expected change per dx, dy (0 or 1)
};

// The last four numbers are factors: left and right for the growth in width, top and bottom for
// the growth in height. Control 106 has 0, 1, 1, 1: its left edge stays, its right edge moves by
// dx and its top and bottom by dy, so it widens and slides down.
const AnchorCase kAnchors[] = {
    {101, ANCHOR_MOVE_X, 1, 0, 1, 0},
    {102, ANCHOR_MOVE_Y, 0, 1, 0, 1},
    {103, ANCHOR_MOVE_X | ANCHOR_MOVE_Y, 1, 1, 1, 1},
    {104, ANCHOR_SIZE_X, 0, 0, 1, 0},
    {106, ANCHOR_SIZE_X | ANCHOR_MOVE_Y, 0, 1, 1, 1},
    {108, ANCHOR_SIZE_Y, 0, 0, 0, 1},
    {112, ANCHOR_SIZE_X | ANCHOR_SIZE_Y, 0, 0, 1, 1},
    {105, ANCHOR_SIZE_X | ANCHOR_MOVE_X, 0, 0, 1, 0},  // size wins over move
    {110, ANCHOR_SIZE_Y | ANCHOR_MOVE_Y, 0, 0, 0, 1},
    {120, 0, 0, 0, 0, 0},                             // not listed: stays
};

class CAnchoredDlg : public CResizingDialog
{
public:
    explicit CAnchoredDlg(UINT nIDTemplate = 4395) : CResizingDialog(nIDTemplate)
    {
        // Anchors are registered by id before the window exists; they take effect on the controls
        // that BuildControls creates later.
        for (const AnchorCase& c : kAnchors)
            SetControlInfo(static_cast<WORD>(c.nID), c.nFlags);
        SetControlInfo(999, ANCHOR_MOVE_X); // the template has no such control
    }

protected:
    void BuildControls() override
    {
        SetTemplate("Anchors", 200, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
        int y = 4;
        // Rows 11 units apart keep the 10-unit controls from overlapping: the tenth starts at 4 +
        // 9 * 11 = 103 and ends at 113, inside the height of 120.
        for (const AnchorCase& c : kAnchors) {
            AddStatic("x", c.nID, 10, y, 20, 10);
            y += 11;
        }
    }
};

// Tests the same size keeping through the stacked base class. The 100 passed to the base is also
// the id of the static made in BuildControls. CreatePage hands back no page, as only size and
// anchors matter here.
class CStackedAnchoredDlg : public CStackedResizingDialog
{
public:
    CStackedAnchoredDlg() : CStackedResizingDialog(100, 4396) { SetControlInfo(101, ANCHOR_MOVE_X); }
    TStackedPage* CreatePage(UINT) override { return nullptr; }
    void OnPageChanged(UINT, BOOL) override {}

protected:
    void BuildControls() override
    {
        SetTemplate("Stacked", 200, 120);
        AddStatic("", 100, 4, 4, 100, 60);
        AddStatic("x", 101, 150, 100, 20, 10);
    }
};

// The result is in client coordinates, so a change means the control moved within its dialog, not
// that the dialog moved on the screen.
CRect ChildRect(CWnd& dialog, UINT nID)
{
    CRect rc;
    dialog.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&rc);
    dialog.ScreenToClient(&rc);
    return rc;
}

CRect OuterRect(CWnd& dialog)
{
    CRect rc;
    dialog.GetWindowRect(&rc);
    return rc;
}

class ResizingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The path must be set before the application object exists, because setPath does not
        // reach QSettings objects already made.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        m_app = std::make_unique<CWinApp>("QuillaxonResizingTest");
    }
    void TearDown() override
    {
        // The application goes first, while its directory still exists; m_dir is removed only with
        // the fixture. The path is process-wide, so it is then pointed back for later tests.
        m_app.reset();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    // With a default of 0, a missing entry and a stored 0 look the same.
    int Stored(LPCTSTR section, LPCTSTR entry) { return static_cast<int>(m_app->GetProfileInt(section, entry, 0)); }

    QTemporaryDir m_dir;
    std::unique_ptr<CWinApp> m_app;
};

TEST_F(ResizingDialogTest, AnchoredControlsFollowTheClientSize)
{
    CAnchoredDlg dlg;
    ASSERT_TRUE(dlg.Create(4395));
    std::vector<CRect> before;
    for (const AnchorCase& c : kAnchors)
        before.push_back(ChildRect(dlg, c.nID));
    const CRect outer = OuterRect(dlg);
    // The amounts differ so that a control following the wrong axis shows up.
    constexpr int dx = 37, dy = 23;
    dlg.SetWindowPos(nullptr, 0, 0, outer.Width() + dx, outer.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    for (size_t i = 0; i < std::size(kAnchors); ++i) {
        const AnchorCase& c = kAnchors[i];
        const CRect after = ChildRect(dlg, c.nID);
        SCOPED_TRACE(testing::Message() << "control " << c.nID << " flags " << c.nFlags);
        EXPECT_EQ(after.left, before[i].left + c.dLeft * dx);
        EXPECT_EQ(after.top, before[i].top + c.dTop * dy);
        EXPECT_EQ(after.right, before[i].right + c.dRight * dx);
        EXPECT_EQ(after.bottom, before[i].bottom + c.dBottom * dy);
    }

    // A minimise is ignored, and the restore is measured against the size
    // before it: nothing moves.
    const CRect corner = ChildRect(dlg, 103);
    CRect client;
    dlg.GetClientRect(&client);
    // The minimise carries a size of 0 by 0. Were it taken as a real size, the anchored edges
    // would shift by the whole client size.
    dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
    EXPECT_EQ(ChildRect(dlg, 103), corner);
    dlg.DestroyWindow();
}

TEST_F(ResizingDialogTest, PlacementIsSavedUnderTheTemplateAndRestored)
{
    CRect created;
    {
        // Opened and closed without resizing: nothing is written.
        CAnchoredDlg dlg;
        ASSERT_TRUE(dlg.Create(4395));
        created = OuterRect(dlg);
        dlg.DestroyWindow();
        // The section name is the template id in hexadecimal: 4395 is 0x112b. The 0 here stands
        // for a missing entry.
        EXPECT_EQ(Stored("112b", "CX"), 0);
    }
    CRect corner;
    {
        CAnchoredDlg dlg;
        ASSERT_TRUE(dlg.Create(4395));
        dlg.SetWindowPos(nullptr, 0, 0, created.Width() + 50, created.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
        corner = ChildRect(dlg, 103);
        dlg.DestroyWindow();
    }
    // The stored size is that of the outer window, not of the client area.
    EXPECT_EQ(Stored("112b", "CX"), created.Width() + 50);
    EXPECT_EQ(Stored("112b", "CY"), created.Height() + 30);

    // The same object opened again starts at the stored size, with its
    // controls laid out for it, and writes the size back on closing.
    CAnchoredDlg dlg;
    for (int nRun = 0; nRun < 2; ++nRun) {
        ASSERT_TRUE(dlg.Create(4395));
        EXPECT_EQ(OuterRect(dlg).Width(), created.Width() + 50);
        EXPECT_EQ(OuterRect(dlg).Height(), created.Height() + 30);
        EXPECT_EQ(ChildRect(dlg, 103), corner);
        // Zeroed while the window is open, so the value read after DestroyWindow can only come
        // from the write on closing, which happens although nothing was resized in this run. The
        // second run needs that value to open at the right size.
        m_app->WriteProfileInt("112b", "CX", 0);
        dlg.DestroyWindow();
        EXPECT_EQ(Stored("112b", "CX"), created.Width() + 50);
    }
}

TEST_F(ResizingDialogTest, AHalfStoredSizeKeepsTheTemplateSize)
{
    CRect created;
    {
        CAnchoredDlg dlg;
        ASSERT_TRUE(dlg.Create(4395));
        created = OuterRect(dlg);
        dlg.DestroyWindow();
    }
    m_app->WriteProfileInt("112b", "CX", created.Width() + 80);
    // A height of 0 makes the pair unusable. The width is checked below because it has a usable
    // value and could wrongly be applied by itself.
    m_app->WriteProfileInt("112b", "CY", 0);
    CAnchoredDlg dlg;
    ASSERT_TRUE(dlg.Create(4395));
    EXPECT_EQ(OuterRect(dlg).Width(), created.Width());
    dlg.DestroyWindow();
}

TEST_F(ResizingDialogTest, StackedResizingDialogKeepsItsSizeToo)
{
    CRect created, moved;
    {
        CStackedAnchoredDlg dlg;
        ASSERT_TRUE(dlg.Create(4396));
        created = OuterRect(dlg);
        const CRect before = ChildRect(dlg, 101);
        dlg.SetWindowPos(nullptr, 0, 0, created.Width() + 40, created.Height() + 10, SWP_NOMOVE | SWP_NOZORDER);
        moved = ChildRect(dlg, 101);
        EXPECT_EQ(moved.left, before.left + 40);
        dlg.DestroyWindow();
    }
    // 4396 is 0x112c, so this dialog's size is kept apart from that of template 4395.
    EXPECT_EQ(Stored("112c", "CX"), created.Width() + 40);
    CStackedAnchoredDlg dlg;
    ASSERT_TRUE(dlg.Create(4396));
    EXPECT_EQ(OuterRect(dlg).Width(), created.Width() + 40);
    EXPECT_EQ(ChildRect(dlg, 101), moved);
    dlg.DestroyWindow();
}

TEST_F(ResizingDialogTest, TheGripCornerSizesTheWindowButNotBelowItsCreatedSize)
{
    CAnchoredDlg dlg;
    ASSERT_TRUE(dlg.Create(4395));
    dlg.ShowWindow(SW_SHOW);
    QWidget* pWidget = dlg.GetWidget();
    const CRect outer = OuterRect(dlg);
    const QPoint corner(pWidget->width() - 2, pWidget->height() - 2);

    // Hit testing: the corner square answers the sizing border, elsewhere
    // the client area; without the grip the corner is client too.
    EXPECT_EQ(dlg.OnNcHitTest(CPoint(outer.right - 2, outer.bottom - 2)), HTBOTTOMRIGHT);
    // Hit testing takes screen coordinates, hence the outer rectangle. The bottom left corner has
    // no grip.
    EXPECT_EQ(dlg.OnNcHitTest(CPoint(outer.left + 2, outer.bottom - 2)), HTCLIENT);

    // Sends press, move and release straight to the widget. The global start is taken once, before
    // the press, so the dragged distance stays exact even though the window changes size
    // meanwhile.
    auto drag = [&](QPoint from, QPoint by) {
        const QPoint globalFrom = pWidget->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(globalFrom), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &press);
        // A move names no button as its cause; the held left button appears only in the set after
        // it. The release below is the reverse: left as the cause, nothing held any more.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(globalFrom + by), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + by), QPointF(globalFrom + by),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &release);
    };
    const CRect before = ChildRect(dlg, 103);
    drag(corner, QPoint(30, 20));
    EXPECT_EQ(OuterRect(dlg).Width(), outer.Width() + 30);
    EXPECT_EQ(OuterRect(dlg).Height(), outer.Height() + 20);
    EXPECT_EQ(ChildRect(dlg, 103).left, before.left + 30);

    // Dragging far inwards stops at the created size.
    drag(QPoint(pWidget->width() - 2, pWidget->height() - 2), QPoint(-200, -200));
    // The window was 30 by 20 over its created size, so following the mouse by -200 would have
    // left it 170 too narrow and 180 too low.
    EXPECT_EQ(OuterRect(dlg).Width(), outer.Width());
    EXPECT_EQ(OuterRect(dlg).Height(), outer.Height());
    EXPECT_EQ(ChildRect(dlg, 103), before);

    // m_bDrawGripper governs more than painting: without it the corner neither answers the hit
    // test nor starts a drag.
    dlg.m_bDrawGripper = FALSE;
    EXPECT_EQ(dlg.OnNcHitTest(CPoint(outer.right - 2, outer.bottom - 2)), HTCLIENT);
    drag(QPoint(pWidget->width() - 2, pWidget->height() - 2), QPoint(30, 20));
    EXPECT_EQ(OuterRect(dlg).Width(), outer.Width());
    dlg.DestroyWindow();
}

} // namespace
