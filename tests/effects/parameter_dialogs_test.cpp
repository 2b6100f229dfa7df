// The small dialogs around parameters: the parameter-string check of the
// embedded SWF dialog, and the name dialog a parameter opens with its kind
// title, which answers "changed" only on OK.
#include "effects/Parameter.h"
#include "effects/dialogs/ParameterNameDlg.h"
#include "platform/Dialog.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace qxtest;

namespace {

TEST(ParameterDialogs, APassedParameterStringIsEmptyOrBeginsWithAQuestionMark)
{
    struct Case
    {
        const char* typed;
        const char* message;   // "" for none
        bool bClosed;
    };
    const Case cases[] = {
        {"", "", true},
        {"?conf=conf.xml", "", true},
        {" ?conf=conf.xml", "List of parameters must start with a ?.", false},
        {"conf=conf.xml", "List of parameters must start with a ?.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().Clear();
        CPassParametersDlg dlg("?old=1");
        bool bStillOpen = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetDlgItem(CPassParametersDlg::IDC_PARAMETERS)->SetWindowText(c.typed);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            bStillOpen = d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
            if (!c.bClosed) {
                CString kept;
                d.GetDlgItem(CPassParametersDlg::IDC_PARAMETERS)->GetWindowText(kept);
                EXPECT_STREQ(kept, c.typed);
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
            }
        });
        const INT_PTR result = dlg.DoModal();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(result, c.bClosed ? IDOK : IDCANCEL);
        EXPECT_EQ(Messages().Count() ? Messages().Last().str() : std::string(), c.message);
        if (c.bClosed)
            EXPECT_STREQ(dlg.m_strParameters, c.typed);
        (void)bStillOpen;
    }
}

TEST(ParameterDialogs, TheNameDialogCarriesTheKindTitleAndAnswersChangedOnlyOnOk)
{
    struct Case
    {
        const char* typed;   // nullptr: Cancel
        BOOL bForce;
        BOOL changed;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, TRUE, FALSE, "tint"},
        {"tint", FALSE, FALSE, "tint"},
        {"tint", TRUE, TRUE, "tint"},
        {"shade", FALSE, TRUE, "shade"},
    };
    for (const Case& c : cases) {
        CColorParm colour;
        colour.SetName("tint");
        CString caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            if (!c.typed) {
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
                return;
            }
            d.GetDlgItem(CParameterNameDlg::IDC_NAME)->SetWindowText(c.typed);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        const BOOL changed = QxEditParameterName(&colour, c.bForce);
        CDialog::SetModalDriver(nullptr);
        EXPECT_STREQ(caption, "Color Parameter");
        EXPECT_EQ(changed, c.changed);
        CString name;
        colour.GetName(name);
        EXPECT_STREQ(name, c.name);
    }
}

} // namespace
