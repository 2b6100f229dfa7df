#include "app/OutsideEditor.h"

IMPLEMENT_DYNAMIC(COutsideEditor, CObject)
IMPLEMENT_DYNAMIC(CAudioEditor, COutsideEditor)
IMPLEMENT_DYNAMIC(CImageEditor, COutsideEditor)
