// The Scenes window's button column: opened from Views > List of Scenes,
// scenes picked in its tree as a user does, and the buttons pressed.
#include "app/ListWindowDlgs.h"
#include "app/MainFrame.h"
#include "app/PageOptionsDlg.h"
#include "app/TitleBarDlg.h"
#include "app/ZivDoc.h"
#include "model/Scene.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <string>

namespace scenes_window_test {

namespace {

using qxtest::Messages;
using qxtest::ToolWindow;
using namespace MainFrameIds;

class ScenesWindowTest : public ::testing::Test
{
protected:
    ToolWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();

    // Scenes named by the letters, one key frame each; the window opened
    // from its menu entry.
    CScenesDlg* Open(const std::string& names)
    {
        if (f->m_pScenesDlg) {
            f->SendMessage(WM_COMMAND, 928, 0);
            qxtest::PumpPostedAndDeleted();
        }
        doc->DeleteAllScenes();
        for (char name : names) {
            auto* pScene = new CScene(CString(std::string(1, name).c_str()));
            pScene->SetFrameCount(1);
            doc->AddScene(pScene);
        }
        w.MakeFrames(static_cast<int>(names.size()));
        doc->GetScene(0)->SetFrameCount(1);
        f->SendMessage(WM_COMMAND, kListOfScenes, 0);
        qxtest::PumpPostedAndDeleted();
        return Window();
    }
    CScenesDlg* Window() { return dynamic_cast<CScenesDlg*>(f->m_pScenesDlg); }

    // The scene names in the document's order.
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < doc->GetSceneCount(); ++i)
            order += static_cast<LPCTSTR>(doc->GetScene(i)->GetSceneName());
        return order;
    }
    // The rows of the window, one letter (the first of the label) each.
    std::string Rows()
    {
        std::string rows;
        for (int i = 0; i < Window()->GetRowCount(); ++i)
            rows += static_cast<LPCTSTR>(Window()->GetRowText(i));
        return rows;
    }

    // A click on the row's label; with Ctrl it adds to the selection.
    void ClickRow(int nRow, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        qxtest::ClickListRow(Window(), nRow, keys);
    }

    // Whether the button is enabled after the idle update.
    bool Enabled(UINT nID) { return qxtest::EnabledAtIdle(Window(), Window()->GetButton(nID)); }
    void Press(UINT nID)
    {
        ASSERT_TRUE(Enabled(nID)) << nID;
        qxtest::ClickButton(Window()->GetButton(nID));
    }
};

TEST_F(ScenesWindowTest, ButtonsMoveCutCopyPasteAndDeleteTheSelectedScenes)
{
    ASSERT_NE(Open("ABCD"), nullptr);
    EXPECT_EQ(Rows(), "ABCD");

    ClickRow(2);
    Press(CScenesDlg::IDC_UP);
    EXPECT_EQ(Order(), "ACBD");
    EXPECT_EQ(Rows(), "ACBD");
    Press(CScenesDlg::IDC_DOWN);
    Press(CScenesDlg::IDC_DOWN);
    EXPECT_EQ(Order(), "ABDC");

    // Two scenes cut together; pasted before the selected one.
    ClickRow(0);
    ClickRow(1, Qt::ControlModifier);
    Press(CScenesDlg::IDC_CUT);
    EXPECT_EQ(Order(), "DC");
    ClickRow(1);
    Press(CScenesDlg::IDC_PASTE);
    ASSERT_EQ(doc->GetSceneCount(), 4);
    EXPECT_EQ(doc->GetScene(3)->GetSceneName(), CString("C"));
    EXPECT_EQ(Window()->GetRowCount(), 4);

    // Copy keeps the scene and lets it be pasted again.
    ClickRow(0);
    Press(CScenesDlg::IDC_COPY);
    EXPECT_EQ(doc->GetSceneCount(), 4);
    Press(CScenesDlg::IDC_PASTE);
    EXPECT_EQ(doc->GetSceneCount(), 5);

    // Delete asks first; Yes deletes the selected scene.
    const CString first = doc->GetScene(0)->GetSceneName();
    ClickRow(0);
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    Press(CScenesDlg::IDC_DELETE);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), CString("Are you sure you want to delete scenes?"));
    EXPECT_EQ(Messages().Messages()[0].type & (MB_YESNO | MB_ICONQUESTION), UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(doc->GetSceneCount(), 4);
    EXPECT_EQ(Window()->GetRowCount(), 4);
}

