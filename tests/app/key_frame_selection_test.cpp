// Selections across key frames: what the main window lets go of in every
// frame when the current key frame changes or the object tool is chosen.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/DocTemplate.h"
#include "view/ZivView.h"

#include "../model/ShapeFixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace {

// A main window over a document of two key frames that each hold the same
// rectangle.
class TwoFrameWindow
{
public:
    TwoFrameWindow()
    {
        QxApp().nSkillLevel = 33096;
        m_pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                           RUNTIME_CLASS(CZivView));
        m_pDoc = dynamic_cast<CZivDoc*>(m_pTemplate->OpenDocumentFile(nullptr, TRUE));
        m_pFrame = dynamic_cast<CMainFrame*>(m_pTemplate->GetFrame());
        if (!m_pDoc || !m_pFrame)
            return;
        m_pDoc->m_pMainFrame = m_pFrame;
        qxtest::DrawnShape drawn = qxtest::MakeRectangle();
        m_pDoc->GetMainMovie()->AddShapeParent(drawn.definition.release());
        m_pDoc->GetKeyFrame(0)->AddShape(drawn.shape.release());
        m_pDoc->InsertKeyFrameCopy(0, FALSE);
    }
    ~TwoFrameWindow()
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        m_pTemplate.reset();
    }
    CMainFrame* Frame() const { return m_pFrame; }
    CZivDoc* Doc() const { return m_pDoc; }
    ShapeByFrame* ShapeIn(int frame) const
    {
        CKeyFrame* pFrame = m_pDoc->GetKeyFrame(frame);
        return pFrame && pFrame->GetShapeCount() > 0 ? pFrame->GetShape(0) : nullptr;
    }
    bool HasFlaggedPoint(int frame) const
    {
        ShapeByFrame* pShape = ShapeIn(frame);
        for (int i = 0; pShape && i < pShape->GetVertexCount(); ++i)
            if (pShape->GetVertex(i) && pShape->GetVertex(i)->IsFlagged())
                return true;
        return false;
    }

private:
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

// Stepping on in This Frame scope lets the old frame's selection go, be it
// objects or points.
TEST(KeyFrameSelectionTest, SteppingOnDropsTheOldFramesSelection)
{
    struct Case { const char* name; bool points; };
    const Case cases[] = {{"objects", false}, {"points", true}};
    for (const Case& c : cases) {
        TwoFrameWindow w;
        CMainFrame* f = w.Frame();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(w.Doc()->GetKeyFrameCount(), 2);
        f->SetCurrentKeyFrame(0, 0, 0, 0, 1, 1, 0);
        f->m_nSelectionScope = 0;
        ShapeByFrame* pOld = w.ShapeIn(0);
        ASSERT_NE(pOld, nullptr);
        if (c.points)
            pOld->GetVertex(1)->SetFlagged();
        else
            pOld->Select();
        f->UpdateSelectionState();
        ASSERT_EQ(f->m_bPointsSelected != 0, c.points) << c.name;
        ASSERT_EQ(f->m_bObjectsSelected != 0, !c.points) << c.name;

        f->SetCurrentKeyFrame(1, 0, 1, 1, 1, 1, 0);
        EXPECT_EQ(f->m_nCurrentKeyFrame, 1);
        EXPECT_FALSE(w.HasFlaggedPoint(0)) << c.name;
        EXPECT_FALSE(pOld->IsSelected()) << c.name;
    }
}

// Choosing Select/Move Objects ends point editing in every frame, not only
// in the current one.
TEST(KeyFrameSelectionTest, ObjectToolDropsPointsOfEveryFrame)
{
    TwoFrameWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(f, nullptr);
    f->SetCurrentKeyFrame(0, 0, 0, 0, 1, 1, 0);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_NE(w.ShapeIn(frame), nullptr);
        w.ShapeIn(frame)->GetVertex(0)->SetFlagged();
    }
    f->SendMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->m_nCurrentTool, static_cast<int>(MainFrameIds::kSelectObjects));
    EXPECT_FALSE(w.HasFlaggedPoint(0));
    EXPECT_FALSE(w.HasFlaggedPoint(1));
}

} // namespace
