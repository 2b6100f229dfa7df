// A tween with an easing equation exports on its curve: the in-between
// frames, read back with an independent reader, put the object where the
// equation says, not on the straight line. So does a tween of smooth motion
// through the key frames that follow, as the canvas plays it (the movie
// moved it straight).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The smallest x of the anchor points listed as "x0,y0;x1,y1;...".
int LeftMost(const std::string& points)
{
    int best = 1 << 30;
    std::stringstream in(points);
    std::string pair;
    while (std::getline(in, pair, ';'))
        if (!pair.empty())
            best = std::min(best, std::stoi(pair.substr(0, pair.find(','))));
    return best;
}

TEST(EasedTweenExport, TheInBetweenFramesFollowTheEquation)
{
    struct Case
    {
        int ease;
        std::vector<double> fractions;   // of the move, at in-between frames 1 to 3
        // Smooth motion on, through two more key frames: back to where it
        // started, then 100 pixels below that.
        bool bSmooth = false;
    };
    const Case cases[] = {
        {0, {0.25, 0.5, 0.75}},
        {1, {0.0625, 0.25, 0.5625}},        // quadratic ease in
        {29, {0.47265625, 0.765625, 0.97265625}},   // bounce ease out
        {0, {0.6015, 0.9375, 1.05475}, true},   // on the canvas's curve, past the second key frame and back
    };
    swftest::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        QxMainWindow() = QxMainWindowState();
        auto doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->InitDocument();   // the document's easing list
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        qxtest::Messages().Clear();
        CZivMovie* movie = doc->GetMainMovie();
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;   // the movie no longer owns it
        }
        const int keyFrames = c.bSmooth ? 4 : 2;
        for (int k = 0; k < keyFrames; ++k) {
            movie->AppendNewKeyFrame();
            movie->GetKeyFrame(k)->SetTweenCountRaw(3);
        }
        auto* pParent = new NSidedShape("E", 1);
        movie->AddShapeParent(pParent);
        auto* pFirst = new NSidedByFrame(pParent, RGB(200, 0, 0), 0, RGB(200, 0, 0), 1);
        for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
            pFirst->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        pFirst->SetXTranslate(20.0f);
        pFirst->SetYTranslate(50.0f);
        pFirst->SetEase(c.ease);
        ShapeByFrame* pLast = pFirst->CloneFrame();
        pLast->SetXTranslate(220.0f);
        pLast->SetEase(0);
        movie->GetKeyFrame(0)->AddShape(pFirst);
        movie->GetKeyFrame(1)->AddShape(pLast);
        if (c.bSmooth) {
            pParent->SetSmoothMotion(1);
            for (int k = 2; k < keyFrames; ++k) {
                ShapeByFrame* pLater = pFirst->CloneFrame();
                pLater->SetYTranslate(k == 2 ? 50.0f : 150.0f);
                movie->GetKeyFrame(k)->AddShape(pLater);
            }
        }

        const std::string path = scratch.File("eased" + std::to_string(c.ease) + ".swf");
        ASSERT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("display_list_read.py", path, {"1,2,3,4,5"});
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(0, read.status);
        const int start = LeftMost(read.Get("frame[1].depth[1]"));
        const int end = LeftMost(read.Get("frame[5].depth[1]"));
        EXPECT_EQ(200 * 20, end - start);
        for (size_t j = 0; j < c.fractions.size(); ++j) {
            const int x = LeftMost(read.Get("frame[" + std::to_string(j + 2) + "].depth[1]"));
            EXPECT_NEAR(c.fractions[j] * 200 * 20, x - start, 4.0) << "in-between frame " << j + 1;
        }
        QxSetDocument(nullptr);
    }
}

} // namespace
