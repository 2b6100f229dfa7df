// Help > Simple Task Assistant posts the command of the chosen task;
// Objects > Space Evenly as the author reaches it: enabled with three
// selected objects, the outer two stay and the middle one moves so that the
// gaps are equal, as one undo step; and the check that turns a movie into an
// ActionScript 3 movie before a feature that needs one.
#include "tools/EditWindow.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "support/ActionDoubles.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

using qxtest::Messages;

constexpr UINT kSpaceHorizontally = 33237, kSpaceVertically = 33238, kSpaceBoth = 33239, kEditUndo = 57643,
               kSimpleTaskAssistant = 33219, kConvertToSymbol = 508;

class SpacingTest : public qxtest::EditWindowTest
{
protected:
    // A 30 x 20 rectangle of its own definition at (x, y) in key frame 0.
    ShapeByFrame* AddRectangle(float x, float y)
    {
        auto* pDef = new NSidedShape("S", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    }
    static CPoint TopLeft(ShapeByFrame* pShape)
    {
        CRect rc;
        pShape->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return rc.TopLeft();
    }
    void Select(ShapeByFrame* pShape)
    {
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
    }
    bool IsCommandEnabled(UINT nID) { return QxIsCommandEnabled(m_pFrame, nID) != FALSE; }
};

TEST_F(SpacingTest, SpacesTheMiddleObjectAndUndoesInOneStep)
{
    OpenMovie("space_evenly", 1);   // the 60 x 40 rectangle at (50, 30)
    ShapeByFrame* pMiddle = AddRectangle(200.0f, 100.0f);
    ShapeByFrame* pLast = AddRectangle(400.0f, 300.0f);
    SelectRectangle();
    Select(pMiddle);
    // Two selected: nothing to space.
    EXPECT_FALSE(IsMenuEnabled(kSpaceHorizontally));
    EXPECT_FALSE(IsMenuEnabled(kSpaceVertically));
    EXPECT_FALSE(IsCommandEnabled(kSpaceBoth));
    Select(pLast);
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(IsCommandEnabled(kSpaceHorizontally));
    m_pFrame->m_bPlaying = 0;

    // Across: from 110 to 400 less the middle's 30, two gaps of 130; down:
    // from 70 to 300 less its 20, two gaps of 105.
    const struct
    {
        UINT nID;
        CPoint middle;
    } cases[] = {{kSpaceHorizontally, {240, 100}}, {kSpaceVertically, {200, 175}}, {kSpaceBoth, {240, 175}}};
    for (const auto& c : cases) {
        const int mods = Frame(0)->GetModCount();
        if (c.nID == kSpaceBoth) {
            // No menu entry: the command comes as a bar posts it.
            ASSERT_TRUE(IsCommandEnabled(c.nID));
            m_pFrame->SendMessage(WM_COMMAND, c.nID, 0);
        } else {
            ASSERT_TRUE(ChooseMenu(c.nID)) << c.nID;
        }
        EXPECT_EQ(c.middle, TopLeft(Frame(0)->GetShape(1))) << c.nID;
        EXPECT_EQ(CPoint(50, 30), TopLeft(Frame(0)->GetShape(0))) << c.nID;
        EXPECT_EQ(CPoint(400, 300), TopLeft(Frame(0)->GetShape(2))) << c.nID;
        EXPECT_EQ(mods + 1, Frame(0)->GetModCount()) << c.nID;
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(CPoint(200, 100), TopLeft(Frame(0)->GetShape(1))) << c.nID;
    }
}

// A movie for SWF 9 or later passes without a question; an older one is
// offered the change: No leaves it as it was, Yes makes it a version 9 movie.
TEST_F(SpacingTest, EnsureAS3MovieOffersTheChangeAndRefusesCleanlyOnNo)
{
    OpenMovie("ensure_as3", 1);
    const struct
    {
        int nVersionBefore;
        int nAnswer;   // 0: no question expected
        BOOL bResult;
        int nVersionAfter;
        BOOL bModified;
    } cases[] = {{10, 0, TRUE, 10, TRUE}, {8, IDNO, FALSE, 8, FALSE}, {6, IDYES, TRUE, 9, TRUE}};
    for (const auto& c : cases) {
        m_pDoc->m_nSwfVersion = c.nVersionBefore;
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        if (c.nAnswer)
            Messages().QueueAnswer(c.nAnswer);
        EXPECT_EQ(c.bResult, m_pFrame->EnsureAS3Movie()) << c.nVersionBefore;
        EXPECT_EQ(c.nAnswer ? 1u : 0u, Messages().Count()) << c.nVersionBefore;
        EXPECT_EQ(c.nVersionAfter, m_pDoc->m_nSwfVersion) << c.nVersionBefore;
        EXPECT_EQ(c.bModified, m_pDoc->IsModified()) << c.nVersionBefore;
    }
}

// Yes takes every action attached to an object out of the movie tree (a
// button's, a clip's and one in a clip inside that clip), shows their code
// once in the removed-code report and leaves the movie at version 9, the
// writer too; frame scripts stay for the author to convert. No changes
// nothing; a later change with nothing to remove shows no report.
TEST_F(SpacingTest, EnsureAS3MovieTakesOutObjectActionsAndReportsThemOnce)
{
    OpenMovie("ensure_as3_actions", 1);
    const auto addSymbol = [this](CZivMovie* pIn, LPCTSTR name, bool bButton) {
        CShapeSprite* pSymbol = bButton ? new CShapeButton(name) : new CShapeSprite(name);
        pSymbol->SetName(name);
        pIn->AddShapeParent(pSymbol);
        pSymbol->InitMovie(m_pDoc);
        return pSymbol;
    };
    CZivMovie* pMain = m_pDoc->GetMainMovie();
    CShapeSprite* pButton = addSymbol(pMain, "btn1", true);
    CShapeSprite* pClip = addSymbol(pMain, "clip1", false);
    CShapeSprite* pInner = addSymbol(pClip->GetClipMovie(), "inner1", false);
    pButton->AddAction(new qxtest::ScriptDouble("on (release) { play(); }"));
    pButton->AddAction(new qxtest::MouseEventDouble);
    pClip->AddAction(new qxtest::NamedDouble("Load Movie"));
    pInner->AddAction(new qxtest::ScriptDouble("x = 2;"));
    Frame(0)->AddAction(new qxtest::ScriptDouble("stop();"));

    std::vector<CString> reports;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (d.GetTemplateID() != 4742)
            return;
        QElapsedTimer clock;
        clock.start();
        CString text;
        while (text.IsEmpty() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            d.GetDlgItemText(1613, text);
        }
        text.Replace("\r\n", "\n");
        reports.push_back(text);
    });
    const struct
    {
        int nAnswer;
        BOOL bResult;
        int nVersionAfter;
        int nActionsLeft;   // on the button, the clip and the inner clip
        size_t nReports;
    } cases[] = {{IDNO, FALSE, 8, 4, 0}, {IDYES, TRUE, 9, 0, 1}, {IDYES, TRUE, 9, 0, 1}};
    for (const auto& c : cases) {
        m_pDoc->m_nSwfVersion = 8;
        m_pDoc->m_nSwfVersionWord = 8;
        Messages().Clear();
        Messages().QueueAnswer(c.nAnswer);
        EXPECT_EQ(c.bResult, m_pFrame->EnsureAS3Movie()) << c.nAnswer;
        EXPECT_EQ(1u, Messages().Count());
        EXPECT_EQ(c.nVersionAfter, m_pDoc->m_nSwfVersion);
        EXPECT_EQ(c.nVersionAfter, m_pDoc->m_nSwfVersionWord);
        EXPECT_EQ(c.nActionsLeft,
                  pButton->GetActionCount() + pClip->GetActionCount() + pInner->GetActionCount());
        EXPECT_EQ(1, Frame(0)->GetActionCount());
        ASSERT_EQ(c.nReports, reports.size());
    }
    EXPECT_EQ(0, reports[0].Find("The following AS1 code was removed from the movie"));
    for (const char* entry : {"Object btn1:\non (release) { play(); }", "Object clip1:\nLoad Movie",
                              "Object inner1:\nx = 2;"})
        EXPECT_NE(-1, reports[0].Find(entry)) << entry;
    CDialog::SetModalDriver(nullptr);
}

