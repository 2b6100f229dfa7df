// File > Import Image: the chosen image becomes a rectangle of its pixel
// size filled with its bitmap, centred on the stage and selected, as one
// undo step; every use of one file shares one bitmap of the movie.
#include "components/dialogs/MenuImportDlg.h"
#include "import/bitmaps/ImageImport.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "support/ImageImportWindow.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <memory>
#include <string>

namespace image_import_command_test {

namespace {

constexpr UINT kImportImage = 32979, kEditUndo = 57643;

// The base fixture supplies the window m_w, the temporary folder m_dir and ImportThroughMenu.
// Movie() and Current() go through m_w on each call, so they follow the new window when a test
// replaces it; a movie or frame pointer kept from before would not.
class ImageImportCommand : public qxtest::ImageImportWindowTest
{
protected:
    // A w x h PNG of one colour.
    CString Picture(const char* name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(qRgb(30, 90, 200));
        const QString path = m_dir.path() + "/" + name;
        // EXPECT, since gtest's ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toUtf8().constData();
    }
    CZivMovie* Movie() const { return m_w->Doc()->GetCurrentMovie(); }
    CKeyFrame* Current() const { return Movie()->GetCurrentKeyFrame(); }
};

} // namespace

TEST_F(ImageImportCommand, TheImageIsABitmapRectangleOfItsSizeOnTheStageCentreUndoneInOneStep)
{
    // Odd sizes make the rounding visible. The halves are cut to 50 and 25, so the corners start
    // at 319 - 50 = 269 and 203 - 25 = 178, and the true middle is (319.5, 203.5). Moving that to
    // (304, 203) takes (-15.5, -0.5), which rounds half up to (-15, 0).
    const CString path = Picture("wide.png", 101, 51);
    const int before = Current()->GetShapeCount();
    ImportThroughMenu(path);
    ASSERT_EQ(1u, qxtest::Choosers().Count());
    EXPECT_EQ(CString("All Formats|*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tif|BMP (Windows Bitmap)|*.bmp|GIF (Graphics "
                      "Interchange Format)|*.gif|JPG (JPEG)|*.jpg|PCX (PC Paintbrush)|*.pcx|PNG (Portable Network "
                      "Graphics)|*.png|TIF (Tagged Image File)|*.tif||"),
              qxtest::Choosers().Choosers()[0].filter);
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();

    // Must stop here on failure: without a new shape, the last index below would give an older one
    // or none.
    ASSERT_EQ(before + 1, Current()->GetShapeCount());
    ShapeByFrame* pShape = Current()->GetShape(Current()->GetShapeCount() - 1);
    // The bitmap hangs on the parent shape, while selection, vertices and offset are read from the
    // shape in the frame.
    auto* pDef = dynamic_cast<NSidedShape*>(pShape->GetParentShape());
    ASSERT_NE(nullptr, pDef);
    ASSERT_NE(nullptr, pDef->GetShapeBitmap());
    EXPECT_EQ(path, pDef->GetShapeBitmap()->GetFileName());
    EXPECT_EQ(1, pDef->GetShapeBitmap()->GetUseCount());
    EXPECT_TRUE(pShape->IsSelected());
    // Built with the corners (269, 178) to (370, 229) about (319, 203),
    // then moved as a whole onto the stage's centre (304, 203), by whole
    // pixels rounding half up: by (-15, 0).
    ASSERT_EQ(4, pShape->GetVertexCount());
    // The vertices keep the corners as built and the move shows only in GetX and GetY, so on the
    // stage the rectangle runs from x = 254 to 355.
    const float corners[4][2] = {{269, 178}, {370, 178}, {370, 229}, {269, 229}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(corners[i][0], pShape->GetVertex(i)->GetX()) << i;
        EXPECT_FLOAT_EQ(corners[i][1], pShape->GetVertex(i)->GetY()) << i;
    }
    EXPECT_FLOAT_EQ(-15.0f, pShape->GetX());
    EXPECT_FLOAT_EQ(0.0f, pShape->GetY());

    ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
    EXPECT_EQ(before, Current()->GetShapeCount());
}

TEST_F(ImageImportCommand, OneFileIsOneBitmapReadOnce)
{
    const CString path = Picture("twice.png", 8, 4);
    CZivProject& project = *QxProjectOf(m_w->Doc());
    const int bitmaps = Movie()->GetShapeBitmapCount();
    // Called directly, without the menu, so no rectangle is involved and only the movie's bitmap
    // list changes.
    CShapeBitmap* pFirst = QxGetBitmap(project, *Movie(), path);
    ASSERT_NE(nullptr, pFirst);
    // The second call reads nothing: the file is gone by then.
    ASSERT_EQ(0, std::remove(path.GetString()));
    EXPECT_EQ(pFirst, QxGetBitmap(project, *Movie(), path));
    EXPECT_EQ(bitmaps + 1, Movie()->GetShapeBitmapCount());
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
}

TEST_F(ImageImportCommand, WhatCannotBeReadAddsNothingAndSaysWhy)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> content;   // none: no file
        // Only a part of the text shown, as it is looked up with find.
        const char* message;
    };
    // A PNG head: signature, then the header chunk's length, name, width and height.
    const auto pngHead = [](unsigned width, unsigned height) {
        // The length is given because the literal holds zero bytes, at which a plain C string
        // would end: 8 + 4 + 4 = 16.
        std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Highest byte first, as PNG stores numbers: 60000 becomes 00 00 EA 60.
        for (unsigned v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                head += static_cast<char>(v >> shift & 0xFF);
        // No image data follows, so 40 x 30 fails as damaged, while 60000 x 60000 has to be
        // refused for its announced size: the file itself has 32 bytes.
        return head + std::string(8, '\0');
    };
    const Case cases[] = {
        {"notes.txt", "text", "Not a supported image format"},
        {"missing.png", std::nullopt,
         "/missing.png  Error opening the file; could be a file-not-found error.  This error could occur on occasion "
         "when illegal or unrecognized file formats are encountered."},
        {"other.png", "not a picture, only words to fill the head",
         "Unexpected file format encountered; the header does not correspond to the expected file type."},
        {"damaged.png", pngHead(40, 30),
         "File is damaged. An identifiable header was encountered but the actual data does not match the expected "
         "file structure for the format associated with that header."},
        {"huge.png", pngHead(60000, 60000), "There was not enough memory to complete the operation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.path().toStdString() + "/" + c.name;
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // the import opens it.
        if (c.content)
            std::ofstream(path, std::ios::binary) << *c.content;
        // Both logs are emptied for each case; otherwise the count of one message below would
        // include those of earlier cases.
        qxtest::Messages().Clear();
        qxtest::Choosers().Clear();
        const int shapes = Current()->GetShapeCount();
        const int bitmaps = Movie()->GetShapeBitmapCount();
        ImportThroughMenu(path.c_str());
        EXPECT_EQ(shapes, Current()->GetShapeCount());
        EXPECT_EQ(bitmaps, Movie()->GetShapeBitmapCount());
        // Exactly one message, and ASSERT because Last() needs one to read. A failure here ends
        // the whole test, with the later cases not run.
        ASSERT_EQ(1u, qxtest::Messages().Count());
        EXPECT_NE(std::string::npos, std::string(qxtest::Messages().Last().GetString()).find(c.message))
            << qxtest::Messages().Texts();
    }
}

TEST_F(ImageImportCommand, AnHtml5MovieWithoutAProjectFolderWorksInTheImagesFolder)
{
    // Assigning the new window directly would build it before the old one is destroyed, and the
    // old one's closing would then set the level back under it.
    m_w.reset();   // (closing a window sets the level back)
    m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_HTML5_KEYFRAMES);
    CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    CZivProject& project = *QxProjectOf(m_w->Doc());
    ASSERT_TRUE(project.m_strProjectFolder.IsEmpty());
    // A folder that differs from the image's, so the last check passes only if the import has
    // changed it.
    project.m_strWorkFolder = "/elsewhere";
    const CString path = Picture("page.png", 20, 10);
    const int before = Current()->GetShapeCount();
    // Queued before the menu command, since the responder answers the file dialog while that
    // command runs.
    qxtest::Choosers().QueuePath(path);
    ASSERT_TRUE(m_w->ChooseMenu(kImportImage));
    qxtest::PumpEvents();
    EXPECT_EQ(before + 1, Current()->GetShapeCount());
    EXPECT_EQ(CString(m_dir.path().toUtf8().constData()), project.m_strWorkFolder);
}

} // namespace image_import_command_test
