// Frames > Increase Movie Length as the author reaches it: Add Blank
// Frames... and Duplicate Last Frame... ask how many frames to add; OK adds
// them to the end of the movie being edited, a refused number or Cancel adds
// nothing; both are closed while the movie plays.
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/Slider.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using qxtest::Messages;

constexpr UINT kAddBlankFrames = 33158, kDuplicateLastFrame = 33157;
constexpr UINT kNumberOfFrames = 1628;   // the edit of the number-of-frames question
constexpr UINT kArrows = 1629;           // and its arrows

class MovieLengthTest : public ::testing::Test, public qxtest::ProgramWindow
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
    // Chooses the entry and answers the question with the number and button.
    // nSteps presses the arrows after typing (up when positive).
    bool Choose(UINT nID, const char* number, UINT nButton, int nSteps = 0)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(kNumberOfFrames, number);
            auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(kArrows));
            ASSERT_NE(nullptr, pSpin);
            for (int i = 0; i < std::abs(nSteps); ++i)
                pSpin->Step(nSteps > 0 ? 1 : -1);
            d.GetDlgItem(nButton)->SendMessage(BM_CLICK);
        });
        const bool bChosen = ChooseMenu(nID);
        CDialog::SetModalDriver(nullptr);
        return bChosen;
    }
    CZivMovie* Movie() { return Doc()->GetMainMovie(); }
};

TEST_F(MovieLengthTest, AddBlankFramesAddsEmptyFramesToTheEnd)
{
    auto* pParent = new qxtest::TestParent("box");
    Movie()->AddShapeParent(pParent);
    Movie()->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pParent));
    Doc()->SetModifiedFlag(FALSE);
    struct Case
    {
        const char* number;
        int steps;        // arrow presses after typing
        UINT button;
        int frames;       // key frames afterwards
        bool modified;
    };
    const Case cases[] = {
        {"3", 0, IDCANCEL, 1, false},
        {"0", 0, IDOK, 1, false},     // refused: 1 to 999
        {"1", -1, IDOK, 2, true},     // the arrows stop at 1
        {"1", 2, IDOK, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(Choose(kAddBlankFrames, c.number, c.button, c.steps));
        EXPECT_EQ(c.frames, Movie()->GetKeyFrameCount());
        EXPECT_EQ(c.modified, Doc()->IsModified() != 0);
    }
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(0, Movie()->GetKeyFrame(i)->GetShapeCount()) << i;
    EXPECT_EQ(5, Doc()->GetScene(0)->GetFrameCount());
}

TEST_F(MovieLengthTest, DuplicateLastFrameCopiesItsShapesAndTweens)
{
    Doc()->AppendNewKeyFrame();
    CKeyFrame* pLast = Movie()->GetKeyFrame(1);
    auto* pParent = new qxtest::TestParent("box");
    Movie()->AddShapeParent(pParent);
    auto* pShape = new qxtest::TestShape(pParent);
    pLast->AddShape(pShape);
    pShape->Select();
    pLast->SetTweenCountRaw(7);

    ASSERT_TRUE(Choose(kDuplicateLastFrame, "2", IDOK));
    ASSERT_EQ(4, Movie()->GetKeyFrameCount());
    for (int i = 2; i < 4; ++i) {
        CKeyFrame* pCopy = Movie()->GetKeyFrame(i);
        ASSERT_NE(pLast, pCopy);
        ASSERT_EQ(1, pCopy->GetShapeCount()) << i;
        EXPECT_NE(pShape, pCopy->GetShape(0));
        EXPECT_FALSE(pCopy->GetShape(0)->IsSelected()) << i;
        EXPECT_EQ(7, pCopy->GetTweenCount()) << i;
    }
}

TEST_F(MovieLengthTest, ClosedWhileTheMoviePlays)
{
    for (UINT nID : {kAddBlankFrames, kDuplicateLastFrame}) {
        EXPECT_TRUE(MenuEntry(nID)->isEnabled()) << nID;
        Frame()->m_bPlaying = 1;
        EXPECT_FALSE(MenuEntry(nID)->isEnabled()) << nID;
        Frame()->m_bPlaying = 0;
    }
}

} // namespace
