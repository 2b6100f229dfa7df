// The background image behind the stage and the trace image over it: which
// files load, where they are drawn at each zoom, the Background Image
// command's choices, and the records the project keeps of them.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "panels/ImagePosition.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "platform/Dib.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/SurfaceImage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the document's background and trace images from file to painted pixel. The fixture gives
// each test a fresh current document and a temporary folder; a test writes a small image there,
// loads it by path or through the dialog, and then checks the document's fields or the pixels of a
// painted surface. The dialog runs without a user, through a modal driver that fills in its fields
// and clicks a button. The main window and canvas states are global, so the tests depend on SetUp
// resetting them.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCanvas = RGB(120, 120, 120);

// A w x h image: a red top-left quarter, the rest blue, a green last column.
std::unique_ptr<CDibSection> MakeImage(int w, int h)
{
    auto pImage = std::make_unique<CDibSection>();
    pImage->Create(w, h);
    // For the usual 8 x 6 image, columns 0-3 of rows 0-2 are red, column 7 is green from top to
    // bottom and the rest is blue. No pixel is black or white, so the image stands out from the
    // surfaces it is drawn on, and its red corner marks the top left.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pImage->GetBits()[y * w + x] =
                x == w - 1 ? 0x0000FF00u : (x < w / 2 && y < h / 2 ? 0x00FF0000u : 0x000000FFu);
    return pImage;
}

// Holds a new 60 x 40 document for each test, registered as the current one, and the folder for
// the test's files.
class BackgroundImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests may leave these flags set: the key frame test ends with bEditingButtonMovie on,
        // and TearDown resets only the canvas state.
        QxMainWindow() = QxMainWindowState();
        QxCanvasPaint() = QxCanvasPaintState();
        // The process id keeps test processes running at the same time out of each other's files.
        m_folder = fs::temp_directory_path() / ("qx_background_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_pDoc = std::make_unique<CZivDoc>();
        QxSetDocument(m_pDoc.get());
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        // Size and colours are set after OnNewDocument, so nothing it does to them can replace the
        // values the tests count on.
        m_pDoc->m_nMovieWidth = 60;
        m_pDoc->m_nMovieHeight = 40;
        m_pDoc->m_crBackground = kWhite;
        m_pDoc->m_crCanvas = kCanvas;
        // Cleared last, so that a test's message count starts with its own actions.
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        // The driver may hold pointers to strings local to the finished test, so it must not
        // outlive it.
        CDialog::SetModalDriver(nullptr);
        // The current document is unset before it is destroyed, so the global never points to a
        // dead one.
        QxSetDocument(nullptr);
        m_pDoc.reset();
        QxCanvasPaint() = QxCanvasPaintState();
        // The error code keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // Writes the test image under the name and answers its path.
    CString WriteImage(const std::string& name, int w = 8, int h = 6)
    {
        const std::string path = (m_folder / name).string();
        auto pImage = MakeImage(w, h);
        // Written in the format its extension names (PNG when none fits).
        std::string ext = fs::path(name).extension().string();
        for (char& ch : ext)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Names such as picture.jpeg or picture.tiff thus hold valid PNG data, so a refusal of
        // them comes from the name and not from broken contents.
        const char* format = ext == ".jpg" ? "jpg" : ext == ".bmp" ? "bmp" : "png";
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(SavePixelsAsImage(pImage->GetBits(), w, h, path.c_str(), format));
        return CString(path.c_str());
    }
    CKeyFrame* FirstFrame()
    {
        CZivMovie* pMovie = m_pDoc->GetMainMovie();
        // The frame is made on the first call only; later calls answer the same one. It is handed
        // to the movie, and the fixture does not delete it.
        if (pMovie->GetKeyFrameCount() == 0) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pMovie->AddKeyFrame(pFrame);
        }
        return pMovie->GetKeyFrame(0);
    }

    fs::path m_folder;
    std::unique_ptr<CZivDoc> m_pDoc;
};

