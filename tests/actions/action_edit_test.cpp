// The edit dialogs of the action kinds, driven through their controls:
// which dialog each kind opens, what OK brings back, that Cancel changes
// nothing, and that a new action is kept only when its dialog ends with OK.
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "actions/JavascriptJQuery.h"
#include "actions/LoadMovie.h"
#include "actions/dialogs/ButtonActionDlgs.h"
#include "actions/dialogs/FrameActionDlgs.h"
#include "actions/dialogs/GetUrlDlgs.h"
#include "actions/dialogs/GoToFrameDlgs.h"
#include "actions/dialogs/JavascriptDlgs.h"
#include "app/ViewFrameDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "html5/dialogs/JQueryGoToPageDlg.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "support/DialogControls.h"
#include "support/DocumentFixture.h"
#include "support/HelpPage.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstring>
#include <functional>
#include <tuple>
#include <memory>
#include <string>

namespace {

using qxtest::Choose;
using qxtest::Click;
using qxtest::Combo;
using qxtest::Selected;

using Driver = std::function<void(CDialog&)>;

// Reads the control's whole text by its id. The control must exist in the dialog, because the
// pointer is used without a test; a control that may be absent is asked about with Offered or
// Checked instead.
CString Text(CDialog& d, UINT nID)
{
    CString text;
    d.GetDlgItem(static_cast<int>(nID))->GetWindowText(text);
    return text;
}

// Sets the control's whole text at once and adds nothing to what was there, so a caller passes the
// complete new value, prefix included, as in "FScommand:\r\nquit". The length limits of the boxes
// apply to text set this way too, and the tests of those limits rely on it.
void Type(CDialog& d, UINT nID, const CString& text)
{
    d.SetDlgItemText(static_cast<int>(nID), text);
}

// Answers FALSE both for a box that is clear and for an id that is absent or is no button, since
// the cast then gives null. A test that expects FALSE here does not show that the box exists.
BOOL Checked(CDialog& d, UINT nID)
{
    auto* pBox = dynamic_cast<CButton*>(d.GetDlgItem(static_cast<int>(nID)));
    return pBox && pBox->GetCheck() == BST_CHECKED;
}

// A control counts as offered when it exists, is enabled and has a widget that is not hidden. Qt's
// isHidden tells whether the widget itself was hidden, not whether its window is on the screen
// yet, so the answer does not depend on the dialog being painted. An absent control and a hidden
// one both give FALSE.
BOOL Offered(CDialog& d, UINT nID)
{
    CWnd* p = d.GetDlgItem(static_cast<int>(nID));
    return p && p->IsWindowEnabled() && p->GetWidget() && !p->GetWidget()->isHidden();
}

// Everything an edit can change, as one text: the events, the address
// fields and the fields of the kinds.
std::string State(CAction& a)
{
    // The eight digits stand in the order of the arguments: double click, press, release, release
    // outside, roll over, roll out, drag over, drag out. So "ev=00101000" is an action that runs
    // on release and on roll over. The expected texts of the kinds depend on this order.
    CString s;
    s.Format("ev=%d%d%d%d%d%d%d%d", a.m_bDoubleClick, a.m_bPress, a.m_bRelease, a.m_bReleaseOutside, a.m_bRollOver,
             a.m_bRollOut, a.m_bDragOver, a.m_bDragOut);
    // The address fields are read through the action's getters and not from its members, so the
    // text shows what a caller of the action gets. The text area is the exception, put together
    // from its two members below.
    CString url, window, target;
    a.GetURL(url);
    a.GetWindow(window);
    a.GetTarget(target);
    // A text area's address is its generated script: its fields say it.
    if (auto* p = dynamic_cast<CLoadTextAreaHtml5*>(&a))
        url = "area:" + p->m_strObject + "<" + p->m_strTextURL;
    s += " url=" + url + " win=" + window + " tt=" + target;
    CString level;
    level.Format(" lev=%d", a.GetLevel());
    s += level;
    // The four digits are key-frame mode, stop, previous and next, then the key frame's index
    // after the slash: "go=1000/3" goes to key frame 3 and plays, "go=0101/0" is the next frame
    // with stop still set. The button form is a CGoToFrame too, so the cast finds both.
    if (auto* p = dynamic_cast<CGoToFrame*>(&a)) {
        CString go;
        go.Format(" go=%d%d%d%d/%d", p->m_bGoToKeyFrame, p->m_bStop, p->m_bPrevious, p->m_bNext, p->m_nKeyFrame);
        s += go;
    }
    // From here on a kind adds its part only when the cast succeeds, so the text of a plain action
    // ends after the level. The button forms of dynamic text and of send variables pass the casts
    // of their frame forms and need no branch of their own.
    if (auto* p = dynamic_cast<CSetDynamicText*>(&a))
        s += " text=" + p->m_strText + " obj=" + p->m_strObjectName + " var=" + p->m_strVariableName;
    if (auto* p = dynamic_cast<CSendVariables*>(&a)) {
        CString get;
        get.Format(" get=%d", p->m_bUseGet);
        s += get;
    }
    if (auto* p = dynamic_cast<CDefineMovie*>(&a)) {
        CString layer;
        layer.Format(" layer=%d", p->m_nLayer);
        s += layer;
    }
    // A std::string is returned so that EXPECT_EQ compares by content and a failure prints both
    // states in full.
    return std::string(s.GetString());
}

// Gives each test a document, an empty message log and RunEdit, which plays the user inside a
// modal dialog. The skill level belongs to the application object and outlives a test, so it is
// saved before the test and put back after it; otherwise a test at an HTML5 level would change
// which dialogs the following tests open.
class ActionEditTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        qxtest::DocumentTest::SetUp();
        // Taken before the test body can change the level, for TearDown to restore.
        savedLevel = QxApp().nSkillLevel;
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        // Some tests set a driver of their own and leave it in place. Such a driver refers to
        // local variables of the test body, which are gone by now, so it is removed before
        // anything else is torn down.
        CDialog::SetModalDriver(nullptr);
        QxApp().nSkillLevel = savedLevel;
        qxtest::DocumentTest::TearDown();
    }

    // Runs Edit with a driver that works the dialog and ends it with the
    // button; answers Edit's result and notes the dialog that opened.
    BOOL RunEdit(CAction& action, BOOL bNew, const Driver& work, UINT nEnd)
    {
        // Zero stands for "no dialog opened". Without this reset an action that opens nothing
        // would seem to have opened the dialog of the run before.
        opened = 0;
        // The driver is called with the dialog while Edit is inside its modal loop. It notes the
        // template first, then lets the test work the controls, and clicks the closing button
        // last. If OK may be refused, the dialog would stay open after that click, so tests of
        // refused values set their own driver and close the dialog with EndDialog.
        CDialog::SetModalDriver([&](CDialog& d) {
            opened = d.GetTemplateID();
            if (work)
                work(d);
            Click(d, nEnd);
        });
        const BOOL bResult = action.Edit(bNew);
        // Removed at once, because the driver refers to this call's own parameters and must not be
        // called after it returns.
        CDialog::SetModalDriver(nullptr);
        return bResult;
    }

    // Key frames for the frame lists: "Intro", an unnamed one, a frame group,
    // an unnamed one; with bScenes a second scene holds the last two.
    void MakeFrames(BOOL bScenes)
    {
        // The document already has its first key frame, so the steps give index 0 "Intro", 1
        // unnamed, 2 the group and 3 unnamed. The lists leave the group out and number by entry,
        // which makes index 3 appear as "Key Frame  3", the third entry, and index 1 as "Key Frame
        // 2". Many expectations below rest on this layout.
        movie->GetKeyFrame(0)->SetName("Intro");
        movie->AppendNewKeyFrame();
        movie->InsertKeyFrameAt(2, new CFrameGroup);
        movie->AppendNewKeyFrame();
        // Checked here because an index that is off by one would make the later list and target
        // checks fail in ways that are hard to read. A fatal failure leaves only this helper; the
        // calling test goes on.
        ASSERT_EQ(4, doc->GetKeyFrameCount());
        ASSERT_TRUE(doc->GetKeyFrame(2)->IsMarked());
        if (bScenes) {
            // The first scene takes key frames 0 and 1, the second 2 and 3. The second therefore
            // starts with the group and has one entry to show, which sets the position in its list
            // apart from the index in the whole document.
            doc->GetScene(0)->SetFrameCount(2);
            doc->GetScene(0)->SetName("First");
            auto* pScene = new CScene("Second");
            pScene->SetFrameCount(2);
            doc->AddScene(pScene);
        } else {
            // One scene has to cover all four key frames, since the scene's frame count is set
            // apart from the frames themselves.
            doc->GetScene(0)->SetFrameCount(4);
        }
    }

    void AddTextField(const char* name, const char* variable)
    {
        // The field's name is what the dialogs list, and its variable is what a dynamic-text
        // action stores beside the name. The tests give the two different texts so that a mix-up
        // shows.
        auto* pField = new CTextField(name, "text", nullptr, 12, 0);
        pField->SetVariableName(variable);
        doc->AddShapeParent(pField);
    }

    int savedLevel = 0;
    // The template id of the dialog the last RunEdit saw, or 0 if none opened. Drivers that a test
    // sets itself do not update it.
    UINT opened = 0;
};

