// Method records of the class model and their kinds.
#include "script/as3/MethodInfoAS3.h"

#include "script/as3/FunctionVariable.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"

namespace {

// The any-type, or the QName of the type in its package.
CQNameAS3* MakeTypeName(const CString& strType, const CString& strPackage)
{
    if (strType.IsEmpty() || strType == "*")
        return new CQNameAS3("*", kAbcNameNone);
    return new CQNameAS3(strPackage, kAbcNsPackage, strType, kAbcQName);
}

} // namespace

// ---------------------------------------------------------------------------
// Optional values

COptionalsAS3::~COptionalsAS3()
{
    for (auto it = m_Values.rbegin(); it != m_Values.rend(); ++it)
        delete *it;
}

void COptionalsAS3::Add(COptionalAS3* pValue)
{
    if (pValue)
        m_Values.push_back(pValue);
}

// ---------------------------------------------------------------------------
// CMethodInfoAS3

CMethodInfoAS3::CMethodInfoAS3(CSymbolHolder* pSymbols) : CScriptContainer(pSymbols), m_ReturnType("*", kAbcNameNone) {}

CMethodInfoAS3::~CMethodInfoAS3() = default;

void CMethodInfoAS3::AddParamType(CQNameAS3* pType)
{
    if (pType)
        m_ParamTypes.emplace_back(pType);
}

void CMethodInfoAS3::AddParamTypeOf(const CFunctionVariable& parameter)
{
    CQNameAS3* pType = MakeTypeName(parameter.m_strDeclaredType, parameter.m_strTypePackage);
    pType->m_TypeArgNames.Copy(parameter.m_TypeArgNames);
    pType->m_TypeArgPackages.Copy(parameter.m_TypeArgPackages);
    AddParamType(pType);
}

void CMethodInfoAS3::AddOptional(COptionalAS3* pValue)
{
    if (!pValue)
        return;
    if (!m_pOptionals)
        m_pOptionals = std::make_unique<COptionalsAS3>();
    m_pOptionals->Add(pValue);
}

void CMethodInfoAS3::SetActivationTraits(CActivationTraits* pTraits)
{
    m_pActivationTraits.reset(pTraits);
}

int CMethodInfoAS3::GetMethodFlags() const
{
    int flags = m_nExtraFlags & 0xFF;
    if (GetOptionalCount() > 0)
        flags |= kAbcMethodHasOptional;
    if (m_bNeedArguments)
        flags |= kAbcMethodNeedArguments;
    if (m_pActivationTraits)
        flags |= kAbcMethodNeedActivation;
    if (m_bNeedRest)
        flags |= kAbcMethodNeedRest;
    return flags;
}

void CMethodInfoAS3::BuildParameters()
{
    const Cfunction_general* pNode = GetFunctionNode();
    if (!pNode)
        return;
    for (int i = 0; i < pNode->GetVariableCount(); ++i) {
        const CFunctionVariable* pVariable = pNode->GetVariable(i);
        if (!pVariable || !pVariable->m_bParameter)
            continue;
        // The rest parameter has no type of its own: the method takes it.
        if (pVariable->m_bRest) {
            m_bNeedRest = 1;
            continue;
        }
        AddParamTypeOf(*pVariable);
        if (pVariable->m_nDefaultKind < 0)
            continue;
        auto* pValue = new COptionalAS3;
        pValue->m_nKind = pVariable->m_nDefaultKind;
        switch (pVariable->m_nDefaultKind) {
        case kAbcConstUtf8:
            pValue->m_strValue = pVariable->m_strDefaultString;
            break;
        case kAbcConstInt:
            pValue->m_nIntValue = pVariable->m_nDefaultInt;
            break;
        case kAbcConstUint:
            pValue->m_uUintValue = static_cast<DWORD>(pVariable->m_nDefaultInt);
            break;
        case kAbcConstDouble:
            if (pVariable->m_bDefaultIsInfinity)
                pValue->m_bInfinity = 1;
            else if (pVariable->m_bDefaultIsNaN)
                pValue->m_bNaN = 1;
            else
                pValue->m_DoubleValue = pVariable->m_DefaultDouble;
            break;
        default:
            break;
        }
        AddOptional(pValue);
    }
}

