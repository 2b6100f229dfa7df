// The program's string table: numbered texts (messages, captions) kept in
// resources/strings.txt and built into the program.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <unordered_map>

class CString;

// Fills text with the entry of the given id; FALSE (and text emptied) when
// the table has no such entry.
BOOL AfxLoadString(UINT id, CString& text);

// The entry of the given id, or the fallback when the table has none (or an
// empty one).
CString AfxLoadStringOr(UINT id, const char* pszFallback);

// The entry of the given id; empty when the table has none.
CString QxLoadText(UINT id);

// Reads a table in the string table's form: "<id><TAB><text>" lines, '#'
// starts a comment line, "\n", "\r", "\t" and "\<char>" escapes in the text. Lines
// of another form are left out; no text gives an empty table.
std::unordered_map<UINT, std::string> QxParseStringTable(const char* pszText);
