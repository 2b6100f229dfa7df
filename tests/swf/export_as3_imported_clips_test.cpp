// Animated GIFs and 3D models in an exported ActionScript 3 movie: each
// object's clip is written with a class of its own (named after the
// object, linked to its sprite) whose first frame runs the script made from
// the object's template: the GIF's path relative to the project, the
// model's file, texture class and settings in place of the placeholders.
#include "app/ClipImports.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/ImportedClip.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwfAs = 4000;

// An 8 x 6 GIF of two frames.
const unsigned char kGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x06, 0x00, 0x81, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
    0xff, 0x00, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
    0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x04, 0x32, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0x02, 0x06, 0x84, 0x8f, 0xa9, 0xcb, 0x7d, 0x05, 0x00, 0x21,
    0xf9, 0x04, 0x04, 0x32, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0x02,
    0x0b, 0x8c, 0x23, 0x29, 0x87, 0xca, 0xba, 0x0e, 0x7c, 0x4e, 0xaa, 0x02, 0x00, 0x3b};

// A project folder with a model and its texture, and the program's own
// templates and player classes for the length of the test.
class As3ImportedClipsExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        ASSERT_TRUE(doc->OnNewDocument());
        fs::create_directories(project / "images");
        std::ofstream(project / "ship.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        QImage brick(4, 4, QImage::Format_RGB32);
        brick.fill(Qt::darkRed);
        ASSERT_TRUE(brick.save(QString::fromStdString(texture.string()), "PNG"));
        doc->m_strProjectFolder = CString(project.string().c_str());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
    }
    // Exports through File > Export; the path asked for.
    std::string Export(const char* name)
    {
        Messages().Clear();
        const std::string path = scratch.File(name);
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwfAs));
        return path;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    const fs::path project = scratch.File("project");
    const fs::path texture = project / "brick.png";
    swftest::SourceProgramFolder programFolder;
};

TEST_F(As3ImportedClipsExport, EachClipRunsTheScriptOfItsTemplate)
{
    std::ofstream(project / "images/anim.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(kGif), sizeof kGif);
    ASSERT_TRUE(QxInsertAnimatedGif(*doc, CString((project / "images/anim.gif").string().c_str())));
    ASSERT_TRUE(QxInsert3dModel(*doc, "ship.obj", 120, 80, CString(texture.string().c_str())));

    const std::string path = Export("imported.swf");
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last().GetString();

    const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
    ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
    EXPECT_EQ("<none>", read.Get("fault.0"));
    std::set<std::string> linked;
    for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i) {
        const std::string entry = read.Get("symbol." + std::to_string(i));
        linked.insert(entry.substr(entry.find(':') + 1));
    }
    for (const char* name : {"doc_ziv.MainTimeline", "doc_ziv.animatedgif1", "doc_ziv.3Dimport1"})
        EXPECT_EQ(1u, linked.count(name)) << name;
    EXPECT_EQ("", as3test::VerifyAbc(path));

    // The strings of the program: the GIF's path relative to the project,
    // the model's file and the names its script reaches.
    const std::string tags = scratch.File("tags.bin");
    const std::vector<BYTE> bytes = swftest::TagsOf(swftest::ReadAll(path));
    std::ofstream(tags, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const swftest::ReaderResult abc = swftest::ReadWithReaderScript("abc_read.py", tags);
    std::set<std::string> values;
    for (const auto& [key, value] : abc.values)
        values.insert(value);
    for (const char* expected : {"images/anim.gif", "ship.obj", "obj"})
        EXPECT_EQ(1u, values.count(expected)) << expected;
    bool bViewer = false, bPlayer = false;
    for (const std::string& value : values) {
        bViewer = bViewer || value.find("ModelViewer") != std::string::npos;
        bPlayer = bPlayer || value.find("GIFPlayer") != std::string::npos;
    }
    EXPECT_TRUE(bViewer);
    EXPECT_TRUE(bPlayer);
    // The players' classes are classes of the block, and so is the
    // texture's, linked to the image.
    std::set<std::string> instances;
    for (const auto& [key, value] : abc.values)
        if (key.rfind("abc.instance.", 0) == 0 && key.find(".name") == key.find('.', 13))
            instances.insert(value);
    for (const char* name : {"org.bytearray.gif.player[22]::GIFPlayer", "qx.model3d[22]::ModelViewer", "[22]::__brick"})
        EXPECT_EQ(1u, instances.count(name)) << name;
    EXPECT_EQ(1u, linked.count("__brick"));
}

// A model whose texture was moved away after the import: the export stops
// before writing, naming the image.
TEST_F(As3ImportedClipsExport, AMissingTextureStopsTheExport)
{
    ASSERT_TRUE(QxInsert3dModel(*doc, "ship.obj", 120, 80, CString(texture.string().c_str())));
    fs::remove(texture);
    const std::string path = Export("textureless.swf");
    ASSERT_LE(1u, Messages().Count());
    EXPECT_EQ("Can't find library bitmap or media player skin image " + texture.string(),
              std::string(Messages().Messages()[0].text.GetString()));
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
