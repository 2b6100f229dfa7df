// CTopToolBar and the docking bars of the main window. Every bar is a
// docking bar (platform/DockBar.h) that builds itself in CreateBar: it gives
// the bar its list of command ids, where ordinary ids become buttons and
// placeholder ids the slots of its controls (labels, combo boxes, the frame
// scroll bar, the page tabs). The main window shows a bar by making it and
// destroys it when it hides it; a bar frees itself when its window goes.
//
// The virtual operations below are the one set through which the main window
// fills and refreshes whichever bar is showing; each bar overrides those
// that mean something for it, the others do nothing and answer 0.
#pragma once

#include "app/ScrollBtn.h"
#include "app/TextBtn.h"
#include "common/AlphaImageList.h"
#include "common/BmpButton.h"
#include "common/ProgressCtrlEx.h"
#include "platform/Controls.h"
#include "platform/StaticImageButton.h"
#include "platform/DockBar.h"
#include "platform/ProgressCtrl.h"
#include "platform/Gdi.h"
#include "platform/ScrollBar.h"
#include "platform/TabCtrl.h"

#include <memory>
#include <vector>

class CMainFrame;
class CZivDoc;

// The bar ids.
namespace BarIds {
constexpr UINT kNavBar = 4249, kNavBarX = 828, kPagesBar = 6214, kListsBarW = 781, kListsBarA = 631,
               kSpriteBar = 702, kSymbolBar = 511, kBonesBar = 533, kSingleStepBar = 281;
} // namespace BarIds

// The level chooser of the main tool bars: the interface label (the level
// box, which opens the levels when pressed) and the Select User Interface
// button beside it.
namespace LevelChooserIds {
constexpr UINT kLevelBox = 6197, kSelectLevel = 6199;
} // namespace LevelChooserIds

// Docking side of the navigation bars ("nNavToolBarPos").
constexpr int QX_NAVBAR_TOP = 0x2800;
constexpr int QX_NAVBAR_BOTTOM = 0x8200;

class CTopToolBar : public CDockBar
{
    DECLARE_DYNAMIC(CTopToolBar)
public:
    CTopToolBar();
    ~CTopToolBar() override;

    CTopToolBar* SetMainFrame(CMainFrame* pMainFrame);
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    // Creates the bar window and its controls: -1 when the bar window cannot
    // be made, 0 when a control cannot, 1 on success.
    virtual int CreateBar(CMainFrame* pMainFrame);
    virtual int GetFramePos() { return 0; }
    virtual int GetFrameLimit() { return 0; }
    virtual int FindZoomIndex(float /*fFactor*/) { return -1; }
    virtual float GetZoomAt(int /*nIndex*/) { return 0.0f; }
    virtual void SelectZoom(float /*fFactor*/) {}
    virtual void ShowSkillLevel(int /*nSkillLevel*/) {}
    virtual void SetEditedSymbolName(const CString& /*name*/) {}
    virtual void SetParentName(const CString& /*name*/) {}
    virtual void SetFrameText(const CString& /*text*/) {}
    virtual void SetElapsedText(const CString& /*text*/) {}
    virtual void FillZoomCombo() {}
    virtual void SetFramePos(int /*nPos*/, BOOL /*bRedraw*/) {}
    virtual void SetFrameRange(int /*nMin*/, int /*nMax*/, BOOL /*bRedraw*/) {}
    virtual void GetFrameRange(int* pMin, int* pMax);
    virtual void EnableFrameArrows(UINT /*nArrows*/) {}
    virtual void ShowTweenLength(int /*nCount*/, BOOL /*bInSeconds*/) {}

    // The screen width the bars lay out for: the main window's layout width
    // when it has one, else the full-screen client width.
    int LayoutWidth() const;
    static bool IsWiderThan650(int W) { return W > 650; }
    static bool IsMedium(int W) { return W >= 651 && W <= 1049; }
    static bool IsLarge(int W) { return W > 1260; }

    // A label's text: one leading blank.
    static CString LabelText(const CString& text) { return " " + text; }
    // The name of a skill level as the lists bars show it; any unknown level
    // gives the name of nOtherLevel.
    static CString SkillLevelName(int nSkillLevel, int nOtherLevel);

    // Loads the picture strip and gives the bar's buttons its images, one
    // nImageWidth-wide cell per id that is not a separator, in order, as
    // many as the strip holds whole. FALSE (and no pictures) when the
    // strip cannot be loaded.
    BOOL LoadStrip(UINT nIDResource, int nImageWidth);

protected:
    void PostNcDestroy() override;

