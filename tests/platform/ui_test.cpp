// The user-interface layer driven headless: a dialog filled, validated and
// read back through its data exchange, command routing and menu updates in
// a frame window, window timers, the clipboard, message boxes and the
// application's main window.
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/FrameWnd.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/UnbuiltModalAnswer.h"
#include "platform/WinApp.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Runs the event loop until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, int msTimeout = 2000)
{
    QElapsedTimer clock;
    clock.start();
    // done() is tested before each round, so a condition that already holds costs no event
    // handling, and once more after the loop, so that one met in the last round still counts. The
    // 2 ms sleep gives timers and other threads time to get on without a busy loop.
    while (!done() && clock.elapsed() < msTimeout) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Widgets of destroyed windows go too (no event loop runs here).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return done();
}

void Pump(int ms)
{
    // The condition never holds, so the whole time is spent. Tests use this to show that something
    // does not happen, such as a tick after KillTimer.
    PumpUntil([] { return false; }, ms);
}

// A key the user presses in a widget.
void PressKey(QWidget* pWidget, int key, const QString& text = QString())
{
    // Sent straight to the widget, the key does not go through the event queue, and its effect is
    // there when the call returns. The text is what an edit field inserts; a key such as
    // Qt::Key_Down needs none.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(pWidget, &release);
}

void Click(CWnd& dialog, int nID)
{
    // SendMessage runs the button's handler before it returns, so a click on IDOK or IDCANCEL has
    // taken effect by the caller's next line. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    CWnd* pButton = dialog.GetDlgItem(nID);
    ASSERT_NE(pButton, nullptr);
    pButton->SendMessage(BM_CLICK);
}

class UiTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Drivers are lambdas that capture the test's locals by reference, and the setting belongs
        // to the class and not to one dialog. It has to be cleared here, or a dialog in a later
        // test would call into variables that no longer exist.
        CDialog::SetModalDriver(nullptr);
        Pump(5); // windows destroyed by the test go now
    }
};

// ---------------------------------------------------------------------------
// A dialog as the program's dialogs are written.

constexpr UINT IDD_SAMPLE = 4000;
constexpr int IDC_NAME = 1001;
constexpr int IDC_BOLD = 1002;
constexpr int IDC_LIST = 1003;
constexpr int IDC_COMBO = 1004;
constexpr int IDC_SIZE = 1005;
// DDX_Radio counts from the first button of a group, so the order of the buttons gives the
// member's value: Left is 0, Centre 1 and Right 2, and in the next group Up is 0 and Down 1.
constexpr int IDC_LEFT = 1010;
constexpr int IDC_CENTRE = 1011;
constexpr int IDC_RIGHT = 1012;
constexpr int IDC_UP = 1020;
constexpr int IDC_DOWN = 1021;

class CSampleDlg : public CDialog
{
public:
    explicit CSampleDlg(CWnd* pParent = nullptr) : CDialog(IDD_SAMPLE, pParent)
    {
        // Handlers are mapped by notification code and control id before any window exists, so the
        // table stays the same however often the object is run.
        MapNotify(LBN_SELCHANGE, IDC_LIST, &CSampleDlg::OnSelChangeList);
        MapNotify(CBN_SELCHANGE, IDC_COMBO, &CSampleDlg::OnSelChangeCombo);
        MapNotify(EN_CHANGE, IDC_NAME, &CSampleDlg::OnChangeName);
        MapCommand(IDC_BOLD, &CSampleDlg::OnBold);
    }

    // These are the values the controls must show on opening. The indexes count from 0, so
    // m_nColour 1 is "Green", m_nSizeName 0 is "Small" and m_nDirection 1 is the Down button.
    CString m_strName = "first";
    int m_bBold = FALSE;
    int m_nColour = 1;
    int m_nSizeName = 0;
    int m_nSize = 12;
    int m_nAlign = 0;
    int m_nDirection = 1;

    // The counters tell the user's changes from the program's: a selection set by code must leave
    // m_nSelChanges and m_nComboChanges at 0, while a key press raises them.
    int m_nSelChanges = 0;
    int m_nComboChanges = 0;
    int m_nNameChanges = 0;
    int m_nBoldClicks = 0;

protected:
    void BuildControls() override
    {
        SetTemplate("Sample", 220, 140);
        AddStatic("&Name", IDC_STATIC, 7, 9, 30, 8);
        AddEdit(IDC_NAME, 40, 7, 170, 14);
        AddButton("Bold", IDC_BOLD, 7, 26, 60, 10, BS_AUTOCHECKBOX);
        AddEdit(IDC_SIZE, 80, 24, 40, 14);
        // A dialog object gets fresh controls on each run, so the lists are filled here, before
        // the data exchange looks up the index or string to select.
        CListBox* pList = AddListBox(IDC_LIST, 7, 42, 80, 50);
        pList->AddString("Red");
        pList->AddString("Green");
        pList->AddString("Blue");
        CComboBox* pCombo = AddComboBox(IDC_COMBO, 100, 42, 110, 60);
        pCombo->AddString("Small");
        pCombo->AddString("Medium");
        pCombo->AddString("Large");
        // WS_GROUP opens a radio group that lasts until the next control with WS_GROUP: Left,
        // Centre and Right form one, Up and Down the next, and the flag on OK ends that one.
        // Without it on Up, a click there would uncheck the alignment too, and the buttons would
        // count as one group of five.
        AddButton("Left", IDC_LEFT, 100, 62, 35, 10, BS_AUTORADIOBUTTON | WS_GROUP);
        AddButton("Centre", IDC_CENTRE, 137, 62, 35, 10, BS_AUTORADIOBUTTON);
        AddButton("Right", IDC_RIGHT, 174, 62, 35, 10, BS_AUTORADIOBUTTON);
        AddButton("Up", IDC_UP, 100, 76, 35, 10, BS_AUTORADIOBUTTON | WS_GROUP);
        AddButton("Down", IDC_DOWN, 137, 76, 35, 10, BS_AUTORADIOBUTTON);
        AddButton("OK", IDOK, 105, 118, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP);
        AddButton("Cancel", IDCANCEL, 160, 118, 50, 14);
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        // The same calls serve both directions: members to controls when the dialog opens,
        // controls to members on OK. Each DDV call stands right after the DDX call of its field,
        // because it checks the member just taken and its failure concerns the control exchanged
        // last. A failure ends the exchange, so a name of 11 characters is reported before the
        // size is looked at.
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 10);
        DDX_Check(pDX, IDC_BOLD, m_bBold);
        DDX_LBIndex(pDX, IDC_LIST, m_nColour);
        DDX_CBIndex(pDX, IDC_COMBO, m_nSizeName);
        DDX_Text(pDX, IDC_SIZE, m_nSize);
        DDV_MinMaxInt(pDX, m_nSize, 6, 100);
        DDX_Radio(pDX, IDC_LEFT, m_nAlign);
        DDX_Radio(pDX, IDC_UP, m_nDirection);
    }

private:
    void OnSelChangeList() { ++m_nSelChanges; }
    void OnSelChangeCombo() { ++m_nComboChanges; }
    void OnChangeName() { ++m_nNameChanges; }
    void OnBold() { ++m_nBoldClicks; }
};

CListBox* ListOf(CWnd& dialog, int nID)
{
    // The id must name a list box of the dialog: DYNAMIC_DOWNCAST gives null for an object of
    // another class, and the callers use the result directly.
    return DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(nID));
}

CComboBox* ComboOf(CWnd& dialog, int nID)
{
    return DYNAMIC_DOWNCAST(CComboBox, dialog.GetDlgItem(nID));
}