// ---------------------------------------------------------------------------
// Every kind: its dialog, what OK brings back, that Cancel changes nothing,
// and the new-action answers.

struct KindCase
{
    // Shown with each failure through SCOPED_TRACE, since the cases share the same checks.
    const char* name;
    // Makes a fresh action that the loop then owns. Where opening or closing the dialog would fill
    // in or refuse an empty field, the function sets that field beforehand, so that an untouched
    // OK can be expected to change nothing.
    std::function<CAction*()> make;
    UINT nTemplate;
    Driver work;             // changes some fields through the controls
    std::string expected;    // the action's state after OK
};

// Takes one action of each kind through five runs of its dialog: two cancelled with changed
// controls, two ended by OK with nothing touched, and last OK with the changes. The same object
// serves all five, so the run that changes it must come last.
TEST_F(ActionEditTest, EachKindOpensItsDialogAndTakesTheChangedFieldsOnOK)
{
    // Added in reverse order of name, so a list that only kept the document's order would not come
    // out sorted. The dynamic-text and text-area kinds choose between these two fields, and the
    // go-to-frame kinds need the key frames.
    AddTextField("beta", "vb");
    AddTextField("alpha", "va");
    MakeFrames(FALSE);
    // A new action runs on release, so the third event digit is 1 in all expected texts here.
    // Clicking another event's box adds that event and leaves release set.
    const KindCase cases[] = {
        {"mouse event", [] { return new CBtnMouseEvent; }, 356,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_ROLL_OVER); },
         "ev=00101000 url= win= tt= lev=0"},
        {"play button", [] { return new CBtnPlayMovie; }, 356,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_PRESS); }, "ev=01100000 url= win= tt= lev=0"},
        {"stop button", [] { return new CBtnStopMovie; }, 356,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_DRAG_OUT); }, "ev=00100001 url= win= tt= lev=0"},
        {"stop sounds button", [] { return new CBtnStopSounds; }, 356,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_ROLL_OUT); }, "ev=00100100 url= win= tt= lev=0"},
        {"print", [] { return new CBtnPrint; }, 356,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_RELEASE_OUTSIDE); },
         "ev=00110000 url=Print:/ win= tt= lev=0"},
        {"print as bitmap", [] { return new CBtnPrintAsBmp; }, 356,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_DRAG_OVER); },
         "ev=00100010 url=PrintAsBitmap:/ win= tt= lev=0"},
        {"play in target", [] { return new CBtnPlayMovieTellTarget; }, 482,
         [](CDialog& d) { Type(d, CBtnTellTarget::IDC_TARGET, "clip1"); }, "ev=00100000 url= win= tt=clip1 lev=0"},
        {"stop in target", [] { return new CBtnStopMovieTellTarget; }, 482,
         [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_PRESS); }, "ev=01100000 url= win= tt= lev=0"},
        {"stop sounds in target", [] { return new CBtnStopSoundsTellTarget; }, 482,
         [](CDialog& d) { Type(d, CBtnTellTarget::IDC_TARGET, "_root.a"); },
         "ev=00100000 url= win= tt=_root.a lev=0"},
        {"go to frame", [] { return new CGoToFrame; }, 370,
         [](CDialog& d) {
             // The third entry is stored as key frame 3 and not 2, because the group at index 2
             // has no entry. "and play" clears the stop digit, giving "go=1000/3".
             Choose(d, CGoToFrameDlgBase::IDC_KEY_FRAMES, "Key Frame  3");
             Choose(d, CGoToFrameDlgBase::IDC_STOP_PLAY, "and play");
         },
         "ev=00100000 url= win= tt= lev=0 go=1000/3"},
        {"button go to frame", [] { return new CBtnGoToFrame; }, 372,
         [](CDialog& d) {
             // Choosing the next frame clears key-frame mode and sets the next digit, while stop
             // stays set and the key frame stays 0: "go=0101/0".
             Click(d, CGoToFrameDlgBase::IDC_NEXT);
             Click(d, CBtnEventsDlgBase::IDC_ROLL_OVER);
         },
         "ev=00101000 url= win= tt= lev=0 go=0101/0"},
        {"get URL", [] { return new CGetURL; }, 359,
         [](CDialog& d) {
             Type(d, CGetURLDlg::IDC_URL, "https://example.com/");
             // The target box accepts both a choice from its list, as here, and a typed frame
             // name, as in the button case that follows.
             Choose(d, CGetURLDlg::IDC_TARGET, "_blank");
         },
         "ev=00100000 url=https://example.com/ win=_blank tt= lev=0"},
        {"button get URL", [] { return new CBtnGetURL; }, 361,
         [](CDialog& d) {
             Type(d, CBtnGetURLDlg::IDC_URL, "next.html");
             Type(d, CBtnGetURLDlg::IDC_TARGET, "frame2");
         },
         "ev=00100000 url=next.html win=frame2 tt= lev=0"},
        {"FS command",
         [] {
             // Edit of a new action puts this prefix into an empty command itself. Starting with
             // it keeps the state equal to the one noted before, in the run that closes a new
             // action's dialog untouched.
             auto* p = new CFSCommand;
             p->m_strURL = "FScommand:";
             return p;
         },
         404,
         [](CDialog& d) {
             // Line breaks typed into a command or its arguments are dropped: "FScommand:\r\nquit"
             // is stored as "FScommand:quit", and "a\r\nb" as "ab".
             Type(d, CFSCommandDlg::IDC_COMMAND, "FScommand:\r\nquit");
             Type(d, CFSCommandDlg::IDC_ARGUMENTS, "a\r\nb");
         },
         "ev=00100000 url=FScommand:quit win=ab tt= lev=0"},
        {"button FS command",
         [] {
             auto* p = new CBtnFSCommand;
             p->m_strURL = "FScommand:";
             return p;
         },
         406,
         [](CDialog& d) { Type(d, CBtnFSCommandDlg::IDC_ARGUMENTS, "true"); },
         "ev=00100000 url=FScommand: win=true tt= lev=0"},
        {"QuickTime movie", [] { return new CDefineMovie; }, 453,
         [](CDialog& d) {
             Type(d, CDefineMovieDlg::IDC_URL, "clip.mov");
             Click(d, CDefineMovieDlg::IDC_TOP);
         },
         "ev=00100000 url=clip.mov win= tt= lev=0 layer=0"},
        {"e-mail", [] { return new CBtnEmail; }, 4707,
         [](CDialog& d) {
             // An e-mail action has no fields of its own in the state: the address comes back as
             // its URL and the subject as its window.
             Type(d, CBtnEmailDlg::IDC_MAIL_TO, "a@b.c");
             Type(d, CBtnEmailDlg::IDC_SUBJECT, "Hi there");
         },
         "ev=00100000 url=a@b.c win=Hi there tt= lev=0"},
        {"load movie", [] { return new CLoadMovie; }, 348,
         [](CDialog& d) {
             Type(d, CLoadMovieDlg::IDC_URL, "part2.swf");
             Type(d, CLoadMovieDlg::IDC_LEVEL, "5");
         },
         "ev=00100000 url=part2.swf win= tt= lev=5"},
        {"button load movie", [] { return new CBtnLoadMovie; }, 358,
         [](CDialog& d) { Type(d, CBtnLoadMovieDlg::IDC_LEVEL, "100"); }, "ev=00100000 url= win= tt= lev=100"},
        {"unload movie", [] { return new CUnloadMovie; }, 349,
         [](CDialog& d) { Type(d, CUnloadMovieDlg::IDC_LEVEL, "3"); }, "ev=00100000 url= win= tt= lev=3"},
        {"button unload movie", [] { return new CBtnUnloadMovie; }, 357,
         [](CDialog& d) { Type(d, CBtnUnloadMovieDlg::IDC_LEVEL, "0"); }, "ev=00100000 url= win= tt= lev=0"},
        {"set dynamic text",
         [] {
             // Name and variable match a field of the document. OK takes the variable from the
             // field that is selected, so a variable that differed would be replaced and the
             // untouched OK would count as a change.
             auto* p = new CSetDynamicText;
             p->m_strObjectName = "alpha";
             p->m_strVariableName = "va";
             return p;
         },
         4295,
         [](CDialog& d) {
             // Choosing the other field brings its variable along, "vb" for "beta", without a
             // control of its own. The text keeps its line break, unlike the addresses.
             Choose(d, CSetDynamicTextDlg::IDC_OBJECT, "beta");
             Type(d, CSetDynamicTextDlg::IDC_TEXT, "one\r\ntwo");
         },
         "ev=00100000 url= win= tt= lev=0 text=one\r\ntwo obj=beta var=vb"},
        {"button set dynamic text",
         [] {
             auto* p = new CBtnSetDynamicText;
             p->m_strObjectName = "alpha";
             p->m_strVariableName = "va";
             return p;
         },
         4294,
         [](CDialog& d) { Type(d, CBtnSetDynamicTextDlg::IDC_TEXT, "hello"); },
         "ev=00100000 url= win= tt= lev=0 text=hello obj=alpha var=va"},
        {"send variables", [] { return new CSendVariables; }, 4297,
         [](CDialog& d) {
             // The line break is taken out of the address, giving "form.php?x". The window "_self"
             // is not set by this case; the action starts with it.
             Type(d, CSendVariablesDlg::IDC_URL, "form.php\r\n?x");
             Choose(d, CSendVariablesDlg::IDC_METHOD, "GET");
         },
         "ev=00100000 url=form.php?x win=_self tt= lev=0 get=1"},
        {"button send variables", [] { return new CBtnSendVariables; }, 4299,
         [](CDialog& d) { Choose(d, CBtnSendVariablesDlg::IDC_TARGET, "_top"); },
         "ev=00100000 url= win=_top tt= lev=0 get=0"},
        {"load variables", [] { return new CLoadVariables; }, 4304,
         [](CDialog& d) { Type(d, CLoadVariablesDlg::IDC_URL, "news.txt"); },
         "ev=00100000 url=news.txt win= tt= lev=0"},
        {"button load variables", [] { return new CBtnLoadVariables; }, 4303,
         [](CDialog& d) { Type(d, CBtnLoadVariablesDlg::IDC_URL, "a\r\nb.txt"); },
         "ev=00100000 url=ab.txt win= tt= lev=0"},
        {"javascript",
         [] {
             // The prefix is there from the start for the same reason as with the FS command. A
             // script's line breaks are kept, not dropped, each stored as "%0d%0a".
             auto* p = new CJavascript;
             p->m_strURL = "Javascript:";
             return p;
         },
         436, [](CDialog& d) { Type(d, CJavascriptDlg::IDC_CODE, "Javascript:\r\nalert(1)"); },
         "ev=00100000 url=Javascript:%0d%0aalert(1) win= tt= lev=0"},
        {"button javascript",
         [] {
             auto* p = new CBtnJavascript;
             p->m_strURL = "Javascript:";
             return p;
         },
         437,
         [](CDialog& d) {
             Click(d, CBtnEventsDlgBase::IDC_ROLL_OVER);
             Type(d, CBtnJavascriptDlg::IDC_CODE, "Javascript:go(\r\n2)");
         },
         "ev=00101000 url=Javascript:go(%0d%0a2) win= tt= lev=0"},
        {"load text area",
         [] {
             // The text file is set as well as the object, because this dialog refuses OK while
             // the file is empty, and the untouched OK runs would not end.
             auto* p = new CLoadTextAreaHtml5;
             p->m_strObject = "alpha";
             p->m_strTextURL = "a.txt";
             return p;
         },
         4818,
         [](CDialog& d) {
             Choose(d, CLoadTextAreaHtml5Dlg::IDC_OBJECT, "beta");
             Type(d, CLoadTextAreaHtml5Dlg::IDC_TEXT_FILE, "notes.txt");
         },
         "ev=00100000 url=area:beta<notes.txt win= tt= lev=0"},
        {"button load text area",
         [] {
             auto* p = new CBtnLoadTextAreaHtml5;
             p->m_strObject = "alpha";
             p->m_strTextURL = "a.txt";
             return p;
         },
         4818, [](CDialog& d) { Type(d, CLoadTextAreaHtml5Dlg::IDC_TEXT_FILE, "b.txt"); },
         "ev=00100000 url=area:alpha<b.txt win= tt= lev=0"},
        {"custom page script", [] { return new CJavascriptJQuery; }, 4846,
         [](CDialog& d) { Type(d, 1356, "alert(1);"); }, "ev=00100000 url=alert(1); win= tt= lev=0"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop owns the action throughout. Edit's answer for a new action only tells its
        // caller whether to keep it, so a cancelled Edit leaves the object usable for the next
        // run.
        std::unique_ptr<CAction> pAction(c.make());
        ASSERT_TRUE(pAction->HasEditor());
        const std::string before = State(*pAction);

        // Cancel after changing the controls: nothing changes, FALSE, even
        // for a new action (whose caller then deletes it).
        EXPECT_FALSE(RunEdit(*pAction, FALSE, c.work, IDCANCEL));
        // Read after a cancelled run, so the dialog is known to have opened and to have been
        // worked before its changes were thrown away.
        EXPECT_EQ(c.nTemplate, opened);
        EXPECT_FALSE(RunEdit(*pAction, TRUE, c.work, IDCANCEL));
        EXPECT_EQ(before, State(*pAction));

        // A new action kept as it is: OK answers TRUE; an old one FALSE.
        EXPECT_TRUE(RunEdit(*pAction, TRUE, nullptr, IDOK));
        EXPECT_FALSE(RunEdit(*pAction, FALSE, nullptr, IDOK));
        EXPECT_EQ(before, State(*pAction));
        // The log is cleared in SetUp and not between the cases, so a message from any run so far
        // fails here, and its text is printed.
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

        // The changes come back on OK.
        EXPECT_TRUE(RunEdit(*pAction, FALSE, c.work, IDOK));
        // The whole state is compared and not only the fields that were changed, so a dialog that
        // disturbs another field fails as well.
        EXPECT_EQ(c.expected, State(*pAction));
    }
}

