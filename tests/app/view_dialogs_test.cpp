// Options > Overlay Main Movie: the overlay dialog's box, arrows and
// slider, and what the command stores; and the frame preview that pops up
// beside a frame-choosing button.
#include "app/MainFrame.h"
#include "app/ViewFrameDlg.h"
#include "app/ViewSpriteParentDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QSlider>

#include <functional>
#include <memory>
#include <string>

namespace {

using qxtest::PumpEvents;
using Overlay = CViewSpriteParent;

constexpr UINT kOverlayMainMovie = 33084;

class ViewDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        // The command is offered while a clip's timeline is edited.
        m_clip.m_bMainMovie = 0;
        m_clip.SetDocument(m_pDoc);
        m_clip.AppendNewKeyFrame();
        m_pMain = m_pDoc->ZvDocCurrentMovie;
        m_pDoc->ZvDocCurrentMovie = &m_clip;
        m_nSavedTrans = m_pApp->nViewSpriteParentTrans;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        m_pDoc->ZvDocCurrentMovie = m_pMain;
        m_pApp->nViewSpriteParentTrans = m_nSavedTrans;
        m_w.reset();
    }

    // Chooses the command; drive sees the dialog and ends it.
    bool Run(const std::function<void(Overlay&)>& drive)
    {
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            if (auto* pDlg = dynamic_cast<Overlay*>(&dialog)) {
                bShown = true;
                drive(*pDlg);
            }
        });
        const bool bChosen = m_w->ChooseMenu(kOverlayMainMovie);
        CDialog::SetModalDriver(nullptr);
        PumpEvents();
        return bChosen && bShown;
    }
    static std::string Text(Overlay& d)
    {
        CString s;
        d.GetDlgItemText(Overlay::IDC_TRANSPARENCY, s);
        return std::string(s);
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
    CZivApp* m_pApp = nullptr;
    CZivMovie m_clip;
    CZivMovie* m_pMain = nullptr;
    int m_nSavedTrans = 0;
};

// The slider moves the box and the arrows; a typed number beyond the range
// is corrected in the box at once; the arrows step the typed number.
TEST_F(ViewDialogsTest, TheSliderBoxAndArrowsOfTheOverlayDialog)
{
    m_pApp->nViewSpriteParentTrans = 128;
    ASSERT_TRUE(Run([&](Overlay& d) {
        EXPECT_EQ("50", Text(d));
        EXPECT_EQ(50, d.m_spin.GetPos());
        auto* pSlider = qobject_cast<QSlider*>(d.m_slider.GetWidget());
        ASSERT_NE(nullptr, pSlider);
        EXPECT_EQ(50, pSlider->value());

        pSlider->setSliderDown(true);
        pSlider->setSliderPosition(37);
        pSlider->setSliderDown(false);
        EXPECT_EQ("37", Text(d));
        EXPECT_EQ(37, d.m_spin.GetPos());
        EXPECT_EQ(37, d.m_nPercent);

        const struct
        {
            const char* typed;
            const char* shown;
            int nSpin;
        } typing[] = {{"150", "100", 100}, {"-5", "0", 0}, {"42", "42", 42}};
        for (const auto& t : typing) {
            d.SetDlgItemText(Overlay::IDC_TRANSPARENCY, t.typed);
            EXPECT_EQ(t.shown, Text(d)) << t.typed;
            EXPECT_EQ(t.nSpin, d.m_spin.GetPos()) << t.typed;
        }
        d.m_spin.Step(1);
        EXPECT_EQ("43", Text(d));
        EXPECT_EQ(43, d.m_nPercent);

        d.SetDlgItemText(Overlay::IDC_TRANSPARENCY, "150");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    }));
    EXPECT_EQ(255, m_pApp->nViewSpriteParentTrans);
}

// Percent and the stored 0..255 go back and forth without drift; the check
// box turns the overlay on and off; Cancel keeps both.
TEST_F(ViewDialogsTest, TheOverlayCommandStoresTheFlagAndTheTransparency)
{
    struct Case
    {
        int nStored;
        bool bClickShow, bOk;
        int nExpectedPercent, nExpectedStored;
    };
    const Case cases[] = {{128, true, true, 50, 128}, {0, false, true, 0, 0},
                          {255, false, true, 100, 255}, {128, true, false, 50, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        m_pApp->nViewSpriteParentTrans = c.nStored;
        const int bBefore = m_pFrame->m_bOverlayMainMovie;
        int nShown = -1;
        ASSERT_TRUE(Run([&](Overlay& d) {
            nShown = std::stoi(Text(d));
            if (c.bClickShow)
                d.GetDlgItem(Overlay::IDC_SHOW)->SendMessage(BM_CLICK);
            d.GetDlgItem(c.bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        }));
        EXPECT_EQ(c.nExpectedPercent, nShown);
        EXPECT_EQ(c.nExpectedStored, m_pApp->nViewSpriteParentTrans);
        EXPECT_EQ(c.bOk && c.bClickShow ? !bBefore : bBefore, m_pFrame->m_bOverlayMainMovie);
    }
}

// The frame preview sits to the right of its button, its top 5 pixels and
// its client height above the button's top, and shows the chosen frame.
TEST_F(ViewDialogsTest, TheFramePreviewSitsAboveAndRightOfItsButton)
{
    CKeyFrame* pKeyFrame = m_clip.GetKeyFrame(0);
    CViewFrame preview(pKeyFrame, "Frame 1", CRect(120, 300, 180, 320), m_pFrame);
    CRect rcWindow, rcClient;
    CString caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        d.GetWindowRect(&rcWindow);
        d.GetClientRect(&rcClient);
        d.GetWindowText(caption);
        PumpEvents();
        d.EndDialog(IDOK);
    });
    preview.DoModal();
    CDialog::SetModalDriver(nullptr);
    EXPECT_STREQ("Frame 1", caption);
    EXPECT_EQ(180, rcWindow.left);
    EXPECT_EQ(300 - rcClient.Height() - 5, rcWindow.top);
    EXPECT_EQ(pKeyFrame, preview.GetKeyFrame());
}

} // namespace
