// Importing a vector file through File > Import Vector Graphic, taking what
// the canvas shows of it, and comparing that with an independent drawing of
// the same file (Ghostscript's for EPS). Both pictures are cut to what they
// draw (every pixel that is not near white), brought to one size and
// compared by their mean difference per channel. The corpus test and the
// sweep of many files share it.
#pragma once

#include "VectorImportWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qxtest {

// The part of the picture that draws: the box of pixels not near white.
inline QImage Drawn(const QImage& image)
{
    const QImage p = image.convertToFormat(QImage::Format_RGB32);
    int l = p.width(), t = p.height(), r = -1, b = -1;
    for (int y = 0; y < p.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        for (int x = 0; x < p.width(); ++x)
            if (qRed(row[x]) < 215 || qGreen(row[x]) < 215 || qBlue(row[x]) < 215) {
                l = std::min(l, x), r = std::max(r, x);
                t = std::min(t, y), b = std::max(b, y);
            }
    }
    return r < 0 ? QImage() : p.copy(l, t, r - l + 1, b - t + 1);
}

// How far a's pixels are from b's, b brought to a's size: for each pixel
// of a, the least difference per channel from a pixel of b at most one
// pixel away, so that edges a pixel apart (two renderers' rounding) count
// for little and what is missing, added or moved counts in full; the mean
// of that both ways round.
inline double Difference(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull())
        return 255.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const auto oneWay = [](const QImage& p, const QImage& q) {
        double sum = 0.0;
        for (int row = 0; row < p.height(); ++row)
            for (int col = 0; col < p.width(); ++col) {
                const QRgb c = p.pixel(col, row);
                int least = 3 * 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = col + dx, qy = row + dy;
                        if (qx < 0 || qy < 0 || qx >= q.width() || qy >= q.height())
                            continue;
                        const QRgb d = q.pixel(qx, qy);
                        least = std::min(least, std::abs(qRed(c) - qRed(d)) + std::abs(qGreen(c) - qGreen(d))
                                                    + std::abs(qBlue(c) - qBlue(d)));
                    }
                sum += least;
            }
        return sum / (3.0 * p.width() * p.height());
    };
    return (oneWay(x, y) + oneWay(y, x)) / 2.0;
}

// Ghostscript's drawing of an EPS file, cropped to its bounding box at a
// pixel a point, cut to what draws; a null picture when it draws nothing or
// Ghostscript fails (or takes over two minutes). CMYK colours are taken by
// PostScript's own formula, as the import takes them (not through a colour
// profile). With bHairlines lines thinner than a pixel are drawn as the
// device pixels PostScript draws them (anti-aliased, Ghostscript paints them
// in a fraction of their colour, which no whole-unit line of the program
// could match).
// An EPS file need not show its page (the program that places it does):
// one that gives no page is drawn again with a showpage after it.
inline QImage GhostscriptDrawing(const std::string& eps, const std::string& png, bool bHairlines = false)
{
    const auto draw = [&](const char* after) {
        const std::string command = "timeout 120 gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -dUseFastColor "
                                    "-dGraphicsAlphaBits="
                                    + std::string(bHairlines ? "1" : "4")
                                    + " -dTextAlphaBits=4 -sDEVICE=png16m -sOutputFile='" + png + "' '" + eps + "' "
                                    + after + " </dev/null >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 ? QImage(QString::fromStdString(png)) : QImage();
    };
    QImage page = draw("");
    if (page.isNull())
        page = draw("-c showpage");
    return Drawn(page);
}

class VectorCorpusFixture : public VectorImportWindow
{
protected:
    void SetUp() override
    {
        VectorImportWindow::SetUp();
        m_w->Doc()->m_crBackground = RGB(255, 255, 255);
        SizeStage(1600, 1100, 608, 406);
    }

    // The canvas's widget and the stage on it, in pixels.
    void SizeStage(int nCanvasWidth, int nCanvasHeight, int nStageWidth, int nStageHeight)
    {
        m_w->Frame()->GetWidget()->setGeometry(0, 0, nCanvasWidth, nCanvasHeight);
        m_w->Doc()->m_nMovieWidth = nStageWidth;
        m_w->Doc()->m_nMovieHeight = nStageHeight;
        PumpEvents();
    }

    // What the canvas shows of the file once imported, cut to what draws;
    // a null picture when nothing came in or it lies off the canvas.
    QImage Shown(const std::string& file)
    {
        Import(file);
        float l = 0, t = 0, r = 0, b = 0;
        if (!Frame()->GetSelectionBoundsF(l, t, r, b, CPoint(0, 0), 1.0f))
            return QImage();
        // Strokes reach past the outlines' bounds by half their width.
        int nReach = 6;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = Frame()->GetShape(i); pShape && pShape->IsSelected())
                nReach = std::max(nReach, pShape->GetBorderThickness() / 2 + 2);
        // A drawing larger than the canvas shows about the stage is moved
        // to its top left corner, its masks with it (they show their
        // masking once imported, which keeps them out of an edit's moves).
        const float edge = static_cast<float>(nReach + 4);
        if (l < edge || t < edge) {
            const float mx = l < edge ? edge - l : 0, my = t < edge ? edge - t : 0;
            for (int i = 0; i < Frame()->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = Frame()->GetShape(i); pShape && pShape->IsSelected())
                    pShape->MoveBy(mx, my);
            l += mx, r += mx, t += my, b += my;
        }
        CMainFrame* f = m_w->Frame();
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        Frame()->SelectOnly(nullptr);
        m_w->View()->Invalidate();
        PumpEvents();
        const QImage canvas = m_w->View()->GetWidget()->grab().toImage();
        // Frame coordinates to the canvas's pixels.
        const int dx = f->m_ptFrameTopLeftTwips.x / 20 - (304 - m_w->Doc()->m_nMovieWidth / 2);
        const int dy = f->m_ptFrameTopLeftTwips.y / 20 - (203 - m_w->Doc()->m_nMovieHeight / 2);
        const QRect area(static_cast<int>(l) + dx - nReach, static_cast<int>(t) + dy - nReach,
                         static_cast<int>(r - l) + 2 * nReach + 1, static_cast<int>(b - t) + 2 * nReach + 1);
        if (!canvas.rect().contains(area))
            return QImage();
        return Drawn(canvas.copy(area));
    }

    struct Measured
    {
        QImage shown;
        double difference = 255.0;
        // The difference of the import turned half round: a drawing too
        // empty to tell right from wrong comes near the difference itself.
        double turned = 255.0;
    };
    // Imports the file, compares what the canvas shows with the reference
    // and takes the import back (Edit > Undo), so that the next file comes
    // in alone.
    Measured Measure(const std::string& file, const QImage& reference)
    {
        Measured m;
        m.shown = Shown(file);
        if (!m.shown.isNull() && !reference.isNull()) {
            m.difference = Difference(m.shown, reference);
            m.turned = Difference(m.shown.mirrored(true, true), reference);
        }
        EXPECT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
        EXPECT_EQ(0, Frame()->GetShapeCount());
        return m;
    }
};

} // namespace qxtest