// ---------------------------------------------------------------------------
// Long texts and targets

TEST_F(ActionEditTest, LongAddressesAndTargetsReopenWhole)
{
    // The prefix has 19 characters, and 19 + 2541 = 2560. That is far above what the boxes take
    // when text is typed (511 for an address, 500 for a target), so the test shows that a stored
    // value is neither cut nor refused when its dialog is opened and closed with OK.
    const CString url = CString("http://example.com/") + CString(std::string(2541, 'u').c_str());
    const CString target = CString(std::string(2560, 't').c_str());
    ASSERT_EQ(2560, url.GetLength());
    CGetURL frameUrl;
    frameUrl.m_strURL = url;
    frameUrl.m_strWindow = target;
    CBtnGetURL buttonUrl;
    buttonUrl.m_strURL = url;
    buttonUrl.m_strWindow = target;
    CSendVariables send;
    send.m_strURL = url;
    send.m_strWindow = target;
    CBtnLoadMovie load;
    load.m_strURL = url;
    CBtnPlayMovieTellTarget play;
    play.m_strTarget = target;
    for (CAction* pAction : std::initializer_list<CAction*>{&frameUrl, &buttonUrl, &send, &load, &play}) {
        SCOPED_TRACE(pAction->m_strName.GetString());
        const std::string before = State(*pAction);
        // FALSE means that the text read back from the dialog equals the stored one; a cut value
        // would count as a change.
        EXPECT_FALSE(RunEdit(*pAction, FALSE, nullptr, IDOK));
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();
        EXPECT_EQ(before, State(*pAction));
    }
}

