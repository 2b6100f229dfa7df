// SVG texts under transforms that turn, skew, stretch or mirror them: the
// imported static texts must cover what rsvg-convert draws of the same
// drawing, on the canvas (their bounds, which the selection and the paint
// share) and in the exported movie as the independent player shows it.
#include "import/vector/ImportSvg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace svg_text_transform {

struct Box
{
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    bool Empty() const { return r < l; }
    void Add(float left, float top, float right, float bottom)
    {
        l = std::min(l, left), t = std::min(t, top), r = std::max(r, right), b = std::max(b, bottom);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.l << ", " << box.t << ") - (" << box.r << ", " << box.b << ")";
}

// The box of the pixels of a picture that the test says are ink.
Box InkBox(const QImage& image, const std::function<bool(QRgb)>& isInk)
{
    Box box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                box.Add(static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f);
    return box;
}

// What rsvg-convert draws of the drawing, at the importer's 90 units to the
// inch, on a transparent page.
QImage RsvgPicture(const std::string& svg, const std::string& folder)
{
    const std::string file = folder + "/drawing.svg", png = folder + "/drawing.png";
    std::ofstream(file, std::ios::binary) << svg;
    QProcess p;
    p.start("rsvg-convert",
            {"--dpi-x", "90", "--dpi-y", "90", "-o", QString::fromStdString(png), QString::fromStdString(file)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
}

std::string SvgOf(const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" font-family=\"DejaVu Sans\" "
           "font-size=\"30\">"
           + body + "</svg>";
}

class SvgTextTransform : public qxtest::DocumentTest
{
protected:
    // The shapes the importer leaves in the current key frame.
    std::vector<ShapeByFrame*> Import(const std::string& svg)
    {
        CKeyFrame* pFrame = movie->GetCurrentKeyFrame();
        CImportSvg importer(*doc, *movie, *pFrame, (dir.path().toStdString() + "/drawing.svg").c_str());
        EXPECT_EQ(importer.ImportText(svg), 1);
        for (int i = 0; i < importer.m_Messages.GetSize(); ++i)
            ADD_FAILURE() << static_cast<const char*>(importer.m_Messages.GetAt(i));
        return importer.m_Shapes;
    }
    // The pixels the texts' bounds hold in drawing units (the canvas at
    // zoom 1), which the selection takes.
    static Box TextBounds(const std::vector<ShapeByFrame*>& shapes)
    {
        Box box;
        for (ShapeByFrame* s : shapes)
            if (s->IsText()) {
                CRect r;
                s->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, FALSE);
                box.Add(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                        static_cast<float>(r.bottom));
            }
        return box;
    }
    // What the canvas paints of the texts at zoom 1, on white.
    static QImage Painted(const std::vector<ShapeByFrame*>& shapes, int width, int height)
    {
        CDibSurface surface;
        if (!surface.Create(width, height))
            return QImage();
        surface.FillColor(RGB(255, 255, 255));
        for (ShapeByFrame* s : shapes)
            if (s->IsText()) {
                ShapePaintArgs args;
                args.pSurface = &surface;
                args.bNoMarks = 1;
                s->Paint(args);
            }
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF c = surface.GetPixel(x, y);
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return image;
    }

    QTemporaryDir dir;
};

// Within two units on every side: the program draws the installed face's
// outlines at a whole-unit size, so an upright text's box already differs
// from rsvg's by up to a unit; a text left upright under a turn, a skew or
// a stretch misses by tens of units. (The words have no pair of letters
// that rsvg kerns, which the program's texts do not.)
constexpr float kNear = 2.0f;

TEST_F(SvgTextTransform, TurnedSkewedStretchedAndMirroredTextsCoverWhatRsvgDraws)
{
    const struct
    {
        const char* what;
        std::string body;
    } cases[] = {
        {"an upright text", "<text x=\"60\" y=\"200\">turned</text>"},
        {"a plot's y label, turned a quarter back about its middle",
         "<g transform=\"translate(40,150) rotate(270)\" text-anchor=\"middle\"><text><tspan>amplitude</tspan>"
         "</text></g>"},
        {"a text turned about its own start", "<text x=\"60\" y=\"80\" transform=\"rotate(30 60 80)\">turned</text>"},
        {"a skewed text", "<text x=\"150\" y=\"200\" transform=\"skewX(-30)\">Slanted</text>"},
        {"a text stretched along its line", "<text x=\"10\" y=\"60\" transform=\"scale(3,1)\">Wide</text>"},
        {"a mirrored text", "<text x=\"40\" y=\"-200\" transform=\"scale(1,-1)\">Mirror</text>"},
        {"runs after a tspan continue along the turned line",
         "<text x=\"300\" y=\"20\" transform=\"rotate(90 300 20)\">ab<tspan fill=\"red\">cdef</tspan>gh</text>"},
        {"an end-anchored text under an illustration program's matrix",
         "<g transform=\"matrix(0.70710678,-0.70710678,0.70710678,0.70710678,-50,150)\"><text x=\"250\" y=\"200\" "
         "text-anchor=\"end\" font-size=\"24\">anchored</text></g>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string svg = SvgOf(c.body);
        const std::vector<ShapeByFrame*> shapes = Import(svg);
        ASSERT_FALSE(shapes.empty());
        const QImage drawn = RsvgPicture(svg, dir.path().toStdString());
        ASSERT_FALSE(drawn.isNull()) << "rsvg-convert (librsvg2-bin) is needed";
        // More than half covered by the black letters.
        const auto dark = [](QRgb p) { return qAlpha(p) >= 128 && qGray(p) < 128; };
        const Box ink = InkBox(drawn, dark), painted = InkBox(Painted(shapes, drawn.width(), drawn.height()), dark);
        ASSERT_FALSE(ink.Empty());
        EXPECT_NEAR(painted.l, ink.l, kNear) << painted << " where rsvg draws " << ink;
        EXPECT_NEAR(painted.t, ink.t, kNear) << painted << " where rsvg draws " << ink;
        EXPECT_NEAR(painted.r, ink.r, kNear) << painted << " where rsvg draws " << ink;
        EXPECT_NEAR(painted.b, ink.b, kNear) << painted << " where rsvg draws " << ink;
        // The selection's box holds what is painted.
        const Box bounds = TextBounds(shapes);
        EXPECT_TRUE(bounds.l <= painted.l && bounds.t <= painted.t && bounds.r >= painted.r && bounds.b >= painted.b)
            << bounds << " does not hold the painted " << painted;
    }
}

// The exported movie draws a turned text as the canvas does: the red text's
// box, counted from the blue square's corner, is the same in the player's
// picture as in rsvg's.
TEST_F(SvgTextTransform, TheExportedMovieDrawsTheTurnedText)
{
    const std::string svg = SvgOf("<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"blue\"/>"
                                  "<text x=\"60\" y=\"40\" fill=\"red\" transform=\"rotate(60 60 40)\">"
                                  "turned</text>");
    ASSERT_EQ(Import(svg).size(), 2u);
    doc->m_nMovieWidth = 550;
    doc->m_nMovieHeight = 400;
    doc->m_crBackground = RGB(255, 255, 255);
    doc->m_nSwfVersion = 8;
    doc->m_bCompressSwf = 0;
    const std::string folder = dir.path().toStdString();
    ASSERT_TRUE(doc->ExportSwf((folder + "/turned.swf").c_str(), 0, 1, 0)) << qxtest::Messages().Last();
    // The player writes the first frame's picture once it has drawn it.
    ASSERT_EQ("", qxtest::PlayInPlayer({folder + "/turned.swf"}, "1", folder + "/played"));
    const QImage played(QString::fromStdString(folder + "/played/turned-f1.png"));
    ASSERT_FALSE(played.isNull());
    const QImage drawn = RsvgPicture(svg, folder);
    ASSERT_FALSE(drawn.isNull()) << "rsvg-convert (librsvg2-bin) is needed";
    const auto red = [](QRgb p) { return qAlpha(p) >= 128 && qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100; };
    const auto blue = [](QRgb p) { return qAlpha(p) >= 128 && qBlue(p) > 160 && qRed(p) < 100 && qGreen(p) < 100; };
    const Box playedText = InkBox(played, red), playedSquare = InkBox(played, blue);
    const Box drawnText = InkBox(drawn, red), drawnSquare = InkBox(drawn, blue);
    ASSERT_FALSE(playedText.Empty() || playedSquare.Empty() || drawnText.Empty() || drawnSquare.Empty());
    EXPECT_NEAR(playedText.l - playedSquare.l, drawnText.l - drawnSquare.l, kNear);
    EXPECT_NEAR(playedText.t - playedSquare.t, drawnText.t - drawnSquare.t, kNear);
    EXPECT_NEAR(playedText.r - playedSquare.l, drawnText.r - drawnSquare.l, kNear);
    EXPECT_NEAR(playedText.b - playedSquare.t, drawnText.b - drawnSquare.t, kNear);
}

} // namespace svg_text_transform
