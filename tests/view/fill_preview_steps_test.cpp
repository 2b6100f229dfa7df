// The Shape Fill dialog's preview, one step after another as the user moves
// a stop or changes the page: each step leaves every key frame of the movie
// (pixels and, once the key frames not shown have their waiting placings,
// the fill placement of every shape) as placing the fills of the changed
// definitions' shapes in every key frame again would.
#include "import/ShapeBitmap.h"
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/Marker.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "support/DocumentFixture.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

class FillPreviewStepsTest : public qxtest::DocumentTest
{
protected:
    static constexpr int kFrames = 3;
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override
    {
        DocumentTest::SetUp();
        while (doc->GetKeyFrameCount() < kFrames)
            movie->AppendNewKeyFrame();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    // A selected square of the first key frame at (x, y), with a shape of
    // the same definition a little further right in every later key frame.
    NSidedByFrame* NewSquare(float x, float y, int size)
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        NSidedByFrame* pFirst = nullptr;
        for (int k = 0; k < kFrames; ++k) {
            auto* pShape = new NSidedByFrame(pDef, RGB(10, 20 * k, 30), 1, RGB(0, 0, 0), 1);
            pShape->SetXTranslate(x + 7.0f * k);
            pShape->SetYTranslate(y);
            for (auto [vx, vy] : {std::pair{0, 0}, {size, 0}, {size, size}, {0, size}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            doc->GetKeyFrame(k)->AddShape(pShape);
            if (k == 0)
                pFirst = pShape;
        }
        pFirst->Select();
        return pFirst;
    }

    // What a step leaves: every key frame painted, and the fill placement
    // of every shape.
    struct Picture
    {
        std::vector<std::vector<DWORD>> pixels;
        std::vector<std::array<float, 6>> placements;
        bool operator==(const Picture&) const = default;
    };

    Picture Take()
    {
        Picture picture;
        for (int k = 0; k < kFrames; ++k) {
            CKeyFrame* pFrame = doc->GetKeyFrame(k);
            CDibSurface surface;
            CMask mask;
            pFrame->Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
            const DWORD* p = surface.GetBits();
            picture.pixels.emplace_back(p, p + static_cast<size_t>(surface.GetWidth()) * surface.GetHeight());
            for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
                const ShapeByFrame* s = pFrame->GetShape(i);
                picture.placements.push_back({s->GetBitmapScaleX(), s->GetBitmapScaleY(), s->GetBitmapSkew0(),
                                              s->GetBitmapSkew1(), s->GetBitmapTx(), s->GetBitmapTy()});
            }
        }
        return picture;
    }

    // The fill of every shape of the definitions of the selected shapes (of
    // a symbol instance, of its drawing) placed again in every key frame.
    void PlaceEveryFillAgain()
    {
        for (int i = 0; i < frame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = frame->GetShape(i);
            if (!pShape->IsSelected())
                continue;
            ShapeByFrame* pTarget = pShape->IsNonText() ? qxtest::SymbolMasterOf(pShape) : pShape;
            if (pTarget)
                doc->ForEachShapeInFrames(pTarget->GetParentShape());
        }
    }

    static void SetStops(CFillPreviewValues& dialog, float fMiddle, BOOL bLinear)
    {
        dialog.DeleteMarkers();
        for (auto [cr, position] : {std::pair{RGB(255, 255, 255), 0.0f}, {RGB(200, 40, 10), fMiddle},
                                    {RGB(0, 0, 80), 1.0f}}) {
            auto* pMarker = new CMarker;
            pMarker->m_crColor = cr;
            pMarker->m_fPosition = position;
            dialog.m_Markers.Add(pMarker);
        }
        dialog.m_bLinear = bLinear;
        const float matrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f};
        std::copy(matrix, matrix + 6, dialog.m_Matrix);
    }

    CKeyFrame* frame = nullptr;
};

