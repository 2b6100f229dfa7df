// The key frame's edits of its shapes: transforms made from the previous
// version (repeated calls of a drag never add up), edits that reach only the
// selected, editable shapes, and edits that reach a symbol's drawing once.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Skeleton.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "text/GlyphHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using qxtest::Messages;

namespace {

// The definition of one instance of a symbol made of a drawn shape: every
// instance has its own, and all of them keep the shared drawing in one glyph
// holder.
class SymbolParent : public NSidedShape
{
public:
    explicit SymbolParent(CGlyphHolder* pHolder) : NSidedShape("Sym", 1), m_pHolder(pHolder) {}
    CGlyphHolder* GetGlyphHolder() const override { return m_pHolder; }
    CGlyphHolder* m_pHolder;   // not owned
};

// An instance of such a symbol.
class SymbolInstance : public NSidedByFrame
{
public:
    explicit SymbolInstance(CShapeParent* pParent) : NSidedByFrame(pParent, RGB(0, 0, 0), 1, RGB(0, 0, 0), 1) {}
    BOOL IsSymbol() const override { return 1; }
    BOOL IsNonText() const override { return 1; }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new SymbolInstance(nullptr);
        CopyTo(pCopy);
        return pCopy;
    }
};

// What an edit can change on a shape, compared as a whole.
struct ShapeState
{
    float x, y, v0x, v0y, v2x, v2y;
    COLORREF body, border;
    int bodyTransparency, thickness, fill, gradient, shadow;
    bool operator==(const ShapeState&) const = default;
};

ShapeState StateOf(const ShapeByFrame* s)
{
    return {s->GetX(), s->GetY(), s->GetVertex(0)->GetX(), s->GetVertex(0)->GetY(), s->GetVertex(2)->GetX(),
            s->GetVertex(2)->GetY(), s->GetBodyColor(), s->GetBorderColor(), s->GetBodyTransparency(),
            s->GetBorderThickness(), s->IsFilled(), s->GetGradient() != nullptr,
            s->GetParentShape()->HasShadow()};
}

class KeyFrameOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        QxEditStyle() = QxEditStyleState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        frame = doc->GetMainMovie()->GetKeyFrame(0);
    }
    void TearDown() override
    {
        // The frames go first: their shapes hold references on the definitions.
        doc->GetMainMovie()->DeleteContents();
        holder.reset();
        definitions.clear();
        master.reset();
        QxSetDocument(nullptr);
        QxEditStyle() = QxEditStyleState();
    }
    // A 100 x 50 rectangle at (x, y), filled, border 1.
    static void AddRectangle(ShapeByFrame* pShape)
    {
        pShape->AddLineVertex(0, 0, 0);
        pShape->AddLineVertex(100, 0, 0);
        pShape->AddLineVertex(100, 50, 0);
        pShape->AddLineVertex(0, 50, 0);
    }
    NSidedByFrame* Rectangle(float x, float y, BOOL bSelected = TRUE)
    {
        definitions.push_back(std::make_unique<NSidedShape>("S", 1));
        auto* pShape = new NSidedByFrame(definitions.back().get(), RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        AddRectangle(pShape);
        if (bSelected)
            pShape->Select();
        frame->AddShape(pShape);
        return pShape;
    }
    // The shared drawing: a rectangle at (0, 0) with a black border.
    CGlyphHolder* NewSymbol()
    {
        master = std::make_unique<NSidedShape>("M", 1);
        auto* pMaster = new NSidedByFrame(master.get(), RGB(0, 0, 255), 1, RGB(0, 0, 0), 1);
        AddRectangle(pMaster);
        holder = std::make_unique<CGlyphHolder>();
        holder->SetShape(pMaster);
        return holder.get();
    }
    SymbolInstance* Instance(CGlyphHolder* pHolder)
    {
        definitions.push_back(std::make_unique<SymbolParent>(pHolder));
        auto* pShape = new SymbolInstance(definitions.back().get());
        AddRectangle(pShape);
        pShape->Select();
        frame->AddShape(pShape);
        return pShape;
    }

    std::unique_ptr<CZivDoc> doc;
    CKeyFrame* frame = nullptr;
    std::vector<std::unique_ptr<CShapeParent>> definitions;
    std::unique_ptr<NSidedShape> master;     // the definition of the shared drawing
    std::unique_ptr<CGlyphHolder> holder;
};

struct FrameEdit
{
    const char* name;
    std::function<void(CKeyFrame*)> apply;
};

