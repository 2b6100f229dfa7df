/*
 * Gives the program its file classes on top of POSIX descriptors, with system error numbers turned
 * into CFileException causes. CFile passes reads and writes straight to the descriptor. CStdioFile
 * adds a read-ahead buffer and a buffer of pending writes, and translates line ends in text mode.
 * At most one of the two buffers holds data at a time, because reading flushes the writes first
 * and writing gives back the unread bytes first. Errors are thrown as pointers to new exceptions,
 * except that Open reports through its return value and pError. Call Close after writing, since
 * the destructors can't report a failure.
 */
#include "platform/File.h"

#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// Reads and writes of the buffered file go to the system in pieces of this size.
constexpr size_t kBufferSize = 64 * 1024;

// The descriptor is kept in the bits of the handle itself, and CFile::Descriptor undoes the cast.
// Descriptor 0 is valid and gives a null handle, so a closed file is marked by hFileNull, made
// from -1; compare with that and not with null.
HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
}

// Writes all bytes; the system error number of a failure, or 0. A write that
// makes no progress without an error counts as a full disk.
int WriteAll(int fd, const char* data, size_t count)
{
    while (count > 0) {
        ssize_t n = ::write(fd, data, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        // The system may take fewer bytes than offered, say 40000 of 65536; the next round then
        // offers the remaining 25536 from where it stopped.
        data += n;
        count -= static_cast<size_t>(n);
    }
    return 0;
}

CString NameOf(const CString& path)
{
    int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// Cuts the last extension alone: "a.tar.gz" gives "a.tar". A name whose only dot comes first, such
// as ".profile", stays whole, as the title would otherwise be empty.
CString TitleOf(const CString& name)
{
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

// The cause of a failed open or delete: a missing folder on the way is a
// bad path, a missing file in an existing folder is a file not found.
int CauseOf(const CString& name, int osError)
{
    if (osError != ENOENT)
        return CFileException::OsErrorToException(osError);
    CString folder = SystemPath::Normalize(name);
    const int slash = folder.ReverseFind('/');
    if (slash < 0)
        return CFileException::fileNotFound;
    // Cutting "/a.txt" at its slash would leave an empty string, so the root is named outright. In
    // the same way "C:/a.txt" is cut to "C:" and gets its slash back below. "/data/in/a.txt" needs
    // neither and tests "/data/in".
    folder = slash == 0 ? CString("/") : folder.Left(slash);
    if (SystemPath::HasDrive(folder) && folder.GetLength() == 2)
        folder += "/";
    return SystemPath::IsDirectory(folder) ? CFileException::fileNotFound : CFileException::badPath;
}

CTime TimeOf(LONGLONG seconds)
{
    return CTime(static_cast<time_t>(seconds));
}

void FillStatus(const SystemPath::FileInformation& info, const CString& fullName, CFileStatus& status)
{
    status.m_ctime = TimeOf(info.creationTime);
    status.m_mtime = TimeOf(info.lastWriteTime);
    status.m_atime = TimeOf(info.lastAccessTime);
    status.m_size = info.isDirectory ? 0 : info.size;
    BYTE attribute = CFile::normal;
    if (info.isReadOnly)
        attribute |= CFile::readOnly;
    if (info.isHidden)
        attribute |= CFile::hidden;
    if (info.isDirectory)
        attribute |= CFile::directory;
    status.m_attribute = attribute;
    status.m_szFullName = fullName;
}

// Null stands for two things here, the cause none and a number that is not listed. Callers tell
// them apart by testing for none, and use the generic text for the unlisted one.
const char* CauseText(int cause)
{
    switch (cause) {
    case CFileException::genericException: return "An unspecified error occurred.";
    case CFileException::fileNotFound: return "The file could not be located.";
    case CFileException::badPath: return "All or part of the path is invalid.";
    case CFileException::tooManyOpenFiles: return "The permitted number of open files was exceeded.";
    case CFileException::accessDenied: return "The file could not be accessed.";
    case CFileException::invalidFile: return "There was an attempt to use an invalid file handle.";
    case CFileException::removeCurrentDir: return "The current working directory cannot be removed.";
    case CFileException::directoryFull: return "There are no more directory entries.";
    case CFileException::badSeek: return "There was an error trying to set the file pointer.";
    case CFileException::hardIO: return "There was a hardware error.";
    case CFileException::sharingViolation: return "SHARE.EXE was not loaded, or a shared region was locked.";
    case CFileException::lockViolation: return "There was an attempt to lock a region that was already locked.";
    case CFileException::diskFull: return "The disk is full.";
    case CFileException::endOfFile: return "The end of file was reached.";
    default: return nullptr;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

// Answers FALSE with an empty buffer when the cause is none. Otherwise the text, led by the file
// name if there is one, is cut to fit: with nMaxError 10 at most 9 characters are copied, then the
// terminating zero. A null or zero-sized buffer is not written to, and the result still tells
// whether there is a message.
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    const char* cause = CauseText(m_cause);
    if (!cause && m_cause != none)
        cause = CauseText(genericException);
    if (lpszError && nMaxError > 0)
        lpszError[0] = '\0';
    if (!cause)
        return FALSE;
    CString text = m_strFileName.IsEmpty() ? CString(cause) : m_strFileName + ": " + cause;
    if (lpszError && nMaxError > 0) {
        size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(nMaxError) - 1);
        std::memcpy(lpszError, text.GetString(), n);
        lpszError[n] = '\0';
    }
    return TRUE;
}

// The text of the cause comes first. The caller's nMessageID is used only when the cause is none,
// and the fixed sentence only when that ID is 0 as well.
int CFileException::ReportError(UINT nType, UINT nMessageID)
{
    const char* cause = CauseText(m_cause);
    if (!cause && m_cause != none)
        cause = CauseText(genericException);
    if (cause) {
        CString text = m_strFileName.IsEmpty() ? CString(cause) : m_strFileName + ": " + cause;
        return AfxMessageBox(text, nType);
    }
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox("No error message is available.", nType);
}

// For ENOENT this form looks at the disk, through CauseOf, to tell a missing file from a missing
// folder. The form that takes the number alone answers fileNotFound for it.
int CFileException::OsErrorToException(LONG lOsError, LPCTSTR lpszFileName)
{
    return CauseOf(CString(lpszFileName), static_cast<int>(lOsError));
}

// Several numbers share a cause, so m_lOsError is what keeps the exact reason. EEXIST counts as
// access denied, which is what a caller of Rename gets when the new name is taken. Unlisted
// numbers become genericException.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case 0: return none;
    case ENOENT:
    case ENXIO:
    case ENODEV: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case EAGAIN:
    case ENOLCK:
    case EDEADLK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

// Returns quietly for 0, so a result can be passed on without a test. The cause is taken from the
// number alone, with no look at the folder.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != 0)
        throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// ---------------------------------------------------------------------------
// CFile

const HANDLE CFile::hFileNull = HandleOf(-1);

CFile::CFile() : m_hFile(hFileNull) {}

// Open fills a local exception object, which ends with this constructor; the one thrown is
// therefore a new object with the same three values.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull)
        CloseDescriptor();
}

int CFile::Descriptor() const
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(m_hFile));
}

