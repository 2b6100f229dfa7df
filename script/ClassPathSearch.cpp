// The class-path searches of the ActionScript compilers, and what the
// compilers ask of the class path for the project whose movie they compile.
#include "script/ClassPathSearch.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FileFind.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "script/as3/ScriptContainer.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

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

// A folder's names as the system lists them, and the first of them for each
// name in lower case (a folder written under another case).
struct FolderListing
{
    std::set<std::string> names;
    std::map<std::string, std::string> byLowerCase;
    std::vector<std::string> fileNames;   // of the entries that are no folder (links followed)
};

// The listings kept while a CClassPathListingScope lives, by the folder's
// system path.
struct ListingCache
{
    std::mutex mutex;
    int scopes = 0;
    std::map<std::string, FolderListing> folders;
    std::map<std::string, std::string> systemPaths; // of the class folders
};

ListingCache& Listings()
{
    static ListingCache cache;
    return cache;
}

std::string LowerCase(std::string text)
{
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

FolderListing ReadListing(const std::string& folder)
{
    FolderListing listing;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        listing.names.insert(name);
        listing.byLowerCase.emplace(LowerCase(name), name);
        std::error_code kindError;
        if (!it->is_directory(kindError))
            listing.fileNames.push_back(name);
    }
    // In name order, case ignored, as folder searches give them.
    std::sort(listing.fileNames.begin(), listing.fileNames.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = LowerCase(a), lowerB = LowerCase(b);
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
    return listing;
}

// Answers from the folder's listing, read once while a scope lives (else
// read for this look alone).
template <typename Look>
auto WithListing(const std::string& folder, Look&& look)
{
    ListingCache& cache = Listings();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (cache.scopes > 0) {
            auto found = cache.folders.find(folder);
            if (found == cache.folders.end())
                found = cache.folders.emplace(folder, ReadListing(folder)).first;
            return look(found->second);
        }
    }
    return look(ReadListing(folder));
}

// The system's path for a class folder, looked up once while a scope lives.
std::string SystemFolder(const CString& classFolder)
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.scopes == 0)
        return SystemPath::ToSystem(classFolder).str();
    auto found = cache.systemPaths.find(classFolder.str());
    if (found == cache.systemPaths.end())
        found = cache.systemPaths.emplace(classFolder.str(), SystemPath::ToSystem(classFolder).str()).first;
    return found->second;
}

// The name of the folder's entry for name: the name itself, else one that
// differs only in case when bAnyCase; empty when there is none.
std::string EntryName(const std::string& folder, const std::string& name, bool bAnyCase)
{
    return WithListing(folder, [&](const FolderListing& listing) {
        if (listing.names.count(name))
            return name;
        if (!bAnyCase)
            return std::string();
        const auto found = listing.byLowerCase.find(LowerCase(name));
        return found == listing.byLowerCase.end() ? std::string() : found->second;
    });
}

bool LoopsThroughLinks(const std::string& path)
{
    std::error_code error;
    static_cast<void>(std::filesystem::status(path, error));
    return error == std::errc::too_many_symbolic_link_levels;
}

// Whether relative (parts after "/") leads from the class folder to a
// folder, or to a file whose own name matches as written (the folders on the
// way may differ in case, as paths written on Windows do: a class file names
// its class, and "list" is not the class List). A file that loops through
// links counts as there: reading it tells the author.
bool EntryUnder(const CString& classFolder, const CString& relative, bool bFolder, std::string* pSystemPath = nullptr)
{
    if (classFolder.IsEmpty())
        return false;
    std::string at = SystemFolder(classFolder);
    std::vector<std::string> parts;
    const std::string text = relative.str();
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('/', pos);
        if (end == std::string::npos)
            end = text.size();
        if (end > pos)
            parts.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool bLast = i + 1 == parts.size();
        if (parts[i] == "." || parts[i] == "..")
            return false;
        const std::string name = EntryName(at, parts[i], !bLast || bFolder);
        if (name.empty())
            return false;
        at += "/" + name;
        // A package folder that loops through links cannot be listed: the
        // class file under it is there but cannot be read, as above.
        if (!bLast && LoopsThroughLinks(at)) {
            if (bFolder)
                return false;
            for (size_t j = i + 1; j < parts.size(); ++j)
                at += "/" + parts[j];
            if (pSystemPath)
                *pSystemPath = at;
            return true;
        }
    }
    if (pSystemPath)
        *pSystemPath = at;
    std::error_code error;
    const auto status = std::filesystem::status(at, error);
    // A link that loops, or that leads nowhere, is a class file that is
    // there but cannot be read: the reader says so.
    if (error) {
        std::error_code linkError;
        const bool bLink = std::filesystem::is_symlink(std::filesystem::symlink_status(at, linkError));
        return !bFolder && (error == std::errc::too_many_symbolic_link_levels || (bLink && !linkError));
    }
    return bFolder ? std::filesystem::is_directory(status) : !std::filesystem::is_directory(status);
}

