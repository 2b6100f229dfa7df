// Each use of a content editor (the content row 821 of a content pane or a
// slide show, the slide list 6006, the slider settings 989, the playlist
// 6083 and the colour options 6097) is one step of the key frame, which
// Edit > Undo takes back whole and Edit > Redo makes again, to the byte of
// the components' records; a use that changes nothing makes no step.
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/ContentPage.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/ScrollPane.h"
#include "components/SimpleComponents.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/MediaPlayerDlgs.h"
#include "components/dialogs/PageListDlgs.h"
#include "components/dialogs/SetContentDlg.h"
#include "components/dialogs/SlideContentDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace content_undo_test {

using qxtest::PumpEvents;
using qxtest::S;

constexpr UINT kContent = 821, kSliderSettings = 989, kSlideShowContent = 6006, kUndo = 57643, kRedo = 57644;
// These button ids serve several dialogs: the page list is driven through kAdd and kUp, the slide
// list through kDelete, and the playlist through kDown and kDelete.
constexpr UINT kList = 1235, kDelete = 1236, kAdd = 1237, kUp = 1238, kDown = 1239;

// One document serves the whole test, so the components and undo steps of earlier cases are still
// there when a later case runs. Cases stay apart through the selection and through counts taken
// relative to a starting value.
class ContentUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper only leaves the helper. The wrapper also stops SetUp, so
        // the next line does not go through a doc that is still null.
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_nSwfVersion = 8;
        // Every step of the run stays in the history.
        doc->m_nLocalUndos = 100;
        qxtest::AddReadyMadeComponentClip(*doc, "ZC8_ContentPane");
        qxtest::Messages().Clear();
    }
    // The driver is static and its lambda holds references to locals of the test body. Clearing it
    // here as well covers a body that is left early, for example by an exception.
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // A component of the version in the first key frame, added to the
    // selection (the first of a case alone selected).
    template <class Kind, class ByFrame>
    Kind* Place(const char* name, int version, bool bFirst)
    {
        auto* p = new Kind;
        p->SetName(name);
        // EXPECT is used in this method because the ASSERT macros return without a value and so do
        // not compile in a function that returns a pointer.
        if (version == kComponentVersion8)
            EXPECT_TRUE(p->AttachVersion8Clip(doc, FALSE));
        else
            p->SetComponentVersion(version);
        doc->AddShapeParent(p);
        auto* pShape = new ByFrame(p);
        pShape->SetWidth(200);
        pShape->SetHeight(150);
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        EXPECT_TRUE(pFrame->AddShape(pShape));
        // SelectOnly drops what the previous case left selected, so the command meets this case's
        // components alone. For the sliders, "first" comes with true and "second" with false,
        // which leaves exactly those two selected.
        if (bFirst)
            pFrame->SelectOnly(pShape);
        else
            pShape->Select();
        // The caller gets the component rather than its shape, so that it can still add pages,
        // slides or entries to it.
        return p;
    }
    // The records of every component of the movie.
    std::string Records() { return qxtest::MovieDefinitionRecords(*doc); }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
};

CSlidePage* NewSlide(const char* image)
{
    auto* p = new CSlidePage;
    p->m_strImage = image;
    return p;
}

CPlayerItem* NewEntry(const char* file)
{
    auto* p = new CPlayerItem;
    p->m_strFile = file;
    return p;
}

// The content dialog answered with a typed text.
void TypeContent(CDialog& d, const char* text)
{
    qxtest::Click(d, CSetContentDlg::IDC_TEXT_MODE);
    d.SetDlgItemText(CSetContentDlg::IDC_TEXT, text);
    qxtest::Click(d, IDOK);
}

