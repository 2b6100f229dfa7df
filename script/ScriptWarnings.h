// The compilers' warnings (code that compiles, but likely not as meant): a
// compile under way with a collector in force hands each to it, each text
// once; the export shows them in its report when the movie is written.
// Without a collector the compiler keeps its own (a syntax check shows
// them with its answer).
#pragma once

#include "platform/String.h"

#include <vector>

class CScriptWarnings
{
public:
    // Each text once, in the order met.
    void Add(const CString& text);
    const std::vector<CString>& GetTexts() const { return m_Texts; }
    BOOL IsEmpty() const { return m_Texts.empty(); }

private:
    std::vector<CString> m_Texts;
};

// While one lives, the warnings of the thread's compiles go to its
// collector; scopes nest, the innermost collects.
class CScriptWarningScope
{
public:
    explicit CScriptWarningScope(CScriptWarnings& warnings);
    ~CScriptWarningScope();
    CScriptWarningScope(const CScriptWarningScope&) = delete;
    CScriptWarningScope& operator=(const CScriptWarningScope&) = delete;

private:
    CScriptWarnings* m_pOuter;
};

// The collector in force on this thread; null when none.
CScriptWarnings* QxScriptWarnings();
