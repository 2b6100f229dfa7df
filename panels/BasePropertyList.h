// CBasePropertyList: the owner-drawn list of property rows that the
// properties panel and the parameter lists build on. Its own virtual
// operations have default bodies that the lists override where they need
// them.
#pragma once

#include "platform/Controls.h"

struct MSG;
struct DRAWITEMSTRUCT;

class CBasePropertyList : public CListBox
{
    DECLARE_DYNAMIC(CBasePropertyList)
public:
    CBasePropertyList() = default;
    ~CBasePropertyList() override = default;

    // Whether the list consumed the message: by default it does.
    virtual BOOL TranslateMessageHook(MSG* pMsg) { (void)pMsg; return 1; }
    // The choice row of the id: none by default.
    virtual CObject* GetChoiceValueById(int id) { (void)id; return nullptr; }
    virtual void GetAltRect(CRect& rect) { (void)rect; }
    virtual void DrawRow(DRAWITEMSTRUCT* pDrawItem) { (void)pDrawItem; }
    virtual void SetOwnerDialog(CWnd* pDialog) { (void)pDialog; }

    // The in-place editors call back here (their rows are the lists'): the
    // choice pop-up on a selection change, the text pop-up's OK button (end
    // of the edit) and its cancel button (after it cleared m_bTextPending).
    virtual void OnChoiceSelected() {}
    virtual void CloseInPlaceEditors() {}
    virtual void HideTextEditor() {}
    // Set while the text pop-up edits a row.
    BOOL m_bTextPending = FALSE;
};
