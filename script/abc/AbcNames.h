// The in-memory ABC names of the ActionScript 3 back end: a namespace
// (CNamespaceAS3), a qualified or parameterised name (CQNameAS3), a name
// looked up against a namespace set (CMultinameAS3) and a namespace set
// (CNssetAS3). Kinds carry the numbers of the ABC file format, so that the
// block writer copies them to the file unchanged.
//
// The constant pools (script/abc/AbcPools.h) own the pooled instances; the
// records of the class model embed their own CQNameAS3 by value.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <vector>

// Namespace kinds.
enum AbcNamespaceKind {
    kAbcNsNone = 0x00,             // no namespace: pool index 0
    kAbcNsPrivate = 0x05,
    kAbcNsNamespace = 0x08,
    kAbcNsPackage = 0x16,
    kAbcNsPackageInternal = 0x17,
    kAbcNsProtected = 0x18,
    kAbcNsExplicit = 0x19,
    kAbcNsStaticProtected = 0x1A,
};

// Multiname kinds.
enum AbcMultinameKind {
    kAbcNameNone = 0x00,           // the any-name: pool index 0
    kAbcQName = 0x07,
    kAbcMultiname = 0x09,
    kAbcQNameA = 0x0D,
    kAbcMultinameA = 0x0E,
    kAbcRTQName = 0x0F,
    kAbcRTQNameA = 0x10,
    kAbcRTQNameL = 0x11,
    kAbcRTQNameLA = 0x12,
    kAbcMultinameL = 0x1B,
    kAbcMultinameLA = 0x1C,
    kAbcTypeName = 0x1D,
};

// What a multiname of a kind carries in the file besides its kind byte.
bool QxAbcNameHasNamespace(int kind);   // QName, QNameA
bool QxAbcNameHasLocalName(int kind);   // QName(A), RTQName(A), Multiname(A)
bool QxAbcNameHasNsset(int kind);       // Multiname(A), MultinameL(A)

class CNamespaceAS3 : public CObject
{
public:
    explicit CNamespaceAS3(int kind = kAbcNsNone) : m_nKind(kind) {}
    CNamespaceAS3(const CString& strName, int kind) : m_nKind(kind), m_strName(strName) {}
    ~CNamespaceAS3() override = default;

    int m_bUsed = 1;
    int m_nKind = kAbcNsNone;   // 0: no namespace
    CString m_strName;          // URI or package name; "" is the unnamed package
};

class CQNameAS3 : public CNamespaceAS3
{
public:
    // The inherited kind and name are the multiname kind and the local name.
    explicit CQNameAS3(int kind = kAbcNameNone) : CNamespaceAS3(kind) {}
    CQNameAS3(const CString& strName, int kind) : CNamespaceAS3(strName, kind) {}
    CQNameAS3(const CString& strNamespace, int namespaceKind, const CString& strName, int kind)
        : CNamespaceAS3(strName, kind), m_Ns(strNamespace, namespaceKind)
    {
    }
    CQNameAS3(const CNamespaceAS3& ns, const CString& strName, int kind)
        : CNamespaceAS3(strName, kind), m_Ns(ns.m_strName, ns.m_nKind)
    {
    }
    CQNameAS3(const CQNameAS3& other);
    CQNameAS3& operator=(const CQNameAS3& other);
    ~CQNameAS3() override = default;

    // 0 for every name without a namespace set.
    virtual int GetNssetIndex() const { return 0; }

    CNamespaceAS3 m_Ns;
    // A parameterised type's arguments (a Vector's element type), local
    // names and packages element for element; empty for plain names.
    CStringArray m_TypeArgNames;
    CStringArray m_TypeArgPackages;
    // TypeName only: the pooled name of the type argument; not owned.
    CQNameAS3* m_pTypeArg = nullptr;
};

class CMultinameAS3 : public CQNameAS3
{
public:
    CMultinameAS3(int nssetIndex, const CString& strName, int kind)
        : CQNameAS3(strName, kind), m_nNssetIndex(nssetIndex)
    {
    }
    ~CMultinameAS3() override = default;

    int GetNssetIndex() const override { return m_nNssetIndex; }

    int m_nNssetIndex = 0;   // in the namespace-set pool
};

// What a namespace set was made for.
enum AbcNssetOrigin {
    kAbcNssetInstance = 0,
    kAbcNssetArray = 1,
    kAbcNssetSymbol = 2,
    kAbcNssetPackage = 3,
    kAbcNssetDocument = 4,
};

class CNssetAS3 : public CObject
{
public:
    explicit CNssetAS3(int origin) : m_nOrigin(origin) {}
    // Deletes the member namespaces, last first.
    ~CNssetAS3() override;
    CNssetAS3(const CNssetAS3&) = delete;
    CNssetAS3& operator=(const CNssetAS3&) = delete;

    int m_bUsed = 1;
    int m_nMappingValue = 0;   // the mapping that builds the set keeps its own value here
    int m_nOrigin = kAbcNssetInstance;
    std::vector<CNamespaceAS3*> m_Namespaces;   // in file order; owned
};
