// The clip that the media player plays video into, in a file exported
// through File > Export/Publish Movie > As SWF and read back with the
// independent reader: with "Include Flash 6 action script components" on
// and a media player in the movie, a one-frame sprite holding a 160 x 120
// video stream is defined ahead of the body and listed in ExportAssets as
// "ZC8_VideoHolder"; with the setting off, or without a player, there is no
// such clip.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/MediaPlayer.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportClipHooks.h"
#include "swf/SwfTagCodes.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace video_holder_test {

namespace {

using qxtest::Messages;
using swftest::ReaderResult;

constexpr UINT kExportSwf = 4000;

std::string At(int index) { return "tag[" + std::to_string(index) + "]"; }

// "WxH" of the first DefineVideoStream of an uncompressed file (the reader
// leaves the record unparsed): its payload holds the id, the frame count,
// then the width and height.
std::string VideoSize(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    const auto u16 = [&](size_t at) { return at + 1 < b.size() ? b[at] | b[at + 1] << 8 : 0; };
    if (b.size() < 9)
        return "";
    const int rectBits = 5 + 4 * (b[8] >> 3);
    size_t at = 8 + (rectBits + 7) / 8 + 4;   // past the frame rectangle, rate and count
    while (at + 2 <= b.size()) {
        const int head = u16(at);
        size_t length = head & 0x3F;
        at += 2;
        if (length == 0x3F) {
            length = u16(at) | static_cast<size_t>(u16(at + 2)) << 16;
            at += 4;
        }
        if (head >> 6 == kTagDefineVideoStream)
            return std::to_string(u16(at + 4)) + "x" + std::to_string(u16(at + 6));
        if (head >> 6 == kTagEnd)
            break;
        at += length;
    }
    return "";
}

class VideoHolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 6;
        doc->m_bCompressSwf = 0;
        QxInstallClipExportHooks();
        CZivMovie* pMain = doc->GetMainMovie();
        pMain->GetKeyFrame(0)->SetTweenCountRaw(0);
        // Something to show on the main timeline.
        auto* pParent = new NSidedShape("box", 1);
        pParent->AssignNextLevelIn(pMain);
        pMain->AddShapeParent(pParent);
        auto* pShape = new NSidedByFrame(pParent, RGB(0, 128, 0), 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pMain->GetKeyFrame(0)->AddShape(pShape);
        Messages().Clear();
    }

    ReaderResult Export()
    {
        path = scratch.File("holder.swf");
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return swftest::ReadWithReaderScript("export_assets_read.py", path);
    }

    void TearDown() override
    {
        if (QxGetZivApp())
            QxGetZivApp()->m_strProgramFolder = m_savedProgramFolder;
    }

    qxtest::ProgramWindow window;
    CString m_savedProgramFolder = QxGetZivApp() ? QxGetZivApp()->m_strProgramFolder : CString();
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
};

// The clip is there for the media player, which plays video into it: a
// movie without one carries no video stream, whatever the setting.
TEST_F(VideoHolder, TheVersion6ComponentsGetAVideoClipByName)
{
    struct Case
    {
        const char* name;
        BOOL bComponents;
        bool bPlayer;
    };
    const Case cases[] = {
        {"no components, no player", 0, false},
        {"components, no player", 1, false},
        {"components and a player", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BOOL bComponents = c.bComponents && c.bPlayer;
        doc->m_bIncludeVersion6Components = c.bComponents;
        if (c.bPlayer) {
            // The component library the player's clip loads, beside the
            // program as the build stages it.
            QxGetZivApp()->m_strProgramFolder =
                std::filesystem::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
            auto* pPlayer = new CShapeMediaPlayer;
            pPlayer->SetName("player");
            doc->AddShapeParent(pPlayer);
            ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CMediaPlayerByFrame(pPlayer)));
            doc->GetMainMovie()->NumberParentsByFirstUse();
        }
        const ReaderResult read = Export();
        ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
        std::vector<std::string> names;
        for (int i = 0; read.Get(At(i)) != "<none>"; ++i)
            names.push_back(read.Get(At(i)));
        int assets = -1, video = -1;
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (names[i] == "ExportAssets")
                assets = i;
            if (names[i] == "DefineVideoStream")
                video = i;
        }
        if (!bComponents) {
            EXPECT_EQ(assets, -1);
            EXPECT_EQ(video, -1);
            continue;
        }
        ASSERT_GE(assets, 0);
        ASSERT_EQ(read.Get(At(assets) + ".Count"), "1");
        EXPECT_EQ(read.Get(At(assets) + ".Assets[0].Name"), "ZC8_VideoHolder");
        const std::string holderId = read.Get(At(assets) + ".Assets[0].Tag");
        int sprite = -1;
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
            if (names[i] == "DefineSprite" && read.Get(At(i) + ".CharacterID") == holderId)
                sprite = i;
        ASSERT_GE(sprite, 0);
        EXPECT_LT(sprite, assets);
        EXPECT_EQ(read.Get(At(sprite) + ".FrameCount"), "1");
        // The sprite shows the video stream, defined before it.
        ASSERT_GE(video, 0);
        EXPECT_LT(video, sprite);
        const std::string videoId = read.Get(At(video) + ".DefinedId");
        EXPECT_EQ(VideoSize(path), "160x120");
        bool shown = false;
        for (int k = 0; read.Get(At(sprite) + ".ControlTags[" + std::to_string(k) + "]") != "<none>"; ++k)
            shown |= read.Get(At(sprite) + ".ControlTags[" + std::to_string(k) + "].CharacterId") == videoId;
        EXPECT_TRUE(shown);
    }
}

} // namespace

}  // namespace video_holder_test
