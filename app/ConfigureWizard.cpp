/*
 * Asks for the user's task and skill, turns the answers into recommended settings and puts them
 * into force on Finish. Next on the first page passes its answers through QxRecommendConfiguration
 * to the second page, which holds them in its members, where the user may still change them. Only
 * Finish reaches the application, the main window and the document, through Apply. The sheet owns
 * both pages and links the first to the second before the wizard is shown.
 */
#include "app/ConfigureWizard.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(CTasksPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CRecommendationsDlg, CPropertyPage)
IMPLEMENT_DYNAMIC(CConfigureWizardSheet, CPropertySheet)

namespace {

// These values are positions: the tasks and skills follow the order of the radio buttons, the
// level and unit the order of the combo box entries. A control that is moved needs its constant
// changed too.
constexpr int kWizards = 0, kStandard = 1;
constexpr int kTweens = 0, kSeconds = 1;
constexpr int kBanner = 0, kSlideShow = 1, kEffects = 2, kUnknown = 3;
constexpr int kNovice = 0, kAdvanced = 2;
constexpr UINT kCloseTimeline = 639, kOpenTimeline = 638;

} // namespace

// Maps the answers to settings without touching any window. A banner with skill 1 gives the
// wizards level, seconds and an open timeline; with skill 2 it gives the standard level and
// tweens. Fields that a case does not set keep the value the structure starts with.
QxConfigureRecommendation QxRecommendConfiguration(int nTask, int nSkill)
{
    // An unanswered skill (-1) counts as below 1 and below 2.
    const bool bBelowAdvanced = nSkill < kAdvanced;
    const bool bAdvanced = nSkill == kAdvanced;
    QxConfigureRecommendation r;
    r.nTweens = 6;
    r.bSymbols = 1;
    r.bDrawMode = 0;
    r.nUnit = bBelowAdvanced ? kSeconds : kTweens;
    r.bTimeline = nSkill >= 1;
    switch (nTask) {
    case kBanner:
        r.nLevel = bBelowAdvanced ? kWizards : kStandard;
        break;
    case kSlideShow:
        // Slide shows override the skill: wizards, seconds and the timeline, even for an advanced
        // user.
        r.nLevel = kWizards;
        r.nUnit = kSeconds;
        r.bTimeline = 1;
        break;
    case kEffects:
        r.nLevel = bBelowAdvanced ? kWizards : kStandard;
        r.bRetain = bAdvanced;
        r.bScenesIcon = bAdvanced;
        break;
    case kUnknown:
        r.nLevel = kStandard;
        r.bRetain = bAdvanced;
        break;
    // Reached when no task was chosen (-1). Only a novice gets the wizards here; an unanswered
    // skill gets the standard level.
    default:
        r.nLevel = nSkill == kNovice ? kWizards : kStandard;
        r.bTimeline = 1;
        r.bRetain = 1;
        r.bScenesIcon = 1;
        break;
    }
    return r;
}

// ---------------------------------------------------------------------------
// CTasksPage

CTasksPage::CTasksPage() : CPropertyPage(IDD, "Task/Skill Assessment to Configure User Interface") {}

void CTasksPage::BuildControls()
{
    SetTemplate(GetCaption(), 278, 118, WS_CHILD);
    AddStatic("Your answers to the following survey will provide the optimum user interface configuration.",
              IDC_STATIC, 7, 7, 264, 18);
    // WS_GROUP marks where a set of radio buttons starts and the one before it ends. The skill box
    // and "Novice" carry it, so that choosing a skill does not clear the task and DDX_Radio counts
    // each set from 0.
    AddButton("Principal Task", IDC_STATIC, 7, 28, 128, 82, BS_GROUPBOX);
    AddButton("Simple banner", IDC_BANNER, 16, 42, 110, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Slide show", IDC_SLIDESHOW, 16, 58, 110, 10, BS_AUTORADIOBUTTON);
    AddButton("Text./image effects", IDC_EFFECTS, 16, 74, 110, 10, BS_AUTORADIOBUTTON);
    AddButton("Unknown", IDC_UNKNOWN, 16, 90, 110, 10, BS_AUTORADIOBUTTON);
    AddButton("Skill Level", IDC_STATIC, 143, 28, 128, 82, BS_GROUPBOX | WS_GROUP);
    AddButton("Novice", IDC_NOVICE, 152, 42, 110, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Intermediate", IDC_INTERMEDIATE, 152, 58, 110, 10, BS_AUTORADIOBUTTON);
    AddButton("Advanced", IDC_ADVANCED, 152, 74, 110, 10, BS_AUTORADIOBUTTON);
}

// Each member receives the position of the checked button within its group, or -1 while none is
// checked.
void CTasksPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_BANNER, m_nTask);
    DDX_Radio(pDX, IDC_NOVICE, m_nSkill);
}

