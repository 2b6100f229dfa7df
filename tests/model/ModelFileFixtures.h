// Helpers of the model tests that save a project or a record and read it
// back: a second document to read into, plain saving, a file path of the
// running test, and edits of a record's tag lines.
#pragma once

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qxtest {

// A second document, current while it lives, into which a project is read;
// the test's own document is current again afterwards.
struct Reopened
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    CZivDoc* pBefore = QxGetDocument();
    Reopened()
    {
        QxSetDocument(doc.get());
        EXPECT_TRUE(doc->OnNewDocument());
    }
    ~Reopened() { QxSetDocument(pBefore); }
};

// Saves the document uncompressed.
inline bool SavePlain(CZivDoc& d, const std::string& path)
{
    d.m_bSaveCompressed = 0;
    return d.OnSave(path.c_str(), 0) == 1;
}

// A file in the temporary folder named after the prefix, the running test
// and the name.
inline std::string TestFilePath(const char* prefix, const char* name)
{
    return std::string(::testing::TempDir()) + prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name()
           + "_" + name;
}

// Removes a tag line and its value line from a record.
inline std::string Without(std::string record, const std::string& tag)
{
    const size_t at = record.find("\r\n" + tag + "\r\n");
    EXPECT_NE(at, std::string::npos) << tag;
    const size_t value = at + tag.size() + 4;
    record.erase(at + 2, record.find("\r\n", value) + 2 - (at + 2));
    return record;
}

// Replaces the value line after a tag.
inline std::string WithValue(std::string record, const std::string& tag, const std::string& value)
{
    const size_t at = record.find("\r\n" + tag + "\r\n");
    EXPECT_NE(at, std::string::npos) << tag;
    const size_t begin = at + tag.size() + 4;
    record.replace(begin, record.find("\r\n", begin) - begin, value);
    return record;
}

} // namespace qxtest
