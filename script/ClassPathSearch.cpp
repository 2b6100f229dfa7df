// The class-path searches of the ActionScript compilers, and what the
// compilers ask of the class path for the project whose movie they compile.
#include "script/ClassPathSearch.h"

#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "script/as3/ScriptContainer.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>

namespace {

constexpr UINT kStrNoClassFile = 3880;       // "Can't find class file - "
constexpr UINT kStrNoPackagePath = 3881;     // "Can't find package path - "
constexpr UINT kStrPackageHints = 3982;      // "Possible explanations: ..."

// The project folder without one trailing separator; empty when the project
// was never saved.
CString ProjectFolder(const CZivProject* pProject)
{
    CString folder = pProject ? pProject->m_strProjectFolder : CString();
    if (!folder.IsEmpty() && SystemPath::IsSeparator(folder[folder.GetLength() - 1]))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

// "\a\b" as a path part "/a/b".
CString PackageFolderPart(const CString& packagePath)
{
    CString part = SystemPath::Normalize(packagePath);
    if (!part.IsEmpty() && part[0] != '/')
        part = "/" + part;
    while (!part.IsEmpty() && part[part.GetLength() - 1] == '/')
        part = part.Left(part.GetLength() - 1);
    return part;
}

// Whether a library class name ("a.b.C") lives in the dotted package.
bool ClassInPackage(const CString& className, const CString& dottedPackage)
{
    const int nDot = className.ReverseFind('.');
    return nDot > 0 && className.Left(nDot) == dottedPackage;
}

// Whether the file exists with its own name exactly as written (the
// folders on the way may differ in case, as paths written on Windows do): a
// class file names its class, and "list" is not the class List.
bool ClassFileExistsAsNamed(const CString& candidate)
{
    if (!SystemPath::Exists(candidate) || SystemPath::IsDirectory(candidate))
        return false;
    const CString found = SystemPath::ToSystem(candidate);
    const int nFoundSlash = found.ReverseFind('/');
    const int nWrittenSlash = std::max(candidate.ReverseFind('/'), candidate.ReverseFind('\\'));
    return found.Mid(nFoundSlash + 1) == candidate.Mid(nWrittenSlash + 1);
}

// Tries relative (a path part starting with "/") under each folder to be
// searched, in the application's order. path receives the last candidate.
bool SearchClassFolders(const CClassPathValues& values, const CZivProject* pProject, const CString& relative,
                        bool bFolder, CString& path)
{
    auto exists = [&](const CString& candidate) {
        path = candidate;
        return bFolder ? SystemPath::IsDirectory(candidate) : ClassFileExistsAsNamed(candidate);
    };
    const CString project = ProjectFolder(pProject);
    const CString& core = values.coreClassesFolder;
    // At most one of the project folder and the core classes folder first.
    if (values.projectFolderOrder == CClassPathValues::kSearchFirst && !project.IsEmpty()) {
        if (exists(project + relative))
            return true;
    } else if (values.coreClassesOrder == CClassPathValues::kSearchFirst) {
        if (exists(core + relative))
            return true;
    }
    for (CString folder : values.sharedPaths) {
        while (!folder.IsEmpty() && SystemPath::IsSeparator(folder[folder.GetLength() - 1]))
            folder = folder.Left(folder.GetLength() - 1);
        if (exists(folder + relative))
            return true;
    }
    if (values.projectFolderOrder == CClassPathValues::kSearchLast && !project.IsEmpty())
        return exists(project + relative);
    if (values.coreClassesOrder == CClassPathValues::kSearchLast)
        return exists(core + relative);
    return false;
}

// Whether a class of the project's library lives in the dotted package.
bool LibraryHoldsPackage(const CZivProject& project, const CString& dotted)
{
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && !pClip->m_bComponentMovie && ClassInPackage(pClip->m_ClassName, dotted))
            return true;
    }
    for (int i = 0; i < project.m_LibBitmaps.GetSize(); ++i)
        if (const CShapeBitmap* pBitmap = project.m_LibBitmaps[i]; pBitmap && ClassInPackage(pBitmap->m_ClassName, dotted))
            return true;
    for (int i = 0; i < project.m_LibSounds.GetSize(); ++i)
        if (const CSwfSound* pSound = project.m_LibSounds[i]; pSound && ClassInPackage(pSound->GetLinkageOrClass(TRUE), dotted))
            return true;
    for (int i = 0; i < project.m_LibBinaries.GetSize(); ++i) {
        const auto* pBinary = dynamic_cast<const CSwfBinary*>(project.m_LibBinaries[i]);
        if (pBinary && ClassInPackage(pBinary->GetClassName(), dotted))
            return true;
    }
    for (int i = 0; i < project.m_LibFonts.GetSize(); ++i)
        if (const CShapeFont* pFont = project.m_LibFonts[i]; pFont && ClassInPackage(pFont->GetClassName(), dotted))
            return true;
    return false;
}