// The task "Create over/down button state" gives the selected button its
// states; Cancel does nothing; Ctrl+Q opens the same list; bones mode and a
// play leave the command off.
TEST_F(SpacingTest, TaskAssistantPostsTheChosenTasksCommand)
{
    OpenMovie("task_assistant", 1);
    SelectRectangle();
    m_pFrame->SendMessage(WM_COMMAND, kConvertToSymbol, 0);
    ShapeByFrame* pButton = Frame(0)->GetShape(0);
    pButton->ToggleButton();
    CShapeParent* pDef = pButton->GetParentShape();
    ASSERT_TRUE(pDef->IsBt());

    int nShown = 0;
    CString caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++nShown;
        d.GetWindowText(caption);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    PressKey(Qt::Key_Q, Qt::ControlModifier);
    qxtest::PumpEvents();
    EXPECT_EQ(1, nShown);
    EXPECT_EQ(CString("Simple Task Assistant"), caption);
    EXPECT_FALSE(pDef->HasStates());

    CDialog::SetModalDriver([](CDialog& d) {
        d.GetDlgItem(1008)->SendMessage(BM_CLICK);   // "Create over/down button state"
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(ChooseMenu(kSimpleTaskAssistant));
    qxtest::PumpEvents();
    EXPECT_TRUE(pDef->HasStates());
    CDialog::SetModalDriver(nullptr);

    for (BOOL* pFlag : {&m_pFrame->m_bBonesMode, &m_pFrame->m_bPlaying}) {
        *pFlag = 1;
        EXPECT_FALSE(IsCommandEnabled(kSimpleTaskAssistant));
        *pFlag = 0;
    }
}

} // namespace
