// Real SVG files that other programs wrote (tests/data/svg-corpus, each
// with its origin in the folder's README), each imported through the tool
// palette's Import Vector Graphic and compared, over the box of the shapes
// it left selected, with what rsvg-convert draws of the same file at the
// importer's 90 units to the inch.
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ToolbarBtn.h"
#include "import/dialogs/ImportErrorsDlg.h"
#include "import/vector/ImportSvg.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/SweepResults.h"
#include "support/ToolButtons.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace svg_corpus {

using qxtest::Messages;

constexpr UINT kImportVectorGraphic = 32978;
constexpr UINT kImportsButton = 1461;

std::string CorpusFile(const std::string& name)
{
    return std::string(QX_SOURCE_DIR) + "/tests/data/svg-corpus/" + name;
}

// The picture on white.
QImage OnWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int a = qAlpha(p);
            flat.setPixel(x, y, qRgb((qRed(p) * a + 255 * (255 - a)) / 255, (qGreen(p) * a + 255 * (255 - a)) / 255,
                                     (qBlue(p) * a + 255 * (255 - a)) / 255));
        }
    return flat;
}

// The mean difference per channel (0 to 255) of each canvas pixel from the
// nearest in colour of rsvg's pixel at the same place and its eight
// neighbours: the two renderers place an edge up to a pixel apart (the
// canvas takes a pixel by its corner, rsvg by its centre), which this
// forgives, while a colour or a shape that is wrong stays.
double ShiftTolerantDifference(const QImage& canvas, const QImage& rsvg)
{
    const int w = std::min(canvas.width(), rsvg.width()), h = std::min(canvas.height(), rsvg.height());
    if (w <= 0 || h <= 0)
        return 255.0;
    double total = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = canvas.pixel(x, y);
            int best = 3 * 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int X = x + dx, Y = y + dy;
                    if (X < 0 || Y < 0 || X >= w || Y >= h)
                        continue;
                    const QRgb q = rsvg.pixel(X, Y);
                    best = std::min(best, std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                                              + std::abs(qBlue(p) - qBlue(q)));
                }
            total += best / 3.0;
        }
    return total / (static_cast<double>(w) * h);
}

// The limit, from the pairs looked at side by side: the drawings that come
// in right differ by 0.3 to 2.7 (the program's own text faces, whole-unit
// strokes, gradient steps); the same files as they came in before, with
// transparent boxes grey and gradient strokes black, differed by 4.6 to 5.2,
// and the two Inkscape files of blurs and drop shadows, their filters left
// out, by 8.5 and 8.0 (0.3 and 0.2 as their pictures); so did the filtered
// texts, Inkscape's filter effects of blends, transfers and morphology and
// the subregions, tiles and images, by 9.5, 38.9 and 48.0 (0.4, 0.9 and 0.7
// as their pictures), and Inkscape's lights, noise and convolutions and the
// other blend modes, lights, noise, displacements and picture files, by
// 10.9 and 50.3 (1.4 and 1.5 as their pictures), and filters that read the
// element's fill and stroke paint or what lies behind it, by 10.2 and 84.5
// (0.5 and 1.3 as their pictures), and an icon whose filtered shapes are
// filled by gradients, by 13.3 with those painted in the mean of their
// stops (1.6 as they run).
constexpr double kMostDifference = 3.5;

class SvgCorpus : public qxtest::PaletteWindowTest
{
protected:
    // A window of its own with a white 550 x 400 stage.
    void WhiteWindow()
    {
        OpenWindow();
        Doc()->m_nMovieWidth = 550;
        Doc()->m_nMovieHeight = 400;
        Doc()->m_crBackground = RGB(255, 255, 255);
    }
    CKeyFrame* Frame() const { return Doc()->GetCurrentMovie()->GetCurrentKeyFrame(); }

