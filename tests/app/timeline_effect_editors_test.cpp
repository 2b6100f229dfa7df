// The timeline window's effects page: CSS3 Animation... and 3D... of its add
// menu open their editors on the object of the selected row, refuse the
// objects those editors cannot take with their message, change nothing on
// Cancel and make OK one step of the undo history.
#include "app/TextEffectDialogFixture.h"
#include "effects/SimpleTransition.h"
#include "effects/dialogs/CssEffectsDlg.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "panels/ScoreEffectsPage.h"
#include "panels/ScoreWindow.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <functional>
#include <string>
#include <vector>

namespace timeline_effect_editors_test {
namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

// The first command is chosen in the main window's menu, through ChooseMenu. The other two are
// entries of the popup behind the page's add button, so they go through ChooseAdd.
constexpr UINT kScoreTimeline = 638, kCss3Animation = 33308, kThreeD = 33234;
// The first animation of the menu file beside the program.
constexpr UINT kFirstAnimation = 500;

// Both tests run their cases in a loop and call Open and TearDown themselves for each one, so
// every case has its own document. The framework calls TearDown once more at the end, so a second
// call must do no harm; it is also the call that cleans up when an ASSERT leaves the loop early.
class TimelineEffectEditorsTest : public qxtest::TextEffectDialogTest<CEffect3dDlg, 33223>
{
protected:
    // Returns the text object the case works on. Each Open needs its TearDown before the next
    // Open: called twice in a row, it would save the first case's level and flag as if they were
    // the program's own.
    CShapeText* Open(const std::string& name, int nLevel)
    {
        CShapeText* pText =
            OpenTextWith("timeline_editors_", name, {"3D Scripts", "CSS3 Animation Effects", "Bin/Html5"}, {}, {});
        // These two settings belong to the program and not to the document, so they would carry
        // over into later tests if TearDown did not put them back.
        CZivApp* pApp = QxGetZivApp();
        m_nSavedLevel = pApp->nSkillLevel;
        m_bSavedNote = pApp->bDontShowCSS3Compat;
        pApp->nSkillLevel = nLevel;
        pApp->bDontShowCSS3Compat = TRUE;
        return pText;
    }
    void TearDown() override
    {
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->nSkillLevel = m_nSavedLevel;
            pApp->bDontShowCSS3Compat = m_bSavedNote;
        }
        qxtest::TextEffectDialogTest<CEffect3dDlg, 33223>::TearDown();
    }
    // The timeline window opened from its menu entry, on its Effects tab.
    CEffectsScorePage* OpenEffectsPage()
    {
        // The ASSERT macros cannot be used in a function that returns a value, so a failure here
        // is only recorded. A missing window, tab bar or page comes back as null, which the caller
        // must check.
        EXPECT_TRUE(ChooseMenu(kScoreTimeline));
        auto* pScore = dynamic_cast<CScoreDlg*>(m_pFrame->m_pScoreDlg);
        if (!pScore)
            return nullptr;
        auto* pBar = pScore->GetWidget()->findChild<QTabBar*>();
        if (!pBar)
            return nullptr;
        // The effects page is taken to be the second tab, index 1. The tab is changed by mouse
        // events on the bar, the way a user does it, and not by setting its index.
        const QPoint at = pBar->tabRect(1).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, pBar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pBar, &press);
        // Qt reports the buttons still held after the event, so the release names the left button
        // as its cause but no button as down.
        QMouseEvent release(QEvent::MouseButtonRelease, at, pBar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(pBar, &release);
        PumpEvents();
        return dynamic_cast<CEffectsScorePage*>(pScore->GetScorePage(CScoreDlg::kEffectsPage));
    }
    // The page's "add" button pressed and nID chosen in its menu.
    bool ChooseAdd(CEffectsScorePage* pPage, UINT nID)
    {
        // The button is pressed inside the call, so that the popup is already being waited for
        // when it opens. False means that nID was not chosen.
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                pPage->GetDlgItem(CEffectsScorePage::IDC_ADD)->SendMessage(BM_CLICK);
                PumpEvents();
            },
            nID);
        return offered.bChosen;
    }
    void SelectOnly(ShapeByFrame* pShape)
    {
        // The old selection is cleared before the new one is made; in the other order the clearing
        // would take pShape out again.
        CGlobalUnselectShapes(m_pFrame).Execute();
        Frame(0)->UnselectShapes(0);
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }
    // A movie clip placed in the first key frame.
    ShapeByFrame* PlaceClip()
    {
        // InitMovie comes before the clip's own movie is used, and that movie gets a key frame
        // before the clip is placed. The document is given the clip and the key frame its placed
        // shape; the fixture deletes neither.
        auto* pClip = new CShapeSprite("clip");
        pClip->InitMovie(m_pDoc);
        pClip->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pClip);
        pClip->GetClipMovie()->AppendNewKeyFrame();
        auto* pShape = new CSpriteByFrame(pClip);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    }

    // Open fills these in. A test that never called it would have 0 and FALSE written into the
    // program by TearDown.
    int m_nSavedLevel = 0;
    BOOL m_bSavedNote = FALSE;
};

} // namespace

