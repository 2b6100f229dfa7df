#include "platform/UserFolders.h"

#include "platform/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace UserFolders {

namespace {

CString MakeFolder(const QString& path, bool privateToUser)
{
    if (path.isEmpty())
        return CString();
    QDir dir;
    if (!dir.mkpath(path))
        return CString();
    const QByteArray local = QFile::encodeName(path);
    if (privateToUser)
        chmod(local.constData(), S_IRWXU);
    CString result = SystemPath::FromSystem(CString(local.toStdString()));
    while (result.GetLength() > 1 && SystemPath::IsSeparator(result[result.GetLength() - 1]))
        result.Truncate(result.GetLength() - 1);
    return result;
}

} // namespace

CString DataFolder()
{
    return MakeFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), false);
}

CString TempFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return CString();
    const QString name = QString("quillaxon-%1-%2").arg(getuid()).arg(getpid());
    return MakeFolder(QDir(base).filePath(name), true);
}

} // namespace UserFolders
