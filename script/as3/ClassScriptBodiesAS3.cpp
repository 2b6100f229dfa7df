// The fixed bodies of the scripts of class files: the script initialiser
// that creates a class (and the classes private to its file) and the one
// of a file-level variable.
//
// A class is created inside the scopes of its ancestors, outermost first:
// Object, then each registered base of the base class (or the fixed chain
// of a player class), then the base class itself; newclass takes the base
// class from the stack, and the scopes are popped again before the class
// is stored in its script slot.
#include "script/abc/AbcNames.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include <algorithm>
#include <vector>

namespace {

// The longest chain of registered bases the script follows.
constexpr int kMaxAncestorSteps = 100;

void EmitGetLex(CAbcModule* pWriter, const CString& package, const CString& name)
{
    if (package.IsEmpty())
        pWriter->EmitOpPublicName(kAvm2GetLex, name);
    else if (QxIsFilePrivatePackage(package))
        pWriter->EmitOpName(kAvm2GetLex, package, kAbcNsPrivate, name, kAbcQName);
    else
        pWriter->EmitOpPackageName(kAvm2GetLex, package, name);
}

// The scope counts of one script body.
struct ScopeCount
{
    int current = 1;   // the script's own scope
    int deepest = 1;
};

// Pushes Object, the ancestors of the base and the base, then the base
// again for newclass; answers how many scopes it pushed. Without a base
// only Object is pushed and given.
int EmitClassChain(CAbcModule* pWriter, ScopeCount& scopes, const CString& basePackage, const CString& baseName)
{
    int pushed = 0;
    auto push = [&](const CString& package, const CString& name) {
        EmitGetLex(pWriter, package, name);
        pWriter->EmitOp(kAvm2PushScope);
        ++scopes.current;
        ++pushed;
    };
    push(CString(), "Object");
    if (baseName.IsEmpty()) {
        EmitGetLex(pWriter, CString(), "Object");
        return pushed;
    }
    CStringArray packages;
    CStringArray classes;
    if (basePackage.Left(6) == "flash.") {
        // The fixed chain, farthest first (Object excluded).
        CScriptContainer::GetBuiltinAncestors(packages, classes, basePackage, baseName);
    } else if (CAbcDocument* pDoc = pWriter->GetAbcDocument()) {
        CString package = basePackage;
        CString name = baseName;
        for (int step = 0; step < kMaxAncestorSteps; ++step) {
            if (package.IsEmpty() && name.IsEmpty())
                break;
            CString nextPackage;
            CString nextName;
            if (!pDoc->HasAS3BaseClass(package, name, nextPackage, nextName))
                break;
            packages.InsertAt(0, nextPackage);
            classes.InsertAt(0, nextName);
            if (nextPackage.IsEmpty())
                break;
            package = nextPackage;
            name = nextName;
        }
    }
    for (int i = 0; i < classes.GetSize(); ++i)
        if (!(classes[i] == "Object" && packages[i].IsEmpty()))
            push(packages[i], classes[i]);
    push(basePackage, baseName);
    EmitGetLex(pWriter, basePackage, baseName);
    return pushed;
}

void EmitPopScopes(CAbcModule* pWriter, ScopeCount& scopes, int count)
{
    scopes.deepest = std::max(scopes.deepest, scopes.current);
    for (int i = 0; i < count; ++i)
        pWriter->EmitOp(kAvm2PopScope);
    scopes.current -= count;
}

// The classes private to the file of the class, in the order of their
// declaration except that each comes after its base when that is private to
// the file too (a class may extend one declared below it). A cycle of bases
// keeps the order of declaration.
std::vector<const CClassHierarchy*> OrderPrivateClasses(const CClassHierarchy& record)
{
    std::vector<const CClassHierarchy*> pending, ordered;
    for (int i = 0; i < record.GetSecondaryClassCount(); ++i)
        pending.push_back(record.GetSecondaryClass(i));
    while (!pending.empty()) {
        auto ready = std::find_if(pending.begin(), pending.end(), [&](const CClassHierarchy* pClass) {
            return !QxIsFilePrivatePackage(pClass->m_BasePackage) ||
                   std::none_of(pending.begin(), pending.end(), [&](const CClassHierarchy* pOther) {
                       return pOther != pClass && pOther->m_ClassName == pClass->m_BaseName;
                   });
        });
        if (ready == pending.end())
            ready = pending.begin();
        ordered.push_back(*ready);
        pending.erase(ready);
    }
    return ordered;
}

// The classes private to the file of the table's class, each created and
// stored under its private name.
void EmitPrivateClasses(CAbcModule* pWriter, CSymbolHolder* pSymbols, ScopeCount& scopes)
{
    const CClassHierarchy* pRecord = pSymbols ? pSymbols->m_pClass : nullptr;
    if (!pRecord)
        return;
    const CString filePackage = pSymbols->GetFilePrivatePackage();
    for (const CClassHierarchy* pHelper : OrderPrivateClasses(*pRecord)) {
        pWriter->EmitOpNssetName(kAvm2FindPropStrict, pHelper->m_ClassName, kAbcMultiname,
                                 pWriter->GetPackageNamespace(filePackage));
        const int pushed = EmitClassChain(pWriter, scopes, pHelper->m_BasePackage, pHelper->m_BaseName);
        const CSymbolHolder* pHelperSymbols = pHelper->m_SymbolHolder;
        if (pHelperSymbols && pHelperSymbols->GetInstanceTraitsCount() > 0)
            pWriter->EmitOpClass(kAvm2NewClass, pHelperSymbols->GetInstanceTraits(0)->m_pClassTraits);
        EmitPopScopes(pWriter, scopes, pushed);
        pWriter->EmitOpName(kAvm2InitProperty, filePackage, kAbcNsPrivate, pHelper->m_ClassName, kAbcQName);
    }
}

} // namespace

