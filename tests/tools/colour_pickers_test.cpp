// The colour pickers that other windows open and that hand the colour
// back: the palette picker and the drop shadow picker (modeless, in the
// main window's fill slot, reporting to their owner), the colour button
// picker (modal, writing the opener's pair and its button) and the
// gradient picker any window can run. Each is driven through its own
// controls, as the author uses it.
#include "app/ZivApp.h"
#include "common/ColorBtn.h"
#include "common/ColorModel.h"
#include "model/Gradient.h"
#include "panels/ColorPickerDlgs.h"
#include "panels/ColorSample.h"
#include "panels/ColorWindowDlgs.h"
#include "panels/FillColorPage.h"
#include "panels/GradientPage.h"
#include "panels/GradientSlider.h"
#include "support/MessageLog.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using qxtest::Pump;

// A window with a palette of colours (or a shadow colour button) that
// records what its picker tells it.
class RecordingOwner : public CDialog, public CPaletteColorOwner, public CShadowColorOwner
{
public:
    struct Choice
    {
        int nIndex;
        COLORREF crColor;
        int nTransparency;
    };
    std::vector<Choice> chosen;
    int nCancelled = 0;
    std::vector<COLORREF> shadows;

    void PaletteColorChosen(int nIndex, COLORREF crColor, int nTransparency) override
    {
        chosen.push_back({nIndex, crColor, nTransparency});
    }
    void PaletteColorCancelled() override { ++nCancelled; }
    void ShadowColorChosen(COLORREF crColor) override { shadows.push_back(crColor); }

protected:
    void BuildControls() override { SetTemplate("Owner", 100, 60); }
};

class ColourPickersTest : public qxtest::ToolWindowTest
{
protected:
    static void Click(CWnd* pWnd, UINT nID)
    {
        CWnd* pItem = pWnd->GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(nullptr, pItem);
        qobject_cast<QAbstractButton*>(pItem->GetWidget())->click();
        Pump();
    }
    static void Type(CFillDlg* pDlg, UINT nID, const char* text)
    {
        pDlg->GetFieldsPage()->SetDlgItemText(static_cast<int>(nID), text);
        Pump();
    }
    static bool Shows(CFillDlg* pDlg, UINT nID)
    {
        CWnd* pItem = pDlg->GetFieldsPage()->GetDlgItem(static_cast<int>(nID));
        return pItem && pItem->IsWindowVisible();
    }
    std::unique_ptr<RecordingOwner> MakeOwner()
    {
        auto pOwner = std::make_unique<RecordingOwner>();
        EXPECT_TRUE(pOwner->Create(4999, m_pFrame));
        pOwner->ShowWindow(SW_SHOW);
        return pOwner;
    }
    std::string Caption(CWnd* pWnd) const { return pWnd->GetWidget()->windowTitle().toStdString(); }
};

