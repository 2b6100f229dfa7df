// Entering and leaving the timelines of clips and buttons through the main
// window: Add Movie Clip opens the new clip, the clip bar's way back (703)
// leaves it, Frames > Edit Movie Clip Frames (Ctrl+F) opens the selected
// clip again. The view of each timeline, the remembered key frames, the
// clipboard carried across and the list windows around the switch.
#include "app/ListWindowDlgs.h"
#include "app/SymbolTimelineFixture.h"
#include "app/TopToolBar.h"
#include "app/ViewSpriteParentDlg.h"
#include "app/ZivApp.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/Scene.h"
#include "model/NSidedShape.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/ScoreListBox.h"
#include "panels/ScoreWindow.h"
#include "platform/Dib.h"
#include "platform/PaintDC.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/SafeFile.h"
#include "support/ProgramWindow.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace timelines_test {

using namespace qxtest;

namespace {

// The ids reach the program in different ways: the add commands go through Choose, 703 and 959 are
// pressed on m_pSpriteBar and m_pSymbolBar, and 33192 serves only to look up the menu entry's
// enabled state, since the tests run that command with Ctrl+F.
constexpr UINT kAddClip = 33082, kAddButton = 33221, kEditClipFrames = 33192, kExitClip = 703, kExitButton = 959;
constexpr UINT kOverlayMainMovie = 33084;
constexpr UINT kCopyShapes = 57634, kAddBlankFrame = 32826, kScoreTimeline = 638;

// Adds the steps that several tests share. Ctrl+F acts on the selection, so a test that opens a
// clip again first has to leave its instance selected alone, which is what the two helpers below
// do.
class Timelines : public SymbolTimelineTest
{
protected:
    // Integer division rounds an odd width or height down. The tests compare the result with
    // GetCanvasOrigin exactly, so a change of rounding here or there by one pixel makes them fail.
    CPoint CanvasCentre() const
    {
        CRect rc;
        f->GetView()->GetClientRect(&rc);
        return CPoint(rc.Width() / 2, rc.Height() / 2);
    }
    // Selects the clip instances of the current key frame alone.
    void SelectClipInstance()
    {
        // Clears what was selected before, because Select adds to a selection and a second object
        // would disable the command.
        doc->ResetFrames();
        CKeyFrame* pFrame = doc->GetKeyFrame(f->m_nCurrentKeyFrame);
        // Button instances pass IsClipLike too; EditClipFramesIsNotOfferedForAButton depends on
        // that to select its button.
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (pFrame->GetShape(i)->IsClipLike())
                pFrame->GetShape(i)->Select();
        // The loop changes the shapes directly, so the frame has to be told before a test asks it
        // about the selection.
        f->UpdateSelectionState();
    }
    // Makes clip mc1 in the main movie and comes back out, its instance selected.
    void MakeClipAndLeave()
    {
        // Must stay a void function, as gtest's ASSERT macros return without a value. A failure
        // here ends this helper and not the test that called it.
        Choose(kAddClip);
        ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
        PressBarButton(f->m_pSpriteBar, kExitClip);
        ASSERT_EQ(doc->GetCurrentMovie(), doc->GetMainMovie());
        // Done after leaving, because the instance stands in a key frame of the main movie and
        // m_nCurrentKeyFrame refers to that movie again only now.
        SelectClipInstance();
    }
};

TEST_F(Timelines, ClipOpensAtZoomOneCentredAndTheWayBackRestoresTheView)
{
    MakeClipAndLeave();
    // Zoom 2 and scroll 30, 40 differ from the clip's opening view of zoom 1 with a centred
    // origin, so a view carried in or not restored would show. The origin is read after both are
    // set.
    f->m_fZoom = 2.0f;
    f->ApplyZoom(FALSE);
    f->GetView()->ScrollToPosition(30, 40);
    const CPoint mainOrigin = f->GetCanvasOrigin();

    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(CanvasCentre(), f->GetCanvasOrigin());
    ASSERT_NE(f->m_pSpriteBar, nullptr);
    EXPECT_EQ(CString("mc1"), f->m_pSpriteBar->GetEditedSymbolName());
    EXPECT_EQ(CString("Main movie"), f->m_pSpriteBar->GetParentName());
    // The lists bar and the sprite bar take turns: inside the clip the first pointer is null, and
    // after the way out the second one is.
    EXPECT_EQ(nullptr, f->m_pListsBarA);
    EXPECT_EQ(CString("Edit sprite frames"), LastAudit());

    // Zoom and scroll inside the clip do not follow the author out.
    f->m_fZoom = 3.0f;
    // Zoom 3 and scroll 5, 5 match neither the main movie's view nor the clip's opening view, so
    // the values checked after the exit can come only from what was remembered on the way in.
    f->GetView()->ScrollToPosition(5, 5);
    PressBarButton(f->m_pSpriteBar, kExitClip);
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(CPoint(30, 40), f->m_ptScrollPos);
    EXPECT_EQ(mainOrigin, f->GetCanvasOrigin());
    EXPECT_EQ(nullptr, f->m_pSpriteBar);
    EXPECT_NE(nullptr, f->m_pListsBarA);
    EXPECT_EQ(CString("Out of sprite frames"), LastAudit());
}

// Ctrl+F into an existing clip is given up as a whole when the file cannot be created: movie,
// zoom, clipboard and lists bar stay. Add Movie Clip and the way out behave differently, as
// AClipboardThatCannotBeCarriedStaysWhereItWasCopied shows: they switch and leave the clipboard
// behind.
TEST_F(Timelines, AFolderThatCannotBeWrittenKeepsTheAuthorWhereHeIs)
{
    MakeClipAndLeave();
    Choose(kCopyShapes);
    f->m_fZoom = 2.0f;
    f->ApplyZoom(FALSE);
    // Drops earlier messages, so that Last can only report the failed key press.
    Messages().Clear();
    // The limit is a static setting and not part of the fixture. It is put back to -1 directly
    // after the one step under test, before a check can fail or another file is written.
    SafeFile::SetWriteLimitForTesting(0);
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_EQ(CString("Could not create the file"), Messages().Last());
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(1, doc->GetCopiedShapeCount());
    EXPECT_NE(nullptr, f->m_pListsBarA);
}

TEST_F(Timelines, EachTimelineKeepsItsKeyFrame)
{
    Choose(kAddClip);
    Choose(kAddBlankFrame);
    Choose(kAddBlankFrame);
    // The clip starts with one key frame at index 0, so two added frames lead to index 2. The main
    // movie still has its index 0 on the way out, and opening the clip again gives 2.
    ASSERT_EQ(2, f->m_nCurrentKeyFrame);
    CZivMovie* pClip = doc->GetCurrentMovie();
    PressBarButton(f->m_pSpriteBar, kExitClip);
    EXPECT_EQ(0, f->m_nCurrentKeyFrame);
    SelectClipInstance();
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pClip, doc->GetCurrentMovie());
    EXPECT_EQ(2, f->m_nCurrentKeyFrame);
}

