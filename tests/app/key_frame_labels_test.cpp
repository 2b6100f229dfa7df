// The labels of the key frames ("1", "2", "Scene 1", a frame's own name)
// after the frame commands of the window and a key frame appended: an
// appended frame labelled on its own leaves every label as labelling the
// whole list again gives it.
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace key_frame_labels_test {

namespace {

using qxtest::Messages;

constexpr UINT kAddBlank = 32826, kAddCopyToEnd = 142, kDeleteFrame = 4143, kCopyFrames = 32937,
               kPasteFrames = 32938, kEditUndo = 57643, kEditRedo = 57644, kPrevFrame = 33212,
               kNextFrame = 33211;

class KeyFrameLabelsTest : public ::testing::Test, public qxtest::ProgramWindow
{
protected:
    CZivMovie* Movie() { return Doc()->GetMainMovie(); }

    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < Movie()->GetKeyFrameCount(); ++i) {
            const CKeyFrame* pFrame = Movie()->GetKeyFrame(i);
            labels.push_back(pFrame ? pFrame->GetTreeName().str() : std::string("(empty)"));
        }
        return labels;
    }

    // Appends a key frame and compares every label with those of a fresh
    // labelling of the whole list.
    void ExpectAppendLabelsAsAFreshScan(const std::string& after)
    {
        const int before = Movie()->GetKeyFrameCount();
        Movie()->AppendNewKeyFrame();
        ASSERT_EQ(Movie()->GetKeyFrameCount(), before + 1) << after;
        const std::vector<std::string> kept = Labels();
        Movie()->RelabelKeyFrames();
        EXPECT_EQ(kept, Labels()) << "after " << after;
    }
};

TEST_F(KeyFrameLabelsTest, AnAppendedFrameLeavesTheLabelsOfAFreshScanAfterEveryCommand)
{
    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"adding blank frames", [&] {
             ASSERT_TRUE(ChooseMenu(kAddBlank));
             ASSERT_TRUE(ChooseMenu(kAddBlank));
         }},
        {"adding a copy to the end", [&] { ASSERT_TRUE(ChooseMenu(kAddCopyToEnd)); }},
        {"deleting a frame", [&] {
             Messages().QueueAnswer(IDYES);
             ASSERT_TRUE(ChooseMenu(kDeleteFrame));
         }},
        {"undoing the delete", [&] { ASSERT_TRUE(ChooseMenu(kEditUndo)); }},
        {"redoing a delete", [&] {
             Messages().QueueAnswer(IDYES);
             ASSERT_TRUE(ChooseMenu(kDeleteFrame));
             ASSERT_TRUE(ChooseMenu(kEditUndo));
             ASSERT_TRUE(ChooseMenu(kEditRedo));
         }},
        // The buttons of the key-frame list send these commands.
        {"copying and pasting frames", [&] {
             ASSERT_TRUE(ChooseMenu(kPrevFrame));
             Frame()->SendMessage(WM_COMMAND, kCopyFrames, 0);
             Frame()->SendMessage(WM_COMMAND, kPasteFrames, 0);
         }},
        {"deleting the last frame", [&] {
             while (Frame()->GetCurrentKeyFrameIndex() < Movie()->GetKeyFrameCount() - 1)
                 ASSERT_TRUE(ChooseMenu(kNextFrame));
             Messages().QueueAnswer(IDYES);
             ASSERT_TRUE(ChooseMenu(kDeleteFrame));
         }},
        // The last frame changed without the labels being made again.
        {"naming the last frame", [&] {
             Movie()->GetKeyFrame(Movie()->GetKeyFrameCount() - 1)->SetName("Title");
         }},
        {"making the last frame a group", [&] {
             Movie()->GetKeyFrame(Movie()->GetKeyFrameCount() - 1)->m_bMarked = TRUE;
         }},
    };
    for (const Step& step : steps) {
        step.act();
        ExpectAppendLabelsAsAFreshScan(step.name);
    }
}

TEST_F(KeyFrameLabelsTest, LongRunOfAppendsNumbersEveryFrameOnce)
{
    Movie()->GetKeyFrame(0)->SetName("Intro");
    Movie()->RelabelKeyFrames();
    for (int i = 0; i < 2000; ++i)
        Movie()->AppendNewKeyFrame();
    const std::vector<std::string> labels = Labels();
    ASSERT_EQ(labels.size(), 2001u);
    EXPECT_EQ(labels[0], "Intro");
    EXPECT_EQ(labels[1], "2");
    EXPECT_EQ(labels[2000], "2001");
    Movie()->RelabelKeyFrames();
    EXPECT_EQ(labels, Labels());
}

} // namespace

}  // namespace key_frame_labels_test
