#include "text/fonts/ShapeFont.h"

IMPLEMENT_DYNAMIC(CShapeFont, CObject)
