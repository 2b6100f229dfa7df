#include "effects/ParameterList.h"

IMPLEMENT_DYNAMIC(CParameterList, CBaseParameterList)
