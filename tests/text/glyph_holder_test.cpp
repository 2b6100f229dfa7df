// Glyph holders: the modification states of a symbol's drawing, the copy a
// cloned symbol gets, and the "$gh$" record, which keeps the current
// drawing only.
#include "text/fonts/GlyphHolder.h"

#include "file/ProjectFixtures.h"
#include "file/ZivTagStream.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// A drawn square on its own definition; the test keeps the definition.
struct Drawing
{
    NSidedShape definition{"Drawn", 1};
    NSidedByFrame* Make(float size)
    {
        auto* pShape = new NSidedByFrame(&definition, RGB(1, 2, 3), 1, RGB(0, 0, 0), 1);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {size, 0.0f}, {size, size}, {0.0f, size}})
            pShape->AddLineVertex(x, y, 0);
        return pShape;
    }
};

std::vector<std::string> StateNames(const CGlyphHolder& holder)
{
    std::vector<std::string> names;
    for (int i = 0; i < holder.GetStateCount(); ++i)
        names.emplace_back(holder.GetState(i)->GetName().str());
    return names;
}

float Width(ShapeByFrame* pShape)
{
    return pShape->GetVertex(1)->GetX();
}

TEST(GlyphHolder, SetShapeFillsTheFirstStateThenStartsOver)
{
    Drawing drawing;
    CGlyphHolder holder;
    EXPECT_EQ(StateNames(holder), std::vector<std::string>{"Initial empty mod"});
    EXPECT_EQ(holder.GetCurrentShape(), nullptr);

    NSidedByFrame* pFirst = drawing.Make(10);
    holder.SetShape(pFirst);
    EXPECT_EQ(StateNames(holder), std::vector<std::string>{"Initial empty mod"});
    EXPECT_EQ(holder.GetCurrentShape(), pFirst);

    holder.AddState("edit");
    NSidedByFrame* pSecond = drawing.Make(20);
    holder.SetShape(pSecond);
    EXPECT_EQ(StateNames(holder), std::vector<std::string>{"New state"});
    EXPECT_EQ(holder.GetCurrentShape(), pSecond);
    // The old drawings went with their states: only the new one uses the
    // definition.
    EXPECT_EQ(drawing.definition.GetRefCount(), 1);
}

TEST(GlyphHolder, AddStateCopiesTheCurrentDrawingRightAfterIt)
{
    Drawing drawing;
    TestDocument built;
    built.doc->SetModifiedFlag(FALSE);
    CGlyphHolder fresh;
    fresh.SetShape(drawing.Make(10));
    fresh.AddState("B");
    EXPECT_TRUE(built.doc->IsModified());
    fresh.GetCurrentShape()->GetVertex(1)->SetX(15);   // B's drawing differs from A's
    fresh.AddState("C");
    ASSERT_EQ(StateNames(fresh), (std::vector<std::string>{"Initial empty mod", "B", "C"}));
    EXPECT_EQ(Width(fresh.GetPreviousShape()), 15);
    EXPECT_EQ(fresh.GetPreviousState()->GetName(), "B");

    // Each state owns its copy: changing the current drawing leaves the
    // earlier ones alone.
    fresh.GetCurrentShape()->GetVertex(1)->SetX(30);
    EXPECT_EQ(Width(fresh.GetState(0)->GetShape()), 10);
    EXPECT_EQ(Width(fresh.GetState(1)->GetShape()), 15);
    EXPECT_NE(fresh.GetState(1)->GetShape(), fresh.GetCurrentShape());
}

TEST(GlyphHolder, NewStateGoesAfterTheCurrentOneAndPreviousIsNoneAtTheFirst)
{
    Drawing drawing;
    CGlyphHolder holder;
    EXPECT_EQ(holder.GetPreviousState(), nullptr);
    holder.SetShape(drawing.Make(10));
    holder.AddState("B");
    holder.AddState("C");
    holder.DeleteOtherStates();   // only C is left, current and first
    EXPECT_EQ(holder.GetPreviousState(), nullptr);
    holder.AddState("D");
    holder.AddState("E");
    EXPECT_EQ(StateNames(holder), (std::vector<std::string>{"C", "D", "E"}));
    EXPECT_EQ(holder.GetPreviousState()->GetName(), "D");
}

