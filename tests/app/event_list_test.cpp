// The event list of the actions and sounds overview, in a small host that
// answers for the overview: its duration texts, the sound that spans key
// frames (its icon, then black squares that nothing can be clicked on), and
// a double-click on a frame event that opens the frame events dialog of
// that row's own key frame even after a frame-group entry.
#include "actions/ButtonMovieControl.h"
#include "actions/dialogs/ActionListButtons.h"
#include "actions/dialogs/EventList.h"
#include "actions/dialogs/FrameActionsDlg.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "platform/ScrollBar.h"
#include "platform/View.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

namespace event_list_test {

using qxtest::PumpEvents;

// The overview as the list sees it: rows filled from the document, the
// current row, and a refill count.
class EventListHost : public CDialog, public CEventListOwner
{
public:
    explicit EventListHost(CMainFrame* pFrame) : CDialog(396, nullptr), m_pFrame(pFrame) {}

    CEventListBox m_List;
    std::vector<QxEventRow> m_Rows;
    int m_nCurrent = -1;
    int m_nRefills = 0;

    CMainFrame* GetMainFrame() override { return m_pFrame; }
    int GetCurrentRow() override { return m_nCurrent; }
    void SetCurrentRow(int nRow) override { m_nCurrent = nRow; }
    const std::vector<QxEventRow>& GetRows() override { return m_Rows; }
    const CBitmap* GetIconStrip() override { return nullptr; }
    void ShowCurrentKeyFrame() override {}
    void Refill() override
    {
        ++m_nRefills;
        m_Rows = QxFillEventRows(m_pFrame->GetDocument());
        m_List.UpdateScrollBar();
        m_List.Invalidate();
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CRect rc;
        GetClientRect(&rc);
        m_List.Create(rc, this, 1157);
        m_List.m_pOwner = this;
        m_Rows = QxFillEventRows(m_pFrame->GetDocument());
        m_List.SetupColumns();
        return TRUE;
    }
    // Paints the list now; its icons are those of this paint.
    void Paint()
    {
        m_List.Invalidate();
        m_List.GetWidget()->repaint();
        PumpEvents();
    }

protected:
    void BuildControls() override { SetTemplate("Actions and Sounds Overview", 400, 200); }

private:
    CMainFrame* m_pFrame;
};

class EventListTest : public ::testing::Test, public qxtest::ProgramWindow
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Key frames of nTweens tweens each, at 12 frames per second.
    void MakeFrames(int nCount, int nTweens)
    {
        Doc()->m_nFrameRate = 12;
        while (Doc()->GetKeyFrameCount() < nCount)
            Doc()->AppendNewKeyFrame();
        for (int i = 0; i < nCount; ++i)
            Doc()->GetKeyFrame(i)->SetTweenCountRaw(nTweens);
    }
};

TEST_F(EventListTest, DurationIsShownInTweensOrSeconds)
{
    MakeFrames(1, 4);
    CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
    pFrame->SetTweenUnit(0);
    EXPECT_EQ(CString("4 tweens"), QxEventDurationText(pFrame, Doc()));
    pFrame->SetTweenUnit(1);
    EXPECT_EQ(CString("0.417 sec"), QxEventDurationText(pFrame, Doc()));
}

// A two-second sound in the first of key frames one second apart plays in
// three rows: its icon, then two black squares, none of them clickable; a
// Stop Sounds action cuts it short.
TEST_F(EventListTest, ASoundOverThreeKeyFramesShowsItsIconThenSquares)
{
    struct Case
    {
        const char* name;
        int nStopSoundsRow; // -1: none
        std::vector<int> lane0;
    };
    const Case cases[] = {
        {"plays on", -1, {1, 2, 2, 0}},
        {"stopped in the third row", 2, {1, 2, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFrames(4, 11);
        auto* pSound = new CSwfSound("/s/two.wav");
        pSound->m_fDuration = 2.0f;
        Doc()->AddSound(pSound);
        Doc()->GetKeyFrame(0)->AddSound(pSound);
        if (c.nStopSoundsRow >= 0)
            Doc()->GetKeyFrame(c.nStopSoundsRow)->AddAction(new CStopSounds);

        std::vector<int> lane0;
        std::vector<int> clickableRows;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& host = dynamic_cast<EventListHost&>(d);
            for (const QxEventRow& row : host.m_Rows)
                lane0.push_back(row.frameCodes.empty() ? 0 : row.frameCodes[0]);
            host.Paint();
            for (const auto& area : host.m_List.GetHitAreas())
                clickableRows.push_back(area.nRow);
            // A double-click on a square opens nothing.
            const CRect square = host.m_List.GetCellRect(1, 3);
            EXPECT_FALSE(host.m_List.DoubleClickAt(CPoint(square.left + 8, square.top + 8)));
        });
        EventListHost host(Frame());
        host.DoModal();
        EXPECT_EQ(c.lane0, lane0);
        const std::vector<int> expectedClickable =
            c.nStopSoundsRow >= 0 ? std::vector<int>{0, c.nStopSoundsRow} : std::vector<int>{0};
        EXPECT_EQ(expectedClickable, clickableRows);
        Doc()->GetKeyFrame(0)->RemoveSoundAt(0, Doc()->GetMainMovie());
        if (c.nStopSoundsRow >= 0)
            Doc()->GetKeyFrame(c.nStopSoundsRow)->RemoveActionAt(0);
    }
}