TEST_F(Timelines, EditClipFramesWantsOneSelectedClip)
{
    // Nothing selected, a drawn shape, two objects: disabled.
    EXPECT_FALSE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    ShapeByFrame* pShape = AddRectangle(f->m_nCurrentKeyFrame, 10, 10);
    EXPECT_FALSE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    MakeClipAndLeave();
    EXPECT_TRUE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    // Adds the rectangle to the selected clip instance, which makes two objects. The shortcut has
    // to obey the same condition as the menu entry, so Ctrl+F is tried as well.
    pShape->Select();
    EXPECT_FALSE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());

    // While a movie plays, nothing opens and no hint shows.
    SelectClipInstance();
    // Shows that the selection alone would allow the command, so the disabled entry below is due
    // to the play flag.
    ASSERT_TRUE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    // Only the flag is set and no movie runs. It goes back to 0 before the checks, so the frame is
    // not left in its playing state.
    f->m_bPlaying = 1;
    EXPECT_FALSE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    // Lets queued events run while the flag is still set, so that a hint opened late would be
    // caught too.
    PumpEvents();
    f->m_bPlaying = 0;
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_FALSE(f->m_bFloatingHelpOpen);
}

// Ctrl+F into a clip offers the clip's hint with its page's text; a hint
// whose page cannot be read does not open at all.
TEST_F(Timelines, TheClipsHintShowsItsTextOrDoesNotOpen)
{
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    MakeClipAndLeave();
    // Making the clip may have left a hint open. It is closed first so that the dialog found below
    // belongs to the Ctrl+F.
    f->CloseFloatingHelp();
    PumpEvents();
    // These two values belong to the application object, not to the fixture, so they are kept here
    // and written back at the end for the tests that follow.
    const CString programFolder = pApp->m_strProgramFolder;
    const BOOL bDontAsk = pApp->bDontAskSuggestions;
    pApp->bDontAskSuggestions = 0;
    // Two adjacent string literals joined at compile time, so QX_SOURCE_DIR has to be a literal
    // itself. The help pages are read from the source tree.
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    PumpEvents();
    ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
    // The cast gives null both for no dialog and for one of another class, so the single check
    // below covers the two cases.
    auto* pHint = dynamic_cast<CFloatingHelpDlg*>(f->m_pFloatingHelpDlg);
    ASSERT_NE(nullptr, pHint);
    EXPECT_TRUE(f->m_bFloatingHelpOpen);
    // Find returns -1 when the text does not occur. The check reads the text shown in the browser,
    // so an open but blank hint does not pass.
    EXPECT_NE(-1, pHint->m_Browser.GetPlainText().Find("movie clip"));
    f->CloseFloatingHelp();
    PumpEvents();
    PressBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_EQ(doc->GetCurrentMovie(), doc->GetMainMovie());

    // No help pages beside the program: the clip opens without a hint.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "no_help_pages";
    // Does nothing if the folder is already there. It holds no pages, which makes the page
    // unreadable while the program folder itself exists.
    std::filesystem::create_directories(empty);
    pApp->m_strProgramFolder = empty.string().c_str();
    SelectClipInstance();
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    PumpEvents();
    EXPECT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
    // Pointer and flag are both checked, since a hint given up halfway could leave one of them
    // set.
    EXPECT_EQ(nullptr, f->m_pFloatingHelpDlg);
    EXPECT_FALSE(f->m_bFloatingHelpOpen);
    pApp->m_strProgramFolder = programFolder;
    pApp->bDontAskSuggestions = bDontAsk;
    std::filesystem::remove_all(empty);
}