BOOL CTasksPage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

LRESULT CTasksPage::OnWizardNext()
{
    // Returning -1 keeps the wizard on this page.
    if (!UpdateData(TRUE))
        return -1;
    // Runs on every Next, so going Back and then Next replaces the changes made by hand on the
    // second page with fresh recommendations.
    if (m_pRecommendations)
        m_pRecommendations->Recommend(QxRecommendConfiguration(m_nTask, m_nSkill));
    return CPropertyPage::OnWizardNext();
}

// ---------------------------------------------------------------------------
// CRecommendationsDlg

CRecommendationsDlg::CRecommendationsDlg() : CPropertyPage(IDD, "Recommendations") {}

void CRecommendationsDlg::BuildControls()
{
    SetTemplate(GetCaption(), 265, 133, WS_CHILD);
    AddStatic("User interface skill level", IDC_STATIC, 7, 9, 120, 8);
    // The entries are added while the controls are built, so that the first exchange finds them
    // and can select by index.
    CComboBox* pLevel = AddComboBox(IDC_LEVEL, 132, 7, 126, 60);
    pLevel->AddString(AfxLoadStringOr(3290, "Wizards for effects/slideshow"));
    pLevel->AddString(AfxLoadStringOr(3547, "Standard"));
    AddStatic("Duration between key frames", IDC_STATIC, 7, 27, 120, 8);
    CComboBox* pUnit = AddComboBox(IDC_UNIT, 132, 25, 60, 60);
    pUnit->AddString(AfxLoadStringOr(3292, "Tweens"));
    pUnit->AddString(AfxLoadStringOr(3293, "Seconds"));
    AddStatic("Default tweens per key frame", IDC_STATIC, 7, 45, 120, 8);
    AddEdit(IDC_TWEENS, 132, 43, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddButton("Draw shapes as symbols", IDC_SYMBOLS, 7, 62, 250, 10, BS_AUTOCHECKBOX);
    AddButton("Remain in drawing mode after drawing a shape", IDC_DRAW_MODE, 7, 74, 250, 10, BS_AUTOCHECKBOX);
    AddButton("Retain shape/point selections on changing key frames", IDC_RETAIN, 7, 86, 250, 10, BS_AUTOCHECKBOX);
    AddButton("Include scenes icon on navigation toolbar", IDC_SCENES_ICON, 7, 98, 250, 10, BS_AUTOCHECKBOX);
    AddButton("Display timeline", IDC_TIMELINE, 7, 110, 250, 10, BS_AUTOCHECKBOX);
    AddStatic("Press Finish to implement these recommendations.", IDC_STATIC, 7, 123, 250, 8);
}

void CRecommendationsDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_LEVEL, m_nLevel);
    DDX_CBIndex(pDX, IDC_UNIT, m_nUnit);
    DDX_Text(pDX, IDC_TWEENS, m_nTweens);
    // Must directly follow the exchange of the tween count, because a failed range check returns
    // the focus to the control exchanged last. It accepts 0 to kMaxTweens.
    DDV_MinMaxInt(pDX, m_nTweens, 0, kMaxTweens);
    DDX_Check(pDX, IDC_SYMBOLS, m_bSymbols);
    DDX_Check(pDX, IDC_DRAW_MODE, m_bDrawMode);
    DDX_Check(pDX, IDC_RETAIN, m_bRetain);
    DDX_Check(pDX, IDC_SCENES_ICON, m_bScenesIcon);
    DDX_Check(pDX, IDC_TIMELINE, m_bTimeline);
}

// Changes only the members; the controls follow in the exchange when the page becomes active.
void CRecommendationsDlg::Recommend(const QxConfigureRecommendation& r)
{
    // The level never ends above the standard one.
    m_nLevel = r.nLevel > kStandard ? kStandard : r.nLevel;
    m_nUnit = r.nUnit;
    m_nTweens = r.nTweens;
    m_bSymbols = r.bSymbols;
    m_bDrawMode = r.bDrawMode;
    m_bRetain = r.bRetain;
    m_bScenesIcon = r.bScenesIcon;
    m_bTimeline = r.bTimeline;
}

