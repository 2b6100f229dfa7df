// The text an HTML5 writer produces: a page, its separate script file or its
// style file. Writers append piece by piece; every generated statement or
// element line ends with CR LF, as the written file keeps it. Texts copied
// into the output are written whole, however long.
#pragma once

#include "platform/SafeFile.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <memory>

// The digits of "%d" of any value, as QxHtml5Digits writes them.
char* QxHtml5AnyDigits(char* at, int value);

// The digits of "%d" written at `at` (room for 11 characters), and their
// end. The writers put most of a script's integers this way, and most are
// below 1,000: those are written here, in the caller.
inline char* QxHtml5Digits(char* at, int value)
{
    if (value >= 0 && value < 1000)
    {
        const auto v = static_cast<unsigned>(value);
        if (v < 10)
        {
            at[0] = static_cast<char>('0' + v);
            return at + 1;
        }
        if (v < 100)
        {
            at[0] = static_cast<char>('0' + v / 10);
            at[1] = static_cast<char>('0' + v % 10);
            return at + 2;
        }
        at[0] = static_cast<char>('0' + v / 100);
        at[1] = static_cast<char>('0' + v / 10 % 10);
        at[2] = static_cast<char>('0' + v % 10);
        return at + 3;
    }
    return QxHtml5AnyDigits(at, value);
}

class CHtml5Stream
{
public:
    CHtml5Stream() = default;
    CHtml5Stream(const CHtml5Stream&) = delete;
    CHtml5Stream& operator=(const CHtml5Stream&) = delete;
    // A file still open is abandoned: the file at the path stays as it was.
    ~CHtml5Stream();

    void Write(const CString& text) { Write(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength())); }
    void Write(const char* text);
    // A piece of the given length (zero bytes included).
    void Write(const char* text, size_t length)
    {
        if (m_bToFile && length >= kDirect)
            WriteThrough(text, length);
        else
        {
            m_text.Append(text, static_cast<int>(length));
            if (m_bToFile && static_cast<size_t>(m_text.GetLength()) >= kPiece)
                Spill();
        }
    }
    // The text, then a line end.
    void WriteLine(const CString& text);
    void WriteLine(const char* text = "");
    // An integer as "%d".
    void WriteInt(int value);
    // A value written straight: six significant digits, no trailing zeros.
    void WriteNumber(double value);

    // How much has been written so far (to the file and kept), and the
    // stream taken back to such a mark: what was written after it goes,
    // from the file too.
    unsigned long long Mark() const { return m_sent + static_cast<unsigned long long>(m_text.GetLength()); }
    void RewindTo(unsigned long long mark);

    // The text kept (after WriteToFile, the part not yet written).
    const CString& GetText() const { return m_text; }
    BOOL IsEmpty() const { return m_text.IsEmpty(); }
    void Clear() { m_text.Empty(); }

    // Writes the text to the file as it stands (creating or truncating it).
    // 0 when the file cannot be written; the caller reports it.
    BOOL SaveAs(const CString& path) const;

    // From here on the text goes to the file in large pieces as it
    // arrives instead of being kept whole: a new file beside the path is
    // made once the first piece is full, or at CloseFile, and takes the
    // path's name only when the whole text is in it.
    void WriteToFile(const CString& path);
    // The rest of the text to the file, which is closed and put in place;
    // 0 when the file could not be created or a write failed (the caller
    // reports it): a file at the path then stays as it was, and nothing of
    // the new one is left.
    BOOL CloseFile();

private:
    // The size of the pieces written to the file; a piece of at least
    // kDirect bytes goes to the file without a copy.
    static constexpr size_t kPiece = size_t(1) << 17;
    static constexpr size_t kDirect = kPiece / 4;
    // The kept text to the file; the file first opened when it is not.
    void Spill();
    void WriteThrough(const char* text, size_t length);
    BOOL PutBytes(const char* text, size_t length);

    CString m_text;
    // Where the text goes after WriteToFile: the path, the file once
    // opened, and whether opening or a write failed.
    CString m_path;
    std::unique_ptr<SafeFile::CAtomicFile> m_pFile;
    // Why the file could not be made, kept for CloseFile's caller: what
    // the page's writing does after it may change the last error.
    DWORD m_openError = 0;
    // The bytes handed to the file.
    unsigned long long m_sent = 0;
    BOOL m_bToFile = 0;
    BOOL m_bFailed = 0;
};

// The number of a value written straight to the stream ("%g": six
// significant digits, no trailing zeros).
CString QxHtml5Number(double value);