TEST_F(BackgroundImageTest, ExtensionsDecideWhatLoads)
{
    struct Case
    {
        const char* name;
        int result;
        bool loaded;
        const char* message; // empty: none
    };
    const Case cases[] = {
        {"picture.png", 1, true, ""},
        {"PICTURE.JPG", 1, true, ""}, // the extension's case does not matter
        {"picture.jpeg", 0, false, "File extension is not supported."},
        {"picture.tiff", 0, false, "File extension is not supported."},
        {"picture", 0, false, "File extension is not supported."},
    };
    for (const Case& c : cases) {
        qxtest::Messages().Clear();
        m_pDoc->m_strBackgroundImageFile = WriteImage(c.name);
        EXPECT_EQ(c.result, m_pDoc->LoadBackgroundImage()) << c.name;
        // The refused names come after two that loaded, so this also checks that a refusal clears
        // the flag an earlier image had set.
        EXPECT_EQ(c.loaded, m_pDoc->m_bBackgroundBitmapSet != 0) << c.name;
        if (c.loaded) {
            EXPECT_EQ(CSize(8, 6), CSize(m_pDoc->m_BackgroundImageSize)) << c.name;
            EXPECT_EQ(8, m_pDoc->m_BackgroundSurface.GetWidth()) << c.name;
            EXPECT_EQ(0u, qxtest::Messages().Count()) << c.name;
        } else {
            // A refused file leaves no path, so the next save stores none.
            EXPECT_TRUE(m_pDoc->m_strBackgroundImageFile.IsEmpty()) << c.name;
            EXPECT_EQ(CString(c.message), qxtest::Messages().Last()) << c.name;
        }
    }
    // No file: nothing to do, and nothing changes.
    m_pDoc->m_strBackgroundImageFile.Empty();
    // The last refused file left the flag at 0; setting it by hand tells "left alone" from
    // "cleared".
    m_pDoc->m_bBackgroundBitmapSet = 1;
    EXPECT_EQ(1, m_pDoc->LoadBackgroundImage());
    EXPECT_EQ(1, m_pDoc->m_bBackgroundBitmapSet);
}

TEST_F(BackgroundImageTest, AFileThatCannotBeReadIsDropped)
{
    // The extension is a supported one, so the load gets past that check and fails on the file
    // itself.
    m_pDoc->m_strBackgroundImageFile = CString((m_folder / "missing.png").string().c_str());
    EXPECT_EQ(0, m_pDoc->LoadBackgroundImage());
    EXPECT_EQ(0, m_pDoc->m_bBackgroundBitmapSet);
    EXPECT_TRUE(m_pDoc->m_strBackgroundImageFile.IsEmpty());
    EXPECT_EQ(1u, qxtest::Messages().Count());
}

TEST_F(BackgroundImageTest, PlacedByOffsetAndZoom)
{
    struct Case
    {
        POINT offset;
        float zoom;
        CPoint topLeft; // relative to the origin
    };
    // The two axes round differently away from zoom 1.
    const Case cases[] = {
        {{10, 10}, 1.0f, {10, 10}},
        {{10, 10}, 2.0f, {21, 20}},
        {{-3, 5}, 1.0f, {-3, 5}},
        {{4, 3}, 0.5f, {1, 1}},
    };
    m_pDoc->m_strBackgroundImageFile = WriteImage("tile.png", 8, 6);
    ASSERT_EQ(1, m_pDoc->LoadBackgroundImage());
    // An origin away from the corner keeps the image on the surface for the offset of -3: its left
    // column is then 20 - 3 = 17.
    const CPoint origin(20, 12);
    for (const Case& c : cases) {
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(80, 60));
        surface.FillColor(RGB(0, 0, 0));
        m_pDoc->m_BackgroundImageOffset = c.offset;
        m_pDoc->DrawBackgroundImage(&surface, origin, c.zoom);
        // The first drawn pixel, row by row, is the image's red corner.
        CPoint found(-1, -1);
        for (int y = 0; y < 60 && found.x < 0; ++y)
            for (int x = 0; x < 80; ++x)
                if (surface.GetPixel(x, y) != RGB(0, 0, 0)) {
                    // The break ends this row, and the outer loop's test of found.x ends the scan.
                    // If nothing was drawn, found stays (-1, -1) and matches no expected point.
                    found = CPoint(x, y);
                    break;
                }
        const CPoint expected(origin.x + c.topLeft.x, origin.y + c.topLeft.y);
        EXPECT_EQ(expected, found) << c.zoom << " " << c.offset.x;
        // Weight 255 leaves a channel of 255 over 0 at 254.
        EXPECT_EQ(RGB(254, 0, 0), surface.GetPixel(expected.x, expected.y)) << c.zoom;
    }
}

