// The drawing option pages and their colour windows on the program's
// window: each width entry sets the border thickness and factor new shapes
// take and is shown again when the page is shown; a thickness past the
// list shows no entry; a swatch opens its colour window (one at a time),
// whose OK stores the colour and transparency and whose Cancel stores
// nothing. The SWF address dialog's fields and checks.
#include "model/ShapeByFrame.h"
#include "model/dialogs/SwfAddressDlg.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "tools/DrawingOptionDialogs.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace drawing_option_dialogs_test {

namespace {

constexpr UINT kRectangle = 32775;

class DrawingOptionsTest : public qxtest::ToolWindowTest
{
protected:
    template <class Page> std::unique_ptr<Page> OpenPage()
    {
        auto pPage = std::make_unique<Page>(m_pFrame, m_pFrame);
        EXPECT_TRUE(pPage->Create(Page::IDD, m_pFrame));
        return pPage;
    }
    // The colour window now open, or null.
    CDrawFillColorDlg* ColorWindow() const { return dynamic_cast<CDrawFillColorDlg*>(m_pFrame->m_pFillDlg); }
    static std::string Caption(CDialog& d) { return d.GetWidget()->windowTitle().toStdString(); }
    // Types into a colour window's fields, which lie on its colour page.
    static void Type(CDialog& d, UINT nID, int value)
    {
        auto* pFill = dynamic_cast<CFillDlg*>(&d);
        CWnd* pFields = pFill && pFill->GetFieldsPage() ? pFill->GetFieldsPage() : &d;
        pFields->SetDlgItemText(static_cast<int>(nID), std::to_string(value).c_str());
    }
    static void Press(CWnd& w, UINT nID) { w.GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK); }
};

