// The effects' host of the window (effects/EffectHost.h): the editors of
// effects/dialogs/, the application's convolution presets, the main
// window's sorted faces and its canvas. The window's model host installs it
// with its own (app/ZivModelHost.cpp).
#pragma once

#include "effects/EffectHost.h"

CEffectHost& QxZivEffectHost();