void CFile::ThrowError(int osError) const
{
    ThrowCause(CFileException::OsErrorToException(osError), osError);
}

void CFile::ThrowCause(int cause, int osError) const
{
    throw new CFileException(cause, osError, m_strFileName);
}

// Returns the error instead of throwing, so that Abort and the destructors can ignore it while
// Close raises it. The handle is reset even when close fails: the system may give the same number
// to another file, which a second close would then shut.
int CFile::CloseDescriptor()
{
    int error = 0;
    if (m_hFile != hFileNull) {
        // The descriptor is released whatever close answers; EINTR is no
        // reason to try again on this system.
        if (::close(Descriptor()) != 0 && errno != EINTR)
            error = errno;
        m_hFile = hFileNull;
    }
    return error;
}

// Opening an object that is already open first drops the old file through Abort, which reports no
// error. The members are set only after all checks have passed, so a failed Open leaves the object
// closed, with the reason in pError if one was given.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();
    const CString name(lpszFileName);
    // The error number comes in as an argument, so errno is read before CauseOf runs, whose own
    // look at the disk could change it.
    auto fail = [&](int osError) {
        if (pError) {
            pError->m_cause = CauseOf(name, osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = name;
        }
        return FALSE;
    };
    if (name.IsEmpty())
        return fail(ENOENT);

    int flags = O_CLOEXEC;
    // The two low bits select the access: whatever is neither modeRead nor modeWrite opens for
    // both.
    switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    if (nOpenFlags & osWriteThrough)
        flags |= O_DSYNC;

    // A file written or created is the path as written; one only read may
    // be a path from a project file.
    const bool writing = (nOpenFlags & (modeCreate | 3)) != 0;
    const CString system = writing ? SystemPath::ToSystemTarget(name) : SystemPath::ToSystem(name);
    int fd;
    if (!writing) {
        // Read only: a font, a sound or any other input is a regular file;
        // a pipe or a device is refused at once instead of blocking.
        fd = SafeFile::OpenRegularFile(system.GetString(), flags);
        if (fd < 0)
            return fail(errno);
    } else {
        do {
            fd = ::open(system.GetString(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return fail(errno);
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            // A folder is not a file, as the program expects.
            ::close(fd);
            return fail(EISDIR);
        }
    }
    // The access pattern is a mere hint for the system's read-ahead, so its result is ignored and
    // can't fail the open.
    if (nOpenFlags & osSequentialScan)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    else if (nOpenFlags & osRandomAccess)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);

    m_hFile = HandleOf(fd);
    m_nOpenFlags = nOpenFlags;
    m_strFileName = SystemPath::FullPathName(name);
    return TRUE;
}

// Goes on after short reads until nCount bytes are there or the file ends, so a result below
// nCount means the end of the file. An error throws even if some bytes have already reached the
// buffer.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    char* out = static_cast<char*>(lpBuf);
    UINT total = 0;
    while (total < nCount) {
        ssize_t n = ::read(Descriptor(), out + total, nCount - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A file opened for writing only cannot be read.
            if (errno == EBADF)
                ThrowCause(CFileException::accessDenied, errno);
            ThrowError(errno);
        }
        if (n == 0)
            break;
        total += static_cast<UINT>(n);
    }
    return total;
}