TEST_F(Timelines, EditClipFramesIsNotOfferedForAButton)
{
    Choose(kAddButton);
    PressBarButton(f->m_pSymbolBar, kExitButton);
    ASSERT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    SelectClipInstance();
    // Makes sure the button instance really is selected. With an empty selection the entry would
    // be disabled anyway and the test would prove nothing about buttons.
    ASSERT_TRUE(f->m_bObjectsSelected);
    EXPECT_FALSE(FindMenuEntry(f, kEditClipFrames)->isEnabled());
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    PumpEvents();
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_FALSE(f->m_bFloatingHelpOpen);
}

TEST_F(Timelines, ClipboardMovesBetweenStageAndClipCoordinates)
{
    MakeClipAndLeave();
    // Takes the clip instance out of the selection, so that the copy holds the rectangle alone. A
    // copied instance of the clip would not be carried into it.
    doc->ResetFrames();
    AddRectangle(f->m_nCurrentKeyFrame, 400, 300);
    Choose(kCopyShapes);
    ASSERT_EQ(1, doc->GetCopiedShapeCount());
    // The clip instance is selected again so that Ctrl+F opens it.
    SelectClipInstance();

    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
    ASSERT_EQ(1, doc->GetCopiedShapeCount());
    // Going in, the stage centre 304, 203 is subtracted: 400, 300 becomes 96, 97. The way out adds
    // it again and gives 400, 300, so a round trip leaves the copied shape where it was.
    EXPECT_FLOAT_EQ(400.0f - 304.0f, doc->GetCopiedShape(0)->GetX());
    EXPECT_FLOAT_EQ(300.0f - 203.0f, doc->GetCopiedShape(0)->GetY());

    PressBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_EQ(1, doc->GetCopiedShapeCount());
    EXPECT_FLOAT_EQ(400.0f, doc->GetCopiedShape(0)->GetX());
    EXPECT_FLOAT_EQ(300.0f, doc->GetCopiedShape(0)->GetY());
}

