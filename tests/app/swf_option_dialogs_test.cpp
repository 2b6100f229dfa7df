// The small SWF option windows: Enter in the statistics presses its hidden
// default button and leaves the window open; the editable-import options
// keep their check state on OK only; the slow-download page offers Back and
// Finish and goes back to the list of symptoms, whichever page came between.
#include "app/PublishDlgs.h"
#include "app/SwfOptionDlgs.h"
#include "app/ZivDoc.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <string>

namespace swf_option_dialogs_test {

namespace {

constexpr UINT kSwfStatistics = 32977;

// sendEvent delivers the key straight to the dialog's widget and returns once it is handled, so
// the caller can read the window's state on the next line.
void PressEnter(CDialog& d)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.GetWidget(), &press);
}

// A dialog without a widget counts as closed; the null test comes first so that isVisible is never
// called through a null pointer.
bool IsOpen(CDialog& d)
{
    return d.GetWidget() && d.GetWidget()->isVisible();
}

TEST(SwfOptionDialogs, EnterInTheStatisticsLeavesThemOpenAndOkClosesThem)
{
    qxtest::ProgramWindow window;
    CZivDoc* pDoc = window.Doc();
    ASSERT_NE(nullptr, pDoc);
    pDoc->InitDocument();
    // Each flag starts at the opposite of what the test expects, so a driver that never runs, or
    // stops at a failed assertion, cannot pass by accident.
    bool bOpenAfterEnter = false, bOpenAfterOk = true, bHidden = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CSwfStatisticsDlg*>(&d));
        CWnd* pEnter = d.GetDlgItem(CSwfStatisticsDlg::IDC_ENTER);
        ASSERT_NE(nullptr, pEnter);
        bHidden = !pEnter->IsWindowVisible();
        PressEnter(d);
        bOpenAfterEnter = IsOpen(d);
        qxtest::Click(d, IDOK);
        bOpenAfterOk = IsOpen(d);
    });
    ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(bHidden);
    EXPECT_TRUE(bOpenAfterEnter);
    EXPECT_FALSE(bOpenAfterOk);
}

TEST(SwfOptionDialogs, EditableImportOptionsKeepTheCheckOnOkOnly)
{
    struct Case
    {
        const char* name;
        BOOL bBefore;
        bool bClick;
        UINT nButton;
        // The value expected in the dialog's member, not in its box: in "on, cleared, Cancel" the
        // box opens checked, the click clears it, and Cancel still leaves the member at 1.
        int nAfter;
        INT_PTR nResult;
    };
    const Case cases[] = {
        {"off, ticked, OK", FALSE, true, IDOK, 1, IDOK},
        {"on, cleared, OK", TRUE, true, IDOK, 0, IDOK},
        {"on, untouched, OK", TRUE, false, IDOK, 1, IDOK},
        {"off, ticked, Cancel", FALSE, true, IDCANCEL, 0, IDCANCEL},
        {"on, cleared, Cancel", TRUE, true, IDCANCEL, 1, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEditableSwfOptionsDlg dialog(c.bBefore);
        CString caption, label;
        // Neither BST_UNCHECKED (0) nor BST_CHECKED (1), so a box that was never read fails the
        // comparison below.
        int shown = -1;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            d.GetDlgItemText(CEditableSwfOptionsDlg::IDC_USE_SWF_SIZE, label);
            auto* pCheck = dynamic_cast<CButton*>(d.GetDlgItem(CEditableSwfOptionsDlg::IDC_USE_SWF_SIZE));
            ASSERT_NE(nullptr, pCheck);
            // Read before the click, so it holds the state the constructor's argument gave the
            // box.
            shown = pCheck->GetCheck();
            if (c.bClick)
                qxtest::Click(d, CEditableSwfOptionsDlg::IDC_USE_SWF_SIZE);
            qxtest::Click(d, c.nButton);
        });
        const INT_PTR result = dialog.DoModal();
        // The driver refers to this pass's locals, so it is removed before they go out of scope.
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(result, c.nResult);
        EXPECT_EQ(shown, c.bBefore ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(dialog.m_bUseSwfSize, c.nAfter);
        EXPECT_STREQ(caption, "Options for Import SWF as an Editable Movie");
        EXPECT_STREQ(label, "Use height and width of SWF");
    }
}

