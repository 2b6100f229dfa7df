// CMethodInfoAS3, as far as the parser uses it: the ActionScript 3 method
// or script being compiled, a script container (script/as3/ScriptContainer.h)
// whose code may belong to an enclosing script.
#pragma once

#include "script/as3/ScriptContainer.h"

class CMethodInfoAS3 : public CScriptContainer
{
public:
    explicit CMethodInfoAS3(CSymbolHolder* pSymbols = nullptr) : CScriptContainer(pSymbols) {}

    CScriptContainer* GetEnclosingScript() const override { return m_pEnclosingScript; }

    CScriptContainer* m_pEnclosingScript = nullptr;   // not owned; none for a script
};
