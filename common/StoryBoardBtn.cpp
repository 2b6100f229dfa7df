/*
 * Supplies the run-time class information that names CButton as CStoryBoardBtn's base.
 */
#include "common/StoryBoardBtn.h"

IMPLEMENT_DYNAMIC(CStoryBoardBtn, CButton)
