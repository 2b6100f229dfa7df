#include "common/Globals.h"

namespace {
CMainFrame* g_pMainFrame = nullptr;
CZivDoc* g_pDocument = nullptr;
} // namespace

CMainFrame* QxGetMainFrame() { return g_pMainFrame; }
void QxSetMainFrame(CMainFrame* pMainFrame) { g_pMainFrame = pMainFrame; }

CZivDoc* QxGetDocument() { return g_pDocument; }
void QxSetDocument(CZivDoc* pDoc) { g_pDocument = pDoc; }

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
