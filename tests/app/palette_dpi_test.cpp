// The tool palettes follow the icon size and spacing preferences: their
// font is the template's 8 points at the palette font scale, and every
// button, separator and the option pages' place stand where the template
// puts them in that font's dialog units, so that larger icons get larger
// buttons that still hold their pictures. The basic palette keeps its
// template's own font.
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "platform/Gdi.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace {

using qxtest::ProgramWindow;
using qxtest::PumpEvents;

CRect ChildRect(CWnd* pDialog, UINT nId)
{
    CRect rc;
    CWnd* pChild = pDialog->GetDlgItem(static_cast<int>(nId));
    if (!pChild)
        return rc;
    pChild->GetWindowRect(&rc);
    pDialog->ScreenToClient(&rc);
    return rc;
}

int Round(double v)
{
    return static_cast<int>(v + 0.5);
}

// A template rectangle in the dialog units of a font: a quarter of its
// average character width across, an eighth of its height down.
CRect InUnits(const CFont& font, int x, int y, int cx, int cy)
{
    const int nAverage = (QxTextWidth(font, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 26 + 1) / 2;
    const int nHeight = QxFontHeight(font);
    const int left = Round(x * nAverage / 4.0), top = Round(y * nHeight / 8.0);
    return CRect(left, top, left + Round(nAverage * cx / 4.0), top + Round(nHeight * cy / 8.0));
}

class PaletteDpi : public ::testing::Test
{
protected:
    CToolsDlgBase* Open(int nLevel, int nIconSize, int nIconSpacing, int nIconColumns = 1)
    {
        m_w = std::make_unique<ProgramWindow>(nLevel);
        CMainFrame* f = m_w->Frame();
        if (!f)
            return nullptr;
        CZivApp* pApp = QxGetZivApp();
        pApp->nIconSize = nIconSize;
        pApp->nIconSpacing = nIconSpacing;
        pApp->nIconColumns = nIconColumns;
        pApp->UpdateToolPaletteWidth();
        return qxtest::OpenSkillPalette(f);
    }
    void TearDown() override
    {
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->nIconSize = 0;
            pApp->nIconSpacing = 1;
            pApp->nIconColumns = 1;
            pApp->UpdateToolPaletteWidth();
        }
        m_w.reset();
    }
    std::unique_ptr<ProgramWindow> m_w;
};

