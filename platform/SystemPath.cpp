#include "platform/SystemPath.h"

#include <QCoreApplication>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <time.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SystemPath {

namespace {

QString ToQString(const CString& text)
{
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

CString FromQString(const QString& text)
{
    return CString(text.toUtf8().toStdString());
}

// The parts of a normalised path: its root and its components.
struct SplitPath
{
    CString root;                     // "", "/", "C:", "C:/" or "//server/share"
    bool absolute = false;            // the root is a starting point of its own
    bool caseInsensitive = false;     // a drive or network path: Windows names
    std::vector<CString> parts;
    bool trailingSeparator = false;
};

std::vector<CString> SplitComponents(const CString& text)
{
    std::vector<CString> parts;
    int start = 0;
    const int length = text.GetLength();
    while (start <= length) {
        int end = text.Find('/', start);
        if (end < 0)
            end = length;
        if (end > start)
            parts.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return parts;
}

// asWritten: a path of this system, where "\" is a character of a name.
SplitPath Split(const CString& path, bool asWritten = false)
{
    SplitPath result;
    CString s = asWritten ? path : Normalize(path);
    CString rest;
    if (HasDrive(s)) {
        result.caseInsensitive = true;
        result.root = s.Left(2);
        rest = s.Mid(2);
        if (!rest.IsEmpty() && rest[0] == '/') {
            result.root += '/';
            result.absolute = true;
        }
    } else if (s.GetLength() >= 2 && s[0] == '/' && s[1] == '/') {
        // A network path: the server and the share belong to the root.
        result.caseInsensitive = true;
        result.absolute = true;
        std::vector<CString> all = SplitComponents(s);
        result.root = "/";
        for (size_t i = 0; i < all.size() && i < 2; ++i)
            result.root += "/" + all[i];
        for (size_t i = 2; i < all.size(); ++i)
            result.parts.push_back(all[i]);
        result.trailingSeparator = s[s.GetLength() - 1] == '/' && all.size() > 2;
        return result;
    } else if (!s.IsEmpty() && s[0] == '/') {
        result.root = "/";
        result.absolute = true;
        rest = s;
    } else {
        rest = s;
    }
    result.parts = SplitComponents(rest);
    result.trailingSeparator = !rest.IsEmpty() && rest[rest.GetLength() - 1] == '/' && !result.parts.empty();
    return result;
}

CString Join(const SplitPath& path)
{
    CString result = path.root;
    for (size_t i = 0; i < path.parts.size(); ++i) {
        if (i > 0 || (!result.IsEmpty() && result[result.GetLength() - 1] != '/' && !(result.GetLength() == 2 && result[1] == ':')))
            result += '/';
        result += path.parts[i];
    }
    if (path.trailingSeparator && !path.parts.empty())
        result += '/';
    return result;
}

bool EqualNames(const CString& a, const CString& b, bool caseInsensitive)
{
    if (!caseInsensitive)
        return a == b;
    return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive) == 0;
}

bool EntryExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsAscii(const char* text, size_t nLength)
{
    for (size_t i = 0; i < nLength; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualAsciiIgnoringCase(const char* text, size_t nLength, const std::string& name)
{
    if (nLength != name.size())
        return false;
    for (size_t i = 0; i < nLength; ++i)
        if (AsciiLower(text[i]) != AsciiLower(name[i]))
            return false;
    return true;
}

// A folder's entry names, read once: the names one after another in one
// block, each with its place, its length and whether it is plain ASCII.
struct FolderListing
{
    struct Entry
    {
        size_t offset;
        size_t length;
        bool ascii;
    };
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified{};
    struct timespec changed{};
    std::string names;
    std::vector<Entry> entries;
};

// Hands each name of the folder ("." and ".." among them) to visit, as the
// system lists them; false when the folder cannot be opened. The names are
// read straight into a block on the stack, a few calls for a large folder:
// no directory stream is made (its block of 32 KB and the status call that
// sizes it) for each folder looked through.
template <typename Visit>
bool VisitFolderNames(const std::string& folder, Visit&& visit)
{
    int fd;
    do {
        fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    alignas(dirent64) char buffer[8192];
    for (;;) {
        ssize_t n;
        do {
            n = ::getdents64(fd, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n <= 0)
            break;
        for (size_t at = 0; at < static_cast<size_t>(n);) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            // An entry without an inode is a deleted one.
            if (entry->d_ino != 0)
                visit(entry->d_name, std::strlen(entry->d_name));
        }
    }
    ::close(fd);
    return true;
}

bool ReadListing(const std::string& folder, const struct stat& st, FolderListing& listing)
{
    FolderListing read;
    read.device = st.st_dev;
    read.inode = st.st_ino;
    read.modified = st.st_mtim;
    read.changed = st.st_ctim;
    if (!VisitFolderNames(folder, [&read](const char* name, size_t nLength) {
            read.entries.push_back({read.names.size(), nLength, IsAscii(name, nLength)});
            read.names.append(name, nLength);
        }))
        return false;
    listing = std::move(read);
    return true;
}

// Of the names offered one by one, the first in byte order that equals
// the name asked for without regard to case.
class CaseMatch
{
public:
    explicit CaseMatch(const std::string& name)
        : m_name(name), m_bAscii(IsAscii(name.data(), name.size()))
    {
    }

    void Offer(const char* entry, size_t nLength, bool bEntryAscii)
    {
        // Two names of plain ASCII letters fold alike byte by byte; other
        // names go through the full case folding (a non-ASCII letter may
        // fold to an ASCII one).
        const bool bSame = m_bAscii && bEntryAscii
                               ? EqualAsciiIgnoringCase(entry, nLength, m_name)
                               : QString::compare(QString::fromUtf8(entry, static_cast<qsizetype>(nLength)), Wanted(),
                                                  Qt::CaseInsensitive) == 0;
        if (bSame && (!m_bFound || std::string_view(entry, nLength) < m_best)) {
            m_best.assign(entry, nLength);
            m_bFound = true;
        }
    }
    // Empty when none did.
    const std::string& Best() const { return m_best; }

private:
    // The name asked for as Qt compares it, made at the first comparison
    // that needs it: none for a plain ASCII name in a folder of such names.
    const QString& Wanted()
    {
        if (!m_bWantedMade) {
            m_wanted = QString::fromUtf8(m_name.data(), static_cast<qsizetype>(m_name.size()));
            m_bWantedMade = true;
        }
        return m_wanted;
    }

    const std::string& m_name;
    QString m_wanted;
    bool m_bWantedMade = false;
    bool m_bAscii;
    bool m_bFound = false;
    std::string m_best;
};

// The folder's entry that equals the name without regard to case, read
// from the folder itself.
std::string ScanNameIgnoringCase(const std::string& folder, const std::string& name)
{
    CaseMatch match(name);
    if (!VisitFolderNames(folder, [&match](const char* entry, size_t nLength) {
            match.Offer(entry, nLength, IsAscii(entry, nLength));
        }))
        return {};
    return match.Best();
}

// The same from a listing read before.
std::string FindInListing(const FolderListing& listing, const std::string& name)
{
    CaseMatch match(name);
    for (const FolderListing::Entry& entry : listing.entries)
        match.Offer(listing.names.data() + entry.offset, entry.length, entry.ascii);
    return match.Best();
}

// The listings read while a CaseLookupScope lives, by the folder's path as
// asked.
struct CaseLookupCache
{
    std::mutex mutex;
    int scopes = 0;
    std::unordered_map<std::string, FolderListing> folders;
};

CaseLookupCache& LookupCache()
{
    static CaseLookupCache cache;
    return cache;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether a lookup scope may keep the folder's listing: a folder's times
// come from a clock of coarse steps, so a change made within the step of
// its last one would leave them as they are. Only a folder unchanged for
// longer than a step is kept (a tenth of a second where the file system
// keeps fractions of a second, two seconds where it keeps whole ones);
// any later change then gives it new times.
bool IsSettled(const struct stat& st, const struct timespec& now)
{
    const long long margin = st.st_mtim.tv_nsec != 0 ? 100'000'000LL : 2'000'000'000LL;
    const long long age = (static_cast<long long>(now.tv_sec) - st.st_mtim.tv_sec) * 1'000'000'000LL
                          + (now.tv_nsec - st.st_mtim.tv_nsec);
    return age > margin;
}

// A look at a folder: the clock read first, then the folder's status.
struct FolderLook
{
    struct timespec now{};
    struct stat st{};
};

// The name of an entry of the folder that equals the name without regard to
// case; the first in byte order when several do. Empty when none does. The
// folder's listing is kept while a CaseLookupScope lives. A look at the
// folder taken just before, that found a real folder (not a link), may be
// handed in: the folder is not looked at again.
std::string FindNameIgnoringCase(const std::string& folder, const std::string& name, const FolderLook* pLook = nullptr)
{
    struct timespec now{};
    struct stat st;
    if (pLook) {
        now = pLook->now;
        st = pLook->st;
    } else {
        ::clock_gettime(CLOCK_REALTIME, &now);
        if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return {};
    }
    CaseLookupCache& cache = LookupCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.folders.find(folder);
    if (it != cache.folders.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino
        && SameTime(it->second.modified, st.st_mtim) && SameTime(it->second.changed, st.st_ctim))
        return FindInListing(it->second, name);
    if (it != cache.folders.end())
        cache.folders.erase(it);
    if (cache.scopes == 0 || !IsSettled(st, now))
        return ScanNameIgnoringCase(folder, name);
    FolderListing listing;
    if (!ReadListing(folder, st, listing))
        return {};
    // A project may name files in many folders; what is kept stays small.
    constexpr size_t kMostFolders = 64;
    if (cache.folders.size() >= kMostFolders)
        cache.folders.clear();
    return FindInListing(cache.folders.emplace(folder, std::move(listing)).first->second, name);
}

// Walks the path one component at a time, replacing each component that
// does not exist by an entry of its folder that differs only in case. The
// whole path is known not to exist as written.
std::string ResolveIgnoringCase(const std::string& path)
{
    std::string result;
    size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        while (pos < path.size() && path[pos] == '/')
            result += path[pos++];
    }
    // The longest leading folder that exists as written, looked for from the
    // end: every component before it exists too (the system walked through
    // them), so the walk starts after it. The shortest leading part seen
    // missing needs no second look.
    size_t knownMissing = path.size();
    // That folder's look, when it is a real folder: its names are looked
    // through next.
    FolderLook look;
    bool bLooked = false;
    for (size_t slash = path.find_last_of('/'); slash != std::string::npos && slash >= pos;) {
        const size_t start = path.find_last_not_of('/', slash);
        if (start == std::string::npos || start < pos)
            break;
        ::clock_gettime(CLOCK_REALTIME, &look.now);
        if (::lstat(path.substr(0, start + 1).c_str(), &look.st) == 0) {
            result = path.substr(0, slash + 1);
            pos = slash + 1;
            bLooked = S_ISDIR(look.st.st_mode);
            break;
        }
        knownMissing = start + 1;
        slash = path.find_last_of('/', start);
    }
    bool found = true;
    while (pos < path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        std::string name = path.substr(pos, end - pos);
        std::string folder = result;
        if (found && !name.empty() && name != "." && name != "..") {
            std::string candidate = result + name;
            if (end == knownMissing || !EntryExists(candidate)) {
                std::string real = FindNameIgnoringCase(folder, name, bLooked ? &look : nullptr);
                if (real.empty())
                    found = false; // the rest is kept as given
                else
                    name = real;
            }
        }
        result += name;
        if (end < path.size())
            result += '/';
        pos = end + 1;
        bLooked = false;
    }
    return result;
}

void FillInformation(const struct stat& st, const CString& name, FileInformation& info)
{
    info = FileInformation();
    info.size = static_cast<ULONGLONG>(st.st_size);
    info.lastAccessTime = static_cast<LONGLONG>(st.st_atime);
    info.lastWriteTime = static_cast<LONGLONG>(st.st_mtime);
    info.creationTime = static_cast<LONGLONG>(st.st_ctime);
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isReadOnly = (st.st_mode & S_IWUSR) == 0;
    info.isHidden = !name.IsEmpty() && name[0] == '.' && name != "." && name != "..";
    info.volumeSerial = static_cast<DWORD>(st.st_dev);
    info.linkCount = static_cast<DWORD>(st.st_nlink);
    info.fileIndex = static_cast<ULONGLONG>(st.st_ino);
}

// The birth time where the file system keeps one.
void FillBirthTime(int dirfd, const char* path, int flags, FileInformation& info)
{
    struct statx stx;
    if (::statx(dirfd, path, flags, STATX_BTIME, &stx) == 0 && (stx.stx_mask & STATX_BTIME))
        info.creationTime = static_cast<LONGLONG>(stx.stx_btime.tv_sec);
}

CString LastComponent(const CString& path)
{
    CString s = Normalize(path);
    while (s.GetLength() > 1 && s[s.GetLength() - 1] == '/')
        s.Truncate(s.GetLength() - 1);
    int slash = s.ReverseFind('/');
    return slash >= 0 ? s.Mid(slash + 1) : s;
}

std::vector<CString> ProcessArguments()
{
    std::vector<CString> arguments;
    if (QCoreApplication::instance()) {
        const QStringList list = QCoreApplication::arguments();
        for (const QString& argument : list)
            arguments.push_back(FromQString(argument));
        return arguments;
    }
    // Before the application object exists: the arguments the kernel holds.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        arguments.push_back(CString(all.substr(start, end - start)));
        start = end + 1;
    }
    return arguments;
}

} // namespace

bool HasDrive(const CString& path)
{
    if (path.GetLength() < 2 || path[1] != ':')
        return false;
    const char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

CString Normalize(const CString& path)
{
    CString s = path;
    s.Replace('\\', '/');
    return s;
}

CString ToSystem(const CString& path)
{
    if (path.IsEmpty())
        return path;
    // A name of this system is used as it stands, "\" included.
    if (!HasDrive(path) && EntryExists(path.str()))
        return path;
    CString s = Normalize(path);
    if (HasDrive(s)) {
        s = s.Mid(2);
        if (s.IsEmpty() || s[0] != '/')
            s = "/" + s;
    }
    if (s.IsEmpty())
        return s;
    // Looked for again only when it now reads otherwise.
    const std::string text = s.str();
    if (s != path && EntryExists(text))
        return s;
    return CString(ResolveIgnoringCase(text));
}

CaseLookupScope::CaseLookupScope()
{
    CaseLookupCache& cache = LookupCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    ++cache.scopes;
}

CaseLookupScope::~CaseLookupScope()
{
    CaseLookupCache& cache = LookupCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (--cache.scopes == 0)
        cache.folders.clear();
}

CString ToSystemTarget(const CString& path)
{
    if (!HasDrive(path))
        return path;
    CString s = Normalize(path).Mid(2);
    if (s.IsEmpty() || s[0] != '/')
        s = "/" + s;
    return s;
}

bool TargetExists(const CString& path)
{
    return !path.IsEmpty() && EntryExists(ToSystemTarget(path).str());
}

bool TargetIsFile(const CString& path)
{
    struct stat st;
    const CString system = ToSystemTarget(path);
    return !system.IsEmpty() && ::stat(system.GetString(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TargetIsReadOnly(const CString& path)
{
    return LookAtTarget(path).bReadOnly;
}

TargetStatus LookAtTarget(const CString& path)
{
    TargetStatus status;
    struct stat st;
    const CString system = ToSystemTarget(path);
    if (system.IsEmpty())
        return status;
    if (::lstat(system.GetString(), &st) != 0) {
        status.bNoLink = errno == ENOENT;
        return status;
    }
    status.bExists = true;
    status.bNoLink = !S_ISLNK(st.st_mode);
    status.nMode = static_cast<unsigned>(st.st_mode);
    // A link is as read-only as its file; one that leads nowhere is not. No
    // write permission left for anyone is read-only, whoever asks.
    if (S_ISLNK(st.st_mode) && ::stat(system.GetString(), &st) != 0)
        return status;
    status.bReadOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(system.GetString(), W_OK) != 0;
    return status;
}

CString FromSystem(const CString& systemPath)
{
    return systemPath;
}

bool Exists(const CString& path)
{
    if (path.IsEmpty())
        return false;
    struct stat st;
    return WithSystemPath(path, [&st](const char* system) { return ::stat(system, &st) == 0; });
}

bool IsDirectory(const CString& path)
{
    if (path.IsEmpty())
        return false;
    struct stat st;
    return WithSystemPath(path, [&st](const char* system) { return ::stat(system, &st) == 0; }) && S_ISDIR(st.st_mode);
}

// Whether the path is its own canonical form: no drive, no network root,
// no "\" that becomes a separator, no empty, "." or ".." component. Most
// paths that are made canonical are so already (a project's full path, a
// file's path made absolute against the project's folder).
static bool IsCanonical(const CString& path, bool asWritten)
{
    const std::string& s = path.str();
    if (s.empty() || HasDrive(path) || (s.size() >= 2 && s[0] == '/' && s[1] == '/'))
        return false;
    if (!asWritten && s.find('\\') != std::string::npos)
        return false;
    // Each component up to the next separator; a separator that ends the
    // path is kept as it stands.
    for (size_t start = s[0] == '/' ? 1 : 0; start < s.size();) {
        size_t end = s.find('/', start);
        if (end == std::string::npos)
            end = s.size();
        const size_t length = end - start;
        if (length == 0 || (length <= 2 && s[start] == '.' && (length == 1 || s[start + 1] == '.')))
            return false;
        start = end + 1;
    }
    return true;
}

static CString CanonicalForm(const CString& path, bool asWritten)
{
    if (path.IsEmpty())
        return CString();
    if (IsCanonical(path, asWritten))
        return path;
    SplitPath split = Split(path, asWritten);
    std::vector<CString> parts;
    for (const CString& part : split.parts) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!split.absolute)
                parts.push_back(part);
            // Above the root of an absolute path: stays at the root.
            continue;
        }
        parts.push_back(part);
    }
    split.parts = parts;
    CString result = Join(split);
    if (result.IsEmpty())
        result = ".";
    return result;
}

CString Canonicalize(const CString& path)
{
    return CanonicalForm(path, false);
}

CString FullPathName(const CString& path)
{
    if (path.IsEmpty())
        return CString();
    // A name of this system with "\" in it, that exists as written, keeps it.
    const bool asWritten = !HasDrive(path) && path.Find('\\') >= 0 && EntryExists(path.str());
    CString s = asWritten ? path : Normalize(path);
    if (HasDrive(s)) {
        if (s.GetLength() == 2 || s[2] != '/')
            s = s.Left(2) + "/" + s.Mid(2);
    } else if (s[0] != '/') {
        CString folder = CurrentDirectory();
        if (folder.IsEmpty())
            return CString();
        s = folder + "/" + s;
    }
    return CanonicalForm(s, asWritten);
}

CString RelativePathTo(const CString& fromFolder, const CString& to)
{
    if (fromFolder.IsEmpty() || to.IsEmpty())
        return CString();
    SplitPath from = Split(Canonicalize(fromFolder));
    SplitPath target = Split(Canonicalize(to));
    if (!from.absolute || !target.absolute)
        return CString();
    const bool caseInsensitive = from.caseInsensitive || target.caseInsensitive;
    if (!EqualNames(from.root, target.root, caseInsensitive))
        return CString();
    size_t common = 0;
    while (common < from.parts.size() && common < target.parts.size()
           && EqualNames(from.parts[common], target.parts[common], caseInsensitive))
        ++common;
    CString result;
    if (common == from.parts.size())
        result = ".";
    for (size_t i = common; i < from.parts.size(); ++i)
        result += i == common ? ".." : "/..";
    for (size_t i = common; i < target.parts.size(); ++i)
        result += "/" + target.parts[i];
    return result;
}

CString CurrentDirectory()
{
    std::string buffer(PATH_MAX, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
    return FromSystem(CString(buffer.c_str()));
}

bool SetCurrentDirectory(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    return WithSystemPath(folder, [](const char* system) { return ::chdir(system) == 0; });
}

CString VolumeLabel(const CString& path)
{
    CString s = Normalize(path);
    if (s.IsEmpty() || (s.GetLength() >= 2 && s[0] == '/' && s[1] == '/'))
        return CString();
    CString system = ToSystem(s);
    // The first existing folder on the way up holds the path.
    while (!system.IsEmpty() && !Exists(system)) {
        int slash = system.ReverseFind('/');
        if (slash < 0)
            system = CurrentDirectory();
        else
            system = slash == 0 ? CString("/") : system.Left(slash);
    }
    if (system.IsEmpty())
        return CString();
    QStorageInfo storage(ToQString(system));
    if (!storage.isValid())
        return CString();
    return FromQString(storage.name());
}

bool GetEntryInformation(const CString& path, FileInformation& info)
{
    info = FileInformation();
    if (path.IsEmpty())
        return false;
    const CString system = ToSystem(path);
    struct stat st;
    if (::stat(system.GetString(), &st) != 0)
        return false;
    FillInformation(st, LastComponent(system), info);
    FillBirthTime(AT_FDCWD, system.GetString(), 0, info);
    return true;
}

bool GetFileInformation(const CString& path, FileInformation& info)
{
    info = FileInformation();
    if (path.IsEmpty())
        return false;
    const CString system = ToSystem(path);
    int fd = ::open(system.GetString(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = GetOpenFileInformation(fd, system, info) && !info.isDirectory;
    ::close(fd);
    if (!ok)
        info = FileInformation();
    return ok;
}

bool GetOpenFileInformation(int fd, const CString& name, FileInformation& info)
{
    info = FileInformation();
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    FillInformation(st, LastComponent(name), info);
    FillBirthTime(fd, "", AT_EMPTY_PATH, info);
    return true;
}

CString ModuleFileName()
{
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return CString();
        if (static_cast<size_t>(n) < buffer.size())
            return FromSystem(CString(buffer.substr(0, static_cast<size_t>(n))));
        buffer.resize(buffer.size() * 2);
    }
}

CString ProgramFolder()
{
    // The program does not move while it runs: its folder is found once.
    static const CString folder = [] {
        const CString file = ModuleFileName();
        const int slash = file.ReverseFind('/');
        if (slash < 0)
            return CString();
        return slash == 0 ? CString("/") : file.Left(slash);
    }();
    return folder;
}

CString JoinCommandLine(const std::vector<CString>& arguments)
{
    CString line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += ' ';
        const CString& argument = arguments[i];
        if (argument.IsEmpty() || argument.FindOneOf(" \t") >= 0)
            line += "\"" + argument + "\"";
        else
            line += argument;
    }
    return line;
}

CString CommandLine()
{
    return JoinCommandLine(ProcessArguments());
}

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return CString();
    return slash == 0 ? CString("/") : path.Left(slash);
}

} // namespace SystemPath

LPCTSTR GetCommandLine()
{
    static const CString line = SystemPath::CommandLine();
    return line;
}

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size)
{
    if (module != nullptr || !buffer || size == 0)
        return 0;
    const CString name = SystemPath::ModuleFileName();
    if (name.IsEmpty()) {
        buffer[0] = '\0';
        return 0;
    }
    const DWORD length = static_cast<DWORD>(name.GetLength());
    if (length >= size) {
        std::memcpy(buffer, name.GetString(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, name.GetString(), length + 1);
    return length;
}
