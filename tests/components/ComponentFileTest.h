// The fixture of the component tests that save projects and open them
// again: a document test with a temporary folder for the files, and the
// message log emptied at the start.
#pragma once

#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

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

    QTemporaryDir dir;
};

} // namespace qxtest
