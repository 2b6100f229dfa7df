// What was copied, written to the temporary project file, lists each
// definition it uses once, in the order a walk along the copied shapes
// meets them (a group's members after the group): a definition used again,
// by another copy or by a group's member, is not listed again; a bones
// definition goes to its own list, written before the others; a definition
// the movie does not hold is left out. The lists show in the order the
// definitions come back when the file is pasted.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/Skeleton.h"
#include "model/ZivMovie.h"
#include "support/FrameShapeNames.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// One copied shape: its definition's name, and its group's members (a
// group when it has any). A name starting with "b" is a bones definition,
// with "x" one the movie does not hold.
struct Copied
{
    std::string name;
    std::vector<Copied> members = {};
};

class CopiedDefinitions
{
public:
    // Definitions the movie does not hold go to outside, which outlives the
    // shapes that use them.
    CopiedDefinitions(CZivDoc& doc, std::vector<std::unique_ptr<CShapeParent>>& outside)
        : m_doc(doc), m_outside(outside)
    {
    }

    ShapeByFrame* Make(const Copied& c)
    {
        CShapeParent* pDef = Definition(c.name, !c.members.empty());
        if (c.members.empty()) {
            auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 1, RGB(0, 0, 0), 1);
            for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 20}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            return pShape;
        }
        auto* pGroup = new CShapeGroup(pDef);
        for (const Copied& m : c.members)
            pGroup->AddMember(Make(m));
        return pGroup;
    }

private:
    CShapeParent* Definition(const std::string& name, bool bGroup)
    {
        CShapeParent*& pDef = m_defs[name];
        if (pDef)
            return pDef;
        if (bGroup)
            pDef = new CShapeGroupParent(name.c_str());
        else
            pDef = new NSidedShape(name.c_str(), 1);
        pDef->AssignNextLevelIn(m_doc.GetCurrentMovie());
        if (name[0] == 'b')
            m_doc.AddBonesShapeParent(pDef);
        else if (name[0] != 'x')
            m_doc.AddShapeParent(pDef);
        else
            m_outside.emplace_back(pDef);
        return pDef;
    }

    CZivDoc& m_doc;
    std::vector<std::unique_ptr<CShapeParent>>& m_outside;
    std::map<std::string, CShapeParent*> m_defs;
};

// The walk the writer did: each definition looked for in the copy lists
// from their start.
void WalkCollect(CZivMovie& movie, ShapeByFrame* pShape, std::vector<std::string>& shapes,
                 std::vector<std::string>& bones)
{
    if (!pShape)
        return;
    if (CShapeParent* pParent = pShape->GetParentShape()) {
        const std::string name = NameOf(pParent).str();
        if (movie.FindBonesParent(pParent) >= 0) {
            if (std::find(bones.begin(), bones.end(), name) == bones.end())
                bones.push_back(name);
        } else if (movie.FindShapeParent(pParent) >= 0
                   && std::find(shapes.begin(), shapes.end(), name) == shapes.end()) {
            shapes.push_back(name);
        }
    }
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        WalkCollect(movie, pShape->GetMember(i), shapes, bones);
    if (CSkeleton* pSkeleton = pShape->GetSkeleton()) {
        for (int i = 0; i < pSkeleton->GetBoneCount(); ++i)
            WalkCollect(movie, pSkeleton->GetBone(i), shapes, bones);
    }
}

TEST(CopiedDefinitions, ListedOnceInTheOrderTheWalkMeetsThem)
{
    const std::vector<std::vector<Copied>> cases = {
        {{"A"}},
        {{"A"}, {"B"}, {"A"}},                                    // a second copy of A
        {{"G", {{"A"}, {"C"}}}, {"A"}, {"C"}, {"D"}},             // members first met in the group
        {{"A"}, {"G", {{"B"}, {"H", {{"A"}, {"E"}}}}}, {"E"}},    // nested groups repeating A and E
        {{"x1"}, {"A"}, {"G", {{"x1"}, {"B"}}}},                  // a definition the movie does not hold
        {{"b1"}, {"A"}, {"b2"}, {"b1"}, {"G", {{"b2"}, {"C"}}}},  // bones definitions, repeated
        {{"G", {{"A"}}}, {"G", {{"A"}, {"B"}}}},                  // the group twice, the second with more
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "case " << k);
        std::vector<std::unique_ptr<CShapeParent>> outside;
        TestDocument source;
        CZivMovie* pMovie = source.doc->GetCurrentMovie();
        CopiedDefinitions defs(*source.doc, outside);
        std::vector<std::string> shapes, bones;
        for (const Copied& c : cases[k]) {
            ShapeByFrame* pShape = defs.Make(c);
            pMovie->AddCopiedShape(pShape);
            WalkCollect(*pMovie, pShape, shapes, bones);
        }
        const std::string buffer = CZivDoc::GetTempBufferPath().str();
        Messages().Clear();
        ASSERT_EQ(pMovie->WriteClipboardToFile(buffer.c_str(), 1), 1) << Messages().Last();

        TestDocument other;
        CZivMovie* pTarget = other.doc->GetCurrentMovie();
        const int shapesBefore = pTarget->GetShapeParentCount();
        const int bonesBefore = pTarget->GetBonesParentCount();
        ASSERT_EQ(pTarget->PasteFromTempBuffer(buffer.c_str(), 1, 0, 0), 1);
        // The bones definitions are written first, and come back first.
        std::vector<std::string> pasted, expected = bones;
        expected.insert(expected.end(), shapes.begin(), shapes.end());
        for (int i = bonesBefore; i < pTarget->GetBonesParentCount(); ++i)
            pasted.push_back(NameOf(pTarget->GetBonesParent(i)).str());
        for (int i = shapesBefore; i < pTarget->GetShapeParentCount(); ++i)
            pasted.push_back(NameOf(pTarget->GetShapeParent(i)).str());
        EXPECT_EQ(pasted, expected);
    }
}

} // namespace
