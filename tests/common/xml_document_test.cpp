/*
 * Parses small XML texts and files into an element tree, walks and edits the tree, and compares
 * the written text byte for byte. Parse and LoadFile fill a document, the FindFirst and FindNext
 * pairs step through an element's children, and GetXmlText and SaveFile turn the tree back into
 * text. Text in memory reports failure through GetParseError, while a failed load also puts a
 * message in the shared log. The tests that touch files work in a temporary folder made anew for
 * each test.
 */
#include "common/XmlDocument.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

namespace fs = std::filesystem;

class XmlDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name keeps one test's folder apart from another's, and clearing it first
        // drops files that an interrupted run left behind.
        m_dir = fs::temp_directory_path() /
                ("qx_xml_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString Write(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps the given line ends as they are, which the tests of joined lines
        // depend on. The stream closes with the statement, so the file is complete when the path
        // is returned.
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return CString((m_dir / name).string());
    }

    fs::path m_dir;
};

// The names of an element's children, in order.
std::vector<std::string> ChildNames(CXmlDocument& doc, CXmlElement* pElement)
{
    std::vector<std::string> names;
    // FindNextChild receives the parent, not the current child, so the position is remembered
    // between the calls and FindFirstChild has to come first.
    for (CXmlElement* p = doc.FindFirstChild(pElement); p; p = doc.FindNextChild(pElement))
        names.push_back(p->m_strName.GetString());
    return names;
}

TEST_F(XmlDocumentTest, ParsesNestedElementsAndSkipsWhatIsNotContent)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<?xml version=\"1.0\"?><!-- note --><menu><item name=\"A\"/>"
                          "<group name=\"G\"><item name=\"B\">  text of B </item></group><?pi x?></menu>"));
    CXmlElement* pRoot = doc.GetRoot();
    EXPECT_STREQ("menu", pRoot->m_strName);
    EXPECT_EQ((std::vector<std::string>{"item", "group"}), ChildNames(doc, pRoot));
    // Element names match in any case, so "GROUP" finds <group>; attribute names do not.
    CXmlElement* pGroup = doc.FindFirstNamedChild(pRoot, "GROUP");
    ASSERT_NE(nullptr, pGroup);
    EXPECT_EQ(pRoot, pGroup->m_pParentElement);
    CXmlElement* pB = doc.FindFirstChild(pGroup);
    ASSERT_NE(nullptr, pB);
    // Blanks around the text are trimmed, those between its words are kept.
    EXPECT_STREQ("text of B", pB->m_strValue);
    EXPECT_STREQ("B", doc.GetAttributeValue(pB, "name"));
}

TEST_F(XmlDocumentTest, NamedChildSearchWalksOnlyThatNameWhateverItsCase)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<r><a n=\"1\"/><b/><A n=\"2\"/><c/><a n=\"3\"/></r>"));
    std::vector<std::string> found;
    // The name is given once, to the first call; the following calls carry on with it, passing
    // over <b/> and <c/>.
    for (CXmlElement* p = doc.FindFirstNamedChild(doc.GetRoot(), "a"); p; p = doc.FindNextNamedChild(doc.GetRoot()))
        found.push_back(doc.GetAttributeValue(p, "n").GetString());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), found);
    EXPECT_EQ(nullptr, doc.FindFirstNamedChild(doc.GetRoot(), "missing"));
}

TEST_F(XmlDocumentTest, AttributesMatchByExactNameAndDecodeEntities)
{
    CXmlDocument doc;
    // "filename" stands before "file" on purpose: a plain search for the shorter name, or for
    // "name", would stop inside it. The reference &#233; is expected as the two UTF-8 bytes C3 A9.
    ASSERT_TRUE(doc.Parse("<r><e filename=\"wrong.css\" file=\"a &amp; b &lt;c&gt; &#233; &quot;q&quot;\""
                          " label='single'/></r>"));
    CXmlElement* pElement = doc.FindFirstChild(doc.GetRoot());
    ASSERT_NE(nullptr, pElement);
    struct Case { const char* name; const char* value; };
    const Case cases[] = {
        {"file", "a & b <c> \xC3\xA9 \"q\""},
        {"filename", "wrong.css"},
        {"name", ""},   // the tail of "filename" is no attribute of its own
        {"label", "single"},
        {"FILE", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.value, doc.GetAttributeValue(pElement, c.name)) << c.name;
}

TEST_F(XmlDocumentTest, ValuesAreDecodedAndWrittenBackEscaped)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<r>a&lt;b &amp; c</r>"));
    EXPECT_STREQ("a<b & c", doc.GetRoot()->m_strValue);

    // A value added in plain text survives a write and a read unchanged.
    CXmlDocument written;
    written.GetRoot()->m_strName = "r";
    // The value is passed as plain text and escaped on writing, but the attributes are passed as
    // ready XML, so their ampersand must already be &amp;. The blanks around the name are dropped.
    written.AddElement(written.GetRoot(), "  c ", "a<b & c", "k=\"x &amp; y\"");
    const CString text = written.GetXmlText();
    EXPECT_NE(-1, text.Find("a&lt;b &amp; c"));
    CXmlDocument read;
    ASSERT_TRUE(read.Parse(text));
    CXmlElement* pChild = read.FindFirstChild(read.GetRoot());
    ASSERT_NE(nullptr, pChild);
    EXPECT_STREQ("c", pChild->m_strName);
    EXPECT_STREQ("a<b & c", pChild->m_strValue);
    EXPECT_STREQ("x & y", read.GetAttributeValue(pChild, "k"));
}

