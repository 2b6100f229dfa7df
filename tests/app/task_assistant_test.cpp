// Help > Simple Task Assistant posts the command of the chosen task.
#include "tools/EditWindow.h"

#include "model/ShapeParent.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSimpleTaskAssistant = 33219, kConvertToSymbol = 508;

class TaskAssistantTest : public qxtest::EditWindowTest
{
protected:
    bool IsCommandEnabled(UINT nID) { return QxIsCommandEnabled(m_pFrame, nID) != FALSE; }
};

// The task "Create over/down button state" gives the selected button its
// states; Cancel does nothing; Ctrl+Q opens the same list; bones mode and a
// play leave the command off.
TEST_F(TaskAssistantTest, PostsTheChosenTasksCommand)
{
    OpenMovie("task_assistant", 1);
    SelectRectangle();
    m_pFrame->SendMessage(WM_COMMAND, kConvertToSymbol, 0);
    ShapeByFrame* pButton = Frame(0)->GetShape(0);
    pButton->ToggleButton();
    CShapeParent* pDef = pButton->GetParentShape();
    ASSERT_TRUE(pDef->IsBt());

    int nShown = 0;
    CString caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++nShown;
        d.GetWindowText(caption);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    PressKey(Qt::Key_Q, Qt::ControlModifier);
    qxtest::PumpEvents();
    EXPECT_EQ(1, nShown);
    EXPECT_EQ(CString("Simple Task Assistant"), caption);
    EXPECT_FALSE(pDef->HasStates());

    CDialog::SetModalDriver([](CDialog& d) {
        d.GetDlgItem(1008)->SendMessage(BM_CLICK);   // "Create over/down button state"
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(ChooseMenu(kSimpleTaskAssistant));
    qxtest::PumpEvents();
    EXPECT_TRUE(pDef->HasStates());
    CDialog::SetModalDriver(nullptr);

    for (BOOL* pFlag : {&m_pFrame->m_bBonesMode, &m_pFrame->m_bPlaying}) {
        *pFlag = 1;
        EXPECT_FALSE(IsCommandEnabled(kSimpleTaskAssistant));
        *pFlag = 0;
    }
}

} // namespace
