// The project record of a bitmap asset, read as each project version wrote
// it: version 62 holds the file only, 95 adds the name and linkage name, 96
// the class, base class and export flag. Missing fields keep their defaults.
#include "file/ZivTagStream.h"
#include "import/DavBitmap.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace bitmap_records_test {

// Each row's text goes through Read under the row's version, and the same checks run whether or
// not it is read. A refusal keeps what came before it: with $lk$ where $n$ is due, the file is
// still sky.png while the linkage name stays empty.
TEST(BitmapRecords, EachVersionReadsItsFieldsAndRefusesWhatIsOutOfPlace)
{
    struct Case
    {
        int version;
        const char* lines;   // after the record's tag
        BOOL bRead;
        const char* file;
        const char* name;
        const char* linkage;
        const char* className;
        const char* baseClass;
        BOOL bExport;
        const char* message;
    };
    // The file's tag is taken as $fi$ or $file$, though the message for a missing one names
    // $file$. In the last row $ex$ holds 2, which is refused, so the export flag keeps its default
    // of 1.
    const Case cases[] = {
        {62, "$fi$\r\nart/sky.png\r\n", 1, "art/sky.png", "", "", "", "", 1, ""},
        {62, "$file$\r\nsky.png\r\n", 1, "sky.png", "", "", "", "", 1, ""},
        {95, "$fi$\r\nsky.png\r\n$n$\r\nSky\r\n$lk$\r\nskyLink\r\n", 1, "sky.png", "Sky", "skyLink", "", "", 1, ""},
        {96, "$fi$\r\nsky.png\r\n$n$\r\nSky\r\n$lk$\r\n\r\n$cl$\r\nSkyData\r\n$bc$\r\nflash.display.BitmapData\r\n$ex$\r\n0\r\n",
         1, "sky.png", "Sky", "", "SkyData", "flash.display.BitmapData", 0, ""},
        {95, "$n$\r\nSky\r\n", 0, "", "", "", "", "", 1, "expected $file$ in CShapeBitmap"},
        {95, "$fi$\r\nsky.png\r\n$lk$\r\nx\r\n", 0, "sky.png", "", "", "", "", 1, "expected $n$ in CShapeBitmap"},
        {96, "$fi$\r\nsky.png\r\n$n$\r\nSky\r\n$lk$\r\n\r\n$cl$\r\nC\r\n$bc$\r\nB\r\n$ex$\r\n2\r\n", 0, "sky.png",
         "Sky", "", "C", "B", 1, "bad value for $ex$ in CShapeBitmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.lines);
        // The log outlives a row, so a message left in it could be taken for this row's.
        qxtest::Messages().Clear();
        std::istringstream text(c.lines);
        ZivRecordContext context;
        context.m_FileVersion = c.version;
        ZivInStream in(text, context);
        char line[2560];
        // A new bitmap for each row, so that fields its record lacks show their defaults and not
        // the values of the row before.
        CDavBitmap bitmap;
        EXPECT_EQ(c.bRead, bitmap.Read(in, nullptr, line));
        EXPECT_EQ(CString(c.file), bitmap.GetFileName());
        EXPECT_EQ(CString(c.name), bitmap.GetName());
        EXPECT_EQ(CString(c.linkage), bitmap.m_LinkageName);
        EXPECT_EQ(CString(c.className), bitmap.m_ClassName);
        EXPECT_EQ(CString(c.baseClass), bitmap.m_BaseClass);
        EXPECT_EQ(c.bExport, bitmap.m_bExport);
        EXPECT_EQ(CString(c.message), qxtest::Messages().Last());
    }
}

// The tag differs by kind and by library or not, but the fields after it do not: a CDavBitmap
// reads back all four records, those of the plain bitmap too.
TEST(BitmapRecords, WhatEachKindWritesReadsBackTheSame)
{
    // A record as written today by every kind: tag, then the six fields.
    struct Case
    {
        CShapeBitmap* pBitmap;
        const char* tag;
        BOOL bLibrary;
    };
    CShapeBitmap plain("pics/a.bmp");
    CDavBitmap dav("pics/b.gif");
    const Case cases[] = {{&plain, "$b$", 0}, {&plain, "$blb$", 1}, {&dav, "$dvb$", 0}, {&dav, "$dlb$", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        c.pBitmap->SetName("Pic");
        c.pBitmap->m_LinkageName = "picLink";
        c.pBitmap->m_ClassName = "PicData";
        c.pBitmap->m_BaseClass = "flash.display.BitmapData";
        // The default is 1, so only a flag that was really written and read comes back as 0.
        c.pBitmap->m_bExport = 0;
        std::ostringstream written;
        ZivRecordContext writing;
        {
            // The inner block destroys the stream before the text is taken, so nothing it might
            // still hold is missed.
            ZivOutStream out(written, writing);
            ASSERT_TRUE(c.bLibrary ? c.pBitmap->SaveLibraryRecord(out, nullptr) : c.pBitmap->Save(out, nullptr));
        }
        std::string text = written.str();
        const std::string head = std::string(c.tag) + "\r\n";
        // Searching from position 0 backwards matches only at the very start, so this checks that
        // the record begins with its tag.
        ASSERT_EQ(0u, text.rfind(head, 0)) << text;
        // Read starts after the tag, so its line is cut off: 5 characters for $b$ with its line
        // end.
        std::istringstream rest(text.substr(head.size()));
        ZivRecordContext reading;
        ZivInStream in(rest, reading);
        char line[2560];
        CDavBitmap back;
        ASSERT_TRUE(back.Read(in, nullptr, line));
        EXPECT_EQ(c.pBitmap->GetFileName(), back.GetFileName());
        EXPECT_EQ(CString("Pic"), back.GetName());
        EXPECT_EQ(CString("picLink"), back.m_LinkageName);
        EXPECT_EQ(CString("PicData"), back.m_ClassName);
        EXPECT_EQ(CString("flash.display.BitmapData"), back.m_BaseClass);
        EXPECT_EQ(0, back.m_bExport);
    }
}

} // namespace bitmap_records_test
