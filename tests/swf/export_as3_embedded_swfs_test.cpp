// Imported SWF objects whose "embedded" setting is on, in the export of an
// ActionScript 3 movie: the file goes in unchanged as the bytes of a class of
// qx.swfbytes, and a class of qx.swfinstances, linked to the empty sprite the
// frames place, loads them when it is shown. Read back with the independent
// reader and played: the ActionScript 1/2 movie inside runs its own script.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "model/KeyFrame.h"
#include "model/ShapeSwf.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/As3TestRun.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwf = 4000;

// The payload of every tag of the code, in file order.
std::vector<std::vector<BYTE>> TagBodies(const std::vector<BYTE>& file, int code)
{
    std::vector<std::vector<BYTE>> bodies;
    const std::vector<BYTE> tags = swftest::TagsOf(file);
    size_t at = 0;
    while (at + 2 <= tags.size()) {
        const int head = tags[at] | (tags[at + 1] << 8);
        at += 2;
        size_t length = head & 0x3F;
        if (length == 0x3F) {
            if (at + 4 > tags.size())
                break;
            length = tags[at] | (tags[at + 1] << 8) | (tags[at + 2] << 16) | (static_cast<size_t>(tags[at + 3]) << 24);
            at += 4;
        }
        if (at + length > tags.size())
            break;
        if ((head >> 6) == code)
            bodies.emplace_back(tags.begin() + static_cast<long>(at), tags.begin() + static_cast<long>(at + length));
        at += length;
    }
    return bodies;
}

class As3EmbeddedSwfsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        // The movie to embed: ActionScript 1/2, tracing from its frame.
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 8;
        doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"inner\");\r\n"));
        inner = Export("inner.swf");
        ASSERT_TRUE(fs::exists(inner));

        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"outer\");\r\n"));
        ASSERT_TRUE(doc->OnSaveDocument(scratch.File("outer.ziv").c_str()));
        Messages().Clear();
    }
    std::string Export(const char* name)
    {
        const std::string path = scratch.File(name);
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return path;
    }
    // An imported SWF object of the file (as the project names it) placed
    // in the first key frame.
    CShapeSwf* PlaceSwf(const char* name, const char* path, int bEmbedded)
    {
        auto* pSwf = CShapeSwf::CShapeSwfFor(name, path, CRect(0, 0, 200, 100));
        pSwf->m_bSwfEmbed = bEmbedded;
        doc->AddShapeParent(pSwf);
        doc->GetMainMovie()->GetKeyFrame(0)->AddShape(CSwfByFrame::CSwfByFrameFor(pSwf));
        return pSwf;
    }
    static std::set<std::string> Linked(const swftest::ReaderResult& read)
    {
        std::set<std::string> linked;
        for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i)
            linked.insert(read.Get("symbol." + std::to_string(i)));
        return linked;
    }
    // What the movie traced while the player played its first frames, and
    // no error of the page.
    std::vector<std::string> Traces(const std::string& path)
    {
        const std::string out = scratch.File("played");
        EXPECT_EQ("", qxtest::PlayInPlayer({path}, "1,12", out));
        QFile file(QString::fromStdString(out + "/" + fs::path(path).stem().string() + ".json"));
        std::vector<std::string> lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        EXPECT_TRUE(json["errors"].toArray().isEmpty()) << QJsonDocument(json["errors"].toArray()).toJson().toStdString();
        for (const QJsonValue& line : json["trace"].toArray())
            lines.push_back(line.toString().toStdString());
        return lines;
    }

    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
    CZivDoc* doc = nullptr;
    std::string inner;
};

