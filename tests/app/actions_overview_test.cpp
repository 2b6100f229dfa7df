// The actions and sounds overview as the author reaches it (Ctrl+E or Views
// > Actions and Sounds Overview...): a sound drawn over the key frames it
// plays in, the durations, a double-click on a button's event opening that
// button's events dialog, and "+ event" adding a sound or an action to the
// selected key frame.
#include "actions/dialogs/ActionsOverviewDlg.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "actions/ButtonMovieControl.h"
#include "actions/dialogs/FrameActionsDlg.h"
#include "common/ProcessWatcher.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "support/SoundFiles.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace actions_overview_test {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kOverview = 32907;

void SendMouse(CWnd* pWnd, QEvent::Type type, CPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* pWidget = pWnd->GetWidget();
    const QPointF point(at.x, at.y);
    QMouseEvent event(type, point, pWidget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

void ClickAt(CWnd* pWnd, CPoint at)
{
    SendMouse(pWnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pWnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The list as it is on screen now; its icons are those of this painting.
QImage Painted(CEventListBox& list)
{
    return list.GetWidget()->grab().toImage();
}

class ActionsOverviewTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(QX_SKILL_ADVANCED); }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        qxtest::Choosers().Clear();
        m_w.reset();
    }
    void Open(int nLevel)
    {
        m_w.reset();
        m_w = std::make_unique<qxtest::ProgramWindow>(nLevel);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    }
    CZivDoc* Doc() { return m_w->Doc(); }
    CMainFrame* Frame() { return m_w->Frame(); }

    // nCount key frames of nTweens tweens each at 12 frames per second.
    void MakeFrames(int nCount, int nTweens)
    {
        Doc()->m_nFrameRate = 12;
        while (Doc()->GetKeyFrameCount() < nCount)
            Doc()->AppendNewKeyFrame();
        for (int i = 0; i < nCount; ++i)
            Doc()->GetKeyFrame(i)->SetTweenCountRaw(nTweens);
    }
    CShapeButton* AddButton(int nFrame, LPCTSTR name, CAction* pAction)
    {
        auto* pButton = new CShapeButton(name);
        pButton->InitMovie(Doc());
        pButton->AssignNextLevelIn(Doc()->GetCurrentMovie());
        Doc()->AddShapeParent(pButton);
        Doc()->GetKeyFrame(nFrame)->AddShape(new CButtonByFrame(pButton));
        pButton->AddAction(pAction);
        return pButton;
    }
    // Ctrl+E; the overview goes to the driver, any dialog it opens to
    // inner (or is cancelled). Answers how often the overview ran.
    int RunOverview(const std::function<void(CFrameSound&)>& drive,
                    const std::function<void(CDialog&)>& inner = nullptr)
    {
        int nRuns = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pOverview = dynamic_cast<CFrameSound*>(&d)) {
                ++nRuns;
                PumpEvents();
                drive(*pOverview);
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
            } else if (inner) {
                inner(d);
            } else {
                d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        m_w->PressKey(Qt::Key_E, Qt::ControlModifier);
        CDialog::SetModalDriver(nullptr);
        return nRuns;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
};

// Views > Actions and Sounds Overview... and Ctrl+E open the overview.
TEST_F(ActionsOverviewTest, TheMenuEntryAndCtrlEOpenIt)
{
    QAction* pEntry = m_w->MenuEntry(kOverview);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->isEnabled());
    CString caption, note;
    // The end of an outside audio edit is awaited while it is open.
    bool bWatching = false;
    EXPECT_EQ(1, RunOverview([&](CFrameSound& d) {
                  bWatching = QxEditorWatchFlag() != FALSE;
                  d.GetWindowText(caption);
                  d.GetDlgItemText(CFrameSound::IDC_NOTE, note);
              }));
    EXPECT_TRUE(bWatching);
    EXPECT_FALSE(QxEditorWatchFlag());
    EXPECT_EQ(CString("Actions and Sounds Overview"), caption);
    EXPECT_EQ(CString("Button events are indicated for only the first occurrence of the button"), note);
    int nRuns = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        nRuns += dynamic_cast<CFrameSound*>(&d) != nullptr;
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(m_w->ChooseMenu(kOverview));
    EXPECT_EQ(1, nRuns);
}

// A two-second sound in the first of key frames one second apart: its
// icon in the first row, black squares in the same cell of the next two,
// nothing in the fourth; only the first can be clicked. Durations read in
// tweens or seconds, and each row starts where the one before ends.
TEST_F(ActionsOverviewTest, ASoundOverThreeKeyFramesShowsItsIconThenTwoSquares)
{
    MakeFrames(4, 11);
    auto* pSound = new CSwfSound("/tmp/qx-overview/two.wav");
    pSound->m_fDuration = 2.0f;
    Doc()->AddSound(pSound);
    Doc()->GetKeyFrame(0)->AddSound(pSound);
    // Four tweens at 12 frames per second in the last key frame.
    Doc()->GetKeyFrame(3)->SetTweenCountRaw(4);
    Doc()->GetKeyFrame(3)->SetTweenUnit(1);
    Doc()->GetKeyFrame(2)->SetTweenUnit(0);

    std::vector<int> lane0;
    std::vector<bool> black;
    std::vector<int> clickableRows;
    std::vector<CString> starts, durations;
    RunOverview([&](CFrameSound& d) {
        const QImage image = Painted(d.m_List);
        for (int i = 0; i < 4; ++i) {
            const QxEventRow& row = d.GetRows()[static_cast<size_t>(i)];
            lane0.push_back(row.frameCodes[0]);
            starts.push_back(row.strStartTime);
            durations.push_back(QxEventDurationText(row.pKeyFrame, Doc()));
            const CRect cell = d.m_List.GetCellRect(i, 3);
            const int x = cell.left + 2 + 7, y = (cell.top + cell.top + 16) / 2;
            black.push_back(image.pixelColor(x, y) == QColor(Qt::black));
        }
        for (const auto& area : d.m_List.GetHitAreas())
            clickableRows.push_back(area.nRow);
    });
    EXPECT_EQ((std::vector<int>{1, 2, 2, 0}), lane0);
    EXPECT_EQ((std::vector<bool>{false, true, true, false}), black);
    EXPECT_EQ((std::vector<int>{0}), clickableRows);
    EXPECT_EQ((std::vector<CString>{"0.0", "1.0", "2.0", "3.0"}), starts);
    EXPECT_EQ(CString("11 tweens"), durations[2]);
    EXPECT_EQ(CString("0.417 sec"), durations[3]);
}

// In a movie of two scenes the rows are numbered within their scene, and
// the first of each scene carries the scene's name; the times run on.
TEST_F(ActionsOverviewTest, RowsAreNumberedWithinTheirScene)
{
    MakeFrames(3, 11);
    Doc()->GetScene(0)->SetFrameCount(1);
    Doc()->AddScene(new CScene("Second"));
    Doc()->GetScene(1)->SetFrameCount(2);
    CString first;
    Doc()->GetScene(0)->GetName(first);
    std::vector<CString> labels, starts;
    RunOverview([&](CFrameSound& d) {
        for (const QxEventRow& row : d.GetRows()) {
            labels.push_back(row.strLabel);
            starts.push_back(row.strStartTime);
        }
    });
    EXPECT_EQ((std::vector<CString>{"1 [" + first + "]", "1 [Second]", "2"}), labels);
    EXPECT_EQ((std::vector<CString>{"0.0", "1.0", "2.0"}), starts);
}

// Two buttons in one key frame: a double-click on the event of the second
// opens the events dialog of exactly that button.
TEST_F(ActionsOverviewTest, ADoubleClickOnAButtonEventOpensThatButtonsEventsDialog)
{
    MakeFrames(2, 11);
    CShapeButton* pFirst = AddButton(1, "first", new CPlayMovie);
    CShapeButton* pSecond = AddButton(1, "second", new CStopMovie);
    for (const auto& [pButton, nCell] : {std::pair<CShapeButton*, int>{pFirst, 0}, {pSecond, 1}}) {
        SCOPED_TRACE(nCell);
        std::vector<CShapeParent*> opened;
        int nCurrent = -2;
        RunOverview(
            [&](CFrameSound& d) {
                ASSERT_EQ(2u, d.GetRows().size());
                EXPECT_EQ((std::vector<int>{3, 4}), d.GetRows()[1].buttonCodes);
                (void)Painted(d.m_List);
                const CRect cell = d.m_List.GetCellRect(1, 4);
                const CPoint at(cell.left + 2 + nCell * 16 + 8, cell.top + 8);
                ClickAt(&d.m_List, at);
                ClickAt(&d.m_List, at);
                nCurrent = d.GetCurrentRow();
            },
            [&](CDialog& inner) {
                if (auto* pEvents = dynamic_cast<CButtonEvents*>(&inner))
                    opened.push_back(pEvents->m_Sheet.m_ActionsPage.m_pButton);
                inner.SendMessage(WM_COMMAND, IDCANCEL, 0);
            });
        EXPECT_EQ((std::vector<CShapeParent*>{pButton}), opened);
        EXPECT_EQ(1, nCurrent);
    }
}

// A right click on a frame's event or a button's event offers "Actions and
// Sounds...", which opens the events dialog of that key frame or that
// button; a right click elsewhere offers nothing.
TEST_F(ActionsOverviewTest, ARightClickOnAnEventOffersItsEventsDialog)
{
    MakeFrames(2, 11);
    Doc()->GetKeyFrame(1)->AddAction(new CPlayMovie);
    CShapeButton* pButton = AddButton(0, "only", new CStopMovie);
    Frame()->m_nCurrentKeyFrame = 0;
    const struct
    {
        const char* name;
        int nRow;
        int nCol;
        bool bMenu;
        int nFrameShown;      // the key frame the frame events dialog edits, or -1
        CShapeParent* pShown; // the button whose dialog opens, or null
    } cases[] = {
        {"a frame action", 1, 3, true, 1, nullptr},
        {"a button action", 0, 4, true, -1, pButton},
        {"an empty cell", 0, 3, false, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::OfferedPopup offered;
        int nFrameShown = -1;
        CShapeParent* pShown = nullptr;
        RunOverview(
            [&](CFrameSound& d) {
                (void)Painted(d.m_List);
                const CRect cell = d.m_List.GetCellRect(c.nRow, c.nCol);
                const CPoint at(cell.left + 2 + 8, cell.top + 8);
                offered = qxtest::ChooseInPopup(
                    [&] {
                        SendMouse(&d.m_List, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
                    },
                    CEventListBox::kEditEventCommand);
            },
            [&](CDialog& inner) {
                if (dynamic_cast<CFrameEvents*>(&inner))
                    nFrameShown = Frame()->m_nCurrentKeyFrame;
                if (auto* pEvents = dynamic_cast<CButtonEvents*>(&inner))
                    pShown = pEvents->m_Sheet.m_ActionsPage.m_pButton;
                inner.SendMessage(WM_COMMAND, IDCANCEL, 0);
            });
        EXPECT_EQ(c.bMenu, offered.bShown);
        if (c.bMenu) {
            EXPECT_EQ((std::vector<UINT>{CEventListBox::kEditEventCommand}), offered.Ids());
            EXPECT_EQ("Actions and Sounds...", offered.entries[0].second);
            EXPECT_EQ(std::vector<bool>{true}, offered.enabled);
        }
        EXPECT_EQ(c.nFrameShown, nFrameShown);
        EXPECT_EQ(c.pShown, pShown);
        EXPECT_EQ(0, Frame()->m_nCurrentKeyFrame);
    }
}

// Two sounds that play at the same time take a lane each: the second starts
// while the first still plays, so it goes into the next lane.
TEST_F(ActionsOverviewTest, OverlappingSoundsTakeLanesZeroAndOne)
{
    MakeFrames(4, 11);
    for (int k : {0, 1}) {
        auto* pSound = new CSwfSound(k == 0 ? "/tmp/qx-overview/first.wav" : "/tmp/qx-overview/second.wav");
        pSound->m_fDuration = 2.0f;
        Doc()->AddSound(pSound);
        Doc()->GetKeyFrame(k)->AddSound(pSound);
    }
    std::vector<int> lane0, lane1;
    RunOverview([&](CFrameSound& d) {
        for (int i = 0; i < 4; ++i) {
            const QxEventRow& row = d.GetRows()[static_cast<size_t>(i)];
            lane0.push_back(row.frameCodes.size() > 0 ? row.frameCodes[0] : -1);
            lane1.push_back(row.frameCodes.size() > 1 ? row.frameCodes[1] : -1);
        }
    });
    EXPECT_EQ((std::vector<int>{1, 2, 2, 0}), lane0);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2}), lane1);
}

