/*
 * Defines the run-time class data of COverlay, derived from CObject.
 */
#include "tools/Overlay.h"

IMPLEMENT_DYNAMIC(COverlay, CObject)
