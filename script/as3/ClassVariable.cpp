// Class members as the package-file builder records them.
#include "script/as3/ClassVariable.h"

#include "script/as3/FunctionVariable.h"
#include "script/tree/SyntaxTree.h"

namespace {

// The i-th parameter variable of the function node, in declaration order.
const CFunctionVariable* ParameterAt(const Cfunction_general* pNode, int i)
{
    if (!pNode || i < 0)
        return nullptr;
    int found = 0;
    for (int v = 0; v < pNode->GetVariableCount(); ++v) {
        const CFunctionVariable* pVariable = pNode->GetVariable(v);
        if (pVariable && pVariable->m_bParameter && found++ == i)
            return pVariable;
    }
    return nullptr;
}

} // namespace

CClassVariable::CClassVariable(const CString& strOwnerClass, const CString& strPackage, const CString& strName,
                               const CString& strModifiers, int bMethod)
    : m_bMethod(bMethod), m_strOwnerClass(strOwnerClass), m_strPackage(strPackage), m_strName(strName)
{
    CString strText = strModifiers;
    strText.TrimLeft();
    m_bPrivate = strText.Find("private") >= 0;
    m_bPublic = strText.Find("public") >= 0;
    m_bProtected = strText.Find("protected") >= 0;
    m_bStatic = strText.Find("static") >= 0;
    m_bInternal = strText.IsEmpty() || strText == "const" || strText == "static const" ||
                  strText.Find("internal") >= 0;
    m_bConst = strText.Find("const") >= 0;
    if (!m_bPrivate && !m_bProtected && !m_bInternal)
        m_bPublic = 1;
}

CString CClassVariable::GetReturnTypeName() const
{
    return m_pFunctionNode ? m_pFunctionNode->GetExtras().m_strReturnType : CString();
}

CString CClassVariable::GetReturnTypePackage() const
{
    return m_pFunctionNode ? m_pFunctionNode->GetExtras().m_strReturnPackage : CString();
}

int CClassVariable::GetParamCount() const
{
    return m_pFunctionNode ? static_cast<int>(m_pFunctionNode->GetExtras().m_ParameterTypes.GetSize()) : 0;
}

CString CClassVariable::GetParamTypeName(int i) const
{
    const CFunctionVariable* pParameter = ParameterAt(m_pFunctionNode, i);
    return pParameter ? pParameter->m_strDeclaredType : CString();
}

CString CClassVariable::GetParamTypePackage(int i) const
{
    const CFunctionVariable* pParameter = ParameterAt(m_pFunctionNode, i);
    return pParameter ? pParameter->m_strTypePackage : CString();
}

int CClassVariable::GetParamTypeArgListCount() const
{
    return m_pFunctionNode ? m_pFunctionNode->GetExtras().m_ParameterTypeNames.GetCount() : 0;
}

void CClassVariable::CopyParamTypeArgNames(int i, CStringArray& out) const
{
    if (GetParamTypeArgListCount() > 0)
        m_pFunctionNode->GetParameterTypeNames(i, out);
}

void CClassVariable::CopyParamTypeArgPackages(int i, CStringArray& out) const
{
    if (GetParamTypeArgListCount() > 0)
        m_pFunctionNode->GetParameterTypePackages(i, out);
}

void CClassVariable::GetMemberType(CString& strType, CString& strPackage) const
{
    if (m_bGetter) {
        strType = GetReturnTypeName();
        strPackage = GetReturnTypePackage();
    } else if (m_bSetter) {
        if (GetParamCount() > 0) {
            strType = GetParamTypeName(0);
            strPackage = GetParamTypePackage(0);
        }
    } else if (!m_bMethod) {
        strType = m_strTypeName;
        strPackage = m_strTypePackage;
    }
}
