/*
 * Keeps the main window pointer and two state records that are built on first use.
 */
#include "common/Globals.h"

#include "platform/WinApp.h"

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

const CAppValues* QxAppValues()
{
    // Null without an application object, and also when it is not a CAppValues.
    return dynamic_cast<const CAppValues*>(AfxGetApp());
}
