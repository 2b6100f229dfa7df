// The editors of a button's actions and sounds through the program's
// window: Button Actions (its list, the Add popup of every skill level, a
// new action's edit dialog answered or cancelled, moving and deleting), the
// button's sound (one button only; Cancel keeps the button as it was) and
// the actions and sounds dialog of Edit Button Actions/Sounds...
#include "actions/Action.h"
#include "actions/dialogs/ButtonActionsDlg.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "actions/JavascriptActions.h"
#include "actions/dialogs/JavascriptDlgs.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "html5/dialogs/JQueryGoToPageDlg.h"
#include "media/dialogs/ButtonSoundDlgs.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "panels/PropertiesDlg.h"
#include "platform/CmdTarget.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "support/SoundFiles.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "panels/PropertyItem.h"
#include "support/PanelRows.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kButtonActions = 32944, kButtonSound = 513, kEditButtonEvents = 767;
// The properties panel's rows of the button's actions and sound.
constexpr int kActionsRow = 12, kSoundRow = 16;
constexpr UINT kGoToUrl = 32962, kOther = 33254, kGoToPage = 33313;
using Dlg = CBtnActionsDlg;

// An action known by its name; with bCancels its edit dialog is cancelled.
// Counts its edits and tells when it is deleted.
class NamedAction : public CAction
{
public:
    explicit NamedAction(LPCTSTR name, BOOL bCancels = FALSE, int* pDeleted = nullptr)
        : m_bCancels(bCancels), m_pDeleted(pDeleted)
    {
        m_strName = name;
    }
    ~NamedAction() override
    {
        if (m_pDeleted)
            ++*m_pDeleted;
    }
    CAction* Clone() const override { return new NamedAction(m_strName); }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    BOOL HasEditor() const override { return TRUE; }
    BOOL Edit(BOOL bNew) override
    {
        m_edits.push_back(bNew);
        return !m_bCancels;
    }
    BOOL m_bCancels;
    int* m_pDeleted;
    std::vector<BOOL> m_edits;
};

class TextFieldParent : public qxtest::TestParent
{
public:
    TextFieldParent() : TestParent("field") {}
    BOOL IsTextField() const override { return 1; }
};

class ButtonActionsTest : public ::testing::Test
{
protected:
    void Open(int nSkillLevel = QX_SKILL_ADVANCED)
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(nSkillLevel);
        // A window closed before gave the file choosers back to the platform.
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pFrame);
        m_pButton = AddButton("btn1", TRUE);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
    }
    CShapeButton* AddButton(LPCTSTR name, BOOL bSelected)
    {
        auto* pButton = new CShapeButton(name);
        pButton->InitMovie(m_pDoc);
        pButton->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pButton);
        auto* pShape = new CButtonByFrame(pButton);
        m_pDoc->GetKeyFrame(0)->AddShape(pShape);
        if (bSelected) {
            pShape->Select();
            m_pFrame->m_bObjectsSelected = 1;
        }
        return pButton;
    }
    // Presses the "..." of the properties panel's row, the panel opened
    // with P on the canvas and showing the selection.
    void PressPanelRow(int nRowId)
    {
        CPropertyList* pList =
            qxtest::SelectionAllPage(*m_pFrame, [this] { m_w->PressKey(Qt::Key_P, Qt::NoModifier, "p"); });
        ASSERT_NE(nullptr, pList);
        ASSERT_NO_FATAL_FAILURE(qxtest::PressRowEllipsis(pList, qxtest::RowIndexOf(pList, nRowId))) << nRowId;
    }
    // Chooses the entry of the canvas's menu of the selected button.
    void ChooseOnCanvasMenu(UINT nID)
    {
        m_pFrame->UpdateSelectionState();
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                const QPoint at(10, 10);
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, m_w->Canvas()->mapToGlobal(at));
                QCoreApplication::sendEvent(m_w->Canvas(), &e);
            },
            nID);
        ASSERT_TRUE(offered.bChosen) << nID;
    }
    // Runs Button Actions as the user reaches it, with the driver in the dialog.
    void RunButtonActions(const std::function<void(Dlg&)>& drive)
    {
        ASSERT_TRUE(QxIsCommandEnabled(m_pFrame, kButtonActions));
        int nRuns = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() == Dlg::IDD) {
                ++nRuns;
                drive(static_cast<Dlg&>(d));
            } else {
                // An action's own edit dialog: answered with OK.
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        PressPanelRow(kActionsRow);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(1, nRuns);
    }
    static std::vector<std::string> Lines(Dlg& d)
    {
        std::vector<std::string> lines;
        for (const CString& text : qxtest::ListEntries(d, Dlg::IDC_LIST))
            lines.push_back(text.GetString());
        return lines;
    }
    // Edit, Delete, Up, Down: 1 enabled, 0 disabled.
    static std::string Buttons(Dlg& d)
    {
        std::string s;
        for (UINT nID : {Dlg::IDC_EDIT, Dlg::IDC_DELETE, Dlg::IDC_UP, Dlg::IDC_DOWN})
            s += d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() ? '1' : '0';
        return s;
    }
    static qxtest::OfferedPopup Add(CDialog& d, UINT nChoose)
    {
        return qxtest::ChooseInPopup([&d] { qxtest::Click(d, Dlg::IDC_ADD); }, nChoose);
    }
    // The number of colours the add and help buttons paint: a face alone
    // gives one or two, a picture many.
    static int ButtonColours(CDialog& d, UINT nID)
    {
        const QImage shot = d.GetDlgItem(static_cast<int>(nID))->GetWidget()->grab().toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                colours.insert(shot.pixel(x, y));
        return static_cast<int>(colours.size());
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
    CShapeButton* m_pButton = nullptr;
    int m_nDeleted = 0; // actions of the test deleted; outlives the window
};

