// What opening and saving tell about the project files of the fuzz seeds,
// the files the project fuzz target found faults with and files crafted
// from a seed (a later version, damaged records, an unknown tag answered
// Yes and No, a foreign or damaged compressed file), and about saves that
// cannot write (a read-only file, a missing folder, a folder that takes no
// file, a full disk): each run
// with no main window, no document and no application object, its messages
// in the run's report as the boxes showed them, kept in open-save-messages.txt
// beside this test (support/RoadReplay.h). And a project file made on its own,
// with no document around it, opens and saves each seed as the document does.
#include "ProjectFixtures.h"
#include "common/RunReport.h"
#include "file/ProjectFile.h"
#include "model/ZivProject.h"
#include "platform/Dialog.h"
#include "support/FileSizeLimit.h"
#include "support/ProjectSeeds.h"
#include "support/RoadReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace open_save_messages {

namespace fs = std::filesystem;
using namespace qxtest;

const fs::path kSource = fs::path(QX_SOURCE_DIR);

// A document that no window knows: it is nobody's current document.
struct LoneDocument
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    LoneDocument() { EXPECT_TRUE(doc->OnNewDocument()); }
};

std::string Opened(int result, CZivDoc& doc)
{
    return "opened " + std::to_string(result) + ", " + std::to_string(doc.GetKeyFrameCount()) + " key frames";
}

// Files crafted from a seed that an open refuses or questions: a wrong
// extension, no bytes, a foreign file, a later version, damaged and cut
// records, an unknown tag answered Yes and No, a damaged compressed stream.
struct CraftedOpen
{
    std::string name;
    std::string bytes;
    std::vector<int> answers;
};

std::vector<CraftedOpen> CraftedOpens()
{
    const std::string good = ReadBytes((kSource / "fuzz" / "seeds" / "project.ziv").string());
    std::smatch version;
    if (!std::regex_search(good, version, std::regex("^\\$v\\$\r\n([0-9]+)\r\n"))) {
        ADD_FAILURE() << "the project seed has no version line";
        return {};
    }
    const std::string later = "$v$\r\n" + std::to_string(std::stoi(version[1].str()) + 1) + "\r\n";
    const std::string unknown = ReplacedFirst(good, "$ns$\r\n", "$zzq$\r\n1\r\n$zzr$\r\n2\r\n$ns$\r\n");
    std::string damagedStream = ReadBytes((kSource / "fuzz" / "seeds" / "symbols.gz.ziv").string());
    for (size_t i = damagedStream.size() / 2; i < damagedStream.size() / 2 + 24 && i < damagedStream.size(); ++i)
        damagedStream[i] = '\xFF';
    return {
        {"wrong.txt", good, {}},
        {"empty.ziv", "", {}},
        {"foreign.ziv", "PK\x03\x04 not a project", {}},
        {"later.ziv", ReplacedFirst(good, version[0].str(), later), {}},
        {"damaged.ziv", ReplacedFirst(good, "$mh$\r\n", "$mhx$\r\n"), {}},
        {"cut.ziv", good.substr(0, good.size() / 2), {}},
        {"unknown.ziv", unknown, {IDYES}},
        {"unknown.ziv", unknown, {IDNO}},
        {"stream.ziv", damagedStream, {}},
    };
}

