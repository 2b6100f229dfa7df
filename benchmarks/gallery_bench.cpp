// Opening a category of the clip-art gallery: its twelve project files read
// into the current movie's side list (as the gallery loads a category) and
// the grid of their thumbnails painted. In the same run the same files are
// read by the project reader alone, each into a document of its own (the
// floor: the reading the gallery cannot avoid). The ratio gallery / reader
// is printed after the run.
#include "BenchExportRatio.h"
#include "model/KeyFrame.h"
#include "view/DibSurface.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kCategory = std::filesystem::path(QX_BINARY_DIR) / "Clip Art" / "Stars";

void BM_OpenCategory(benchmark::State& state)
{
    std::unique_ptr<CZivDoc> doc = qxbench::NewExportDocument();
    CZivMovie* pMovie = doc->GetCurrentMovie();
    CDibSurface grid;
    grid.Create(460, 373);
    for (auto _ : state) {
        pMovie->LoadLibraryFolder(kCategory.string().c_str(), 1);
        if (pMovie->GetAltKeyFrameCount() != 12) {
            state.SkipWithError("the category does not hold twelve items");
            break;
        }
        grid.FillColor(RGB(255, 255, 255));
        for (int i = 0; i < 12; ++i)
            pMovie->GetAltKeyFrame(i)->PaintGridCell(&grid, nullptr, 4, i % 4, i / 4);
    }
    pMovie->DeleteAltKeyFrames();
    QxSetDocument(nullptr);
}
BENCHMARK(BM_OpenCategory)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadCategoryFiles(benchmark::State& state)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kCategory))
        if (entry.path().extension() == ".ziv")
            files.push_back(entry.path().string());
    for (auto _ : state) {
        for (const std::string& file : files) {
            CZivDoc doc;
            QxSetDocument(&doc);
            if (!doc.OnOpenDocument(file.c_str()))
                state.SkipWithError("a file could not be read");
            QxSetDocument(nullptr);
        }
    }
}
BENCHMARK(BM_ReadCategoryFiles)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return qxbench::RunAndPrintExportRatio(argc, argv, QX_SOURCE_DIR "/resources/program", "gallery category / reader",
                                           "BM_OpenCategory/iterations:10", "BM_ReadCategoryFiles/iterations:10");
}
