// The preview of a text-effect template fitted to a 40-character text: the
// shipped "Drop In" template read, repeated and fitted to the text, then the
// preview movie and its page written, as the templates dialog does for each
// change. In the same run the movie that the generation made is exported
// alone (the floor: the export the preview cannot avoid). The ratio
// preview / floor is printed after the run.
#include "BenchExportRatio.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivFile.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

const char kText[] = "Quick brown foxes jump over lazy dog now";   // 40 characters

std::string TemplatePath()
{
    return std::string(QX_SOURCE_DIR) + "/resources/program/Text Effects/Drop In.ziv";
}

std::unique_ptr<CZivDoc> MakeDocument()
{
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    doc->OnNewDocument();
    doc->m_nSwfVersion = 8;
    doc->m_bCompressSwf = 0;
    return doc;
}

// Reads the template and fits it to the text; the number of key frames.
int Generate(CZivDoc& doc)
{
    doc.ClearTemplateSlots();
    if (!doc.LoadFileForInsert(TemplatePath().c_str()))
        return 0;
    return doc.GenerateTextEffect(kText, "DejaVu Sans", 400, FALSE, 0, 40, 1, 0, 0, 2, 1000, TemplatePath().c_str());
}

void BM_TemplatePreview(benchmark::State& state)
{
    std::unique_ptr<CZivDoc> doc = MakeDocument();
    CZivMovie* pMovie = doc->GetCurrentMovie();
    // The dialog holds the chosen template's text while it stays chosen.
    CZivFile::CHeldContent held(TemplatePath().c_str());
    for (auto _ : state) {
        if (Generate(*doc) == 0) {
            state.SkipWithError("the template could not be fitted");
            break;
        }
        pMovie->m_bPlayAltOnly = 1;
        doc->PreviewDocumentInBrowser(FALSE, 0, 0);
        pMovie->m_bPlayAltOnly = 0;
    }
    pMovie->DeleteAltKeyFrames();
    QxSetDocument(nullptr);
}
BENCHMARK(BM_TemplatePreview)->Unit(benchmark::kMillisecond)->Iterations(5);

// The fitted key frames placed in the movie, exported in every iteration.
void BM_ExportGenerated(benchmark::State& state)
{
    std::unique_ptr<CZivDoc> doc = MakeDocument();
    CZivMovie* pMovie = doc->GetCurrentMovie();
    if (Generate(*doc) == 0) {
        state.SkipWithError("the template could not be fitted");
        return;
    }
    pMovie->InsertMovieFramesAtSelection(0, pMovie->GetAltKeyFrameCount() - 1, "Add Text Effects", FALSE);
    const std::string path = (std::filesystem::temp_directory_path() / "qx-text-template-bench.swf").string();
    for (auto _ : state) {
        if (!doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE))
            state.SkipWithError("the export failed");
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    QxSetDocument(nullptr);
}
BENCHMARK(BM_ExportGenerated)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return qxbench::RunAndPrintExportRatio(argc, argv, QX_SOURCE_DIR "/resources/program", "template preview / export",
                                           "BM_TemplatePreview/iterations:5", "BM_ExportGenerated/iterations:5");
}
