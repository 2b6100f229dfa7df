// The symbol library's view of a clip timeline: the name scripts know it
// by and its class details.
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

namespace {

BOOL IsAS3Document(CZivProject* pProject)
{
    return pProject && pProject->IsAS3();
}

} // namespace

BOOL CZivMovie::IsExported() const
{
    if (IsAS3Document(m_pDocument))
        return !m_ClassName.IsEmpty() && m_bIncludeInExport;
    return !m_LinkageName.IsEmpty();
}

CString CZivMovie::GetLinkageName() const
{
    return IsAS3Document(m_pDocument) ? m_ClassName : m_LinkageName;
}

void CZivMovie::SetLinkageName(const CString& name)
{
    (IsAS3Document(m_pDocument) ? m_ClassName : m_LinkageName) = name;
}

void CZivMovie::GetClassDetails(CString& linkage, CString& className, CString& baseClass, int& exportOrder,
                                BOOL& bExport) const
{
    linkage = m_LinkageName;
    className = m_ClassName;
    baseClass = m_BaseClassName;
    exportOrder = m_nExportOrder;
    bExport = m_bIncludeInExport;
}

void CZivMovie::SetClassNames(const CString& className, const CString& baseClass, int exportOrder, BOOL bExport)
{
    m_ClassName = className;
    m_BaseClassName = baseClass;
    m_nExportOrder = exportOrder;
    m_bIncludeInExport = bExport ? 1 : 0;
}