// Whether a real path (links followed) lies inside the class folder, links
// followed as well.
bool LiesInside(const std::filesystem::path& real, const CString& classFolder)
{
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(SystemFolder(classFolder), error);
    if (error)
        return false;
    const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end() && realAt != real.end();
}

// The folders to be searched, in the application's order, without trailing
// separators.
std::vector<CString> ClassFolders(const CClassPathValues& values, const CZivProject* pProject)
{
    std::vector<CString> folders;
    const CString project = ProjectFolder(pProject);
    const CString& core = values.coreClassesFolder;
    // At most one of the project folder and the core classes folder first.
    if (values.projectFolderOrder == CClassPathValues::kSearchFirst && !project.IsEmpty())
        folders.push_back(project);
    else if (values.coreClassesOrder == CClassPathValues::kSearchFirst)
        folders.push_back(core);
    for (CString folder : values.sharedPaths) {
        while (!folder.IsEmpty() && SystemPath::IsSeparator(folder[folder.GetLength() - 1]))
            folder = folder.Left(folder.GetLength() - 1);
        folders.push_back(folder);
    }
    if (values.projectFolderOrder == CClassPathValues::kSearchLast && !project.IsEmpty())
        folders.push_back(project);
    else if (values.coreClassesOrder == CClassPathValues::kSearchLast)
        folders.push_back(core);
    return folders;
}

// Whether each part of the package ("\\" or "/" between its parts, one at
// either end allowed) and the class name is an identifier: a name from the
// project's settings (a document class, a symbol's class) that is not names
// no file, however the folders read, and nothing outside the class path.
bool IsIdentifier(const std::string& part)
{
    if (part.empty() || (part[0] >= '0' && part[0] <= '9'))
        return false;
    for (const char ch : part) {
        const auto byte = static_cast<unsigned char>(ch);
        if (!(std::isalnum(byte) || ch == '_' || ch == '$' || byte >= 0x80))
            return false;
    }
    return true;
}

bool IsClassName(const CString& packagePath, const CString& className)
{
    const std::string package = SystemPath::Normalize(packagePath).str();
    bool bValid = IsIdentifier(className.str());
    for (size_t pos = 0; bValid && pos < package.size();) {
        size_t end = package.find('/', pos);
        if (end == std::string::npos)
            end = package.size();
        const bool bEdge = end == pos && (pos == 0 || end + 1 >= package.size());
        bValid = bEdge || IsIdentifier(package.substr(pos, end - pos));
        pos = end + 1;
    }
    return bValid;
}

// Tries relative (a path part starting with "/") under each folder to be
// searched, in the application's order. path receives the last candidate,
// pFolder the class folder it was found under.
bool SearchClassFolders(const CClassPathValues& values, const CZivProject* pProject, const CString& relative,
                        bool bFolder, CString& path, CString* pFolder = nullptr, std::string* pSystemPath = nullptr)
{
    for (const CString& folder : ClassFolders(values, pProject)) {
        path = folder + relative;
        if (EntryUnder(folder, relative, bFolder, pSystemPath)) {
            if (pFolder)
                *pFolder = folder;
            return true;
        }
    }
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
BOOL ValuesOf(const CZivProject* pProject, CClassPathValues& values)
{
    if (pProject)
        return pProject->GetClassPathValues(values);
    const CAppValues* pApp = QxAppValues();
    return pApp && pApp->GetClassPathValues(values);
}

} // namespace

CClassPathListingScope::CClassPathListingScope()
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> lock(cache.mutex);
    ++cache.scopes;
}

CClassPathListingScope::~CClassPathListingScope()
{
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (--cache.scopes == 0) {
        cache.folders.clear();
        cache.systemPaths.clear();
    }
}

BOOL QxSearchClassFile(const CClassPathValues& values, const CZivProject* pProject, const CString& packagePath,
                       const CString& className, CString& path)
{
    const CString relative = PackageFolderPart(packagePath) + "/" + className + ".as";
    path = relative;
    if (!IsClassName(packagePath, className))
        return FALSE;
    return SearchClassFolders(values, pProject, relative, false, path) ? TRUE : FALSE;
}

BOOL QxSearchClassFileOrTell(const CClassPathValues& values, const CZivProject* pProject,
                             const CString& packagePath, const CString& className, CString& path)
{
    if (QxSearchClassFile(values, pProject, packagePath, className, path))
        return TRUE;
    const CString relative = PackageFolderPart(packagePath) + "/" + className + ".as";
    QxRunReport().Tell(AfxLoadStringOr(kStrNoClassFile, "Can't find class file - ") + relative, MB_OK,
                       ReportSeverity::kError, relative);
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
    QxRunReport().Tell(AfxLoadStringOr(kStrNoPackagePath, "Can't find package path - ") + relative + "\r\n\r\n" +
                           AfxLoadStringOr(kStrPackageHints, "Possible explanations:"),
                       MB_OK, ReportSeverity::kError, relative);
    return FALSE;
}

