#include "media/SwfSound.h"

IMPLEMENT_DYNAMIC(CSwfSound, CObject)
