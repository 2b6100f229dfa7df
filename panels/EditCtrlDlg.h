// CEditCtrlDlg: the in-place text editor of the property and parameter
// lists: a tiny bordered child window (template 4439, 51 x 12 units) with an
// edit box (1648), an OK button (1720, tip "OK") and a cancel-change button
// (1726, tip "Cancel change"), both showing small pictures. OK asks the
// owning list to end the edit (which applies the value and hides the
// pop-up); cancel change clears the list's edit-pending flag, puts back the
// text the box had before the last SetText and asks the list to hide the
// pop-up. Enter in the box presses a hidden default button that does
// nothing. The editor stretches its box and moves its buttons with its size.
#pragma once

#include "common/PictureFaceButton.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CBasePropertyList;

class CEditCtrlDlg : public CDialog
{
    DECLARE_DYNAMIC(CEditCtrlDlg)
public:
    static constexpr UINT IDD = 4439;
    static constexpr UINT IDC_CANCEL_CHANGE = 1726, IDC_OK = 1720, IDC_EDIT = 1648, IDC_HIDDEN_DEFAULT = 1182;
    static constexpr UINT IDB_OK = 4548, IDB_CANCEL_CHANGE = 4549;

    explicit CEditCtrlDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    // The previous text becomes the current one; the box shows the string.
    void SetText(LPCTSTR lpszText);
    // The box's text, which also becomes the current text.
    void GetText(CString& text);
    void SetPropertyList(CBasePropertyList* pList) { m_pList = pList; }
    CBasePropertyList* GetPropertyList() const { return m_pList; }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The pop-up is ended only by its owner.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnOkButton();
    void OnCancelChange();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);

    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    CString m_strPrevious;
    CBasePropertyList* m_pList = nullptr; // not owned
    CPictureFaceButton m_CancelButton;
    CPictureFaceButton m_OkButton;
    CEdit m_Edit;
    CString m_strText;
    CBitmap m_OkBitmap;
    CBitmap m_CancelBitmap;
};
