// Commands that the properties panel, the timeline's pop-up and the bars
// send to the main window: Last Segment Closed, Renumber Frames, the Import
// Sound note, Reverse Frames over a long selection and the zoom box's choice
// of no entry. Each is sent as its sender sends it, enabled by its rule.
#include "app/TopToolBar.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace timeline_and_bar_commands_test {

namespace {

using qxtest::Messages;

constexpr UINT kLastSegmentClosed = 32801, kRenumberFrames = 560, kImportSoundNote = 33190,
               kReverseFrames = 32864, kEditUndo = 57643, kEditRedo = 57644;

class TimelineAndBarCommandsTest : public qxtest::EditWindowTest
{
protected:
    // Sent as the panel rows and pop-ups send their commands; false when the
    // command's rule keeps it off.
    bool Send(UINT nID)
    {
        if (!QxIsCommandEnabled(m_pFrame, nID))
            return false;
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
        return true;
    }
    int Check(UINT nID)
    {
        int nCheck = -1;
        QxIsCommandEnabled(m_pFrame, nID, &nCheck);
        return nCheck;
    }
    CString Label(int i) const
    {
        const CModifiedFrame* pMod = Frame(i)->GetCurrentMod();
        return pMod ? pMod->m_strLabel : CString();
    }
    std::vector<CKeyFrame*> Frames() const
    {
        std::vector<CKeyFrame*> frames;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            frames.push_back(Frame(i));
        return frames;
    }
    std::vector<CString> Labels() const
    {
        std::vector<CString> labels;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            labels.push_back(Frame(i)->GetTreeName());
        return labels;
    }
};

TEST_F(TimelineAndBarCommandsTest, LastSegmentClosedOpensAndClosesTheSelectedOutlinesAsOneStepEach)
{
    OpenMovie("last_segment", 1);
    m_pDoc->AppendNewKeyFrame(); // an empty key frame after the rectangle's
    m_pDoc->GetScene(0)->SetFrameCount(2);
    // A second outline beside the rectangle stays unselected.
    auto* pDef = new NSidedShape("Other", 1);
    pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pDef);
    auto* pOther = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
        pOther->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    ASSERT_TRUE(Frame(0)->AddShape(pOther));
    CShapeParent* pRectDef = Rect(0)->GetParentShape();
    ASSERT_TRUE(pRectDef->m_bClosed);
    EXPECT_EQ(1, Check(kLastSegmentClosed));

    // Nothing selected: only the setting for new shapes changes, yet the
    // frame gets its undo step.
    int nUndo = Frame(0)->GetUndoCount();
    ASSERT_TRUE(Send(kLastSegmentClosed));
    EXPECT_FALSE(m_pFrame->m_bLastSegmentClosed);
    EXPECT_EQ(0, Check(kLastSegmentClosed));
    EXPECT_TRUE(pRectDef->m_bClosed);
    EXPECT_EQ(nUndo + 1, Frame(0)->GetUndoCount());
    EXPECT_EQ(CString("Open border"), Label(0));

    // The selected rectangle closes with the setting and opens again; the
    // other outline keeps its last segment.
    SelectRectangle();
    ASSERT_TRUE(Send(kLastSegmentClosed));
    EXPECT_TRUE(m_pFrame->m_bLastSegmentClosed);
    EXPECT_EQ(CString("Close border"), Label(0));
    EXPECT_TRUE(pRectDef->m_bClosed);
    ASSERT_TRUE(Send(kLastSegmentClosed));
    EXPECT_FALSE(pRectDef->m_bClosed);
    EXPECT_TRUE(pDef->m_bClosed);
    EXPECT_EQ(CString("Open border"), Label(0));
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_TRUE(pRectDef->m_bClosed) << "Undo closes the outline again";
    EXPECT_EQ(CString("Close border"), Label(0));
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_FALSE(pRectDef->m_bClosed) << "Redo opens it again";

    // A key frame without objects takes no undo step.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    ASSERT_EQ(0, Frame(1)->GetShapeCount());
    nUndo = Frame(1)->GetUndoCount();
    ASSERT_TRUE(Send(kLastSegmentClosed));
    EXPECT_TRUE(m_pFrame->m_bLastSegmentClosed);
    EXPECT_EQ(nUndo, Frame(1)->GetUndoCount());

    // Off while a movie plays.
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, kLastSegmentClosed));
    m_pFrame->m_bPlaying = 0;
}

