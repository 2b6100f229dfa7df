// The dialog font scaler: the font size from the template's points and the
// scale, the layout of the dialog and its controls from the template in the
// scaled font's dialog units, and detaching.
#include "common/StackedDialog.h"
#include "common/dialogs/SetDpi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace set_dpi_test {

namespace {

// Builds its template in code, so each test picks the font. The control positions below are dialog
// units, and the layout tests repeat them as literals, so the two must change together.
class CTemplateDlg : public CDialog
{
public:
    CTemplateDlg(UINT nId, LPCTSTR lpszFace, int nPoints) : CDialog(nId), m_face(lpszFace), m_nPoints(nPoints) {}

protected:
    void BuildControls() override
    {
        // Zero points leaves the template without a font, which is the case where the scaler has
        // to choose one itself.
        if (m_nPoints > 0)
            SetTemplateFont(m_face, m_nPoints);
        SetTemplate("Scaled", 120, 60, WS_CHILD);
        AddStatic("Name", 201, 4, 6, 30, 8);
        AddEdit(202, 40, 4, 70, 12);
        AddButton("OK", 203, 60, 40, 50, 14);
    }

private:
    CString m_face;
    int m_nPoints;
};

// Adds a half and cuts the fraction, so 8.5 gives 9. The cast cuts towards zero, so this rounds
// properly only for values that are not negative, as template positions and sizes are.
int Round(double v)
{
    return static_cast<int>(v + 0.5);
}

// Window rectangles come in screen coordinates. Converting them to the dialog's client area makes
// them comparable with template positions. The control must exist, because the looked-up pointer
// is used directly.
CRect ChildRect(CWnd& dialog, UINT nID)
{
    CRect rc;
    dialog.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&rc);
    dialog.ScreenToClient(&rc);
    return rc;
}

TEST(SetDpiTest, TheTemplateFontIsScaledToTheAskedPixelsPerInch)
{
    struct Case
    {
        LPCTSTR face;
        int nPoints; // 0: the template names no font
        double dScale;
        int nHeight;
        LPCTSTR expectedFace;
    };
    // The expected height is points times scale over 72, rounded and negated: 10 points at 96 is
    // 13.33, then 13.83 cut to 13. A negative lfHeight asks for a character height rather than a
    // cell height.
    const Case cases[] = {
        {"DejaVu Sans", 8, 130, -14, "DejaVu Sans"}, // 14.44, then 14.94 cut
        {"DejaVu Sans", 8, 160, -18, "DejaVu Sans"}, // 17.78, then 18.28 cut
        {"DejaVu Sans", 10, 96, -13, "DejaVu Sans"},
        {"", 0, 130, -14, "Tahoma"},                  // no font: 8-point Tahoma
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expectedFace << " " << c.nPoints << " at " << c.dScale);
        CTemplateDlg dlg(4810, c.face, c.nPoints);
        ASSERT_TRUE(dlg.Create(4810));
        CSetDpi dpi;
        dpi.Attach(AfxGetResourceHandle(), &dlg, 4810, c.dScale);
        ASSERT_NE(dpi.GetScaledFont(), nullptr);
        // This reference reaches into the scaler's font, so everything read through it has to come
        // before Detach.
        const LOGFONT& font = dpi.GetScaledFont()->GetLogFont();
        EXPECT_EQ(font.lfHeight, c.nHeight);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_STREQ(font.lfFaceName, c.expectedFace);
        dpi.Detach();
        dlg.DestroyWindow();
    }
}

TEST(SetDpiTest, DialogAndControlsAreLaidOutInTheScaledUnitsAndKeepThemAfterDetaching)
{
    CTemplateDlg dlg(4811, "DejaVu Sans", 8);
    ASSERT_TRUE(dlg.Create(4811));
    const CRect editBefore = ChildRect(dlg, 202);
    CSetDpi dpi;
    dpi.Attach(AfxGetResourceHandle(), &dlg, 4811, 160);
    const CFont& font = *dpi.GetScaledFont();
    // Integer form of the average letter width, rounded: a width of 390 over the 52 letters gives
    // 390 / 26 = 15, plus 1 is 16, halved is 8.
    const int nAverage = (QxTextWidth(font, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 26 + 1) / 2;
    const int nHeight = QxFontHeight(font);
    // A horizontal unit is a quarter of the average width and a vertical one an eighth of the
    // height. Dividing as doubles keeps the fraction until Round.
    const double ux = nAverage / 4.0, uy = nHeight / 8.0;

    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), Round(120 * ux));
    EXPECT_EQ(client.Height(), Round(60 * uy));
    // Position and size are rounded separately and then added. With a height of 17, 4 units give 9
    // and 12 units give 26, so the bottom is 35, while rounding all 16 units at once would give
    // 34.
    EXPECT_EQ(ChildRect(dlg, 202), CRect(Round(40 * ux), Round(4 * uy), Round(40 * ux) + Round(70 * ux),
                                         Round(4 * uy) + Round(12 * uy)));
    EXPECT_EQ(ChildRect(dlg, 203).TopLeft(), CPoint(Round(60 * ux), Round(40 * uy)));
    EXPECT_NE(ChildRect(dlg, 202), editBefore); // 160 per inch is larger than the system font

    const CRect scaled = ChildRect(dlg, 202);
    dpi.Detach();
    EXPECT_FALSE(dpi.IsAttached());
    EXPECT_EQ(dpi.GetScaledFont(), nullptr);
    EXPECT_EQ(ChildRect(dlg, 202), scaled);
    dlg.DestroyWindow();
}

TEST(SetDpiTest, AControlMissingFromTheDialogEndsTheLayoutThere)
{
    CTemplateDlg dlg(4812, "DejaVu Sans", 8);
    ASSERT_TRUE(dlg.Create(4812));
    const CRect buttonBefore = ChildRect(dlg, 203);
    // The edit box is the second of three controls in the template, so the label before it is
    // still laid out and the button after it is not.
    dlg.GetDlgItem(202)->DestroyWindow();
    CSetDpi dpi;
    dpi.Attach(AfxGetResourceHandle(), &dlg, 4812, 200);
    EXPECT_NE(ChildRect(dlg, 201).Width(), 0);
    EXPECT_EQ(ChildRect(dlg, 201).left, Round(4 * (QxTextWidth(*dpi.GetScaledFont(),
                                                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") /
                                                        26 + 1) / 2 / 4.0));
    // The button after the missing edit box is left where it was.
    EXPECT_EQ(ChildRect(dlg, 203), buttonBefore);
    dlg.DestroyWindow();
}

// A palette option page scales itself when it is made.
class CScaledPage : public TStackedSetDpiPage
{
public:
    CScaledPage() : TStackedSetDpiPage(4813) {}
    const CSetDpi& Scaler() const { return m_dpi; }

protected:
    void BuildControls() override
    {
        SetTemplateFont("DejaVu Sans", 8);
        SetTemplate("", 60, 30, WS_CHILD);
        AddStatic("Size", 301, 2, 2, 30, 8);
    }
};

TEST(SetDpiTest, ASetDpiPageScalesItselfWhenInitialised)
{
    CScaledPage page;
    ASSERT_TRUE(page.Create(4813));
    // The test never calls Attach, so the page must have attached its own scaler while Create ran.
    ASSERT_TRUE(page.Scaler().IsAttached());
    // No application here: the default palette scale of 130.
    EXPECT_EQ(page.Scaler().GetScaledFont()->GetLogFont().lfHeight, -14);
    page.DestroyWindow();
}

} // namespace

}  // namespace set_dpi_test
