#include "import/ResBitmap.h"

IMPLEMENT_DYNCREATE(CResBitmap, CDavBitmap)