// With a frame-group entry before it, the second row stands for key frame
// 2: a double-click on its event opens that key frame's actions, and the
// main window's current key frame is given back afterwards.
TEST_F(EventListTest, AFrameEventOpensItsOwnKeyFrameAfterAFrameGroupEntry)
{
    MakeFrames(3, 11);
    Doc()->GetKeyFrame(1)->m_bMarked = 1;
    Doc()->GetKeyFrame(2)->AddAction(new CStopMovie);
    Frame()->m_nCurrentKeyFrame = 0;

    int nOpenedFor = -1;
    int nListed = -1;
    int nRefills = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pEvents = dynamic_cast<CFrameEvents*>(&d)) {
            nOpenedFor = Frame()->m_nCurrentKeyFrame;
            CFrameActionsPage& page = pEvents->m_Sheet.m_ActionsPage;
            nListed = dynamic_cast<CListBox*>(page.GetDlgItem(QxListButtonIds::kList))->GetCount();
            page.GetDlgItem(QxListButtonIds::kDelete)->SendMessage(BM_CLICK);
            return;
        }
        auto& host = dynamic_cast<EventListHost&>(d);
        ASSERT_EQ(2u, host.m_Rows.size());
        EXPECT_EQ(2, host.m_Rows[1].nKeyFrameIndex);
        host.Paint();
        ASSERT_EQ(1u, host.m_List.GetHitAreas().size());
        const CRect icon = host.m_List.GetHitAreas()[0].rect;
        EXPECT_TRUE(host.m_List.DoubleClickAt(icon.CenterPoint()));
        nRefills = host.m_nRefills;
    });
    EventListHost host(Frame());
    host.DoModal();
    EXPECT_EQ(2, nOpenedFor);
    EXPECT_EQ(1, nListed);
    EXPECT_EQ(0, Doc()->GetKeyFrame(2)->GetActionCount());
    EXPECT_EQ(1, nRefills);
    EXPECT_EQ(0, Frame()->m_nCurrentKeyFrame);
}

// A key frame with more actions than lanes keeps every one of them, in
// order, after a sound that takes the first lane.
TEST_F(EventListTest, EveryActionOfABusyKeyFrameIsListed)
{
    MakeFrames(1, 11);
    auto* pSound = new CSwfSound("/s/one.wav");
    pSound->m_fDuration = 1.0f;
    Doc()->AddSound(pSound);
    CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
    pFrame->AddSound(pSound);
    std::vector<int> expected = {1};
    for (int i = 0; i < kFrameEventLanes + 2; ++i) {
        pFrame->AddAction(i % 2 ? static_cast<CAction*>(new CPlayMovie) : new CStopMovie);
        expected.push_back(i % 2 ? 3 : 4);
    }
    const std::vector<QxEventRow> rows = QxFillEventRows(Doc());
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(expected, rows[0].frameCodes);
}

// More rows than the list shows: a page down shows the later rows, whose
// icons are then the ones to click, each opening its own key frame.
TEST_F(EventListTest, ScrolledRowsAreTheOnesClicked)
{
    MakeFrames(40, 11);
    for (int i = 0; i < 40; ++i)
        Doc()->GetKeyFrame(i)->AddAction(new CStopMovie);
    int nTop = -1, nFirstIconRow = -1, nOpenedFor = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CFrameEvents*>(&d)) {
            nOpenedFor = Frame()->m_nCurrentKeyFrame;
            return;
        }
        auto& host = dynamic_cast<EventListHost&>(d);
        host.Paint();
        ASSERT_FALSE(host.m_List.GetHitAreas().empty());
        EXPECT_EQ(0, host.m_List.GetHitAreas().front().nRow);
        host.m_List.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
        host.Paint();
        nTop = host.m_List.GetTopRow();
        ASSERT_FALSE(host.m_List.GetHitAreas().empty());
        nFirstIconRow = host.m_List.GetHitAreas().front().nRow;
        host.m_List.DoubleClickAt(host.m_List.GetHitAreas().front().rect.CenterPoint());
    });
    EventListHost host(Frame());
    host.DoModal();
    EXPECT_GT(nTop, 0);
    EXPECT_EQ(nTop, nFirstIconRow);
    EXPECT_EQ(nTop, nOpenedFor);
}

} // namespace event_list_test
