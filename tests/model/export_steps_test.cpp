// The export steps of one timeline: the video-holder script, the probe for
// web addresses, the list of files to upload and the loading of media files.
#include "actions/ButtonGetURL.h"
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "common/Globals.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeFlv.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ExportStepsTest : public qxtest::DocumentTest
{
protected:
    // A video-holder movie with one video object per name given.
    CZivMovie* VideoHolder(std::initializer_list<std::pair<const char*, const char*>> videos)
    {
        CZivMovie* pMovie = NewClipHolder()->GetMovie();
        pMovie->m_bVideoMovie = 1;
        for (const auto& [name, file] : videos) {
            CShapeFlv* pVideo = CShapeFlv::CShapeFlvFor(name, file, 320, 240);
            pMovie->AddShapeParent(pVideo);
            pMovie->GetKeyFrame(0)->AddShape(new CFlvByFrame(pVideo));
        }
        return pMovie;
    }
};

// The script plays the file with forward slashes, the file name escaped for
// a string and the instance addressed safely; anything but one video in
// the first frame of a video holder writes nothing.
TEST_F(ExportStepsTest, VideoHolderScript)
{
    const CString start = "var netConn = new NetConnection();netConn.connect(null);"
                          "var netStream = new NetStream(netConn);";
    struct Case
    {
        const char* name;
        const char* file;
        const char* expected;   // after the start; null: nothing written
    };
    const Case cases[] = {
        {"flv1", "videos\\clip one.flv",
         "flv1.attachVideo(netStream);netStream.setBufferTime(5);netStream.play(\"videos/clip one.flv\");"},
        {"flv1", "say \"hi\"\n.flv",
         "flv1.attachVideo(netStream);netStream.setBufferTime(5);netStream.play(\"say \\\"hi\\\"\\n.flv\");"},
        {"my video", "a.flv",
         "this[\"my video\"].attachVideo(netStream);netStream.setBufferTime(5);netStream.play(\"a.flv\");"},
        {"flv1", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CZivMovie* pMovie = VideoHolder({{c.name, c.file}});
        CString text = "kept";
        EXPECT_EQ(pMovie->WriteVideoHolderScript(text, 0), c.expected ? 1 : 0);
        EXPECT_EQ(text, c.expected ? start + c.expected : CString("kept"));
        EXPECT_EQ(pMovie->WriteVideoHolderScript(text, 1), 0);
    }
    CZivMovie* pTwo = VideoHolder({{"flv1", "a.flv"}, {"flv2", "b.flv"}});
    CString text;
    EXPECT_EQ(pTwo->WriteVideoHolderScript(text, 0), 0);
    CZivMovie* pPlain = VideoHolder({{"flv1", "a.flv"}});
    pPlain->m_bVideoMovie = 0;
    EXPECT_EQ(pPlain->WriteVideoHolderScript(text, 0), 0);
}

// Addresses of the web, in any case and with https, count; others do not.
TEST_F(ExportStepsTest, WebLinks)
{
    struct Case
    {
        const char* address;
        int link;
    };
    const Case cases[] = {{"HTTP://example.org", 1}, {"https://example.org", 1}, {"page.html", 0},
                          {"mailto:me@example.org", 0}, {"http", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        CZivMovie* pMovie = NewClipHolder()->GetMovie();
        EXPECT_EQ(pMovie->HasWebLinks(), 0);
        auto* pAction = new CGetURL;
        pAction->SetURL(c.address);
        pMovie->GetKeyFrame(0)->AddAction(pAction);
        EXPECT_EQ(pMovie->HasWebLinks(), c.link);
    }
}

// Each file once, with forward slashes; the movie's videos and the files
// that its address actions name, but not web addresses.
TEST_F(ExportStepsTest, UploadList)
{
    CStringArray list;
    CZivMovie::AddUploadFile(list, "media\\a.flv");
    CZivMovie::AddUploadFile(list, "media/a.flv");
    CZivMovie::AddUploadFile(list, "Media/a.flv");
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0], CString("media/a.flv"));
    EXPECT_EQ(list[1], CString("Media/a.flv"));

    CZivMovie* pMovie = VideoHolder({{"flv1", "clips/intro.flv"}});
    for (const char* address : {"next.html", "https://example.org", "next.html"}) {
        auto* pAction = new CGetURL;
        pAction->SetURL(address);
        pMovie->GetKeyFrame(0)->AddAction(pAction);
    }
    CStringArray files;
    pMovie->CollectUploadFiles(files);
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files[0], CString("clips/intro.flv"));
    EXPECT_EQ(files[1], CString("next.html"));
}

