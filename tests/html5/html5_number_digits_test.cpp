// The digits of the numbers a page script is written with: the stream
// writes integers and straight values in place, and every byte must be the
// one "%d" and "%g" give, at the edges where their forms change too.
#include "html5/export/Html5Stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

TEST(Html5NumberDigits, StraightValuesAreWrittenAsGeneralFormatWritesThem)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0 / 3.0, "0.333333"},
        {-2.5, "-2.5"},
        {123456.0, "123456"},
        {123456.5, "123456"},  // a tie goes to the even digit
        {1234567.0, "1.23457e+06"},
        {999999.4, "999999"},
        {999999.5, "1e+06"},   // rounding up carries into the exponent form
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000123456789, "0.000123457"},
        {1e20, "1e+20"},
        {-1.5e-7, "-1.5e-07"},
        {static_cast<double>(16.7f), "16.7"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(std::string(QxHtml5Number(c.value)), c.text) << c.value;
        CHtml5Stream out;
        out.Write("x:");
        out.WriteNumber(c.value);
        EXPECT_EQ(std::string(out.GetText()), std::string("x:") + c.text) << c.value;
    }
}

TEST(Html5NumberDigits, IntegersAreWrittenWholeWithTheirSign)
{
    const struct
    {
        int value;
        const char* text;
    } cases[] = {{0, "0"},       {-7, "-7"},     {40, "40"},   {9, "9"},
                 {10, "10"},     {99, "99"},     {100, "100"}, {999, "999"},
                 {1000, "1000"}, {-1, "-1"},     {-999, "-999"}, {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    for (const auto& c : cases)
    {
        CHtml5Stream out;
        out.Write("w(");
        out.WriteInt(c.value);
        out.Write(")");
        EXPECT_EQ(std::string(out.GetText()), std::string("w(") + c.text + ")") << c.value;
        // The writers' own digits, put in place.
        char digits[16] = {};
        const char* end = QxHtml5Digits(digits, c.value);
        EXPECT_EQ(std::string(static_cast<const char*>(digits), end), c.text) << c.value;
    }
}
