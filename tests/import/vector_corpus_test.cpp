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
// hook lines and two arrowheads missing: its limit is 2.5. Two more of
// that kind have a limit of 2: lines of dashed line types differ by 1.65
// in their dashes and by 2.46 drawn whole, and a few curves of splines by
// 0.81 (turned round, by 2.72).
#include "VectorCorpusFixture.h"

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

class VectorCorpus : public qxtest::VectorCorpusFixture
{
protected:
    // Imports the file and compares it with the reference within the limit;
    // gives the mean difference (255 when either draws nothing).
    double Compare(const std::filesystem::path& source, const QImage& reference, double limit)
    {
        const std::string name = source.filename().string();
        SCOPED_TRACE(name);
        // Imported from a copy: pictures the import writes go beside it.
        std::filesystem::copy_file(source, Path(name), std::filesystem::copy_options::overwrite_existing);
        EXPECT_FALSE(reference.isNull()) << "no reference";
        if (reference.isNull())
            return 255.0;
        const Measured m = Measure(Path(name), reference);
        EXPECT_FALSE(m.shown.isNull()) << "nothing drawn, or the drawing is outside the canvas";
        if (m.shown.isNull())
            return 255.0;
        // Both drawn at the import's size: what draws spans as much in
        // both (a part missing at an edge, or the drawing out of shape, shows
        // here before the pictures are brought to one size).
        EXPECT_NEAR(reference.width(), m.shown.width(), std::max(4.0, 0.04 * reference.width()));
        EXPECT_NEAR(reference.height(), m.shown.height(), std::max(4.0, 0.04 * reference.height()));
        std::printf("%-28s %4d x %-4d (reference %4d x %-4d) mean difference %5.2f (turned round %5.2f)\n",
                    name.c_str(), m.shown.width(), m.shown.height(), reference.width(), reference.height(),
                    m.difference, m.turned);
        EXPECT_LT(m.difference, limit);
        EXPECT_GT(m.turned, limit);
        // QX_CORPUS_PICTURES names a folder to keep both pictures in, for a look.
        if (const char* folder = std::getenv("QX_CORPUS_PICTURES")) {
            m.shown.save(QString::fromStdString(std::string(folder) + "/" + name + ".canvas.png"));
            reference.save(QString::fromStdString(std::string(folder) + "/" + name + ".reference.png"));
        }
        return m.difference;
    }

    // A stage with room about the 600 x 400 that the metafile import fits
    // a drawing into: a drawing as tall as that, moved clear of the
    // canvas's edge to be cut out, would otherwise reach past the stage,
    // and the area beyond it would be taken for part of the drawing.
    void RoomAboutTheStage() { SizeStage(1600, 1100, 640, 440); }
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
                           "hand-past-the-box.eps", "hand-thin-lines.eps", "fig2dev-page.eps",
                           "matplotlib-type42.eps", "groff-two-pages.eps", "hand-past-the-page.eps",
                           "libreoffice-many-rows.eps", "cairo-wide-strokes.eps", "cairo-perforated.eps",
                           "rsvg-wide-ring.eps", "gnuplot-pm3d-map.eps"};
    for (const char* name : files) {
        // Lines thinner than a pixel as the device pixels PostScript draws
        // them.
        const bool bHairlines = std::string(name) == "hand-thin-lines.eps";
        const QImage reference =
            qxtest::GhostscriptDrawing((kCorpus / name).string(), Path(std::string(name) + ".png"), bHairlines);
        Compare(kCorpus / name, reference, 5.0);
    }
}

TEST_F(VectorCorpus, DxfFilesOfSevenProgramsPaintAsEzdxfDrawsThem)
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
                 {"ezdxf-dots-leaders.dxf", 2.5}, {"ezdxf-dimensions.dxf", 5.0},
                 {"ezdxf-line-types.dxf", 2.0}, {"pstoedit-single-splines.dxf", 2.0}, {"inkscape12-tall.dxf", 5.0},
                 {"ezdxf-fitted-texts.dxf", 5.0}, {"ezdxf-layer-zero-blocks.dxf", 5.0},
                 {"inkscape12-curves-and-lines.dxf", 5.0}};
    RoomAboutTheStage();
    for (const auto& file : files) {
        const std::filesystem::path png =
            kCorpus / "references" / (std::filesystem::path(file.name).stem().string() + ".png");
        Compare(kCorpus / file.name, qxtest::Drawn(QImage(QString::fromStdString(png.string()))), file.limit);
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
    RoomAboutTheStage();
    std::vector<std::pair<double, std::string>> results;
    for (std::string file; std::getline(listed, file);) {
        if (file.empty() || file[0] == '#')
            continue;
        const double difference = Compare(file, qxtest::Drawn(QImage(QString::fromStdString(file + ".png"))), 5.0);
        std::fflush(stdout);
        results.emplace_back(difference, file);
    }
    std::sort(results.rbegin(), results.rend());
    for (const auto& [difference, file] : results)
        std::printf("%7.2f %s\n", difference, file.c_str());
}

} // namespace
