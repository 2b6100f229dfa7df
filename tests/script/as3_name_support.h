// What the tests of ActionScript 3 names share: a document with a class
// (game.Ball extending game.Base), their symbol tables, a function under
// way, both writer passes over one set of pools, and a reader of the code
// that prints each instruction with its name as text.
#pragma once

#include "script/as3/As3BuildState.h"
#include "script/abc/AbcEncoding.h"
#include "script/abc/AbcNames.h"
#include "script/abc/AbcPools.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "support/DocumentFixture.h"
#include "swf/Avm2Opcodes.h"
#include "support/As3Passes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace qxtest {

// A namespace as the tests write it: "pkg:flash.display", "private",
// "protected:a.b:Base", "ns:http://x", "internal:game", "sprot:Base", "*".
inline std::string NamespaceText(int kind, const CString& name)
{
    const std::string text(name.GetString());
    switch (kind) {
    case kAbcNsNone: return "*";
    case kAbcNsPrivate: return "private";
    case kAbcNsNamespace: return "ns:" + text;
    case kAbcNsPackage: return "pkg:" + text;
    case kAbcNsPackageInternal: return "internal:" + text;
    case kAbcNsProtected: return "protected:" + text;
    case kAbcNsStaticProtected: return "sprot:" + text;
    default: return "?" + std::to_string(kind) + ":" + text;
    }
}

inline std::string NameText(const CAbcConstantPools& pools, int index)
{
    const CQNameAS3* pName = pools.GetName(index);
    if (!pName)
        return "<none>";
    const std::string local(pName->m_strName.GetString());
    switch (pName->m_nKind) {
    case kAbcQName: return NamespaceText(pName->m_Ns.m_nKind, pName->m_Ns.m_strName) + "::" + local;
    case kAbcMultiname: return "{set " + std::to_string(pName->GetNssetIndex()) + "}::" + local;
    case kAbcMultinameA: return "{set " + std::to_string(pName->GetNssetIndex()) + "}::@" + local;
    case kAbcRTQName: return "rt::" + local;
    case kAbcRTQNameA: return "rt::@" + local;
    default: return "?kind" + std::to_string(pName->m_nKind) + "::" + local;
    }
}

