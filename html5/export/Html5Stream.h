// The text an HTML5 writer produces: a page, its separate script file or its
// style file. Writers append piece by piece; every generated statement or
// element line ends with CR LF, as the written file keeps it. Texts copied
// into the output are written whole, however long.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CHtml5Stream
{
public:
    void Write(const CString& text) { m_text += text; }
    void Write(const char* text) { m_text += text; }
    // The text, then a line end.
    void WriteLine(const CString& text);
    void WriteLine(const char* text = "");
    // An integer as "%d".
    void WriteInt(int value);
    // A value written straight: six significant digits, no trailing zeros.
    void WriteNumber(double value);

    const CString& GetText() const { return m_text; }
    BOOL IsEmpty() const { return m_text.IsEmpty(); }
    void Clear() { m_text.Empty(); }

    // Writes the text to the file as it stands (creating or truncating it).
    // 0 when the file cannot be written; the caller reports it.
    BOOL SaveAs(const CString& path) const;

private:
    CString m_text;
};

// The number of a value written straight to the stream ("%g": six
// significant digits, no trailing zeros).
CString QxHtml5Number(double value);
