#include "text/fonts/LibFont.h"

IMPLEMENT_DYNAMIC(CLibFont, CObject)
