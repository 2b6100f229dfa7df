// The ActionScript 3 writer's name state: the function under way and the
// namespace sets that run-time names are looked up in.
#include "script/as3/AbcModule.h"

#include "script/as3/AbcDocument.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/NssetMapping.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/Expr.h"

// Tells which function and base class are current, and hands out the numbers of namespace sets.
// GetNssetIndex and GetPackageNamespace search the document for a matching mapping and register a
// new one only when none is found, so they share one run of numbers.
Cfunction_general* CAbcModule::GetAbcFunction() const
{
    return m_pAbcSymbols ? m_pAbcSymbols->m_pCurrentFunction : nullptr;
}

CString CAbcModule::GetAbcBaseClass() const
{
    if (!m_pAbcSymbols)
        return CString();
    // The base name held by the symbol table wins; the class record is asked only when that is
    // empty.
    if (!m_pAbcSymbols->m_strBaseClass.IsEmpty())
        return m_pAbcSymbols->m_strBaseClass;
    const CClassHierarchy* pClass = m_pAbcSymbols->m_pClass;
    if (!pClass || pClass->m_BaseName.IsEmpty())
        return CString();
    // "flash.display" and "Sprite" give "flash.display.Sprite"; a base without a package gives
    // just "Sprite".
    return pClass->m_BasePackage.IsEmpty() ? pClass->m_BaseName : pClass->m_BasePackage + "." + pClass->m_BaseName;
}

// Returns the number of the set in which a run-time name is looked up, or 0 without a document.
// Real numbers start at 1, so 0 is never a set.
int CAbcModule::GetNssetIndex(Cexpr* pName, int kind)
{
    CAbcDocument* pDoc = GetAbcDocument();
    if (!pDoc)
        return 0;
    // Inside a class an array access shares the instance sets; the array kind survives only where
    // no class name is set. This has to come before both switches, which search and create by
    // kind.
    if (kind == kAbcNssetArray && !m_strAbcClass.IsEmpty())
        kind = kAbcNssetInstance;
    CString typeClass;
    CString typePackage;
    // The static type is part of the search key, so accesses on differently typed expressions can
    // get different sets. For "this", a missing expression or the other kinds it stays empty.
    if (pName && (kind == kAbcNssetInstance || kind == kAbcNssetArray) && QxTextOf(pName) != "this")
        pName->GetStaticType(this, typeClass, typePackage);
    CNssetMapping* pFound = nullptr;
    switch (kind) {
    case kAbcNssetArray:
        pFound = pDoc->FindArrayNsset(m_strAbcClass, typeClass, typePackage);
        break;
    case kAbcNssetSymbol:
        pFound = pDoc->FindSymbolNsset();
        break;
    case kAbcNssetDocument:
        pFound = pDoc->FindDocumentNsset();
        break;
    default:
        // Any kind not listed above is treated as an instance set, in the search and in the
        // creation below.
        kind = kAbcNssetInstance;
        pFound = pDoc->FindInstanceNsset(m_strAbcClass, typeClass, typePackage);
        break;
    }
    if (pFound)
        return pFound->m_nNssetIndex;
    // The number is the count plus one: with three mappings registered the new one is 4. Nothing
    // may be registered between this line and AddNssetMapping, or two mappings would share a
    // number.
    const int index = pDoc->GetNssetMappingCount() + 1;
    CScriptContainer* pContainer = m_pAbcContainer;
    // An exception container, when there is one, takes the place of the current container in the
    // new mapping.
    if (pContainer && pContainer->GetExceptionContainer())
        pContainer = pContainer->GetExceptionContainer();
    CNssetMapping* pMapping = nullptr;
    switch (kind) {
    case kAbcNssetArray:
        pMapping = new CArrayNsset(m_strAbcClass, m_strAbcPackage, GetAbcBaseClass(), typeClass, typePackage,
                                   pContainer, index);
        break;
    case kAbcNssetSymbol:
        pMapping = new CSymbolNsset(index);
        break;
    case kAbcNssetDocument:
        pMapping = new CDocumentNsset(index);
        break;
    default:
        pMapping = new CInstanceNsset(m_strAbcClass, m_strAbcPackage, GetAbcBaseClass(), typeClass, typePackage,
                                      pContainer, index);
        break;
    }
    pDoc->AddNssetMapping(pMapping);
    return index;
}

// The result is a namespace-set number from the same run as GetNssetIndex, not an index into the
// pool's namespaces; 0 again means no document.
int CAbcModule::GetPackageNamespace(const CString& package)
{
    CAbcDocument* pDoc = GetAbcDocument();
    if (!pDoc)
        return 0;
    if (CNssetMapping* pFound = pDoc->FindPackageNsset(package))
        return pFound->m_nNssetIndex;
    const int index = pDoc->GetNssetMappingCount() + 1;
    pDoc->AddNssetMapping(new CPackageNsset(package, index));
    return index;
}
