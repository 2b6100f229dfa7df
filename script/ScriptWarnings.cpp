// The collector of the compilers' warnings.
#include "script/ScriptWarnings.h"

#include <algorithm>

namespace {

// One pointer per thread, so a scope collects nothing from compiles on other threads.
thread_local CScriptWarnings* t_pWarnings = nullptr;

} // namespace

void CScriptWarnings::Add(const CString& text)
{
    if (std::find(m_Texts.begin(), m_Texts.end(), text) == m_Texts.end())
        m_Texts.push_back(text);
}

CScriptWarningScope::CScriptWarningScope(CScriptWarnings& warnings) : m_pOuter(t_pWarnings)
{
    t_pWarnings = &warnings;
}

CScriptWarningScope::~CScriptWarningScope()
{
    // Restoring the outer collector is right only when scopes end in reverse order of their start.
    t_pWarnings = m_pOuter;
}

CScriptWarnings* QxScriptWarnings()
{
    return t_pWarnings;
}