// Returning means that the system took all the bytes; a failure throws, perhaps after part of them
// were written. The number is tested for EBADF first: the handle is known to be open here, so
// EBADF means a file opened for reading only, not an invalid handle.
void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    int error = WriteAll(Descriptor(), static_cast<const char*>(lpBuf), nCount);
    if (error == EBADF)
        ThrowCause(CFileException::accessDenied, error);
    if (error)
        ThrowError(error);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    int whence;
    switch (nFrom) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: ThrowCause(CFileException::badSeek, EINVAL);
    }
    // The position may go past the end without changing the length. One that would fall before the
    // start fails and is thrown as badSeek.
    off_t position = ::lseek(Descriptor(), static_cast<off_t>(lOff), whence);
    if (position < 0)
        ThrowCause(CFileException::badSeek, errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    struct stat st;
    if (::fstat(Descriptor(), &st) != 0)
        ThrowError(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

// Cuts the file or extends it with zero bytes. The file position stays where it was, even if that
// is now past the end.
void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    int result;
    do {
        result = ::ftruncate(Descriptor(), static_cast<off_t>(dwNewLen));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // A file opened for reading only cannot be changed.
        if (errno == EBADF || errno == EINVAL)
            ThrowCause(CFileException::accessDenied, errno);
        ThrowError(errno);
    }
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (position < 0)
        ThrowCause(CFileException::badSeek, errno);
    return static_cast<ULONGLONG>(position);
}

// Waits until the system has put the data on the device. EINVAL and EROFS come from descriptors
// that can't be synchronised, such as a pipe, and are no failure here.
void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (::fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS && errno != EINTR)
        ThrowError(errno);
}

// The name is copied first because the exception needs it after the member is emptied. When this
// throws, the file is closed all the same and the object can be opened again. On a file that is
// not open it does nothing more than empty the name.
void CFile::Close()
{
    const CString name = m_strFileName;
    int error = CloseDescriptor();
    m_strFileName.Empty();
    if (error)
        throw new CFileException(CFileException::OsErrorToException(error), error, name);
}

void CFile::Abort()
{
    CloseDescriptor();
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    return NameOf(m_strFileName);
}

