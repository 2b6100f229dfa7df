// Import Vector Graphic from the tool palette's import drawer with EMF, DXF,
// WMF and EPS files: the dialogs the entry shows, the shapes left selected and
// centred as one undo step (an EMF's image records as bitmap rectangles), Cancel leaving the step without shapes; DXF
// files written by dxflib; WMF files compared with what libwmf's wmf2svg
// makes of them, drawn by rsvg-convert; EPS files compared with Ghostscript's
// drawing of them when it is installed.
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "import/ShapeBitmap.h"
#include "import/dialogs/ImportedSwfFolder.h"
#include "import/dialogs/WmfOptionsDlg.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <dxflib/dl_dxf.h>
#include <uemf.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

constexpr UINT kImportVectorGraphic = 32978;
constexpr UINT kImportsButton = 1461;
constexpr UINT kUndo = 57643;

// A WMF file: the placeable header when inch is not 0, the metafile header,
// the records, the end record.
class Wmf
{
public:
    Wmf& Record(unsigned int function, std::vector<int> params)
    {
        Word32(static_cast<uint32_t>(3 + params.size()));
        Word16(function);
        for (int p : params)
            Word16(static_cast<unsigned int>(p) & 0xFFFF);
        largest = std::max<uint32_t>(largest, static_cast<uint32_t>(3 + params.size()));
        return *this;
    }
    Wmf& Pen(int width, int r, int g, int b) { return Record(0x02FA, {width ? 0 : 5, width, 0, r | g << 8, b}); }
    Wmf& Brush(int r, int g, int b) { return Record(0x02FC, {0, r | g << 8, b, 0}); }
    Wmf& Select(int index) { return Record(0x012D, {index}); }
    std::string Write(const std::string& path, int inch, int right, int bottom)
    {
        Record(0, {});
        std::vector<unsigned char> file;
        const auto put16 = [&](unsigned int v) { file.push_back(v & 0xFF), file.push_back(v >> 8 & 0xFF); };
        const auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
        if (inch) {
            const unsigned int words[] = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<unsigned>(right),
                                          static_cast<unsigned>(bottom), static_cast<unsigned>(inch), 0, 0};
            unsigned int sum = 0;
            for (unsigned int w : words)
                put16(w), sum ^= w;
            put16(sum);
        }
        put16(1), put16(9), put16(0x0300);
        put32(static_cast<uint32_t>(9 + records.size() / 2));
        put16(8), put32(largest), put16(0);
        file.insert(file.end(), records.begin(), records.end());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
        return path;
    }

private:
    void Word16(unsigned int v) { records.push_back(v & 0xFF), records.push_back(v >> 8 & 0xFF); }
    void Word32(uint32_t v) { Word16(v & 0xFFFF), Word16(v >> 16); }
    std::vector<unsigned char> records;
    uint32_t largest = 3;
};

class VectorImportCommand : public qxtest::PaletteWindowTest
{
protected:
    void SetUp() override
    {
        PaletteWindowTest::SetUp();
        Doc()->m_nMovieWidth = 550;
        Doc()->m_nMovieHeight = 400;
        Doc()->m_crBackground = RGB(255, 255, 255);
    }
    CKeyFrame* Frame() const { return Doc()->GetCurrentMovie()->GetCurrentKeyFrame(); }
    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

