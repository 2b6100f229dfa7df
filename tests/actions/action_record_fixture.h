// A project that carries actions through a save and a reopen: the frame
// actions on the first key frame, the button actions on a group definition
// "G1" placed in the second.
#pragma once

#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "file/ProjectFixtures.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ActionRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = qxtest::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        qxtest::Messages().Clear();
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
    static void Build(CZivDoc& doc, const std::vector<CAction*>& frame, const std::vector<CAction*>& button)
    {
        qxtest::BuildProject(doc, 2, 1);
        for (CAction* pAction : frame)
            doc.GetKeyFrame(0)->AddAction(pAction);
        auto* pGroup = new CShapeGroupParent("G1");
        for (CAction* pAction : button)
            pGroup->AddAction(pAction);
        auto* pMemberDef = new NSidedShape("M1", 1);
        doc.AddShapeParent(pMemberDef);
        doc.AddShapeParent(pGroup);
        auto* pMember = new NSidedByFrame(pMemberDef, RGB(1, 2, 3), 1, RGB(0, 0, 0), 1);
        for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
            pMember->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        auto* pInstance = new CShapeGroup(pGroup);
        pInstance->AddMember(pMember);
        EXPECT_TRUE(doc.GetKeyFrame(1)->AddShape(pInstance));
        doc.GetMainMovie()->NumberParentsByFirstUse();
    }

    std::string folder;
};

// The action records an action writes into a file of a version begun on a
// writer of its own.
class ActionBytesTest : public ::testing::Test
{
protected:
    void Start(int version)
    {
        if (writer)
            writer->Close(TRUE);
        doc = std::make_unique<CZivDoc>();
        doc->m_nSwfVersion = version;
        writer = std::make_unique<CExportSwf0>();
        writer->SetProject(doc.get());
        ASSERT_TRUE(writer->Begin(version));
    }
    void TearDown() override
    {
        if (writer)
            writer->Close(TRUE);
    }
    std::vector<BYTE> Written(CAction& action)
    {
        const int start = writer->GetBufferPosition();
        action.WriteSwfActions(writer.get());
        const BYTE* p = writer->GetBuffer() + start;
        return std::vector<BYTE>(p, p + (writer->GetBufferPosition() - start));
    }

    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CExportSwf0> writer;
};
