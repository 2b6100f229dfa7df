/*
 * Supplies the run-time class data that DECLARE_DYNAMIC declares, with CListBox as base.
 */
#include "panels/BasePropertyList.h"

IMPLEMENT_DYNAMIC(CBasePropertyList, CListBox)
