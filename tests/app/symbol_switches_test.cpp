// The check-box rows of the properties panel post their ids to the main
// window: Is a symbol (508 on, 509 off), Has states (503, 507) and Has bones
// (530, 529). The tests pick them in the rows as the author does.
#include "tools/EditWindow.h"

#include "app/ZivApp.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "support/PanelRows.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace symbol_switches_test {

namespace {

using qxtest::Messages;

constexpr UINT kButtonStatesOn = 503, kButtonStatesOff = 507, kBonesOn = 530, kBonesOff = 529,
               kConvertToSymbol = 508, kConvertFromSymbol = 509, kEditUndo = 57643,
               kFlipHorizontally = 32811, kJQueryProperty = 6219;

class SymbolSwitchesTest : public qxtest::EditWindowTest
{
protected:
    // A 30 x 20 rectangle of its own definition at (x, 100) in key frame 0.
    ShapeByFrame* AddRectangle(float x)
    {
        auto* pDef = new NSidedShape("S", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(100.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    }
    // Selects exactly these objects of key frame 0.
    void SelectOnly(std::initializer_list<int> indexes)
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        Frame(0)->UnselectShapes(0);
        for (int i : indexes)
            CGlobalSelectShape(m_pFrame, Frame(0)->GetShape(i)).Execute();
        m_pFrame->UpdateSelectionState();
    }
    void TearDown() override
    {
        if (m_nLevelBefore >= 0)
            QxGetZivApp()->nSkillLevel = m_nLevelBefore;
        EditWindowTest::TearDown();
    }
    int m_nLevelBefore = -1;
    // What no control of the window offers: a row posts only a change of
    // what it shows, and the widget panel's parameter rows post 6219 for a
    // widget; these come as the other parts of the program send them.
    void Send(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    // Picks the switch's choice in its row of the properties panel, the
    // panel opened with P on the canvas and showing the selection.
    void Post(UINT nID)
    {
        struct Switch
        {
            UINT nID;
            int nRow;
            const char* choice;
        };
        static const Switch kSwitches[] = {{kConvertToSymbol, 15, "yes"}, {kConvertFromSymbol, 15, "no"},
                                           {kButtonStatesOn, 14, "yes"},  {kButtonStatesOff, 14, "no"},
                                           {kBonesOn, 18, "yes"},         {kBonesOff, 18, "no"}};
        const Switch* pSwitch = nullptr;
        for (const Switch& s : kSwitches)
            if (s.nID == nID)
                pSwitch = &s;
        ASSERT_NE(nullptr, pSwitch) << nID;
        // The bones level shows all three rows.
        if (m_nLevelBefore < 0) {
            m_nLevelBefore = QxGetZivApp()->nSkillLevel;
            QxGetZivApp()->nSkillLevel = QX_SKILL_BONES;
        }
        CPropertyList* pList = qxtest::SelectionAllPage(
            *m_pFrame, [this] { qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p"); });
        ASSERT_NE(nullptr, pList);
        ASSERT_NO_FATAL_FAILURE(
            qxtest::PickRowChoice(pList, qxtest::RowIndexOf(pList, pSwitch->nRow), pSwitch->choice))
            << nID;
    }
};

// Three selected rectangles, the first also in key frame 1: one question,
// asked when the walk reaches it; No converts all three here only, Yes the
// other key frame's too. Either way the histories and clipboard are gone.
TEST_F(SymbolSwitchesTest, ConvertToSymbolAsksOnceAboutOtherKeyFrames)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        OpenMovie(answer == IDNO ? "to_symbol_no" : "to_symbol_yes", 2);
        AddRectangle(200.0f);
        AddRectangle(300.0f);
        SelectOnly({0, 1, 2});
        m_pFrame->CopySelectedObjects();
        ASSERT_GT(m_pDoc->GetCopiedShapeCount(), 0);
        const ShapeByFrame* pOldFirst = Frame(0)->GetShape(0);
        Messages().QueueAnswer(answer);

        Post(kConvertToSymbol);

        ASSERT_EQ(1u, Messages().Count());
        CString question;
        AfxLoadString(2886, question);
        EXPECT_EQ(question, Messages().Last());
        ASSERT_EQ(3, Frame(0)->GetShapeCount());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Frame(0)->GetShape(i)->IsSymbol()) << i;
        EXPECT_NE(pOldFirst, Frame(0)->GetShape(0));
        EXPECT_EQ(answer == IDYES, Frame(1)->GetShape(0)->IsSymbol() != 0);
        if (answer == IDYES) {
            EXPECT_EQ(Frame(0)->GetShape(0)->GetParentShape(), Frame(1)->GetShape(0)->GetParentShape());
        }
        EXPECT_EQ(1, Frame(0)->GetModCount());
        EXPECT_EQ(0, m_pDoc->GetCopiedShapeCount());
        EXPECT_EQ(CString("Convert to Symbol"),
                  m_pDoc->GetAuditTrail().GetEntry(m_pDoc->GetAuditTrail().GetCount() - 1));
        EXPECT_FALSE(IsMenuEnabled(kEditUndo));
        CloseWindow();
    }
}

// A key frame that refuses every object once told to.
class RefusingKeyFrame : public CKeyFrame
{
public:
    BOOL IsParentUnique(CShapeParent* pParent) const override
    {
        return bRefuse ? FALSE : CKeyFrame::IsParentUnique(pParent);
    }
    BOOL bRefuse = FALSE;
};

// The current key frame refuses the new symbol's instance: its object stays
// as it was and the new definition goes, unless the other key frames took
// it on (answer Yes), whose objects keep using it.
TEST_F(SymbolSwitchesTest, ARefusedInstanceLeavesNoDefinitionBehind)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        OpenMovie(answer == IDNO ? "refused_no" : "refused_yes", 2);
        auto* pRefusing = new RefusingKeyFrame;
        pRefusing->InitHistory();
        ShapeByFrame* pOld = Frame(0)->GetShape(0);
        Frame(0)->RemoveShape(pOld);
        ASSERT_TRUE(pRefusing->AddShape(pOld));
        delete Frame(0);
        ASSERT_TRUE(m_pDoc->GetMainMovie()->SetKeyFrameAt(0, pRefusing));
        SelectOnly({0});
        CZivMovie* pMovie = m_pDoc->GetMainMovie();
        const int nDefinitions = pMovie->GetShapeParentCount();
        const int nHolders = pMovie->GetGlyphHolderCount();
        const int nSymbolGlyphs = pMovie->GetSymbolGlyphParentCount();
        pRefusing->bRefuse = TRUE;
        Messages().QueueAnswer(answer);

