// CButtonST: the owner-drawn button kit that the program's tool-palette and
// image buttons derive from. It is a plain push button here; the kit's
// drawing and hover operations come with the buttons that use them.
#pragma once

#include "platform/Controls.h"

class CButtonST : public CButton
{
    DECLARE_DYNAMIC(CButtonST)
public:
    CButtonST() = default;
    ~CButtonST() override = default;
};
