// Namespace-set mappings: what one namespace set of the ABC block is for.
//
// A name the code leaves to the player to resolve (a Multiname operand)
// carries a namespace-set index; the player tries each namespace of that
// set in turn, so the set decides which classes, packages and protected
// members the code can reach. While code is generated the writer asks for
// the index of a set (CAbcModule::GetNssetIndex, GetPackageNamespace); the
// first request of a kind and identity makes a mapping with the next index
// and registers it with the document. Once every body has been generated,
// the document builds each mapping's set into the pools at its index
// (CAs3BuildState::BuildNssetMappings, swf/As3BuildState.cpp).
//
// Kinds, numbered as the set's origin: 0 instance (names looked up on an
// object or unqualified, in the code of one class), 1 array (computed
// member access), 2 symbol classes, 3 one package, 4 the document's own
// package. A mapping owns nothing: its set belongs to the pools.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "script/abc/AbcNames.h"

class CAbcConstantPools;
class CScriptContainer;
class CAbcDocument;

// The namespace of the language's built-in methods.
extern const char* const kQxBuiltinNamespaceUri;

class CNssetMapping : public CObject
{
public:
    explicit CNssetMapping(int nssetIndex) : m_nNssetIndex(nssetIndex) {}
    ~CNssetMapping() override = default;

    virtual int GetKind() const = 0;
    int IsInstance() const { return GetKind() == kAbcNssetInstance; }
    int IsArray() const { return GetKind() == kAbcNssetArray; }
    int IsSymbol() const { return GetKind() == kAbcNssetSymbol; }
    int IsPackage() const { return GetKind() == kAbcNssetPackage; }
    int IsDocument() const { return GetKind() == kAbcNssetDocument; }
    virtual void SetImportedPackage(const CString&) {}
    virtual CString GetClassName() const { return CString(); }
    virtual CString GetTypeClassName() const { return CString(); }
    virtual CString GetTypePackage() const { return CString(); }

    // Makes the set and puts it into the pools at the mapping's index; a
    // second call does nothing.
    void Build(CAbcDocument* pDoc, CAbcConstantPools& pools);

    int m_nUsed = 1;
    int m_bBuilt = 0;
    int m_nMappingValue = 0;
    int m_nNssetIndex = 0;

protected:
    // Appends the namespaces of the kind to the set.
    virtual void Fill(CAbcDocument* pDoc, CNssetAS3& set) const = 0;
};

class CPackageNsset : public CNssetMapping
{
public:
    CPackageNsset(const CString& strPackage, int nssetIndex) : CNssetMapping(nssetIndex), m_strPackage(strPackage) {}
    int GetKind() const override { return kAbcNssetPackage; }
    CString GetTypePackage() const override { return m_strPackage; }

    CString m_strPackage;

protected:
    void Fill(CAbcDocument* pDoc, CNssetAS3& set) const override;
};

// The instance and array sets of the code of one class.
class CClassCodeNsset : public CNssetMapping
{
public:
    CClassCodeNsset(const CString& strClass, const CString& strPackage, const CString& strBaseClass,
                    const CString& strTypeClass, const CString& strTypePackage, CScriptContainer* pContainer,
                    int nssetIndex)
        : CNssetMapping(nssetIndex), m_strClassName(strClass), m_strPackage(strPackage),
          m_strBaseClass(strBaseClass), m_strTypeClassName(strTypeClass), m_strTypePackage(strTypePackage),
          m_pContainer(pContainer)
    {
    }
    CString GetClassName() const override { return m_strClassName; }
    CString GetTypeClassName() const override { return m_strTypeClassName; }
    CString GetTypePackage() const override { return m_strTypePackage; }
    CString GetPackage() const { return m_strPackage; }

    CString m_strClassName;     // the class whose code uses the set ("" outside classes)
    CString m_strPackage;       // its package
    CString m_strBaseClass;     // its base, package and name joined by "."
    CString m_strTypeClassName; // the static type of the object looked up on ("" when none)
    CString m_strTypePackage;
    CScriptContainer* m_pContainer = nullptr;   // the container that owns the code; not owned
};

class CInstanceNsset : public CClassCodeNsset
{
public:
    using CClassCodeNsset::CClassCodeNsset;
    int GetKind() const override { return kAbcNssetInstance; }
    void SetImportedPackage(const CString& strPackage) override { m_strImportedPackage = strPackage; }

    CString m_strImportedPackage;

protected:
    void Fill(CAbcDocument* pDoc, CNssetAS3& set) const override;
};

class CArrayNsset : public CClassCodeNsset
{
public:
    using CClassCodeNsset::CClassCodeNsset;
    int GetKind() const override { return kAbcNssetArray; }

protected:
    void Fill(CAbcDocument* pDoc, CNssetAS3& set) const override;
};

class CSymbolNsset : public CNssetMapping
{
public:
    using CNssetMapping::CNssetMapping;
    int GetKind() const override { return kAbcNssetSymbol; }

protected:
    void Fill(CAbcDocument* pDoc, CNssetAS3& set) const override;
};

class CDocumentNsset : public CNssetMapping
{
public:
    using CNssetMapping::CNssetMapping;
    int GetKind() const override { return kAbcNssetDocument; }

protected:
    void Fill(CAbcDocument* pDoc, CNssetAS3& set) const override;
};
