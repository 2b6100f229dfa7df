// A movie clip's own lists as the properties panel's rows reach them:
// "Movie Clip Actions" (1498) keeps every change whatever closes it;
// "Movie Clip Parameters" (755) edits the clip's parameters in place, and
// Cancel gives the clip back exactly the parameters it had, bounds and lock
// included; the colour row stores the picked colour with an opaque alpha.
#include "actions/ScriptActions.h"
#include "actions/dialogs/ActionListButtons.h"
#include "actions/dialogs/SpriteActionsDlg.h"
#include "effects/Parameter.h"
#include "effects/dialogs/ParameterNameDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QListWidget>

#include <string>
#include <vector>

namespace clip_lists_test {

constexpr UINT kList = QxListButtonIds::kList, kAdd = QxListButtonIds::kAdd, kEdit = QxListButtonIds::kEdit,
               kDelete = QxListButtonIds::kDelete, kUp = QxListButtonIds::kUp, kDown = QxListButtonIds::kDown,
               kLock = QxListButtonIds::kLock;
using qxtest::PumpEvents;

constexpr UINT kClipActions = 1498, kClipParameters = 755;

class ClipListsTest : public ::testing::Test, public qxtest::ProgramWindow
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // A selected clip in the first key frame.
    CShapeSprite* AddSelectedClip()
    {
        auto* pClip = new CShapeSprite("mc1");
        pClip->InitMovie(Doc());
        pClip->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->AddShapeParent(pClip);
        auto* pShape = new CSpriteByFrame(pClip);
        EXPECT_TRUE(Doc()->GetKeyFrame(0)->AddShape(pShape));
        pShape->Select();
        Frame()->m_bObjectsSelected = 1;
        return pClip;
    }
    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
};

bool Enabled(CDialog& d, UINT nID)
{
    return d.GetDlgItem(nID)->IsWindowEnabled() != FALSE;
}

void SelectRow(CDialog& d, UINT nList, int nRow)
{
    qobject_cast<QListWidget*>(d.GetDlgItem(nList)->GetWidget())->setCurrentRow(nRow);
}

std::string Text(const CParameter* pParameter)
{
    CString name, value, minimum, maximum;
    pParameter->GetName(name);
    pParameter->GetText(value);
    pParameter->GetMin(minimum);
    pParameter->GetMax(maximum);
    return std::string(name) + "=" + std::string(value) + " [" + std::string(minimum) + "," +
           std::string(maximum) + "] " + std::string(pParameter->GetHelp());
}

std::vector<std::string> Texts(const CShapeParent* pClip)
{
    std::vector<std::string> texts;
    for (int i = 0; i < pClip->GetParameterCount(); ++i)
        texts.push_back(Text(pClip->GetParameter(i)));
    return texts;
}

// Deleting keeps the action above current (none after the first); the
// buttons follow; Cancel keeps what was done.
TEST_F(ClipListsTest, ClipActionsDeleteAndMoveAndCancelKeepsThem)
{
    CShapeSprite* pClip = AddSelectedClip();
    std::vector<CAction*> made;
    for (const char* script : {"a();", "b();", "c();"}) {
        made.push_back(new CSpriteActionScripting(script));
        pClip->AddAction(made.back());
    }
    Doc()->SetModifiedFlag(FALSE);
    std::vector<int> current;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& dialog = dynamic_cast<CSpriteActionsDlg&>(d);
        EXPECT_EQ(0, dialog.m_CurAction);
        SelectRow(d, kList, 1);
        current.push_back(dialog.m_CurAction);               // 1
        d.GetDlgItem(kDelete)->SendMessage(BM_CLICK);        // a, c
        current.push_back(dialog.m_CurAction);               // 0
        d.GetDlgItem(kDown)->SendMessage(BM_CLICK);          // c, a
        current.push_back(dialog.m_CurAction);               // 1
        EXPECT_FALSE(Enabled(d, kDown));
        SelectRow(d, kList, 0);
        d.GetDlgItem(kDelete)->SendMessage(BM_CLICK);        // a
        current.push_back(dialog.m_CurAction);               // -1
        for (UINT nID : {kEdit, kDelete, kUp, kDown})
            EXPECT_FALSE(Enabled(d, nID)) << nID;
        EXPECT_TRUE(Enabled(d, kAdd));
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup([&] { d.GetDlgItem(kAdd)->SendMessage(BM_CLICK); }, 0);
        EXPECT_EQ(std::vector<UINT>{CSpriteActionsDlg::kAddScript}, offered.Ids());
        EXPECT_EQ(std::vector<bool>{true}, offered.enabled);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    Command(kClipActions);
    EXPECT_EQ((std::vector<int>{1, 0, 1, -1}), current);
    ASSERT_EQ(1, pClip->GetActionCount());
    EXPECT_EQ(made[0], pClip->GetAction(0));
    EXPECT_TRUE(Doc()->IsModified());
}

