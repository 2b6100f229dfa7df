/*
 * Describes classes at run time through constant CRuntimeClass objects, each linked to its base,
 * and backs the ASSERT and TRACE macros. The IMPLEMENT_ macros put a class into one registry
 * during static initialisation; FromName searches it, and creation by name builds on FromName.
 * IsKindOf takes an object's description from the virtual GetRuntimeClass and follows the base
 * links from there, and both downcast helpers rest on that test.
 */
#include "platform/Object.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---------------------------------------------------------------------------
// Diagnostics

void QxAssertFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

void QxTrace(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void QxAssertValidObject(const CObject* pOb, const char* file, int line)
{
    // Tested before the virtual call below, which needs an object. The place reported is where
    // ASSERT_VALID stands, not this function.
    if (pOb == nullptr)
        QxAssertFailed("object pointer is not null", file, line);
    pOb->AssertValid();
}

// ---------------------------------------------------------------------------
// Run-time classes

namespace {

// Built on first use, so that classes registering during static
// initialisation of any file find it ready.
std::vector<const CRuntimeClass*>& ClassRegistry()
{
    static std::vector<const CRuntimeClass*> registry;
    return registry;
}

} // namespace

bool QxRegisterRuntimeClass(const CRuntimeClass* pClass)
{
    if (pClass != nullptr)
        ClassRegistry().push_back(pClass);
    return true;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr) {
        TRACE("CRuntimeClass::CreateObject: %s is not dynamically creatable\n", m_lpszClassName);
        return nullptr;
    }
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == nullptr)
        return FALSE;
    // Descriptions are compared by address, not by name. For CException the walk visits
    // CException, then CObject, whose null base ends it.
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // CObject has no IMPLEMENT_ macro and so is not in the registry; it is matched here instead.
    if (std::strcmp(lpszClassName, CObject::classCObject.m_lpszClassName) == 0)
        return RUNTIME_CLASS(CObject);
    for (const CRuntimeClass* pClass : ClassRegistry()) {
        if (std::strcmp(lpszClassName, pClass->m_lpszClassName) == 0)
            return const_cast<CRuntimeClass*>(pClass);
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    const CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

// ---------------------------------------------------------------------------
// CObject

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFFu,
                                             nullptr, nullptr};

// A derived class without a DECLARE_ macro inherits its base's answer, so IsKindOf and
// IsSerializable treat its objects as that base.
CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&)
{
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFFu;
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != nullptr && pObject->IsKindOf(pClass))
        return pObject;
    return nullptr;
}

CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    // Null passes the check and comes back as null, just as in AfxDynamicDownCast.
    ASSERT(pObject == nullptr || pObject->IsKindOf(pClass));
    return pObject;
}

// ---------------------------------------------------------------------------
// CException

IMPLEMENT_DYNAMIC(CException, CObject)

void CException::Delete()
{
    // The object may be gone when this returns, so the caller must not touch it afterwards.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        lpszError[0] = '\0';
    return FALSE;
}
