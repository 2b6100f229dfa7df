// Opening and saving with no main window and no current document: a
// project document of its own, opened and saved under a run's report with a
// scripted asker. Every message the same run shows in boxes is in the
// report, in its order, with its words and buttons, and a question's answer
// takes its branch; no box is shown.
#include "common/RunReport.h"
#include "file/ProjectFile.h"
#include "ProjectFixtures.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "common/Globals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sys/stat.h>

namespace {

using namespace qxtest;

// What an entry of the report is expected to be: its text's beginning, its
// severity and whether it names the file as its subject.
struct Told
{
    const char* text;
    ReportSeverity severity;
    bool bAboutTheFile = true;
};

// A document that no window knows: it is nobody's current document.
struct LoneDocument
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    LoneDocument() { EXPECT_TRUE(doc->OnNewDocument()); }
};

class RunReportOpenSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        BuildProject(*project.doc, 1, 1);
        project.doc->m_bSaveCompressed = 0;
        ASSERT_EQ(Save(*project.doc, Path("good.ziv")), 1);
        project.doc->m_bSaveCompressed = 1;
        ASSERT_EQ(Save(*project.doc, Path("packed.ziv")), 1);
        project.doc->m_bSaveCompressed = 0;
        good = ReadBytes(Path("good.ziv"));
    }

    std::string Path(const char* name) const { return folder + "/" + name; }

    // Saves under a report that must stay empty.
    static int Save(CZivDoc& doc, const std::string& path)
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CRunScope scope(report);
        const int saved = doc.OnSave(path.c_str(), 0);
        EXPECT_TRUE(report.GetEntries().empty()) << report.Text();
        return saved;
    }

    // The run shown in message boxes, as the window shows it: what they
    // showed, and none is left over.
    static std::vector<ShownMessage> Boxed(const std::vector<int>& answers, const std::function<void()>& run)
    {
        Messages().Clear();
        for (const int answer : answers)
            Messages().QueueAnswer(answer);
        run();
        std::vector<ShownMessage> shown = Messages().Messages();
        Messages().Clear();
        return shown;
    }

    // The report's entries against the expected ones and against the boxes
    // the same run showed.
    static void ExpectTold(const CRunReport& report, const std::vector<Told>& told,
                           const std::vector<ShownMessage>& boxed, const std::string& path)
    {
        ASSERT_EQ(report.GetEntries().size(), told.size()) << report.Text();
        ASSERT_EQ(boxed.size(), told.size());
        for (size_t i = 0; i < told.size(); ++i) {
            const ReportEntry& entry = report.GetEntries()[i];
            EXPECT_EQ(entry.text, boxed[i].text);
            EXPECT_EQ(entry.type, boxed[i].type) << entry.text;
            EXPECT_EQ(entry.text.Find(told[i].text), 0) << entry.text;
            EXPECT_EQ(entry.severity, told[i].severity) << entry.text;
            if (told[i].bAboutTheFile) {
                EXPECT_EQ(entry.subject, CString(path.c_str())) << entry.text;
            }
        }
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Texts();
    }

    const std::string folder = TestFolder("run_report_open_save");
    LoneDocument project;
    std::string good;
};