TEST_F(ButtonActionsTest, GoToUrlFromTheAddPopupIsAddedListedAndSelected)
{
    Open();
    m_pDoc->SetModifiedFlag(FALSE);
    RunButtonActions([&](Dlg& d) {
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_EQ("0000", Buttons(d));
        const qxtest::OfferedPopup offered = Add(d, kGoToUrl);
        EXPECT_TRUE(offered.bChosen);
        ASSERT_EQ(1, m_pButton->GetActionCount());
        CAction* pAction = m_pButton->GetAction(0);
        EXPECT_TRUE(pAction->IsButtonGetURL());
        // The line is the action's description, or its kind's name.
        CString text;
        pAction->GetDescription(text);
        if (text.IsEmpty())
            text = pAction->m_strName;
        EXPECT_FALSE(text.IsEmpty());
        EXPECT_EQ(std::vector<std::string>{text.GetString()}, Lines(d));
        EXPECT_EQ(text, qxtest::ListSelected(d, Dlg::IDC_LIST));
        EXPECT_EQ("1100", Buttons(d));
    });
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ButtonActionsTest, ANewActionWhoseEditIsCancelledIsDeletedAndNotAdded)
{
    Open();
    int& nDeleted = m_nDeleted;
    RunButtonActions([&](Dlg& d) {
        d.AddNewAction(new NamedAction("cancelled", TRUE, &nDeleted));
        EXPECT_EQ(1, nDeleted);
        EXPECT_EQ(0, m_pButton->GetActionCount());
        EXPECT_TRUE(Lines(d).empty());

        auto* pKept = new NamedAction("kept", FALSE, &nDeleted);
        d.AddNewAction(pKept);
        EXPECT_EQ(1, nDeleted);
        ASSERT_EQ(1, m_pButton->GetActionCount());
        EXPECT_EQ(pKept, m_pButton->GetAction(0));
        EXPECT_EQ(std::vector<BOOL>{TRUE}, pKept->m_edits);
        EXPECT_EQ(std::vector<std::string>{"kept"}, Lines(d));

        // Editing it again is not a new action; a cancelled edit keeps it.
        pKept->m_bCancels = TRUE;
        qxtest::Click(d, Dlg::IDC_EDIT);
        EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE}), pKept->m_edits);
        EXPECT_EQ(1, m_pButton->GetActionCount());

        // A double click on its line edits it too; an edit that went through
        // marks the document modified.
        pKept->m_bCancels = FALSE;
        m_pDoc->SetModifiedFlag(FALSE);
        auto* pList = qobject_cast<QListWidget*>(d.GetDlgItem(Dlg::IDC_LIST)->GetWidget());
        ASSERT_NE(nullptr, pList);
        Q_EMIT pList->itemDoubleClicked(pList->item(0));
        EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE, FALSE}), pKept->m_edits);
        EXPECT_TRUE(m_pDoc->IsModified());
    });
}

