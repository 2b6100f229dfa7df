#include "html5/export/Html5Stream.h"

#include "platform/MultiByte.h"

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

void CHtml5Stream::WriteInt(int value)
{
    CString number;
    number.Format("%d", value);
    m_text += number;
}

void CHtml5Stream::WriteNumber(double value)
{
    m_text += QxHtml5Number(value);
}

CString QxHtml5Number(double value)
{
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