    // The drawer's Import Vector Graphic button and the file; the list of
    // problems, when one is shown, is kept and closed.
    void Import(const std::string& file)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        listed.clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() == CImportErrorsDlg::IDD) {
                CString text;
                d.GetDlgItem(CImportErrorsDlg::IDC_WARNINGS)->GetWindowText(text);
                listed = static_cast<const char*>(text);
            }
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pVector = qxtest::FindBarButton(f->m_pSubToolBar, kImportVectorGraphic);
        ASSERT_NE(pVector, nullptr);
        pVector->trigger();
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }
    // The box of the shapes the same file gives in a key frame of its own,
    // where they stand in the drawing: left, top, right, bottom. As after
    // the import entry, the mask shapes show their masking, which leaves
    // them out of the selection's box (a mask may reach past what it
    // masks).
    bool DrawingBox(const std::string& file, float box[4])
    {
        CKeyFrame scratch;
        scratch.InitHistory();
        std::vector<CShapeParent*> masks;
        {
            CImportSvg svg(*Doc(), *Doc()->GetCurrentMovie(), scratch, file.c_str());
            svg.m_bSymbols = false;
            svg.Import();
            masks = svg.m_MaskParents;
        }
        for (CShapeParent* pMask : masks)
            pMask->SetShowMasking(1);
        return scratch.GetSelectionBoundsF(box[0], box[1], box[2], box[3], CPoint(0, 0), 1.0f);
    }

    // Imports the file through the palette and compares the stage with
    // rsvg-convert's picture of it; with bWhole, rsvg draws nothing outside
    // the imported shapes' box either (a part left out shows there). With
    // bExported the stage is the exported movie's first frame as the
    // independent player shows it (where the masks the clips and masks
    // became take effect).
    void ImportAndCompare(const std::string& file, const std::string& name, bool bWhole = false,
                          bool bExported = false)
    {
        const std::string out = std::getenv("QX_SVG_CORPUS_OUT") ? std::getenv("QX_SVG_CORPUS_OUT") : "";
        WhiteWindow();
        Messages().Clear();
        Import(file);
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
        ASSERT_GT(Frame()->GetShapeCount(), 0);
        float l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(Frame()->GetSelectionBoundsF(l, t, r, b, CPoint(0, 0), 1.0f));
        const int width = static_cast<int>(r - l + 0.5f), height = static_cast<int>(b - t + 0.5f);
        // The stage as Play Once captures it (no selection marks on it), and
        // rsvg-convert's picture of the file moved as the import moved it,
        // both cut to the shapes' box and two pixels around it.
        const float x0 = 304.0f - Doc()->m_nMovieWidth / 2, y0 = 203.0f - Doc()->m_nMovieHeight / 2;
        QImage stage;
        if (bExported) {
            Doc()->m_nSwfVersion = 8;
            Doc()->m_bCompressSwf = 0;
            const std::string movie = dir.path().toStdString() + "/" + name + ".swf";
            ASSERT_TRUE(Doc()->ExportSwf(movie.c_str(), 0, 1, 0)) << Messages().Last();
            if (!out.empty())
                std::filesystem::copy_file(movie, out + "/" + name + ".swf",
                                           std::filesystem::copy_options::overwrite_existing);
            const std::string played = dir.path().toStdString() + "/played";
            // The player writes the first frame's picture once it has drawn it.
            ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", played));
            stage = QImage(QString::fromStdString(played + "/" + name + "-f1.png"));
            ASSERT_FALSE(stage.isNull());
        } else {
            stage = PlayOnceCaptures(dir.path().toStdString() + "/" + name + "-", 1).front();
        }
        float box[4] = {};
        ASSERT_TRUE(DrawingBox(file, box));
        ASSERT_NEAR(r - l, box[2] - box[0], 0.01f);
        const std::string png = dir.path().toStdString() + "/" + name + ".png";
        QProcess p;
        p.start("rsvg-convert",
                {"--dpi-x", "90", "--dpi-y", "90", "--page-width", QString::number(Doc()->m_nMovieWidth),
                 "--page-height", QString::number(Doc()->m_nMovieHeight),
                 // Joined to their options, as a value below 0 would read as an option.
                 "--left=" + QString::number(l - x0 - box[0], 'f', 3),
                 "--top=" + QString::number(t - y0 - box[1], 'f', 3), "-o",
                 QString::fromStdString(png), QString::fromStdString(file)});
        ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << "rsvg-convert (librsvg2-bin) is needed";
        QRect cut(static_cast<int>(l - x0) - 2, static_cast<int>(t - y0) - 2, width + 5, height + 5);
        // A drawing larger than the canvas's picture is compared where the
        // picture shows it.
        if (bSweep)
            cut &= stage.rect();
        const QImage shown = stage.copy(cut).convertToFormat(QImage::Format_RGB32);
        const QImage whole = OnWhite(QImage(QString::fromStdString(png)));
        const QImage drawn = whole.copy(cut);
        if (bWhole) {
            int outside = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    outside += !cut.contains(x, y) && qGray(whole.pixel(x, y)) < 250 ? 1 : 0;
            EXPECT_EQ(outside, 0) << "pixels rsvg draws outside the imported shapes";
        }
        if (!out.empty()) {
            shown.save(QString::fromStdString(out + "/" + name + "-canvas.png"));
            drawn.save(QString::fromStdString(out + "/" + name + "-rsvg.png"));
        }
        const double difference = ShiftTolerantDifference(shown, drawn);
        std::printf("%-32s %3d x %3d  difference %.2f (plain mean %.2f)  %s\n", name.c_str(), width, height,
                    difference, qxtest::MeanDifference(shown, drawn), listed.c_str());
        EXPECT_LT(difference, kMostDifference);
        lastDifference = difference;
    }

    QTemporaryDir dir;
    bool bSweep = false;
    double lastDifference = -1.0;
    std::string listed;
};

