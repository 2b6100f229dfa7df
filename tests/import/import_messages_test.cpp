// What each import tells about the crafted and collected inputs of the fuzz
// seeds, the fuzz targets' findings and the test corpora: run with no main
// window and no document under a report, every message goes into the report
// with the words, the buttons and the order kept in
// tests/data/import/import-messages.txt, and
// none reaches a message box; run with no report, the same messages show in
// boxes, as the window's asker shows them. QX_WRITE_IMPORT_MESSAGES=1 writes the file
// from what the imports tell now, the lines of its header (# ...) kept.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "import/dialogs/ImportErrorsDlg.h"
#include "import/swf/ExtractSwf.h"
#include "import/vector/ExportSvg.h"
#include "import/vector/ImportEmf.h"
#include "import/vector/ImportEps.h"
#include "import/vector/ImportSvg.h"
#include "import/vector/ImportWmf.h"
#include "import/vector/VectorImportEntry.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Dialog.h"
#include "platform/Wnd.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "support/RoadReplay.h"
#include "platform/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace import_messages {

namespace fs = std::filesystem;
using qxtest::Messages;

const fs::path kData = fs::path(QX_TEST_DATA_DIR);
const fs::path kSeeds = kData / ".." / ".." / "fuzz" / "seeds";
const fs::path kGolden = kData / "import" / "import-messages.txt";

// A project of its own with a main movie of one key frame, the run's
// project while it lives; no document and no window.
struct LoneProject
{
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;

    LoneProject()
    {
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        pMovie->AppendNewKeyFrame();
        QxSetProject(&project);
    }
    ~LoneProject()
    {
        QxSetProject(nullptr);
        pMovie->DeleteContents();
        delete pMovie;
    }
};

using ImportRun = std::function<void(LoneProject&, const CString& path, const CString& folder)>;

// Each import as its command runs it, the author's choices made: the image
// folder the input's own, the point reduction "2 to 1".
const std::map<std::string, ImportRun>& Runs()
{
    static const std::map<std::string, ImportRun> runs = {
        {"svg", [](LoneProject& p, const CString& path, const CString&) { QxImportSvgFile(p.project, *p.pMovie, path); }},
        {"eps", [](LoneProject& p, const CString& path, const CString&) { QxImportEpsFile(p.project, *p.pMovie, path); }},
        {"wmf",
         [](LoneProject& p, const CString& path, const CString&) {
             QxImportWmfFile(p.project, *p.pMovie, path, [](MetafileChoices& choices) {
                 choices.nReduction = 1;
                 return true;
             });
         }},
        {"emf",
         [](LoneProject& p, const CString& path, const CString& folder) {
             QxImportEmfFile(p.project, *p.pMovie, path, [&](MetafileChoices& choices) {
                 EXPECT_EQ(choices.folder, folder);
                 choices.nReduction = 1;
                 return true;
             });
         }},
        {"image",
         [](LoneProject& p, const CString& path, const CString&) { QxImportImageFile(p.project, *p.pMovie, path); }},
        {"image-size",
         [](LoneProject&, const CString& path, const CString&) {
             int width = 0, height = 0;
             CShapeBitmap::GetImageSize(path, width, height);
         }},
        {"swf",
         [](LoneProject& p, const CString& path, const CString& folder) {
             CExtractSwf(p.project, 0, 7, FALSE).ImportFile(path, folder);
         }},
        {"swf-object", [](LoneProject&, const CString& path, const CString&) { CSwfAsObjectDetails().ImportFile(path); }},
        {"svg-export",
         [](LoneProject& p, const CString& path, const CString&) { CExportSvg(path, &p.project).Write(0); }},
    };
    return runs;
}

