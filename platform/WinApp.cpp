/*
 * Holds the application object's life from registration to exit status, together with its profile
 * and document commands. The constructor registers the object and maps the commands; AfxWinMain
 * then finds it and runs StartUp before InitInstance, so a Qt application exists by the time
 * windows are made. File commands pass to the document template, and New and Open do nothing while
 * none is set. The profile calls share no open settings object: each opens its own through
 * OpenProfile. The recent-file handlers work only once LoadStdProfileSettings has made the list.
 */
#include "platform/WinApp.h"

#include "platform/DocCommands.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/RecentFileList.h"
#include "platform/SystemPath.h"
#include "platform/WebBrowserCtrl.h"
#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QApplication>

#include <algorithm>
#include <clocale>
#include <QFileInfo>
#include <QMetaObject>
#include <QSettings>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// Returned by reference so that the constructor and destructor can assign the slot. The first
// object made keeps it; a later one neither replaces it nor clears it when destroyed.
CWinApp*& TheApp()
{
    static CWinApp* pApp = nullptr;
    return pApp;
}

// The maker's key when the program names none.
const char* const kDefaultRegistryKey = "Tarnwell";
const char* const kDefaultAppName = "Quillaxon";

// Joins the two with QSettings' group separator: "Settings" and "Width" give "Settings/Width".
// WriteProfileString relies on this when it removes a section by its bare name.
QString ProfileKey(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return QxToQString(lpszSection) + QLatin1Char('/') + QxToQString(lpszEntry);
}

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName && *lpszAppName ? lpszAppName : kDefaultAppName)
{
    // The public pointers look into the CString members, so whenever one of those strings changes
    // its pointer must be set again, as SetRegistryKey and StartUp do.
    m_pszAppName = m_strAppName;
    m_pszProfileName = m_strAppName;
    m_pszExeName = m_strExeName;
    m_lpCmdLine = m_strCmdLine.GetBuffer();
    if (!TheApp())
        TheApp() = this;
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile);
    MapUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnUpdateRecentFileMenu);
    MapUpdate(ID_APP_EXIT, &CWinApp::OnUpdateAppExit);
}

CWinApp::~CWinApp()
{
    if (TheApp() == this)
        TheApp() = nullptr;
    // The Qt application goes last, after everything this object made.
    m_pQtApp.reset();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Stored before ExitInstance runs, because the base version answers this member. It stays 0
    // when the event loop was never entered.
    m_nExitCode = QCoreApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // Null becomes an empty key, which OpenProfile replaces with the default. A new key counts
    // from the next profile call on, as the settings are opened afresh each time.
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
}

// The arguments are recorded before QApplication is made, since Qt takes the options it knows out
// of argv. The arguments a.dat and my file.dat give the line: a.dat "my file.dat".
void CWinApp::StartUp(int argc, char* argv[])
{
    m_arguments.clear();
    m_strCmdLine.Empty();
    for (int i = 1; i < argc; ++i) {
        CString argument(argv[i]);
        m_arguments.push_back(argument);
        if (!m_strCmdLine.IsEmpty())
            m_strCmdLine += ' ';
        // An argument with blanks keeps together in quotes.
        if (argument.Find(' ') >= 0)
            m_strCmdLine += '"' + argument + '"';
        else
            m_strCmdLine += argument;
    }
    // Fetched again because the appends above may have moved the string's buffer.
    m_lpCmdLine = m_strCmdLine.GetBuffer();
    // Only the last suffix is dropped: /opt/tool.v2.bin gives tool.v2.
    m_strExeName = argc > 0 ? QxFromQString(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName()) : CString();
    m_pszExeName = m_strExeName;

    if (!QCoreApplication::instance()) {
        QxPrepareWebEngine();
        // QApplication keeps a reference to the count it is given, so it must be a member that
        // outlives this call; argv must stay valid as long. When an application already exists,
        // m_pQtApp stays null and the destructor leaves that one alone.
        m_argc = argc;
        m_pQtApp = std::make_unique<QApplication>(m_argc, argv);
    }
    // The toolkit takes the user's locale for everything; numbers the program
    // formats and parses (project files, scripts, exports) always use a point.
    std::setlocale(LC_NUMERIC, "C");
    // The program ends when its main window is destroyed, not when the
    // last window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
}

// --- profile --------------------------------------------------------------

