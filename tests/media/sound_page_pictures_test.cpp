// The picture buttons of the "Sound" page of the frame events dialog (F8):
// Choose, Remove, Play and Edit each draw a picture on their face, enabled
// and greyed alike, as the user sees them on the screen.
#include "actions/dialogs/FrameActionsDlg.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/ProgramWindow.h"

#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sound_page_pictures {

using Page = CFrameSoundPage;

// A sound that plays and streams, as an MP3 sound does once its file was
// read: every button of the page is enabled for it.
class PlayableSound : public CSwfSound
{
public:
    explicit PlayableSound(const CString& path) : CSwfSound(path) {}
    BOOL CanPlay() const override { return 1; }
    BOOL CanStream() const override { return 1; }
};

// How many colours the control shows in the middle of its face, where its
// 16 x 15 picture stands: a bare face, or a blank picture, is one.
size_t ColoursInTheMiddle(CWnd* pControl)
{
    QWidget* pWidget = pControl ? pControl->GetWidget() : nullptr;
    if (!pWidget)
        return 0;
    const QImage shown = pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = std::min(16, shown.width()), h = std::min(15, shown.height());
    const int x0 = (shown.width() - w) / 2, y0 = (shown.height() - h) / 2;
    std::set<QRgb> colours;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            colours.insert(shown.pixel(x, y));
    return colours.size();
}

TEST(SoundPagePictures, TheButtonsDrawTheirPicturesEnabledAndGreyed)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    CZivDoc* doc = w.Doc();
    doc->AppendNewKeyFrame();
    struct Case
    {
        const char* name;
        bool bSound;   // the key frame plays a sound: Remove and Play are enabled
    };
    const UINT buttons[] = {Page::IDC_CHOOSE, Page::IDC_REMOVE, Page::IDC_PLAY, Page::IDC_EDIT};
    for (const Case& c : {Case{"no sound", false}, Case{"a sound", true}}) {
        SCOPED_TRACE(c.name);
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        if (c.bSound) {
            CSwfSound* pSound = new PlayableSound("/tmp/qx-sound-page-pictures/a.mp3");
            doc->AddSound(pSound);
            pFrame->AddSound(pSound);
        }
        std::vector<std::string> blank;
        int shown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            // The Sound tab, clicked.
            auto* pTabs = qobject_cast<QTabBar*>(events.m_Sheet.GetTabControl()->GetWidget());
            ASSERT_NE(nullptr, pTabs);
            pTabs->setCurrentIndex(1);
            Q_EMIT pTabs->tabBarClicked(1);
            qxtest::PumpEvents();
            Page& page = events.m_Sheet.m_SoundPage;
            ASSERT_TRUE(page.IsWindowVisible());
            for (UINT nID : buttons) {
                CWnd* pButton = page.GetDlgItem(static_cast<int>(nID));
                ASSERT_NE(nullptr, pButton) << nID;
                const bool bAlwaysEnabled = nID == Page::IDC_CHOOSE || nID == Page::IDC_EDIT;
                EXPECT_EQ(bAlwaysEnabled || c.bSound, pButton->IsWindowEnabled() != FALSE) << nID;
                if (ColoursInTheMiddle(pButton) < 2)
                    blank.push_back(std::to_string(nID));
                ++shown;
            }
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        w.PressKey(Qt::Key_F8);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(4, shown);
        EXPECT_EQ(std::vector<std::string>{}, blank);
        if (c.bSound)
            pFrame->RemoveSoundAt(0, doc->GetCurrentMovie());
    }
}

} // namespace sound_page_pictures