// One action after another, each step with the list it leaves, the line
// selected and the state of Edit, Delete, Up and Down.
TEST_F(ButtonActionsTest, MovingAndDeletingKeepTheListAndTheSelectionInStep)
{
    Open();
    for (const char* name : {"A", "B", "C", "D", "E"})
        m_pButton->AddAction(new NamedAction(name));
    struct Step
    {
        const char* what;
        std::function<void(Dlg&)> act;
        std::vector<std::string> lines;
        const char* selected;
        const char* buttons;
    };
    auto click = [](UINT nID) { return [nID](Dlg& d) { qxtest::Click(d, nID); }; };
    auto choose = [](const char* line) { return [line](Dlg& d) { qxtest::ChooseListEntry(d, Dlg::IDC_LIST, line); }; };
    const std::vector<Step> steps = {
        {"opened", [](Dlg&) {}, {"A", "B", "C", "D", "E"}, "A", "1101"},
        {"down", click(Dlg::IDC_DOWN), {"B", "A", "C", "D", "E"}, "A", "1111"},
        {"up", click(Dlg::IDC_UP), {"A", "B", "C", "D", "E"}, "A", "1101"},
        {"last chosen", choose("E"), {"A", "B", "C", "D", "E"}, "E", "1110"},
        {"up from the last", click(Dlg::IDC_UP), {"A", "B", "C", "E", "D"}, "E", "1111"},
        {"third chosen", choose("C"), {"A", "B", "C", "E", "D"}, "C", "1111"},
        {"third deleted", click(Dlg::IDC_DELETE), {"A", "B", "E", "D"}, "B", "1111"},
        {"first chosen", choose("A"), {"A", "B", "E", "D"}, "A", "1101"},
        {"first deleted", click(Dlg::IDC_DELETE), {"B", "E", "D"}, "", "0000"},
    };
    RunButtonActions([&](Dlg& d) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act(d);
            EXPECT_EQ(step.lines, Lines(d));
            EXPECT_EQ(CString(step.selected), qxtest::ListSelected(d, Dlg::IDC_LIST));
            EXPECT_EQ(step.buttons, Buttons(d));
            // The list is the button's own order.
            ASSERT_EQ(static_cast<int>(step.lines.size()), m_pButton->GetActionCount());
            for (int i = 0; i < m_pButton->GetActionCount(); ++i)
                EXPECT_EQ(CString(step.lines[i].c_str()), m_pButton->GetAction(i)->m_strName);
        }
    });
}

