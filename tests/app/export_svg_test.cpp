// File > Export/Publish Movie > As SVG as the author reaches it: the scope
// dialog, the file chooser, and the SVG file read back by an independent XML
// reader (Python's ElementTree): the stage's top-left corner at 0, 0, only
// the selected shapes or all of them, nothing on Cancel, a former file kept
// when the export cannot finish.
#include "app/SvgOptionsDlg.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeGroup.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/ImageDifference.h"
#include "support/GroupFixtures.h"
#include "support/MessageLog.h"
#include "support/Python.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kExportSvg = 33184;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document as an XML reader of its own sees it: the root's size, then
// one line per element below the root with its attributes in order. Empty
// when the file is not well-formed XML.
std::string ReadWithXmlReader(const fs::path& path)
{
    const std::string command =
        qxtest::PythonProgram() + " -c \""
        "import sys, xml.etree.ElementTree as E\n"
        "r = E.parse(sys.argv[1]).getroot()\n"
        "print(r.tag, r.get('width'), r.get('height'), r.get('viewBox'), r.get('version'))\n"
        "for e in r:\n"
        "  print(e.tag.split('}')[1], ' '.join(k + '=' + v for k, v in e.attrib.items()), (e.text or '').strip())\n"
        "\" '" +
        path.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

class ExportSvgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 300;
        folder = fs::path(scratch.File(""));
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // A closed square of side 10 whose top-left corner lies at (x, y) of the
    // stage, filled red with a black border of 1.
    NSidedByFrame* AddSquare(float x, float y) { return AddOutline(x, y, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }

    // A closed outline of corners (and, where the control point is given,
    // curves: x, y, cx, cy; where a third number is given, a corner that
    // begins a contour) at (x, y) of the stage, red with a black border of
    // the width (none at 0).
    NSidedByFrame* AddOutline(float x, float y, std::vector<std::vector<float>> vertices, BOOL bFill = TRUE,
                              int border = 1)
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), border, RGB(0, 0, 0), bFill);
        // The stage's top-left corner is at (304 - 550/2, 203 - 300/2).
        pShape->SetXTranslate(29 + x);
        pShape->SetYTranslate(53 + y);
        for (const auto& v : vertices) {
            if (v.size() == 4)
                pShape->AddCurveVertex(v[0], v[1], v[2], v[3], 0);
            else
                pShape->AddLineVertex(v[0], v[1], v.size() == 3 && v[2] != 0.0f);
        }
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pShape;
    }

    // Chooses the menu entry; the scope dialog gets the clicks and the
    // button, the file chooser the path (none: cancelled).
    void Export(std::initializer_list<UINT> clicks, UINT button, const fs::path& target)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_NE(nullptr, dynamic_cast<CSvgOptionsDlg*>(&d));
            for (UINT nID : clicks)
                qxtest::Click(d, nID);
            qxtest::Click(d, button);
        });
        if (!target.empty())
            Choosers().QueuePath(target.string().c_str());
        ASSERT_TRUE(window.ChooseMenu(kExportSvg));
        CDialog::SetModalDriver(nullptr);
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path folder;
};

const char* const kSquareAtOrigin = "path d=M0,0 L10,0 L10,10 L0,10 z fill=#ff0000 fill-rule=evenodd stroke=#000000 stroke-width=1 \n";
const char* const kSquareAt20 = "path d=M20,5 L30,5 L30,15 L20,15 z fill=#ff0000 fill-rule=evenodd stroke=#000000 stroke-width=1 \n";
const char* const kHead = "{http://www.w3.org/2000/svg}svg 550 300 0 0 550 300 1.1\n"
                          "title  Quillaxon Shapes\n"
                          "desc  Quillaxon Shapes\n";

// The scope comes from the dialog: the selected radio button at first, the
// last one clicked otherwise; the shapes sit where they are on the stage.
TEST_F(ExportSvgTest, TheChosenScopeDecidesWhichShapesAreWritten)
{
    AddSquare(0, 0);
    AddSquare(20, 5)->Select();
    struct Case
    {
        std::initializer_list<UINT> clicks;
        const char* expected;
    };
    const Case cases[] = {
        {{}, kSquareAt20},
        {{CSvgOptionsDlg::IDC_ALL}, nullptr},
        {{CSvgOptionsDlg::IDC_ALL, CSvgOptionsDlg::IDC_SELECTED}, kSquareAt20},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const fs::path target = folder / ("shapes" + std::to_string(n++) + ".svg");
        Export(c.clicks, IDOK, target);
        const std::string expected = std::string(kHead) + (c.expected ? c.expected : std::string(kSquareAtOrigin) + kSquareAt20);
        EXPECT_EQ(expected, ReadWithXmlReader(target)) << ReadText(target);
    }
    // The document's own lines, as a reader without a parser sees them:
    // each ends with a carriage return and a line feed, the shapes' too.
    const std::string text = ReadText(folder / "shapes1.svg");
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" standalone=\"no\"?>\r\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\r\n"
                            "  \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n"
                            "<svg width=\"550\" height=\"300\" viewBox=\"0 0 550 300\"\r\n"));
    EXPECT_EQ(text.size() - 10, text.rfind("  </svg>\r\n"));
    size_t lines = 0, crlf = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lines;
            crlf += i > 0 && text[i - 1] == '\r' ? 1 : 0;
        }
    EXPECT_EQ(10u, lines);
    EXPECT_EQ(lines, crlf);
}

