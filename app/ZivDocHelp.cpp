// The document's commands that open a help page or a small dialog or flip a
// setting of the project: Help > FAQ..., Play > Set Play Directory...,
// Play > Loop Movie, Ctrl+Space, the Play pop-up's stand-alone player and
// play portions (app/PlayCommands.cpp), File > Export/Publish Movie > Create Mobile App... and
// Diagnose Web Page Problems... (the HTML5 levels' page); and the web path
// of a media file that the page writers put into a page.
#include "app/SkillLevel.h"
#include "app/ZivDoc.h"

#include "actions/JavascriptJQuery.h"
#include "app/AddJQueryJavascript.h"
#include "app/MainFrame.h"
#include "app/MobileAppCommands.h"
#include "app/PlayCommands.h"
#include "app/PlayerPath.h"
#include "app/ServerSymptomsWizard.h"
#include "app/ZivApp.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "platform/CmdTarget.h"

namespace {

constexpr UINT kPlayInWebBrowserKey = 6203, kPlayInWebBrowser = 32928, kPlayHtml5InWebBrowser = 33269;
constexpr UINT kDownloadAirSdk = 33278, kPreviewApp = 33284, kCreateAndroidApp = 33286;
constexpr UINT kPlayStandAlone = 4241, kPlayPortionAbsolute = 33185, kPlayPortionRelative = 33274;
constexpr UINT kFaq = 33209, kSetPlayDirectory = 33226, kLoopMovie = 33102, kCreateMobileApp = 33330,
               kAddToWordPress = 33343, kDiagnoseWebPage = 33217, kInsertCustomJavascript = 33329;

// Help pages (string ids of their paths).
constexpr UINT kPageFaq = 929, kPageMobileApp = 6227, kPageHtml5Problems = 6202;


void ShowHelpPage(UINT nPage)
{
    CContextHelpDlg help(nPage, CContextHelpDlg::IDD);
    help.DoModal();
}

} // namespace

