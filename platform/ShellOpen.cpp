#include "platform/ShellOpen.h"

#include "platform/SystemPath.h"
#include "platform/WndQt.h"

#include <QProcess>
#include <QStringList>

#include <utility>

namespace {

QxShellOpenResponder& Responder()
{
    static QxShellOpenResponder responder;
    return responder;
}

} // namespace

QxShellOpenResponder QxSetShellOpenResponder(QxShellOpenResponder responder)
{
    QxShellOpenResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

int QxShellOpenFile(const CString& path)
{
    if (Responder())
        return Responder()(path);
    if (path.IsEmpty() || !SystemPath::Exists(path) || SystemPath::IsDirectory(path))
        return QX_SHELL_FILE_NOT_FOUND;
    const QString systemPath = QxToQString(SystemPath::ToSystem(path));
    if (!QProcess::startDetached("xdg-open", QStringList{systemPath}))
        return QX_SHELL_NO_ASSOCIATION;
    return 42;
}
