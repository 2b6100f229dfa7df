/*
 * Supplies the runtime class data behind CShapeFont's dynamic type checks.
 */
#include "text/ShapeFont.h"

IMPLEMENT_DYNAMIC(CShapeFont, CObject)
