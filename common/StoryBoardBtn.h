// CStoryBoardBtn, the board of the story board dialog, is one of the movie
// preview buttons.
#pragma once

#include "common/PreviewMovieBtn.h"
