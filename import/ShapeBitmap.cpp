#include "import/ShapeBitmap.h"

IMPLEMENT_DYNAMIC(CShapeBitmap, CObject)