TEST_F(RunReportOpenSave, ADamagedOrForeignProjectIsToldAndTheFormerProjectStays)
{
    // The version the program writes, one higher: a project of a later program.
    std::smatch version;
    ASSERT_TRUE(std::regex_search(good, version, std::regex("^\\$v\\$\r\n([0-9]+)\r\n")));
    const std::string later = "$v$\r\n" + std::to_string(std::stoi(version[1].str()) + 1) + "\r\n";
    // The key frame's shape record, repeated: the definition is not unique.
    const size_t shape = good.find("$ns$\r\n"), end = good.rfind("$end$");
    ASSERT_NE(shape, std::string::npos);
    std::string repeated = good;
    repeated.replace(shape, end - shape, [&] {
        std::string records;
        for (int i = 0; i < 20; ++i)
            records += good.substr(shape, end - shape);
        return records;
    }());
    repeated = ReplacedFirst(repeated, "$nsh$\r\n1\r\n", "$nsh$\r\n20\r\n");
    // A compressed project whose stream is damaged part of the way.
    std::string damagedStream = ReadBytes(Path("packed.ziv"));
    for (size_t i = damagedStream.size() / 2; i < damagedStream.size() / 2 + 24; ++i)
        damagedStream[i] = '\xFF';
    const char* const kParseFailure = "A problem was encountered in parsing the .ziv file, near line ";

    struct Case
    {
        const char* name;
        std::string content;   // none: the file is not written
        std::vector<int> answers;
        int result;
        std::vector<Told> told;
    };
    const Case cases[] = {
        {"wrong.txt", good, {}, 0, {{"Only files with extension .ziv can be opened", ReportSeverity::kError}}},
        {"missing.ziv", "", {}, 0,
         {{"Unable to open sFile in CZivDoc before expansion\r\n", ReportSeverity::kError},
          {"Error number = ", ReportSeverity::kError}}},
        {"foreign.ziv", "PK\x03\x04 not a project", {}, 0,
         {{"Ziv file is compressed but compression format is unknown.", ReportSeverity::kError}}},
        {"later.ziv", ReplacedFirst(good, version[0].str(), later), {}, 1,
         {{"WARNING: File you are loading was created by a version of Quillaxon later", ReportSeverity::kWarning}}},
        {"damaged.ziv", ReplacedFirst(good, "$mh$\r\n", "$mhx$\r\n"), {}, 0,
         {{"expected $mh$ in CZivDoc", ReportSeverity::kError, false}, {kParseFailure, ReportSeverity::kError}}},
        // An unknown tag: going on skips it and the next one, which are
        // counted; stopping fails the read where it stood.
        {"unknown.ziv", ReplacedFirst(good, "$ns$\r\n", "$zzq$\r\n1\r\n$zzr$\r\n2\r\n$ns$\r\n"), {}, 1,
         {{"Unknown tag encountered: $zzq$", ReportSeverity::kQuestion},
          {"1 more unknown tags were skipped in\r\n", ReportSeverity::kWarning}}},
        {"unknown.ziv", ReplacedFirst(good, "$ns$\r\n", "$zzq$\r\n1\r\n$zzr$\r\n2\r\n$ns$\r\n"), {IDNO}, 0,
         {{"Unknown tag encountered: $zzq$", ReportSeverity::kQuestion}, {kParseFailure, ReportSeverity::kError}}},
        // A fault of many records is told once, and its repeats counted.
        {"repeated.ziv", repeated, {}, 1,
         {{"Cannot add this shape -- parent is not unique", ReportSeverity::kError, false},
          {"18 repeated messages were not shown while reading\r\n", ReportSeverity::kNote}}},
        // Its expansion's failure is all that is told, nothing of what the
        // read made of the bytes it had.
        {"stream.ziv", damagedStream, {}, 0,
         {{"Unable to expand data using gzread\r\n", ReportSeverity::kError, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.answers.empty() ? "" : ", answered No"));
        if (!c.content.empty())
            WriteBytes(Path(c.name), c.content);
        const std::vector<ShownMessage> boxed = Boxed(c.answers, [&] {
            LoneDocument shown;
            ASSERT_EQ(shown.doc->OpenProject(Path("good.ziv").c_str()), 1);
            EXPECT_EQ(shown.doc->OpenProject(Path(c.name).c_str()), c.result);
        });
        LoneDocument opened;
        ASSERT_EQ(opened.doc->OpenProject(Path("good.ziv").c_str()), 1);
        const int frames = opened.doc->GetKeyFrameCount();
        CScriptedAsker asker(c.answers);
        CRunReport report(&asker);
        int result = -1;
        {
            CRunScope scope(report);
            result = opened.doc->OpenProject(Path(c.name).c_str());
        }
        EXPECT_EQ(result, c.result);
        ExpectTold(report, c.told, boxed, Path(c.name));
        if (c.result == 0) {
            EXPECT_EQ(opened.doc->GetPathName(), CString(Path("good.ziv").c_str()));
            EXPECT_EQ(opened.doc->GetKeyFrameCount(), frames);
        }
        if (!c.answers.empty()) {
            EXPECT_EQ(report.GetEntries().front().answer, c.answers.front());
        }
    }
}

TEST_F(RunReportOpenSave, ASaveThatCannotWriteIsToldAndTheFormerFileStays)
{
    WriteBytes(Path("locked.ziv"), "former");
    ASSERT_EQ(chmod(Path("locked.ziv").c_str(), 0444), 0);
    struct Case
    {
        const char* name;
        BOOL bCompressed;
        const char* told;
    };
    const Case cases[] = {
        {"locked.ziv", FALSE, "Cannot save: \"locked.ziv\" is read-only."},
        {"no folder/plain.ziv", FALSE, "Could not create the file"},
        {"no folder/packed.ziv", TRUE, "Could not create the file"},
        {"plain.txt", FALSE, "Only files with extension .ziv can be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.doc->m_bSaveCompressed = c.bCompressed;
        const std::vector<ShownMessage> boxed =
            Boxed({}, [&] { EXPECT_EQ(project.doc->OnSave(Path(c.name).c_str(), 0), 0); });
        CScriptedAsker asker;
        CRunReport report(&asker);
        int saved = -1;
        {
            CRunScope scope(report);
            saved = project.doc->OnSave(Path(c.name).c_str(), 0);
        }
        EXPECT_EQ(saved, 0);
        ExpectTold(report, {{c.told, ReportSeverity::kError}}, boxed, Path(c.name));
    }
    EXPECT_EQ(ReadBytes(Path("locked.ziv")), "former");
    chmod(Path("locked.ziv").c_str(), 0644);
}

// The roads themselves, with none of the document's steps around them: the
// project read is written back as it was read, and nothing is told.
TEST_F(RunReportOpenSave, TheRoadsRunWithoutTheDocumentsSteps)
{
    for (const BOOL bCompressed : {FALSE, TRUE}) {
        SCOPED_TRACE(bCompressed ? "compressed" : "plain");
        IZivOpenSteps none;
        LoneDocument opened;
        CScriptedAsker asker;
        CRunReport report(&asker);
        int read = 0, saved = 0, reread = 0;
        {
            CRunScope scope(report);
            read = ZivOpenProject(*opened.doc, Path(bCompressed ? "packed.ziv" : "good.ziv").c_str(), FALSE, none);
            ZivSaveRequest request;
            request.target = Path("again.ziv").c_str();
            request.bCompressed = bCompressed;
            saved = ZivSaveProject(*opened.doc, request);
            LoneDocument again;
            reread = ZivOpenProject(*again.doc, Path("again.ziv").c_str(), FALSE, none);
            EXPECT_EQ(again.doc->GetKeyFrameCount(), project.doc->GetKeyFrameCount());
        }
        EXPECT_EQ(read, 1);
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(reread, 1);
        EXPECT_TRUE(report.GetEntries().empty()) << report.Text();
        if (!bCompressed)
            EXPECT_EQ(ReadBytes(Path("again.ziv")), good);
    }
}

// A disk that fills part of the way through the new file: one message names
// the file, as the window shows it, the former file stays as it was and
// nothing of the new one is left.
TEST_F(RunReportOpenSave, ASaveThatFailsPartwayIsToldOnceAndLeavesTheFormerFile)
{
    const std::string target = Path("full.ziv");
    const auto listed = [this] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        for (const auto& entry : std::filesystem::directory_iterator(CZivProject::GetTempFileFolder().GetString()))
            names.insert("temporary/" + entry.path().filename().string());
        return names;
    };
    struct Case
    {
        BOOL bCompressed;
        const char* told;
    };
    const Case cases[] = {
        {FALSE, "Could not create the file "},
        {TRUE, "Unable to compress data using gzwrite\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bCompressed ? "compressed" : "plain");
        WriteBytes(target, good);
        project.doc->m_bSaveCompressed = c.bCompressed;
        const std::set<std::string> before = listed();
        const std::vector<ShownMessage> boxed = Boxed({}, [&] {
            const FileSizeLimit full(64);
            EXPECT_EQ(project.doc->OnSave(target.c_str(), 0), 0);
        });
        CScriptedAsker asker;
        CRunReport report(&asker);
        int saved = -1;
        {
            CRunScope scope(report);
            const FileSizeLimit full(64);
            saved = project.doc->OnSave(target.c_str(), 0);
        }
        EXPECT_EQ(saved, 0);
        ExpectTold(report, {{c.told, ReportSeverity::kError}}, boxed, target);
        ASSERT_FALSE(report.GetEntries().empty());
        EXPECT_NE(report.GetEntries().front().text.Find(target.c_str()), -1) << report.Text();
        EXPECT_EQ(ReadBytes(target), good);
        EXPECT_EQ(listed(), before);
    }
}

} // namespace