TEST_F(UiTest, DialogLoadsMembersAndOkTakesTheControlsBack)
{
    CSampleDlg dlg;
    bool bDriven = false;
    // The driver stands in for the user. DoModal calls it while the window is open, and a click on
    // OK or Cancel inside it decides what DoModal answers.
    CDialog::SetModalDriver([&](CDialog& d) {
        bDriven = true;
        EXPECT_EQ(&d, &dlg);
        EXPECT_TRUE(d.IsWindowVisible());
        CString text;
        d.GetDlgItemText(IDC_NAME, text);
        EXPECT_EQ(text, "first");
        EXPECT_EQ(d.GetDlgItemInt(IDC_SIZE), 12u);
        EXPECT_EQ(ListOf(d, IDC_LIST)->GetCurSel(), 1);
        EXPECT_EQ(ComboOf(d, IDC_COMBO)->GetCurSel(), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LEFT), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DOWN), BST_CHECKED);

        d.SetDlgItemText(IDC_NAME, "second");
        Click(d, IDC_BOLD);   // an auto check box checks itself
        Click(d, IDC_RIGHT);  // and an auto radio button unchecks its group
        Click(d, IDC_UP);     // in its own group only
        ListOf(d, IDC_LIST)->SetCurSel(2);
        ComboOf(d, IDC_COMBO)->SetCurSel(2);
        // Text, selections and number are changed in the controls only; the members still hold the
        // old values until the click on OK runs the exchange.
        d.SetDlgItemInt(IDC_SIZE, 48);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LEFT), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_RIGHT), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DOWN), BST_UNCHECKED);
        Click(d, IDOK);
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bDriven);
    EXPECT_EQ(dlg.m_strName, "second");
    EXPECT_EQ(dlg.m_bBold, TRUE);
    EXPECT_EQ(dlg.m_nColour, 2);
    EXPECT_EQ(dlg.m_nSizeName, 2);
    EXPECT_EQ(dlg.m_nSize, 48);
    // Right is the third button of its group and Up the first of the other, so the members come
    // back as 2 and 0.
    EXPECT_EQ(dlg.m_nAlign, 2);
    EXPECT_EQ(dlg.m_nDirection, 0);
    EXPECT_EQ(dlg.m_nBoldClicks, 1);
    // Selections made by the program notify nobody.
    EXPECT_EQ(dlg.m_nSelChanges, 0);
    EXPECT_EQ(dlg.m_nComboChanges, 0);
    // The window is gone once DoModal returns, while the object lives on with its members for the
    // caller to read.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

TEST_F(UiTest, CancelAndUnendedDriversLeaveTheMembers)
{
    // In the second round the driver returns without ending the dialog. DoModal then answers
    // IDCANCEL as well instead of waiting, and no member takes the changed text, number or
    // selection.
    for (bool bPressCancel : {true, false}) {
        CSampleDlg dlg;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(IDC_NAME, "changed");
            d.SetDlgItemInt(IDC_SIZE, 50);
            ListOf(d, IDC_LIST)->SetCurSel(0);
            if (bPressCancel)
                Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_strName, "first");
        EXPECT_EQ(dlg.m_nSize, 12);
        EXPECT_EQ(dlg.m_nColour, 1);
    }
}

// An unbuilt answer comes back without a window or a driver; cleared, the
// driver runs again.
TEST_F(UiTest, AnUnbuiltAnswerSkipsTheWindowAndTheDriver)
{
    int nDriven = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++nDriven;
        Click(d, IDOK);
    });
    for (int nAnswer : {IDCANCEL, IDOK}) {
        CSampleDlg dlg;
        // QxSetUnbuiltModalAnswer returns the answer it replaces, with 0 for none. The answer
        // outlasts DoModal: the next call still gets nAnswer back, so it must be set to 0 before a
        // dialog can open again.
        EXPECT_EQ(QxSetUnbuiltModalAnswer(nAnswer), 0);
        EXPECT_EQ(dlg.DoModal(), nAnswer);
        EXPECT_EQ(QxSetUnbuiltModalAnswer(0), nAnswer);
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
        EXPECT_EQ(nDriven, 0);
    }
    CSampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nDriven, 1);
}

TEST_F(UiTest, InvalidFieldsKeepTheDialogOpenWithTheFrameworkMessage)
{
    struct Case
    {
        int nID;
        const char* text;
        const char* message;
    };
    // A text that is no whole number is refused before any range is looked at, so "abc", an empty
    // field and "12x" share one message, while 200 and 5 get the one that names the limits.
    // "abcdefghijk" has 11 characters, one more than allowed.
    const Case cases[] = {
        {IDC_SIZE, "abc", "Enter an integer."},
        {IDC_SIZE, "", "Enter an integer."},
        {IDC_SIZE, "12x", "Enter an integer."},
        {IDC_SIZE, "200", "Enter an integer between 6 and 100."},
        {IDC_SIZE, "5", "Enter an integer between 6 and 100."},
        {IDC_NAME, "abcdefghijk", "Enter no more than 10 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log outlives a round of the loop, so it is emptied for the count of exactly 1 below
        // to hold.
        qxtest::Messages().Clear();
        CSampleDlg dlg;
        bool bOpenAfterOk = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(c.nID, c.text);
            Click(d, IDOK);
            bOpenAfterOk = d.IsWindowVisible() != FALSE;
            // OK was refused, so Cancel has to end the dialog. It checks nothing: the bad text is
            // still in the field, yet the number of messages stays at 1.
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(bOpenAfterOk);
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_EQ(qxtest::Messages().Last(), c.message);
        // For "200" the text is a valid integer and only the range check refuses it, yet the
        // member must still hold 12 afterwards.
        EXPECT_EQ(dlg.m_nSize, 12);
    }
}

TEST_F(UiTest, UserActionsReachTheDialogsCommandTable)
{
    CSampleDlg dlg;
    CDialog::SetModalDriver([&](CDialog& d) {
        // The keys go to the Qt widgets beneath the controls, since the test is about changes the
        // user makes; the controls' own calls, such as SetCurSel, would not notify.
        auto* pList = qobject_cast<QListWidget*>(d.GetDlgItem(IDC_LIST)->GetWidget());
        auto* pCombo = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_COMBO)->GetWidget());
        ASSERT_TRUE(pList && pCombo);
        // Loading the members into the controls may itself raise EN_CHANGE, so the test counts
        // from here and not from 0. Unlike a selection made by code, SetDlgItemText does notify,
        // which gives the one change expected below.
        int nNameChangesBefore = dlg.m_nNameChanges;
        // The Down key moves the list from entry 1 to 2 and the combo box from 0 to 1; OK then
        // brings these indexes into m_nColour and m_nSizeName.
        PressKey(pList, Qt::Key_Down);
        PressKey(pCombo, Qt::Key_Down);
        d.SetDlgItemText(IDC_NAME, "typed");
        EXPECT_EQ(dlg.m_nSelChanges, 1);
        EXPECT_EQ(dlg.m_nComboChanges, 1);
        EXPECT_EQ(dlg.m_nNameChanges, nNameChangesBefore + 1);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nColour, 2);
    EXPECT_EQ(dlg.m_nSizeName, 1);
    EXPECT_EQ(dlg.m_strName, "typed");
}