// The target box shows a target as it is: a beginning of a standard window
// is not turned into that window.
TEST_F(ActionEditTest, TargetWindowsShowAsTheyAre)
{
    // "_bl" begins "_blank", and "_TOP" differs from a standard window only in case. A list that
    // searches by prefix or ignores case would select an entry for them and so replace the target
    // on OK.
    const struct
    {
        const char* target;
        const char* selected;
    } cases[] = {{"_bl", ""}, {"_blank", "_blank"}, {"", ""}, {"frame2", ""}, {"_TOP", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        CSendVariables send;
        send.m_strWindow = c.target;
        CGetURL get;
        get.m_strWindow = c.target;
        for (CAction* pAction : std::initializer_list<CAction*>{&send, &get}) {
            CString shown, selected;
            RunEdit(*pAction, FALSE,
                    [&](CDialog& d) {
                        // Both dialogs have their target box under this id, so one driver serves
                        // the two actions. The text shown and the list's selection are read apart,
                        // because a box can show a text that no entry matches.
                        shown = Text(d, 1194);
                        selected = Selected(d, 1194);
                    },
                    IDOK);
            EXPECT_STREQ(c.target, shown);
            EXPECT_STREQ(c.selected, selected);
            CString window;
            pAction->GetWindow(window);
            EXPECT_STREQ(c.target, window);
        }
    }
}

// ---------------------------------------------------------------------------
// Go to frame

TEST_F(ActionEditTest, KeyFrameListSkipsGroupsAndMapsEntriesToTheirKeyFrames)
{
    MakeFrames(FALSE);
    // The arguments are key-frame mode, stop, previous, next and the key frame's index, here the
    // last of the four.
    CGoToFrame go(1, 1, 0, 0, 3);
    std::vector<CString> entries;
    CString selected;
    RunEdit(go, FALSE,
            [&](CDialog& d) {
                entries = qxtest::Entries(d, CGoToFrameDlgBase::IDC_KEY_FRAMES);
                selected = Selected(d, CGoToFrameDlgBase::IDC_KEY_FRAMES);
                // With a single scene there is no scene list to offer, and the label of the
                // previous-frame choice differs from the one in the form with scenes.
                EXPECT_FALSE(Offered(d, CGoToFrameDlgBase::IDC_SCENES));
                EXPECT_STREQ("Previous tween frame", Text(d, CGoToFrameDlgBase::IDC_PREVIOUS));
                // Chosen after the list and its selection have been read, so both show the stored
                // target and not this choice.
                Choose(d, CGoToFrameDlgBase::IDC_KEY_FRAMES, "Key Frame  2");
            },
            IDOK);
    EXPECT_EQ(std::vector<CString>({"Intro", "Key Frame  2", "Key Frame  3"}), entries);
    // The stored key frame 3 is the third entry; the second entry is key frame 1.
    EXPECT_STREQ("Key Frame  3", selected);
    EXPECT_EQ(1, go.m_nKeyFrame);
}

TEST_F(ActionEditTest, TargetsNoEntryShowsAreKeptWhenNoFrameIsChosen)
{
    MakeFrames(FALSE);
    // The group entry, and an index past the last key frame.
    for (int target : {2, 40}) {
        SCOPED_TRACE(target);
        for (BOOL bButton : {FALSE, TRUE}) {
            std::unique_ptr<CGoToFrame> pGo(bButton ? new CBtnGoToFrame(1, 1, 0, 0, target)
                                                    : new CGoToFrame(1, 1, 0, 0, target));
            // Starts as a text that the dialog would not show, so an empty result proves that the
            // driver ran and found nothing selected.
            CString selected = "?";
            // OK without a selection must not write an index. A list position of "none", or the
            // first entry, stored in place of 2 or 40 would silently change where the action goes.
            EXPECT_FALSE(RunEdit(*pGo, FALSE,
                                 [&](CDialog& d) { selected = Selected(d, CGoToFrameDlgBase::IDC_KEY_FRAMES); },
                                 IDOK));
            EXPECT_STREQ("", selected);
            EXPECT_EQ(target, pGo->m_nKeyFrame);
            // Showing the action in lists leaves the target too.
            CString text;
            pGo->GetEventsText(text);
            EXPECT_EQ(target, pGo->m_nKeyFrame);
        }
    }
}

TEST_F(ActionEditTest, ScenesListTheirOwnKeyFramesAndStoreIndexesOfTheWholeList)
{
    MakeFrames(TRUE);
    // Index 3 lies in the second scene, where it is the only entry. The dialog has to find the
    // scene first and then the entry within it.
    CGoToFrame go(1, 1, 0, 0, 3);
    std::vector<CString> firstScene, secondScene;
    CString sceneShown, frameShown;
    RunEdit(go, FALSE,
            [&](CDialog& d) {
                EXPECT_EQ(CGoToFrameDlg::IDD_SCENES, d.GetTemplateID());
                EXPECT_STREQ("Previous frame", Text(d, CGoToFrameDlgBase::IDC_PREVIOUS));
                EXPECT_EQ(std::vector<CString>({"First", "Second"}),
                          qxtest::Entries(d, CGoToFrameDlgBase::IDC_SCENES));
                sceneShown = Selected(d, CGoToFrameDlgBase::IDC_SCENES);
                frameShown = Selected(d, CGoToFrameDlgBase::IDC_KEY_FRAMES);
                // The second scene's entries must be read before the other scene is chosen, since
                // that choice fills the same list anew.
                secondScene = qxtest::Entries(d, CGoToFrameDlgBase::IDC_KEY_FRAMES);
                Choose(d, CGoToFrameDlgBase::IDC_SCENES, "First");
                firstScene = qxtest::Entries(d, CGoToFrameDlgBase::IDC_KEY_FRAMES);
                // The position within the list stays: the first entry.
                EXPECT_STREQ("Intro", Selected(d, CGoToFrameDlgBase::IDC_KEY_FRAMES));
                Choose(d, CGoToFrameDlgBase::IDC_KEY_FRAMES, "Key Frame  2");
            },
            IDOK);
    EXPECT_STREQ("Second", sceneShown);
    // The numbers in the names start again in each scene: the key frame shown as "Key Frame  3" in
    // the single-scene list is "Key Frame  1" here.
    EXPECT_STREQ("Key Frame  1", frameShown);
    EXPECT_EQ(std::vector<CString>({"Key Frame  1"}), secondScene);
    EXPECT_EQ(std::vector<CString>({"Intro", "Key Frame  2"}), firstScene);
    EXPECT_EQ(1, go.m_nKeyFrame);
}

TEST_F(ActionEditTest, PreviousAndNextTakeTheKeyFrameControlsOutOfUse)
{
    MakeFrames(FALSE);
    CBtnGoToFrame go(1, 1, 0, 0, 0);
    // Each flag starts as the opposite of what is expected, so the checks after the run fail if
    // the driver is not called.
    BOOL bBefore = FALSE, bAfterPrevious = TRUE, bBack = FALSE;
    RunEdit(go, FALSE,
            [&](CDialog& d) {
                bBefore = Offered(d, CGoToFrameDlgBase::IDC_KEY_FRAMES);
                Click(d, CGoToFrameDlgBase::IDC_PREVIOUS);
                // One result for three controls: it is FALSE only when the frame list, the stop or
                // play choice and the view button are all out of use.
                bAfterPrevious = Offered(d, CGoToFrameDlgBase::IDC_KEY_FRAMES)
                             || Offered(d, CGoToFrameDlgBase::IDC_STOP_PLAY)
                             || Offered(d, CGoToFrameDlgBase::IDC_VIEW);
                Click(d, CGoToFrameDlgBase::IDC_KEY_FRAME_MODE);
                bBack = Offered(d, CGoToFrameDlgBase::IDC_STOP_PLAY);
                // Goes back to the previous-frame choice before OK, so that this mode is what gets
                // stored. Stop keeps its earlier value of 1 although its control is out of use.
                Click(d, CGoToFrameDlgBase::IDC_PREVIOUS);
            },
            IDOK);
    EXPECT_TRUE(bBefore);
    EXPECT_FALSE(bAfterPrevious);
    EXPECT_TRUE(bBack);
    EXPECT_EQ(std::make_tuple(0, 1, 1, 0, 0),
              std::make_tuple(go.m_bGoToKeyFrame, go.m_bStop, go.m_bPrevious, go.m_bNext, go.m_nKeyFrame));
}

TEST_F(ActionEditTest, ViewShowsTheChosenKeyFrame)
{
    MakeFrames(FALSE);
    CGoToFrame go(1, 1, 0, 0, 3);
    CKeyFrame* pShown = nullptr;
    // The driver is called for both dialogs: the click on the view button opens a second modal
    // dialog inside the first, which calls this function again. The type test must therefore come
    // first. The inner call closes the view and returns, and only then does the outer call go on
    // to cancel the go-to-frame dialog.
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pView = dynamic_cast<CViewFrame*>(&d)) {
            pShown = pView->GetKeyFrame();
            d.EndDialog(IDCANCEL);
            return;
        }
        Click(d, CGoToFrameDlgBase::IDC_VIEW);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(go.Edit(FALSE));
    EXPECT_EQ(doc->GetKeyFrame(3), pShown);
}