    // The drawer's Import Vector Graphic button and the file; the dialogs
    // get the buttons (IDOK or IDCANCEL) and the reduction clicked. A dialog
    // shown under the wait cursor is noted: the author answers it with the
    // arrow.
    void Import(const std::string& file, UINT folderButton = IDOK, UINT optionsButton = IDOK, UINT reduction = 0)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        shown.clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            if (const QCursor* pCursor = QGuiApplication::overrideCursor();
                pCursor && pCursor->shape() == Qt::WaitCursor)
                shown.push_back("under the wait cursor");
            if (dynamic_cast<CImportedSwfFolder*>(&d)) {
                CString folder, caption;
                d.GetDlgItemText(CImportedSwfFolder::IDC_FOLDER, folder);
                d.GetWindowText(caption);
                shown.push_back(std::string(caption) + ": " + std::string(folder));
                d.GetDlgItem(folderButton)->SendMessage(BM_CLICK);
            } else if (dynamic_cast<CWmfOptions*>(&d)) {
                shown.push_back(std::string("options ") + (d.IsDlgButtonChecked(CWmfOptions::IDC_2_TO_1) ? "2:1" : "?"));
                if (reduction)
                    d.GetDlgItem(reduction)->SendMessage(BM_CLICK);
                d.GetDlgItem(optionsButton)->SendMessage(BM_CLICK);
            }
        });
        qxtest::OpenDrawerByMark(m_pPalette->GetButton(kImportsButton));
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pVector = qxtest::FindBarButton(f->m_pSubToolBar, kImportVectorGraphic);
        ASSERT_NE(pVector, nullptr);
        ASSERT_TRUE(pVector->isEnabled());
        pVector->trigger();
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }
    // The selection's bounds on the stage: left, top, width, height.
    std::vector<float> SelectionOnStage() const
    {
        float l = 0, t = 0, r = 0, b = 0;
        if (!Frame()->GetSelectionBoundsF(l, t, r, b, CPoint(0, 0), 1.0f))
            return {};
        const float x0 = 304.0f - Doc()->m_nMovieWidth / 2, y0 = 203.0f - Doc()->m_nMovieHeight / 2;
        return {l - x0, t - y0, r - l, b - t};
    }
    // An outline as "closed 0000ff/1 unfilled 4 corners 0 curves": closed or
    // open, border colour and thickness, fill, how many vertices of each kind.
    static std::string Describe(NSidedByFrame& s)
    {
        int curves = 0;
        for (int v = 0; v < s.GetVertexCount(); ++v)
            curves += s.GetVertex(v)->IsSpline() ? 1 : 0;
        char text[96];
        std::snprintf(text, sizeof text, "%s %06lx/%d %s %d corners %d curves", s.IsClosed() ? "closed" : "open",
                      static_cast<unsigned long>(s.GetBorderColor()), s.GetBorderThickness(),
                      s.IsFilled() ? "filled" : "unfilled", s.GetVertexCount() - curves, curves);
        return text;
    }
    int SelectedCount() const
    {
        int n = 0;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i)
            n += Frame()->GetShape(i)->IsSelected() ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    std::vector<std::string> shown;
};

// A metafile of its header and the records (made by libuemf, freed here).
std::string WriteEmfRecords(const std::string& path, const U_RECTL& bounds, const std::vector<char*>& records)
{
    std::vector<unsigned char> bytes;
    const auto add = [&](char* record) {
        uint32_t size = 0;
        std::memcpy(&size, record + 4, 4);
        bytes.insert(bytes.end(), record, record + size);
        std::free(record);
    };
    add(U_EMRHEADER_set(bounds, bounds, nullptr, 0, nullptr, U_SIZEL{1000, 1000}, U_SIZEL{1000, 1000}, 0));
    for (char* record : records)
        add(record);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string WriteEmf(const std::string& path)
{
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(200, 100));
    const U_POINTL square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    return WriteEmfRecords(path, bounds,
                           {U_EMRCREATEBRUSHINDIRECT_set(1, U_LOGBRUSH{U_BS_SOLID, U_COLORREF{255, 0, 0, 0}, 0}),
                            U_EMRSELECTOBJECT_set(1), U_EMRPOLYGON_set(bounds, 4, square),
                            U_EMRELLIPSE_set(rectl_set(point32_set(100, 0), point32_set(200, 100)))});
}

// The import asks for the image folder (the file's own at first) and the
// point reduction ("2 to 1" at first); its shapes are left selected and
// centred on the stage, and one Undo takes them all back.
TEST_F(VectorImportCommand, AnEmfIsOneUndoStepCentredOnTheStage)
{
    const std::string file = WriteEmf(Path("two shapes.emf"));
    Import(file);
    EXPECT_EQ((std::vector<std::string>{"Folder for Images: " + dir.path().toStdString(), "options 2:1"}), shown);
    ASSERT_EQ(2, Frame()->GetShapeCount());
    EXPECT_EQ(2, SelectedCount());
    EXPECT_EQ((std::vector<float>{175, 150, 201, 101}), SelectionOnStage());
    EXPECT_EQ(CString("Import EMF"), Frame()->GetCurrentMod()->m_strLabel);
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last();

    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(0, Frame()->GetShapeCount());
}

