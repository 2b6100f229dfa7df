// The main of the benchmarks that export with the program's own resources
// and compare two of their runs: the application object reads its program
// folder beside the sources, message boxes are printed and answered, and
// after the runs the ratio of the two runs' times is printed.
#pragma once

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qxbench {

// A new version-8 document written uncompressed, made the current one,
// with a key frame on its main movie.
inline std::unique_ptr<CZivDoc> NewExportDocument()
{
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    doc->OnNewDocument();
    doc->m_nSwfVersion = 8;
    doc->m_bCompressSwf = 0;
    CZivMovie* movie = doc->GetMainMovie();
    if (movie->GetKeyFrameCount() == 0)
        movie->AppendNewKeyFrame();
    return doc;
}

// The document's new DejaVu Sans font, with the glyphs of the letters.
inline CShapeFont* AddGlyphFont(CZivDoc& doc, const CString& letters)
{
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    doc.AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(&doc, logFont, pFont, letters, 0);
    return pFont;
}

// Exports the document as the SWF file named, in the temporary folder, in
// every iteration; then removes the file and leaves no current document.
inline void ExportInEveryIteration(benchmark::State& state, CZivDoc& doc, const char* fileName)
{
    const std::string path = (std::filesystem::temp_directory_path() / fileName).string();
    for (auto _ : state) {
        if (!doc.ExportSwf(path.c_str(), TRUE, TRUE, FALSE))
            state.SkipWithError("the export failed");
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    QxSetDocument(nullptr);
}

// Keeps the real time of each run by its full name.
class RunTimesReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) { return m_times[name]; }

private:
    std::map<std::string, double> m_times;
};

// One ratio to print after the runs: what is measured, by the full names
// of the measured run and of its floor.
struct ExportRatio
{
    const char* what;
    std::string measured;
    std::string floorRun;
};

// Runs the benchmarks offscreen, then prints "<what>: ratio (a ms / b ms)"
// of each measured run against its floor; then runs `after` (measures of
// its own) while the application object still stands.
inline int RunAndPrintExportRatios(int argc, char** argv, const char* programFolder,
                                   const std::vector<ExportRatio>& ratios, const std::function<void()>& after = {})
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    CZivApp zivApp;
    zivApp.m_strProgramFolder = programFolder;
    SetMessageBoxResponder([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "message: %s\n", text.GetString());
        return DefaultMessageBoxAnswer(type);
    });
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const ExportRatio& ratio : ratios) {
        const double exported = reporter.Time(ratio.measured);
        const double floor = reporter.Time(ratio.floorRun);
        if (floor > 0)
            std::printf("%s: %.2f (%.1f ms / %.1f ms)\n", ratio.what, exported / floor, exported, floor);
    }
    if (after)
        after();
    benchmark::Shutdown();
    return 0;
}

inline int RunAndPrintExportRatio(int argc, char** argv, const char* programFolder, const char* what,
                                  const std::string& measured, const std::string& floorRun)
{
    return RunAndPrintExportRatios(argc, argv, programFolder, {{what, measured, floorRun}});
}

} // namespace qxbench
