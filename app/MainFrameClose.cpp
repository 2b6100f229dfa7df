// Closing the main window (the close box, Alt+F4, File > Exit). The close does
// not destroy the window at once: it stops a movie that plays on the canvas
// (the end of the play closes again), asks to save a modified project, hands
// the option values to the application and writes them to the settings
// store, deletes the program's temporary files, closes every floating window
// and palette, and arms the close timer, whose expiry destroys the window
// once what the closing posted has been handled (app/MainFrameTimers.cpp).
#include "app/MainFrame.h"

#include "app/Registry.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/DocCommands.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/SystemInfo.h"
#include "platform/UserFolders.h"

namespace {

constexpr UINT kCloseButtonTimeline = 959; // leaves a button's states for the parent timeline
constexpr UINT kEndBonesMode = 531;
constexpr UINT kClosePeriod = 500;

// Lets the window handle what waits, with the idle work, and what that
// posted in turn (a few rounds: a window that posts to itself forever
// cannot hold the close).
void PumpUntilIdle(CZivDoc* pDoc)
{
    for (int i = 0; pDoc && i < 3; ++i) {
        if (pDoc->PumpMessages(TRUE) != 0)
            break; // the application is ending
    }
}

} // namespace

void CMainFrame::MapCloseCommands()
{
    MapCommand(ID_APP_EXIT, &CMainFrame::OnAppExit);
}

void CMainFrame::OnAppExit()
{
    OnClose();
}

// ---------------------------------------------------------------------------
// The option values kept for the next start

void CMainFrame::WriteClosingSettings()
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return;
    // A close that waited for the end of a play finds the windows closed for
    // the play: those that were open then are open for the next start.
    auto open = [this](BOOL bOpen, BOOL bReopen) -> BOOL { return bOpen || (m_bClosePending && bReopen) ? 1 : 0; };
    pApp->bShowShapes = open(m_bShapesDlgOpen, m_bReopenShapesDlg);
    pApp->bShowFrames = open(m_bFramesDlgOpen, m_bReopenFramesDlg);
    pApp->bShowScore = open(m_bScoreDlgOpen, m_bReopenScoreDlg);
    pApp->bShowExplorer = open(m_bAllObjectsDlgOpen, m_bReopenAllObjectsDlg);
    // The rest of the preferences the window and the document hold go to the
    // application too, which writes them all again when the program ends.
    pApp->CollectFramePreferences(this);
    pApp->CollectDocumentPreferences(GetDocument());

    const struct
    {
        const char* name;
        int value;
    } values[] = {
        {"nNavToolBarPos", pApp->nNavToolBarPos},
        {"nSkillLevel", pApp->nSkillLevel},
        {"nBrowser", pApp->nBrowser},
        {"bDontAskSkillLevel", pApp->bDontAskSkillLevel},
        {"bDontAskGuideWizard", pApp->bDontAskGuideWizard},
        {"bDontAskSuggestions", pApp->bDontAskSuggestions},
        {"bDontShowHtml5Video", pApp->bDontShowHtml5Video},
        {"bDontShowCSS3Compat", pApp->bDontShowCSS3Compat},
        {"bDontAskLocalHttp", pApp->bDontAskLocalHttp},
        {"bDontSurveyAgain", pApp->bDontSurveyAgain},
        {"bDontAskSaveClass", pApp->bDontAskSaveClass},
        {"bNotifySwfHtmlExport", pApp->bNotifySwfHtmlExport},
        {"bShowShapes", pApp->bShowShapes},
        {"bShowFrames", pApp->bShowFrames},
        {"bShowScore", pApp->bShowScore},
        {"bShowExplorer", pApp->bShowExplorer},
        {"bMarkOfWeb", pApp->bMarkOfWeb},
        {"bEnableOpenGL", pApp->bEnableOpenGL},
        {"bLimitCheckPopups", pApp->bLimitCheckPopups},
        {"bAddToSymbolLibrary", pApp->bAddToSymbolLibrary},
        {"nIconSpacing", pApp->nIconSpacing},
        {"nIconSize", pApp->nIconSize},
        {"nIconColumns", pApp->nIconColumns},
        {"nIconSubmenu", pApp->nIconSubmenu},
        {"nMouseWheel", pApp->nMouseWheel},
        {"nTweenUnit", pApp->nTweenUnit},
        {"bDrawModeAfter", pApp->bDrawModeAfter},
        {"bScenesIconPref", pApp->bScenesIconPref},
        {"bRetainSelection", pApp->bRetainSelection},
        {"bDrawSymbolsPref", pApp->bDrawSymbolsPref},
        {"nDefaultTweens", pApp->nDefaultTweens},
    };
    // A value the store refuses is not reported; the others are still written.
    CRegistry registry(HKEY_CURRENT_USER);
    for (const auto& value : values)
        registry.WriteDword(QX_PREFERENCES_KEY, value.name, static_cast<DWORD>(value.value));
}

