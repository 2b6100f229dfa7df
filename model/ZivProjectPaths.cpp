// The project's paths: what a relative path in the project means.
#include "common/Path.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"

void CZivProject::MakeAbsolutePath(CString& path) const
{
    // A path with a drive or a root is absolute already.
    if (path.Find(':') >= 0 || (!path.IsEmpty() && SystemPath::IsSeparator(path[0])))
        return;
    CString folder = m_strProjectFolder;
    if (folder.IsEmpty() && !m_strWorkFolder.IsEmpty())
        folder = AddTrailingSlash(m_strWorkFolder);
    CString result = CPath(path).GetAbsolutePath(folder);
    if (result.IsEmpty())
        result = folder + path;
    path = result;
}