CString CFile::GetFileTitle() const
{
    return TitleOf(GetFileName());
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

// The status is reset before anything can fail, so FALSE leaves default values and none of an
// earlier call.
BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    SystemPath::FileInformation info;
    if (m_hFile == hFileNull || !SystemPath::GetOpenFileInformation(Descriptor(), m_strFileName, info))
        return FALSE;
    FillStatus(info, m_strFileName, rStatus);
    // The length of a buffered file includes what it has not yet written.
    rStatus.m_size = GetLength();
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    const CString name(lpszFileName);
    SystemPath::FileInformation info;
    if (!SystemPath::GetEntryInformation(name, info))
        return FALSE;
    FillStatus(info, SystemPath::FullPathName(name), rStatus);
    return TRUE;
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    const CString name(lpszFileName);
    if (name.IsEmpty())
        throw new CFileException(CFileException::fileNotFound, ENOENT, name);
    if (::unlink(SystemPath::ToSystemTarget(name).GetString()) != 0) {
        // Saved at once, since CauseOf looks at the disk and may overwrite errno.
        const int error = errno;
        throw new CFileException(CauseOf(name, error), error, name);
    }
}

namespace {

// The parent folder of a system path ("" for a bare name, "/" for the root).
std::string ParentOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Moves a regular file to another file system: a copy that keeps the times,
// then the original is deleted. The system error number, or 0.
int MoveAcrossFileSystems(const std::string& from, const std::string& to)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        int error = errno;
        ::close(in);
        return error;
    }
    if (!S_ISREG(st.st_mode)) {
        // Only files move between file systems, as on the first platform.
        ::close(in);
        return EXDEV;
    }
    // O_EXCL makes this fail with EEXIST if the target has appeared since the caller looked, so an
    // existing file is not overwritten.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        int error = errno;
        ::close(in);
        return error;
    }
    std::vector<char> buffer(kBufferSize);
    int error = 0;
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        error = WriteAll(out, buffer.data(), static_cast<size_t>(n));
        if (error)
            break;
    }
    if (!error) {
        // Set after the last write, because each write would renew the modification time.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    ::close(in);
    // Some file systems report a failed write only on close, so this result counts before the
    // original is deleted. An earlier error is kept, being the first cause.
    if (::close(out) != 0 && !error && errno != EINTR)
        error = errno;
    // An incomplete copy is removed, and the original is still untouched at this point.
    if (error) {
        ::unlink(to.c_str());
        return error;
    }
    if (::unlink(from.c_str()) != 0)
        return errno;
    return 0;
}

} // namespace

// Never replaces another file: a taken new name throws with EEXIST. It tries renameat2 first, then
// a plain rename where the file system lacks the flag, and copies only when the two names lie on
// different file systems.
void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    const CString oldName(lpszOldName);
    const CString newName(lpszNewName);
    if (oldName.IsEmpty() || newName.IsEmpty())
        CFileException::ThrowOsError(ENOENT, oldName);
    const std::string from = SystemPath::ToSystemTarget(oldName).str();
    std::string to = SystemPath::ToSystemTarget(newName).str();
    struct stat fromStat;
    if (::lstat(from.c_str(), &fromStat) != 0)
        CFileException::ThrowOsError(errno, oldName);
    struct stat toStat;
    if (::lstat(to.c_str(), &toStat) == 0) {
        // Device and inode number together identify a file, so a new name that leads to the old
        // file itself is not taken for a clash.
        if (toStat.st_dev != fromStat.st_dev || toStat.st_ino != fromStat.st_ino)
            CFileException::ThrowOsError(EEXIST, newName);
        // The same file under another spelling: a change of case only.
        CString wanted = SystemPath::ToSystemTarget(newName);
        std::string parent = ParentOf(to);
        std::string last = NameOf(wanted).str();
        to = parent.empty() ? last : (parent == "/" ? "/" + last : parent + "/" + last);
        if (to == from)
            return;
    }
    // RENAME_NOREPLACE makes the test and the move one step: a file created under the new name
    // after the lstat above is refused, not replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system that cannot refuse to replace: ask first.
        struct stat st;
        if (::lstat(to.c_str(), &st) == 0 && (st.st_dev != fromStat.st_dev || st.st_ino != fromStat.st_ino))
            CFileException::ThrowOsError(EEXIST, newName);
        error = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    // Tested after the fallback, as EXDEV can come from renameat2 or from the plain rename.
    if (error == EXDEV)
        error = MoveAcrossFileSystems(from, to);
    if (error)
        CFileException::ThrowOsError(error, oldName);
}

