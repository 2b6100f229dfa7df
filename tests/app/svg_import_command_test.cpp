// Import Vector Graphic from the tool palette's import drawer: the file
// dialog, then the drawing's shapes in the current key frame, centred on
// the stage and selected, taken back by one Edit > Undo. The canvas paints
// each drawing of tests/fixtures/svg as rsvg-convert renders it.
#include "app/MainFrame.h"
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "text/fonts/GlyphHolder.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/ImageDifference.h"
#include "import/dialogs/ImportErrorsDlg.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>

using qxtest::Messages;
using qxtest::ProgramWindow;

namespace {

constexpr UINT kImportVectorGraphic = 32978;
constexpr UINT kImportDrawerButton = 1461;
constexpr UINT kUndoCommand = 57643;

class SvgImportCommand : public qxtest::PaletteWindowTest
{
protected:
    void SetUp() override
    {
        PaletteWindowTest::SetUp();
        WhiteStage();
    }
    // A white 400 x 300 stage.
    void WhiteStage()
    {
        Doc()->m_nMovieWidth = 400;
        Doc()->m_nMovieHeight = 300;
        Doc()->m_crBackground = RGB(255, 255, 255);
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
    }
    CKeyFrame* Frame() const { return Doc()->GetCurrentMovie()->GetCurrentKeyFrame(); }

    // The drawer's Import Vector Graphic button and the file.
    void ImportThroughPalette(const std::string& file)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportDrawerButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pVector = qxtest::FindBarButton(f->m_pSubToolBar, kImportVectorGraphic);
        ASSERT_NE(pVector, nullptr);
        ASSERT_TRUE(pVector->isEnabled());
        pVector->trigger();
        qxtest::PumpEvents();
    }
    // The canvas's picture of the stage, as Play Once captures it.
    QImage Canvas(const std::string& name)
    {
        return PlayOnceCaptures(m_dir.path().toStdString() + "/" + name + "-", 1).front();
    }
    QImage Rendered(const std::string& svg)
    {
        const std::string png = m_dir.path().toStdString() + "/rsvg-" + std::filesystem::path(svg).stem().string()
                                + ".png";
        QProcess p;
        p.start("rsvg-convert", {"-b", "white", "-o", QString::fromStdString(png), QString::fromStdString(svg)});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QImage();
        return QImage(QString::fromStdString(png));
    }

    QTemporaryDir m_dir;
};

std::string Fixture(const std::string& name)
{
    return std::string(QX_SOURCE_DIR) + "/tests/fixtures/svg/" + name;
}

TEST_F(SvgImportCommand, TheDrawingEntersTheKeyFrameCentredSelectedAndOneUndoTakesItBack)
{
    ImportThroughPalette(Fixture("group_inherit.svg"));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    ASSERT_EQ(Frame()->GetShapeCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Frame()->GetShape(i)->IsSelected()) << i;
    // The drawing's 400 x 300 background lies on the 400 x 300 stage.
    CRect box;
    ASSERT_TRUE(Frame()->GetSelectionBounds(box, CPoint(0, 0), 1.0f));
    EXPECT_EQ(box.CenterPoint(), CPoint(304, 203));
    EXPECT_EQ(f->m_nCurrentTool, 32882);
    EXPECT_TRUE(Doc()->IsModified());

    EXPECT_TRUE(m_w->ChooseMenu(kUndoCommand));
    qxtest::PumpEvents();
    EXPECT_EQ(Frame()->GetShapeCount(), 0);
}

TEST_F(SvgImportCommand, ProblemsOfTheFileAreListedAfterTheImport)
{
    const std::string path = m_dir.path().toStdString() + "/broken.svg";
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg'><rect width='10' height='10'/>"
                           "<path id='bad' d='M0 0 L 5 x'/><use href='#nothing'/></svg>";
    int nShown = 0;
    CString warnings;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (d.GetTemplateID() != CImportErrorsDlg::IDD)
            return;
        ++nShown;
        d.GetDlgItem(CImportErrorsDlg::IDC_WARNINGS)->GetWindowText(warnings);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ImportThroughPalette(path);
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(nShown, 1);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    const std::string text(static_cast<const char*>(warnings));
    // What was expected, a blank line, what followed, the last id read.
    EXPECT_NE(text.find("expecting float or integer\r\n\r\nx\r\nLast SVG id encountered was bad"), std::string::npos)
        << text;
    EXPECT_NE(text.find("nothing"), std::string::npos) << text;
    EXPECT_EQ(Frame()->GetShapeCount(), 1);
}

