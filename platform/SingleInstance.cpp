/*
 * Marks a running program by a shared flock on a per-user file, so it is the lock and not the
 * file's existence that counts. Create takes the lock and keeps the descriptor until Close or the
 * destructor; Exists probes the same path with an exclusive lock. Both get the path from PathOf,
 * where an empty answer stands for a refused name or a missing runtime folder.
 */
#include "platform/SingleInstance.h"

#include "platform/WndQt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool IsAllowedName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char ch = name[i];
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '-' || ch == '_' || ch == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

CNamedMutex::~CNamedMutex()
{
    Close();
}

CString CNamedMutex::PathOf(LPCTSTR lpszName)
{
    const CString name(lpszName ? lpszName : "");
    if (!IsAllowedName(name))
        return CString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return CString();
    return QxFromQString(QDir(folder).filePath(QxToQString(name) + QLatin1String(".lock")));
}

BOOL CNamedMutex::Create(LPCTSTR lpszName)
{
    Close();
    const CString path = PathOf(lpszName);
    if (path.IsEmpty())
        return FALSE;
    const QByteArray local = QFile::encodeName(QxToQString(path));
    QDir().mkpath(QFileInfo(QxToQString(path)).absolutePath());
    // O_CLOEXEC keeps the descriptor out of programs started from here; one that inherited it
    // would hold the marker after this program had ended.
    const int fd = ::open(local.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return FALSE;
    // The call waits while a probe in Exists has its brief exclusive lock, instead of failing; a
    // signal that breaks the wait starts it again.
    int rc;
    do {
        rc = ::flock(fd, LOCK_SH);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return FALSE;
    }
    m_fd = fd;
    return TRUE;
}

void CNamedMutex::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);   // closing lets the lock go
        m_fd = -1;
    }
}

// The probe opens the file anew, so a marker held by this same process counts as well. It creates
// no file: a missing one answers FALSE.
BOOL CNamedMutex::Exists(LPCTSTR lpszName)
{
    const CString path = PathOf(lpszName);
    if (path.IsEmpty())
        return FALSE;
    const QByteArray local = QFile::encodeName(QxToQString(path));
    const int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return FALSE;
    // Someone holds it when an exclusive lock cannot be had.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held ? TRUE : FALSE;
}
