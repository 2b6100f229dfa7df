// What the author can read back of the edits: the audit trail lists every
// recorded change by its label and the undo and redo steps in the order they
// happened (newest on top in the report); the Undo and Redo History windows
// list the current key frame's steps newest first, marking multi-frame ones,
// and a pick undoes (redoes) down to (up to) the row picked.
#include "platform/Controls.h"
#include "tools/EditWindow.h"
#include "app/TopToolBar.h"
#include "tools/HistoryDlg.h"

#include <gtest/gtest.h>

#include <QListWidget>

namespace history_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kRotateRight90 = 32814, kCenter = 33002, kFlipHoriz = 32811, kEditUndo = 57643, kEditRedo = 57644,
               kUndoHistory = 32918, kRedoHistory = 32919;

class HistoryTest : public qxtest::EditWindowTest
{
protected:
    CModHistoryDlg* Window(CWnd* pSlot) const { return dynamic_cast<CModHistoryDlg*>(pSlot); }
    // The rows the window's list shows.
    std::vector<CString> Rows(CModHistoryDlg* pDlg) const
    {
        std::vector<CString> rows;
        auto* pList = dynamic_cast<CListBox*>(pDlg->GetDlgItem(CModHistoryDlg::IDC_HISTORY));
        for (int i = 0; pList && i < pList->GetCount(); ++i) {
            CString text;
            pList->GetText(i, text);
            rows.push_back(text);
        }
        return rows;
    }
    // Clicks a row of the window's list.
    // The window opens with its top-left corner on the bar's button of the command.
    void ExpectHangsFromButton(CModHistoryDlg* pDlg, UINT nCommand) const
    {
        ASSERT_NE(nullptr, pDlg);
        CPoint pt;
        ASSERT_TRUE(m_pFrame->GetCommandButtonPos(nCommand, pt));
        CRect rcButton;
        bool bFound = false;
        for (CTopToolBar* pBar : {m_pFrame->GetDockingBar(BarIds::kListsBarA), m_pFrame->GetDockingBar(BarIds::kListsBarW)})
            if (!bFound && pBar && pBar->IsWindowVisible() && pBar->GetButtonScreenRect(nCommand, rcButton))
                bFound = true;
        ASSERT_TRUE(bFound);
        EXPECT_EQ(rcButton.TopLeft(), pt);
        CRect rc;
        pDlg->GetWindowRect(rc);
        EXPECT_EQ(pt, rc.TopLeft());
    }
    void Pick(CModHistoryDlg* pDlg, int row)
    {
        auto* pList = qobject_cast<QListWidget*>(pDlg->GetDlgItem(CModHistoryDlg::IDC_HISTORY)->GetWidget());
        ASSERT_NE(nullptr, pList);
        pList->setCurrentRow(row);
        qxtest::PumpEvents();
    }
    std::vector<CString> LastTrailEntries(size_t n) const
    {
        const CAuditTrail& trail = m_pDoc->GetAuditTrail();
        std::vector<CString> out;
        for (int i = std::max(0, trail.GetCount() - static_cast<int>(n)); i < trail.GetCount(); ++i)
            out.push_back(trail.GetEntry(i));
        return out;
    }
};

TEST_F(HistoryTest, TheTrailListsTheLabelsAndTheUndoAndRedoStepsInTheirOrder)
{
    OpenMovie("history_trail", 2);
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    ASSERT_TRUE(ChooseMenu(kFlipHoriz));
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    const std::vector<CString> expected = {"Rotate", "Flip", "Undo", "Redo"};
    EXPECT_EQ(expected, LastTrailEntries(4));
    const CString report = m_pDoc->GetAuditTrail().Print("\n");
    EXPECT_NE(-1, report.Find("User actions (last is on top):\nRedo\nUndo\nFlip\nRotate\n"));
}

