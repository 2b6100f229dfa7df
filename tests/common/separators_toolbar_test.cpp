// The tool bar that paints its background over the separators lying under
// its child windows.
#include "common/SeparatorsHidingToolBar.h"
#include "platform/Controls.h"
#include "platform/FrameWnd.h"
#include "platform/ToolBarPaint.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Pixels of rc (bar coordinates) that differ from cr, leaving out rcSkip.
int CountOtherPixels(const QImage& image, const CRect& rc, const CRect& rcSkip, COLORREF cr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            if (rcSkip.PtInRect(CPoint(x, y)))
                continue;
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != GetRValue(cr) || qGreen(p) != GetGValue(cr) || qBlue(p) != GetBValue(cr))
                ++n;
        }
    return n;
}

TEST(SeparatorsHidingToolBarTest, OnlySeparatorsUnderAChildWindowLoseTheirLine)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    CSeparatorsHidingToolBar bar;
    EXPECT_EQ(nullptr, bar.GetBackgroundBrush()); // no window yet
    ASSERT_TRUE(bar.CreateEx(pFrame));
    const UINT ids[] = {600, ID_SEPARATOR, 601, ID_SEPARATOR, 602};
    ASSERT_TRUE(bar.SetButtons(ids, 5));
    pFrame->ShowWindow(SW_SHOW);
    QApplication::processEvents();

    CRect rcCovered, rcFree;
    ASSERT_TRUE(QxGetToolBarItemRect(&bar, 1, rcCovered));
    ASSERT_TRUE(QxGetToolBarItemRect(&bar, 3, rcFree));
    ASSERT_GT(rcCovered.Height(), 6);
    // A control over the middle rows of the first separator only: the
    // separator's rows above and below it are the bar's to paint.
    CStatic label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &bar));
    CRect rcLabel(rcCovered.left - 1, rcCovered.top + 3, rcCovered.right + 1, rcCovered.bottom - 3);
    label.MoveWindow(&rcLabel, TRUE);

    CBrush* pBrush = bar.GetBackgroundBrush();
    ASSERT_NE(nullptr, pBrush);
    const QImage image = bar.GetWidget()->grab().toImage();
    EXPECT_EQ(0, CountOtherPixels(image, rcCovered, rcLabel, pBrush->GetColor()));
    EXPECT_GT(CountOtherPixels(image, rcFree, CRect(), pBrush->GetColor()), 0);
    pFrame->DestroyWindow();
}

} // namespace