namespace {

std::unique_ptr<QSettings> OpenProfile(const CWinApp* pApp)
{
    QString organisation = QxToQString(pApp->m_pszRegistryKey && *pApp->m_pszRegistryKey ? pApp->m_pszRegistryKey
                                                                                         : kDefaultRegistryKey);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                       QxToQString(pApp->m_pszProfileName));
}

} // namespace

// A missing entry and one that is not a number both give the default. Negative values wrap in the
// unsigned result: a stored -1 returns as 4294967295 and needs a cast back to int.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    QVariant value = OpenProfile(this)->value(ProfileKey(lpszSection, lpszEntry));
    bool bOk = false;
    int n = value.toInt(&bOk);
    return static_cast<UINT>(value.isValid() && bOk ? n : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    auto pProfile = OpenProfile(this);
    pProfile->setValue(ProfileKey(lpszSection, lpszEntry), nValue);
    // setValue alone changes only memory; syncing first lets the status below report a failed
    // write.
    pProfile->sync();
    return pProfile->status() == QSettings::NoError;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    QVariant value = OpenProfile(this)->value(ProfileKey(lpszSection, lpszEntry));
    // Only a missing entry takes the default; one stored as an empty string comes back empty.
    if (!value.isValid())
        return CString(lpszDefault);
    return QxFromQString(value.toString());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    auto pProfile = OpenProfile(this);
    // The entry is tested first, so a null entry removes the section whatever the value is. The
    // section must not be empty here: QSettings takes an empty key as every key.
    if (!lpszEntry)
        pProfile->remove(QxToQString(lpszSection));
    else if (!lpszValue)
        pProfile->remove(ProfileKey(lpszSection, lpszEntry));
    else
        pProfile->setValue(ProfileKey(lpszSection, lpszEntry), QxToQString(lpszValue));
    pProfile->sync();
    return pProfile->status() == QSettings::NoError;
}

// --- the document commands -------------------------------------------------

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

BOOL CWinApp::SaveAllModified()
{
    CDocument* pDoc = m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
    return !pDoc || pDoc->SaveModified();
}

void CWinApp::OnFileNew()
{
    // Goes straight to the template, so an override of OpenDocumentFile sees Open and the recent
    // files but not New.
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    if (!m_pDocTemplate)
        return;
    CString path;
    if (m_pDocTemplate->DoPromptFileName(path, TRUE))
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    // The same as the main window's close box: the window asks about the
    // document's changes and may stay.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return;
    // The first recent-file command gives index 0. The check below also covers an entry whose
    // command exists while the list is shorter.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return;
    const CString path = (*m_pRecentFileList)[nIndex];
    // A failed open alone does not drop the entry: a file that still exists stays listed, for
    // example after the user cancelled saving the current document.
    if (!OpenDocumentFile(path) && !SystemPath::Exists(path)) {
        // A file that is gone leaves the list.
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    // With two files listed, the first two entries are enabled and the third is not.
    pCmdUI->Enable(m_pRecentFileList && static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1) <
                                            m_pRecentFileList->GetCount());
}

void CWinApp::OnUpdateAppExit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // The File menu shows the recent files before its Exit entry.
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    // Both ends of the command range count, hence the + 1. The cap keeps every list position
    // within the commands mapped in the constructor.
    const UINT nSize = std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1);
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File",
                                                          static_cast<int>(nSize));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(lpszPathName);
    m_pRecentFileList->WriteList();
}

// ---------------------------------------------------------------------------

CWinApp* AfxGetApp()
{
    return TheApp();
}

LPCTSTR AfxGetAppName()
{
    // The pointer belongs to the application object and is good only while that object lives.
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pszAppName : "";
}

// Answers -1 when no application object was made. If InitInstance fails or sets no main window,
// ExitInstance still runs, but the event loop does not.
int AfxWinMain(int argc, char* argv[])
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->StartUp(argc, argv);
    // Without a main window there is nothing to wait for.
    if (!pApp->InitInstance() || !pApp->m_pMainWnd)
        return pApp->ExitInstance();
    return pApp->Run();
}

// The code becomes the result of exec in Run, which hands it to ExitInstance. Without a Qt
// application the call does nothing.
void PostQuitMessage(int nExitCode)
{
    QCoreApplication* pQtApp = QCoreApplication::instance();
    if (!pQtApp)
        return;
    // Queued, so that a loop that has not started yet still ends.
    QMetaObject::invokeMethod(
        pQtApp, [nExitCode] { QCoreApplication::exit(nExitCode); }, Qt::QueuedConnection);
}