TEST_F(Timelines, ClipboardHoldingTheClipItselfIsNotCarriedIntoIt)
{
    MakeClipAndLeave();
    // The instance is still selected from MakeClipAndLeave, so it is both what is copied and what
    // Ctrl+F opens. Pasting it inside would make the clip contain itself, hence the count of 0
    // there.
    Choose(kCopyShapes);
    ASSERT_EQ(1, doc->GetCopiedShapeCount());
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
    EXPECT_EQ(0, doc->GetCopiedShapeCount());
}

TEST(ClipboardShift, StageCentreSeparatesStageAndClipCoordinates)
{
    ProgramWindow w;
    // Only the two clips have m_bMainMovie cleared; main relies on a new CZivMovie counting as a
    // main movie. None of the three belongs to the document.
    CZivMovie main, clipA, clipB;
    clipA.m_bMainMovie = 0;
    clipB.m_bMainMovie = 0;
    const struct
    {
        const CZivMovie* pFrom;
        const CZivMovie* pTo;
        int dx, dy;
    } cases[] = {
        {&main, &clipA, -304, -203}, {&clipA, &main, 304, 203}, {&clipA, &clipB, 0, 0}, {&main, &main, 7, 9}};
    for (const auto& c : cases) {
        // Start values that show whether the function writes its results. Between two clips it has
        // to set 0, 0, while from the main movie to itself it leaves 7, 9 untouched.
        int dx = 7, dy = 9;
        w.Frame()->GetClipboardShift(c.pFrom, c.pTo, dx, dy);
        EXPECT_EQ(c.dx, dx);
        EXPECT_EQ(c.dy, dy);
    }
}

TEST_F(Timelines, ButtonStatesCloseTheFrameListsUntilTheWayOut)
{
    // Both lists are opened before the button is added, to show that they are treated differently:
    // the key frame list closes for the button states and returns by itself on the way out, the
    // object list stays open throughout.
    Choose(MainFrameIds::kListOfKeyFrames);
    Choose(MainFrameIds::kListOfObjects);
    ASSERT_TRUE(f->m_bFramesDlgOpen);
    Choose(kAddButton);
    ASSERT_TRUE(f->IsEditingButtonMovie());
    EXPECT_FALSE(f->m_bFramesDlgOpen);
    EXPECT_TRUE(f->m_bShapesDlgOpen);
    ASSERT_NE(f->m_pSymbolBar, nullptr);
    EXPECT_EQ(CString("btn1"), f->m_pSymbolBar->GetEditedSymbolName());
    // A new button's movie has three key frames from the start, without any being added here.
    EXPECT_EQ(3, doc->GetCurrentMovie()->GetKeyFrameCount());

    PressBarButton(f->m_pSymbolBar, kExitButton);
    EXPECT_FALSE(f->IsEditingButtonMovie());
    EXPECT_TRUE(f->m_bFramesDlgOpen);
    EXPECT_TRUE(f->m_bShapesDlgOpen);
    EXPECT_EQ(nullptr, f->m_pSymbolBar);
    EXPECT_EQ(CString("Out of button states"), LastAudit());
}

