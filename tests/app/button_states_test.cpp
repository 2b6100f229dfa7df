// Up, Over and Down of the button bar through the program's window. The
// button's states are made the timeline being edited at model level (the
// button's holder the document's current one, the button bar and the state
// bar shown, state Up); the bar's buttons then switch the key frames, and an
// empty Over or Down state offers copies of another state, a clip among
// them sharing its frames or getting a complete copy of them.
#include "app/MainFrame.h"
#include "app/MovieClipCopyDlg.h"
#include "app/TopToolBar.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kUp = 504, kOver = 505, kDown = 506;
// The controls of "No Over Button State" and "No Down Button State".
constexpr UINT kCopyUp = 1272, kCopyDown = 1273, kCopyOver = 1274, kDrawIt = 1275;

class ButtonStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>();
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pFrame);
        // A button on the stage, its states being edited, Up shown.
        m_pButton = new CShapeButton("btn1");
        m_pButton->InitMovie(m_pDoc);
        m_pButton->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(m_pButton);
        m_pDoc->GetKeyFrame(0)->AddShape(new CButtonByFrame(m_pButton));
        m_pStates = m_pButton->GetClipMovie();
        ASSERT_NE(nullptr, m_pStates);
        m_pStates->m_bButtonMovie = 1;
        m_pButton->GetClipHolder()->SetIsButton(1);
        while (m_pStates->GetKeyFrameCount() < 4) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            m_pStates->AddKeyFrame(pFrame);
        }
        m_saver = std::make_unique<CCurrentMovieSaver>(m_pDoc);
        m_saver->SetMovie(m_pButton->GetClipHolder());
        m_pFrame->ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
        m_pFrame->ShowPlayBar("Up State");
        m_pFrame->m_nButtonStateMode = 4;
        m_pFrame->SetCurrentKeyFrame(0, 0, 0, 0, 0, 0, 0);
        qxtest::PumpEvents();
        ASSERT_TRUE(m_pFrame->IsEditingButtonMovie());
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (m_saver)
            m_saver->Restore();
        m_w.reset();
    }

    // A rectangle in a key frame of the button's states, on a definition of its own.
    NSidedByFrame* AddRectangle(int nState, float x)
    {
        auto* pDef = new NSidedShape("R", 1);
        pDef->AssignNextLevelIn(m_pStates);
        m_pStates->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 120, 0), 1, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(10);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {30.0f, 0.0f}, {30.0f, 20.0f}})
            pShape->AddLineVertex(px, py, 0);
        EXPECT_TRUE(State(nState)->AddShape(pShape));
        return pShape;
    }
    CKeyFrame* State(int n) const { return m_pStates->GetKeyFrame(n); }
    // Presses the bar's button. The button posts its command, and the
    // command posts Select/Move, which drops the selection when it runs: the
    // command is delivered here as the button delivers it, but at once, so
    // that what it selected is seen before Select/Move runs.
    void Press(UINT nID)
    {
        QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pSymbolBar, nID);
        ASSERT_NE(nullptr, pButton) << nID;
        ASSERT_TRUE(pButton->isEnabled()) << nID;
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
        m_selected.clear();
        if (CKeyFrame* pFrame = m_pDoc->GetKeyFrame(m_pFrame->m_nCurrentKeyFrame))
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                if (pFrame->GetShape(i)->IsSelected())
                    m_selected.push_back(pFrame->GetShape(i));
        qxtest::PumpEvents();
    }
    bool WasSelected(const ShapeByFrame* pShape) const
    {
        return std::find(m_selected.begin(), m_selected.end(), pShape) != m_selected.end();
    }
    CString StateLabel() const { return m_pFrame->m_pNavBarX ? m_pFrame->m_pNavBarX->GetLabel() : CString("-"); }
    std::string Checked() const
    {
        std::string s;
        for (UINT nID : {kUp, kOver, kDown})
            s += m_pFrame->m_pSymbolBar->IsButtonChecked(nID) ? '1' : '0';
        return s;
    }
    // Answers the empty-state question: remembers which choices were
    // offered, picks one and presses OK or Cancel; a second dialog (the
    // clip copy question) gets the clip answer.
    void AnswerEmptyState(UINT nChoice, UINT nButton, UINT nClipChoice = CMovieClipCopyDlg::IDC_SHARE)
    {
        CDialog::SetModalDriver([=, this](CDialog& d) {
            if (d.GetDlgItem(kCopyUp)) {
                m_offered.clear();
                for (UINT nID : {kCopyUp, kCopyDown, kCopyOver, kDrawIt})
                    m_offered += d.GetDlgItem(nID)->IsWindowEnabled() ? '1' : '0';
                d.GetWindowText(m_title);
                d.GetDlgItem(nChoice)->SendMessage(BM_CLICK);
                d.GetDlgItem(nButton)->SendMessage(BM_CLICK);
            } else {
                ++m_nClipQuestions;
                d.GetDlgItem(nClipChoice)->SendMessage(BM_CLICK);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    std::unique_ptr<CCurrentMovieSaver> m_saver;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
    CShapeButton* m_pButton = nullptr;
    CZivMovie* m_pStates = nullptr;
    std::vector<const ShapeByFrame*> m_selected;
    std::string m_offered;
    CString m_title;
    int m_nClipQuestions = 0;
};

TEST_F(ButtonStatesTest, UpOverAndDownSwitchTheStatesKeyFrames)
{
    AddRectangle(0, 10);
    AddRectangle(1, 10);
    NSidedByFrame* pOverLast = AddRectangle(1, 50);
    NSidedByFrame* pDown = AddRectangle(2, 10);
    CDialog::SetModalDriver([](CDialog&) { ADD_FAILURE() << "no state is empty"; });

    struct Case
    {
        UINT nID;
        int nFrame, nMode;
        const char *label, *checked, *audit;
        ShapeByFrame* pSelected;
    };
    const Case cases[] = {
        {kOver, 1, 1, " Over State", "010", "Entering over state", pOverLast},
        {kDown, 2, 2, " Down State", "001", "Entering down state", pDown},
        {kUp, 0, 4, " Up State", "100", "Entering up state", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Press(c.nID);
        EXPECT_EQ(c.nFrame, m_pFrame->m_nCurrentKeyFrame);
        EXPECT_EQ(c.nMode, m_pFrame->m_nButtonStateMode);
        EXPECT_EQ(CString(c.label), StateLabel());
        EXPECT_EQ(c.checked, Checked());
        if (c.pSelected) {
            EXPECT_TRUE(WasSelected(c.pSelected));
            EXPECT_EQ(1u, m_selected.size());
        }
        const CAuditTrail& audit = m_pDoc->m_AuditTrail;
        ASSERT_GT(audit.GetCount(), 0);
        EXPECT_EQ(CString(c.audit), audit.GetEntry(audit.GetCount() - 1));

        // The state shown again: nothing at all, not even the label.
        m_pFrame->m_pNavBarX->SetLabel("x");
        Press(c.nID);
        EXPECT_EQ(CString(" x"), StateLabel());
    }

    // Without the button bar the states are not switched.
    m_pFrame->ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
    m_pFrame->SendMessage(WM_COMMAND, kDown, 0);
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(4, m_pFrame->m_nButtonStateMode);
}

TEST_F(ButtonStatesTest, AnEmptyStateOffersCopiesOfTheOthers)
{
    NSidedByFrame* pUp = AddRectangle(0, 10);

    // Over, with Down empty too: only the up state or drawing is offered.
    AnswerEmptyState(kCopyUp, IDOK);
    Press(kOver);
    EXPECT_EQ("1001", m_offered);
    EXPECT_EQ(CString("No Over Button State"), m_title);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    ASSERT_EQ(1, State(1)->GetShapeCount());
    ShapeByFrame* pCopy = State(1)->GetShape(0);
    EXPECT_NE(pUp->GetParentShape(), pCopy->GetParentShape()) << "a copy on a definition of its own";
    EXPECT_EQ(m_pStates, m_pDoc->GetCurrentMovie());
    EXPECT_GE(m_pStates->FindShapeParent(pCopy->GetParentShape()), 0);
    EXPECT_FLOAT_EQ(pUp->GetX(), pCopy->GetX());
    EXPECT_TRUE(WasSelected(pCopy));

    // Down with Over filled: Cancel copies nothing and still shows Down.
    AnswerEmptyState(kCopyOver, IDCANCEL);
    Press(kDown);
    EXPECT_EQ("1011", m_offered);
    EXPECT_EQ(CString("No Down Button State"), m_title);
    EXPECT_EQ(0, State(2)->GetShapeCount());
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(2, m_pFrame->m_nButtonStateMode);

    // "I will draw it" leaves it empty; "Copy over state" copies Over.
    Press(kUp);
    AnswerEmptyState(kDrawIt, IDOK);
    Press(kDown);
    EXPECT_EQ(0, State(2)->GetShapeCount());
    Press(kUp);
    AnswerEmptyState(kCopyOver, IDOK);
    Press(kDown);
    ASSERT_EQ(1, State(2)->GetShapeCount());
    EXPECT_NE(pCopy->GetParentShape(), State(2)->GetShape(0)->GetParentShape());
    EXPECT_EQ(0, m_nClipQuestions);
}

// The copy question's help button shows the page about sharing or copying
// a clip's frames, or a button's states.
TEST_F(ButtonStatesTest, TheCopyQuestionHasTheHelpPageOfItsKind)
{
    struct Case
    {
        bool bButton;
        UINT nEmptyState;
        const char* pszPage;
    };
    CShapeSprite* pPrevious = nullptr;
    for (const Case& c : {Case{false, kOver, "/completecopy.htm"}, Case{true, kDown, "/completebtncopy.htm"}}) {
        SCOPED_TRACE(c.pszPage);
        Press(kUp);
        if (pPrevious)
            State(0)->DeleteShapesOfParent(pPrevious);
        CShapeSprite* pSymbol = c.bButton ? new CShapeButton("inner") : new CShapeSprite("inner");
        pSymbol->InitMovie(m_pDoc);
        pSymbol->AssignNextLevelIn(m_pStates);
        m_pStates->AddShapeParent(pSymbol);
        CZivMovie* pMovie = pSymbol->GetClipMovie();
        if (pMovie->GetKeyFrameCount() == 0) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pMovie->AddKeyFrame(pFrame);
        }
        ASSERT_TRUE(State(0)->AddShape(c.bButton ? new CButtonByFrame(pSymbol) : new CSpriteByFrame(pSymbol)));
        pPrevious = pSymbol;
        CString page, caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
                page = pHelp->GetPagePath();
            } else if (d.GetDlgItem(kCopyUp)) {
                d.GetDlgItem(kCopyUp)->SendMessage(BM_CLICK);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else {
                d.GetWindowText(caption);
                d.GetDlgItem(CMovieClipCopyDlg::IDC_HELP)->SendMessage(BM_CLICK);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        Press(c.nEmptyState);
        CDialog::SetModalDriver(nullptr);
        EXPECT_STREQ(c.bButton ? "Copy Button" : "Copy Movie Clip", caption.GetString());
        const std::string path(page.GetString());
        EXPECT_TRUE(path.size() > std::strlen(c.pszPage) &&
                    path.compare(path.size() - std::strlen(c.pszPage), std::string::npos, c.pszPage) == 0)
            << path;
    }
}

TEST_F(ButtonStatesTest, ACopiedClipSharesItsFramesOrGetsACompleteCopy)
{
    // A clip in the up state, with a rectangle in its own first frame.
    auto* pClip = new CShapeSprite("clip1");
    pClip->InitMovie(m_pDoc);
    pClip->AssignNextLevelIn(m_pStates);
    m_pStates->AddShapeParent(pClip);
    CZivMovie* pClipMovie = pClip->GetClipMovie();
    if (pClipMovie->GetKeyFrameCount() == 0) {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pClipMovie->AddKeyFrame(pFrame);
    }
    {
        CCurrentMovieSaver inner(m_pDoc);
        inner.SetMovie(pClip->GetClipHolder());
        auto* pDef = new NSidedShape("R", 1);
        pDef->AssignNextLevelIn(pClipMovie);
        pClipMovie->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 1, 0, 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {30.0f, 0.0f}, {30.0f, 20.0f}})
            pShape->AddLineVertex(px, py, 0);
        EXPECT_TRUE(pClipMovie->GetKeyFrame(0)->AddShape(pShape));
        inner.Restore();
    }
    pClipMovie->m_LinkageName = "ClipLink";
    pClipMovie->m_ClassName = "ClipClass";
    pClipMovie->m_BaseClassName = "flash.display.MovieClip";
    ASSERT_TRUE(State(0)->AddShape(new CSpriteByFrame(pClip)));

    // Shared: a new clip definition named "mc" and a number over the same frames.
    AnswerEmptyState(kCopyUp, IDOK, CMovieClipCopyDlg::IDC_SHARE);
    Press(kOver);
    EXPECT_EQ(1, m_nClipQuestions);
    ASSERT_EQ(1, State(1)->GetShapeCount());
    CShapeParent* pShared = State(1)->GetShape(0)->GetParentShape();
    EXPECT_NE(pClip, pShared);
    EXPECT_EQ("mc", std::string(pShared->m_strName.Left(2)));
    EXPECT_EQ(pClipMovie, pShared->GetClipMovie());

    // Complete: a new clip with its own frames and no linkage of the original.
    Press(kUp);
    AnswerEmptyState(kCopyUp, IDOK, CMovieClipCopyDlg::IDC_COMPLETE);
    Press(kDown);
    EXPECT_EQ(2, m_nClipQuestions);
    ASSERT_EQ(1, State(2)->GetShapeCount());
    CShapeParent* pWhole = State(2)->GetShape(0)->GetParentShape();
    EXPECT_NE(pClip, pWhole);
    EXPECT_NE(pShared->m_strName, pWhole->m_strName);
    EXPECT_EQ("mc", std::string(pWhole->m_strName.Left(2)));
    ASSERT_NE(nullptr, pWhole->GetClipMovie());
    EXPECT_NE(pClipMovie, pWhole->GetClipMovie());
    EXPECT_EQ(1, pWhole->GetClipMovie()->GetKeyFrame(0)->GetShapeCount());
    EXPECT_TRUE(pWhole->GetClipMovie()->m_LinkageName.IsEmpty());
    EXPECT_TRUE(pWhole->GetClipMovie()->m_ClassName.IsEmpty());
    EXPECT_TRUE(pWhole->GetClipMovie()->m_BaseClassName.IsEmpty());
    EXPECT_EQ(CString("ClipLink"), pClipMovie->m_LinkageName);
    EXPECT_TRUE(WasSelected(State(2)->GetShape(0)));
}

// The empty-state question's help button shows the page about empty states.
TEST_F(ButtonStatesTest, TheEmptyStateQuestionHasItsHelpPage)
{
    AddRectangle(0, 10);
    CString page;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
            page = pHelp->GetPagePath();
            return;
        }
        d.GetDlgItem(1674)->SendMessage(BM_CLICK);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    Press(kOver);
    EXPECT_TRUE(page.Right(static_cast<int>(std::strlen("nooverdown.htm"))) == "nooverdown.htm") << page.GetString();
    EXPECT_EQ(0, State(1)->GetShapeCount());
}

// Edit Button Actions/Sounds... while the states are edited: the dialog of
// the button whose states these are, from the Over and Down states only.
TEST_F(ButtonStatesTest, ActionsAndSoundsOfTheButtonWhoseStatesAreEdited)
{
    constexpr UINT kEditButtonEvents = 767;
    AddRectangle(0, 10);
    AddRectangle(1, 10);
    AddRectangle(2, 10);
    struct Case
    {
        UINT nState;
        int nDialogs;
    };
    for (const Case& c : {Case{kUp, 0}, Case{kOver, 1}, Case{kDown, 1}}) {
        SCOPED_TRACE(c.nState);
        if (c.nState != kUp)
            Press(c.nState);
        int nDialogs = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nDialogs;
            auto* pEvents = dynamic_cast<CButtonEvents*>(&d);
            ASSERT_NE(nullptr, pEvents);
            EXPECT_EQ(m_pButton, pEvents->m_Sheet.m_ActionsPage.m_pButton);
        });
        m_pFrame->SendMessage(WM_COMMAND, kEditButtonEvents, 0);
        EXPECT_EQ(c.nDialogs, nDialogs);
    }
}

} // namespace
