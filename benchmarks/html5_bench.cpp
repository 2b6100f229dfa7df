// The HTML5 export's script of a movie of 200 key frames (20 pictures and
// 20 outlines moving and changing from key frame to key frame), and of one of
// 1,000 tweened pictures over 100 key frames, written for each page runtime,
// against writing the same bytes to a file. Then the page of the 1,000
// pictures, exported whole, is played in headless Chromium for each runtime
// and one tick of it timed: the runtime moves and paints the 1,000 objects.
#include "BenchExportRatio.h"

#include "html5/export/Html5Export.h"
#include "html5/export/Html5PageWriter.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/VertexByFrame.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The two movies: 0 the 200 key frames of 40 objects, 1 the size
// of 1,000 tweened objects over 100 key frames.
struct MovieSize
{
    int keyFrames, pictures, outlines;
};
constexpr MovieSize kSizes[] = {{200, 20, 20}, {100, 1000, 0}};

fs::path Folder()
{
    return fs::temp_directory_path() / "qx-html5-bench";
}

// The movie: each object in every key frame, a step further along and, for
// the outlines, a corner moved.
std::unique_ptr<CZivDoc> MakeMovie(int size)
{
    const int kKeyFrames = kSizes[size].keyFrames, kPictures = kSizes[size].pictures,
              kOutlines = kSizes[size].outlines;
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
            const float x = 10.0f + static_cast<float>((k * 7 + i * 13) % 500);
            const float y = 10.0f + static_cast<float>((k * 3 + i * 17) % 350);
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

// The script file of the runtime (0 the CreateJS-based, 1 the program's own)
// for the movie size.
CString ScriptPath(int own, int size)
{
    return (Folder() / ((own ? "own" : "createjs") + std::to_string(size) + ".js")).string().c_str();
}

void BM_Html5Script(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(1));
    auto doc = MakeMovie(size);
    const int own = static_cast<int>(state.range(0));
    doc->m_bHtml5OwnRuntime = own;
    doc->m_nHtml5Library = own;
    CHtml5PageParts script;
    script.bScriptBody = TRUE;
    for (auto _ : state) {
        CHtml5PageWriter writer(*doc);
        if (!writer.WriteHtml5Page(ScriptPath(own, size), script))
            state.SkipWithError("the script was not written");
    }
    state.SetBytesProcessed(state.iterations()
                            * static_cast<int64_t>(fs::file_size(ScriptPath(own, size).GetString())));
    QxSetDocument(nullptr);
}
BENCHMARK(BM_Html5Script)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The bytes BM_Html5Script wrote for the state's runtime and movie; none
// (and the run marked) before it ran.
std::string ScriptBytes(benchmark::State& state)
{
    const int own = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
    std::ifstream in(ScriptPath(own, size).GetString(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        state.SkipWithError("run BM_Html5Script first");
    return bytes;
}

// The floor: the bytes the export wrote, written again to a file.
void BM_WriteSameBytes(benchmark::State& state)
{
    const std::string bytes = ScriptBytes(state);
    if (bytes.empty())
        return;
    const std::string path = (Folder() / "floor.js").string();
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSameBytes)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The floor of a safe write, the way the export makes its file: the same
// bytes into a new file beside the target, forced to the disk and renamed
// over the former one, the folder forced too.
void BM_WriteSameBytesSafely(benchmark::State& state)
{
    const std::string bytes = ScriptBytes(state);
    if (bytes.empty())
        return;
    const CString path = (Folder() / "safe-floor.js").string().c_str();
    for (auto _ : state) {
        SafeFile::CAtomicFile out;
        if (!out.Open(path) || !out.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()))
            || !out.Commit())
            state.SkipWithError("the bytes were not written");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSameBytesSafely)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// A second floor: the least the script rests on, read from the model. For
// every object of every key frame its definition, its symbol matrix, its
// transparency and colour, and the box of its outline's vertices (the
// place a picture is written at); summed so that nothing is left out.
void BM_ReadObjects(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    auto doc = MakeMovie(size);
    CZivMovie* pMovie = doc->GetMainMovie();
    double sum = 0;
    for (auto _ : state) {
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            const CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
                const ShapeByFrame* pShape = pFrame->GetShape(i);
                float left = 1e9f, top = 1e9f;
                for (int v = 0; v < pShape->GetVertexCount(); ++v) {
                    const CVertexByFrame* pVertex = pShape->GetVertex(v);
                    left = std::min(left, pVertex->GetX());
                    top = std::min(top, pVertex->GetY());
                }
                sum += left + top + pShape->GetMatrixA() + pShape->GetMatrixB() + pShape->GetMatrixC()
                       + pShape->GetMatrixD() + pShape->GetBodyTransparency() + pShape->GetBodyColor()
                       + static_cast<double>(reinterpret_cast<uintptr_t>(pShape->GetParentShape()) & 1);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    QxSetDocument(nullptr);
}
BENCHMARK(BM_ReadObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The page of the 1,000 pictures exported whole for the runtime, opened in
// headless Chromium; the page's own ticker stopped, 100 ticks are run one
// after another and the time of one is printed against the frame interval
// of the movie's rate (the time a tick has before the next one is due).
void TimePageTick(int own)
{
    const char* runtime = own ? "program's own runtime" : "CreateJS-based runtime";
    const QString node = QStandardPaths::findExecutable("node");
    if (!fs::exists("/usr/bin/chromium") || node.isEmpty()) {
        std::printf("tick of the page of 1,000 objects, %s: not timed (needs chromium and node)\n", runtime);
        return;
    }
    auto doc = MakeMovie(1);
    doc->m_bHtml5OwnRuntime = own;
    doc->m_nHtml5Library = own;
    doc->m_strExportProgramFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path().string().c_str();
    const fs::path page = Folder() / (own ? "own-page" : "createjs-page") / "movie.html";
    fs::create_directories(page.parent_path());
    const BOOL bExported = QxExportHtml5WebPage(*doc, page.string().c_str());
    const int rate = std::max(1, static_cast<int>(doc->m_nFrameRate));
    QxSetDocument(nullptr);
    doc.reset();
    if (!bExported) {
        std::printf("tick of the page of 1,000 objects, %s: the page was not exported\n", runtime);
        return;
    }
    const std::string tick = own ? "var s = Quillaxon.stages[0]; clearInterval(s.timer); var tick = function () { s.tick(); };"
                                 : "createjs.Ticker.removeAllEventListeners('tick');"
                                   " var tick = function () { _m.stage.update(); };";
    const std::string check = "(function () { " + tick
                              + " tick(); var t0 = performance.now(); for (var i = 0; i < 100; ++i) tick();"
                                " return String((performance.now() - t0) / 100); })()";
    QProcess run;
    run.start(node, {QString(QX_SOURCE_DIR "/tests/html5/load_page.mjs"), "/usr/bin/chromium",
                     QString::fromStdString(page.string()), QString::fromStdString(check), "-"});
    run.waitForFinished(180000);
    const std::string out = run.readAllStandardOutput().toStdString();
    double ms = 0;
    if (std::sscanf(out.c_str(), "{\"errors\":[],\"answer\":\"%lf\"}", &ms) != 1) {
        std::printf("tick of the page of 1,000 objects, %s: not timed: %s%s\n", runtime, out.c_str(),
                    run.readAllStandardError().toStdString().c_str());
        return;
    }
    std::printf("tick of the page of 1,000 objects, %s: %.2f ms (%.0f%% of the %.1f ms between frames at %d fps)\n",
                runtime, ms, 100.0 * ms * rate / 1000.0, 1000.0 / rate, rate);
}

} // namespace

int main(int argc, char** argv)
{
    const int result = qxbench::RunAndPrintExportRatios(
        argc, argv, QX_SOURCE_DIR "/resources/program",
        {{"CreateJS-based runtime, 200 key frames, against writing the same bytes", "BM_Html5Script/0/0",
          "BM_WriteSameBytes/0/0"},
         {"program's own runtime, 200 key frames, against writing the same bytes", "BM_Html5Script/1/0",
          "BM_WriteSameBytes/1/0"},
         {"CreateJS-based runtime, 1,000 objects over 100 key frames, against writing the same bytes",
          "BM_Html5Script/0/1", "BM_WriteSameBytes/0/1"},
         {"program's own runtime, 1,000 objects over 100 key frames, against writing the same bytes",
          "BM_Html5Script/1/1", "BM_WriteSameBytes/1/1"},
         {"CreateJS-based runtime, 200 key frames, against writing the same bytes safely", "BM_Html5Script/0/0",
          "BM_WriteSameBytesSafely/0/0"},
         {"program's own runtime, 200 key frames, against writing the same bytes safely", "BM_Html5Script/1/0",
          "BM_WriteSameBytesSafely/1/0"},
         {"CreateJS-based runtime, 1,000 objects over 100 key frames, against writing the same bytes safely",
          "BM_Html5Script/0/1", "BM_WriteSameBytesSafely/0/1"},
         {"program's own runtime, 1,000 objects over 100 key frames, against writing the same bytes safely",
          "BM_Html5Script/1/1", "BM_WriteSameBytesSafely/1/1"},
         {"CreateJS-based runtime, 1,000 objects over 100 key frames, against reading its objects",
          "BM_Html5Script/0/1", "BM_ReadObjects/1"},
         {"program's own runtime, 1,000 objects over 100 key frames, against reading its objects",
          "BM_Html5Script/1/1", "BM_ReadObjects/1"}},
        [] {
            TimePageTick(0);
            TimePageTick(1);
        });
    // QX_HTML5_BENCH_KEEP keeps the written scripts and pages (to compare
    // the bytes of two builds).
    std::error_code ignored;
    if (!std::getenv("QX_HTML5_BENCH_KEEP"))
        fs::remove_all(Folder(), ignored);
    return result;
}