// At the HTML5 levels a frame or button go-to-frame chooses a key frame and
// stop or play; the play and stop buttons have nothing to edit; a get-URL
// button takes its URL alone.
TEST_F(ActionEditTest, Html5LevelsUseTheShortDialogs)
{
    MakeFrames(FALSE);
    QxApp().nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    CGoToFrame go(1, 0, 1, 0, 0);
    EXPECT_TRUE(RunEdit(go, FALSE, [](CDialog& d) { Choose(d, CGoToFrameDlgBase::IDC_KEY_FRAMES, "Intro"); },
                        IDOK));
    EXPECT_EQ(CGoToFrameMobileBtn::IDD, opened);
    // The key-frame choice comes back; previous and next are not the short dialog's.
    EXPECT_EQ(std::make_tuple(1, 1, 0), std::make_tuple(go.m_bGoToKeyFrame, go.m_bPrevious, go.m_nKeyFrame));

    // With nothing to edit, Edit answers TRUE without opening a dialog. The Cancel button passed
    // to RunEdit is not used, and the template id stays at the 0 it was reset to.
    CBtnPlayMovie play;
    EXPECT_FALSE(play.HasEditor());
    EXPECT_TRUE(RunEdit(play, FALSE, nullptr, IDCANCEL));
    EXPECT_EQ(0u, opened);

    CBtnGetURL url;
    // The short dialog has no target box. The window is set beforehand to show that OK leaves it
    // alone.
    url.m_strWindow = "_blank";
    EXPECT_TRUE(RunEdit(url, FALSE, [](CDialog& d) { Type(d, CGetUrlMobileBtn::IDC_URL, "a.html"); }, IDOK));
    EXPECT_EQ(CGetUrlMobileBtn::IDD, opened);
    EXPECT_STREQ("a.html", url.m_strURL);
    EXPECT_STREQ("_blank", url.m_strWindow);
}