TEST_F(ScenesWindowTest, DeleteAnsweredNoDeletesNothing)
{
    ASSERT_NE(Open("ABC"), nullptr);
    ClickRow(1);
    Messages().Clear();
    Messages().QueueAnswer(IDNO);
    Press(CScenesDlg::IDC_DELETE);
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(Rows(), "ABC");
}

TEST_F(ScenesWindowTest, UpDownAndPasteFollowTheSelectionAndTheSceneClipboard)
{
    struct Case
    {
        const char* scenes;
        int nRow;
        bool bUp, bDown;
    };
    const Case cases[] = {
        {"A", 0, false, false},     // one scene: neither way
        {"ABC", 2, true, false},    // the last scene
        {"ABC", 0, false, true},    // the first scene
        {"ABC", 1, true, true},     // one in the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenes) + " row " + std::to_string(c.nRow));
        ASSERT_NE(Open(c.scenes), nullptr);
        ClickRow(c.nRow);
        EXPECT_EQ(Enabled(CScenesDlg::IDC_UP), c.bUp);
        EXPECT_EQ(Enabled(CScenesDlg::IDC_DOWN), c.bDown);
        EXPECT_TRUE(Enabled(CScenesDlg::IDC_ADD));
        EXPECT_TRUE(Enabled(CScenesDlg::IDC_DELETE));
    }

    // Paste waits for a cut or a copy.
    EXPECT_FALSE(Enabled(CScenesDlg::IDC_PASTE));
    ClickRow(0);
    Press(CScenesDlg::IDC_COPY);
    EXPECT_TRUE(Enabled(CScenesDlg::IDC_PASTE));
}

TEST_F(ScenesWindowTest, CollapseButtonLeavesTheTitleBarInTheWindowsPlace)
{
    ASSERT_NE(Open("AB"), nullptr);
    auto* pTitle = dynamic_cast<CTitleBarDlg*>(f->m_pScenesTitle);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_FALSE(pTitle->IsWindowVisible());
    Press(CScenesDlg::IDC_COLLAPSE);
    EXPECT_FALSE(Window()->IsWindowVisible());
    EXPECT_TRUE(pTitle->IsWindowVisible());

    // Closing the window takes its title bar with it.
    f->SendMessage(WM_COMMAND, 928, 0);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pScenesDlg, nullptr);
    EXPECT_EQ(f->m_pScenesTitle, nullptr);
}

TEST_F(ScenesWindowTest, PagesWindowEditsTheFirstSelectedPagesProperties)
{
    ASSERT_NE(Open("ABC"), nullptr);
    f->SendMessage(WM_COMMAND, 928, 0);
    f->SendMessage(WM_COMMAND, kListOfPages, 0);
    qxtest::PumpPostedAndDeleted();
    auto* pPages = dynamic_cast<CPagesDlg*>(f->m_pPagesDlg);
    ASSERT_NE(pPages, nullptr);
    doc->GetScene(1)->m_strTheme = "c";
    doc->GetScene(2)->m_strTheme = "b";
    for (int i = 0; i < doc->GetSceneCount(); ++i)
        doc->GetScene(i)->m_bSelected = i >= 1;

    CString shownTheme;
    CDialog::SetModalDriver([&](CDialog& d) {
        shownTheme = qxtest::Selected(d, CPageOptions::IDC_THEME);
        qxtest::Choose(d, CPageOptions::IDC_THEME, "e");
        d.GetDlgItem(CPageOptions::IDC_DIALOG_STYLE)->SendMessage(BM_CLICK);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    pPages->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    auto* pButton = qobject_cast<QAbstractButton*>(pPages->GetButton(CScenesDlg::IDC_PLAY)->GetWidget());
    ASSERT_NE(pButton, nullptr);
    pButton->click();
    qxtest::PumpPostedAndDeleted();
    CDialog::SetModalDriver(nullptr);

    EXPECT_EQ(shownTheme, CString("c"));
    EXPECT_EQ(doc->GetScene(1)->m_strTheme, CString("e"));
    EXPECT_EQ(doc->GetScene(1)->m_bDialog, 1);
    EXPECT_EQ(doc->GetScene(2)->m_strTheme, CString("b"));

    // With no page selected it says so and changes nothing.
    for (int i = 0; i < doc->GetSceneCount(); ++i)
        doc->GetScene(i)->m_bSelected = 0;
    Messages().Clear();
    pButton->click();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(Messages().Last(), CString("No page has been selected"));
}

} // namespace

}  // namespace scenes_window_test
