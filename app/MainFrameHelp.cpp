// The main window's help request (Help > Help Topics, F1): the program's help
// file goes to the desktop's program for it; a failure says why, and a
// browser that then does not start is told with the page's file.
#include "app/MainFrame.h"

#include "app/ZivApp.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

CString CMainFrame::GetHelpFilePath() const
{
    // The program's help pages lie in the folder "help" beside it.
    const CZivApp* pApp = QxGetZivApp();
    const CString folder = pApp && !pApp->m_strProgramFolder.IsEmpty() ? pApp->m_strProgramFolder
                                                                       : SystemPath::ProgramFolder();
    return folder + "/help/index.html";
}

CString CMainFrame::HelpFailureText(int nResult, const CString& path)
{
    switch (nResult) {
    case 2: return AfxLoadStringOr(2009, "The following file was not found") + ": " + path;
    case 3: return AfxLoadStringOr(2010, "The specified path was not found.");
    case 5: return AfxLoadStringOr(2011, "The operating system denied access to the specified file.");
    case 27: return AfxLoadStringOr(2012, "The file name association is incomplete or invalid.");
    case 30:
        return AfxLoadStringOr(2013, "The DDE transaction could not be completed because other DDE transactions "
                                     "were being processed.");
    case 29: return AfxLoadStringOr(2014, "The DDE transaction failed.");
    case 28: return AfxLoadStringOr(2015, "The DDE transaction could not be completed because the request timed out.");
    case 32: return AfxLoadStringOr(2016, "The specified dynamic-link library was not found.");
    case 31: return AfxLoadStringOr(2017, "There is no application associated with this file extension.");
    case 8: return AfxLoadStringOr(2018, "There was not enough memory to complete the operation.");
    case 26: return AfxLoadStringOr(2019, "A sharing violation occurred.");
    default: return CString();
    }
}

void CMainFrame::WinHelp(DWORD_PTR /*dwData*/, UINT /*nCmd*/)
{
    const CString path = GetHelpFilePath();
    // The desktop's opener may start and then find that the browser will
    // not run: that is said too, with the page a reader can open himself.
    auto browserFailed = [path](int) {
        AfxMessageBox("The web browser could not be started to show the help. The help is the page " + path, MB_OK);
    };
    const CString message = HelpFailureText(QxShellOpenFile(path, browserFailed), path);
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK);
}

void CMainFrame::OnHelpTopics()
{
    WinHelp(0, 0);
}
