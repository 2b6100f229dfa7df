// A project of 10,000 key frames survives an open and a save unchanged:
// three drawn outlines of 30 vertices (straight and curved, the key frames
// sharing the definition's vertices) with gradients, tweened, moved and
// reshaped in every key frame. Saved, opened into a fresh document and saved
// again, plain and compressed, the second file holds the bytes of the first.
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "ProjectFixtures.h"
#include "support/GeneratedOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

constexpr int kKeyFrames = 10000;
constexpr int kShapes = 3;
constexpr int kVertices = 30;

void BuildLargeProject(CZivDoc& doc)
{
    GeneratedOutlines g;
    g.nShapes = kShapes;
    g.nVertices = kVertices;
    g.nKeyFrames = kKeyFrames;
    g.tweensOf = [](int f) { return 1 + f % 5; };
    g.fStepX = 0.25f;
    g.bBandTransparency = true;
    BuildGeneratedOutlines(doc, g);
    CZivMovie* movie = doc.GetMainMovie();
    doc.GetScene(0)->SetFrameCount(kKeyFrames);
    // The definitions' levels follow their use, as the editor keeps them.
    movie->NumberParentsByFirstUse();
}

TEST(LargeProject, TenThousandKeyFramesOpenAndSaveToTheSameBytes)
{
    const std::string folder = TestFolder("large_project");
    TestDocument built;
    BuildLargeProject(*built.doc);
    for (BOOL bCompressed : {FALSE, TRUE}) {
        SCOPED_TRACE(bCompressed ? "compressed" : "plain");
        const std::string first = folder + (bCompressed ? "/a.gz.ziv" : "/a.ziv");
        const std::string second = folder + (bCompressed ? "/b.gz.ziv" : "/b.ziv");
        QxSetDocument(built.doc.get());
        built.doc->m_bSaveCompressed = bCompressed;
        ASSERT_EQ(built.doc->OnSave(first.c_str(), 0), 1);

        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
        ASSERT_EQ(reopened.doc->GetKeyFrameCount(), kKeyFrames);
        // Every key frame's shapes stand on the definitions' shared vertices.
        for (int s = 0; s < kShapes; ++s)
            EXPECT_EQ(reopened.doc->GetMainMovie()->GetShapeParent(s)->GetVertexParentCount(), kVertices);
        reopened.doc->m_bSaveCompressed = bCompressed;
        ASSERT_EQ(reopened.doc->OnSave(second.c_str(), 0), 1);
        const std::string a = ReadBytes(first), b = ReadBytes(second);
        EXPECT_GT(a.size(), 1000000u);
        const size_t at = static_cast<size_t>(
            std::distance(a.begin(), std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first));
        EXPECT_TRUE(a == b) << "the files first differ at byte " << at << ":\n"
                            << a.substr(at < 80 ? 0 : at - 80, 160) << "\n---\n" << b.substr(at < 80 ? 0 : at - 80, 160);
    }
}

} // namespace