void CClassScriptInitMethod::EmitBody(CAbcModule* pWriter)
{
    pWriter->ResetMethodState();
    pWriter->EmitOp(kAvm2GetLocal0);
    pWriter->EmitOp(kAvm2PushScope);
    ScopeCount scopes;
    CSymbolHolder* pSymbols = GetSymbolTable();
    if (m_pInstanceTraits && !(pSymbols && pSymbols->m_bNamespaceScript)) {
        if (m_bUseScopeObject)
            pWriter->EmitOpInt(kAvm2GetScopeObject, 0);
        else
            pWriter->EmitOpNssetName(kAvm2FindPropStrict, m_strClassName, kAbcMultiname,
                                     pWriter->GetPackageNamespace(m_strPackage));
        int pushed = 0;
        if (pSymbols && pSymbols->m_bInterface)
            pWriter->EmitOp(kAvm2PushNull);
        else
            pushed = EmitClassChain(pWriter, scopes, m_strBasePackage, m_strBaseName);
        pWriter->EmitOpClass(kAvm2NewClass, m_pInstanceTraits->m_pClassTraits);
        EmitPopScopes(pWriter, scopes, pushed);
        pWriter->EmitOpName(kAvm2InitProperty, m_strPackage, kAbcNsPackage, m_strClassName, kAbcQName);
    }
    EmitPrivateClasses(pWriter, pSymbols, scopes);
    m_nBodyScopeDepth = std::max(scopes.deepest, scopes.current);
    pWriter->EmitOp(kAvm2ReturnVoid);
    pWriter->WriteAbcCode();
}

void CClassScriptInitVariableStmt::EmitBody(CAbcModule* pWriter)
{
    CString variable;
    CString className;
    const Cstmt* pStatement = GetStatement(0);
    if (!pStatement || !pStatement->GetFirstNewDeclaration(variable, className) || variable.IsEmpty() ||
        className.IsEmpty()) {
        pWriter->WriteAbcCode();
        return;
    }
    pWriter->ResetMethodState();
    pWriter->EmitOp(kAvm2GetLocal0);
    pWriter->EmitOp(kAvm2PushScope);
    ScopeCount scopes;
    EmitPrivateClasses(pWriter, GetSymbolTable(), scopes);
    m_nBodyScopeDepth = std::max(scopes.deepest, scopes.current);
    pWriter->EmitOpNssetName(kAvm2FindPropStrict, variable, kAbcMultiname, pWriter->GetPackageNamespace(CString()));
    const CString filePackage = GetSymbolTable() ? GetSymbolTable()->GetFilePrivatePackage()
                                                 : QxFilePrivatePackage(m_strPackage, m_strClassName);
    pWriter->EmitOpName(kAvm2FindPropStrict, filePackage, kAbcNsPrivate, className, kAbcQName);
    pWriter->EmitOpNameArgs(kAvm2ConstructProp, filePackage, kAbcNsPrivate, className, kAbcQName, 0);
    pWriter->EmitOpName(kAvm2InitProperty, CString(), kAbcNsPackage, variable, kAbcQName);
    pWriter->EmitOp(kAvm2ReturnVoid);
    pWriter->WriteAbcCode();
}
