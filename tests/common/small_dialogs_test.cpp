// The small dialogs: the expanding dialog, the ask-again box, the in-place
// choosers and text editor, and the welcome window's page area.
#include "common/ExpandingDialog.h"
#include "common/InfoAskAgain.h"
#include "common/IntroDlg.h"
#include "panels/BasePropertyList.h"
#include "panels/CboDlg.h"
#include "panels/EditCtrlDlg.h"

#include "support/DialogControls.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

#include <vector>

namespace {

using qxtest::Choose;
using qxtest::Click;

// --- expanding dialog ------------------------------------------------------------

constexpr UINT kMarker = 1689, kToggle = 1688, kInside = 301, kOutside = 302, kOwnDisabled = 303;

// The marker frame covers the upper 80 of the template's 160 units. kInside and the toggle lie
// within it, while kOutside and kOwnDisabled lie below it and belong to the expanded part.
class CAdvancedDlg : public CExpandingDialog
{
public:
    explicit CAdvancedDlg(BOOL bBothWays) : CExpandingDialog(4900, nullptr, kMarker, kToggle, bBothWays)
    {
        MapCommand(kToggle, &CAdvancedDlg::OnToggle);
    }
    // The answer is read from m_bAllow at each request, so a test can start refusing halfway
    // through.
    BOOL CanChangeExpansion(BOOL) override { return m_bAllow; }
    void ExpansionChanged(BOOL bExpanded) override { m_changes.push_back(bExpanded); }

    BOOL m_bAllow = TRUE;
    std::vector<BOOL> m_changes;

protected:
    void BuildControls() override
    {
        SetTemplate("Insert", 200, 160);
        // The frame is as wide as the template, so its bottom-right corner can be compared with
        // that of the collapsed client area in both directions.
        AddStatic("", kMarker, 0, 0, 200, 80, SS_ETCHEDFRAME);
        AddEdit(kInside, 10, 10, 80, 12);
        AddButton("Advanced >>", kToggle, 120, 60, 60, 14);
        AddEdit(kOutside, 10, 100, 80, 12);
        // Starts disabled by its own style, to show that expanding enables every control below the
        // marker and does not bring back an earlier state.
        AddEdit(kOwnDisabled, 10, 120, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED);
    }

private:
    void OnToggle() { ToggleExpanded(); }
};

CString Text(CWnd& dialog, UINT nID)
{
    CString text;
    dialog.GetDlgItemText(static_cast<int>(nID), text);
    return text;
}

TEST(ExpandingDialogTest, OpensCollapsedToTheMarkerAndTheToggleExpandsIt)
{
    CAdvancedDlg dlg(TRUE);
    ASSERT_TRUE(dlg.Create(4900));
    // Collapsed, the client area ends with the marker.
    CRect marker;
    dlg.GetDlgItem(kMarker)->GetWindowRect(&marker);
    dlg.ScreenToClient(&marker);
    CRect client;
    dlg.GetClientRect(&client);
    CRect collapsed;
    dlg.GetWindowRect(&collapsed);
    EXPECT_FALSE(dlg.IsExpanded());
    EXPECT_EQ(client.BottomRight(), marker.BottomRight());
    EXPECT_FALSE(dlg.GetDlgItem(kMarker)->IsWindowVisible());
    EXPECT_EQ(Text(dlg, kToggle), "Advanced >>");
    EXPECT_TRUE(dlg.GetDlgItem(kInside)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(kOutside)->IsWindowEnabled());

    Click(dlg, kToggle);
    EXPECT_TRUE(dlg.IsExpanded());
    CRect expanded;
    dlg.GetWindowRect(&expanded);
    // The full template is 80 units taller than the marker, so a difference above 100 pixels needs
    // a vertical unit of more than 1.25 pixels.
    EXPECT_GT(expanded.Height(), collapsed.Height() + 100);
    EXPECT_EQ(Text(dlg, kToggle), "Advanced <<");
    EXPECT_TRUE(dlg.GetDlgItem(kOutside)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(kOwnDisabled)->IsWindowEnabled()); // enabled with the rest

    Click(dlg, kToggle);
    EXPECT_FALSE(dlg.IsExpanded());
    CRect again;
    dlg.GetWindowRect(&again);
    EXPECT_EQ(again, collapsed);
    // Opening collapsed adds no entry; only the two clicks do. The outer parentheses are needed
    // because the preprocessor would take the comma between the braces as a separator of macro
    // arguments.
    EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE}), dlg.m_changes);

    // A subclass that refuses keeps the state, and the request fails.
    dlg.m_bAllow = FALSE;
    EXPECT_FALSE(dlg.SetExpanded(TRUE));
    EXPECT_FALSE(dlg.IsExpanded());
    // Succeeds although m_bAllow still refuses, because the dialog is already collapsed and
    // nothing has to change.
    EXPECT_TRUE(dlg.SetExpanded(FALSE)); // already so
    dlg.DestroyWindow();
}

