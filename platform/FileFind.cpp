/*
 * Searches one folder for names matching a wildcard mask and steps through the results. FindFile
 * does all the disk work: it splits the pattern into folder and mask, reads the folder, matches
 * case-folded names, takes each match's status and sorts the entries into m_entries. FindNextFile
 * then moves m_current, and the accessors read that entry through Current. The results are a
 * snapshot, so later changes on disk do not show. FindNextFile must be called once after FindFile
 * before the accessors describe an entry.
 */
#include "platform/FileFind.h"

#include "platform/SystemPath.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {

QString ToQString(const CString& text)
{
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

// Wildcard match of code points: "*" any run, "?" exactly one. The name is
// a string of code points or an ASCII name folded as it is read.
template <typename Name>
bool Glob(const Name& name, const std::u32string& pattern, size_t patternLength)
{
    // patternLength may be less than the pattern's size; MatchesFolded uses this to leave off a
    // final ".*" without copying.
    size_t n = 0, p = 0;
    size_t starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < patternLength && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < patternLength && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // For "aab" against "*ab", the first try fails at the second "a"; the star then takes
            // one "a" and "ab" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a*" finds "a".
    while (p < patternLength && pattern[p] == U'*')
        ++p;
    return p == patternLength;
}

// An ASCII name as its folded code points, without a trip through Qt:
// folding changes no ASCII character but the capital letters. The pattern
// is folded whole, so a character of it that folds to an ASCII letter
// still finds that letter.
class FoldedAscii
{
public:
    // Keeps a pointer into the name, not a copy: the CString must outlive this object and stay
    // unchanged. Callers check IsAscii first, since other bytes would pass through as wrong code
    // points.
    explicit FoldedAscii(const CString& name) : m_text(name.GetString()), m_length(static_cast<size_t>(name.GetLength())) {}
    size_t size() const { return m_length; }
    char32_t operator[](size_t i) const
    {
        const char ch = m_text[i];
        return static_cast<char32_t>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }

private:
    const char* m_text;
    size_t m_length;
};

bool IsAscii(const CString& text)
{
    const char* p = text.GetString();
    // The cast matters where char is signed: a UTF-8 byte above 0x7F would be negative there and
    // pass for ASCII.
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// A text as its folded code points.
std::u32string Folded(const CString& text)
{
    if (IsAscii(text)) {
        const FoldedAscii folded(text);
        std::u32string codes(folded.size(), U'\0');
        for (size_t i = 0; i < codes.size(); ++i)
            codes[i] = folded[i];
        return codes;
    }
    // Whole code points rather than UTF-16 units, so "?" matches a character outside the basic
    // plane as one.
    const QList<uint> codes = ToQString(text).toCaseFolded().toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

// A name against a folded pattern; "name.*" also finds "name" itself.
template <typename Name>
bool MatchesFolded(const Name& name, const std::u32string& pattern)
{
    if (Glob(name, pattern, pattern.size()))
        return true;
    const size_t n = pattern.size();
    // "*.*" is tried again as "*" and so finds "Makefile"; "readme.*" is tried again as "readme".
    return n >= 2 && pattern[n - 2] == U'.' && pattern[n - 1] == U'*' && Glob(name, pattern, n - 2);
}

bool MatchesFoldedPattern(const CString& name, const std::u32string& foldedPattern)
{
    if (IsAscii(name))
        return MatchesFolded(FoldedAscii(name), foldedPattern);
    return MatchesFolded(Folded(name), foldedPattern);
}

bool IsDotsName(const CString& name)
{
    return name == "." || name == "..";
}

// The names in a folder, read straight from its descriptor: the C
// library's directory stream would first ask for the folder's status, a
// call of its own at every search.
class FolderNames
{
public:
    FolderNames() = default;
    ~FolderNames() { Close(); }
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    bool Open(const char* path)
    {
        // A reused object gives up its old descriptor first, which would otherwise leak.
        Close();
        do {
            m_fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
        return m_fd >= 0;
    }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        // Emptying the buffer range keeps names left from one folder from being delivered for the
        // next.
        m_at = m_end = 0;
    }
    // The next name, or none once the folder is read (or cannot be). An
    // entry without an inode is a deleted one.
    const char* Next()
    {
        // The returned name points into m_buffer, so it must be used or copied before a later call
        // refills the buffer.
        for (;;) {
            if (m_at >= m_end) {
                ssize_t n;
                do {
                    n = m_fd >= 0 ? ::getdents64(m_fd, m_buffer, sizeof m_buffer) : 0;
                } while (n < 0 && errno == EINTR);
                // A read error ends the list just as the end of the folder does; the caller cannot
                // tell them apart.
                if (n <= 0)
                    return nullptr;
                m_at = 0;
                m_end = static_cast<size_t>(n);
            }
            const auto* entry = reinterpret_cast<const dirent64*>(m_buffer + m_at);
            // Records differ in length, so the step is the record's own d_reclen. It is taken
            // before the inode test so that a skipped entry is passed too.
            m_at += entry->d_reclen;
            if (entry->d_ino != 0)
                return entry->d_name;
        }
    }

private:
    int m_fd = -1;
    size_t m_at = 0;
    size_t m_end = 0;
    // The records are read in place as dirent64, which needs this alignment.
    alignas(dirent64) char m_buffer[32768];
};

} // namespace

bool CFileFind::MatchesPattern(const CString& name, const CString& pattern)
{
    // Folds the pattern at each call; FindFile folds its mask once and goes to
    // MatchesFoldedPattern directly.
    return MatchesFoldedPattern(name, Folded(pattern));
}

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() = default;

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD /*dwUnused*/)
{
    // The earlier results go first, so a search that fails leaves no old entries to be read.
    Close();
    CString pattern = SystemPath::Normalize(CString(pstrName));
    if (pattern.IsEmpty())
        pattern = "*.*";

    CString folder;
    CString mask;
    const int slash = pattern.ReverseFind('/');
    if (slash >= 0) {
        folder = pattern.Left(slash + 1);
        mask = pattern.Mid(slash + 1);
    } else if (SystemPath::HasDrive(pattern)) {
        folder = pattern.Left(2) + "/";
        mask = pattern.Mid(2);
    } else {
        folder = ".";
        mask = pattern;
    }
    if (mask.IsEmpty())
        return FALSE;

    CString root = SystemPath::FullPathName(folder);
    // Trailing slashes go, except where the slash is the root itself: "/" and a drive root such as
    // "C:/" stay whole.
    while (root.GetLength() > 1 && root[root.GetLength() - 1] == '/'
           && !(root.GetLength() == 3 && SystemPath::HasDrive(root)))
        root.Truncate(root.GetLength() - 1);
    // Set before the folder is opened, so GetRoot also answers after a search that could not open
    // it.
    m_strRoot = root;

    // A folder that opens as written is the one ToSystem would name; only
    // one that does not is looked for under another case.
    std::string systemFolder = root.str();
    FolderNames dir;
    // A path with a drive is no system path as it stands, so it goes straight to ToSystem.
    if (SystemPath::HasDrive(root) || !dir.Open(systemFolder.c_str())) {
        systemFolder = SystemPath::ToSystem(root).str();
        if (!dir.Open(systemFolder.c_str()))
            return FALSE;
    }
    const std::string prefix = systemFolder.back() == '/' ? systemFolder : systemFolder + "/";
    const std::u32string foldedMask = Folded(mask);
    while (const char* entryName = dir.Next()) {
        const CString name(entryName);
        if (!MatchesFoldedPattern(name, foldedMask))
            continue;
        const std::string full = prefix + entryName;
        struct stat st;
        // stat follows links, so a link to a folder counts as a folder. A dangling link is
        // described by lstat as the link itself; a name for which both fail, such as a file
        // deleted meanwhile, is left out.
        if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0)
            continue;
        Entry found;
        found.name = name;
        found.isDirectory = S_ISDIR(st.st_mode);
        found.size = found.isDirectory ? 0 : static_cast<ULONGLONG>(st.st_size);
        found.lastWriteTime = static_cast<LONGLONG>(st.st_mtime);
        found.isHidden = name[0] == '.' && !IsDotsName(name);
        // Tests the owner's write bit, not whether this process may write the file.
        found.isReadOnly = (st.st_mode & S_IWUSR) == 0;
        m_entries.push_back(found);
    }
    dir.Close();

    // The folder gives its names in no useful order. "." and ".." come first, then names
    // regardless of case; the byte comparison settles names differing in case alone, so "A.txt"
    // comes before "a.txt".
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        const bool aDots = IsDotsName(a.name), bDots = IsDotsName(b.name);
        if (aDots != bDots)
            return aDots;
        int order = QString::compare(ToQString(a.name), ToQString(b.name), Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
        return std::strcmp(a.name.GetString(), b.name.GetString()) < 0;
    });
    // Stands before the first entry; until FindNextFile is called, Current returns null.
    m_current = -1;
    return m_entries.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // The return value tells whether another entry follows, not whether this step succeeded. With
    // two entries the first call returns TRUE, the second FALSE with the last entry current, and a
    // third FALSE without moving. A loop must therefore handle the entry before it tests the
    // result.
    if (m_current + 1 >= static_cast<int>(m_entries.size()))
        return FALSE;
    ++m_current;
    return m_current + 1 < static_cast<int>(m_entries.size()) ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_current = -1;
    m_strRoot.Empty();
}

