// The number and colour forms that generated page code is written in.
#include "html5/export/Html5MovieWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(Html5Numbers, ShortFixedFormDropsTrailingZerosAndBlanks)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {2.5f, "2.5"}, {3.0f, "3"}, {0.0f, "0"}, {-1.25f, "-1.25"}, {100.0f, "100"}, {0.004f, "0"}, {12.345f, "12.35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CHtml5MovieWriter::FormatFixed(c.value)), c.text) << c.value;
}

TEST(Html5Numbers, ColourLiteralIsRedGreenBlue)
{
    EXPECT_EQ(std::string(CHtml5MovieWriter::ColorToHexLiteral(RGB(0x12, 0xab, 0x05))), "0x12ab05");
    EXPECT_EQ(std::string(CHtml5MovieWriter::ColorToHexLiteral(RGB(255, 255, 255))), "0xffffff");
}

TEST(Html5Numbers, StraightNumbersHaveSixSignificantDigits)
{
    EXPECT_EQ(std::string(QxHtml5Number(0.5)), "0.5");
    EXPECT_EQ(std::string(QxHtml5Number(123.456789)), "123.457");
    EXPECT_EQ(std::string(QxHtml5Number(40)), "40");
}

TEST(Html5Stream, LinesEndWithCarriageReturnAndLineFeedAndAreSavedAsTheyStand)
{
    CHtml5Stream out;
    out.Write("var a = ");
    out.WriteInt(3);
    out.WriteLine(";");
    out.WriteLine();
    EXPECT_EQ(std::string(out.GetText()), "var a = 3;\r\n\r\n");

    const std::string path = testing::TempDir() + "html5_stream_test.js";
    ASSERT_TRUE(out.SaveAs(path.c_str()));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char bytes[64] = {};
    const size_t n = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    EXPECT_EQ(std::string(bytes, n), "var a = 3;\r\n\r\n");
    std::remove(path.c_str());

    EXPECT_FALSE(out.SaveAs("/nonexistent-folder/page.js"));
}
