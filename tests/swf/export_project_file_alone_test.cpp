// The SWF export of a project opened into a project file on its own (no
// document, no main window) writes the same file as the export of the same
// project opened by the document: the version the movie's content asks for
// is worked out below the window, once, for both. Every seed of the project
// fuzz target, at its own version setting and at each automatic one.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "file/ProjectFile.h"
#include "model/ZivProject.h"
#include "platform/Dialog.h"
#include "export_hooks_kept.h"
#include "support/NothingOfTheWindow.h"
#include "support/ProjectSeeds.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/SwfExportAS12.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace export_project_file_alone {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file's signature and version byte ("FWS 6"), or what there is.
std::string HeaderOf(const std::string& bytes)
{
    if (bytes.size() < 4)
        return "no header";
    return bytes.substr(0, 3) + " " + std::to_string(static_cast<unsigned char>(bytes[3]));
}

class SwfExportOfAProjectFileAlone : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;
    swftest::ScratchFolder scratch;
    CDialog::ModalDriver former = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        swftest::InstallProgramExportHooks();
        // A missing file's dialog closes as it opens.
        former = CDialog::SetModalDriver([](CDialog&) {});
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(former);
        QxSetProject(nullptr);
    }

    // Exports the project as the export command does; the file's bytes.
    std::string Export(CZivProject& project, int swfVersion, const std::string& path)
    {
        project.m_nSwfVersion = swfVersion;
        fs::remove(path);
        QxSetProject(&project);
        EXPECT_EQ(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE), 1) << path;
        QxSetProject(nullptr);
        return ReadBytes(path);
    }
};

TEST_F(SwfExportOfAProjectFileAlone, WritesTheBytesTheDocumentWritesForEverySeed)
{
    struct VersionCase
    {
        const char* name;
        bool bOwn;      // the seed's own setting
        int version;    // else this one
    };
    const VersionCase versions[] = {
        {"its own version", true, 0},
        {"automatic", false, -1},
        {"automatic from 6", false, -2},
    };
    int compared = 0;
    for (const fs::path& seed : qxtest::ProjectSeeds()) {
        const std::string copy = scratch.File(seed.filename().string());
        std::ofstream(copy, std::ios::binary) << ReadBytes(seed);
        for (const VersionCase& v : versions) {
            const std::string where = seed.filename().string() + ", " + v.name;
            CScriptedAsker asker;
            CRunReport report(&asker);
            CRunScope scope(report);

            auto doc = std::make_unique<CZivDoc>();
            ASSERT_TRUE(doc->OnNewDocument());
            ASSERT_EQ(doc->OpenProject(copy.c_str()), 1) << where;
            const int version = v.bOwn ? doc->m_nSwfVersion : v.version;
            const std::string byDocument = Export(*doc, version, scratch.File("document.swf"));
            doc.reset();

            auto project = std::make_unique<CZivProjectFile>();
            IZivOpenSteps steps;
            ASSERT_EQ(ZivOpenProject(*project, copy.c_str(), FALSE, steps), 1) << where;
            const std::string alone = Export(*project, version, scratch.File("alone.swf"));
            project.reset();
            ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());

            ASSERT_FALSE(byDocument.empty()) << where;
            EXPECT_EQ(HeaderOf(alone), HeaderOf(byDocument)) << where;
            EXPECT_EQ(alone.size(), byDocument.size()) << where;
            EXPECT_TRUE(alone == byDocument) << where << ": the export of the project file alone differs";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3 * static_cast<int>(qxtest::ProjectSeeds().size()));
}

} // namespace export_project_file_alone
