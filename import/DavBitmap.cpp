#include "import/DavBitmap.h"

IMPLEMENT_DYNCREATE(CDavBitmap, CShapeBitmap)