// Each case places its components, takes the records, sends the command while a driver answers the
// dialogs, and compares the records again after the command, after Undo and after Redo.
TEST_F(ContentUndo, EachUseOfAnEditorIsOneStepUndoneAndRedoneWhole)
{
    struct Case
    {
        const char* name;
        UINT command;
        std::function<void()> place;   // places and selects the case's components
        // Called once for every modal dialog that opens, nested ones included, so a drive whose
        // dialog opens others has to tell them apart.
        std::function<void(CDialog&)> drive;
        bool bStep;
    };
    // Set by the colours case and read after the loop, when that case's lambda has long returned.
    CShapeSlideShow* pAlike = nullptr;
    const Case cases[] = {
        {"the first page of a pane without pages", kContent,
         [&] { Place<CShapeScrollPane, CScrollPaneByFrame>("single", kComponentVersion8, true); },
         [](CDialog& d) { TypeContent(d, "hello"); }, true},
        {"a page list: a page added and moved up, the page numbers' colour", kContent,
         [&] {
             auto* pPane = Place<CShapeScrollPane, CScrollPaneByFrame>("pages", kComponentVersion8, true);
             pPane->SetPaneMp(1);
             auto* pPage = new CContentPage;
             pPage->m_strContent = "one";
             pPane->AddPage(pPage);
         },
         [](CDialog& d) {
             // The last branch is the page list, which opens first. Its buttons bring up the other
             // dialogs while its own clicks are still running, so this lambda is entered again for
             // each: the content dialog types "two", the options dialog clicks its colour, and the
             // fill dialog sets red to 10. All of it must still count as one step.
             if (dynamic_cast<CSetContentDlg*>(&d)) {
                 TypeContent(d, "two");
             } else if (dynamic_cast<CMultiPageOptionsDlg*>(&d)) {
                 qxtest::Click(d, CMultiPageOptionsDlg::IDC_COLOR);
                 qxtest::Click(d, IDOK);
             } else if (auto* pFill = dynamic_cast<CFillDlg*>(&d)) {
                 // The red field belongs to a page inside the fill dialog, so it is reached
                 // through that page and not through d.
                 pFill->GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_RED)->SetWindowText("10");
                 qxtest::Click(d, IDOK);
             } else {
                 qxtest::Click(d, kAdd);
                 qxtest::Click(d, kUp);
                 qxtest::Click(d, CMultiPageDlg::IDC_OPTIONS);
                 qxtest::Click(d, IDOK);
             }
         },
         true},
        {"the file of a version-6 pane", kContent,
         [&] { Place<CShapeScrollPane, CScrollPaneByFrame>("six", kComponentVersion6, true); },
         [](CDialog& d) {
             d.SetDlgItemText(CScrollPaneImageDlg::IDC_FILE_EDIT, "far.jpg");
             qxtest::Click(d, IDOK);
         },
         true},
        {"the first slide of a show", kContent,
         [&] {
             Place<CShapeSlideShow, CSlideShowByFrame>("show", kComponentVersion6, true)->AddSlide(NewSlide("a.jpg"));
         },
         [](CDialog& d) {
             d.SetDlgItemText(CSlideContentDlg::IDC_DURATION, "9");
             qxtest::Click(d, IDOK);
         },
         true},
        {"the slide list: the first slide deleted", kSlideShowContent,
         [&] {
             auto* pShow = Place<CShapeSlideShow, CSlideShowByFrame>("list", kComponentVersion6, true);
             pShow->AddSlide(NewSlide("b.jpg"));
             pShow->AddSlide(NewSlide("c.jpg"));
         },
         [](CDialog& d) {
             // No row is chosen first, so the case relies on the list opening with its first
             // slide, b.jpg, current. That leaves c.jpg.
             qxtest::Click(d, kDelete);
             qxtest::Click(d, IDOK);
         },
         true},
        {"the settings of two selected sliders", kSliderSettings,
         [&] {
             Place<CShapeSlider, CSliderByFrame>("first", kComponentVersion6, true);
             Place<CShapeSlider, CSliderByFrame>("second", kComponentVersion6, false);
         },
         [](CDialog& d) {
             // The three values agree with each other: the initial 1 lies between -5 and 5.
             d.SetDlgItemText(CSliderSettingsDlg::IDC_MINIMUM, "-5");
             d.SetDlgItemText(CSliderSettingsDlg::IDC_MAXIMUM, "5");
             d.SetDlgItemText(CSliderSettingsDlg::IDC_INITIAL, "1");
             qxtest::Click(d, IDOK);
         },
         true},
        {"the playlist: the first entry moved down, then deleted", kCmdMediaPlaylist,
         [&] {
             auto* pPlayer = Place<CShapeMediaPlayer, CMediaPlayerByFrame>("player", kComponentVersion9, true);
             pPlayer->AddItem(NewEntry("a.mp3"));
             pPlayer->AddItem(NewEntry("b.flv"));
         },
         [](CDialog& d) {
             // The list goes from a.mp3, b.flv to b.flv, a.mp3, and the delete then follows the
             // moved entry, leaving b.flv. Two buttons are used, yet one step is expected. No OK
             // is clicked here.
             qxtest::Click(d, kDown);
             qxtest::Click(d, kDelete);
         },
         true},
        {"the colours of a selected player and slide show", kCmdMediaPlayerColors,
         [&] {
             // The player on top: its colours open the dialog.
             pAlike = Place<CShapeSlideShow, CSlideShowByFrame>("alike", kComponentVersion6, true);
             Place<CShapeMediaPlayer, CMediaPlayerByFrame>("colours", kComponentVersion9, false);
         },
         [](CDialog& d) {
             // What the picker gave stands for the colour the author chose.
             static_cast<CMediaPlayerColors&>(d).m_Colors[0] = RGB(1, 2, 3);
             // Entries 0 and 5 are the two read back from the slide show after the loop. The cast
             // is unchecked, so this drive fits only a command that opens no dialog of another
             // type.
             static_cast<CMediaPlayerColors&>(d).m_Colors[5] = RGB(4, 5, 6);
             qxtest::Click(d, IDOK);
         },
         true},
        {"the colours cancelled", kCmdMediaPlayerColors,
         [&] { Place<CShapeMediaPlayer, CMediaPlayerByFrame>("kept", kComponentVersion9, true); },
         [](CDialog& d) {
             // The colour is changed before Cancel, so that a dialog which kept it anyway would
             // show up in the records.
             static_cast<CMediaPlayerColors&>(d).m_Colors[0] = RGB(1, 2, 3);
             qxtest::Click(d, IDCANCEL);
         },
         false},
        {"a content dialog cancelled on a page", kContent,
         [&] {
             auto* pPane = Place<CShapeScrollPane, CScrollPaneByFrame>("asis", kComponentVersion8, true);
             pPane->AddPage(new CContentPage);
         },
         [](CDialog& d) {
             d.SetDlgItemText(CSetContentDlg::IDC_TEXT, "not taken");
             qxtest::Click(d, IDCANCEL);
         },
         false},
    };
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.place();
        // Taken after place(), so that Undo is measured against the finished components and not
        // against a frame without them.
        const std::string before = Records();
        // Redo puts each earlier case's step back, so the history keeps growing and only the
        // difference from this count means anything.
        const int steps = pFrame->GetUndoCount();
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            c.drive(d);
        });
        // SendMessage returns only when the command has been handled, so the dialogs have been
        // answered and closed by the time the records are read again.
        window.Frame()->SendMessage(WM_COMMAND, c.command, 0);
        CDialog::SetModalDriver(nullptr);
        const std::string after = Records();
        if (!c.bStep) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(pFrame->GetUndoCount(), steps);
            continue;
        }
        // Were the records equal, the Undo and Redo comparisons below would prove nothing. Being
        // an ASSERT, it ends the whole test, and the remaining cases do not run.
        ASSERT_NE(after, before);
        EXPECT_EQ(pFrame->GetUndoCount(), steps + 1);
        ASSERT_TRUE(window.ChooseMenu(kUndo));
        EXPECT_EQ(Records(), before);
        ASSERT_TRUE(window.ChooseMenu(kRedo));
        // Comparing with the records after the edit, rather than checking that something changed,
        // catches a Redo that restores only part of a use with several changes.
        EXPECT_EQ(Records(), after);
    }
    // A slide show selected beside the player takes the colours too.
    ASSERT_NE(pAlike, nullptr);
    EXPECT_EQ(pAlike->GetSkinColor(0), RGB(1, 2, 3));
    EXPECT_EQ(pAlike->GetSkinColor(5), RGB(4, 5, 6));
}

} // namespace content_undo_test
