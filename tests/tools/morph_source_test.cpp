// Objects > Advanced > Morph Source... on the program's window: when the
// menu entry offers itself, the refusals, the choice of a source of the
// previous key frame (the object continues that definition from the
// current key frame on) and "None" (the object gets a definition of its
// own from the current key frame on).
#include "tools/ToolWindow.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/GroupFixtures.h"
#include "support/SymbolFixtures.h"
#include "tools/MorphSourceDlg.h"

#include <gtest/gtest.h>

namespace {

using qxtest::Messages;

constexpr UINT kMorphSource = 32889;

class MorphSourceTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        m_w->MakeFrames(3);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        ToolWindowTest::TearDown();
    }

    NSidedShape* NewDefinition(const char* name)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        return pDef;
    }
    // A closed outline of nPoints line points on a new definition, in key frame f.
    NSidedByFrame* Place(const char* name, int f, int nPoints, float x = 0.0f)
    {
        auto* pShape = new NSidedByFrame(NewDefinition(name), RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (int i = 0; i < nPoints; ++i)
            pShape->AddLineVertex(x + static_cast<float>(10 * (i % 2)), static_cast<float>(5 * i), 0);
        EXPECT_TRUE(m_pDoc->GetKeyFrame(f)->AddShape(pShape));
        return pShape;
    }
    // The same object (same definition and points) in key frame f.
    ShapeByFrame* Copy(ShapeByFrame* pShape, int f)
    {
        ShapeByFrame* pCopy = pShape->CloneFrame();
        EXPECT_TRUE(m_pDoc->GetKeyFrame(f)->AddShape(pCopy));
        return pCopy;
    }
    void Select(ShapeByFrame* pShape)
    {
        pShape->Select();
        m_pFrame->UpdateSelectionState();
    }
    void GoTo(int f)
    {
        m_pFrame->SetCurrentKeyFrame(f, 0, 1, 0, 1, 1, 0);
        qxtest::Pump();
    }
    bool Enabled()
    {
        QAction* pEntry = m_w->MenuEntry(kMorphSource);
        return pEntry && pEntry->isEnabled();
    }
    // Runs the command from its menu entry, choosing the dialog line
    // (nullptr cancels); the lines the dialog offered are kept.
    bool Run(const char* line)
    {
        m_lines.clear();
        m_bDialogShown = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            m_bDialogShown = true;
            m_lines = qxtest::ListEntries(d, CMorphSourceDlg::IDC_LIST);
            if (!line) {
                qxtest::Click(d, IDCANCEL);
                return;
            }
            qxtest::ChooseListEntry(d, CMorphSourceDlg::IDC_LIST, line);
            qxtest::Click(d, IDOK);
        });
        const bool bChosen = m_w->ChooseMenu(kMorphSource);
        CDialog::SetModalDriver(nullptr);
        return bChosen;
    }
    CKeyFrame* Key(int f) const { return m_pDoc->GetKeyFrame(f); }
    bool AuditHas(const char* text) const
    {
        CAuditTrail& trail = m_pDoc->GetAuditTrail();
        for (int i = 0; i < trail.GetCount(); ++i)
            if (trail.GetEntry(i) == CString(text))
                return true;
        return false;
    }

    // The object selected alone in key frame 1: the entry offers itself,
    // the command refuses with the message before any dialog.
    void ExpectRefusal(ShapeByFrame* pSelected, const char* message)
    {
        GoTo(1);
        Select(pSelected);
        ASSERT_TRUE(Enabled());
        const std::string before = m_w->FrameRecords();
        Messages().Clear();
        EXPECT_TRUE(Run("None"));
        EXPECT_FALSE(m_bDialogShown);
        EXPECT_EQ(CString(message), Messages().Last());
        EXPECT_EQ(before, m_w->FrameRecords());
    }

    std::vector<CString> m_lines;
    bool m_bDialogShown = false;
};

TEST_F(MorphSourceTest, OffersItselfForOneSelectedObjectAfterTheFirstKeyFrame)
{
    NSidedByFrame* pFirst = Place("Alpha", 0, 4);
    ShapeByFrame* pSecond = Copy(pFirst, 1);
    NSidedByFrame* pOther = Place("Beta", 1, 4, 50.0f);
    // The first key frame has nothing to morph from.
    GoTo(0);
    Select(pFirst);
    EXPECT_FALSE(Enabled());
    GoTo(1);
    EXPECT_FALSE(Enabled()); // nothing selected
    Select(pSecond);
    EXPECT_TRUE(Enabled());
    Select(pOther);
    EXPECT_FALSE(Enabled()); // two objects
    pOther->Deselect();
    pSecond->Deselect();
    // A group of two selected members counts two.
    NSidedByFrame* pA = Place("GA", 2, 4);
    NSidedByFrame* pB = Place("GB", 2, 4, 40.0f);
    Key(2)->RemoveShape(pA);
    Key(2)->RemoveShape(pB);
    CShapeGroup* pGroup = qxtest::NewGroupOf(*m_pDoc, {pA, pB});
    ASSERT_TRUE(Key(2)->AddShape(pGroup));
    GoTo(2);
    Select(pGroup);
    EXPECT_FALSE(Enabled());
}