TEST_F(BackgroundImageTest, KeyFramePaintsItUnderTheShapesOnTheMainStageOnly)
{
    m_pDoc->m_strBackgroundImageFile = WriteImage("stage.png", 8, 6);
    ASSERT_EQ(1, m_pDoc->LoadBackgroundImage());
    m_pDoc->m_BackgroundImageOffset = {10, 6};
    CDibSurface surface;
    CMask mask;
    // The stage starts at (8, 8), so the offset (10, 6) puts the image's corner at pixel (18, 14),
    // with (17, 14) still bare stage.
    FirstFrame()->Paint(&surface, &mask, CRect(0, 0, 96, 64), nullptr, CPoint(8, 8), 1.0f);
    const qxtest::ImageDifference diff = qxtest::CompareWithReference(surface, "background_image.png", 0);
    EXPECT_TRUE(diff.bLoaded && diff.bSameSize);
    EXPECT_EQ(0, diff.nPixelsOver) << diff.xFirst << "," << diff.yFirst;
    // Weight 255 over the white stage: red stays, the others drop to 0.
    EXPECT_EQ(RGB(255, 0, 0), surface.GetPixel(18, 14));
    EXPECT_EQ(kWhite, surface.GetPixel(17, 14));

    // Not while bones are made, and not in a button's states.
    for (int mode = 0; mode < 2; ++mode) {
        // One flag is on at a time, so each is shown to be enough by itself. The surface still
        // holds the red pixel of the paint before, which the new paint has to cover.
        QxMainWindow().bBonesMode = mode == 0;
        QxMainWindow().bEditingButtonMovie = mode == 1;
        FirstFrame()->Paint(&surface, &mask, CRect(0, 0, 96, 64), nullptr, CPoint(8, 8), 1.0f);
        EXPECT_NE(RGB(255, 0, 0), surface.GetPixel(18, 14)) << mode;
    }
}

TEST_F(BackgroundImageTest, TraceImageIsCentredAndHalfTransparentOverTheShapes)
{
    struct Case
    {
        int w, h;
        CRect expected;
    };
    // The first rectangle has its centre at (304, 203). Around the same centre the 800 x 600 image
    // would begin at (-96, -97); it is expected at (0, 0) instead, in its full size.
    const Case cases[] = {
        {200, 100, CRect(204, 153, 404, 253)},
        {800, 600, CRect(0, 0, 800, 600)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_pDoc->LoadTraceImage(WriteImage("trace.png", c.w, c.h)));
        EXPECT_EQ(c.expected, m_pDoc->m_TraceImageRect);
        EXPECT_EQ(1, m_pDoc->m_bShowTraceImage);
    }
    // The loads above left the flag at 1, so a failed load must also stop the old image from
    // showing.
    EXPECT_FALSE(m_pDoc->LoadTraceImage(CString((m_folder / "none.png").string().c_str())));
    EXPECT_EQ(0, m_pDoc->m_bShowTraceImage);

    ASSERT_TRUE(m_pDoc->LoadTraceImage(WriteImage("small.png", 8, 6)));
    // The rectangle has the image's own 8 x 6 size, so nothing is scaled. With the stage at (8, 8)
    // its red corner falls on pixel (10, 10).
    m_pDoc->m_TraceImageRect = CRect(2, 2, 10, 8);
    CDibSurface surface;
    CMask mask;
    FirstFrame()->Paint(&surface, &mask, CRect(0, 0, 96, 64), nullptr, CPoint(8, 8), 1.0f);
    // Red at opacity 127 over the white stage.
    const COLORREF c = surface.GetPixel(10, 10);
    // Red is 255 in both image and stage. Green is 0 in the image, so only the stage's share is
    // left: 255 * (255 - 127) / 255 = 128, give or take one for rounding.
    EXPECT_EQ(255, GetRValue(c));
    EXPECT_NEAR(128, GetGValue(c), 1);
    // This hides the image from the paint without unloading it; no background image is loaded
    // here, so the bare white stage shows.
    QxCanvasPaint().bSuppressTraceImage = 1;
    FirstFrame()->Paint(&surface, &mask, CRect(0, 0, 96, 64), nullptr, CPoint(8, 8), 1.0f);
    EXPECT_EQ(kWhite, surface.GetPixel(10, 10));
    m_pDoc->ClearTraceImage();
    EXPECT_EQ(0, m_pDoc->m_bShowTraceImage);
}

// The dialog's answers as the user would give them.
struct DialogAnswer
{
    CString file;
    CString left, top, quality;
    bool bOk = true;
};

