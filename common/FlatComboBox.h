// CCJFlatComboBox: the combo box of the program's in-place choosers. It is
// a drop-down-list combo box with the standard notifications; its flat look
// is the desktop style's own.
#pragma once

#include "platform/Controls.h"

class CCJFlatComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CCJFlatComboBox)
public:
    CCJFlatComboBox() = default;
};
