// The two skill levels whose movies are HTML5 pages (HTML5 key frames and
// jQuery Mobile): what their menus, palettes and dialogs leave out.
#pragma once

#include "app/ZivApp.h"

inline bool QxIsHtml5Level(int nSkillLevel)
{
    return nSkillLevel == QX_SKILL_HTML5_KEYFRAMES || nSkillLevel == QX_SKILL_JQUERY_MOBILE;
}

// Whether the program runs at one of them (no program: no).
inline bool QxAtHtml5Level()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp && QxIsHtml5Level(pApp->nSkillLevel);
}