    // The common creation: sizes by the screen-width class (2 x 15 images
    // for the navigation and pages bars, 24 x 24 for the others), the
    // window on the side dwAlign with the id, the command ids and the
    // picture strip.
    int CreateBarWindow(CMainFrame* pMainFrame, DWORD dwAlign, UINT nID, const UINT* pIds, int nCount,
                        UINT nStripId, int nImageWidth = 24);
    // The index of nPlaceholder at or after nFrom, or -1.
    int FindSlot(UINT nPlaceholder, int nFrom) const;
    // A spacer filling the slot of nPlaceholder (found from nFrom, which
    // moves past it); the bar keeps it.
    BOOL AddSpacer(UINT nPlaceholder, int& nFrom, int nWidth, CSpacerBtn** ppSpacer = nullptr);
    // An owner-drawn button in the slot of nPlaceholder.
    BOOL AddButton(CButton& button, LPCTSTR lpszCaption, UINT nButtonId, UINT nPlaceholder, int& nFrom,
                   int nWidth);
    // A 6-pixel spacer at the start of the editing bars.
    BOOL AddOpeningGap(int& nFrom);
    // The navigation and pages bars' dividers (id 4136): each shows its
    // picture of the strip and takes no command.
    BOOL AddDividers();
    // The interface label of the main tool bars: as wide as the longest
    // interface name and 40 pixels more, from 100 to 380.
    void FitInterfaceLabel(CStatic& label);
    // The level chooser of the main tool bars, searched from nFrom: the gap
    // before it, the interface label (the level box), which opens the levels
    // when pressed, and the caption of the Select User Interface button
    // after it. False when a slot is missing or a control cannot be made.
    BOOL AddLevelChooser(CStaticImageButton& label, int& nFrom);
    // A control in the slot of nPlaceholder, searching from nFrom (which
    // moves past the slot). False when the slot is missing or the control
    // cannot be made.
    BOOL AddLabel(CStatic& label, UINT nLabelId, UINT nPlaceholder, int& nFrom, int nWidth);
    BOOL AddCombo(CComboBox& combo, UINT nComboId, UINT nPlaceholder, int& nFrom, int nWidth);
    // A control of a label slot: 3 pixels in from the top and the bottom of
    // the bar's buttons, centred in the row (the navigation and pages bars'
    // labels fill their slots instead).
    BOOL InsetInSlot(CWnd& control);
    // The movie-clip, button and bones bars: the window with its empty
    // opening gap, the name label (nNameWidth wide) and the zoom box, whose
    // width follows the layout width.
    int CreateEditingBar(CMainFrame* pMainFrame, UINT nID, const UINT* pIds, int nCount, UINT nStripId,
                         CStatic& nameLabel, int nNameWidth, CComboBox& zoom);
    // The last steps of every bar: the fonts, then docking on any side.
    int FinishBar(BOOL bSecondFont);
    // A label's text, empty while the label has no window.
    static CString GetLabelText(const CStatic& label);
    // Shows the text on the label once it has its window.
    static void SetLabelText(CStatic& label, const CString& text);
    // The tint of the main window on the labels (or white).
    void ApplyTint(BOOL bWhite);
    // The user-interface fonts of the main window on the controls.
    void ApplyFont(BOOL bSecondFont);
    // One of the main window's two user-interface fonts on one control.
    void SetUIFont(CWnd& control, BOOL bSecondFont);

    CMainFrame* m_pMainFrame = nullptr;
    CAlphaImageList m_ImageList; // normal, hot and disabled pictures of the strip
    CBitmap m_bmpStrip;          // the strip as loaded (the dividers show it)
    std::vector<std::unique_ptr<CSpacerBtn>> m_spacers;
    std::vector<std::unique_ptr<CStaticBitmapBtn>> m_dividers;
    int m_nImageWidth = 0; // of the strip's pictures
};

// The zoom table and combo box that the lists, symbol and bones bars share.
class CZoomBarPart
{
public:
    static constexpr float kZoomFactors[11] = {0.5f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static int FindIndex(float fFactor);
    static float FactorAt(int nIndex);
    static void Fill(CComboBox& combo);
    static void Select(CComboBox& combo, float fFactor);
};

// A bar with the zoom box: the lists, movie-clip, button and bones bars.
class CZoomBar : public CTopToolBar
{
    DECLARE_DYNAMIC(CZoomBar)
public:
    CZoomBar();
    int FindZoomIndex(float fFactor) override { return CZoomBarPart::FindIndex(fFactor); }
    float GetZoomAt(int nIndex) override { return CZoomBarPart::FactorAt(nIndex); }
    void SelectZoom(float fFactor) override { CZoomBarPart::Select(m_zoom, fFactor); }
    void FillZoomCombo() override { CZoomBarPart::Fill(m_zoom); }
    CComboBox& GetZoomCombo() { return m_zoom; }

protected:
    // The author picked an entry: the main window applies its zoom.
    void OnZoomSelChange();
    // The last steps of an editing bar's CreateBar, once its controls
    // stand: the zoom entries, the fonts of the zoom box, the way back and
    // the name label, the way back's icon, the tint and docking. Answers 1.
    int FinishEditingBar(CMainFrame* pMainFrame, CDibTextBtn& returnButton, CStatic& nameLabel);
    // The way back names where it leads: its text becomes " " + target.
    static void ShowReturnTarget(CDibTextBtn& returnButton, const CString& target);

