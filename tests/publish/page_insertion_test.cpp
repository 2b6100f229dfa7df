// Putting a movie into an author's own page: the body start tag and the
// image references found in any case, the changed page at the top and in
// place of an image (goldens), the head edited once, and the changed page
// written whole beside the original after its ".bak" copy.
#include "model/ZivProject.h"
#include "publish/PageInsertion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class PageInsertionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("qx-page-insertion-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        project.m_SwfSubfolder = "graphics";
        facts.width = 550;
        facts.height = 400;
        facts.background = RGB(0, 10, 255);
        facts.version = 8;
    }
    void TearDown() override { fs::remove_all(folder); }

    SwfEmbedValues Values() const { return SwfEmbedValuesFor(project, "/site/graphics/my movie.swf", facts); }

    CString Insert(const std::string& page, MovieLayout layout, int nImage = 0)
    {
        CAuthorPage author;
        EXPECT_TRUE(author.Load(page.c_str()));
        return InsertMovieIntoPage(project, author, layout, nImage, Values());
    }

    CZivProject project;
    SwfMovieFacts facts;
    fs::path folder;
};

// The body start tag in any case, with a blank after its bracket, or a tag
// whose name only begins with body; a page without one, or whose tag has no
// closing bracket, is not taken.
TEST_F(PageInsertionTest, TheBodyStartTagIsFoundInAnyCase)
{
    struct Case
    {
        const char* page;
        BOOL bLoaded, bBodyFound;
        int bodyEnd;
    };
    const Case cases[] = {
        {"<html><BODY BGCOLOR=\"#fff\"><p>x</p></BODY></html>", TRUE, TRUE, 26},
        {"<html>< body>x", TRUE, TRUE, 12},
        {"<html><bodytext>x", TRUE, TRUE, 15},
        {"<html><head></head>no body here</html>", FALSE, FALSE, -1},
        {"<html><body class=\"a\"", FALSE, TRUE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CAuthorPage page;
        BOOL bBody = -1;
        EXPECT_EQ(c.bLoaded, page.Load(c.page, &bBody));
        EXPECT_EQ(c.bBodyFound, bBody);
        EXPECT_EQ(c.bodyEnd, page.BodyEnd());
    }
}

// The images of the body in page order, their references in lower case and
// without quotes or line ends; one in the head is no image of the body, and
// a tag lists only its first.
TEST_F(PageInsertionTest, ImagesOfTheBodyAreListedInPageOrder)
{
    const std::string page = "<html><head><link rel=\"icon\" href=\"icon.png\"></head>\r\n"
                             "<body>\r\n<p><IMG SRC=\"Images/Zebra.GIF\"></p>\r\n"
                             "<img\r\n src=\r\n\"apple.jpg\" alt=\"b.png\">\r\n"
                             "<p>see pic.png</p>\r\n</body></html>";
    CAuthorPage author;
    ASSERT_TRUE(author.Load(page.c_str()));
    std::vector<std::string> names;
    for (const PageImage& image : author.Images())
        names.push_back(image.name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"images/zebra.gif", "apple.jpg", "see pic.png"}));
    ASSERT_EQ(author.Images().size(), 3u);
    const PageImage& first = author.Images()[0];
    EXPECT_EQ(page.substr(static_cast<size_t>(first.tagStart),
                          static_cast<size_t>(first.tagEnd - first.tagStart + 1)),
              "<IMG SRC=\"Images/Zebra.GIF\">");
}

