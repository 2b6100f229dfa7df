// The quick commands that add, change and remove the simple effects of the
// selected objects, reached by their ids: the editor's values reach the
// selected objects' definitions, a change starts from the topmost selected
// object's effect, each command is one step of the undo history, and an
// effect that needs more key frames than the object has after its last one
// carries the object into the following key frames and, when it may add
// frames, lengthens the movie.
#include "effects/Effect.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "platform/Dialog.h"
#include "support/DialogControls.h"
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

// Edit > Undo takes an added effect back in one step with the key frames
// it carried the object into and those it appended; the movie's key frames
// are its own again, their names kept. Redo brings it all again.
TEST_F(QuickEffectsTest, UndoTakesBackTheKeyFramesAnEffectMadeAndRedoBringsThemAgain)
{
    constexpr UINT kEditUndo = 57643, kEditRedo = 57644;
    struct Case
    {
        const char* name;
        UINT nID;
        std::vector<int> frames;
        int nFrames;
        const char* holding;   // after the command
    };
    const Case cases[] = {
        {"appended", kAddInitialFadeIn, {9}, 3, "0000000001111"},
        {"carried on", kAddFinalFadeOut, {1, 2}, 5, "0111111000"},
        {"carried on and appended", kAddInitialGrow, {6, 7}, 4, "00000011111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMovie(std::string("qx_quick_undo_") + c.name, 10);
        CShapeParent* pDef = PlaceObject(c.frames);
        Frame(3)->SetName("third");
        std::vector<CKeyFrame*> own;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            own.push_back(Frame(i));
        const std::string before = Holding(pDef);
        AnswerTransition(c.nFrames, 1);
        ASSERT_TRUE(Send(c.nID));
        CDialog::SetModalDriver(nullptr);
        ASSERT_EQ(c.holding, Holding(pDef));
        ASSERT_EQ(1, pDef->GetTransitionCount());
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(ChooseMenu(kEditUndo));
            EXPECT_EQ(before, Holding(pDef));
            EXPECT_EQ(0, pDef->GetTransitionCount());
            ASSERT_EQ(own.size(), static_cast<size_t>(m_pDoc->GetKeyFrameCount()));
            for (size_t i = 0; i < own.size(); ++i)
                EXPECT_EQ(own[i], Frame(static_cast<int>(i))) << i;
            EXPECT_EQ(CString("third"), Frame(3)->GetUserName());
            EXPECT_EQ(10, m_pFrame->NavFrameCount());
            ASSERT_TRUE(ChooseMenu(kEditRedo));
            EXPECT_EQ(c.holding, Holding(pDef));
            EXPECT_EQ(1, pDef->GetTransitionCount());
            EXPECT_EQ(static_cast<int>(std::string(c.holding).size()), m_pFrame->NavFrameCount());
            EXPECT_EQ(CString("third"), Frame(3)->GetUserName());
        }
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

namespace {

using qxtest::Click;
using qxtest::DialogScript;
using qxtest::Messages;

constexpr UINT kEditUndo = 57643, kEditRedo = 57644;
constexpr UINT kFadeEditor = 473, kZoomEditor = 4358, kRotateEditor = 4371, kSpinEditor = 4372,
               kMotionScriptDlg = 4380;
constexpr UINT kAddMotionScript = 33119, kModifyMotionScript = 33120, kRemoveMotionScript = 33121,
               kRemoveDropShadow = 33028;

// Three objects of definitions of their own in every key frame, the first
// two selected in the first key frame.
class QuickEffectFamiliesTest : public QuickEffectsTest
{
protected:
    std::vector<CShapeParent*> PlaceThree()
    {
        std::vector<CShapeParent*> defs;
        for (int n = 0; n < 3; ++n) {
            auto* pDef = new NSidedShape("Q", 1);
            pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
            m_pDoc->AddShapeParent(pDef);
            for (int f = 0; f < m_pDoc->GetKeyFrameCount(); ++f) {
                auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
                for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
                    pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
                pShape->SetXTranslate(100.0f + 60.0f * static_cast<float>(n));
                pShape->SetYTranslate(200.0f);
                EXPECT_TRUE(Frame(f)->AddShape(pShape));
            }
            defs.push_back(pDef);
        }
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        Select(defs, {0, 1});
        return defs;
    }
    // Selects the objects of these definitions in the first key frame.
    void Select(const std::vector<CShapeParent*>& defs, const std::vector<int>& which)
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        Frame(0)->UnselectShapes(0);
        for (int n : which)
            CGlobalSelectShape(m_pFrame, Frame(0)->FindShapeByParent(defs[static_cast<size_t>(n)])).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }
};

// An editor's answer: what its number box and "Add frames if needed" showed
// are noted, the box takes the value, then OK.
DialogScript::Step Editor(UINT nBox, int nValue, std::string* pShown, int* pCheckBox)
{
    return [=](CDialog& d) {
        CString text;
        d.GetDlgItemText(nBox, text);
        *pShown = static_cast<const char*>(text);
        CWnd* pCheck = d.GetDlgItem(1387);
        *pCheckBox = pCheck ? (pCheck->IsWindowEnabled() ? 1 : 0) : -1;
        d.SetDlgItemText(nBox, std::to_string(nValue).c_str());
        Click(d, IDOK);
    };
}

struct Family
{
    const char* name;
    UINT nAdd, nModify, nRemove;
    UINT nAddEditor, nModifyEditor;
    UINT nBox;          // the number the test changes: key frames or degrees
    BOOL bSpinRotate;   // the definition's list of spin and rotate effects, else its transitions
    BOOL (CEffect::*is)() const;
    CEffect* (*make)();
};

const Family kFamilies[] = {
    {"fade in", 33026, 33024, 33029, kFadeEditor, kFadeEditor, 1385, 0, &CEffect::IsFadeIn,
     []() -> CEffect* { return new CFadeIn; }},
    {"fade out", 33027, 33025, 33030, kFadeEditor, kFadeEditor, 1385, 0, &CEffect::IsFadeOut,
     []() -> CEffect* { return new CFadeOut; }},
    {"grow", 33043, 33045, 33047, kFadeEditor, kFadeEditor, 1385, 0, &CEffect::IsExpand,
     []() -> CEffect* { return new CExpand; }},
    {"shrink", 33044, 33051, 33048, kFadeEditor, kFadeEditor, 1385, 0, &CEffect::IsShrink,
     []() -> CEffect* { return new CShrink; }},
    {"zoom in", 33086, 33088, 33090, kZoomEditor, kZoomEditor, 1385, 0, &CEffect::IsZoomIn,
     []() -> CEffect* { return new CZoomIn; }},
    // The final zoom out is changed in the plain editor.
    {"zoom out", 33087, 33094, 33091, kZoomEditor, kFadeEditor, 1385, 0, &CEffect::IsZoomOut,
     []() -> CEffect* { return new CZoomOut; }},
    {"spin", 33098, 33099, 33100, kSpinEditor, kSpinEditor, 1529, 1, &CEffect::IsSpin,
     []() -> CEffect* { return new CSpinEffect; }},
    {"rotate", 33106, 33107, 33108, kRotateEditor, kRotateEditor, 1529, 1, &CEffect::IsRotate,
     []() -> CEffect* { return new CRotateEffect; }},
};

// The values of the definition's effects of the family's kind, in order.
std::vector<int> Values(const CShapeParent* pDef, const Family& f)
{
    std::vector<int> values;
    const int n = f.bSpinRotate ? pDef->GetSpinRotateCount() : pDef->GetTransitionCount();
    for (int i = 0; i < n; ++i) {
        const CEffect* e = f.bSpinRotate ? pDef->GetSpinRotate(i) : pDef->GetTransition(i);
        if ((e->*f.is)())
            values.push_back(f.bSpinRotate ? e->GetDegrees() : e->GetTransitionFrames());
    }
    return values;
}

// Of three objects, the first two selected, the second and the unselected
// third already with an effect of the kind (7): Add gives the first one
// its effect and leaves the second's alone; Modify starts from the topmost
// selected object's effect and changes both; Remove takes both away; the
// third never changes. Each command is one undo step.
TEST_F(QuickEffectFamiliesTest, AddModifyAndRemoveReachTheSelectedObjectsOneUndoStepEach)
{
    using V = std::vector<int>;
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        OpenMovie(std::string("qx_quick_family_") + f.name, 10);
        const std::vector<CShapeParent*> defs = PlaceThree();
        for (int n : {1, 2}) {
            CEffect* e = f.make();
            if (f.bSpinRotate) {
                e->SetDegrees(7);
                defs[static_cast<size_t>(n)]->AddSpinRotate(e);
            } else {
                e->SetFrameCount(7);
                defs[static_cast<size_t>(n)]->AddTransition(e);
            }
        }
        const auto state = [&] { return std::vector<V>{Values(defs[0], f), Values(defs[1], f), Values(defs[2], f)}; };
        const int nKeyFrames = m_pDoc->GetKeyFrameCount();

        std::string shown;
        int nCheckBox = 0;
        {
            DialogScript script({{f.nAddEditor, Editor(f.nBox, 3, &shown, &nCheckBox)}});
            ASSERT_TRUE(Send(f.nAdd));
            EXPECT_EQ(std::vector<UINT>{f.nAddEditor}, script.Seen());
        }
        EXPECT_EQ(f.bSpinRotate ? "90" : "2", shown);
        EXPECT_EQ(f.nAddEditor == kSpinEditor ? -1 : 1, nCheckBox);
        EXPECT_EQ((std::vector<V>{{3}, {7}, {7}}), state());
        {
            DialogScript script({{f.nModifyEditor, Editor(f.nBox, 4, &shown, &nCheckBox)}});
            ASSERT_TRUE(Send(f.nModify));
            EXPECT_EQ(std::vector<UINT>{f.nModifyEditor}, script.Seen());
        }
        EXPECT_EQ("7", shown);
        EXPECT_EQ(f.nModifyEditor == kSpinEditor ? -1 : 0, nCheckBox);
        EXPECT_EQ((std::vector<V>{{4}, {4}, {7}}), state());
        ASSERT_TRUE(Send(f.nRemove));
        EXPECT_EQ((std::vector<V>{{}, {}, {7}}), state());
        EXPECT_EQ(nKeyFrames, m_pDoc->GetKeyFrameCount());

        // Remove, Modify, then Add taken back, one at a time.
        for (const std::vector<V>& before : {std::vector<V>{{4}, {4}, {7}}, std::vector<V>{{3}, {7}, {7}},
                                             std::vector<V>{{}, {7}, {7}}}) {
            ASSERT_TRUE(ChooseMenu(kEditUndo));
            EXPECT_EQ(before, state());
        }
        ASSERT_TRUE(ChooseMenu(kEditRedo));
        EXPECT_EQ((std::vector<V>{{3}, {7}, {7}}), state());
        TearDown();
    }
}

// A cancelled editor, and a removal that finds nothing, change nothing and
// leave no undo step.
TEST_F(QuickEffectFamiliesTest, NothingChangedLeavesNoUndoStep)
{
    OpenMovie("qx_quick_nothing", 3);
    const std::vector<CShapeParent*> defs = PlaceThree();
    ASSERT_FALSE(IsMenuEnabled(kEditUndo));
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        DialogScript script({{f.nAddEditor, [](CDialog& d) { Click(d, IDCANCEL); }},
                             {f.nModifyEditor, [](CDialog& d) { Click(d, IDCANCEL); }}});
        ASSERT_TRUE(Send(f.nAdd));
        ASSERT_TRUE(Send(f.nModify));
        ASSERT_TRUE(Send(f.nRemove));
    }
    ASSERT_TRUE(Send(kRemoveMotionScript));
    ASSERT_TRUE(Send(kRemoveDropShadow));
    EXPECT_FALSE(IsMenuEnabled(kEditUndo));
    EXPECT_EQ(0, defs[0]->GetTransitionCount() + defs[0]->GetSpinRotateCount());
}

