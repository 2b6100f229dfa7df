// The handles of a selection on the real canvas at the Advanced level: each
// drawing tool of the palette draws an object that comes out selected, with
// the selection tool current, and shows its handles; after Objects >
// Convert to Button the button instance that takes its place shows its
// corner handles.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/Dialog.h"
#include "tools/ToolWindow.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr UINT kConvertToButton = 33222;

class SelectionHandlesTest : public qxtest::ToolWindowTest
{
protected:
    // A fresh window for each case.
    void Reopen()
    {
        m_w.reset();
        SetUp();
    }
    void DoubleClick(QPoint p)
    {
        m_w->Click(p);
        m_w->Mouse(QEvent::MouseButtonPress, p);
        m_w->Mouse(QEvent::MouseButtonDblClick, p);
        m_w->Mouse(QEvent::MouseButtonRelease, p);
        qxtest::Pump();
    }
    // The canvas as the view paints it now.
    std::vector<COLORREF> Paint()
    {
        m_pView->QxPaint();
        const CDibSurface* pSurface = m_pView->GetSurface();
        std::vector<COLORREF> pixels;
        if (!pSurface)
            return pixels;
        for (int y = 0; y < pSurface->GetHeight(); ++y)
            for (int x = 0; x < pSurface->GetWidth(); ++x)
                pixels.push_back(pSurface->GetPixel(x, y));
        return pixels;
    }
    // The places where the selection marks appear: the canvas pixels that
    // differ between the object selected and the object alone.
    std::vector<CPoint> Marks(ShapeByFrame* pShape)
    {
        CKeyFrame* pKey = m_w->Current();
        const std::vector<COLORREF> selected = Paint();
        pKey->UnselectShapes(FALSE);
        m_pFrame->UpdateSelectionState();
        const std::vector<COLORREF> plain = Paint();
        pShape->Select();
        m_pFrame->UpdateSelectionState();
        std::vector<CPoint> marks;
        const int cx = m_pView->GetSurface() ? m_pView->GetSurface()->GetWidth() : 0;
        for (size_t i = 0; i < selected.size() && i < plain.size(); ++i)
            if (selected[i] != plain[i])
                marks.emplace_back(static_cast<int>(i % static_cast<size_t>(cx)), static_cast<int>(i / static_cast<size_t>(cx)));
        return marks;
    }
    // The object's box on the canvas.
    CRect Box(ShapeByFrame* pShape) const
    {
        CRect box;
        pShape->GetBounds(box, m_pFrame->m_ptMovieOrigin, m_pFrame->m_fZoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                          0.0f, 0);
        return box;
    }
    // How many of the box's corners have a mark within a handle's reach.
    static int MarkedCorners(const std::vector<CPoint>& marks, const CRect& box)
    {
        const int reach = ShapeByFrame::GetHandleHalfSize() + 1;
        int n = 0;
        for (const CPoint corner : {box.TopLeft(), CPoint(box.right, box.top), box.BottomRight(),
                                    CPoint(box.left, box.bottom)}) {
            for (const CPoint& m : marks) {
                if (std::abs(m.x - corner.x) <= reach && std::abs(m.y - corner.y) <= reach) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
};

TEST_F(SelectionHandlesTest, EveryDrawingToolsObjectComesOutSelectedWithItsHandles)
{
    ASSERT_EQ(QX_SKILL_ADVANCED, QxApp().nSkillLevel);
    using Gesture = std::function<void()>;
    const Gesture box = [this] { m_w->Drag(At(100, 80), At(220, 170)); };
    const Gesture freehand = [this] {
        // A bow of 30 moves from (100, 150) to (220, 150).
        m_w->Mouse(QEvent::MouseButtonPress, At(100, 150));
        for (int i = 1; i <= 30; ++i)
            m_w->Mouse(QEvent::MouseMove, At(100.0f + 4.0f * i, 150.0f - static_cast<float>(i * (30 - i)) / 8.0f));
        m_w->Mouse(QEvent::MouseButtonRelease, At(220, 150));
        qxtest::Pump();
    };
    struct Case
    {
        const char* name;
        UINT nTool;
        Gesture draw;
    };
    const Case cases[] = {
        {"rectangle", 32775, box},
        {"square", 32780, box},
        {"rounded rectangle", 32997, box},
        {"ellipse", 32779, box},
        {"circle with line segments", 32778, box},
        {"circle with curves", 287, box},
        {"star", 945, box},
        {"polygon", 946, box},
        {"point by point", 32781,
         [this] {
             m_w->Click(At(100, 80));
             m_w->Click(At(220, 90));
             m_w->Click(At(160, 170));
             m_w->Click(At(101, 81));
         }},
        {"point by point, open border", 32783,
         [this] {
             m_w->Click(At(100, 80));
             m_w->Click(At(220, 90));
             DoubleClick(At(160, 170));
         }},
        {"line", 32784,
         [this] {
             m_w->Click(At(100, 80));
             m_w->Click(At(220, 90));
             m_w->Click(At(160, 170));
             m_w->PressKey(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
         }},
        {"freehand shape", 640, freehand},
        {"freehand line", 641, freehand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        CKeyFrame* pKey = m_w->Current();
        ASSERT_EQ(0, pKey->GetShapeCount());
        // The star's and the polygon's count is taken as offered.
        CDialog::SetModalDriver([](CDialog& dlg) { dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
        ASSERT_TRUE(m_w->ChooseMenu(c.nTool));
        c.draw();
        ASSERT_EQ(1, pKey->GetShapeCount());
        ShapeByFrame* pShape = pKey->GetShape(0);
        ASSERT_TRUE(pShape->IsSelected());
        EXPECT_EQ(32882, m_pFrame->m_nCurrentTool);
        // Selected as far as the commands go.
        ASSERT_NE(nullptr, m_w->MenuEntry(kConvertToButton));
        ASSERT_TRUE(m_w->MenuEntry(kConvertToButton)->isEnabled());
        EXPECT_FALSE(Marks(pShape).empty()) << "the selected object shows no handles";
    }
}

TEST_F(SelectionHandlesTest, AButtonMadeFromTheSelectionShowsItsCornerHandles)
{
    // A plain drawing (a drawing held as a symbol cannot be converted yet).
    QxGetZivApp()->m_bDrawSymbolsEffective = 0;
    ASSERT_TRUE(m_w->ChooseMenu(32775));
    m_w->Drag(At(100, 80), At(220, 170));
    QxGetZivApp()->m_bDrawSymbolsEffective = 1;
    CKeyFrame* pKey = m_w->Current();
    ASSERT_EQ(1, pKey->GetShapeCount());
    ASSERT_TRUE(pKey->GetShape(0)->IsSelected());

    ASSERT_TRUE(m_w->ChooseMenu(kConvertToButton));
    ASSERT_EQ(1, pKey->GetShapeCount());
    ShapeByFrame* pButton = pKey->GetShape(0);
    ASSERT_TRUE(pButton->IsButton());
    ASSERT_TRUE(pButton->IsSelected());
    EXPECT_EQ(4, MarkedCorners(Marks(pButton), Box(pButton)));

    // Choosing Select/Move drops the selection; the commands on it follow.
    ASSERT_TRUE(m_w->ChooseMenu(32882));
    EXPECT_FALSE(pButton->IsSelected());
    EXPECT_FALSE(m_pFrame->m_bObjectsSelected);
    EXPECT_FALSE(m_w->MenuEntry(kConvertToButton)->isEnabled());
}

} // namespace