// File > Import Vector Graphic of a file that cannot be read, or of a
// drawing that keeps its artwork in a pgf block: a message box says so,
// the key frame keeps what it had and no list of problems follows.
TEST(SvgImportMenu, FilesThatCannotBeImportedAreToldInAMessageBox)
{
    QTemporaryDir dir;
    const std::string missing = dir.path().toStdString() + "/missing.svg";
    const std::string pgf = dir.path().toStdString() + "/pgf.svg";
    std::ofstream(pgf) << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:i='urn:i'><rect width='10' height='10'/>"
                          "<i:pgf id=\"adobe_illustrator_pgf\">eJzs</i:pgf></svg>";
    const struct
    {
        std::string file, message;
    } cases[] = {
        {missing, "Could not open the file " + missing},
        {pgf, "This SVG file contains contains a block of Adobe Illustrator pgf code. It can't be imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        qxtest::DocumentWindow w(QX_SKILL_BASIC);
        ASSERT_NE(w.Frame(), nullptr);
        const CKeyFrame* pFrame = w.Frame()->GetDocument()->GetCurrentMovie()->GetCurrentKeyFrame();
        Messages().Clear();
        int nListed = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() == CImportErrorsDlg::IDD)
                ++nListed;
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        CFileDialog::SetResponder([&](CFileDialog& d) {
            d.SetPathName(c.file.c_str());
            return IDOK;
        });
        EXPECT_TRUE(w.ChooseMenu(kImportVectorGraphic));
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        ASSERT_EQ(Messages().Count(), 1u) << Messages().Texts();
        EXPECT_EQ(std::string(static_cast<const char*>(Messages().Last())), c.message);
        EXPECT_EQ(nListed, 0);
        EXPECT_EQ(pFrame->GetShapeCount(), 0);
    }
}

// Whether or not the program draws new outlines as symbols, an SVG file's
// paths come in as outlines like its other elements, and the setting is
// the same after the import as before it.
TEST_F(SvgImportCommand, PathsComeInAsOutlinesWhateverTheSymbolSetting)
{
    const std::string path = m_dir.path().toStdString() + "/paths.svg";
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                           "<path d='M10 10 L60 10 L60 60 M100 10 L150 10 L150 60 Z' fill='red'/>"
                           "<path d='M10 70 L60 70' stroke='black' fill='none'/>"
                           "<rect x='10' y='70' width='20' height='20' fill='blue'/></svg>";
    for (const BOOL bSymbols : {TRUE, FALSE}) {
        SCOPED_TRACE(bSymbols);
        OpenWindow();
        WhiteStage();
        // Each window has an application of its own.
        CZivApp* pApp = QxGetZivApp();
        ASSERT_NE(pApp, nullptr);
        pApp->m_bDrawSymbolsEffective = bSymbols;
        ImportThroughPalette(path);
        EXPECT_EQ(pApp->m_bDrawSymbolsEffective, bSymbols);
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
        ASSERT_EQ(Frame()->GetShapeCount(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ShapeByFrame* pShape = Frame()->GetShape(i);
            EXPECT_FALSE(pShape->IsNonText());
            EXPECT_EQ(pShape->GetParentShape()->GetGlyphHolder(), nullptr);
            EXPECT_TRUE(pShape->IsSelected());
        }
        // The filled path's two sub-paths are two contours of one shape.
        EXPECT_EQ(Frame()->GetShape(0)->GetBodyColor(), RGB(255, 0, 0));
        EXPECT_EQ(Frame()->GetShape(0)->GetVertexCount(), 8);
        // One Undo takes them back.
        EXPECT_TRUE(m_w->ChooseMenu(kUndoCommand));
        qxtest::PumpEvents();
        EXPECT_EQ(Frame()->GetShapeCount(), 0);
    }
}

TEST_F(SvgImportCommand, TheCanvasPaintsEachDrawingAsRsvgRendersIt)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Fixture("")))
        if (e.path().extension() == ".svg")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 20u);
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each drawing in a window of its own.
        OpenWindow();
        WhiteStage();
        ImportThroughPalette(Fixture(name));
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
        EXPECT_GT(Frame()->GetShapeCount(), 0);
        const QImage own = Canvas(std::filesystem::path(name).stem().string());
        const QImage seen = Rendered(Fixture(name));
        ASSERT_FALSE(seen.isNull()) << "rsvg-convert (librsvg2-bin) is needed; run ./setup";
        ASSERT_EQ(own.size(), seen.size());
        const double difference = qxtest::MeanDifference(own, seen);
        std::printf("%-24s mean difference %.2f\n", name.c_str(), difference);
        EXPECT_GT(qxtest::MeanDifference(own, blank), 10.0) << "the drawing shows";
        // Measured: 0.1 to 1.9; a shape missing, misplaced or wrongly
        // coloured differs by more.
        EXPECT_LT(difference, 3.0);
    }
}

} // namespace