TEST_F(ColourPickersTest, ThePalettePickerReportsTheChoiceOrTheCancelOnceAndCloses)
{
    enum class Way { kOk, kCancel, kCloseBox };
    for (Way way : {Way::kOk, Way::kCancel, Way::kCloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        auto pOwner = MakeOwner();
        // An open fill window gives way to the picker.
        m_pFrame->SendMessage(WM_COMMAND, 1055, 0);
        Pump();
        ASSERT_NE(nullptr, dynamic_cast<CBackgroundColorDlg*>(m_pFrame->m_pFillDlg));

        CPaletteColorDlg* pPicker =
            CPaletteColorDlg::Open(m_pFrame, pOwner.get(), pOwner.get(), 3, RGB(1, 2, 3), 128);
        ASSERT_NE(nullptr, pPicker);
        EXPECT_EQ(pPicker, m_pFrame->m_pFillDlg);
        EXPECT_TRUE(m_pFrame->m_bFillDlgOpen);
        EXPECT_EQ("Palette Color", Caption(pPicker));
        EXPECT_EQ(pOwner.get(), pPicker->GetParent());
        EXPECT_TRUE(Shows(pPicker, CFillPage::IDC_TRANSPARENCY));
        EXPECT_EQ(nullptr, pPicker->GetDlgItem(CPreviewColorDlg::IDC_PREVIEW));
        CString shown;
        pPicker->GetFieldsPage()->GetDlgItemText(CFillPage::IDC_TRANSPARENCY, shown);
        EXPECT_EQ("50", shown);

        Type(pPicker, CFillColorPage::IDC_HEX, "#102030");
        Type(pPicker, CFillPage::IDC_TRANSPARENCY, "20");
        if (way == Way::kOk) {
            Click(pPicker, IDOK);
        } else if (way == Way::kCancel) {
            Click(pPicker, IDCANCEL);
        } else {
            pPicker->GetWidget()->close();
            Pump();
        }
        Pump();
        EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
        EXPECT_FALSE(m_pFrame->m_bFillDlgOpen);
        EXPECT_EQ(nullptr, static_cast<CPaletteColorOwner*>(pOwner.get())->GetOpenPicker());
        if (way == Way::kOk) {
            ASSERT_EQ(1u, pOwner->chosen.size());
            EXPECT_EQ(3, pOwner->chosen[0].nIndex);
            EXPECT_EQ(RGB(16, 32, 48), pOwner->chosen[0].crColor);
            EXPECT_EQ(51, pOwner->chosen[0].nTransparency);
            EXPECT_EQ(0, pOwner->nCancelled);
        } else {
            EXPECT_TRUE(pOwner->chosen.empty());
            EXPECT_EQ(1, pOwner->nCancelled);
        }
    }
}

TEST_F(ColourPickersTest, APaletteColourUntouchedComesBackExactly)
{
    auto pOwner = MakeOwner();
    // 1 of 255 shows as 0 % and stays 1.
    CPaletteColorDlg* pPicker = CPaletteColorDlg::Open(m_pFrame, pOwner.get(), pOwner.get(), 0, RGB(9, 9, 9), 1);
    ASSERT_NE(nullptr, pPicker);
    Click(pPicker, IDOK);
    ASSERT_EQ(1u, pOwner->chosen.size());
    EXPECT_EQ(RGB(9, 9, 9), pOwner->chosen[0].crColor);
    EXPECT_EQ(1, pOwner->chosen[0].nTransparency);
}

TEST_F(ColourPickersTest, AnOwnerThatGoesFirstTakesItsPickerOrIsForgotten)
{
    // The palette picker belongs to its opener's window: it goes with it,
    // and the main window's slot is free again.
    auto pOwner = MakeOwner();
    ASSERT_NE(nullptr, CPaletteColorDlg::Open(m_pFrame, pOwner.get(), pOwner.get(), 1, RGB(1, 1, 1), 0));
    pOwner.reset();
    Pump();
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
    EXPECT_FALSE(m_pFrame->m_bFillDlgOpen);

    // The shadow picker belongs to the main window: it stays, and its OK
    // only closes it.
    pOwner = MakeOwner();
    CShadowColorDlg* pShadow = CShadowColorDlg::Open(m_pFrame, pOwner.get(), RGB(5, 5, 5));
    ASSERT_NE(nullptr, pShadow);
    pOwner.reset();
    Pump();
    ASSERT_EQ(pShadow, m_pFrame->m_pFillDlg);
    EXPECT_EQ(nullptr, pShadow->GetOwner());
    Click(pShadow, IDOK);
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
}

TEST_F(ColourPickersTest, TheShadowPickerHandsOnlyAChosenColourToItsOwner)
{
    for (bool bOk : {true, false}) {
        SCOPED_TRACE(bOk);
        auto pOwner = MakeOwner();
        CShadowColorDlg* pPicker = CShadowColorDlg::Open(m_pFrame, pOwner.get(), RGB(1, 2, 3));
        ASSERT_NE(nullptr, pPicker);
        EXPECT_EQ(pPicker, m_pFrame->m_pFillDlg);
        EXPECT_EQ("Drop Shadow Color", Caption(pPicker));
        EXPECT_FALSE(Shows(pPicker, CFillPage::IDC_TRANSPARENCY));
        EXPECT_TRUE(Shows(pPicker, CFillPage::IDC_RED));
        Type(pPicker, CFillPage::IDC_GREEN, "300");
        // A second press before the main window closed the picker reports
        // nothing more.
        for (int nID : {bOk ? IDOK : IDCANCEL, IDOK})
            pPicker->GetDlgItem(nID)->SendMessage(BM_CLICK);
        Pump();
        EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
        if (bOk) {
            ASSERT_EQ(1u, pOwner->shadows.size());
            EXPECT_EQ(RGB(1, 255, 3), pOwner->shadows[0]);
        } else {
            EXPECT_TRUE(pOwner->shadows.empty());
        }
        EXPECT_EQ(0, pOwner->nCancelled);
    }
}

TEST_F(ColourPickersTest, TheColourButtonPickerWritesThePairAndTheButtonOnlyOnOk)
{
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    pApp->nXFillDlg = 123;
    pApp->nYFillDlg = 45;
    for (bool bOk : {true, false}) {
        SCOPED_TRACE(bOk);
        COLORREF cr = RGB(1, 2, 3);
        int nTransparency = 0;
        CColorBtn button;
        button.SetColor(cr);
        CPoint ptPicker;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& picker = dynamic_cast<CFillDlg&>(d);
            EXPECT_EQ("Line Color", d.GetWidget()->windowTitle().toStdString());
            EXPECT_TRUE(Shows(&picker, CFillPage::IDC_TRANSPARENCY));
            EXPECT_EQ(nullptr, d.GetDlgItem(CPreviewColorDlg::IDC_PREVIEW));
            CRect rc;
            d.GetWindowRect(&rc);
            ptPicker = rc.TopLeft();
            picker.GetFieldsPage()->SetDlgItemText(CFillPage::IDC_RED, "200");
            picker.GetFieldsPage()->SetDlgItemText(CFillPage::IDC_TRANSPARENCY, "50");
            d.GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        // An open fill window gives way to the picker.
        m_pFrame->SendMessage(WM_COMMAND, 1055, 0);
        Pump();
        ASSERT_NE(nullptr, m_pFrame->m_pFillDlg);
        const INT_PTR nResult = CSliderFillColorDlg::Pick(m_pFrame, cr, nTransparency, &button);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
        EXPECT_EQ(bOk ? IDOK : IDCANCEL, nResult);
        EXPECT_EQ(bOk ? RGB(200, 2, 3) : RGB(1, 2, 3), cr);
        EXPECT_EQ(bOk ? 128 : 0, nTransparency);
        EXPECT_EQ(cr, button.GetColor());
        EXPECT_EQ(nTransparency, button.GetTransparency());
        // Like every fill dialog it opens where the last one stood.
        EXPECT_EQ(CPoint(123, 45), ptPicker);
    }
}

// --- the gradient picker -------------------------------------------------

void AddStops(CGradient& gradient, std::initializer_list<std::pair<float, COLORREF>> stops)
{
    for (const auto& [position, color] : stops) {
        auto* pBand = new CGradientBand;
        pBand->m_fPosition = position;
        pBand->m_crColor = color;
        gradient.AddBand(pBand);
    }
}

struct PickedStop
{
    float fPosition;
    COLORREF crColor;
    int nTransparency;
};

std::vector<PickedStop> StopsOf(const CGradient& gradient)
{
    std::vector<PickedStop> out;
    for (int i = 0; i < gradient.GetBandCount(); ++i) {
        const CGradientBand* pBand = gradient.GetBand(i);
        out.push_back({pBand->m_fPosition, pBand->m_crColor, pBand->m_nTransparency});
    }
    return out;
}

// Adds a stop at the fraction of the slider's channel, as the author does:
// the add button, then a click there.
void AddStopAt(CGradientPage& page, float fraction)
{
    page.GetDlgItem(CGradientPage::IDC_ADD_STOP)->SendMessage(BM_CLICK);
    CRect channel;
    page.GetSlider().GetChannelRect(&channel);
    const CPoint at(channel.left + static_cast<int>(fraction * static_cast<float>(channel.Width())),
                    channel.CenterPoint().y);
    page.GetSlider().OnLButtonDown(MK_LBUTTON, at);
    page.GetSlider().OnLButtonUp(0, at);
}

TEST_F(ColourPickersTest, TheGradientPickerAnswersTheEditedStopsWithTheKindAndPlacementGiven)
{
    CGradient current;
    AddStops(current, {{0.0f, RGB(255, 0, 0)}, {1.0f, RGB(0, 0, 255)}});
    m_pFrame->GetDocument()->m_crBackground = RGB(20, 40, 60);
    current.SetLinear(FALSE);
    current.m_fScaleX = 2.0f;
    current.SetCenter(0.25f, 0.75f);
    for (bool bOk : {true, false}) {
        SCOPED_TRACE(bOk);
        CDialog::SetModalDriver([bOk](CDialog& d) {
            auto& picker = dynamic_cast<CBasicGradientNoTransDlg&>(d);
            CGradientPage& page = picker.GetPage();
            // The kind is the caller's: no choice of it here, and nothing
            // to grab; the stops show over the movie's background.
            EXPECT_FALSE(page.GetDlgItem(CGradientPage::IDC_RADIAL)->IsWindowVisible());
            EXPECT_FALSE(page.GetDlgItem(CGradientPage::IDC_GRAB)->IsWindowVisible());
            EXPECT_EQ(RGB(20, 40, 60), picker.GetSample()->GetColor());
            EXPECT_EQ(0, picker.GetSample()->GetTransparency());
            AddStopAt(page, 0.5f);
            page.SetDlgItemText(CFillPage::IDC_GREEN, "200");
            d.GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        std::unique_ptr<CGradient> pPicked = QxPickGradient(m_pFrame, &current);
        CDialog::SetModalDriver(nullptr);
        // The caller's gradient is not touched.
        EXPECT_EQ(2, current.GetBandCount());
        if (!bOk) {
            EXPECT_EQ(nullptr, pPicked);
            continue;
        }
        ASSERT_NE(nullptr, pPicked);
        const std::vector<PickedStop> stops = StopsOf(*pPicked);
        ASSERT_EQ(3u, stops.size());
        EXPECT_EQ(RGB(255, 0, 0), stops[0].crColor);
        EXPECT_NEAR(0.5f, stops[1].fPosition, 0.02f);
        EXPECT_EQ(RGB(0, 200, 0), stops[1].crColor);
        EXPECT_EQ(RGB(0, 0, 255), stops[2].crColor);
        EXPECT_FALSE(pPicked->IsLinear());
        EXPECT_FLOAT_EQ(2.0f, pPicked->m_fScaleX);
        EXPECT_FLOAT_EQ(0.25f, pPicked->m_fTranslateX);
        EXPECT_FLOAT_EQ(0.75f, pPicked->m_fTranslateY);
    }

    // Without a gradient the picker starts from white to black.
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
    std::unique_ptr<CGradient> pDefault = QxPickGradient(m_pFrame, nullptr);
    CDialog::SetModalDriver(nullptr);
    ASSERT_NE(nullptr, pDefault);
    const std::vector<PickedStop> stops = StopsOf(*pDefault);
    ASSERT_EQ(2u, stops.size());
    EXPECT_EQ(RGB(255, 255, 255), stops[0].crColor);
    EXPECT_EQ(RGB(0, 0, 0), stops[1].crColor);
}

TEST_F(ColourPickersTest, TheGradientPickerKeepsALockedStopFullyTransparent)
{
    struct Case
    {
        QxLockedStop lock;
        int nLockedStop;
    };
    for (const Case& c : {Case{QxLockedStop::kFirst, 0}, Case{QxLockedStop::kMiddle, 1}}) {
        SCOPED_TRACE(c.nLockedStop);
        CGradient current;
        AddStops(current, {{0.0f, RGB(0, 0, 0)}, {0.5f, RGB(9, 9, 9)}, {1.0f, RGB(0, 0, 0)}});
        for (int i = 0; i < current.GetBandCount(); ++i)
            current.GetBand(i)->m_nTransparency = i == c.nLockedStop ? 255 : 0;
        const int nLocked = c.nLockedStop;
        qxtest::Messages().Clear();
        CDialog::SetModalDriver([nLocked](CDialog& d) {
            auto& picker = dynamic_cast<CBasicGradientNoTransDlg&>(d);
            CGradientPage& page = picker.GetPage();
            page.GetSlider().SetSelected(nLocked);
            page.ShowSelectedStop();
            page.SetDlgItemText(CFillPage::IDC_TRANSPARENCY, "40");
            CString shown;
            page.GetDlgItemText(CFillPage::IDC_TRANSPARENCY, shown);
            EXPECT_EQ("100", shown);
            // Nor can it go (a question would be answered Yes).
            page.GetDlgItem(CGradientPage::IDC_DELETE_STOP)->SendMessage(BM_CLICK);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        std::unique_ptr<CGradient> pPicked = QxPickGradient(m_pFrame, &current, c.lock);
        CDialog::SetModalDriver(nullptr);
        ASSERT_NE(nullptr, pPicked);
        const std::vector<PickedStop> stops = StopsOf(*pPicked);
        ASSERT_EQ(3u, stops.size());
        EXPECT_EQ(255, stops[static_cast<size_t>(nLocked)].nTransparency);
        ASSERT_EQ(1u, qxtest::Messages().Count());
        EXPECT_STREQ("Transparency or position can't be changed.", qxtest::Messages().Last());
    }
}

} // namespace
