// The document's side of an ActionScript 3 build: the writer's document and
// the registry of namespace-set mappings.
#include "app/ZivDoc.h"
#include "script/abc/AbcPools.h"
#include "script/as3/NssetMapping.h"
#include "script/as3/SymbolHolder.h"
#include "swf/ExportSwf.h"

void CExportSwf::SetDocument(CZivDoc* pDoc)
{
    m_pDoc = pDoc;
    m_pProject = pDoc;
}

// ---------------------------------------------------------------------------
// The document's registry

void CZivDoc::AddNssetMapping(CNssetMapping* pMapping)
{
    if (pMapping)
        m_AS3Records[as3NssetMappings].Add(pMapping);
}

int CZivDoc::GetNssetMappingCount() const
{
    return m_AS3Records[as3NssetMappings].GetSize();
}

CNssetMapping* CZivDoc::GetNssetMappingAt(int nssetIndex) const
{
    const CObArray& mappings = m_AS3Records[as3NssetMappings];
    for (int i = mappings.GetSize() - 1; i >= 0; --i)
        if (auto* pMapping = dynamic_cast<CNssetMapping*>(mappings[i]); pMapping && pMapping->m_nNssetIndex == nssetIndex)
            return pMapping;
    return nullptr;
}

namespace {

template <class Match>
CNssetMapping* FindLastMapping(const CObArray& mappings, Match match)
{
    for (int i = mappings.GetSize() - 1; i >= 0; --i)
        if (auto* pMapping = dynamic_cast<CNssetMapping*>(mappings[i]); pMapping && match(*pMapping))
            return pMapping;
    return nullptr;
}

} // namespace

CNssetMapping* CZivDoc::FindInstanceNsset(const CString& className, const CString& typeClass,
                                          const CString& typePackage) const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [&](const CNssetMapping& m) {
        return m.IsInstance() && m.GetClassName() == className && m.GetTypeClassName() == typeClass &&
               m.GetTypePackage() == typePackage;
    });
}

CNssetMapping* CZivDoc::FindArrayNsset(const CString& className, const CString& typeClass,
                                       const CString& typePackage) const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [&](const CNssetMapping& m) {
        return m.IsArray() && m.GetClassName() == className && m.GetTypeClassName() == typeClass &&
               m.GetTypePackage() == typePackage;
    });
}

CNssetMapping* CZivDoc::FindPackageNsset(const CString& package) const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings],
                           [&](const CNssetMapping& m) { return m.IsPackage() && m.GetTypePackage() == package; });
}

CNssetMapping* CZivDoc::FindSymbolNsset() const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [](const CNssetMapping& m) { return m.IsSymbol(); });
}

CNssetMapping* CZivDoc::FindDocumentNsset() const
{
    return FindLastMapping(m_AS3Records[as3NssetMappings], [](const CNssetMapping& m) { return m.IsDocument(); });
}

void CZivDoc::BuildNssetMappings(CAbcConstantPools& pools)
{
    const int count = GetNssetMappingCount();
    for (int index = 1; index <= count; ++index) {
        CNssetMapping* pMapping = GetNssetMappingAt(index);
        if (!pMapping)
            continue;
        if (pMapping->IsInstance())
            for (int i = 0; i < m_AS3Records[as3SymbolHolders].GetSize(); ++i) {
                auto* pTable = dynamic_cast<CSymbolHolder*>(m_AS3Records[as3SymbolHolders][i]);
                if (!pTable || pTable->m_strClassName != pMapping->GetClassName())
                    continue;
                pMapping->SetImportedPackage(pTable->m_bImportsSeveralPackages ? CString()
                                                                                : pTable->m_strImportedPackage);
                break;
            }
        pMapping->Build(this, pools);
    }
}
