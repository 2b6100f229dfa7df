// Profile files (INI files): header lines "[Section]" and lines
// "Key=Value". Section and key names are looked up without regard to letter
// case; blanks around names and values are ignored; a value between a pair
// of matching quotes loses them; lines beginning with ';' are comments.
// Every call reads the file anew, and every write rewrites it whole.
//
// Lists (section names, key names, section lines) are written into the
// caller's buffer as consecutive zero-terminated texts followed by one more
// zero byte.
#pragma once

#include "platform/WinTypes.h"

// The value of a key (null section: the list of section names; null key:
// the list of the section's key names), or the default (blanks at its end
// removed) when there is none. Answers the number of bytes copied without
// the final terminator; a text cut to the buffer answers size - 1, a list
// cut to it size - 2.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName);
// The "Key=Value" lines of a section, as a list; sizes as above.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
// The names of all sections, as a list; sizes as above.
DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
// Stores a value, creating the file and the section when needed. A null key
// removes the whole section, a null value removes the key. FALSE when the
// file cannot be written (or a name is missing).
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// Replaces the keys of a section with the given list of "Key=Value" lines.
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);
