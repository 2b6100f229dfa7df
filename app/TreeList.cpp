/*
 * Supplies the run-time class data that DECLARE_DYNAMIC promises for CTreeList.
 */
#include "app/TreeList.h"

IMPLEMENT_DYNAMIC(CTreeList, CObject)