        Post(kConvertToSymbol);

        CString refusal;
        AfxLoadString(2177, refusal);
        EXPECT_EQ(refusal, Messages().Last());
        ASSERT_EQ(1, Frame(0)->GetShapeCount());
        EXPECT_EQ(pOld, Frame(0)->GetShape(0));
        EXPECT_FALSE(pOld->IsSymbol());
        ShapeByFrame* pOther = Frame(1)->GetShape(0);
        EXPECT_EQ(answer == IDYES, pOther->IsSymbol() != 0);
        EXPECT_TRUE(pMovie->HasShapeParent(pOther->GetParentShape()));
        const int nMade = answer == IDYES ? 1 : 0;
        EXPECT_EQ(nDefinitions + nMade, pMovie->GetShapeParentCount());
        EXPECT_EQ(nHolders + nMade, pMovie->GetGlyphHolderCount());
        EXPECT_EQ(nSymbolGlyphs + nMade, pMovie->GetSymbolGlyphParentCount());
        pRefusing->bRefuse = FALSE;
        CloseWindow();
    }
}

// A jQuery Mobile property row leaves its property and value with the main
// window and posts 6219: every object of the current key frame is handed
// the pair, the document is marked modified.
class RecordingShape : public NSidedByFrame
{
public:
    using NSidedByFrame::NSidedByFrame;
    void SetJQueryProperty(const CString& name, int value) override { received.push_back({name, value}); }
    std::vector<std::pair<CString, int>> received;
};

