// New and converted clips and buttons through the Objects menu: Add Movie
// Clip and Add Button open the new symbol's timeline; Convert to Movie Clip
// and Convert to Button put the selection into a new symbol and one
// instance in its place; the palette's shared buttons follow the command
// used last.
#include "app/SymbolTimelineFixture.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "effects/SimpleTransition.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/Dialog.h"
#include "platform/SafeFile.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <QContextMenuEvent>

#include <gtest/gtest.h>

using namespace qxtest;

namespace {

// Each test picks commands by their menu IDs, as an author would, and then reads the outcome from
// the document model, the symbol bars and the message log. InstanceIn is the usual way from a key
// frame to the symbol just made; from there GetParentShape gives the shared definition and
// GetClipMovie its timeline. Conversions act on the selection, so the tests set up which objects
// are selected, and in which key frame, before choosing the command. Key frame lookups through the
// document follow the movie being edited, so a test that has opened a symbol leaves it again
// before it looks at the main movie.
constexpr UINT kAddClip = 33082, kConvertToClip = 33081, kAddButton = 33221, kConvertToButton = 33222;
constexpr UINT kExitClip = 703, kAddBlankFrame = 32826, kFlipHorizontally = 32811, kScopeAllFrames = 557;
constexpr UINT kUndo = 57643, kRedo = 57644;

class NewSymbols : public SymbolTimelineTest
{
protected:
    // The one clip-like object of a key frame of the current movie.
    ShapeByFrame* InstanceIn(int index) const
    {
        // The index must name an existing key frame, since the pointer is used at once. The result
        // is null when the key frame holds no clip or button, which some tests expect.
        CKeyFrame* pFrame = doc->GetKeyFrame(index);
        ShapeByFrame* pFound = nullptr;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (pFrame->GetShape(i)->IsClipLike()) {
                // EXPECT and not ASSERT, because a fatal assertion can't be used in a function
                // that returns a value. With a duplicate the test fails but the search goes on,
                // and the last instance found is returned.
                EXPECT_EQ(nullptr, pFound) << "a second instance in key frame " << index;
                pFound = pFrame->GetShape(i);
            }
        return pFound;
    }
};

TEST_F(NewSymbols, AddMovieClipPlacesItsInstanceOnTheStageCentreAndOpensIt)
{
    Choose(kAddClip);
    // Add Movie Clip has already moved the editor into the new clip, so the current holder is the
    // clip's and its parent link leads back to the main movie.
    CZivMovieHolder* pHolder = doc->GetCurrentMovieHolder();
    ASSERT_NE(doc->GetMainMovieHolder(), pHolder);
    EXPECT_EQ(doc->GetMainMovieHolder(), pHolder->GetParentHolder());
    EXPECT_EQ(1, doc->GetCurrentMovie()->GetKeyFrameCount());
    EXPECT_EQ(1.0f, f->m_fZoom);
    ASSERT_NE(nullptr, f->m_pSpriteBar);
    CString title = f->m_pSpriteBar->GetTitleText();
    title.Trim();
    EXPECT_EQ(CString("Movie Clip mc1"), title);
    EXPECT_EQ(CString("Main movie"), f->m_pSpriteBar->GetParentName());

    QAction* pBack = FindBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_NE(nullptr, pBack);
    EXPECT_EQ(QString("Go To"), pBack->toolTip());
    pBack->trigger();
    PumpEvents();
    // This works only after the exit button was triggered: while the clip is open, key frame 0
    // would be that of the empty clip and the search would find nothing.
    ShapeByFrame* pInstance = InstanceIn(0);
    ASSERT_NE(nullptr, pInstance);
    EXPECT_FLOAT_EQ(304.5f, pInstance->GetX());
    EXPECT_FLOAT_EQ(203.0f, pInstance->GetY());
    CString name;
    pInstance->GetParentShape()->GetName(name);
    EXPECT_EQ(CString("mc1"), name);

    // Chosen from the main movie again, with mc1 already taken, so the next name must be mc2.
    Choose(kAddClip);
    EXPECT_EQ(CString("mc2"), f->m_pSpriteBar->GetEditedSymbolName());
}

TEST_F(NewSymbols, AddButtonInsideAClipGivesThreeStatesAtTheOrigin)
{
    Choose(kAddClip);
    // Taken before Add Button, which makes the button's states the current movie; the clip could
    // not be reached through GetCurrentMovie afterwards.
    CZivMovie* pClip = doc->GetCurrentMovie();
    Choose(kAddButton);
    ASSERT_TRUE(f->IsEditingButtonMovie());
    EXPECT_EQ(3, doc->GetCurrentMovie()->GetKeyFrameCount());
    ASSERT_NE(nullptr, f->m_pSymbolBar);
    CString title = f->m_pSymbolBar->GetTitleText();
    title.Trim();
    EXPECT_EQ(CString("Button btn1"), title);
    EXPECT_EQ(CString("mc1"), f->m_pSymbolBar->GetParentName());
    EXPECT_TRUE(f->m_pSymbolBar->IsButtonChecked(504));
    // Only one symbol bar stands at a time: going from the clip into the button takes the clip's
    // bar away.
    EXPECT_EQ(nullptr, f->m_pSpriteBar);
    EXPECT_EQ(4, f->m_nButtonStateMode);
    // Add Button is not offered inside a button's states; Add Movie Clip is.
    EXPECT_FALSE(FindMenuEntry(f, kAddButton)->isEnabled());
    EXPECT_TRUE(FindMenuEntry(f, kAddClip)->isEnabled());

    // The button's instance went into the clip that was open. Inside a clip it lies at (0, 0),
    // unlike the clip added to the main movie, which lies at (304.5, 203).
    CKeyFrame* pFrame = pClip->GetKeyFrame(0);
    ASSERT_EQ(1, pFrame->GetShapeCount());
    EXPECT_FLOAT_EQ(0.0f, pFrame->GetShape(0)->GetX());
    EXPECT_FLOAT_EQ(0.0f, pFrame->GetShape(0)->GetY());
}

TEST_F(NewSymbols, ConvertToMovieClipPutsOneInstanceAtTheCommonCentreOfItsFrames)
{
    Choose(kAddBlankFrame);
    Choose(kAddBlankFrame);
    ASSERT_EQ(3, doc->GetKeyFrameCount());
    AddRectangle(0, 100, 100);
    ShapeByFrame* pOther = AddRectangle(1, 10, 10);
    // The rectangle in the middle key frame is left unselected, so the conversion has to pass over
    // it although it lies between two converted ones.
    pOther->Deselect();
    AddRectangle(2, 200, 150);
    f->SetCurrentKeyFrame(2, 0, 0, 0, 1, 1, 0);
    f->UpdateSelectionState();
    // Two flips cancel out, so the rectangle is where it was and the positions checked below still
    // hold, but key frame 2 now has a history that the conversion must not lose.
    Choose(kFlipHorizontally);
    Choose(kFlipHorizontally);
    ASSERT_TRUE(doc->GetCurrentMovie()->CanUndoKeyFrame(2));

    Choose(kConvertToClip);
    ShapeByFrame* pFirst = InstanceIn(0);
    ShapeByFrame* pThird = InstanceIn(2);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pThird);
    // Both key frames must share one clip; two clips that merely look alike would fail this
    // comparison.
    EXPECT_EQ(pFirst->GetParentShape()->GetClipMovie(), pThird->GetParentShape()->GetClipMovie());
    EXPECT_EQ(1, doc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(1, doc->GetKeyFrame(2)->GetShapeCount());
    EXPECT_EQ(nullptr, InstanceIn(1));
    EXPECT_EQ(1, doc->GetKeyFrame(1)->GetShapeCount());
    EXPECT_TRUE(pFirst->IsSelected());
    // The middle of (100, 100)-(240, 170), the rectangles' union.
    EXPECT_NEAR(170.0f, pFirst->GetX(), 1.0f);
    // The rectangles are 40 by 20, so the union runs down to 150 + 20 = 170 and its middle is (100
    // + 170) / 2 = 135. Across, it is (100 + 240) / 2 = 170.
    EXPECT_NEAR(135.0f, pFirst->GetY(), 1.0f);
    // Compared exactly, as both instances take the one common centre; a centre worked out per key
    // frame would give different positions.
    EXPECT_EQ(pFirst->GetX(), pThird->GetX());
    EXPECT_EQ(pFirst->GetY(), pThird->GetY());

    // The clip holds the two rectangles, one per key frame, around its origin.
    CZivMovie* pClip = pFirst->GetParentShape()->GetClipMovie();
    // Two and not three: the key frame with nothing selected adds none to the clip, so the
    // rectangle of main key frame 2 is found in clip key frame 1.
    ASSERT_EQ(2, pClip->GetKeyFrameCount());
    ASSERT_EQ(1, pClip->GetKeyFrame(0)->GetShapeCount());
    ASSERT_EQ(1, pClip->GetKeyFrame(1)->GetShapeCount());
    // Measured from the instance's real centre, hence the tighter tolerance. The first rectangle
    // comes to about 100 - 170 = -70 across, the second to about 150 - 135 = 15 down.
    EXPECT_NEAR(100.0f - pFirst->GetX(), pClip->GetKeyFrame(0)->GetShape(0)->GetX(), 0.01f);
    EXPECT_NEAR(150.0f - pFirst->GetY(), pClip->GetKeyFrame(1)->GetShape(0)->GetY(), 0.01f);
    // The author stays in the main movie.
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());

