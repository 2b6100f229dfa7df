// The per-frame shape interface: the neutral answers of the base, the
// answers of the drawn kinds, and who owns and deletes what.
#include "model/BoneMapping.h"
#include "model/Skeleton.h"
#include "model/VertexParent.h"
#include "ShapeFixtures.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using qxtest::TestParent;
using qxtest::TestShape;

namespace {

using KindQuery = BOOL (ShapeByFrame::*)() const;

// Calling through a pointer to a virtual member still reaches the override of the object's own
// class, so one table of base pointers serves both the plain and the drawn shape.
struct NamedQuery
{
    const char* name;
    KindQuery query;
};

// A query that is missing here goes unchecked. The strings also matter beyond tracing: the test
// below compares them to choose the drawn shape's expected answer, so a misspelt name changes what
// is expected.
const NamedQuery kKindQueries[] = {
    {"IsSymbol", &ShapeByFrame::IsSymbol},         {"IsButton", &ShapeByFrame::IsButton},
    {"IsNonTextGlyph", &ShapeByFrame::IsNonTextGlyph}, {"IsTextGlyph", &ShapeByFrame::IsTextGlyph},
    {"IsSpriteGlyph", &ShapeByFrame::IsSpriteGlyph}, {"IsNonText", &ShapeByFrame::IsNonText},
    {"IsSwf", &ShapeByFrame::IsSwf},               {"IsFlvSprite", &ShapeByFrame::IsFlvSprite},
    {"IsGifSprite", &ShapeByFrame::IsGifSprite},   {"IsImported3DSprite", &ShapeByFrame::IsImported3DSprite},
    {"HasMovie", &ShapeByFrame::HasMovie},         {"IsTextField", &ShapeByFrame::IsTextField},
    {"IsGlyph", &ShapeByFrame::IsGlyph},           {"IsComponent", &ShapeByFrame::IsComponent},
    {"IsDiv", &ShapeByFrame::IsDiv},               {"IsListBox", &ShapeByFrame::IsListBox},
    {"IsComboBox", &ShapeByFrame::IsComboBox},     {"IsSlider", &ShapeByFrame::IsSlider},
    {"IsWindow", &ShapeByFrame::IsWindow},         {"IsJQuery", &ShapeByFrame::IsJQuery},
    {"IsJQueryContainer", &ShapeByFrame::IsJQueryContainer}, {"IsVertexShape", &ShapeByFrame::IsVertexShape},
    {"HasVertexList", &ShapeByFrame::HasVertexList}, {"CanHaveBones", &ShapeByFrame::CanHaveBones},
    {"IsNSided", &ShapeByFrame::IsNSided},         {"IsText", &ShapeByFrame::IsText},
    {"IsCharGlyph", &ShapeByFrame::IsCharGlyph},   {"HasSkeleton", &ShapeByFrame::HasSkeleton},
    {"IsBones", &ShapeByFrame::IsBones},           {"ContainsMovieClip", &ShapeByFrame::ContainsMovieClip},
    {"ContainsButton", &ShapeByFrame::ContainsButton},
};

TEST(ShapeInterfaceTest, KindQueriesOfThePlainAndTheDrawnShape)
{
    TestShape plain;
    qxtest::DrawnShape drawn = qxtest::MakeRectangle();
    for (const NamedQuery& q : kKindQueries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ((plain.*q.query)(), 0);
        // Four names expect 1 from the drawn shape and the rest expect 0: "IsNSided" gives bDrawn
        // 1, "IsText" gives 0. The comparison is exact, so a query answering some other nonzero
        // value would fail.
        const std::string name = q.name;
        const BOOL bDrawn = name == "IsVertexShape" || name == "HasVertexList" || name == "CanHaveBones"
                            || name == "IsNSided";
        EXPECT_EQ((drawn.shape.get()->*q.query)(), bDrawn);
    }
    // The neutral values of the base.
    EXPECT_EQ(plain.IsClosed(), 1);
    EXPECT_EQ(plain.GetVertexCount(), 0);
    EXPECT_EQ(plain.GetSkeleton(), nullptr);
    // The base refuses a skeleton by answering 0, where the drawn shape answers 1 and then holds
    // one.
    EXPECT_EQ(plain.AddSkeleton(), 0);
    EXPECT_FLOAT_EQ(plain.GetMatrixA(), 1.0f);
    EXPECT_FLOAT_EQ(plain.GetMatrixC(), 0.0f);
    EXPECT_FLOAT_EQ(plain.GetStrokeScale(), 1.0f);
    // The answer depends on the index: 1 for the first parameter, 0 for the second.
    EXPECT_FLOAT_EQ(plain.GetSecondParameter(1), 1.0f);
    EXPECT_FLOAT_EQ(plain.GetSecondParameter(2), 0.0f);
}

TEST(ShapeInterfaceTest, EditableOnlyWhenVisibleUnlockedAndNotMasking)
{
    struct Case
    {
        // Only the first row is editable. Each other row differs from it in a single flag, so a
        // failing row points at the flag that was misjudged.
        int visible, locked, masking, editable;
    } const cases[] = {{1, 0, 0, 1}, {0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}};
    for (const Case& c : cases) {
        // The definition is declared before the shape, so it is destroyed after the shape that
        // refers to it. A new pair for each row keeps flags from carrying over.
        TestParent parent;
        parent.m_bVisible = c.visible;
        parent.m_bLocked = c.locked;
        parent.m_bShowMasking = c.masking;
        TestShape shape(&parent);
        EXPECT_EQ(shape.IsEditable(), c.editable) << c.visible << c.locked << c.masking;
        // The lock answer follows the definition's flag alone, whatever the visible and masking
        // flags say.
        EXPECT_EQ(shape.IsLocked(), c.locked);
    }
}

TEST(ShapeInterfaceTest, TheDrawnOutlineFollowsItsDefinitionsClosedFlag)
{
    qxtest::DrawnShape d = qxtest::MakeRectangle();
    EXPECT_EQ(d.shape->IsClosed(), 1);
    d.shape->SetOpen();
    EXPECT_EQ(d.shape->IsClosed(), 0);
    d.shape->SetStrokeScale(2.0f);
    d.shape->SetBorderThickness(3);
    // The scaled thickness is the product of the two values: 3 * 2.0 = 6.
    EXPECT_FLOAT_EQ(d.shape->GetScaledBorderThickness(), 6.0f);
}

// A bone that reports its deletion.
class CountedBone : public TestShape
{
public:
    // The counter belongs to the test and is written from the destructor, so it must outlive the
    // bone.
    CountedBone(CShapeParent* pParent, int* pDeleted) : TestShape(pParent), m_pDeleted(pDeleted) {}
    ~CountedBone() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

TEST(ShapeInterfaceTest, TheDrawnShapeOwnsItsSkeleton)
{
    // Parent and counter live outside the inner block, because both are read after the shapes and
    // their bones are gone.
    TestParent boneParent;
    int deleted = 0;
    {
        qxtest::DrawnShape d = qxtest::MakeRectangle();
        EXPECT_EQ(d.shape->AddSkeleton(), 1);
        CSkeleton* pFirst = d.shape->GetSkeleton();
        ASSERT_NE(pFirst, nullptr);
        // The skeleton takes over the bone. The test never deletes it and sees its end only
        // through the counter.
        pFirst->AddBone(new CountedBone(&boneParent, &deleted));
        // Handing over the skeleton it holds keeps it.
        d.shape->SetSkeleton(pFirst);
        EXPECT_EQ(deleted, 0);
        // A new skeleton replaces (and deletes) the old one.
        EXPECT_EQ(d.shape->AddSkeleton(), 1);
        // From here on pFirst points at a deleted skeleton, which is why the calls below fetch the
        // skeleton anew.
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(d.shape->GetSkeleton()->GetBoneCount(), 0);
        // This bone brings the final count to 2: one from the replaced skeleton, one from the
        // skeleton the shape dies with. A copy that shared this bone instead of having its own
        // would delete it again and push the count higher.
        d.shape->GetSkeleton()->AddBone(new CountedBone(&boneParent, &deleted));

        // A copy holds a skeleton of its own, bound to its own vertices.
        auto* pMapping = new CLineBonesMapping;
        pMapping->m_pShape = d.shape.get();
        pMapping->m_pShapeVertex = d.shape->GetVertex(0);
        d.shape->GetSkeleton()->AddMapping(pMapping);
        std::unique_ptr<ShapeByFrame> copy(d.shape->CloneFrame());
        ASSERT_NE(copy->GetSkeleton(), nullptr);
        EXPECT_NE(copy->GetSkeleton(), d.shape->GetSkeleton());
        ASSERT_EQ(copy->GetSkeleton()->GetMappingCount(), 1);
        // The copied mapping must name the copy's vertex 0. Left pointing at the original's
        // vertex, it would dangle once the original is deleted.
        EXPECT_EQ(copy->GetSkeleton()->GetMapping(0)->m_pShapeVertex, copy->GetVertex(0));
        std::unique_ptr<ShapeByFrame> bare(d.shape->CloneWithoutBones());
        EXPECT_EQ(bare->GetSkeleton(), nullptr);
    }
    // Deleting the shapes deleted their skeletons' bones, not the bones'
    // definition, which is left with no users.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(boneParent.GetRefCount(), 0);
}

TEST(ShapeInterfaceTest, DeletingAFlaggedVertexDropsItsBoneMappings)
{
    qxtest::DrawnShape d = qxtest::MakeRectangle();
    d.shape->AddSkeleton();
    auto* pMapping = new CLineBonesMapping;
    pMapping->m_pShape = d.shape.get();
    // The mapping is bound to the same vertex that is flagged below, so deleting that vertex has a
    // mapping to take along.
    pMapping->m_pShapeVertex = d.shape->GetVertex(3);
    d.shape->GetSkeleton()->AddMapping(pMapping);
    d.shape->GetVertex(3)->SetFlagged();
    BOOL bAll = 1;
    d.shape->DeleteFlaggedVertices(&bAll);
    EXPECT_EQ(bAll, 1);
    EXPECT_EQ(d.shape->GetVertexCount(), 3);
    // The mapping holds a plain pointer to its vertex, so it has to go when the vertex goes. Of
    // four vertices three remain, and of one mapping none.
    EXPECT_EQ(d.shape->GetSkeleton()->GetMappingCount(), 0);
}

} // namespace