// The Add popup of each skill level: its entries and which are enabled, for
// a movie without a text field and then with one.
TEST_F(ButtonActionsTest, TheAddPopupOfEachSkillLevel)
{
    using Entries = std::vector<std::pair<UINT, std::string>>;
    struct Case
    {
        const char* what;
        int nLevel;
        BOOL bAS3;
        Entries entries;
        std::string enabled;          // without a text field, entry by entry
        std::string enabledWithField; // with one
        Entries sub;                  // the Tell Target entries
    };
    const Entries basic = {{32962, "Go to URL (URL Link)..."}, {32972, "Go to Key Frame..."},
                           {32956, "Play Movie..."},           {32955, "Stop Movie..."},
                           {32958, "Stop Sounds..."},          {33245, "Email To..."},
                           {33244, "getURL(clickTAG)"},        {32963, "Mouse Effect Only..."}};
    const Entries advanced = {{587, "Action Script (AS1)..."},  {32962, "Go to URL (URL Link)..."},
                              {32972, "Go to Key Frame..."},    {32957, "Load Movie..."},
                              {32959, "Unload Movie..."},       {32956, "Play Movie..."},
                              {32955, "Stop Movie..."},         {32958, "Stop Sounds..."},
                              {33064, "Set Dynamic Text..."},   {33068, "Load Dynamic Text..."},
                              {33065, "Send Form Data..."},     {33245, "Email To..."},
                              {33244, "getURL(clickTAG)"},      {32994, "Print..."},
                              {32995, "Print as Bitmap..."},    {32992, "FS Command..."},
                              {561, "Javascript..."},           {0, "Tell Target"},
                              {32963, "Mouse Effect Only..."}};
    const Entries tell = {{33038, "Play Movie..."}, {33037, "Stop Movie..."}, {33039, "Stop Sounds..."}};
    const Entries as3 = {{32962, "Go to URL (URL Link)..."}, {32972, "Go to Key Frame..."},
                         {32956, "Play Movie..."},           {32955, "Stop Movie..."},
                         {32958, "Stop Sounds..."},          {33068, "Load Dynamic Text..."},
                         {33065, "Send Form Data..."},       {33245, "Email To..."},
                         {33244, "getURL(clickTAG)"},        {32994, "Print..."},
                         {32995, "Print as Bitmap..."},      {32992, "FS Command..."},
                         {561, "Javascript..."},             {33254, "Other..."}};
    const Entries html5 = {{32962, "Go to URL (URL Link)..."}, {32972, "Go to Key Frame..."},
                           {32956, "Play Movie..."},           {32955, "Stop Movie..."},
                           {33068, "Load TextArea..."},        {33302, "Custom Javascript..."}};
    const Entries jquery = {{32962, "Go to URL (URL Link)..."}, {33313, "Go to Page..."}};
    // The entries that need a text field wait for one, and the dialog makes
    // no "Go to Page..." (only the page of the events dialog does).
    const std::vector<Case> cases = {
        {"wizards", QX_SKILL_WIZARDS, FALSE, basic, "11111111", "11111111", {}},
        {"basic", QX_SKILL_BASIC, FALSE, basic, "11111111", "11111111", {}},
        {"advanced", QX_SKILL_ADVANCED, FALSE, advanced, "1111111100011111111", "1111111111111111111", tell},
        {"bones", QX_SKILL_BONES, FALSE, advanced, "1111111100011111111", "1111111111111111111", tell},
        {"advanced, ActionScript 3", QX_SKILL_ADVANCED, TRUE, as3, "11111001111111", "11111111111111", {}},
        {"HTML5", QX_SKILL_HTML5_KEYFRAMES, FALSE, html5, "111101", "111111", {}},
        {"jQuery Mobile", QX_SKILL_JQUERY_MOBILE, FALSE, jquery, "10", "10", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.nLevel);
        if (c.bAS3)
            m_pDoc->m_nSwfVersion = 9;
        RunButtonActions([&](Dlg& d) {
            for (BOOL bField : {FALSE, TRUE}) {
                if (bField)
                    m_pDoc->AddShapeParent(new TextFieldParent);
                const qxtest::OfferedPopup offered = Add(d, 0);
                ASSERT_TRUE(offered.bShown);
                EXPECT_EQ(c.entries, offered.entries);
                std::string enabled;
                for (bool b : offered.enabled)
                    enabled += b ? '1' : '0';
                EXPECT_EQ(bField ? c.enabledWithField : c.enabled, enabled);
                EXPECT_EQ(c.sub, offered.subEntries);
                for (bool b : offered.subEnabled)
                    EXPECT_TRUE(b);
                // It opens below the Add button.
                CRect rc;
                d.GetDlgItem(Dlg::IDC_ADD)->GetWindowRect(&rc);
                EXPECT_EQ(rc.left, offered.at.x());
                EXPECT_EQ(rc.bottom, offered.at.y());
            }
        });
        EXPECT_EQ(0, m_pButton->GetActionCount());
        m_w.reset();
    }
}