    // The conversion is one step of Edit > Undo: both key frames get their
    // rectangles back, with the history from before; Redo converts again.
    Choose(kUndo);
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(nullptr, InstanceIn(index));
        ASSERT_EQ(1, doc->GetKeyFrame(index)->GetShapeCount());
    }
    EXPECT_TRUE(doc->GetCurrentMovie()->CanUndoKeyFrame(2));
    Choose(kRedo);
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        ShapeByFrame* pInstance = InstanceIn(index);
        ASSERT_NE(nullptr, pInstance);
        // The same clip by address, so Undo has to keep the clip alive for Redo and not build a
        // new one.
        EXPECT_EQ(pClip, pInstance->GetParentShape()->GetClipMovie());
        EXPECT_EQ(1, doc->GetKeyFrame(index)->GetShapeCount());
    }
}

TEST_F(NewSymbols, ARefusedConversionKeepsTheObjectsAndTheirHistory)
{
    ShapeByFrame* pShape = AddRectangle(0, 100, 100);
    Choose(kFlipHorizontally);
    ASSERT_TRUE(doc->GetMainMovie()->CanUndoKeyFrame(0));
    // Counted before the attempt, so that a definition left over from a half-made clip would show
    // up as a difference.
    const int nDefinitions = doc->GetMainMovie()->GetShapeParentCount();
    // With a limit of 0 the conversion can't write what it needs and has to back out. The setting
    // is static and would outlast this test, so it is put back right after the command, before an
    // ASSERT could end the test early.
    SafeFile::SetWriteLimitForTesting(0);
    Choose(kConvertToClip);
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_NE(0u, Messages().Count());
    EXPECT_EQ(nullptr, InstanceIn(0));
    ASSERT_EQ(1, doc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(nDefinitions, doc->GetMainMovie()->GetShapeParentCount());
    // The flip made before the failed conversion can still be undone.
    EXPECT_TRUE(doc->GetMainMovie()->CanUndoKeyFrame(0));
    (void)pShape;
}

TEST_F(NewSymbols, ConvertToButtonRefusesAButtonAndMakesThreeStates)
{
    AddRectangle(0, 100, 100);
    Choose(kConvertToButton);
    ShapeByFrame* pButton = InstanceIn(0);
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(pButton->GetParentShape()->IsButton());
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    ASSERT_EQ(3, pStates->GetKeyFrameCount());
    EXPECT_EQ(1, pStates->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(0, pStates->GetKeyFrame(1)->GetShapeCount());
    EXPECT_EQ(0, pStates->GetKeyFrame(2)->GetShapeCount());

    // Cleared so that the last message can only come from the second attempt. That attempt needs
    // no new selection, because the new button is left selected by the first.
    Messages().Clear();
    Choose(kConvertToButton);
    EXPECT_EQ(CString("Can't convert a button into a button so conversion is aborted"), Messages().Last());
    // The same object as before, not an equal one made anew.
    EXPECT_EQ(pButton, InstanceIn(0));
}

// The Simple Task Assistant's "Convert to button" (Ctrl+Q) sends the
// "Button" command, which hands over to Convert to Button: the drawn shape
// becomes a button's up state; a button chosen again stays as it is.
TEST_F(NewSymbols, TheTaskAssistantsConvertToButtonMakesAButton)
{
    AddRectangle(0, 100, 100);
    // The modal driver must be in place before the key is pressed, because the dialog runs inside
    // that call and would otherwise wait for an answer. It is removed afterwards so that it can't
    // answer a later dialog.
    const auto chooseConvertToButton = [this] {
        CDialog::SetModalDriver([](CDialog& d) {
            d.GetDlgItem(1007)->SendMessage(BM_CLICK);   // "Convert to button"
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        w.PressKey(Qt::Key_Q, Qt::ControlModifier);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
    };
    chooseConvertToButton();
    ShapeByFrame* pButton = InstanceIn(0);
    ASSERT_NE(nullptr, pButton);
    EXPECT_TRUE(pButton->IsButton());
    EXPECT_EQ(1, doc->GetKeyFrame(0)->GetShapeCount());
    // The audit names the command that did the work, which shows that "Button" handed over to it.
    EXPECT_EQ(CString("Convert to Button"), LastAudit());
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    ASSERT_EQ(3, pStates->GetKeyFrameCount());
    ASSERT_EQ(1, pStates->GetKeyFrame(0)->GetShapeCount());
    EXPECT_TRUE(pStates->GetKeyFrame(0)->GetShape(0)->IsNSided());

    Messages().Clear();
    chooseConvertToButton();
    EXPECT_EQ(CString("Can't convert a button into a button so conversion is aborted"), Messages().Last());
    EXPECT_EQ(pButton, InstanceIn(0));
}

// A button's state cannot show effects: they come off every object that
// goes into it, and the author is told once for all of them.
TEST_F(NewSymbols, ConvertToButtonTakesTheEffectsOffWithOneWarning)
{
    ShapeByFrame* pFading = AddRectangle(0, 100, 100);
    ShapeByFrame* pShrinking = AddRectangle(0, 200, 100);
    // Effects belong to the shared definition, not to the object in a key frame. Two objects carry
    // different ones, so a warning given per object would be counted twice below.
    pFading->GetParentShape()->AddTransition(new CFadeIn);
    pShrinking->GetParentShape()->AddTransition(new CShrink);
    Messages().Clear();
    Choose(kConvertToButton);
    const CString warning("Effects are being removed because a button state cannot support effects.\r\n\r\n"
                          "If you are using Quillaxon, add a movie clip to the button state and add the object "
                          "with effect to the movie clip.");
    // The whole log is counted, as looking at the last message alone would not reveal a repeated
    // warning.
    size_t nWarnings = 0;
    for (const ShownMessage& m : Messages().Messages())
        nWarnings += m.text == warning ? 1 : 0;
    EXPECT_EQ(1u, nWarnings);

    ShapeByFrame* pButton = InstanceIn(0);
    ASSERT_NE(nullptr, pButton);
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    ASSERT_EQ(3, pStates->GetKeyFrameCount());
    CKeyFrame* pUp = pStates->GetKeyFrame(0);
    ASSERT_EQ(2, pUp->GetShapeCount());
    for (int i = 0; i < pUp->GetShapeCount(); ++i)
        EXPECT_EQ(0, pUp->GetShape(i)->GetParentShape()->GetTransitionCount()) << i;
    EXPECT_EQ(0, pStates->GetKeyFrame(1)->GetShapeCount());
    EXPECT_EQ(0, pStates->GetKeyFrame(2)->GetShapeCount());
}

TEST_F(NewSymbols, ConvertToButtonPutsOnlyTheCurrentKeyFramesObjectsInTheUpState)
{
    Choose(kAddBlankFrame);
    ASSERT_EQ(2, doc->GetKeyFrameCount());
    ShapeByFrame* pFirst = AddRectangle(0, 100, 100);
    // The same rectangle, moved, in the second key frame.
    ShapeByFrame* pSecond = pFirst->CloneFrame();
    pSecond->SetXTranslate(150);
    doc->GetKeyFrame(1)->AddShape(pSecond);
    // Only the copy in the first key frame stays selected. The second key frame must get the
    // button all the same, since the same object stands there.
    pSecond->Deselect();
    // The current key frame decides which objects go into the up state, so the first one is made
    // current before its rectangle is selected.
    f->SetCurrentKeyFrame(0, 0, 0, 0, 1, 1, 0);
    pFirst->Select();
    f->UpdateSelectionState();

    Choose(kConvertToButton);
    ShapeByFrame* pButton = InstanceIn(0);
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(pButton->GetParentShape()->IsButton());
    // The null check turns a missing second instance into a failed comparison instead of a crash,
    // as the left side is not null here.
    EXPECT_EQ(pButton->GetParentShape(), InstanceIn(1) ? InstanceIn(1)->GetParentShape() : nullptr);
    EXPECT_EQ(1, doc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(1, doc->GetKeyFrame(1)->GetShapeCount());
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    ASSERT_EQ(3, pStates->GetKeyFrameCount());
    // One and not two: the moved copy from the second key frame is replaced by the button but not
    // added to the up state.
    EXPECT_EQ(1, pStates->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(0, pStates->GetKeyFrame(1)->GetShapeCount());
    EXPECT_EQ(0, pStates->GetKeyFrame(2)->GetShapeCount());
}

TEST_F(NewSymbols, ConvertToButtonLeavesALockedObjectWhereItIs)
{
    AddRectangle(0, 100, 100);
    CShapeParent* pLocked = AddRectangle(0, 300, 100)->GetParentShape();
    // The lock is set on the definition after both rectangles were added, so the conversion itself
    // has to leave the locked one out.
    pLocked->m_bLocked = 1;
    Choose(kConvertToButton);
    ShapeByFrame* pButton = InstanceIn(0);
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(1, pButton->GetParentShape()->GetClipMovie()->GetKeyFrame(0)->GetShapeCount());
    ASSERT_EQ(2, doc->GetKeyFrame(0)->GetShapeCount());
    // The locked rectangle was second in the key frame. With the first one gone into the button it
    // moves up to index 0, and the button's instance comes after it.
    EXPECT_EQ(pLocked, doc->GetKeyFrame(0)->GetShape(0)->GetParentShape());
}

TEST_F(NewSymbols, WithTheScopeAllFramesTheNewClipIsSelectedInEveryFrame)
{
    Choose(kScopeAllFrames);
    ASSERT_EQ(1, f->m_nSelectionScope);
    AddRectangle(0, 100, 100);
    Choose(kConvertToClip);
    ShapeByFrame* pClip = InstanceIn(0);
    ASSERT_NE(nullptr, pClip);
    // The flag on the definition stands for the selection in all key frames, and IsSelected for
    // the one in this key frame; the scope needs both set.
    EXPECT_TRUE(pClip->GetParentShape()->m_bSelectedAll);
    EXPECT_TRUE(pClip->IsSelected());
}

TEST_F(NewSymbols, AConvertedButtonsStatesOpenFromItsMenuAndComeBackOut)
{
    AddRectangle(0, 100, 100);
    Choose(kConvertToButton);
    ShapeByFrame* pButton = InstanceIn(0);
    ASSERT_NE(nullptr, pButton);
    // Remembered before the states are opened, to prove that the menu entry opens this button's
    // own timeline.
    CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
    constexpr UINT kEditButtonStates = 960, kExitButton = 959;
    const OfferedPopup offered = ChooseInPopup(
        [&] {
            const QPoint at(10, 10);
            QContextMenuEvent e(QContextMenuEvent::Mouse, at, w.Canvas()->mapToGlobal(at));
            QCoreApplication::sendEvent(w.Canvas(), &e);
        },
        kEditButtonStates);
    ASSERT_TRUE(offered.bChosen);
    ASSERT_EQ(pStates, doc->GetCurrentMovie());
    EXPECT_EQ(0, f->m_nCurrentKeyFrame);
    EXPECT_EQ(4, f->m_nButtonStateMode);
    ASSERT_NE(nullptr, f->m_pSymbolBar);
    EXPECT_EQ(CString("Main movie"), f->m_pSymbolBar->GetParentName());
    // The state's object stands around the button's origin.
    ASSERT_EQ(1, pStates->GetKeyFrame(0)->GetShapeCount());
    // The rectangle is 40 wide, so the button's centre lies near 120 and the rectangle starts at
    // about 100 - 120 = -20.
    EXPECT_NEAR(100.0f - pButton->GetX(), pStates->GetKeyFrame(0)->GetShape(0)->GetX(), 0.01f);

    QAction* pBack = FindBarButton(f->m_pSymbolBar, kExitButton);
    ASSERT_NE(nullptr, pBack);
    pBack->trigger();
    PumpEvents();
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_EQ(0, f->m_nButtonStateMode);
    EXPECT_EQ(nullptr, f->m_pSymbolBar);
}

TEST_F(NewSymbols, ThePaletteButtonsFollowTheCommandUsedLast)
{
    f->CreateToolPalette();
    CToolsDlgBase* pPalette = f->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    Choose(kAddClip);
    EXPECT_EQ(kAddClip, pPalette->GetButtonCommand(1487));
    QAction* pBack = FindBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_NE(nullptr, pBack);
    // The clip has to be left first, so that the rectangles below are drawn and converted in the
    // main movie.
    pBack->trigger();
    PumpEvents();
    AddRectangle(0, 10, 10);
    Choose(kConvertToButton);
    EXPECT_EQ(kConvertToButton, pPalette->GetButtonCommand(1912));
    // The clip and button commands have a palette button each, so using one pair must not change
    // what the other remembers.
    EXPECT_EQ(kAddClip, pPalette->GetButtonCommand(1487));
    // A fresh rectangle gives Convert to Movie Clip a plain shape to work on, as the earlier one
    // is now a button.
    AddRectangle(0, 50, 50);
    Choose(kConvertToClip);
    EXPECT_EQ(kConvertToClip, pPalette->GetButtonCommand(1487));
}

} // namespace
