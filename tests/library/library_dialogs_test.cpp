// The library's small dialogs driven through their controls: the class
// details of a font (base-class choice, export order hidden, the refusals
// of OK) and the export dialog.
#include "library/dialogs/LibraryExportDlg.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "model/ShapeWV.h"
#include "support/DialogControls.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

using qxtest::Click;
using qxtest::Combo;
using qxtest::Entries;
using qxtest::Messages;

namespace {

class ClassDetailsTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        qxtest::DocumentTest::TearDown();
    }
};

TEST_F(ClassDetailsTest, FontDialogOffersTheFontClassAndHidesTheExportOrder)
{
    struct Case
    {
        const char* stored;
        std::vector<CString> entries;
        const char* shown;
    };
    const Case cases[] = {
        {"", {"flash.text.Font"}, "flash.text.Font"},
        {"FLASH.TEXT.F", {"flash.text.Font"}, "flash.text.Font"},   // a beginning in any case
        {"my.FontBase", {"flash.text.Font", "my.FontBase"}, "my.FontBase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CFontClassDetailsDlg dlg("lk", "Title", c.stored, 1, TRUE);
        CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_EQ(c.entries, Entries(d, CSymbolClassDetailsDlg::IDC_BASE));
            CString base;
            d.GetDlgItemText(CSymbolClassDetailsDlg::IDC_BASE, base);
            EXPECT_EQ(CString(c.shown), base);
            CString linkage;
            d.GetDlgItemText(CSymbolClassDetailsDlg::IDC_LINKAGE, linkage);
            EXPECT_EQ(CString("lk"), linkage);
            EXPECT_FALSE(d.GetDlgItem(CSymbolClassDetailsDlg::IDC_LINKAGE)->IsWindowEnabled());
            for (UINT id : {CSymbolClassDetailsDlg::IDC_ORDER, CSymbolClassDetailsDlg::IDC_ORDER_LABEL}) {
                EXPECT_FALSE(d.GetDlgItem(static_cast<int>(id))->IsWindowVisible());
                EXPECT_FALSE(d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled());
            }
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(CString(c.shown), dlg.m_strBaseClass);
        EXPECT_EQ(CString("Title"), dlg.m_strClassName);
        EXPECT_EQ(1, dlg.m_bIncludeInExport);
    }
}

TEST_F(ClassDetailsTest, OkRefusesBlanksSpacesAndInstanceNamesOfTheStage)
{
    // A text field named "title" and a plain shape named "plain" on the stage.
    doc->AddShapeParent(new CTextField("title", "text", nullptr, 12, 0));
    auto* pPlain = new ShapeWV;
    pPlain->SetName("plain");
    doc->AddShapeParent(pPlain);

    const CString space("There is a space in the class name.");
    const CString blank("Class name is blank.");
    const CString stage("Class name has already been used as an instance name for an object on the stage.");
    struct Case
    {
        const char* className;
        const char* baseClass;
        CString message;   // empty: accepted
    };
    const Case cases[] = {
        {"My Font", "flash.text.Font", space},
        {"MyFont", "flash.text Font", space},
        {"", "flash.text.Font", blank},
        {"MyFont", "", blank},
        {"title", "flash.text.Font", stage},
        {"Title", "flash.text.Font", ""},   // letter case differs
        {"plain", "flash.text.Font", ""},   // a plain shape is not addressed by scripts
        {"qx.fonts.Title", "qx.fonts.Base", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Messages().Clear();
        CFontClassDetailsDlg dlg("", "", "", 0, TRUE);
        BOOL bStillOpen = FALSE;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CSymbolClassDetailsDlg::IDC_CLASS, c.className);
            Combo(d, CSymbolClassDetailsDlg::IDC_BASE)->SetWindowText(c.baseClass);
            Click(d, IDOK);
            bStillOpen = d.IsWindowVisible();
        });
        const INT_PTR result = dlg.DoModal();
        if (c.message.IsEmpty()) {
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(0u, Messages().Count());
            EXPECT_EQ(CString(c.className), dlg.m_strClassName);
            EXPECT_EQ(CString(c.baseClass), dlg.m_strBaseClass);
        } else {
            EXPECT_EQ(IDCANCEL, result);
            EXPECT_TRUE(bStillOpen);
            EXPECT_EQ(c.message, Messages().Last());
        }
    }
}

TEST_F(ClassDetailsTest, ExportDialogShowsTheOrderOnlyWhenAskedAndCancelKeepsTheValues)
{
    CLibraryExportDlg clip(TRUE, 1, TRUE);
    CDialog::SetModalDriver([](CDialog& d) {
        EXPECT_EQ((std::vector<CString>{"export at beginning", "export when needed"}),
                  Entries(d, CLibraryExportDlg::IDC_ORDER));
        EXPECT_EQ(1, Combo(d, CLibraryExportDlg::IDC_ORDER)->GetCurSel());
        Click(d, CLibraryExportDlg::IDC_INCLUDE);
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, clip.DoModal());
    EXPECT_EQ(0, clip.m_bIncludeInExport);
    EXPECT_EQ(1, clip.m_nExportOrder);

    CLibraryExportDlg font(FALSE, 0, FALSE);
    CDialog::SetModalDriver([](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(CLibraryExportDlg::IDC_ORDER)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(CLibraryExportDlg::IDC_ORDER_LABEL)->IsWindowVisible());
        Click(d, CLibraryExportDlg::IDC_INCLUDE);
        Click(d, IDCANCEL);
    });
    ASSERT_EQ(IDCANCEL, font.DoModal());
    EXPECT_EQ(0, font.m_bIncludeInExport);
}

} // namespace
