// The wizards of the Wizards skill level. The author picks a wizard in the
// wizards' lists bar (788); the main window then runs it in steps: step 1
// runs the wizard's dialog (785), step 2 hands the tool palette and the
// navigation bars back for editing the result (786), step 3 goes on to
// publishing (787). The lists bar shows the step.
//
// The Banner wizard's dialog is the Movie Settings dialog; the text effect
// and image effect wizards open the motion script dialog's two wizard forms,
// which make their object in the movie as they open. The slide show wizard
// builds a slide show from a folder of pictures in its last step; cancelled
// before that step it leaves the movie as it was.
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/WizardDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/dialogs/SlideShowWizard.h"
#include "effects/dialogs/MotionScriptWizardDlgs.h"
#include "tools/TextTool.h"
#include "view/ZivView.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kWizardStep1 = 785, kWizardStep2 = 786, kWizardStep3 = 787, kWizardChosen = 788;
constexpr UINT kInteractiveTutorial = 33220, kPublishWizard = 33216;
constexpr UINT kAddStaticText = 136, kScopeThisToLast = 559, kPositionHint = 1016;

// The wizards (m_nWizardKind).
constexpr int kMovieSettings = 1, kTextEffects = 2, kImageEffects = 3, kSlideShow = 4;

CString WizardCaption() { return AfxLoadStringOr(2891, "Wizard"); }

} // namespace

void CMainFrame::MapWizardCommands()
{
    MapCommand(kWizardChosen, [this] { OnWizardChosen(); });
    MapCommand(kWizardStep1, [this] { OnWizardStep1(); });
    MapCommand(kWizardStep2, [this] { RunWizardStep2(); });
    MapCommand(kWizardStep3, [this] { OnWizardStep3(); });
    // The steps are always offered; each checks for itself whether it can run.
    for (UINT nID : {kWizardStep1, kWizardStep2, kWizardStep3})
        MapUpdate(nID, [](CCmdUI*) {});
    MapCommand(33191, [this] { OnNavigationOverview(); });
    MapUpdate(33191, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
}

void CMainFrame::SetWizardStep(int nStep)
{
    m_nWizardStep = nStep;
    if (m_pListsBarW && m_pListsBarW->GetSafeHwnd())
        m_pListsBarW->SetWizardStep(nStep);
}

void CMainFrame::ResetWizardStep()
{
    if (m_pListsBarW)
        SetWizardStep(0);
}

void CMainFrame::OnWizardChosen()
{
    m_nWizardKind = m_nWizardChoice < 0 ? 0 : m_nWizardChoice;
    if (m_nWizardChoice > 0) {
        OnWizardStep1();
        return;
    }
    if (!m_pListsBarW)
        return;
    SetWizardStep(0);
    HideToolPalette();
    ShowPlayBar(WizardCaption());
}

void CMainFrame::OnWizardStep1()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode || !m_pListsBarW)
        return;
    if (m_nWizardKind < kMovieSettings || m_nWizardKind > kSlideShow)
        return;
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    SetWizardStep(1);
    HideToolPalette();
    ShowPlayBar(WizardCaption());
    if (m_nWizardKind == kTextEffects || m_nWizardKind == kImageEffects) {
        RunEffectWizard(*pDoc);
        return;
    }
    if (m_nWizardKind == kSlideShow) {
        RunSlideShowWizard(*pDoc);
        return;
    }

    CMovieSettingsWizardDlg dlg(pDoc->m_nMovieWidth, pDoc->m_nMovieHeight, pDoc->m_crBackground);
    if (dlg.DoModal() != IDOK)
        return; // Cancel changes nothing and stays at step 1
    if (dlg.m_nWidth != pDoc->m_nMovieWidth || dlg.m_nHeight != pDoc->m_nMovieHeight ||
        dlg.m_crBackground != pDoc->m_crBackground) {
        pDoc->m_nMovieWidth = dlg.m_nWidth;
        pDoc->m_nMovieHeight = dlg.m_nHeight;
        pDoc->m_crBackground = dlg.m_crBackground;
        pDoc->SetModifiedFlag(TRUE);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->nMovieWidth = dlg.m_nWidth;
            pApp->nMovieHeight = dlg.m_nHeight;
        }
        UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
        InvalidateView(TRUE);
    }
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kWizardStep2), 0), 0);
}