    CComboBox m_zoom;
};

// The navigation bar: the current key frame's description, the elapsed
// time, the frame scroll bar with its first and last buttons, the play, add
// and delete buttons, the tween length and the scene controls.
class CNavBar : public CTopToolBar
{
    DECLARE_DYNAMIC(CNavBar)
public:
    CNavBar();
    int CreateBar(CMainFrame* pMainFrame) override;
    int GetFramePos() override;
    int GetFrameLimit() override;
    void SetFrameText(const CString& text) override;
    void SetElapsedText(const CString& text) override;
    void SetFramePos(int nPos, BOOL bRedraw) override;
    void SetFrameRange(int nMin, int nMax, BOOL bRedraw) override;
    void GetFrameRange(int* pMin, int* pMax) override;
    void EnableFrameArrows(UINT nArrows) override;
    void ShowTweenLength(int nCount, BOOL bInSeconds) override;
    virtual void ShowSceneName(CZivDoc* pDoc);
    virtual void ShowSceneControls(BOOL bShow);

    CString GetFrameText() const;
    CString GetElapsedText() const;
    CString GetTweenText() const;
    CString GetSceneText() const;
    UINT GetFrameArrows() const { return m_scroll.GetArrowState(); }
    BOOL AreSceneControlsShown() const { return m_bSceneControls; }

    // The author moved the frame scroll bar: its position (a key-frame
    // number within the current scene) becomes the current key frame.
    void OnFrameScroll();

private:
    // The narrow button beside Play that opens the play menu: a button face
    // with a small arrow pointing down.
    class CMenuArrowBtn : public CButton
    {
    public:
        void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    };

    CBitmap m_bmpNav; // play, add, delete, duration, scene: 16-pixel cells
    CStatic m_frameLabel, m_elapsedLabel, m_tweenLabel, m_sceneLabel;
    CScrollBar m_scroll;
    CStartScrollBtn m_firstButton;
    CEndScrollBtn m_lastButton;
    CBmpButton m_playButton, m_addButton, m_deleteButton, m_durationButton, m_sceneButton;
    CMenuArrowBtn m_playMenuButton;
    CSpacerBtn* m_pSceneLabelSpacer = nullptr;
    CSpacerBtn* m_pSceneButtonSpacer = nullptr;
    BOOL m_bSceneControls = FALSE;
};

// The caption bar that stands in for the navigation bar: one text.
class CNavBarX : public CTopToolBar
{
    DECLARE_DYNAMIC(CNavBarX)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    void SetFrameText(const CString& text) override;
    // Shows a blank followed by the text.
    void SetLabel(const CString& text) { SetFrameText(text); }
    CString GetLabel() const;

private:
    CStatic m_label;
};

// The pages bar: one tab per page (scene).
class CPagesBar : public CTopToolBar
{
    DECLARE_DYNAMIC(CPagesBar)
public:
    CPagesBar();
    int CreateBar(CMainFrame* pMainFrame) override;
    // The author chose the tab nTab: the first page (scene) of that name
    // becomes current; nothing when no page has the name.
    virtual void OnTabSelected(CTabCtrl* pTabs, int nTab);
    void AppendTab(const CString& text);
    void RecalcTabs();
    int GetTabCount() const { return m_tabs.GetItemCount(); }
    CString GetTabText(int nIndex) const { return m_tabs.GetItemText(nIndex); }
    CTabCtrl& GetTabCtrl() { return m_tabs; }

private:
    void OnTabSelChange();

