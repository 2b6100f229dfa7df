// A gradient fill covers the rows a plain fill of the same outline covers on
// the canvas, wherever the outline's top and bottom edges fall in a pixel;
// and a gradient edited in place shows the edit on the next repaint.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/GradientFixture.h"
#include "support/ImageImportWindow.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SymbolFixtures.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace gradient_rows_test {

namespace {

constexpr COLORREF kStage = RGB(255, 255, 255);

class GradientRows : public qxtest::ImageImportWindowTest
{
protected:
    // A rectangle of stage pixels (left, top) to (right, bottom), filled
    // plain or with a red to blue gradient.
    void AddRectangle(float left, float top, float right, float bottom, bool bGradient)
    {
        auto* pDef = new NSidedShape(bGradient ? "Shaded" : "Plain", 1);
        m_w->Doc()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}})
            pShape->AddLineVertex(x, y, 0);
        if (bGradient)
            pShape->SetGradient(qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
        ASSERT_TRUE(m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame()->AddShape(pShape));
        pShape->Deselect();
    }
    void PaintAtZoomOne()
    {
        m_w->Frame()->m_fZoom = 1.0f;
        m_w->Frame()->UpdateMovieFrameRect(m_w->Frame()->m_ptMovieOrigin, 1.0f);
        m_w->View()->QxPaint();
    }
    // A triangle of the box below at left, of its own definition, with a
    // radial gradient of three stops from white through red to dark blue.
    static constexpr int kTop = 60, kBoxWidth = 120, kBoxHeight = 90;
    ShapeByFrame* AddShadedTriangle(int left)
    {
        auto* pDef = new NSidedShape("Shaded", 1);
        m_w->Doc()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{left, kTop}, {left + kBoxWidth, kTop}, {left + kBoxWidth / 2, kTop + kBoxHeight}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        CGradient* pGradient = qxtest::NewLinearGradient(
            {{RGB(255, 255, 255), 0.0, 0}, {RGB(200, 40, 10), 0.5, 0}, {RGB(0, 0, 80), 1.0, 0}});
        pGradient->SetLinear(0);
        pShape->SetGradient(pGradient);
        EXPECT_TRUE(m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame()->AddShape(pShape));
        pShape->Deselect();
        return pShape;
    }
    // The canvas repainted, and the pixels of the box at left (a pixel
    // more on every side).
    std::vector<COLORREF> PaintedBox(int left)
    {
        PaintAtZoomOne();
        const CPoint o = m_w->Frame()->m_ptMovieOrigin;
        std::vector<COLORREF> pixels;
        for (int y = kTop - 1; y <= kTop + kBoxHeight + 1; ++y)
            for (int x = left - 1; x <= left + kBoxWidth + 1; ++x)
                pixels.push_back(m_w->View()->GetSurface()->GetPixel(o.x + x, o.y + y));
        return pixels;
    }
    // How many pixels of two boxes differ.
    static int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
    }
    // The first and last rows (stage pixels) of column x that show any ink
    // over the stage's colour, rows from..to looked at.
    static std::pair<int, int> InkRows(const std::function<COLORREF(int, int)>& pixel, int x, int from, int to)
    {
        int first = -1, last = -1;
        for (int y = from; y <= to; ++y) {
            const COLORREF cr = pixel(x, y);
            if (cr == kStage)
                continue;
            if (first < 0)
                first = y;
            last = y;
        }
        return {first, last};
    }
};

} // namespace