// The code as text, one instruction after another separated by "; ".
inline std::string CodeText(const CAbcConstantPools& pools, const std::vector<BYTE>& code)
{
    static const std::map<int, std::string> kNamed = {
        {kAvm2GetSuper, "getsuper"}, {kAvm2SetSuper, "setsuper"}, {kAvm2GetDescendants, "getdescendants"},
        {kAvm2FindPropStrict, "findpropstrict"}, {kAvm2FindProperty, "findproperty"}, {kAvm2GetLex, "getlex"},
        {kAvm2SetProperty, "setproperty"}, {kAvm2GetProperty, "getproperty"}, {kAvm2InitProperty, "initproperty"},
        {kAvm2DeleteProperty, "deleteproperty"}, {kAvm2Coerce, "coerce"}};
    static const std::map<int, std::string> kPlain = {
        {kAvm2CoerceA, "coerce_a"}, {kAvm2CoerceS, "coerce_s"}, {kAvm2ConvertI, "convert_i"},
        {kAvm2ConvertU, "convert_u"}, {kAvm2ConvertD, "convert_d"}, {kAvm2ConvertB, "convert_b"},
        {kAvm2GetLocal0, "getlocal_0"}, {kAvm2GetLocal0 + 1, "getlocal_1"}, {kAvm2GetLocal0 + 2, "getlocal_2"},
        {kAvm2GetLocal0 + 3, "getlocal_3"}, {kAvm2SetLocal0 + 1, "setlocal_1"}, {kAvm2SetLocal0 + 2, "setlocal_2"},
        {kAvm2Pop, "pop"}};
    static const std::map<int, std::string> kCounted = {{kAvm2GetLocal, "getlocal"}, {kAvm2SetLocal, "setlocal"},
                                                       {kAvm2GetSlot, "getslot"}, {kAvm2SetSlot, "setslot"}};
    std::string text;
    size_t at = 0;
    auto u30 = [&]() {
        unsigned value = 0;
        for (int shift = 0; at < code.size() && shift < 35; shift += 7) {
            const BYTE b = code[at++];
            value |= static_cast<unsigned>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        return static_cast<int>(value);
    };
    while (at < code.size()) {
        if (!text.empty())
            text += "; ";
        const int op = code[at++];
        if (auto it = kNamed.find(op); it != kNamed.end()) {
            text += it->second + " " + NameText(pools, u30());
        } else if (op == kAvm2CallProperty) {
            text += "callproperty " + NameText(pools, u30());
            text += " " + std::to_string(u30());
        } else if (auto it2 = kPlain.find(op); it2 != kPlain.end()) {
            text += it2->second;
        } else if (auto it3 = kCounted.find(op); it3 != kCounted.end()) {
            text += it3->second + " " + std::to_string(u30());
        } else if (op == kAvm2GetScopeObject) {
            text += "getscopeobject " + std::to_string(at < code.size() ? code[at++] : 0);
        } else {
            text += "op" + std::to_string(op);
        }
    }
    return text;
}

// A class game.Ball extending game.Base (both with tables and records, the
// base linked), a method of Ball with a parameter p:int in register 1, and
// both writer passes compiling its code.
class AS3NameTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc->m_nSwfVersion = 10;
        pBase = NewClass("Base", "game", "", "");
        pBall = NewClass("Ball", "game", "Base", "game");
        docState->LinkAS3BaseClasses();
        for (CAbcModule* pPass : Passes()) {
            pPass->SetAbcPools(&pools);
            pPass->SetAbcDocument(docState.get());
        }
        pMethod = new Cfunction_declaration(1, "bounce", nullptr, nullptr);
        method.reset(pMethod);
        AddVariable(pMethod, "p", "int", 1)->m_bParameter = 1;
        InClass(pBall);
    }

    CClassHierarchy* NewClass(const char* name, const char* package, const char* baseName, const char* basePackage)
    {
        auto* pTable = new CSymbolHolder(name, package);
        pTable->m_strDefinitionName = name;
        auto* pRecord = new CClassHierarchy(name, package, baseName, basePackage);
        pRecord->m_SymbolHolder = pTable;
        pTable->m_pClass = pRecord;
        docState->RegisterAS3Class(pRecord);
        return pRecord;
    }

    // A member of a class's table.
    CClassVariable* AddMember(CClassHierarchy* pClass, const char* name, const char* modifiers,
                              const char* type = "", int bMethod = 0)
    {
        auto* pMember = new CClassVariable(pClass->m_ClassName, pClass->m_Package, name, modifiers, bMethod);
        pMember->m_strTypeName = type;
        pClass->m_SymbolHolder->AddClassVariable(pMember);
        return pMember;
    }

    static CFunctionVariable* AddVariable(Cfunction_general* pFunction, const char* name, const char* type,
                                          int nRegister)
    {
        auto* pVariable = new CFunctionVariable(name, pFunction, type, 1, 1, CString(type).IsEmpty());
        pVariable->m_nRegister = nRegister;
        pFunction->AddVariable(pVariable);
        return pVariable;
    }

    // The code compiles in the class (inside the method when bInMethod).
    void InClass(CClassHierarchy* pClass, bool bInMethod = true)
    {
        pTable = pClass->m_SymbolHolder;
        pTable->m_pCurrentFunction = bInMethod ? pMethod : nullptr;
        for (CAbcModule* pPass : Passes()) {
            pPass->m_pAbcSymbols = pTable;
            pPass->m_strAbcClass = pClass->m_ClassName;
            pPass->m_strAbcPackage = pClass->m_Package;
        }
    }

    // Code of no class: a frame script's table, at script level or in a function.
    void InFrameScript(Cfunction_general* pFunction)
    {
        pTable = &frameScript;
        frameScript.m_pCurrentFunction = pFunction;
        for (CAbcModule* pPass : Passes()) {
            pPass->m_pAbcSymbols = &frameScript;
            pPass->m_strAbcClass.Empty();
            pPass->m_strAbcPackage.Empty();
        }
    }

    std::vector<CAbcModule*> Passes() { return {&first, &writer}; }

    // The code that the body gives on the writing pass, as text; both
    // passes must give the same bytes.
    std::string Run(const std::function<void(CAbcModule&)>& body)
    {
        for (CAbcModule* pPass : Passes()) {
            pPass->ResetMethodState();
            pPass->BeginLocals(2, nullptr, nullptr);
            body(*pPass);
        }
        EXPECT_EQ(first.GetAbcCode(), writer.GetAbcCode());
        EXPECT_TRUE(writer.GetAbcError().IsEmpty()) << writer.GetAbcError();
        return CodeText(pools, writer.GetAbcCode());
    }

    CAbcConstantPools pools;
    as3test::CollectingModule first;
    as3test::WritingModule writer;
    CClassHierarchy* pBase = nullptr;
    CClassHierarchy* pBall = nullptr;
    CSymbolHolder* pTable = nullptr;
    CSymbolHolder frameScript;
    Cfunction_declaration* pMethod = nullptr;
    std::unique_ptr<Cfunction_declaration> method;
};

} // namespace qxtest