TEST_F(Timelines, ClipInsideAButtonStateComesBackToTheState)
{
    Choose(kAddButton);
    CZivMovie* pButtonMovie = doc->GetCurrentMovie();
    // Moves to the second state. With the first one, index 0, a clip wrongly put into the first
    // key frame would go unnoticed.
    f->SetCurrentKeyFrame(1, 0, 0, 0, 1, 1, 0);
    Choose(kAddClip);
    ASSERT_NE(f->m_pSpriteBar, nullptr);
    EXPECT_EQ(CString("Button state"), f->m_pSpriteBar->GetParentName());
    EXPECT_EQ(nullptr, f->m_pSymbolBar);

    // The clip's instance stands at the origin of the state shown.
    EXPECT_EQ(0, f->m_nButtonStateMode);
    const CAuditTrail& trail = doc->GetAuditTrail();
    // The entry before the last one: adding a clip here writes two entries, first the one about
    // the button state and then the general one that LastAudit returns.
    EXPECT_EQ(CString("Adding new sprite inside button state"), trail.GetEntry(trail.GetCount() - 2));
    EXPECT_EQ(CString("New Sprite"), LastAudit());
    ASSERT_EQ(0, pButtonMovie->GetKeyFrame(0)->GetShapeCount());
    ASSERT_EQ(1, pButtonMovie->GetKeyFrame(1)->GetShapeCount());
    ShapeByFrame* pInstance = pButtonMovie->GetKeyFrame(1)->GetShape(0);
    // The instance in the button state and the timeline now being edited have to share one movie,
    // otherwise edits in the clip would not show in the button.
    EXPECT_EQ(doc->GetCurrentMovie(), pInstance->GetParentShape()->GetClipMovie());
    EXPECT_FLOAT_EQ(0.0f, pInstance->GetX());
    EXPECT_FLOAT_EQ(0.0f, pInstance->GetY());

    PressBarButton(f->m_pSpriteBar, kExitClip);
    EXPECT_EQ(pButtonMovie, doc->GetCurrentMovie());
    EXPECT_EQ(1, f->m_nCurrentKeyFrame);
    ASSERT_NE(f->m_pSymbolBar, nullptr);
    EXPECT_TRUE(f->m_pSymbolBar->IsButtonChecked(505));
    EXPECT_EQ(1, f->m_nButtonStateMode);
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(CanvasCentre(), f->GetCanvasOrigin());
}

// A button inside a clip inside a button's state: each way out gives the
// timeline it goes back to its own view, the last one the main movie's.
TEST_F(Timelines, NestedButtonStatesGiveEachTimelineItsOwnViewBack)
{
    // Add Button starts from the top left of the canvas.
    f->m_fZoom = 2.0f;
    f->ApplyZoom(FALSE);
    f->GetView()->ScrollToPosition(0, 0);
    const CPoint mainOrigin = f->GetCanvasOrigin();
    Choose(kAddButton);
    Choose(kAddClip);
    CZivMovie* pClip = doc->GetCurrentMovie();
    f->m_fZoom = 3.0f;
    f->ApplyZoom(FALSE);
    Choose(kAddButton);
    ASSERT_TRUE(f->IsEditingButtonMovie());

    PressBarButton(f->m_pSymbolBar, kExitButton);
    ASSERT_EQ(pClip, doc->GetCurrentMovie());
    EXPECT_EQ(3.0f, f->m_fZoom);
    PressBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_TRUE(f->IsEditingButtonMovie());
    EXPECT_EQ(1.0f, f->m_fZoom);
    PressBarButton(f->m_pSymbolBar, kExitButton);
    ASSERT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(mainOrigin, f->GetCanvasOrigin());
}

// A clipboard that cannot be written on the way into or out of a timeline
// is not thrown away: it stays with the timeline it was copied in.
TEST_F(Timelines, AClipboardThatCannotBeCarriedStaysWhereItWasCopied)
{
    // Into a new clip.
    AddRectangle(f->m_nCurrentKeyFrame, 10, 10);
    Choose(kCopyShapes);
    ASSERT_EQ(1, doc->GetCopiedShapeCount());
    Messages().Clear();
    SafeFile::SetWriteLimitForTesting(0);
    // The clip is made and opened although the copy cannot be carried. Its clipboard is empty, and
    // the rectangle is found again after the return to the main movie.
    Choose(kAddClip);
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_NE(0u, Messages().Count());
    ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);
    EXPECT_EQ(0, doc->GetCopiedShapeCount());
    PressBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    EXPECT_EQ(1, doc->GetCopiedShapeCount());

    // Out of a clip.
    doc->ClearCopyBuffers();
    SelectClipInstance();
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    CZivMovie* pClip = doc->GetCurrentMovie();
    ASSERT_FALSE(pClip->m_bMainMovie);
    AddRectangle(f->m_nCurrentKeyFrame, 10, 10);
    Choose(kCopyShapes);
    Messages().Clear();
    SafeFile::SetWriteLimitForTesting(0);
    PressBarButton(f->m_pSpriteBar, kExitClip);
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_NE(0u, Messages().Count());
    ASSERT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    // The copy stayed with the clip, so the main movie has none. Opening the same clip again, with
    // writing allowed, brings it back.
    EXPECT_EQ(0, doc->GetCopiedShapeCount());
    SelectClipInstance();
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(pClip, doc->GetCurrentMovie());
    EXPECT_EQ(1, doc->GetCopiedShapeCount());
}