// Numbers with decimals and chosen strings, as the point and zoom dialogs use them.
class CPointDlg : public CDialog
{
public:
    CPointDlg() : CDialog(4002) {}
    float m_fX = 12.5f;
    CString m_strZoom = "300";
    CString m_strUnit = "Inches";

protected:
    void BuildControls() override
    {
        SetTemplate("Point", 150, 80);
        AddEdit(IDC_SIZE, 7, 7, 60, 14);
        // CBS_DROPDOWN gives the box an edit field, so a text that is not in its list, such as
        // "250", can be entered and taken back. With "3000" ahead of "300", a search by prefix
        // would choose entry 0 for the start value.
        CComboBox* pZoom = AddComboBox(IDC_COMBO, 7, 25, 60, 60, CBS_DROPDOWN);
        for (const char* zoom : {"3000", "300", "400"})
            pZoom->AddString(zoom);
        CListBox* pUnits = AddListBox(IDC_LIST, 80, 7, 60, 40);
        for (const char* unit : {"Pixels", "Inches", "Inch fractions"})
            pUnits->AddString(unit);
        AddButton("OK", IDOK, 7, 60, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 60, 60, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The range check needs the number already taken from the control, so it follows DDX_Text.
        // The two string exchanges come last and are not reached when the number is refused.
        DDX_Text(pDX, IDC_SIZE, m_fX);
        DDV_MinMaxFloat(pDX, m_fX, -500, 1200);
        DDX_CBString(pDX, IDC_COMBO, m_strZoom);
        DDX_LBString(pDX, IDC_LIST, m_strUnit);
    }
};

TEST_F(UiTest, DecimalNumbersAndChosenStringsExchange)
{
    struct Case
    {
        const char* typed;
        const char* message; // null when accepted
        float value;
    };
    // Blanks around the number are allowed and so is an exponent: "1e3" is 1000, inside the range
    // of -500 to 1200. "1,5" is refused because the decimal sign is a point. A refused entry
    // leaves the member at 12.5, even "1200.5", which is a proper number just 0.5 too large.
    const Case cases[] = {
        {" -7.25 ", nullptr, -7.25f},
        {"1e3", nullptr, 1000.0f},
        {"1200.5", "Enter a number between -500 and 1200.", 12.5f},
        {"1,5", "Enter a number.", 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        qxtest::Messages().Clear();
        CPointDlg dlg;
        CDialog::SetModalDriver([&](CDialog& d) {
            CString text;
            d.GetDlgItemText(IDC_SIZE, text);
            EXPECT_EQ(text, "12.5");
            // The exact entry is chosen, not the first that starts alike.
            EXPECT_EQ(ComboOf(d, IDC_COMBO)->GetCurSel(), 1);
            EXPECT_EQ(ListOf(d, IDC_LIST)->GetCurSel(), 1);
            d.SetDlgItemText(IDC_SIZE, c.typed);
            d.SetDlgItemText(IDC_COMBO, "250");
            ListOf(d, IDC_LIST)->SetCurSel(2);
            Click(d, IDOK);
            // After a refusal the dialog is still open and needs Cancel to end; after an accepted
            // OK it has already ended and gets no further click.
            if (c.message)
                Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.message ? IDCANCEL : IDOK);
        EXPECT_FLOAT_EQ(dlg.m_fX, c.value);
        // The zoom and the unit are changed in the controls in each round, but their members
        // follow only when the number is accepted too.
        EXPECT_EQ(dlg.m_strZoom, c.message ? "300" : "250");
        EXPECT_EQ(dlg.m_strUnit, c.message ? "Inches" : "Inch fractions");
        EXPECT_EQ(qxtest::Messages().Last(), c.message ? c.message : "");
    }
}

// A modeless dialog stays until the program destroys it; its close box
// and OK only hide it.
class CToolDlg : public CDialog
{
public:
    // The handler may capture this because the entry is kept for this one object; a table shared
    // between objects has to be given the object instead.
    CToolDlg() { MapCommand(IDC_BOLD, [this] { ++m_nClicks; }); }
    int m_nClicks = 0;
    int m_nCancels = 0;

    void OnCancel() override
    {
        ++m_nCancels;
        // The base class does the hiding. The count shows that the close box comes through
        // OnCancel, so a derived class can act on it.
        CDialog::OnCancel();
    }

protected:
    void BuildControls() override
    {
        // With WS_VISIBLE the window shows as soon as Create has built it; a modeless dialog has
        // no DoModal to show it.
        SetTemplate("Tools", 100, 40, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        AddButton("Bold", IDC_BOLD, 7, 7, 50, 14);
    }
};

TEST_F(UiTest, ModelessDialogsHideOnCloseAndLiveOn)
{
    CToolDlg dlg;
    ASSERT_TRUE(dlg.Create(4003));
    EXPECT_TRUE(dlg.IsWindowVisible());
    Click(dlg, IDC_BOLD);
    EXPECT_EQ(dlg.m_nClicks, 1);
    dlg.GetWidget()->close(); // the close box
    EXPECT_EQ(dlg.m_nCancels, 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Hiding keeps the window and its controls, so the handle is still there and ShowWindow can
    // bring the dialog back. DestroyWindow is what ends it.
    EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// A member control bound with DDX_Control follows the dialog through two runs.
class CBoundDlg : public CDialog
{
public:
    CBoundDlg() : CDialog(4001) {}
    // The object lives as long as the dialog object, but it has a window only while the dialog is
    // open: DDX_Control binds it at each opening, and its handle is null again after DoModal.
    CListBox m_list;
    int m_nDestroyed = 0;

protected:
    void BuildControls() override
    {
        AddListBox(IDC_LIST, 7, 7, 80, 60, LBS_NOTIFY | LBS_SORT | WS_BORDER);
        AddButton("OK", IDOK, 7, 70, 50, 14, BS_DEFPUSHBUTTON);
    }
    // The list box made by AddListBox gives its window over to m_list, so GetDlgItem answers the
    // member's own address from then on. That is why the id here must be the one used in
    // BuildControls.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_list); }
    void OnDestroy() override
    {
        ++m_nDestroyed;
        // Children still exist while the dialog is being destroyed.
        EXPECT_NE(m_list.GetSafeHwnd(), nullptr);
    }
};

TEST_F(UiTest, BoundMemberControlsAreReboundOnEveryRun)
{
    CBoundDlg dlg;
    for (int run = 1; run <= 2; ++run) {
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_NE(dlg.m_list.GetSafeHwnd(), nullptr);
            EXPECT_EQ(d.GetDlgItem(IDC_LIST), &dlg.m_list);
            EXPECT_EQ(dlg.m_list.GetCount(), 0); // a fresh window each run
            // LBS_SORT decides the place and not the order of the calls, so "Apple", added second,
            // is entry 0.
            dlg.m_list.AddString("pear");
            dlg.m_list.AddString("Apple");
            dlg.m_list.AddString("banana");
            CString first;
            dlg.m_list.GetText(0, first);
            EXPECT_EQ(first, "Apple");
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_list.GetSafeHwnd(), nullptr);
        // OnDestroy runs once in each run, so the count equals the run number: 1, then 2.
        EXPECT_EQ(dlg.m_nDestroyed, run);
    }
}

// ---------------------------------------------------------------------------
// Controls

class ControlsTest : public UiTest
{
protected:
    void SetUp() override
    {
        // A child control needs a parent window before its own can be made. The controls are
        // locals of the tests and m_host is a member of the fixture, so their objects go before
        // the host does.
        ASSERT_TRUE(m_host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    }
    CWnd m_host;
};

TEST_F(ControlsTest, ListBoxFindsSortsSelectsAndKeepsData)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_host, 10));
    for (const char* item : {"Beta", "alpha", "Alphabet", "gamma"})
        list.AddString(item);
    // InsertString puts the entry where it is told and moves the later ones down, so the order is
    // now Beta, inserted, alpha, Alphabet, gamma. Position 9 lies past the end and adds nothing.
    EXPECT_EQ(list.InsertString(1, "inserted"), 1);
    EXPECT_EQ(list.InsertString(9, "too far"), LB_ERR);
    EXPECT_EQ(list.GetCount(), 5);

    // Prefix search without case, after nStartAfter, wrapping round.
    EXPECT_EQ(list.FindString(-1, "ALPHA"), 2);
    EXPECT_EQ(list.FindString(2, "alpha"), 3);
    // The search starts behind entry 3, finds no match in gamma, and goes on from the top past
    // Beta and inserted to alpha at 2.
    EXPECT_EQ(list.FindString(3, "alpha"), 2);
    EXPECT_EQ(list.FindStringExact(-1, "alphabet"), 3);
    EXPECT_EQ(list.FindStringExact(-1, "alph"), LB_ERR);

    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SelectString(-1, "gam"), 4);
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_EQ(list.SelectString(-1, "zzz"), LB_ERR);
    // A search that finds nothing leaves the earlier selection as it was.
    EXPECT_EQ(list.GetCurSel(), 4);

    EXPECT_EQ(list.SetItemData(2, 77), LB_OKAY);
    EXPECT_EQ(list.GetItemData(2), 77u);
    // The failure value comes back in the type of the data itself, so an entry that stores -1
    // reads the same as an index out of range.
    EXPECT_EQ(list.GetItemData(9), static_cast<DWORD_PTR>(LB_ERR));
    int value = 5;
    list.SetItemDataPtr(3, &value);
    EXPECT_EQ(list.GetItemDataPtr(3), &value);

    // Deleting the selected entry leaves no selection.
    EXPECT_EQ(list.DeleteString(4), 4);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(7), LB_ERR);
    EXPECT_EQ(list.GetSelCount(), LB_ERR); // single selection

    CString text;
    // GetText returns the length without the terminator, 8 for "inserted". The form for a plain
    // buffer is passed no size, so the buffer needs room for the text and its closing zero.
    EXPECT_EQ(list.GetText(1, text), 8);
    EXPECT_EQ(text, "inserted");
    char buffer[16];
    EXPECT_EQ(list.GetText(0, buffer), 4);
    EXPECT_STREQ(buffer, "Beta");
}

TEST_F(ControlsTest, SortedAndMultipleSelectionListBoxes)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_SORT | LBS_MULTIPLESEL, CRect(0, 0, 100, 100), &m_host, 11));
    for (const char* item : {"pear", "Apple", "banana", "apple"})
        list.AddString(item);
    const char* const sorted[] = {"Apple", "apple", "banana", "pear"};
    ASSERT_EQ(list.GetCount(), 4);
    CString text;
    for (int i = 0; i < 4; ++i) {
        list.GetText(i, text);
        EXPECT_EQ(text, sorted[i]);
    }
    // With LBS_MULTIPLESEL there is no single current entry: SetCurSel is refused and SetSel marks
    // entries one at a time. In a single-selection list it is GetSelCount that answers LB_ERR.
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);
    EXPECT_EQ(list.SetSel(1), LB_OKAY);
    EXPECT_EQ(list.SetSel(3), LB_OKAY);
    EXPECT_EQ(list.GetSelCount(), 2);
    int selected[4] = {};
    // The 4 is the room in the array. The result says how many indexes were written, in the order
    // of the list, and only that many may be read.
    ASSERT_EQ(list.GetSelItems(4, selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    EXPECT_GT(list.GetSel(3), 0);
    // The index -1 stands for the whole list, so one call clears both marks.
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
}

TEST_F(ControlsTest, ComboBoxesStartUnselectedAndKeepTheirEditText)
{
    CComboBox dropList;
    ASSERT_TRUE(dropList.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &m_host, 12));
    EXPECT_EQ(dropList.AddString("one"), 0);
    EXPECT_EQ(dropList.AddString("two"), 1);
    // A plain QComboBox makes the first entry it is given its current one. This control must not:
    // it has no selection and no text until the program or the user chooses.
    EXPECT_EQ(dropList.GetCurSel(), CB_ERR);
    CString text;
    dropList.GetWindowText(text);
    EXPECT_EQ(text, "");
    // "TW" finds "two" by its beginning and without regard to case, and the entry found becomes
    // both the selection and the window text.
    EXPECT_EQ(dropList.SelectString(-1, "TW"), 1);
    dropList.GetWindowText(text);
    EXPECT_EQ(text, "two");
    EXPECT_EQ(dropList.GetLBText(0, text), 3);
    EXPECT_EQ(text, "one");
    EXPECT_EQ(dropList.GetLBText(5, text), CB_ERR);
    // The result is the number of entries left, here 1. The entry removed was the chosen one, so
    // the selection goes with it.
    EXPECT_EQ(dropList.DeleteString(1), 1);
    EXPECT_EQ(dropList.GetCurSel(), CB_ERR);

    CComboBox editable;
    ASSERT_TRUE(editable.Create(WS_CHILD | CBS_DROPDOWN | CBS_SORT, CRect(0, 0, 100, 100), &m_host, 13));
    editable.SetWindowText("typed");
    editable.AddString("zebra");
    editable.AddString("Ant");
    // Filling the list does not touch the edit field: "typed" stays and no entry is selected. Only
    // SetCurSel writes over it, and as "Ant" sorts to 0, entry 1 is "zebra".
    EXPECT_EQ(editable.GetCurSel(), CB_ERR);
    editable.GetWindowText(text);
    EXPECT_EQ(text, "typed");
    EXPECT_EQ(editable.FindStringExact(-1, "ANT"), 0);
    EXPECT_EQ(editable.SetCurSel(1), 1);
    editable.GetWindowText(text);
    EXPECT_EQ(text, "zebra");
}