// A clip that is not a rectangle comes in as a mask over the shapes it
// clips, from an EMF clip path as from an SVG or EPS clip path: the imports
// leave their masks showing their masking, so the canvas paints the shapes cut
// by the mask, and the mask itself not, as the exported movie does.
TEST_F(VectorImportCommand, ImportedMasksShowTheirMaskingOnTheCanvas)
{
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(200, 100));
    const U_POINTL triangle[] = {{0, 0}, {200, 0}, {0, 100}};
    const U_POINTL left[] = {{0, 0}, {90, 0}, {90, 100}, {0, 100}};
    const U_POINTL right[] = {{110, 0}, {200, 0}, {200, 100}, {110, 100}};
    const std::string emf = WriteEmfRecords(
        Path("clipped.emf"), bounds,
        {U_EMRCREATEBRUSHINDIRECT_set(1, U_LOGBRUSH{U_BS_SOLID, U_COLORREF{255, 0, 0, 0}, 0}), U_EMRSELECTOBJECT_set(1),
         U_EMRBEGINPATH_set(), U_EMRPOLYGON_set(bounds, 3, triangle), U_EMRENDPATH_set(),
         U_EMRSELECTCLIPPATH_set(U_RGN_COPY), U_EMRPOLYGON_set(bounds, 4, left), U_EMRPOLYGON_set(bounds, 4, right)});
    const std::string svg = Path("clipped.svg");
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                          "<defs><clipPath id=\"c\"><polygon points=\"0,0 200,0 0,100\"/></clipPath></defs>"
                          "<g clip-path=\"url(#c)\"><rect width=\"90\" height=\"100\" fill=\"red\"/>"
                          "<rect x=\"110\" width=\"90\" height=\"100\" fill=\"red\"/></g></svg>";
    // The same in PostScript, its y axis upwards.
    const std::string eps = Path("clipped.eps");
    std::ofstream(eps) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 100\n"
                          "newpath 0 100 moveto 200 100 lineto 0 0 lineto closepath clip\n"
                          "1 0 0 setrgbcolor 0 0 90 100 rectfill 110 0 90 100 rectfill\n";
    for (const std::string& file : {emf, svg, eps}) {
        SCOPED_TRACE(file);
        Import(file);
        // The EPS import's notice that it is under development.
        EXPECT_EQ(file == eps ? 1u : 0u, Messages().Count()) << Messages().Last();
        Messages().Clear();
        int masks = 0, masked = 0;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = Frame()->GetShape(i);
            masked += pShape->HasMask() ? 1 : 0;
            if (!pShape->IsMask())
                continue;
            ++masks;
            EXPECT_TRUE(pShape->GetParentShape()->IsShowingMasking());
            EXPECT_FALSE(pShape->IsEditable());
        }
        EXPECT_EQ(1, masks);
        EXPECT_EQ(2, masked);
        ASSERT_TRUE(m_w->ChooseMenu(kUndo));
        EXPECT_EQ(0, Frame()->GetShapeCount());
    }
}

// Cancel in either dialog imports nothing; the undo step stays.
TEST_F(VectorImportCommand, CancellingADialogImportsNothing)
{
    const std::string file = WriteEmf(Path("a.emf"));
    struct Case
    {
        UINT folder, options;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {IDCANCEL, IDOK, {"Folder for Images: " + dir.path().toStdString()}},
        {IDOK, IDCANCEL, {"Folder for Images: " + dir.path().toStdString(), "options 2:1"}},
    };
    for (const Case& c : cases) {
        Import(file, c.folder, c.options);
        EXPECT_EQ(c.dialogs, shown);
        EXPECT_EQ(0, Frame()->GetShapeCount());
        EXPECT_EQ(CString("Import EMF"), Frame()->GetCurrentMod()->m_strLabel);
    }
}

