// The SVG path of a shape with vertices: one path element whose data walks
// the outline (M for the first vertex and for each vertex that begins a
// contour, Q for a curve vertex with its control point, L for a line
// vertex, z for a closed outline, also before each further contour), then
// the fill colour ("none" for an unfilled outline) with the even-odd rule
// and the border.
// Transparencies and effects are not written.
#include "model/ShapeWVByFrame.h"

#include "model/ShapeParent.h"

#include <cstdio>

namespace {

// A float in the stream's default notation (up to six significant digits).
void AppendFloat(CString& svg, float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    svg += buffer;
}

void AppendPoint(CString& svg, float x, float y)
{
    AppendFloat(svg, x);
    svg += ",";
    AppendFloat(svg, y);
}

// "#rrggbb" with lower-case hexadecimal digits.
void AppendColor(CString& svg, COLORREF color)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    svg += buffer;
}

} // namespace

BOOL ShapeWVByFrame::WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy)
{
    if (!bAllObjects && !(IsSelected() && IsEditable()))
        return 1;
    // The translation is truncated before the offset is added.
    const float ox = static_cast<float>(static_cast<int>(m_fX) + dx);
    const float oy = static_cast<float>(static_cast<int>(m_fY) + dy);
    svg += "<path d=\"";
    int onLine = 0;
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        const CVertexByFrame* v = GetVertex(i);
        if (v == nullptr)
            continue;
        if (i == 0) {
            svg += "M";
        } else if (v->IsRestart()) {
            // No edge leads into a vertex that begins a contour.
            svg += IsClosed() ? " z M" : " M";
        } else if (v->IsSpline()) {
            svg += " Q";
            AppendPoint(svg, v->GetXControl() + ox, v->GetYControl() + oy);
            svg += " ";
        } else {
            svg += " L";
        }
        AppendPoint(svg, v->GetX() + ox, v->GetY() + oy);
        // Six vertices a line.
        if (++onLine > 5) {
            svg += "\n";
            onLine = 0;
        }
    }
    if (IsClosed()) {
        const CVertexByFrame* v0 = n > 0 ? GetVertex(0) : nullptr;
        if (v0 && v0->IsSpline() && !v0->IsRestart()) {
            svg += " Q";
            AppendPoint(svg, v0->GetXControl() + ox, v0->GetYControl() + oy);
            svg += " ";
            AppendPoint(svg, v0->GetX() + ox, v0->GetY() + oy);
        }
        svg += " z";
    }
    svg += "\"";
    if (IsFilled()) {
        // A bitmap or gradient fill has no single colour: light grey.
        const BOOL bPattern = (m_pParent && m_pParent->GetShapeBitmap()) || GetGradient();
        svg += " fill=\"";
        AppendColor(svg, bPattern ? RGB(240, 240, 240) : m_crBody);
        // The canvas fills by the even-odd rule: a contour within another
        // is a hole whichever way it turns.
        svg += "\" fill-rule=\"evenodd\"";
    } else {
        // SVG fills a path without the attribute in black.
        svg += " fill=\"none\"";
    }
    const int thickness = GetBorderThickness();
    if (thickness != 0) {
        svg += " stroke=\"";
        AppendColor(svg, GetBorderColor());
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "\" stroke-width=\"%d\"", thickness);
        svg += buffer;
    }
    svg += "/>\n";
    return 1;
}
