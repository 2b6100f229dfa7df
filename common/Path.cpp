/*
 * Splits a path into parts once, in SetPath, and builds the answers to later questions from those
 * parts. Directory parts, volume label and argument list are worked out on first use and kept in
 * mutable members, so const methods may fill them. Arguments exist in two forms, the text m_sArgs
 * and the list m_aArgs: the text is parsed into the list when the list is empty, and the text is
 * rebuilt from the list when the text is empty. Code that changes one form must therefore empty
 * the other.
 */
#include "common/Path.h"

#include "platform/FileFind.h"

#include <ctime>

namespace {

bool IsSlash(char ch)
{
    return ch == '/' || ch == '\\';
}

// The index of the first blank outside double quotes, or -1: where the
// arguments of a command line begin.
int ArgumentStart(const CString& text)
{
    // For "C:\My App\a.exe" /s, with the quotes in the text, the blank in "My App" is passed over
    // and the result is 17, the blank before /s. An unclosed quote hides all blanks after it.
    bool quoted = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ' ' && !quoted)
            return i;
    }
    return -1;
}

bool OnlyPoints(const CString& name)
{
    for (int i = 0; i < name.GetLength(); ++i) {
        if (name[i] != '.')
            return false;
    }
    return true;
}

// The long form of a path, one component at a time, as the folders list
// them; empty when a component cannot be found.
CString LongPathOf(const CString& text)
{
    // Works from the right: the part before the last slash is resolved by recursion, then the last
    // name is looked up. "/home/Ann" first resolves "/home", whose own last slash is at 0 and
    // which needs no further recursion. The first name of a relative path comes back as given,
    // because a text without a slash is returned unchanged.
    int last = -1;
    for (int i = text.GetLength() - 1; i >= 0; --i) {
        if (IsSlash(text[i])) {
            last = i;
            break;
        }
    }
    // A bare name, the root and the start of a network path are their own
    // long forms; a name right below the root is looked up like any other.
    if (last < 0 || text.GetLength() == 1 || (last == 1 && IsSlash(text[0])))
        return text;
    CString result = "/";
    if (last > 0) {
        const CString head = LongPathOf(text.Left(last));
        if (head.IsEmpty())
            return CString();
        result = head + "/";
    }
    // A trailing slash leaves no name to look up; the head already holds the answer.
    if (last == text.GetLength() - 1)
        return result;
    const CString name = text.Mid(last + 1);
    CFileFind finder;
    BOOL more = finder.FindFile(text);
    if (!more)
        return CString();
    CString found;
    // The first entry found is kept as a fallback while the search goes on for an exact match.
    while (more) {
        more = finder.FindNextFile();
        // The entry spelt as asked wins over one that differs in case.
        if (found.IsEmpty() || finder.GetFileName() == name)
            found = finder.GetFileName();
        if (found == name)
            break;
    }
    return result + found;
}

} // namespace

// ---------------------------------------------------------------------------
// CPath::CArgument

void CPath::CArgument::SetFlag(const CString& text)
{
    // Marks inside the name go too: "-no-cache" is stored as "nocache" with the mark '-'.
    // FindArgument passes its wanted flag through here as well, so both sides compare in the same
    // form. A text without a mark leaves m_cMark as it was.
    m_sFlag = text;
    if (m_sFlag.Remove('/') > 0)
        m_cMark = '/';
    if (m_sFlag.Remove('-') > 0)
        m_cMark = '-';
    m_sFlag.Remove(' ');
}

CString CPath::CArgument::GetString() const
{
    CString text;
    // Flag and value both bring their own leading blank, so the results can simply be joined;
    // GetArgument trims the first one.
    if (!m_sFlag.IsEmpty())
        text.Format(" %c%s", m_cMark, m_sFlag.GetString());
    if (!m_sValue.IsEmpty()) {
        if (m_sValue.Find(' ') >= 0)
            text += " \"" + m_sValue + "\"";
        else
            text += " " + m_sValue;
    }
    return text;
}

// ---------------------------------------------------------------------------
// CPath

CPath::CPath() = default;

CPath::CPath(LPCTSTR szPath, BOOL bIsFolderPath, BOOL bHasArguments)
{
    SetPath(szPath, bIsFolderPath, bHasArguments);
}

CPath::CPath(int nSpecialPath)
{
    if (nSpecialPath == 0)
        SetPath(GetCommandLine(), FALSE, TRUE);
    else if (nSpecialPath == 1)
        SetPath(SystemPath::ModuleFileName());
}

CPath& CPath::operator=(LPCTSTR szPath)
{
    SetPath(szPath, FALSE, FALSE);
    return *this;
}

