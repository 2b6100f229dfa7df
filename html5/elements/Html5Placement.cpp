/*
 * Decides which appearances of an object become page elements, and turns the object's coordinates
 * into page positions, ids and addresses. The element writers call QxForEachHtml5Appearance with a
 * filter and a callback, and inside the callback use the placing, style and id helpers on the
 * shape they are given. Positions are measured from the stage's corner, which is asked for anew at
 * each placing. With a jQuery Mobile page, writers can also note the placed element in its scene.
 */
#include "html5/elements/Html5Placement.h"

#include "common/Numbers.h"
#include "common/MbcsString.h"
#include "common/TextEscape.h"
#include "html5/export/Html5Tree.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <cmath>

namespace
{
// The stage's top-left corner in the objects' coordinates; (0, 0) without
// a window.
CPoint StageCorner()
{
    POINT origin = {0, 0};
    if (!QxModelHost().UpdateExportStageOrigin(origin))
        return CPoint(0, 0);
    // Whole-number division, so a remainder is lost: 1210 gives 60.
    return CPoint(origin.x / 20, origin.y / 20);
}
}

BOOL QxIsFirstKeyFrameOfScene(const CZivProject& project, const CScene* pScene, int k)
{
    for (int s = 0; s < project.GetSceneCount(); ++s)
        if (project.GetScene(s) == pScene)
            return project.GetSceneFirstFrame(s) == k;
    // A scene the project does not hold has no first key frame, so no k matches.
    return FALSE;
}

void QxForEachHtml5Appearance(CZivProject& project, CZivMovie& movie, CScene* pScene,
                              const std::function<BOOL(CShapeParent&)>& filter,
                              const std::function<void(CShapeParent&, ShapeByFrame&)>& write)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = movie.GetShapeParent(i);
        // The filter runs before the test for use, so it also sees definitions that the movie does
        // not use.
        if (!pDef || !filter(*pDef) || pDef->IsUnusedInMovie(&movie))
            continue;
        for (int k = 0; k < movie.GetKeyFrameCount(); ++k)
        {
            const CKeyFrame* pFrame = movie.GetKeyFrame(k);
            ShapeByFrame* pShape = pFrame ? pFrame->FindShapeByParent(pDef) : nullptr;
            // Without a page every key frame showing the object gets a call, so an object on three
            // key frames is written three times. With a page at most one key frame passes.
            if (!pShape || (pScene && !QxIsFirstKeyFrameOfScene(project, pScene, k)))
                continue;
            write(*pDef, *pShape);
        }
    }
}

CHtml5Placement QxPlaceHtml5Element(const ShapeByFrame& shape)
{
    const CPoint corner = StageCorner();
    CRect rect;
    const_cast<ShapeByFrame&>(shape).GetBounds(rect, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // Moves the bounds so that the stage's corner becomes (0, 0); the size is unchanged. With the
    // corner at x = 60, bounds from 110 to 210 become 50 to 150, still 100 wide.
    rect.OffsetRect(-corner.x, -corner.y);
    CHtml5Placement place;
    place.bounds = rect;
    place.width = rect.Width();
    place.height = rect.Height();
    place.left = rect.left;
    // Taken from the object's y, which need not be the top of its bounds. The cast cuts towards
    // zero: y = 100.7 with the corner at 60 gives 40.
    place.top = static_cast<int>(shape.GetY() - static_cast<float>(corner.y));
    place.x = static_cast<int>(shape.GetX() - static_cast<float>(corner.x));
    return place;
}

CString QxHtml5AbsoluteStyle(int offset, int top, int left)
{
    return "position:absolute; top:" + IntToString(offset + top) + "px; left:" + IntToString(left) + "px;";
}

void QxRecordHtml5PageElement(CScene* pScene, const CString& id, const CHtml5Placement& place)
{
    if (!pScene)
        return;
    // The three lists run in parallel, one index for one element, so each call has to add to all
    // of them.
    pScene->m_ElementIds.Add(id);
    pScene->m_ElementLefts.Add(IntToString(place.left));
    pScene->m_ElementTops.Add(IntToString(place.top));
}

CString QxHtml5ElementId(const CShapeParent& def)
{
    CString name;
    def.GetName(name);
    StripPunctuation(name);
    // What is left goes into attributes and selectors as it stands.
    CString id;
    for (int i = 0; i < name.GetLength(); ++i)
    {
        // The unsigned type matters: std::isalnum is undefined for negative values, and bytes from
        // 0x80 up, kept here for multibyte characters, would be negative in a signed char.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isalnum(c) || c == '_' || c == '-' || c >= 0x80)
            id += static_cast<char>(c);
    }
    return id;
}

CString QxHtml5AnimClass(const CShapeParent& def)
{
    // Number 0 is a valid animation; only negative values mean none.
    return def.m_AnimIndex >= 0 ? " class=\"anim" + IntToString(def.m_AnimIndex) + "\"" : CString();
}

CString QxHtml5MediaAddress(CZivProject& project, const CString& path)
{
    return QxEscapeHtml(QxGetPublishedMediaUrl(project, path));
}

CString QxHtml5Extension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot before the last separator belongs to a folder: in "v1.2/clip" the dot is at 2 and the
    // separator at 4, so there is no extension. "clip.MP4" gives "mp4", which lets callers compare
    // with lower-case names.
    if (dot < 0 || dot < cut)
        return CString();
    CString ext = path.Mid(dot + 1);
    ext.MakeLower();
    return ext;
}
