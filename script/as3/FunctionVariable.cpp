// The variable records of the ActionScript 3 class model.
#include "script/as3/FunctionVariable.h"

namespace {

// The display-object and movie-clip properties a timeline inherits.
const char* const kTimelineProperties[] = {
    "accessibilityProperties", "alpha", "blendMode", "cacheAsBitmap", "filters", "height", "loaderInfo", "mask",
    "mouseX", "mouseY", "name", "opaqueBackground", "parent", "root", "rotation", "scale9Grid", "scaleX", "scaleY",
    "scrollRect", "stage", "transform", "visible", "width", "x", "y", "currentFrame", "currentLabel",
    "currentLabels", "currentScene", "enabled", "framesLoaded", "scenes", "totalFrames", "trackAsMenu",
    "buttonMode", "dropTarget", "graphics", "hitArea", "soundTransform", "useHandCursor", "mouseChildren",
    "numChildren", "tabChildren", "textSnapshot", "contextMenu", "doubleClickEnabled", "focusRect", "mouseEnabled",
    "tabEnabled", "tabIndex",
};

} // namespace

int CFunctionVariable::IsTimelineProperty() const
{
    if (m_bDeclared || m_bTypeSettled || m_bFunction || m_bConst || m_bParameter || !m_strTypeName.IsEmpty())
        return 0;
    for (const char* name : kTimelineProperties)
        if (m_strName == name)
            return 1;
    return 0;
}
