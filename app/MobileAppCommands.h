// File > Export/Publish Movie > As Mobile App using AIR SDK: Download AIR
// SDK..., Create Android App... and Preview App... (media/MobileApp.h), run
// on the play folder and the movie of the document.
#pragma once

#include "platform/CmdTarget.h"

class CZivDoc;

void QxMapMobileAppCommands(CCmdMapOf<CZivDoc>& map);
