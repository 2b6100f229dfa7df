// The rotate editor's spans: "All frames" and the initial and final spans
// untick each other as the author clicks them, and OK hands back what the
// boxes show.
#include "effects/dialogs/TransitionEditDlgs.h"
#include "platform/Dialog.h"
#include "support/DialogControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dlg = CRotateEffectDlg;

TEST(RotateEditor, AllFramesAndTheSpansUntickEachOther)
{
    // Each click, then the boxes All, Initial, Final ticked (1) or not (0).
    const struct
    {
        UINT nClick;
        const char* boxes;
    } steps[] = {
        {Dlg::IDC_INITIAL, "010"}, {Dlg::IDC_FINAL, "011"}, {Dlg::IDC_ALL, "100"},
        {Dlg::IDC_FINAL, "001"},   {Dlg::IDC_ALL, "100"},   {Dlg::IDC_INITIAL, "010"},
    };
    std::vector<std::string> seen;
    CDialog::SetModalDriver([&](CDialog& d) {
        for (const auto& step : steps) {
            qxtest::Click(d, step.nClick);
            std::string boxes;
            for (UINT nID : {Dlg::IDC_ALL, Dlg::IDC_INITIAL, Dlg::IDC_FINAL})
                boxes += d.IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? '1' : '0';
            seen.push_back(boxes);
        }
        qxtest::Click(d, IDOK);
    });
    Dlg dlg(0, 90, 0, 0, 0, 4, 4, 0, 0);
    const INT_PTR result = dlg.DoModal();
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(std::size(steps), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(steps[i].boxes, seen[i]) << i;
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, dlg.m_bAllFrames);
    EXPECT_EQ(1, dlg.m_bInitialFrames);
    EXPECT_EQ(0, dlg.m_bFinalFrames);
}

} // namespace
