// Taking the ActionScript 1/2 actions out of a movie tree with a report of
// their code, and the two report dialogs: filled from their timer, copied
// to the clipboard, closed without leaving a timer behind.
#include "actions/ButtonMovieControl.h"
#include "app/RemovedCodeDlg.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "platform/Clipboard.h"
#include "support/ClipboardText.h"
#include "support/ActionDoubles.h"
#include "support/DialogControls.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>
#include <vector>

using qxtest::Click;
using qxtest::Messages;
using qxtest::MouseEventDouble;
using qxtest::NamedDouble;
using qxtest::ScriptDouble;

namespace {

const std::string kHeading = "The following AS1 code was removed from the movie because it will definitely not "
                             "compile as AS3.\r\nIt is possible there is other code which will need to be "
                             "converted to AS3.\r\n\r\n";
const std::string kSeparator = "\r\n" + std::string(45, '-') + "\r\n";

using qxtest::ClipboardText;
using qxtest::PutOnClipboard;

CString BoxText(CDialog& d, UINT nID)
{
    CString text;
    d.GetDlgItemText(static_cast<int>(nID), text);
    return text;
}

// Lets the dialog's timers run until the box shows something (two seconds
// at most).
CString WaitForBoxText(CDialog& d, UINT nID)
{
    QElapsedTimer clock;
    clock.start();
    while (BoxText(d, nID).IsEmpty() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return BoxText(d, nID);
}

class RemoveAS1CodeTest : public qxtest::DocumentTest
{
protected:
    // A clip (or button) definition of the movie with its own timeline.
    CShapeSprite* AddSymbol(CZivMovie* pIn, LPCTSTR name, bool bButton = false)
    {
        CShapeSprite* pSymbol = bButton ? new CShapeButton(name) : new CShapeSprite(name);
        pSymbol->SetName(name);
        pIn->AddShapeParent(pSymbol);
        pSymbol->InitMovie(doc.get());
        return pSymbol;
    }
    static std::vector<CString> Remaining(const CShapeParent* pParent)
    {
        std::vector<CString> names;
        for (int i = 0; i < pParent->GetActionCount(); ++i)
            names.push_back(pParent->GetAction(i)->m_strName);
        return names;
    }
};

// Last to first: the plain action is reported by its kind's name, the
// mouse-event container goes without an entry, the stop action (which has an
// ActionScript 3 form) stays, the script is reported by its text; entries
// are parted by a line of dashes.
TEST_F(RemoveAS1CodeTest, ReportsEachRemovedActionUnderOneHeading)
{
    CShapeSprite* pButton = AddSymbol(movie, "btn1", true);
    pButton->AddAction(new ScriptDouble("gotoAndPlay(3);"));
    auto* pStop = new CBtnStopMovie;
    pStop->m_strName = "Stop";
    pButton->AddAction(pStop);
    pButton->AddAction(new MouseEventDouble);
    pButton->AddAction(new NamedDouble("Set Property"));
    doc->SetModifiedFlag(FALSE);

    CString report;
    doc->RemoveAS1Code(movie, report, 9);
    EXPECT_EQ(kHeading + "Object btn1:\r\nSet Property" + kSeparator + "Object btn1:\r\ngotoAndPlay(3);",
              std::string(report.GetString()));
    EXPECT_EQ(std::vector<CString>{"Stop"}, Remaining(pButton));
    EXPECT_TRUE(doc->IsModified());
}

// Clips inside clips are searched at every depth, a clip placed twice is
// reported once, frame scripts stay for the author to convert, and a tree
// with nothing to remove leaves the report empty and the document as it was.
TEST_F(RemoveAS1CodeTest, SearchesNestedClipsOnceAndKeepsFrameScripts)
{
    CShapeSprite* pOuter = AddSymbol(movie, "outer");
    CShapeSprite* pInner = AddSymbol(pOuter->GetClipMovie(), "inner");
    CShapeSprite* pDeep = AddSymbol(pInner->GetClipMovie(), "deep", true);
    CShapeParent* pAgain = pInner->Clone();   // the inner clip placed again in the main movie
    pAgain->SetName("again");
    movie->AddShapeParent(pAgain);
    movie->GetKeyFrame(0)->AddAction(new ScriptDouble("stop();"));
    doc->SetModifiedFlag(FALSE);

    CString report;
    doc->RemoveAS1Code(movie, report, 9);
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_FALSE(doc->IsModified());

    pDeep->AddAction(new ScriptDouble("on (press) { x = 1; }"));
    pInner->AddAction(new NamedDouble("Tell Target"));
    doc->RemoveAS1Code(movie, report, 9);
    const std::string text = report.GetString();
    EXPECT_EQ(0u, text.find(kHeading)) << text;
    for (const char* entry : {"Object inner:\r\nTell Target", "Object deep:\r\non (press) { x = 1; }"}) {
        const size_t at = text.find(entry);
        ASSERT_NE(std::string::npos, at) << entry;
        EXPECT_EQ(std::string::npos, text.find(entry, at + 1)) << entry;
    }
    EXPECT_EQ(0, pDeep->GetActionCount());
    EXPECT_EQ(0, pInner->GetActionCount());
    EXPECT_EQ(1, movie->GetKeyFrame(0)->GetActionCount());
    EXPECT_TRUE(doc->IsModified());
}

// A change between the two roads lists what applies to the movie, then asks;
// a change along one road asks nothing.
TEST_F(RemoveAS1CodeTest, VersionChangeListsWhatItMeansForTheMovie)
{
    const std::string components = "The movie has one or more AS1 components (e.g., slide show). In converting to a "
                                   "higher Flash version export, all components will be converted to AS3 "
                                   "components.  A default skin will be assigned if one is not already assigned. It "
                                   "can be changed in the component's properties.\r\n\r\n";
    const std::string scriptsAS3 = "The movie contains action scripting. All the action scripting will have to be "
                                   "manually converted to AS3.\r\n\r\n";
    const std::string videoAS1 = "The movie has one or more imported video objects. The video objects will probably "
                                 "have to be deleted and recreated.\r\n\r\n";
    const std::string scriptsAS1 = "The movie contains action scripting. All the action scripting will have to be "
                                   "manually converted to AS1.\r\n\r\n";
    const std::string to9 = "Do you want to proceed with changing the Flash version to 9?";
    const std::string to8 = "Do you want to proceed with changing the Flash version to 8?";
    struct Case
    {
        int oldVersion, newVersion;
        bool bComponent, bVideo, bScript;
        int nAnswer;                // 0: no question expected
        std::string question;
        BOOL bResult;
    };
    const Case cases[] = {
        {8, 9, false, false, false, IDYES, to9, TRUE},
        {6, 10, true, false, true, IDNO, components + scriptsAS3 + to9, FALSE},
        {9, 8, false, true, true, IDYES, videoAS1 + scriptsAS1 + to8, TRUE},
        {10, 6, false, false, false, IDNO, to8, FALSE},
        {9, 10, true, true, true, 0, "", TRUE},
        {5, 8, true, true, true, 0, "", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldVersion) + " to " + std::to_string(c.newVersion));
        CZivMovieHolder* pClip = NewClipHolder();
        auto* pPlaced = new qxtest::TestParent("clip");
        pPlaced->m_pHolder = pClip;
        movie->AddShapeParent(pPlaced);
        // Each feature sits in a clip, where the search has to look for it.
        auto* pFeature = new qxtest::TestParent("feature");
        pFeature->m_bWindow = c.bComponent;
        pFeature->m_bVideo = c.bVideo;
        pClip->GetMovie()->AddShapeParent(pFeature);
        if (c.bScript)
            pClip->GetMovie()->GetKeyFrame(0)->AddAction(new ScriptDouble("x = 1;"));
        Messages().Clear();
        if (c.nAnswer)
            Messages().QueueAnswer(c.nAnswer);
        EXPECT_EQ(c.bResult, doc->ConfirmVersionChange(c.oldVersion, c.newVersion));
        ASSERT_EQ(c.nAnswer ? 1u : 0u, Messages().Count());
        if (c.nAnswer) {
            EXPECT_EQ(c.question, std::string(Messages().Last().GetString()));
        }
        movie->RemoveShapeParent(pPlaced);   // the next case starts without this clip
        delete pPlaced;
    }
}

class RemovedCodeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { Messages().Clear(); }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
};

