#include "platform/UserFolders.h"

#include "platform/SystemPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <csignal>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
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

CString CacheFolder()
{
    // $XDG_CACHE_HOME, else ~/.cache, and the program's folder in it.
    return MakeFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), true);
}

CString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    return SystemPath::FromSystem(CString(QFile::encodeName(folder).toStdString()));
}

namespace {

// What Qt places the data folder by: the XDG_DATA_HOME and HOME variables,
// its test mode and the organization's and the application's names. The
// file of the data folder last opened is worked out again only when one of
// them has changed since (or the name asked for differs): every save opens
// its progress file there, and asking Qt costs several conversions of the
// path each time.
struct KnownDataFile
{
    bool bKnown = false;
    bool bTestMode = false;
    bool bXdgSet = false;
    bool bHomeSet = false;
    std::string xdg, home;
    QString organization, application;
    CString name;
    std::string path;   // as the system names it; empty when Qt gives no folder
};

bool SameVariable(const char* value, bool bKnownSet, const std::string& known)
{
    return bKnownSet == (value != nullptr) && (!value || known == value);
}

// The data file of that name where the data folder stands now, as the
// system names it; empty when there is no data folder.
const std::string& DataFilePath(const CString& name)
{
    static KnownDataFile known;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const bool bTestMode = QStandardPaths::isTestModeEnabled();
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    if (known.bKnown && known.bTestMode == bTestMode && SameVariable(xdg, known.bXdgSet, known.xdg)
        && SameVariable(home, known.bHomeSet, known.home) && known.organization == organization
        && known.application == application && known.name == name)
        return known.path;
    known.bKnown = false;
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (location.isEmpty()) {
        known.path.clear();
    } else {
        const CString folder = SystemPath::FromSystem(CString(QFile::encodeName(location).toStdString()));
        known.path = SystemPath::ToSystemTarget(folder + "/" + name).str();
    }
    known.bTestMode = bTestMode;
    known.bXdgSet = xdg != nullptr;
    known.xdg = xdg ? xdg : "";
    known.bHomeSet = home != nullptr;
    known.home = home ? home : "";
    known.organization = organization;
    known.application = application;
    known.name = name;
    known.bKnown = true;
    return known.path;
}

// A new file in place of the one there: what it held is gone. The former
// file is removed rather than emptied: emptied, the system would force the
// new text to the disk when the file is closed (it takes a file emptied and
// written again for a replaced document), a wait on the disk at every save
// for a file that only tells how far a save went.
int OpenLogFile(const char* path)
{
    ::unlink(path);
    int fd;
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

CDataFileLog::~CDataFileLog() { Close(); }

bool CDataFileLog::Open(const CString& name)
{
    Close();
    m_bFailed = false;
    const std::string& path = DataFilePath(name);
    if (path.empty())
        return false;
    m_fd = OpenLogFile(path.c_str());
    if (m_fd >= 0)
        return true;
    const CString made = DataFolder();
    if (made.IsEmpty())
        return false;
    m_fd = OpenLogFile(SystemPath::ToSystemTarget(made + "/" + name).GetString());
    return m_fd >= 0;
}

void CDataFileLog::Note(const char* text)
{
    if (m_fd < 0 || m_bFailed)
        return;
    // The text and its line end in one call, the rest of them again when
    // the system took only part. A short note (every note of a save) is put
    // together with its line end first: one block to write.
    const size_t length = std::strlen(text);
    char line[256];
    char lineEnd[] = "\n";
    iovec parts[2] = {{const_cast<char*>(text), length}, {lineEnd, 1}};
    int count = 2;
    if (length < sizeof line) {
        std::memcpy(line, text, length);
        line[length] = '\n';
        parts[0] = {line, length + 1};
        count = 1;
    }
    iovec* left = parts;
    while (count > 0) {
        const ssize_t n = count == 1 ? ::write(m_fd, left->iov_base, left->iov_len) : ::writev(m_fd, left, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_bFailed = true;
            return;
        }
        size_t done = static_cast<size_t>(n);
        while (count > 0 && done >= left->iov_len) {
            done -= left->iov_len;
            ++left;
            --count;
        }
        if (count > 0) {
            left->iov_base = static_cast<char*>(left->iov_base) + done;
            left->iov_len -= done;
        }
    }
}

void CDataFileLog::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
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

CString CacheScratchPath(const char* stem, const char* extension)
{
    static std::atomic<unsigned> count{0};
    const CString folder = CacheFolder();
    if (folder.IsEmpty())
        return CString();
    CString path;
    path.Format("%s/%s-%ld-%u.%s", folder.GetString(), stem, static_cast<long>(getpid()), ++count, extension);
    return path;
}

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
