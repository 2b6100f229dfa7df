#include "common/Globals.h"

namespace {
CMainFrame* g_pMainFrame = nullptr;
} // namespace

CMainFrame* QxGetMainFrame() { return g_pMainFrame; }
void QxSetMainFrame(CMainFrame* pMainFrame) { g_pMainFrame = pMainFrame; }

QxMainWindowState& QxMainWindow()
{
    static QxMainWindowState state;
    return state;
}

QxAppSettings& QxApp()
{
    static QxAppSettings settings;
    return settings;
}
