#include "effects/BaseParameterList.h"

IMPLEMENT_DYNAMIC(CBaseParameterList, CBasePropertyList)
IMPLEMENT_DYNAMIC(CMotionScriptParmList, CBaseParameterList)