TEST_F(DrawingOptionsTest, EachWidthEntrySetsTheBorderAndIsShownAgain)
{
    struct Case
    {
        bool bLine;
        const char* entry;
        int nThickness;
        float fFactor;
    };
    const Case cases[] = {
        {false, "0", 0, 1.0f},   {false, ".25", 1, 0.25f}, {false, ".5", 1, 0.5f}, {false, "1", 1, 1.0f},
        {false, "8", 8, 1.0f},   {true, ".25", 1, 0.25f},  {true, ".5", 1, 0.5f},  {true, "1", 1, 1.0f},
        {true, "3", 3, 1.0f},    {true, "8", 8, 1.0f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDrawOptionPage> pPage;
        if (c.bLine)
            pPage = OpenPage<CDrawLineOptionDlg>();
        else
            pPage = OpenPage<CDrawShapeOptionDlg>();
        qxtest::Choose(*pPage, CDrawOptionPage::IDC_WIDTH_LIST, c.entry);
        EXPECT_EQ(c.nThickness, m_pFrame->m_nBorderWidth) << c.bLine << c.entry;
        EXPECT_FLOAT_EQ(c.fFactor, m_pFrame->m_fBorderWidthScale) << c.bLine << c.entry;
        pPage.reset();
        // A page made again shows the same entry.
        if (c.bLine)
            pPage = OpenPage<CDrawLineOptionDlg>();
        else
            pPage = OpenPage<CDrawShapeOptionDlg>();
        EXPECT_STREQ(c.entry, qxtest::Selected(*pPage, CDrawOptionPage::IDC_WIDTH_LIST)) << c.bLine << c.entry;
    }
    // The line page has no "0": no border shows as "1".
    m_pFrame->m_nBorderWidth = 0;
    auto pLine = OpenPage<CDrawLineOptionDlg>();
    EXPECT_STREQ("1", qxtest::Selected(*pLine, CDrawOptionPage::IDC_WIDTH_LIST));
    EXPECT_EQ(10u, qxtest::Entries(*pLine, CDrawOptionPage::IDC_WIDTH_LIST).size());
}

TEST_F(DrawingOptionsTest, AThicknessPastTheListShowsNoEntryUntilOneIsChosen)
{
    m_pFrame->m_nBorderWidth = 12;
    auto pPage = OpenPage<CDrawShapeOptionDlg>();
    EXPECT_STREQ("", qxtest::Selected(*pPage, CDrawOptionPage::IDC_WIDTH_LIST));
    qxtest::Choose(*pPage, CDrawOptionPage::IDC_WIDTH_LIST, "3");
    EXPECT_EQ(3, m_pFrame->m_nBorderWidth);
}

TEST_F(DrawingOptionsTest, NoBorderChosenGivesTheNextRectangleNoBorder)
{
    auto pPage = OpenPage<CDrawShapeOptionDlg>();
    qxtest::Choose(*pPage, CDrawOptionPage::IDC_WIDTH_LIST, "0");
    ASSERT_TRUE(m_w->ChooseMenu(kRectangle));
    m_w->Drag(At(20, 20), At(120, 80));
    ASSERT_EQ(1, m_w->Current()->GetShapeCount());
    EXPECT_EQ(0, m_w->Current()->GetShape(0)->GetBorderThickness());
}

TEST_F(DrawingOptionsTest, ASwatchOpensItsColourWindowWhoseOkStoresTheDefaults)
{
    m_pFrame->m_crFillColor = RGB(1, 2, 3);
    m_pFrame->m_nFillTransparency = 4;
    m_pFrame->m_crBorderColor = RGB(9, 9, 9);
    m_pFrame->m_nBorderTransparency = 0;
    auto pPage = OpenPage<CDrawShapeOptionDlg>();
    EXPECT_EQ(RGB(1, 2, 3), static_cast<CDrawShapeOptionDlg*>(pPage.get())->GetFillSwatch().GetColor());
    EXPECT_STREQ("Draw tool fill color",
                 static_cast<CDrawShapeOptionDlg*>(pPage.get())->GetFillSwatch().GetTip());

    // The border window, left with a typed colour, is closed unstored when
    // the fill window opens.
    Press(*pPage, CDrawOptionPage::IDC_BORDER_SWATCH);
    ASSERT_NE(nullptr, ColorWindow());
    EXPECT_EQ("Border Color", Caption(*ColorWindow()));
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_RED, 200);
    Press(*pPage, CDrawOptionPage::IDC_FILL_SWATCH);
    CDrawFillColorDlg* pFill = ColorWindow();
    ASSERT_NE(nullptr, pFill);
    EXPECT_EQ("Fill Color", Caption(*pFill));
    EXPECT_EQ(RGB(9, 9, 9), m_pFrame->m_crBorderColor);
    CString text;
    pFill->GetFieldsPage()->GetDlgItemText(static_cast<int>(CDrawFillColorDlg::IDC_BLUE), text);
    EXPECT_STREQ("3", text);

    // A value out of range is corrected in its field, without a word, and
    // nothing is stored before OK.
    qxtest::Messages().Clear();
    Type(*pFill, CDrawFillColorDlg::IDC_GREEN, 256);
    pFill->GetFieldsPage()->GetDlgItemText(static_cast<int>(CDrawFillColorDlg::IDC_GREEN), text);
    EXPECT_STREQ("255", text);
    EXPECT_EQ(0u, qxtest::Messages().Count());
    EXPECT_EQ(RGB(1, 2, 3), m_pFrame->m_crFillColor);

    Type(*pFill, CDrawFillColorDlg::IDC_GREEN, 250);
    Type(*pFill, CDrawFillColorDlg::IDC_TRANSPARENCY, 50);   // 128 of 255
    Press(*pFill, IDOK);
    qxtest::Pump();
    EXPECT_EQ(RGB(1, 250, 3), m_pFrame->m_crFillColor);
    EXPECT_EQ(128, m_pFrame->m_nFillTransparency);
    EXPECT_EQ(RGB(1, 250, 3), static_cast<CDrawShapeOptionDlg*>(pPage.get())->GetFillSwatch().GetColor());
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg) << "OK closes the window";
    EXPECT_FALSE(m_pFrame->m_bFillDlgOpen);
}

