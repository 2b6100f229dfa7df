// The Select Morph Source dialog on the main window: the definitions of the
// previous key frame that are offered, their lines, the row chosen at the
// start and by the author, and the empty list without a previous key frame
// or without objects in it.
#include "tools/MorphSourceDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets its own program window with a movie of at least three key frames, so indices 0, 1
// and 2 are valid. The tests fill these frames through NewDefinition and Place, then read the
// dialog through Open.
class MorphSourceDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTemplate = qxtest::OpenProgramWindow(m_pDoc, m_pFrame);
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_NE(m_pDoc, nullptr);
        m_pMovie = m_pDoc->GetMainMovie();
        while (m_pMovie->GetKeyFrameCount() < 3)
            m_pMovie->AppendNewKeyFrame();
    }
    void TearDown() override
    {
        // gtest runs this even when an assertion in SetUp or the test has failed, so a driver
        // still set is cleared here, and the frame may be null.
        CDialog::SetModalDriver(nullptr);
        if (m_pFrame)
            m_pFrame->DestroyWindow();
    }

    // Registers the definition with the document but puts nothing in a key frame; Place does that,
    // and may use one definition in several frames.
    NSidedShape* NewDefinition(const char* name)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(m_pMovie);
        m_pDoc->AddShapeParent(pDef);
        return pDef;
    }
    ShapeByFrame* Place(CShapeParent* pDef, int frame, bool bSelected)
    {
        // The outline is a square with sides of 20. Selection comes last, once the shape belongs
        // to its key frame.
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        EXPECT_TRUE(m_pMovie->GetKeyFrame(frame)->AddShape(pShape));
        if (bSelected)
            pShape->Select();
        return pShape;
    }

    // Opens the dialog on the current key frame; the driver acts in it.
    int Open(CMorphSourceDlg& dlg, const std::function<void(CDialog&)>& act)
    {
        // DoModal blocks until the dialog closes, so act does all its work during that call and
        // has to end it, here by clicking OK. What it captures by reference is filled when Open
        // returns.
        dlg.m_pOwner = m_pFrame;
        CDialog::SetModalDriver(act);
        const int result = static_cast<int>(dlg.DoModal());
        CDialog::SetModalDriver(nullptr);
        return result;
    }

    // Held by the fixture, so it is released only after TearDown has destroyed the window.
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CZivMovie* m_pMovie = nullptr;
};

TEST_F(MorphSourceDlgTest, OffersTheDefinitionsNotUsedUnselectedLaterAndChoosesTheLastSelected)
{
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    NSidedShape* pAlpha = NewDefinition("Alpha");     // selected in key frame 1
    NSidedShape* pUnnamed = NewDefinition("");        // used nowhere later
    NSidedShape* pGamma = NewDefinition("Gamma");     // unselected in key frame 1
    NSidedShape* pDelta = NewDefinition("Delta");     // unselected in 1, selected in 2
    auto* pGroupDef = new CShapeGroupParent("G1");
    pGroupDef->AssignNextLevelIn(m_pMovie);
    m_pDoc->AddShapeParent(pGroupDef);
    // A group in the previous key frame is not offered.
    auto* pGroup = new CShapeGroup(pGroupDef);
    // Member is a definition of the document too, but its one use lies inside the group, and it is
    // missing from the expected lines as well.
    pGroup->AddMember(new NSidedByFrame(NewDefinition("Member"), RGB(0, 0, 200), 0, RGB(0, 0, 200), 1));
    for (CShapeParent* pDef : {static_cast<CShapeParent*>(pAlpha), static_cast<CShapeParent*>(pUnnamed),
                               static_cast<CShapeParent*>(pGamma), static_cast<CShapeParent*>(pDelta)})
        Place(pDef, 0, false);
    ASSERT_TRUE(m_pMovie->GetKeyFrame(0)->AddShape(pGroup));
    Place(pAlpha, 1, true);
    Place(pGamma, 1, false);
    Place(pDelta, 1, false);
    // This selected use outweighs the unselected one in key frame 1: Delta stays on offer, while
    // Gamma, with only the unselected use, drops out.
    Place(pDelta, 2, true);
    CString unnamed;
    for (int i = 0; i < m_pDoc->GetShapeParentCount(); ++i)
        if (m_pDoc->GetShapeParent(i) == pUnnamed)
            unnamed.Format("S %d", i + 1);

    CMorphSourceDlg dlg;
    std::vector<CString> lines;
    CString preselected;
    const int result = Open(dlg, [&](CDialog& d) {
        lines = qxtest::ListEntries(d, CMorphSourceDlg::IDC_LIST);
        preselected = qxtest::ListSelected(d, CMorphSourceDlg::IDC_LIST);
        qxtest::ChooseListEntry(d, CMorphSourceDlg::IDC_LIST, "Alpha");
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // A definition without a name is listed as S and its position in the document, counted from
    // one.
    EXPECT_EQ(lines, (std::vector<CString>{"None", "Alpha", unnamed, "Delta"}));
    // Alpha and Delta both have a selected use; the later row wins.
    EXPECT_EQ(preselected, CString("Delta"));
    // Row 0 is None, so row n stands for candidate n - 1: Alpha is row 1 and candidate 0.
    EXPECT_EQ(dlg.GetChosen(), 1);
    ASSERT_EQ(dlg.GetCandidates().size(), 3u);
    EXPECT_EQ(dlg.GetCandidates()[0].pParent, pAlpha);
    EXPECT_TRUE(dlg.GetCandidates()[0].bFoundSelected);
    EXPECT_FALSE(dlg.GetCandidates()[1].bFoundSelected);
    EXPECT_TRUE(dlg.GetCandidates()[2].bFoundSelected);
}

TEST_F(MorphSourceDlgTest, NoPreviousKeyFrameOrAnEmptyOneGivesAnEmptyList)
{
    NSidedShape* pDef = NewDefinition("Alpha");
    Place(pDef, 0, true);
    // Key frame 0 has none before it. For 2 the previous one is 1, which is empty; Alpha in key
    // frame 0 is not reached.
    for (int current : {0, 2}) {
        SCOPED_TRACE(current);
        m_pFrame->SetCurrentKeyFrame(current, 0, 1, 0, 1, 1, 0);
        CMorphSourceDlg dlg;
        // Starts at a value the list cannot give here, so a driver that never ran fails the check.
        size_t count = 99;
        Open(dlg, [&](CDialog& d) {
            count = qxtest::ListEntries(d, CMorphSourceDlg::IDC_LIST).size();
            qxtest::Click(d, IDOK);
        });
        // Even the None row is absent, and OK leaves the choice at 0.
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(dlg.GetChosen(), 0);
        EXPECT_TRUE(dlg.GetCandidates().empty());
    }
}

} // namespace
