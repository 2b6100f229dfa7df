// The ActionScript 3 symbol table as the parser uses it.
#include "script/as3/SymbolHolder.h"

#include "app/ZivDoc.h"
#include "script/tree/SyntaxTree.h"

CSymbolHolder::~CSymbolHolder()
{
    for (auto it = m_Variables.rbegin(); it != m_Variables.rend(); ++it)
        delete *it;
    for (auto it = m_WithVariables.rbegin(); it != m_WithVariables.rend(); ++it)
        delete *it;
    for (auto it = m_Slots.rbegin(); it != m_Slots.rend(); ++it)
        delete *it;
    for (auto it = m_Imports.rbegin(); it != m_Imports.rend(); ++it)
        delete *it;
}

void CSymbolHolder::AddVariable(CFunctionVariable* pVariable)
{
    if (!pVariable)
        return;
    if (pVariable->m_pOwner)
        pVariable->m_pOwner->AddVariable(pVariable);
    else
        m_Variables.push_back(pVariable);
}

CFunctionVariable* CSymbolHolder::FindFunctionVariable(Cfunction_general* pFunction, const CString& strName)
{
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (pVariable->m_strName == strName)
            return pVariable;
    }
    return nullptr;
}

CFunctionVariable* CSymbolHolder::FindLocalVariable(const CString& strName, Cfunction_general* pFunction) const
{
    if (pFunction)
        return FindFunctionVariable(pFunction, strName);
    for (CFunctionVariable* pVariable : m_Variables)
        if (pVariable->m_strName == strName)
            return pVariable;
    return nullptr;
}

CFunctionVariable* CSymbolHolder::FindVariableInScope(const CString& strName, Cfunction_general* pFunction) const
{
    if (pFunction) {
        if (CFunctionVariable* pVariable = FindFunctionVariable(pFunction, strName))
            return pVariable;
        if (Cfunction_general* pOuter = pFunction->m_pEnclosing)
            if (CFunctionVariable* pVariable = FindFunctionVariable(pOuter, strName))
                return pVariable;
    }
    return FindLocalVariable(strName, nullptr);
}

CWithVariable* CSymbolHolder::FindWithVariable(const CString& strName, const Cstmt* pWith) const
{
    for (CWithVariable* pVariable : m_WithVariables)
        if (pVariable->m_strName == strName && pVariable->m_pWith == pWith)
            return pVariable;
    return nullptr;
}

void CSymbolHolder::AddSlot(CSlotInfoAS3* pSlot)
{
    if (pSlot)
        m_Slots.push_back(pSlot);
}

CSlotInfoAS3* CSymbolHolder::FindVariable(const CString& strName) const
{
    for (CSlotInfoAS3* pSlot : m_Slots)
        if (pSlot->m_Name.m_strName == strName)
            return pSlot;
    return nullptr;
}

void CSymbolHolder::AddPackageImport(const CString& strPackage, const CString& strName, int bAutomatic)
{
    if (!HasPackageImport(strPackage, strName))
        AddImportRecord(new CPackageImport(strPackage, strName, bAutomatic));
}

void CSymbolHolder::AddImportRecord(CPackageImport* pImport)
{
    if (!pImport)
        return;
    m_Imports.push_back(pImport);
    if (pImport->m_strName != "*" && !m_ImportsByName.count(pImport->m_strName))
        m_ImportsByName[pImport->m_strName] = pImport;
}

int CSymbolHolder::HasPackageImport(const CString& strPackage, const CString& strName) const
{
    for (CPackageImport* pImport : m_Imports)
        if (pImport->m_strPackage == strPackage && pImport->m_strName == strName)
            return 1;
    return 0;
}

CPackageImport* CSymbolHolder::FindImport(const CString& strName) const
{
    auto it = m_ImportsByName.find(strName);
    return it == m_ImportsByName.end() ? nullptr : it->second;
}

void CSymbolHolder::ImportName(const CString& strPackage, const CString& strName, const CZivDoc* pDoc)
{
    if (HasPackageImport(strPackage, strName))
        return;
    if (pDoc && strName != "*" && pDoc->FindSymbolHolder(strPackage, strName))
        return;
    AddPackageImport(strPackage, strName, 0);
}

void CSymbolHolder::AddFilePrivateClass(const CString& strName)
{
    for (int i = 0; i < m_FilePrivateClasses.GetSize(); ++i)
        if (m_FilePrivateClasses[i] == strName)
            return;
    m_FilePrivateClasses.Add(strName);
}