// The zoom percentage: a changed initial zoom in takes the editor's, a
// changed final zoom out keeps the one it had.
TEST_F(QuickEffectFamiliesTest, ModifyZoomOutKeepsThePercentageZoomInChangesIt)
{
    OpenMovie("qx_quick_zoom_percent", 10);
    const std::vector<CShapeParent*> defs = PlaceThree();
    for (CEffect* e : {static_cast<CEffect*>(new CZoomIn), static_cast<CEffect*>(new CZoomOut)}) {
        e->SetFrameCount(2);
        e->SetZoomPercent(300);
        defs[1]->AddTransition(e);
    }
    {
        DialogScript script({{kZoomEditor, [](CDialog& d) {
                                  auto* pZoom = dynamic_cast<CComboBox*>(d.GetDlgItem(1504));
                                  ASSERT_TRUE(pZoom);
                                  CString shown;
                                  pZoom->GetLBText(pZoom->GetCurSel(), shown);
                                  EXPECT_STREQ("300", shown);
                                  pZoom->SetCurSel(pZoom->FindStringExact(-1, "400"));
                                  d.SetDlgItemText(1385, "3");
                                  Click(d, IDOK);
                              }},
                             {kFadeEditor, [](CDialog& d) {
                                  d.SetDlgItemText(1385, "3");
                                  Click(d, IDOK);
                              }}});
        ASSERT_TRUE(Send(33088));
        ASSERT_TRUE(Send(33094));
    }
    ASSERT_EQ(2, defs[1]->GetTransitionCount());
    EXPECT_EQ(400, defs[1]->GetTransition(0)->GetZoomPercent());
    EXPECT_EQ(300, defs[1]->GetTransition(1)->GetZoomPercent());
    EXPECT_EQ(3, defs[1]->GetTransition(1)->GetTransitionFrames());
}