BOOL CRecommendationsDlg::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // The first activation made the window, whose exchange showed the
    // values; later ones follow answers changed after Back.
    if (m_nActivations++ > 0)
        UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

BOOL CRecommendationsDlg::OnWizardFinish()
{
    // A tween count out of range: the exchange said so; stay here.
    if (!UpdateData(TRUE))
        return FALSE;
    Apply();
    return TRUE;
}

// Stores the settings and then brings the open windows in line with them. Nothing happens without
// an application; without a main window the settings are still stored, but no commands are sent.
void CRecommendationsDlg::Apply()
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return;
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : pApp->GetDocument();

    // Read before the preference is overwritten, to tell below whether the scene buttons must be
    // redrawn.
    const BOOL bScenesIconBefore = pApp->bScenesIconPref;
    pApp->bDrawModeAfter = m_bDrawMode;
    pApp->bRetainSelection = m_bRetain;
    pApp->bDrawSymbolsPref = m_bSymbols;
    pApp->bScenesIconPref = m_bScenesIcon;
    pApp->nTweenUnit = m_nUnit;

    // The level is not set here. Its command is posted, so it runs after this method has returned,
    // and the tests below still deal with the level in force at the start.
    const int nLevelInForce = pApp->nSkillLevel;
    const int nLevel = m_nLevel == kWizards ? QX_SKILL_WIZARDS : QX_SKILL_BASIC;
    if (pFrame && nLevel != nLevelInForce)
        pFrame->PostMessage(WM_COMMAND, static_cast<WPARAM>(nLevel), 0);

    if (pFrame) {
        // A command is sent only when the timeline's state differs from the wish, so one that is
        // already right is left alone.
        const bool bTimelineOpen = pFrame->m_pScoreDlg && pFrame->m_pScoreDlg->GetSafeHwnd();
        if (bTimelineOpen && !m_bTimeline)
            pFrame->PostMessage(WM_COMMAND, kCloseTimeline, 0);
        else if (!bTimelineOpen && m_bTimeline)
            pFrame->PostMessage(WM_COMMAND, kOpenTimeline, 0);
    }

    // The values in effect are kept apart from the preferences and follow them at once only under
    // these two levels.
    if (nLevelInForce == QX_SKILL_ADVANCED || nLevelInForce == QX_SKILL_BONES) {
        pApp->m_bDrawSymbolsEffective = pApp->bDrawSymbolsPref;
        pApp->m_bScenesIconEffective = pApp->bScenesIconPref;
    }
    if (pFrame && bScenesIconBefore != pApp->bScenesIconPref)
        pFrame->ShowNavSceneButtons();

    // The comparison comes before the assignment, so the document counts as modified only when its
    // tween count really changes.
    if (pDoc) {
        if (pDoc->m_nDefaultTweens != m_nTweens)
            pDoc->SetModifiedFlag();
        pDoc->m_nDefaultTweens = m_nTweens;
    }
    pApp->nDefaultTweens = m_nTweens;

    // The navigation bar shows the tween count of the current key frame, or 0 when the default is
    // 0 or there is no document or key frame.
    if (pFrame) {
        int nShown = 0;
        if (m_nTweens != 0 && pDoc)
            if (const CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(pFrame->GetCurrentKeyFrameIndex()))
                nShown = pKeyFrame->GetTweenCount(pDoc);
        pFrame->ShowNavTweenLength(nShown, m_nUnit == kSeconds);
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
    }
}

// ---------------------------------------------------------------------------
// CConfigureWizardSheet

namespace {
// The page area: the larger of the two pages' templates.
constexpr int kPageWidth = 278, kPageHeight = 133;
} // namespace

// The order of the AddPage calls is the order of the wizard's steps. The page area is 278 wide for
// the tasks page and 133 high for the recommendations page.
CConfigureWizardSheet::CConfigureWizardSheet()
{
    AddPage(&m_tasksPage);
    AddPage(&m_recommendationsPage);
    SetWizardMode(kPageWidth, kPageHeight);
}

// The caption id is ignored; both constructors build the same wizard.
CConfigureWizardSheet::CConfigureWizardSheet(UINT /*nIDCaption*/) : CConfigureWizardSheet() {}

// The link is set before the base class starts the dialog, because Next on the first page passes
// nothing on while it is null.
BOOL CConfigureWizardSheet::OnInitDialog()
{
    m_tasksPage.m_pRecommendations = &m_recommendationsPage;
    return CPropertySheet::OnInitDialog();
}