void CZivDoc::MapHelpCommands(CCmdMapOf<CZivDoc>& map)
{
    const auto playing = [](const CZivDoc& doc) {
        const CMainFrame* pFrame = doc.CommandFrame();
        return QxMainWindow().bPlaying || (pFrame && pFrame->m_bPlaying);
    };
    const auto bonesMode = [](const CZivDoc& doc) {
        const CMainFrame* pFrame = doc.CommandFrame();
        return pFrame && pFrame->m_bBonesMode;
    };
    map.MapCommand(kFaq, &CZivDoc::OnFaq);
    map.MapCommand(kLoopMovie, &CZivDoc::OnLoopMovie);
    map.MapUpdate(kLoopMovie, [](CZivDoc& doc, CCmdUI* pCmdUI) { pCmdUI->SetCheck(doc.m_bLoop ? 1 : 0); });
    map.MapCommand(kSetPlayDirectory, &CZivDoc::OnSetPlayDirectory);
    map.MapCommand(kPlayStandAlone, QxPlayInStandAlonePlayer);
    map.MapCommand(kPlayPortionAbsolute, QxPlayPortionAbsolute);
    map.MapCommand(kPlayPortionRelative, QxPlayPortionRelative);
    // Ctrl+Space: the level's Play in Web Browser, through its own routing.
    map.MapCommand(kPlayInWebBrowserKey, [](CZivDoc& doc) {
        if (CMainFrame* pFrame = doc.CommandFrame())
            pFrame->PostMessage(WM_COMMAND,
                                QxIsHtml5Level(QxApp().nSkillLevel) ? kPlayHtml5InWebBrowser : kPlayInWebBrowser, 0);
    });
    // The AIR app commands are enabled as the stand-alone player is.
    QxMapMobileAppCommands(map);
    for (UINT nID : {kSetPlayDirectory, kPlayInWebBrowserKey, kPlayStandAlone, kPlayPortionAbsolute,
                     kPlayPortionRelative, kDownloadAirSdk, kPreviewApp, kCreateAndroidApp})
        map.MapUpdate(nID, [playing, bonesMode](CZivDoc& doc, CCmdUI* pCmdUI) {
            pCmdUI->Enable(!playing(doc) && !doc.IsButtonMovie() && !bonesMode(doc)
                           && doc.GetCurrentMovie() == doc.m_pMainMovie);
        });
    map.MapCommand(kCreateMobileApp, &CZivDoc::OnCreateMobileApp);
    map.MapCommand(kAddToWordPress, &CZivDoc::OnAddToWordPressPage);
    for (UINT nID : {kCreateMobileApp, kAddToWordPress})
        map.MapUpdate(nID, [playing, bonesMode](CZivDoc& doc, CCmdUI* pCmdUI) {
            pCmdUI->Enable(!playing(doc) && !bonesMode(doc));
        });
    // Movie (Pages) > Insert Custom Javascript...: the page script of the
    // project, edited; a script left empty is dropped. The project counts as
    // changed however the dialog ends.
    map.MapCommand(kInsertCustomJavascript, [playing](CZivDoc& doc) {
        if (playing(doc))
            return;
        if (CMainFrame* pFrame = doc.CommandFrame())
            pFrame->EndCurrentMode(1, 1);
        auto* pScript = dynamic_cast<CJavascriptJQuery*>(doc.GetJQueryScript());
        if (!pScript) {
            pScript = new CJavascriptJQuery;
            doc.SetJQueryScript(pScript);
        }
        CAddJQueryJavascript dialog(pScript->m_strScript);
        if (dialog.DoModal() == IDOK)
            pScript->m_strScript = dialog.m_strScript;
        if (pScript->m_strScript.IsEmpty())
            doc.SetJQueryScript(nullptr);
        doc.SetModifiedFlag(TRUE);
    });
    map.MapUpdate(kInsertCustomJavascript, [playing, bonesMode](CZivDoc& doc, CCmdUI* pCmdUI) {
        pCmdUI->Enable(!playing(doc) && !bonesMode(doc));
    });
    map.MapCommand(kDiagnoseWebPage, &CZivDoc::OnDiagnoseWebPage);
    map.MapUpdate(kDiagnoseWebPage,
                  [playing](CZivDoc& doc, CCmdUI* pCmdUI) { pCmdUI->Enable(!playing(doc) && !doc.IsButtonMovie()); });
}

void CZivDoc::OnFaq()
{
    CMainFrame* pFrame = CommandFrame();
    if (pFrame && pFrame->m_bPlaying)
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    ShowHelpPage(kPageFaq);
}

void CZivDoc::OnLoopMovie()
{
    m_bLoop = m_bLoop ? 0 : 1;
    SetModifiedFlag(TRUE);
}

void CZivDoc::OnSetPlayDirectory()
{
    CMainFrame* pFrame = CommandFrame();
    if (pFrame && pFrame->m_bPlaying)
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    // The play folder is a setting of the run, not of the project: the
    // document stays unmodified.
    CPlayerPath dialog(m_strWorkFolder);
    if (dialog.DoModal() == IDOK) {
        m_strWorkFolder = dialog.m_strFolder;
        m_bPlayFolderChosen = TRUE;
    }
}

void CZivDoc::OnCreateMobileApp()
{
    CMainFrame* pFrame = CommandFrame();
    if (pFrame && pFrame->m_bPlaying)
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    ShowHelpPage(kPageMobileApp);
}

void CZivDoc::OnAddToWordPressPage()
{
    // The page on mobile apps also tells how to put a page into a site.
    OnCreateMobileApp();
}

void CZivDoc::OnDiagnoseWebPage()
{
    if (QxIsHtml5Level(QxApp().nSkillLevel)) {
        ShowHelpPage(kPageHtml5Problems);
        return;
    }
    CServerSymptomsWizard wizard;
    wizard.DoModal();
}

