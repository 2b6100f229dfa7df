// The frames that the ActionScript 3 export gives the frame scripts of a
// timeline (the frame methods "frame" + number in the strings of the movie's
// code block, after File > Export SWF), against the count of the frames
// written for the key frames before each one, summed afresh for each key
// frame (the reference below).
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace as3_frame_script_frames_test {

namespace {

constexpr UINT kExportSwfCommand = 4000;

// The frame methods named in the strings of the movie's code blocks: a
// string of the constant pool is its length, then its bytes.
std::set<std::string> FrameMethods(const std::string& path)
{
    const std::string code = swftest::AbcCodeOf(path);
    std::set<std::string> names;
    for (size_t at = code.find("frame"); at != std::string::npos; at = code.find("frame", at + 1)) {
        size_t end = at + 5;
        while (end < code.size() && std::isdigit(static_cast<unsigned char>(code[end])))
            ++end;
        if (at > 0 && end > at + 5 && static_cast<unsigned char>(code[at - 1]) == end - at)
            names.insert(code.substr(at, end - at));
    }
    return names;
}

class As3FrameScriptFramesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc)); }

    qxtest::ProgramWindow window;
    swftest::SourceProgramFolder programFolder;
    swftest::ScratchFolder scratch;
    CZivDoc* doc = nullptr;
};

// Each key frame with a script runs it in its own first frame: the tweens
// plus one of every written key frame before it, none for an empty slot, a
// frame group, a marked key frame or one outside the play interval.
TEST_F(As3FrameScriptFramesTest, FrameScriptsRunInTheFramesWrittenBeforeThem)
{
    // The key frame list, one entry a character: 'k' a key frame, '_' an
    // empty slot, 'f' a frame group, 'm' a key frame with a frame group's
    // mark, 'o' a key frame outside the play interval. Per entry its tweens
    // (-1 the document's default) and whether it has a script. With a second
    // list, the main list holds one plain key frame and the export takes the
    // second.
    struct Case
    {
        const char* what;
        std::string frames;
        std::vector<int> tweens;
        std::string scripts;   // 's' a script
        bool secondList = false;
    };
    const Case cases[] = {
        {"plain key frames", "kkkk", {2, 3, 0, 4}, "ssss"},
        {"scripts first and last only", "kkkkk", {5, 1, 2, 3, 7}, "s...s"},
        {"empty slots first and between", "_k_k_kk", {0, 3, 0, 2, 0, 6, 1}, ".s.s.ss"},
        {"an empty slot last", "kk_", {2, 3, 0}, "ss."},
        {"frame groups", "kfkkfk", {2, 0, 4, 1, 0, 3}, "s.ss.s"},
        {"marked key frames", "kmkmk", {1, 4, 2, 8, 3}, "sssss"},
        {"outside the play interval", "kookk", {3, 5, 6, 2, 1}, "sssss"},
        {"the default tweens", "kkkk", {-1, 2, -1, -1}, "ssss"},
        {"the second list", "_kk_kfk_", {0, 4, 2, 0, 3, 0, 1, 0}, ".ss.s.s.", true},
    };
    for (const int version : {9, 10})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", version " + std::to_string(version));
            ASSERT_TRUE(doc->OnNewDocument());
            doc->m_bCompressSwf = 0;
            doc->m_nSwfVersion = version;
            doc->m_nDefaultTweens = 6;
            CZivMovie* movie = doc->GetMainMovie();
            CTypedPtrArray<CObArray, CKeyFrame*>& frames = c.secondList ? movie->m_AltKeyFrames : movie->m_KeyFrames;
            if (!c.secondList)
                while (movie->GetKeyFrameCount() > 0) {
                    CKeyFrame* pFirst = movie->GetKeyFrame(0);
                    movie->RemoveKeyFrame(pFirst);
                    delete pFirst;
                }
            for (size_t i = 0; i < c.frames.size(); ++i) {
                const char kind = c.frames[i];
                CKeyFrame* pFrame = nullptr;
                if (kind == 'f') {
                    pFrame = new CFrameGroup;
                } else if (kind != '_') {
                    pFrame = new CKeyFrame;
                    pFrame->InitHistory();
                    pFrame->m_bMarked = kind == 'm';
                    pFrame->m_bOutsidePlayInterval = kind == 'o';
                    pFrame->SetTweenCountRaw(c.tweens[i]);
                    if (c.scripts[i] == 's')
                        pFrame->AddAction(
                            new CActionScripting(("var n" + std::to_string(i) + ":int = 1;\r\n").c_str()));
                }
                frames.Add(pFrame);
            }
            qxtest::Messages().Clear();

            // The reference: for each written key frame with a script, the
            // frames written for the key frames before it, counted afresh.
            std::set<std::string> expected;
            for (int i = 0; i < frames.GetSize(); ++i) {
                const CKeyFrame* pFrame = frames[i];
                if (!pFrame || pFrame->IsMarked() || pFrame->m_bOutsidePlayInterval || pFrame->GetActionCount() < 1)
                    continue;
                int index = 0;
                for (int k = 0; k < i; ++k)
                    if (const CKeyFrame* pBefore = frames[k];
                        pBefore && !pBefore->IsMarked() && !pBefore->m_bOutsidePlayInterval)
                        index += pBefore->GetTweenCount(doc) + 1;
                expected.insert("frame" + std::to_string(index + 1));
            }
            ASSERT_FALSE(expected.empty());

            const std::string path =
                qxtest::ExportThroughMenu(window, kExportSwfCommand, scratch.File("frames.swf"));
            EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
            EXPECT_EQ(expected, FrameMethods(path));
            movie->DeleteAltKeyFrames();
        }
}

} // namespace

}  // namespace as3_frame_script_frames_test
