// Program paths and system paths.
//
// The program's paths are CStrings (UTF-8). Many of them come from outside:
// project files, galleries and settings written on Windows, with "\" as the
// separator and a drive letter in front ("C:\Work\Movie.ziv"). This file is
// the one place where such a path becomes the text handed to the system
// (open, stat, opendir...), and where a path the system gives back becomes
// a program path again. Every platform/ class that touches the file system
// goes through ToSystem.
//
// The mapping, for a path read from a project file, a gallery or settings
// (ToSystem):
//  - A path that exists as written is used as written, whatever it holds:
//    a file of this system may have "\" in its name.
//  - Separators: otherwise "\" and "/" both separate; the program writes "/"
//    and the system is given "/".
//  - A drive letter ("C:", any ASCII letter and a colon at the start) is kept
//    in program paths, so that a path read from a project keeps its parts,
//    and names the root of this file system when handed to the system:
//    "C:\Work\a.ziv" is "/Work/a.ziv", "C:" alone is "/".
//  - A network path "\\server\share\f" is "//server/share/f"; the system
//    takes it as "/server/share/f" (no network file system is reached).
//  - Relative paths stay relative to the process's working folder, which the
//    program sets to the project's folder when it opens a project.
//  - Windows file names are case-insensitive, so a project written there may
//    say "Images\Pic.PNG" for the file images/pic.png. When the path as
//    given does not exist, each component is looked up again without regard
//    to case (an exact match always wins); what cannot be found is kept as
//    given.
//  - Back: a path that the system reports is already a program path.
//
// A path the user chose or typed, and every file the program writes,
// creates, renames or removes (ToSystemTarget), is used as written: no
// lookup without regard to case, "\" is part of a name. Saving as
// "MOVIE.ziv" beside "movie.ziv" makes a new file, and "SUB/new.ziv" is not
// written into "Sub/". Only a drive path, which can only come from Windows,
// is mapped as above (its root, its separators), still without the lookup.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cerrno>
#include <vector>