TEST_F(ControlsTest, EditPositionsAreBytesAndLinesEndWithCrLf)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 100, 20), &m_host, 14));
    edit.SetWindowText("h\xC3\xA9llo"); // "héllo": é takes bytes 1 and 2
    // Positions are byte offsets with the end excluded: 1 to 3 covers the two bytes of the
    // accented letter. Qt counts that letter as one, so the control has to convert both ways.
    // Replacing it by a plain "e" leaves 5 bytes from 6.
    edit.SetSel(1, 3);
    int nStart = 0, nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 3);
    edit.ReplaceSel("e");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(edit.GetWindowTextLength(), 5);

    CEdit lines;
    ASSERT_TRUE(lines.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 60), &m_host, 15));
    lines.SetWindowText("one\r\ntwo");
    lines.GetWindowText(text);
    EXPECT_EQ(text, "one\r\ntwo");
    // The line end counts as two bytes: "one" fills 0 to 2, the CR is 3 and the LF 4, so 5 to 8 is
    // exactly "two". Counted with a single character for the line end, the selection would start
    // one too late.
    lines.SetSel(5, 8); // after the line end
    lines.ReplaceSel("2");
    lines.GetWindowText(text);
    EXPECT_EQ(text, "one\r\n2");
}

TEST_F(ControlsTest, TextLimitsStopTheUserNotTheProgram)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_NUMBER, CRect(0, 0, 100, 20), &m_host, 17));
    edit.LimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    // LimitText and ES_NUMBER restrict typing only: the five characters set by the program stay
    // whole despite the limit of 3.
    edit.SetWindowText("12345");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "12345");
    edit.SetWindowText("12");
    // Typed characters go in at the caret, so it is put at the end first. Of the three keys the x
    // is dropped because of ES_NUMBER, the 3 makes "123" and reaches the limit, and the 4 is
    // dropped for its length.
    edit.SetSel(2, 2);
    PressKey(edit.GetWidget(), Qt::Key_X, "x"); // not a digit
    PressKey(edit.GetWidget(), Qt::Key_3, "3");
    PressKey(edit.GetWidget(), Qt::Key_4, "4"); // beyond the limit
    edit.GetWindowText(text);
    EXPECT_EQ(text, "123");

    CEdit lines;
    ASSERT_TRUE(lines.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 60), &m_host, 18));
    lines.LimitText(4);
    lines.SetWindowText("abcdefg");
    lines.GetWindowText(text);
    EXPECT_EQ(text, "abcdefg");
    // The multi-line edit keeps the same rule: from "abc" the d brings the text to its limit of 4,
    // and the e would be a fifth character.
    lines.SetWindowText("abc");
    lines.SetSel(3, 3);
    PressKey(lines.GetWidget(), Qt::Key_D, "d");
    PressKey(lines.GetWidget(), Qt::Key_E, "e");
    lines.GetWindowText(text);
    EXPECT_EQ(text, "abcd");
}

