#include "effects/EffectHost.h"

namespace {

CEffectHost* g_pEffectHost = nullptr;

} // namespace

CEffectHost& QxEffectHost()
{
    static CEffectHost none;
    return g_pEffectHost ? *g_pEffectHost : none;
}

void QxSetEffectHost(CEffectHost* pHost)
{
    g_pEffectHost = pHost;
}

// Without the window there is no editor: each edit is as a cancelled one.
int CEffectHost::Edit(CSimpleTransition& effect, BOOL bAdding)
{
    (void)effect, (void)bAdding;
    return 0;
}

int CEffectHost::Edit(CZoom& effect, BOOL bAdding)
{
    (void)effect, (void)bAdding;
    return 0;
}

int CEffectHost::Edit(CSpinEffect& effect, BOOL bAdding)
{
    (void)effect, (void)bAdding;
    return 0;
}

int CEffectHost::Edit(CRotateEffect& effect, BOOL bAdding)
{
    (void)effect, (void)bAdding;
    return 0;
}
