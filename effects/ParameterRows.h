// The row of a typed parameter in a parameter list.
//
// A row (CParameterRow) is made from its parameter (QxCreateParameterRow)
// with a copy of its value; the author's edits change the row, never the
// parameter. Applying a row posts its kind's command to the owner window,
// whose handler reads the row and writes the value into the parameter:
//
//     array 756, colour and hex colour 758, font 759, number 760, text 761,
//     boolean 764 ("true") or 765 ("false"), choice 829, integer 836,
//     gradient 997, project file 1007; a spread row's button posts 999.
//
// The row id tells the kind's row: 44 array, 45 boolean, 142 boolean
// written as 1 or 0, 46 colour, 47 font, 48 the number kinds, 49 the text
// kinds, 69 choice, 89 gradient, 90 project file.
#pragma once

#include "platform/String.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CDC;
class CParameter;
class CWnd;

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
    std::vector<int> m_ChoiceValues;
    int m_nChoice = -1;        // choice rows: -1 none
    BOOL m_bValueShown = TRUE;
    BOOL m_bReadOnly = FALSE;
    // Spread rows: the parameter's signed flag and a copy of its curve text.
    BOOL m_bSpread = FALSE;
    int m_bSigned = 0;
    CString m_Spread;

    // The value as the list shows it: a choice row's choice text (the first
    // choice for an index past the last one, empty for none).
    CString GetValueText() const;
    // A choice row's index, an integer row's leading integer, -1 otherwise.
    int GetInt() const;
    // The value as a boolean row reports it ("true"/"false", "1"/"0"), a
    // choice row's index in decimal, the value text otherwise.
    CString GetValueString() const;
    // The value of the selected choice; FALSE when there is none.
    BOOL GetChoiceValue(int& value) const;
    BOOL IsSpread() const { return m_bSpread; }
    BOOL IsSigned() const { return m_bSigned != 0; }
    // Checks and corrects a typed value (numbers against their bounds, hex
    // colours against their form) with the kind's message; FALSE when the
    // value was replaced.
    BOOL Validate();
    // The command applying posts now, 0 for none.
    UINT GetApplyCommand() const;
    void Apply() const;
    // The spread button: posts 999.
    void OnSpreadButton() const;
    // A copy of the row's parameter; the caller owns it.
    CParameter* CloneObject() const;
    // Paints the value cell.
    void PaintValue(CDC* pDC, const CRect& rect) const;
    // A spread row's summary: "100% all frames" or "varies by frame".
    CString GetSpreadSummary() const;
    void PaintSpread(CDC* pDC, const CRect& rect) const;
};

// The red, green and blue a hex colour text names ("#RGB" or "#RRGGBB");
// FALSE for any other text.
BOOL QxParseHexColor(const CString& text, int& red, int& green, int& blue);

// The row of the parameter's kind; a number kind first brings its value
// into its range (the parameter itself changes). Null for a kind without
// a row.
std::unique_ptr<CParameterRow> QxCreateParameterRow(CParameter* pParameter, CWnd* pOwner);
