// The method or script being compiled, as the parser fills it.
#include "script/as3/MethodInfoAS3.h"

#include "script/tree/SyntaxTree.h"


CMethodInfoAS3::~CMethodInfoAS3()
{
    for (size_t i = m_Functions.size(); i-- > 0;)
        if (m_FunctionOwned[i])
            delete m_Functions[i];
    for (auto it = m_Statements.rbegin(); it != m_Statements.rend(); ++it)
        delete *it;
}

void CMethodInfoAS3::AddStatement(Cstmt* pStatement)
{
    if (pStatement)
        m_Statements.push_back(pStatement);
}

void CMethodInfoAS3::AddFunction(Cfunction_general* pFunction, BOOL bOwned)
{
    if (!pFunction)
        return;
    m_Functions.push_back(pFunction);
    m_FunctionOwned.push_back(bOwned != FALSE);
}
