#include "html5/export/Html5Stream.h"

#include "platform/MultiByte.h"
#include "platform/SafeFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

char* QxHtml5AnyDigits(char* at, int value)
{
    return std::to_chars(at, at + 11, value).ptr;
}

CHtml5Stream::~CHtml5Stream() = default;

void CHtml5Stream::Write(const char* text)
{
    if (text)
        Write(text, std::strlen(text));
}

void CHtml5Stream::WriteLine(const CString& text)
{
    Write(text);
    Write("\r\n", 2);
}

void CHtml5Stream::WriteLine(const char* text)
{
    Write(text);
    Write("\r\n", 2);
}

namespace {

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

} // namespace

void CHtml5Stream::WriteInt(int value)
{
    char digits[16];
    Write(digits, static_cast<size_t>(QxHtml5Digits(digits, value) - digits));
}

void CHtml5Stream::WriteNumber(double value)
{
    char digits[32];
    if (const int length = GeneralDigits(value, digits))
        Write(digits, static_cast<size_t>(length));
    else
        Write(QxHtml5Number(value));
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

void CHtml5Stream::WriteToFile(const CString& path)
{
    m_path = path;
    m_bToFile = 1;
    m_bFailed = 0;
    m_openError = 0;
    m_sent = 0;
    // One piece and a line or two beyond it, without growing.
    m_text.Preallocate(static_cast<int>(kPiece + kDirect));
}

BOOL CHtml5Stream::PutBytes(const char* text, size_t length)
{
    if (!m_pFile && !m_bFailed) {
        m_pFile = std::make_unique<SafeFile::CAtomicFile>();
        if (!m_pFile->Open(m_path)) {
            m_openError = GetLastError();
            m_pFile.reset();
            m_bFailed = 1;
        }
    }
    if (m_pFile && !m_bFailed && length > 0
        && !m_pFile->Stream().write(text, static_cast<std::streamsize>(length)))
        m_bFailed = 1;
    m_sent += length;
    return !m_bFailed;
}

void CHtml5Stream::RewindTo(unsigned long long mark)
{
    if (mark >= m_sent)
    {
        m_text.Truncate(static_cast<int>(mark - m_sent));
        return;
    }
    m_text.Empty();
    if (m_pFile && !m_bFailed && !m_pFile->Truncate(static_cast<long long>(mark)))
        m_bFailed = 1;
    m_sent = mark;
}

void CHtml5Stream::Spill()
{
    if (m_text.IsEmpty())
        return;
    PutBytes(static_cast<LPCTSTR>(m_text), static_cast<size_t>(m_text.GetLength()));
    m_text.Empty();
}

void CHtml5Stream::WriteThrough(const char* text, size_t length)
{
    Spill();
    PutBytes(text, length);
}

BOOL CHtml5Stream::CloseFile()
{
    if (!m_bToFile)
        return FALSE;
    Spill();
    // The file is made even when nothing was written to it.
    PutBytes(nullptr, 0);
    // A failed write keeps its reason for the caller's report: abandoning
    // the new file does not overwrite it.
    const bool written = m_pFile && !m_bFailed && m_pFile->Commit();
    if (m_pFile && !written) {
        const DWORD code = GetLastError();
        m_pFile->Abandon();
        SetLastError(code);
    } else if (!m_pFile) {
        SetLastError(m_openError);
    }
    m_pFile.reset();
    m_bToFile = 0;
    return written;
}