CPath::operator LPCTSTR() const
{
    // The returned pointer needs storage that outlives this call, which is why the text is kept in
    // a member.
    m_sFullPath = GetPath(FALSE, FALSE);
    return m_sFullPath;
}

void CPath::SetPath(LPCTSTR szPath, BOOL bIsFolderPath, BOOL bHasArguments)
{
    const CString text(szPath);
    m_sGivenPath = text;
    // The parts filled on demand must be emptied here as well: their fill methods do nothing while
    // a list has entries, so the parts of the previous path would otherwise be reported for the
    // new one.
    m_sDrive.Empty();
    m_sDriveLabel.Empty();
    m_aDir.RemoveAll();
    m_sDir.Empty();
    m_sFileTitle.Empty();
    m_sExtension.Empty();
    m_sArgs.Empty();
    m_aArgs.RemoveAll();
    m_bIsRelative = FALSE;
    m_fileInfo = SystemPath::FileInformation();

    CString work = text;
    if (bHasArguments) {
        const int start = ArgumentStart(work);
        if (start >= 0) {
            m_sArgs = work.Mid(start + 1);
            m_sArgs.TrimLeft();
            work = work.Left(start);
            work.TrimRight(' ');
        }
    }
    // Done after the arguments are cut off, because until then the quotes protect the blanks
    // inside the path. The length test keeps a lone quote character from counting as a pair.
    if (work.GetLength() >= 2 && work[0] == '"' && work[work.GetLength() - 1] == '"')
        work = work.Mid(1, work.GetLength() - 2);
    if (work.IsEmpty())
        return;

    CString rest = work;
    if (SystemPath::HasDrive(work)) {
        m_sDrive = work.Left(2);
        rest = work.Mid(2);
    }
    int lastSlash = -1;
    for (int i = rest.GetLength() - 1; i >= 0; --i) {
        if (IsSlash(rest[i])) {
            lastSlash = i;
            break;
        }
    }
    // Without any slash lastSlash is still -1, so the directory is empty and the name is the whole
    // rest.
    m_sDir = SystemPath::Normalize(rest.Left(lastSlash + 1));
    const CString name = rest.Mid(lastSlash + 1);

    // The file title stays empty for a folder, so IsFilePath is FALSE. "images" given as a folder
    // becomes the directory "images/" and counts as relative; given as a file it is a bare name
    // and does not.
    if (bIsFolderPath) {
        if (!name.IsEmpty())
            m_sDir = AddTrailingSlash(m_sDir) + name;
        m_sDir = AddTrailingSlash(m_sDir);
    } else {
        const int dot = name.ReverseFind('.');
        // "a.tar.gz" splits at its last point into "a.tar" and "gz".
        if (dot > 0 && dot < name.GetLength() - 1 && !OnlyPoints(name)) {
            m_sFileTitle = name.Left(dot);
            m_sExtension = name.Mid(dot + 1);
        } else {
            m_sFileTitle = name;
        }
    }
    // Must follow the folder handling above, which can give a bare name a directory.
    m_bIsRelative = !m_sDir.IsEmpty() && m_sDir[0] != '/';
}

bool CPath::IsNetworkPath() const
{
    return m_sDrive.IsEmpty() && m_sDir.GetLength() >= 2 && m_sDir[0] == '/' && m_sDir[1] == '/';
}

BOOL CPath::IsLocalPath() const
{
    if (m_bIsRelative || IsNetworkPath())
        return FALSE;
    return !m_sDrive.IsEmpty() || (!m_sDir.IsEmpty() && m_sDir[0] == '/');
}

BOOL CPath::ExistFile() const
{
    if (!IsFilePath())
        return FALSE;
    return SystemPath::Exists(GetPath(FALSE, FALSE));
}

BOOL CPath::ExistLocation() const
{
    return SystemPath::Exists(GetLocation());
}

CString CPath::GetDriveLabel(BOOL bPCNameIfNetwork) const
{
    if (m_sDriveLabel.IsEmpty() && !m_bIsRelative) {
        if (bPCNameIfNetwork && IsNetworkPath()) {
            if (GetDirCount() > 0)
                m_sDriveLabel = GetDir(0);
        } else {
            // The root asked about is "C:/" for drive C:, the location itself for a path from "/",
            // and "//server/share/" for a network path. A bare name has no root, so its label
            // stays empty.
            CString root;
            if (IsLocalPath())
                root = m_sDrive.IsEmpty() ? GetLocation() : m_sDrive + "/";
            else if (IsNetworkPath() && GetDirCount() > 1)
                root = "//" + GetDir(0) + "/" + GetDir(1) + "/";
            if (!root.IsEmpty())
                m_sDriveLabel = SystemPath::VolumeLabel(root);
        }
    }
    return m_sDriveLabel;
}

