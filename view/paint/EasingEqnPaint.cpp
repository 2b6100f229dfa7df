// An easing equation draws its curve into a preview button: a grid of ten
// steps with the percentages on the left and the caption below, and the
// curve through the equation's samples.
#include "common/PreviewMovieBtn.h"
#include "effects/EasingEqn.h"
#include "platform/DC.h"
#include "platform/StringTable.h"
#include "view/DibSurface.h"
#include "view/RenderBorders.h"

#include <vector>

void CEasingEqn::DrawPreview(CPreviewMovieBtn* pButton) const
{
    if (!pButton || !pButton->IsSurfaceCreated())
        return;
    CDibSurface& surface = pButton->GetSurface();
    CDC* pDC = surface.GetDC();
    if (!pDC)
        return;
    const CRect& rc = pButton->GetItemRect();
    surface.FillRGB(255, 255, 255);
    surface.SetLineStyle(0);
    pDC->SetTextColor(RGB(63, 63, 63));
    pDC->SetBkMode(TRANSPARENT);
    auto* pEasingButton = dynamic_cast<CDisplayEasingBtn*>(pButton);
    CFont* pOldFont = pEasingButton && pEasingButton->GetLabelFont() ? pDC->SelectObject(pEasingButton->GetLabelFont())
                                                                     : nullptr;

    // The plot is exactly ten grid steps wide and high, with room for the
    // percentages on the left and the caption below.
    const CSize label = pDC->GetTextExtent("100%");
    const int x0 = rc.left + label.cx + 7;
    int x1 = rc.right - (static_cast<int>(0.5 * label.cx) + 3);
    const int m = static_cast<int>(0.2 * (rc.bottom - rc.top));
    const int y0 = rc.top + m;
    int y1 = rc.bottom - m;
    const int sx = static_cast<int>(0.1 * (x1 - x0));
    const int sy = static_cast<int>(0.1 * (y1 - y0));
    x1 = x0 + 10 * sx;
    y1 = y0 + 10 * sy;
    const int W = x1 - x0;
    const int H = y1 - y0;

    const int n = m_nSampleCount;
    std::vector<float> xs, ys;
    for (int i = 0; i < n; ++i) {
        const double f = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        xs.push_back(static_cast<float>(x0 + f * W));
        ys.push_back(static_cast<float>(y0 + (1.0 - Evaluate(static_cast<float>(f))) * H));
    }

    CPen grid(PS_SOLID, 1, RGB(127, 127, 127));
    CPen* pOldPen = pDC->SelectObject(&grid);
    static const char* const kLabels[] = {"100%", "80%", "60%", "40%", "20%", "0%"};
    for (int j = 0; j <= 10; ++j) {
        const int y = y0 + j * sy;
        if (j % 2 == 0) {
            const CString text = kLabels[j / 2];
            const CSize size = pDC->GetTextExtent(text);
            pDC->TextOut(x0 - size.cx - 4, y - static_cast<int>(0.5 * size.cy), text);
        }
        pDC->MoveTo(x0, y);
        pDC->LineTo(x1, y);
    }
    const CString caption = AfxLoadStringOr(3292, "Tweens");
    const CSize size = pDC->GetTextExtent(caption);
    pDC->TextOut(static_cast<int>(0.5 * (x0 + x1)) - static_cast<int>(0.5 * size.cx), y1 + 3, caption);
    for (int j = 0; j <= 10; ++j) {
        pDC->MoveTo(x0 + j * sx, y0);
        pDC->LineTo(x0 + j * sx, y1);
    }
    pDC->SelectObject(pOldPen);

    // The curve: an open red line through the samples, anti-aliased.
    std::vector<PolygonPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({static_cast<int>(xs[static_cast<size_t>(i)] + 0.5f),
                          static_cast<int>(ys[static_cast<size_t>(i)] + 0.5f), i == 0 ? 1 : 0, 1});
    if (!points.empty()) {
        CRenderBorders curve(&surface, nullptr, FALSE, TRUE, TRUE, FALSE, 0, static_cast<int>(points.size()),
                             points.data(), RGB(255, 0, 0), RGB(255, 0, 0), 1, 0);
        curve.Render();
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}
