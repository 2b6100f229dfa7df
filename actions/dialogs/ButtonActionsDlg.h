// The editor of a button's action list, in two forms that share one design:
// the modal dialog "Button Actions" (CBtnActionsDlg) and the page "Actions"
// (CButtonActionsPage) of the button events dialogs. Both list the button's
// actions by their descriptions, make new actions from the Add popup (whose
// entries depend on the skill level and on the movie's ActionScript
// version), open an action's edit dialog, delete actions and move them up
// and down. Every change is made on the button at once: there is no OK or
// Cancel step.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/PropertySheet.h"

class CAction;
class CMainFrame;
class CMenu;
class CShapeParent;
class CZivDoc;

// The shared body of both forms, over the dialog base (CDialog or
// CPropertyPage).
template <class TBase>
class CButtonActionsEditor : public TBase
{
public:
    static constexpr UINT IDC_LIST = 1235, IDC_ADD = 1237, IDC_EDIT = 1240, IDC_DELETE = 1236, IDC_UP = 1238,
                          IDC_DOWN = 1239, IDC_HELP = 1674;

    CShapeParent* m_pButton = nullptr;  // not owned
    CMainFrame* m_pMainFrame = nullptr; // not owned
    int m_nSel = -1;                    // the selected action; -1: none
    CListBox* m_pActionList = nullptr;
    CFont m_ListFont;
    CButton m_btnAdd, m_btnEdit, m_btnDelete, m_btnUp, m_btnDown, m_btnHelp;

    // Empties the list and lists the button's actions by their descriptions
    // (an action that has no description yet by its kind's name); then the
    // buttons' enabled states.
    void FillActionList();
    // Runs a new action's edit dialog and, unless it was cancelled, appends
    // it to the button and selects it; the action is deleted otherwise.
    void AddNewAction(CAction* pAction);
    void UpdateButtons();

protected:
    template <class... Args>
    explicit CButtonActionsEditor(Args&&... args);
    ~CButtonActionsEditor() override;

    // The controls of the form's template: its caption and size, the list's
    // rectangle and the x of the first and of the help button.
    void BuildEditor(LPCTSTR lpszCaption, int cx, int cy, DWORD dwStyle, const CRect& rcList, int xFirst, int xHelp);
    void InitEditor();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Every entry is enabled but those that need a text field.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

    // What a change means to the form: the dialog refreshes the timeline,
    // the page notes that it changed. bMove: the order changed.
    virtual void AfterChange(BOOL bMove) = 0;
    // The page may refuse an action (the one-action rule of jQuery Mobile).
    virtual BOOL RefusesNewAction() { return FALSE; }

    CZivDoc* GetDoc() const;
    static CString DescriptionOf(const CAction* pAction);

private:
    void OnAddAction();
    void OnEditAction();
    void OnDeleteAction();
    void OnMoveActionUp();
    void OnMoveActionDown();
    void OnDblClkActionList();
    void OnSelChangeActionList();
    void OnHelp();
    void OnOther();
    // The list again, line m_nSel selected, the document modified.
    void Refill(BOOL bMove);
    int ActionCount() const;
    BOOL HasTextField() const;
    void ShowAddMenu();
};

class CBtnActionsDlg : public CButtonActionsEditor<CDialog>
{
public:
    static constexpr UINT IDD = 313;
    CBtnActionsDlg(CShapeParent* pButton, CMainFrame* pMainFrame, CWnd* pParentWnd = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void AfterChange(BOOL bMove) override;
};

class CButtonActionsPage : public CButtonActionsEditor<CPropertyPage>
{
public:
    static constexpr UINT IDD = 4424;
    CButtonActionsPage();

    void SetChanged() { m_bChanged = 1; }
    int m_bChanged = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void AfterChange(BOOL bMove) override;
    BOOL RefusesNewAction() override;
};
