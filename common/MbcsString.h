// Helpers on multibyte strings (UTF-8): fixed-capacity copies that hand out a
// writable character pointer, character-wise operations that never split a
// multi-byte character, conversions to and from wide text, and in-place
// escaping and stripping.
//
// A character is one UTF-8 sequence; a byte that does not begin a complete,
// valid sequence counts as a single-byte character of its own. A character's
// code is its code point (the value of its byte for a single-byte character).
// A blank is the ASCII space or the ideographic space U+3000.
//
// Results handed out as character pointers live in one static buffer per
// routine, valid until that same routine is called again.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CShapeFont;

// ---------------------------------------------------------------------------
// Fixed-capacity copies. Each copies the text with its terminator into its
// own static buffer and returns that buffer. A text that does not fit (the
// capacity counts the terminator) is told to the run's report as
// "<text> -- couldn't be copied in <routine>", and the buffer then holds the
// empty string.

constexpr int kCharPointerCapacity = 2561;
constexpr int kLargeCharPointerCapacity = 20481;
constexpr int kHugeCharPointerCapacity = 40961;
constexpr int kVeryHugeCharPointerCapacity = 81921;

LPTSTR GetCharPointer(LPCTSTR text);            // 2,561 bytes
LPTSTR GetLargeCharPointer(LPCTSTR text);       // 20,481 bytes
LPTSTR GetHugeCharPointer(LPCTSTR text);        // 40,961 bytes
LPTSTR GetVeryHugeCharPointer(LPCTSTR text);    // 81,921 bytes
LPTSTR GetTCHARPointer(LPCTSTR text);           // 2,561 bytes
LPTSTR GetLargeTCHARPointer(LPCTSTR text);      // 20,481 bytes
LPTSTR GetHugeTCHARPointer(LPCTSTR text);       // 40,961 bytes
LPTSTR GetHUGETCHARPointer(LPCTSTR text);       // 40,961 bytes
LPTSTR GetVeryHugeTCHARPointer(LPCTSTR text);   // 81,921 bytes
LPTSTR GetTCHARPointerUTF8(LPCTSTR text);       // 2,561 bytes

// ---------------------------------------------------------------------------
// Character-wise operations. Indexes named "character index" count characters,
// not bytes.

// The number of characters of the text.
void MbcsGetLength(const CString& text, int& length);
// The characters from character index start on, at most count of them.
void MbcsMid(const CString& text, CString& out, int start, int count);
// Character index of the first single-byte character ch at character index
// start or later; -1 when there is none.
int MbcsFind(const CString& text, TCHAR ch, int start);
// Character index of the last single-byte character ch; -1 when none.
int MbcsReverseFind(const CString& text, TCHAR ch);
// Character index of the first blank at character index start or later.
int MbcsFindSpace(const CString& text, int start);
// Adds the number of blanks to count (count is not reset).
void MbcsCountSpaces(const CString& text, int& count);
// Adds the number of CR and LF characters to count (count is not reset).
void CountLineBreaks(const CString& text, int& count);
// The first character, or the empty string.
void GetFirstCharacter(const CString& text, CString& out);
// The code of the character at p (0 at the terminator or for null).
UINT GetCharCode(LPCTSTR p);
// The same; the font is not consulted.
UINT GetFontCharCode(LPCTSTR p, CShapeFont* pFont);
// Writes the code of every character to consecutive elements (no terminating
// element); codes must have room for as many elements as the text has
// characters.
void GetCharCodes(const CString& text, UINT* codes);
// Copies the first character of source, with a terminator, to dest. FALSE
// (and dest emptied when it has room for that) when it does not fit.
BOOL CopyMbcsChar(LPTSTR dest, int capacity, LPCTSTR source);
// When the text holds ch: out receives the characters in front of its first
// occurrence and the result is 1; else out receives the whole text and the
// result is 0.
BOOL CopyUntilChar(const CString& text, CString& out, TCHAR ch);
// Appends "/" unless the text ends with one; an empty text stays empty.
void AppendSlashIfMissing(CString& text);
// Byte index of the first occurrence of word at byte index start or later
// that has no ASCII letter or digit right in front of it or right behind it;
// -1 when there is none (or when word is empty).
int FindWholeWord(const CString& text, const CString& word, int start);
// Whether no character is multi-byte (true for the empty text).
BOOL IsSingleByteString(const CString& text);
// Whether the text holds both single-byte and multi-byte characters.
BOOL IsMixedByteString(const CString& text);
// Whether the text is a prefix of keyword at least minCount bytes long;
// ASCII capitals of the text compare as lower case (keyword is lower case).
BOOL MatchAbbreviation(const CString& text, LPCTSTR keyword, int minCount);

// ---------------------------------------------------------------------------
// Code page and wide text.

constexpr int kMaxWideCodes = 25000;

// The code page of the program's multibyte strings (65001, UTF-8).
UINT GetMbcsCodePage();
// One UTF-16 code unit as multibyte text, in a 9-byte static buffer. A lone
// surrogate gives U+FFFD.
LPTSTR WideCharToMbcs(WCHAR ch);
// The first n (at most 25,000) UTF-16 code units as multibyte text, in a
// static buffer large enough for any 25,000 units.
LPTSTR WideCodesToMbcs(const WCHAR* codes, int n);
// The first UTF-16 code unit of the text's first character; 0 for an empty
// text.
WCHAR FirstCharToUnicode(LPCTSTR text);
// A new zero-filled array holding the UTF-8 form of the zero-terminated
// UTF-16 text; the caller releases it with delete[]. Null for null.
char* WideToUtf8(const WCHAR* text);

// ---------------------------------------------------------------------------
// In-place escaping and stripping.

// Blank, ' " * + , . / ? @ become %20 %27 %22 %2a %2b %2c %2e %2f %3f %40.
void PercentEncodeUrlChars(CString& text);
// Backslashes, double quotes and apostrophes are escaped with a backslash.
void EscapeForScriptString(CString& text);
// Removes every CR CR LF, then every CR LF.
void RemoveLineBreaks(CString& text);
// Removes every ASCII blank.
void RemoveBlanks(CString& text);
// Removes blanks, points, hyphens and slashes.
void StripSeparators(CString& text);
// Removes blanks, points, commas, colons, slashes, backslashes, double
// quotes and apostrophes.
void StripPunctuation(CString& text);
