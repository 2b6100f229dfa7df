// Movie > Movie Width/Height... and Movie > Movie Speed... as the author
// reaches them: the dialog opens with the document's values, OK stores the
// new ones (and moves the objects or rescales the tweens that follow the
// rate), Cancel changes nothing. Movie > Background Image... (Pages >
// Background Image... with jQuery Mobile pages) at every level that has it.
#include "app/MovieDlgs.h"
#include "panels/ImagePosition.h"
#include "platform/Dib.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "support/ModelDoubles.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using qxtest::Messages;

constexpr UINT kMovieSize = 269, kMovieSpeed = 268, kBackgroundImage = 32896;

class MovieCommandsTest : public ::testing::Test, public qxtest::ProgramWindow
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
    // The author fills the boxes and presses the button of the dialog that
    // the menu entry opens; answers whether the entry could be chosen.
    bool Choose(UINT nID, const std::vector<std::pair<UINT, const char*>>& entries, UINT nButton,
                bool bTick = false)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            for (const auto& entry : entries)
                d.SetDlgItemText(entry.first, entry.second);
            if (bTick)
                d.GetDlgItem(CMovieSizeDlg::IDC_ADD_RIGHT_BOTTOM)->SendMessage(BM_CLICK);
            d.GetDlgItem(nButton)->SendMessage(BM_CLICK);
        });
        const bool bChosen = ChooseMenu(nID);
        CDialog::SetModalDriver(nullptr);
        return bChosen;
    }
    ShapeByFrame* AddShapeAt(float x)
    {
        auto* pParent = new qxtest::TestParent("box");
        Doc()->GetMainMovie()->AddShapeParent(pParent);
        auto* pShape = new qxtest::TestShape(pParent);
        pShape->MoveBy(x, 10.0f);
        Doc()->GetMainMovie()->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    }
};

TEST_F(MovieCommandsTest, SpeedRescalesTheTweensThatFollowTheRate)
{
    CKeyFrame* pFrame = Doc()->GetMainMovie()->GetKeyFrame(0);
    Doc()->m_nFrameRate = 20;
    pFrame->SetTweenUnit(1);
    pFrame->SetTweenCountRaw(9);
    Doc()->SetModifiedFlag(FALSE);

    ASSERT_TRUE(Choose(kMovieSpeed, {{CMovieSpeedDlg::IDC_RATE, "30"}}, IDCANCEL));
    EXPECT_EQ(Doc()->m_nFrameRate, 20);
    EXPECT_EQ(pFrame->GetTweenCount(Doc()), 9);
    EXPECT_FALSE(Doc()->IsModified());

    ASSERT_TRUE(Choose(kMovieSpeed, {{CMovieSpeedDlg::IDC_RATE, "61"}}, IDOK));
    EXPECT_EQ(Messages().Last(), "Enter an integer between 1 and 60.");
    EXPECT_EQ(Doc()->m_nFrameRate, 20);

    ASSERT_TRUE(Choose(kMovieSpeed, {{CMovieSpeedDlg::IDC_RATE, "10"}}, IDOK));
    EXPECT_EQ(Doc()->m_nFrameRate, 10);
    EXPECT_EQ(QxApp().nFrameRate, 10);
    EXPECT_EQ(pFrame->GetTweenCount(Doc()), 4);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(MovieCommandsTest, SizeMovesTheObjectsByHalfTheChangeWhenAsked)
{
    Doc()->m_nMovieWidth = 550;
    Doc()->m_nMovieHeight = 400;
    ShapeByFrame* pShape = AddShapeAt(100.0f);
    const float x0 = pShape->GetX(), y0 = pShape->GetY();
    struct Case
    {
        const char* width;
        const char* height;
        bool tick;
        UINT button;
        int expectWidth, expectHeight;
        float moveX, moveY;
    };
    const Case cases[] = {
        {"700", "500", true, IDCANCEL, 550, 400, 0, 0},
        {"551", "400", true, IDOK, 551, 400, 0, 0},     // half of 1 is no move
        {"561", "410", true, IDOK, 561, 410, -5, -5},
        {"600", "300", false, IDOK, 600, 300, -5, -5},  // without the box nothing moves
        {"0", "300", false, IDOK, 600, 300, -5, -5},    // refused
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Choose(kMovieSize, {{CMovieSizeDlg::IDC_WIDTH, c.width}, {CMovieSizeDlg::IDC_HEIGHT, c.height}},
                           c.button, c.tick));
        EXPECT_EQ(Doc()->m_nMovieWidth, c.expectWidth) << c.width;
        EXPECT_EQ(Doc()->m_nMovieHeight, c.expectHeight) << c.height;
        EXPECT_FLOAT_EQ(pShape->GetX() - x0, c.moveX) << c.width;
        EXPECT_FLOAT_EQ(pShape->GetY() - y0, c.moveY) << c.width;
        // The canvas's frame holds the whole stage, of an odd size too.
        EXPECT_EQ(Frame()->m_rcMovieFrame.Width(), static_cast<int>(c.expectWidth * Frame()->GetZoom())) << c.width;
        EXPECT_EQ(Frame()->m_rcMovieFrame.Height(), static_cast<int>(c.expectHeight * Frame()->GetZoom())) << c.width;
    }
    EXPECT_EQ(QxApp().nMovieWidth, 600);
}

TEST_F(MovieCommandsTest, NotWhileAClipIsEdited)
{
    EXPECT_TRUE(MenuEntry(kMovieSpeed)->isEnabled());
    Doc()->GetCurrentMovie()->m_bMainMovie = 0;
    EXPECT_FALSE(MenuEntry(kMovieSpeed)->isEnabled());
    EXPECT_FALSE(MenuEntry(kMovieSize)->isEnabled());
    Doc()->GetCurrentMovie()->m_bMainMovie = 1;
}

// The background image's dialog opens from the level's menu, and its file
// becomes the movie's background.
TEST(BackgroundImageMenu, EachLevelsMenuOpensTheDialog)
{
    const std::filesystem::path image = std::filesystem::temp_directory_path() / "qx-menu-background.png";
    CDibSection pixels;
    ASSERT_TRUE(pixels.Create(6, 4));
    ASSERT_TRUE(pixels.SavePng(image.string().c_str()));
    for (const int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_HTML5_JQUERY}) {
        SCOPED_TRACE(nLevel);
        qxtest::ProgramWindow w(nLevel);
        CString caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (!dynamic_cast<CImagePosition*>(&d))
                return;
            d.GetWindowText(caption);
            d.GetDlgItem(CImagePosition::IDC_FILE)->SetWindowText(image.string().c_str());
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        EXPECT_TRUE(w.ChooseMenu(kBackgroundImage));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString("Background Image"), caption);
        EXPECT_EQ(CString(image.string().c_str()), w.Doc()->m_strBackgroundImageFile);
        EXPECT_EQ(1, w.Doc()->m_bBackgroundBitmapSet);
    }
    std::filesystem::remove(image);
}

} // namespace