TEST_F(PaletteDpi, ButtonsStandWhereTheTemplatePutsThemInTheScaledFont)
{
    struct Case
    {
        const char* name;
        int nLevel, nIconSize, nIconSpacing, nIconColumns;
        UINT nTemplate;
        int nFontHeight; // the scaled font's character height (negative)
        int nCell;       // the picture a button must hold
        // a button of each column: control, x, y, width, height in template units
        std::vector<std::array<int, 5>> buttons;
        std::array<int, 4> placeholder; // x, y, width, height; width 0: none
    };
    const Case cases[] = {
        // small icons, normal spacing: 130 pixels per inch, 8 points give 14
        {"advanced, small", QX_SKILL_ADVANCED, 0, 1, 1, 4319, -14, 18,
         {{1449, 1, 1, 16, 14}, {1460, 18, 1, 16, 14}, {1936, 18, 119, 16, 14}},
         {0, 134, 35, 47}},
        // large icons, wide spacing: 170 pixels per inch give 19
        {"advanced, large", QX_SKILL_ADVANCED, 1, 2, 1, 4851, -19, 26,
         {{1449, 0, 0, 18, 14}, {1460, 18, 0, 18, 14}, {1936, 18, 120, 18, 14}},
         {1, 135, 35, 47}},
        // large icons in one column, narrow spacing: 150 give 17
        {"cartoon, one column", QX_SKILL_BONES, 1, 0, 0, 4876, -17, 26,
         {{1449, 0, 0, 18, 14}, {1936, 0, 238, 18, 14}},
         {3, 226, 13, 4}},
        {"jQuery Mobile, small", QX_SKILL_JQUERY_MOBILE, 0, 1, 1, 4824, -14, 18,
         {{30182, 18, 32, 16, 14}, {1468, 1, 105, 16, 14}},
         {0, 0, 0, 0}},
        {"html5, large", QX_SKILL_HTML5_KEYFRAMES, 1, 1, 1, 4861, -18, 26,
         {{1912, 18, 32, 18, 14}, {1936, 18, 106, 18, 14}},
         {1, 121, 35, 47}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CToolsDlgBase* pPalette = Open(c.nLevel, c.nIconSize, c.nIconSpacing, c.nIconColumns);
        ASSERT_NE(pPalette, nullptr);
        EXPECT_EQ(pPalette->GetTemplateID(), c.nTemplate);
        ASSERT_TRUE(pPalette->GetDpiScaler().IsAttached());
        const CFont* pFont = pPalette->GetDpiScaler().GetScaledFont();
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->GetLogFont().lfHeight, c.nFontHeight);

        for (const auto& b : c.buttons) {
            SCOPED_TRACE(b[0]);
            const CRect expected = InUnits(*pFont, b[1], b[2], b[3], b[4]);
            const CRect actual = ChildRect(pPalette, static_cast<UINT>(b[0]));
            EXPECT_EQ(actual, expected);
            // The picture fits inside the button.
            EXPECT_GE(actual.Width(), c.nCell);
            EXPECT_GE(actual.Height(), c.nCell);
        }
        // The client area is the template's size in the same units, grown
        // by the pixel a rounded button may end past it.
        CRect client;
        pPalette->GetClientRect(&client);
        const auto& tpl = pPalette->GetDialogTemplate();
        const CRect size = InUnits(*pFont, 0, 0, tpl.cx, tpl.cy);
        EXPECT_GE(client.Width(), size.Width());
        EXPECT_LE(client.Width(), size.Width() + 1);
        EXPECT_GE(client.Height(), size.Height());
        EXPECT_LE(client.Height(), size.Height() + 1);
        // The option pages stand in their place below the buttons.
        if (c.placeholder[2] > 0) {
            const CRect place = ChildRect(pPalette, CToolsDlgBase::kPagePlaceholder);
            EXPECT_EQ(place, InUnits(*pFont, c.placeholder[0], c.placeholder[1], c.placeholder[2],
                                     c.placeholder[3]));
        } else {
            EXPECT_EQ(pPalette->GetDlgItem(static_cast<int>(CToolsDlgBase::kPagePlaceholder)), nullptr);
        }
        m_w.reset();
    }
}

TEST_F(PaletteDpi, LargerScalesGiveLargerButtonsThatStillWork)
{
    std::map<int, CRect> rects;
    for (int nSpacing : {0, 2}) {
        SCOPED_TRACE(nSpacing);
        CToolsDlgBase* pPalette = Open(QX_SKILL_ADVANCED, 1, nSpacing);
        ASSERT_NE(pPalette, nullptr);
        rects[nSpacing] = ChildRect(pPalette, 1462);
        // Neighbours do not overlap: the right column starts past the left.
        EXPECT_LE(ChildRect(pPalette, 1463).right, ChildRect(pPalette, 1462).left + 1);
        // A click on the scaled button still runs its tool.
        CMainFrame* f = m_w->Frame();
        f->m_nCurrentTool = 32882;
        qxtest::ClickToolButton(pPalette->GetButton(1462));
        EXPECT_EQ(f->m_nCurrentTool, 287);
        m_w.reset();
    }
    EXPECT_GT(rects[2].Width(), rects[0].Width());
    EXPECT_GT(rects[2].Height(), rects[0].Height());
}

TEST_F(PaletteDpi, TheBasicPaletteKeepsItsTemplateFont)
{
    CToolsDlgBase* pPalette = Open(QX_SKILL_BASIC, 1, 2);
    ASSERT_NE(pPalette, nullptr);
    EXPECT_FALSE(pPalette->GetDpiScaler().IsAttached());
    // Nine buttons of 18 x 17 units, one every 19 units: each holds its
    // 20-pixel picture and none overlaps the next.
    const UINT ids[] = {1506, 1520, 1512, 1508, 1510, 1509, 1514, 1513, 1511};
    CRect previous;
    for (UINT nId : ids) {
        SCOPED_TRACE(nId);
        const CRect rc = ChildRect(pPalette, nId);
        EXPECT_GE(rc.Width(), 20);
        EXPECT_GE(rc.Height(), 20);
        if (!previous.IsRectEmpty()) {
            EXPECT_GT(rc.top, previous.bottom - 1);
        }
        previous = rc;
    }
}

} // namespace
