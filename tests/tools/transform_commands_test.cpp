// The Transforms menu's commands around the overlays: Reset Rotate Center,
// a selection with nothing that can be transformed, the numeric window's
// second key, and the entries each skill level's menu offers.
#include "tools/OverlayWindow.h"
#include "tools/RotateOverlay.h"

#include <gtest/gtest.h>

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kResetRotateCenter = 33235, kNumeric = 33077;

using TransformCommandsTest = qxtest::OverlayWindowTest;

TEST_F(TransformCommandsTest, ResetRotateCenterRestartsRotateAboutTheMiddleOfTheSelection)
{
    OpenBoxes("reset_rotate_centre", 1, 200, 100);
    EXPECT_TRUE(IsMenuEnabled(kResetRotateCenter));
    auto* pRotate = Start<CRotateOverlay>(kRotateOverlay);
    ASSERT_NE(nullptr, pRotate);
    const float cx = pRotate->GetCentreX(), cy = pRotate->GetCentreY();
    const QPoint marker = Centre(pRotate->m_rcCentreHandle);
    Drag(marker, marker + QPoint(30, 20));
    ASSERT_FLOAT_EQ(cx + 30.0f, pRotate->GetCentreX());

    // The moved centre is kept by the object; Reset Rotate Center forgets it
    // and the posted Rotate pivots on the middle again.
    ASSERT_TRUE(ChooseMenu(kResetRotateCenter));
    qxtest::PumpEvents();
    EXPECT_EQ(static_cast<int>(kRotateOverlay), m_pFrame->m_nCurrentOverlay);
    EXPECT_FLOAT_EQ(cx, pRotate->GetCentreX());
    EXPECT_FLOAT_EQ(cy, pRotate->GetCentreY());
    float x = 0.0f, y = 0.0f;
    EXPECT_TRUE(Frame(0)->HaveCommonTransformCentre(x, y));
    EXPECT_FLOAT_EQ(-1.0f, x);
}

TEST_F(TransformCommandsTest, ASelectionWithNothingTransformableStartsNoOverlay)
{
    // The selected rectangle is locked: the entries are offered (something
    // is selected) but the selection's box is empty, inverted by the key
    // frame's measure; no overlay may start on it.
    OpenBoxes("locked_selection", 1, 200, 100);
    Rect(0)->GetParentShape()->m_bLocked = 1;
    ASSERT_TRUE(m_pFrame->m_bObjectsSelected);
    for (UINT nID : {kSlantOverlay, kScaleOverlay, kSquishOverlay, kPerspectiveOverlay, kRotateOverlay,
                     static_cast<UINT>(kResetRotateCenter)}) {
        SCOPED_TRACE(nID);
        ASSERT_TRUE(ChooseMenu(nID));
        qxtest::PumpEvents();
        EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay);
        EXPECT_NE(static_cast<int>(nID), m_pFrame->m_nCurrentTool);
    }
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(TransformCommandsTest, CtrlAltNOpensAndClosesTheNumericWindowAsNDoes)
{
    OpenBoxes("numeric_key", 1, 200, 100);
    PressKey(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(m_pFrame->m_bNumericTransformOpen);
    PressKey(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(m_pFrame->m_bNumericTransformOpen);
}

TEST(TransformMenus, EachSkillLevelOffersItsTransformEntries)
{
    const std::vector<UINT> overlays = {kSlantOverlay, kScaleOverlay, kSquishOverlay, kPerspectiveOverlay,
                                        kRotateOverlay, 32950, 33018, 643, 32999, 33000};
    struct Level
    {
        int nLevel;
        std::vector<UINT> present;
        std::vector<UINT> absent;
    };
    std::vector<UINT> all = overlays;
    all.push_back(kNumeric);
    const Level levels[] = {
        {QX_SKILL_ADVANCED, all, {}},
        {QX_SKILL_BASIC, {kSlantOverlay, kScaleOverlay, kSquishOverlay, kRotateOverlay},
         {kPerspectiveOverlay, 32950, kNumeric}},
        {QX_SKILL_HTML5_KEYFRAMES, all, {}},
        {QX_SKILL_JQUERY_MOBILE, all, {}},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.nLevel);
        qxtest::ProgramWindow w(level.nLevel);
        ASSERT_NE(nullptr, w.Frame());
        for (UINT nID : level.present)
            EXPECT_NE(nullptr, w.MenuEntry(nID)) << nID;
        for (UINT nID : level.absent)
            EXPECT_EQ(nullptr, w.MenuEntry(nID)) << nID;
    }
}

} // namespace
