// Numbers and colours in text: validation of number input, parsing,
// short formatting, and HTML colour strings.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

// Whether the text is acceptable input for a real number: digits with at
// most one decimal separator (the point, or the user locale's separator) and
// an optional leading sign. An empty text (or one of blanks only) is valid.
BOOL IsValidFloatString(const CString& text);
// Whether the text is acceptable input for an integer: digits with an
// optional leading sign. An empty text (or one of blanks only) is valid.
BOOL IsValidIntegerString(const CString& text);

// Reads a real number with the point as decimal separator. When the text
// holds no point but a comma, its last comma is first replaced by a point in
// the caller's string.
float ParseFloat(CString& text);
// Reads a real number; a magnitude below 0.0001 gives 0.
float ParseFloatSnapZero(LPCTSTR text);

// v + 0.5 truncated toward zero: the pixel a coordinate falls on.
inline int QxSnap(double v)
{
    return static_cast<int>(v + 0.5);
}

// The integer in decimal ("%d").
void IntToCString(int value, CString& out);
CString IntToString(int value);
// The value with two decimals (one when mode is 1), without trailing zeros,
// a trailing point or leading blanks: 2.5 gives "2.5", 100 gives "100".
CString FormatFloat2(float value);
CString FormatFloat(float value, int mode);

// Whether the text is "#" followed by exactly three or six hexadecimal digits.
BOOL IsHtmlColorString(const CString& text);
// Six lower-case hexadecimal digits: red, green, blue.
void ColorToHexString(COLORREF color, CString& out);
