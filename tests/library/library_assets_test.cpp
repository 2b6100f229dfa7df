// Taking a file into a project's library without the window: no main
// window, no document, the run's report in place of the message box the
// refusal showed.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "library/LibraryAssets.h"
#include "model/ZivProject.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryAssetsWithoutWindowTest, AnAddedFileIsTakenOrRefusedInTheRunsReport)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    struct Case
    {
        LibraryAssetKind kind;
        const char* file;
        bool taken;
        const char* told;   // null: nothing told
    };
    const Case cases[] = {
        {LibraryAssetKind::Images, "/tmp/notes.txt", false, "Not a supported image format"},
        {LibraryAssetKind::Images, "/tmp/picture.BMP", false, "Not a supported image format"},
        {LibraryAssetKind::Sounds, "/tmp/notes.txt", false, nullptr},
        {LibraryAssetKind::Binaries, "/tmp/data.bin", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CZivProject project;
        CScriptedAsker asker;
        CRunReport report(&asker);
        CObject* pAsset = nullptr;
        {
            CRunScope scope(report);
            pAsset = AddLibraryAsset(project, c.kind, TRUE, c.file);
        }
        EXPECT_EQ(pAsset != nullptr, c.taken);
        EXPECT_EQ(LibraryAssetCount(project, c.kind), c.taken ? 1 : 0);
        if (c.told) {
            ASSERT_EQ(report.GetEntries().size(), 1u);
            EXPECT_EQ(report.GetEntries()[0].text, CString(c.told));
            EXPECT_EQ(report.GetEntries()[0].type, UINT(MB_OK));
            EXPECT_EQ(report.GetEntries()[0].subject, CString(c.file));
        } else {
            EXPECT_TRUE(report.GetEntries().empty());
        }
        // The same file again is the entry the library has.
        if (c.taken) {
            CRunScope scope(report);
            EXPECT_EQ(AddLibraryAsset(project, c.kind, TRUE, c.file), pAsset);
            EXPECT_EQ(LibraryAssetCount(project, c.kind), 1);
            EXPECT_TRUE(RemoveLibraryAsset(project, c.kind, pAsset));
        }
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

} // namespace
