// The preloaders that the SWF writer draws itself: the text message with
// its optional progress bar (two frames in front of the movie), and the
// progress-bar characters that it shares with the preloader taken from a
// project file (an outline rectangle, and a clip "barmc" holding the filled
// bar, which the preloader's actions scale by the bytes loaded). The export
// reaches the text message through the writePreloader hook installed here.
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"
#include "effects/Preloader.h"
#include "swf/ExportDriver.h"

#include <algorithm>

namespace {

// A preloader style keeps its colours as 0xRRGGBB (with an opaque alpha byte
// when set from an old file); the writer takes Windows colour values.
COLORREF StyleColor(COLORREF rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The styles' bar transparency is a percentage; the writer's runs to 255.
int StyleTransparency(int percent)
{
    return std::clamp(SwfTrunc(percent * 255.0 / 100.0 + 0.5), 0, 255);
}

// The bar's rectangle from (0, 0) to (width, height) in pixels: an outline
// one pixel wide, or a filled rectangle without a line.
SwfFrameShape BarRectangle(int width, int height, COLORREF color, int transparency, bool bOutline)
{
    SwfFrameShape shape;
    for (auto [x, y] : {std::pair{0, 0}, {width, 0}, {width, height}, {0, height}}) {
        SwfOutlineVertex v;
        v.x = x;
        v.y = y;
        shape.vertices.push_back(v);
    }
    shape.bounds = RECT{0, 0, width, height};
    shape.filled = !bOutline;
    shape.closed = true;
    shape.bodyColor = color;
    shape.bodyTransparency = transparency;
    shape.borderColor = color;
    shape.borderTransparency = bOutline ? transparency : 0;
    shape.borderWidth = bOutline ? 1 : 0;
    shape.scaledBorderWidth = bOutline ? 1.0 : 0.0;
    return shape;
}

} // namespace

int CExportSwf0::WriteProgressBarShape(int* pCounter, int barWidth, int barHeight, COLORREF barColor,
                                       int barTransparency)
{
    const int id = ++*pCounter;
    WriteFrameShape(BarRectangle(barWidth, barHeight, barColor, barTransparency, true), FALSE, id, 0.0, 0.0, 1.0,
                    1.0, 0.0, 0.0);
    return id;
}

int CExportSwf0::WriteProgressBarClip(int* pCounter, int frameTotal, int barWidth, int barHeight, COLORREF barColor,
                                      int barTransparency)
{
    (void)frameTotal;
    const int rectangle = ++*pCounter;
    WriteFrameShape(BarRectangle(barWidth, barHeight, barColor, barTransparency, false), FALSE, rectangle, 0.0, 0.0,
                    1.0, 1.0, 0.0, 0.0);
    const int sprite = ++*pCounter;
    CheckCapacity();
    BeginNestedTag(39);
    WriteU16(sprite);
    WriteU16(2);
    WritePlaceWithMatrix(rectangle, 1, 0, 0, 65536, 65536, 0, 0, 0);
    WriteShowFrame();
    // Not BeginDoAction: its flush would take the sprite's header out of
    // the buffer before the sprite's length is known.
    BeginTag(12);
    WriteLoopTail();
    WriteU8(0);
    EndTag(FALSE);
    WriteShowFrame();
    WriteEndTag();
    EndNestedTag();
    return sprite;
}

void QxFilePreloaderBar(const CZivDoc& doc, int& width, int& height, COLORREF& color, int& transparency, int& x,
                        int& y)
{
    width = height = transparency = x = y = 0;
    color = 0;
    const auto* pStyle = dynamic_cast<const CZivFilePreloader*>(doc.GetPreloader());
    if (!pStyle)
        return;
    width = pStyle->m_nBarWidth;
    height = pStyle->m_nBarHeight;
    color = StyleColor(pStyle->m_crBarColor);
    transparency = StyleTransparency(pStyle->m_nBarTransparency);
    x = pStyle->m_nOffsetX;
    y = pStyle->m_nOffsetY;
}
