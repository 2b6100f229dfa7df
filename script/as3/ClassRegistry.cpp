// The document's ActionScript 3 class registry: package records, class
// records by name and by qualified name, and the symbol tables of user
// classes. The parser registers what a class file declares; the build
// state owns the records (CZivDoc::ClearAS3BuildState deletes them).
#include "app/ZivDoc.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/SymbolHolder.h"

void CClassHierarchy::AddSecondaryClass(CClassHierarchy* pClass)
{
    if (!pClass || pClass == this)
        return;
    pClass->m_Secondary = 1;
    m_SecondaryClasses.push_back(pClass);
}

CPackageAS3::CPackageAS3(const CString& strName) : m_strName(strName)
{
    int start = 0;
    while (!strName.IsEmpty()) {
        const int dot = strName.Find('.', start);
        if (dot < 0) {
            m_NameParts.Add(strName.Mid(start));
            break;
        }
        m_NameParts.Add(strName.Mid(start, dot - start));
        start = dot + 1;
    }
}

CPackageAS3::CPackageAS3(const CStringArray& parts)
{
    for (int i = 0; i < parts.GetSize(); ++i)
        m_NameParts.Add(parts[i]);
    GetDottedName(m_strName);
}

void CPackageAS3::GetPath(CString& strPath) const
{
    if (m_NameParts.GetSize() == 0) {
        strPath.Empty();
        return;
    }
    for (int i = 0; i < m_NameParts.GetSize(); ++i)
        strPath += "\\" + m_NameParts[i];
}

void CPackageAS3::GetDottedName(CString& strName) const
{
    for (int i = 0; i < m_NameParts.GetSize(); ++i) {
        if (!strName.IsEmpty())
            strName += ".";
        strName += m_NameParts[i];
    }
}

CClassHierarchy* CPackageAS3::FindClass(const CString& strName) const
{
    for (CClassHierarchy* pClass : m_Classes)
        if (pClass->m_ClassName == strName)
            return pClass;
    return nullptr;
}

CPackageAS3* CZivDoc::FindAS3Package(const CString& name) const
{
    const CObArray& packages = m_AS3Records[as3Packages];
    for (int i = 0; i < packages.GetSize(); ++i)
        if (auto* pPackage = dynamic_cast<CPackageAS3*>(packages[i]); pPackage && pPackage->GetName() == name)
            return pPackage;
    return nullptr;
}

void CZivDoc::AddAS3Package(CPackageAS3* pPackage)
{
    if (pPackage)
        m_AS3Records[as3Packages].Add(pPackage);
}

void CZivDoc::RegisterAS3Class(CClassHierarchy* pClass)
{
    if (!pClass)
        return;
    m_AS3Records[as3ClassHierarchy].Add(pClass);
    m_AS3ClassMaps[0].SetAt(pClass->m_ClassName, pClass);
    const CString qualified =
        pClass->m_Package.IsEmpty() ? pClass->m_ClassName : pClass->m_Package + "." + pClass->m_ClassName;
    m_AS3ClassMaps[1].SetAt(qualified, pClass);
    if (pClass->m_SymbolHolder)
        m_AS3Records[as3SymbolHolders].Add(pClass->m_SymbolHolder);
}

CClassHierarchy* CZivDoc::FindAS3Class(const CString& package, const CString& className) const
{
    const CString qualified = package.IsEmpty() ? className : package + "." + className;
    CObject* pFound = nullptr;
    if (!m_AS3ClassMaps[1].Lookup(qualified, pFound))
        return nullptr;
    return dynamic_cast<CClassHierarchy*>(pFound);
}

CSymbolHolder* CZivDoc::FindSymbolHolder(const CString& package, const CString& className) const
{
    const CClassHierarchy* pClass = FindAS3Class(package, className);
    return pClass ? pClass->m_SymbolHolder : nullptr;
}

BOOL CZivDoc::IsAS3SubclassOf(const CString& className, const CString& baseName) const
{
    CString current = className;
    for (int step = 0; step <= 100 && !current.IsEmpty(); ++step) {
        if (current == baseName)
            return TRUE;
        CObject* pFound = nullptr;
        if (!m_AS3ClassMaps[0].Lookup(current, pFound))
            return FALSE;
        const auto* pClass = dynamic_cast<CClassHierarchy*>(pFound);
        if (!pClass)
            return FALSE;
        current = pClass->m_BaseName;
    }
    return FALSE;
}

void CZivDoc::KeepAS3MethodRecord(CObject* pRecord)
{
    if (pRecord)
        m_AS3Records[as3MethodInfos].Add(pRecord);
}
