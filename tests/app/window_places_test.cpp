// Floating windows come back where and as large as the user left them: a
// window closed and opened again (twice) has the same outer rectangle, with
// no growth by the window frame and no drift of its place. Under a window
// manager (which frames the windows) this is where the two measures of a
// window, inside and outside its frame, could be confused.
#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "support/ListWindowClicks.h"
#include "support/ProgramWindow.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

using qxtest::PumpEvents;
using qxtest::ToolWindow;

CRect OuterRect(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
}

TEST(WindowPlaces, ListWindowsReopenWithTheirPlaceAndSize)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    w.MakeFrames(2);
    struct Case
    {
        UINT nCommand;
        CWnd* CMainFrame::*pSlot;
        bool bResizable;
    };
    const Case cases[] = {
        {MainFrameIds::kListOfObjects, &CMainFrame::m_pShapesDlg, true},
        {MainFrameIds::kMovieOverview, &CMainFrame::m_pAllObjectsDlg, false},
        {MainFrameIds::kListOfKeyFrames, &CMainFrame::m_pFramesDlg, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(w.ChooseMenu(c.nCommand)) << c.nCommand;
        qxtest::PumpPostedAndDeleted();
        CWnd* pWnd = f->*c.pSlot;
        ASSERT_NE(nullptr, pWnd) << c.nCommand;
        const CRect opened = OuterRect(pWnd);
        const int cx = opened.Width() + (c.bResizable ? 40 : 0), cy = opened.Height() + (c.bResizable ? 30 : 0);
        pWnd->MoveWindow(160, 140, cx, cy);
        qxtest::PumpPostedAndDeleted();
        const CRect left = OuterRect(pWnd);
        EXPECT_EQ(CRect(160, 140, 160 + cx, 140 + cy), left) << c.nCommand;
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(w.ChooseMenu(c.nCommand)) << c.nCommand; // closes
            qxtest::PumpPostedAndDeleted();
            ASSERT_EQ(nullptr, f->*c.pSlot) << c.nCommand;
            ASSERT_TRUE(w.ChooseMenu(c.nCommand)) << c.nCommand; // opens again
            qxtest::PumpPostedAndDeleted();
            ASSERT_NE(nullptr, f->*c.pSlot) << c.nCommand;
            const CRect now = OuterRect(f->*c.pSlot);
            EXPECT_EQ(left, now) << c.nCommand << " round " << round << ": " << now.left << "," << now.top << " "
                                 << now.Width() << "x" << now.Height() << " left " << left.Width() << "x" << left.Height();
        }
        ASSERT_TRUE(w.ChooseMenu(c.nCommand));
        qxtest::PumpPostedAndDeleted();
    }
}

TEST(WindowPlaces, APaletteMadeAgainStandsWhereTheLastOneStood)
{
    qxtest::ProgramWindow w;
    CMainFrame* f = w.Frame();
    auto palette = [f]() -> CToolsDlgBase* {
        for (CToolsDlgBase* p : {f->m_pToolsZ, f->m_pToolsA, f->m_pToolsC, f->m_pToolsM, f->m_pToolsJ})
            if (p)
                return p;
        return nullptr;
    };
    f->CreateToolPalette();
    PumpEvents();
    ASSERT_NE(nullptr, palette());
    palette()->GetWidget()->move(230, 180);
    PumpEvents();
    const CRect left = OuterRect(palette());
    for (int round = 0; round < 2; ++round) {
        palette()->DestroyWindow();
        qxtest::PumpPostedAndDeleted();
        ASSERT_EQ(nullptr, palette());
        f->CreateToolPalette();
        PumpEvents();
        ASSERT_NE(nullptr, palette());
        EXPECT_EQ(left.TopLeft(), OuterRect(palette()).TopLeft()) << round;
    }
}

} // namespace
