// The keys of the explorer windows on the canvas: each opens its window and
// closes it again.
#include "app/MainFrame.h"
#include "support/ListWindowClicks.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Each row presses its key twice on one shared window, so the second press must leave the slot
// null again.
TEST(ListWindowKeys, EachKeyOpensItsWindowAndClosesItAgain)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    ASSERT_NE(f, nullptr);
    const struct
    {
        const char* name;
        int nKey;
        Qt::KeyboardModifiers modifiers;
        // A pointer to member lets one loop read a different window pointer of the frame for each
        // row, as f->*c.pSlot.
        CWnd* CMainFrame::*pSlot;
    } kCases[] = {
        {"F9", Qt::Key_F9, Qt::NoModifier, &CMainFrame::m_pShapesDlg},
        {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, &CMainFrame::m_pFramesDlg},
        {"Alt+F3", Qt::Key_F3, Qt::AltModifier, &CMainFrame::m_pAllObjectsDlg},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(f->*c.pSlot, nullptr);
        w.PressKey(c.nKey, c.modifiers);
        // The slot is read after the pump, so the effect of a key may arrive through posted
        // events.
        qxtest::PumpPostedAndDeleted();
        EXPECT_NE(f->*c.pSlot, nullptr);
        w.PressKey(c.nKey, c.modifiers);
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(f->*c.pSlot, nullptr);
    }
}

} // namespace