TEST_F(HistoryTest, TheUndoHistoryListsTheStepsNewestFirstAndAPickUndoesDownToIt)
{
    OpenMovie("history_undo", 3);
    // Nothing done yet in this frame: nothing to list, the entry is off.
    ASSERT_EQ(0, Frame(0)->GetUndoCount()) << "the fixture's frame";
    EXPECT_FALSE(IsMenuEnabled(kUndoHistory));
    EXPECT_FALSE(IsMenuEnabled(kRedoHistory));
    const std::string s0 = SavedBytes();

    // A change of this frame, then one of every frame (a later change of
    // this frame alone would end the multi-frame chain).
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kFlipHoriz));
    const std::string s1 = SavedBytes();
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kCenter));
    const std::string s2 = SavedBytes();

    ASSERT_TRUE(ChooseMenu(kUndoHistory));
    CModHistoryDlg* pUndo = Window(m_pFrame->m_pUndoHistoryDlg);
    ASSERT_NE(nullptr, pUndo);
    EXPECT_TRUE(m_pFrame->m_bUndoHistoryOpen);
    ExpectHangsFromButton(pUndo, 57643);
    const std::vector<CString> rows = Rows(pUndo);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(CString("Center (global)"), rows[0]);
    EXPECT_EQ(CString("Flip"), rows[1]);

    // The first row undoes the latest change, here in every key frame.
    Pick(pUndo, 0);
    EXPECT_FALSE(m_pFrame->m_bUndoHistoryOpen);
    EXPECT_EQ(nullptr, m_pFrame->m_pUndoHistoryDlg);
    EXPECT_EQ(s1, SavedBytes());

    // The Redo History lists it; opening the Undo History closes it.
    ASSERT_TRUE(ChooseMenu(kRedoHistory));
    CModHistoryDlg* pRedo = Window(m_pFrame->m_pRedoHistoryDlg);
    ExpectHangsFromButton(pRedo, 57644);
    ASSERT_NE(nullptr, pRedo);
    EXPECT_EQ(std::vector<CString>{"Center (global)"}, Rows(pRedo));
    ASSERT_TRUE(ChooseMenu(kUndoHistory));
    EXPECT_FALSE(m_pFrame->m_bRedoHistoryOpen);
    EXPECT_EQ(nullptr, m_pFrame->m_pRedoHistoryDlg);
    pUndo = Window(m_pFrame->m_pUndoHistoryDlg);
    ASSERT_NE(nullptr, pUndo);
    EXPECT_EQ(std::vector<CString>{"Flip"}, Rows(pUndo));

    // The first row of this frame's own change takes this frame back alone.
    Pick(pUndo, 0);
    EXPECT_EQ(s0, SavedBytes());
    ASSERT_TRUE(ChooseMenu(kRedoHistory));
    pRedo = Window(m_pFrame->m_pRedoHistoryDlg);
    ASSERT_NE(nullptr, pRedo);
    ASSERT_EQ(2u, Rows(pRedo).size());
    Pick(pRedo, 1);
    EXPECT_EQ(s2, SavedBytes());
}

TEST_F(HistoryTest, AHistoryLongerThanAFixedTableIsListedWhole)
{
    OpenMovie("history_long", 1);
    m_pDoc->m_nLocalUndos = 5000;
    SelectRectangle();
    const std::string s0 = SavedBytes();
    const int before = Frame(0)->GetUndoCount();
    for (int i = 0; i < 4200; ++i)
        Frame(0)->NewModFrame(0, "Move", 0);
    ASSERT_TRUE(ChooseMenu(kUndoHistory));
    CModHistoryDlg* pUndo = Window(m_pFrame->m_pUndoHistoryDlg);
    ASSERT_NE(nullptr, pUndo);
    ASSERT_EQ(static_cast<size_t>(before + 4200), Rows(pUndo).size());
    Pick(pUndo, 4199);
    EXPECT_EQ(before, Frame(0)->GetUndoCount());
    EXPECT_EQ(s0, SavedBytes());
}

} // namespace

}  // namespace history_test
