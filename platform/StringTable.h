// The program's string table: numbered texts (messages, captions) kept in
// resources/strings.txt and built into the program.
#pragma once

#include "platform/WinTypes.h"

class CString;

// Fills text with the entry of the given id; FALSE (and text emptied) when
// the table has no such entry.
BOOL AfxLoadString(UINT id, CString& text);