// The changed pages of both layouts and both embedding scripts, against
// files that were read and checked once: the head gets the script, the
// body the block, the rest of the page stays as it was.
TEST_F(PageInsertionTest, TheChangedPagesMatchTheirGoldens)
{
    const std::string page = ReadBytes(QX_TEST_DATA_DIR "/publish/author_page.html");
    ASSERT_FALSE(page.empty());
    struct Case
    {
        int method;
        MovieLayout layout;
        int nImage;
        const char* golden;
    };
    const Case cases[] = {
        {0, MovieLayout::AtTop, 0, "insert_top_swfobject.html"},
        {1, MovieLayout::AtTop, 0, "insert_top_active_content.html"},
        {0, MovieLayout::ReplaceImage, 1, "insert_replace_swfobject.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        project.m_EmbedScript = c.method;
        const CString changed = Insert(page, c.layout, c.nImage);
        const fs::path written = folder / c.golden;
        ASSERT_TRUE(WriteChangedPage(written.string().c_str(), changed, FALSE));
        EXPECT_EQ(ReadBytes(written), ReadBytes(fs::path(QX_TEST_DATA_DIR "/publish") / c.golden));
    }
}

// The head end tag is found in any case and edited once, before the first
// one; a head that loads the script already gets no second reference; no
// head end tag leaves the head alone, the body still gets the block; an
// image that is not there gives nothing to write.
TEST_F(PageInsertionTest, TheHeadIsEditedOnceAtItsFirstEndTag)
{
    struct Case
    {
        int method;
        const char* page;
        const char* head;   // the changed page up to the body start tag
    };
    project.m_SwfSubfolder = "";
    const Case cases[] = {
        {1, "<HTML><HEAD></HEAD><BODY>",
         "<HTML><HEAD><script src=\"AC_RunActiveContent.js\" type=\"text/javascript\"></script>\n</HEAD><BODY>"},
        {1, "<html><head></Head><body>",
         "<html><head><script src=\"AC_RunActiveContent.js\" type=\"text/javascript\"></script>\n</Head><body>"},
        {1, "<head><script>var s = '</head>';</script></head><body>",
         "<head><script>var s = '<script src=\"AC_RunActiveContent.js\" type=\"text/javascript\"></script>\n"
         "</head>';</script></head><body>"},
        {1, "<head><SCRIPT SRC=\"ac_runactivecontent.js\"></SCRIPT></head><body>",
         "<head><SCRIPT SRC=\"ac_runactivecontent.js\"></SCRIPT></head><body>"},
        {0, "<head><script src=\"swfobject.js\"></script></head><body>",
         "<head><script src=\"swfobject.js\"></script><script type=\"text/javascript\">\r"},
        {0, "<html><body>", "<html><body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        project.m_EmbedScript = c.method;
        const std::string changed = Insert(c.page, MovieLayout::AtTop).GetString();
        EXPECT_EQ(changed.substr(0, std::string(c.head).size()), c.head) << changed;
        EXPECT_EQ(changed.find("<script src=\"swfobject.js\""), changed.rfind("<script src=\"swfobject.js\""));
        EXPECT_NE(changed.find(c.method == 0 ? "<div id=\"mymovie\">" : "AC_FL_RunContent("), std::string::npos);
    }
    EXPECT_TRUE(Insert("<body><p>no image</p>", MovieLayout::ReplaceImage, 0).IsEmpty());
}

// Saving over the author's page keeps the page as it was under ".bak"
// first; when that copy cannot be made the page is not touched. Line feeds
// become CR LF, those after a CR and lone CRs stay as they are.
TEST_F(PageInsertionTest, TheChangedPageIsWrittenAfterItsBackup)
{
    const fs::path page = folder / "page.html";
    const std::string original = "<html>\r\n<body>\r\n</body></html>\r\n";
    WriteBytes(page, original);
    const CString path = page.string().c_str();
    ASSERT_TRUE(WriteChangedPage(path, "a\nb\r\nc\rd", TRUE));
    EXPECT_EQ(ReadBytes(folder / "page.html.bak"), original);
    EXPECT_EQ(ReadBytes(page), "a\r\nb\r\nc\rd\r\n");

    // A ".bak" that cannot be replaced (a folder of that name) stops the save.
    fs::remove(folder / "page.html.bak");
    fs::create_directories(folder / "page.html.bak" / "x");
    WriteBytes(page, original);
    EXPECT_FALSE(WriteChangedPage(path, "changed", TRUE));
    EXPECT_EQ(ReadBytes(page), original);

    // Elsewhere no copy is made.
    EXPECT_TRUE(WriteChangedPage((folder / "other.html").string().c_str(), "x\n", FALSE));
    EXPECT_EQ(ReadBytes(folder / "other.html"), "x\r\n");
    EXPECT_FALSE(fs::exists(folder / "other.html.bak"));
}

} // namespace
