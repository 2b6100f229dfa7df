#include "actions/Action.h"

IMPLEMENT_DYNAMIC(CAction, CObject)