// ---------------------------------------------------------------------------
// CStdioFile

CStdioFile::CStdioFile() = default;

// The base is built without a name, and the file is opened here, because during the base
// constructor a call of Open could not reach this class's version.
CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_hFile != hFileNull) {
        // Last chance for the pending bytes; a failure can no longer be
        // reported here (code that writes calls Close).
        if (!m_writeBuffer.empty())
            WriteAll(Descriptor(), m_writeBuffer.data(), m_writeBuffer.size());
        // Resets the handle, so the base destructor that runs next finds nothing left to close.
        CloseDescriptor();
    }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();
    ResetBuffers();
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

// Forgets both buffers without writing or moving the descriptor. Bytes that matter must be flushed
// before this call.
void CStdioFile::ResetBuffers()
{
    m_readPos = m_readEnd = 0;
    m_textEnded = false;
    m_writeBuffer.clear();
}

// Call it only when the read buffer is used up, as its content is replaced. Pending writes go out
// first, because they belong before the position that is read next. The answer is false at the end
// of the file; errors throw.
bool CStdioFile::FillReadBuffer()
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    FlushWriteBuffer();
    if (m_readBuffer.size() < kBufferSize)
        m_readBuffer.resize(kBufferSize);
    m_readPos = m_readEnd = 0;
    for (;;) {
        ssize_t n = ::read(Descriptor(), m_readBuffer.data(), m_readBuffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EBADF)
                ThrowCause(CFileException::accessDenied, errno);
            ThrowError(errno);
        }
        m_readEnd = static_cast<size_t>(n);
        return n > 0;
    }
}

// Returns the next byte as 0 to 255, or -1 at the end, so that a byte 0xFF is not mistaken for the
// end. In text mode "\r\n" comes out as one '\n', while a '\r' before anything else is kept.
int CStdioFile::GetByte()
{
    if (m_textEnded)
        return -1;
    if (m_readPos == m_readEnd && !FillReadBuffer())
        return -1;
    const unsigned char c = static_cast<unsigned char>(m_readBuffer[m_readPos++]);
    if (!IsTextMode())
        return c;
    if (c == 0x1A) {
        // Ctrl-Z ends the text; the position stays on it.
        --m_readPos;
        m_textEnded = true;
        return -1;
    }
    if (c == '\r') {
        // The '\r' may be the last byte of the buffer, with its '\n' in the next piece, so the
        // buffer is refilled before looking. If the file ends here the '\r' stands alone.
        if (m_readPos == m_readEnd && !FillReadBuffer())
            return '\r';
        if (m_readBuffer[m_readPos] == '\n') {
            ++m_readPos;
            return '\n';
        }
    }
    return c;
}

// Moves the descriptor back over what was read ahead but not used. With 65536 bytes read and 100
// used it goes back 65436, to 100, where the caller believes the file stands. Without this a write
// would land at 65536.
void CStdioFile::DropReadBuffer()
{
    if (m_readPos < m_readEnd) {
        const off_t back = static_cast<off_t>(m_readEnd - m_readPos);
        if (::lseek(Descriptor(), -back, SEEK_CUR) < 0)
            ThrowCause(CFileException::badSeek, errno);
    }
    m_readPos = m_readEnd = 0;
}

// The buffer is emptied before throwing, so neither Close nor the destructor tries the same bytes
// a second time.
void CStdioFile::FlushWriteBuffer()
{
    if (m_writeBuffer.empty())
        return;
    int error = WriteAll(Descriptor(), m_writeBuffer.data(), m_writeBuffer.size());
    // What could not be written is dropped: the failure is reported now.
    m_writeBuffer.clear();
    if (error == EBADF)
        ThrowCause(CFileException::accessDenied, error);
    if (error)
        ThrowError(error);
}

// In text mode nCount counts the translated bytes: the five bytes "a\r\nb\n" of a file yield four.
// As in CFile, a smaller result means the end of the file or, in text mode, of the text.
UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    char* out = static_cast<char*>(lpBuf);
    UINT total = 0;
    if (!IsTextMode()) {
        while (total < nCount) {
            if (m_readPos == m_readEnd && !FillReadBuffer())
                break;
            size_t n = std::min(static_cast<size_t>(nCount - total), m_readEnd - m_readPos);
            std::memcpy(out + total, m_readBuffer.data() + m_readPos, n);
            m_readPos += n;
            total += static_cast<UINT>(n);
        }
        return total;
    }
    while (total < nCount) {
        int c = GetByte();
        if (c < 0)
            break;
        out[total++] = static_cast<char>(c);
    }
    return total;
}

