/*
 * Lays out an empty page of 35 by 47 units.
 */
#include "app/BlankOptions.h"

void CBlankOptions::BuildControls()
{
    SetTemplate("", 35, 47, WS_CHILD);
    AddStatic("", IDC_STATIC, 0, 0, 35, 47);
}
