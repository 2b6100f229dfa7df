// The application's Help menu: the links to the product's web pages and its
// support mail address, the tip of the day and the About box. The links go
// to the desktop's own programs (never through a shell); a link that cannot
// be opened is told in words. None of it runs while a movie plays in the
// canvas, and every command but the tip of the day first ends the canvas's
// current mode.
#include "app/ZivApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TipDlg.h"
#include "common/Globals.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UrlOpen.h"

#include <cstring>

namespace {

constexpr UINT kAbout = 57664, kWebsite = 32922, kEmail = 32947, kForum = 32960, kInstallSupport = 33300,
               kTutorials = 33193, kExamples = 33194, kExchange = 33236, kTipOfTheDay = 33183;

// The strings of the three links and the mail notice.
constexpr UINT kStrWebsiteLink = 2547, kStrSupportMailLink = 2548, kStrForumLink = 2549, kStrMailNotice = 3360;

// The product web site's support page (Tutorials and Examples both open it)
// and the maker's exchange site of free animations.
const char* const kSupportPage = "https://www.mervolanth.example/support/";
const char* const kExchangeSite = "https://exchange.tarnwell.example/";

// Whether the main window plays the movie in the canvas.
bool Playing()
{
    if (const CMainFrame* pFrame = QxGetMainFrame())
        return pFrame->m_bPlaying || QxMainWindow().bPlaying;
    return QxMainWindow().bPlaying;
}

// Ends the main window's canvas mode; false while a movie plays (the
// command then does nothing).
bool BeginHelpCommand()
{
    if (Playing())
        return false;
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->EndCurrentMode(1, 1);
    return true;
}

bool StartsWithNoCase(const CString& text, const char* pszPrefix)
{
    const int nLength = static_cast<int>(std::strlen(pszPrefix));
    return text.GetLength() >= nLength && text.Left(nLength).CompareNoCase(pszPrefix) == 0;
}

} // namespace

void CZivApp::MapHelpCommands()
{
    MapCommand(kAbout, &CZivApp::OnAppAbout);
    MapCommand(kWebsite, &CZivApp::OnHelpWebsite);
    MapCommand(kEmail, &CZivApp::OnHelpEmail);
    MapCommand(kForum, &CZivApp::OnHelpForum);
    MapCommand(kInstallSupport, &CZivApp::OnHelpInstallSupport);
    MapCommand(kTutorials, &CZivApp::OnHelpTutorials);
    MapCommand(kExamples, &CZivApp::OnHelpExamples);
    MapCommand(kExchange, &CZivApp::OnHelpExchange);
    MapCommand(kTipOfTheDay, &CZivApp::OnHelpTipOfTheDay);
    const auto notPlaying = [](CCmdUI* pCmdUI) { pCmdUI->Enable(!Playing()); };
    for (UINT nID : {kWebsite, kEmail, kTutorials, kExamples, kExchange})
        MapUpdate(nID, notPlaying);
    MapUpdate(kForum, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!Playing() && !m_strForumLink.IsEmpty()); });
    MapUpdate(kInstallSupport,
              [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!Playing() && !m_strInstallSupportLink.IsEmpty()); });
    LoadLinks();
}

void CZivApp::LoadLinks()
{
    AfxLoadString(kStrWebsiteLink, m_strWebsiteLink);
    AfxLoadString(kStrSupportMailLink, m_strSupportMailLink);
    AfxLoadString(kStrForumLink, m_strForumLink);
    m_strInstallSupportLink.Empty();
}

void CZivApp::ReplaceProductName(CString& text)
{
    text.Replace("Quillaxon", "Mervolanth");
}

int CZivApp::ShellOpenLink(const CString& link)
{
    CString target = link;
    target.Trim();
    if (target.IsEmpty())
        return 2;
    // Web and mail addresses go to the desktop as they are; "https:" is as
    // good a web link as "http:".
    if (QxIsWebAddress(target) || StartsWithNoCase(target, "mailto:")) {
        if (!QxIsOpenableUrl(target))
            return 27;
        return QxOpenUrl(target) ? 42 : 31;
    }
    // Any other scheme is not opened.
    const int nColon = target.Find(':');
    const int nSlash = target.Find('/');
    if (nColon > 1 && (nSlash < 0 || nColon < nSlash) && !StartsWithNoCase(target, "file:"))
        return 27;
    // A local file, by its path or its file address.
    CString path = target;
    if (StartsWithNoCase(path, "file://"))
        path = path.Mid(7);
    else if (StartsWithNoCase(path, "file:"))
        path = path.Mid(5);
    if (path.IsEmpty() || !SystemPath::Exists(path) || SystemPath::IsDirectory(path))
        return 2;
    if (path[0] != '/')
        path = SystemPath::CurrentDirectory() + "/" + path;
    return QxOpenUrl(path) ? 42 : 31;
}

void CZivApp::OpenLink(const CString& link)
{
    if (Playing())
        return;
    // The words are those of the main window's help request.
    const CString message = CMainFrame::HelpFailureText(ShellOpenLink(link), link);
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK);
}

void CZivApp::OnAppAbout()
{
    if (!BeginHelpCommand())
        return;
    CAboutDlg about;
    about.DoModal();
}

void CZivApp::OnHelpWebsite()
{
    if (BeginHelpCommand())
        OpenLink(m_strWebsiteLink);
}

void CZivApp::OnHelpEmail()
{
    if (!BeginHelpCommand())
        return;
    // The mail program's answer is not examined; the notice comes always.
    ShellOpenLink(m_strSupportMailLink);
    AfxMessageBox(AfxLoadStringOr(kStrMailNotice, "If you don't receive a reply within about 12 hours, it is "
                                                  "probably due to your spam blocking."),
                  MB_OK);
}

void CZivApp::OnHelpForum()
{
    if (!m_strForumLink.IsEmpty() && BeginHelpCommand())
        OpenLink(m_strForumLink);
}

void CZivApp::OnHelpInstallSupport()
{
    if (!m_strInstallSupportLink.IsEmpty() && BeginHelpCommand())
        OpenLink(m_strInstallSupportLink);
}

void CZivApp::OnHelpTutorials()
{
    if (BeginHelpCommand())
        OpenLink(kSupportPage);
}

void CZivApp::OnHelpExamples()
{
    if (BeginHelpCommand())
        OpenLink(kSupportPage);
}

void CZivApp::OnHelpExchange()
{
    if (BeginHelpCommand())
        OpenLink(kExchangeSite);
}

void CZivApp::OnHelpTipOfTheDay()
{
    if (Playing())
        return;
    CTipDlg tips(this, QxGetMainFrame());
    tips.DoModal();
}