TEST_F(MorphSourceTest, RefusesAMemberSelectedInsideAGroup)
{
    Place("Before", 0, 4);
    NSidedByFrame* pMember = Place("Member", 1, 4);
    Key(1)->RemoveShape(pMember);
    CShapeGroup* pGroup = qxtest::NewGroupOf(*m_pDoc, {pMember});
    ASSERT_TRUE(Key(1)->AddShape(pGroup));
    ExpectRefusal(pMember, "Not yet working for group items.");
}

TEST_F(MorphSourceTest, ASymbolInstanceNeitherTakesNorGivesAMorphSource)
{
    // Key frame 0: an outline and a drawing made a symbol; key frame 1: an
    // instance of another symbol beside an outline.
    // Each drawing is converted in its own key frame, made current as the
    // conversion expects.
    Place("Before", 0, 4);
    NSidedByFrame* pSourceDrawing = Place("SourceDrawing", 0, 4, 50.0f);
    pSourceDrawing->Select();
    ShapeByFrame* pSourceInstance = qxtest::ConvertToSymbolInPlace(*m_pDoc, Key(0), pSourceDrawing, 0, 0);
    ASSERT_NE(nullptr, pSourceInstance);
    pSourceInstance->Deselect();
    NSidedByFrame* pOutline = Place("Outline", 1, 4);
    NSidedByFrame* pDrawing = Place("Drawing", 1, 4, 50.0f);
    GoTo(1);
    pDrawing->Select();
    ShapeByFrame* pInstance = qxtest::ConvertToSymbolInPlace(*m_pDoc, Key(1), pDrawing, 0, 0);
    ASSERT_NE(nullptr, pInstance);
    pInstance->Deselect();
    m_pFrame->UpdateSelectionState();

    ExpectRefusal(pInstance, "Unable to change the morph source of text or a symbol.");

    // The outline may not continue the symbol of the key frame before.
    pInstance->Deselect();
    Select(pOutline);
    const CString symbol = pSourceInstance->GetParentShape()->m_strName;
    const std::string before = m_w->FrameRecords();
    Messages().Clear();
    ASSERT_TRUE(Run(symbol.GetString()));
    EXPECT_TRUE(m_bDialogShown);
    EXPECT_EQ(CString("Unable to set the morph source to text, a symbol, or a group."), Messages().Last());
    EXPECT_EQ(before, m_w->FrameRecords());
    EXPECT_EQ(pOutline->GetParentShape(), Key(1)->GetShape(0)->GetParentShape());
}

TEST_F(MorphSourceTest, ASourceOfThePreviousKeyFrameIsContinuedFromTheCurrentKeyFrameOn)
{
    // Key frame 0: the sources; key frames 1 and 2: an object of six points
    // above another one.
    NSidedByFrame* pSource = Place("Source", 0, 4);
    Place("Spare", 0, 4, 30.0f);
    NSidedByFrame* pBelow = Place("Below", 1, 4, 60.0f);
    NSidedByFrame* pTarget = Place("Target", 1, 6, 90.0f);
    Copy(pBelow, 2);
    Copy(pTarget, 2);
    // An edit before: each key frame has a step to undo, on copies.
    for (int f = 0; f < 3; ++f) {
        Key(f)->NewModFrame(0, "Move", 0);
        ASSERT_TRUE(Key(f)->CanUndo());
    }
    pTarget = static_cast<NSidedByFrame*>(Key(1)->GetShape(1));
    CShapeParent* pTargetDef = pTarget->GetParentShape();
    CShapeParent* pSourceDef = pSource->GetParentShape();
    CShapeParent* pBelowDef = pBelow->GetParentShape();
    ASSERT_LT(pSourceDef->GetLevel(), pBelowDef->GetLevel());
    GoTo(1);
    Select(pTarget);
    m_pDoc->SetModifiedFlag(FALSE);

    // Cancel changes nothing.
    const std::string before = m_w->FrameRecords();
    ASSERT_TRUE(Run(nullptr));
    EXPECT_TRUE(m_bDialogShown);
    EXPECT_EQ((std::vector<CString>{"None", "Source", "Spare"}), m_lines);
    EXPECT_EQ(before, m_w->FrameRecords());
    EXPECT_FALSE(m_pDoc->IsModified());

    ASSERT_TRUE(Run("Source"));
    EXPECT_TRUE(AuditHas("Morph Source"));
    EXPECT_TRUE(m_pDoc->IsModified());
    // The source took copies of the target's fifth and sixth points.
    EXPECT_EQ(6, pSourceDef->GetVertexParentCount());
    for (int f : {1, 2}) {
        SCOPED_TRACE(f);
        // The object continues the source, keeps its six points, and goes
        // below the other object, as the source's level says.
        ASSERT_EQ(2, Key(f)->GetShapeCount());
        ShapeByFrame* pMoved = Key(f)->GetShape(0);
        EXPECT_EQ(pSourceDef, pMoved->GetParentShape());
        ASSERT_EQ(6, pMoved->GetVertexCount());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pSourceDef->GetVertexParent(i), pMoved->GetVertex(i)->GetVertexParent());
        EXPECT_EQ(pBelowDef, Key(f)->GetShape(1)->GetParentShape());
        // The change cannot be taken back: only the current state is kept.
        EXPECT_FALSE(Key(f)->CanUndo());
    }
    EXPECT_TRUE(Key(0)->CanUndo());
    EXPECT_EQ(pSourceDef, Key(0)->GetShape(0)->GetParentShape());
    EXPECT_EQ(4, Key(0)->GetShape(0)->GetVertexCount());
    EXPECT_FALSE(Key(0)->UsesParent(pTargetDef));
    EXPECT_FALSE(Key(1)->UsesParent(pTargetDef));
    // The project still saves and reads back.
    EXPECT_FALSE(m_w->SavedBytes().empty());
}