// With bBothWays FALSE the toggle has no way back, so it is disabled after use and its caption
// keeps the >> form.
TEST(ExpandingDialogTest, OneWayToggleIsDisabledOnceExpanded)
{
    CAdvancedDlg dlg(FALSE);
    ASSERT_TRUE(dlg.Create(4900));
    Click(dlg, kToggle);
    EXPECT_TRUE(dlg.IsExpanded());
    EXPECT_FALSE(dlg.GetDlgItem(kToggle)->IsWindowEnabled());
    EXPECT_EQ(Text(dlg, kToggle), "Advanced >>");
    dlg.DestroyWindow();
}

// --- ask-again box -----------------------------------------------------------------

TEST(InfoAskAgainTest, TheCheckBoxIsRememberedWhenClosed)
{
    // Each click flips the check box, so of 0, 1 and 2 clicks only a single one leaves it checked.
    for (int nClicks : {0, 1, 2}) {
        CInfoAskAgain box("Responsive IFrame", "The following is one possible way.");
        CString caption, text;
        // The driver gets the dialog while DoModal is running, so the caption and message are read
        // there, before the click that closes the box.
        const auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            d.GetDlgItemText(CInfoAskAgain::IDC_MESSAGE, text);
            for (int i = 0; i < nClicks; ++i)
                Click(d, CInfoAskAgain::IDC_DONT_SHOW);
            Click(d, IDCANCEL); // "Close"
        });
        EXPECT_EQ(box.DoModal(), IDCANCEL);
        // The lambda holds references to locals of this pass, so the earlier driver has to be back
        // before they go out of scope.
        CDialog::SetModalDriver(previous);
        EXPECT_EQ(caption, "Responsive IFrame");
        EXPECT_EQ(text, "The following is one possible way.");
        EXPECT_EQ(box.m_bDontShowAgain, nClicks == 1) << nClicks << " clicks";
    }
}

// --- in-place choosers and editor ----------------------------------------------------

class CRecordingList : public CBasePropertyList
{
public:
    void OnChoiceSelected() override { ++m_nChoices; }
    void CloseInPlaceEditors() override { ++m_nCloses; }
    void HideTextEditor() override
    {
        ++m_nHides;
        // Copies the flag at the moment of the call, since the test is about the order: the editor
        // must clear it before asking the list to hide the box.
        m_bPendingAtHide = m_bTextPending;
    }
    int m_nChoices = 0, m_nCloses = 0, m_nHides = 0;
    // Starts as TRUE so that the later check for FALSE cannot pass unless HideTextEditor really
    // ran.
    BOOL m_bPendingAtHide = TRUE;
};

// A bare parent for the pop-ups. Destroying it takes its child windows with it, so the tests close
// nothing else.
class COwnerDlg : public CDialog
{
public:
    COwnerDlg() : CDialog(4901) {}

protected:
    void BuildControls() override { SetTemplate("Owner", 200, 100); }
};

// Stands in for an owner that only wants to hear of choices, attached with SetOwner where the
// property list uses SetPropertyList.
struct CRecordingOwner : CChooserOwner
{
    void OnChoiceSelected() override { ++nChoices; }
    int nChoices = 0;
};

TEST(InPlaceChooserTest, AChoiceReachesTheOwningList)
{
    COwnerDlg owner;
    ASSERT_TRUE(owner.Create(4901));
    CRecordingList list;
    CCboDlg chooser;
    ASSERT_TRUE(chooser.Create(CCboDlgBase::IDD, &owner));
    chooser.SetPropertyList(&list);
    for (LPCTSTR text : {"Yes", "No"})
        chooser.AddString(text);
    chooser.SetCurSel(1);
    EXPECT_EQ(list.m_nChoices, 0); // the program's selection tells nobody
    Choose(chooser, CCboDlgBase::IDC_COMBO, "Yes");
    EXPECT_EQ(list.m_nChoices, 1);
    // Entries keep the order they were added in: "Yes" is 0 and "No" is 1. A sorted list would
    // have put "No" first.
    EXPECT_EQ(chooser.GetCurSel(), 0);

    // The list stretches with the pop-up.
    CRect before;
    chooser.GetDlgItem(CCboDlgBase::IDC_COMBO)->GetWindowRect(&before);
    CRect outer;
    chooser.GetWindowRect(&outer);
    // SWP_NOMOVE makes the two zeros for the position count for nothing; only the width changes.
    // The combo box must grow by the same 40 pixels, so its margins stay as they were.
    chooser.SetWindowPos(nullptr, 0, 0, outer.Width() + 40, outer.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CRect after;
    chooser.GetDlgItem(CCboDlgBase::IDC_COMBO)->GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width() + 40);
    owner.DestroyWindow();
}