TEST_F(SvgCorpus, EachFileLooksAsRsvgDrawsIt)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(CorpusFile("")))
        if (e.path().extension() == ".svg")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 10u);
    // Each is copied to a folder of its own first, as the pictures of what
    // its filters paint are written beside it; so are the picture files
    // the drawings read.
    for (const auto& e : std::filesystem::directory_iterator(CorpusFile("")))
        if (e.path().extension() == ".png")
            std::filesystem::copy_file(e.path(), dir.path().toStdString() + "/" + e.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string copy = dir.path().toStdString() + "/" + name;
        std::filesystem::copy_file(CorpusFile(name), copy, std::filesystem::copy_options::overwrite_existing);
        ImportAndCompare(copy, name);
    }
}

// Drawings made here for what the import once left out or drew in part
// (images, clipping paths, clips within clips, markers, patterns, masks and
// patterns inside pattern tiles), each with what the import's report may
// no longer say of it; they are copied to a folder of their own first, as
// an embedded picture or a pattern's tile is written beside its file. The
// clips and masks that became mask shapes are looked at in the exported
// movie.
TEST_F(SvgCorpus, LeftOutFeaturesLookAsRsvgDrawsThem)
{
    const struct
    {
        const char* name;
        const char* notListed;
        bool bExported;
    } cases[] = {
        {"image-embedded.svg", "Images left out", false},
        {"image-file.svg", "Images left out", false},
        {"clip-rect.svg", "Clipping paths not applied", false},
        {"markers.svg", "Markers", false},
        {"patterns.svg", "Pattern fills", false},
        {"clip-shapes.svg", "Clipping paths", true},
        {"masks.svg", "Masks", true},
        {"open-subpaths.svg", "left out", false},
        {"pattern-contents.svg", "Pattern fills", false},
        {"clip-nested.svg", "Clipping paths", true},
        {"pattern-nesting.svg", "drawn in part", false},
    };
    const std::string from = std::string(QX_SOURCE_DIR) + "/tests/data/svg-features/";
    for (const auto& e : std::filesystem::directory_iterator(from))
        std::filesystem::copy_file(e.path(), dir.path().toStdString() + "/" + e.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportAndCompare(dir.path().toStdString() + "/" + c.name, c.name, true, c.bExported);
        EXPECT_EQ(listed.find(c.notListed), std::string::npos) << listed;
    }
    // The embedded picture, imported twice above, is one file beside it.
    int written = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
        written += e.path().filename().string().rfind("image-embedded_Img", 0) == 0 ? 1 : 0;
    EXPECT_EQ(written, 1);
}

// Not a check but a tool for looking at many files: with QX_SVG_SWEEP
// naming a list of SVG files (one path a line), each is imported and
// compared as above, and a line of its difference (or -1 where it could not
// be compared, with the first problem met) and its path is added to the
// file QX_SVG_SWEEP_OUT names; files already in that file are passed over,
// so that a sweep stopped part way goes on where it stopped. Rank the lines
// with sort -rn; QX_SVG_CORPUS_OUT keeps the pictures.
TEST_F(SvgCorpus, SweepOfListedFiles)
{
    const char* list = std::getenv("QX_SVG_SWEEP");
    const char* results = std::getenv("QX_SVG_SWEEP_OUT");
    if (!list || !results)
        GTEST_SKIP() << "QX_SVG_SWEEP and QX_SVG_SWEEP_OUT name no files";
    const std::set<std::string> done = qxtest::SweptFiles(results);
    std::ifstream in(list);
    std::ofstream out(results, std::ios::app);
    bSweep = true;
    int n = 0;
    for (std::string file; std::getline(in, file);) {
        if (file.empty() || done.count(file))
            continue;
        // A folder of its own for each, as pictures are written beside it.
        const std::string folder = dir.path().toStdString() + "/" + std::to_string(++n);
        std::filesystem::create_directory(folder);
        const std::string copy = folder + "/" + std::filesystem::path(file).filename().string();
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        lastDifference = -1.0;
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter keep(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            ImportAndCompare(copy, std::to_string(n) + "-" + std::filesystem::path(file).stem().string());
        }
        std::string why;
        for (int i = 0; i < failures.size() && why.empty(); ++i)
            if (failures.GetTestPartResult(i).fatally_failed() || lastDifference < 0.0
                || std::string(failures.GetTestPartResult(i).message()).find("difference") == std::string::npos)
                why = failures.GetTestPartResult(i).message();
        for (char& c : why)
            c = c == '\n' || c == '\t' ? ' ' : c;
        out << lastDifference << '\t' << file << '\t' << why.substr(0, 200) << std::endl;
        std::filesystem::remove_all(folder);
    }
}

} // namespace svg_corpus
