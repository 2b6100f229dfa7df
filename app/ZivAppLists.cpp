// The application's program-wide lists: the outside audio and image
// editors and starting them, the shared class paths and the search for
// ActionScript class files and packages, and the temporary folder.
#include "app/ZivApp.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/TextFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "text/fonts/ShapeFont.h"
#include <algorithm>
#include <vector>
#include <string>
#include <sstream>
#include <fstream>
#include <filesystem>
#include <cstdlib>

namespace {

constexpr UINT kStrCantLaunchAudio = 2020;   // "Unable to launch audio editor."
constexpr UINT kStrCantLaunchImage = 2021;   // "Unable to launch image editor."
constexpr UINT kStrNoClassFile = 3880;       // "Can't find class file - "
constexpr UINT kStrNoPackagePath = 3881;     // "Can't find package path - "
constexpr UINT kStrPackageHints = 3982;      // "Possible explanations: ..."

// Starts the editor's program with the file (if any) as its one argument:
// never through a shell, so no character of the path is read as a command.
BOOL StartEditor(const COutsideEditor* pEditor, const CString& file, PROCESS_INFORMATION* pInfo)
{
    PROCESS_INFORMATION info;
    if (!pEditor || pEditor->m_strLocation.IsEmpty())
        return FALSE;
    std::vector<CString> arguments;
    if (!file.IsEmpty())
        arguments.push_back(file);
    const BOOL bStarted = QxCreateProcess(pEditor->m_strLocation, arguments, &info);
    if (pInfo)
        *pInfo = info;
    else if (bStarted)
        CloseHandle(info.hProcess);
    return bStarted;
}

// The project folder without one trailing separator; empty when the project
// was never saved.
CString ProjectFolder(const CZivDoc* pDoc)
{
    CString folder = pDoc ? pDoc->m_strProjectFolder : CString();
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

} // namespace

// ---------------------------------------------------------------------------
// Outside editors

void CZivApp::AddAudioEditor(CAudioEditor* pEditor)
{
    if (pEditor)
        m_AudioEditors.Add(pEditor);
}

BOOL CZivApp::RemoveAudioEditor(CAudioEditor* pEditor)
{
    return QxRemoveEditor(m_AudioEditors, pEditor);
}

BOOL CZivApp::RemoveAudioEditorAt(int nIndex)
{
    return QxRemoveEditorAt(m_AudioEditors, nIndex);
}

void CZivApp::AddImageEditor(CImageEditor* pEditor)
{
    if (pEditor)
        m_ImageEditors.Add(pEditor);
}

BOOL CZivApp::RemoveImageEditor(CImageEditor* pEditor)
{
    return QxRemoveEditor(m_ImageEditors, pEditor);
}

BOOL CZivApp::RemoveImageEditorAt(int nIndex)
{
    return QxRemoveEditorAt(m_ImageEditors, nIndex);
}

BOOL CZivApp::LaunchAudioEditor(int nIndex, PROCESS_INFORMATION* pInfo, const CSwfSound* pSound)
{
    if (m_bEditorRunning)
        return FALSE;
    CString file;
    if (pSound) {
        file = pSound->GetFileName();
        if (const CZivDoc* pDoc = QxGetDocument(); pDoc && !file.IsEmpty())
            pDoc->MakeAbsolutePath(file);
    }
    const CAudioEditor* pEditor = nIndex >= 0 && nIndex < m_AudioEditors.GetSize() ? m_AudioEditors[nIndex] : nullptr;
    if (StartEditor(pEditor, file, pInfo)) {
        m_bEditorRunning = TRUE;
        return TRUE;
    }
    m_bEditorRunning = FALSE;
    AfxMessageBox(AfxLoadStringOr(kStrCantLaunchAudio, "Unable to launch audio editor."));
    return FALSE;
}

BOOL CZivApp::LaunchImageEditor(int nIndex, PROCESS_INFORMATION* pInfo, CString& imagePath)
{
    if (m_bEditorRunning)
        return FALSE;
    if (!imagePath.IsEmpty())
        if (const CZivDoc* pDoc = QxGetDocument())
            pDoc->MakeAbsolutePath(imagePath);
    const CImageEditor* pEditor = nIndex >= 0 && nIndex < m_ImageEditors.GetSize() ? m_ImageEditors[nIndex] : nullptr;
    if (StartEditor(pEditor, imagePath, pInfo)) {
        m_bEditorRunning = TRUE;
        return TRUE;
    }
    m_bEditorRunning = FALSE;
    AfxMessageBox(AfxLoadStringOr(kStrCantLaunchImage, "Unable to launch image editor."));
    return FALSE;
}

// ---------------------------------------------------------------------------
// Class paths and the class search

void CZivApp::SwapSharedClassPaths(int i, int j)
{
    const CString first = m_SharedClassPaths.GetAt(i);
    m_SharedClassPaths.SetAt(i, m_SharedClassPaths.GetAt(j));
    m_SharedClassPaths.SetAt(j, first);
}

namespace {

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
bool SearchClassFolders(const CZivApp& app, const CZivDoc* pDoc, const CString& relative, bool bFolder,
                        CString& path)
{
    auto exists = [&](const CString& candidate) {
        path = candidate;
        return bFolder ? SystemPath::IsDirectory(candidate) : ClassFileExistsAsNamed(candidate);
    };
    const CString project = ProjectFolder(pDoc);
    const CString core = app.GetCoreClassesFolder();
    // At most one of the project folder and the core classes folder first.
    if (app.m_nProjectFolderOrder == CZivApp::kSearchFirst && !project.IsEmpty()) {
        if (exists(project + relative))
            return true;
    } else if (app.m_nCoreClassesOrder == CZivApp::kSearchFirst) {
        if (exists(core + relative))
            return true;
    }
    for (int i = 0; i < app.GetSharedClassPathCount(); ++i) {
        CString folder = app.GetSharedClassPath(i);
        while (!folder.IsEmpty() && SystemPath::IsSeparator(folder[folder.GetLength() - 1]))
            folder = folder.Left(folder.GetLength() - 1);
        if (exists(folder + relative))
            return true;
    }
    if (app.m_nProjectFolderOrder == CZivApp::kSearchLast && !project.IsEmpty())
        return exists(project + relative);
    if (app.m_nCoreClassesOrder == CZivApp::kSearchLast)
        return exists(core + relative);
    return false;
}

} // namespace

BOOL CZivApp::FindClassFileQuiet(const CZivDoc* pDoc, const CString& packagePath, const CString& className,
                                 CString& path) const
{
    const CString relative = PackageFolderPart(packagePath) + "/" + className + ".as";
    return SearchClassFolders(*this, pDoc, relative, false, path) ? TRUE : FALSE;
}

BOOL CZivApp::FindClassFile(const CZivDoc* pDoc, const CString& packagePath, const CString& className,
                            CString& path) const
{
    if (FindClassFileQuiet(pDoc, packagePath, className, path))
        return TRUE;
    const CString relative = PackageFolderPart(packagePath) + "/" + className + ".as";
    AfxMessageBox(AfxLoadStringOr(kStrNoClassFile, "Can't find class file - ") + relative);
    return FALSE;
}

BOOL CZivApp::FindPackagePath(const CZivDoc* pDoc, const CString& packagePath, CString& path,
                              BOOL& bInLibrary) const
{
    bInLibrary = FALSE;
    const CString relative = PackageFolderPart(packagePath);
    if (SearchClassFolders(*this, pDoc, relative, true, path))
        return TRUE;

    // A package that exists only as the classes of library entries.
    CString dotted = relative.Mid(relative.IsEmpty() ? 0 : 1);
    dotted.Replace('/', '.');
    if (pDoc && !dotted.IsEmpty()) {
        for (int i = 0; !bInLibrary && i < pDoc->m_LibMovieClips.GetSize(); ++i) {
            const CZivMovie* pClip = pDoc->m_LibMovieClips[i];
            if (pClip && !pClip->m_bComponentMovie && ClassInPackage(pClip->m_ClassName, dotted))
                bInLibrary = TRUE;
        }
        for (int i = 0; !bInLibrary && i < pDoc->m_LibBitmaps.GetSize(); ++i)
            if (const CShapeBitmap* pBitmap = pDoc->m_LibBitmaps[i]; pBitmap && ClassInPackage(pBitmap->m_ClassName, dotted))
                bInLibrary = TRUE;
        for (int i = 0; !bInLibrary && i < pDoc->m_LibSounds.GetSize(); ++i)
            if (const CSwfSound* pSound = pDoc->m_LibSounds[i]; pSound && ClassInPackage(pSound->GetLinkageOrClass(TRUE), dotted))
                bInLibrary = TRUE;
        for (int i = 0; !bInLibrary && i < pDoc->m_LibBinaries.GetSize(); ++i) {
            const auto* pBinary = dynamic_cast<const CSwfBinary*>(pDoc->m_LibBinaries[i]);
            if (pBinary && ClassInPackage(pBinary->GetClassName(), dotted))
                bInLibrary = TRUE;
        }
        for (int i = 0; !bInLibrary && i < pDoc->m_LibFonts.GetSize(); ++i)
            if (const CShapeFont* pFont = pDoc->m_LibFonts[i]; pFont && ClassInPackage(pFont->GetClassName(), dotted))
                bInLibrary = TRUE;
    }
    if (bInLibrary)
        return TRUE;
    AfxMessageBox(AfxLoadStringOr(kStrNoPackagePath, "Can't find package path - ") + relative + "\r\n\r\n" +
                  AfxLoadStringOr(kStrPackageHints, "Possible explanations:"));
    return FALSE;
}

// ---------------------------------------------------------------------------
// The temporary folder

void CZivApp::InitTempFolder()
{
    // Private to this user and this run, so that the fixed names of
    // temporary files never meet another run's.
    const CString folder = UserFolders::TempFolder();
    if (folder.IsEmpty()) {
        m_strTempFolder = m_strWorkFolder;
        AfxMessageBox("GetTempPath is not returning a path");
        return;
    }
    m_strTempFolder = folder;
}

// ---------------------------------------------------------------------------
// Lists other parts fill

CConvolutionMatrix* CZivApp::FindConvolutionMatrix(int key) const
{
    for (int i = 0; i < m_ConvolutionMatrices.GetSize(); ++i)
        if (CConvolutionMatrix* p = m_ConvolutionMatrices.At(i); p && p->m_nKey == key)
            return p;
    return nullptr;
}

void CZivApp::LoadConvolutionMatrices()
{
    if (m_bConvolutionMatricesTried)
        return;
    m_bConvolutionMatricesTried = 1;
    ReadConvolutionMatrices(m_strProgramFolder + "/Bin/convolution_matrices.txt");
}

BOOL CZivApp::ReadConvolutionMatrices(const CString& path)
{
    DeleteConvolutionMatrices();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(static_cast<LPCTSTR>(path)), error)) {
        AfxMessageBox("can't find convolution_matrices.txtin Bin folder", MB_OK);
        return FALSE;
    }
    std::ifstream in(static_cast<LPCTSTR>(path));
    if (!in) {
        QxReportCouldNotOpen(path);
        return FALSE;
    }
    // The first line announces the count; the list holds the presets the
    // file really has.
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.size() < 13 || FindConvolutionMatrix(ZivAtoi(words[0].c_str())))
            continue;
        float cells[9];
        for (size_t i = 0; i < 9; ++i)
            cells[i] = static_cast<float>(std::strtod(words[3 + i].c_str(), nullptr));
        m_ConvolutionMatrices.Append(new CConvolutionMatrix(ZivAtoi(words[0].c_str()), ZivAtoi(words[1].c_str()),
                                                            cells, CString(words[12].c_str())));
    }
    return TRUE;
}

void CZivApp::FindScriptLibraryKeyword(const CString& keyword,
                                       CTypedPtrArray<CObArray, CScriptLibraryTreeItem*>& items) const
{
    for (int i = 0; i < m_ScriptLibraryIndexes.GetSize(); ++i) {
        const CScriptLibraryIndex* p = m_ScriptLibraryIndexes.At(i);
        if (p && p->m_pItem && p->m_strKeyword.CompareNoCase(keyword) == 0)
            items.Add(p->m_pItem);
    }
}