// A push button given a picture shows the picture alone; its window text is
// still the text it was made with, and setting it changes no face. Without a
// picture (a strip too narrow for the cell) the text stays on the button.
TEST_F(ControlsTest, APictureButtonKeepsItsTextOffItsFace)
{
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(32, 16));
    CButton picture;
    CButton words;
    ASSERT_TRUE(picture.Create("help", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 24, 22), &m_host, 20));
    ASSERT_TRUE(words.Create("view", WS_CHILD | BS_PUSHBUTTON, CRect(30, 0, 54, 22), &m_host, 21));
    // At 16 a cell, a strip 32 wide holds cells 0 and 1. Cell 2 would run from 32 to 48, past the
    // edge, so the second call is refused and that button keeps its words.
    EXPECT_TRUE(picture.SetImage(&strip, 1, 16));
    EXPECT_FALSE(words.SetImage(&strip, 2, 16));

    // The widget's own text is what the button draws, while GetWindowText reads what the control
    // keeps. The two differ once a picture is shown, so the test asks both.
    const auto face = [](CButton& b) { return qobject_cast<QAbstractButton*>(b.GetWidget())->text(); };
    EXPECT_TRUE(face(picture).isEmpty());
    EXPECT_EQ(face(words), QString("view"));
    CString text;
    picture.GetWindowText(text);
    EXPECT_EQ(text, "help");
    picture.SetWindowText("help me");
    picture.GetWindowText(text);
    EXPECT_EQ(text, "help me");
    EXPECT_TRUE(face(picture).isEmpty());
}

// Push buttons added with the caption "help" show the program's help
// picture and tip once the program has given one; other buttons, and help
// buttons added after the picture's strip is forgotten, keep their text.
class CHelpButtonsDlg : public CDialog
{
protected:
    void BuildControls() override
    {
        SetTemplate("Help buttons", 120, 40, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        // Caption and kind both count: 31 and 32 are push buttons captioned "help", 33 has the
        // caption but is a check box, and 34 is a push button with another caption.
        AddButton("help", 31, 7, 7, 16, 14);
        AddButton("help", 32, 27, 7, 16, 14, BS_DEFPUSHBUTTON);
        AddButton("help", 33, 47, 7, 30, 10, BS_AUTOCHECKBOX);
        AddButton("Help me", 34, 80, 7, 35, 14);
    }
};

TEST_F(ControlsTest, HelpCaptionedButtonsShowTheHelpPicture)
{
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(64, 16));
    const auto face = [](CDialog& d, UINT nID) {
        return qobject_cast<QAbstractButton*>(d.GetDlgItem(nID)->GetWidget())->text().toStdString();
    };
    // The picture is set for the class and is looked up when a dialog adds its buttons, so it has
    // to be given before Create. Cell 2 covers 32 to 48 of the strip's 64.
    CDialog::SetHelpPicture(&strip, 2, 16);
    {
        CHelpButtonsDlg dlg;
        ASSERT_TRUE(dlg.Create(4004));
        EXPECT_EQ(face(dlg, 31), "");
        EXPECT_EQ(face(dlg, 32), "");
        EXPECT_EQ(face(dlg, 33), "help");
        EXPECT_EQ(face(dlg, 34), "Help me");
        EXPECT_EQ(std::string(static_cast<CButton*>(dlg.GetDlgItem(31))->GetTip()), "Help");
        CString text;
        dlg.GetDlgItem(31)->GetWindowText(text);
        // The face is empty, but the caption stays the window text, so code that reads it still
        // gets "help".
        EXPECT_EQ(std::string(text), "help");
        dlg.DestroyWindow();
    }
    // The strip is a local of this test, so the class must be told to drop it before the test
    // ends. A dialog built afterwards falls back to the caption.
    CDialog::ForgetHelpPicture(&strip);
    CHelpButtonsDlg after;
    ASSERT_TRUE(after.Create(4004));
    EXPECT_EQ(face(after, 31), "help");
    after.DestroyWindow();
}

TEST_F(ControlsTest, DialogItemNumbers)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 100, 20), &m_host, 16));
    struct Case
    {
        const char* text;
        BOOL bSigned;
        BOOL bTranslated;
        UINT value;
    };
    // Apart from blanks around it, the whole text must be a number. The range follows bSigned:
    // 2147483648 is one more than the largest signed value and fails, 4294967295 is the largest
    // UINT and passes, and -7 comes back as 4294967289.
    const Case cases[] = {
        {" 42 ", TRUE, TRUE, 42},
        {"-7", TRUE, TRUE, static_cast<UINT>(-7)},
        {"-7", FALSE, FALSE, 0},
        {"12abc", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"2147483648", TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_host.SetDlgItemText(16, c.text);
        // The start value is neither TRUE nor FALSE, so a call that does not write the flag is
        // noticed. The flag matters because 0 is also the result for a text that is refused.
        BOOL bTranslated = -1;
        EXPECT_EQ(m_host.GetDlgItemInt(16, &bTranslated, c.bSigned), c.value);
        EXPECT_EQ(bTranslated, c.bTranslated);
    }
}

// ---------------------------------------------------------------------------
// Command routing and menus

constexpr UINT ID_EDIT_COPY = 200;
// ID_NO_HANDLER stands in the menu but no class here maps it, and only CTestApp maps ID_APP_ONLY.
// The tool ids are mapped as a range, so whatever id lies between the two would reach OnTool as
// well.
constexpr UINT ID_FORMAT_BOLD = 201;
constexpr UINT ID_NO_HANDLER = 202;
constexpr UINT ID_TOOL_FIRST = 210;
constexpr UINT ID_TOOL_LAST = 211;
constexpr UINT ID_APP_ONLY = 300;

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("QuillaxonUiTest") { MapCommand(ID_APP_ONLY, &CTestApp::OnAppOnly); }
    int m_nAppCommands = 0;
    std::function<BOOL(CTestApp&)> m_init;
    // Without m_init the start succeeds at once; a test that needs a main window supplies its own
    // function.
    BOOL InitInstance() override { return m_init ? m_init(*this) : TRUE; }

private:
    void OnAppOnly() { ++m_nAppCommands; }
};

class CTestFrame : public CFrameWnd
{
public:
    CTestFrame()
    {
        MapCommand(ID_EDIT_COPY, &CTestFrame::OnEditCopy);
        MapUpdate(ID_EDIT_COPY, &CTestFrame::OnUpdateEditCopy);
        MapCommand(ID_FORMAT_BOLD, &CTestFrame::OnFormatBold);
        MapUpdate(ID_FORMAT_BOLD, &CTestFrame::OnUpdateFormatBold);
        // One handler serves the whole range and is given the id to tell the entries apart. Only
        // the first id has an update handler; the second is enabled simply because a command
        // handler exists for it.
        MapCommandRange(ID_TOOL_FIRST, ID_TOOL_LAST, &CTestFrame::OnTool);
        MapUpdate(ID_TOOL_FIRST, &CTestFrame::OnUpdateToolOne);
    }
    BOOL m_bCanCopy = TRUE;
    BOOL m_bBold = FALSE;
    int m_nCopies = 0;
    UINT m_nLastTool = 0;
    BOOL m_bToolOneEnabled = TRUE;
    CString m_strToolOne = "Tool 1";

private:
    void OnEditCopy() { ++m_nCopies; }
    void OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanCopy); }
    void OnFormatBold() { m_bBold = !m_bBold; }
    void OnUpdateFormatBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bBold); }
    void OnTool(UINT nID) { m_nLastTool = nID; }
    void OnUpdateToolOne(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(m_bToolOneEnabled);
        // The text is set after the state, and setting it must not bring a disabled entry back to
        // enabled.
        pCmdUI->SetText(m_strToolOne);
    }
};

