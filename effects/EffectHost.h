// CEffectHost: what the effects ask of the program around them. The kinds
// of effect hold their settings, read and write them and export them; the
// editors of those settings (the dialogs of effects/dialogs/), the
// application's lists they offer and the canvas they measure against are
// the window's, which installs its host when the program starts.
//
// Without a host (a test of the kinds alone, a tool, an export run on its
// own) the defaults below answer as a program without a window would:
// every edit is a cancelled one, no file is chosen, the lists are empty
// and the stage lies at the canvas's corner.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CFontName;
class CRotateEffect;
class CSimpleTransition;
class CSpinEffect;
class CZoom;

// One convolution kernel preset of the application's list: its key (kept
// in a filter as the kernel it came from), the bias choosing it gives, the
// nine cells row by row and the name offered to the author.
struct QxConvolutionPreset
{
    int key = 0;
    int bias = 0;
    float cells[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    CString name;
};

class CEffectHost
{
public:
    virtual ~CEffectHost() = default;

    // --- the editors of the standard effects
    // Each opens the kind's editor on the effect's settings and, after OK,
    // sets them: 1 when a setting changed or the effect is being added
    // (bAdding), 0 after Cancel.
    virtual int Edit(CSimpleTransition& effect, BOOL bAdding);
    virtual int Edit(CZoom& effect, BOOL bAdding);
    virtual int Edit(CSpinEffect& effect, BOOL bAdding);
    virtual int Edit(CRotateEffect& effect, BOOL bAdding);
    // The project file an author picks for a project-file preloader whose
    // file is gone: its path as chosen, empty when cancelled.
    virtual CString ChoosePreloaderFile() { return CString(); }

    // --- the application's lists
    // The convolution presets, in the list's order; FALSE past its end.
    virtual int ConvolutionPresetCount() const { return 0; }
    virtual BOOL GetConvolutionPreset(int index, QxConvolutionPreset& preset) const
    {
        (void)index, (void)preset;
        return FALSE;
    }
    // The preset of the key; FALSE when the list holds none.
    virtual BOOL FindConvolutionPreset(int key, QxConvolutionPreset& preset) const
    {
        (void)key, (void)preset;
        return FALSE;
    }
    // The faces the main window offers, sorted by name (owned by the window).
    virtual int SortedFontCount() const { return 0; }
    virtual CFontName* SortedFontName(int index) const
    {
        (void)index;
        return nullptr;
    }

    // --- the canvas
    // Where the canvas's origin lies from the stage's corner, in stage
    // units ((movie origin - grid origin) / zoom): FALSE, both left alone,
    // without a main window.
    virtual BOOL GetCanvasStageShift(float& x, float& y) const
    {
        (void)x, (void)y;
        return FALSE;
    }
};

// The host installed, else one with the defaults above.
CEffectHost& QxEffectHost();
// Installs the host (not owned); null takes it away.
void QxSetEffectHost(CEffectHost* pHost);