// Added, deleted, renamed, retyped and locked: Cancel gives back the
// parameters as they were, bounds and descriptions included, and leaves
// the lock; OK keeps the changes and the lock.
TEST_F(ClipListsTest, CancelledParametersAreRestoredAndOkKeepsTheLock)
{
    CShapeSprite* pClip = AddSelectedClip();
    auto* pNumber = new CNumericParm;
    pNumber->SetName("speed");
    pNumber->SetHelp("how fast\r\nin pixels");
    pNumber->SetRangeText("1", "50");
    pNumber->SetText("10");
    pClip->AddParameter(pNumber);
    auto* pFlag = new CBooleanParm;
    pFlag->SetName("loop");
    pFlag->SetValue(1);
    pClip->AddParameter(pFlag);
    const std::vector<std::string> before = Texts(pClip);

    for (UINT nClose : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nClose == IDOK ? "OK" : "Cancel");
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pName = dynamic_cast<CParameterNameDlg*>(&d)) {
                EXPECT_EQ(CString("String Parameter"), pName->m_strCaption);
                d.SetDlgItemText(CParameterNameDlg::IDC_NAME, "title");
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                return;
            }
            auto& dialog = dynamic_cast<CSpriteParameters&>(d);
            // A typed value reaches its parameter.
            SelectRow(d, CSpriteParameters::IDC_LIST, 0);
            CString description;
            d.GetDlgItemText(CSpriteParameters::IDC_DESCRIPTION, description);
            EXPECT_EQ(CString("how fast\r\nin pixels"), description);
            dialog.m_List.GetEditor()->SetWindowText("20");
            dialog.m_List.EndEditing();
            PumpEvents();
            CString value;
            pClip->GetParameter(0)->GetText(value);
            EXPECT_EQ(CString("20"), value);
            // The boolean row set to true.
            SelectRow(d, CSpriteParameters::IDC_LIST, 1);
            EXPECT_EQ(1, dialog.m_List.GetEditRow());
            EXPECT_EQ(1, dialog.m_List.GetChoiceEditor()->GetCurSel());
            auto* pCombo = qobject_cast<QComboBox*>(dialog.m_List.GetChoiceEditor()->GetWidget());
            pCombo->setCurrentIndex(0);
            Q_EMIT pCombo->activated(0);
            PumpEvents();
            int state = -1;
            pClip->GetParameter(1)->GetValue(state);
            EXPECT_EQ(0, state);
            // A string parameter added, the first deleted.
            qxtest::ChooseInPopup([&] { d.GetDlgItem(kAdd)->SendMessage(BM_CLICK); }, CSpriteParameters::kAddString);
            EXPECT_EQ(3, pClip->GetParameterCount());
            SelectRow(d, CSpriteParameters::IDC_LIST, 0);
            d.GetDlgItem(kDelete)->SendMessage(BM_CLICK);
            EXPECT_EQ(0, dialog.m_List.GetCurRow());
            // Locked: the list's buttons close, values stay editable.
            d.GetDlgItem(kLock)->SendMessage(BM_CLICK);
            for (UINT nID : {kAdd, kEdit, kDelete, kUp, kDown})
                EXPECT_FALSE(Enabled(d, nID)) << nID;
            d.GetDlgItem(nClose)->SendMessage(BM_CLICK);
            PumpEvents();
        });
        Command(kClipParameters);
        if (nClose == IDCANCEL) {
            EXPECT_EQ(before, Texts(pClip));
            EXPECT_EQ(0, pClip->GetKpFlag());
        } else {
            EXPECT_EQ((std::vector<std::string>{"loop=true [,] ", "title= [,] "}), Texts(pClip));
            EXPECT_EQ(1, pClip->GetKpFlag());
        }
    }
}

