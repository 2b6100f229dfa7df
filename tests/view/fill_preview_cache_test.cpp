// The fill dialog's preview steps painted from what the steps before kept of
// the objects they do not change: after every step the canvas is, pixel for
// pixel, what a paint of the whole frame with the step's fills gives, and a
// later step at the same origin and zoom paints from the kept runs.
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/Marker.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "support/DocumentFixture.h"
#include "view/DibSurface.h"
#include "view/FillPreviewCache.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FillPreviewCacheTest : public qxtest::DocumentTest
{
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    void SetUp() override
    {
        DocumentTest::SetUp();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    // An object of the frame: a square with its body, border and look.
    struct Square
    {
        int x, y, size;
        COLORREF body;
        int nBodyTransparency;   // 0 opaque .. 255
        int nBorder;             // thickness, 0 for none
        int nBorderTransparency;
        bool bGradient;          // a radial gradient of two stops
        bool bSelected;
    };

    void AddSquare(const Square& q)
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, q.body, q.nBorder, RGB(20, 20, 120), 1);
        pShape->SetXTranslate(static_cast<float>(q.x));
        pShape->SetYTranslate(static_cast<float>(q.y));
        for (auto [vx, vy] : {std::pair{0, 0}, {q.size, q.size / 5}, {q.size, q.size}, {q.size / 4, q.size}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetBodyTransparency(q.nBodyTransparency);
        pShape->SetBorderTransparency(q.nBorderTransparency);
        if (q.bGradient) {
            auto* pGradient = new CGradient;
            pGradient->NewBand().m_crColor = RGB(250, 250, 0);
            CGradientBand& end = pGradient->NewBand();
            end.m_crColor = RGB(0, 90, 0);
            end.m_fPosition = 1.0;
            pGradient->SetLinear(0);
            pShape->SetGradient(pGradient);
        }
        frame->AddShape(pShape);
        if (q.bSelected)
            pShape->Select();
    }

    // The dialog's values of step k: solid, see-through solid, gradient.
    static void SetStep(CFillPreviewValues& dialog, int k)
    {
        dialog.DeleteMarkers();
        dialog.m_nKind = k == 2 ? CFillPreviewValues::kGradient : CFillPreviewValues::kSolid;
        dialog.m_crColor = RGB(40 + 60 * k, 200 - 50 * k, 90);
        dialog.m_nTransparencyPercent = k == 1 ? 40 : 0;
        for (auto [cr, position] : {std::pair{RGB(255, 255, 255), 0.0f}, {RGB(200, 40, 10), 0.4f},
                                    {RGB(0, 0, 80), 1.0f}}) {
            auto* pMarker = new CMarker;
            pMarker->m_crColor = cr;
            pMarker->m_fPosition = position;
            dialog.m_Markers.Add(pMarker);
        }
        dialog.m_bLinear = 0;
        const float matrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f};
        std::copy(matrix, matrix + 6, dialog.m_Matrix);
    }

    std::vector<DWORD> Pixels(const CDibSurface& surface)
    {
        const DWORD* p = surface.GetBits();
        return std::vector<DWORD>(p, p + static_cast<size_t>(surface.GetWidth()) * surface.GetHeight());
    }

    // The whole frame painted afresh at the origin and zoom.
    std::vector<DWORD> FullPaint(CPoint origin, float zoom)
    {
        CDibSurface surface;
        CMask mask;
        frame->Paint(&surface, &mask, client, nullptr, origin, zoom);
        return Pixels(surface);
    }

    // One step of the dialog shown as the canvas shows it: the area the
    // changed objects paint, before and after, painted from the cache.
    void Step(CFillPreviewValues& dialog, int k, CPoint origin, float zoom)
    {
        SetStep(dialog, k);
        CRect before, after;
        ASSERT_TRUE(frame->GetFillPreviewArea(before, origin, zoom));
        frame->ApplyFillPreview(dialog, nullptr);
        ASSERT_TRUE(frame->GetFillPreviewArea(after, origin, zoom));
        CRect changed;
        changed.UnionRect(before, after);
        ASSERT_TRUE(frame->PaintFillPreviewStep(cache, &canvas, &work, &mask, client, changed, nullptr, origin, zoom));
    }

    const CRect client{0, 0, kWidth, kHeight};
    CKeyFrame* frame = nullptr;
    CDibSurface canvas, work;
    CMask mask;
    CFillPreviewCache cache;
};

TEST_F(FillPreviewCacheTest, EveryStepShowsTheFullPaintAndLaterStepsPaintFromTheKeptRuns)
{
    const Square opaque{30, 20, 60, RGB(200, 30, 30), 0, 0, 0, false, false};
    const Square bordered{50, 40, 60, RGB(30, 160, 30), 0, 3, 0, false, false};
    const Square seeThrough{40, 30, 70, RGB(30, 30, 200), 120, 2, 100, false, false};
    const Square gradient{60, 25, 50, RGB(0, 0, 0), 0, 1, 0, true, false};
    const Square far{150, 100, 30, RGB(90, 90, 90), 0, 1, 0, false, false};
    auto selected = [](Square q) {
        q.bSelected = true;
        return q;
    };
    struct Case
    {
        const char* name;
        std::vector<Square> squares;
        // After the first two steps: a scroll and a zoom, where the canvas is
        // painted whole and the next step makes the cache again.
        bool bMoveView;
    };
    const Case cases[] = {
        {"changed under the others", {selected(opaque), bordered, seeThrough, far}, false},
        {"changed between others", {bordered, selected(opaque), seeThrough, gradient, far}, false},
        {"changed over the others", {bordered, seeThrough, gradient, far, selected(opaque)}, false},
        {"see-through changed between see-through others",
         {seeThrough, selected(Square{45, 35, 50, RGB(250, 120, 0), 90, 4, 60, false, false}), gradient,
          Square{70, 50, 40, RGB(0, 200, 200), 160, 2, 180, false, false}},
         false},
        {"changed gradient, two apart in the order", {selected(gradient), opaque, far, selected(seeThrough), bordered},
         false},
        {"every object changed", {selected(opaque), selected(bordered), selected(seeThrough), selected(far)}, false},
        {"after a scroll and a zoom", {bordered, selected(opaque), seeThrough, gradient, far}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movie->AppendNewKeyFrame();
        frame = doc->GetKeyFrame(doc->GetKeyFrameCount() - 1);
        ASSERT_NE(frame, nullptr);
        for (const Square& q : c.squares)
            AddSquare(q);
        cache.Drop();
        CPoint origin(0, 0);
        float zoom = 1.0f;
        CFillPreviewValues dialog;
        frame->Paint(&canvas, &mask, client, nullptr, origin, zoom);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            if (c.bMoveView && k == 2) {
                origin = CPoint(-12, 7);
                zoom = 1.5f;
                frame->Paint(&canvas, &mask, client, nullptr, origin, zoom);
            }
            Step(dialog, k, origin, zoom);
            EXPECT_TRUE(Pixels(canvas) == FullPaint(origin, zoom));
            // The first step and the first after the view moved make the
            // cache; the others paint from it.
            EXPECT_EQ(cache.GetReuseCount(), c.bMoveView && k == 2 ? 0 : k);
        }
        frame->RestoreFill();
        frame->EndFillPreview();
    }
}

} // namespace