const FrameEdit kTransforms[] = {
    {"move", [](CKeyFrame* f) { f->MoveSelection(7, -3); }},
    {"move by pixels", [](CKeyFrame* f) { f->MoveSelectionByPixels(8, 4, 2.0f); }},
    {"rotate", [](CKeyFrame* f) { f->RotateSelection(10, 110, 20, 70, 1.0, 0.0, 0.5f, 0.5f); }},
    {"scale", [](CKeyFrame* f) { f->ScaleSelection(10, 110, 20, 70, 0, 0.5f, 0, 0.25f); }},
    {"slant", [](CKeyFrame* f) { f->SlantSelection(10, 110, 20, 70, 0, 0.5f, 0, 0.25f); }},
    {"squish", [](CKeyFrame* f) { f->SquishSelection(10, 110, 20, 70, 0.1f, 0, 0.2f, 0); }},
    {"perspective", [](CKeyFrame* f) { f->PerspectiveSelection(10, 110, 20, 70, 0, 0, 0.1f, 0.3f, 0.5f, 0.5f); }},
};

TEST_F(KeyFrameOpsTest, TransformsOfADragNeverAccumulate)
{
    for (const FrameEdit& edit : kTransforms) {
        SCOPED_TRACE(edit.name);
        frame->ClearShapes();
        Rectangle(10, 20);
        const ShapeState before = StateOf(frame->GetShape(0));
        frame->NewModFrame(0, "Drag", 0);
        edit.apply(frame);
        const ShapeState once = StateOf(frame->GetShape(0));
        EXPECT_FALSE(once == before);
        edit.apply(frame);
        edit.apply(frame);
        EXPECT_TRUE(StateOf(frame->GetShape(0)) == once);
        // The previous version keeps the state the drag started from.
        EXPECT_TRUE(StateOf(frame->GetPreviousMod()->GetShape(0)) == before);
    }
}

TEST_F(KeyFrameOpsTest, AMovedShapeCarriesItsBonesOnce)
{
    qxtest::TestParent boneParent;
    NSidedByFrame* pShape = Rectangle(10, 20);
    pShape->AddSkeleton();
    auto* pBone = new qxtest::TestShape(&boneParent);
    pBone->SetXTranslate(30);
    pShape->GetSkeleton()->AddBone(pBone);
    frame->NewModFrame(0, "Move", 0);
    frame->MoveSelection(5, 0);
    frame->MoveSelection(5, 0);
    ShapeByFrame* pNow = frame->GetShape(0);
    EXPECT_FLOAT_EQ(pNow->GetX(), 15.0f);
    ASSERT_NE(pNow->GetSkeleton(), nullptr);
    EXPECT_FLOAT_EQ(pNow->GetSkeleton()->GetBone(0)->GetX(), 35.0f);
    // The previous version's bone stays where the drag began.
    EXPECT_FLOAT_EQ(frame->GetPreviousMod()->GetShape(0)->GetSkeleton()->GetBone(0)->GetX(), 30.0f);
    doc->GetMainMovie()->DeleteContents();
}

TEST_F(KeyFrameOpsTest, SelectedPointsMoveFromTheirPreviousPlace)
{
    NSidedByFrame* pShape = Rectangle(10, 20, FALSE);
    pShape->GetVertex(2)->SetFlagged();
    frame->NewModFrame(0, "Move points", 0);
    frame->MoveSelectedPoints(5, 5);
    frame->MoveSelectedPoints(5, 5);
    ShapeByFrame* pNow = frame->GetShape(0);
    EXPECT_FLOAT_EQ(pNow->GetVertex(2)->GetX(), 105.0f);
    EXPECT_FLOAT_EQ(pNow->GetVertex(2)->GetY(), 55.0f);
    EXPECT_FLOAT_EQ(pNow->GetVertex(1)->GetX(), 100.0f);
}

const FrameEdit kSelectionEdits[] = {
    {"border colour", [](CKeyFrame* f) { f->SetSelectionBorderColor(); }},
    {"border thickness", [](CKeyFrame* f) { f->SetSelectionBorderThickness(); }},
    {"fill off", [](CKeyFrame* f) { f->SetSelectionFillTransparent(); }},
    {"body colour", [](CKeyFrame* f) { f->SetSelectionBodyColor(); }},
    {"drop shadow", [](CKeyFrame* f) { f->SetSelectionDropShadow(1, 3, 3, RGB(9, 9, 9), 10); }},
    {"gradient",
     [](CKeyFrame* f) {
         CGradient gradient;
         f->SetSelectionGradientFill(&gradient);
     }},
    {"move", [](CKeyFrame* f) { f->MoveSelection(7, 7); }},
    {"scale", [](CKeyFrame* f) { f->ScaleSelection(10, 110, 20, 70, 0, 0.5f, 0, 0.5f); }},
    {"slant", [](CKeyFrame* f) { f->SlantSelection(10, 110, 20, 70, 0, 0.5f, 0, 0.5f); }},
    {"rotate", [](CKeyFrame* f) { f->RotateSelection(10, 110, 20, 70, 1.0, 0.0, 0.5f, 0.5f); }},
};

