/*
 * Keeps the installed host's pointer without owning it; setting null brings the default host back.
 */
#include "model/ModelHost.h"

#include "common/Globals.h"

namespace {
CModelHost g_DefaultHost;
CModelHost* g_pHost = nullptr;
} // namespace

CModelHost& QxModelHost() { return g_pHost ? *g_pHost : g_DefaultHost; }
void QxSetModelHost(CModelHost* pHost) { g_pHost = pHost; }

int CModelHost::SelectionScope() { return QxMainWindow().nSelectionScope; }
