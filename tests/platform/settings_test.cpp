// The user's settings store: where a key's values live, and values of
// subkeys kept apart from those of their key.
#include "platform/Settings.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

TEST(SettingsTest, KeysMapToFilesOfTheMakersFolder)
{
    const CString file = Settings::FileOfKey("Software\\QxSettingsTest");
    // The file is removed below, so the test goes no further unless it lies in the tests' own
    // configuration folder.
    ASSERT_NE(file.Find(qxtest::ConfigFolder().c_str()), -1);
    EXPECT_NE(file.Find("/Tarnwell/QxSettingsTest.conf"), -1);
    // Either slash separates the parts, and a subkey shares the file of its key.
    EXPECT_EQ(Settings::FileOfKey("Software/QxSettingsTest/Sub"), file);
    // A path that names no key under Software, or only dots, gets an empty file name.
    EXPECT_TRUE(Settings::FileOfKey("Software\\..").IsEmpty());
    EXPECT_TRUE(Settings::FileOfKey("Software").IsEmpty());
    // Values left by an earlier run must not be read as this one's.
    QFile::remove(QString::fromUtf8(file.GetString()));

    ASSERT_TRUE(Settings::WriteDword(HKEY_CURRENT_USER, "Software\\QxSettingsTest", "n", 1));
    // The same value name in key and subkey: 1 and 2 must both survive in the one file.
    ASSERT_TRUE(Settings::WriteDword(HKEY_CURRENT_USER, "Software\\QxSettingsTest\\Sub", "n", 2));
    DWORD top = 0, sub = 0;
    EXPECT_TRUE(Settings::ReadDword(HKEY_CURRENT_USER, "Software\\QxSettingsTest", "n", top));
    EXPECT_TRUE(Settings::ReadDword(HKEY_CURRENT_USER, "Software\\QxSettingsTest\\Sub", "n", sub));
    EXPECT_EQ(top, 1u);
    EXPECT_EQ(sub, 2u);
    EXPECT_EQ(Settings::ValueType(HKEY_CURRENT_USER, "Software\\QxSettingsTest", "n"), REG_DWORD);
    ASSERT_TRUE(Settings::DeleteValue(HKEY_CURRENT_USER, "Software\\QxSettingsTest", "n"));
    EXPECT_EQ(Settings::ValueType(HKEY_CURRENT_USER, "Software\\QxSettingsTest", "n"), REG_NONE);
    // Deleting the key's value leaves the subkey's alone.
    EXPECT_EQ(Settings::ValueType(HKEY_CURRENT_USER, "Software\\QxSettingsTest\\Sub", "n"), REG_DWORD);
    QFile::remove(QString::fromUtf8(file.GetString()));
}

TEST(SettingsTest, NumbersWrittenByHandAreRead)
{
    const CString file = Settings::FileOfKey("Software\\QxSettingsHand");
    ASSERT_NE(file.Find(qxtest::ConfigFolder().c_str()), -1);
    {
        // The inner block closes the file, and so writes it out, before the settings are read.
        QFile out(QString::fromUtf8(file.GetString()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(out).path()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("[REG_DWORD]\nhex=0x1F\nneg=-2\nbad=abc\nbig=4294967296\n");
    }
    struct Case { const char* name; bool ok; DWORD value; };
    // 0x1F is 31, and -2 wraps to 0xFFFFFFFE. 4294967296 is one more than a DWORD holds, so it is
    // refused like "abc", and the 7 set before the read stays.
    const Case cases[] = {{"hex", true, 31}, {"neg", true, 0xFFFFFFFEu}, {"bad", false, 7}, {"big", false, 7}};
    for (const Case& c : cases) {
        DWORD value = 7;
        EXPECT_EQ(Settings::ReadDword(HKEY_CURRENT_USER, "Software\\QxSettingsHand", c.name, value), c.ok) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    QFile::remove(QString::fromUtf8(file.GetString()));
}

} // namespace