TEST_F(TimelineAndBarCommandsTest, RenumberFramesGivesTheKeyFramesTheirNumbersInOrderAgain)
{
    OpenMovie("renumber", 4);
    const std::vector<CKeyFrame*> f = Frames();
    for (CKeyFrame* pFrame : f)
        pFrame->Select();
    // Reversing moves the frames with their numbers.
    m_pFrame->SendMessage(WM_COMMAND, kReverseFrames, 0);
    ASSERT_EQ((std::vector<CKeyFrame*>{f[3], f[2], f[1], f[0]}), Frames());
    EXPECT_EQ((std::vector<CString>{"4", "3", "2", "1"}), Labels());

    const std::string stale = m_pFrame->m_pNavBar->GetFrameText().GetString();
    ASSERT_TRUE(Send(kRenumberFrames));
    EXPECT_EQ((std::vector<CString>{"1", "2", "3", "4"}), Labels());
    // The navigation bar names the current frame by its new number.
    CString caption;
    Frame(0)->GetDisplayName(caption, 1, TRUE, FALSE);
    const std::string shown = m_pFrame->m_pNavBar->GetFrameText().GetString();
    EXPECT_NE(std::string::npos, shown.find(caption.GetString())) << shown;
    EXPECT_NE(stale, shown);

    // Off while a movie plays and in bones mode.
    m_pFrame->m_bBonesMode = 1;
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, kRenumberFrames));
    m_pFrame->m_bBonesMode = 0;
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, kRenumberFrames));
    m_pFrame->m_bPlaying = 0;
}

TEST_F(TimelineAndBarCommandsTest, ImportSoundOnlyTellsWhereSoundsAreAdded)
{
    OpenMovie("import_sound", 2);
    const std::string before = SavedBytes();
    ASSERT_TRUE(Send(kImportSoundNote));
    ASSERT_EQ(1u, Messages().Count());
    const qxtest::ShownMessage& shown = Messages().Messages().back();
    EXPECT_EQ(CString("For button sounds, double-click on the button to access its properties.\n\nOtherwise, use "
                      "menu bar Views > Actions and Sounds or the Actions and Sounds tabbed page of the Timeline."),
              shown.text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), shown.type & MB_ICONINFORMATION);
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(TimelineAndBarCommandsTest, ReverseFramesTakesASelectionOfMoreThanFiveThousandFrames)
{
    OpenMovie("reverse_many", 1);
    constexpr int kCount = 5200;
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    while (m_pDoc->GetKeyFrameCount() < kCount) {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pMovie->AddKeyFrame(pFrame);
    }
    m_pDoc->GetScene(0)->SetFrameCount(kCount);
    const std::vector<CKeyFrame*> before = Frames();
    for (CKeyFrame* pFrame : before)
        pFrame->Select();
    ASSERT_TRUE(m_pFrame->CanReverseFrames());
    m_pFrame->SendMessage(WM_COMMAND, kReverseFrames, 0);
    const std::vector<CKeyFrame*> after = Frames();
    EXPECT_TRUE(std::equal(before.rbegin(), before.rend(), after.begin()));
}

TEST_F(TimelineAndBarCommandsTest, AZoomBoxWithNoEntryChosenLeavesTheCanvasAsItIs)
{
    OpenMovie("zoom_none", 1);
    auto* pBar = DYNAMIC_DOWNCAST(CZoomBar, m_pFrame->GetZoomBar());
    ASSERT_NE(nullptr, pBar);
    auto* pCombo = qobject_cast<QComboBox*>(pBar->GetZoomCombo().GetWidget());
    ASSERT_NE(nullptr, pCombo);
    const float fZoom = m_pFrame->m_fZoom;
    const CPoint origin = m_pFrame->m_ptMovieOrigin;
    const CRect rcMovie = m_pFrame->m_rcMovieFrame;
    pCombo->setCurrentIndex(-1);
    Q_EMIT pCombo->activated(-1);
    qxtest::PumpEvents();
    EXPECT_EQ(-1, m_pFrame->m_nZoomComboIndex);
    EXPECT_EQ(fZoom, m_pFrame->m_fZoom);
    EXPECT_EQ(origin, m_pFrame->m_ptMovieOrigin);
    EXPECT_EQ(rcMovie, m_pFrame->m_rcMovieFrame);
}

} // namespace

}  // namespace timeline_and_bar_commands_test