void CPath::FillDirParts() const
{
    if (m_sDir.IsEmpty() || !m_aDir.IsEmpty())
        return;
    int start = 0;
    // Skips the root's slashes, which would otherwise yield empty parts: "//server/share/dir/" is
    // read from index 2 and gives "server", "share", "dir".
    if (!m_bIsRelative)
        start = IsNetworkPath() ? 2 : 1;
    // A part is added only where a slash closes it, so m_sDir has to end with one. For "/" nothing
    // is found and the list stays empty.
    for (;;) {
        const int slash = m_sDir.Find('/', start);
        if (slash < 0)
            break;
        m_aDir.Add(m_sDir.Mid(start, slash - start));
        start = slash + 1;
    }
}

int CPath::GetDirCount() const
{
    FillDirParts();
    return m_aDir.GetSize();
}

CString CPath::GetDir(int nIndex) const
{
    if (nIndex < 0)
        return m_sDir;
    FillDirParts();
    if (nIndex < m_aDir.GetSize())
        return m_aDir[nIndex];
    return CString();
}

CString CPath::GetLocation() const
{
    return m_sDrive + m_sDir;
}

CString CPath::GetLocationNoSlash() const
{
    return RemoveTrailingSlash(GetLocation());
}

CString CPath::GetFileName() const
{
    return m_sFileTitle + GetExtension();
}

CString CPath::GetExtension() const
{
    if (m_sExtension.IsEmpty())
        return CString();
    return "." + m_sExtension;
}

CString CPath::GetExtensionNoDot() const
{
    CString extension = m_sExtension;
    // Only this form drops trailing blanks; GetExtension and GetFileName keep them.
    extension.TrimRight();
    return extension;
}

CString CPath::GetPath(BOOL bAppendArgs, BOOL bOriginal) const
{
    // The original is the whole text SetPath received, with its quotes, arguments and backslashes.
    CString path = bOriginal ? m_sGivenPath : GetLocation() + GetFileName();
    if (bAppendArgs) {
        const CString arguments = GetArgument(-1);
        if (!arguments.IsEmpty())
            path += " " + arguments;
    }
    return path;
}

CString CPath::GetAbsolutePath(LPCTSTR szBaseFolder) const
{
    const CString base(szBaseFolder);
    // A bare name such as "a.png" has no directory and so is not relative: it gives an empty
    // result here.
    if (!m_bIsRelative || base.IsEmpty())
        return CString();
    return SystemPath::Canonicalize(AddTrailingSlash(base) + GetPath(FALSE, FALSE));
}

CString CPath::GetRelativePath(LPCTSTR szFolder) const
{
    if (m_bIsRelative)
        return CString();
    CString relative = SystemPath::RelativePathTo(CString(szFolder), GetPath(FALSE, FALSE));
    if (relative.GetLength() >= 2 && relative[0] == '.' && relative[1] == '/')
        relative = relative.Mid(2);
    return relative;
}

CString CPath::GetRelativeTo(LPCTSTR szFolder) const
{
    if (m_bIsRelative)
        return m_sGivenPath;
    return GetRelativePath(szFolder);
}

CString CPath::GetShortPath() const
{
    const CString path = GetPath(FALSE, FALSE);
    return SystemPath::Exists(path) ? path : CString();
}

CString CPath::GetLongPath() const
{
    return LongPathOf(GetPath(FALSE, FALSE));
}

BOOL CPath::GetFileInfo() const
{
    return SystemPath::GetFileInformation(GetPath(FALSE, FALSE), m_fileInfo) ? TRUE : FALSE;
}

BOOL CPath::GetFileSize(ULONGLONG& nSize) const
{
    // The file is asked again on every call, so the size is current; on failure nSize is left
    // untouched.
    if (!GetFileInfo())
        return FALSE;
    nSize = m_fileInfo.size;
    return TRUE;
}

