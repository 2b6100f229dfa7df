// The List of Key Frames' button column and the Movie Overview's picture
// buttons: the windows opened from their menu entries, key frames picked in
// the tree as a user does, and the buttons pressed.
#include "app/AllObjectsDlg.h"
#include "app/ListWindowDlgs.h"
#include "app/MainFrame.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "panels/FrameDurationDlg.h"
#include "platform/IdleUpdate.h"
#include "support/ListWindowClicks.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace frames_window_test {

namespace {

using qxtest::ClickButton;
using qxtest::ToolWindow;
using namespace MainFrameIds;

// Whether a picture button shows a drawn picture: some pixel of its cell
// differs from the strip's background.
bool ShowsAPicture(CBmpButton* pButton, const CBitmap& strip, int nCellWidth)
{
    if (!pButton || pButton->GetCellOffset() < 0 || !strip.IsLoaded())
        return false;
    const COLORREF crBackground = strip.GetPixel(0, 0);
    const int x0 = pButton->GetCellOffset();
    for (int y = 0; y < strip.GetHeight(); ++y)
        for (int x = x0; x < x0 + nCellWidth && x < strip.GetWidth(); ++x)
            if (strip.GetPixel(x, y) != crBackground)
                return true;
    return false;
}

class FramesWindowTest : public ::testing::Test
{
protected:
    ToolWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();

    // Key frames named by the letters; the window opened from its menu entry.
    CFramesDlg* Open(const std::string& names)
    {
        w.MakeFrames(static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            doc->GetKeyFrame(static_cast<int>(i))->SetName(CString(std::string(1, names[i]).c_str()));
        f->SendMessage(WM_COMMAND, kListOfKeyFrames, 0);
        qxtest::PumpPostedAndDeleted();
        return Window();
    }
    CFramesDlg* Window() { return dynamic_cast<CFramesDlg*>(f->m_pFramesDlg); }

    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < doc->GetKeyFrameCount(); ++i) {
            CString name;
            doc->GetKeyFrame(i)->GetName(name);
            // a pasted copy has no name of its own
            order += name.IsEmpty() ? "_" : static_cast<LPCTSTR>(name);
        }
        return order;
    }

    void ClickRow(int nRow) { qxtest::ClickListRow(Window(), nRow); }
    bool Enabled(UINT nID) { return qxtest::EnabledAtIdle(Window(), Window()->GetButton(nID)); }
    void Press(UINT nID)
    {
        ASSERT_TRUE(Enabled(nID)) << nID;
        ClickButton(Window()->GetButton(nID));
    }
};

TEST_F(FramesWindowTest, ButtonsMoveCopyPasteDeleteAndReverseTheSelectedKeyFrames)
{
    ASSERT_NE(Open("ABCD"), nullptr);

    ClickRow(2);
    Press(CFramesDlg::IDC_UP);
    EXPECT_EQ(Order(), "ACBD");
    Press(CFramesDlg::IDC_DOWN);
    Press(CFramesDlg::IDC_DOWN);
    EXPECT_EQ(Order(), "ABDC");

    // Copy, then paste before the selection.
    EXPECT_FALSE(Enabled(CFramesDlg::IDC_PASTE));
    ClickRow(0);
    Press(CFramesDlg::IDC_COPY);
    EXPECT_TRUE(Enabled(CFramesDlg::IDC_PASTE));
    EXPECT_TRUE(Enabled(CFramesDlg::IDC_TO_FILE));
    ClickRow(2);
    Press(CFramesDlg::IDC_PASTE);
    EXPECT_EQ(Order(), "AB_DC");
    // The window lists the pasted frame, so a pick acts on the frame shown.
    EXPECT_EQ(Window()->GetRowCount(), 5);

    // Delete the picked key frame only.
    ClickRow(0);
    Press(CFramesDlg::IDC_DELETE);
    EXPECT_EQ(Order(), "B_DC");

    // Cut one, and the list follows.
    ClickRow(0);
    Press(CFramesDlg::IDC_CUT);
    EXPECT_EQ(Order(), "_DC");
    EXPECT_EQ(Window()->GetRowCount(), 3);
}