// An embedded file and a file loaded at run time side by side: only the
// embedded one has classes, its bytes are the file's, its sprite is placed
// under the object's name, and the project keeps its relative path.
TEST_F(As3EmbeddedSwfsTest, AnEmbeddedFileTravelsAsBytesAndPlays)
{
    CShapeSwf* pEmbedded = PlaceSwf("intro", "inner.swf", 1);
    PlaceSwf("loaded", "inner.swf", 0);

    const std::string path = Export("outer.swf");
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last().str();
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
    ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
    EXPECT_EQ("<none>", read.Get("fault.0"));
    EXPECT_EQ("", as3test::VerifyAbc(path));

    // The class pairs: bytes and loader share the name in two packages.
    std::string loaderId, bytesId;
    for (const std::string& entry : Linked(read)) {
        const std::string id = entry.substr(0, entry.find(':')), name = entry.substr(entry.find(':') + 1);
        if (name == "qx.swfinstances.__EmbedSwf0")
            loaderId = id;
        else if (name == "qx.swfbytes.__EmbedSwf0")
            bytesId = id;
        else
            EXPECT_EQ(std::string::npos, name.find("EmbedSwf")) << name;
    }
    ASSERT_FALSE(loaderId.empty());
    ASSERT_FALSE(bytesId.empty());
    // The bytes are the file's, whole and unchanged.
    const std::vector<std::vector<BYTE>> binaries = TagBodies(swftest::ReadAll(path), 87);
    ASSERT_EQ(1u, binaries.size());
    ASSERT_GE(binaries[0].size(), 6u);
    EXPECT_EQ(std::stoi(bytesId), binaries[0][0] | (binaries[0][1] << 8));
    EXPECT_EQ(swftest::ReadAll(inner), std::vector<BYTE>(binaries[0].begin() + 6, binaries[0].end()));
    // The frame places the loader's sprite under the object's name; the
    // file loaded at run time has a sprite of its own.
    std::string placedEmbedded, placedLoaded;
    for (int i = 0; read.Get("place." + std::to_string(i)) != "<none>"; ++i) {
        const std::string place = read.Get("place." + std::to_string(i));
        const std::string name = place.substr(place.rfind(':') + 1);
        const std::string rest = place.substr(0, place.rfind(':'));
        const std::string id = rest.substr(rest.rfind(':') + 1);
        if (name == "intro")
            placedEmbedded = id;
        else if (name == "loaded")
            placedLoaded = id;
    }
    EXPECT_EQ(loaderId, placedEmbedded);
    EXPECT_FALSE(placedLoaded.empty());
    EXPECT_NE(loaderId, placedLoaded);

    // The export changed nothing of the project.
    CString source;
    pEmbedded->GetSourcePath(source);
    EXPECT_EQ("inner.swf", std::string(source.GetString()));
    // The records went with the export's build state.
    EXPECT_EQ(nullptr, CAs3BuildState::Of(doc));

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const std::vector<std::string> traced = Traces(path);
    EXPECT_EQ(1, std::count(traced.begin(), traced.end(), "outer"));
    EXPECT_EQ(1, std::count(traced.begin(), traced.end(), "inner")) << as3test::Joined(traced);
}

// Every embedded object has a pair of its own, numbered in the order of the
// walk (the main timeline's objects, then the clips'); two exports give the
// same bytes.
TEST_F(As3EmbeddedSwfsTest, EachObjectHasItsOwnPairAndExportsRepeat)
{
    PlaceSwf("first", "inner.swf", 1);
    PlaceSwf("second", (fs::path(scratch.File("inner.swf"))).string().c_str(), 1);
    const std::string one = Export("one.swf");
    const std::string two = Export("two.swf");
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last().str();
    EXPECT_EQ(swftest::ReadAll(one), swftest::ReadAll(two));
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", one);
    ASSERT_EQ(0, read.status);
    EXPECT_EQ("<none>", read.Get("fault.0"));
    std::set<std::string> names;
    for (const std::string& entry : Linked(read))
        names.insert(entry.substr(entry.find(':') + 1));
    for (const char* name : {"qx.swfinstances.__EmbedSwf0", "qx.swfbytes.__EmbedSwf0", "qx.swfinstances.__EmbedSwf1",
                             "qx.swfbytes.__EmbedSwf1"})
        EXPECT_EQ(1u, names.count(name)) << name;
    EXPECT_EQ(2u, TagBodies(swftest::ReadAll(one), 87).size());
    EXPECT_EQ("", as3test::VerifyAbc(one));
}

// A file that is not there stops the export before anything is written,
// with a message naming it.
TEST_F(As3EmbeddedSwfsTest, AMissingFileStopsTheExport)
{
    PlaceSwf("gone", "gone.swf", 1);
    const std::string path = Export("gone-out.swf");
    ASSERT_LE(1u, Messages().Count());
    EXPECT_EQ("Can't find binary file " + fs::path(scratch.File("gone.swf")).string(),
              Messages().Messages()[0].text.str());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(nullptr, CAs3BuildState::Of(doc));
}

} // namespace
