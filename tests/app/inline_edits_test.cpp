// Objects edited in place on the canvas (widgets with an editor of their
// own) take their edit when a command ends the current canvas mode: every
// object of the current key frame is asked, those of other key frames not.
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/ModelDoubles.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kFlipHoriz = 32811;   // Objects > Flip Horizontal

// A shape that counts the requests to end its in-place edit.
class EditedInPlace : public qxtest::TestShape
{
public:
    EditedInPlace(CShapeParent* pParent, int& ended) : TestShape(pParent), m_ended(ended) {}
    void EndInlineEdit() override { ++m_ended; }

private:
    int& m_ended;
};

class InlineEditsTest : public ::testing::Test, public qxtest::ProgramWindow
{
};

TEST_F(InlineEditsTest, ACommandEndsTheInPlaceEditsOfTheCurrentKeyFrame)
{
    CZivMovie* pMovie = Doc()->GetMainMovie();
    pMovie->AppendNewKeyFrame();
    int endedHere = 0, endedElsewhere = 0;
    auto* pHere = new qxtest::TestParent("here");
    auto* pElsewhere = new qxtest::TestParent("elsewhere");
    pMovie->AddShapeParent(pHere);
    pMovie->AddShapeParent(pElsewhere);
    auto* pShape = new EditedInPlace(pHere, endedHere);
    pMovie->GetKeyFrame(0)->AddShape(pShape);
    pMovie->GetKeyFrame(1)->AddShape(new EditedInPlace(pElsewhere, endedElsewhere));
    Frame()->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
    pShape->Select();
    Frame()->UpdateSelectionState();

    ASSERT_TRUE(ChooseMenu(kFlipHoriz));
    EXPECT_GE(endedHere, 1);
    EXPECT_EQ(endedElsewhere, 0);
}

} // namespace
