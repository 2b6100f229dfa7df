// What the writers of a page's positioned elements share: which appearances
// of an object get an element (one per key frame that shows it, only the
// first key frame of a jQuery Mobile page's scene with a page given), where
// the element stands over the canvas, and the page-relative address of a
// media file.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CScene;
class CShapeParent;
class CZivMovie;
class CZivProject;
class ShapeByFrame;

// The place of an element: its size, the left of its bounds, its y (the
// tops of texts come from their bounds instead), all over the stage's
// top-left corner.
struct CHtml5Placement
{
    int width = 0, height = 0;
    int left = 0, top = 0;
    int x = 0;    // the object's x
    CRect bounds; // the object's bounds over the stage's corner
};

// For each definition of the movie in list order that is used and that the
// filter takes, each key frame that shows it (with a page: the first key
// frame of the page's scene only) in order.
void QxForEachHtml5Appearance(CZivProject& project, CZivMovie& movie, CScene* pScene,
                              const std::function<BOOL(CShapeParent&)>& filter,
                              const std::function<void(CShapeParent&, ShapeByFrame&)>& write);

// Whether key frame k of the main movie is the first key frame of the scene.
BOOL QxIsFirstKeyFrameOfScene(const CZivProject& project, const CScene* pScene, int k);

// Where the per-frame object stands over the stage.
CHtml5Placement QxPlaceHtml5Element(const ShapeByFrame& shape);

// "position:absolute; top:" offset + top "px; left:" left "px;".
CString QxHtml5AbsoluteStyle(int offset, int top, int left);

// Notes an element of a jQuery Mobile page: its id, left and top.
void QxRecordHtml5PageElement(CScene* pScene, const CString& id, const CHtml5Placement& place);

// The instance name of the definition without blanks and punctuation.
CString QxHtml5ElementId(const CShapeParent& def);
// The definition's class attribute when it has an animation number:
// " class=\"animN\"".
CString QxHtml5AnimClass(const CShapeParent& def);

// The address a page uses for the media file at the stored path: relative
// to the page, under its published name, escaped for an attribute.
CString QxHtml5MediaAddress(CZivProject& project, const CString& path);
// The extension of a path in lower case, without the dot.
CString QxHtml5Extension(const CString& path);
