#include "platform/UserFolders.h"

#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <csignal>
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

bool OpenDataFileOutput(const CString& name, std::ofstream& out)
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (location.isEmpty())
        return false;
    const CString folder = SystemPath::FromSystem(CString(QFile::encodeName(location).toStdString()));
    if (SafeFile::OpenOutput(folder + "/" + name, out))
        return true;
    const CString made = DataFolder();
    return !made.IsEmpty() && SafeFile::OpenOutput(made + "/" + name, out);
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

QString RunFolderPrefix()
{
    return QString("quillaxon-%1-").arg(getuid());
}

// The process id a run folder's name ends with; 0 when the rest of the name
// is not a process id.
pid_t RunOfFolder(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    long long pid = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char ch = name[i];
        if (ch < '0' || ch > '9' || pid > 1000000000)
            return 0;
        pid = pid * 10 + (ch - '0');
    }
    return static_cast<pid_t>(pid);
}

} // namespace

void RemoveFoldersOfEndedRuns()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return;
    const std::string folder = QFile::encodeName(base).toStdString();
    const std::string prefix = QFile::encodeName(RunFolderPrefix()).toStdString();
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return;
    for (const std::filesystem::directory_entry& entry : it) {
        const pid_t pid = RunOfFolder(entry.path().filename().string(), prefix);
        if (pid <= 0 || pid == getpid())
            continue;
        // Only a real folder of this user, of a process that is gone.
        struct stat st;
        if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
            continue;
        if (kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

bool IsInRunTempFolder(const std::string& path)
{
    const std::string& folder = RunTempFolder();
    return !folder.empty() && path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0
           && path[folder.size()] == '/';
}

namespace {

// The run's temporary folder last answered, with the TMPDIR it was made
// under: asked for again, it is answered from here while that variable is
// unchanged and the folder is still this user's private folder. Finding the
// system's temporary folder (a canonical path) and making the folder again
// cost several system calls each time, and every save and export asks.
struct KnownTempFolder
{
    std::string tmpdir;
    bool bTmpdirSet = false;
    CString folder;
};

KnownTempFolder& LastTempFolder()
{
    static KnownTempFolder known;
    return known;
}

// This process's user, asked once: the program never changes it.
uid_t ProcessUser()
{
    static const uid_t user = getuid();
    return user;
}

// One status call: still a real folder, of this user, closed to others.
bool IsPrivateFolder(const CString& folder)
{
    struct stat st;
    return ::lstat(SystemPath::ToSystemTarget(folder).GetString(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ProcessUser() && (st.st_mode & 07777) == S_IRWXU;
}

} // namespace

CString TempFolder()
{
    KnownTempFolder& known = LastTempFolder();
    const char* tmpdir = std::getenv("TMPDIR");
    if (!known.folder.IsEmpty() && known.bTmpdirSet == (tmpdir != nullptr) && (!tmpdir || known.tmpdir == tmpdir)
        && IsPrivateFolder(known.folder))
        return known.folder;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return CString();
    const QString name = RunFolderPrefix() + QString::number(getpid());
    const QString path = QDir(base).filePath(name);
    CString folder = MakeFolder(path, true);
    if (!folder.IsEmpty() && RunTempFolder().empty()) {
        RemoveFoldersOfEndedRuns();
        RunTempFolder() = QFile::encodeName(path).toStdString();
        std::atexit(RemoveRunTempFolder);
    }
    known.folder = folder;
    known.bTmpdirSet = tmpdir != nullptr;
    known.tmpdir = tmpdir ? tmpdir : "";
    return folder;
}

} // namespace UserFolders