TEST_F(DrawingOptionsTest, TheLineWindowStoresTheBorderAndCancelStoresNothing)
{
    m_pFrame->m_crBorderColor = RGB(0, 0, 0);
    auto pPage = OpenPage<CDrawLineOptionDlg>();
    for (bool bOk : {false, true}) {
        Press(*pPage, CDrawOptionPage::IDC_BORDER_SWATCH);
        ASSERT_NE(nullptr, ColorWindow());
        EXPECT_EQ("Line Color", Caption(*ColorWindow()));
        Type(*ColorWindow(), CDrawFillColorDlg::IDC_RED, 90);
        Type(*ColorWindow(), CDrawFillColorDlg::IDC_TRANSPARENCY, 12);   // 31 of 255
        Press(*ColorWindow(), bOk ? IDOK : IDCANCEL);
        qxtest::Pump();
        EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
        EXPECT_EQ(bOk ? RGB(90, 0, 0) : RGB(0, 0, 0), m_pFrame->m_crBorderColor) << bOk;
        EXPECT_EQ(bOk ? 31 : 0, m_pFrame->m_nBorderTransparency) << bOk;
    }
    EXPECT_EQ(RGB(90, 0, 0), static_cast<CDrawLineOptionDlg*>(pPage.get())->GetLineSwatch().GetColor());
}

// --- the SWF address dialog

class SwfAddressTest : public ::testing::Test
{
protected:
    // Runs the dialog with the driver; answers DoModal's value.
    INT_PTR Run(CSwfUrl& dlg, const std::function<void(CDialog&)>& drive)
    {
        auto previous = CDialog::SetModalDriver(drive);
        const INT_PTR result = dlg.DoModal();
        CDialog::SetModalDriver(previous);
        return result;
    }
    static std::string Text(CDialog& d, UINT nID)
    {
        CString text;
        d.GetDlgItemText(static_cast<int>(nID), text);
        return text.GetString();
    }
};

TEST_F(SwfAddressTest, ShowsTheValuesChecksTheNumbersAndKeepsThemOnCancel)
{
    CSwfUrl empty("", 550, 400);
    EXPECT_EQ(IDCANCEL, Run(empty, [&](CDialog& d) {
                  EXPECT_EQ("URL for Swf File", d.GetWidget()->windowTitle().toStdString());
                  EXPECT_EQ("http://", Text(d, CSwfUrl::IDC_URL));
                  EXPECT_EQ("550", Text(d, CSwfUrl::IDC_WIDTH));
                  EXPECT_EQ("400", Text(d, CSwfUrl::IDC_HEIGHT));
                  d.SetDlgItemText(static_cast<int>(CSwfUrl::IDC_WIDTH), "640");
                  d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
              }));
    EXPECT_STREQ("http://", empty.m_strUrl);
    EXPECT_EQ(550, empty.m_nWidth);

    CSwfUrl dlg("http://example.org/a.swf", 550, 400);
    bool bOpenAfterBadOk = false;
    qxtest::Messages().Clear();
    EXPECT_EQ(IDOK, Run(dlg, [&](CDialog& d) {
                  EXPECT_EQ("http://example.org/a.swf", Text(d, CSwfUrl::IDC_URL));
                  d.SetDlgItemText(static_cast<int>(CSwfUrl::IDC_HEIGHT), "4x");
                  d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                  bOpenAfterBadOk = d.GetWidget()->isVisible();
                  d.SetDlgItemText(static_cast<int>(CSwfUrl::IDC_URL), "http://example.org/b.swf");
                  d.SetDlgItemText(static_cast<int>(CSwfUrl::IDC_WIDTH), "320");
                  d.SetDlgItemText(static_cast<int>(CSwfUrl::IDC_HEIGHT), "240");
                  d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
              }));
    EXPECT_TRUE(bOpenAfterBadOk);
    EXPECT_STREQ("Enter an integer.", qxtest::Messages().Last());
    EXPECT_STREQ("http://example.org/b.swf", dlg.m_strUrl);
    EXPECT_EQ(320, dlg.m_nWidth);
    EXPECT_EQ(240, dlg.m_nHeight);
}

} // namespace

}  // namespace drawing_option_dialogs_test