// The JavaScript entries make their kinds: "Javascript..." the command of
// the page, and at the HTML5 level "Custom Javascript..." the page script
// and "Load TextArea..." the text area loader, each added after its dialog.
TEST_F(ButtonActionsTest, TheJavascriptEntriesAddTheirKinds)
{
    constexpr UINT kJavascript = 561, kCustomJavascript = 33302, kLoadTextArea = 33068;
    const struct
    {
        int nLevel;
        UINT nCommand;
        std::function<bool(const CAction*)> isKind;
    } cases[] = {
        {QX_SKILL_ADVANCED, kJavascript, [](const CAction* p) { return dynamic_cast<const CBtnJavascript*>(p); }},
        {QX_SKILL_HTML5_KEYFRAMES, kCustomJavascript,
         [](const CAction* p) { return dynamic_cast<const CBtnJavascriptHtml5*>(p); }},
        {QX_SKILL_HTML5_KEYFRAMES, kLoadTextArea,
         [](const CAction* p) { return dynamic_cast<const CBtnLoadTextAreaHtml5*>(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // The window before gives its skill level back first.
        m_w.reset();
        Open(c.nLevel);
        m_pDoc->AddShapeParent(new TextFieldParent);
        RunButtonActions([&](Dlg& d) {
            CDialog::SetModalDriver([](CDialog& edit) {
                if (dynamic_cast<CLoadTextAreaHtml5Dlg*>(&edit))
                    edit.SetDlgItemText(CLoadTextAreaHtml5Dlg::IDC_TEXT_FILE, "notes.txt");
                qxtest::Click(edit, IDOK);
            });
            EXPECT_TRUE(Add(d, c.nCommand).bChosen);
        });
        ASSERT_EQ(1, m_pButton->GetActionCount());
        EXPECT_TRUE(c.isKind(m_pButton->GetAction(0)));
    }
}

TEST_F(ButtonActionsTest, OtherOnlyShowsItsMessage)
{
    Open();
    m_pDoc->m_nSwfVersion = 9;
    RunButtonActions([&](Dlg& d) { EXPECT_TRUE(Add(d, kOther).bChosen); });
    EXPECT_EQ(0, m_pButton->GetActionCount());
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(0, qxtest::Messages().Last().Find("Custom button actions other the above need to be handled as a "
                                                "frame action."));
}

TEST_F(ButtonActionsTest, ButtonActionsWantsOneSelectedButtonAndNothingElse)
{
    Open();
    // A second selected button: the message, no dialog.
    CShapeButton* pSecond = AddButton("btn2", TRUE);
    CDialog::SetModalDriver([](CDialog&) { ADD_FAILURE() << "no dialog"; });
    PressPanelRow(kActionsRow);
    EXPECT_EQ(CString("Actions can only be viewed or edited for a single button. Reduce the selections to one."),
              qxtest::Messages().Last());
    EXPECT_EQ(m_pButton, m_pFrame->m_pButtonMovie);
    (void)pSecond;

    // A selected shape that is not a button disables the command.
    m_pDoc->GetKeyFrame(0)->GetShape(1)->Deselect();
    EXPECT_TRUE(QxIsCommandEnabled(m_pFrame, kButtonActions));
    auto* pBoxParent = new qxtest::TestParent("box");
    m_pDoc->AddShapeParent(pBoxParent);
    auto* pBox = new qxtest::BoxShape(pBoxParent, 0, 0, 10, 10);
    m_pDoc->GetKeyFrame(0)->AddShape(pBox);
    pBox->Select();
    EXPECT_FALSE(QxIsCommandEnabled(m_pFrame, kButtonActions));
}

// The button's sound: OK hands the dialog's choice to the button, Cancel
// leaves the button's sound and loop count alone.
TEST_F(ButtonActionsTest, TheButtonSoundDialogChangesTheButtonOnlyOnOk)
{
    Open();
    auto* pSound = new CWavSound("click.wav");
    m_pDoc->AddSound(pSound);
    m_pButton->SetUpSound(pSound);
    m_pButton->SetUpSoundLoop(3);
    ASSERT_EQ(1, pSound->GetUseCount());
    ASSERT_TRUE(QxIsCommandEnabled(m_pFrame, kButtonSound));

    struct Case
    {
        UINT nEnd;
        CSwfSound* pSoundAfter;
        int nLoopsAfter;
        int nUsesAfter;
    };
    for (const Case& c : {Case{IDCANCEL, pSound, 3, 1}, Case{IDOK, nullptr, 3, 0}}) {
        SCOPED_TRACE(c.nEnd == IDOK ? "OK" : "Cancel");
        CString file, loops;
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(CBtnSoundDlg::IDD, d.GetTemplateID());
            d.GetDlgItemText(CBtnSoundDlg::IDC_FILE, file);
            d.GetDlgItemText(CBtnSoundDlg::IDC_LOOPS, loops);
            qxtest::Messages().QueueAnswer(IDYES);
            qxtest::Click(d, CBtnSoundDlg::IDC_REMOVE);
            qxtest::Click(d, c.nEnd);
        });
        PressPanelRow(kSoundRow);
        EXPECT_EQ(CString("click.wav"), file);
        EXPECT_EQ(CString("3"), loops);
        EXPECT_EQ(CString("Are you sure you want to remove the sound?"), qxtest::Messages().Last());
        EXPECT_EQ(c.pSoundAfter, m_pButton->GetUpSound());
        EXPECT_EQ(c.nLoopsAfter, m_pButton->GetUpSoundLoop());
        EXPECT_EQ(c.nUsesAfter, pSound->GetUseCount());
        m_pButton->SetUpSound(pSound);
    }
}

TEST_F(ButtonActionsTest, TheButtonSoundWithTwoButtonsSelectedShowsTheMessageAndNoDialog)
{
    Open();
    AddButton("btn2", TRUE);
    CDialog::SetModalDriver([](CDialog&) { ADD_FAILURE() << "no dialog"; });
    PressPanelRow(kSoundRow);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(CString("Button sounds can only be viewed or edit for a single button. Reduce the selections to one."),
              qxtest::Messages().Last());
}

// Edit Button Actions/Sounds...: an action added on the Actions page is in
// the button at once; the over sound removed on its page leaves the button
// when the dialog closes, and the dialog reports the change.
TEST_F(ButtonActionsTest, TheActionsAndSoundsDialogHandsItsPagesToTheButton)
{
    Open();
    auto* pOver = new CWavSound("over.wav");
    auto* pDown = new CWavSound("down.wav");
    m_pDoc->AddSound(pOver);
    m_pDoc->AddSound(pDown);
    m_pButton->SetOverSound(pOver);
    m_pButton->SetDownSound(pDown);
    m_pButton->SetDownSoundLoop(2);

    std::vector<std::string> tabs;
    CString overFile, downLoops;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (d.GetTemplateID() != CButtonEvents::IDD) {
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            return;
        }
        auto& events = static_cast<CButtonEvents&>(d);
        CButtonEventsSheet& sheet = events.m_Sheet;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            tabs.emplace_back(sheet.GetPage(i)->GetCaption().GetString());
        Add(sheet.m_ActionsPage, kGoToUrl);
        EXPECT_EQ(1, m_pButton->GetActionCount());
        sheet.m_OverPage.GetDlgItemText(CButtonSoundPage::IDC_FILE, overFile);
        sheet.m_DownPage.GetDlgItemText(CButtonSoundPage::IDC_LOOPS, downLoops);
        qxtest::Messages().QueueAnswer(IDYES);
        qxtest::Click(sheet.m_OverPage, CButtonSoundPage::IDC_REMOVE);
        // Still the button's until the dialog closes.
        EXPECT_EQ(pOver, m_pButton->GetOverSound());
        d.SendMessage(WM_CLOSE);
    });
    ChooseOnCanvasMenu(kEditButtonEvents);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Actions", "Over Sound", "Down Sound"}), tabs);
    EXPECT_EQ(CString("over.wav"), overFile);
    EXPECT_EQ(CString("2"), downLoops);
    EXPECT_EQ(1, m_pButton->GetActionCount());
    EXPECT_EQ(nullptr, m_pButton->GetOverSound());
    EXPECT_EQ(0, pOver->GetUseCount());
    EXPECT_EQ(pDown, m_pButton->GetDownSound());
    EXPECT_EQ(1, pDown->GetUseCount());
    EXPECT_EQ(2, m_pButton->GetDownSoundLoop());
}