// ---------------------------------------------------------------------------
// Temporary files

void CMainFrame::DeleteTemporaryFiles()
{
    // Every file the program makes for itself lives in the run's private
    // temporary folder; the working folder holds the user's own files, so
    // nothing of that name is deleted there.
    const CString folder = UserFolders::TempFolder();
    if (folder.IsEmpty())
        return;
    CZivDoc* pDoc = GetDocument();
    for (const char* name : {"~tempbuf.ziv", "~tempbuf.txt", "~temp.bmp", "~player.swf", "~test.html"}) {
        // A preview may still let go of its files while idle work runs.
        if (CString(name) == "~player.swf" || CString(name) == "~test.html")
            PumpUntilIdle(pDoc);
        try {
            CFile::Remove(folder + "/" + name);
        } catch (CFileException* e) {
            e->Delete(); // a missing or locked file is skipped without a word
        }
    }
}

// ---------------------------------------------------------------------------
// The close

void CMainFrame::OnClose()
{
    // A play on the canvas stops first; its command closes again when the
    // play routine has returned.
    if (m_bPlayOnce || m_bPlayLoop) {
        StopPlay();
        m_bClosePending = 1;
        return;
    }
    if (m_bSingleStep) {
        // Single step is a mode, not a routine on the stack: it ends here
        // (without reopening the windows) and the close goes on.
        m_bClosePending = 1;
        EndSingleStep();
    } else if (m_bPlaying) {
        StopPlay();
        m_bClosePending = 1;
        return;
    }

    const BOOL bAutoSaveWas = m_bAutoSaveAllowed;
    m_bAutoSaveAllowed = 0;
    if (CZivApp* pApp = QxGetZivApp()) {
        WINDOWPLACEMENT placement;
        if (GetWindowPlacement(this, &placement)) {
            pApp->StoreWindowPlacement(placement);
            pApp->SaveWindowPlacement();
        }
    }
    EndCurrentMode(1, 1);

    CZivDoc* pDoc = GetDocument();
    if (pDoc && pDoc->IsModified()) {
        // The project is saved with the timeline it is kept with current.
        if (IsEditingButtonMovie())
            SendMessage(WM_COMMAND, kCloseButtonTimeline, 0);
        else if (m_bBonesMode)
            SendMessage(WM_COMMAND, kEndBonesMode, 0);
        if (!pDoc->SaveModified()) {
            // The user stays: the window goes on as before, autosave too.
            m_bClosePending = 0;
            m_bAutoSaveAllowed = bAutoSaveWas;
            return;
        }
        pDoc->SetModifiedFlag(FALSE);
    }

    WriteClosingSettings();
    // The application's editor lists and loaded tables go with the window.
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->DeleteAudioEditors();
        pApp->DeleteImageEditors();
        pApp->DeleteTransitionIds();
        pApp->DeleteConvolutionMatrices();
    }
    PumpUntilIdle(pDoc);
    DeleteTemporaryFiles();

    PumpUntilIdle(pDoc);
    CloseTimeline();
    PumpUntilIdle(pDoc);
    CloseMovieOverview();
    PumpUntilIdle(pDoc);

    StopGroupSelectTimer();
    StopPropertiesRefreshTimer();
    StopAutoSaveTimer();

    CloseFramesList();
    CloseScenesList();
    ClosePagesList();
    CloseSymbolLibrary();
    CloseObjectsList();
    CloseRedoHistory();
    CloseFloatingHelp();
    CloseSwfImportProgress();
    CloseUndoHistory();
    CloseFillDialog();
    CloseFillAndEffectDialogs();
    CloseFloatingWindow();
    CloseNumericTransform();
    CloseBasicPalette();
    CloseJQueryPalette();
    CloseAdvancedPalette();
    CloseCartoonPalette();
    CloseHtml5Palette();
    CloseBonesPalette();
    PumpUntilIdle(pDoc);

    // The window goes half a second from now (OnTimer).
    m_nCloseTimer = SetTimer(kCloseTimerId, kClosePeriod, nullptr);
    if (m_nCloseTimer == 0)
        MessageBox("Unable to obtain timer", "IDT_TIMER_1", MB_OK | MB_SYSTEMMODAL);
}