// Nothing selected gives the document with its head alone; Cancel in the
// scope dialog shows no chooser and writes nothing.
TEST_F(ExportSvgTest, AnEmptyScopeWritesTheHeadAndCancelWritesNothing)
{
    AddSquare(0, 0);
    Export({}, IDOK, folder / "empty.svg");
    EXPECT_EQ(std::string(kHead), ReadWithXmlReader(folder / "empty.svg"));

    Choosers().Clear();
    Export({CSvgOptionsDlg::IDC_ALL}, IDCANCEL, {});
    EXPECT_EQ(0u, Choosers().Count());
    EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The chooser proposes the project's name as an SVG file.
TEST_F(ExportSvgTest, TheChooserProposesTheProjectName)
{
    doc->SetPathName(CString((folder / "my movie.ziv").string().c_str()));
    Choosers().Clear();
    Export({}, IDOK, folder / "out.svg");
    ASSERT_EQ(1u, Choosers().Count());
    const qxtest::ShownChooser& shown = Choosers().Choosers()[0];
    EXPECT_FALSE(shown.bOpen);
    EXPECT_EQ(CString("my movie"), shown.initialName);
    EXPECT_EQ(CString("svg"), shown.defaultExt);
    EXPECT_EQ(CString("Scalable Vector Graphics (*.svg)|*.svg||"), shown.filter);
}

// A file that cannot be created is told in one message with its folder and
// the system's reason; a shape that cannot write
// itself leaves the former file as it was rather than half a document.
TEST_F(ExportSvgTest, AnExportThatCannotFinishLeavesNoHalfFile)
{
    Export({}, IDOK, folder / "no-such-folder" / "x.svg");
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ("These files could not be written in " + CString((folder / "no-such-folder").string().c_str()) +
                  " (No such file or directory):\r\nx.svg",
              Messages().Last());
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));

    const fs::path target = folder / "kept.svg";
    std::ofstream(target) << "former";
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {});
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pGroup));
    pGroup->m_nValid = 0;
    Messages().Clear();
    Export({CSvgOptionsDlg::IDC_ALL}, IDOK, target);
    pGroup->m_nValid = 1;
    EXPECT_EQ("former", ReadText(target));
    EXPECT_EQ(0u, Messages().Count());
}

// The outlines a reader takes from the document's paths: one line per path,
// its points in order (a curve's control point first), relative to the
// stage's top-left corner.
std::vector<std::string> OutlinesIn(const fs::path& path)
{
    pugi::xml_document svg;
    std::vector<std::string> outlines;
    if (!svg.load_file(path.c_str()))
        return outlines;
    for (const pugi::xml_node& p : svg.child("svg").children("path")) {
        std::string d = p.attribute("d").value(), outline;
        const bool bClosed = d.find('z') != std::string::npos;
        for (char& c : d)
            if (c == 'M' || c == 'L' || c == 'Q' || c == 'z' || c == ',')
                c = ' ';
        std::istringstream in(d);
        for (double v = 0; in >> v;)
            outline += (outline.empty() ? "" : " ") + std::to_string(std::lround(v));
        outlines.push_back(outline + (bClosed ? " z" : ""));
    }
    return outlines;
}

