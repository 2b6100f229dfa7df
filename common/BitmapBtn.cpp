/*
 * Gives the pressed-state image button its run-time class information, based on CButtonST.
 */
#include "common/BitmapBtn.h"

IMPLEMENT_DYNAMIC(CBitmapBtn, CButtonST)