TEST_F(FillPreviewStepsTest, EveryStepLeavesTheFramesAsPlacingEveryFillAgainWould)
{
    CShapeBitmap* pOwn = new CShapeBitmap("own.png");
    doc->AddBitmap(pOwn);
    doc->AddBitmap(new CShapeBitmap("other.png"));
    NewSquare(5, 5, 40);
    NSidedByFrame* pWithBitmap = NewSquare(60, 10, 50);
    pWithBitmap->GetParentShape()->SetShapeBitmap(pOwn);
    pWithBitmap->SetBitmapScaleX(2.0f);
    pWithBitmap->SetBitmapTx(3.0f);
    auto* pGradient = new CGradient;
    pGradient->NewBand().m_crColor = RGB(0, 120, 0);
    NewSquare(20, 70, 30)->SetGradient(pGradient);
    // A symbol of a square and two instances of it: both fill its drawing.
    NSidedByFrame* pDrawn = NewSquare(110, 60, 30);
    auto* pInstance = dynamic_cast<CNonTextByFrame*>(qxtest::ConvertToSymbolInPlace(*doc, frame, pDrawn));
    ASSERT_NE(pInstance, nullptr);
    pInstance->Select();
    qxtest::AddSymbolInstance(*doc, frame, pInstance)->Select();

    struct Step
    {
        const char* name;
        int kind;
        float fMiddle;
        BOOL bLinear;
    };
    const Step steps[] = {
        {"gradient", CFillPreviewValues::kGradient, 0.3f, 0},
        {"gradient, the stop moved", CFillPreviewValues::kGradient, 0.6f, 0},
        {"linear gradient", CFillPreviewValues::kGradient, 0.6f, 1},
        {"bitmap", CFillPreviewValues::kBitmap, 0.0f, 0},
        {"gradient after the bitmap", CFillPreviewValues::kGradient, 0.4f, 0},
        {"solid", CFillPreviewValues::kSolid, 0.0f, 0},
        {"bitmap again", CFillPreviewValues::kBitmap, 0.0f, 0},
        {"solid after the bitmap", CFillPreviewValues::kSolid, 0.0f, 0},
        {"solid again", CFillPreviewValues::kSolid, 0.0f, 0},
    };
    CFillPreviewValues dialog;
    dialog.m_strBitmapFile = "other.png";
    dialog.m_fBitmapScaleX = 3.0f;
    dialog.m_fBitmapOffsetX = 4.0f;
    int nStep = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        dialog.m_nKind = step.kind;
        dialog.m_crColor = RGB(30 * nStep, 200, 90);
        SetStops(dialog, step.fMiddle, step.bLinear);
        frame->ApplyFillPreview(dialog, nullptr);
        ++nStep;
        // A bitmap step places the dialog's matrix after the fills: only
        // the solid and gradient steps place every fill.
        if (step.kind == CFillPreviewValues::kBitmap)
            continue;
        // The key frames not shown wait for their placings: what every key
        // frame shows is already as it will be, and the shown key frame's
        // placings are made.
        const Picture shown = Take();
        QxPlaceWaitingFills();
        const Picture placed = Take();
        EXPECT_TRUE(shown.pixels == placed.pixels);
        EXPECT_TRUE(std::equal(shown.placements.begin(), shown.placements.begin() + frame->GetShapeCount(),
                               placed.placements.begin()));
        PlaceEveryFillAgain();
        EXPECT_TRUE(placed == Take());
    }
    // The definitions show no bitmap and the frames show the solid fill.
    EXPECT_EQ(pWithBitmap->GetParentShape()->GetShapeBitmap(), nullptr);
    EXPECT_EQ(pWithBitmap->GetGradient(), nullptr);
    frame->RestoreFill();
    frame->EndFillPreview();
    EXPECT_EQ(pWithBitmap->GetParentShape()->GetShapeBitmap(), pOwn);
    EXPECT_FLOAT_EQ(pWithBitmap->GetBitmapScaleX(), 2.0f);
}

} // namespace