// The class-path settings of the project's application (the project's own,
// else the running one's); FALSE when there is none to search.
BOOL ValuesOf(const CZivDoc* pDoc, CClassPathValues& values)
{
    if (const CZivProject* pProject = QxProjectOf(pDoc))
        return pProject->GetClassPathValues(values);
    const CAppValues* pApp = QxAppValues();
    return pApp && pApp->GetClassPathValues(values);
}

} // namespace

BOOL QxSearchClassFile(const CClassPathValues& values, const CZivProject* pProject, const CString& packagePath,
                       const CString& className, CString& path)
{
    const CString relative = PackageFolderPart(packagePath) + "/" + className + ".as";
    return SearchClassFolders(values, pProject, relative, false, path) ? TRUE : FALSE;
}

BOOL QxSearchClassFileOrTell(const CClassPathValues& values, const CZivProject* pProject,
                             const CString& packagePath, const CString& className, CString& path)
{
    if (QxSearchClassFile(values, pProject, packagePath, className, path))
        return TRUE;
    const CString relative = PackageFolderPart(packagePath) + "/" + className + ".as";
    AfxMessageBox(AfxLoadStringOr(kStrNoClassFile, "Can't find class file - ") + relative);
    return FALSE;
}

BOOL QxSearchPackageFolder(const CClassPathValues& values, const CZivProject* pProject, const CString& packagePath,
                           CString& path, BOOL& bInLibrary)
{
    bInLibrary = FALSE;
    const CString relative = PackageFolderPart(packagePath);
    if (SearchClassFolders(values, pProject, relative, true, path))
        return TRUE;

    // A package that exists only as the classes of library entries.
    CString dotted = relative.Mid(relative.IsEmpty() ? 0 : 1);
    dotted.Replace('/', '.');
    if (pProject && !dotted.IsEmpty() && LibraryHoldsPackage(*pProject, dotted))
        bInLibrary = TRUE;
    if (bInLibrary)
        return TRUE;
    AfxMessageBox(AfxLoadStringOr(kStrNoPackagePath, "Can't find package path - ") + relative + "\r\n\r\n" +
                  AfxLoadStringOr(kStrPackageHints, "Possible explanations:"));
    return FALSE;
}

// --- what the compilers ask of the class path for the document

CString QxCoreClassesFolder(const CZivDoc* pDoc)
{
    CClassPathValues values;
    return ValuesOf(pDoc, values) ? values.coreClassesFolder : CString();
}

BOOL QxCanSearchClassPaths(const CZivDoc* pDoc)
{
    CClassPathValues values;
    return ValuesOf(pDoc, values);
}

BOOL QxFindClassFile(const CZivDoc* pDoc, const CString& folder, const CString& name, CString& path)
{
    CClassPathValues values;
    return ValuesOf(pDoc, values) && QxSearchClassFile(values, QxProjectOf(pDoc), folder, name, path);
}

void QxGetSharedClassPaths(const CZivDoc* pDoc, CStringArray& paths)
{
    paths.RemoveAll();
    CClassPathValues values;
    if (ValuesOf(pDoc, values))
        for (const CString& path : values.sharedPaths)
            paths.Add(path);
}

BOOL QxFindAS3PackageFolder(const CZivDoc* pDoc, const CString& packagePath, CString& folder, BOOL& bInLibrary)
{
    CClassPathValues values;
    return ValuesOf(pDoc, values) && QxSearchPackageFolder(values, QxProjectOf(pDoc), packagePath, folder, bInLibrary);
}
