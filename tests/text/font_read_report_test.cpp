// A font record read as part of a project's open: with no document and no
// main window, under a run's report, a record that breaks off tells the
// report with the words its message box had, and shows no box.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "file/ZivTagStream.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "text/fonts/ShapeFont.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads a font record body (the lines after "$f$") of the current version
// with a record context of its own.
BOOL ReadFont(const std::string& lines)
{
    ZivRecordContext context;
    context.m_FileVersion = kZivFileVersion;
    std::istringstream input(lines);
    ZivInStream in(input, context);
    std::vector<char> line(kZivTextLimit + 1);
    CShapeFont font;
    return font.Load(in, nullptr, line.data());
}

TEST(FontReadReport, ARecordThatBreaksOffTellsTheRunsReport)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    const struct
    {
        const char* name;
        std::string lines;
        const char* text;
    } cases[] = {
        {"the first tag wrong", "$x$\r\nFace\r\n", "expected $name$ in ShapeFont"},
        {"the weight missing", "$n$\r\nFace\r\n$i$\r\n0\r\n", "expected $weight$ in ShapeFont"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::Messages().Clear();
        EXPECT_FALSE(ReadFont(c.lines));
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_EQ(qxtest::Messages().Last(), CString(c.text));

        qxtest::Messages().Clear();
        CScriptedAsker asker;
        CRunReport report(&asker);
        {
            CRunScope scope(report);
            EXPECT_FALSE(ReadFont(c.lines));
        }
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        ASSERT_EQ(report.GetEntries().size(), 1u) << report.Text();
        EXPECT_EQ(report.GetEntries()[0].text, CString(c.text));
        EXPECT_EQ(report.GetEntries()[0].type, UINT(MB_OK));
        EXPECT_TRUE(report.HasErrors());
    }
}

} // namespace