TEST_F(GradientRows, GradientCoversTheRowsOfAPlainFill)
{
    m_w->Doc()->m_crBackground = kStage;
    // Top and bottom edges on, between and near pixel boundaries.
    const float offsets[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    CKeyFrame* pKey = m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame();
    for (float top : offsets)
        for (float bottom : offsets) {
            SCOPED_TRACE(testing::Message() << top << " " << bottom);
            while (pKey->GetShapeCount() > 0) {
                ShapeByFrame* pShape = pKey->GetShape(0);
                pKey->RemoveShape(pShape);
                delete pShape;
            }
            AddRectangle(100, 120 + top, 160, 160 + bottom, false);
            AddRectangle(200, 120 + top, 260, 160 + bottom, true);
            PaintAtZoomOne();
            const CPoint o = m_w->Frame()->m_ptMovieOrigin;
            const auto canvas = [&](int x, int y) { return m_w->View()->GetSurface()->GetPixel(o.x + x, o.y + y); };
            const auto plain = InkRows(canvas, 130, 100, 180);
            ASSERT_GE(plain.first, 120);
            EXPECT_EQ(plain, InkRows(canvas, 230, 100, 180));
        }
}

// The canvas is repainted after each edit of one shape's gradient or fill,
// made in place as the program's own steps make them (a tween recolours the
// stops of a copy, a file read adds stops, a fill's transparency fades the
// stops): the shape then shows what a fresh copy of the same gradient on the
// same outline shows, however its colour tables were built before.
TEST_F(GradientRows, AGradientEditedInPlaceRepaintsAsAFreshCopy)
{
    m_w->Doc()->m_crBackground = kStage;
    // The edited shape on the left, its fresh copy 200 pixels to its right.
    constexpr int kLeft = 40, kApart = 200;
    ShapeByFrame* pEdited = AddShadedTriangle(kLeft);
    ShapeByFrame* pFresh = AddShadedTriangle(kLeft + kApart);
    ASSERT_EQ(0, Differing(PaintedBox(kLeft), PaintedBox(kLeft + kApart)));

    // Tables written over are built again from the stops: that picture
    // stays; every other edit shows.
    struct Edit
    {
        const char* name;
        std::function<void(ShapeByFrame*)> apply;
        bool bShows = true;
    };
    const Edit edits[] = {
        {"a stop recoloured", [](ShapeByFrame* p) { p->GetGradient()->GetBand(1)->m_crColor = RGB(0, 180, 0); }},
        {"a stop made half clear", [](ShapeByFrame* p) { p->GetGradient()->GetBand(0)->m_nTransparency = 128; }},
        {"a stop moved", [](ShapeByFrame* p) { p->GetGradient()->GetBand(1)->m_fPosition = 0.8; }},
        {"a stop added",
         [](ShapeByFrame* p) {
             CGradientBand& band = p->GetGradient()->NewBand();
             band.m_crColor = RGB(250, 220, 0);
             band.m_fPosition = 1.0;
             p->GetGradient()->GetBand(2)->m_fPosition = 0.3;
         }},
        {"the fill made partly transparent", [](ShapeByFrame* p) { p->SetBodyTransparency(100); }},
        {"the fill made opaque again", [](ShapeByFrame* p) { p->SetBodyTransparency(0); }},
        {"the colour tables written over",
         [](ShapeByFrame* p) {
             for (int i = 0; i < 256; ++i)
                 p->GetGradient()->m_Red[i] = p->GetGradient()->m_Green[i] = 0;
         },
         false},
        {"radial made linear", [](ShapeByFrame* p) { p->GetGradient()->SetLinear(1); }},
    };
    std::vector<COLORREF> before = PaintedBox(kLeft);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply(pEdited);
        pFresh->SetGradient(pEdited->GetGradient()->Clone());
        pFresh->SetBodyTransparency(pEdited->GetBodyTransparency());
        const std::vector<COLORREF> after = PaintedBox(kLeft);
        EXPECT_EQ(0, Differing(after, PaintedBox(kLeft + kApart)));
        EXPECT_EQ(edit.bShows, Differing(before, after) > 0);
        before = after;
    }
}

// Two instances of one symbol share its drawing and its gradient; each
// paints the drawing with its own transparency, one after the other, in
// the same repaint. The first instance's picture is its own whatever the
// second's transparency.
TEST_F(GradientRows, EachInstanceOfASymbolPaintsItsGradientWithItsOwnTransparency)
{
    m_w->Doc()->m_crBackground = kStage;
    CKeyFrame* pKey = m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame();
    constexpr int kLeft = 40, kApart = 200;
    ShapeByFrame* pDrawing = AddShadedTriangle(kLeft);
    pDrawing->Select();
    ShapeByFrame* pFirst = qxtest::ConvertToSymbolInPlace(*m_w->Doc(), pKey, pDrawing);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_TRUE(pFirst->IsNonText());
    CNonTextByFrame* pSecond = qxtest::AddSymbolInstance(*m_w->Doc(), pKey, static_cast<CNonTextByFrame*>(pFirst));
    ASSERT_NE(nullptr, pSecond);
    pSecond->SetXTranslate(pFirst->GetX() + kApart);
    ASSERT_EQ(qxtest::SymbolMasterOf(pFirst)->GetGradient(), qxtest::SymbolMasterOf(pSecond)->GetGradient());
    pFirst->Deselect();
    pSecond->Deselect();

    const std::vector<COLORREF> bothOpaque = PaintedBox(kLeft);
    ASSERT_EQ(0, Differing(bothOpaque, PaintedBox(kLeft + kApart)));
    pSecond->SetBodyTransparency(150);
    EXPECT_EQ(0, Differing(bothOpaque, PaintedBox(kLeft)));
    EXPECT_GT(Differing(bothOpaque, PaintedBox(kLeft + kApart)), 0) << "the second instance shows its transparency";
}

} // namespace gradient_rows_test
