#include "platform/ShellOpen.h"

#include "platform/SystemPath.h"
#include "platform/WndQt.h"

#include <QProcess>
#include <QStringList>
#include <QUrl>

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

namespace {

// Starts the desktop's opener on the argument (a path or an address).
int RunOpener(const QString& argument, std::function<void(int nExitCode)> fnFailed)
{
    if (!fnFailed)
        return QProcess::startDetached("xdg-open", QStringList{argument}) ? 42 : QX_SHELL_NO_ASSOCIATION;
    // The opener runs the program for the file and ends with its outcome.
    // Its process object is not deleted while it runs (deleting it would end
    // the opener, and the browser with it), not even when the program ends.
    auto* pOpener = new QProcess;
    pOpener->setProgram("xdg-open");
    pOpener->setArguments(QStringList{argument});
    pOpener->setStandardInputFile(QProcess::nullDevice());
    pOpener->setStandardOutputFile(QProcess::nullDevice());
    pOpener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(pOpener, &QProcess::finished, pOpener,
                     [pOpener, fnFailed = std::move(fnFailed)](int nExitCode, QProcess::ExitStatus status) {
                         pOpener->deleteLater();
                         if (status != QProcess::NormalExit || nExitCode != 0)
                             fnFailed(status == QProcess::NormalExit ? nExitCode : -1);
                     });
    pOpener->start(QIODevice::NotOpen);
    if (!pOpener->waitForStarted()) {
        delete pOpener;
        return QX_SHELL_NO_ASSOCIATION;
    }
    return 42;
}

} // namespace

int QxShellOpenFile(const CString& path, std::function<void(int nExitCode)> fnFailed)
{
    if (Responder())
        return Responder()(path);
    if (path.IsEmpty() || !SystemPath::Exists(path) || SystemPath::IsDirectory(path))
        return QX_SHELL_FILE_NOT_FOUND;
    return RunOpener(QxToQString(SystemPath::ToSystem(path)), std::move(fnFailed));
}

int QxShellOpenAddress(const CString& address, std::function<void(int nExitCode)> fnFailed)
{
    if (Responder())
        return Responder()(address);
    const QUrl url(QxToQString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return QX_SHELL_FILE_NOT_FOUND;
    return RunOpener(url.toString(QUrl::FullyEncoded), std::move(fnFailed));
}
