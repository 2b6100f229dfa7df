// A sweep of many EPS and PostScript files, for finding what the import
// draws wrong: each file named in the list that QX_EPS_SWEEP points at (one
// path a line) is imported as the corpus test imports its files and
// compared with Ghostscript's drawing of it. It runs only when that is set,
// never in the normal run:
//
//   QX_EPS_SWEEP=list.txt QX_EPS_SWEEP_OUT=folder build/tests/test_import \
//       --gtest_filter='EpsSweep.*'
//
// A PostScript file (".ps") is imported from a copy named ".eps", as the
// import's file dialog takes only those. The folder QX_EPS_SWEEP_OUT
// (default the current one) gets "sweep.tsv", a line a file: its mean
// difference, the difference turned half round, the sizes of both
// pictures, the seconds the import took, how many warning lines it gave and
// the path, worst first; and both pictures of each file, for a look. One
// file of the corpus that the canvas of the corpus test cannot show whole
// is checked here in every run.
#include "VectorCorpusFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class EpsSweep : public qxtest::VectorCorpusFixture
{
protected:
    // A canvas and a stage that hold pages of up to 1,300 units whole (the
    // import's largest), moved to the canvas's top left corner.
    void SetUp() override
    {
        VectorCorpusFixture::SetUp();
        SizeStage(2400, 2000, 2200, 2200);
    }
};

// A drawing taller than the stage shows is moved to the canvas's top left
// corner for the comparison, its masks with it: clips of crossing outlines
// one after another, each a mask over what it clips.
TEST_F(EpsSweep, ClipsInARowOfATallDrawingPaintAsGhostscriptDrawsThem)
{
    if (std::system("gs --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript (gs) is not installed";
    const std::filesystem::path source =
        std::filesystem::path(QX_TEST_DATA_DIR) / "import" / "vector-corpus" / "hand-clips-in-a-row.eps";
    const std::string copy = Path("hand-clips-in-a-row.eps");
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    const QImage reference = qxtest::GhostscriptDrawing(copy, Path("hand-clips-in-a-row.png"));
    ASSERT_FALSE(reference.isNull());
    const Measured m = Measure(copy, reference);
    ASSERT_FALSE(m.shown.isNull());
    std::printf("hand-clips-in-a-row.eps %d x %d (reference %d x %d) mean difference %.2f (turned round %.2f)\n",
                m.shown.width(), m.shown.height(), reference.width(), reference.height(), m.difference, m.turned);
    EXPECT_NEAR(reference.width(), m.shown.width(), 4.0);
    EXPECT_NEAR(reference.height(), m.shown.height(), 4.0);
    EXPECT_LT(m.difference, 5.0);
    EXPECT_GT(m.turned, 5.0);
}

TEST_F(EpsSweep, ListedFilesAgainstGhostscript)
{
    const char* list = std::getenv("QX_EPS_SWEEP");
    if (!list)
        GTEST_SKIP() << "QX_EPS_SWEEP names no list of files";
    const char* out = std::getenv("QX_EPS_SWEEP_OUT");
    const std::filesystem::path folder = out ? out : ".";
    std::ifstream in(list);
    ASSERT_TRUE(in) << list;
    struct Row
    {
        double difference;
        std::string line;
    };
    std::vector<Row> rows;
    std::string file;
    int n = 0;
    while (std::getline(in, file)) {
        if (file.empty() || file[0] == '#')
            continue;
        const std::string name = std::to_string(++n) + "-" + std::filesystem::path(file).stem().string();
        const std::string copy = Path(name + ".eps");
        std::error_code failed;
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, failed);
        if (failed)
            continue;
        const QImage reference = qxtest::GhostscriptDrawing(copy, Path(name + ".png"));
        const auto start = std::chrono::steady_clock::now();
        const Measured m = Measure(copy, reference);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long warningLines = std::count(warnings.begin(), warnings.end(), '\n');
        char text[512];
        std::snprintf(text, sizeof text, "%6.2f\t%6.2f\t%dx%d\t%dx%d\t%.1f\t%ld\t%s", m.difference, m.turned,
                      m.shown.width(), m.shown.height(), reference.width(), reference.height(), seconds, warningLines,
                      file.c_str());
        std::printf("%s\n", text);
        std::fflush(stdout);
        rows.push_back({m.difference, text});
        m.shown.save(QString::fromStdString((folder / (name + ".canvas.png")).string()));
        reference.save(QString::fromStdString((folder / (name + ".reference.png")).string()));
        std::ofstream((folder / (name + ".warnings.txt")).string()) << warnings;
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.difference > b.difference; });
    std::ofstream table((folder / "sweep.tsv").string());
    for (const Row& row : rows)
        table << row.line << "\n";
}

} // namespace
