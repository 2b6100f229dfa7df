// A movie of two scenes with named key frames, exported through File >
// Export/Publish Movie > As SWF and read to its end by the independent
// reader: each name labels the first frame of its key frame, counted over
// both scenes and the tween frames between them, the frame count of the
// header is the number of frames the file shows, and a clip placed in both
// scenes is defined once, before its first placement.
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportClipHooks.h"
#include "swf_test_support.h"
#include "two_scenes_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace scene_labels_test {

namespace {

using qxtest::Messages;
using swftest::ReaderResult;

constexpr UINT kExportSwf = 4000;

std::string At(int index) { return "tag[" + std::to_string(index) + "]"; }

TEST(SceneLabels, LabelsCountTheFramesOfEveryScene)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = window.Doc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_nSwfVersion = 8;
    doc->m_bCompressSwf = 0;
    QxInstallClipExportHooks();
    CZivMovie* pMain = doc->GetMainMovie();
    swftest::MakeTwoLabelledScenes(*doc, {4, 0, 9, 0});
    ASSERT_EQ(doc->GetSceneCount(), 2);

    // A clip of one rectangle, placed in the first key frame of each scene.
    auto* pClip = new CShapeSprite("badge");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pClip);
    CZivMovie* pClipMovie = pClip->GetClipMovie();
    if (pClipMovie->GetKeyFrameCount() == 0)
        pClipMovie->AppendNewKeyFrame();
    pClipMovie->GetKeyFrame(0)->SetTweenCountRaw(0);
    auto* pBox = new NSidedShape("box", 1);
    pBox->AssignNextLevelIn(pClipMovie);
    pClipMovie->AddShapeParent(pBox);
    auto* pBoxShape = new NSidedByFrame(pBox, RGB(0, 0, 255), 1, RGB(0, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 30}, {0, 30}})
        pBoxShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
    pClipMovie->GetKeyFrame(0)->AddShape(pBoxShape);
    for (int k : {0, 2}) {
        auto* pShape = new CSpriteByFrame(pClip);
        pShape->SetXTranslate(100.0f + 10 * k);
        pShape->SetYTranslate(80.0f);
        ASSERT_TRUE(pMain->GetKeyFrame(k)->AddShape(pShape));
    }
    Messages().Clear();

    swftest::ScratchFolder scratch;
    const std::string path = scratch.File("scenes.swf");
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    const ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();

    std::map<std::string, int> labels;   // name: the frame it labels
    int frame = 0;
    int clipDefined = -1, clipPlacements = 0;
    const std::string clipId = std::to_string(pClip->GetClipExportId());
    for (int i = 0; read.Get(At(i)) != "<none>"; ++i) {
        const std::string name = read.Get(At(i));
        if (name == "ShowFrame")
            ++frame;
        else if (name == "FrameLabel")
            labels[read.Get(At(i) + ".Name")] = frame;
        else if (name == "DefineSprite" && read.Get(At(i) + ".CharacterID") == clipId) {
            EXPECT_EQ(clipDefined, -1) << "defined twice";
            clipDefined = i;
        } else if (name == "PlaceObject2" && read.Get(At(i) + ".CharacterId") == clipId) {
            ++clipPlacements;
            EXPECT_GE(clipDefined, 0);
        }
    }
    const std::map<std::string, int> expected = {{"intro", 0}, {"middle", 6}, {"end", 16}};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(read.Get("header.FrameCount"), std::to_string(frame));
    EXPECT_EQ(frame, 17);
    EXPECT_EQ(clipPlacements, 2);
}

} // namespace

}  // namespace scene_labels_test