namespace SystemPath {

// The separator of program paths on this system.
constexpr char Separator = '/';

// "/" or "\".
inline bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

// Whether the text begins with a drive: an ASCII letter and a colon.
bool HasDrive(const CString& path);

// The text with every "\" turned into "/".
CString Normalize(const CString& path);

// The text handed to the system for a path read from a project file, or
// for reading a file (see the mapping above).
CString ToSystem(const CString& path);
// Makes a system call (call(systemPath), true when it succeeds, errno set
// when not) on the path as ToSystem names it, trying the path as written
// first: a path without a drive that the call takes as it stands names an
// entry as written, which is what ToSystem answers then. Only when the call
// fails there is the path converted, and called again when it then reads
// otherwise; else the first failure and its errno stand. An existing file
// costs one call instead of a look-up and the call.
template <typename Call>
bool WithSystemPath(const CString& path, Call&& call)
{
    if (HasDrive(path))
        return call(ToSystem(path).GetString());
    if (call(path.GetString()))
        return true;
    const int error = errno;
    const CString system = ToSystem(path);
    if (system != path)
        return call(system.GetString());
    errno = error;
    return false;
}
// While one of these lives (an open, an export), the folders that ToSystem
// reads to find a name under another case are kept, each for as long as
// it stays the same folder, unchanged (its inode, modification and status
// change times): a project naming many missing files in one folder has the
// folder read once, not once per file. A folder changed within the last
// step of the file system's clock is read again each time. Scopes nest;
// the last to end drops what was kept.
class CaseLookupScope
{
public:
    CaseLookupScope();
    ~CaseLookupScope();
    CaseLookupScope(const CaseLookupScope&) = delete;
    CaseLookupScope& operator=(const CaseLookupScope&) = delete;
};

// The text handed to the system for a file to be written, created, renamed
// or removed, or a path the user chose: as written (see above).
CString ToSystemTarget(const CString& path);
// Whether the path, as written (ToSystemTarget), names an existing entry /
// an existing entry that is read-only: no write permission for anyone, or
// none for this process.
bool TargetExists(const CString& path);
bool TargetIsReadOnly(const CString& path);
// Whether the path, as written, leads to a regular file (a link is looked
// through): one look at it.
bool TargetIsFile(const CString& path);
// Both answers from one look at the path where it names no entry, or one
// that is not a symbolic link (a link is looked through to its file).
struct TargetStatus
{
    bool bExists = false;
    bool bReadOnly = false;
    // The look found the path itself and no link: nothing of that name
    // (bExists clear) or an entry of these mode bits. A writer of the
    // target need not look at it again (SafeFile::CAtomicFile::Open).
    bool bNoLink = false;
    unsigned nMode = 0;
};
TargetStatus LookAtTarget(const CString& path);
// The program path for a path the system gave.
CString FromSystem(const CString& systemPath);

// Whether the path names an existing file or folder / an existing folder.
bool Exists(const CString& path);
bool IsDirectory(const CString& path);

// The path with "." and ".." parts resolved and repeated separators merged,
// without asking the file system: ".." above the root of an absolute path
// stays at the root; a relative path keeps its leading "..". The root (drive,
// leading "/", or "//server/share" of a network path) is kept.
CString Canonicalize(const CString& path);

// The folder part of a file's path, without the last separator ("/" for a
// file at the root); empty when the path names no folder.
CString FolderOf(const CString& path);
// The absolute, canonical form of a path: a path without a root is taken
// relative to the working folder. Empty for an empty path.
CString FullPathName(const CString& path);
// The relative path that leads from a folder to a path ("../pics/a.png",
// "./a.png", "." for the folder itself). Empty when the two do not share a
// root (another drive, another server, or either path relative). Names are
// compared without regard to case for drive and network paths, which come
// from Windows, and exactly for paths of this system.
CString RelativePathTo(const CString& fromFolder, const CString& to);

// The process's working folder.
CString CurrentDirectory();
// Makes the folder the process's working folder; false when it cannot be.
bool SetCurrentDirectory(const CString& folder);

// The label of the volume that holds the path (the first existing folder on
// the way up is asked), or empty when it has none, for a network path, or
// when it cannot be found.
CString VolumeLabel(const CString& path);

// What the system knows of a file or folder. Times are seconds since
// 1970-01-01 UTC; the creation time is the file's birth time where the file
// system keeps one, else its last status change.
struct FileInformation
{
    ULONGLONG size = 0;
    LONGLONG creationTime = 0;
    LONGLONG lastAccessTime = 0;
    LONGLONG lastWriteTime = 0;
    bool isDirectory = false;
    bool isReadOnly = false;     // the owner may not write it
    bool isHidden = false;       // its name begins with "." (not "." or "..")
    DWORD volumeSerial = 0;      // the device number
    DWORD linkCount = 0;
    ULONGLONG fileIndex = 0;     // the inode number
};

// Information about an existing file or folder; false when it does not exist.
bool GetEntryInformation(const CString& path, FileInformation& info);
// Information about an existing file, read through the file opened for
// reading; false when it cannot be opened or is a folder.
bool GetFileInformation(const CString& path, FileInformation& info);
// Information read through an open descriptor; the name decides isHidden.
bool GetOpenFileInformation(int fd, const CString& name, FileInformation& info);

// The running program's file and its folder (no trailing separator).
CString ModuleFileName();
CString ProgramFolder();

// The process's command line as one text: the arguments separated by one
// blank, each one that holds a blank or a tab, or is empty, between double
// quotes. A double quote inside an argument is kept as it is.
CString CommandLine();
CString JoinCommandLine(const std::vector<CString>& arguments);

} // namespace SystemPath

// The command line of the process (see SystemPath::CommandLine); the text
// stays valid for the life of the process.
LPCTSTR GetCommandLine();
// The program's own file name (module must be null) copied into the buffer:
// the number of bytes copied without the terminator, or size when the buffer
// is too small (the text is then cut and terminated); 0 on failure.
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);
