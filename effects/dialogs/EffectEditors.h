// CDialogEffectHost: the effect host's editors as the window has them: each
// standard effect's settings in its small editor (effects/dialogs/
// TransitionEditDlgs.h), and the chooser of a preloader's project file. The
// window's host (app/) derives from it for the rest.
#pragma once

#include "effects/EffectHost.h"

class CDialogEffectHost : public CEffectHost
{
public:
    int Edit(CSimpleTransition& effect, BOOL bAdding) override;
    int Edit(CZoom& effect, BOOL bAdding) override;
    int Edit(CSpinEffect& effect, BOOL bAdding) override;
    int Edit(CRotateEffect& effect, BOOL bAdding) override;
    CString ChoosePreloaderFile() override;
};