// The colour row: the picker opens on the stored colour (the low three
// bytes) and stores the chosen one with alpha 255; Cancel stores nothing.
TEST_F(ClipListsTest, TheColourRowStoresThePickedColourOpaque)
{
    CShapeSprite* pClip = AddSelectedClip();
    auto* pColor = new CColorParm;
    pColor->SetName("tint");
    pColor->SetText("#255");
    pClip->AddParameter(pColor);
    struct Case
    {
        UINT nPickerButton;
        const char* expected;
    };
    const Case cases[] = {{IDCANCEL, "#255"}, {IDOK, "#4294901760"}};
    for (const Case& c : cases) {
        std::vector<std::string> opened;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pPicker = dynamic_cast<CBasicColorNoTransDlg*>(&d)) {
                CWnd* pPage = pPicker->GetFieldsPage();
                for (UINT nID : {CBasicColorNoTransDlg::IDC_RED, CBasicColorNoTransDlg::IDC_GREEN,
                                 CBasicColorNoTransDlg::IDC_BLUE}) {
                    CString text;
                    pPage->GetDlgItem(nID)->GetWindowText(text);
                    opened.emplace_back(text);
                }
                pPage->GetDlgItem(CBasicColorNoTransDlg::IDC_RED)->SetWindowText("255");
                pPage->GetDlgItem(CBasicColorNoTransDlg::IDC_GREEN)->SetWindowText("0");
                pPage->GetDlgItem(CBasicColorNoTransDlg::IDC_BLUE)->SetWindowText("0");
                d.GetDlgItem(c.nPickerButton)->SendMessage(BM_CLICK);
                return;
            }
            auto& dialog = dynamic_cast<CSpriteParameters&>(d);
            SelectRow(d, CSpriteParameters::IDC_LIST, 0);
            dialog.m_List.GetEllipsisButton()->SendMessage(BM_CLICK);
            PumpEvents();
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            PumpEvents();
        });
        Command(kClipParameters);
        EXPECT_EQ((std::vector<std::string>{"0", "0", "255"}), opened);
        CString value;
        pClip->GetParameter(0)->GetText(value);
        EXPECT_EQ(CString(c.expected), value);
        pColor = static_cast<CColorParm*>(pClip->GetParameter(0));
        pColor->SetText("#255");
    }
}

// A typed number is checked against the bounds and corrected with its
// message; OK pressed while a value is still typed stores it; a new
// parameter whose name dialog is cancelled adds nothing.
TEST_F(ClipListsTest, TypedNumbersAreCheckedAndOkStoresTheTypedValue)
{
    CShapeSprite* pClip = AddSelectedClip();
    auto* pNumber = new CNumericParm;
    pNumber->SetName("speed");
    pNumber->SetRangeText("-10.000", "5000.000");
    pClip->AddParameter(pNumber);
    struct Case
    {
        const char* typed;
        bool bEndEditing; // else OK is pressed while the text is typed
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"6000", true, "Value cannot be greater than 5000.000", "5000.000"},
        {"-20", true, "Value cannot be less than -10.000", "-10.000"},
        {"1a", true, "Value is not a number. Re-enter.", "0"},
        {"42", false, "", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        qxtest::Messages().Clear();
        pNumber->SetText("7");
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CParmNumericName*>(&d)) {
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
                return;
            }
            auto& dialog = dynamic_cast<CSpriteParameters&>(d);
            // A number added and cancelled in its name dialog.
            qxtest::ChooseInPopup([&] { d.GetDlgItem(kAdd)->SendMessage(BM_CLICK); }, CSpriteParameters::kAddNumber);
            EXPECT_EQ(1, pClip->GetParameterCount());
            EXPECT_EQ(1, dialog.m_List.GetRowCount());
            SelectRow(d, CSpriteParameters::IDC_LIST, 0);
            dialog.m_List.GetEditor()->SetWindowText(c.typed);
            if (c.bEndEditing) {
                dialog.m_List.EndEditing();
                PumpEvents();
            }
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            PumpEvents();
        });
        Command(kClipParameters);
        ASSERT_EQ(1, pClip->GetParameterCount());
        pNumber = static_cast<CNumericParm*>(pClip->GetParameter(0));
        CString value;
        pNumber->GetText(value);
        EXPECT_EQ(CString(c.stored), value);
        EXPECT_EQ(CString(c.message), qxtest::Messages().Count() ? qxtest::Messages().Last() : CString());
    }
}

