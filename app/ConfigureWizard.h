// File > Configure...: a two-page wizard that turns the user's principal
// task and skill into recommended interface settings, lets the user adjust
// them, and applies them on Finish: the skill level (its menus and
// palettes), the unit of tween lengths, the default tweens per key frame,
// the timeline window and four drawing and navigation preferences. Nothing
// is applied before Finish; Cancel applies nothing.
#pragma once

#include "platform/PropertySheet.h"

class CRecommendationsDlg;

// What the two answers recommend (the recommendations page's values).
struct QxConfigureRecommendation
{
    int nLevel = 1;          // 0 wizards, 1 standard
    int nUnit = 1;           // 0 tweens, 1 seconds
    int nTweens = 6;
    BOOL bSymbols = 0;
    BOOL bDrawMode = 0;
    BOOL bRetain = 0;
    BOOL bScenesIcon = 0;
    BOOL bTimeline = 0;
};

// The recommendation for task index nTask (0 simple banner, 1 slide show,
// 2 text/image effects, 3 unknown, -1 none chosen) and skill index nSkill
// (0 novice, 1 intermediate, 2 advanced, -1 none chosen).
QxConfigureRecommendation QxRecommendConfiguration(int nTask, int nSkill);

// The first page: the two questions.
class CTasksPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CTasksPage)
public:
    static constexpr UINT IDD = 8606;
    static constexpr UINT IDC_BANNER = 1834, IDC_SLIDESHOW = 1836, IDC_EFFECTS = 636, IDC_UNKNOWN = 1839;
    static constexpr UINT IDC_NOVICE = 1841, IDC_INTERMEDIATE = 1842, IDC_ADVANCED = 1840;

    CTasksPage();

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    int m_nTask = -1;
    int m_nSkill = -1;
    CRecommendationsDlg* m_pRecommendations = nullptr;   // not owned

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The second page: the recommendations, which the user may change; Finish
// applies them.
class CRecommendationsDlg : public CPropertyPage
{
    DECLARE_DYNAMIC(CRecommendationsDlg)
public:
    static constexpr UINT IDD = 8607;
    static constexpr UINT IDC_LEVEL = 1843, IDC_UNIT = 1845, IDC_TWEENS = 1846;
    static constexpr UINT IDC_SYMBOLS = 1025, IDC_DRAW_MODE = 1521, IDC_RETAIN = 1346, IDC_SCENES_ICON = 1822,
                          IDC_TIMELINE = 1847;
    static constexpr int kMaxTweens = 10000;

    CRecommendationsDlg();

    // Holds the recommendation; the controls show it at the next activation.
    void Recommend(const QxConfigureRecommendation& r);

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    int m_nLevel = -1;
    int m_nUnit = -1;
    int m_nTweens = 0;
    BOOL m_bSymbols = 0;
    BOOL m_bDrawMode = 0;
    BOOL m_bRetain = 0;
    BOOL m_bScenesIcon = 0;
    BOOL m_bTimeline = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Applies the values to the application, the document and the main window.
    void Apply();
    int m_nActivations = 0;
};

class CConfigureWizardSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CConfigureWizardSheet)
public:
    CConfigureWizardSheet();
    // The caption as a string-table id: the same two pages.
    explicit CConfigureWizardSheet(UINT nIDCaption);

    BOOL OnInitDialog() override;

    CTasksPage m_tasksPage;
    CRecommendationsDlg m_recommendationsPage;
};