// The code appears a moment after the dialog opens; a copy before that finds
// an empty box and copies nothing; afterwards it copies what the box shows,
// the author's edits included, and confirms it.
TEST_F(RemovedCodeDialogTest, CodeDialogFillsFromItsTimerAndCopiesTheBox)
{
    const CString code = (kHeading + "Object btn1:\r\nplay();").c_str();
    PutOnClipboard("before");
    CRemovedAS1Code dialog(code, nullptr);
    CDialog::SetModalDriver([&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(CString("Removed AS1 Code"), caption);
        EXPECT_TRUE(BoxText(d, CRemovedAS1Code::kCodeBox).IsEmpty());
        EXPECT_NE(0u, dialog.GetTimerId());
        Click(d, CRemovedAS1Code::kCopyButton);
        EXPECT_EQ("before", ClipboardText());
        EXPECT_EQ(0u, Messages().Count());

        // The box turns CR LF into its own line breaks: compare line by line.
        CString shown = WaitForBoxText(d, CRemovedAS1Code::kCodeBox);
        shown.Replace("\r\n", "\n");
        CString expected = code;
        expected.Replace("\r\n", "\n");
        EXPECT_EQ(expected, shown);
        EXPECT_EQ(0u, dialog.GetTimerId());

        d.SetDlgItemText(static_cast<int>(CRemovedAS1Code::kCodeBox), "kept by the author");
        Click(d, CRemovedAS1Code::kCopyButton);
        EXPECT_EQ("kept by the author", ClipboardText());
        EXPECT_EQ(CString("Copied to the clipboard."), Messages().Last());
        Click(d, IDCANCEL);   // "Continue"
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

// The list is each name on its own line; the copy takes the whole list at
// once, before the box is filled; an empty list gives an empty box; closing
// early, by the close box or Esc, leaves no timer running.
TEST_F(RemovedCodeDialogTest, MotionScriptDialogListsCopiesAndClosesCleanly)
{
    struct Case
    {
        std::vector<const char*> names;
        UINT close;   // WM_CLOSE, or IDCANCEL for Esc; 0: wait for the list first
    };
    const Case cases[] = {
        {{"wave", "bounce"}, 0},
        {{}, 0},
        {{"wave"}, WM_CLOSE},
        {{"wave"}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        CStringArray names;
        std::string list;
        for (const char* name : c.names) {
            names.Add(name);
            list += std::string(name) + "\r\n";
        }
        Messages().Clear();
        PutOnClipboard("before");
        CRemovedMotionScriptDlg dialog(names, nullptr);
        CDialog::SetModalDriver([&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(CString("Removed Motion Scripts"), caption);
            EXPECT_TRUE(BoxText(d, CRemovedMotionScriptDlg::kListBox).IsEmpty());
            EXPECT_NE(0u, dialog.GetTimerId());
            if (c.close == WM_CLOSE) {
                d.SendMessage(WM_CLOSE);
                return;
            }
            if (c.close == IDCANCEL) {
                d.SendMessage(WM_COMMAND, IDCANCEL);
                return;
            }
            Click(d, CRemovedMotionScriptDlg::kCopyButton);
            EXPECT_EQ(list.empty() ? "before" : list, ClipboardText());
            if (list.empty()) {
                // Nothing to show: the timer still runs once and leaves the box empty.
                QElapsedTimer clock;
                clock.start();
                while (dialog.GetTimerId() && clock.elapsed() < 2000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                EXPECT_TRUE(BoxText(d, CRemovedMotionScriptDlg::kListBox).IsEmpty());
            } else {
                CString shown = WaitForBoxText(d, CRemovedMotionScriptDlg::kListBox);
                shown.Replace("\r\n", "\n");
                CString expected = list.c_str();
                expected.Replace("\r\n", "\n");
                EXPECT_EQ(expected, shown);
            }
            EXPECT_EQ(0u, dialog.GetTimerId());
            d.SendMessage(WM_CLOSE);
        });
        dialog.DoModal();
        EXPECT_EQ(0u, dialog.GetTimerId());
    }
}

} // namespace