// The '\n' is taken from the file but not stored. The result tells an empty line from the end:
// "a\n\nb" gives "a", "" and "b" with TRUE, then FALSE.
BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    bool gotAny = false;
    for (;;) {
        int c = GetByte();
        if (c < 0)
            break;
        gotAny = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    rString = CString(std::move(line));
    return gotAny ? TRUE : FALSE;
}

// Unlike the CString form, this one keeps the '\n'. At most nMax - 1 characters are stored: with
// nMax 5 the line "abcdef\n" comes as "abcd", then "ef\n". Null is returned only when the text
// ends before any character, or for a null or zero-sized buffer.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    bool ended = false;
    while (n + 1 < nMax) {
        int c = GetByte();
        if (c < 0) {
            ended = true;
            break;
        }
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    if (n == 0 && ended)
        return nullptr;
    return lpsz;
}

// Bytes gather in memory until there are 64 KB, so a full disk may show only in a later Write,
// Flush, Seek or Close. In text mode "a\nb" is stored as the four bytes "a\r\nb", and lengths and
// positions count the added '\r'.
void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    DropReadBuffer();
    const char* in = static_cast<const char*>(lpBuf);
    if (IsTextMode()) {
        for (UINT i = 0; i < nCount; ++i) {
            if (in[i] == '\n')
                m_writeBuffer += '\r';
            m_writeBuffer += in[i];
        }
    } else {
        m_writeBuffer.append(in, nCount);
    }
    if (m_writeBuffer.size() >= kBufferSize)
        FlushWriteBuffer();
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        ThrowCause(CFileException::genericException, EINVAL);
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// Both buffers are settled first, so the descriptor stands at the caller's position when an offset
// from current is applied. After 100 used bytes of 65536 read, moving on by 10 gives 110 and not
// 65546. Seeking also lets reading go on after a Ctrl-Z.
ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    FlushWriteBuffer();
    DropReadBuffer();
    m_textEnded = false;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetLength() const
{
    ULONGLONG length = CFile::GetLength();
    if (!m_writeBuffer.empty()) {
        // The pending bytes go to the current position of the descriptor.
        off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
        // Pending bytes may overwrite, extend or do both: in a file of 100 bytes, 30 pending at
        // position 90 give 120, while 5 pending there leave it at 100.
        if (position >= 0)
            length = std::max(length, static_cast<ULONGLONG>(position) + m_writeBuffer.size());
    }
    return length;
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_hFile == hFileNull)
        ThrowCause(CFileException::invalidFile, EBADF);
    FlushWriteBuffer();
    DropReadBuffer();
    CFile::SetLength(dwNewLen);
}

// The descriptor is ahead of the caller by the unread bytes and behind by the pending ones. With
// 65536 read and 100 used this gives 100; at 0 with 30 pending it gives 30.
ULONGLONG CStdioFile::GetPosition() const
{
    ULONGLONG position = CFile::GetPosition();
    return position - (m_readEnd - m_readPos) + m_writeBuffer.size();
}

// Hands the pending bytes to the system but does not wait for the device, unlike CFile::Flush.
void CStdioFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    FlushWriteBuffer();
}

// Writes the pending bytes directly because FlushWriteBuffer would throw and leave the descriptor
// open. The descriptor is closed whatever happens, and a write error takes precedence over one
// from closing.
void CStdioFile::Close()
{
    int error = 0;
    if (m_hFile != hFileNull && !m_writeBuffer.empty())
        error = WriteAll(Descriptor(), m_writeBuffer.data(), m_writeBuffer.size());
    ResetBuffers();
    const CString name = m_strFileName;
    int closeError = CloseDescriptor();
    m_strFileName.Empty();
    if (!error)
        error = closeError;
    if (error)
        throw new CFileException(CFileException::OsErrorToException(error), error, name);
}

// Pending writes are discarded, not written; this is also what happens to them when Open is called
// on an open file.
void CStdioFile::Abort()
{
    ResetBuffers();
    CFile::Abort();
}