TEST_F(KeyFrameOpsTest, EditsReachOnlySelectedEditableShapes)
{
    QxEditStyleState& style = QxEditStyle();
    style.crBorder = RGB(1, 2, 3);
    style.nBorderThickness = 6;
    style.crBody = RGB(4, 5, 6);
    style.nBodyTransparency = 30;
    for (const FrameEdit& edit : kSelectionEdits) {
        SCOPED_TRACE(edit.name);
        frame->ClearShapes();
        Rectangle(10, 20);                                   // selected, editable
        Rectangle(200, 20, FALSE);                           // not selected
        Rectangle(400, 20)->GetParentShape()->m_bLocked = 1;  // selected, locked
        Rectangle(600, 20)->GetParentShape()->m_bVisible = 0; // selected, hidden
        std::vector<ShapeState> before;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            before.push_back(StateOf(frame->GetShape(i)));
        frame->NewModFrame(0, "Edit", 0);
        edit.apply(frame);
        EXPECT_FALSE(StateOf(frame->GetShape(0)) == before[0]);
        for (int i = 1; i < frame->GetShapeCount(); ++i)
            EXPECT_TRUE(StateOf(frame->GetShape(i)) == before[static_cast<size_t>(i)]) << "shape " << i;
    }
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(KeyFrameOpsTest, FillOffWithoutBorderIsRefused)
{
    NSidedByFrame* pShape = Rectangle(10, 20);
    pShape->SetBorderThickness(0);
    frame->SetSelectionFillTransparent();
    EXPECT_TRUE(pShape->IsFilled());
    EXPECT_EQ(Messages().Last(), "No fill with no border is not allowed.");
}

TEST_F(KeyFrameOpsTest, ASymbolsDrawingChangesOncePerEdit)
{
    CGlyphHolder* pSymbol = NewSymbol();
    Instance(pSymbol);
    Instance(pSymbol);
    Instance(pSymbol);
    QxEditStyle().crBorder = RGB(7, 8, 9);

    // A new version makes one new state of the drawing, however many
    // instances the frame shows.
    frame->NewModFrame(0, "Border colour", 0);
    frame->ApplyToShapesIfAny("Border colour");
    EXPECT_EQ(pSymbol->GetStateCount(), 2);

    frame->SetSelectionBorderColor();
    EXPECT_EQ(pSymbol->GetCurrentShape()->GetBorderColor(), RGB(7, 8, 9));
    // The earlier state keeps the drawing as it was.
    EXPECT_EQ(pSymbol->GetState(0)->GetShape()->GetBorderColor(), RGB(0, 0, 0));
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_TRUE(Messages().Last().Find("This will change all instances of this symbol.") == 0);
}

TEST_F(KeyFrameOpsTest, ASymbolsDrawingTransformsOnceFromItsEarlierState)
{
    CGlyphHolder* pSymbol = NewSymbol();
    Instance(pSymbol);
    Instance(pSymbol);
    frame->NewModFrame(0, "Slant", 0);
    frame->ApplyToShapesIfAny("Slant");
    for (int i = 0; i < 3; ++i)
        frame->SlantSelection(0, 100, 0, 50, 0, 0.5f, 0, 0);
    // Each call slants the earlier state once: the drawing's bottom right
    // corner moves by half the slant of its height, never more.
    ShapeByFrame* pDrawing = pSymbol->GetCurrentShape();
    EXPECT_FLOAT_EQ(pDrawing->GetVertex(2)->GetY(), 50.0f + 0.5f * 100.0f);
    EXPECT_EQ(Messages().Count(), 1u);
}

TEST_F(KeyFrameOpsTest, DecliningTheSymbolChangeStopsTheCommand)
{
    CGlyphHolder* pSymbol = NewSymbol();
    Instance(pSymbol);
    Instance(pSymbol);
    QxEditStyle().crBorder = RGB(7, 8, 9);
    Messages().QueueAnswer(IDNO);
    frame->SetSelectionBorderColor();
    EXPECT_EQ(pSymbol->GetCurrentShape()->GetBorderColor(), RGB(0, 0, 0));
    EXPECT_EQ(Messages().Count(), 1u);
}

TEST_F(KeyFrameOpsTest, PointsThatMustStayAreReportedOnceAcrossFrames)
{
    // A closed triangle keeps its three vertices.
    NSidedByFrame* pShape = Rectangle(0, 0);
    pShape->RemoveVertex(3);
    pShape->GetVertex(1)->SetFlagged();
    BOOL bWarned = 0;
    frame->DeleteSelectedPoints(&bWarned);
    frame->DeleteSelectedPoints(&bWarned);
    EXPECT_EQ(frame->GetShape(0)->GetVertexCount(), 3);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "One or more points could not be deleted.");

    // A four-vertex outline gives up its flagged vertex.
    NSidedByFrame* pSquare = Rectangle(200, 0);
    pSquare->GetVertex(3)->SetFlagged();
    frame->DeleteSelectedPoints(&bWarned);
    EXPECT_EQ(pSquare->GetVertexCount(), 3);
}

