// Cfunction_general, Cfunction_declaration and Cfunction_literalAS3.
#include "script/tree/FunctionGeneral.h"

#include "script/tree/Expressions.h"

IMPLEMENT_DYNAMIC(Cfunction_general, Cstmt)
IMPLEMENT_DYNAMIC(Cfunction_declaration, Cfunction_general)
IMPLEMENT_DYNAMIC(Cfunction_literalAS3, Cfunction_general)

Cfunction_general::Cfunction_general(int nLine) : Cstmt(nLine, kStmtFunction) {}

Cfunction_general::~Cfunction_general()
{
    if (!m_pExtras)
        return;
    std::vector<CExtras::OwnedVariable>& variables = m_pExtras->m_Variables;
    while (!variables.empty()) {
        CExtras::OwnedVariable variable = variables.back();
        variables.pop_back();
        variable.pfnDelete(variable.pVariable);
    }
    m_pExtras->m_NestedFunctions.clear();   // not owned
}

void Cfunction_general::SetWritten(const CString& strAccess, const CString& strReturnType,
                                   const CString& strReturnPackage)
{
    if (!m_pExtras && strAccess.IsEmpty() && strReturnType.IsEmpty() && strReturnPackage.IsEmpty())
        return;
    CExtras& extras = Extras();
    extras.m_strAccess = strAccess;
    extras.m_strReturnType = strReturnType;
    extras.m_strReturnPackage = strReturnPackage;
}

CFunctionVariable* Cfunction_general::GetVariable(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetVariableCount())
        return nullptr;
    return m_pExtras->m_Variables[static_cast<size_t>(nIndex)].pVariable;
}

Cfunction_general* Cfunction_general::GetNestedFunction(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetNestedFunctionCount())
        return nullptr;
    return m_pExtras->m_NestedFunctions[static_cast<size_t>(nIndex)];
}

void Cfunction_general::GetParameterTypeNames(int nIndex, CStringArray& out) const
{
    if (m_pExtras && m_pExtras->m_ParameterTypeNames.GetCount() > 0)
        m_pExtras->m_ParameterTypeNames.GetList(nIndex, out);
}

void Cfunction_general::GetParameterTypePackages(int nIndex, CStringArray& out) const
{
    if (m_pExtras && m_pExtras->m_ParameterTypePackages.GetCount() > 0)
        m_pExtras->m_ParameterTypePackages.GetList(nIndex, out);
}

// ---------------------------------------------------------------------------
// Cfunction_declaration

Cfunction_declaration::Cfunction_declaration(int nLine) : Cfunction_general(nLine)
{
    m_nKind = kStmtFunctionDeclaration;
}

Cfunction_declaration::Cfunction_declaration(int nLine, const CString& strName, Cstmt_list* pBody,
                                             Cfunction_args* pParameters)
    : Cfunction_general(nLine), m_strName(strName), m_pBody(pBody), m_pParameters(pParameters)
{
    m_nKind = kStmtFunctionDeclaration;
}

Cfunction_declaration::~Cfunction_declaration()
{
    QxDeleteOwned(m_pBody, m_pParameters);
}

void Cfunction_declaration::Define(const CString& strName, Cfunction_args* pParameters, Cstmt_list* pBody,
                                   int bUsesArguments)
{
    m_strName = strName;
    QxReplaceChild(m_pParameters, pParameters);
    QxReplaceChild(m_pBody, pBody);
    m_bUsesArguments = bUsesArguments;
}

int Cfunction_declaration::GetMemberCount() const
{
    return m_pBody ? m_pBody->GetCount() : 0;
}

int Cfunction_declaration::GetStatementCount() const
{
    return GetMemberCount();
}

Cstmt* Cfunction_declaration::GetMember(int nIndex) const
{
    return m_pBody ? m_pBody->GetAt(nIndex) : nullptr;
}

int Cfunction_declaration::GetParameterInfo(const CString& strName) const
{
    for (int i = 0; i < GetMemberCount(); i++) {
        const Cstmt* pStatement = m_pBody->GetAt(i);
        if (!pStatement->IsVariableStatement())
            continue;
        for (int j = 0; j < pStatement->GetDeclaredVariableCount(); j++) {
            const Cvar_declaration* pDeclaration = pStatement->GetDeclaration(j);
            if (pDeclaration && pDeclaration->m_Name.View() == strName.str())
                return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Cfunction_literalAS3

Cfunction_literalAS3::Cfunction_literalAS3(int nLine, Cexpr_literalfunction* pLiteral) : Cfunction_general(nLine)
{
    m_nKind = kStmtFunctionLiteral;
    m_pLiteralNode = pLiteral;
}

int Cfunction_literalAS3::GetStatementCount() const
{
    const Cstmt_list* pBody = m_pLiteralNode ? m_pLiteralNode->GetBody() : nullptr;
    return pBody ? pBody->GetCount() : 0;
}

void Cfunction_declaration::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pParameters, m_pBody);
}

void Cexpr_literalfunction::SetMethodBeingCompiled(CScriptContainer* pMethod)
{
    if (m_pFunction)
        m_pFunction->Extras().m_pMethodBeingCompiled = pMethod;
}
