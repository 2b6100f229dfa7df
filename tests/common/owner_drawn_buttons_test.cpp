// The frameless image buttons: the zones of a static image button post the
// command of the first zone that holds a press (the owner's offset taken
// off first, both ends of a range included) and the cell it shows follows
// SelectCell; a label button shows its picture centred, is neither pushed
// nor clicked by the mouse, and once the keyboard pushes it keeps the
// pushed look (its picture a pixel right and down).
#include "common/SXButton.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/StaticImageButton.h"
#include "platform/WinApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kCellColours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};

// A window that stands in for the main window and records its commands.
class CommandWindow : public CDialog
{
public:
    CommandWindow() : CDialog(900, nullptr) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

class OwnerDrawnButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CWinApp>("QuillaxonButtonsTest");
        ASSERT_EQ(AfxGetApp(), m_app.get());
        ASSERT_TRUE(m_window.Create(900, nullptr));
        m_window.ShowWindow(SW_SHOW);
        m_app->m_pMainWnd = &m_window;
        // Three 6 x 4 cells: red, blue, green.
        ASSERT_TRUE(m_strip.CreateBitmap(18, 4));
        for (int x = 0; x < 18; ++x)
            for (int y = 0; y < 4; ++y)
                m_strip.SetPixel(x, y, kCellColours[x / 6]);
    }
    void TearDown() override
    {
        m_app->m_pMainWnd = nullptr;
        m_window.DestroyWindow();
        m_app.reset();
    }
    static COLORREF At(CWnd& wnd, int x, int y)
    {
        const QColor c = wnd.GetWidget()->grab().toImage().pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    }

    std::unique_ptr<CWinApp> m_app;
    CommandWindow m_window;
    CBitmap m_strip;
};

TEST_F(OwnerDrawnButtonsTest, AZonePostsItsCommandAndTheCellFollowsTheSelection)
{
    CStaticImageButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 10), &m_window, 789));
    // Zone 3 has no command: its range holds nothing.
    button.SetStripAndZones(&m_strip, 1, 6, 700, 0, 9, 701, 10, 19, 0, 20, 40);
    button.SetZoneOffset(5);
    EXPECT_EQ(At(button, 2, 2), kCellColours[1]);
    struct Case
    {
        int x;
        UINT nPosted; // 0: no zone
    } cases[] = {{5, 700}, {14, 700}, {15, 701}, {24, 701}, {25, 0}, {4, 0}, {60, 0}};
    for (const Case& c : cases) {
        m_window.m_commands.clear();
        EXPECT_EQ(button.HitZone(c.x, 3) != FALSE, c.nPosted != 0) << c.x;
        QApplication::processEvents();
        EXPECT_EQ(m_window.m_commands, c.nPosted ? std::vector<UINT>{c.nPosted} : std::vector<UINT>{}) << c.x;
    }
    button.SelectCell(2);
    EXPECT_EQ(button.GetCellOffset(), 12);
    EXPECT_EQ(button.GetImageCell(), 2);
    EXPECT_EQ(At(button, 2, 2), kCellColours[2]);
    // A cell beyond the strip shows nothing of memory beyond it.
    button.SelectCell(7);
    EXPECT_NE(At(button, 2, 2), kCellColours[2]);

    // A lone picture is a strip too: another cell can be selected on it.
    CStaticImageButton picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 20, 6, 30), &m_window, 790));
    ASSERT_TRUE(picture.SetImage(&m_strip, 1, 6));
    EXPECT_EQ(picture.GetImageCell(), 1);
    picture.SelectCell(2);
    EXPECT_EQ(picture.GetImageCell(), 2);
    EXPECT_EQ(At(picture, 2, 4), kCellColours[2]); // centred in height
}

TEST_F(OwnerDrawnButtonsTest, ALabelShowsItsPictureCentredAndTheMouseNeitherPushesNorClicksIt)
{
    CLabelBtn label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_window, 1666));
    label.SetBitmapStrip(&m_strip, 1, 6, 33117);
    EXPECT_EQ(label.GetCommandId(), 33117u);
    // Centred: (20 - 6) / 2 = 7, (20 - 4) / 2 = 8.
    EXPECT_EQ(At(label, 7, 8), kCellColours[1]);
    EXPECT_EQ(At(label, 12, 11), kCellColours[1]);
    EXPECT_NE(At(label, 6, 8), kCellColours[1]);
    EXPECT_NE(At(label, 13, 8), kCellColours[1]);

    QWidget* pWidget = label.GetWidget();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(10, 10), QPointF(pWidget->mapToGlobal(QPoint(10, 10))), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &event);
        if (type == QEvent::MouseButtonPress) {
            EXPECT_TRUE(label.IsPressedByMouse());
            EXPECT_NE(At(label, 13, 9), kCellColours[1]); // not drawn pushed
        }
    }
    QApplication::processEvents();
    EXPECT_FALSE(label.IsPressedByMouse());
    EXPECT_TRUE(m_window.m_commands.empty());
    EXPECT_FALSE(label.IsChecked());

    // Pushed otherwise (as the keyboard does): the pushed look stays after
    // the button comes up.
    auto* pButton = qobject_cast<QAbstractButton*>(pWidget);
    ASSERT_NE(pButton, nullptr);
    pButton->setDown(true);
    EXPECT_EQ(At(label, 13, 9), kCellColours[1]);
    pButton->setDown(false);
    EXPECT_TRUE(label.IsChecked());
    EXPECT_EQ(At(label, 13, 9), kCellColours[1]);
    EXPECT_NE(At(label, 7, 8), kCellColours[1]);
}

TEST_F(OwnerDrawnButtonsTest, ALoadedBitmapIsTheWholePictureInTheAskedSize)
{
    CLabelBtn label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &m_window, 1666));
    EXPECT_TRUE(label.LoadBitmap(145, 20, 10));
    EXPECT_EQ(label.GetCellOffset(), -1);
    EXPECT_EQ(label.GetImageWidth(), 20);
    EXPECT_EQ(label.GetImageHeight(), 10);
    // No such resource, or no size: nothing changes.
    EXPECT_FALSE(label.LoadBitmap(1, 20, 10));
    EXPECT_FALSE(label.LoadBitmap(145, 0, 10));
    EXPECT_EQ(label.GetImageWidth(), 20);
}

} // namespace