TEST_F(KeyFrameOpsTest, SelectionQueriesCombineTheShapesAnswers)
{
    NSidedByFrame* pA = Rectangle(10, 20);
    EXPECT_TRUE(frame->HasSingleSelection());
    EXPECT_TRUE(frame->StoreSelectedPositions());
    EXPECT_FLOAT_EQ(pA->m_fDragStartX, 10.0f);
    Rectangle(200, 20);
    Rectangle(300, 20);
    EXPECT_FALSE(frame->HasSingleSelection());
    EXPECT_TRUE(frame->UsesParent(pA->GetParentShape()));
    EXPECT_FALSE(frame->IsParentUnique(pA->GetParentShape()));

    // Point editing: one selected point is reported, a second ends the query.
    QxMainWindow().bPointEditMode = 1;
    pA->GetVertex(1)->SetFlagged();
    float x = 0, y = 0;
    EXPECT_TRUE(frame->GetSelectedPoint(x, y));
    EXPECT_FLOAT_EQ(x, 110.0f);
    EXPECT_EQ(frame->GetSingleSelectedVertexParent(), pA->GetVertex(1)->GetVertexParent());
    pA->GetVertex(2)->SetFlagged();
    EXPECT_FALSE(frame->GetSelectedPoint(x, y));
    EXPECT_EQ(frame->GetSingleSelectedVertexParent(), nullptr);
}

TEST_F(KeyFrameOpsTest, TweenLinksFindTheShapeOfTheNextKeyFrame)
{
    NSidedByFrame* pA = Rectangle(10, 20);
    CZivMovie* pMovie = doc->GetMainMovie();
    CKeyFrame* pNext = frame->Duplicate(FALSE);
    pMovie->AddKeyFrame(pNext);
    frame->PrepareTweenLinks(doc.get(), 0, FALSE);
    EXPECT_EQ(pA->GetTweenLink(), pNext->GetShape(0));
    frame->PrepareTweenLinks(doc.get(), 0, TRUE);
    EXPECT_EQ(pA->GetTweenLink(), pNext->GetShape(0));
    pNext->PrepareTweenLinks(doc.get(), 0, FALSE);
    EXPECT_EQ(pNext->GetShape(0)->GetTweenLink(), nullptr);
}

TEST_F(KeyFrameOpsTest, VerticesFollowTheDefinitionInEveryVersion)
{
    NSidedByFrame* pA = Rectangle(0, 0);
    frame->NewModFrame(0, "Edit", 0);
    CShapeParent* pDefinition = pA->GetParentShape();
    // The definition gains a vertex identity between its first two.
    auto* pAdded = new CLineVertexParent;
    pDefinition->InsertVertexParent(pAdded, 1);
    frame->SyncVerticesInAllVersions(pDefinition, 0);
    ASSERT_EQ(frame->GetModCount(), 2);
    for (int m = 0; m < frame->GetModCount(); ++m) {
        ShapeByFrame* pShape = frame->GetMod(m)->GetShape(0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetVertexCount(), 5);
        EXPECT_EQ(pShape->GetVertex(1)->GetVertexParent(), pAdded);
        EXPECT_FLOAT_EQ(pShape->GetVertex(1)->GetX(), 50.0f);
    }
}

} // namespace
