// What opening and saving tell about the project files of the fuzz seeds,
// the files the project fuzz target found faults with and files crafted
// from a seed (a later version, damaged records, an unknown tag answered
// Yes and No, a foreign or damaged compressed file), and about saves that
// cannot write (a read-only file, a missing folder, a folder that takes no
// file, a full disk): each run
// with no main window, no document and no application object, its messages
// in the run's report as the boxes showed them, kept in open-save-messages.txt
// beside this test (support/RoadReplay.h).
#include "ProjectFixtures.h"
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
    const std::string good = ReadBytes((kSource / "fuzz" / "seeds" / "project.ziv").string());
    std::smatch version;
    ASSERT_TRUE(std::regex_search(good, version, std::regex("^\\$v\\$\r\n([0-9]+)\r\n")));
    const std::string later = "$v$\r\n" + std::to_string(std::stoi(version[1].str()) + 1) + "\r\n";
    const std::string unknown = ReplacedFirst(good, "$ns$\r\n", "$zzq$\r\n1\r\n$zzr$\r\n2\r\n$ns$\r\n");
    std::string damagedStream = ReadBytes((kSource / "fuzz" / "seeds" / "symbols.gz.ziv").string());
    for (size_t i = damagedStream.size() / 2; i < damagedStream.size() / 2 + 24 && i < damagedStream.size(); ++i)
        damagedStream[i] = '\xFF';
    struct Crafted
    {
        const char* name;
        std::string bytes;
        std::vector<int> answers;
    };
    const Crafted crafted[] = {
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
    for (const Crafted& c : crafted)
        replay.Row(std::string("open crafted/") + c.name, c.answers, opening(c.name, c.bytes));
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

} // namespace open_save_messages