// Motion scripts and drop shadows go from the selected objects only, one
// undo step each; the shadow comes back with its settings.
TEST_F(QuickEffectFamiliesTest, MotionScriptAndDropShadowRemovals)
{
    OpenMovie("qx_quick_remove_lists", 2);
    const std::vector<CShapeParent*> defs = PlaceThree();
    for (CShapeParent* pDef : defs) {
        pDef->AddMotionScript(new CMotionScriptAS3Parameters("orbit"));
        pDef->SetShadow(TRUE);
        pDef->SetShadowX(9);
    }
    const auto scripts = [&] {
        return std::vector<int>{defs[0]->GetMotionScriptCount(), defs[1]->GetMotionScriptCount(),
                                defs[2]->GetMotionScriptCount()};
    };
    const auto shadows = [&] {
        return std::vector<int>{defs[0]->HasShadow() ? defs[0]->GetShadowX() : 0,
                                defs[1]->HasShadow() ? defs[1]->GetShadowX() : 0,
                                defs[2]->HasShadow() ? defs[2]->GetShadowX() : 0};
    };
    ASSERT_TRUE(Send(kRemoveMotionScript));
    EXPECT_EQ((std::vector<int>{0, 0, 1}), scripts());
    ASSERT_TRUE(Send(kRemoveDropShadow));
    EXPECT_EQ((std::vector<int>{0, 0, 9}), shadows());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ((std::vector<int>{9, 9, 9}), shadows());
    EXPECT_EQ((std::vector<int>{0, 0, 1}), scripts());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), scripts());
}