TEST_F(MorphSourceTest, NoneGivesTheObjectADefinitionOfItsOwnFromTheCurrentKeyFrameOn)
{
    NSidedByFrame* pFirst = Place("Shared", 0, 5);
    ShapeByFrame* pSecond = Copy(pFirst, 1);
    Copy(pFirst, 2);
    NSidedByFrame* pTop = Place("Top", 1, 4, 50.0f);
    for (int f = 0; f < 3; ++f)
        Key(f)->NewModFrame(0, "Move", 0);
    pSecond = Key(1)->GetShape(0);
    CShapeParent* pShared = pFirst->GetParentShape();
    const int level = pShared->GetLevel();
    CShapeParent* pTopDef = pTop->GetParentShape();
    const int topLevel = pTopDef->GetLevel();
    const int definitions = m_pDoc->GetShapeParentCount();
    CString expectedName;
    m_pDoc->GetNewShapeName(expectedName);
    GoTo(1);
    Select(pSecond);

    ASSERT_TRUE(Run("None"));
    ASSERT_EQ(definitions + 1, m_pDoc->GetShapeParentCount());
    CShapeParent* pOwn = Key(1)->GetShape(0)->GetParentShape();
    ASSERT_NE(pShared, pOwn);
    EXPECT_EQ(expectedName, pOwn->m_strName);
    EXPECT_EQ(pOwn, Key(2)->GetShape(0)->GetParentShape());
    EXPECT_EQ(pShared, Key(0)->GetShape(0)->GetParentShape());
    // The new definition stands where the old one stood; the old one and
    // what was above it go up one.
    EXPECT_EQ(level, pOwn->GetLevel());
    EXPECT_EQ(level + 1, pShared->GetLevel());
    EXPECT_EQ(topLevel + 1, pTopDef->GetLevel());
    EXPECT_EQ(5, pOwn->GetVertexParentCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pOwn->GetVertexParent(i), Key(1)->GetShape(0)->GetVertex(i)->GetVertexParent());
    for (int f = 0; f < 3; ++f)
        EXPECT_FALSE(Key(f)->CanUndo()) << f;

    // "None" again: the previous key frame no longer holds the object's
    // definition, so nothing changes.
    const std::string before = m_w->FrameRecords();
    ASSERT_TRUE(Run("None"));
    EXPECT_EQ(definitions + 1, m_pDoc->GetShapeParentCount());
    EXPECT_EQ(before, m_w->FrameRecords());
}

TEST_F(MorphSourceTest, TheObjectsOwnDefinitionChangesNothing)
{
    NSidedByFrame* pOwn = Place("Own", 0, 4);
    ShapeByFrame* pTarget = Copy(pOwn, 1);
    GoTo(1);
    Select(pTarget);
    const std::string before = m_w->FrameRecords();
    // The object's own definition is flagged as selected: choosing it
    // changes nothing and says nothing.
    Messages().Clear();
    ASSERT_TRUE(Run("Own"));
    EXPECT_EQ((std::vector<CString>{"None", "Own"}), m_lines);
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(before, m_w->FrameRecords());
}

} // namespace
