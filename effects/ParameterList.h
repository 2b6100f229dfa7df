// The rows of typed parameters and the list that shows them.
//
// A row (CParameterRow) is made from its parameter (QxCreateParameterRow)
// with a copy of its value; the author's edits change the row, never the
// parameter. Applying a row posts its kind's command to the owner window,
// whose handler reads the row last edited (CParameterList::GetLastRow, and
// the text last typed) and writes the value into the parameter:
//
//     array 756, colour 758, font 759, number 760, text 761,
//     boolean 764 ("true") or 765 ("false"), choice 829, integer 836.
//
// The list paints one line per row: the name, and right of the divider the
// value (a colour row as its colour). Selecting a row opens its
// editor: a line editor for the typed kinds, a drop-down for the boolean
// and choice kinds, a "..." button for the colour and font kinds. The
// editors are children of the list's dialog, which passes their
// notifications on (OnChoiceSelected, OnEllipsis). EndEditing commits a
// typed text: the row checks it (numbers against their bounds, hex colours
// against their form) and applies.
#pragma once

#include "effects/BaseParameterList.h"
#include "platform/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class CParameter;

enum class QxParmEditor
{
    Line,   // an in-place line editor
    Choice, // a drop-down of the row's choices
    Button, // a "..." button that posts the row's command
};

class CParameterRow
{
public:
    CParameterRow(CWnd* pOwner, CParameter* pParameter, int nRowId, QxParmEditor editor, UINT nCommand);

    CWnd* m_pOwner;            // receives the row's commands; not owned
    CParameter* m_pParameter;  // not owned
    int m_nRowId;
    QxParmEditor m_editor;
    UINT m_nCommand;           // the boolean rows: the command of "true"
    CString m_Label;
    CString m_Value;           // line and button rows
    CString m_Help;
    std::vector<CString> m_Choices;
    int m_nChoice = -1;        // choice rows
    BOOL m_bValueShown = TRUE;

    // The value as the list shows it.
    CString GetValueText() const;
    // Checks and corrects a typed value (numbers against their bounds, hex
    // colours against their form) with the kind's message; FALSE when the
    // value was replaced.
    BOOL Validate();
    // The command applying posts now, 0 for none.
    UINT GetApplyCommand() const;
    void Apply() const;
};

// The row of the parameter's kind; a number kind first brings its value
// into its range (the parameter itself changes). Null for a kind without
// a row.
std::unique_ptr<CParameterRow> QxCreateParameterRow(CParameter* pParameter, CWnd* pOwner);

class CParameterList : public CBaseParameterList
{
    DECLARE_DYNAMIC(CParameterList)
public:
    static constexpr UINT kEditId = 1720, kChoiceId = 1627, kEllipsisId = 502;

    CParameterList();
    ~CParameterList() override;

    // Makes the list's editors in pDialog (the list's parent); call once
    // the list's window exists. onSelect hears the selected row.
    void Attach(CWnd* pDialog, std::function<void(CParameterRow*)> onSelect);

    void AddRow(std::unique_ptr<CParameterRow> pRow);
    void DeleteAllRows();
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    CParameterRow* GetRow(int nIndex) const;
    // The row the author selected (the list's selection), or -1.
    int GetCurRow() const;
    void SelectRow(int nIndex);
    // The selection changed: the selected row's editor opens.
    void OnSelectionChanged();

    // Commits a typed text to its row, which applies; closes the editors.
    void EndEditing();
    // Opens the selected row's editor again when none is open.
    void ReopenEditor();
    void OnChoiceSelected();
    void OnEllipsis();
    // The row last edited, or null; the text last typed.
    CParameterRow* GetLastRow() const;
    const CString& GetLastText() const { return m_LastText; }
    // Shows a row's value again after its parameter changed.
    void RefreshRow(CParameterRow* pRow);

    // Painting: one row of the label and the value.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Where the value column starts in a list of the width.
    static int ValueColumnX(int nListWidth) { return (nListWidth - 102) / 2 + 8; }

    CEdit* GetEditor() { return &m_Edit; }
    CComboBox* GetChoiceEditor() { return &m_Choice; }
    CButton* GetEllipsisButton() { return &m_Ellipsis; }
    int GetEditRow() const { return m_nEditRow; }

private:
    void OpenEditor(int nIndex);
    void HideEditors();
    CRect ValueRect(int nIndex) const;
    int FindRow(const CParameterRow* pRow) const;

    std::vector<std::unique_ptr<CParameterRow>> m_Rows;
    std::function<void(CParameterRow*)> m_onSelect;
    CWnd* m_pDialog = nullptr;
    CEdit m_Edit;
    CComboBox m_Choice;
    CButton m_Ellipsis;
    int m_nEditRow = -1;
    int m_nLastRow = -1;
    std::vector<int> m_RowTops;   // each row's top as last painted, -1 unknown
    CString m_LastText;
    BOOL m_bFilling = FALSE;
};