// Every command waits while the movie plays and in bones mode; all but the
// motion-script add and change want a selection; grow and zoom in want a
// selected object without either at its start, shrink and zoom out one
// without either at its end.
TEST_F(QuickEffectFamiliesTest, EnablingRules)
{
    OpenMovie("qx_quick_enabling", 2);
    const std::vector<CShapeParent*> defs = PlaceThree();
    std::vector<UINT> family;
    for (const Family& f : kFamilies)
        family.insert(family.end(), {f.nAdd, f.nModify, f.nRemove});
    family.insert(family.end(), {kRemoveMotionScript, kRemoveDropShadow});
    const std::vector<UINT> motion = {kAddMotionScript, kModifyMotionScript};
    const auto enabled = [&](const std::vector<UINT>& ids) {
        std::string marks;
        for (UINT nID : ids)
            marks += QxIsCommandEnabled(m_pFrame, nID) ? '1' : '0';
        return marks;
    };
    const std::string all(family.size(), '1'), none(family.size(), '0');
    EXPECT_EQ(all, enabled(family));
    EXPECT_EQ("11", enabled(motion));
    m_pFrame->m_bPlaying = 1;
    EXPECT_EQ(none, enabled(family));
    EXPECT_EQ("00", enabled(motion));
    m_pFrame->m_bPlaying = 0;
    m_pFrame->m_bBonesMode = 1;
    EXPECT_EQ(none, enabled(family));
    EXPECT_EQ("00", enabled(motion));
    m_pFrame->m_bBonesMode = 0;

    // grow, zoom in, shrink, zoom out
    const std::vector<UINT> ends = {33043, 33086, 33044, 33087};
    defs[0]->AddTransition(new CZoomIn);
    EXPECT_EQ("1111", enabled(ends));   // the second has neither
    defs[1]->AddTransition(new CExpand);
    EXPECT_EQ("0011", enabled(ends));
    defs[2]->AddTransition(new CShrink);   // not selected
    EXPECT_EQ("0011", enabled(ends));
    defs[0]->AddTransition(new CShrink);
    defs[1]->AddTransition(new CZoomOut);
    EXPECT_EQ("0000", enabled(ends));

    Select(defs, {});
    EXPECT_EQ(none, enabled(family));
    EXPECT_EQ("11", enabled(motion));
}

