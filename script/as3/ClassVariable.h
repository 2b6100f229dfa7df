// CClassVariable: one member that a class file declares (a variable, a
// method, an accessor or the constructor), as the package-file builder
// records it in the class's symbol table: its modifiers, its declared type
// and, for methods and accessors, the declaration's function node, from
// which the compiler reads the signature when it types an expression that
// names the member.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

class Cfunction_general;

class CClassVariable : public CObject
{
public:
    // Parses the modifiers: each word is found anywhere in the text
    // (case-sensitive). Internal: no modifiers, exactly "const" or "static
    // const", or "internal" in the text; public: "public", or none of
    // private, protected and internal.
    CClassVariable(const CString& strOwnerClass, const CString& strPackage, const CString& strName,
                   const CString& strModifiers, int bMethod);
    ~CClassVariable() override = default;

    // The signature, read from the function node; "" or 0 without one.
    CString GetReturnTypeName() const;
    CString GetReturnTypePackage() const;
    int GetParamCount() const;
    CString GetParamTypeName(int i) const;
    CString GetParamTypePackage(int i) const;
    // The type arguments of parameter i's type (a Vector's element type),
    // copied into the list when the node records any.
    int GetParamTypeArgListCount() const;
    void CopyParamTypeArgNames(int i, CStringArray& out) const;
    void CopyParamTypeArgPackages(int i, CStringArray& out) const;
    // The type the member gives the value that names it: a getter's return
    // type, a setter's first parameter type, a variable's declared type;
    // a method leaves both alone.
    void GetMemberType(CString& strType, CString& strPackage) const;

    int m_bUsed = 1;
    int m_bPrivate = 0;
    int m_bPublic = 0;
    int m_bProtected = 0;
    int m_bStatic = 0;
    int m_bInternal = 0;
    int m_bConst = 0;
    int m_bMethod = 0;        // a method or the constructor
    int m_bGetter = 0;
    int m_bSetter = 0;
    int m_bInterface = 0;     // a member of an interface
    int m_bConstructor = 0;
    int m_bHasTypeArgs = 0;   // the declared type has type arguments
    CString m_strOwnerClass;
    CString m_strPackage;
    CString m_strName;
    // A member in a namespace of the user's: the namespace's name,
    // "package:name" and URI.
    CString m_strNamespaceName;
    CString m_strNamespaceKey;
    CString m_strNamespaceUri;
    CString m_strTypeName;
    CString m_strTypePackage;
    Cfunction_general* m_pFunctionNode = nullptr;   // not owned; methods and accessors
};