// The document is well-formed for xmllint, paints as the canvas does when
// rsvg-convert draws it, and its paths give back the shapes' outlines.
TEST_F(ExportSvgTest, TheDocumentDrawsAndReadsBackAsTheShapes)
{
    doc->m_crBackground = RGB(255, 255, 255);
    AddSquare(0, 0);
    AddOutline(100, 50, {{0, 0}, {120, 0}, {120, 80, 160, 40}, {0, 80}});
    AddOutline(300, 120, {{0, 0}, {90, 30}, {40, 100}}, FALSE);
    const fs::path target = folder / "drawn.svg";
    Export({CSvgOptionsDlg::IDC_ALL}, IDOK, target);

    const std::string text = ReadText(target);
    EXPECT_NE(std::string::npos,
              text.find("\r\n<path d=\"M0,0 L10,0 L10,10 L0,10 z\" fill=\"#ff0000\" fill-rule=\"evenodd\" stroke=\"#000000\" stroke-width=\"1\"/>\r\n"))
        << text;
    EXPECT_EQ(0, std::system(("xmllint --noout '" + target.string() + "'").c_str()));

    EXPECT_EQ((std::vector<std::string>{"0 0 10 0 10 10 0 10 z", "100 50 220 50 260 90 220 130 100 130 z",
                                        "300 120 390 150 340 220 z"}),
              OutlinesIn(target));

    const fs::path png = folder / "drawn.png";
    ASSERT_EQ(0, std::system(("rsvg-convert -b white -o '" + png.string() + "' '" + target.string() + "'").c_str()));
    const QImage drawn(QString::fromStdString(png.string()));
    ASSERT_EQ(QSize(550, 300), drawn.size());
    window.Frame()->UpdateMovieFrameRect(window.Frame()->m_ptMovieOrigin, 1.0f);
    const QImage canvas = window.Canvas()->grab().toImage();
    const QImage stage = canvas.copy(window.Frame()->m_ptFrameTopLeftTwips.x / 20,
                                     window.Frame()->m_ptFrameTopLeftTwips.y / 20, 550, 300);
    const double difference = qxtest::MeanDifference(stage, drawn);
    EXPECT_GE(difference, 0.0);
    EXPECT_LT(difference, 2.0);
    std::printf("Export As SVG against the canvas: mean difference %.3f\n", difference);
}

// A shape of several contours, as an import makes one (an outline with two
// holes, each contour beginning anew, and a last vertex that begins a
// contour with nothing after it): the document shows the holes where the
// canvas does and nothing between the contours (walked as one outline, the
// path filled the shape between the contours' starts and the last vertex:
// over 5% of the stage; by SVG's own nonzero rule the hole that turns the
// outline's way showed filled: over 2%).
TEST_F(ExportSvgTest, AShapeOfSeveralContoursDrawsItsHolesAsOnTheCanvas)
{
    doc->m_crBackground = RGB(255, 255, 255);
    // Each contour closes on its own start; the first hole turns the other
    // way, the second the same way (as a metafile's polygons may).
    AddOutline(100, 50,
               {{0, 0, 1}, {240, 0}, {240, 180}, {0, 180}, {0, 0},
                {30, 30, 1}, {30, 90}, {90, 90}, {90, 30}, {30, 30},
                {135, 75, 1}, {195, 75}, {195, 135}, {135, 135}, {135, 75},
                {20, 170, 1}},
               TRUE, 0);
    const fs::path target = folder / "holes.svg";
    Export({CSvgOptionsDlg::IDC_ALL}, IDOK, target);

    const fs::path png = folder / "holes.png";
    ASSERT_EQ(0, std::system(("rsvg-convert -b white -o '" + png.string() + "' '" + target.string() + "'").c_str()));
    const QImage drawn(QString::fromStdString(png.string()));
    ASSERT_EQ(QSize(550, 300), drawn.size());
    window.Frame()->UpdateMovieFrameRect(window.Frame()->m_ptMovieOrigin, 1.0f);
    const QImage stage = window.Canvas()->grab().toImage().copy(window.Frame()->m_ptFrameTopLeftTwips.x / 20,
                                                                window.Frame()->m_ptFrameTopLeftTwips.y / 20, 550, 300);
    const double apart = qxtest::ShareFarApart(stage, drawn);
    std::printf("a shape with holes, exported As SVG, against the canvas: %.2f%% of the pixels differ\n",
                100.0 * apart);
    // The canvas covers a pixel more right of and below some edges than
    // rsvg-convert does (0.15% here).
    EXPECT_LT(apart, 0.005) << ReadText(target);
}

// The export works on the whole movie: closed while a clip's timeline is
// open, while the frame-length commands stay open.
TEST_F(ExportSvgTest, ClosedWhileAClipIsEdited)
{
    EXPECT_TRUE(window.MenuEntry(kExportSvg)->isEnabled());
    auto* pClip = new CShapeSprite("mc1");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(doc->GetMainMovie());
    doc->AddShapeParent(pClip);
    CCurrentMovieSaver saver(doc);
    saver.SetMovie(pClip->GetClipHolder());
    EXPECT_FALSE(window.MenuEntry(kExportSvg)->isEnabled());
    EXPECT_TRUE(window.MenuEntry(33158)->isEnabled());
    EXPECT_TRUE(window.MenuEntry(33157)->isEnabled());
    saver.Restore();
}

} // namespace