// Stand-ins for the wizard's other pages: the list of symptoms, whose Next
// goes to the page of the chosen symptom, and the page of another symptom.
class SymptomsPage : public CPropertyPage
{
public:
    SymptomsPage() : CPropertyPage(CSwfTooLargePage::IDD_SYMPTOMS, "Symptoms of Problem") {}
    // The id of the page Next leads to; the test leaves it at the slow-download page.
    UINT m_nChosen = CSwfTooLargePage::IDD;
    BOOL OnSetActive() override
    {
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        return TRUE;
    }
    // A page id returned here makes the wizard jump to that page instead of the following one:
    // from index 0 to 2, past index 1.
    LRESULT OnWizardNext() override { return m_nChosen; }

protected:
    void BuildControls() override { SetTemplate(GetCaption(), 280, 140, WS_CHILD); }
};

// Sits between the two pages and is never shown; a Back that merely stepped one page down from
// index 2 would land here, at 1.
class OtherSymptomPage : public CPropertyPage
{
public:
    OtherSymptomPage() : CPropertyPage(8612, "Other") {}

protected:
    void BuildControls() override { SetTemplate(GetCaption(), 280, 140, WS_CHILD); }
};

TEST(SwfOptionDialogs, SlowDownloadPageOffersBackAndFinishAndGoesBackToTheSymptoms)
{
    SymptomsPage symptoms;
    OtherSymptomPage other;
    // pMade owns the page and pSlow only borrows it. Both it and the stack pages are declared
    // before the sheet, so the sheet, which holds pointers to them, is destroyed first.
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CSwfTooLargePage)->CreateObject());
    auto* pSlow = dynamic_cast<CSwfTooLargePage*>(pMade.get());
    ASSERT_NE(nullptr, pSlow);
    CPropertySheet sheet;
    // The order of these calls fixes the indexes checked below: symptoms 0, other 1, slow download
    // 2.
    sheet.AddPage(&symptoms);
    sheet.AddPage(&other);
    sheet.AddPage(pSlow);
    sheet.SetWizardMode();
    struct Seen
    {
        int nPage = -1;
        CString caption;
        bool bBack = false, bFinish = false, bNext = true;
    };
    Seen onSlow, afterBack;
    INT_PTR result = 0;
    CString text;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto state = [&](Seen& s) {
            s.nPage = sheet.GetActiveIndex();
            d.GetWindowText(s.caption);
            s.bBack = d.GetDlgItem(ID_WIZBACK)->IsWindowEnabled();
            // Finish has to be visible and enabled to count as offered, while for Next visibility
            // alone is recorded, as the page is expected to hide it.
            s.bFinish = d.GetDlgItem(ID_WIZFINISH)->IsWindowVisible() && d.GetDlgItem(ID_WIZFINISH)->IsWindowEnabled();
            s.bNext = d.GetDlgItem(ID_WIZNEXT)->IsWindowVisible();
        };
        qxtest::Click(d, ID_WIZNEXT);
        state(onSlow);
        pSlow->GetDlgItemText(CSwfTooLargePage::IDC_EXPLANATION, text);
        qxtest::Click(d, ID_WIZBACK);
        state(afterBack);
        // Back left the wizard on the symptoms, so Next is needed to reach the slow-download page
        // again before Finish can end the sheet.
        qxtest::Click(d, ID_WIZNEXT);
        qxtest::Click(d, ID_WIZFINISH);
    });
    result = sheet.DoModal();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(onSlow.nPage, 2);
    EXPECT_STREQ(onSlow.caption, "Animation Download is Slow");
    EXPECT_TRUE(onSlow.bBack);
    EXPECT_TRUE(onSlow.bFinish);
    EXPECT_FALSE(onSlow.bNext);
    EXPECT_EQ(afterBack.nPage, 0);
    EXPECT_STREQ(afterBack.caption, "Symptoms of Problem");
    EXPECT_EQ(result, static_cast<INT_PTR>(ID_WIZFINISH));
    // rfind with position 0 can match only at the very start, so this checks the opening words and
    // leaves the rest of the explanation free.
    EXPECT_EQ(std::string(text).rfind("The swf file is too large in size", 0), 0u) << text.GetString();
}

} // namespace

}  // namespace swf_option_dialogs_test