TEST_F(ButtonActionsTest, TheListButtonsOfTheDialogAndThePageShowTheirPictures)
{
    Open();
    std::vector<int> colours;
    RunButtonActions([&](Dlg& d) {
        for (UINT nID : {Dlg::IDC_ADD, Dlg::IDC_HELP})
            colours.push_back(ButtonColours(d, nID));
    });
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& events = static_cast<CButtonEvents&>(d);
        for (UINT nID : {Dlg::IDC_ADD, Dlg::IDC_HELP})
            colours.push_back(ButtonColours(events.m_Sheet.m_ActionsPage, nID));
        d.SendMessage(WM_CLOSE);
    });
    ChooseOnCanvasMenu(kEditButtonEvents);
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(4u, colours.size());
    for (int n : colours)
        EXPECT_GT(n, 4);
}

TEST_F(ButtonActionsTest, TheJQueryPageTakesOneActionOnly)
{
    Open(QX_SKILL_JQUERY_MOBILE);
    int nChanged = -1;
    std::string caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        // The new page action asks for its page: the first is kept.
        if (d.GetTemplateID() == CJQueryGoToPageDlg::IDD) {
            qxtest::Click(d, IDOK);
            return;
        }
        auto& events = static_cast<CJQueryButtonEvents&>(d);
        CString text;
        d.GetWindowText(text);
        caption = text.GetString();
        CButtonActionsPage& page = events.m_Sheet.m_ActionsPage;
        EXPECT_EQ(1, events.m_Sheet.GetPageCount());
        const qxtest::OfferedPopup offered = Add(page, kGoToPage);
        EXPECT_EQ((std::vector<bool>{true, true}), offered.enabled);
        EXPECT_EQ(1, m_pButton->GetActionCount());
        Add(page, kGoToUrl);
        EXPECT_EQ(CString("The button can have only a single action."), qxtest::Messages().Last());
        EXPECT_EQ(1, m_pButton->GetActionCount());
        EXPECT_EQ(1u, qxtest::ListEntries(page, CButtonActionsPage::IDC_LIST).size());
        // Esc ends it.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CJQueryButtonEvents dialog(m_pButton);
    dialog.DoModal();
    nChanged = dialog.m_bChanged;
    EXPECT_EQ("Button Actions", caption);
    EXPECT_EQ(1, nChanged);
}

