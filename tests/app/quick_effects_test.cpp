// The quick commands that add a transition or a rotation to the selected
// object, reached by their ids: the editor's values reach the object's
// definition, and an effect that needs more key frames than the object has
// after its last one carries the object into the following key frames and,
// when it may add frames, lengthens the movie.
#include "effects/Effect.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "platform/Dialog.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qxtest::EditWindowTest;
using qxtest::PumpEvents;

constexpr UINT kAddInitialFadeIn = 33026, kAddFinalFadeOut = 33027, kAddInitialGrow = 33043, kAddZoomIn = 33086,
               kAddRotate = 33106;

class QuickEffectsTest : public EditWindowTest
{
protected:
    // A 30 x 20 rectangle of a definition of its own in each of the key
    // frames; the one in the last of them selected there, which becomes the
    // current key frame.
    CShapeParent* PlaceObject(const std::vector<int>& frames)
    {
        auto* pDef = new NSidedShape("Q", 1);
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        ShapeByFrame* pLast = nullptr;
        for (int f : frames) {
            auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(300.0f);
            pShape->SetYTranslate(200.0f);
            EXPECT_TRUE(Frame(f)->AddShape(pShape));
            pLast = pShape;
        }
        m_pFrame->SetCurrentKeyFrame(frames.back(), 0, 1, 0, 1, 1, 0);
        CGlobalUnselectShapes(m_pFrame).Execute();
        CGlobalSelectShape(m_pFrame, pLast).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
        return pDef;
    }
    // The key frames that show the definition, as "0001111".
    std::string Holding(const CShapeParent* pDef) const
    {
        std::string marks;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            marks += Frame(i)->FindShapeByParent(const_cast<CShapeParent*>(pDef)) ? '1' : '0';
        return marks;
    }
    // The command as its id reaches the window, after its update.
    bool Send(UINT nID)
    {
        if (!QxIsCommandEnabled(m_pFrame, nID))
            return false;
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        PumpEvents();
        return true;
    }
};

// Fills the transition editor and presses OK.
void AnswerTransition(int nFrames, BOOL bAddFrames, std::string* pCaption = nullptr)
{
    CDialog::SetModalDriver([=](CDialog& d) {
        if (pCaption) {
            CString caption;
            d.GetWindowText(caption);
            *pCaption = static_cast<const char*>(caption);
        }
        d.SetDlgItemText(1385, std::to_string(nFrames).c_str());
        d.CheckDlgButton(1387, bAddFrames ? BST_CHECKED : BST_UNCHECKED);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
}

TEST_F(QuickEffectsTest, ATransitionCarriesTheObjectOnAndLengthensTheMovieWhenAllowed)
{
    struct Case
    {
        const char* name;
        UINT nID;
        std::vector<int> frames;
        int nFrames;
        BOOL bAddFrames;
        const char* holding;   // after the command
    };
    const Case cases[] = {
        // Shown in all ten: the fade fits.
        {"fits", kAddInitialFadeIn, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 1, "1111111111"},
        // Only in the last: three key frames are added behind it...
        {"added at the end", kAddInitialFadeIn, {9}, 3, 1, "0000000001111"},
        // ...unless the effect may not add frames.
        {"no frames added", kAddInitialFadeIn, {9}, 3, 0, "0000000001"},
        // In the second and third: the object moves on into the next four.
        {"carried on", kAddFinalFadeOut, {1, 2}, 5, 1, "0111111000"},
        // Partly carried on, partly added.
        {"carried on and added", kAddInitialGrow, {6, 7}, 4, 1, "00000011111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMovie(std::string("qx_quick_") + c.name, 10);
        CShapeParent* pDef = PlaceObject(c.frames);
        std::string caption;
        AnswerTransition(c.nFrames, c.bAddFrames, &caption);
        ASSERT_TRUE(Send(c.nID));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.holding, Holding(pDef));
        ASSERT_EQ(1, pDef->GetTransitionCount());
        EXPECT_EQ(c.nFrames, pDef->GetTransition(0)->GetTransitionFrames());
        EXPECT_EQ(c.bAddFrames, pDef->GetTransition(0)->GetAddFrames());
        EXPECT_EQ(c.nID == kAddInitialGrow ? "Initial Grow" : c.nID == kAddFinalFadeOut ? "Final Fade Out"
                                                                                         : "Initial Fade In",
                  caption);
        TearDown();
    }
}

// The frames a fade takes are counted against the other fade alone; a
// grow or zoom counts every start and end effect. A cancelled editor adds
// nothing; grow and zoom are offered only while the start is free.
TEST_F(QuickEffectsTest, ExistingEffectsTakeTheirFramesFirst)
{
    OpenMovie("qx_quick_counted", 10);
    CShapeParent* pDef = PlaceObject({6, 7, 8, 9});
    // A rotation at the start over 3 key frames: the fades do not count it.
    CDialog::SetModalDriver([](CDialog& d) {
        d.CheckDlgButton(1551, BST_UNCHECKED);   // All frames
        d.CheckDlgButton(1549, BST_CHECKED);     // Initial frames
        d.SetDlgItemText(1552, "3");
        d.CheckDlgButton(1387, BST_UNCHECKED);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(Send(kAddRotate));
    EXPECT_EQ("0000001111", Holding(pDef));   // 3 + 1 of 4 free
    AnswerTransition(3, 1);
    ASSERT_TRUE(Send(kAddInitialFadeIn));
    EXPECT_EQ("0000001111", Holding(pDef));   // still 3 + 1 of 4: the rotation is not a fade
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); });
    ASSERT_TRUE(Send(kAddZoomIn));
    EXPECT_EQ(2, pDef->GetTransitionCount() + pDef->GetSpinRotateCount());
    // A zoom counts the rotation's 3 frames: 2 + 1 - (4 - 3) = 2 more.
    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(1385, "2");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(Send(kAddZoomIn));
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ("000000111111", Holding(pDef));
    ASSERT_EQ(2, pDef->GetTransitionCount());
    EXPECT_TRUE(pDef->GetTransition(1)->IsZoomIn());
    EXPECT_EQ(5000, pDef->GetTransition(1)->GetZoomPercent());
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, kAddInitialGrow));
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, kAddZoomIn));
}

// A rotation makes room for its first frames, then, counting them, for its
// last frames.
TEST_F(QuickEffectsTest, ARotationMakesRoomForItsFirstThenItsLastFrames)
{
    OpenMovie("qx_quick_rotate", 10);
    CShapeParent* pDef = PlaceObject({9});
    CDialog::SetModalDriver([](CDialog& d) {
        d.CheckDlgButton(1549, BST_CHECKED);
        d.SetDlgItemText(1552, "2");
        d.CheckDlgButton(1550, BST_CHECKED);
        d.SetDlgItemText(1554, "2");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(Send(kAddRotate));
    CDialog::SetModalDriver(nullptr);
    // First 2 + 1 - 1 = 2 added; then 2 + 1 - (3 - 2) = 2 more.
    EXPECT_EQ("00000000011111", Holding(pDef));
    ASSERT_EQ(1, pDef->GetSpinRotateCount());
    const CEffect* e = pDef->GetSpinRotate(0);
    EXPECT_TRUE(e->IsRotate());
    EXPECT_EQ(2, e->GetStartFrames());
    EXPECT_EQ(2, e->GetEndFrames());
    EXPECT_EQ(90, e->GetDegrees());
}

} // namespace