// An image record of the drawing: its picture, stretched to the size the
// record draws it at, is written into the chosen folder and placed as a
// rectangle of that size filled with it; one Undo takes it back.
TEST_F(VectorImportCommand, AnEmfImageRecordBecomesARectangleOfItsDrawnSize)
{
    // One red pixel, 24 bits, its row padded to 4 bytes, drawn 30 x 20.
    unsigned char pixel[] = {0, 0, 255, 0};
    U_BITMAPINFO* pInfo = bitmapinfo_set(bitmapinfoheader_set(1, 1, 1, 24, U_BI_RGB, sizeof pixel, 0, 0, 0, 0), nullptr);
    const std::string file =
        WriteEmfRecords(Path("picture.emf"), rectl_set(point32_set(0, 0), point32_set(100, 100)),
                        {U_EMRSTRETCHDIBITS_set(rectl_set(point32_set(0, 0), point32_set(0, 0)), point32_set(10, 10),
                                                point32_set(30, 20), point32_set(0, 0), point32_set(1, 1),
                                                U_DIB_RGB_COLORS, U_SRCCOPY, pInfo, sizeof pixel,
                                                reinterpret_cast<char*>(pixel))});
    std::free(pInfo);
    Import(file);
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
    const QImage written(dir.path() + "/picture_Img0.bmp");
    ASSERT_EQ(QSize(30, 20), written.size());
    EXPECT_EQ(qRgb(255, 0, 0), written.pixel(29, 19));
    ASSERT_EQ(1, Frame()->GetShapeCount());
    EXPECT_EQ(1, SelectedCount());
    const std::vector<float> placed = SelectionOnStage();
    ASSERT_EQ(4u, placed.size());
    EXPECT_EQ(30, placed[2]);
    EXPECT_EQ(20, placed[3]);
    CShapeBitmap* pBitmap = Frame()->GetShape(0)->GetParentShape()->GetShapeBitmap();
    ASSERT_NE(nullptr, pBitmap);
    EXPECT_EQ(30, pBitmap->GetWidth());

    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(0, Frame()->GetShapeCount());
}

// A DXF drawing written by dxflib: a red line, a green closed polyline, a
// blue quarter arc and a circle in the layer's colour, y upwards.
TEST_F(VectorImportCommand, DxfEntitiesBecomeOutlinesInTheirColours)
{
    const std::string file = Path("entities.dxf");
    {
        DL_Dxf dxf;
        DL_WriterA* dw = dxf.out(file.c_str(), DL_Codes::AC1009);
        ASSERT_NE(nullptr, dw);
        dxf.writeHeader(*dw);
        dw->sectionEnd();
        dw->sectionTables();
        dw->tableLayers(1);
        dxf.writeLayer(*dw, DL_LayerData("art", 0), DL_Attributes("art", 6, 0, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->sectionEnd();
        dw->sectionEntities();
        dxf.writeLine(*dw, DL_LineData(0, 0, 0, 200, 0, 0), DL_Attributes("art", 1, 0, "CONTINUOUS", 1.0));
        dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), DL_Attributes("art", 3, 0, "CONTINUOUS", 1.0));
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {50.0, 0.0}, {50.0, 50.0}, {0.0, 50.0}})
            dxf.writeVertex(*dw, DL_VertexData(x, y, 0, 0));
        dxf.writePolylineEnd(*dw);
        dxf.writeArc(*dw, DL_ArcData(100, 0, 0, 50, 0, 90), DL_Attributes("art", 5, 0, "CONTINUOUS", 1.0));
        dxf.writeCircle(*dw, DL_CircleData(170, 70, 0, 30), DL_Attributes("art", 256, 0, "BYLAYER", 1.0));
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
        delete dw;
    }
    Import(file);
    std::vector<std::string> shapes;
    for (int i = 0; i < Frame()->GetShapeCount(); ++i) {
        auto* s = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
        ASSERT_NE(nullptr, s);
        shapes.push_back(Describe(*s));
    }
    EXPECT_EQ((std::vector<std::string>{"open 0000ff/1 unfilled 2 corners 0 curves",
                                        "closed 00ff00/1 unfilled 4 corners 0 curves",
                                        "open ff0000/1 unfilled 1 corners 1 curves",
                                        "closed ff00ff/1 unfilled 0 corners 4 curves"}),
              shapes);
    // 200 wide (the line), 100 high (the circle's top at 100), centred.
    const std::vector<float> bounds = SelectionOnStage();
    ASSERT_EQ(4u, bounds.size());
    EXPECT_NEAR(200.0f, bounds[2], 0.5f);
    EXPECT_NEAR(100.0f, bounds[3], 12.0f);   // the circle's control points reach beyond it
}