struct Input
{
    std::string kind;
    std::string name;     // as the golden file names it
    std::string bytes;
    bool bExists = true;  // false: the import is given a path to no file
    std::string fileName; // the file the import is given
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The inputs: every seed and corpus file of a kind, sorted, then the
// crafted ones (a file that is not there, one that holds text only).
std::vector<Input> Inputs()
{
    std::vector<Input> inputs;
    const auto addFolder = [&](const std::string& kind, const fs::path& folder, const std::string& extension,
                               bool bSelectorByte = false) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == extension)
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string bytes = ReadBytes(file);
            // The vector seeds lead with the byte that picks the fuzzed reader.
            if (bSelectorByte && !bytes.empty())
                bytes.erase(0, 1);
            inputs.push_back({kind, fs::relative(file, kData / ".." / "..").lexically_normal().generic_string(),
                              bytes, true, file.filename().string()});
        }
    };
    const auto addCrafted = [&](const std::string& kind, const std::string& fileName, bool bExists,
                                const std::string& bytes) {
        inputs.push_back({kind, "crafted/" + fileName, bytes, bExists, fileName});
    };
    addFolder("svg", kSeeds / "vector", ".svg", true);
    addFolder("svg", kData / "svg-corpus", ".svg");
    addCrafted("svg", "missing.svg", false, "");
    addCrafted("svg", "pgf.svg", true, "<svg><i:pgf id=\"adobe_illustrator_pgf\">x</i:pgf></svg>");
    addCrafted("svg", "cut.svg", true, "<svg><g><rect width=\"3\"");
    // What the vector fuzz target found: its selector byte picks the reader
    // (odd: EPS, even: SVG).
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(kData / "fuzz-vector"))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string bytes = ReadBytes(file);
            if (bytes.empty())
                continue;
            const std::string kind = (bytes[0] & 1) ? "eps" : "svg";
            bytes.erase(0, 1);
            inputs.push_back({kind, fs::relative(file, kData / ".." / "..").lexically_normal().generic_string(),
                              bytes, true, file.filename().string() + "." + kind});
        }
    }
    addFolder("eps", kSeeds / "vector", ".eps", true);
    addFolder("eps", kData / "import" / "vector-corpus", ".eps");
    addCrafted("eps", "missing.eps", false, "");
    addCrafted("eps", "text.eps", true, "just some words\n");
    addFolder("wmf", kSeeds / "wmf", ".wmf");
    addFolder("wmf", kData / "metafiles", ".wmf");
    addFolder("wmf", kData / "fuzz-wmf", ".wmf");
    addCrafted("wmf", "missing.wmf", false, "");
    addCrafted("wmf", "text.wmf", true, "just some words, not a metafile\n");
    addFolder("emf", kSeeds / "emf", ".emf");
    addFolder("emf", kData / "metafiles", ".emf");
    addCrafted("emf", "missing.emf", false, "");
    addCrafted("emf", "text.emf", true, "just some words, not a metafile\n");
    addFolder("emf", kSeeds / "dxf", ".dxf");
    addFolder("emf", kData / "import" / "vector-corpus", ".dxf");
    addCrafted("emf", "missing.dxf", false, "");
    addCrafted("emf", "text.dxf", true, "just some words\n");
    for (const char* kind : {"image", "image-size"}) {
        addFolder(kind, kSeeds / "images", ".pcx");
        addFolder(kind, kSeeds / "images", ".gif");
        addCrafted(kind, "missing.png", false, "");
        addCrafted(kind, "text.png", true, "just some words\n");
    }
    addCrafted("image", "picture.txt", true, "just some words\n");
    for (const char* kind : {"swf", "swf-object"}) {
        addFolder(kind, kSeeds / "swf", ".swf");
        addFolder(kind, kData / "import" / "swf-corpus", ".swf");
        addCrafted(kind, "missing.swf", false, "");
        addCrafted(kind, "text.swf", true, "just some words, not a movie\n");
        addCrafted(kind, "cut.swf", true, std::string("FWS\x06\x40\x00\x00\x00", 8));
    }
    addCrafted("svg-export", "shapes.svg", false, "");
    addCrafted("svg-export", "no-folder/shapes.svg", false, "");
    return inputs;
}

// An entry as the golden file keeps it: the buttons and icon, the text
// (the run's folder as <dir>, line breaks as \r and \n).
std::string EntryLine(UINT type, const CString& text, const std::string& folder)
{
    char head[16];
    std::snprintf(head, sizeof head, "%04x ", type);
    return head + qxtest::KeptWords(text.GetString(), {{folder, "<dir>"}});
}

