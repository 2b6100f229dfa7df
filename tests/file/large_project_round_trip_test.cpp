// A project of 10,000 key frames survives an open and a save unchanged:
// three drawn outlines of 30 vertices (straight and curved, the key frames
// sharing the definition's vertices) with gradients, tweened, moved and
// reshaped in every key frame. Saved, opened into a fresh document and saved
// again, plain and compressed, the second file holds the bytes of the first.
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "ProjectFixtures.h"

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
    std::vector<NSidedShape*> defs;
    for (int s = 0; s < kShapes; ++s) {
        CString name;
        name.Format("S%d", s + 1);
        defs.push_back(new NSidedShape(name, 1));
        doc.AddShapeParent(defs.back());
    }
    CZivMovie* movie = doc.GetMainMovie();
    std::vector<ShapeByFrame*> first(kShapes, nullptr);
    for (int f = 0; f < kKeyFrames; ++f) {
        if (f > 0) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            movie->AddKeyFrame(pFrame);
        }
        CKeyFrame* pFrame = movie->GetKeyFrame(movie->GetKeyFrameCount() - 1);
        pFrame->SetTweenCountRaw(1 + f % 5);
        for (int s = 0; s < kShapes; ++s) {
            const float wave = static_cast<float>(std::sin(0.1 * f + s));
            ShapeByFrame* pShape;
            if (!first[s]) {
                pShape = new NSidedByFrame(defs[s], RGB(s * 10, 40, 30), 1, RGB(0, 0, 0), 1);
                for (int v = 0; v < kVertices; ++v) {
                    const float a = static_cast<float>(2 * 3.14159265 * v / kVertices);
                    const float x = 40 + 30 * std::cos(a), y = 40 + 30 * std::sin(a);
                    if (v % 3 == 1)
                        pShape->AddCurveVertex(x, y, x + 5, y - 5, 0);
                    else
                        pShape->AddLineVertex(x, y, 0);
                }
                first[s] = pShape;
            } else {
                pShape = first[s]->CloneFrame();
                for (int v = 0; v < kVertices; ++v) {
                    CVertexByFrame* pVertex = pShape->GetVertex(v);
                    pVertex->SetX(pVertex->GetX() + wave * (v % 4));
                    pVertex->SetY(pVertex->GetY() - wave * (v % 3));
                }
                pShape->SetBodyColor(RGB(s * 10, f % 255, 30));
            }
            pShape->SetXTranslate(f * 0.25f + s * 30);
            pShape->SetYTranslate(s * 3.25f + wave * 10);
            auto* pGradient = new CGradient;
            for (int b = 0; b < 3; ++b) {
                auto* pBand = new CGradientBand;
                pBand->m_fPosition = b / 2.0;
                pBand->m_crColor = RGB(b * 100, (f + s) % 255, 10);
                pBand->m_nTransparency = (f * 7 + b) % 256;
                pGradient->AddBand(pBand);
            }
            pShape->SetGradient(pGradient);
            pFrame->AddShape(pShape);
        }
    }
    movie->RelabelKeyFrames();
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