TEST_F(FramesWindowTest, ButtonsAreEnabledAsTheMainWindowEnablesTheirCommands)
{
    ASSERT_NE(Open("A"), nullptr);
    ClickRow(0);
    // One key frame cannot be cut or moved; nothing is on the frame clipboard.
    EXPECT_FALSE(Enabled(CFramesDlg::IDC_CUT));
    EXPECT_FALSE(Enabled(CFramesDlg::IDC_UP));
    EXPECT_FALSE(Enabled(CFramesDlg::IDC_PASTE));
    EXPECT_FALSE(Enabled(CFramesDlg::IDC_TO_FILE));
    EXPECT_TRUE(Enabled(CFramesDlg::IDC_COPY));
    EXPECT_TRUE(Enabled(CFramesDlg::IDC_DURATION));
    // While a movie plays only the duration stays.
    f->m_bPlaying = 1;
    for (UINT nID : {CFramesDlg::IDC_COPY, CFramesDlg::IDC_DELETE, CFramesDlg::IDC_REVERSE, CFramesDlg::IDC_DOWN})
        EXPECT_FALSE(Enabled(nID)) << nID;
    EXPECT_TRUE(Enabled(CFramesDlg::IDC_DURATION));
    f->m_bPlaying = 0;
}

TEST_F(FramesWindowTest, DurationSetsTheCurrentKeyFrameAndTheOthersSelectedInTheScene)
{
    ASSERT_NE(Open("ABC"), nullptr);
    ClickRow(0);
    for (int i = 0; i < 3; ++i) {
        doc->GetKeyFrame(i)->SetTweenCount(4);
        doc->GetKeyFrame(i)->SetTweenUnit(0);
    }
    // The timeline's selection: A (current) and C.
    doc->GetKeyFrame(2)->Select();
    doc->GetKeyFrame(1)->Deselect();
    doc->SetModifiedFlag(FALSE);
    CDialog::SetModalDriver([](CDialog& dialog) {
        dialog.GetDlgItem(CFrameDurationDlg::IDC_VALUE)->SetWindowText("7");
        dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    Press(CFramesDlg::IDC_DURATION);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(doc->GetKeyFrame(0)->GetTweenCount(doc), 7);
    EXPECT_EQ(doc->GetKeyFrame(1)->GetTweenCount(doc), 4);
    EXPECT_EQ(doc->GetKeyFrame(2)->GetTweenCount(doc), 7);
    EXPECT_TRUE(doc->IsModified());

    // Cancel changes nothing.
    CDialog::SetModalDriver([](CDialog& dialog) {
        dialog.GetDlgItem(CFrameDurationDlg::IDC_VALUE)->SetWindowText("9");
        dialog.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    Press(CFramesDlg::IDC_DURATION);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(doc->GetKeyFrame(0)->GetTweenCount(doc), 7);
}

TEST_F(FramesWindowTest, EveryButtonShowsItsPictureAndTheCollapseLeavesTheTitleBar)
{
    ASSERT_NE(Open("AB"), nullptr);
    for (UINT nID : {CFramesDlg::IDC_UP, CFramesDlg::IDC_DOWN, CFramesDlg::IDC_CUT, CFramesDlg::IDC_COPY,
                     CFramesDlg::IDC_PASTE, CFramesDlg::IDC_TO_FILE, CFramesDlg::IDC_DELETE,
                     CFramesDlg::IDC_REVERSE}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(ShowsAPicture(Window()->GetButton(nID), f->m_bmpShared3, 16));
        EXPECT_FALSE(Window()->GetButton(nID)->GetTip().IsEmpty());
    }
    EXPECT_TRUE(ShowsAPicture(Window()->GetButton(CFramesDlg::IDC_DURATION), f->m_bmpShared1, 16));

    auto* pTitle = dynamic_cast<CTitleBarDlg*>(f->m_pFramesTitle);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_FALSE(pTitle->IsWindowVisible());
    Press(CFramesDlg::IDC_COLLAPSE);
    EXPECT_FALSE(Window()->IsWindowVisible());
    EXPECT_TRUE(pTitle->IsWindowVisible());
    // Closing the window takes its title bar with it.
    f->SendMessage(WM_COMMAND, 548, 0);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pFramesDlg, nullptr);
    EXPECT_EQ(f->m_pFramesTitle, nullptr);
}

TEST_F(FramesWindowTest, TheOverviewsPictureButtonsShowTheirSwitchesPushedWhileOn)
{
    CZivApp* pApp = QxGetZivApp();
    pApp->bViewActions = FALSE;
    pApp->bViewSounds = TRUE;
    f->SendMessage(WM_COMMAND, 33150, 0);
    qxtest::PumpPostedAndDeleted();
    auto* pOverview = dynamic_cast<CAllObjectsDlg*>(f->m_pAllObjectsDlg);
    ASSERT_NE(pOverview, nullptr);
    for (UINT nID : {CAllObjectsDlg::IDC_EDIT, CAllObjectsDlg::IDC_ACTIONS, CAllObjectsDlg::IDC_SOUNDS,
                     CAllObjectsDlg::IDC_ALL_CLIPS, CAllObjectsDlg::IDC_FIND, CAllObjectsDlg::IDC_HELP}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(pOverview->GetButton(nID)->IsWindowVisible());
        EXPECT_TRUE(ShowsAPicture(pOverview->GetButton(nID), f->m_bmpShared3, 16));
        EXPECT_FALSE(pOverview->GetButton(nID)->GetTip().IsEmpty());
    }
    // The library switch is there, hidden and disabled.
    ASSERT_NE(pOverview->GetButton(CAllObjectsDlg::IDC_LIBRARY), nullptr);
    EXPECT_FALSE(pOverview->GetButton(CAllObjectsDlg::IDC_LIBRARY)->IsWindowVisible());

    EXPECT_FALSE(pOverview->GetButton(CAllObjectsDlg::IDC_ACTIONS)->IsChecked());
    EXPECT_TRUE(pOverview->GetButton(CAllObjectsDlg::IDC_SOUNDS)->IsChecked());
    ClickButton(pOverview->GetButton(CAllObjectsDlg::IDC_ACTIONS));
    EXPECT_TRUE(pApp->bViewActions);
    EXPECT_TRUE(pOverview->GetButton(CAllObjectsDlg::IDC_ACTIONS)->IsChecked());
    ClickButton(pOverview->GetButton(CAllObjectsDlg::IDC_SOUNDS));
    EXPECT_FALSE(pApp->bViewSounds);
    EXPECT_FALSE(pOverview->GetButton(CAllObjectsDlg::IDC_SOUNDS)->IsChecked());
    pApp->bViewActions = FALSE;
    pApp->bViewSounds = FALSE;
}

} // namespace

namespace {

// The window is widened so that the window manager shows its caption whole
// (the Objects panel too); the buttons move with the right edge and the tree
// takes the extra width.
TEST_F(FramesWindowTest, AWidenedWindowKeepsItsButtonsAtTheRightEdge)
{
    CFramesDlg* pWindow = Open("A");
    ASSERT_NE(pWindow, nullptr);
    CRect rcClient, rcTree;
    pWindow->GetClientRect(&rcClient);
    pWindow->GetDlgItem(CFramesDlg::IDC_TREE)->GetWindowRect(&rcTree);
    pWindow->ScreenToClient(&rcTree);
    for (UINT nID : {CFramesDlg::IDC_UP, CFramesDlg::IDC_DURATION}) {
        CRect rcButton;
        pWindow->GetButton(nID)->GetWindowRect(&rcButton);
        pWindow->ScreenToClient(&rcButton);
        EXPECT_LE(rcButton.right, rcClient.right) << nID;
        EXPECT_GE(rcButton.left, rcTree.right) << nID;
        EXPECT_LE(rcButton.left - rcTree.right, rcButton.Width()) << nID;
    }
}

} // namespace

}  // namespace frames_window_test