// The button forms open 60 pixels left of where their client area starts
// in the usual, centred place, level with it; the frame form stays there.
TEST_F(ActionEditTest, ButtonFormsOpenSixtyPixelsToTheLeft)
{
    MakeFrames(FALSE);
    CGoToFrame frame(1, 0, 1, 0, 0);
    CBtnGoToFrame button;
    CGoToFrame mobile(1, 0, 1, 0, 0);
    const struct
    {
        CAction* pAction;
        int nLevel;
        int nShift;
    } cases[] = {{&frame, QX_SKILL_ADVANCED, 0}, {&button, QX_SKILL_ADVANCED, 60}, {&mobile, QX_SKILL_HTML5_KEYFRAMES, 60}};
    for (const auto& c : cases) {
        QxApp().nSkillLevel = c.nLevel;
        CRect shown, centred;
        CPoint client(0, 0);
        RunEdit(*c.pAction, FALSE,
                [&](CDialog& d) {
                    // The order matters: the place where the dialog opened is read first, then the
                    // same window is centred to give the place to compare with. The client origin
                    // is taken last, from the centred position.
                    d.GetWindowRect(&shown);
                    d.CenterWindow();
                    d.GetWindowRect(&centred);
                    d.ClientToScreen(&client);
                },
                IDCANCEL);
        SCOPED_TRACE(opened);
        // Within the window frame's few pixels, which are known only once
        // the window shows, and the centring's rounding.
        const int nFrame = client.x - centred.left;
        // The expected left edge is the centred client edge less the shift. For a frame 4 pixels
        // wide and a centred left of 300, a button form should be near 300 + 4 - 60 = 244, give or
        // take 5. The tolerance grows with the frame's width but stays far below the 60 pixels
        // under test.
        EXPECT_NEAR(centred.left + nFrame - c.nShift, shown.left, nFrame + 1);
        EXPECT_NEAR(centred.top, shown.top, nFrame + 1);
        EXPECT_EQ(centred.Size(), shown.Size());
    }
}

// ---------------------------------------------------------------------------
// Events

TEST_F(ActionEditTest, ActionScript3FormsOfferClickForPressAndRelease)
{
    // From this document setting the dialogs take their ActionScript 3 templates. The action runs
    // on press alone, an event that those forms have no box for.
    doc->m_nSwfVersion = 9;
    CBtnGetURL url;
    url.m_bPress = 1;
    url.m_bRelease = 0;
    BOOL bClick = FALSE, bPressOffered = TRUE, bOutsideOffered = TRUE, bDoubleOffered = FALSE;
    CString clickText;
    EXPECT_FALSE(RunEdit(url, FALSE,
                         [&](CDialog& d) {
                             bClick = Checked(d, CBtnEventsDlgBase::IDC_RELEASE);
                             clickText = Text(d, CBtnEventsDlgBase::IDC_RELEASE);
                             bPressOffered = Offered(d, CBtnEventsDlgBase::IDC_PRESS);
                             bOutsideOffered = Offered(d, CBtnEventsDlgBase::IDC_RELEASE_OUTSIDE);
                             bDoubleOffered = Offered(d, CBtnEventsDlgBase::IDC_DOUBLE_CLICK);
                         },
                         IDCANCEL));
    EXPECT_EQ(CBtnGetURLDlg::IDD_AS3, opened);
    // The click box shows checked although only press was set, so press is taken as a click when
    // the dialog opens.
    EXPECT_TRUE(bClick);
    EXPECT_STREQ("Click", clickText);
    EXPECT_FALSE(bPressOffered);
    EXPECT_FALSE(bOutsideOffered);
    EXPECT_TRUE(bDoubleOffered);
    // Cancel leaves the action as it was; OK takes Click.
    EXPECT_EQ(std::make_pair(1, 0), std::make_pair(url.m_bPress, url.m_bRelease));
    // Nothing is touched, yet OK reports a change, because the press event is stored back as
    // release: (1, 0) becomes (0, 1).
    EXPECT_TRUE(RunEdit(url, FALSE, nullptr, IDOK));
    EXPECT_EQ(std::make_pair(0, 1), std::make_pair(url.m_bPress, url.m_bRelease));

    // Double click comes back from the ActionScript 3 form.
    CBtnMouseEvent events;
    EXPECT_TRUE(RunEdit(events, FALSE, [](CDialog& d) { Click(d, CBtnEventsDlgBase::IDC_DOUBLE_CLICK); }, IDOK));
    EXPECT_EQ(CBtnMouseEvents::IDD_AS3, opened);
    EXPECT_EQ(1, events.m_bDoubleClick);
}

TEST_F(ActionEditTest, FormsWithoutDoubleClickLeaveItAlone)
{
    CBtnLoadMovie load;
    // Set directly on the action, since the form used here does not offer it. Press is clicked as
    // well, so that OK really writes the events back and a form that cleared what it does not show
    // would be caught.
    load.m_bDoubleClick = 1;
    BOOL bOffered = TRUE;
    EXPECT_TRUE(RunEdit(load, FALSE,
                        [&](CDialog& d) {
                            bOffered = Offered(d, CBtnEventsDlgBase::IDC_DOUBLE_CLICK);
                            Click(d, CBtnEventsDlgBase::IDC_PRESS);
                        },
                        IDOK));
    EXPECT_FALSE(bOffered);
    EXPECT_EQ(1, load.m_bDoubleClick);
    EXPECT_EQ(1, load.m_bPress);
}

// ---------------------------------------------------------------------------
// Values the dialogs check or prepare