// "Start Sound..." works on the selected row's key frame and gives the main
// window its current key frame back; the sound shows in the row at once.
// A cancelled file chooser changes nothing.
TEST_F(ActionsOverviewTest, StartSoundGivesTheSelectedKeyFrameItsSound)
{
    MakeFrames(3, 11);
    Frame()->m_nCurrentKeyFrame = 0;
    // The sound dialog reads the file it is given.
    qxtest::WriteWavFile("/tmp/qx-overview/bell.wav");
    for (const bool bChosen : {false, true}) {
        SCOPED_TRACE(bChosen);
        if (bChosen)
            qxtest::Choosers().QueuePath("/tmp/qx-overview/bell.wav");
        Doc()->SetModifiedFlag(FALSE);
        int nShownFrame = -1;
        std::vector<int> lane0;
        qxtest::OfferedPopup offered;
        RunOverview(
            [&](CFrameSound& d) {
                EXPECT_EQ(0, d.GetCurrentRow());
                (void)Painted(d.m_List);
                const CRect row = d.m_List.GetCellRect(1, 0);
                ClickAt(&d.m_List, CPoint(row.left + 10, row.top + 5));
                ASSERT_EQ(1, d.GetCurrentRow());
                offered = qxtest::ChooseInPopup([&] { d.GetDlgItem(CFrameSound::IDC_ADD)->SendMessage(BM_CLICK); },
                                                CFrameSound::kStartSound);
                for (const QxEventRow& r : d.GetRows())
                    lane0.push_back(r.frameCodes[0]);
            },
            [&](CDialog& inner) {
                EXPECT_NE(nullptr, dynamic_cast<CFrameSoundDlg*>(&inner));
                nShownFrame = Frame()->m_nCurrentKeyFrame;
                inner.GetDlgItem(CFrameSoundDlg::IDC_CHOOSE)->SendMessage(BM_CLICK);
                inner.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
            });
        EXPECT_TRUE(offered.bChosen);
        EXPECT_EQ(1, nShownFrame);
        EXPECT_EQ(0, Frame()->m_nCurrentKeyFrame);
        EXPECT_EQ(0, Doc()->GetKeyFrame(0)->GetSoundCount());
        EXPECT_EQ(bChosen ? 1 : 0, Doc()->GetKeyFrame(1)->GetSoundCount());
        EXPECT_EQ(bChosen, Doc()->IsModified() != FALSE);
        // A sound of no length plays in its own row only.
        EXPECT_EQ((std::vector<int>{0, bChosen ? 1 : 0, 0}), lane0);
    }
}

