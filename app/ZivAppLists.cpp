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
#include "script/ClassPathSearch.h"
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

static_assert(CZivApp::kSearchFirst == CClassPathValues::kSearchFirst
              && CZivApp::kSearchLast == CClassPathValues::kSearchLast
              && CZivApp::kDontSearch == CClassPathValues::kDontSearch);

BOOL CZivApp::GetClassPathValues(CClassPathValues& values) const
{
    values.sharedPaths.clear();
    for (int i = 0; i < GetSharedClassPathCount(); ++i)
        values.sharedPaths.push_back(GetSharedClassPath(i));
    values.coreClassesFolder = GetCoreClassesFolder();
    values.projectFolderOrder = m_nProjectFolderOrder;
    values.coreClassesOrder = m_nCoreClassesOrder;
    return TRUE;
}

BOOL CZivApp::FindClassFileQuiet(const CZivDoc* pDoc, const CString& packagePath, const CString& className,
                                 CString& path) const
{
    CClassPathValues values;
    GetClassPathValues(values);
    return QxSearchClassFile(values, QxProjectOf(pDoc), packagePath, className, path);
}

BOOL CZivApp::FindClassFile(const CZivDoc* pDoc, const CString& packagePath, const CString& className,
                            CString& path) const
{
    CClassPathValues values;
    GetClassPathValues(values);
    return QxSearchClassFileOrTell(values, QxProjectOf(pDoc), packagePath, className, path);
}

BOOL CZivApp::FindPackagePath(const CZivDoc* pDoc, const CString& packagePath, CString& path,
                              BOOL& bInLibrary) const
{
    CClassPathValues values;
    GetClassPathValues(values);
    return QxSearchPackageFolder(values, QxProjectOf(pDoc), packagePath, path, bInLibrary);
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
