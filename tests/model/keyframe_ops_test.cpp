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
#include "swf/ExportSwf.h"
#include "text/fonts/GlyphHolder.h"
#include "view/ShapeFootPrint.h"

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

// An instance with its own 2 x 2 matrix (x scale, y scale, two rotate-skews).
class MatrixInstance : public SymbolInstance
{
public:
    MatrixInstance(CShapeParent* pParent, float a, float b, float c, float d)
        : SymbolInstance(pParent), m_a(a), m_b(b), m_c(c), m_d(d)
    {
    }
    float GetMatrixA() const override { return m_a; }
    float GetMatrixB() const override { return m_b; }
    float GetMatrixC() const override { return m_c; }
    float GetMatrixD() const override { return m_d; }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new MatrixInstance(nullptr, m_a, m_b, m_c, m_d);
        CopyTo(pCopy);
        return pCopy;
    }
    float m_a, m_b, m_c, m_d;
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
public:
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
        QxMainWindow() = QxMainWindowState();
    }
    // Deletes the shapes of the frame's current version.
    void EmptyFrame()
    {
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            delete frame->GetShape(i);
        frame->ClearShapes();
    }
    // A new document in place of the current one, its first key frame current.
    void FreshDocument()
    {
        doc->GetMainMovie()->DeleteContents();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        frame = doc->GetMainMovie()->GetKeyFrame(0);
        QxMainWindow().nCurrentKeyFrame = 0;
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
        // The old drawing goes before the definition it refers to.
        holder.reset();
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
    MatrixInstance* InstanceWithMatrix(CGlyphHolder* pHolder, float a, float b, float c, float d)
    {
        definitions.push_back(std::make_unique<SymbolParent>(pHolder));
        auto* pShape = new MatrixInstance(definitions.back().get(), a, b, c, d);
        AddRectangle(pShape);
        pShape->Select();
        frame->AddShape(pShape);
        return pShape;
    }
    // Three key frames that show the same shapes: the first one and two
    // copies of it; the middle one becomes the current key frame.
    CKeyFrame* ThreeFramesCurrentInTheMiddle()
    {
        CZivMovie* pMovie = doc->GetMainMovie();
        pMovie->AddKeyFrame(frame->Duplicate(FALSE));
        pMovie->AddKeyFrame(frame->Duplicate(FALSE));
        QxMainWindow().nCurrentKeyFrame = 1;
        return pMovie->GetKeyFrame(1);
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
        EmptyFrame();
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
        EmptyFrame();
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
    EXPECT_FLOAT_EQ(pA->GetEditMemory().fDragStartX, 10.0f);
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

// The selection scopes of the main window: which of three key frames (the
// current one in the middle) end up selected.
struct ScopeCase
{
    int scope;
    bool selected[3];
};

const ScopeCase kScopes[] = {
    {0, {false, true, false}},   // this frame
    {1, {true, true, true}},     // all frames
    {2, {true, true, false}},    // this frame to the first
    {3, {false, true, true}},    // this frame to the last
};

TEST_F(KeyFrameOpsTest, ShapeSelectionReachesTheFramesOfTheScope)
{
    for (const ScopeCase& c : kScopes) {
        SCOPED_TRACE(c.scope);
        FreshDocument();
        Rectangle(10, 20, FALSE);
        Rectangle(200, 20, FALSE)->GetParentShape()->m_bLocked = 1;
        CKeyFrame* pCurrent = ThreeFramesCurrentInTheMiddle();
        QxMainWindow().nSelectionScope = c.scope;
        pCurrent->GetShape(0)->Select();
        pCurrent->GetShape(1)->Select();
        pCurrent->PropagateShapeSelection();
        for (int k = 0; k < 3; ++k) {
            CKeyFrame* pFrame = doc->GetMainMovie()->GetKeyFrame(k);
            EXPECT_EQ(pFrame->GetShape(0)->IsSelected() != 0, c.selected[k]) << "frame " << k;
            // A locked shape's selection stays in its own frame.
            EXPECT_EQ(pFrame->GetShape(1)->IsSelected() != 0, k == 1) << "locked, frame " << k;
        }
    }
}

TEST_F(KeyFrameOpsTest, PointSelectionReachesTheFramesOfTheScope)
{
    for (const ScopeCase& c : kScopes) {
        SCOPED_TRACE(c.scope);
        FreshDocument();
        NSidedByFrame* pShape = Rectangle(10, 20, FALSE);
        pShape->AddCurveVertex(50, 80, 20, 90, 0);
        CKeyFrame* pCurrent = ThreeFramesCurrentInTheMiddle();
        QxMainWindow().nSelectionScope = c.scope;
        pCurrent->GetShape(0)->GetVertex(2)->SetFlagged();
        pCurrent->GetShape(0)->GetVertex(4)->FlagControl();
        pCurrent->PropagateVertexSelection();
        for (int k = 0; k < 3; ++k) {
            ShapeByFrame* pInFrame = doc->GetMainMovie()->GetKeyFrame(k)->GetShape(0);
            EXPECT_EQ(pInFrame->GetVertex(2)->IsFlagged() != 0, c.selected[k]) << "frame " << k;
            EXPECT_EQ(pInFrame->GetVertex(4)->IsControlFlagged() != 0, c.selected[k]) << "frame " << k;
            // Neither reaches a point that was not flagged.
            EXPECT_FALSE(pInFrame->GetVertex(1)->IsFlagged());
            EXPECT_FALSE(pInFrame->GetVertex(4)->IsFlagged());
        }
    }
}

TEST_F(KeyFrameOpsTest, SelectionRecordsComeOnlyFromEditableShapes)
{
    NSidedByFrame* pLocked = Rectangle(10, 20);
    pLocked->GetParentShape()->m_bLocked = 1;
    pLocked->GetVertex(1)->SetFlagged();
    NSidedByFrame* pUnselected = Rectangle(200, 20, FALSE);
    NSidedByFrame* pSelected = Rectangle(400, 20);
    QxMainWindow().nSelectionScope = 1;
    for (int i = 0; i < frame->GetShapeCount(); ++i) {
        frame->GetShape(i)->PushSelectFlaggedVertices();
        frame->GetShape(i)->PushSelectEdit(doc.get());
    }
    // Recorded in all frames: through the identities and the definitions.
    EXPECT_FALSE(pLocked->GetVertex(1)->GetVertexParent()->IsFlagged());
    EXPECT_FALSE(pLocked->GetParentShape()->m_bSelectedAll);
    EXPECT_FALSE(pUnselected->GetParentShape()->m_bSelectedAll);
    EXPECT_TRUE(pSelected->GetParentShape()->m_bSelectedAll);
}

TEST_F(KeyFrameOpsTest, SelectionCarriedByIdentityIsAppliedOrReset)
{
    NSidedByFrame* pShape = Rectangle(10, 20, FALSE);
    pShape->AddCurveVertex(50, 80, 20, 90, 0);
    CKeyFrame* pCurrent = ThreeFramesCurrentInTheMiddle();
    ShapeByFrame* pHere = pCurrent->GetShape(0);
    pHere->GetVertex(2)->SetFlaggedInAllFrames();
    pHere->GetVertex(4)->SetControlFlaggedInAllFrames();
    pHere->GetVertex(3)->SetFlagged();

    // Applying makes the selection this frame's own: it stays here when the
    // identities let go, and leaves the other frames.
    pCurrent->ApplyFlaggedVertices();
    pHere->GetVertex(2)->GetVertexParent()->ClearFlagged();
    pHere->GetVertex(4)->GetVertexParent()->m_bControlFlagged = 0;
    EXPECT_TRUE(pHere->GetVertex(2)->IsFlagged());
    EXPECT_TRUE(pHere->GetVertex(4)->IsControlFlagged());
    ShapeByFrame* pFirst = doc->GetMainMovie()->GetKeyFrame(0)->GetShape(0);
    EXPECT_FALSE(pFirst->GetVertex(2)->IsFlagged());
    EXPECT_FALSE(pFirst->GetVertex(4)->IsControlFlagged());

    // Resetting clears the points whose identity is flagged, in every frame,
    // and leaves the points selected in this frame alone.
    pHere->GetVertex(2)->SetFlaggedInAllFrames();
    pHere->GetVertex(4)->SetControlFlaggedInAllFrames();
    pCurrent->ResetFlaggedVertices();
    EXPECT_FALSE(pHere->GetVertex(2)->IsFlagged());
    EXPECT_FALSE(pHere->GetVertex(4)->IsControlFlagged());
    EXPECT_FALSE(pFirst->GetVertex(2)->IsFlagged());
    EXPECT_TRUE(pHere->GetVertex(3)->IsFlagged());
}

TEST_F(KeyFrameOpsTest, ShapesOfSelectedDefinitionsAreSelectedInTheFrame)
{
    NSidedByFrame* pAll = Rectangle(10, 20, FALSE);
    NSidedByFrame* pMarked = Rectangle(200, 20, FALSE);
    pAll->GetParentShape()->m_bSelectedAll = 1;
    pMarked->GetParentShape()->m_bEditMark = 1;
    frame->SelectShapesOfSelectedParents();
    pAll->GetParentShape()->m_bSelectedAll = 0;
    EXPECT_TRUE(pAll->IsSelected());
    EXPECT_FALSE(pMarked->IsSelected());
    frame->SelectShapesOfMarkedParents();
    EXPECT_TRUE(pMarked->IsSelected());
}

struct SymbolReportCase
{
    const char* name;
    std::function<void(KeyFrameOpsTest*, CGlyphHolder*)> build;
    BOOL hasSymbol;
    float matrix[4];
};

TEST_F(KeyFrameOpsTest, TheSingleSelectedSymbolsTransformIsReported)
{
    // Each case builds its frame; the report starts from stale values.
    const SymbolReportCase cases[] = {
        {"nothing selected", [](KeyFrameOpsTest* t, CGlyphHolder*) { t->Rectangle(0, 0); }, 0, {0, 0, 0, 0}},
        {"instance without a matrix", [](KeyFrameOpsTest* t, CGlyphHolder* h) { t->Instance(h); }, 1, {1, 1, 0, 0}},
        {"instance with a matrix",
         [](KeyFrameOpsTest* t, CGlyphHolder* h) {
             t->Rectangle(0, 0);
             t->InstanceWithMatrix(h, 2, 3, 0.5f, 0.25f);
         },
         1,
         {2, 3, 0.5f, 0.25f}},
        {"two instances",
         [](KeyFrameOpsTest* t, CGlyphHolder* h) {
             t->Instance(h);
             t->InstanceWithMatrix(h, 2, 3, 0.5f, 0.25f);
         },
         0,
         {0, 0, 0, 0}},
        {"instance not selected",
         [](KeyFrameOpsTest* t, CGlyphHolder* h) { t->InstanceWithMatrix(h, 2, 3, 0, 0)->Deselect(); },
         0,
         {0, 0, 0, 0}},
        {"instance locked",
         [](KeyFrameOpsTest* t, CGlyphHolder* h) {
             t->InstanceWithMatrix(h, 2, 3, 0, 0)->GetParentShape()->m_bLocked = 1;
         },
         0,
         {0, 0, 0, 0}},
    };
    CGlyphHolder* pSymbol = NewSymbol();
    for (const SymbolReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFrame();
        c.build(this, pSymbol);
        QxMainWindowState window;
        window.bHasSelectedSymbol = !c.hasSymbol;
        for (float& v : window.fSymbolMatrix)
            v = 9.0f;
        frame->ReportSelectedSymbolTransform(window);
        EXPECT_EQ(window.bHasSelectedSymbol, c.hasSymbol);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(window.fSymbolMatrix[i], c.matrix[i]) << i;
    }
    // Carrying the selection over the frames reports to the main window.
    EmptyFrame();
    InstanceWithMatrix(pSymbol, 2, 3, 0.5f, 0.25f);
    frame->PropagateShapeSelection();
    EXPECT_TRUE(QxMainWindow().bHasSelectedSymbol);
    EXPECT_FLOAT_EQ(QxMainWindow().fSymbolMatrix[1], 3.0f);
}

TEST_F(KeyFrameOpsTest, SymbolUpkeepReachesOnlyTheSharedDrawing)
{
    CGlyphHolder* pSymbol = NewSymbol();
    ShapeByFrame* pDrawing = pSymbol->GetCurrentShape();
    Instance(pSymbol);
    NSidedByFrame* pPlain = Rectangle(200, 0);
    pDrawing->Select();
    pDrawing->GetVertex(1)->SetFlagged();
    pPlain->GetVertex(1)->SetFlagged();

    frame->UnselectSymbolShapes();
    EXPECT_FALSE(pDrawing->IsSelected());
    EXPECT_TRUE(pPlain->IsSelected());
    EXPECT_TRUE(frame->GetShape(0)->IsSelected());

    frame->UnselectSymbolPoints();
    EXPECT_FALSE(pDrawing->GetVertex(1)->IsFlagged());
    EXPECT_TRUE(pPlain->GetVertex(1)->IsFlagged());
}

TEST_F(KeyFrameOpsTest, EditedDrawingKeepsItsFlagsOnceMovedInTheStep)
{
    CGlyphHolder* pSymbol = NewSymbol();
    SymbolInstance* pFirst = Instance(pSymbol);
    SymbolInstance* pSecond = Instance(pSymbol);
    ShapeByFrame* pDrawing = pSymbol->GetCurrentShape();
    pDrawing->GetVertex(2)->SetFlagged();
    // One instance moved the drawing in this step: its flags stay.
    pSymbol->m_bPointsFlag = 1;
    pFirst->ClearVertexFlagsOfEditedShape();
    EXPECT_TRUE(pDrawing->GetVertex(2)->IsFlagged());
    // The next step starts with the flag clear.
    pSymbol->m_bPointsFlag = 0;
    pSecond->ClearVertexFlagsOfEditedShape();
    EXPECT_FALSE(pDrawing->GetVertex(2)->IsFlagged());
    // The instances' own vertices are not the points they show.
    pFirst->GetVertex(0)->SetFlagged();
    pFirst->ClearVertexFlagsOfEditedShape();
    EXPECT_TRUE(pFirst->GetVertex(0)->IsFlagged());
}

struct SymbolPointMove
{
    float a, b, c, d;       // the instance's matrix
    float dx, dy;           // the move on the canvas
    float x, y;             // where the drawing's vertex 2 (100, 50) lands
};

TEST_F(KeyFrameOpsTest, PointMovesReachTheSharedDrawingOnce)
{
    const SymbolPointMove cases[] = {
        {1, 1, 0, 0, 10, 4, 110, 54},
        {2, 2, 0, 0, 10, 4, 105, 52},      // a doubled instance moves the drawing half as far
        {1, 1, 0, 1, 10, 4, 106, 54},      // the second skew carries v into x
    };
    for (const SymbolPointMove& c : cases) {
        SCOPED_TRACE(c.a + c.d);
        EmptyFrame();
        Messages().Clear();
        QxEditStyle().BeginCommand();
        CGlyphHolder* pSymbol = NewSymbol();
        InstanceWithMatrix(pSymbol, c.a, c.b, c.c, c.d);
        InstanceWithMatrix(pSymbol, c.a, c.b, c.c, c.d);
        pSymbol->GetCurrentShape()->GetVertex(2)->SetFlagged();
        frame->NewModFrame(0, "Move points", 0);
        frame->ApplyToShapesIfAny("Move points");
        frame->MoveSelectedPoints(c.dx, c.dy);
        frame->MoveSelectedPoints(c.dx, c.dy);
        ShapeByFrame* pDrawing = pSymbol->GetCurrentShape();
        EXPECT_FLOAT_EQ(pDrawing->GetVertex(2)->GetX(), c.x);
        EXPECT_FLOAT_EQ(pDrawing->GetVertex(2)->GetY(), c.y);
        EXPECT_FLOAT_EQ(pDrawing->GetVertex(1)->GetX(), 100.0f);
        // The earlier state keeps the drawing as it was.
        EXPECT_FLOAT_EQ(pSymbol->GetState(0)->GetShape()->GetVertex(2)->GetX(), 100.0f);
        EXPECT_EQ(Messages().Count(), 1u);
        // The instances' own vertices stay.
        EXPECT_FLOAT_EQ(frame->GetShape(0)->GetVertex(2)->GetX(), 100.0f);
    }
}

TEST_F(KeyFrameOpsTest, DecliningLeavesTheSharedDrawingsPoints)
{
    CGlyphHolder* pSymbol = NewSymbol();
    Instance(pSymbol);
    pSymbol->GetCurrentShape()->GetVertex(2)->SetFlagged();
    frame->NewModFrame(0, "Move points", 0);
    frame->ApplyToShapesIfAny("Move points");
    Messages().QueueAnswer(IDNO);
    frame->MoveSelectedPoints(10, 10);
    EXPECT_FLOAT_EQ(pSymbol->GetCurrentShape()->GetVertex(2)->GetX(), 100.0f);
    // Without a flagged point of the drawing nothing is asked.
    Messages().Clear();
    QxEditStyle().BeginCommand();
    pSymbol->GetCurrentShape()->GetVertex(2)->ClearFlagged();
    frame->MoveSelectedPoints(10, 10);
    EXPECT_EQ(Messages().Count(), 0u);
}

// Reads back the button records written into the writer's buffer.
class BitReader
{
public:
    BitReader(const BYTE* p, size_t size) : m_p(p), m_size(size) {}
    unsigned Bits(int n)
    {
        unsigned v = 0;
        for (int i = 0; i < n; ++i) {
            const size_t byte = m_bit / 8;
            const unsigned bit = byte < m_size ? (m_p[byte] >> (7 - m_bit % 8)) & 1u : 0u;
            v = (v << 1) | bit;
            ++m_bit;
        }
        return v;
    }
    int Signed(int n)
    {
        if (n == 0)
            return 0;
        const unsigned v = Bits(n);
        return (v & (1u << (n - 1))) ? static_cast<int>(v) - (1 << n) : static_cast<int>(v);
    }
    void Align() { m_bit = (m_bit + 7) / 8 * 8; }
    int U8() { Align(); return static_cast<int>(Bits(8)); }
    int U16() { const int lo = U8(); return lo | (U8() << 8); }
    size_t Position() const { return m_bit / 8; }

private:
    const BYTE* m_p;
    size_t m_size;
    size_t m_bit = 0;
};

struct ButtonRecordRead
{
    int flags, character, depth;
    int sx = 65536, sy = 65536, r0 = 0, r1 = 0, tx = 0, ty = 0;
    bool hasColor = false;
    int add[4] = {0, 0, 0, 0};
};

ButtonRecordRead ReadButtonRecord(BitReader& r)
{
    ButtonRecordRead b{};
    b.flags = r.U8();
    b.character = r.U16();
    b.depth = r.U16();
    r.Align();
    if (r.Bits(1)) {
        const int n = static_cast<int>(r.Bits(5));
        b.sx = r.Signed(n);
        b.sy = r.Signed(n);
    }
    if (r.Bits(1)) {
        const int n = static_cast<int>(r.Bits(5));
        b.r0 = r.Signed(n);
        b.r1 = r.Signed(n);
    }
    const int n = static_cast<int>(r.Bits(5));
    b.tx = r.Signed(n);
    b.ty = r.Signed(n);
    r.Align();
    const bool add = r.Bits(1) != 0;
    const bool mult = r.Bits(1) != 0;
    const int bits = static_cast<int>(r.Bits(4));
    b.hasColor = add || mult;
    if (mult)
        for (int i = 0; i < 4; ++i)
            r.Signed(bits);
    if (add)
        for (int& term : b.add)
            term = r.Signed(bits);
    r.Align();
    return b;
}

struct PlacementCase
{
    const char* name;
    bool symbol;
    bool shadow;
    COLORREF body;        // the instance's (the drawing is blue, transparency 0)
    int transparency;
    // Expected: the shadow record (when there is one), then the shape's.
    int shadowTx, shadowTy;
    int character;
    int tx, ty;
    int add[4];           // red, green, blue, alpha add terms; none when all 0
};

TEST_F(KeyFrameOpsTest, ButtonRecordsOfAShape)
{
    const PlacementCase cases[] = {
        {"plain shape", false, false, RGB(255, 0, 0), 0, 0, 0, 7, 0, 0, {0, 0, 0, 0}},
        {"plain shape with a shadow", false, true, RGB(255, 0, 0), 0, 0, 0, 7, 0, 0, {0, 0, 0, 0}},
        {"instance in the drawing's colours", true, false, RGB(0, 0, 255), 0, 0, 0, 11, 200, 400, {0, 0, 0, 0}},
        {"redder instance", true, false, RGB(20, 0, 255), 0, 0, 0, 11, 200, 400, {20, 0, 0, 0}},
        {"greener, less blue, fainter instance", true, false, RGB(0, 30, 205), 40, 0, 0, 11, 200, 400, {0, 30, -50, -40}},
        {"instance with a shadow", true, true, RGB(0, 0, 255), 0, 300, 460, 11, 200, 400, {0, 0, 0, 0}},
    };
    CGlyphHolder* pSymbol = NewSymbol();
    pSymbol->GetCurrentShape()->m_nCharId = 11;
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFrame();
        ShapeByFrame* pShape = c.symbol ? static_cast<ShapeByFrame*>(InstanceWithMatrix(pSymbol, 2, 3, 0.5f, -0.25f))
                                        : Rectangle(0, 0);
        pShape->SetXTranslate(10);
        pShape->SetYTranslate(20);
        pShape->SetBodyColor(c.body);
        pShape->SetBodyTransparency(c.transparency);
        pShape->m_nCharId = 7;
        CShapeParent* pDefinition = pShape->GetParentShape();
        pDefinition->m_nSwfDepth = 5;
        pDefinition->m_nShadowCharId = 9;
        pDefinition->SetShadow(c.shadow);
        pDefinition->SetShadowX(5);
        pDefinition->SetShadowY(3);

        CExportSwf0 writer;
        writer.SetProject(doc.get());
        ASSERT_TRUE(writer.Begin(8));
        const int start = writer.GetBufferPosition();
        pShape->WriteSwfPlacement(&writer, 1 | 8);
        const size_t size = static_cast<size_t>(writer.GetBufferPosition() - start);
        BitReader reader(writer.GetBuffer() + start, size);
        std::vector<ButtonRecordRead> records;
        while (reader.Position() < size)
            records.push_back(ReadButtonRecord(reader));
        writer.Close(TRUE);

        ASSERT_EQ(records.size(), c.shadow ? 2u : 1u);
        const ButtonRecordRead& own = records.back();
        EXPECT_EQ(own.flags, 9);
        EXPECT_EQ(own.character, c.character);
        EXPECT_EQ(own.depth, 5);
        EXPECT_EQ(own.tx, c.tx);
        EXPECT_EQ(own.ty, c.ty);
        const bool colour = c.add[0] || c.add[1] || c.add[2] || c.add[3];
        EXPECT_EQ(own.hasColor, colour);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(own.add[i], c.add[i]) << i;
        // Symbols carry their matrix, plain shapes the identity.
        EXPECT_EQ(own.sx, c.symbol ? 2 * 65536 : 65536);
        EXPECT_EQ(own.sy, c.symbol ? 3 * 65536 : 65536);
        EXPECT_EQ(own.r0, c.symbol ? 32768 : 0);
        EXPECT_EQ(own.r1, c.symbol ? -16384 : 0);
        if (c.shadow) {
            const ButtonRecordRead& shadow = records.front();
            EXPECT_EQ(shadow.flags, 9);
            EXPECT_EQ(shadow.character, 9);
            EXPECT_EQ(shadow.depth, 4);
            EXPECT_EQ(shadow.tx, c.shadowTx);
            EXPECT_EQ(shadow.ty, c.shadowTy);
            EXPECT_FALSE(shadow.hasColor);
            EXPECT_EQ(shadow.sx, own.sx);
        }
    }
}

TEST_F(KeyFrameOpsTest, FootprintsShowTheVisibleShapesOfTheFrame)
{
    NSidedByFrame* pShown = Rectangle(10, 20, FALSE);
    Rectangle(150, 20, FALSE)->GetParentShape()->m_bVisible = 0;
    CShapeFootPrint footprint;
    frame->UpdateFootprints(footprint, 300, 100, CPoint(5, 5));
    ASSERT_EQ(footprint.GetWidth(), 300);
    EXPECT_NE(footprint.GetCell(65, 50), 0);          // inside the shown rectangle
    EXPECT_NE(footprint.GetCell(20, 30), 0);
    EXPECT_EQ(footprint.GetCell(205, 50), 0);         // inside the hidden one
    EXPECT_EQ(footprint.GetCell(130, 50), 0);         // between them
    EXPECT_EQ(footprint.GetCell(65, 90), 0);          // below

    // A new size makes the grid again; a moved shape leaves nothing behind.
    pShown->SetXTranslate(150);
    frame->UpdateFootprints(footprint, 280, 90, CPoint(5, 5));
    EXPECT_EQ(footprint.GetWidth(), 280);
    EXPECT_EQ(footprint.GetHeight(), 90);
    EXPECT_EQ(footprint.GetCell(65, 50), 0);
    EXPECT_NE(footprint.GetCell(205, 50), 0);
}

TEST_F(KeyFrameOpsTest, SelectOnlyLeavesOneObjectSelectedAndEndsPointEditing)
{
    NSidedByFrame* pA = Rectangle(10, 20);
    NSidedByFrame* pB = Rectangle(200, 20, FALSE);
    pA->GetParentShape()->m_bSelectedAll = 1;
    QxMainWindow().bPointEditMode = 1;
    frame->SelectOnly(nullptr);
    EXPECT_FALSE(pA->IsSelected());
    EXPECT_TRUE(QxMainWindow().bPointEditMode);   // nothing selected: the mode stays
    frame->SelectOnly(pB);
    EXPECT_FALSE(pA->IsSelected());
    EXPECT_TRUE(pB->IsSelected());
    EXPECT_FALSE(QxMainWindow().bPointEditMode);
}

} // namespace
