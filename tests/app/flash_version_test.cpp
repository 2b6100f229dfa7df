// The Flash version chooser: which item a stored choice opens on, and a
// change across ActionScript 1/2 and ActionScript 3 that the document puts
// to the user first, a refused one putting the list back. Also the minimum
// version options.
#include "actions/Action.h"
#include "app/FlashVersionDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using qxtest::Messages;

class ScriptAction : public CAction
{
public:
    CAction* Clone() const override { return new ScriptAction; }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    BOOL IsScript() const override { return TRUE; }
};

class FlashVersionTest : public ::testing::Test
{
protected:
    void SetUp() override { m_w = std::make_unique<qxtest::ProgramWindow>(); }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
    }
    // Runs the chooser; drive sees it open and ends it.
    static INT_PTR Run(CDialog& dialog, const std::function<void(CDialog&)>& drive)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            if (&d == &dialog)
                drive(d);
        });
        const INT_PTR nResult = dialog.DoModal();
        CDialog::SetModalDriver(nullptr);
        return nResult;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
};

TEST_F(FlashVersionTest, AStoredChoiceOpensOnItsItem)
{
    struct Case
    {
        int nRecommended, nStored;
        const char* shown;
    };
    const Case cases[] = {{7, -1, "Use above minimum version"}, {7, 8, "8 - ActionScript 1.0"},
                          {5, -2, "6 - ActionScript 1.0"},      {6, -2, "6 - ActionScript 1.0"},
                          {9, -2, "9 - ActionScript 3.0"},      {8, -2, "8 - ActionScript 1.0"},
                          {7, 10, "10 - ActionScript 3.0"},     {7, 3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nRecommended) + "/" + std::to_string(c.nStored));
        CFlashVersion dialog(c.nRecommended, c.nStored, m_w->Frame());
        CString selected, recommended;
        ASSERT_EQ(IDOK, Run(dialog, [&](CDialog& d) {
                      EXPECT_EQ(7u, qxtest::Entries(d, CFlashVersion::IDC_VERSION).size());
                      selected = qxtest::Selected(d, CFlashVersion::IDC_VERSION);
                      d.GetDlgItemText(CFlashVersion::IDC_RECOMMENDED, recommended);
                      d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                  }));
        EXPECT_STREQ(c.shown, selected);
        EXPECT_EQ(std::to_string(c.nRecommended), std::string(recommended));
    }
}

// Only a move across 8 and 9 asks, and only when the movie has something it
// affects; No puts the list back on the last accepted item.
TEST_F(FlashVersionTest, AChangeAcrossTheTwoScriptRoadsIsConfirmedFirst)
{
    m_w->Doc()->GetMainMovie()->GetKeyFrame(0)->AddAction(new ScriptAction);
    struct Case
    {
        int nStored;
        const char* choose;
        int nAnswer;            // 0: no question expected
        const char* question;
        int nSelected;          // after OK
    };
    const Case cases[] = {
        {8, "9 - ActionScript 3.0", IDNO, "changing the Flash version to 9?", 4},
        {8, "10 - ActionScript 3.0", IDYES, "changing the Flash version to 9?", 6},
        {10, "Use above minimum version", IDYES, "changing the Flash version to 8?", 0},
        {10, "5 - ActionScript 1.0", IDNO, "changing the Flash version to 8?", 6},
        {5, "8 - ActionScript 1.0", 0, nullptr, 4},
        {9, "10 - ActionScript 3.0", 0, nullptr, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        Messages().Clear();
        if (c.nAnswer)
            Messages().QueueAnswer(c.nAnswer);
        CFlashVersion dialog(7, c.nStored, m_w->Frame());
        CString shown;
        ASSERT_EQ(IDOK, Run(dialog, [&](CDialog& d) {
                      qxtest::Choose(d, CFlashVersion::IDC_VERSION, c.choose);
                      shown = qxtest::Selected(d, CFlashVersion::IDC_VERSION);
                      d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                  }));
        EXPECT_EQ(c.nSelected, dialog.m_nSelected);
        if (!c.nAnswer) {
            EXPECT_EQ(0u, Messages().Count());
            EXPECT_STREQ(c.choose, shown);
            continue;
        }
        ASSERT_EQ(1u, Messages().Count());
        const std::string text(Messages().Last());
        EXPECT_NE(std::string::npos, text.find("The movie contains action scripting.")) << text;
        EXPECT_NE(std::string::npos, text.find(c.question)) << text;
        if (c.nAnswer == IDNO) {
            EXPECT_STRNE(c.choose, shown);
        }
    }
}

TEST_F(FlashVersionTest, AMovieWithoutScriptsChangesRoadWithoutAsking)
{
    CFlashVersion dialog(7, 8, m_w->Frame());
    ASSERT_EQ(IDOK, Run(dialog, [&](CDialog& d) {
                  qxtest::Choose(d, CFlashVersion::IDC_VERSION, "9 - ActionScript 3.0");
                  d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
              }));
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(5, dialog.m_nSelected);
}

TEST_F(FlashVersionTest, TheMinimumVersionOptionIsKeptOnOkOnly)
{
    for (UINT nEnd : {IDOK, IDCANCEL}) {
        CVersionOptions dialog(FALSE, m_w->Frame());
        Run(dialog, [&](CDialog& d) {
            qxtest::Click(d, CVersionOptions::IDC_HTML_TEXT_V8);
            d.GetDlgItem(static_cast<int>(nEnd))->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(nEnd == IDOK ? 1 : 0, dialog.m_bHtmlTextNeedsV8) << nEnd;
    }
}

// "Use above minimum version" exports the recommended version, so it stands
// on that version's side: for a movie that needs 9 it is an ActionScript 3
// choice like "9" itself.
TEST_F(FlashVersionTest, TheRecommendedEntryTakesTheRecommendedVersionsSide)
{
    m_w->Doc()->GetMainMovie()->GetKeyFrame(0)->AddAction(new ScriptAction);
    struct Case
    {
        int nRecommended, nStored;
        const char* choose;
        const char* question;   // none: no question
    };
    const Case cases[] = {
        {9, 8, "Use above minimum version", "changing the Flash version to 9?"},
        {9, 10, "Use above minimum version", nullptr},
        {9, -1, "8 - ActionScript 1.0", "changing the Flash version to 8?"},
        {9, -1, "10 - ActionScript 3.0", nullptr},
        {7, -1, "9 - ActionScript 3.0", "changing the Flash version to 9?"},
        {7, -1, "6 - ActionScript 1.0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nRecommended) + "/" + std::to_string(c.nStored) + " " + c.choose);
        Messages().Clear();
        Messages().QueueAnswer(IDYES);
        CFlashVersion dialog(c.nRecommended, c.nStored, m_w->Frame());
        Run(dialog, [&](CDialog& d) {
            qxtest::Choose(d, CFlashVersion::IDC_VERSION, c.choose);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        if (!c.question) {
            EXPECT_EQ(0u, Messages().Count());
            continue;
        }
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_NE(std::string::npos, std::string(Messages().Last()).find(c.question));
    }
}

} // namespace
