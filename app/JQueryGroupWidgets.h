// "Content": the members of one jQuery Mobile widget group (toolbar,
// navbar, control group, list view) in the key frame that was current when
// it opened, in the order the page writes them. The author adds members of
// the kinds the group takes (the add menu), edits a member's properties in
// its own floating properties dialog beside this one, deletes members and
// moves them up and down. Every change is made on the group at once; there
// is no OK or Cancel step (Enter and Escape close the window).
//
// A toolbar takes buttons, texts and one navbar; a navbar and a list view
// take buttons; a control group takes buttons, check boxes, radio buttons,
// texts and text inputs. A second navbar in a toolbar is refused with
// "Toolbar already has a Navbar".
//
// The member's properties dialog posts the commands of its rows here: a
// widget parameter (m_sJQueryParamName, m_nJQueryParamValue, 6219), the
// text (6220), the button's events (6221), the content of a member group
// (6225, a second Content dialog, modal), and its close (499).
#pragma once

#include "panels/JQueryWidgetPropertiesDlg.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CJQueryShapeGroup;
class CKeyFrame;
class CMainFrame;
class CPropertiesDlg;
class CSelectionSummary;
class ShapeByFrame;

class CJQueryGroupWidgets : public CDialog, public CJQueryParameterReceiver
{
public:
    static constexpr UINT IDD = 4841;
    static constexpr UINT IDC_MEMBERS = 1235, IDC_DELETE = 1236, IDC_ADD = 1237, IDC_UP = 1238, IDC_DOWN = 1239,
                          IDC_EDIT = 1240, IDC_HELP = 1674;
    // The member commands of the property dialog's rows.
    static constexpr UINT ID_PARAMETER = 6219, ID_EDIT_TEXT = 6220, ID_BUTTON_EVENTS = 6221, ID_CONTENT = 6225,
                          ID_CLOSE_MEMBER = 499;
    // The entries of the add menu.
    static constexpr UINT ID_ADD_TEXT = 6224, ID_ADD_BUTTON = 33311, ID_ADD_CHECKBOX = 33323,
                          ID_ADD_RADIOBOX = 33324, ID_ADD_TEXTINPUT = 33322, ID_ADD_NAVBAR = 33328;

    // pGroup is a state of the key frame current now; not owned.
    CJQueryGroupWidgets(CJQueryShapeGroup* pGroup, CMainFrame* pMainFrame, CWnd* pParent = nullptr);
    ~CJQueryGroupWidgets() override;

    // Written by a property row of the member dialog before it sends 6219.
    int m_nJQueryParamValue = 0;
    CString m_sJQueryParamName;
    void TakeJQueryParameter(const CString& name, int nValue) override;

    int GetSelection() const { return m_nSel; }
    // Whether the dialog changed the group (a member added, edited,
    // deleted or moved).
    BOOL HasChanged() const { return m_bChanged; }
    // The member whose properties dialog opened last, and that dialog
    // (null when none is open).
    ShapeByFrame* GetEditedMember() const { return m_pEditedMember; }
    CPropertiesDlg* GetMemberDialog() const { return m_pMemberDlg; }
    // The title bar the member dialog collapses into: created hidden with
    // it, gone with it.
    CWnd* GetMemberTitle() const { return m_pMemberTitle; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

private:
    BOOL IsBlocked() const { return m_bButtonEvents || m_bTextEdit; }
    int MemberCount() const;
    ShapeByFrame* Member(int index) const;
    // The selection clamped to the last member; FALSE when there is none.
    BOOL ClampSelection();
    void FillMemberList();
    void ShowSelection();
    void UpdateButtons();
    void MarkModified();
    BOOL m_bChanged = FALSE;

    void OnAdd();
    void AddKind(UINT nCommand);
    void AddNewMember(ShapeByFrame* pMember);
    void OnEdit();
    void OnDblClk();
    void OnDelete();
    void Move(int delta);
    void OnSelChange();
    void OnHelp();

    // The member's values as the properties panel gathers them for a
    // selection of that member alone.
    void GatherMemberValues(CSelectionSummary& summary, BOOL bSelect);
    void EditMember(ShapeByFrame* pMember);
    // Creates and shows the member dialog for the summary; none for a
    // member of no widget kind.
    void OpenMemberDialog(const CSelectionSummary& summary);
    void CloseMemberProperties();
    void CloseMemberTitle();
    void RefreshMemberProperties();
    void OnParameter();
    void OnEditText();
    void OnButtonEvents();
    void OnMemberContent();

    int m_bButtonEvents = 0;   // the events dialog of a member button is open
    int m_bTextEdit = 0;       // a member's text is being edited
    CMainFrame* m_pMainFrame;  // not owned
    CJQueryShapeGroup* m_pGroup;   // not owned
    CKeyFrame* m_pKeyFrame = nullptr;   // the group's key frame; not owned
    ShapeByFrame* m_pEditedMember = nullptr;
    CFont m_ListFont;
    int m_bMemberDlgOpen = 0;
    int m_nSel = -1;
    CPropertiesDlg* m_pMemberDlg = nullptr;   // deletes itself when destroyed
    CWnd* m_pMemberTitle = nullptr;           // deletes itself when destroyed
};
