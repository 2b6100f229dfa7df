// CBitmapBtn: the kit's image button. Its construction and destruction are
// the kit's own; it adds nothing of its own.
#pragma once

#include "platform/ButtonST.h"

class CBitmapBtn : public CButtonST
{
    DECLARE_DYNAMIC(CBitmapBtn)
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override = default;
};