// A file chosen in the button sound dialog becomes a sound of the movie;
// the same file chosen again reuses that sound. The loop count typed goes
// to the button with the sound.
TEST_F(ButtonActionsTest, AChosenSoundFileIsASoundOfTheMovieOnce)
{
    Open();
    const CString path = "/tmp/qx-button-sound/tone.wav";
    // The dialog reads the file it is given.
    qxtest::WriteWavFile(path.GetString());
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        qxtest::Choosers().QueuePath(path);
        CString file;
        CDialog::SetModalDriver([&](CDialog& d) {
            qxtest::Click(d, CBtnSoundDlg::IDC_CHOOSE);
            d.GetDlgItemText(CBtnSoundDlg::IDC_FILE, file);
            d.SetDlgItemText(CBtnSoundDlg::IDC_LOOPS, nRun == 0 ? "4" : "5");
            qxtest::Click(d, IDOK);
        });
        PressPanelRow(kSoundRow);
        ASSERT_EQ(1u, qxtest::Choosers().Count());
        EXPECT_EQ(CString("All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||"),
                  qxtest::Choosers().Choosers()[0].filter);
        qxtest::Choosers().Clear();
        EXPECT_EQ(path, file);
        EXPECT_EQ(1, m_pDoc->GetCurrentMovie()->GetSoundCount());
        CSwfSound* pSound = m_pDoc->GetCurrentMovie()->GetSound(0);
        ASSERT_NE(nullptr, pSound);
        EXPECT_TRUE(pSound->IsKindOf(RUNTIME_CLASS(CWavSound)));
        EXPECT_EQ(pSound, m_pButton->GetUpSound());
        EXPECT_EQ(1, pSound->GetUseCount());
        EXPECT_EQ(nRun == 0 ? 4 : 5, m_pButton->GetUpSoundLoop());
    }
}

// The HTML5 levels offer OGG files and have no loop count.
TEST_F(ButtonActionsTest, TheSoundPanelOfEachKindOfMovie)
{
    struct Case
    {
        int nLevel;
        const char* filter;
        bool bLoopsShown;
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||", true},
        {QX_SKILL_HTML5_KEYFRAMES, "All Formats|*.mp3;*.ogg;*.wav|*.mp3|*.mp3|*.ogg|*.ogg|*.wav|*.wav||", false},
        {QX_SKILL_JQUERY_MOBILE, "All Formats|*.mp3;*.ogg;*.wav|*.mp3|*.mp3|*.ogg|*.ogg|*.wav|*.wav||", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        Open(c.nLevel);
        bool bLoopsShown = !c.bLoopsShown, bLabelShown = !c.bLoopsShown;
        CDialog::SetModalDriver([&](CDialog& d) {
            bLoopsShown = d.GetDlgItem(CBtnSoundDlg::IDC_LOOPS)->IsWindowVisible();
            bLabelShown = d.GetDlgItem(CBtnSoundDlg::IDC_LOOPS_LABEL)->IsWindowVisible();
            qxtest::Click(d, CBtnSoundDlg::IDC_CHOOSE);
        });
        PressPanelRow(kSoundRow);
        EXPECT_EQ(c.bLoopsShown, bLoopsShown);
        EXPECT_EQ(c.bLoopsShown, bLabelShown);
        ASSERT_EQ(1u, qxtest::Choosers().Count());
        EXPECT_EQ(CString(c.filter), qxtest::Choosers().Choosers()[0].filter);
        qxtest::Choosers().Clear();
        m_w.reset();
    }
}

} // namespace