TEST(OpenSaveMessages, OpenAndSaveTellWhatTheirBoxesToldBefore)
{
    ASSERT_NO_FATAL_FAILURE(AssertNothingOfTheWindow());
    const std::string folder = TestFolder("road_messages");
    RoadReplay replay((kSource / "tests" / "file" / "open-save-messages.txt").string(),
                      {folder, CZivProject::GetTempFileFolder().GetString()});
    const auto opening = [&](const std::string& name, const std::string& bytes) {
        return [&folder, name, bytes] {
            WriteBytes(folder + "/" + name, bytes);
            LoneDocument opened;
            const int result = opened.doc->OpenProject((folder + "/" + name).c_str());
            return Opened(result, *opened.doc);
        };
    };

    // Every seed of the project fuzz target and every file it found a fault with.
    for (const fs::path& dir : {kSource / "fuzz" / "seeds", kSource / "tests" / "data" / "fuzz"})
        for (const fs::path& file : ProjectSeeds(dir))
            replay.Row("open " + fs::relative(file, kSource).generic_string(), {},
                       opening(file.filename().string(), ReadBytes(file.string())));

    // Files crafted from a seed.
    const std::vector<CraftedOpen> crafted = CraftedOpens();
    ASSERT_FALSE(crafted.empty());
    for (const CraftedOpen& c : crafted)
        replay.Row("open crafted/" + c.name, c.answers, opening(c.name, c.bytes));
    replay.Row("open crafted/missing.ziv", {}, [&] {
        LoneDocument opened;
        const int result = opened.doc->OpenProject((folder + "/missing.ziv").c_str());
        return Opened(result, *opened.doc);
    });

    // Saves of a seed that cannot write: the former file stays.
    struct Save
    {
        const char* name;
        const char* seed;
        BOOL bCompressed;
        bool bFullDisk;
    };
    const Save saves[] = {
        {"locked.ziv", "project.ziv", FALSE, false},
        {"no folder/plain.ziv", "project.ziv", FALSE, false},
        {"no folder/packed.ziv", "project.ziv", TRUE, false},
        {"plain.txt", "project.ziv", FALSE, false},
        {"full.ziv", "project.ziv", FALSE, true},
        {"full.ziv", "symbols.gz.ziv", TRUE, true},
    };
    // A folder that is there but takes no file, as a read-only one.
    replay.Row("save project.ziv to a folder that takes no file", {}, [&] {
        WriteBytes(folder + "/seed.ziv", ReadBytes((kSource / "fuzz" / "seeds" / "project.ziv").string()));
        LoneDocument project;
        std::string outcome = Opened(project.doc->OpenProject((folder + "/seed.ziv").c_str()), *project.doc);
        for (const BOOL bCompressed : {FALSE, TRUE}) {
            project.doc->m_bSaveCompressed = bCompressed;
            outcome += ", saved " + std::to_string(project.doc->OnSave("/proc/project.ziv", 0));
        }
        return outcome;
    });
    for (const Save& s : saves) {
        replay.Row(std::string("save ") + s.seed + " to " + s.name + (s.bFullDisk ? " on a full disk" : ""), {}, [&] {
            const std::string target = folder + "/" + s.name;
            if (fs::exists(fs::path(target).parent_path())) {
                chmod(target.c_str(), 0644);
                WriteBytes(target, "former");
            }
            if (std::string(s.name) == "locked.ziv")
                chmod(target.c_str(), 0444);
            WriteBytes(folder + "/seed.ziv", ReadBytes((kSource / "fuzz" / "seeds" / s.seed).string()));
            LoneDocument project;
            std::string outcome = Opened(project.doc->OpenProject((folder + "/seed.ziv").c_str()), *project.doc);
            project.doc->m_bSaveCompressed = s.bCompressed;
            int saved = -1;
            {
                std::unique_ptr<FileSizeLimit> full;
                if (s.bFullDisk)
                    full = std::make_unique<FileSizeLimit>(64);
                saved = project.doc->OnSave(target.c_str(), 0);
            }
            outcome += ", saved " + std::to_string(saved);
            if (fs::exists(target))
                outcome += ReadBytes(target) == "former" ? ", the former file kept" : ", the file replaced";
            chmod(target.c_str(), 0644);
            return outcome;
        });
    }
    replay.Check();
}

// What a run told, entry by entry.
std::string ToldIn(const CRunReport& report)
{
    std::string text;
    for (const ReportEntry& entry : report.GetEntries())
        text += std::string(entry.text.GetString()) + " [" + std::to_string(entry.type) + "]\n";
    return text;
}

