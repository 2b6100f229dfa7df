// Files: CFile (unbuffered binary access to a file), CStdioFile (buffered
// access with the line-oriented calls and the text mode of the Windows C
// runtime) and CFileException (what the two throw).
//
// Errors are reported as the framework does: an open through Open returns
// FALSE and fills the exception object it is given; the opening constructor,
// and every failed read, write, seek, flush or close, throws a heap-allocated
// CFileException*, which the catcher releases with Delete(). A write that
// fails is never reported as done; Close reports a failed flush.
//
// Paths are program paths: they reach the system through SystemPath.
#pragma once

#include "platform/MessageBox.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
    ~CFileException() override = default;

    // The cause's text, with the file name in front when there is one.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    // Shows the error text (or, when there is none, the string-table entry
    // nMessageID) in a message box; returns the answer.
    int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    // The cause for a system error number (errno).
    static int OsErrorToException(LONG lOsError);
    // The cause for a failed open or delete of a named file: a missing
    // folder on the way is a bad path, a missing file a file not found.
    static int OsErrorToException(LONG lOsError, LPCTSTR lpszFileName);
    // Throws the exception of a system error number; nothing for 0.
    static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

struct CFileStatus
{
    CTime m_ctime;            // creation
    CTime m_mtime;            // last write
    CTime m_atime;            // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;     // CFile::Attribute bits
    CString m_szFullName;     // the absolute path
};

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000
    };

    enum Attribute : BYTE
    {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };

    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2
    };

    // The handle of a file that is not open.
    static const HANDLE hFileNull;

    CFile();
    // Opens the file; throws a CFileException* when that fails.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Closes an open file; errors can no longer be reported here, so code
    // that writes calls Close itself.
    ~CFile() override;

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens a file with the mode, share and type flags above. Without
    // modeCreate the file must exist; modeCreate creates it, or truncates
    // it unless modeNoTruncate is given. A folder cannot be opened. On
    // failure FALSE, and pError (when given) receives the cause.
    // Sharing flags are accepted but not enforced: the system has no
    // mandatory sharing. typeText and typeBinary mean nothing to CFile,
    // which always reads and writes raw bytes.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Up to nCount bytes; fewer only at the end of the file, 0 there.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // All nCount bytes, or a CFileException* (diskFull when the disk is full).
    virtual void Write(const void* lpBuf, UINT nCount);
    // The new position; badSeek for a position before the start.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    // Writes the file's data through to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    // The name with its extension / without it / the absolute path.
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;

    BOOL GetStatus(CFileStatus& rStatus) const;
    // The status of a file or folder by name; FALSE when it does not exist.
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // Deletes a file; throws a CFileException* on failure.
    static void Remove(LPCTSTR lpszFileName);
    // Renames or moves a file (between file systems too); the new name must
    // not exist yet. Throws a CFileException* on failure.
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    // The open file (its descriptor as a handle), or hFileNull.
    HANDLE m_hFile;

protected:
    // The descriptor of the open file, -1 when closed.
    int Descriptor() const;
    // Throws the exception of the system error number for this file.
    [[noreturn]] void ThrowError(int osError) const;
    [[noreturn]] void ThrowCause(int cause, int osError) const;
    // Closes the descriptor; the system error number of a failed close, or 0.
    int CloseDescriptor();

    // The absolute program path of the open file.
    CString m_strFileName;
    UINT m_nOpenFlags = 0;
};

// A buffered file with the C runtime's stream calls. Unless typeBinary is
// given it is in text mode, byte for byte as the Windows C runtime has it,
// so that text files read and written here match those of the program on
// Windows: on writing, every LF becomes CR LF; on reading, CR LF becomes LF
// (a CR not followed by LF stays), and a Ctrl-Z (0x1A) byte ends the text.
// Positions and lengths are those of the bytes on disk.
class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line feed; FALSE at the end of the file
    // when nothing was left to read.
    virtual BOOL ReadString(CString& rString);
    // Like fgets: at most nMax - 1 bytes up to and including the line feed,
    // terminated; null at the end of the file when nothing was read.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Writes the text (no line end is added).
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    // Hands the buffered bytes to the system.
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    bool IsTextMode() const { return (m_nOpenFlags & typeBinary) == 0; }
    // Reads more bytes from the file into the read buffer; false at its end.
    bool FillReadBuffer();
    // The next byte as the text mode delivers it, or -1 at the end.
    int GetByte();
    // Gives up the read-ahead: the file position goes back to the first
    // byte not yet delivered.
    void DropReadBuffer();
    // Writes the pending bytes; throws on failure.
    void FlushWriteBuffer();
    void ResetBuffers();

    std::vector<char> m_readBuffer;
    size_t m_readPos = 0;
    size_t m_readEnd = 0;
    bool m_textEnded = false;      // a Ctrl-Z ended the text
    std::string m_writeBuffer;
};