void AnswerDialog(const DialogAnswer& answer, CString* pShownFile = nullptr, CString* pShownLeft = nullptr)
{
    // The answer is captured by value, so a temporary may be passed. The two pointers are captured
    // as they are, and their strings must live until the command has run. The driver stays in
    // place until the next AnswerDialog call or TearDown.
    CDialog::SetModalDriver([answer, pShownFile, pShownLeft](CDialog& dialog) {
        // What the dialog shows is read before the answer overwrites it.
        if (pShownFile)
            dialog.GetDlgItem(CImagePosition::IDC_FILE)->GetWindowText(*pShownFile);
        if (pShownLeft)
            dialog.GetDlgItem(CImagePosition::IDC_LEFT)->GetWindowText(*pShownLeft);
        dialog.GetDlgItem(CImagePosition::IDC_FILE)->SetWindowText(answer.file);
        dialog.GetDlgItem(CImagePosition::IDC_LEFT)->SetWindowText(answer.left);
        dialog.GetDlgItem(CImagePosition::IDC_TOP)->SetWindowText(answer.top);
        dialog.GetDlgItem(CImagePosition::IDC_QUALITY)->SetWindowText(answer.quality);
        dialog.GetDlgItem(answer.bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
    });
}

TEST_F(BackgroundImageTest, CommandAppliesTheDialogsChoice)
{
    const CString first = WriteImage("first.png", 8, 6);
    // Without a main window the stage's corner is the origin: the dialog's
    // top is one more than the stored offset.
    AnswerDialog({first, "12", "7", "100"});
    m_pDoc->OnBackgroundImage();
    EXPECT_EQ(1, m_pDoc->m_bBackgroundBitmapSet);
    EXPECT_EQ(first, m_pDoc->m_strBackgroundImageFile);
    EXPECT_EQ(12, m_pDoc->m_BackgroundImageOffset.x);
    EXPECT_EQ(6, m_pDoc->m_BackgroundImageOffset.y);
    EXPECT_EQ(95, m_pDoc->m_nBackgroundJpegQuality); // never above 95
    EXPECT_TRUE(m_pDoc->IsModified());

    // The same file again only moves it: the loaded pixels stay as they are.
    m_pDoc->m_BackgroundSurface.SetPixel(0, 0, RGB(1, 2, 3));
    CString shownFile, shownLeft;
    AnswerDialog({first, "30", "4", "50"}, &shownFile, &shownLeft);
    m_pDoc->OnBackgroundImage();
    EXPECT_EQ(first, shownFile);
    EXPECT_EQ(CString("12"), shownLeft);
    EXPECT_EQ(30, m_pDoc->m_BackgroundImageOffset.x);
    EXPECT_EQ(3, m_pDoc->m_BackgroundImageOffset.y);
    EXPECT_EQ(50, m_pDoc->m_nBackgroundJpegQuality);
    EXPECT_EQ(RGB(1, 2, 3), m_pDoc->m_BackgroundSurface.GetPixel(0, 0));

    // Cancel changes nothing.
    AnswerDialog({"", "0", "0", "20", false});
    m_pDoc->OnBackgroundImage();
    EXPECT_EQ(1, m_pDoc->m_bBackgroundBitmapSet);
    EXPECT_EQ(30, m_pDoc->m_BackgroundImageOffset.x);

    // Clearing the file drops the image.
    AnswerDialog({"", "0", "1", "80"});
    m_pDoc->OnBackgroundImage();
    EXPECT_EQ(0, m_pDoc->m_bBackgroundBitmapSet);
    EXPECT_TRUE(m_pDoc->m_strBackgroundImageFile.IsEmpty());

    // Nothing while the movie plays.
    QxMainWindow().bPlaying = 1;
    // The answer names a valid file, so the flag would turn to 1 if the command still opened the
    // dialog and applied it.
    AnswerDialog({first, "1", "1", "80"});
    m_pDoc->OnBackgroundImage();
    EXPECT_EQ(0, m_pDoc->m_bBackgroundBitmapSet);
    QxMainWindow().bPlaying = 0;
}

TEST_F(BackgroundImageTest, ProjectKeepsPathPositionAndQuality)
{
    const CString image = WriteImage("kept.png", 8, 6);
    m_pDoc->m_strBackgroundImageFile = image;
    m_pDoc->m_BackgroundImageOffset = {-14, 22};
    m_pDoc->m_nBackgroundJpegQuality = 65;
    FirstFrame();
    const CString project((m_folder / "kept.ziv").string().c_str());
    ASSERT_EQ(1, m_pDoc->OnSave(project, FALSE));

    auto pRead = std::make_unique<CZivDoc>();
    // The second document becomes the current one before it is set up and read, as the first did
    // in SetUp.
    QxSetDocument(pRead.get());
    ASSERT_TRUE(pRead->OnNewDocument());
    ASSERT_EQ(1, pRead->OpenProject(project));
    // The negative offset shows that the sign survives saving and reading.
    EXPECT_EQ(-14, pRead->m_BackgroundImageOffset.x);
    EXPECT_EQ(22, pRead->m_BackgroundImageOffset.y);
    EXPECT_EQ(65, pRead->m_nBackgroundJpegQuality);
    // Loaded by the first paint, not while reading.
    EXPECT_EQ(0, pRead->m_bBackgroundBitmapSet);
    EXPECT_FALSE(pRead->m_strBackgroundImageFile.IsEmpty());
    // The image file is still in the test's folder, so loading by the path read from the project
    // succeeds, and the loading flag must be back at 0 afterwards.
    pRead->ReloadMedia();
    EXPECT_EQ(1, pRead->m_bBackgroundBitmapSet);
    EXPECT_EQ(0, pRead->m_bLoadingMedia);
    // The fixture's document becomes current again before pRead is destroyed at the end of the
    // test.
    QxSetDocument(m_pDoc.get());
}

} // namespace
