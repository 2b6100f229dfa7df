// CIni: reads and writes one INI file through the profile-file calls. It
// holds only the file's path: every read and write goes to the file.
//
// On top of plain texts it offers typed values: numbers in base 2, 8, 10 or
// 16 (any other base means 10), flags, reals, characters, byte blocks as
// hexadecimal digits, points and rectangles as byte blocks, and delimited
// lists; and operations on whole sections and keys.
#pragma once

#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CIni
{
public:
    CIni() = default;
    explicit CIni(LPCTSTR lpszPathName);
    virtual ~CIni() = default;

    // A null path leaves the object without a path.
    void SetFilePath(LPCTSTR lpszPathName);
    // Copies the path cut to the buffer and answers the length copied;
    // without a buffer answers the path's length.
    DWORD FilePath(LPTSTR lpBuffer, DWORD dwBufSize) const;
    CString FilePath() const { return m_strPath; }

    // --- texts
    CString ReadText(LPCTSTR lpSection, LPCTSTR lpKey, LPCTSTR lpDefault = nullptr) const;
    // Copies the value cut to size - 1 bytes; answers its full length, or
    // the size when it was cut.
    DWORD ReadText(LPCTSTR lpSection, LPCTSTR lpKey, LPTSTR lpBuffer, DWORD dwBufSize,
                   LPCTSTR lpDefault = nullptr) const;
    BOOL WriteText(LPCTSTR lpSection, LPCTSTR lpKey, LPCTSTR lpText) const;
    BOOL AppendText(LPCTSTR lpSection, LPCTSTR lpKey, LPCTSTR lpText) const;

    // --- lists
    // Writes the items as zero-terminated texts and one more zero; answers
    // the bytes the items take with their terminators (without a buffer:
    // the bytes an unlimited buffer would take).
    DWORD ReadList(LPCTSTR lpSection, LPCTSTR lpKey, LPTSTR lpBuffer, DWORD dwBufSize, LPCTSTR lpDelimiter = nullptr,
                   BOOL bTrimString = TRUE) const;
    // Empties the array and adds the items, trimmed.
    void ReadList(LPCTSTR lpSection, LPCTSTR lpKey, CStringArray& array, LPCTSTR lpDelimiter = nullptr) const;
    BOOL WriteList(LPCTSTR lpSection, LPCTSTR lpKey, const CStringArray* pArray, int nWriteCount = -1,
                   LPCTSTR lpDelimiter = nullptr) const;

    // --- numbers
    int ReadInteger(LPCTSTR lpSection, LPCTSTR lpKey, int nDefault, int nBase = 10) const;
    UINT ReadUnsigned(LPCTSTR lpSection, LPCTSTR lpKey, UINT nDefault, int nBase = 10) const;
    BOOL WriteInteger(LPCTSTR lpSection, LPCTSTR lpKey, int nValue, int nBase = 10) const;
    BOOL WriteUnsigned(LPCTSTR lpSection, LPCTSTR lpKey, UINT nValue, int nBase = 10) const;
    BOOL AddToInteger(LPCTSTR lpSection, LPCTSTR lpKey, int nIncrease, int nBase = 10) const;
    BOOL AddToUnsigned(LPCTSTR lpSection, LPCTSTR lpKey, UINT nIncrease, int nBase = 10) const;

    // --- flags, reals, characters
    BOOL ReadFlag(LPCTSTR lpSection, LPCTSTR lpKey, BOOL bDefault) const;
    BOOL WriteFlag(LPCTSTR lpSection, LPCTSTR lpKey, BOOL bValue) const;
    BOOL ToggleFlag(LPCTSTR lpSection, LPCTSTR lpKey) const;
    double ReadReal(LPCTSTR lpSection, LPCTSTR lpKey, double fDefault) const;
    BOOL WriteReal(LPCTSTR lpSection, LPCTSTR lpKey, double fValue, int nPrecision = -1) const;
    BOOL AddToReal(LPCTSTR lpSection, LPCTSTR lpKey, double fIncrease, int nPrecision = -1) const;
    TCHAR ReadCharacter(LPCTSTR lpSection, LPCTSTR lpKey, TCHAR cDefault) const;
    BOOL WriteCharacter(LPCTSTR lpSection, LPCTSTR lpKey, TCHAR c) const;

    // --- byte blocks, points, rectangles
    // Copies min(size, bytes from the offset) bytes; without a buffer answers
    // the bytes from the offset; 0 when the offset lies outside the block or
    // the value is not hexadecimal.
    DWORD ReadBytes(LPCTSTR lpSection, LPCTSTR lpKey, LPBYTE lpBuffer, DWORD dwBufSize, DWORD dwOffset = 0) const;
    BOOL WriteBytes(LPCTSTR lpSection, LPCTSTR lpKey, const BYTE* pBytes, DWORD dwLength) const;
    BOOL AppendBytes(LPCTSTR lpSection, LPCTSTR lpKey, const BYTE* pBytes, DWORD dwLength) const;
    POINT ReadPointValue(LPCTSTR lpSection, LPCTSTR lpKey, POINT ptDefault) const;
    BOOL WritePointValue(LPCTSTR lpSection, LPCTSTR lpKey, POINT pt) const;
    RECT ReadRectValue(LPCTSTR lpSection, LPCTSTR lpKey, RECT rcDefault) const;
    BOOL WriteRectValue(LPCTSTR lpSection, LPCTSTR lpKey, RECT rc) const;

    // --- sections and keys
    DWORD ListSections(LPTSTR lpBuffer, DWORD dwBufSize) const;
    void ListSections(CStringArray& array) const;
    DWORD ReadSectionLines(LPCTSTR lpSection, LPTSTR lpBuffer, DWORD dwBufSize) const;
    void ReadSectionLines(LPCTSTR lpSection, CStringArray& array) const;
    DWORD ListKeys(LPCTSTR lpSection, LPTSTR lpBuffer, DWORD dwBufSize) const;
    void ListKeys(LPCTSTR lpSection, CStringArray& array) const;
    BOOL RemoveSection(LPCTSTR lpSection) const;
    BOOL RemoveKey(LPCTSTR lpSection, LPCTSTR lpKey) const;
    BOOL HasSection(LPCTSTR lpSection) const;
    BOOL HasKey(LPCTSTR lpSection, LPCTSTR lpKey) const;
    BOOL CopySectionTo(LPCTSTR lpSrcSection, LPCTSTR lpDestSection, BOOL bFailIfExist = TRUE) const;
    BOOL MoveSectionTo(LPCTSTR lpSrcSection, LPCTSTR lpDestSection, BOOL bFailIfExist = TRUE) const;
    BOOL CopyKeyTo(LPCTSTR lpSrcSection, LPCTSTR lpSrcKey, LPCTSTR lpDestSection, LPCTSTR lpDestKey,
                   BOOL bFailIfExist = TRUE) const;
    BOOL MoveKeyTo(LPCTSTR lpSrcSection, LPCTSTR lpSrcKey, LPCTSTR lpDestSection, LPCTSTR lpDestKey,
                   BOOL bFailIfExist = TRUE) const;

    // Removes blanks (space, tab, CR, LF) from both ends; answers whether any
    // were removed.
    static BOOL TrimBlanks(CString& text);

private:
    // The value's first 63 bytes, for numbers, flags and characters.
    CString ReadShort(LPCTSTR lpSection, LPCTSTR lpKey) const;
    // The value's bytes; false when it holds anything but hexadecimal digits.
    bool ReadBlock(LPCTSTR lpSection, LPCTSTR lpKey, std::vector<BYTE>& block) const;
    bool HasPath() const { return !m_strPath.IsEmpty(); }

    CString m_strPath;
};
