// The control list of a resizing dialog: one entry of anchor flags and
// control id per registered control.
#include "common/ResizingDialog.h"

#include <gtest/gtest.h>

TEST(ClassDefaults, ResizingDialogListsControlsWithTheirAnchors)
{
    CResizingDialog dlg(4454);
    dlg.SetControlInfo(1024, 0);        // no anchors: not listed
    dlg.SetControlInfo(1024, 0x000F);
    dlg.SetControlInfo(158, 0x0005);
    dlg.SetControlInfo(158, 0x0005);    // listed twice, moved twice
    ASSERT_EQ(3, dlg.GetControlInfoCount());
    EXPECT_EQ(0x000F0400u, dlg.GetControlInfo(0));
    EXPECT_EQ(0x0005009Eu, dlg.GetControlInfo(1));
    EXPECT_EQ(0x0005009Eu, dlg.GetControlInfo(2));
}
