#include "model/ModelHost.h"

#include "common/Globals.h"
#include "model/ZivProject.h"
#include "platform/SafeFile.h"

namespace {
CModelHost g_DefaultHost;
CModelHost* g_pHost = nullptr;
} // namespace

CModelHost& QxModelHost() { return g_pHost ? *g_pHost : g_DefaultHost; }
void QxSetModelHost(CModelHost* pHost) { g_pHost = pHost; }

int CModelHost::SelectionScope() { return QxMainWindow().nSelectionScope; }

// --- import

BOOL CModelHost::LocateImageFile(CZivDoc* pDoc, const CString& storedPath, const CString& absolutePath,
                                 CString& usePath)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject || storedPath.IsEmpty())
        return FALSE;
    CString found = absolutePath;
    if (!SafeFile::Exists(found) && !pProject->FindFileInMovedFolder(storedPath, found))
        return FALSE;
    usePath = found;
    return TRUE;
}
