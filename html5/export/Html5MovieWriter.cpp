#include "html5/export/Html5MovieWriter.h"

namespace
{
// Trailing "0"s and then a trailing "." go when the text has a point;
// leading blanks go in any case.
CString TrimNumber(CString text)
{
    if (text.Find('.') >= 0)
    {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    text.TrimLeft(' ');
    return text;
}
}

CString CHtml5MovieWriter::FormatFixed(float value)
{
    CString text;
    text.Format("%#7.2f", value);
    return TrimNumber(text);
}

CString CHtml5MovieWriter::ColorToHexLiteral(COLORREF color)
{
    CString text;
    text.Format("0x%02x%02x%02x", color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
    return text;
}
