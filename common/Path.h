// CPath: a file-system path, optionally followed by command-line arguments,
// split into drive, directory, file title, extension and arguments; questions
// about it (relative or not, local or network, its directory parts, volume
// label, size and times) and related paths built from it (absolute from a
// base, relative to a folder, short and long forms). AddTrailingSlash and
// RemoveTrailingSlash are used on their own as well.
//
// How paths are read and written on this system. The program's paths come
// both from this system ("/home/ann/movie.ziv") and from project files,
// galleries and settings written on Windows ("C:\Work\Movie.ziv"); both kinds
// must split into the same parts and resolve (SystemPath hands them to the
// system: a path read from a project finds its file without regard to case,
// while a file written, created or removed is always the path as written).
//  - Separator: "\" and "/" both separate on input. The separator of this
//    system, "/", is the one stored and produced: the directory, GetDir,
//    GetLocation, GetPath, GetAbsolutePath, GetRelativePath and the trailing
//    slash helpers use "/". So a path of this system comes back as it went
//    in, and "C:\Work\Movie.ziv" has drive "C:", directory "/Work/", title
//    "Movie", extension "ziv", location "C:/Work/" and path
//    "C:/Work/Movie.ziv".
//  - Drive: an ASCII letter and a colon at the start, kept as written (it
//    names this system's root when the path is used). Paths of this system
//    have no drive.
//  - Relative: the directory is not empty and does not begin with a
//    separator: "images/pic.png", "images\pic.png", "../x.png". A path from
//    the root ("/home/x/a.png", "C:\Work\a.ziv") is not relative, and neither
//    is a bare name ("a.png"), which has no directory at all.
//  - Network: no drive and a directory that begins with two separators
//    ("\\server\share\dir\f.txt", "//server/share/dir/f.txt"); its first two
//    directory parts are the computer and the share.
//  - Local: not relative, not network, and a drive or a directory from the
//    root: "C:\Work\a.ziv" and "/home/x/a.png" are local.
//  - Directory parts: the names between separators after the root: "/home/x/"
//    gives "home", "x"; "C:\Work\" gives "Work"; "//server/share/dir/" gives
//    "server", "share", "dir"; "images/" gives "images".
//  - Extension: the text after the last point of the file name, when that
//    point is neither the first nor the last character: ".bashrc", "." and
//    ".." are titles without an extension, "a." is the title "a.", so that
//    such names of this system are kept whole.
//  - Is-folder flag: the whole last name, points included, becomes the last
//    directory part ("/home/x/my.project" is the folder "/home/x/my.project/").
//  - Lengths: nothing is cut; paths and their parts may be of any length.
//  - Drive label: the label of the volume that holds the path (for a drive
//    path, the volume of this system's root); empty for a network path
//    unless the computer name is asked for.
//  - Short path: there are no short names here: an existing path is its own
//    short form. Long path: every component as its folder lists it (the
//    spelling on disk, found without regard to case; for reading only).
//  - Absolute and relative forms resolve "." and ".." without asking the
//    file system. A relative form exists only between paths with the same
//    root (same drive, both from "/", same server and share); names are
//    compared without regard to case for drive and network paths.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/SystemPath.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CPath
{
public:
    // One command-line argument: its mark ('/' or '-'), its flag name and
    // its value.
    class CArgument
    {
    public:
        CArgument() = default;
        CArgument(const CArgument&) = default;
        CArgument& operator=(const CArgument&) = default;
        virtual ~CArgument() = default;

        // Stores the text as the flag name without its marks and blanks:
        // every slash removed (the mark becomes '/'), then every hyphen
        // (the mark becomes '-'), then every blank.
        void SetFlag(const CString& text);
        // " /flag value", " -flag \"a value\"", " value", or empty.
        CString GetString() const;

        TCHAR m_cMark = '/';
        CString m_sFlag;
        CString m_sValue;
    };

    CPath();
    CPath(LPCTSTR szPath, BOOL bIsFolderPath = FALSE, BOOL bHasArguments = FALSE);
    // 0: the program's command line with its arguments; 1: the program's own
    // file; any other number: an empty path.
    explicit CPath(int nSpecialPath);
    CPath(const CPath&) = default;
    CPath& operator=(const CPath&) = default;
    virtual ~CPath() = default;

    CPath& operator=(LPCTSTR szPath);
    // GetPath(FALSE, FALSE); the text stays valid until the next call.
    operator LPCTSTR() const;

    // Parses a path, optionally a folder (the last name is a folder too) or
    // a command line (the arguments follow the first blank outside double
    // quotes). One pair of enclosing double quotes is removed. Every part
    // of an earlier path is forgotten.
    void SetPath(LPCTSTR szPath, BOOL bIsFolderPath = FALSE, BOOL bHasArguments = FALSE);

    BOOL IsLocalPath() const;
    BOOL IsRelativePath() const { return m_bIsRelative; }
    BOOL IsFilePath() const { return !m_sFileTitle.IsEmpty(); }
    BOOL ExistFile() const;
    BOOL ExistLocation() const;

    CString GetDrive() const { return m_sDrive; }
    CString GetDriveLabel(BOOL bPCNameIfNetwork = FALSE) const;
    int GetDirCount() const;
    // Below 0: the whole directory; a valid index: that part; else empty.
    CString GetDir(int nIndex = -1) const;
    CString GetLocation() const;
    CString GetLocationNoSlash() const;
    CString GetFileTitle() const { return m_sFileTitle; }
    CString GetFileName() const;
    CString GetExtension() const;
    CString GetExtensionNoDot() const;
    CString GetPath(BOOL bAppendArgs = FALSE, BOOL bOriginal = FALSE) const;
    // The path completed by a base folder, "." and ".." resolved; empty when
    // the path is not relative or the base is empty.
    CString GetAbsolutePath(LPCTSTR szBaseFolder) const;
    // The path relative to a folder, without a leading "./"; empty when the
    // path is relative or no relative form exists.
    CString GetRelativePath(LPCTSTR szFolder) const;
    CString GetShortPath() const;
    CString GetLongPath() const;
    BOOL GetFileSize(ULONGLONG& nSize) const;
    // nWhich 0: creation time, 2: last-write time, any other: last access.
    BOOL GetFileTime(CTime& time, int nWhich) const;
    // Reads the information of the existing file; FALSE when it cannot be
    // opened for reading.
    BOOL GetFileInfo() const;

    // The names by which the document code asks the same questions:
    // IsRelative is IsRelativePath; GetRelativeTo is GetRelativePath, except
    // that a relative path is answered with its own text.
    BOOL IsRelative() const { return IsRelativePath(); }
    CString GetRelativeTo(LPCTSTR szFolder) const;

    int GetArgCount() const;
    // Below 0: the argument text (rebuilt from the list when it was
    // changed); a valid index: that argument's flag name (bGetFlag) or its
    // value; else empty.
    CString GetArgument(int nIndex = -1, BOOL bGetFlag = FALSE) const;
    void SetArguments(LPCTSTR szArgs);
    void AddSetArgument(LPCTSTR szFlag, LPCTSTR szValue);
    void RemoveArgument(int nIndex);
    // The index of the first argument with this flag (marks and blanks
    // ignored, case ignored), or -1.
    int FindArgument(LPCTSTR szFlag) const;

private:
    bool IsNetworkPath() const;
    void FillDirParts() const;
    void ParseArguments() const;
    void AddArgument(const CString& flag, const CString& value) const;

    CString m_sGivenPath;
    CString m_sDrive;
    mutable CString m_sDriveLabel;
    mutable CStringArray m_aDir;
    CString m_sDir;
    CString m_sFileTitle;
    CString m_sExtension;
    mutable CString m_sArgs;
    mutable CArray<CArgument, CArgument&> m_aArgs;
    BOOL m_bIsRelative = FALSE;
    mutable SystemPath::FileInformation m_fileInfo;
    mutable CString m_sFullPath;
};

// A copy of the text with the separator "/" appended, unless it is empty or
// already ends with "/" or "\". (The separator of this system: the forward
// flag, which chose "/" over "\", makes no difference here.)
CString AddTrailingSlash(const CString& text, BOOL bForward = FALSE);
// A copy of the text without its last character when that is "/" or "\".
CString RemoveTrailingSlash(const CString& text);
