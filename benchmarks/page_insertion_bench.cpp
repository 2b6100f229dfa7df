// A movie put into an author's web page of about 5 MB (paragraphs with an
// image every few lines, CR LF line ends): the page read, its images found,
// the movie put in place of the last image and the page written beside and
// renamed over a copy; against the floor of copying the same file, in the
// same run.
//
// The figures and their ratio are printed after the run.
#include "model/ZivProject.h"
#include "platform/SafeFile.h"
#include "publish/PageInsertion.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder()
{
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / "qx-page-insertion-bench";
        fs::create_directories(f);
        std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Big page</title>\r\n</head>\r\n<body>\r\n";
        for (int i = 0; page.size() < 5u * 1000u * 1000u; ++i) {
            page += "<p>Paragraph " + std::to_string(i) +
                    " of a long page, with enough words in it to look like the text of a real site.</p>\r\n";
            if (i % 5 == 0)
                page += "<p><img src=\"images/picture" + std::to_string(i) + ".jpg\" alt=\"picture\"></p>\r\n";
        }
        page += "</body>\r\n</html>\r\n";
        std::ofstream(f / "page.html", std::ios::binary) << page;
        return f;
    }();
    return folder;
}

double g_insertSeconds = 0.0, g_copySeconds = 0.0;
size_t g_images = 0;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_InsertIntoPage(benchmark::State& state)
{
    const CString page = (Folder() / "page.html").string().c_str();
    const CString target = (Folder() / "changed.html").string().c_str();
    CZivProject project;
    project.m_SwfSubfolder = "graphics";
    SwfMovieFacts facts;
    facts.width = 550;
    facts.height = 400;
    facts.version = 8;
    const SwfEmbedValues values = SwfEmbedValuesFor(project, "site/graphics/movie.swf", facts);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CAuthorPage author;
        benchmark::DoNotOptimize(author.Read(page));
        const int last = static_cast<int>(author.Images().size()) - 1;
        const CString changed = InsertMovieIntoPage(project, author, MovieLayout::ReplaceImage, last, values);
        benchmark::DoNotOptimize(WriteChangedPage(target, changed, FALSE));
        g_insertSeconds = Seconds(start);
        g_images = author.Images().size();
    }
}

void BM_CopyPage(benchmark::State& state)
{
    const CString page = (Folder() / "page.html").string().c_str();
    const CString target = (Folder() / "copy.html").string().c_str();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SafeFile::Copy(page, target));
        g_copySeconds = Seconds(start);
    }
}

BENCHMARK(BM_InsertIntoPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyPage)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_copySeconds > 0.0)
        std::printf("insert %.1f ms (%zu images), floor (copying the file) %.1f ms: %.1fx the floor\n",
                    g_insertSeconds * 1000.0, g_images, g_copySeconds * 1000.0, g_insertSeconds / g_copySeconds);
    fs::remove_all(Folder());
    return 0;
}
