#include "platform/ShellOpen.h"

#include "platform/SystemPath.h"
#include "platform/WndQt.h"

#include <QProcess>
#include <QStringList>

int QxShellOpenFile(const CString& path)
{
    if (path.IsEmpty() || !SystemPath::Exists(path) || SystemPath::IsDirectory(path))
        return QX_SHELL_FILE_NOT_FOUND;
    const QString systemPath = QxToQString(SystemPath::ToSystem(path));
    if (!QProcess::startDetached("xdg-open", QStringList{systemPath}))
        return QX_SHELL_NO_ASSOCIATION;
    return 42;
}
