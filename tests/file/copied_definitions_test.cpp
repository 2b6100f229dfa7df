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

const std::vector<std::vector<Copied>>& CopyCases()
{
    static const std::vector<std::vector<Copied>> cases = {
        {{"A"}},
        {{"A"}, {"B"}, {"A"}},                                    // a second copy of A
        {{"G", {{"A"}, {"C"}}}, {"A"}, {"C"}, {"D"}},             // members first met in the group
        {{"A"}, {"G", {{"B"}, {"H", {{"A"}, {"E"}}}}}, {"E"}},    // nested groups repeating A and E
        {{"x1"}, {"A"}, {"G", {{"x1"}, {"B"}}}},                  // a definition the movie does not hold
        {{"b1"}, {"A"}, {"b2"}, {"b1"}, {"G", {{"b2"}, {"C"}}}},  // bones definitions, repeated
        {{"G", {{"A"}}}, {"G", {{"A"}, {"B"}}}},                  // the group twice, the second with more
    };
    return cases;
}

TEST(CopiedDefinitions, ListedOnceInTheOrderTheWalkMeetsThem)
{
    const std::vector<std::vector<Copied>>& cases = CopyCases();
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

// The definition names of a shape and of its group's members, "-" for none.
std::string Tree(ShapeByFrame* pShape)
{
    if (!pShape)
        return "?";
    CShapeParent* pParent = pShape->GetParentShape();
    std::string s = pParent ? NameOf(pParent).str() : std::string("-");
    if (pShape->GetMemberCount() > 0) {
        s += "(";
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            s += (i ? " " : "") + Tree(pShape->GetMember(i));
        s += ")";
    }
    return s;
}

// Each copied shape's record names its definition by its place in the copy
// lists (looked up from maps while the records are written): the pasted
// shapes come back with the definitions of the copied ones, the first
// copied, the last, repeated ones and ones first met late in a group.
TEST(CopiedDefinitions, PastedShapesKeepTheirDefinitions)
{
    const std::vector<std::vector<Copied>> cases = {
        {{"A"}},
        {{"A"}, {"B"}, {"A"}},
        {{"G", {{"A"}, {"C"}}}, {"A"}, {"C"}, {"D"}},
        {{"A"}, {"G", {{"B"}, {"H", {{"A"}, {"E"}}}}}, {"E"}},
        {{"A"}, {"B"}, {"C"}, {"D"}, {"D"}, {"C"}, {"G", {{"D"}, {"F"}, {"A"}}}, {"F"}, {"B"}, {"A"}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "case " << k);
        std::vector<std::unique_ptr<CShapeParent>> outside;
        TestDocument source;
        CZivMovie* pMovie = source.doc->GetCurrentMovie();
        CopiedDefinitions defs(*source.doc, outside);
        std::vector<std::string> copied;
        for (const Copied& c : cases[k]) {
            ShapeByFrame* pShape = defs.Make(c);
            pMovie->AddCopiedShape(pShape);
            copied.push_back(Tree(pShape));
        }
        const std::string buffer = CZivDoc::GetTempBufferPath().str();
        Messages().Clear();
        ASSERT_EQ(pMovie->WriteClipboardToFile(buffer.c_str(), 1), 1) << Messages().Last();

        TestDocument other;
        CZivMovie* pTarget = other.doc->GetCurrentMovie();
        ASSERT_EQ(pTarget->PasteFromTempBuffer(buffer.c_str(), 1, 0, 0), 1);
        std::vector<std::string> pasted;
        for (int i = 0; i < pTarget->GetWorkShapeCount(); ++i)
            pasted.push_back(Tree(pTarget->GetWorkShape(i)));
        EXPECT_EQ(pasted, copied);
    }
}

// While a CCopiedLookups lives, the copy lists answer from maps: the same
// first index as the walk along the list, for definitions listed twice, the
// first and the last, one never listed, entries appended while the scope
// lives, a list emptied and filled again in it, and a scope inside another.
TEST(CopiedDefinitions, CopyListLookupsAnswerAsTheWalk)
{
    TestDocument source;
    CZivMovie* pMovie = source.doc->GetCurrentMovie();
    std::vector<std::unique_ptr<CShapeParent>> defs;
    for (int i = 0; i < 6; ++i)
        defs.emplace_back(new NSidedShape(("D" + std::to_string(i)).c_str(), 1));
    auto walk = [](const CTypedPtrArray<CObArray, CShapeParent*>& list, const CShapeParent* p) {
        for (int i = 0; p && i < list.GetSize(); ++i) {
            if (list[i] == p)
                return i;
        }
        return -1;
    };
    // Steps: an index to append (to the copied definitions, or with 10 added
    // to the copied bones definitions), or -1 to empty both lists.
    const std::vector<std::vector<int>> cases = {
        {},
        {0},
        {0, 1, 0, 2, 1},
        {3, 13, 3, 13, 4, 14},
        {0, 1, -1, 1, 0, 1, 2},
        {5, 4, 3, 2, 1, 0, 5, -1, 0, 0},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "case " << k);
        pMovie->m_SelParents.RemoveAll();
        pMovie->m_SelBonesParents.RemoveAll();
        CZivMovie::CCopiedLookups lookups(*pMovie);
        auto check = [&](size_t step) {
            SCOPED_TRACE(testing::Message() << "after step " << step);
            for (const auto& d : defs) {
                EXPECT_EQ(pMovie->FindSelParent(d.get()), walk(pMovie->m_SelParents, d.get()));
                EXPECT_EQ(pMovie->FindSelBonesParent(d.get()), walk(pMovie->m_SelBonesParents, d.get()));
            }
            EXPECT_EQ(pMovie->FindSelParent(nullptr), -1);
        };
        check(0);
        for (size_t s = 0; s < cases[k].size(); ++s) {
            const int step = cases[k][s];
            if (step < 0) {
                pMovie->m_SelParents.RemoveAll();
                pMovie->m_SelBonesParents.RemoveAll();
            } else if (step >= 10) {
                pMovie->AddSelBonesParent(defs[static_cast<size_t>(step - 10)].get());
            } else {
                pMovie->AddSelParent(defs[static_cast<size_t>(step)].get());
            }
            check(s + 1);
        }
    }
    // A scope inside another, opened after the lists were emptied and filled
    // again past their old length.
    auto same = [&] {
        for (const auto& d : defs)
            EXPECT_EQ(pMovie->FindSelParent(d.get()), walk(pMovie->m_SelParents, d.get()));
    };
    pMovie->m_SelParents.RemoveAll();
    {
        CZivMovie::CCopiedLookups outer(*pMovie);
        pMovie->AddSelParent(defs[0].get());
        pMovie->AddSelParent(defs[1].get());
        same();
        pMovie->m_SelParents.RemoveAll();
        for (size_t i : {2u, 1u, 0u})
            pMovie->AddSelParent(defs[i].get());
        {
            CZivMovie::CCopiedLookups inner(*pMovie);
            same();
            pMovie->AddSelParent(defs[3].get());
            same();
        }
        same();
    }
    pMovie->m_SelParents.RemoveAll();
    pMovie->m_SelBonesParents.RemoveAll();
}

} // namespace
