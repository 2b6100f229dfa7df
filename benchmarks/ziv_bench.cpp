// The project file: saving and opening a generated project of 1,000 key
// frames with 20 drawn outlines each, plain and gzip-compressed, and, for
// comparison, gzip-compressing the same bytes alone (the floor of a
// compressed save).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Gradient.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 1000;
constexpr int kShapes = 20;

CZivDoc& Project()
{
    static std::unique_ptr<CZivDoc> doc = [] {
        SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
        auto d = std::make_unique<CZivDoc>();
        QxSetDocument(d.get());
        d->OnNewDocument();
        std::vector<NSidedShape*> defs;
        for (int s = 0; s < kShapes; ++s) {
            CString name;
            name.Format("S%d", s + 1);
            defs.push_back(new NSidedShape(name, 1));
            d->AddShapeParent(defs.back());
        }
        for (int f = 0; f < kFrames; ++f) {
            if (f > 0)
                d->AppendNewKeyFrame();
            CKeyFrame* pFrame = d->GetKeyFrame(d->GetKeyFrameCount() - 1);
            for (int s = 0; s < kShapes; ++s) {
                auto* pShape = new NSidedByFrame(defs[s], RGB(s * 10, f % 255, 30), 1, 0, 1);
                pShape->SetXTranslate(f * 0.5f + s);
                pShape->SetYTranslate(s * 3.25f);
                for (int v = 0; v < 6; ++v) {
                    if (v % 2)
                        pShape->AddCurveVertex(v * 10.0f + f * 0.01f, v * 3.0f, v * 5.0f, v * 7.0f, 0);
                    else
                        pShape->AddLineVertex(v * 10.0f, v * 4.0f + s * 0.1f, 0);
                }
                if (s % 5 == 0) {
                    auto* pGradient = new CGradient;
                    for (int b = 0; b < 2; ++b) {
                        auto* pBand = new CGradientBand;
                        pBand->m_fPosition = b;
                        pBand->m_crColor = RGB(b * 200, 10, 10);
                        pGradient->AddBand(pBand);
                    }
                    pShape->SetGradient(pGradient);
                }
                pFrame->AddShape(pShape);
            }
        }
        return d;
    }();
    return *doc;
}

CString Folder()
{
    return UserFolders::TempFolder();
}

void BM_Save(benchmark::State& state)
{
    CZivDoc& doc = Project();
    doc.m_bSaveCompressed = static_cast<BOOL>(state.range(0));
    const CString path = Folder() + (state.range(0) ? "/bench.gz.ziv" : "/bench.ziv");
    for (auto _ : state) {
        if (!doc.OnSave(path, 0))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(SafeFile::Size(path));
}

void BM_Open(benchmark::State& state)
{
    CZivDoc& doc = Project();
    doc.m_bSaveCompressed = static_cast<BOOL>(state.range(0));
    const CString path = Folder() + (state.range(0) ? "/open.gz.ziv" : "/open.ziv");
    doc.OnSave(path, 0);
    CZivDoc reader;
    QxSetDocument(&reader);
    reader.OnNewDocument();
    for (auto _ : state) {
        if (!reader.OpenProject(path))
            state.SkipWithError("open failed");
    }
    QxSetDocument(&doc);
}

// The floor: the plain project's bytes gzip-compressed at level 9, nothing else.
void BM_GzipFloor(benchmark::State& state)
{
    CZivDoc& doc = Project();
    doc.m_bSaveCompressed = 0;
    const CString plain = Folder() + "/floor.ziv";
    doc.OnSave(plain, 0);
    std::ifstream in;
    SafeFile::OpenInput(plain, in);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CString packed = Folder() + "/floor.gz";
    for (auto _ : state) {
        CGzFile gz;
        gz.Open(packed, "wb9");
        gz.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        gz.Close();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

} // namespace

BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GzipFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