TEST_F(ActionEditTest, LevelsAreZeroToOneHundred)
{
    // Covers both ends of the range, the first value above it, and an empty box, which has a
    // message of its own.
    const struct
    {
        const char* typed;
        const char* message;   // null: accepted
    } cases[] = {{"101", "Enter an integer between 0 and 100."}, {"", "Enter an integer."}, {"100", nullptr},
                 {"0", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (BOOL bButton : {FALSE, TRUE}) {
            std::unique_ptr<CAction> pAction(bButton ? static_cast<CAction*>(new CBtnUnloadMovie)
                                                     : new CLoadMovie);
            // Cleared for each run, because the driver takes any message in the log to mean that
            // OK was refused.
            qxtest::Messages().Clear();
            BOOL bStillOpen = FALSE;
            // RunEdit is not used since OK may be refused here. A refused dialog is still in its
            // modal loop and has to be ended by EndDialog, or Edit would not return.
            CDialog::SetModalDriver([&](CDialog& d) {
                Type(d, 1234, c.typed);
                Click(d, IDOK);
                bStillOpen = qxtest::Messages().Count() > 0;
                if (bStillOpen)
                    d.EndDialog(IDCANCEL);
            });
            const BOOL bChanged = pAction->Edit(FALSE);
            CDialog::SetModalDriver(nullptr);
            EXPECT_EQ(c.message != nullptr, bStillOpen);
            if (c.message) {
                EXPECT_STREQ(c.message, qxtest::Messages().Last());
                EXPECT_FALSE(bChanged);
                // Both kinds start at level 1, so 1 shows that the refused value did not reach the
                // action.
                EXPECT_EQ(1, pAction->GetLevel());
            } else {
                EXPECT_EQ(std::atoi(c.typed), pAction->GetLevel());
            }
        }
    }
}

TEST_F(ActionEditTest, NewCommandsStartWithTheirPrefix)
{
    CFSCommand frame;
    CBtnFSCommand button;
    CJavascript script;
    CBtnJavascript buttonScript;
    const std::pair<CAction*, const char*> cases[] = {
        {&frame, "FScommand:"}, {&button, "FScommand:"}, {&script, "Javascript:"}, {&buttonScript, "Javascript:"}};
    for (const auto& [pAction, prefix] : cases) {
        CString shown;
        // The run is for a new action, which is when the prefix is filled in. The box has the same
        // id in all four dialogs. OK then stores the prefix even though nothing was typed.
        EXPECT_TRUE(RunEdit(*pAction, TRUE, [&](CDialog& d) { shown = Text(d, 1349); }, IDOK));
        EXPECT_STREQ(prefix, shown);
        CString url;
        pAction->GetURL(url);
        EXPECT_STREQ(prefix, url);
    }
}

// A full code box of 10,000 characters reaches the action whole; more is
// not taken.
TEST_F(ActionEditTest, JavascriptCodeTakesTenThousandCharacters)
{
    CJavascript script;
    CBtnJavascript buttonScript;
    for (CAction* pAction : std::initializer_list<CAction*>{&script, &buttonScript}) {
        const CString full(std::string(10000, 'x').c_str());
        EXPECT_TRUE(RunEdit(*pAction, FALSE,
                            [&](CDialog& d) {
                                // Sets 10,002 characters, and the last two are not taken. They
                                // differ from the others, but only the stored length is checked.
                                Type(d, 1349, full + "yz");
                            },
                            IDOK));
        CString url;
        pAction->GetURL(url);
        EXPECT_EQ(10000, url.GetLength());
    }
}

// The code of a JavaScript address keeps its line breaks: the address holds
// them in its own form (on one line, as the player and the project record
// take it) and the dialog shows them as lines again; the same code again is
// no change.
TEST_F(ActionEditTest, JavascriptCodeKeepsItsLineBreaks)
{
    CJavascript script;
    CBtnJavascript buttonScript;
    for (CAction* pAction : std::initializer_list<CAction*>{&script, &buttonScript}) {
        const CString typed = "Javascript:var a = 1\r\nwindow.hit = a\r\n";
        EXPECT_TRUE(RunEdit(*pAction, FALSE, [&](CDialog& d) { Type(d, 1349, typed); }, IDOK));
        CString url;
        pAction->GetURL(url);
        // Each carriage return and line feed becomes "%0d%0a", the one at the very end included,
        // so the address stays on one line.
        EXPECT_EQ(CString("Javascript:var a = 1%0d%0awindow.hit = a%0d%0a"), url);
        CString shown;
        // A second OK with the same text must answer FALSE: the dialog turns the stored form back
        // into line breaks, and encoding them again has to give exactly the stored address.
        EXPECT_FALSE(RunEdit(*pAction, FALSE, [&](CDialog& d) { d.GetDlgItemText(1349, shown); }, IDOK));
        EXPECT_EQ(typed, shown);
    }
}

// Typed addresses and commands reach the action cut to their boxes' size;
// a typed target window or dynamic text that is too long keeps the dialog
// open with the length message.
TEST_F(ActionEditTest, TypedTextsStopAtTheirLimits)
{
    const auto text = [](int n) { return CString(std::string(static_cast<size_t>(n), 'q').c_str()); };
    const struct
    {
        const char* name;
        std::function<CAction*()> make;
        UINT nBox;
        // Where the typed length is above the kept one, as 600 against 511, the box cuts the text
        // without a word. The targets and the dynamic text are refused instead: 500 characters
        // pass, and 501 bring the message and leave the action as it was.
        int nTyped;
        int nKept;               // the length that reaches the action, -1: unchanged
        const char* message;     // null: OK closes the dialog
        // Reads the length of the field that the box feeds, which is the URL, the window or the
        // dynamic text depending on the case.
        std::function<int(CAction&)> length;
    } cases[] = {
        {"define movie URL", [] { return new CDefineMovie; }, CDefineMovieDlg::IDC_URL, 600, 511, nullptr,
         [](CAction& a) { CString s; a.GetURL(s); return s.GetLength(); }},
        {"frame get URL", [] { return new CGetURL; }, CGetURLDlg::IDC_URL, 600, 511, nullptr,
         [](CAction& a) { CString s; a.GetURL(s); return s.GetLength(); }},
        {"button get URL", [] { return new CBtnGetURL; }, CBtnGetURLDlg::IDC_URL, 600, 511, nullptr,
         [](CAction& a) { CString s; a.GetURL(s); return s.GetLength(); }},
        {"frame FS command", [] { return new CFSCommand; }, CFSCommandDlg::IDC_COMMAND, 1100, 1023, nullptr,
         [](CAction& a) { CString s; a.GetURL(s); return s.GetLength(); }},
        {"button FS arguments", [] { return new CBtnFSCommand; }, CBtnFSCommandDlg::IDC_ARGUMENTS, 1100, 1023,
         nullptr, [](CAction& a) { CString s; a.GetWindow(s); return s.GetLength(); }},
        {"send target 500", [] { return new CSendVariables; }, CSendVariablesDlg::IDC_TARGET, 500, 500, nullptr,
         [](CAction& a) { CString s; a.GetWindow(s); return s.GetLength(); }},
        {"send target 501", [] { return new CBtnSendVariables; }, CBtnSendVariablesDlg::IDC_TARGET, 501, -1,
         "Enter no more than 500 characters.", [](CAction& a) { CString s; a.GetWindow(s); return s.GetLength(); }},
        {"get URL target 501", [] { return new CGetURL; }, CGetURLDlg::IDC_TARGET, 501, -1,
         "Enter no more than 500 characters.", [](CAction& a) { CString s; a.GetWindow(s); return s.GetLength(); }},
        {"dynamic text 5001", [] { return new CSetDynamicText; }, CSetDynamicTextDlg::IDC_TEXT, 5001, -1,
         "Enter no more than 5000 characters.",
         [](CAction& a) { return dynamic_cast<CSetDynamicText&>(a).m_strText.GetLength(); }},
        {"button dynamic text 5000", [] { return new CBtnSetDynamicText; }, CBtnSetDynamicTextDlg::IDC_TEXT, 5000,
         5000, nullptr, [](CAction& a) { return dynamic_cast<CSetDynamicText&>(a).m_strText.GetLength(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAction> pAction(c.make());
        // Measured before the edit, because a refused value must leave this length and the field
        // need not start empty.
        const int nBefore = c.length(*pAction);
        qxtest::Messages().Clear();
        BOOL bStillOpen = FALSE;
        CDialog::SetModalDriver([&](CDialog& d) {
            Type(d, c.nBox, text(c.nTyped));
            Click(d, IDOK);
            bStillOpen = qxtest::Messages().Count() > 0;
            if (bStillOpen)
                d.EndDialog(IDCANCEL);
        });
        // The answer of Edit is not checked, as it differs between the accepted and the refused
        // cases; the length below decides.
        pAction->Edit(FALSE);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.message != nullptr, bStillOpen);
        if (c.message) {
            EXPECT_STREQ(c.message, qxtest::Messages().Last());
        }
        EXPECT_EQ(c.nKept < 0 ? nBefore : c.nKept, c.length(*pAction));
    }
}

// A cut never leaves half a character behind.
TEST_F(ActionEditTest, ACutURLKeepsWholeCharacters)
{
    CBtnGetURL action;
    // 510 one-byte letters and two two-byte characters make 514 bytes. The box keeps 511
    // characters, which are the letters and the first of the two, so 512 bytes arrive. A cut at
    // 511 bytes would have split that character.
    CString typed(std::string(510, 'a').c_str());
    typed += "\xc3\xa9\xc3\xa9";   // two two-byte characters
    EXPECT_TRUE(RunEdit(action, FALSE, [&](CDialog& d) { Type(d, CBtnGetURLDlg::IDC_URL, typed); }, IDOK));
    CString url;
    action.GetURL(url);
    EXPECT_EQ(512, url.GetLength());
    EXPECT_STREQ(typed.Left(512), url);
}

// The text area list is sorted and a new action takes its first entry; OK
// without a text file says so and keeps the dialog open.
TEST_F(ActionEditTest, TextAreaNeedsATextFile)
{
    AddTextField("txt2", "v2");
    AddTextField("txt1", "v1");
    CLoadTextAreaHtml5 area;
    std::vector<CString> entries;
    BOOL bStillOpen = FALSE;
    // One dialog is taken through both attempts: OK without a file, which must leave it open, then
    // OK with a file. The state is read between the two clicks, since the second one closes the
    // dialog.
    CDialog::SetModalDriver([&](CDialog& d) {
        entries = qxtest::Entries(d, CLoadTextAreaHtml5Dlg::IDC_OBJECT);
        Click(d, IDOK);
        bStillOpen = d.GetWidget() && d.GetWidget()->isVisible();
        Type(d, CLoadTextAreaHtml5Dlg::IDC_TEXT_FILE, "notes.txt");
        Click(d, IDOK);
    });
    EXPECT_TRUE(area.Edit(TRUE));
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(std::vector<CString>({"txt1", "txt2"}), entries);
    EXPECT_TRUE(bStillOpen);
    // Exactly one message: the first OK complained and the second did not.
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_STREQ("Missing text file", qxtest::Messages().Last());
    // The driver chose no object, so this name is the first entry of the sorted list, which a new
    // action takes by itself.
    EXPECT_STREQ("txt1", area.m_strObject);
    EXPECT_STREQ("notes.txt", area.m_strTextURL);
}

TEST_F(ActionEditTest, TextFieldListIsSortedAndUnknownNamesKeepTheirVariable)
{
    AddTextField("beta", "vb");
    AddTextField("alpha", "va");
    CSetDynamicText text;
    // Names a text field that the document does not have. With nothing selected, OK has no field
    // to take a variable from and must keep both stored names.
    text.m_strObjectName = "gone";
    text.m_strVariableName = "goneVar";
    std::vector<CString> entries;
    CString selected = "?";
    EXPECT_FALSE(RunEdit(text, FALSE,
                         [&](CDialog& d) {
                             entries = qxtest::Entries(d, CSetDynamicTextDlg::IDC_OBJECT);
                             selected = Selected(d, CSetDynamicTextDlg::IDC_OBJECT);
                         },
                         IDOK));
    EXPECT_EQ(std::vector<CString>({"alpha", "beta"}), entries);
    EXPECT_STREQ("", selected);
    EXPECT_STREQ("gone", text.m_strObjectName);
    EXPECT_STREQ("goneVar", text.m_strVariableName);

    // A field whose variable was renamed since brings its new variable.
    text.m_strObjectName = "beta";
    // The stored variable is still "goneVar" while the field "beta" has "vb". OK without touching
    // anything therefore changes the action and answers TRUE.
    EXPECT_TRUE(RunEdit(text, FALSE, nullptr, IDOK));
    EXPECT_STREQ("vb", text.m_strVariableName);
}

// Return in the text box or the list of a set-dynamic-text dialog does not
// end it.
TEST_F(ActionEditTest, ReturnDoesNotEndTheSetDynamicTextDialog)
{
    AddTextField("alpha", "va");
    CBtnSetDynamicText text;
    BOOL bOpen = FALSE;
    CDialog::SetModalDriver([&](CDialog& d) {
        // Return would usually press a dialog's default button. The key goes to the list's own
        // widget, and the dialog must still be visible afterwards, before Cancel ends it.
        qxtest::PressKeyOn(Combo(d, CBtnSetDynamicTextDlg::IDC_OBJECT)->GetWidget(), Qt::Key_Return);
        bOpen = d.GetWidget() && d.GetWidget()->isVisible();
        Click(d, IDCANCEL);
    });
    text.Edit(TRUE);
    EXPECT_TRUE(bOpen);
}

// Each help button opens its own page, and the page is there.
TEST_F(ActionEditTest, HelpButtonsOpenTheirPages)
{
    MakeFrames(FALSE);
    CBtnGoToFrame go;
    CGetURL frameUrl;
    CBtnGetURL buttonUrl;
    CLoadMovie frameLoad;
    CBtnLoadMovie buttonLoad;
    CLoadVariables frameText;
    CBtnLoadVariables buttonText;
    const struct
    {
        CAction* pAction;
        const char* page;
    } cases[] = {{&go, "gotoframe.htm"},          {&frameUrl, "geturl.htm"},   {&buttonUrl, "geturl.htm"},
                 {&frameLoad, "loadmovie.htm"},   {&buttonLoad, "loadmovie.htm"}, {&frameText, "loaddynamictext.htm"},
                 {&buttonText, "loaddynamictext.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Edit answers FALSE in each case, so opening the help does not change the action. The
        // page's name alone would not show that the file is there, so the source tree is checked
        // for it as well.
        const CString page = qxtest::HelpPageOpenedBy([&] { EXPECT_FALSE(c.pAction->Edit(FALSE)); });
        EXPECT_EQ(CString("Context Help/") + c.page, page);
        EXPECT_TRUE(QFileInfo::exists(QString(QX_SOURCE_DIR "/resources/program/help/Context Help/") + c.page));
    }
}

// The page of a jQuery Mobile button: the scenes by name, the stored page
// chosen; OK answers the chosen scene's index, Cancel keeps the action's.
TEST_F(ActionEditTest, GoToPageChoosesAScene)
{
    // The page numbers are scene indexes: "Home" is 0, "Shop" 1 and "Help" 2. A stored 3 is the
    // first index without a scene.
    doc->GetScene(0)->SetName("Home");
    for (const char* name : {"Shop", "Help"})
        doc->AddScene(new CScene(name));
    struct Case
    {
        int nStored;
        const char* choose;   // the scene chosen, or none
        UINT nEnd;
        const char* shown;    // the selection when the dialog opened
        int nAfter;
        BOOL bResult;
    };
    const Case cases[] = {
        {2, "Home", IDOK, "Help", 0, TRUE},
        {2, "Home", IDCANCEL, "Help", 2, FALSE},
        {1, nullptr, IDOK, "Shop", 1, FALSE},
        // A page past the last scene: nothing selected, OK keeps it.
        {3, nullptr, IDOK, "", 3, FALSE},
        {5, "Shop", IDOK, "", 1, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        // A fresh action for each case, since a case that ends with OK changes the stored page.
        CJQueryGoToPage action(c.nStored);
        std::vector<CString> entries;
        CString shown;
        const BOOL bResult = RunEdit(action, FALSE, [&](CDialog& d) {
            entries = qxtest::Entries(d, CJQueryGoToPageDlg::IDC_PAGES);
            shown = Selected(d, CJQueryGoToPageDlg::IDC_PAGES);
            if (c.choose)
                Choose(d, CJQueryGoToPageDlg::IDC_PAGES, c.choose);
        }, c.nEnd);
        EXPECT_EQ(opened, CJQueryGoToPageDlg::IDD);
        EXPECT_EQ(entries, (std::vector<CString>{"Home", "Shop", "Help"}));
        EXPECT_EQ(shown, CString(c.shown));
        EXPECT_EQ(action.m_nPage, c.nAfter);
        EXPECT_EQ(bResult, c.bResult);
    }
    // A new action is kept after OK even with the first page unchanged.
    CJQueryGoToPage fresh;
    // OK answers TRUE for a new action although page 0 is what it started with, while the same
    // untouched OK on an old action answers FALSE. Cancel answers FALSE even for a new one, which
    // tells the caller not to keep it.
    EXPECT_TRUE(RunEdit(fresh, TRUE, nullptr, IDOK));
    EXPECT_EQ(fresh.m_nPage, 0);
    EXPECT_FALSE(RunEdit(fresh, TRUE, nullptr, IDCANCEL));
}

} // namespace
