// The frame events dialog "Frame Actions and Sound" and its actions page.
//
// CFrameEvents holds a sheet (CFrameEventsSheet) in its placeholder with
// two pages, "Actions" and "Sound" (CFrameSoundPage, the key frame's sound
// panel). The "Actions" page (CFrameActionsPage) lists the actions of the
// current key frame in order, one line per action (its description), and
// lets the author add an action of a kind offered at the current skill
// level, edit, delete and reorder them. Every change goes into the key
// frame at once; closing the dialog undoes nothing. The opener reads
// m_bChanged afterwards: set when either page changed anything, whether the
// dialog was closed with its close box or with Escape.
//
// The page keeps no copy of the actions: entry i of its list is action i
// of the key frame.
#pragma once

#include "actions/dialogs/ActionListButtons.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "platform/Gdi.h"
#include "platform/PropertySheet.h"

class CAction;
class CKeyFrame;
class CMainFrame;
class CMenu;

class CFrameActionsPage : public CPropertyPage, public QxListButtonIds
{
    DECLARE_DYNAMIC(CFrameActionsPage)
public:
    static constexpr UINT IDD = 4394;
    static constexpr UINT kHelpId = 6133;
    // The add menus: the two HTML5 levels, the advanced levels with an
    // ActionScript 3 movie, the advanced levels otherwise, the other levels.
    static constexpr UINT kMenuHtml5 = 4782, kMenuAS3 = 4732, kMenuAdvanced = 351, kMenuBasic = 724;
    // The add menus' commands.
    static constexpr UINT kAddStopMovie = 32955, kAddPlayMovie = 32956, kAddStopSounds = 32958,
                          kAddGetURL = 32962, kAddGoToFrame = 32972, kAddLoadMovie = 32957,
                          kAddUnloadMovie = 32959, kAddFSCommand = 32992, kAddJavascript = 561,
                          kAddHtml5Javascript = 33302, kAddScript = 587, kAddSetDynamicText = 33064,
                          kAddLoadDynamicText = 33068;

    CFrameActionsPage();

    CMainFrame* m_pMainFrame = nullptr; // not owned; set before the page is made
    int m_nSel = -1;                    // the selected action, -1 for none
    int m_bChanged = 0;

    // The add menu of the current skill level and movie.
    UINT GetAddMenuId() const;
    // Adds a new action (owned by the page until it is in the key frame):
    // its editor runs first; a cancelled editor deletes it.
    void AddAction(CAction* pAction);

    BOOL OnInitDialog() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    void OnKickIdle() override { UpdateControls(); }

protected:
    void BuildControls() override;

private:
    CKeyFrame* GetKeyFrame() const;
    CListBox* GetList() const;
    void FillList();
    void SelectCurrent();
    void UpdateControls();
    // The document modified, the page changed, and (bTimeline) the
    // timeline window refreshed.
    void MarkChanged(BOOL bTimeline);
    void ClampSelection();

    void OnAdd();
    void OnEdit();
    void OnDoubleClick();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnSelChange();
    void OnHelp();
    void OnUpdateTextFieldEntry(CCmdUI* pCmdUI);
    void OnUpdateLoadDynamicText(CCmdUI* pCmdUI);
    void OnAddLoadDynamicText();

    CFont m_ListFont;
    BOOL m_bFilling = FALSE;
};

class CFrameEventsSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CFrameEventsSheet)
public:
    CFrameEventsSheet();

    CFrameActionsPage m_ActionsPage;
    CFrameSoundPage m_SoundPage;
};

class CFrameEvents : public CDialog
{
    DECLARE_DYNAMIC(CFrameEvents)
public:
    static constexpr UINT IDD = 4393;
    static constexpr UINT IDC_PLACEHOLDER = 1079;

    explicit CFrameEvents(CWnd* pParent = nullptr);

    CFrameEventsSheet m_Sheet;
    int m_bChanged = 0;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnDestroy() override;
};
