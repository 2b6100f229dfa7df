// The fixture of the component tests that save projects and open them
// again: a document test with a temporary folder for the files, and the
// message log emptied at the start; and the open of a damaged copy.
#pragma once

#include "app/ZivDoc.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <string>

namespace qxtest {

class ComponentFileTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Messages().Clear();
    }
    // A file of that name in the folder.
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
    // The project's bytes (good) with the first find replaced, written to
    // path and opened: the open's answer. bShown tells whether message was
    // among the messages the open showed.
    int OpenDamaged(const std::string& path, const std::string& good, const char* find, const char* replace,
                    const char* message, bool& bShown)
    {
        std::string bytes = good;
        const size_t at = bytes.find(find);
        EXPECT_NE(at, std::string::npos) << find;
        if (at != std::string::npos)
            bytes.replace(at, std::strlen(find), replace);
        std::ofstream(path, std::ios::binary) << bytes;
        Messages().Clear();
        const int opened = doc->OpenProject(path.c_str());
        bShown = false;
        for (const auto& m : Messages().Messages())
            bShown = bShown || std::strcmp(m.text.GetString(), message) == 0;
        return opened;
    }

    QTemporaryDir dir;
};

} // namespace qxtest
