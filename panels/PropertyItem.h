// CPropertyItem: one row of a properties-panel page. A label on the left, a
// value on the right, a one-line description for the panel's help box and
// the row id by which the dialog that built the row finds it again.
//
// A row never changes the document. Applying it posts the command id of the
// matching menu entry (WM_COMMAND, lParam 0) to the main window (or to the
// window its dialog posts to, CPropertiesDlg::SetCommandTarget), whose
// handler reads what it needs (a typed number from the list's record of the
// last edited row) and changes the selection; the menus and the panel
// share one set of handlers.
//
// What a row is, by id, is one table (QxFindRowDef): its kind, label,
// description, the command it posts (for a choice row the command of each
// choice, the trailing blank posting nothing), and the bounds of a number
// row. A few rows are worded differently in some dialogs; the dialog gives
// the other label or description when it builds the row.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CDC;
class CWnd;
struct RECT;

enum class QxPropertyRowKind
{
    Heading,    // "Look", "Effects", "Behavior": bold label, no editor
    ReadOnly,   // grey value, no editor
    Choice,     // the drop-down; each choice posts its own command
    Integer,    // the in-place editor, a whole number within bounds
    Numeric,    // the in-place editor, a number within bounds
    Text,       // the in-place editor, any text
    Button,     // the "..." button posts the row's command
    Color,      // a "..." row whose value is a colour code, painted as a swatch
    OneLine,    // a "..." row whose value may hold line breaks
};

struct QxRowDef
{
    int nID;
    QxPropertyRowKind kind;
    const char* pszLabel;
    const char* pszDescription;
    UINT nCommand;                        // non-choice rows; 0 posts nothing
    std::vector<const char*> choices;     // choice rows, without the trailing blank
    std::vector<UINT> choiceCommands;     // the command of each choice
    BOOL bPostsOnlyWhenShown = TRUE;      // FALSE: posts whatever the shown flag
    int nMin = 0, nMax = 1000;            // number rows
    UINT nBlankCommand = 0;               // choice rows: what the trailing blank posts
    // Integer rows whose command reads an empty text as 0: an empty text is
    // applied as it is, and a text that is no whole number is reported and
    // applied as "0" (other integer rows keep the editor open for both).
    BOOL bTextReadsAsZero = FALSE;
};

// The row of an id, or null. A negative id names another form of the row
// of the positive id (the row keeps the positive id); -1000 - n names a
// further form of row n.
const QxRowDef* QxFindRowDef(int nID);
// The id a row of the table's id keeps.
inline int QxRowIdOf(int nDefID)
{
    return nDefID < 0 ? -nDefID % 1000 : nDefID;
}

class CPropertyItem
{
public:
    // A row of the table's id; pszLabel and pszDescription, when given,
    // replace the table's wording.
    CPropertyItem(const QxRowDef& def, BOOL bValueShown, const char* pszLabel = nullptr,
                  const char* pszDescription = nullptr);

    int m_nID;
    QxPropertyRowKind m_kind;
    CString m_Label;
    CString m_Value;
    CString m_Description;
    BOOL m_bValueShown;
    int m_nChoice = -1;     // choice rows: -1 none
    int m_nMin = 0, m_nMax = 1000;

    BOOL IsHeading() const { return m_kind == QxPropertyRowKind::Heading; }
    BOOL IsReadOnly() const { return m_kind == QxPropertyRowKind::ReadOnly; }
    BOOL IsChoice() const { return m_kind == QxPropertyRowKind::Choice; }
    BOOL IsTextEdit() const
    {
        return m_kind == QxPropertyRowKind::Integer || m_kind == QxPropertyRowKind::Numeric || m_kind == QxPropertyRowKind::Text;
    }
    BOOL IsButton() const { return !IsHeading() && !IsReadOnly() && !IsChoice() && !IsTextEdit(); }
    BOOL GetValueShown() const { return m_bValueShown; }
    void SetValueShown(BOOL bShown) { m_bValueShown = bShown; }

    // Choice rows: the choices with the trailing blank.
    int GetChoiceCount() const { return static_cast<int>(m_Choices.size()); }
    CString GetChoiceText(int nIndex) const;
    // An index outside the choices selects the blank (the last) choice.
    void SetChoiceIndex(int nIndex);
    void SetValue(const CString& value) { m_Value = value; }
    // What the value column shows: a choice row's current choice text.
    CString GetValueText() const;

    // The command that applying the row posts now, or 0 for none (a hidden
    // value, the blank choice, a heading or read-only row).
    UINT GetApplyCommand() const;
    // Posts GetApplyCommand to the target, the main window when null.
    void Apply(CWnd* pTarget = nullptr) const;

    // Number rows: checks the typed text in m_Value. An empty text or one
    // that is not a number is refused (message, FALSE; m_Value unchanged);
    // a number beyond a bound is reported and m_Value becomes the bound
    // (message, TRUE: the corrected value applies). Other rows: TRUE.
    BOOL Validate();

    // Paints the value into the value rectangle.
    void DrawValue(CDC* pDC, const RECT& rect) const;

    // Takes another form of the row (the same id and kind): its choices,
    // their commands and its bounds; the choice is chosen again.
    void TakeForm(const QxRowDef& def);

private:
    void FillChoices();
    const QxRowDef* m_pDef;
    std::vector<CString> m_Choices;
};