// The pointer leads into m_entries and holds until the next FindFile or Close. Null means no
// current entry, which the accessors turn into an empty, zero or FALSE answer.
const CFileFind::Entry* CFileFind::Current() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_current)];
}

CString CFileFind::GetFileName() const
{
    const Entry* entry = Current();
    return entry ? entry->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* entry = Current();
    if (!entry)
        return CString();
    // A root such as "/" already ends in a slash; adding another would give "//name".
    if (!m_strRoot.IsEmpty() && m_strRoot[m_strRoot.GetLength() - 1] == '/')
        return m_strRoot + entry->name;
    return m_strRoot + "/" + entry->name;
}

CString CFileFind::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // A dot at the start is part of the title: ".profile" stays whole, while "a.tar.gz" gives
    // "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetFileURL() const
{
    const Entry* entry = Current();
    if (!entry)
        return CString();
    // The URL is built from the system's path, not the program's, and special characters are
    // percent-encoded.
    const CString system = SystemPath::ToSystem(GetFilePath());
    return CString(QUrl::fromLocalFile(ToQString(system)).toString(QUrl::FullyEncoded).toUtf8().toStdString());
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* entry = Current();
    // Zero can mean an empty file, a folder or no current entry.
    return entry ? entry->size : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const Entry* entry = Current();
    return entry && entry->isDirectory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const
{
    const Entry* entry = Current();
    return entry && entry->isDirectory && IsDotsName(entry->name) ? TRUE : FALSE;
}

BOOL CFileFind::IsHidden() const
{
    const Entry* entry = Current();
    return entry && entry->isHidden ? TRUE : FALSE;
}

BOOL CFileFind::IsReadOnly() const
{
    const Entry* entry = Current();
    return entry && entry->isReadOnly ? TRUE : FALSE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    const Entry* entry = Current();
    // Without a current entry refTime keeps its old value, so the result must be checked.
    if (!entry)
        return FALSE;
    refTime = CTime(static_cast<time_t>(entry->lastWriteTime));
    return TRUE;
}