void QxForEachClassFileIn(const CString& folder, const std::function<void(const CString&)>& visit)
{
    if (folder.IsEmpty())
        return;
    const std::vector<std::string> names =
        WithListing(SystemFolder(folder), [](const FolderListing& listing) { return listing.fileNames; });
    for (const std::string& name : names)
        if (CFileFind::MatchesPattern(CString(name.c_str()), "*.as"))
            visit(CString((name.size() > 3 ? name.substr(0, name.size() - 3) : name).c_str()));
}

// --- what the compilers ask of the class path for the document

CString QxCoreClassesFolder(const CZivProject* pProject)
{
    CClassPathValues values;
    return ValuesOf(pProject, values) ? values.coreClassesFolder : CString();
}

BOOL QxCanSearchClassPaths(const CZivProject* pProject)
{
    CClassPathValues values;
    return ValuesOf(pProject, values);
}

BOOL QxFindClassFile(const CZivProject* pProject, const CString& folder, const CString& name, CString& path)
{
    CClassPathValues values;
    return ValuesOf(pProject, values) && QxSearchClassFile(values, pProject, folder, name, path);
}

void QxGetSharedClassPaths(const CZivProject* pProject, CStringArray& paths)
{
    paths.RemoveAll();
    CClassPathValues values;
    if (ValuesOf(pProject, values))
        for (const CString& path : values.sharedPaths)
            paths.Add(path);
}

BOOL QxFindAS3PackageFolder(const CZivProject* pProject, const CString& packagePath, CString& folder, BOOL& bInLibrary)
{
    CClassPathValues values;
    return ValuesOf(pProject, values) && QxSearchPackageFolder(values, pProject, packagePath, folder, bInLibrary);
}

int QxReadClassFile(const CZivProject* pProject, const CString& folder, const CString& name, CString& path, CString& text)
{
    CClassPathValues values;
    CString classFolder;
    std::string systemPath;
    if (!ValuesOf(pProject, values) || !IsClassName(folder, name) ||
        !SearchClassFolders(values, pProject, PackageFolderPart(folder) + "/" + name + ".as", false, path,
                            &classFolder, &systemPath))
        return 0;
    // Only what lies inside its class folder, links followed, is read.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(systemPath, error);
    if (error) {
        QxRunReport().Tell("The class file " + path + " can't be read: " +
                               (error == std::errc::too_many_symbolic_link_levels ? CString("it loops through links.")
                                                                                   : CString(error.message().c_str())),
                           MB_OK, ReportSeverity::kError, path);
        return -1;
    }
    if (!LiesInside(real, classFolder)) {
        QxRunReport().Tell("The class file " + path + " leads outside its class path folder " + classFolder + ".",
                           MB_OK, ReportSeverity::kError, path);
        return -1;
    }
    return ReadTextFile(CString(real.string().c_str()), text) ? 1 : -1;
}

int QxReadIncludeFile(const CZivProject* pProject, const CString& fromFolder, const CString& name, CString& path,
                      CString& text, CString& reason)
{
    CClassPathValues values;
    const CString from = fromFolder.IsEmpty() ? ProjectFolder(pProject) : fromFolder;
    const CString written = SystemPath::Normalize(name);
    path = written;
    if (name.IsEmpty() || from.IsEmpty() || !ValuesOf(pProject, values)) {
        reason = "The included file " + name + " can't be found: the project has no folder to look in.";
        return 0;
    }
    path = written[0] == '/' ? written : SystemPath::Normalize(from) + "/" + written;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(SystemPath::ToSystem(path).str(), error);
    if (error) {
        reason = "The included file " + name + " can't be read (" + path + "): " +
                 (error == std::errc::too_many_symbolic_link_levels ? CString("it loops through links.")
                                                                     : CString(error.message().c_str()));
        return 0;
    }
    // Only a file inside one of the class path's folders is read.
    bool bInside = false;
    for (const CString& folder : ClassFolders(values, pProject))
        if (!folder.IsEmpty() && LiesInside(real, folder)) {
            bInside = true;
            break;
        }
    if (!bInside) {
        reason = "The included file " + name + " (" + path + ") lies outside the class path.";
        return 0;
    }
    if (std::filesystem::is_directory(real) || !ReadTextFile(CString(real.string().c_str()), text)) {
        reason = "The included file " + name + " can't be read (" + path + ").";
        return 0;
    }
    path = CString(real.string().c_str());
    return 1;
}
