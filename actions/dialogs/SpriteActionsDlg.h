// The two dialogs of a movie clip's own lists, opened from the properties
// panel's rows for the one selected clip.
//
// "Movie Clip Actions" (CSpriteActionsDlg) lists the clip's actions, one
// line per action (its description); the only kind offered is the clip
// script. "Movie Clip Parameters" (CSpriteParameters) lists the clip's
// typed parameters as rows whose values are edited in place; the lock
// button keeps names and order as they are while values stay editable.
//
// Both change the clip while they run. The caller of the parameters dialog
// keeps copies of the parameters and puts them back after Cancel; the
// actions dialog keeps every change, however it is closed.
#pragma once

#include "actions/dialogs/ActionListButtons.h"
#include "effects/ParameterList.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CAction;
class CMainFrame;
class CMenu;
class CShapeParent;

class CSpriteActionsDlg : public CDialog, public QxListButtonIds
{
    DECLARE_DYNAMIC(CSpriteActionsDlg)
public:
    static constexpr UINT IDD = 4349;
    static constexpr UINT kAddScript = 587;

    CSpriteActionsDlg(CShapeParent* pSprite, CMainFrame* pMainFrame, CWnd* pParent = nullptr);

    int m_CurAction = -1;
    CShapeParent* m_Sprite;   // not owned
    CMainFrame* m_MainFrame;  // not owned

    BOOL OnInitDialog() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

protected:
    void BuildControls() override;

private:
    CListBox* GetList() const;
    void FillList();
    void SelectCurrent();
    void UpdateControls();
    void MarkModified();
    void OnAdd();
    void OnAddScript();
    void OnEdit();
    void OnDoubleClick();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnSelChange();

    BOOL m_bFilling = FALSE;
};

class CSpriteParameters : public CDialog, public QxListButtonIds
{
    DECLARE_DYNAMIC(CSpriteParameters)
public:
    static constexpr UINT IDD = 4436;
    static constexpr UINT IDC_LIST = 1645, IDC_DESCRIPTION = 1250;
    static constexpr UINT kAddArray = 33175, kAddBoolean = 33171, kAddColor = 33173, kAddNumber = 33170,
                          kAddString = 33172;
    static constexpr UINT kCloseWithOK = 766;

    CSpriteParameters(CShapeParent* pSprite, CMainFrame* pMainFrame);

    CShapeParent* m_Sprite;   // not owned
    CMainFrame* m_MainFrame;  // not owned
    int m_Locked = 0;         // read by the caller after OK
    CParameterList m_List;

    BOOL OnInitDialog() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillList();
    void UpdateControls();
    void MarkModified();
    void ShowDescription(CParameterRow* pRow);
    void AddParameter(class CParameter* pParameter);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnLock();
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    void OnValueText();
    void OnBoolean(BOOL bTrue);
    void OnColor();
    void OnRepaint();
    void OnCloseWithOK();

    CFont m_ListFont;
};