// Polylines whose vertices carry bulges draw arcs between them: a bulge of
// -1 turns clockwise (y upwards) into a half circle over the segment, +1
// the other way; a closed polyline keeps its straight sides and closes.
TEST_F(VectorImportCommand, DxfPolylineBulgesBecomeArcsBetweenTheVertices)
{
    struct Vertex
    {
        double x, y, bulge;
    };
    struct Case
    {
        const char* name;
        std::vector<Vertex> vertices;
        bool bClosed;
        const char* shape;
        float width, height;
        float middleDy;   // the second anchor below (+) or above (-) the first, on the stage
    };
    const Case cases[] = {
        {"clockwise half circle", {{0, 0, -1}, {100, 0, 0}}, false, "open 0000ff/1 unfilled 1 corners 2 curves",
         100, 50, -50},
        {"counter-clockwise half circle", {{0, 0, 1}, {100, 0, 0}}, false,
         "open 0000ff/1 unfilled 1 corners 2 curves", 100, 50, 50},
        {"closed, one rounded end", {{0, 0, 0}, {100, 0, 1}, {100, 50, 0}, {0, 50, 0}}, true,
         "closed 0000ff/1 unfilled 0 corners 5 curves", 125, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Path(std::string(c.name) + ".dxf");
        {
            DL_Dxf dxf;
            DL_WriterA* dw = dxf.out(file.c_str(), DL_Codes::AC1009);
            ASSERT_NE(nullptr, dw);
            dxf.writeHeader(*dw);
            dw->sectionEnd();
            dw->sectionEntities();
            dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(c.vertices.size()), 0, 0, c.bClosed ? 1 : 0),
                              DL_Attributes("0", 1, 0, "CONTINUOUS", 1.0));
            for (const Vertex& v : c.vertices)
                dxf.writeVertex(*dw, DL_VertexData(v.x, v.y, 0, v.bulge));
            dxf.writePolylineEnd(*dw);
            dw->sectionEnd();
            dw->dxfEOF();
            dw->close();
            delete dw;
        }
        Import(file);
        ASSERT_EQ(1, Frame()->GetShapeCount());
        auto* s = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(0));
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(std::string(c.shape), Describe(*s));
        const std::vector<float> bounds = SelectionOnStage();
        ASSERT_EQ(4u, bounds.size());
        EXPECT_NEAR(c.width, bounds[2], 1.0f);
        EXPECT_NEAR(c.height, bounds[3], 1.0f);
        if (c.middleDy != 0.0f && s->GetVertexCount() > 1)
            EXPECT_NEAR(c.middleDy, s->GetVertex(1)->GetY() - s->GetVertex(0)->GetY(), 1.0f);
        ASSERT_TRUE(m_w->ChooseMenu(kUndo));
        EXPECT_EQ(0, Frame()->GetShapeCount());
    }
}

