// The single frame of a preview movie: once the previewed character and
// what it needs are defined, it is placed as the instance "test" in the
// middle of the stage, and the frame ends.
#include "app/ZivDoc.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"

namespace {

constexpr int kUnitScale = 0x10000;   // 1.0 in 16.16

// PlaceObject2 of the character at depth 1 as "test", at half the stage
// width and height in twips (truncated), then ShowFrame. A character id of
// 0 places nothing; the frame is still shown.
void PlaceAtStageCentre(CExportSwf0& writer, int character, int width, int height)
{
    const int tx = static_cast<int>(width * 0.5 * 20);
    const int ty = static_cast<int>(height * 0.5 * 20);
    writer.WritePlaceObject2(character, 1, "test", nullptr, tx, ty, kUnitScale, kUnitScale, 0, 0, 0);
    writer.WriteShowFrame();
}

} // namespace

int CZivMovie::PlaceTestInstance(CShapeParent* pObject, int width, int height)
{
    if (!m_pDocument)
        return 1;
    PlaceAtStageCentre(*m_pDocument->EnsureExportSwf(), pObject ? pObject->GetClipExportId() : 0, width, height);
    return 1;
}

int CZivMovie::PlaceTestMovie(int width, int height)
{
    if (!m_pDocument)
        return 1;
    PlaceAtStageCentre(*m_pDocument->EnsureExportSwf(), static_cast<int>(GetExportId()), width, height);
    return 1;
}
