#include "common/ColorBtn.h"

IMPLEMENT_DYNAMIC(CColorBtn, CButton)
