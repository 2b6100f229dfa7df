#include "platform/ButtonST.h"

IMPLEMENT_DYNAMIC(CButtonST, CButton)
