// A project whose shape records repeat one parent (a damaged or crafted
// file): the first refusal is shown, the repeats are counted into one
// closing message with the number and the path.
#include "ProjectFixtures.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

namespace {

using namespace qxtest;

TEST(RepeatedParent, OneMessageForTheFaultAndOneForItsRepeats)
{
    const std::string folder = TestFolder("repeated_parent");
    {
        TestDocument built;
        BuildProject(*built.doc, 1, 1);
        built.doc->m_bSaveCompressed = 0;
        ASSERT_EQ(built.doc->OnSave((folder + "/one.ziv").c_str(), 0), 1);
    }
    std::string text = ReadBytes(folder + "/one.ziv");
    // The key frame's one shape record, from its tag to the end of the file.
    const size_t shape = text.find("$ns$\r\n");
    const size_t end = text.rfind("$end$");
    ASSERT_NE(shape, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string record = text.substr(shape, end - shape);
    std::string repeated;
    for (int i = 0; i < 1000; ++i)
        repeated += record;
    text.replace(shape, end - shape, repeated);
    const size_t count = text.find("$nsh$\r\n1\r\n");
    ASSERT_NE(count, std::string::npos);
    text.replace(count, 10, "$nsh$\r\n1000\r\n");
    const std::string path = folder + "/repeated.ziv";
    WriteBytes(path, text);

    Messages().Clear();
    TestDocument opened;
    ASSERT_TRUE(opened.doc->OpenProject(path.c_str()));
    ASSERT_EQ(Messages().Count(), 2u);
    EXPECT_EQ(Messages().Messages()[0].text, "Cannot add this shape -- parent is not unique");
    EXPECT_EQ(Messages().Last(), CString("998 repeated messages were not shown while reading\r\n") + path.c_str());
    // The entries the count reserved for the refused records are gone.
    EXPECT_EQ(opened.doc->GetKeyFrame(0)->GetShapeCount(), 1);
    // What was kept saves and opens again without a word.
    Messages().Clear();
    ASSERT_EQ(opened.doc->OnSave((folder + "/kept.ziv").c_str(), 0), 1);
    TestDocument reopened;
    ASSERT_TRUE(reopened.doc->OpenProject((folder + "/kept.ziv").c_str())) << Messages().Last();
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    EXPECT_EQ(reopened.doc->GetKeyFrame(0)->GetShapeCount(), 1);

    // Outside a read, each message shows again.
    Messages().Clear();
    AfxMessageBox("Cannot add this shape -- parent is not unique");
    AfxMessageBox("Cannot add this shape -- parent is not unique");
    EXPECT_EQ(Messages().Count(), 2u);
}

} // namespace
