// Files the project fuzz target found faults with, kept in tests/data/fuzz/:
// each is opened, and when it opens, saved and exported as a SWF file, as the
// target does. Every step ends in success or in a message, never in a crash;
// a file that opens also saves. And the target's dictionary holds every tag
// the reader knows.
#include "app/ZivDoc.h"
#include "file/ZivFile.h"
#include "platform/Dialog.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

std::vector<std::filesystem::path> FuzzFindings()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QX_TEST_DATA_DIR) + "/fuzz"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzRegressionTest, EveryFindingOpensSavesAndExportsOrSaysWhyNot)
{
    const std::vector<std::filesystem::path> files = FuzzFindings();
    ASSERT_FALSE(files.empty());
    const std::string folder = TestFolder("fuzz_findings");
    // A finding may name a file that is missing here; the dialog that asks
    // for it is closed unanswered, as the fuzz target does.
    const CDialog::ModalDriver former = CDialog::SetModalDriver([](CDialog&) {});
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // The reader takes only names ending in ".ziv"; the copy has one.
        const std::string project = folder + "/finding.ziv";
        const std::string bytes = ReadBytes(file.string());
        WriteBytes(project, bytes);
        Messages().Clear();

        TestDocument doc;
        if (!doc.doc->OpenProject(project.c_str())) {
            EXPECT_GT(Messages().Count(), 0u) << "a failed open says why";
            continue;
        }
        // Saved compressed when the finding is, as the target saves it.
        doc.doc->m_bSaveCompressed = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F
                                     && static_cast<unsigned char>(bytes[1]) == 0x8B;
        EXPECT_EQ(doc.doc->OnSave((folder + "/saved.ziv").c_str(), 0), 1) << Messages().Last();
        const size_t before = Messages().Count();
        if (!doc.doc->ExportSwf((folder + "/finding.swf").c_str(), TRUE, TRUE, FALSE)) {
            EXPECT_GT(Messages().Count(), before) << "a failed export says why";
        }
    }
    CDialog::SetModalDriver(former);
}

// The dictionary is generated from the sources by fuzz/make-dict.sh; a tag
// added to the reader without running it again is missed here.
TEST(FuzzRegressionTest, DictionaryHoldsEveryTagOfTheReader)
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/fuzz/ziv.dict");
    ASSERT_TRUE(in.is_open());
    std::set<std::string> entries;
    for (std::string line; std::getline(in, line);)
        entries.insert(line);
    const std::vector<std::string> tags = ZivRecordTags();
    ASSERT_GT(tags.size(), 50u);
    for (const std::string& tag : tags)
        EXPECT_TRUE(entries.count("\"" + tag + "\\x0A\"")) << tag << ": run fuzz/make-dict.sh";
}

} // namespace
