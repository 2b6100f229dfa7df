// An ActionScript 3-only component placed in an ActionScript 1/2 movie from
// the tool palette's components drawer: the movie asks to become an
// ActionScript 3 movie, Yes converts it, and the movie exported from
// File > Export SWF shows the component in the player where the canvas
// shows it.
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
#include <vector>

namespace as3_component_play_test {

using qxtest::Messages;
using qxtest::ToolWindow;

constexpr UINT kComponentsButton = 1531, kExportSwf = 4000;

// What is not the stage in a picture of the player, and how many pixels it
// has.
QRect ShownBox(const QImage& picture, int& nShown)
{
    const QColor stage = picture.pixelColor(picture.width() - 2, picture.height() - 2);
    QRect shown;
    nShown = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != stage) {
                shown |= QRect(x, y, 1, 1);
                ++nShown;
            }
    return shown;
}

// Each ActionScript 3-only component of the palette's drawer that shows
// something with its defaults, drawn in a version-8 movie: it asks to make
// the movie a version-9 one, and the player shows it where the canvas
// shows its box, measured from the stage's corner on either side. (The
// menu shows nothing until it has items, the analyser nothing until a
// sound plays.) A border stroke straddles the box's edge and its
// anti-aliasing reaches a pixel beyond it, and the player may round a
// skin's edge to the next pixel: 2 pixels either way.
TEST(AS3ComponentPlay, AnAS3OnlyComponentInAVersion8MovieAsksThenPlaysWhereTheCanvasShowsIt)
{
    struct Case
    {
        const char* name;
        UINT nID;
        BOOL (ShapeByFrame::*isKind)() const;
        // What shows: the box filled (a round knob most of it), the box's
        // frame (an empty tree), or a swatch in the box's corner (the colour
        // picker).
        enum { Filled, Framed, Corner } look;
    };
    const Case cases[] = {
        {"knob", 33259, &ShapeByFrame::IsKnob, Case::Filled},
        {"tree", 33264, &ShapeByFrame::IsTree, Case::Framed},
        {"richtext", 33257, &ShapeByFrame::IsRichTextEditor, Case::Filled},
        {"datechooser", 33256, &ShapeByFrame::IsDateChooser, Case::Filled},
        {"colorpicker", 33258, &ShapeByFrame::IsColorPicker, Case::Corner},
    };
    constexpr int kNear = 2;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::string> movies;
    std::vector<QRect> boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
        ASSERT_TRUE(qxtest::ChooseInPaletteDrawer(w.Frame(), kComponentsButton, c.nID));
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_NE(std::string::npos, std::string(Messages().Last().GetString())
                                         .find("Do you want to proceed with changing the Flash version to 9?"))
            << Messages().Last().GetString();
        EXPECT_TRUE(pDoc->IsAS3());
        ASSERT_EQ(w.Frame()->m_nCurrentTool, static_cast<int>(c.nID));
        // Drawn from a point inside the stage, away from its corner.
        const CRect stage = w.Frame()->m_rcMovieFrame;
        const int before = w.Current()->GetShapeCount();
        w.Drag(QPoint(stage.left + 100, stage.top + 60), QPoint(stage.left + 220, stage.top + 180));
        ASSERT_EQ(before + 1, w.Current()->GetShapeCount());
        auto* pComponent = dynamic_cast<CComponentByFrame*>(w.Current()->GetShape(before));
        ASSERT_NE(nullptr, pComponent);
        EXPECT_TRUE((pComponent->*c.isKind)());
        EXPECT_TRUE(pComponent->GetComponent()->HasClipMovie());
        // The box as the canvas shows it, from the stage's corner.
        CRect box;
        pComponent->GetBounds(box, w.Frame()->m_ptMovieOrigin, w.Frame()->m_fZoom, 1.0f, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_GT(box.Width(), 20);
        ASSERT_GT(box.Height(), 20);
        boxes.push_back(QRect(box.left - stage.left, box.top - stage.top, box.Width(), box.Height()));

        const std::string movie = folder.filePath(c.name).toStdString() + ".swf";
        Messages().Clear();
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        qxtest::Choosers().QueuePath(movie.c_str());
        ASSERT_TRUE(w.ChooseMenu(kExportSwf));
        qxtest::PumpEvents();
        ASSERT_TRUE(std::filesystem::exists(movie)) << Messages().Last().GetString();
        movies.push_back(movie);
    }

    const std::string out = folder.filePath("played").toStdString();
    std::filesystem::create_directories(out);
    ASSERT_EQ("", qxtest::PlayInPlayer(movies, "1", out));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QImage picture(QString::fromStdString(out + "/" + c.name + "-f1.png"));
        ASSERT_FALSE(picture.isNull()) << "the player wrote no picture of frame 1";
        int nShown = 0;
        const QRect shown = ShownBox(picture, nShown);
        const QRect& box = boxes[i];
        ASSERT_FALSE(shown.isEmpty()) << "the component does not show";
        EXPECT_NEAR(box.left(), shown.left(), kNear);
        EXPECT_NEAR(box.top(), shown.top(), kNear);
        if (c.look != Case::Corner) {
            EXPECT_NEAR(box.right(), shown.right(), kNear);
            EXPECT_NEAR(box.bottom(), shown.bottom(), kNear);
            if (c.look == Case::Filled)
                EXPECT_GT(nShown, box.width() * box.height() / 2);
        } else {
            EXPECT_LT(shown.right(), box.right());
            EXPECT_LT(shown.bottom(), box.bottom());
        }
    }
}

} // namespace as3_component_play_test
