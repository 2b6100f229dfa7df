// The trait records of the class model: a slot or constant (CSlotInfoAS3)
// with its type and default value, and the trait lists that become the
// ABC block's class, instance and script records (CClassTraits,
// CInstanceTraits, CScriptTraits) and a method's activation object
// (CActivationTraits). Each list has its name, its base-class name, its
// initialiser method and the members in the order the block writer writes
// them.
#pragma once

#include "script/as3/MemberInfoAS3.h"

#include "platform/Collections.h"
#include "platform/String.h"

#include <vector>

class CClassTraits;
class CMethodInfoAS3;
class CSymbolHolder;

class CSlotInfoAS3 : public CMemberInfoAS3
{
public:
    // The any-type and no value ("null").
    CSlotInfoAS3();
    ~CSlotInfoAS3() override = default;

    int IsSlot() const override { return 1; }
    // The type (not the name) goes into the private namespace: the slot
    // holds a private class of its file.
    void MakePrivate() override;
    const CQNameAS3* GetTypeName() const override { return &m_Type; }

    // The default value from its text and a type word: "int", "uint",
    // "double", "string", "true", "false", "null", "namespace" or
    // "infinity". Whole numbers of the int and uint slots that the integer
    // constants cannot hold exactly become doubles; any other word leaves
    // the slot without a value ("valueisname").
    void SetDefaultValue(const CString& strValue, const CString& strTypeWord);

    CQNameAS3 m_Type;   // the any-type: "*" of name kind 0 in namespace kind 0
    int m_bInfinity = 0;
    int m_bNaN = 0;
    // "int", "uint", "double", "string", "true", "false", "null",
    // "namespace" or "valueisname".
    CString m_strValueKind = "null";
    int m_nIntValue = 0;
    DWORD m_uUintValue = 0;
    double m_DoubleValue = 0.0;
    CString m_strValue;
    CClassTraits* m_pClassTraits = nullptr;   // a class slot's class; not owned
    CNamespaceAS3 m_NamespaceValue;           // "namespace": the URI, kind 0x08
};

class CTraitsAS3 : public CObject
{
public:
    explicit CTraitsAS3(CSymbolHolder* pSymbols) : m_pSymbolTable(pSymbols) {}
    // Deletes the owned members and interface names, last first.
    ~CTraitsAS3() override;
    CTraitsAS3(const CTraitsAS3&) = delete;
    CTraitsAS3& operator=(const CTraitsAS3&) = delete;

    virtual int GetScriptNumber() const { return 0; }

    // A member the list owns and writes (the usual case); one it only
    // writes; one it only owns.
    void AddMember(CMemberInfoAS3* pMember);
    void AddTrait(CMemberInfoAS3* pMember);
    void KeepMember(CMemberInfoAS3* pMember);
    int GetTraitCount() const { return static_cast<int>(m_TraitList.size()); }
    CMemberInfoAS3* GetTrait(int i) const { return m_TraitList.at(static_cast<size_t>(i)); }
    // An implemented interface's name, owned, in the order written.
    void AddInterface(CQNameAS3* pName);
    int GetInterfaceCount() const { return static_cast<int>(m_Interfaces.size()); }
    const CQNameAS3* GetInterface(int i) const { return m_Interfaces.at(static_cast<size_t>(i)); }

    CSymbolHolder* m_pSymbolTable = nullptr;   // not owned
    int m_bUsed = 1;
    int m_bBuiltFromSource = 0;
    int m_bImported = 0;
    int m_nInstanceFlags = 0;    // AbcInstanceFlag bits
    CQNameAS3 m_Name;
    CQNameAS3 m_SuperName;
    CNamespaceAS3 m_ProtectedNs{kAbcNsProtected};
    CStringArray m_InterfaceNames;
    CStringArray m_InterfacePackages;
    CMethodInfoAS3* m_pInitMethod = nullptr;   // not owned
    CTraitsAS3* m_pPairedTraits = nullptr;     // class traits: their instance traits; not owned

private:
    std::vector<CMemberInfoAS3*> m_TraitList;   // not owned
    std::vector<CMemberInfoAS3*> m_Members;     // owned
    std::vector<CQNameAS3*> m_Interfaces;       // owned
};

// Instance flags.
enum AbcInstanceFlag {
    kAbcClassSealed = 0x01,
    kAbcClassFinal = 0x02,
    kAbcClassInterface = 0x04,
    kAbcClassProtectedNs = 0x08,
};

class CClassTraits : public CTraitsAS3
{
public:
    using CTraitsAS3::CTraitsAS3;
};

class CInstanceTraits : public CTraitsAS3
{
public:
    using CTraitsAS3::CTraitsAS3;

    CClassTraits* m_pClassTraits = nullptr;   // not owned
};

class CScriptTraits : public CTraitsAS3
{
public:
    CScriptTraits(CSymbolHolder* pSymbols, int scriptNumber) : CTraitsAS3(pSymbols), m_nScriptNumber(scriptNumber) {}
    int GetScriptNumber() const override { return m_nScriptNumber; }

    int m_nScriptNumber = 0;
    CInstanceTraits* m_pClassInstanceTraits = nullptr;   // the class the script defines; not owned
};

// The traits of a method's activation object: its activation slots.
class CActivationTraits : public CTraitsAS3
{
public:
    using CTraitsAS3::CTraitsAS3;
};
