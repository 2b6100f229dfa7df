#include "html5/export/Html5Stream.h"

#include "platform/MultiByte.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void CHtml5Stream::WriteLine(const CString& text)
{
    m_text += text;
    m_text += "\r\n";
}

void CHtml5Stream::WriteLine(const char* text)
{
    m_text += text;
    m_text += "\r\n";
}

namespace
{
// The digits of "%g" (six significant digits, no trailing zeros), written
// into the buffer; the length, or 0 when the value is not finite (left to
// the general formatting, whose spelling of those stays).
int GeneralDigits(double value, char (&digits)[32])
{
    if (!std::isfinite(value))
        return 0;
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    return result.ec == std::errc() ? static_cast<int>(result.ptr - digits) : 0;
}
}

void CHtml5Stream::WriteInt(int value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_text.Append(digits, static_cast<int>(result.ptr - digits));
}

void CHtml5Stream::WriteNumber(double value)
{
    char digits[32];
    if (const int length = GeneralDigits(value, digits))
        m_text.Append(digits, length);
    else
        m_text += QxHtml5Number(value);
}

CString QxHtml5Number(double value)
{
    char digits[32];
    if (const int length = GeneralDigits(value, digits))
        return CString(digits, length);
    CString number;
    number.Format("%g", value);
    return number;
}

BOOL CHtml5Stream::SaveAs(const CString& path) const
{
    std::FILE* file = QxOpenFile(path, "wb");
    if (!file)
        return FALSE;
    const int length = m_text.GetLength();
    const bool written = std::fwrite(static_cast<LPCTSTR>(m_text), 1, length, file) == static_cast<size_t>(length);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