// The emulated screen: a placeable file of 2 inches at 1440 units per inch
// is 109.47 wide; a plain file without mapping records counts in twips of
// a window 100 units to the inch.
TEST_F(VectorImportCommand, WmfSizesFollowTheEmulatedScreen)
{
    struct Case
    {
        const char* name;
        int inch;
        std::vector<int> windowExt;
        int right;
        float width;
    };
    const Case cases[] = {
        {"placeable", 1440, {1440, 2880}, 2880, 109.47f},
        {"plain", 0, {}, 1000, 547.34f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wmf wmf;
        if (!c.windowExt.empty())
            wmf.Record(0x020C, c.windowExt);
        wmf.Brush(0, 0, 255).Select(0).Record(0x041B, {100, c.right, 0, 0});
        Import(wmf.Write(Path(std::string(c.name) + ".wmf"), c.inch, 2880, 1440), IDOK, IDOK,
               CWmfOptions::IDC_NONE);
        EXPECT_EQ(std::vector<std::string>{"options 2:1"}, shown);
        const std::vector<float> bounds = SelectionOnStage();
        ASSERT_EQ(4u, bounds.size());
        EXPECT_NEAR(c.width, bounds[2], 0.01f);
        EXPECT_EQ(CString("Import WMF"), Frame()->GetCurrentMod()->m_strLabel);
        ASSERT_TRUE(m_w->ChooseMenu(kUndo));
        EXPECT_EQ(0, Frame()->GetShapeCount());
    }
}

// Counts beyond the record make nothing and read nothing beyond it; a
// polygon of two points in a poly-polygon is passed over and the next one
// still reads its own points.
TEST_F(VectorImportCommand, WmfCountsAreKeptInsideTheirRecords)
{
    Wmf wmf;
    wmf.Brush(0, 255, 0).Select(0);
    wmf.Record(0x0324, {40, 0, 0, 10, 0});                                      // 40 points claimed
    wmf.Record(0x0538, {2, 2, 3, 0, 0, 5, 5, 0, 0, 100, 0, 50, 80});           // 2 then 3 points
    wmf.Record(0x0538, {3, 3, 3, 30000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // counts past the record
    Import(wmf.Write(Path("counts.wmf"), 1440, 1440, 1440));
    ASSERT_EQ(1, Frame()->GetShapeCount());
    auto* s = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(0));
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(3, s->GetVertexCount());
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
}

// What the canvas shows of a WMF drawing against libwmf's own reading of
// it (wmf2svg, drawn by rsvg-convert at the same size).
TEST_F(VectorImportCommand, WmfPaintsAsLibwmfDrawsIt)
{
    Wmf wmf;
    wmf.Record(0x020B, {0, 0}).Record(0x020C, {4320, 7200});
    wmf.Pen(0, 0, 0, 0).Select(0);
    wmf.Brush(255, 255, 0).Select(1).Record(0x041B, {4320, 7200, 0, 0});
    wmf.Brush(0, 0, 255).Select(2).Record(0x0324, {3, 600, 600, 3600, 600, 600, 3600});
    wmf.Brush(255, 0, 0).Select(3).Record(0x0418, {3900, 6800, 1200, 3800});
    const std::string file = wmf.Write(Path("art.wmf"), 1440, 7200, 4320);
    const std::string svg = Path("art.svg"), png = Path("art.png");
    ASSERT_EQ(0, std::system(("wmf2svg -o '" + svg + "' '" + file + "' >/dev/null 2>&1").c_str()));

    Import(file, IDOK, IDOK, CWmfOptions::IDC_NONE);
    ASSERT_EQ(3, Frame()->GetShapeCount());
    const std::vector<float> bounds = SelectionOnStage();
    ASSERT_EQ(4u, bounds.size());
    const int width = static_cast<int>(bounds[2] + 0.5f), height = static_cast<int>(bounds[3] + 0.5f);
    ASSERT_EQ(0, std::system(("rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) + " -o '"
                              + png + "' '" + svg + "'")
                                 .c_str()));
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
    const QImage canvas = m_w->View()->GetWidget()->grab().toImage();
    const int x = f->m_ptFrameTopLeftTwips.x / 20 + static_cast<int>(bounds[0] + 0.5f);
    const int y = f->m_ptFrameTopLeftTwips.y / 20 + static_cast<int>(bounds[1] + 0.5f);
    const QImage shown = canvas.copy(x, y, width, height);
    QImage expected(QString::fromStdString(png));
    ASSERT_FALSE(expected.isNull());
    QImage flat(expected.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int row = 0; row < expected.height(); ++row)
        for (int col = 0; col < expected.width(); ++col) {
            const QRgb p = expected.pixel(col, row);
            const int a = qAlpha(p);
            flat.setPixel(col, row, qRgb((qRed(p) * a + 255 * (255 - a)) / 255, (qGreen(p) * a + 255 * (255 - a)) / 255,
                                         (qBlue(p) * a + 255 * (255 - a)) / 255));
        }
    const double difference = qxtest::MeanDifference(shown, flat);
    EXPECT_GE(difference, 0.0);
    EXPECT_LT(difference, 8.0);
    shown.save(QString::fromStdString(Path("canvas.png")));
    std::printf("WMF against wmf2svg: mean difference %.2f over %d x %d\n", difference, width, height);
}

constexpr const char* kEpsNotice =
    "Importing eps files is under development. So far, only paths with vector data can be imported.";

// An EPS file is announced as paths only, then read: pages over 1,300 units
// wide (or else high) are made 1,300 across, line widths are whole numbers
// with halves rounding up (and at least 1), colour components are whole
// 255ths rounded down.
TEST_F(VectorImportCommand, EpsPathsComeInScaledWithWholeWidthsAndColours)
{
    const std::string square = "newpath 0 0 moveto 200 0 lineto 200 100 lineto 0 100 lineto closepath fill\n";
    const std::string line = "newpath 10 10 moveto 50 10 lineto stroke\n";
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<float> size;   // of the selection
        std::string shape;
        COLORREF fill = RGB(0, 0, 0);   // of a filled shape
    };
    const Case cases[] = {
        {"wider than 1,300", "%%BoundingBox: 0 0 2600 1000\n" + square, {100, 50}, "closed 000000/0 filled 4 corners 0 curves"},
        {"higher than 1,300", "%%BoundingBox: 0 0 1000 2600\n" + square, {100, 50}, "closed 000000/0 filled 4 corners 0 curves"},
        {"1,300 square", "%%BoundingBox: 0 0 1300 1300\n" + square, {200, 100}, "closed 000000/0 filled 4 corners 0 curves"},
        {"width 2.5, colour halves", "%%BoundingBox: 0 0 100 100\n2.5 setlinewidth 0.5 0.25 1 setrgbcolor\n" + line,
         {40, 0}, "open ff3f7f/3 unfilled 2 corners 0 curves"},
        // PostScript draws the thinnest line it can for a width under half a unit.
        {"width 0.4 is one unit", "%%BoundingBox: 0 0 100 100\n0.4 setlinewidth 1 0.999 0 setrgbcolor\n" + line,
         {40, 0}, "open 00feff/1 unfilled 2 corners 0 curves"},
        // Arcs: a full circle over 20 in radius in 16 curves from its start;
        // a short arc (chord squared below 2,000) in 4 after a corner.
        {"full circle", "%%BoundingBox: 0 0 200 200\nnewpath 100 100 50 0 360 arc closepath fill\n", {100, 100},
         "closed 000000/0 filled 0 corners 16 curves"},
        // A path that comes back to its start closes there, the point once.
        {"a path back at its start", "%%BoundingBox: 0 0 200 200\nnewpath 10 10 moveto 60 10 lineto 60 40 lineto 10 10 lineto stroke\n",
         {50, 30}, "closed 000000/1 unfilled 3 corners 0 curves"},
        {"quarter of a small circle", "%%BoundingBox: 0 0 200 200\nnewpath 100 100 10 0 90 arc stroke\n", {10, 10},
         "open 000000/1 unfilled 1 corners 4 curves"},
        // One operator a line: the colour set before the path fills it, and
        // the path after the last newpath, which has no point, makes nothing.
        {"a triangle over lines", "%%BoundingBox: 0 0 100 100\n1 0 0 setrgbcolor\nnewpath\n10 10 moveto\n50 10 lineto\n"
         "50 50 lineto\nclosepath\nfill\nnewpath\n",
         {40, 40}, "closed 0000ff/0 filled 3 corners 0 curves", RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Path("paths.eps");
        std::ofstream(file, std::ios::binary) << "%!PS-Adobe-3.0 EPSF-3.0\n" << c.text;
        Messages().Clear();
        Import(file);
        ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(CString(kEpsNotice), Messages().Last());
        ASSERT_EQ(1, Frame()->GetShapeCount());
        EXPECT_EQ(1, SelectedCount());
        auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(0));
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(c.shape, Describe(*pShape));
        if (pShape->IsFilled())
            EXPECT_EQ(c.fill, pShape->GetBodyColor());
        const std::vector<float> bounds = SelectionOnStage();
        ASSERT_EQ(4u, bounds.size());
        EXPECT_NEAR(c.size[0], bounds[2], 0.01f);
        EXPECT_NEAR(c.size[1], bounds[3], 0.01f);
        EXPECT_EQ(CString("Import EPS"), Frame()->GetCurrentMod()->m_strLabel);
        ASSERT_TRUE(m_w->ChooseMenu(kUndo));
        EXPECT_EQ(0, Frame()->GetShapeCount());
    }
}

// An EPS file that cannot be opened is said in a message box after the
// notice, with its path; no shape, no warnings list.
TEST_F(VectorImportCommand, AnEpsFileThatCannotBeOpenedIsSaidWithItsPath)
{
    const std::string file = Path("gone.eps");
    Messages().Clear();
    Import(file);
    EXPECT_EQ(0, Frame()->GetShapeCount());
    ASSERT_EQ(2u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(CString(kEpsNotice), Messages().Messages().front().text);
    EXPECT_EQ(CString(("Could not open the file " + file).c_str()), Messages().Last());
}

// What the canvas shows of small EPS drawings against Ghostscript's drawing
// of them at one pixel a point. Each drawing's first path covers its whole
// bounding box, so the imported shapes' bounds are the page's.
TEST_F(VectorImportCommand, EpsPaintsAsGhostscriptDrawsIt)
{
    if (std::system("gs --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript (gs) is not installed";
    struct Case
    {
        const char* name;
        const char* body;
        int shapes;
        // Drawn by Ghostscript in whole device pixels, not anti-aliased:
        // anti-aliased, it paints a hairline in a quarter of its colour.
        bool bDevicePixels = false;
    };
    const Case cases[] = {
        {"shapes.eps",
         "%%BoundingBox: 0 0 120 80\n"
         "0.9 0.9 0.2 setrgbcolor\nnewpath 0 0 moveto 120 0 lineto 120 80 lineto 0 80 lineto closepath fill\n"
         "0 0 1 setrgbcolor\nnewpath 10 10 moveto 60 10 lineto 35 60 lineto closepath fill\n"
         "1 0 0 setrgbcolor\nnewpath 90 40 25 0 360 arc closepath fill\n",
         3},
        {"curves.eps",
         "%%BoundingBox: 0 0 100 100\n"
         "0.2 0.6 0.9 setrgbcolor\nnewpath 0 0 moveto 100 0 lineto 100 100 lineto 0 100 lineto closepath fill\n"
         "0.1 0.5 0.1 setrgbcolor\nnewpath 10 50 moveto 10 95 90 95 90 50 curveto 90 5 10 5 10 50 curveto fill\n"
         "1 1 1 setrgbcolor\n4 setlinewidth\nnewpath 20 20 moveto 80 80 lineto stroke\n",
         3},
        // Ghostscript draws a width-0 stroke as a one-pixel hairline, and the
        // import gives it thickness 1.
        {"hairlines.eps",
         "%%BoundingBox: 0 0 100 60\n"
         "1 1 0.8 setrgbcolor\nnewpath 0 0 moveto 100 0 lineto 100 60 lineto 0 60 lineto closepath fill\n"
         "0 0 0 setrgbcolor\n0 setlinewidth\n"
         "newpath 10 10 moveto 90 10 lineto stroke\nnewpath 10 30 moveto 90 50 lineto stroke\n",
         3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Path(c.name), png = Path(std::string(c.name) + ".png");
        std::ofstream(file, std::ios::binary) << "%!PS-Adobe-3.0 EPSF-3.0\n" << c.body;
        ASSERT_EQ(0, std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -dGraphicsAlphaBits="
                                  + std::string(c.bDevicePixels ? "1" : "4") + " -dTextAlphaBits=4 -sDEVICE=png16m -sOutputFile='"
                                  + png + "' '" + file + "' >/dev/null 2>&1")
                                     .c_str()));
        const QImage expected = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());

        Messages().Clear();
        Import(file);
        ASSERT_EQ(c.shapes, Frame()->GetShapeCount());
        const std::vector<float> bounds = SelectionOnStage();
        ASSERT_EQ(4u, bounds.size());
        EXPECT_NEAR(expected.width(), bounds[2], 0.5f);
        EXPECT_NEAR(expected.height(), bounds[3], 0.5f);
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        // The selection's marks are not part of the drawing.
        Frame()->SelectOnly(nullptr);
        m_w->View()->Invalidate();
        qxtest::PumpEvents();
        const QImage canvas = m_w->View()->GetWidget()->grab().toImage();
        const int x = f->m_ptFrameTopLeftTwips.x / 20 + static_cast<int>(bounds[0] + 0.5f);
        const int y = f->m_ptFrameTopLeftTwips.y / 20 + static_cast<int>(bounds[1] + 0.5f);
        const QImage shown = canvas.copy(x, y, expected.width(), expected.height()).convertToFormat(QImage::Format_RGB32);
        const double difference = qxtest::MeanDifference(shown, expected);
        EXPECT_LT(difference, 8.0);
        shown.save(QString::fromStdString(Path(std::string(c.name) + ".canvas.png")));
        std::printf("%s against Ghostscript: mean difference %.2f over %d x %d\n", c.name, difference,
                    expected.width(), expected.height());
        ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    }
}

} // namespace