// Each refused object shows its message, opens no editor and keeps its
// effects and the document unchanged.
TEST_F(TimelineEffectEditorsTest, TheEditorsRefuseWhatTheyCannotTake)
{
    enum class Object
    {
        Rectangle,
        FadingText,
        Clip,
    };
    const struct
    {
        const char* name;
        int nLevel;
        UINT nCommand;
        Object object;
        const char* message;
    } cases[] = {
        {"css3_rectangle", QX_SKILL_HTML5_KEYFRAMES, kCss3Animation, Object::Rectangle,
         "CSS3 animation cannot be applied to this object type."},
        {"css3_clip", QX_SKILL_JQUERY_MOBILE, kCss3Animation, Object::Clip,
         "CSS3 animation cannot be applied to this object type."},
        {"css3_fading_text", QX_SKILL_HTML5_KEYFRAMES, kCss3Animation, Object::FadingText,
         "CSS3 animation cannot be applied to the selected object because it has other effects."},
        {"3d_clip", QX_SKILL_ADVANCED, kThreeD, Object::Clip,
         "At this time, 3D effects can only be applied to text and shapes with points."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeText* pText = Open(c.name, c.nLevel);
        // The text's own shape is the target unless the case replaces it. The rectangle case
        // relies on shape 0 of the first key frame being the rectangle. The fading text differs
        // from the text the next test uses successfully only by its added transition.
        ShapeByFrame* pTarget = Frame(0)->FindShapeByParent(pText);
        if (c.object == Object::Rectangle)
            pTarget = Frame(0)->GetShape(0);
        else if (c.object == Object::Clip)
            pTarget = PlaceClip();
        else
            pText->AddTransition(new CFadeIn);
        ASSERT_NE(nullptr, pTarget);
        SelectOnly(pTarget);
        CShapeParent* pDef = pTarget->GetParentShape();
        // Counted after the setup, so the fade-in is included and the later comparison shows that
        // the refusal neither added nor removed a transition.
        const int nTransitions = pDef->GetTransitionCount();
        CEffectsScorePage* pPage = OpenEffectsPage();
        ASSERT_NE(nullptr, pPage);
        // The setup may itself have changed the document or left messages, so both are reset last.
        // What is found afterwards comes from the command alone.
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        // An empty script expects no dialog; an editor that opened would show up in Seen.
        qxtest::DialogScript script({});
        EXPECT_TRUE(ChooseAdd(pPage, c.nCommand));
        EXPECT_TRUE(script.Seen().empty());
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_EQ(c.message, Messages().Last().str());
        EXPECT_EQ(0, pDef->GetCssEffectCount());
        EXPECT_EQ(0, pDef->Get3dEffectCount());
        EXPECT_EQ(nTransitions, pDef->GetTransitionCount());
        EXPECT_FALSE(m_pDoc->IsModified());
        TearDown();
    }
}

// On the text: Cancel leaves it without the effect; OK gives it the chosen
// animation or 3D kind, which one Undo takes away and Redo brings back.
TEST_F(TimelineEffectEditorsTest, TheEditorsGiveTheTextItsEffectInOneUndoStep)
{
    const struct
    {
        const char* name;
        int nLevel;
        UINT nCommand;
        UINT nDialog;
        std::function<void(CDialog&)> choose;
        // Counts the effects of the case's own kind, so the same steps serve both editors.
        std::function<int(const CShapeParent&)> count;
    } cases[] = {
        {"css3", QX_SKILL_HTML5_KEYFRAMES, kCss3Animation, CCSSEffects::IDD,
         [](CDialog& d) {
             // The editor's add button opens a popup of its own, so this choice is made while the
             // outer ChooseAdd call is still running.
             EXPECT_TRUE(qxtest::ChooseInPopup([&] { qxtest::Click(d, CCSSEffects::kAdd); }, kFirstAnimation).bChosen);
             PumpEvents();
         },
         [](const CShapeParent& p) { return p.GetCssEffectCount(); }},
        {"3d", QX_SKILL_ADVANCED, kThreeD, CEffect3dDlg::IDD,
         [](CDialog& d) {
             qxtest::ChooseListEntry(d, CEffect3dDlg::IDC_LIST, "Tossing");
             PumpEvents();
         },
         [](const CShapeParent& p) { return p.Get3dEffectCount(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeText* pText = Open(c.name, c.nLevel);
        CEffectsScorePage* pPage = OpenEffectsPage();
        ASSERT_NE(nullptr, pPage);
        // Cancel has to come first, since its checks need a text without effects and an unmodified
        // document. The same choice is made in both passes, so Cancel is tested with something to
        // throw away.
        for (const UINT nButton : {IDCANCEL, IDOK}) {
            qxtest::DialogScript script({{c.nDialog, [&](CDialog& d) {
                                              c.choose(d);
                                              qxtest::Click(d, nButton);
                                          }}});
            EXPECT_TRUE(ChooseAdd(pPage, c.nCommand));
            EXPECT_EQ(std::vector<UINT>{c.nDialog}, script.Seen());
            if (nButton == IDCANCEL) {
                EXPECT_EQ(0, c.count(*pText));
                EXPECT_FALSE(m_pDoc->IsModified());
            }
        }
        // The count after OK is kept instead of a fixed number. If it is 1, a single Undo must
        // give 0 and Redo 1 again; an OK recorded as several steps could leave something behind
        // after that one Undo.
        const int nAfter = c.count(*pText);
        EXPECT_NE(0, nAfter);
        EXPECT_TRUE(Messages().Messages().empty());
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(0, c.count(*pText));
        ASSERT_TRUE(ChooseMenu(kEditRedo));
        EXPECT_EQ(nAfter, c.count(*pText));
        TearDown();
    }
}

} // namespace timeline_effect_editors_test