// A bitmap whose file is gone is marked and stays in the movie, so that the
// project keeps it and a later load can find the file again.
TEST_F(ExportStepsTest, MissingBitmapIsMarkedAndKept)
{
    auto* pBitmap = new CShapeBitmap;
    pBitmap->SetFileName("/no/such/folder/picture.png");
    movie->AddShapeBitmap(pBitmap);
    // The can't-find-file dialog is cancelled: the file stays missing.
    int asked = 0;
    CDialog::SetModalDriver([&](CDialog&) { ++asked; });
    movie->LoadMediaFiles(0, 1);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(movie->GetShapeBitmapCount(), 1);
    EXPECT_EQ(movie->GetShapeBitmap(0), pBitmap);
    EXPECT_TRUE(pBitmap->m_bFileMissing);
    EXPECT_EQ(pBitmap->GetDib(), nullptr);
}

// An image's file is looked for where the project keeps it, then by its
// name in the project's moved-files folder; only a file found in neither is
// asked for, in the window's "Cannot Find File" dialog (cancelled here).
// Without the window nobody is asked and the image stays missing.
TEST_F(ExportStepsTest, BitmapFileIsLookedForBeforeTheAuthorIsAsked)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "export_steps_bitmap_files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "moved");
    std::ofstream(folder / "here.png") << "x";
    std::ofstream(folder / "moved" / "gone.png") << "x";
    doc->m_MovedFilesFolder = (folder / "moved").string().c_str();
    const auto path = [&](const std::filesystem::path& name) { return CString((folder / name).string().c_str()); };
    struct Case
    {
        const char* stored;
        bool window;
        const char* found;   // nullptr: stays missing
        int asked;
    };
    const Case cases[] = {
        {"here.png", true, "here.png", 0},          {"old/gone.png", true, "moved/gone.png", 0},
        {"old/lost.png", true, nullptr, 1},         {"here.png", false, "here.png", 0},
        {"old/gone.png", false, "moved/gone.png", 0}, {"old/lost.png", false, nullptr, 0},
    };
    CModelHost& windowHost = QxModelHost();
    CModelHost alone;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.window ? " with the window" : " without the window"));
        QxSetModelHost(c.window ? &windowHost : &alone);
        int asked = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++asked;
            d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
        });
        CShapeBitmap bitmap;
        bitmap.SetFileName(path(c.stored));
        EXPECT_EQ(bitmap.LocateFile(doc.get()), c.found ? 1 : 0);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(bitmap.m_bFileMissing, c.found ? 0 : 1);
        EXPECT_EQ(bitmap.GetFileName(), path(c.found ? c.found : c.stored));
    }
    QxSetModelHost(&windowHost);
    std::filesystem::remove_all(folder);
}

// A button whose over state shows a bitmap: the movie has image buttons,
// and an HTML5 page needs the bitmap's file and the button's sounds beside
// it, which a SWF does not.
TEST_F(ExportStepsTest, ButtonStatesWithBitmapsAndSounds)
{
    auto* pButton = new CShapeButton("btn1");
    pButton->InitMovie(doc.get());
    movie->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    for (int i = 0; i < 3; ++i)
        pStates->AppendNewKeyFrame();
    auto* pSound = new CWavSound;
    pSound->SetFileName("sounds/over.wav");
    movie->AddSound(pSound);
    pButton->SetOverSound(pSound);
    EXPECT_EQ(movie->HasImageButtons(), 0);

    auto* pBitmap = new CShapeBitmap;
    pBitmap->SetFileName("images/over.png");
    pStates->AddShapeBitmap(pBitmap);
    auto* pRectDef = new NSidedShape("R1", 1);
    pStates->AddShapeParent(pRectDef);
    pRectDef->SetShapeBitmap(pBitmap);
    auto* pRect = new NSidedByFrame(pRectDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 10}})
        pRect->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    ASSERT_TRUE(pStates->GetKeyFrame(1)->AddShape(pRect));
    EXPECT_EQ(movie->HasImageButtons(), 1);

    struct Case { int level; std::vector<CString> files; };
    const Case cases[] = {
        {33096, {}},
        {6196, {"sounds/over.wav", "images/over.png"}},
    };
    const int levelBefore = QxApp().nSkillLevel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        QxApp().nSkillLevel = c.level;
        CStringArray files;
        movie->CollectUploadFiles(files);
        std::vector<CString> got;
        for (int i = 0; i < files.GetSize(); ++i)
            got.push_back(files[i]);
        EXPECT_EQ(got, c.files);
    }
    QxApp().nSkillLevel = levelBefore;
}

} // namespace
