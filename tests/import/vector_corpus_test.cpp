// Real EPS and DXF files that other programs wrote (tests/data/import/
// vector-corpus, each file's maker in the README there), imported through
// File > Import Vector Graphic and drawn on the canvas, against an
// independent drawing of the same file: Ghostscript's for EPS (made here),
// ezdxf's drawing add-on's for DXF (made once and kept as PNG files, since
// it needs Python packages the tests do not). Both pictures are cut to
// what they draw (every pixel that is not near white), brought to one size
// and compared by their mean difference per channel.
//
// The limits come from pairs checked by eye (the figures of each file are
// printed): the right pictures differ by the smoothing of their edges, the
// colour of hairlines and the ends of dashes (EPS 0.3 to 3.8, DXF 0.6 to
// 4.2); the same import turned half round differs by 6.2 (a plot of points)
// to 98 (EPS) and 5.8 to 52 (DXF), as a picture flipped, misplaced, 16
// times too large or with its text or inserts missing would. So both
// limits are 5, and each file must also be further than that from its own
// picture turned round: a drawing too empty to tell right from wrong fails.
// One DXF file's text names no face it has, and ezdxf draws it in a wider
// one than the program's: its limit is 13 (it differs by 11.9, turned round
// by 21.3). One of thin parts on much white (hatch dots, leaders and their
// arrowheads) differs by 1.6 drawn right and by 3.3 with its dots, a curve,
// hook lines and two arrowheads missing: its limit is 2.5.
#include "VectorImportWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(QX_TEST_DATA_DIR) / "import" / "vector-corpus";

// The part of the picture that draws: the box of pixels not near white.
QImage Drawn(const QImage& image)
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
double Difference(const QImage& a, const QImage& b)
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

class VectorCorpus : public qxtest::VectorImportWindow
{
protected:
    void SetUp() override
    {
        VectorImportWindow::SetUp();
        m_w->Frame()->GetWidget()->setGeometry(0, 0, 1600, 1100);
        m_w->Doc()->m_nMovieWidth = 608;
        m_w->Doc()->m_nMovieHeight = 406;
        m_w->Doc()->m_crBackground = RGB(255, 255, 255);
        qxtest::PumpEvents();
    }

    // What the canvas shows of the file once imported, cut to what draws.
    QImage Shown(const std::string& file)
    {
        Import(file);
        float l = 0, t = 0, r = 0, b = 0;
        EXPECT_TRUE(Frame()->GetSelectionBoundsF(l, t, r, b, CPoint(0, 0), 1.0f));
        CMainFrame* f = m_w->Frame();
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        Frame()->SelectOnly(nullptr);
        m_w->View()->Invalidate();
        qxtest::PumpEvents();
        const QImage canvas = m_w->View()->GetWidget()->grab().toImage();
        // Frame coordinates to the canvas's pixels; strokes may reach a
        // little past the outlines' bounds.
        const int dx = f->m_ptFrameTopLeftTwips.x / 20 - (304 - m_w->Doc()->m_nMovieWidth / 2);
        const int dy = f->m_ptFrameTopLeftTwips.y / 20 - (203 - m_w->Doc()->m_nMovieHeight / 2);
        const QRect area(static_cast<int>(l) + dx - 6, static_cast<int>(t) + dy - 6, static_cast<int>(r - l) + 13,
                         static_cast<int>(b - t) + 13);
        EXPECT_TRUE(canvas.rect().contains(area)) << "the drawing is outside the canvas";
        return Drawn(canvas.copy(area));
    }
    // Imports the file and compares it with the reference within the limit;
    // gives the mean difference (255 when either draws nothing).
    double Compare(const std::filesystem::path& source, const QImage& reference, double limit)
    {
        const std::string name = source.filename().string();
        SCOPED_TRACE(name);
        // Imported from a copy: pictures the import writes go beside it.
        std::filesystem::copy_file(source, Path(name), std::filesystem::copy_options::overwrite_existing);
        const QImage shown = Shown(Path(name));
        EXPECT_FALSE(shown.isNull()) << "nothing drawn";
        EXPECT_FALSE(reference.isNull()) << "no reference";
        if (shown.isNull() || reference.isNull()) {
            m_w->ChooseMenu(57643);
            return 255.0;
        }
        // Both drawn at the import's size: what draws spans as much in
        // both (a part missing at an edge, or the drawing out of shape, shows
        // here before the pictures are brought to one size).
        EXPECT_NEAR(reference.width(), shown.width(), std::max(4.0, 0.04 * reference.width()));
        EXPECT_NEAR(reference.height(), shown.height(), std::max(4.0, 0.04 * reference.height()));
        const double difference = Difference(shown, reference);
        const double turned = Difference(shown.mirrored(true, true), reference);
        std::printf("%-28s %4d x %-4d (reference %4d x %-4d) mean difference %5.2f (turned round %5.2f)\n",
                    name.c_str(), shown.width(), shown.height(), reference.width(), reference.height(), difference,
                    turned);
        EXPECT_LT(difference, limit);
        EXPECT_GT(turned, limit);
        // QX_CORPUS_PICTURES names a folder to keep both pictures in, for a look.
        if (const char* folder = std::getenv("QX_CORPUS_PICTURES")) {
            shown.save(QString::fromStdString(std::string(folder) + "/" + name + ".canvas.png"));
            reference.save(QString::fromStdString(std::string(folder) + "/" + name + ".reference.png"));
        }
        EXPECT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo: the next file comes in alone
        EXPECT_EQ(0, Frame()->GetShapeCount());
        return difference;
    }
};

