// The program's skill level: whether it is one whose movies are HTML5 pages
// (QxIsHtml5Level, common/Globals.h).
#pragma once

#include "app/ZivApp.h"

// Whether the program runs at such a level (no program: no).
inline bool QxAtHtml5Level()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp && QxIsHtml5Level(pApp->nSkillLevel);
}