// The motion-script add and change say what is missing, want one object,
// and open the motion-script dialog on it.
TEST_F(QuickEffectFamiliesTest, MotionScriptAddAndModifyWantOneObject)
{
    OpenMovie("qx_quick_motion", 2);
    const std::vector<CShapeParent*> defs = PlaceThree();
    for (UINT nID : {kAddMotionScript, kModifyMotionScript}) {
        SCOPED_TRACE(nID);
        Select(defs, {0, 1});
        DialogScript script({{kMotionScriptDlg, [](CDialog& d) { Click(d, IDCANCEL); }}});
        Messages().Clear();
        ASSERT_TRUE(Send(nID));
        EXPECT_STREQ("Effects can be viewed or edited for a single selected shape. Reduce the selections to one.",
                     Messages().Last());
        Select(defs, {});
        ASSERT_TRUE(Send(nID));
        EXPECT_STREQ("First select a shape.", Messages().Last());
        Select(defs, {2});
        Messages().Clear();
        ASSERT_TRUE(Send(nID));
        EXPECT_EQ(0u, Messages().Count());
        EXPECT_EQ(std::vector<UINT>{kMotionScriptDlg}, script.Seen());
    }
}

// Unlike Effects > Motion Script..., the add and modify commands take an
// object with a CSS3 animation; at an HTML5 level the add command alone
// wants an image or a text.
TEST_F(QuickEffectFamiliesTest, MotionScriptAddAndModifyRefuseLess)
{
    constexpr UINT kEffectsMotionScript = 731;
    const char* const kCss = "A motion script effect cannot be applied to the selected object because CSS3 "
                             "animation has been applied.";
    const char* const kImagesOrText = "For Html5 export, motion scripts can only be applied to images or text.";
    struct Case
    {
        UINT nID;
        int nSkillLevel;
        const char* message;   // null: the motion-script dialog opens
    };
    const Case cases[] = {
        {kEffectsMotionScript, QX_SKILL_ADVANCED, kCss},
        {kAddMotionScript, QX_SKILL_ADVANCED, nullptr},
        {kModifyMotionScript, QX_SKILL_ADVANCED, nullptr},
        {kAddMotionScript, QX_SKILL_HTML5_KEYFRAMES, kImagesOrText},
        {kModifyMotionScript, QX_SKILL_HTML5_KEYFRAMES, nullptr},
    };
    OpenMovie("qx_quick_motion_refusals", 2);
    const std::vector<CShapeParent*> defs = PlaceThree();
    defs[2]->AddCssEffect(new CCSSEffectParameters("shake", "animate.min.css"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nID) + " at " + std::to_string(c.nSkillLevel));
        QxGetZivApp()->nSkillLevel = c.nSkillLevel;
        Select(defs, {2});
        Messages().Clear();
        DialogScript script({{kMotionScriptDlg, [](CDialog& d) { Click(d, IDCANCEL); }}});
        ASSERT_TRUE(c.nID == kEffectsMotionScript ? ChooseMenu(c.nID) : Send(c.nID));
        EXPECT_STREQ(c.message ? c.message : "", Messages().Last());
        EXPECT_EQ(c.message ? std::vector<UINT>{} : std::vector<UINT>{kMotionScriptDlg}, script.Seen());
    }
}

} // namespace