void CMethodInfoAS3::SetReturnTypeFromNode()
{
    const Cfunction_general* pNode = GetFunctionNode();
    std::unique_ptr<CQNameAS3> pType(
        pNode ? MakeTypeName(pNode->GetExtras().m_strReturnType, pNode->GetExtras().m_strReturnPackage) : MakeTypeName("", ""));
    m_ReturnType = *pType;
    if (pNode) {
        m_ReturnType.m_TypeArgNames.Copy(pNode->GetExtras().m_ReturnTypeNames);
        m_ReturnType.m_TypeArgPackages.Copy(pNode->GetExtras().m_ReturnTypePackages);
    }
}

int CMethodInfoAS3::NodeIsFunctionLiteral() const
{
    const Cfunction_general* pNode = GetFunctionNode();
    return pNode && pNode->IsFunctionLiteral() ? 1 : 0;
}

int CMethodInfoAS3::NodeHasCatchOrFinally() const
{
    const Cfunction_general* pNode = GetFunctionNode();
    return pNode && pNode->m_bHasTry ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The kinds

CClassInitMethod::CClassInitMethod(CSymbolHolder* pSymbols, const CString& strPackage, const CString& strClassName)
    : CSymbolInitMethod(pSymbols), m_strPackage(strPackage), m_strClassName(strClassName)
{
    m_bOwnsStatements = 0;
}

void CClassInitMethod::GetNames(CString& strPackage, CString& strName) const
{
    strPackage = m_strPackage;
    strName = m_strClassName;
}

void CInstanceInitMethod::AddFrameScript(CMethodInfoAS3* pMethod)
{
    if (pMethod)
        m_FrameScripts.push_back(pMethod);
}

CMethodInfoAS3* CInstanceInitMethod::GetFrameScript(int i) const
{
    return i >= 0 && i < GetFrameScriptCount() ? m_FrameScripts[static_cast<size_t>(i)] : nullptr;
}

CClassScriptInitMethod::CClassScriptInitMethod(CSymbolHolder* pSymbols, CInstanceTraits* pTraits,
                                               const CString& strPackage, const CString& strClassName,
                                               const CString& strBasePackage, const CString& strBaseName,
                                               int scriptNumber, int tag, int bUseScopeObject)
    : CFrameScriptInitMethod(pSymbols, pTraits, scriptNumber), m_bUseScopeObject(bUseScopeObject), m_nTag(tag),
      m_strPackage(strPackage), m_strClassName(strClassName), m_strBasePackage(strBasePackage),
      m_strBaseName(strBaseName)
{
}

void CClassScriptInitMethod::GetNames(CString& strPackage, CString& strName) const
{
    strPackage = m_strPackage;
    strName = m_strClassName;
}

void CFunctionMethod::ResolveFunctionNode()
{
    m_pFunctionNode = m_pDeclaring ? m_pDeclaring->GetFunction(m_nIndex) : nullptr;
}

CClassConstructor::CClassConstructor(CSymbolHolder* pSymbols, const CString& strPackage, const CString& strClassName)
    : CMethodInfoAS3(pSymbols), m_strPackage(strPackage), m_strClassName(strClassName)
{
    m_bOwnsStatements = 0;
}

void CClassConstructor::GetNames(CString& strPackage, CString& strName) const
{
    strPackage = m_strPackage;
    strName = m_strClassName;
}

void CClassConstructor::AddFrameScript(CMethodInfoAS3* pMethod)
{
    if (pMethod)
        m_FrameScripts.push_back(pMethod);
}

CMethodInfoAS3* CClassConstructor::GetFrameScript(int i) const
{
    return i >= 0 && i < GetFrameScriptCount() ? m_FrameScripts[static_cast<size_t>(i)] : nullptr;
}

void CClassFunction::GetNames(CString& strPackage, CString& strName) const
{
    strPackage = m_strPackage;
    strName = m_strClassName;
}