TEST_F(Timelines, ListWindowsSurviveASwitchAndShowTheNewTimeline)
{
    AddRectangle(f->m_nCurrentKeyFrame, 10, 10);
    MakeClipAndLeave();
    Choose(MainFrameIds::kListOfObjects);
    auto* pList = dynamic_cast<CShapesDlg*>(f->m_pShapesDlg);
    ASSERT_NE(pList, nullptr);
    // The objects the panel lists: the entries below its root.
    const auto rowCount = [pList] {
        // Counts only the direct children of the root, so entries nested deeper do not change the
        // number. A tree without a root counts as 0.
        CTreeCtrlEx* pTree = pList->GetTree();
        HTREEITEM hRoot = pTree->GetRootItem();
        int n = 0;
        for (HTREEITEM h = hRoot ? pTree->GetChildItem(hRoot) : nullptr; h; h = pTree->GetNextSiblingItem(h))
            ++n;
        return n;
    };
    // The rectangle and the clip's instance.
    EXPECT_EQ(2, rowCount());
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    // The same window, now listing the empty clip.
    EXPECT_EQ(pList, dynamic_cast<CShapesDlg*>(f->m_pShapesDlg));
    EXPECT_EQ(0, rowCount());
    PressBarButton(f->m_pSpriteBar, kExitClip);
    EXPECT_EQ(2, rowCount());
}

TEST_F(Timelines, NestedClipsLeadBackOneLevelAtATimeOrStraightHome)
{
    f->m_fZoom = 2.0f;
    f->ApplyZoom(FALSE);
    Choose(kAddClip);
    CZivMovieHolder* pOuter = doc->GetCurrentMovieHolder();
    Choose(kAddClip);
    // The second clip is made while the first is open, so its holder hangs below the first one's
    // and not below the main movie's.
    ASSERT_EQ(pOuter, doc->GetCurrentMovieHolder()->GetParentHolder());
    EXPECT_EQ(CString("mc2"), f->m_pSpriteBar->GetEditedSymbolName());
    EXPECT_EQ(CString("mc1"), f->m_pSpriteBar->GetParentName());

    PressBarButton(f->m_pSpriteBar, kExitClip);
    EXPECT_EQ(pOuter, doc->GetCurrentMovieHolder());
    EXPECT_EQ(CString("mc1"), f->m_pSpriteBar->GetEditedSymbolName());
    EXPECT_EQ(CString("Main movie"), f->m_pSpriteBar->GetParentName());
    const CAuditTrail& trail = doc->GetAuditTrail();
    // Leaving to another clip writes two entries, and the one that names the destination comes
    // before the last.
    EXPECT_EQ(CString("Exiting sprite frames to movie clip"), trail.GetEntry(trail.GetCount() - 2));

    // A jump from the inner clip to the main movie, as the movie overview asks.
    SelectClipInstance();
    // Goes back into mc2, so that the jump below crosses two levels at once and skips mc1.
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(pOuter, doc->GetCurrentMovieHolder());
    f->EditSymbolTimeline(doc->GetMainMovieHolder(), nullptr);
    EXPECT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
    // The main movie's zoom has to survive the jump, although the timeline left last was not its
    // direct child.
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(nullptr, f->m_pSpriteBar);
}

