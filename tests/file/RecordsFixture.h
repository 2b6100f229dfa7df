// The fixture of the record tests: a fresh folder per test, saving a
// project uncompressed, finding a definition by name, and whether a message
// was shown.
#pragma once

#include "ProjectFixtures.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <string>

namespace qxtest {

class RecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Messages().Clear();
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    static bool Save(CZivDoc& doc, const std::string& path)
    {
        doc.m_bSaveCompressed = FALSE;
        return doc.OnSave(path.c_str(), 0) == 1;
    }
    static CShapeParent* Definition(CZivDoc& doc, const char* name)
    {
        CZivMovie* pMovie = doc.GetCurrentMovie();
        for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
            CShapeParent* p = pMovie->GetShapeParent(i);
            if (p && p->m_strName == CString(name))
                return p;
        }
        return nullptr;
    }
    static bool Shown(const char* text)
    {
        for (const auto& m : Messages().Messages())
            if (m.text == CString(text))
                return true;
        return false;
    }

    std::string folder;
};

} // namespace qxtest