    CBitmap m_bmpNav;
    CTabCtrl m_tabs;
    CBmpButton m_playButton, m_addButton, m_deleteButton;
};

// The main tool bars: the file, view, undo and zoom buttons, the zoom box
// and the name of the user interface.
class CListsBarBase : public CZoomBar
{
    DECLARE_DYNAMIC(CListsBarBase)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    void FillZoomCombo() override;
    void ShowSkillLevel(int nSkillLevel) override;
    CString GetInterfaceText() const;

protected:
    CStaticImageButton m_interfaceLabel;
};

class CListsBarA : public CListsBarBase
{
    DECLARE_DYNAMIC(CListsBarA)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    // The command list the bar takes: 0 jQuery Mobile, 1 normal, 2 wide.
    static int ChooseList(int nSkillLevel, int nScreenWidth, BOOL bLargeIconToolbar);
    static std::vector<UINT> CommandList(int nList);
};

// The lists bar of the wizard interface: the wizard chooser, the step
// strip and the interface name.
class CListsBarW : public CTopToolBar
{
    DECLARE_DYNAMIC(CListsBarW)
public:
    CListsBarW();
    int CreateBar(CMainFrame* pMainFrame) override;
    void ShowSkillLevel(int nSkillLevel) override;
    CString GetInterfaceText() const;
    // The wizard chooser: "Select a wizard..." and the wizards that can run,
    // the first selected; an entry's index is its wizard's kind.
    void FillWizardCombo();
    CComboBox& GetWizardCombo() { return m_wizards; }
    // Shows the wizard step (0 none, 1 setup, 2 create, 3 export): the
    // strip's cell of that step.
    void SetWizardStep(int nStep);
    // The cell the step strip shows, -1 when its picture is missing.
    int GetStepCell() const { return m_stepLabel.GetImageCell(); }

private:
    // The author picked a wizard: the main window learns the index and runs it.
    void OnWizardSelChange();
    // A press on the step strip: its zone's step command goes to the main window.
    void OnStepStripPress();

    CComboBox m_wizards;
    CBitmap m_bmpSteps; // four 249 x 25 cells: no step, setup, create, export
    CStaticImageButton m_stepLabel;
    CStaticImageButton m_interfaceLabel;
};

// What the movie-clip and button bars share: the label naming the symbol
// edited (each bar says how its title reads) and the way back, which names
// the parent it leads to.
template <class Base>
class CSymbolEditingBar : public Base
{
public:
    void SetEditedSymbolName(const CString& name) override
    {
        m_strName = name;
        CTopToolBar::SetLabelText(m_nameLabel, GetTitleText());
    }
    void SetParentName(const CString& name) override
    {
        m_strParent = name;
        CZoomBar::ShowReturnTarget(m_returnButton, name);
    }
    const CString& GetEditedSymbolName() const { return m_strName; }
    const CString& GetParentName() const { return m_strParent; }
    virtual CString GetTitleText() const = 0;
    CDibTextBtn& GetReturnButton() { return m_returnButton; }

protected:
    CStatic m_nameLabel;
    CDibTextBtn m_returnButton;
    CString m_strName, m_strParent;
};

// The movie-clip bar: the clip being edited and the way back.
class CSpriteBar : public CSymbolEditingBar<CListsBarBase>
{
    DECLARE_DYNAMIC(CSpriteBar)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    CString GetTitleText() const override;
};

// The button bar: the button being edited, the way back and its states.
class CSymbolBar : public CSymbolEditingBar<CZoomBar>
{
    DECLARE_DYNAMIC(CSymbolBar)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    CString GetTitleText() const override;
    // Shows the state button of the command pressed and the others released.
    void PressState(UINT nStateCommand);
    CDibTextBtn& GetStateButton(int nIndex) { return m_stateButtons[nIndex]; }

private:
    CDibTextBtn m_stateButtons[3]; // Up, Over, Down
};

// The bones bar: the shape whose bones are edited and the two steps.
class CBonesBar : public CZoomBar
{
    DECLARE_DYNAMIC(CBonesBar)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    void SetParentName(const CString& name) override;
    virtual void SetShapeName(const CString& name);
    const CString& GetShapeName() const { return m_strName; }
    CString GetTitleText() const;
    // Shows the step button of the command pressed and the other released.
    void PressStep(UINT nStepCommand);
    CDibTextBtn& GetReturnButton() { return m_returnButton; }

private:
    CStatic m_nameLabel;
    CDibTextBtn m_returnButton;
    CTextBtn m_drawButton, m_orientButton;
    CString m_strName;
};

// The bar of a movie playing on the canvas or stepped through.
class CSingleStepBar : public CTopToolBar
{
    DECLARE_DYNAMIC(CSingleStepBar)
public:
    int CreateBar(CMainFrame* pMainFrame) override;
    void SetFrameText(const CString& text) override;
    void SetTweenText(const CString& text);
    CString GetFrameLabelText() const;
    CString GetTweenLabelText() const;
    // The progress bar's range (no repaint).
    void SetProgressRange(int nMin, int nMax);
    // The progress bar's position; answers the previous one (-1 without
    // a window).
    int SetProgress(int nPos);
    int GetProgressPos() const { return m_progress.GetPos(); }
    void HideStepButtons();
    void ShowStepButtons();

private:
    CStatic m_frameLabel, m_tweenLabel;
    CProgressCtrlEx m_progress;
};