TEST(ImportMessages, EachImportTellsItsReportWhatItToldBeforeAndNoBoxShows)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    std::string actual;
    std::map<std::string, std::string> found;
    int runs = 0;
    for (const Input& input : Inputs()) {
        const fs::path folder = fs::temp_directory_path() / ("qx-import-messages-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        const fs::path file = folder / input.fileName;
        const auto freshInput = [&] {
            fs::remove_all(folder);
            fs::create_directories(folder);
            if (input.bExists)
                std::ofstream(file, std::ios::binary) << input.bytes;
        };
        const auto import = [&] {
            LoneProject project;
            Runs().at(input.kind)(project, file.string().c_str(), folder.string().c_str());
        };

        // Under a report. A dialog the import opens is closed at once; the
        // warnings list is kept with the messages, but for EPS files: what
        // Ghostscript left unread depends on the time it had.
        freshInput();
        Messages().Clear();
        std::string dialogs, reportDialogs;
        CDialog::SetModalDriver([&](CDialog& d) {
            dialogs += "dialog " + std::to_string(d.GetTemplateID()) + "\n";
            reportDialogs += "dialog " + std::to_string(d.GetTemplateID()) + "\n";
            if (d.GetTemplateID() == CImportErrorsDlg::IDD && input.kind != "eps") {
                CString text;
                d.GetDlgItem(CImportErrorsDlg::IDC_WARNINGS)->GetWindowText(text);
                dialogs += EntryLine(0, text, folder.string()) + "\n";
            }
        });
        CScriptedAsker asker;
        CRunReport report(&asker);
        {
            CRunScope scope(report);
            import();
        }
        std::string lines;
        for (const ReportEntry& entry : report.GetEntries())
            lines += EntryLine(entry.type, entry.text, folder.string()) + "\n";
        for (const qxtest::ShownMessage& boxed : Messages().Messages())
            lines += EntryLine(boxed.type, boxed.text, folder.string()) + "\n";
        CDialog::SetModalDriver(nullptr);
        lines += dialogs;
        EXPECT_EQ(Messages().Count(), 0u) << input.kind << " " << input.name << " showed a box:\n" << Messages().Texts();
        Messages().Clear();

        // An import that told something tells it alike as the window's
        // asker shows it: with no report, in message boxes, each answered
        // with its first button as the scripted asker answers.
        if (!report.GetEntries().empty()) {
            freshInput();
            std::string shownDialogs;
            CDialog::SetModalDriver(
                [&](CDialog& d) { shownDialogs += "dialog " + std::to_string(d.GetTemplateID()) + "\n"; });
            import();
            CDialog::SetModalDriver(nullptr);
            const std::vector<qxtest::ShownMessage> shown = Messages().Messages();
            Messages().Clear();
            std::string told, boxedLines;
            for (const ReportEntry& entry : report.GetEntries())
                told += EntryLine(entry.type, entry.text, folder.string()) + "\n";
            for (const qxtest::ShownMessage& boxed : shown)
                boxedLines += EntryLine(boxed.type, boxed.text, folder.string()) + "\n";
            EXPECT_EQ(told + reportDialogs, boxedLines + shownDialogs)
                << input.kind << " " << input.name << ": the report and the window's boxes differ";
        }
        const std::string key = "[" + input.kind + " " + input.name + "]\n";
        found[key] = lines;
        actual += key + lines;
        fs::remove_all(folder);
    }
    Messages().Clear();

    if (std::getenv("QX_WRITE_IMPORT_MESSAGES")) {
        const std::string header = qxtest::KeptHeader(kGolden.string());
        std::ofstream(kGolden, std::ios::binary) << header << actual;
        GTEST_SKIP() << "wrote " << kGolden;
    }
    ASSERT_NO_FATAL_FAILURE(qxtest::ExpectRowsAsKept(found, kGolden.string()));
}

// The metafile imports ask the command's dialogs once the undo step is
// recorded: a cancelled ask reads nothing and tells nothing, the undo step
// kept; a given ask imports with the choices it made.
TEST(ImportMessages, AMetafileImportReadsOnlyWhenItsAskSaysSo)
{
    struct Case
    {
        const char* file;
        void (*import)(CZivProject&, CZivMovie&, const CString&, const MetafileAsk&);
    };
    for (const Case& c : {Case{"inkscape-drawing.wmf", QxImportWmfFile}, Case{"inkscape-drawing.emf", QxImportEmfFile}}) {
        for (const bool bAnswer : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (bAnswer ? " asked" : " cancelled"));
            const fs::path folder = fs::temp_directory_path() / ("qx-import-ask-" + std::to_string(::getpid()));
            fs::create_directories(folder);
            fs::copy_file(kData / "metafiles" / c.file, folder / c.file, fs::copy_options::overwrite_existing);
            CScriptedAsker asker;
            CRunReport report(&asker);
            CRunScope scope(report);
            LoneProject p;
            CKeyFrame* pFrame = p.pMovie->GetCurrentKeyFrame();
            ASSERT_NE(pFrame, nullptr);
            const int undo = pFrame->GetUndoCount();
            int asked = 0;
            c.import(p.project, *p.pMovie, (folder / c.file).string().c_str(), [&](MetafileChoices& choices) {
                ++asked;
                EXPECT_EQ(choices.folder, CString(folder.string().c_str()));
                return bAnswer;
            });
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(pFrame->GetUndoCount(), undo + 1);
            EXPECT_EQ(pFrame->GetShapeCount() > 0, bAnswer);
            EXPECT_TRUE(report.GetEntries().empty()) << report.Text();
            fs::remove_all(folder);
        }
    }
    EXPECT_EQ(Messages().Count(), 0u);
}

} // namespace import_messages
