// The layers a key frame's canvas paint lays down in order: the context
// frame of a bones pose, the frame's shapes, and the decorations in the
// point colours of the selection scope and tool; the preview leaves the
// decorations out.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "support/ModelDoubles.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::string Colour(COLORREF cr)
{
    return std::to_string(GetRValue(cr)) + "," + std::to_string(GetGValue(cr)) + "," + std::to_string(GetBValue(cr));
}

// A shape that records its paints and decorations.
class LoggingShape : public qxtest::TestShape
{
public:
    LoggingShape(const char* name, CShapeParent* pParent) : qxtest::TestShape(pParent), m_name(name) {}
    void Paint(ShapePaintArgs& args) override { Log().push_back("paint " + m_name + " " + std::to_string(args.nFade)); }
    void DrawSelectionDecorations(CZivProjectFile*, CDibSurface*, int, COLORREF crSelected, COLORREF crUnselected, CPoint,
                                  float) override
    {
        Log().push_back("marks " + m_name + " " + Colour(crSelected) + " " + Colour(crUnselected));
    }
    void DrawToolHandles(CZivProjectFile*, CDibSurface*, int, COLORREF crSelected, COLORREF, CPoint, float) override
    {
        Log().push_back("handles " + m_name + " " + Colour(crSelected));
    }

private:
    std::string m_name;
};

class CanvasLayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        QxCanvasPaint() = QxCanvasPaintState();
        m_pDoc = std::make_unique<CZivDoc>();
        QxSetDocument(m_pDoc.get());
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        CZivMovie* pMovie = m_pDoc->GetMainMovie();
        m_pFrame = new CKeyFrame;
        m_pFrame->InitHistory();
        pMovie->AddKeyFrame(m_pFrame);
        ASSERT_TRUE(m_pFrame->AddShape(new LoggingShape("A", Parent("A"))));
        // The frame a bones pose is made on top of.
        auto* pParked = new CKeyFrame;
        pParked->InitHistory();
        m_pPose = new LoggingShape("P", Parent("P"));
        ASSERT_TRUE(pParked->AddShape(m_pPose));
        ASSERT_TRUE(pParked->AddShape(new LoggingShape("Q", Parent("Q"))));
        pMovie->m_ParkedKeyFrames.Add(pParked);
        Log().clear();
    }
    void TearDown() override
    {
        QxSetDocument(nullptr);
        m_pDoc.reset();
        QxMainWindow() = QxMainWindowState();
        QxCanvasPaint() = QxCanvasPaintState();
    }
    CShapeParent* Parent(const char* name)
    {
        m_parents.push_back(std::make_unique<qxtest::TestParent>(name));
        return m_parents.back().get();
    }
    std::vector<std::string> Paint(bool bPreview)
    {
        Log().clear();
        if (bPreview)
            m_pFrame->PaintPreview(&m_surface, &m_mask, CRect(0, 0, 40, 30), nullptr, CPoint(4, 4), 1.0f);
        else
            m_pFrame->Paint(&m_surface, &m_mask, CRect(0, 0, 40, 30), nullptr, CPoint(4, 4), 1.0f);
        return Log();
    }

    std::vector<std::unique_ptr<qxtest::TestParent>> m_parents;
    std::unique_ptr<CZivDoc> m_pDoc;
    CKeyFrame* m_pFrame = nullptr;
    LoggingShape* m_pPose = nullptr;
    CDibSurface m_surface;
    CMask m_mask;
};

TEST_F(CanvasLayersTest, LayersFollowModeScopeAndTool)
{
    struct Case
    {
        const char* what;
        int tool, scope, selectedChoice;
        BOOL bBones;
        bool bPreview;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"plain", 0, 0, 32942, 0, false, {"paint A 0", "marks A 204,51,204 51,51,51"}},
        {"light, another scope", 0, 1, 32940, 0, false, {"paint A 0", "marks A 255,102,102 51,51,51"}},
        {"joint tool", 625, 0, 32941, 0, false, {"paint A 0", "handles A 0,100,80"}},
        {"preview", 0, 0, 32942, 0, true, {"paint A 0"}},
        {"bones pose",
         0,
         0,
         32942,
         1,
         false,
         {"paint P 130", "paint Q 210", "marks P 204,204,204 204,204,204", "paint A 0",
          "marks A 204,51,204 51,51,51"}},
    };
    for (const Case& c : cases) {
        QxCanvasPaint().nToolId = c.tool;
        QxCanvasPaint().nSelectionScope = c.scope;
        QxCanvasPaint().nSelectedPointColor = c.selectedChoice;
        QxCanvasPaint().pPoseShape = m_pPose;
        QxMainWindow().bBonesMode = c.bBones;
        EXPECT_EQ(c.expected, Paint(c.bPreview)) << c.what;
    }
}

TEST_F(CanvasLayersTest, CustomUnselectedColourAndNoShapesNoDecorations)
{
    QxCanvasPaint().nUnselectedPointColor = 33009;
    QxCanvasPaint().crUnselectedPointCustom = RGB(1, 2, 3);
    EXPECT_EQ((std::vector<std::string>{"paint A 0", "marks A 204,51,204 1,2,3"}), Paint(false));
    std::unique_ptr<ShapeByFrame> pShape(m_pFrame->GetShape(0));
    ASSERT_TRUE(m_pFrame->RemoveShape(pShape.get()));
    EXPECT_TRUE(Paint(false).empty());
}

} // namespace
