// The slide-show wizard's movie settings page inside a wizard sheet: what
// it shows on opening, the loading options a sheet hides, the size edits
// that follow "User defined", the range of the size, and the values that
// reach the sheet's record when the author goes on with Next or Back.
#include "app/MovieSettingsPage.h"
#include "platform/Controls.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

// A wizard step around the page.
class PlainPage : public CPropertyPage
{
public:
    PlainPage(UINT nID, const char* caption) : CPropertyPage(nID, caption) {}

protected:
    void BuildControls() override { SetTemplate(GetCaption(), 280, 140); }
};

class MovieSettingsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Messages().Clear();
        NewPage();
    }
    // A page as the sheet prepares it before it runs.
    void NewPage()
    {
        pPage = std::make_unique<CMovieSettingsPage>();
        pPage->m_nWidth = 550;
        pPage->m_nHeight = 400;
        pPage->m_crBackground = RGB(10, 20, 30);
        pPage->m_pSettings = &settings;
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Runs a wizard of a first page, the settings page and a last page,
    // started on the settings page; the driver acts on it.
    void Run(const std::function<void(CPropertySheet&, CMovieSettingsPage&)>& act)
    {
        PlainPage first(4557, "Step 3");
        PlainPage last(4559, "Step 5");
        CPropertySheet sheet;
        sheet.AddPage(&first);
        sheet.AddPage(pPage.get());
        sheet.AddPage(&last);
        sheet.SetWizardMode();
        CDialog::SetModalDriver([&](CDialog&) {
            ASSERT_TRUE(sheet.SetActivePage(pPage.get()));
            act(sheet, *pPage);
        });
        sheet.DoModal();
        CDialog::SetModalDriver(nullptr);
    }

    static std::vector<std::string> Entries(CWnd& page, UINT nID)
    {
        std::vector<std::string> texts;
        auto* pList = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
        for (int i = 0; pList && i < pList->GetCount(); ++i) {
            CString text;
            pList->GetLBText(i, text);
            texts.push_back(text.str());
        }
        return texts;
    }
    static int Selection(CWnd& page, UINT nID)
    {
        auto* pList = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
        return pList ? pList->GetCurSel() : -2;
    }
    static void Press(CWnd& wnd, UINT nID) { wnd.GetDlgItem(nID)->SendMessage(BM_CLICK); }

    QxSlideShowMovieSettings settings;
    std::unique_ptr<CMovieSettingsPage> pPage;
};

TEST_F(MovieSettingsPageTest, OpensWithTheSizeTheListsAndFittedEditsOff)
{
    Run([&](CPropertySheet&, CMovieSettingsPage& p) {
        CString text;
        p.GetDlgItemText(CMovieSettingsPage::IDC_WIDTH, text);
        EXPECT_EQ(text, CString("550"));
        p.GetDlgItemText(CMovieSettingsPage::IDC_HEIGHT, text);
        EXPECT_EQ(text, CString("400"));
        EXPECT_EQ(Entries(p, CMovieSettingsPage::IDC_EMBED_LOAD),
                  (std::vector<std::string>{"embed in swf file", "load externally from same folder as swf"}));
        EXPECT_EQ(Entries(p, CMovieSettingsPage::IDC_CROP_SCALE),
                  (std::vector<std::string>{"scale to fit", "scale and crop", "crop"}));
        EXPECT_EQ(Selection(p, CMovieSettingsPage::IDC_EMBED_LOAD), 0);
        EXPECT_EQ(Selection(p, CMovieSettingsPage::IDC_CROP_SCALE), 2);
        EXPECT_TRUE(p.GetDlgItem(CMovieSettingsPage::IDC_LOADING_GROUP)->IsWindowEnabled());
        // "Fit to largest slide": the size cannot be typed until "User defined".
        EXPECT_FALSE(p.GetDlgItem(CMovieSettingsPage::IDC_WIDTH)->IsWindowEnabled());
        Press(p, CMovieSettingsPage::IDC_USER_DEFINED);
        EXPECT_TRUE(p.GetDlgItem(CMovieSettingsPage::IDC_WIDTH)->IsWindowEnabled());
        EXPECT_TRUE(p.GetDlgItem(CMovieSettingsPage::IDC_HEIGHT)->IsWindowEnabled());
        Press(p, CMovieSettingsPage::IDC_FIT);
        EXPECT_FALSE(p.GetDlgItem(CMovieSettingsPage::IDC_HEIGHT)->IsWindowEnabled());
        EXPECT_EQ(static_cast<CColorBtn*>(p.GetDlgItem(CMovieSettingsPage::IDC_COLOR))->GetColor(), RGB(10, 20, 30));
    });
}