TEST(GlyphHolder, CloneCopiesTheDrawingOntoANewNamedDefinition)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    auto* pDefinition = new NSidedShape("Drawn", 1);
    doc.AddSpriteParent(pDefinition);
    auto* pShape = new NSidedByFrame(pDefinition, RGB(1, 2, 3), 1, RGB(0, 0, 0), 1);
    pShape->AddLineVertex(0, 0, 0);
    pShape->AddLineVertex(10, 0, 0);
    pShape->AddLineVertex(10, 10, 0);
    CGlyphHolder holder;
    holder.SetShape(pShape);
    holder.AddState("moved");

    std::unique_ptr<CGlyphHolder> pCopy(holder.Clone(&doc));
    ASSERT_NE(pCopy->GetCurrentShape(), nullptr);
    EXPECT_EQ(StateNames(*pCopy), std::vector<std::string>{"Initial empty mod"});
    CShapeParent* pCopied = pCopy->GetCurrentShape()->GetParentShape();
    ASSERT_NE(pCopied, pDefinition);
    EXPECT_EQ(doc.GetSymbolGlyphParentIndex(pCopied), 1);
    CString name;
    pCopied->GetName(name);
    EXPECT_NE(name, "Drawn");
    // The copy's vertices belong to the copied definition.
    EXPECT_EQ(pCopied->GetVertexParentCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pCopied->FindVertexParent(pCopy->GetCurrentShape()->GetVertex(i)->GetVertexParent()), i);
    EXPECT_EQ(Width(pCopy->GetCurrentShape()), 10);
}

TEST(GlyphHolder, TraceNamesTheStatesThatUseAVertex)
{
    Drawing drawing;
    CGlyphHolder holder;
    holder.SetShape(drawing.Make(10));
    holder.AddState("B");
    CVertexParent* pShared = holder.GetCurrentShape()->GetVertex(0)->GetVertexParent();
    std::ostringstream trace;
    holder.TraceVertexUse(pShared, trace);
    EXPECT_EQ(trace.str(), "      ModGlyph 0 -- 1\n      ModGlyph 1 -- 1\n");
    std::ostringstream none;
    holder.TraceVertexUse(nullptr, none);
    EXPECT_EQ(none.str(), "");
}

TEST(GlyphHolder, RecordKeepsOnlyTheCurrentDrawing)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    auto* pDefinition = new NSidedShape("Drawn", 1);
    doc.AddShapeParent(pDefinition);
    CGlyphHolder holder;
    auto* pShape = new NSidedByFrame(pDefinition, RGB(1, 2, 3), 1, RGB(0, 0, 0), 1);
    pShape->AddLineVertex(0, 0, 0);
    holder.SetShape(pShape);
    holder.AddState("B");
    holder.AddState("C");

    std::ostringstream written;
    ZivOutStream out(written, doc);
    ASSERT_TRUE(holder.Save(out, &doc, 1));
    std::ostringstream expected;
    ZivOutStream shapeOut(expected, doc);
    expected << "$gh$\r\n";
    ASSERT_TRUE(holder.GetCurrentShape()->Write(shapeOut, &doc, 1));
    EXPECT_EQ(written.str(), expected.str());

    // Load reads nothing and leaves the fresh holder as it was made.
    std::istringstream input("next\r\n");
    ZivInStream in(input, doc);
    char line[kZivShortLineLimit];
    CGlyphHolder read;
    EXPECT_TRUE(read.Load(in, &doc, line));
    EXPECT_EQ(doc.m_LoadingClass, "CGlyphHolder");
    EXPECT_EQ(StateNames(read), std::vector<std::string>{"Initial empty mod"});
    EXPECT_EQ(in.ReadText(line), "next");
}

} // namespace
