// The label slots of the docking bars: the labels, text buttons and the
// progress bar that sit in them are 6 pixels less high than the bar's
// buttons (3 in from the top and the bottom; the row centres them).
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(BarLabelSlots, SlotControlsStandThreePixelsInFromTheButtonsTopAndBottom)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    ASSERT_NE(f, nullptr);
    const struct
    {
        UINT nBar;
        UINT nButton; // an image button of the bar
        UINT nControl;
    } kCases[] = {
        {BarIds::kListsBarA, 57670, 6197},     {BarIds::kSpriteBar, 57670, 4270}, {BarIds::kSpriteBar, 57670, 703},
        {BarIds::kSymbolBar, 57670, 4270},     {BarIds::kSymbolBar, 57670, 959},  {BarIds::kSymbolBar, 57670, 505},
        {BarIds::kBonesBar, 57670, 4270},      {BarIds::kBonesBar, 57670, 531},   {BarIds::kBonesBar, 57670, 6063},
        {BarIds::kSingleStepBar, 229, 184},    {BarIds::kSingleStepBar, 229, 285}, {BarIds::kSingleStepBar, 229, 219},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nBar << " " << c.nControl);
        f->ShowDockingBar(c.nBar, TRUE, 0);
        qxtest::PumpEvents();
        CTopToolBar* pBar = f->GetDockingBar(c.nBar);
        ASSERT_NE(pBar, nullptr);
        CWnd* pControl = pBar->GetDlgItem(static_cast<int>(c.nControl));
        ASSERT_NE(pControl, nullptr);
        CRect control, button;
        pControl->GetWindowRect(&control);
        ASSERT_TRUE(pBar->GetButtonScreenRect(c.nButton, button));
        EXPECT_EQ(pBar->GetButtonSize().cy - 6, control.Height());
        EXPECT_LT(control.Height(), button.Height());
    }
}

} // namespace