// View > parent movie: inside a clip the parent's key frame shows round it,
// faded, each shape where it lies from the instance, the instance itself
// left out; the key frame is the one the parent showed when the clip opened.
TEST_F(Timelines, TheParentMovieShowsFadedRoundTheClipFromTheInstancesPlace)
{
    MakeClipAndLeave();
    CKeyFrame* pMainFrame = doc->GetKeyFrame(0);
    // MakeClipAndLeave left the instance selected, which is how it is found here. Its place is
    // read now because the rectangle is laid out from it.
    const ShapeByFrame* pInstance = pMainFrame->GetTopSelectedShape();
    ASSERT_NE(nullptr, pInstance);
    const float ix = pInstance->GetX(), iy = pInstance->GetY();
    // A red 40 x 20 rectangle 100 right of and 50 below the instance.
    AddRectangle(0, ix + 100.0f, iy + 50.0f);
    SelectClipInstance();
    // The rectangle was added last and so is the last shape of the frame. It must not be selected,
    // as Ctrl+F needs the instance alone.
    pMainFrame->GetShape(pMainFrame->GetShapeCount() - 1)->Deselect();
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_FALSE(doc->GetCurrentMovie()->m_bMainMovie);

    CZivView* pView = f->GetView();
    const COLORREF crStage = RGB(255, 255, 255);
    struct Case
    {
        float zoom;
        bool bShow;
        const char* pszPercent;
        int nRedLow, nRedHigh, nGreenLow, nGreenHigh;  // red 200, 0, 0 faded over white
    };
    // At 50 percent, red 200 over white gives about 227 and green 0 about 127, so the ranges leave
    // room for rounding. At 0 percent the colour has to be exactly 200 and 0, and with the parent
    // hidden the pixel stays white.
    const Case cases[] = {
        {1.0f, false, "50", 255, 255, 255, 255},
        {1.0f, true, "50", 200, 240, 100, 160},
        {2.0f, true, "0", 200, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.bShow << " " << c.pszPercent);
        f->m_fZoom = c.zoom;
        f->ApplyZoom(FALSE);
        // Set before Choose because the dialog is modal: the driver fills it in and presses OK
        // while the command is still running.
        CDialog::SetModalDriver([&](CDialog& d) {
            dynamic_cast<CButton*>(d.GetDlgItem(CViewSpriteParent::IDC_SHOW))
                ->SetCheck(c.bShow ? BST_CHECKED : BST_UNCHECKED);
            d.SetDlgItemText(CViewSpriteParent::IDC_TRANSPARENCY, c.pszPercent);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        Choose(kOverlayMainMovie);
        // Paints straight away, so the surface read below already shows the new settings.
        pView->QxPaint();
        const CDibSurface* pSurface = pView->GetSurface();
        const CPoint o = f->GetCanvasOrigin();
        // The middle of the rectangle, and a point just left of it.
        const COLORREF inside = pSurface->GetPixel(o.x + static_cast<int>(120 * c.zoom),
                                                   o.y + static_cast<int>(60 * c.zoom));
        EXPECT_GE(GetRValue(inside), c.nRedLow);
        EXPECT_LE(GetRValue(inside), c.nRedHigh);
        EXPECT_GE(GetGValue(inside), c.nGreenLow);
        EXPECT_LE(GetGValue(inside), c.nGreenHigh);
        EXPECT_EQ(crStage, pSurface->GetPixel(o.x + static_cast<int>(96 * c.zoom), o.y + static_cast<int>(60 * c.zoom)));
    }
    // This paint setting is kept outside the fixture, so it is switched off again for later tests.
    QxCanvasPaint().bShowParentMovie = 0;
}

TEST_F(Timelines, AClipsCanvasIsAllStageColour)
{
    const COLORREF crStage = RGB(255, 255, 255), crCanvas = RGB(120, 120, 120);
    CRect rc;
    f->GetView()->GetClientRect(&rc);
    CDibSurface surface;
    surface.Create(rc.Width(), rc.Height());
    // Around the main movie's stage lies the canvas; a clip has no stage edge.
    f->DrawClippedToMovieFrame(rc, &surface, doc, crStage, crCanvas);
    // The corner shows canvas colour only while the window is larger than the stage. The second
    // drawing uses the same surface and arguments, so the changed colour comes from the clip being
    // open.
    EXPECT_EQ(crCanvas, surface.GetPixel(0, 0));
    Choose(kAddClip);
    f->DrawClippedToMovieFrame(rc, &surface, doc, crStage, crCanvas);
    EXPECT_EQ(crStage, surface.GetPixel(0, 0));
}

TEST_F(Timelines, AKeyFrameListOfTheWrongKindGivesWayToTheRightOne)
{
    Choose(MainFrameIds::kListOfKeyFrames);
    ASSERT_NE(nullptr, dynamic_cast<CFramesDlg*>(f->m_pFramesDlg));
    ASSERT_EQ(nullptr, dynamic_cast<CFramesScenesDlg*>(f->m_pFramesDlg));
    f->CloseListWindows();
    // The scene is added between closing and reopening. With a second scene the list needs another
    // class, so ReopenListWindows has to choose the class afresh and not bring back the one it
    // closed.
    doc->AddScene(new CScene("Scene 2"));
    f->ReopenListWindows();
    PumpEvents();
    EXPECT_TRUE(f->m_bFramesDlgOpen);
    EXPECT_NE(nullptr, dynamic_cast<CFramesScenesDlg*>(f->m_pFramesDlg));
}

TEST_F(Timelines, TheTimelineWindowIsEmptiedAndBuiltAgainAroundAChange)
{
    AddRectangle(f->m_nCurrentKeyFrame, 10, 10);
    Choose(kScoreTimeline);
    auto* pScore = dynamic_cast<CScoreDlg*>(f->m_pScoreDlg);
    ASSERT_NE(nullptr, pScore);
    ASSERT_EQ(1u, pScore->GetRows().size());

    f->CloseListWindows();
    // Unlike the other lists, this window stays alive and only loses its rows, so pScore may still
    // be used.
    EXPECT_TRUE(pScore->GetRows().empty());
    // The list paints no row, and leaves nothing to click.
    CDibSection pixels;
    // Painting fills the cell areas, so they are read only after it. Without a fresh paint they
    // would still describe the rows shown before.
    ASSERT_TRUE(QxPaintWindowInto(pScore->GetRowList(), pixels));
    EXPECT_TRUE(pScore->GetRowList()->GetCellAreas().empty());
    // A change that marks nothing out of date for the idle pass.
    AddRectangle(f->m_nCurrentKeyFrame, 100, 10)->GetParentShape()->AssignNextLevelIn(doc->GetCurrentMovie());
    f->ReopenListWindows();
    EXPECT_EQ(pScore, f->m_pScoreDlg);
    EXPECT_EQ(2u, pScore->GetRows().size());
    ASSERT_TRUE(QxPaintWindowInto(pScore->GetRowList(), pixels));
    std::set<int> rowsPainted;
    for (const CScoreHitArea& area : pScore->GetRowList()->GetCellAreas())
        rowsPainted.insert(area.nRow);
    // A row has several cells, and the set reduces their areas to row numbers. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((std::set<int>{0, 1}), rowsPainted);
}

TEST_F(Timelines, SuspendingWithNoWindowOpenChangesNothing)
{
    f->CloseListWindows();
    f->ReopenListWindows();
    // Reopening must not open lists that were never open.
    EXPECT_FALSE(f->m_bShapesDlgOpen || f->m_bFramesDlgOpen || f->m_bScenesDlgOpen || f->m_bPagesDlgOpen);
}

TEST_F(Timelines, AScenesListOpenOnceComesBackUntilAPlayForgetsIt)
{
    Choose(MainFrameIds::kListOfScenes);
    ASSERT_TRUE(f->m_bScenesDlgOpen);
    f->CloseListWindows();
    EXPECT_FALSE(f->m_bScenesDlgOpen);
    f->ReopenListWindows();
    EXPECT_TRUE(f->m_bScenesDlgOpen);
    // Choosing the command a second time shuts the list, yet reopening brings it back: what counts
    // is that it was open once, not whether it was open at the last CloseListWindows.
    Choose(MainFrameIds::kListOfScenes); // closed by the author
    f->CloseListWindows();
    f->ReopenListWindows();
    EXPECT_TRUE(f->m_bScenesDlgOpen);
}

} // namespace

}  // namespace timelines_test
