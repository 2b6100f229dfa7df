/*
 * Supplies the runtime class definition that DECLARE_DYNAMIC in the header needs.
 */
#include "swf/MovieFile.h"

IMPLEMENT_DYNAMIC(CMovieFile, CObject)