// Builds File / Edit with the test commands; answers the Edit popup.
HMENU BuildMenu(CMenu& bar)
{
    bar.CreateMenu();
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_NO_HANDLER, "&Orphan");
    // Detach leaves the wrapper empty, so it has nothing to destroy when this function returns,
    // and the bar owns the popup.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
    CMenu edit;
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C");
    edit.AppendMenu(MF_STRING, ID_FORMAT_BOLD, "&Bold");
    edit.AppendMenu(MF_SEPARATOR);
    edit.AppendMenu(MF_STRING, ID_TOOL_FIRST, "Tool 1");
    edit.AppendMenu(MF_STRING, ID_TOOL_LAST, "Tool 2");
    HMENU hEdit = edit.m_hMenu;
    // The popup now belongs to the bar; the wrapper going does not destroy it.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
    return hEdit;
}

QAction* ActionOf(HMENU hMenu, UINT nID)
{
    // The command id is kept in the action's data. An action without data reads as 0, so 0 is not
    // an id to look for.
    for (QAction* pAction : hMenu->actions())
        if (pAction->data().toUInt() == nID)
            return pAction;
    return nullptr;
}

// Shows the popup as the user opening it would, then closes it.
void OpenPopup(HMENU hMenu)
{
    // popup emits aboutToShow and returns at once, where exec would wait for the user. The update
    // handlers run during the opening, so the states the tests read are those of the last opening.
    hMenu->popup(QPoint(0, 0));
    hMenu->hide();
}