TEST(OpenSaveMessages, AProjectFileWithNoDocumentOpensAndSavesEachSeedAsTheDocumentDoes)
{
    ASSERT_NO_FATAL_FAILURE(AssertNothingOfTheWindow());
    const std::string folder = TestFolder("project_file_alone");
    // The two saves go to folders side by side, so that the paths the
    // project keeps relative to its folder come out alike.
    fs::create_directories(folder + "/document");
    fs::create_directories(folder + "/alone");
    // A dialog a run opens (a file it cannot find) is closed at once, as
    // nobody answers it; both runs open the same.
    std::string dialogs;
    const CDialog::ModalDriver former = CDialog::SetModalDriver(
        [&](CDialog& d) { dialogs += "dialog " + std::to_string(d.GetTemplateID()) + "\n"; });
    int compared = 0;
    for (const fs::path& seed : ProjectSeeds()) {
        for (const BOOL bCompressed : {FALSE, TRUE}) {
            const std::string name = seed.filename().string();
            const std::string where = name + (bCompressed ? " compressed" : " plain");
            const std::string byDocument = folder + "/document/" + name;
            const std::string alone = folder + "/alone/" + name;
            fs::remove(byDocument);
            fs::remove(alone);

            int openedByDocument = 0, savedByDocument = 0;
            std::string toldByDocument;
            {
                CScriptedAsker asker;
                CRunReport report(&asker);
                CRunScope scope(report);
                LoneDocument document;
                openedByDocument = document.doc->OpenProject(seed.string().c_str());
                document.doc->m_bSaveCompressed = bCompressed;
                savedByDocument = document.doc->OnSave(byDocument.c_str(), 0);
                toldByDocument = ToldIn(report) + dialogs;
                dialogs.clear();
            }

            int openedAlone = 0, savedAlone = 0;
            std::string toldAlone;
            {
                CScriptedAsker asker;
                CRunReport report(&asker);
                CRunScope scope(report);
                CZivProjectFile project;
                IZivOpenSteps steps;
                openedAlone = ZivOpenProject(project, seed.string().c_str(), FALSE, steps);
                savedAlone = ZivSaveProject(project, ZivProjectFileSaveRequest(project, alone.c_str(), bCompressed));
                toldAlone = ToldIn(report) + dialogs;
                dialogs.clear();
            }
            ASSERT_NO_FATAL_FAILURE(AssertNothingOfTheWindow());

            EXPECT_EQ(openedAlone, openedByDocument) << where;
            EXPECT_EQ(savedAlone, savedByDocument) << where;
            EXPECT_EQ(toldAlone, toldByDocument) << where;
            if (!savedByDocument)
                continue;
            const std::string bytes = ReadBytes(byDocument);
            ASSERT_FALSE(bytes.empty()) << where;
            EXPECT_TRUE(ReadBytes(alone) == bytes) << where << ": the save without a document differs";
            ++compared;
        }
    }
    CDialog::SetModalDriver(former);
    // Every seed opens and saves.
    EXPECT_EQ(compared, 2 * static_cast<int>(ProjectSeeds().size()));

    // A plain project, which holds no record context, is neither read nor
    // written, and nothing is told.
    CScriptedAsker asker;
    CRunReport report(&asker);
    CRunScope scope(report);
    CZivProject plain;
    IZivOpenSteps steps;
    EXPECT_EQ(ZivOpenProject(plain, ProjectSeeds().front().string().c_str(), FALSE, steps), 0);
    EXPECT_EQ(ZivSaveProject(plain, ZivSaveRequest{(folder + "/plain.ziv").c_str()}), 0);
    EXPECT_FALSE(fs::exists(folder + "/plain.ziv"));
    EXPECT_TRUE(report.GetEntries().empty()) << report.Text();
}

// The crafted files that an open refuses or questions (a later version,
// damaged or cut records, an unknown tag answered Yes and No, a foreign or
// damaged compressed file, no file) tell the same through a project file
// made on its own as through the document, with the same answers taken.
TEST(OpenSaveMessages, AProjectFileWithNoDocumentTellsWhatTheDocumentTellsOfACraftedFile)
{
    ASSERT_NO_FATAL_FAILURE(AssertNothingOfTheWindow());
    const std::string folder = TestFolder("project_file_alone_crafted");
    // The extension is the Open command's check, before either runs.
    std::vector<CraftedOpen> crafted;
    for (const CraftedOpen& c : CraftedOpens())
        if (c.name != "wrong.txt")
            crafted.push_back(c);
    ASSERT_FALSE(crafted.empty());
    crafted.push_back({"missing.ziv", "", {}});
    for (const CraftedOpen& c : crafted) {
        const std::string path = folder + "/" + c.name;
        fs::remove(path);
        if (c.name != "missing.ziv")
            WriteBytes(path, c.bytes);
        const std::string where =
            c.name + (c.answers.empty() ? "" : c.answers[0] == IDYES ? " answered Yes" : " answered No");
        int openedByDocument = 0, openedAlone = 0;
        std::string toldByDocument, toldAlone;
        {
            CScriptedAsker asker(c.answers);
            CRunReport report(&asker);
            CRunScope scope(report);
            LoneDocument document;
            openedByDocument = document.doc->OpenProject(path.c_str());
            toldByDocument = ToldIn(report);
        }
        {
            CScriptedAsker asker(c.answers);
            CRunReport report(&asker);
            CRunScope scope(report);
            CZivProjectFile project;
            IZivOpenSteps steps;
            openedAlone = ZivOpenProject(project, path.c_str(), FALSE, steps);
            toldAlone = ToldIn(report);
        }
        ASSERT_NO_FATAL_FAILURE(AssertNothingOfTheWindow());
        EXPECT_EQ(openedAlone, openedByDocument) << where;
        EXPECT_EQ(toldAlone, toldByDocument) << where;
        EXPECT_FALSE(toldAlone.empty()) << where << " told nothing";
    }
}

} // namespace open_save_messages
