#include "platform/UserFolders.h"

#include "platform/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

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

namespace {

// The run's temporary folder as the system names it, once it has been made.
std::string& RunTempFolder()
{
    static std::string folder;
    return folder;
}

// At the end of the process the run's temporary folder goes with everything
// in it (the files the program leaves there for itself while it runs).
void RemoveRunTempFolder()
{
    const std::string& folder = RunTempFolder();
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

CString TempFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return CString();
    const QString name = QString("quillaxon-%1-%2").arg(getuid()).arg(getpid());
    const QString path = QDir(base).filePath(name);
    CString folder = MakeFolder(path, true);
    if (!folder.IsEmpty() && RunTempFolder().empty()) {
        RunTempFolder() = QFile::encodeName(path).toStdString();
        std::atexit(RemoveRunTempFolder);
    }
    return folder;
}

} // namespace UserFolders