TEST_F(UiTest, MenuEntriesFollowUpdateHandlersAndRunCommands)
{
    CTestApp app;
    // The frame is made with new because it deletes itself once its window is destroyed; it must
    // not be a local, nor be deleted by the test.
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    CMenu bar;
    HMENU hEdit = BuildMenu(bar);
    ASSERT_TRUE(pFrame->SetMenu(&bar));
    EXPECT_EQ(pFrame->GetMenu(), &bar);
    EXPECT_EQ(bar.GetMenuItemCount(), 2);
    // The menu bar shows the menu's entries, also those added later.
    bar.AppendMenu(MF_STRING, ID_APP_ONLY, "&Help");
    auto* pWindow = pFrame->GetWidget();
    QList<QMenuBar*> bars = pWindow->findChildren<QMenuBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->actions().size(), 3);

    // These values reach the menu only when a popup opens: the update handlers then turn them into
    // the grey of Copy and the check mark of Bold.
    pFrame->m_bCanCopy = FALSE;
    pFrame->m_bBold = TRUE;
    OpenPopup(hEdit);
    EXPECT_EQ(bar.GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(bar.GetMenuState(ID_FORMAT_BOLD, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(bar.GetMenuState(ID_TOOL_FIRST, MF_BYCOMMAND) & MF_GRAYED, 0u);
    OpenPopup(bar.GetSubMenu(0)->m_hMenu);
    // No handler anywhere: disabled.
    EXPECT_EQ(bar.GetMenuState(ID_NO_HANDLER, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    // A new text keeps the entry's state.
    pFrame->m_bToolOneEnabled = FALSE;
    pFrame->m_strToolOne = "Tool 1 (busy)";
    OpenPopup(hEdit);
    CString text;
    bar.GetMenuString(ID_TOOL_FIRST, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Tool 1 (busy)");
    EXPECT_EQ(bar.GetMenuState(ID_TOOL_FIRST, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    // A disabled command does not run, even when sent or posted.
    pFrame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(pFrame->m_nCopies, 0);
    pFrame->m_bCanCopy = TRUE;
    // Opening the popup again runs the update handler with the new value, so Copy is enabled
    // before it is triggered.
    OpenPopup(hEdit);
    ActionOf(hEdit, ID_EDIT_COPY)->trigger();
    EXPECT_EQ(pFrame->m_nCopies, 1);
    ActionOf(hEdit, ID_FORMAT_BOLD)->trigger();
    // m_bBold was set to TRUE above and the handler flips it, so FALSE shows that it ran exactly
    // once.
    EXPECT_FALSE(pFrame->m_bBold);
    ActionOf(hEdit, ID_TOOL_LAST)->trigger();
    EXPECT_EQ(pFrame->m_nLastTool, ID_TOOL_LAST);

    ASSERT_TRUE(pFrame->PostMessage(WM_COMMAND, ID_EDIT_COPY));
    // PostMessage only queues the command: the count is still 1 here and becomes 2 when the event
    // loop runs.
    EXPECT_EQ(pFrame->m_nCopies, 1);
    EXPECT_TRUE(PumpUntil([&] { return pFrame->m_nCopies == 2; }));

    // The application is the last target of the frame's routing.
    pFrame->SendMessage(WM_COMMAND, ID_APP_ONLY);
    EXPECT_EQ(app.m_nAppCommands, 1);

    pFrame->DestroyWindow(); // the frame deletes itself
    // The window's menu goes with it.
    EXPECT_TRUE(PumpUntil([&] { return bar.m_hMenu == nullptr; }));
}

TEST_F(UiTest, TheActiveViewGetsCommandsBeforeTheFrame)
{
    class CTestView : public CWnd
    {
    public:
        CTestView() { MapCommand(ID_EDIT_COPY, [this] { ++m_nCopies; }); }
        int m_nCopies = 0;
    };
    auto* pFrame = new CTestFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    CTestView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pFrame, 59648));
    // Being a child window is not enough to get commands; the frame passes them only to the view
    // set here. After the call with null the view is still a child with its id, yet the frame
    // handles the command itself.
    pFrame->SetActiveView(&view);
    pFrame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(view.m_nCopies, 1);
    // The first target with a handler ends the routing, so the frame's own OnEditCopy does not run
    // as well.
    EXPECT_EQ(pFrame->m_nCopies, 0);
    pFrame->SetActiveView(nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(pFrame->m_nCopies, 1);
    EXPECT_EQ(pFrame->GetDlgItem(59648), &view);
    pFrame->DestroyWindow();
    EXPECT_EQ(view.GetSafeHwnd(), nullptr); // children go with the frame
}

// A frame whose commands come from one table shared by all its objects,
// between entries of its own made before and after the table was taken.
class CSharedTableFrame : public CFrameWnd
{
public:
    CSharedTableFrame()
    {
        MapCommand(ID_EDIT_COPY, [this] { m_strLast = "own, before"; });
        MapCommand(ID_TOOL_FIRST, [this] { m_strLast = "own, before"; });
        // The table is built once, when the first frame is made, and stays until the program ends,
        // so it outlives the frames that use it. Its handlers take the frame as a parameter; a
        // captured this would tie them to the first object.
        static const CCmdMapOf<CSharedTableFrame> kMap = [] {
            CCmdMapOf<CSharedTableFrame> map;
            map.MapCommand(ID_EDIT_COPY, [](CSharedTableFrame& frame) { frame.m_strLast = "table"; });
            map.MapUpdate(ID_EDIT_COPY,
                          [](CSharedTableFrame& frame, CCmdUI* pCmdUI) { pCmdUI->Enable(frame.m_bCanCopy); });
            map.MapCommand(ID_FORMAT_BOLD, [](CSharedTableFrame& frame) { frame.m_strLast = "table"; });
            return map;
        }();
        // The place of this call decides which entry holds. For ID_EDIT_COPY the table wins over
        // the entry above it, for ID_FORMAT_BOLD the entry below wins over the table, and
        // ID_TOOL_FIRST, which the table lacks, keeps its own.
        UseCommandMap(kMap);
        MapCommand(ID_FORMAT_BOLD, [this] { m_strLast = "own, after"; });
    }
    CString m_strLast;
    BOOL m_bCanCopy = TRUE;
};

TEST_F(UiTest, ASharedCommandTableActsOnEachObjectInTheOrderOfItsEntries)
{
    CSharedTableFrame* frames[2] = {new CSharedTableFrame, new CSharedTableFrame};
    CMenu bars[2];
    HMENU edits[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(frames[i]->Create(nullptr, "Frame"));
        edits[i] = BuildMenu(bars[i]);
        ASSERT_TRUE(frames[i]->SetMenu(&bars[i]));
    }
    // Only the first frame is changed. Since both use the same table, the two different menu
    // states below show that its handler reads the frame it is given.
    frames[0]->m_bCanCopy = FALSE;
    for (HMENU hEdit : edits)
        OpenPopup(hEdit);
    EXPECT_EQ(bars[0].GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(bars[1].GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // The table's entry replaces the one made before it, and runs on the
    // object whose menu was used.
    ActionOf(edits[1], ID_EDIT_COPY)->trigger();
    EXPECT_EQ(frames[1]->m_strLast, "table");
    EXPECT_EQ(frames[0]->m_strLast, "");
    frames[0]->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(frames[0]->m_strLast, ""); // disabled by the table's update handler
    // An entry made after the table replaces the table's; one made before
    // that the table does not have stays.
    ActionOf(edits[0], ID_FORMAT_BOLD)->trigger();
    EXPECT_EQ(frames[0]->m_strLast, "own, after");
    ActionOf(edits[0], ID_TOOL_FIRST)->trigger();
    EXPECT_EQ(frames[0]->m_strLast, "own, before");
    for (CSharedTableFrame* pFrame : frames)
        pFrame->DestroyWindow();
}

TEST(MenuTest, EntriesByPositionAndByCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "One");
    menu.AppendMenu(MF_SEPARATOR);
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING | MF_CHECKED, 7, "Seven");
    // Unlike Detach, passing m_hMenu leaves the wrapper attached, so GetSubMenu can answer this
    // very object, and the wrapper's handle becomes null when the popup is deleted.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "Sub");
    ASSERT_TRUE(menu.InsertMenu(1, MF_BYCOMMAND, 2, "Two")); // before "One"

    // Inserting by command puts the new entry before the one with that id, so the positions are
    // Two, One, separator and Sub. The entry inside the popup does not count.
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(0), 2u);
    EXPECT_EQ(menu.GetMenuItemID(2), 0u);                     // separator
    EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(-1));  // popup
    EXPECT_EQ(menu.GetSubMenu(3), &sub);
    CString text;
    EXPECT_EQ(menu.GetMenuString(3, text, MF_BYPOSITION), 3);
    EXPECT_EQ(text, "Sub");

    // By command the popups are searched too.
    EXPECT_EQ(menu.CheckMenuItem(7, MF_UNCHECKED), MF_CHECKED);
    // Both calls return the state from before the change. MF_UNCHECKED and MF_ENABLED are 0, so
    // once the check is gone and the entry is grey, the state is exactly MF_GRAYED.
    EXPECT_EQ(menu.EnableMenuItem(7, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.GetMenuState(7, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(99, MF_GRAYED), static_cast<UINT>(-1));
    // The entry is replaced where it stands: command 1 at position 1 becomes command 11.
    ASSERT_TRUE(menu.ModifyMenu(1, MF_BYCOMMAND | MF_STRING, 11, "Eleven"));
    EXPECT_EQ(menu.GetMenuItemID(1), 11u);

    ASSERT_TRUE(menu.DeleteMenu(3, MF_BYPOSITION));
    EXPECT_EQ(sub.m_hMenu, nullptr); // a deleted popup is destroyed
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
}

// ---------------------------------------------------------------------------
// Windows: timers, posted messages, destruction

class CTimerWnd : public CWnd
{
public:
    std::atomic<int> m_nTicks{0};
    UINT_PTR m_nLastId = 0;

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        ++m_nTicks;
        m_nLastId = nIDEvent;
    }
};

TEST_F(UiTest, TimersTickUntilKilled)
{
    CTimerWnd wnd;
    // A timer needs a window to report to, so SetTimer answers 0 before Create and the given id
    // after it.
    EXPECT_EQ(wnd.SetTimer(7, 10, nullptr), 0u); // no window yet
    ASSERT_TRUE(wnd.Create(nullptr, "timer", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(wnd.SetTimer(7, 10, nullptr), 7u);
    // Waiting for two ticks rather than one shows that the timer repeats by itself.
    EXPECT_TRUE(PumpUntil([&] { return wnd.m_nTicks >= 2; }));
    EXPECT_EQ(wnd.m_nLastId, 7u);
    EXPECT_TRUE(wnd.KillTimer(7));
    int nTicks = wnd.m_nTicks;
    // 60 ms is six periods of the 10 ms timer, so one that was still running would raise the count
    // in that time.
    Pump(60);
    EXPECT_EQ(wnd.m_nTicks, nTicks);
    EXPECT_FALSE(wnd.KillTimer(7));

    // Destroying the window stops its timers.
    wnd.SetTimer(8, 10, nullptr);
    wnd.DestroyWindow();
    nTicks = wnd.m_nTicks;
    Pump(60);
    EXPECT_EQ(wnd.m_nTicks, nTicks);
}

TEST_F(UiTest, RegisteredMessagesPostedFromAnotherThreadArrive)
{
    class CWatcherWnd : public CWnd
    {
    public:
        CWatcherWnd() { MapMessage(RegisterWindowMessage("QX_TEST_DONE"), &CWatcherWnd::OnDone); }
        WPARAM m_wParam = 0;
        bool m_bOnUiThread = false;

    private:
        LRESULT OnDone(WPARAM wParam, LPARAM)
        {
            m_wParam = wParam;
            // The message is posted by a worker thread, but the handler must run in the
            // application's own thread, because widgets may be used only there.
            m_bOnUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            return 0;
        }
    };
    UINT nMessage = RegisterWindowMessage("QX_TEST_DONE");
    // Registered messages have numbers from 0xC000 up. The same name gives the same number, which
    // is how the window's constructor and the test agree on one without sharing a constant.
    EXPECT_GE(nMessage, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("QX_TEST_DONE"), nMessage);
    CWatcherWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "watcher", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    std::thread worker([&] { wnd.PostMessage(nMessage, 42, 0); });
    // Joining before the loop is pumped means that the message has been posted, and that the
    // worker no longer uses the captured locals, by the time it is delivered.
    worker.join();
    EXPECT_TRUE(PumpUntil([&] { return wnd.m_wParam == 42; }));
    EXPECT_TRUE(wnd.m_bOnUiThread);

    // A message posted to a window that is destroyed before it arrives is dropped.
    wnd.m_wParam = 0;
    // The message is posted while the window still exists, so it is at delivery that it has to be
    // dropped. Once the window is gone, PostMessage itself answers FALSE.
    wnd.PostMessage(nMessage, 43, 0);
    wnd.DestroyWindow();
    Pump(20);
    EXPECT_EQ(wnd.m_wParam, 0u);
    EXPECT_FALSE(wnd.PostMessage(nMessage, 44, 0));
}

// ---------------------------------------------------------------------------
// Clipboard and message boxes

TEST_F(UiTest, ClipboardRoundTripsTextAndPrivateFormats)
{
    const char* text = "caf\xC3\xA9 \xE2\x82\xAC"; // "café €"
    size_t n = std::strlen(text);
    // The text is 9 bytes long, as its accented letter takes two and the euro sign three. The
    // block has one byte more for the terminator that marks the end of CF_TEXT data.
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, n + 1);
    ASSERT_NE(hMem, nullptr);
    EXPECT_EQ(GlobalSize(hMem), n + 1);
    std::memcpy(GlobalLock(hMem), text, n + 1);
    // FALSE means here that no lock is left on the block, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(hMem));

    CWnd owner, other;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(other.Create(nullptr, "other", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr); // not open
    // The order is open, empty, set, close. Only one window can hold the clipboard at a time, and
    // emptying it removes the formats of the earlier content, which would otherwise stay beside
    // the new ones.
    ASSERT_TRUE(owner.OpenClipboard());
    EXPECT_FALSE(other.OpenClipboard()); // held by the owner
    ASSERT_TRUE(EmptyClipboard());
    // From here on the block belongs to the clipboard, so the test does not free it; the same goes
    // for the handles GetClipboardData returns.
    ASSERT_EQ(SetClipboardData(CF_TEXT, hMem), hMem);
    UINT nPrivate = RegisterClipboardFormat("Quillaxon Test Records");
    EXPECT_EQ(RegisterClipboardFormat("QUILLAXON TEST RECORDS"), nPrivate);
    HGLOBAL hRecords = GlobalAlloc(GHND, 4);
    // Private data is a run of bytes with a size, not a text: its second byte is 0, so measured as
    // a string it would be one byte long.
    std::memcpy(GlobalLock(hRecords), "\x01\x00\x02\x03", 4);
    GlobalUnlock(hRecords);
    ASSERT_EQ(SetClipboardData(nPrivate, hRecords), hRecords);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Only CF_TEXT was set; the wide form is offered because it can be made from it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(nPrivate));
    // Registering a name gives it a number but puts no data on the clipboard.
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("never set")));

    ASSERT_TRUE(other.OpenClipboard());
    HANDLE hText = GetClipboardData(CF_TEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(hText)), text);
    GlobalUnlock(hText);
    HANDLE hWide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(hWide, nullptr);
    const auto* pWide = static_cast<const char16_t*>(GlobalLock(hWide));
    // In UTF-16 each of these characters is one unit: c, a, f, the accented letter, the space and
    // the euro sign fill 0 to 5, and the terminator is at 6.
    EXPECT_EQ(pWide[3], u'\u00E9');
    EXPECT_EQ(pWide[5], u'\u20AC');
    EXPECT_EQ(pWide[6], u'\0');
    HANDLE hBack = GetClipboardData(nPrivate);
    ASSERT_EQ(GlobalSize(hBack), 4u);
    EXPECT_EQ(std::memcmp(GlobalLock(hBack), "\x01\x00\x02\x03", 4), 0);
    CloseClipboard();
    EXPECT_FALSE(CloseClipboard());

    // Emptying frees the clipboard's blocks.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr); // closed
}

TEST_F(UiTest, WindowMessageBoxesGoThroughTheResponder)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The answer must be queued before the call, because MessageBox does not return until it has
    // one.
    qxtest::Messages().QueueAnswer(IDNO);
    EXPECT_EQ(wnd.MessageBox("Save changes?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    const qxtest::ShownMessage& shown = qxtest::Messages().Messages().front();
    EXPECT_EQ(shown.text, "Save changes?");
    EXPECT_EQ(shown.caption, "Question");
    EXPECT_EQ(shown.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(UiTest, AMessageAnsweredWithoutItsBoxTakesTheFirstButtonOfItsSet)
{
    // Icon and default-button bits do not change which buttons the box has.
    const struct
    {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDOK},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2, IDYES},
        {MB_RETRYCANCEL, IDRETRY},
    };
    // With MB_DEFBUTTON2 the preselected button would be Cancel or No, yet the answer is still the
    // first one: IDOK for MB_OKCANCEL and IDYES for MB_YESNO.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultMessageBoxAnswer(c.type), c.answer) << "type " << c.type;
}

// ---------------------------------------------------------------------------
// The application and its main window

TEST_F(UiTest, TheApplicationRunsUntilItsMainWindowIsClosed)
{
    CTestApp app;
    CFrameWnd* pFrame = nullptr;
    // AfxWinMain calls this through InitInstance before the event loop starts. FALSE would end the
    // program there; TRUE lets the loop run, with m_pMainWnd as the window whose closing ends it.
    app.m_init = [&](CTestApp& a) {
        pFrame = new CFrameWnd;
        if (!pFrame->LoadFrame(128))
            return FALSE;
        a.m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        // The user closes the window once the loop runs.
        QTimer::singleShot(0, pFrame->GetWidget(), [pFrame] { pFrame->GetWidget()->close(); });
        return TRUE;
    };
    // A loop that never ends would fail the test rather than hang it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // The guard has to be started before AfxWinMain, which returns only when the loop has ended.
    // Its code of 99 differs from the 0 expected of a normal end.
    guard.start(10000);

    char program[] = "/opt/quillaxon/quillaxon";
    char project[] = "my movie.ziv";
    char* argv[] = {program, project, nullptr};
    EXPECT_EQ(AfxWinMain(2, argv), 0);
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // The program's name loses its directory, and argument 0 is left out of the command line and
    // of the argument count. The project's name contains a space, so the command line puts it in
    // quotes while GetArgument gives it bare.
    EXPECT_STREQ(app.m_pszExeName, "quillaxon");
    EXPECT_STREQ(app.m_lpCmdLine, "\"my movie.ziv\"");
    ASSERT_EQ(app.GetArgumentCount(), 1);
    EXPECT_EQ(app.GetArgument(0), "my movie.ziv");
    // A frame deletes itself when its window goes, so the pointer is only compared with null here,
    // to show that the init function ran.
    ASSERT_NE(pFrame, nullptr);
}

TEST(WinAppProfileTest, ValuesLiveInTheMakersSettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Qt applies a new path only to QSettings objects made afterwards, so this comes before the
    // application object. The user's own settings are then neither read nor written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        CWinApp app("QuillaxonProfileTest");
        // Nothing is stored yet, so the last argument comes back; the later reads use a different
        // default to tell a stored value from it.
        EXPECT_EQ(app.GetProfileInt("112b", "CX", 7), 7u);
        EXPECT_TRUE(app.WriteProfileInt("112b", "CX", 640));
        EXPECT_EQ(app.GetProfileInt("112b", "CX", 0), 640u);
        EXPECT_TRUE(app.WriteProfileString("Recent", "File1", "/tmp/a b.ziv"));
        EXPECT_EQ(app.GetProfileString("Recent", "File1"), "/tmp/a b.ziv");
        EXPECT_EQ(app.GetProfileInt("Recent", "File1", -1), static_cast<UINT>(-1)); // not a number
        // A null value removes the entry, and a null entry name, as used below, removes the whole
        // section. After that the defaults come back: "none" here and 3 for CX.
        EXPECT_TRUE(app.WriteProfileString("Recent", "File1", nullptr));
        EXPECT_EQ(app.GetProfileString("Recent", "File1", "none"), "none");
        EXPECT_TRUE(app.WriteProfileString("112b", nullptr, nullptr));
        EXPECT_EQ(app.GetProfileInt("112b", "CX", 3), 3u);
        // The check is made while the application object still exists, so the values must have
        // reached the disk by then and not just at its end.
        EXPECT_TRUE(QFile::exists(dir.path() + "/Tarnwell/QuillaxonProfileTest.conf"));
    }
    // The path is a setting of the whole process, so the usual place is put back for tests that
    // run later, after the application object is gone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace
