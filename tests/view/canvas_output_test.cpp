// What the canvas view sends out besides the window: printed pages (PDF and
// page images through the platform's printer context), the captured stage
// image, the single-step picture, the first paint's media load, the
// messages of its paints; and the document template that owns the document
// behind it.
#include "view/ZivView.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "platform/Dib.h"
#include "platform/DocCommands.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/Print.h"
#include "support/CanvasWindowFixture.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using qxtest::PumpEvents;

// The pages of a PDF file: its page objects.
int PdfPageCount(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()));
}

class CanvasOutputTest : public qxtest::CanvasWindowTest
{
protected:
    void SetUp() override
    {
        CZivView::Prefs() = CZivView::Preferences();
        QxApp().nSkillLevel = 33096;
        OpenWindow("qx_canvas_output", RGB(10, 200, 30));
        if (HasFatalFailure())
            return;
        m_pDoc->m_crCanvas = RGB(120, 120, 120);
    }
    void TearDown() override
    {
        CPrintDialog::SetResponder(nullptr);
        CloseWindow();
        CZivView::Prefs() = CZivView::Preferences();
    }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    // The canvas picture of the paint that shows it.
    void Paint() { m_pView->QxPaint(); }
    void Print(UINT nCommand = ID_FILE_PRINT)
    {
        ASSERT_TRUE(m_pView->OnCmdMsg(nCommand, CN_COMMAND, nullptr, nullptr));
    }

};

// --- printing ---------------------------------------------------------------

TEST_F(CanvasOutputTest, PrintingSpreadsTheZoomedStageOverPages)
{
    struct Case
    {
        CSize stage;   // the stage at the current zoom
        int rows, columns;
    };
    // A page of 4,800 x 6,600 printer pixels.
    const Case cases[] = {
        {CSize(550, 400), 1, 1},
        {CSize(5500, 4000), 1, 2},
        {CSize(4800, 6601), 2, 1},
        {CSize(9601, 13200), 2, 3},
    };
    for (const Case& c : cases) {
        const std::string pdf = Path("pages.pdf");
        fs::remove(pdf);
        CPrintDialog::SetResponder([&](CPrintDialog& dialog) {
            dialog.SetOutputFile(pdf.c_str());
            dialog.SetPagePixels(4800, 6600, 1200);
            return static_cast<INT_PTR>(IDOK);
        });
        m_pFrame->m_szZoomedMovie = c.stage;
        Print();
        EXPECT_EQ(4800, m_pFrame->m_nPrintPageWidth);
        EXPECT_EQ(6600, m_pFrame->m_nPrintPageHeight);
        EXPECT_EQ(c.rows, m_pFrame->m_nPrintRows) << c.stage.cx;
        EXPECT_EQ(c.columns, m_pFrame->m_nPrintColumns) << c.stage.cx;
        EXPECT_EQ(c.rows * c.columns, PdfPageCount(pdf)) << c.stage.cx;
    }
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

TEST_F(CanvasOutputTest, EveryPageShowsTheCanvasImageAtItsTopLeft)
{
    const std::string pattern = Path("page.png");
    CPrintDialog::SetResponder([&](CPrintDialog& dialog) {
        dialog.SetOutputFile(pattern.c_str());
        dialog.SetPagePixels(300, 200, 96);
        return static_cast<INT_PTR>(IDOK);
    });
    m_pFrame->m_szZoomedMovie = CSize(550, 400); // 2 rows of 2 pages
    Print(ID_FILE_PRINT_DIRECT);
    const CDibSurface* pSurface = m_pView->GetSurface();
    ASSERT_NE(nullptr, pSurface);
    for (int page = 1; page <= 4; ++page) {
        CDibSection image;
        ASSERT_TRUE(image.LoadImageFile(Path("page-" + std::to_string(page) + ".png").c_str())) << page;
        ASSERT_EQ(300, image.GetWidth());
        ASSERT_EQ(200, image.GetHeight());
        int off = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                off += (image.GetBits()[y * 300 + x] & 0xFFFFFF)
                       != (pSurface->GetBits()[y * pSurface->GetWidth() + x] & 0xFFFFFF);
        EXPECT_EQ(0, off) << page;
    }
    EXPECT_FALSE(fs::exists(Path("page-5.png")));
}

TEST_F(CanvasOutputTest, ChosenRangeAndCancelDecideWhatIsPrinted)
{
    const std::string pattern = Path("range.png");
    m_pFrame->m_szZoomedMovie = CSize(550, 400);
    CPrintDialog::SetResponder([&](CPrintDialog& dialog) {
        dialog.SetOutputFile(pattern.c_str());
        dialog.SetPagePixels(300, 200, 96);
        dialog.SetPageRange(2, 3);
        return static_cast<INT_PTR>(IDOK);
    });
    Print();
    EXPECT_TRUE(fs::exists(Path("range-1.png")));
    EXPECT_TRUE(fs::exists(Path("range-2.png")));
    EXPECT_FALSE(fs::exists(Path("range-3.png")));

    CPrintDialog::SetResponder([&](CPrintDialog& dialog) {
        dialog.SetOutputFile(Path("cancelled.pdf").c_str());
        return static_cast<INT_PTR>(IDCANCEL);
    });
    Print();
    EXPECT_FALSE(fs::exists(Path("cancelled.pdf")));
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

// --- capture ----------------------------------------------------------------

TEST_F(CanvasOutputTest, CaptureWritesTheStageAloneAfterThePaint)
{
    struct Case
    {
        const char* name;
        bool written;
    };
    const Case cases[] = {{"shot.png", true}, {"shot.bmp", true}, {"shot.jpg", true}, {"shot.gif", false}};
    for (const Case& c : cases) {
        m_pDoc->m_CaptureFile = Path(c.name).c_str();
        m_pFrame->m_bCaptureRequested = 1;
        m_pFrame->m_bGrid = 1;
        m_pFrame->m_bObjectsSelected = 1;
        Paint();
        EXPECT_EQ(0, m_pFrame->m_bCaptureRequested) << c.name;
        EXPECT_EQ(0, m_pFrame->m_bGrid) << c.name;
        EXPECT_EQ(0, m_pFrame->m_bObjectsSelected) << c.name;
        EXPECT_EQ(c.written, fs::exists(Path(c.name))) << c.name;
        if (!c.written)
            continue;
        CDibSection image;
        ASSERT_TRUE(image.LoadImageFile(Path(c.name).c_str())) << c.name;
        const CRect rc = m_pFrame->m_rcMovieFrame;
        EXPECT_EQ(rc.Width(), image.GetWidth()) << c.name;
        EXPECT_EQ(rc.Height(), image.GetHeight()) << c.name;
        // The stage's middle in the stage colour (JPEG within its loss).
        const DWORD px = image.GetBits()[(image.GetHeight() / 2) * image.GetWidth() + image.GetWidth() / 2];
        EXPECT_NEAR(10, static_cast<int>((px >> 16) & 0xFF), 6) << c.name;
        EXPECT_NEAR(200, static_cast<int>((px >> 8) & 0xFF), 6) << c.name;
        EXPECT_NEAR(30, static_cast<int>(px & 0xFF), 6) << c.name;
    }
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

TEST_F(CanvasOutputTest, CaptureOfAStageOutOfSightWritesNothing)
{
    m_pFrame->m_ptPanPosition = CPoint(-5000, -5000);
    m_pFrame->UpdateScrollOrigin();
    m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, m_pFrame->m_fZoom);
    m_pDoc->m_CaptureFile = Path("none.png").c_str();
    m_pFrame->m_bCaptureRequested = 1;
    Paint();
    EXPECT_FALSE(fs::exists(Path("none.png")));
    EXPECT_EQ(CString("Rectangle has a zero dimension!"), qxtest::Messages().Last());
    EXPECT_EQ(0, m_pFrame->m_bCaptureRequested);

    // A file that cannot be written is reported with its folder and why.
    m_pFrame->CenterMovieFrame();
    m_pFrame->UpdateScrollOrigin();
    m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, m_pFrame->m_fZoom);
    m_pDoc->m_CaptureFile = Path("no-such-folder/shot.png").c_str();
    m_pFrame->m_bCaptureRequested = 1;
    Paint();
    EXPECT_EQ("These files could not be written in " + CString(Path("no-such-folder").c_str()) +
                  " (No such file or directory):\r\nshot.png",
              qxtest::Messages().Last());
}

TEST(CaptureFileNameTest, NumbersArePaddedToTheDigits)
{
    struct Case
    {
        int number, digits;
        const char* expected;
    };
    const Case cases[] = {
        {7, 4, "/shots/base0007.png"}, {12, 4, "/shots/base0012.png"}, {12345, 4, "/shots/base12345.png"},
        {3, 6, "/shots/base000003.png"}, // five zeros at most
        {3, 7, "/shots/base3.png"},      // more than five: none
        {0, 0, "/shots/base0.png"},
    };
    CZivDoc doc;
    doc.m_CaptureBase = "/shots/base";
    doc.m_CaptureExt = "png";
    for (const Case& c : cases) {
        doc.m_nCaptureNumber = c.number;
        doc.m_nCaptureDigits = c.digits;
        EXPECT_EQ(CString(c.expected), doc.FormatCaptureFileName()) << c.number;
    }
}

// --- single step and the first paint ------------------------------------------

// An in-between shape that shows its step as an 8 x 8 black square, 10
// pixels further right for every step.
class StepSquare : public CTweenShape
{
public:
    explicit StepSquare(CZivDoc* pDoc) : CTweenShape(pDoc, 1, RGB(255, 255, 255), nullptr, 10, nullptr, 0) {}
    void Paint(CZivProjectFile*, CDibSurface* pSurface, CMask*, int, int, CPoint origin, float, int i) override
    {
        pSurface->FillRect(origin.x + 10 * i, origin.y, 8, 8, 0, 0, 0);
    }
};

TEST_F(CanvasOutputTest, SingleStepShowsTheInBetweenFrameOfTheStep)
{
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    ASSERT_TRUE(pMovie->AppendTweenShape(new StepSquare(m_pDoc)));
    const CPoint o = m_pFrame->m_ptMovieOrigin;
    const CRect stage = m_pFrame->m_rcMovieFrame;
    const CPoint inside(stage.left + 5, stage.top + 5);
    struct Case
    {
        BOOL bSingleStep;
        int step;
    };
    const Case cases[] = {{1, 0}, {1, 3}, {0, 3}};
    for (const Case& c : cases) {
        m_pFrame->m_bSingleStep = c.bSingleStep;
        m_pDoc->m_nStepFrame = c.step;
        Paint();
        const CDibSurface* pSurface = m_pView->GetSurface();
        const COLORREF square = pSurface->GetPixel(o.x + 10 * c.step + 4, o.y + 4);
        // Without single step the key frame is painted, not the in-between shapes.
        EXPECT_EQ(c.bSingleStep != 0, square == RGB(0, 0, 0)) << c.step;
        // The stage keeps its colour elsewhere.
        EXPECT_EQ(RGB(10, 200, 30), pSurface->GetPixel(inside.x, inside.y)) << c.step;
    }
    m_pFrame->m_bSingleStep = 0;
}

TEST_F(CanvasOutputTest, FirstPaintLoadsTheBackgroundAndBusyPaintShowsOnlyTheStage)
{
    const std::string image = Path("back.png");
    CDibSection pixels;
    ASSERT_TRUE(pixels.Create(20, 10));
    for (int i = 0; i < 200; ++i)
        pixels.GetBits()[i] = 0x00FF0000u;
    ASSERT_TRUE(pixels.SavePng(image.c_str()));
    m_pDoc->m_strBackgroundImageFile = image.c_str();
    m_pDoc->m_BackgroundImageOffset = {400, 250}; // inside the stage
    const CPoint at(m_pFrame->m_ptMovieOrigin.x + 405, m_pFrame->m_ptMovieOrigin.y + 255);

    // While the media load, nothing but the stage and its surroundings.
    m_pDoc->m_bRedrawAfterOpen = 0;
    m_pDoc->m_bLoadingMedia = 1;
    Paint();
    EXPECT_EQ(0, m_pDoc->m_bRedrawAfterOpen);
    EXPECT_EQ(RGB(10, 200, 30), m_pView->GetSurface()->GetPixel(at.x, at.y));
    EXPECT_EQ(RGB(120, 120, 120), m_pView->GetSurface()->GetPixel(1, 1));

    m_pDoc->m_bLoadingMedia = 0;
    Paint();
    EXPECT_EQ(1, m_pDoc->m_bRedrawAfterOpen);
    EXPECT_EQ(1, m_pDoc->m_bBackgroundBitmapSet);
    EXPECT_EQ(0, m_pDoc->m_bLoadingMedia);
    EXPECT_EQ(RGB(254, 0, 0), m_pView->GetSurface()->GetPixel(at.x, at.y));
    // Later paints do not load again.
    m_pDoc->m_bBackgroundBitmapSet = 0;
    Paint();
    EXPECT_EQ(0, m_pDoc->m_bBackgroundBitmapSet);
}

// --- the messages of the paints ---------------------------------------------

// A shape of more points than a paint takes is told of once for the project
// shown, not at every paint of the canvas (closing the box asks for a paint
// of what it covered, which would tell it again without end); the next
// project shown tells it anew.
TEST(CanvasPaintMessagesTest, AShapeOfTooManyPointsIsToldOnceForTheProjectShown)
{
    qxtest::DocumentWindow w;
    const auto addShape = [&] {
        auto* pDef = new NSidedShape("Many", 1);
        w.Doc()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 6, RGB(0, 0, 0), 1);
        for (int i = 0; i < 4100; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / 4100;
            pShape->AddLineVertex(static_cast<float>(200 + 60 * std::cos(a)),
                                  static_cast<float>(150 + 60 * std::sin(a)), 0);
        }
        return w.Doc()->GetCurrentMovie()->GetCurrentKeyFrame()->AddShape(pShape);
    };
    for (int project = 0; project < 2; ++project) {
        SCOPED_TRACE(project);
        if (project > 0) {
            if (w.Doc()->IsModified())
                qxtest::Messages().QueueAnswer(IDNO);
            ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        }
        ASSERT_TRUE(addShape());
        qxtest::Messages().Clear();
        for (int i = 0; i < 3; ++i)
            w.View()->QxPaint();
        EXPECT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        EXPECT_EQ(CString("Too many points"), qxtest::Messages().Last());
    }
}