void CMainFrame::RunEffectWizard(CZivDoc& doc)
{
    int nResult = IDCANCEL;
    CShapeParent* pMade = nullptr;
    if (m_nWizardKind == kTextEffects) {
        // The text starts from the Add Static Text tool's settings.
        const auto* pTool = dynamic_cast<const CTextTool*>(FindTool(kAddStaticText));
        CTextTool defaults(0, this);
        const CTextTool& t = pTool ? *pTool : defaults;
        LOGFONT logFont{};
        logFont.lfWeight = 500;
        logFont.lfQuality = 2; // proof quality
        logFont.lfCharSet = t.m_nCharSet;
        CMotionScriptTextDlg dlg(this, &doc, QxGetZivApp(), t.m_strFaceName, t.m_nWeight, t.m_bItalic, t.m_nSize,
                                 t.m_nHeightMode, t.m_nLetterSpacing, t.m_nCharSet, &logFont, doc.IsAS3());
        nResult = static_cast<int>(dlg.DoModal());
        pMade = dlg.GetObjectDefinition();
    } else {
        CMotionScriptImageDlg dlg(this, &doc, QxGetZivApp(), doc.IsAS3());
        nResult = static_cast<int>(dlg.DoModal());
        pMade = dlg.GetObjectDefinition();
    }
    if (nResult != IDOK) {
        // What the dialog already added goes again.
        QxTakeBackWizardObject(doc, pMade);
        UpdateSelectionState();
        InvalidateView(TRUE);
        return;
    }
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kScopeThisToLast), 0), 0);
    MarkTimelineRowsDirty();
    RefreshListWindows(0);
    RefreshPropertiesPanel();
    RefreshTimeline();
    // The next edit that reaches other key frames does not ask.
    m_bObjectsSelected = 1;
    m_bConfirmOtherFrames = 0;
    const CZivApp* pApp = QxGetZivApp();
    if (!(pApp && pApp->bDontAskSuggestions))
        PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kPositionHint), 0), 0);
    if (CZivView* pView = GetView())
        pView->SetFocus();
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kWizardStep2), 0), 0);
}

void CMainFrame::RunSlideShowWizard(CZivDoc& doc)
{
    CSlideShowWizardSheet sheet(2947, doc.m_nMovieWidth, doc.m_nMovieHeight, doc.m_crBackground, &doc, this);
    sheet.SetWizardMode();
    sheet.DoModal();
    if (!sheet.HasBuilt())
        return; // Cancel before the build changes nothing and stays at step 1
    doc.m_nMovieWidth = sheet.GetMovieWidth();
    doc.m_nMovieHeight = sheet.GetMovieHeight();
    doc.m_crBackground = sheet.GetBackgroundColor();
    doc.SetModifiedFlag(TRUE);
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->nMovieWidth = doc.m_nMovieWidth;
        pApp->nMovieHeight = doc.m_nMovieHeight;
    }
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    RefreshNavBar();
    MarkTimelineFramesDirty();
    MarkTimelineRowsDirty();
    RefreshKeyFrameViews(0);
    RefreshListWindows(0);
    RefreshPropertiesPanel();
    RefreshTimeline();
    PostPendingCommand();
    InvalidateView(TRUE);
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kWizardStep2), 0), 0);
}

void CMainFrame::RunWizardStep2()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode || m_nWizardKind == 0 || !m_pListsBarW)
        return;
    SetWizardStep(2);
    if (m_nWizardKind < kMovieSettings || m_nWizardKind > kSlideShow)
        return;
    ShowToolPalette();
    ShowNavigationBars();
    ShowNavSceneButtons();
    CZivApp* pApp = QxGetZivApp();
    if (m_nWizardKind == kMovieSettings && pApp && !pApp->bDontAskGuideWizard) {
        if (AfxMessageBox(AfxLoadStringOr(3325, "Would you like some help in getting started? It will take just a "
                                                "few minutes of your time."),
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kInteractiveTutorial), 0), 0);
        // The question comes once, whatever the answer.
        pApp->bDontAskGuideWizard = 1;
    }
}

void CMainFrame::OnWizardStep3()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode || m_nWizardKind == 0 || !m_pListsBarW)
        return;
    SetWizardStep(3);
    if (m_nWizardKind < kMovieSettings || m_nWizardKind > kSlideShow)
        return;
    HideToolPalette();
    ShowPlayBar(WizardCaption());
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kPublishWizard), 0), 0);
}