TEST_F(VectorCorpus, EpsFilesOfNineProgramsPaintAsGhostscriptDrawsThem)
{
    if (std::system("gs --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript (gs) is not installed";
    const char* files[] = {"gnuplot-sine.eps",       "matplotlib-bars.eps", "graphviz-graph.eps",
                           "fig2dev-shapes.eps",     "libreoffice-draw.eps", "ghostscript-eps2write.eps",
                           "pstoedit-flat.eps",      "gnuplot-image.eps", "hand-image-mask-dashes.eps",
                           "inkscape-clip-image-dots.eps", "gnuplot-dots.eps", "hand-clip-within-clip.eps",
                           "cairo-gradients.eps", "matplotlib-hatches.eps", "matplotlib-contourf.eps",
                           "hand-nonzero-fills.eps", "libreoffice-radial-gradient.eps", "gnuplot-edge-points.eps",
                           "hand-past-the-box.eps", "hand-thin-lines.eps"};
    for (const char* name : files) {
        // CMYK colours as PostScript's own formula gives them, as the
        // import takes them (not through a colour profile).
        const std::string png = Path(std::string(name) + ".png");
        // Lines thinner than a pixel as the device pixels PostScript draws
        // them (anti-aliased, Ghostscript paints them in a fraction of their
        // colour, which no whole-unit line of the program could match).
        const bool bHairlines = std::string(name) == "hand-thin-lines.eps";
        ASSERT_EQ(0, std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -dUseFastColor -dGraphicsAlphaBits="
                                  + std::string(bHairlines ? "1" : "4") + " -dTextAlphaBits=4 -sDEVICE=png16m -sOutputFile='"
                                  + png + "' '"
                                  + (kCorpus / name).string() + "' >/dev/null 2>&1")
                                     .c_str()));
        Compare(kCorpus / name, Drawn(QImage(QString::fromStdString(png))), 5.0);
    }
}

TEST_F(VectorCorpus, DxfFilesOfSixProgramsPaintAsEzdxfDrawsThem)
{
    const struct
    {
        const char* name;
        double limit;
    } files[] = {{"gnuplot-plot.dxf", 5.0},     {"ezdxf-entities.dxf", 5.0}, {"dxflib-drawing.dxf", 5.0},
                 {"pstoedit-drawing.dxf", 13.0}, {"dia-diagram.dxf", 5.0},   {"openscad-plate.dxf", 5.0},
                 {"ezdxf-solid-hatches.dxf", 5.0}, {"ezdxf-wide-polylines.dxf", 5.0},
                 {"ezdxf-tapered-bands.dxf", 5.0}, {"ezdxf-faces-leader.dxf", 5.0},
                 {"ezdxf-points-leaders.dxf", 5.0}, {"ezdxf-pattern-hatches.dxf", 5.0},
                 {"ezdxf-dots-leaders.dxf", 2.5}, {"ezdxf-dimensions.dxf", 5.0}};
    for (const auto& file : files) {
        const std::filesystem::path png =
            kCorpus / "references" / (std::filesystem::path(file.name).stem().string() + ".png");
        Compare(kCorpus / file.name, Drawn(QImage(QString::fromStdString(png.string()))), file.limit);
    }
}

// Not a test of its own: QX_DXF_SWEEP names a file listing DXF files (one
// path a line), each with ezdxf's picture beside it as <file>.png
// (`render-dxf.py FILES...` draws them so); every one is imported and
// compared as the corpus is (against the usual limit of 5), and the mean
// differences are printed, worst first. Without it (as in CI) nothing runs.
TEST_F(VectorCorpus, DxfSweepOfListedFiles)
{
    const char* list = std::getenv("QX_DXF_SWEEP");
    if (list == nullptr)
        GTEST_SKIP() << "QX_DXF_SWEEP names no list of files";
    std::ifstream listed(list);
    ASSERT_TRUE(listed.good()) << list;
    std::vector<std::pair<double, std::string>> results;
    for (std::string file; std::getline(listed, file);) {
        if (file.empty() || file[0] == '#')
            continue;
        const double difference = Compare(file, Drawn(QImage(QString::fromStdString(file + ".png"))), 5.0);
        std::fflush(stdout);
        results.emplace_back(difference, file);
    }
    std::sort(results.rbegin(), results.rend());
    for (const auto& [difference, file] : results)
        std::printf("%7.2f %s\n", difference, file.c_str());
}

} // namespace
