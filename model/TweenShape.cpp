#include "model/TweenShape.h"

IMPLEMENT_DYNAMIC(CTweenShape, CObject)
