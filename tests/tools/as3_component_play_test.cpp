// An ActionScript 3-only component placed in an ActionScript 1/2 movie from
// the tool palette's components drawer: the movie asks to become an
// ActionScript 3 movie, Yes converts it, and the movie exported from
// File > Export SWF shows the component in the player.
#include "ToolWindow.h"

#include "components/ComponentByFrame.h"
#include "components/ShapeComponent.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "support/ToolButtons.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace as3_component_play_test {

using qxtest::Messages;
using qxtest::ToolWindow;

constexpr UINT kComponentsButton = 1531, kKnob = 33259, kExportSwf = 4000;

TEST(AS3ComponentPlay, AKnobFromThePaletteInAVersion8MovieAsksThenPlays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ToolWindow w;
    CZivDoc* pDoc = w.Doc();
    // The component's classes and skins come from the source tree.
    swftest::SourceProgramFolder programFolder;
    pDoc->LoadAS3ComponentSkins(QxGetZivApp());
    pDoc->m_nSwfVersion = 8;
    pDoc->m_nSwfVersionWord = 8;
    w.Frame()->m_fZoom = 1.0f;
    ASSERT_FALSE(pDoc->IsAS3());

    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(qxtest::ChooseInPaletteDrawer(w.Frame(), kComponentsButton, kKnob));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(std::string::npos, std::string(Messages().Last().GetString())
                                     .find("Do you want to proceed with changing the Flash version to 9?"))
        << Messages().Last().GetString();
    EXPECT_TRUE(pDoc->IsAS3());
    ASSERT_EQ(w.Frame()->m_nCurrentTool, static_cast<int>(kKnob));
    const CPoint o = w.Frame()->m_ptMovieOrigin;
    const int before = w.Current()->GetShapeCount();
    w.Drag(QPoint(o.x + 100, o.y + 80), QPoint(o.x + 180, o.y + 160));
    ASSERT_EQ(before + 1, w.Current()->GetShapeCount());
    auto* pKnob = dynamic_cast<CComponentByFrame*>(w.Current()->GetShape(before));
    ASSERT_NE(nullptr, pKnob);
    EXPECT_TRUE(pKnob->IsKnob());
    EXPECT_TRUE(pKnob->GetComponent()->HasClipMovie());

    const std::string movie = folder.filePath("knob.swf").toStdString();
    Messages().Clear();
    CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    qxtest::Choosers().QueuePath(movie.c_str());
    ASSERT_TRUE(w.ChooseMenu(kExportSwf));
    qxtest::PumpEvents();
    ASSERT_TRUE(std::filesystem::exists(movie)) << Messages().Last().GetString();

    // The player's picture of the first frame shows the knob: what is not
    // the stage is one box of the knob's size.
    const int width = static_cast<int>(pKnob->GetWidth()), height = static_cast<int>(pKnob->GetHeight());
    ASSERT_GT(width, 20);
    ASSERT_GT(height, 20);
    const std::string out = folder.filePath("played").toStdString();
    std::filesystem::create_directories(out);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", out));
    QImage picture(QString::fromStdString(out + "/knob-f1.png"));
    ASSERT_FALSE(picture.isNull()) << "the player wrote no picture of frame 1";
    const QColor stage = picture.pixelColor(picture.width() - 2, picture.height() - 2);
    QRect shown;
    int nShown = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != stage) {
                shown |= QRect(x, y, 1, 1);
                ++nShown;
            }
    ASSERT_FALSE(shown.isEmpty()) << "the knob does not show";
    EXPECT_NEAR(width, shown.width(), 6);
    EXPECT_NEAR(height, shown.height(), 6);
    // A round knob fills most of its box.
    EXPECT_GT(nShown, width * height / 2);
}

} // namespace as3_component_play_test