// The "+ event" menu of each skill level; Set and Load Dynamic Text wait
// for a text field.
// A Stop Movie added to the first key frame warns, one added to another
// key frame does not.
TEST_F(ActionsOverviewTest, TheEventMenuFollowsTheSkillLevelAndAddsActions)
{
    const struct
    {
        int nLevel;
        int nSwfVersion;
        std::vector<UINT> ids;
    } cases[] = {
        {QX_SKILL_BASIC, 6, {1150, 32955, 32956, 32958, 32962, 32972}},
        {QX_SKILL_HTML5_KEYFRAMES, 6, {1150, 32955, 32956, 32962, 32972, 33068, 33302}},
        {QX_SKILL_JQUERY_MOBILE, 6, {1150, 32955, 32956, 32962, 32972, 33068, 33302}},
        {QX_SKILL_ADVANCED, 6,
         {1150, 32955, 32956, 32957, 32958, 32959, 32962, 32972, 32992, 561, 587, 33064, 33068}},
        {QX_SKILL_BONES, 9, {1150, 32955, 32956, 32958, 32962, 32972, 587}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLevel);
        Open(c.nLevel);
        Doc()->m_nSwfVersion = c.nSwfVersion;
        qxtest::OfferedPopup offered;
        RunOverview([&](CFrameSound& d) {
            offered = qxtest::ChooseInPopup([&] { d.GetDlgItem(CFrameSound::IDC_ADD)->SendMessage(BM_CLICK); }, 0);
        });
        EXPECT_EQ(c.ids, offered.Ids());
        for (size_t i = 0; i < offered.entries.size(); ++i) {
            const UINT nID = offered.entries[i].first;
            const bool bClosed = nID == 33064 || nID == 33068;
            EXPECT_EQ(!bClosed, offered.enabled[i]) << nID;
        }
    }

    MakeFrames(2, 11);
    for (const int nFrame : {0, 1}) {
        SCOPED_TRACE(nFrame);
        Frame()->m_nCurrentKeyFrame = nFrame;
        Messages().Clear();
        Doc()->SetModifiedFlag(FALSE);
        std::vector<int> codes;
        RunOverview([&](CFrameSound& d) {
            qxtest::ChooseInPopup([&] { d.GetDlgItem(CFrameSound::IDC_ADD)->SendMessage(BM_CLICK); },
                                  CFrameSound::kStopMovie);
            codes = d.GetRows()[static_cast<size_t>(nFrame)].frameCodes;
        });
        ASSERT_EQ(1, Doc()->GetKeyFrame(nFrame)->GetActionCount());
        EXPECT_TRUE(Doc()->GetKeyFrame(nFrame)->GetAction(0)->IsStopMovie());
        EXPECT_EQ(4, codes[0]);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(nFrame == 0 ? 1u : 0u, Messages().Count());
    }
}

} // namespace actions_overview_test
