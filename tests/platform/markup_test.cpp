// CMarkup walks a document level by level: FindElem moves along the
// current level only, IntoElem and OutOfElem change the level, attributes
// and texts read empty when absent, and a malformed text is refused with
// the parser's reason.
#include "platform/Markup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Markup, WalksTheLevelsOfADocument)
{
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc("<root id=\"r1\">\r\n <a>one</a>\r\n <b x=\"2\"><a>inner</a></b>\r\n <a><![CDATA[<two>]]></a>\r\n"
                           " <code>\r\nline 1\r\nline 2</code>\r\n</root>"));
    ASSERT_TRUE(xml.FindElem());
    EXPECT_STREQ("r1", xml.GetAttrib("id"));
    EXPECT_STREQ("", xml.GetAttrib("missing"));
    ASSERT_TRUE(xml.IntoElem());
    // The "a" inside "b" is not on this level.
    std::vector<CString> texts;
    while (xml.FindElem("a"))
        texts.push_back(xml.GetData());
    EXPECT_EQ((std::vector<CString>{"one", "<two>"}), texts);
    // The search goes on after the last one found; from the top again:
    EXPECT_FALSE(xml.FindElem("b"));
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_STREQ("root", xml.GetTagName());
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("b"));
    EXPECT_STREQ("2", xml.GetAttrib("x"));
    ASSERT_TRUE(xml.FindElem("code"));
    // Line ends stay as they are written.
    EXPECT_STREQ("\r\nline 1\r\nline 2", xml.GetData());
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_FALSE(xml.OutOfElem());
}

TEST(Markup, RefusesMalformedTexts)
{
    for (const char* text : {"<a><b></a>", "", "just text", "<a x=\"1></a>"}) {
        SCOPED_TRACE(text);
        CMarkup xml;
        EXPECT_FALSE(xml.SetDoc(text));
        EXPECT_FALSE(xml.IsWellFormed());
        EXPECT_FALSE(xml.GetError().IsEmpty());
        EXPECT_FALSE(xml.FindElem());
    }
}

} // namespace
