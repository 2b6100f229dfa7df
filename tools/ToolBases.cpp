#include "tools/DrawTool.h"
#include "tools/Overlay.h"

IMPLEMENT_DYNAMIC(CDrawTool, CObject)
IMPLEMENT_DYNAMIC(COverlay, CObject)