TEST(InPlaceChooserTest, ItemChoosersAnswerTheItemsOfTheSelectedAndRememberedEntries)
{
    COwnerDlg owner;
    ASSERT_TRUE(owner.Create(4901));
    CRecordingOwner list;
    CGoFrameCboDlg chooser;
    ASSERT_TRUE(chooser.Create(CCboDlgBase::IDD, &owner));
    chooser.SetOwner(&list);
    // The test compares only the addresses of these two, never their values.
    int frame1 = 1, frame2 = 2;
    chooser.AddStringWithData("Frame 1", &frame1);
    chooser.AddStringWithData("Frame 2", &frame2);

    EXPECT_EQ(chooser.GetSelectedItemData(), nullptr); // nothing selected
    // The remembered index starts at -1. That value and 5, which is past the two entries, must
    // both answer null instead of reaching outside the list.
    EXPECT_EQ(chooser.GetRememberedItemData(), nullptr); // -1
    chooser.m_nRememberedIndex = 5;
    EXPECT_EQ(chooser.GetRememberedItemData(), nullptr);
    chooser.m_nRememberedIndex = 0;
    EXPECT_EQ(chooser.GetRememberedItemData(), &frame1);

    Choose(chooser, CCboDlgBase::IDC_COMBO, "Frame 2");
    EXPECT_EQ(list.nChoices, 1);
    EXPECT_EQ(chooser.GetSelectedItemData(), &frame2);
    owner.DestroyWindow();
}

TEST(InPlaceEditorTest, OkEndsTheEditAndCancelChangePutsThePreviousTextBack)
{
    COwnerDlg owner;
    ASSERT_TRUE(owner.Create(4901));
    CRecordingList list;
    CEditCtrlDlg editor;
    ASSERT_TRUE(editor.Create(CEditCtrlDlg::IDD, &owner));
    editor.SetPropertyList(&list);
    owner.ShowWindow(SW_SHOW);
    editor.ShowWindow(SW_SHOW);

    editor.SetText("12");
    // The second call makes "12" the previous text, the one that cancelling returns to.
    editor.SetText("30");
    list.m_bTextPending = TRUE;
    // Writes into the box directly, as typing would. It does not pass through SetText, so the
    // previous text stays "12" and does not become "30".
    editor.GetDlgItem(CEditCtrlDlg::IDC_EDIT)->SetWindowText("45");

    // Enter in the box presses the hidden default button: nothing happens.
    QWidget* pEdit = editor.GetDlgItem(CEditCtrlDlg::IDC_EDIT)->GetWidget();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &enter);
    // Both counters only go up, so a sum of zero proves that neither callback ran.
    EXPECT_EQ(list.m_nCloses + list.m_nHides, 0);
    EXPECT_TRUE(editor.IsWindowVisible());

    Click(editor, CEditCtrlDlg::IDC_OK);
    EXPECT_EQ(list.m_nCloses, 1);
    CString text;
    editor.GetText(text);
    EXPECT_EQ(text, "45");

    // Cancelling still works after OK, since OK told the list to close the editors but left the
    // previous text alone.
    Click(editor, CEditCtrlDlg::IDC_CANCEL_CHANGE);
    EXPECT_EQ(list.m_nHides, 1);
    EXPECT_FALSE(list.m_bPendingAtHide); // cleared before the list hides it
    // Back to the text the box had before the last SetText.
    EXPECT_EQ(Text(editor, CEditCtrlDlg::IDC_EDIT), "12");
    editor.GetText(text);
    EXPECT_EQ(text, "12");
    owner.DestroyWindow();
}

// --- welcome window ---------------------------------------------------------------

TEST(IntroDlgTest, ThePageAreaIsThePageSizePlusItsFrame)
{
    CIntroDlg dlg(448, "about:blank", 406, 296, "Welcome");
    CRect browser, close, client;
    // The browser's rectangle stays in screen coordinates because only its size is used. The
    // button's is converted, as its position is compared with the client area.
    const auto previous = CDialog::SetModalDriver([&](CDialog& d) {
        d.GetDlgItem(CIntroDlg::kBrowserId)->GetWindowRect(&browser);
        d.GetDlgItem(IDOK)->GetWindowRect(&close);
        d.ScreenToClient(&close);
        d.GetClientRect(&client);
    });
    dlg.DoModal();
    CDialog::SetModalDriver(previous);
    // The page area is 22 wider than the 406 asked for, and 3 taller than the 296.
    EXPECT_EQ(browser.Width(), 428);
    EXPECT_EQ(browser.Height(), 299);
    // The close button keeps its place at the bottom-right corner.
    EXPECT_LT(close.right, client.right);
    EXPECT_GT(close.right, client.right - 40);
    EXPECT_GT(close.top, browser.Height());
}

} // namespace