TEST_F(SymbolSwitchesTest, AJQueryPropertyGoesToEveryObjectOfTheKeyFrame)
{
    OpenMovie("jquery_property", 2);
    auto* pDef = new NSidedShape("W", 1);
    m_pDoc->AddShapeParent(pDef);
    auto* pShape = new RecordingShape(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
    ASSERT_TRUE(Frame(0)->AddShape(pShape));
    auto* pOtherFrame = new RecordingShape(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
    ASSERT_TRUE(Frame(1)->AddShape(pOtherFrame));
    m_pDoc->SetModifiedFlag(FALSE);
    m_pFrame->m_strJQueryPropertyText = "data-mini";
    m_pFrame->m_nJQueryPropertyValue = 1;

    m_pFrame->m_bPlaying = 1;
    Send(kJQueryProperty);
    m_pFrame->m_bPlaying = 0;
    EXPECT_TRUE(pShape->received.empty());
    EXPECT_FALSE(m_pDoc->IsModified());

    Send(kJQueryProperty);
    ASSERT_EQ(1u, pShape->received.size());
    EXPECT_EQ(CString("data-mini"), pShape->received[0].first);
    EXPECT_EQ(1, pShape->received[0].second);
    EXPECT_TRUE(pOtherFrame->received.empty());
    EXPECT_TRUE(m_pDoc->IsModified());
}

// A switch that converts nothing (a symbol turned into a symbol, a plain
// shape out of one) keeps the clipboard and the key frames' undo.
TEST_F(SymbolSwitchesTest, ASwitchThatConvertsNothingKeepsUndoAndTheClipboard)
{
    OpenMovie("nothing_converts", 1);
    SelectOnly({0});
    Post(kConvertToSymbol);
    ASSERT_TRUE(Frame(0)->GetShape(0)->IsSymbol());
    AddRectangle(200.0f);
    struct Case { const char* what; int nSelected; UINT nID; };
    for (const Case& c : {Case{"a symbol to a symbol", 0, kConvertToSymbol},
                          Case{"a plain shape from a symbol", 1, kConvertFromSymbol}}) {
        SCOPED_TRACE(c.what);
        SelectOnly({c.nSelected});
        ASSERT_TRUE(ChooseMenu(kFlipHorizontally));
        m_pFrame->CopySelectedObjects();
        ASSERT_GT(m_pDoc->GetCopiedShapeCount(), 0);
        ASSERT_TRUE(IsMenuEnabled(kEditUndo));

        Send(c.nID);   // the row shows this choice already

        EXPECT_TRUE(Frame(0)->GetShape(0)->IsSymbol());
        EXPECT_FALSE(Frame(0)->GetShape(1)->IsSymbol());
        EXPECT_GT(m_pDoc->GetCopiedShapeCount(), 0);
        EXPECT_TRUE(IsMenuEnabled(kEditUndo));
    }
}

// Off for a symbol instance and a plain shape: only the instance becomes a
// plain shape again, at its own place in the key frame.
TEST_F(SymbolSwitchesTest, ConvertFromSymbolReplacesOnlyTheInstance)
{
    OpenMovie("from_symbol", 1);
    AddRectangle(200.0f);
    SelectOnly({1});
    Post(kConvertToSymbol);
    ASSERT_TRUE(Frame(0)->GetShape(1)->IsSymbol());
    ShapeByFrame* pPlain = Frame(0)->GetShape(0);
    SelectOnly({0, 1});

    Post(kConvertFromSymbol);

    ASSERT_EQ(2, Frame(0)->GetShapeCount());
    EXPECT_EQ(pPlain, Frame(0)->GetShape(0));
    EXPECT_FALSE(Frame(0)->GetShape(1)->IsSymbol());
    CRect rc;
    Frame(0)->GetShape(1)->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(200, rc.left);
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(SymbolSwitchesTest, BonesNeedOneSelectedShapeThatMayHaveThem)
{
    OpenMovie("bones_switch", 1);
    AddRectangle(200.0f);
    AddRectangle(300.0f);
    SelectOnly({2});
    Post(kConvertToSymbol);   // the third becomes a symbol, which may not have bones
    struct Case
    {
        std::initializer_list<int> selected;
        UINT nID;
        UINT nMessage;   // 0: none
        BOOL bFirstHasBones;
        bool bByRow;   // else the row already shows the choice
    };
    const Case cases[] = {
        {{0, 1}, kBonesOn, 2081, 0, true},    // two selected
        {{0, 2}, kBonesOn, 2080, 0, false},   // a symbol among them
        {{0}, kBonesOn, 0, 1, true},
        {{0}, kBonesOn, 0, 1, false},         // already has them
        {{0}, kBonesOff, 0, 0, true},
        {{0}, kBonesOff, 0, 0, false},        // none to take away
    };
    for (const Case& c : cases) {
        SelectOnly(c.selected);
        Messages().Clear();
        m_pDoc->SetModifiedFlag(FALSE);
        if (c.bByRow)
            Post(c.nID);
        else
            Send(c.nID);
        CString text;
        if (c.nMessage)
            AfxLoadString(c.nMessage, text);
        EXPECT_EQ(c.nMessage ? 1u : 0u, Messages().Count()) << &c - cases;
        EXPECT_EQ(text, Messages().Last()) << &c - cases;
        EXPECT_EQ(c.bFirstHasBones, Frame(0)->GetShape(0)->HasSkeleton()) << &c - cases;
        EXPECT_TRUE(m_pDoc->IsModified()) << &c - cases;
    }
}

// Has states gives the one selected button states and takes them away; two
// selected buttons are refused and nothing changes.
TEST_F(SymbolSwitchesTest, ButtonStatesActOnTheOneSelectedButton)
{
    OpenMovie("button_states", 1);
    AddRectangle(200.0f);
    SelectOnly({0, 1});
    Post(kConvertToSymbol);
    for (int i = 0; i < 2; ++i) {
        SelectOnly({i});
        Frame(0)->GetShape(i)->ToggleButton();
    }
    CShapeParent* pFirst = Frame(0)->GetShape(0)->GetParentShape();
    CShapeParent* pSecond = Frame(0)->GetShape(1)->GetParentShape();
    ASSERT_TRUE(pFirst->IsBt() && pSecond->IsBt());

    SelectOnly({0, 1});
    Messages().Clear();
    Post(kButtonStatesOn);
    ASSERT_EQ(1u, Messages().Count());
    CString refusal;
    AfxLoadString(2079, refusal);
    EXPECT_EQ(refusal, Messages().Last());
    EXPECT_FALSE(pFirst->HasStates());
    EXPECT_FALSE(pSecond->HasStates());

    SelectOnly({1});
    m_pDoc->SetModifiedFlag(FALSE);
    Post(kButtonStatesOn);
    EXPECT_TRUE(pSecond->HasStates());
    EXPECT_FALSE(pFirst->HasStates());
    EXPECT_TRUE(m_pDoc->IsModified());
    Post(kButtonStatesOff);
    EXPECT_FALSE(pSecond->HasStates());
    EXPECT_EQ(1u, Messages().Count());
}

} // namespace

}  // namespace symbol_switches_test
