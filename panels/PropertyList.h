// CPropertyList: the two-column grid of one properties-panel page. It
// paints its rows itself (label left of a movable divider, value right),
// scrolls by whole rows and owns one editor of each kind, created once and
// moved to the current row: a drop-down for a choice row, a line editor for
// a number or text row, a "..." button for every other editable row.
//
// Finishing an edit hands the value to the row, which applies itself by
// posting its command; before that the list records the row (m_nLastRowID,
// m_nLastRowIndex) and, for a typed value, the committed text (m_LastText),
// which the main window's handler reads back through the panel.
//
// A typed value applies once: the text of the line editor, and a choice
// typed into the closed drop-down (each key there moves its choice), wait
// for Enter or for the row to be left; Escape drops them. A choice picked
// in the opened drop-down's list applies at once.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

#include <memory>
#include <vector>

class CPropertiesDlg;
class CPropertyItem;
class CScrollBar;
struct MSG;

class CPropertyList : public CWnd
{
    DECLARE_DYNAMIC(CPropertyList)
public:
    static constexpr int kRowHeight = 19;
    static constexpr UINT kListId = 1218, kChoiceId = 1627, kEditId = 1720, kEllipsisId = 502;

    CPropertyList();
    ~CPropertyList() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID = kListId);
    void SetPropertiesDlg(CPropertiesDlg* pDlg) { m_pPropertiesDlg = pDlg; }
    CPropertiesDlg* GetPropertiesDlg() const { return m_pPropertiesDlg; }

    // Rows: the list owns them.
    void AddPropertyItem(CPropertyItem* pItem);
    CPropertyItem* FindPropertyItem(int nID) const;
    int GetPropertyCount() const { return static_cast<int>(m_Items.size()); }
    CPropertyItem* GetPropertyItem(int nIndex) const;

    // Makes the row current and opens its editor (as a click on it does).
    void SelectPropertyItem(int nIndex);
    int GetCurRow() const { return m_nCurRow; }
    // Hides every editor; a typed text or choice is dropped.
    void HideInPlaceEditors();
    // Hides the drop-down and commits a typed text or choice to its row.
    void CloseInPlaceEditors();
    // Commits the editor's text to its row: FALSE when the row refused it
    // (the editor stays open with the text).
    BOOL CommitPendingText();

    // The first row shown.
    int GetTopIndex() const { return m_nTopIndex; }
    void SetTopIndex(int nIndex);
    void RestoreTopIndex() { SetTopIndex(m_nTopIndex); }
    int GetVisibleRowCount() const;

    // The drop-down's choice (the combo box reports a change).
    void OnChoiceSelected();
    // The "..." button.
    void OnEllipsisClicked();
    // Keys aimed at the list or its editors: the arrows move the current
    // row, Enter commits and Escape drops a typed text. TRUE when taken.
    BOOL HandleKey(const MSG& msg);

    // The editors (tests and the panel read them).
    CComboBox* GetChoiceEditor() { return m_ChoiceEditor.GetSafeHwnd() ? &m_ChoiceEditor : nullptr; }
    CEdit* GetTextEditor() { return m_TextEditor.GetSafeHwnd() ? &m_TextEditor : nullptr; }
    CButton* GetEllipsisButton() { return m_EllipsisButton.GetSafeHwnd() ? &m_EllipsisButton : nullptr; }
    BOOL IsTextPending() const { return m_bTextPending; }
    // A choice typed into the drop-down waits for Enter or the row's end.
    BOOL IsChoicePending() const { return m_nChoiceRow >= 0; }
    // The text of the open line editor, or empty.
    CString GetEditText() const;

    // The record of the last edited row.
    int m_nLastRowID = 0;
    int m_nLastRowIndex = -1;
    CString m_LastText;
    // The divider between labels and values, in client pixels; 0 until the
    // first paint places it: half the panel's width, or further right so
    // that every label is shown whole.
    int m_nDividerX = 0;

protected:
    LRESULT OnPaintMessage(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    LRESULT OnVScroll(WPARAM, LPARAM);
    LRESULT OnChoiceKeyTaken(WPARAM, LPARAM);

private:
    void PlaceDivider();
    // The width of the widest label's text.
    int WidestLabel() const;
    CRect GetRowRect(int nIndex) const;
    int RowFromPoint(CPoint point) const;
    void OpenEditorForCurrentRow();
    // Records the row as the last edited one and applies it.
    void ApplyRow(int nIndex);
    // Applies (bApply) or drops a choice typed into the drop-down.
    void EndPendingChoice(BOOL bApply);
    void UpdateScrollBar();
    void ShowDescription(const CPropertyItem* pItem);
    int ClientWidthForRows() const;

    CPropertiesDlg* m_pPropertiesDlg = nullptr; // not owned
    std::vector<std::unique_ptr<CPropertyItem>> m_Items;
    std::unique_ptr<CScrollBar> m_pScrollBar;
    CComboBox m_ChoiceEditor;
    CEdit m_TextEditor;
    CButton m_EllipsisButton;
    CFont m_HeadingFont;
    int m_nCurRow = -1;
    int m_nTopIndex = 0;
    int m_nEditRow = -1;          // the row the line editor edits
    BOOL m_bTextPending = FALSE;
    BOOL m_bDraggingDivider = FALSE;
    BOOL m_bFillingChoices = FALSE;
    BOOL m_bKeyInChoice = FALSE;  // a key is down in the drop-down: its choices are typed
    int m_nChoiceRow = -1;        // the row of a typed choice not applied yet
    int m_nChoiceBefore = -1;     // that row's choice before the typing
};
