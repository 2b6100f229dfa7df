// CWinApp: the application object. The program makes exactly one (in main)
// and hands control to AfxWinMain, which starts the Qt application (or uses
// the one that exists), runs InitInstance, then the event loop (Run) until
// the main window is destroyed or PostQuitMessage is called, and ends with
// ExitInstance, whose answer is the program's exit status.
//
//     int main(int argc, char* argv[])
//     {
//         CMyApp theApp;
//         return AfxWinMain(argc, argv);
//     }
//
// The application handles the framework's File > New (ID_FILE_NEW), Open
// (ID_FILE_OPEN), the recent-file entries (ID_FILE_MRU_FILE1...) and Exit
// (ID_APP_EXIT) for the document template it was given (AddDocTemplate):
// New and Open replace the document after offering to save its changes;
// Exit closes the main window, whose close asks the same (SaveAllModified).
// The recent files are kept in the profile once LoadStdProfileSettings has
// made the list; they show in the File menu before Exit.
//
// The profile calls keep values in the settings file of the registry key (the
// maker, "Tarnwell" unless SetRegistryKey names another) and the profile name
// (the application's name): ~/.config/Tarnwell/<name>.conf.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CCmdUI;
class CDocument;
class CRecentFileList;
class CSingleDocTemplate;
class CWnd;
class QApplication;

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // lpszAppName: the application's name; "Quillaxon" when null.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Sets the program up and creates the main window; FALSE ends the program.
    virtual BOOL InitInstance();
    // Runs the event loop; answers ExitInstance's exit status.
    virtual int Run();
    // Clean-up at the end; answers the exit status (that of PostQuitMessage).
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;     // the application's name
    LPCTSTR m_pszExeName = nullptr;     // the program file's name without folder
    LPTSTR m_lpCmdLine = nullptr;       // the arguments after the program name, joined by blanks
    LPCTSTR m_pszRegistryKey = nullptr; // the maker's key of the profile
    LPCTSTR m_pszProfileName = nullptr; // the profile's name (the application's name)

    void SetRegistryKey(LPCTSTR lpszRegistryKey);

    // The template of the program's document (not owned; null to forget it).
    void AddDocTemplate(CSingleDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // Opens the file as the document (after offering to save the shown one);
    // the document, or null when it was not opened.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Offers to save the modified document; FALSE when the user cancels or
    // the save does not happen.
    virtual BOOL SaveAllModified();

    // Reads the recent-file list of nMaxMRU entries from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Puts the path first in the recent-file list (and the profile).
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnUpdateAppExit(CCmdUI* pCmdUI);

public:

    // The arguments as given (without the program name).
    int GetArgumentCount() const { return static_cast<int>(m_arguments.size()); }
    const CString& GetArgument(int nIndex) const { return m_arguments[static_cast<size_t>(nIndex)]; }

    // The profile: integers and strings by section and entry.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null value removes the entry; a null entry removes the whole section.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

private:
    friend int AfxWinMain(int argc, char* argv[]);
    // Records the command line and makes the Qt application when none exists.
    void StartUp(int argc, char* argv[]);

    std::unique_ptr<QApplication> m_pQtApp;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int m_argc = 0;
    CString m_strAppName;
    CString m_strExeName;
    CString m_strCmdLine;
    CString m_strRegistryKey;
    std::vector<CString> m_arguments;
    int m_nExitCode = 0;
};

// The application object, or null.
CWinApp* AfxGetApp();
// The application's name, or "" when there is no application object.
LPCTSTR AfxGetAppName();
// Runs the application object: start-up, InitInstance, Run, ExitInstance.
int AfxWinMain(int argc, char* argv[]);
// Ends the event loop with this exit status once control returns to it.
void PostQuitMessage(int nExitCode);
