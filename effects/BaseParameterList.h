// CBaseParameterList: the two-column list in which a dialog shows typed
// parameters as rows (CParameterRow): the name on the left, the value on
// the right of the label column, edited in place.
//
// The list paints one line per row. Selecting a row (a click, the arrow
// keys) commits the text typed into the previous row and opens the
// selected row's editor: a line editor for the typed kinds, a drop-down
// for the boolean and choice kinds, a "..." button for the others. The
// editors are children of the list's dialog, which passes their
// notifications on (OnChoiceSelected, OnEllipsis). EndEditing commits a
// typed text: the row checks it (numbers against their bounds, hex colours
// against their form) and applies, posting its command to the dialog,
// whose handler reads the row last edited (GetLastRow, GetLastText).
// Enter in the line editor commits, Escape puts the row's value back.
//
// The label column's width comes from GetLabelWidth with the list
// window's width at the first paint and stays while the list lives.
#pragma once

#include "effects/ParameterRows.h"
#include "platform/Controls.h"
#include "platform/String.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseParameterList : public CListBox
{
    DECLARE_DYNAMIC(CBaseParameterList)
public:
    static constexpr UINT kEditId = 1720, kChoiceId = 1627, kEllipsisId = 502, kSpreadButtonId = 998;

    CBaseParameterList();
    ~CBaseParameterList() override;

    // Makes the list's editors in pDialog (the list's parent); call once
    // the list's window exists. onSelect hears the selected row.
    void Attach(CWnd* pDialog, std::function<void(CParameterRow*)> onSelect = nullptr);
    // What RequestRebuild calls: the owner's rebuild of the rows.
    void SetRebuild(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }

    // A row became the selected one; the base tells Attach's listener.
    virtual void OnRowSelected(CParameterRow* pRow);
    // The width of the label column for a list width; left as it is.
    virtual void GetLabelWidth(int listWidth, int* pWidth) { (void)listWidth; (void)pWidth; }
    // Asks the owner to rebuild the rows (the lists whose owners do).
    virtual void RequestRebuild() {}

    void AddRow(std::unique_ptr<CParameterRow> pRow);
    void DeleteAllRows();
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    int GetPropertyCount() const { return GetRowCount(); }
    CParameterRow* GetRow(int nIndex) const;
    // The row the author selected (the list's selection), or -1.
    int GetCurRow() const;
    void SelectRow(int nIndex);
    // The selection changed: the selected row's editor opens.
    void OnSelectionChanged();

    // Commits a typed text to its row, which applies; closes the editors.
    void EndEditing();
    // Escape: the open line editor shows the row's value again.
    void CancelEditing();
    // Enter and Escape aimed at the line editor; TRUE when taken.
    BOOL HandleEditorKey(UINT nChar);
    // Opens the selected row's editor again when none is open.
    void ReopenEditor();
    // A choice was made in the drop-down: it applies to the edited row.
    virtual void OnChoiceSelected();
    void OnEllipsis();
    // The spread button of the current row.
    void OnSpreadButton();
    // The row last edited, or null; the text last typed.
    CParameterRow* GetLastRow() const;
    const CString& GetLastText() const { return m_LastText; }
    // Shows a row's value again after its parameter changed.
    void RefreshRow(CParameterRow* pRow);

    // Painting: one row of the label and the value.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // The label column's width (computed at the first paint; 0 before).
    int GetLabelColumn() const { return m_nLabelWidth; }
    // Where a third column starts (the filters' spread column); 0 for none.
    virtual int GetSpreadColumn() const { return 0; }
    virtual BOOL HasSpreadColumn() const { return FALSE; }

    CEdit* GetEditor() { return &m_Edit; }
    CComboBox* GetChoiceEditor() { return &m_Choice; }
    CButton* GetEllipsisButton() { return &m_Ellipsis; }
    CButton* GetSpreadButton() { return &m_SpreadButton; }
    int GetEditRow() const { return m_nEditRow; }

protected:
    // Sets the label width from the list's width when it is still 0.
    void PlaceColumns();
    // The list window's width in pixels.
    int GetListWidth() const;

    std::vector<std::unique_ptr<CParameterRow>> m_Rows;
    std::function<void()> m_rebuild;
    int m_nLabelWidth = 0;

private:
    void OpenEditor(int nIndex);
    void HideEditors();
    CRect ValueRect(int nIndex) const;
    int FindRow(const CParameterRow* pRow) const;

    std::function<void(CParameterRow*)> m_onSelect;
    CWnd* m_pDialog = nullptr;
    CEdit m_Edit;
    CComboBox m_Choice;
    CButton m_Ellipsis;
    CButton m_SpreadButton;
    int m_nEditRow = -1;
    int m_nLastRow = -1;
    // Set while the line editor holds a text not yet committed.
    BOOL m_bTextPending = FALSE;
    std::vector<int> m_RowTops;   // each row's top as last painted, -1 unknown
    CString m_LastText;
    BOOL m_bFilling = FALSE;
};
