// The HTML5 export's script of a movie of 200 key frames (20 pictures and
// 20 outlines moving and changing from key frame to key frame), written for
// each page runtime, against writing the same bytes to a file.
#include "BenchExportRatio.h"

#include "html5/export/Html5PageWriter.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"

#include <QImage>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kKeyFrames = 200;
constexpr int kPictures = 20;
constexpr int kOutlines = 20;

fs::path Folder()
{
    return fs::temp_directory_path() / "qx-html5-bench";
}

// The movie: each object in every key frame, a step further along and, for
// the outlines, a corner moved.
std::unique_ptr<CZivDoc> MakeMovie()
{
    auto doc = qxbench::NewExportDocument();
    fs::create_directories(Folder());
    const fs::path picture = Folder() / "picture.png";
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 255));
    image.save(QString::fromStdString(picture.string()));
    doc->m_strProjectFolder = (Folder().string() + "/").c_str();
    CZivMovie* pMovie = doc->GetMainMovie();
    for (int k = 1; k < kKeyFrames; ++k)
        pMovie->AppendNewKeyFrame();
    doc->GetScene(0)->SetFrameCount(kKeyFrames);
    for (int k = 0; k < kKeyFrames; ++k)
        pMovie->GetKeyFrame(k)->SetTweenCountRaw(k + 1 < kKeyFrames ? 4 : 0);
    for (int i = 0; i < kPictures + kOutlines; ++i) {
        const bool bPicture = i < kPictures;
        auto* pDef = new NSidedShape(("object" + std::to_string(i)).c_str(), 1);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        if (bPicture) {
            auto* pBitmap = new CShapeBitmap(picture.string().c_str());
            pMovie->AddShapeBitmap(pBitmap);
            pDef->SetShapeBitmap(pBitmap);
        }
        ShapeByFrame* pPrevious = nullptr;
        for (int k = 0; k < kKeyFrames; ++k) {
            ShapeByFrame* pShape = pPrevious ? pPrevious->CloneFrame() : nullptr;
            if (!pShape) {
                auto* pNew = new NSidedByFrame(pDef, RGB(200, 40 + i, 0), 0, RGB(0, 0, 0), 1);
                for (auto [x, y] : {std::pair{0.0f, 0.0f}, {16.0f, 0.0f}, {16.0f, 16.0f}, {0.0f, 16.0f}})
                    pNew->AddLineVertex(x, y, 0);
                pShape = pNew;
            }
            const float x = 10.0f + (k * 7 + i * 13) % 500, y = 10.0f + (k * 3 + i * 17) % 350;
            pShape->SetXTranslate(x);
            pShape->SetYTranslate(y);
            if (bPicture) {
                pShape->SetBitmapTx(x);
                pShape->SetBitmapTy(y);
            } else if (CVertexByFrame* pCorner = pShape->GetVertex(2)) {
                pCorner->SetX(16.0f + (k % 9));
            }
            pMovie->GetKeyFrame(k)->AddShape(pShape);
            pPrevious = pShape;
        }
    }
    return doc;
}

// The script file of the runtime (0 the CreateJS-based, 1 the program's own).
CString ScriptPath(int own)
{
    return (Folder() / (own ? "own.js" : "createjs.js")).string().c_str();
}

void BM_Html5Script(benchmark::State& state)
{
    auto doc = MakeMovie();
    const int own = static_cast<int>(state.range(0));
    doc->m_bHtml5OwnRuntime = own;
    doc->m_nHtml5Library = own;
    CHtml5PageParts script;
    script.bScriptBody = TRUE;
    for (auto _ : state) {
        CHtml5PageWriter writer(*doc);
        if (!writer.WriteHtml5Page(ScriptPath(own), script))
            state.SkipWithError("the script was not written");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(ScriptPath(own).GetString())));
    QxSetDocument(nullptr);
}
BENCHMARK(BM_Html5Script)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the bytes the export wrote, written again to a file.
void BM_WriteSameBytes(benchmark::State& state)
{
    const int own = static_cast<int>(state.range(0));
    std::ifstream in(ScriptPath(own).GetString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        state.SkipWithError("run BM_Html5Script first");
        return;
    }
    const std::string path = (Folder() / "floor.js").string();
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = qxbench::RunAndPrintExportRatios(
        argc, argv, QX_SOURCE_DIR "/resources/program",
        {{"CreateJS-based runtime, 200 key frames, against writing the same bytes", "BM_Html5Script/0",
          "BM_WriteSameBytes/0"},
         {"program's own runtime, 200 key frames, against writing the same bytes", "BM_Html5Script/1",
          "BM_WriteSameBytes/1"}});
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return result;
}
