// The file an #include directive names: found under the document's folder
// unless the path is absolute, read as text, and compiled or searched by a
// compiler of its own. An included file may include others; the chain is
// bounded so that a file that includes itself ends instead of recursing
// without end.
#pragma once

#include "platform/String.h"

class CZivDoc;

// Reads the named file (made absolute through the document) into text, lines
// joined with "\r\n", carriage returns removed; reading stops at the first
// line longer than 2,559 bytes. On failure shows "Could not open the file"
// with the path and answers FALSE.
BOOL QxReadIncludeFile(const CZivDoc* pDoc, const CString& fileName, CString& text);

// Counts the #include levels open on the way to a nested compile. Enter
// answers FALSE, and nothing is entered, when kMaxIncludeDepth levels are
// open already.
class CIncludeLevel
{
public:
    static constexpr int kMaxIncludeDepth = 16;
    CIncludeLevel();
    ~CIncludeLevel();
    CIncludeLevel(const CIncludeLevel&) = delete;
    CIncludeLevel& operator=(const CIncludeLevel&) = delete;
    BOOL Entered() const { return m_bEntered; }

private:
    BOOL m_bEntered;
};
