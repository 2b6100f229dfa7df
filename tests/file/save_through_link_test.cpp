// The project save writes through a symbolic link to the linked file and
// leaves the link a link.
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace qxtest;

TEST(SaveThroughLink, TheLinkedProjectGetsTheBytesAndTheLinkStays)
{
    const std::string folder = TestFolder("save_link");
    std::filesystem::create_directories(folder + "/kept");
    const std::string real = folder + "/kept/movie.ziv";
    const std::string link = folder + "/movie.ziv";
    WriteBytes(real, "former");
    std::filesystem::create_symlink("kept/movie.ziv", link);

    TestDocument built;
    BuildProject(*built.doc, 2);
    ASSERT_EQ(built.doc->OnSave(link.c_str(), 0), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string saved = ReadBytes(real);
    EXPECT_NE(saved, "former");

    // Saved directly, the same project gives the same bytes.
    ASSERT_EQ(built.doc->OnSave((folder + "/direct.ziv").c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(folder + "/direct.ziv"), saved);
}

} // namespace