TEST_F(XmlDocumentTest, WritesOneElementALineIndentedByOneBlank)
{
    CXmlDocument doc;
    doc.GetRoot()->m_strName = "r";
    doc.AddElement(doc.GetRoot(), "c", "v");
    EXPECT_STREQ("<?xml version=\"1.0\"?>\r\n<r>\r\n <c>v</c>\r\n</r>\r\n", doc.GetXmlText());
}

TEST_F(XmlDocumentTest, TextThatIsNotWellFormedIsRefusedAndLeavesNothing)
{
    const char* const texts[] = {
        "a<b>c</b>d",                 // text outside the root
        "<r><a></b></r>",             // mismatched end tag
        "<r><a x=\"1\" x=\"2\"/></r>", // an attribute twice
        "<r>&unknown;</r>",           // an entity nobody declared
        "<r>",                        // unclosed
    };
    for (const char* text : texts) {
        // A fresh document for each text, so no result can come from the text before. The root
        // element exists even after a refusal, merely without name or children.
        CXmlDocument doc;
        EXPECT_FALSE(doc.Parse(text)) << text;
        EXPECT_FALSE(doc.GetParseError().IsEmpty()) << text;
        EXPECT_TRUE(doc.GetRoot()->m_strName.IsEmpty()) << text;
        EXPECT_EQ(nullptr, doc.FindFirstChild(doc.GetRoot())) << text;
    }

    // Nesting deeper than any menu file is refused too.
    std::string deep, shallow;
    // Each pass wraps one more level around the text. 200 levels are accepted and 300 refused, so
    // the limit lies in between.
    for (int i = 0; i < 300; ++i)
        deep = "<a>" + deep + "</a>";
    for (int i = 0; i < 200; ++i)
        shallow = "<a>" + shallow + "</a>";
    CXmlDocument doc;
    EXPECT_FALSE(doc.Parse(deep.c_str()));
    // The same document parses again after a refusal.
    EXPECT_TRUE(doc.Parse(shallow.c_str()));
}

TEST_F(XmlDocumentTest, LoadingNamesTheFileThatFailed)
{
    CXmlDocument doc;
    const CString missing((m_dir / "missing.xml").string());
    EXPECT_FALSE(doc.LoadFile(missing));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(-1, Messages().Last().Find(missing));

    const CString broken = Write("broken.xml", "<menu>\n<item name=\"A\">\n</menu>\n");
    EXPECT_FALSE(doc.LoadFile(broken));
    // The count goes on from the first failure, as the log is not cleared in between.
    ASSERT_EQ(2u, Messages().Count());
    EXPECT_NE(-1, Messages().Last().Find(broken));
    EXPECT_NE(-1, Messages().Last().Find("line 1"));
}

TEST_F(XmlDocumentTest, LoadingJoinsLinesAndSavingReplacesTheFile)
{
    const CString path = Write("menu.xml", "<menu>\r\n\t<item>first\r\nsecond</item>\n</menu>\n");
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(path));
    CXmlElement* pItem = doc.FindFirstChild(doc.GetRoot());
    ASSERT_NE(nullptr, pItem);
    EXPECT_STREQ("firstsecond", pItem->m_strValue);

    ASSERT_TRUE(doc.SaveFile(path));
    std::ifstream in(path.GetString(), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The tab and the bare line feed of the input are gone: the layout comes from the writer
    // alone.
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n<menu>\r\n <item>firstsecond</item>\r\n</menu>\r\n", saved);
    EXPECT_FALSE(doc.SaveFile(CString((m_dir / "no such folder" / "x.xml").string())));
    // A failed save is told by its answer only, unlike a failed load, which also shows a message.
    EXPECT_EQ(0u, Messages().Count());
}

} // namespace