// The number dialog of a new parameter checks a bound as the focus leaves
// its box: a bound that is not a number is refused with its message and
// emptied; blanks around a number, an empty bound and a minimum above the
// maximum pass.
TEST_F(ClipListsTest, TheNumberDialogChecksEachBoundAsTheFocusLeavesIt)
{
    CShapeSprite* pClip = AddSelectedClip();
    const auto leave = [](CDialog& d, UINT nID) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d.GetDlgItem(static_cast<int>(nID))->GetWidget(), &out);
    };
    struct Case
    {
        UINT nBox;
        const char* typed;
        const char* message; // empty when the bound passes
    };
    const Case cases[] = {
        {CParmNumericName::IDC_MAX, "12x", "Maximum value is not a number. Re-enter."},
        {CParmNumericName::IDC_MIN, "low", "Minimum value is not a number. Re-enter."},
        {CParmNumericName::IDC_MIN, " 30 ", ""},
        {CParmNumericName::IDC_MAX, "", ""},
        {CParmNumericName::IDC_MAX, "1.5", ""},
    };
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pNumber = dynamic_cast<CParmNumericName*>(&d)) {
            d.GetDlgItem(CParmNumericName::IDC_NAME)->SetWindowText("speed");
            for (const Case& c : cases) {
                SCOPED_TRACE(c.typed);
                qxtest::Messages().Clear();
                d.GetDlgItem(static_cast<int>(c.nBox))->SetWindowText(c.typed);
                leave(d, c.nBox);
                EXPECT_EQ(CString(c.message), qxtest::Messages().Count() ? qxtest::Messages().Last() : CString());
                CString shown;
                d.GetDlgItemText(static_cast<int>(c.nBox), shown);
                EXPECT_EQ(CString(*c.message ? "" : c.typed), shown);
                EXPECT_EQ(shown, c.nBox == CParmNumericName::IDC_MAX ? pNumber->m_strMax : pNumber->m_strMin);
            }
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            return;
        }
        qxtest::ChooseInPopup([&] { d.GetDlgItem(kAdd)->SendMessage(BM_CLICK); }, CSpriteParameters::kAddNumber);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        PumpEvents();
    });
    Command(kClipParameters);
    ASSERT_EQ(1, pClip->GetParameterCount());
    CString minimum, maximum;
    pClip->GetParameter(0)->GetMin(minimum);
    pClip->GetParameter(0)->GetMax(maximum);
    EXPECT_EQ(30.0, atof(minimum));
    EXPECT_EQ(1.5, atof(maximum));
}

// Moving the dialog ends the typing: the typed value reaches its parameter
// while the dialog stays open; opening it ends nothing.
TEST_F(ClipListsTest, MovingTheParametersDialogEndsTheTyping)
{
    CShapeSprite* pClip = AddSelectedClip();
    auto* pNumber = new CNumericParm;
    pNumber->SetName("speed");
    pNumber->SetRangeText("-10.000", "5000.000");
    pNumber->SetText("7");
    pClip->AddParameter(pNumber);
    CString beforeMove, afterMove;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& dialog = dynamic_cast<CSpriteParameters&>(d);
        PumpEvents();
        SelectRow(d, CSpriteParameters::IDC_LIST, 0);
        dialog.m_List.GetEditor()->SetWindowText("42");
        PumpEvents();
        pNumber->GetText(beforeMove);
        CRect rc;
        d.GetWindowRect(&rc);
        d.SetWindowPos(nullptr, rc.left + 30, rc.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpEvents();
        pNumber->GetText(afterMove);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        PumpEvents();
    });
    Command(kClipParameters);
    EXPECT_EQ(CString("7"), beforeMove);
    EXPECT_EQ(CString("42"), afterMove);
}

// Two selected clips: the message, and neither dialog opens.
TEST_F(ClipListsTest, TwoSelectedClipsAreRefused)
{
    AddSelectedClip();
    AddSelectedClip();
    for (UINT nID : {kClipActions, kClipParameters}) {
        SCOPED_TRACE(nID);
        qxtest::Messages().Clear();
        bool bOpened = false;
        CDialog::SetModalDriver([&](CDialog&) { bOpened = true; });
        Command(nID);
        EXPECT_FALSE(bOpened);
        EXPECT_EQ(CString("Actions can only be viewed or edited for a single button. Reduce the selections to one."),
                  qxtest::Messages().Last());
    }
}

// A value typed into a row and the lock set or lifted are the project's:
// after OK the document is modified (Quit asks to save them).
TEST_F(ClipListsTest, ValueEditsAndTheLockMarkTheDocumentModified)
{
    CShapeSprite* pClip = AddSelectedClip();
    auto* pText = new CTextParm;
    pText->SetName("caption");
    pText->SetText("old");
    pClip->AddParameter(pText);
    enum Edit
    {
        kTypedValue,
        kLockToggled,
        kNothing,
    };
    for (const Edit edit : {kTypedValue, kLockToggled, kNothing}) {
        SCOPED_TRACE(edit);
        Doc()->SetModifiedFlag(FALSE);
        const int nLockBefore = pClip->GetKpFlag();
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& dialog = dynamic_cast<CSpriteParameters&>(d);
            SelectRow(d, CSpriteParameters::IDC_LIST, 0);
            if (edit == kTypedValue) {
                dialog.m_List.GetEditor()->SetWindowText("new");
                dialog.m_List.EndEditing();
                PumpEvents();
            } else if (edit == kLockToggled) {
                d.GetDlgItem(kLock)->SendMessage(BM_CLICK);
            }
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            PumpEvents();
        });
        Command(kClipParameters);
        CString value;
        pClip->GetParameter(0)->GetText(value);
        EXPECT_EQ(CString("new"), value);
        EXPECT_EQ(edit == kLockToggled ? nLockBefore == 0 : nLockBefore != 0, pClip->GetKpFlag() != 0);
        EXPECT_EQ(edit != kNothing, Doc()->IsModified() != FALSE);
    }
}

} // namespace clip_lists_test
