// The advanced palette's option pages as the author works them: the width
// entry each page shows for the border thickness and factor when the tool
// chosen brings it up; a colour chosen from one page's swatch shows at once
// on every page's swatch of the same default; and the import button shows
// pressed while an import runs.
#include "app/ImportFlvObjectDlg.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "tools/DrawingOptionDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <memory>
#include <string>

namespace {

using qxtest::PumpEvents;

constexpr UINT kRectangle = 32775, kLine = 32784, kImportFlv = 33195;
constexpr UINT kImportsButton = 1461;

class PaletteOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        f = m_w->Frame();
        ASSERT_NE(f, nullptr);
        // Small icons in two columns: the palette with option pages.
        QxGetZivApp()->nIconSize = 0;
        QxGetZivApp()->nIconColumns = 1;
        QxGetZivApp()->nIconSubmenu = 0;
        m_pPalette = qxtest::OpenSkillPalette(f);
        ASSERT_NE(m_pPalette, nullptr);
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
    }

    CDrawShapeOptionDlg* ShapePage() const
    {
        return dynamic_cast<CDrawShapeOptionDlg*>(m_pPalette->GetPage(CToolsDlgBase::kShapeOptionsPage));
    }
    CDrawLineOptionDlg* LinePage() const
    {
        return dynamic_cast<CDrawLineOptionDlg*>(m_pPalette->GetPage(CToolsDlgBase::kLineOptionsPage));
    }
    static int ShownEntry(CDrawOptionPage* pPage)
    {
        auto* pList = dynamic_cast<CComboBox*>(pPage->GetDlgItem(CDrawOptionPage::IDC_WIDTH_LIST));
        return pList ? pList->GetCurSel() : -2;
    }
    static void Click(CWnd* pButton)
    {
        qobject_cast<QAbstractButton*>(pButton->GetWidget())->click();
        PumpEvents();
    }
    CDrawFillColorDlg* ColorWindow() const { return dynamic_cast<CDrawFillColorDlg*>(f->m_pFillDlg); }
    // Types into a colour window's fields, which lie on its colour page.
    static void Type(CDialog& d, UINT nID, int value)
    {
        auto* pFill = dynamic_cast<CFillDlg*>(&d);
        CWnd* pFields = pFill && pFill->GetFieldsPage() ? pFill->GetFieldsPage() : &d;
        pFields->SetDlgItemText(static_cast<int>(nID), std::to_string(value).c_str());
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CMainFrame* f = nullptr;
    CToolsDlgBase* m_pPalette = nullptr;
};

TEST_F(PaletteOptions, EachPageShowsTheEntryOfTheBorderWidthWhenItsToolIsChosen)
{
    struct Case
    {
        int nThickness;
        float fFactor;
        int nShapeEntry; // "0", ".25", ".5", "1" .. "8"
        int nLineEntry;  // ".25", ".5", "1" .. "8"
    };
    const Case cases[] = {
        {0, 1.0f, 0, 0}, {1, 0.25f, 1, 0}, {1, 0.5f, 2, 1},  {1, 1.0f, 3, 2},
        {2, 1.0f, 4, 3}, {8, 1.0f, 10, 9}, {12, 1.0f, -1, -1}, // past the lists: no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nThickness << " x " << c.fFactor);
        f->m_nBorderWidth = c.nThickness;
        f->m_fBorderWidthScale = c.fFactor;
        ASSERT_TRUE(m_w->ChooseMenu(kRectangle));
        ASSERT_EQ(m_pPalette->GetActivePageId(), CToolsDlgBase::kShapeOptionsPage);
        EXPECT_EQ(c.nShapeEntry, ShownEntry(ShapePage()));
        ASSERT_TRUE(m_w->ChooseMenu(kLine));
        ASSERT_EQ(m_pPalette->GetActivePageId(), CToolsDlgBase::kLineOptionsPage);
        EXPECT_EQ(c.nLineEntry, ShownEntry(LinePage()));
    }
}

TEST_F(PaletteOptions, AColourChosenOnOnePageShowsOnTheOtherPagesSwatchAtOnce)
{
    // The border colour from the shape page: the line page (hidden) shows
    // it too, without being brought up again.
    ASSERT_TRUE(m_w->ChooseMenu(kRectangle));
    ASSERT_NE(ShapePage(), nullptr);
    ASSERT_NE(LinePage(), nullptr);
    Click(ShapePage()->GetDlgItem(CDrawOptionPage::IDC_BORDER_SWATCH));
    ASSERT_NE(ColorWindow(), nullptr);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_RED, 10);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_GREEN, 120);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_BLUE, 230);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_TRANSPARENCY, 16);   // 41 of 255
    Click(ColorWindow()->GetDlgItem(IDOK));
    ASSERT_EQ(ColorWindow(), nullptr);
    EXPECT_EQ(RGB(10, 120, 230), ShapePage()->GetBorderSwatch().GetColor());
    EXPECT_EQ(RGB(10, 120, 230), LinePage()->GetLineSwatch().GetColor());
    EXPECT_EQ(41, LinePage()->GetLineSwatch().GetTransparency());

    // The fill colour: the shape page's fill swatch follows.
    Click(ShapePage()->GetDlgItem(CDrawOptionPage::IDC_FILL_SWATCH));
    ASSERT_NE(ColorWindow(), nullptr);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_RED, 200);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_GREEN, 0);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_BLUE, 5);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_TRANSPARENCY, 100);
    Click(ColorWindow()->GetDlgItem(IDOK));
    EXPECT_EQ(RGB(200, 0, 5), ShapePage()->GetFillSwatch().GetColor());
    EXPECT_EQ(255, ShapePage()->GetFillSwatch().GetTransparency());

    // Cancel changes no swatch.
    ASSERT_TRUE(m_w->ChooseMenu(kLine));
    Click(LinePage()->GetDlgItem(CDrawOptionPage::IDC_BORDER_SWATCH));
    ASSERT_NE(ColorWindow(), nullptr);
    Type(*ColorWindow(), CDrawFillColorDlg::IDC_RED, 1);
    Click(ColorWindow()->GetDlgItem(IDCANCEL));
    EXPECT_EQ(RGB(10, 120, 230), LinePage()->GetLineSwatch().GetColor());
    EXPECT_EQ(RGB(10, 120, 230), ShapePage()->GetBorderSwatch().GetColor());
}

TEST_F(PaletteOptions, TheImportButtonShowsPressedWhileAnImportRuns)
{
    // A tool whose button shows pressed first.
    ASSERT_TRUE(m_w->ChooseMenu(kRectangle));
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    ASSERT_TRUE(m_pPalette->GetButton(1462)->IsPressed());
    std::vector<UINT> pressed;
    bool bAsked = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (!dynamic_cast<CImportFlvObjectDlg*>(&d))
            return;
        bAsked = true;
        for (UINT nId : m_pPalette->GetButtonIds())
            if (m_pPalette->GetButton(nId)->IsPressed())
                pressed.push_back(nId);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
    ASSERT_NE(pImports, nullptr);
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { qxtest::OpenDrawerByMark(pImports); }, kImportFlv);
    PumpEvents();
    ASSERT_TRUE(offered.bChosen);
    ASSERT_TRUE(bAsked);
    EXPECT_EQ(std::vector<UINT>{kImportsButton}, pressed);
}

} // namespace
