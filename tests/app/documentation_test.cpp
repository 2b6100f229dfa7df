// The documentation of a movie clip as the properties panel's row reaches it
// (command 754 posted to the main window): the text of the one selected
// clip opens in "Documentation", OK keeps the edit, Cancel keeps the old
// text, two selected clips are refused; the command is closed while nothing
// is selected or the movie plays.
#include "app/DocumentationDlg.h"
#include "app/MainFrame.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qxtest::Messages;

constexpr UINT kEditDocumentation = 754;

class DocumentationTest : public ::testing::Test, public qxtest::ProgramWindow
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // A clip placed in the first key frame.
    std::pair<CShapeSprite*, ShapeByFrame*> AddClip(LPCTSTR name)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(Doc());
        pClip->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->AddShapeParent(pClip);
        auto* pShape = new CSpriteByFrame(pClip);
        EXPECT_TRUE(Doc()->GetKeyFrame(0)->AddShape(pShape));
        return {pClip, pShape};
    }
    // The row is there while something is selected; it posts the command.
    void Command()
    {
        Frame()->m_bObjectsSelected = 1;
        Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(kEditDocumentation, 0), 0);
    }
    bool Enabled()
    {
        struct Probe : CCmdUI
        {
            BOOL bEnabled = TRUE;
            void Enable(BOOL b) override { bEnabled = b; }
        } probe;
        probe.m_nID = kEditDocumentation;
        EXPECT_TRUE(Frame()->OnCmdMsg(kEditDocumentation, CN_UPDATE_COMMAND_UI, &probe, nullptr));
        return probe.bEnabled != 0;
    }
};

TEST_F(DocumentationTest, OkKeepsTheEditedTextCancelTheOldOne)
{
    auto [pClip, pShape] = AddClip("mc1");
    pClip->SetDocumentation("first line\r\nsecond line");
    pShape->Select();
    struct Case
    {
        const char* typed;
        UINT button;
        const char* kept;
        bool modified;
    };
    const Case cases[] = {
        {"changed", IDCANCEL, "first line\r\nsecond line", false},
        {"one\r\ntwo\r\nthree", IDOK, "one\r\ntwo\r\nthree", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Doc()->SetModifiedFlag(FALSE);
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_NE(nullptr, dynamic_cast<CDocumentationDlg*>(&d));
            d.GetDlgItemText(CDocumentationDlg::IDC_TEXT, shown);
            d.SetDlgItemText(CDocumentationDlg::IDC_TEXT, c.typed);
            d.GetDlgItem(c.button)->SendMessage(BM_CLICK);
        });
        Command();
        EXPECT_EQ(CString("first line\r\nsecond line"), shown);
        CString text;
        pClip->GetDocumentation(text);
        EXPECT_EQ(CString(c.kept), text);
        EXPECT_EQ(c.modified, Doc()->IsModified() != 0);
        pClip->SetDocumentation("first line\r\nsecond line");
    }
}

// A text over 30,000 characters is refused and the dialog stays open.
TEST_F(DocumentationTest, ATextOverTheLimitIsRefused)
{
    auto [pClip, pShape] = AddClip("mc1");
    pShape->Select();
    CDialog::SetModalDriver([&](CDialog& d) {
        d.SetDlgItemText(CDocumentationDlg::IDC_TEXT, std::string(30001, 'x').c_str());
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    Command();
    CString text;
    pClip->GetDocumentation(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_NE(std::string(Messages().Last()).find("30000"), std::string::npos) << Messages().Last();
}

TEST_F(DocumentationTest, TwoSelectedClipsAreRefused)
{
    AddClip("mc1").second->Select();
    AddClip("mc2").second->Select();
    bool bOpened = false;
    CDialog::SetModalDriver([&](CDialog&) { bOpened = true; });
    Command();
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(CString("Actions can only be viewed or edited for a single button. Reduce the selections to one."),
              Messages().Last());
}

TEST_F(DocumentationTest, ClosedWithoutASelectionOrWhilePlaying)
{
    Frame()->m_bObjectsSelected = 0;
    EXPECT_FALSE(Enabled());
    Frame()->m_bObjectsSelected = 1;
    EXPECT_TRUE(Enabled());
    Frame()->m_bPlaying = 1;
    EXPECT_FALSE(Enabled());
    Frame()->m_bPlaying = 0;
    Frame()->m_bBonesMode = 1;
    EXPECT_FALSE(Enabled());
    Frame()->m_bBonesMode = 0;
}

} // namespace