// Next and Back both hand the values to the sheet, each in its case; a size
// out of range keeps the author on the page with the range named and the
// record untouched.
TEST_F(MovieSettingsPageTest, LeavingThePageHandsItsValuesToTheSheet)
{
    struct Case
    {
        const char* width;
        UINT button;
        bool hide;
        bool leaves;
        int embed, crop;   // chosen in the lists when they show
    };
    const Case cases[] = {
        {"640", ID_WIZNEXT, false, true, 1, 0},
        {"2880", ID_WIZBACK, false, true, 0, 1},
        {"2", ID_WIZNEXT, true, true, 1, 0},
        {"1", ID_WIZNEXT, false, false, 1, 1},
        {"2881", ID_WIZBACK, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Messages().Clear();
        settings = QxSlideShowMovieSettings();
        settings.nWidth = -7;
        settings.bHideLoadingOptions = c.hide ? 1 : 0;
        NewPage();
        int activeAfter = -1;
        bool bHidden = false;
        Run([&](CPropertySheet& sheet, CMovieSettingsPage& p) {
            bHidden = !p.GetDlgItem(CMovieSettingsPage::IDC_EMBED_LOAD)->IsWindowEnabled()
                      && !p.GetDlgItem(CMovieSettingsPage::IDC_LOADING_GROUP)->IsWindowEnabled()
                      && !p.GetDlgItem(CMovieSettingsPage::IDC_CROP_LABEL)->IsWindowEnabled();
            Press(p, CMovieSettingsPage::IDC_USER_DEFINED);
            p.SetDlgItemText(CMovieSettingsPage::IDC_WIDTH, c.width);
            p.SetDlgItemText(CMovieSettingsPage::IDC_HEIGHT, "300");
            if (!c.hide) {
                static_cast<CComboBox*>(p.GetDlgItem(CMovieSettingsPage::IDC_EMBED_LOAD))->SetCurSel(c.embed);
                static_cast<CComboBox*>(p.GetDlgItem(CMovieSettingsPage::IDC_CROP_SCALE))->SetCurSel(c.crop);
            }
            sheet.GetDlgItem(c.button)->SendMessage(BM_CLICK);
            activeAfter = sheet.GetActiveIndex();
        });
        EXPECT_EQ(bHidden, c.hide);
        if (!c.leaves) {
            EXPECT_EQ(activeAfter, 1);
            EXPECT_EQ(Messages().Last(), "Enter an integer between 2 and 2880.");
            EXPECT_EQ(settings.nWidth, -7);
            continue;
        }
        EXPECT_EQ(activeAfter, c.button == ID_WIZNEXT ? 2 : 0);
        EXPECT_EQ(settings.nWidth, atoi(c.width));
        EXPECT_EQ(settings.nHeight, 300);
        EXPECT_EQ(settings.bUserDefined, 1);
        EXPECT_EQ(settings.crBackground, RGB(10, 20, 30));
        // Hidden options keep the values the sheet gave the page.
        EXPECT_EQ(settings.nEmbedLoad, c.hide ? 0 : c.embed);
        EXPECT_EQ(settings.nCropScale, c.hide ? 2 : c.crop);
    }
}

} // namespace