// --- the document template ------------------------------------------------------

int g_nDocumentsDeleted = 0;

class CountedDoc : public CDocument
{
    DECLARE_DYNCREATE(CountedDoc)
public:
    ~CountedDoc() override { ++g_nDocumentsDeleted; }
};
IMPLEMENT_DYNCREATE(CountedDoc, CDocument)

class PlainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(PlainFrame)
};
IMPLEMENT_DYNCREATE(PlainFrame, CFrameWnd)

class PlainView : public CView
{
    DECLARE_DYNCREATE(PlainView)
};
IMPLEMENT_DYNCREATE(PlainView, CView)

TEST(DocTemplateTest, OwnsTheDocumentItMadeAndOnlyThat)
{
    g_nDocumentsDeleted = 0;
    {
        CSingleDocTemplate docTemplate(128, RUNTIME_CLASS(CountedDoc), RUNTIME_CLASS(PlainFrame),
                                       RUNTIME_CLASS(PlainView));
        ASSERT_NE(nullptr, docTemplate.OpenDocumentFile(nullptr, FALSE));
        ASSERT_NE(nullptr, docTemplate.GetFrame());
        // A new document again keeps the same document.
        CDocument* pFirst = docTemplate.GetDocument();
        EXPECT_EQ(pFirst, docTemplate.OpenDocumentFile(nullptr, FALSE));
        EXPECT_EQ(0, g_nDocumentsDeleted);
    }
    EXPECT_EQ(1, g_nDocumentsDeleted);

    // A document handed in stays its maker's; a closed frame is forgotten.
    CountedDoc own;
    {
        CSingleDocTemplate docTemplate(128, RUNTIME_CLASS(CountedDoc), RUNTIME_CLASS(PlainFrame),
                                       RUNTIME_CLASS(PlainView));
        docTemplate.SetDocument(&own);
        ASSERT_EQ(&own, docTemplate.OpenDocumentFile(nullptr, FALSE));
        CFrameWnd* pFrame = docTemplate.GetFrame();
        ASSERT_NE(nullptr, pFrame);
        pFrame->DestroyWindow();
        EXPECT_EQ(nullptr, docTemplate.GetFrame());
        // Opening again makes a new frame for the same document.
        ASSERT_EQ(&own, docTemplate.OpenDocumentFile(nullptr, FALSE));
        EXPECT_NE(nullptr, docTemplate.GetFrame());
    }
    EXPECT_EQ(1, g_nDocumentsDeleted);
    PumpEvents();
}

} // namespace
