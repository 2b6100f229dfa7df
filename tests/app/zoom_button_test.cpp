// The bars' Zoom button: a menu of the zoom tools and No Zoom under the
// button, chosen as the author chooses it.
#include "app/TopToolBar.h"
#include "platform/IdleUpdate.h"
#include "platform/Menu.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QToolBar>

namespace {

using namespace MainFrameIds;
using qxtest::ChooseInPopup;
using qxtest::FindBarButton;
using qxtest::ProgramWindow;

constexpr UINT kZoomIn = 4149;

// --- the bars' Zoom button -------------------------------------------------------

TEST(ZoomButton, OffersTheZoomToolsAndF4TakesTheZoomBack)
{
    constexpr UINT kZoomButton = 132;
    ProgramWindow w;
    CMainFrame* f = w.Frame();
    QAction* pButton = FindBarButton(f->GetZoomBar(), kZoomButton);
    ASSERT_NE(nullptr, pButton);
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    ASSERT_TRUE(pButton->isEnabled());
    EXPECT_FALSE(pButton->isChecked());

    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    ASSERT_TRUE(ChooseInPopup(pButton, kZoomIn).bChosen);
    EXPECT_EQ(static_cast<int>(kZoomIn), f->m_nCurrentTool);
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nPrevTool);
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(pButton->isChecked());
    ASSERT_TRUE(ChooseInPopup(pButton, kZoomRectTool).bChosen);
    EXPECT_EQ(static_cast<int>(kZoomRectTool), f->m_nCurrentTool);
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pButton->isChecked());

    // No Zoom by its key, from the popup as well.
    f->m_fZoom = 3.0f;
    w.PressKey(Qt::Key_F4);
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(0, f->m_nCurrentTool);
    EXPECT_TRUE(f->IsMovieFrameCentered());
    f->m_fZoom = 2.0f;
    ASSERT_TRUE(ChooseInPopup(pButton, kNoZoom).bChosen);
    EXPECT_EQ(1.0f, f->m_fZoom);

    // Disabled while a movie plays.
    f->m_bPlaying = 1;
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pButton->isEnabled());
    f->m_bPlaying = 0;
}

} // namespace