BOOL CPath::GetFileTime(CTime& time, int nWhich) const
{
    if (!GetFileInfo())
        return FALSE;
    LONGLONG seconds = m_fileInfo.lastAccessTime;
    if (nWhich == 0)
        seconds = m_fileInfo.creationTime;
    else if (nWhich == 2)
        seconds = m_fileInfo.lastWriteTime;
    std::time_t value = static_cast<std::time_t>(seconds);
    const std::tm* local = std::localtime(&value);
    // tm_year counts from 1900, so a time that cannot be converted or lies before 1900 is replaced
    // by 0, the start of 1970.
    if (!local || local->tm_year < 0)
        value = 0;
    time = CTime(value);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Arguments

void CPath::AddArgument(const CString& flag, const CString& value) const
{
    // Leaves m_sArgs alone, since ParseArguments calls this while that text is still the source of
    // the list.
    CArgument argument;
    argument.SetFlag(flag);
    argument.m_sValue = value;
    m_aArgs.Add(argument);
}

void CPath::ParseArguments() const
{
    // A list with entries is up to date or newer than the text, so it is never parsed over.
    if (m_sArgs.IsEmpty() || !m_aArgs.IsEmpty())
        return;
    CString text = m_sArgs;
    text.Trim();
    // The added blank ends the last token, so the loop needs no special case for it. For /o "my
    // file" x -v the list becomes: flag o with value "my file", value x without a flag, flag v
    // without a value.
    text += ' ';
    CString flag;
    CString value;
    for (;;) {
        const int pos = text.FindOneOf(" \"");
        if (pos < 0)
            break;
        int consumed;
        if (text[pos] == '"') {
            const int close = text.Find('"', pos + 1);
            // An unclosed quote ends the parsing; a flag still waiting for its value is added
            // after the loop.
            if (close < 0)
                break;
            value = text.Mid(pos + 1, close - pos - 1);
            consumed = close;
        } else {
            const CString token = text.Left(pos);
            if (text[0] == '/' || text[0] == '-') {
                // A flag directly after another shows that the first has no value: in "-a -b 5" a
                // is stored alone and b gets 5.
                if (!flag.IsEmpty())
                    AddArgument(flag, CString());
                flag = token;
            } else {
                value = token;
            }
            consumed = pos;
        }
        if (!value.IsEmpty()) {
            AddArgument(flag, value);
            flag.Empty();
            value.Empty();
        }
        text = text.Mid(consumed + 1);
        // Keeps text[0] the start of a token, which the test for a mark above depends on.
        text.TrimLeft();
    }
    if (!flag.IsEmpty())
        AddArgument(flag, CString());
}

int CPath::GetArgCount() const
{
    ParseArguments();
    return m_aArgs.GetSize();
}

CString CPath::GetArgument(int nIndex, BOOL bGetFlag) const
{
    if (nIndex < 0) {
        // Either there are no arguments or the list was changed. The rebuilt text is kept, and
        // since the list still has entries it is not parsed again.
        if (m_sArgs.IsEmpty()) {
            for (int i = 0; i < m_aArgs.GetSize(); ++i)
                m_sArgs += m_aArgs[i].GetString();
            m_sArgs.TrimLeft();
        }
        return m_sArgs;
    }
    ParseArguments();
    if (nIndex < m_aArgs.GetSize())
        return bGetFlag ? m_aArgs[nIndex].m_sFlag : m_aArgs[nIndex].m_sValue;
    return CString();
}

void CPath::SetArguments(LPCTSTR szArgs)
{
    // Emptying the list makes the next question parse the new text.
    m_aArgs.RemoveAll();
    m_sArgs = szArgs;
}

void CPath::AddSetArgument(LPCTSTR szFlag, LPCTSTR szValue)
{
    // FindArgument parses any pending text first, even when the flag is empty. Without that,
    // emptying m_sArgs below would lose the arguments not yet in the list.
    const int index = FindArgument(szFlag);
    if (index >= 0) {
        m_aArgs[index].m_sValue = szValue;
    } else {
        CArgument argument;
        argument.SetFlag(CString(szFlag));
        argument.m_sValue = szValue;
        m_aArgs.Add(argument);
    }
    // The text is now out of date; GetArgument(-1) rebuilds it from the list.
    m_sArgs.Empty();
}

void CPath::RemoveArgument(int nIndex)
{
    // Parsed first, so that the index refers to a filled list and no argument is lost when the
    // text is emptied.
    ParseArguments();
    if (nIndex < 0 || nIndex >= m_aArgs.GetSize())
        return;
    m_aArgs.RemoveAt(nIndex);
    m_sArgs.Empty();
}

int CPath::FindArgument(LPCTSTR szFlag) const
{
    ParseArguments();
    CArgument wanted;
    wanted.SetFlag(CString(szFlag));
    // Values without a flag are stored with an empty flag name, so an empty search would match the
    // first of them.
    if (wanted.m_sFlag.IsEmpty())
        return -1;
    for (int i = 0; i < m_aArgs.GetSize(); ++i) {
        if (m_aArgs[i].m_sFlag.CompareNoCase(wanted.m_sFlag) == 0)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------

CString AddTrailingSlash(const CString& text, BOOL /*bForward*/)
{
    // An empty text stays empty: a slash added to it would turn "no directory" into the root.
    if (text.IsEmpty() || IsSlash(text[text.GetLength() - 1]))
        return text;
    return text + "/";
}

CString RemoveTrailingSlash(const CString& text)
{
    if (!text.IsEmpty() && IsSlash(text[text.GetLength() - 1]))
        return text.Left(text.GetLength() - 1);
    return text;
}
