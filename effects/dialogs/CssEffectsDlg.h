// "CSS3 Animation Effects": the ordered list of CSS3 animations of one
// object. The author adds an animation from the menu of animations beside
// the program, removes one, moves one up or down and sets its parameters.
//
// The dialog works on a list of its own and hands copies of it to the
// object at each change of the list and at every parameter edit, so that
// "Preview" (playing the movie in a web browser) shows what the list holds.
// Cancel and the close box give the object copies of the animations it had
// at opening, in their order; OK gives it the list and marks the document
// modified.
//
// CCSS3AnimationBrowsers: the note on browser support that comes before the
// CSS3 dialogs until the author ticks "Don't show again".
#pragma once

#include "actions/dialogs/ActionListButtons.h"
#include "common/HyperlinkStatic.h"
#include "common/ResizingDialog.h"
#include "effects/MotionScriptParmList.h"
#include "effects/dialogs/ParameterRowsDlg.h"

#include <memory>
#include <vector>

class CCSSEffectParameters;
class CMainFrame;
class CShapeParent;
class CZivApp;
class CZivDoc;

class CCSSEffects : public CParameterRowsDlg<CResizingDialog>, public QxListButtonIds
{
public:
    static constexpr UINT IDD = 4819;
    static constexpr UINT IDC_HIDDEN = 1182, IDC_PARAMETERS = 1645, IDC_PREVIEW = 30174, IDC_BROWSER = 1024,
                          IDC_REPLAY = 1596, IDC_PREVIEW_ALL = 1748;
    static constexpr UINT kBuildPreview = 837, kRefreshTimer = 1228, kHelpTopic = 188, kPlayInBrowser = 33269,
                          kFirstMenuCommand = 500;

    CCSSEffects(CShapeParent* pTarget, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent = nullptr);
    ~CCSSEffects() override;

    // The menu file of the animations beside the program.
    static CString MenuFile();

    int m_nSelected = -1;
    int m_nPrevSelected = -1;
    BOOL m_bBusy = FALSE;
    // The working list, in the order the list box shows it.
    std::vector<std::unique_ptr<CCSSEffectParameters>> m_Effects;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void FillEffectList();
    // Delete, up and down are open while they apply.
    void UpdateButtons();
    void FillParameterList();
    void SelectEffect(int n);
    void OnAddEffect();
    void AddChosenEffect(std::unique_ptr<CCSSEffectParameters> pEffect);
    void OnDeleteEffect();
    void OnMoveEffect(int delta);
    void OnSelChangeEffectList();
    void OnParameterChanged();
    void OnPreview();
    void OnHelp();
    // Gives the object copies of the effects, in order.
    void GiveToTarget(const std::vector<std::unique_ptr<CCSSEffectParameters>>& effects);
    void StartRefreshTimer();
    void StopRefreshTimer();
    CCSSEffectParameters* Selected() const;
    CListBox* List() const;

    CShapeParent* m_pTarget;    // not owned
    CMainFrame* m_pMainFrame;   // not owned
    CZivDoc* m_pDoc;            // not owned
    CZivApp* m_pApp;            // not owned
    CCSSEffectParmList m_Params;
    std::vector<std::unique_ptr<CCSSEffectParameters>> m_SavedEffects;
    UINT_PTR m_nRefreshTimer = 0;
    int m_nSizeCount = 0;
};

class CCSS3AnimationBrowsers : public CDialog
{
public:
    static constexpr UINT IDD = 4821;
    static constexpr UINT IDC_LINK = 1865, IDC_DONT_SHOW = 30173;

    explicit CCSS3AnimationBrowsers(CWnd* pParent = nullptr);
    ~CCSS3AnimationBrowsers() override;

    BOOL m_bDontShow = FALSE;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CHyperlinkStatic m_Link;
};

// The note, unless the author asked not to see it again; the answer is kept
// in the application's preferences.
void QxShowCss3BrowserNote();
