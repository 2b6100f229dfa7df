// A document built in a test: scenes, key frames and drawn outlines of every
// kind, with gradients, a motion path and a skeleton; and file helpers.
#pragma once

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/Skeleton.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace qxtest {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The text with the first place of one text replaced by another; a text
// not found fails the test and leaves the text as it was.
inline std::string ReplacedFirst(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A fresh folder for one test.
inline std::string TestFolder(const std::string& name)
{
    const std::string folder = std::string(::testing::TempDir()) + "qx_file_" + name;
    std::string cmd = "rm -rf '" + folder + "' && mkdir -p '" + folder + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return folder;
}

// Adds a drawn outline of the kind to the key frame; the definition goes to
// the current movie. Kinds: 0 rectangle, 1 ellipse, 2 star, 3 free outline.
inline NSidedByFrame* AddOutline(CZivDoc& doc, CKeyFrame* pFrame, NSidedShape* pDef, int kind, float dx)
{
    auto* pShape = new NSidedByFrame(pDef, RGB(10 * kind, 200, 30), 2, RGB(0, 0, 0), kind != 3);
    pShape->SetXTranslate(10.0f * kind + dx);
    pShape->SetYTranslate(20.5f - dx);
    switch (kind) {
    case 0:
        for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        break;
    case 1:
        pShape->AddCurveVertex(50, 0, 0, 0, 0);
        pShape->AddCurveVertex(100, 50, 100, 0, 0);
        pShape->AddCurveVertex(50, 100, 100, 100, 0);
        pShape->AddCurveVertex(0, 50, 0, 100, 0);
        break;
    case 2:
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0) ? 50.0 : 20.0;
            const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
            pShape->AddLineVertex(static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a)), 0);
        }
        break;
    default:
        pShape->AddCurveVertex(0, 0, 0, 0, 0);
        pShape->AddCurveVertex(40, dx, 20, -20, 0);
        pShape->AddCurveVertex(80, 0, 60, 20, 0);
        break;
    }
    if (kind == 0 || kind == 2) {
        auto* pGradient = new CGradient;
        pGradient->m_bLinear = kind == 0;
        for (int b = 0; b < 3; ++b) {
            auto* pBand = new CGradientBand;
            pBand->m_crColor = RGB(b * 100, 50, 255 - b * 80);
            pBand->m_fPosition = b * 0.5;
            pBand->m_nTransparency = b * 10;
            pGradient->AddBand(pBand);
        }
        pShape->SetGradient(pGradient);
    }
    if (kind == 1)
        pShape->SetSkeleton(new CSkeleton);
    pFrame->AddShape(pShape);
    (void)doc;
    return pShape;
}

// A project of frames key frames with the four outline kinds in each, one
// definition per kind across the frames (some with a motion path), two scenes.
inline void BuildProject(CZivDoc& doc, int frames, int shapesPerFrame = 4)
{
    std::vector<NSidedShape*> defs;
    for (int s = 0; s < shapesPerFrame; ++s) {
        CString name;
        name.Format("S%d", s + 1);
        auto* pDef = new NSidedShape(name, (s % 4) != 3);
        if (s % 4 == 2)
            pDef->SetMotionPath(new CLinearMotionPath);
        doc.AddShapeParent(pDef);
        defs.push_back(pDef);
    }
    for (int f = 0; f < frames; ++f) {
        if (f > 0)
            doc.AppendNewKeyFrame();
        CKeyFrame* pFrame = doc.GetKeyFrame(doc.GetKeyFrameCount() - 1);
        for (int s = 0; s < shapesPerFrame; ++s)
            AddOutline(doc, pFrame, defs[s], s % 4, static_cast<float>(f));
    }
    doc.GetScene(0)->SetFrameCount(frames > 1 ? frames - 1 : 1);
    if (frames > 1) {
        auto* pScene = new CScene("Scene 2");
        pScene->SetFrameCount(1);
        doc.AddScene(pScene);
    }
    doc.m_MetaDescription = "first line\r\nsecond line";
    doc.m_FlashVars = std::string(3000, 'v');
    doc.m_Loop = 1;
    // The definitions' levels follow their use, as the editor keeps them.
    doc.GetMainMovie()->NumberParentsByFirstUse();
}

// A document made the way the application makes its first one.
struct TestDocument
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    TestDocument()
    {
        QxSetDocument(doc.get());
        EXPECT_TRUE(doc->OnNewDocument());
    }
    ~TestDocument() { QxSetDocument(nullptr); }
};

// The document as the program has it before its first project, as when a
// project named on the command line is opened: the open makes the main movie
// itself and leaves out the clean-ups of a later open.
struct StartupDocument
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    StartupDocument() { QxSetDocument(doc.get()); }
    ~StartupDocument() { QxSetDocument(nullptr); }
};

} // namespace qxtest
