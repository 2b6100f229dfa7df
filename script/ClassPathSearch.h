// The search for ActionScript class files and packages on the class path:
// the project's folder, the application's shared class paths in their
// order and the program's core classes folder, the project folder and the
// core classes each searched first, last or not at all. The application
// hands its settings over as plain values; the searches read the project's
// folder and library.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

class CZivProject;

struct CClassPathValues
{
    // Where the project folder and the core classes folder are searched.
    static constexpr int kSearchFirst = 0, kSearchLast = 1, kDontSearch = 2;
    std::vector<CString> sharedPaths;   // in search order
    CString coreClassesFolder;
    int projectFolderOrder = kSearchFirst;
    int coreClassesOrder = kSearchLast;
};

// While one of these lives (an export run holds one; a trial compile may
// take its own), the searches read each folder of the class path once and
// answer from its listing until the last scope ends: a movie of many class
// files asks for hundreds of names, most of them in no folder. Scopes nest.
class CClassPathListingScope
{
public:
    CClassPathListingScope();
    ~CClassPathListingScope();
    CClassPathListingScope(const CClassPathListingScope&) = delete;
    CClassPathListingScope& operator=(const CClassPathListingScope&) = delete;
};

// Looks for "<package>/<class>.as" (packagePath with "\\" between its
// parts): first the project folder or the core classes folder (whichever is
// to be searched first), then the shared class paths in order, then the one
// to be searched last. path receives the last candidate tried. The file's
// own name must match as written; the quiet form tells nothing, the other
// reports a failure.
BOOL QxSearchClassFile(const CClassPathValues& values, const CZivProject* pProject, const CString& packagePath,
                       const CString& className, CString& path);
BOOL QxSearchClassFileOrTell(const CClassPathValues& values, const CZivProject* pProject,
                             const CString& packagePath, const CString& className, CString& path);
// The folder of a package in the same order; failing that, whether a class
// of the project's library lives in that package (bInLibrary). Reports a
// failure.
BOOL QxSearchPackageFolder(const CClassPathValues& values, const CZivProject* pProject, const CString& packagePath,
                           CString& path, BOOL& bInLibrary);
// The class names ("<name>.as", any case of the extension, without it) of
// the files of a class-path folder, in name order, case ignored.
void QxForEachClassFileIn(const CString& folder, const std::function<void(const CString&)>& visit);

// The text of an ActionScript 3 include: name (relative, "/" or "\\"
// between its parts) is looked for beside the including file (fromFolder:
// a class file's folder, empty for a timeline script: the project folder),
// and the file must lie, links followed, inside one of the class path's
// folders. Answers 1 with the file's path (links followed) and text;
// otherwise 0 and, in reason, why the file was not read (it names the file).
int QxReadIncludeFile(const CZivProject* pProject, const CString& fromFolder, const CString& name, CString& path,
                      CString& text, CString& reason);
