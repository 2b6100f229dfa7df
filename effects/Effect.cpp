#include "effects/Effect.h"

IMPLEMENT_DYNAMIC(CEffect, CObject)
IMPLEMENT_DYNAMIC(CMotionScriptEffect, CEffect)
