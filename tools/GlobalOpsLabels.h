// String-table ids of the undo labels of the edit operations.
#pragma once

#include "platform/WinTypes.h"

// Lets edits name their undo text by string-table id, which their constructors pass to LoadLabel.
// Edits may share one: selecting a vertex and a control point both use kLabelSelect. The numbers
// have gaps, so none can be derived from its neighbour.
constexpr UINT kLabelCenter = 2223, kLabelFlip = 2224, kLabelRotate = 2225, kLabelAlign = 2466,
               kLabelSelectSameColor = 2227, kLabelColorFill = 2228, kLabelGradientFill = 2229,
               kLabelBitmapFill = 2230, kLabelColor = 2231, kLabelFill = 2232, kLabelBorder = 2233,
               kLabelDeleteObject = 2234, kLabelDeletePoint = 2235, kLabelSelectObjects = 2236, kLabelSelect = 2237,
               kLabelSlant = 2238, kLabelScale = 2239, kLabelGradientScale = 2240, kLabelBitmapScale = 2241,
               kLabelGradientReshape = 2242, kLabelImageRotate = 2243, kLabelImageShift = 2244,
               kLabelSquish = 2245, kLabelPerspective = 2246, kLabelMove = 2247, kLabelEasing = 3693,
               kLabelMoveBones = 2249, kLabelDropShadow = 2222;
