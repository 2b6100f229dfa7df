/*
 * Checks that the version reader answers the running program's own name and version, with the text
 * and fixed record in agreement, and that a failed read wipes what an earlier one loaded. A short
 * last test covers how a float array's size bounds its elements.
 */
#include "common/FileVersionInfo.h"
#include "common/FloatArray.h"
#include "platform/SystemPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(FileVersionInfoTest, TheProgramsOwnFileAnswersItsNameAndVersion)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Create(SystemPath::ModuleFileName()));
    // Language 0x0409 and code page 0x04B0: the texts are looked up under
    // "\StringFileInfo\040904b0\".
    EXPECT_EQ(0x040904B0u, info.GetTranslation());
    EXPECT_STREQ("Quillaxon", info.GetValue("ProductName"));
    EXPECT_STREQ("Quillaxon", info.GetValue("ProductName", 0x040904B0));
    // Only the language half differs from the translation found above, so an explicit translation
    // is matched exactly, with no fallback to the one the file has.
    EXPECT_STREQ("", info.GetValue("ProductName", 0x040704B0));
    EXPECT_STREQ("", info.GetValue("NoSuchValue"));

    // The version text and the fixed record tell the same version.
    VS_FIXEDFILEINFO fixed{};
    ASSERT_TRUE(info.GetFixedInfo(fixed));
    CString expected;
    // The high word of each half comes first: MS 0x00020005 with LS 0x00010007 gives "2,5,1,7".
    expected.Format("%u,%u,%u,%u", static_cast<unsigned>(fixed.dwFileVersionMS >> 16),
                    static_cast<unsigned>(fixed.dwFileVersionMS & 0xFFFF),
                    static_cast<unsigned>(fixed.dwFileVersionLS >> 16),
                    static_cast<unsigned>(fixed.dwFileVersionLS & 0xFFFF));
    EXPECT_STREQ(expected, info.GetFileVersionText());
    EXPECT_STREQ(expected, info.GetProductVersionText());
    CString dotted = expected;
    dotted.Replace(',', '.');
    EXPECT_STREQ(dotted, info.GetValue("ProductVersion"));
    EXPECT_EQ(0xFEEF04BDu, fixed.dwSignature);
}

TEST(FileVersionInfoTest, AFileWithoutVersionDataKeepsNothing)
{
    const std::filesystem::path plain = std::filesystem::temp_directory_path() / "qx_version_plain.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before Create
    // opens the file.
    std::ofstream(plain) << "no version here";
    CFileVersionInfo info;
    // Loads real data first; on a fresh object the empty answers below would prove nothing about
    // clearing.
    ASSERT_TRUE(info.Create(SystemPath::ModuleFileName()));
    for (const std::string& name : {plain.string(), std::string(), std::string("/no/such/file")}) {
        EXPECT_FALSE(info.Create(name.c_str())) << name;
        EXPECT_EQ(0u, info.GetTranslation());
        EXPECT_STREQ("", info.GetValue("ProductName"));
        EXPECT_STREQ("", info.GetFileVersionText());
        VS_FIXEDFILEINFO fixed{};
        EXPECT_FALSE(info.GetFixedInfo(fixed));
    }
    std::filesystem::remove(plain);
}

TEST(FloatArrayTest, SetSizeReplacesTheElements)
{
    CFloatArray values;
    EXPECT_EQ(0, values.GetSize());
    values.SetSize(3);
    ASSERT_EQ(3, values.GetSize());
    values.SetAt(0, 1.5f);
    values.ElementAt(2) = -2.0f;
    EXPECT_EQ(1.5f, values.GetAt(0));
    EXPECT_EQ(-2.0f, values.GetAt(2));
    values.SetSize(0);
    EXPECT_EQ(0, values.GetSize());
    // A negative size counts as zero.
    values.SetSize(-4);
    EXPECT_EQ(0, values.GetSize());
}

} // namespace
