// A method of an ActionScript 3 block whose body a function writes through
// the emitter, on both passes: the script and class initialisers and the
// constructors of hand-built test and benchmark movies.
#pragma once

#include "script/as3/MethodKindsAS3.h"
#include "script/as3/AbcModule.h"

#include <functional>
#include <utility>

namespace as3test {

class FixedMethod : public CMethodInfoAS3
{
public:
    FixedMethod(CSymbolHolder* pSymbols, int initScopeDepth, std::function<void(CAbcModule&)> body)
        : CMethodInfoAS3(pSymbols), m_body(std::move(body))
    {
        m_nInitScopeDepth = initScopeDepth;
        m_strMethodName = "*";
    }
    void EmitBody(CAbcModule* pWriter) override
    {
        m_body(*pWriter);
        pWriter->WriteAbcCode();
        if (pWriter->IsFirstPass()) {
            m_nLocalCount = 1;
            m_nMaxStack = pWriter->GetMaxStack();
            m_nMaxScopeDepth = m_nInitScopeDepth + pWriter->GetMaxScopeDepth();
        }
    }

private:
    std::function<void(CAbcModule&)> m_body;
};

} // namespace as3test
