// CObject, the root of the program's object classes, with run-time class
// information: every class declared with one of the DECLARE_ macros below can
// name its class, answer whether it is a kind of another class, and (with
// DYNCREATE or SERIAL) be created from its class description or class name.
// Also the diagnostic macros (ASSERT, VERIFY, TRACE) and CException.
#pragma once

#include "platform/WinTypes.h"

class CObject;
class CArchive;

// ---------------------------------------------------------------------------
// Diagnostics. Active when NDEBUG is not defined; in an optimised build
// ASSERT and TRACE compile to nothing and VERIFY only evaluates its argument.

// Reports a failed check with its place and stops the program.
[[noreturn]] void QxAssertFailed(const char* expression, const char* file, int line);
// printf-style trace output to stderr (debug builds only).
void QxTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

#ifndef NDEBUG
#define ASSERT(f) ((f) ? (void)0 : ::QxAssertFailed(#f, __FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) ::QxTrace(__VA_ARGS__)
#define ASSERT_VALID(pOb) ::QxAssertValidObject((pOb), __FILE__, __LINE__)
#else
// The arguments stay referenced (so that locals used only in checks and
// traces raise no warnings) but are never evaluated.
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define TRACE(...) do { if (false) ::QxTrace(__VA_ARGS__); } while (0)
#define ASSERT_VALID(pOb) ((void)sizeof(pOb))
#endif
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

// ---------------------------------------------------------------------------
// Run-time class description. One constant object per class, made by the
// IMPLEMENT_ macros; an aggregate so that it is ready before any constructor
// of a static object runs.

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;               // the class name as written in code
    int m_nObjectSize;                    // sizeof the class
    UINT m_wSchema;                       // schema number; 0xFFFF when not serialisable
    CObject* (*m_pfnCreateObject)();      // null when the class cannot be created dynamically
    const CRuntimeClass* m_pBaseClass;    // null only for CObject

    // A new object of this class (deleted by the caller), or null when the
    // class was not declared for dynamic creation.
    CObject* CreateObject() const;
    // Whether this class is pBaseClass or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The class registered under a name (exact, case-sensitive), or null.
    // Classes register themselves through their IMPLEMENT_ macro.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    // A new object of the named class, or null.
    static CObject* CreateObject(LPCSTR lpszClassName);
};

// Adds a class to the registry that FromName searches; used by the
// IMPLEMENT_ macros. Returns true so that it can initialise a static flag.
bool QxRegisterRuntimeClass(const CRuntimeClass* pClass);

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

// Serialisable classes may mark their schema as versionable.
#define VERSIONABLE_SCHEMA (0x80000000u)

// ---------------------------------------------------------------------------

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Archive support is not used by the program; the default does nothing.
    virtual void Serialize(CArchive& ar);
    // Checks the object's own invariants (ASSERT_VALID); the base has none.
    virtual void AssertValid() const {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    static const CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CObject); }

protected:
    CObject() = default;
    // Copying copies nothing of the base; derived classes may copy their own
    // members, but a CObject cannot be copied on its own.
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Checks a pointer with ASSERT_VALID: not null, and the object's AssertValid.
void QxAssertValidObject(const CObject* pOb, const char* file, int line);

// Casts between object classes with a run-time class check.
// DYNAMIC_DOWNCAST gives null when the object is not of the class;
// STATIC_DOWNCAST asserts (debug builds) that it is.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(::AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(::AfxStaticDownCast(RUNTIME_CLASS(class_name), (object))))

// ---------------------------------------------------------------------------
// Declare/implement macro pairs. Put the DECLARE_ macro in the class body and
// the matching IMPLEMENT_ macro in one .cpp file.

#define DECLARE_DYNAMIC(class_name)                                          \
public:                                                                      \
    static const CRuntimeClass class##class_name;                            \
    static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(class_name); } \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                        \
    DECLARE_DYNAMIC(class_name)                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define QX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {                    \
        #class_name, static_cast<int>(sizeof(class_name)), (wSchema), (pfnNew), \
        RUNTIME_CLASS(base_class_name)};                                     \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static const bool qx_registered_##class_name [[maybe_unused]] =          \
        ::QxRegisterRuntimeClass(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    QX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                     \
    CObject* class_name::CreateObject() { return new class_name; }           \
    QX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)               \
    CObject* class_name::CreateObject() { return new class_name; }           \
    QX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, static_cast<UINT>(wSchema), \
                              &class_name::CreateObject)

// ---------------------------------------------------------------------------
// Base of the exception objects of the layer's file and archive classes.
// The program does not throw exceptions of its own; these objects are made,
// reported and released by the layer code that uses them.

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    // An auto-deleting exception is heap-allocated and deleted by Delete().
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override = default;

    // Releases the exception: deletes it when it is auto-deleting.
    void Delete();

    // Copies the error text into the buffer (at most nMaxError bytes with the
    // terminator); pnHelpContext, when given, receives 0. The base class has
    // no text: it leaves the buffer empty and returns FALSE.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

protected:
    BOOL m_bAutoDelete;
};
