#include "text/fonts/FontName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CString NameAt(const CFontName& font, int position, BYTE* pCode = nullptr)
{
    BYTE code = 99;
    CString name = "unchanged";
    font.GetCharSet(position, code, name);
    if (pCode)
        *pCode = code;
    return name;
}

TEST(FontName, CharSetsCountInTableOrderNotReportOrder)
{
    CFontName font("Face", 0);
    font.AddCharSet(204);
    font.AddCharSet(161);
    font.AddCharSet(204); // twice changes nothing
    EXPECT_EQ(3, font.GetCharSetCount());
    BYTE code = 0;
    EXPECT_EQ(CString("Western"), NameAt(font, 0, &code));
    EXPECT_EQ(0, code);
    EXPECT_EQ(CString("Greek"), NameAt(font, 1, &code));
    EXPECT_EQ(161, code);
    EXPECT_EQ(CString("Cyrillic"), NameAt(font, 2, &code));
    EXPECT_EQ(204, code);
    EXPECT_EQ(2, font.FindCharSet(204));
    EXPECT_EQ(-1, font.FindCharSet(238));
    EXPECT_EQ(CString("unchanged"), NameAt(font, 3));
    EXPECT_EQ(CString("unchanged"), NameAt(font, -1));
}

TEST(FontName, UnknownCodeCountsAsOther)
{
    CFontName font("Face", 77);
    EXPECT_EQ(1, font.GetCharSetCount());
    BYTE code = 0;
    EXPECT_EQ(CString("Other"), NameAt(font, 0, &code));
    EXPECT_EQ(1, code);
    EXPECT_EQ(-1, font.FindCharSet(77));
    EXPECT_EQ(0, font.FindCharSet(1));
    EXPECT_EQ(-1, font.FindCharSet(0));
}

TEST(FontName, CloneCopiesNamesAndSets)
{
    CFontName font("Face", 238);
    font.AddCharSet(178);
    std::unique_ptr<CFontName> copy(font.Clone());
    CString face, second;
    copy->GetFaceName(face);
    copy->GetSecondName(second);
    EXPECT_EQ(CString("Face"), face);
    EXPECT_EQ(CString("Face"), second);
    EXPECT_EQ(2, copy->GetCharSetCount());
    EXPECT_EQ(1, copy->FindCharSet(178));
}

} // namespace
