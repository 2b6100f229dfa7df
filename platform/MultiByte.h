// The multibyte code page of the program and the system services around it.
//
// The program's strings are UTF-8: a "character" is one UTF-8 sequence and
// its character code is its Unicode code point. Text that is not valid UTF-8
// is still walked safely: every byte that does not start a complete, valid
// sequence is a character of its own (a single-byte character whose code is
// the byte value), so a walk never runs past the end of a string or stalls.
// Wide text is UTF-16 (one WCHAR a code unit).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Code page numbers.
constexpr UINT CP_ACP = 0;        // the program's multibyte code page (UTF-8)
constexpr UINT CP_UTF8 = 65001;

// The code page of the program's multibyte strings: always CP_UTF8.
UINT GetRuntimeCodePage();

// ---------------------------------------------------------------------------
// Walking UTF-8.

// Whether the byte can begin a multi-byte UTF-8 sequence (0xC2 to 0xF4).
BOOL IsLeadByte(BYTE b);

// The length in bytes (1 to 4) of the character at p in a zero-terminated
// text: a complete, valid UTF-8 sequence, or 1 for any other byte (the
// terminator included). Never reads past the terminator.
int CharLength(const char* p);
// The same for a text of `available` bytes that need not be terminated;
// 0 when available is 0.
int CharLength(const char* p, size_t available);

// The code of the character at p (within `available` bytes): the code point
// of a valid sequence, else the value of its single byte. Its length in bytes
// goes to *length when length is not null (0 when available is 0).
UINT DecodeChar(const char* p, size_t available, int* length = nullptr);

// Whether the code point is a letter or a digit of any script.
BOOL IsLetterOrDigitCode(UINT codePoint);

// ---------------------------------------------------------------------------
// Conversions between UTF-8 and UTF-16. An invalid byte of the UTF-8 text,
// or an unpaired surrogate of the UTF-16 text, becomes U+FFFD.

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value
// beyond U+10FFFF).
void AppendUtf8(std::string& out, UINT codePoint);

// ---------------------------------------------------------------------------
// Other code pages, through iconv.

// The character-set name under which iconv knows a numbered code page
// ("UTF-8" for CP_ACP and CP_UTF8, "UTF-16LE" for 1200, "CP1252" for 1252...).
std::string CodePageCharsetName(UINT codePage);
// Converts bytes between two named character sets. FALSE (and out emptied)
// when a set is unknown or the input holds a sequence that cannot be
// converted.
BOOL ConvertCharset(LPCSTR fromCharset, LPCSTR toCharset, std::string_view in, std::string& out);
// Text of a numbered code page to UTF-8 and back.
BOOL CodePageToUtf8(UINT codePage, std::string_view in, std::string& out);
BOOL Utf8ToCodePage(UINT codePage, std::string_view in, std::string& out);

// Whether the bytes are valid UTF-8 throughout.
BOOL IsValidUtf8(std::string_view text);
// The ANSI code page of a font's character set (0 ANSI gives 1252, 128
// Shift-JIS 932, 204 Russian 1251, ...); 1252 for a set with none of its own
// (default, symbol, OEM).
UINT CharSetCodePage(int charSet);
// The Unicode code point of a character code of a code page: a single byte
// (below 0x100) or a double-byte code (lead byte in the high byte). 0 when
// the code page has no such character.
UINT CodePageCharToCodePoint(UINT codePage, UINT code);
// A text read from a file that may have been written on Windows, where texts
// are in the ANSI code page of a character set (1252 for 0, ANSI): valid
// UTF-8 is taken as it stands, any other text is converted from that code
// page. A text the code page cannot convert is left as read.
std::string WindowsTextToUtf8(std::string_view text, int charSet = 0);

// ---------------------------------------------------------------------------
// Numbers and the user's locale.

// The user locale's decimal separator and negative sign; ',' and '-' when
// the locale gives none, or gives one that does not begin with an ASCII
// character (number input is typed in ASCII).
CString GetLocaleDecimalSeparator();
CString GetLocaleNegativeSign();
// Chooses the locale the two calls above answer for, by name ("de_DE");
// a null or empty name returns to the user's own locale.
void SetNumberLocale(LPCSTR localeName);

// The C runtime's atof in the "C" locale, whatever the process locale is:
// leading white space, an optional sign, digits with an optional point and
// exponent; reading stops at the first character that cannot continue the
// number, and a text that holds no number gives 0. Infinities, NaNs and hex
// forms are not numbers here.
double QxAtof(LPCSTR text);

// ---------------------------------------------------------------------------
// The last system error of the thread and its text.

DWORD GetLastError();
void SetLastError(DWORD code);
// The system's message text for an error code, in the user's language.
CString FormatSystemMessage(DWORD code);

// ---------------------------------------------------------------------------
// Files named by a path in the program's code page.

// Opens the file with a std::fopen mode ("rb", "wb"...); null on failure,
// with the reason in GetLastError. The path is mapped to the system's form
// as SystemPath::ToSystem does. The stream is closed with std::fclose.
std::FILE* QxOpenFile(LPCTSTR path, LPCSTR mode);
