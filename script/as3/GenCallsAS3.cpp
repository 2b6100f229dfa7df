// ActionScript 3 code of calls: the calls of the script's own functions
// and methods, of package-level functions and of methods reached through an
// index (CUserDefinedCall), the player's static methods (CFlashNoPopCall,
// CFlashPopCall), new a.b.C(...) and new a[i](...); and the writer's
// argument code, which converts each argument of a user call to the type
// of its parameter where that type is known.
#include "script/as3/GenAccessAS3.h"
#include "script/as3/GenSupportAS3.h"
#include "script/as3/GenExpressionsAS3.h"
#include "script/as3/NssetMapping.h"

#include "script/as3/AbcDocument.h"
#include "script/abc/AbcNames.h"
#include "script/abc/ApiCatalog.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

namespace {

// Flag words of the call node's type state.
constexpr int kDeclaredComputed = 2;
// The answer word may be read only when the computed word is set, because a stored 0 is also a
// valid answer.
constexpr int kDeclaredAnswer = 4;
// Guards the cached m_strMemberNamespace in GetMemberNamespace. An empty string there is a real
// result, so it can't serve as the mark of "not computed yet".
constexpr int kTargetComputed = 7;

int ArgumentCount(const Citems* pArguments)
{
    // A call without an argument list counts as zero arguments, so callers can pass GetArguments()
    // on without testing it for null.
    return pArguments ? pArguments->GetCount() : 0;
}

// The package of the player's functions that the catalogue does not give.
CString FixedFunctionPackage(const CString& strName)
{
    static const char* const kNet[] = {"getClassByAlias", "navigateToURL", "registerClassAliasL", "sendToURL"};
    static const char* const kUtils[] = {"clearInterval",         "clearTimeout",     "describeType",
                                         "escapeMultiByte",       "getDefinitionByName", "getQualifiedClassName",
                                         "getQualifiedSuperclassName", "getTimer",  "setInterval",
                                         "setTimeout",            "ByteArray",        "unescapeMultiByte"};
    for (const char* pszName : kNet)
        if (strName == pszName)
            return "flash.net";
    // These two names are compared singly because each is the only entry for its package here.
    if (strName == "showRedrawRegions")
        return "flash.profiler";
    if (strName == "fscommand")
        return "flash.system";
    for (const char* pszName : kUtils)
        if (strName == pszName)
            return "flash.utils";
    // Empty means "not in these tables", which lets GenerateAbcPlainCall go on to the catalogue
    // and then to the class's own members.
    return CString();
}

// The methods of the core classes that live in the built-in namespace.
BOOL TakesAS3Namespace(const CString& strName, const CString& strType, BOOL bLate)
{
    // These names match whatever strType is, even when it is empty. The caller must therefore keep
    // declared methods out first: a user class with its own push reaches step 11 of
    // GenerateAbcMemberCall with bDeclaredMember set and never gets here.
    static const char* const kAlways[] = {
        "sort",      "slice",       "splice",       "replace",     "join",         "push",     "pop",
        "lastIndexOf", "match",     "test",         "reverse",     "hasOwnProperty", "exec",   "shift",
        "unshift",   "substr",      "substring",    "charAt",      "fromCharCode", "charCodeAt",
        "toLocaleLowerCase", "toLowerCase", "toUpperCase", "indexOf", "sortOn"};
    for (const char* pszName : kAlways)
        if (strName == pszName)
            return TRUE;
    // An unknown type counts as a match: concat on an untyped value takes the built-in namespace,
    // and only a receiver known to be a Matrix keeps its ordinary name.
    if (strName == "concat")
        return strType != "Matrix";
    // XML and Array are refused here, but the caller looks at them again and names their toString
    // through a namespace set. ByteArray gets no such second test.
    if (strName == "toString")
        return strType != "ByteArray" && strType != "XML" && strType != "Array";
    // An empty type is treated as a possible String, while any other known type keeps its own
    // split.
    if (strName == "split")
        return strType == "String" || strType.IsEmpty();
    // When the receiver is bound late, apply is left to the caller's namespace set instead of
    // being fixed to the built-in namespace.
    if (strName == "apply")
        return !bLate;
    return FALSE;
}

// The arguments of a player call, an index call or a new: each in order;
// an integer literal equal to the one before is a dup of it, at most two
// dups in a row.
void EmitPlainArguments(CAbcModule* pWriter, Citems* pArguments, BOOL bMarkAssignments)
{
    // The previous argument is remembered by its source text, so two literals count as equal only
    // when they are written alike.
    CString strPrevious;
    BOOL bPreviousLiteral = FALSE;
    int dups = 0;
    for (int i = 0; i < ArgumentCount(pArguments); ++i) {
        Cexpr* pArgument = pArguments->GetAt(i);
        if (!pArgument)
            continue;
        const CString strText = QxTextOf(pArgument);
        const BOOL bLiteral = pArgument->IsInteger();
        // For f(5, 5, 5, 5) this gives a push, dup, dup and a push again: after the second dup the
        // limit fails, the fourth 5 is generated normally and dups returns to 0. Only integer
        // literals qualify, since evaluating one has no side effect that a dup could lose.
        if (bLiteral && bPreviousLiteral && strText == strPrevious && dups < 2) {
            pWriter->EmitOp(kAvm2Dup);
            ++dups;
            continue;
        }
        dups = 0;
        // The mark has to be set before GenerateAbc, because the assignment must leave its value
        // on the stack as the argument.
        if (bMarkAssignments && pArgument->IsAssignment())
            pArgument->MarkResultUsed();
        pArgument->GenerateAbc(pWriter);
        strPrevious = strText;
        bPreviousLiteral = bLiteral;
    }
}

// The namespace of a member function of the class being compiled, by its
// attributes.
void MemberCallNamespace(CAbcModule* pWriter, const CClassVariable* pMember, CString& strNamespace, int& nKind)
{
    // The namespace the member's trait has (its own, a base class's, a
    // namespace of the user's).
    QxAbcMemberNamespace(pWriter, *pMember, strNamespace, nKind);
    // A member in a user namespace whose URI is not known is named by the namespace's own name, so
    // the caller doesn't take the empty string for "no namespace found".
    if (nKind == kAbcNsNamespace && strNamespace.IsEmpty())
        strNamespace = pMember->m_strNamespaceName;
}

} // namespace

// ---------------------------------------------------------------------------
// The arguments of a user call

void CAbcModule::EmitCallArguments(int nCount, Citems* pArguments, Cexpr* pCallee, Cexpr* pReceiver,
                                   const CString& strName, int bUntyped)
{
    // The four lists run in parallel, one entry per parameter. The last two hold the type
    // arguments of a parameterised type, such as the element type of a Vector.
    CStringArray types;
    CStringArray packages;
    CParmTypenameArray argNames;
    CParmTypenameArray argPackages;
    // The parameters are looked up through the callee. A method called directly on an array
    // literal, as in [1, 2].push(x), skips the lookup, and its arguments stay without expected
    // types.
    if (nCount > 0 && pCallee && !(pReceiver && pReceiver->IsArrayInitializer()))
        pCallee->CollectMemberInfo(this, types, packages, argNames, argPackages);
    // One "*" stands for the parameters of trace. It takes effect for trace(x) with a single
    // argument; with two, the count test below fails and both arguments go untyped.
    if (types.GetSize() == 0 && strName == "trace") {
        types.Add("*");
        packages.Add("");
    }
    // Typing is all or nothing: with three arguments and two known parameter types, none of the
    // three is given an expected type. It also keeps types[i] within its bounds. bUntyped turns
    // typing off for a call that is really a cast to a user class.
    const BOOL bTyped = types.GetSize() >= nCount && !bUntyped;
    CString strPreviousText;
    CString strPreviousType;
    BOOL bPreviousLiteral = FALSE;
    for (int i = 0; i < nCount; ++i) {
        Cexpr* pArgument = pArguments ? pArguments->GetAt(i) : nullptr;
        if (!pArgument)
            continue;
        const CString strType = bTyped ? types[i] : CString();
        const CString strPackage = bTyped ? packages[i] : CString();
        const CString strText = QxTextOf(pArgument);
        const BOOL bLiteral = pArgument->IsInteger();
        // The parameter type must match as well as the text, since the dup copies the value after
        // its conversion. For f(1, 1) with parameters int and Number the second 1 is generated
        // again; with int and int it is a dup. Unlike EmitPlainArguments, there is no limit on
        // dups in a row.
        if (bLiteral && bPreviousLiteral && strText == strPreviousText && strType == strPreviousType) {
            EmitOp(kAvm2Dup);
            continue;
        }
        strPreviousText = strText;
        strPreviousType = strType;
        bPreviousLiteral = bLiteral;
        // For these pairs of parameter and argument no expected type is set, so the argument is
        // generated as it stands. The exception is a conditional passed to "*" or Number, which
        // still learns the type.
        if (strType.IsEmpty() || strType == "*" || strType == "Object" || strType == "Function" ||
            pArgument->IsIndexAccess() || (strType == "String" && pArgument->IsAddition())) {
            if (pArgument->IsConditional() && (strType == "*" || strType == "Number"))
                pArgument->SetExpectedType(strType, strPackage, 0);
        } else {
            CStringArray parameterArgNames;
            CStringArray parameterArgPackages;
            argNames.GetList(i, parameterArgNames);
            argPackages.GetList(i, parameterArgPackages);
            // Set before the argument is generated, because an expression emits its conversion at
            // the end of its own GenerateAbc, as the calls below do through QxEmitExpectedCoerce.
            pArgument->SetExpectedType(strType, strPackage, parameterArgNames, parameterArgPackages, 0);
        }
        if (pArgument->IsAssignment())
            pArgument->MarkResultUsed();
        // A zero written as a floating-point literal is pushed as the small integer 0. This path
        // bypasses the argument's GenerateAbc, so no conversion follows it.
        if (pArgument->IsFloatZero())
            EmitOpInt(kAvm2PushByte, 0);
        else
            pArgument->GenerateAbc(this);
    }
}

// ---------------------------------------------------------------------------
// Cexpr_call: a call of what an expression gives (f(1)(2))

void Cexpr_call::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pCallee)
        return;
    m_pCallee->GenerateAbc(pWriter);
    // The call instruction expects the function, then the receiver, then the arguments on the
    // stack. A function value that comes from an expression has no object of its own, so the
    // global object fills the receiver's place.
    pWriter->EmitOp(kAvm2GetGlobalScope);
    EmitPlainArguments(pWriter, m_pArguments, TRUE);
    pWriter->EmitOpInt(kAvm2Call, ArgumentCount(m_pArguments));
}

// ---------------------------------------------------------------------------
// CUserDefinedCall

int CUserDefinedCall::IsDeclaredName(CAbcModule* pWriter)
{
    // Follows the object side down to the leftmost name: for a.b.f() the walk goes from a.b.f to
    // a.b to a, and the answer is that of a. A chain that starts with something other than a name
    // answers 0.
    Cexpr* pNode = GetCallee();
    while (pNode && !pNode->IsIdentifier())
        pNode = pNode->GetObject();
    return pNode ? pNode->IsDeclaredName(pWriter) : 0;
}

// Sends the call to one of three generators by the shape of its callee, then converts the result
// to the type the surrounding expression asked for. A plain call that emitted nothing returns 0
// and must skip the conversion, as there is no value on the stack for it.
void CUserDefinedCall::GenerateAbc(CAbcModule* pWriter)
{
    Cexpr* pCallee = GetCallee();
    if (!pCallee)
        return;
    if (pCallee->IsMemberAccess())
        GenerateAbcMemberCall(pWriter);
    else if (pCallee->IsIndexAccess())
        GenerateAbcIndexCall(pWriter);
    else if (!GenerateAbcPlainCall(pWriter))
        return;
    QxEmitExpectedCoerce(this, pWriter);
}

// Returns 1 when code was emitted and 0 when the call was left out. The namespace is settled
// first, then the form of the call: applied type, cast to the class itself, function held locally,
// or property found through the scope chain.
int CUserDefinedCall::GenerateAbcPlainCall(CAbcModule* pWriter)
{
    Cexpr* pCallee = GetCallee();
    Citems* pArguments = GetArguments();
    const int nCount = ArgumentCount(pArguments);
    const CString strName = QxTextOf(pCallee);
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    // With trace output off the whole call disappears, its arguments included: in trace(i++) the
    // increment is not generated either.
    if (strName == "trace" && pDoc && !pDoc->IsTraceOutputOn())
        return 0;

    CString strNamespace;
    int nKind = kAbcNsPackage;
    pCallee->GetTypePackage(pWriter, strNamespace);
    // The sources are tried in a fixed order, each only while the namespace is still empty: the
    // callee's own package, the fixed table, the catalogue, then the variables in scope and the
    // members of the class. An earlier hit hides a later one, so changing the order changes which
    // function a name means.
    if (strNamespace.IsEmpty())
        strNamespace = FixedFunctionPackage(strName);
    if (strNamespace.IsEmpty() && pDoc)
        pDoc->LookupAS3Catalogue(strName, strNamespace);
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    Cfunction_general* pFunction = QxAbcFunction(pWriter);
    // If this finds nothing either, the namespace stays empty with the package kind, which names a
    // function of the unnamed package.
    if (strNamespace.IsEmpty() && pSymbols && QxAbcInClass(pWriter)) {
        const CFunctionVariable* pVariable = pSymbols->FindVariableInScope(strName, pFunction);
        if (pVariable && !pVariable->m_strTypePackage.IsEmpty() && pVariable->m_strTypeName == "Function") {
            strNamespace = pVariable->m_strTypePackage;
            nKind = kAbcNsPackageInternal;
        } else if (const CClassVariable* pMember = QxFindOwnMember(pWriter, strName)) {
            // Other members are passed over: a member variable of type int that shares the name
            // doesn't decide the namespace of a call.
            if (pMember->m_bMethod || pMember->m_strTypeName == "Function")
                MemberCallNamespace(pWriter, pMember, strNamespace, nKind);
        }
    }
    // A name that belongs to a class of the document makes the call a cast. Its argument is then
    // not matched against parameter types, which is why this is passed as bUntyped below.
    const BOOL bUserClass = pDoc && pDoc->FindSymbolHolder(strNamespace, strName) != nullptr;

    // A function value the method holds itself (a register or a slot of
    // its activation) is called with the global object as receiver.
    int nRegister = -1;
    // Register 0 holds the receiver of the method, so only registers from 1 up can hold a local
    // function value. The start value of -1 fails the same test.
    const BOOL bLocal = pFunction && pWriter->FindVariableRegister(strName, pFunction, nRegister) && nRegister > 0;
    const BOOL bOwnClass = QxAbcInClass(pWriter) && strName == pWriter->m_strAbcClass;
    if (strNamespace.IsEmpty() && strName == "hasOwnProperty") {
        strNamespace = kQxBuiltinNamespaceUri;
        nKind = kAbcNsNamespace;
    }
    if (pCallee->HasTypeParameters()) {
        // Vector.<T>(value): the applied type called as a function converts
        // the array or vector it is given, each element to T.
        QxAbcEmitAppliedType(pWriter, pCallee);
        pWriter->EmitOp(kAvm2GetGlobalScope);
        EmitPlainArguments(pWriter, pArguments, TRUE);
        // m_nValue keeps the offset in the code at which the call instruction begins, so it must
        // be read after the arguments and before the call is emitted.
        m_nValue = static_cast<int>(pWriter->GetAbcCode().size());
        pWriter->EmitOpInt(kAvm2Call, nCount);
        // The call instruction always leaves a result, so a statement has to pop it. The
        // callpropvoid used further down leaves nothing and needs no pop.
        if (m_bVoidContext)
            pWriter->EmitOp(kAvm2Pop);
        return 1;
    }
    if (bOwnClass && pFunction) {
        // A cast to the class in its methods, whose receiver (an instance
        // or the class) is not the class: the class by its name.
        pWriter->EmitOpPackageName(kAvm2GetLex, pWriter->m_strAbcPackage, strName);
        pWriter->EmitOp(kAvm2GetGlobalScope);
    } else if (bOwnClass) {
        // Outside any function, register 0 supplies the class value itself, and the bottom object
        // of the scope stack serves as its receiver.
        pWriter->EmitOp(kAvm2GetLocal0);
        pWriter->EmitOpInt(kAvm2GetScopeObject, 0);
    } else if (bLocal) {
        pWriter->EmitGetVariable(nRegister, pFunction);
        pWriter->EmitOp(kAvm2GetGlobalScope);
    } else {
        // This pushes the object that has the property, which becomes the receiver. The
        // callproperty below must use the same namespace, kind and name, or it would look for
        // something else on the object found.
        pWriter->EmitOpName(kAvm2FindPropStrict, strNamespace, nKind, strName, kAbcQName);
    }
    pWriter->EmitCallArguments(nCount, pArguments, pCallee, nullptr, strName, bUserClass);
    m_nValue = static_cast<int>(pWriter->GetAbcCode().size());
    // The first two forms put a function value and a receiver on the stack and need the call
    // instruction. The last one has only the object there, and callproperty finds the function by
    // name.
    if (bOwnClass || bLocal) {
        pWriter->EmitOpInt(kAvm2Call, nCount);
        if (m_bVoidContext)
            pWriter->EmitOp(kAvm2Pop);
    } else {
        pWriter->EmitOpNameArgs(m_bVoidContext ? kAvm2CallPropVoid : kAvm2CallProperty, strNamespace, nKind, strName,
                                kAbcQName, nCount);
    }
    return 1;
}

// Handles a[i](...): reads the function out of the object, then calls it with that same object as
// its receiver. The steps depend on the stack order, so the receiver is fetched again only after
// the property read has used up the first copy.
void CUserDefinedCall::GenerateAbcIndexCall(CAbcModule* pWriter)
{
    Cexpr* pCallee = GetCallee();
    Cexpr* pObject = pCallee->GetObject();
    Cexpr* pIndex = pCallee->GetMember();
    Citems* pArguments = GetArguments();
    const BOOL bSuper = pObject && pObject->IsIdentifier() && QxTextOf(pObject) == "super";
    if (bSuper) {
        m_bFlag = 1;
        pWriter->EmitOp(kAvm2GetLocal0);
    } else if (pObject) {
        pObject->GenerateAbc(pWriter);
    }
    pWriter->EmitOp(kAvm2Dup);
    // The object is evaluated once and kept in a register. For next()[i](), generating it a second
    // time as receiver would call next() twice.
    const int nReceiver = pWriter->AllocRegisterAndStore();
    if (pIndex) {
        if (pIndex->IsConditional())
            pIndex->SetExpectedType("**", "", 0);
        pIndex->GenerateAbc(pWriter);
    }
    const int nNsset = QxLookupNsset(pWriter, pObject, kNssetArray);
    // The name is taken from the stack at run time, so only the namespace set is fixed in the
    // code. With super the read starts at the base class, while the receiver stays the instance.
    pWriter->EmitOpNssetName(bSuper ? kAvm2GetSuper : kAvm2GetProperty, CString(), kAbcMultinameL, nNsset);
    pWriter->EmitGetLocal(nReceiver);
    EmitPlainArguments(pWriter, pArguments, TRUE);
    pWriter->EmitOpInt(kAvm2Call, ArgumentCount(pArguments));
    if (!m_bKeepResult)
        pWriter->EmitOp(kAvm2Pop);
    // The register may go back only now, because the arguments are generated while it is still
    // reserved and may need registers themselves.
    pWriter->FreeRegister(nReceiver);
    m_nValue = 0;
}

// Tells whether the member has to be named through a namespace set. The answer is computed once
// and kept in the node's type state, so later calls don't see changes in the symbols.
int CUserDefinedCall::IsDeclaredMemberCall(CAbcModule* pWriter)
{
    CTypeState& state = TypeState();
    if (state.m_nFlagWords[kDeclaredComputed])
        return state.m_nFlagWords[kDeclaredAnswer];
    Cexpr* pCallee = GetCallee();
    Cexpr* pObject = pCallee->GetObject();
    Cexpr* pMember = pCallee->GetMember();
    const CString strName = QxTextOf(pMember);
    int bDeclared = 0;
    // hasOwnProperty always answers 0 here, whatever its object is.
    if (strName != "hasOwnProperty" && pObject && pMember) {
        bDeclared = QxAbcIsDeclared(pWriter, pObject) || !pMember->HasFixedType(pWriter, pObject);
        CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
        // Covers this.name(...) for a name that the symbols place outside the class, even when the
        // tests above consider it fixed.
        if (!bDeclared && pSymbols && QxAbcInClass(pWriter) && pObject->IsIdentifier() &&
            QxTextOf(pObject) == "this" && pSymbols->IsOutsideClass(strName))
            bDeclared = 1;
    }
    state.m_nFlagWords[kDeclaredComputed] = 1;
    state.m_nFlagWords[kDeclaredAnswer] = bDeclared;
    return bDeclared;
}

// Emits the receiver, then the arguments, then the call by name. Most of the work is choosing how
// to name the member: the steps collect flags, a namespace set and a namespace, and step 13 takes
// the first case that fits. Later steps override earlier ones, so their order matters.
void CUserDefinedCall::GenerateAbcMemberCall(CAbcModule* pWriter)
{
    Cexpr* pCallee = GetCallee();
    Cexpr* pObject = pCallee->GetObject();
    Cexpr* pMember = pCallee->GetMember();
    Citems* pArguments = GetArguments();
    const int nCount = ArgumentCount(pArguments);
    const CString strName = QxTextOf(pMember);
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (!pObject)
        return;

    // 1. The object, and the hint that its value is a class made at run time.
    if (pObject->IsAssignment())
        pObject->MarkResultUsed();
    // Looks through an assignment to the value assigned, so that (o = new (c as Class)()).run()
    // gets the same hint as the construction alone.
    const Cexpr* pConstructed = pObject->IsAssignment() ? pObject->GetRight() : pObject;
    const BOOL bLateHint = pConstructed && pConstructed->IsNewFunction() && pConstructed->GetOperand() &&
                           pConstructed->GetOperand()->IsAsClass();

    // 2, 3. Declared name; a player member named through a namespace set.
    const int bDeclared = IsDeclaredMemberCall(pWriter);
    int bBuiltin = 0;
    int bChain = 0;
    // bChain is filled by this call and decides below how much of the path is generated through
    // the namespace set.
    if (!bDeclared && !pObject->IsIdentifier() && pObject->GetObject() && pObject->GetMember() && pMember)
        bBuiltin = pMember->ResolveBuiltinMember(pWriter, pObject, bChain);

    // 4. The receiver.
    const CString strObject = pObject->IsIdentifier() ? QxTextOf(pObject) : CString();
    // Empty for anything but a plain name, so the comparisons with super and this below can only
    // match real identifiers.
    BOOL bThis = FALSE;
    BOOL bLate = FALSE;
    BOOL bPrivate = FALSE;
    BOOL bProtected = FALSE;
    CString strMemberPackage;
    CString strMemberClass;
    int nNsset = 0;
    m_bFlag = 0;
    if (strObject == "super") {
        m_bFlag = 1;
        pWriter->EmitOp(kAvm2GetLocal0);
    } else if (strObject == "this") {
        bThis = TRUE;
        if (const CClassVariable* pOwn = QxFindOwnMember(pWriter, strName)) {
            // Only methods set these flags. A member variable that holds a function leaves both
            // unset.
            if (pOwn->m_bMethod && pOwn->m_bPrivate) {
                bPrivate = TRUE;
            } else if (pOwn->m_bMethod && pOwn->m_bProtected) {
                bProtected = TRUE;
                strMemberPackage = pOwn->m_strPackage;
                strMemberClass = pOwn->m_strOwnerClass;
            }
        }
        pWriter->EmitOp(kAvm2GetLocal0);
        if (bDeclared)
            nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
    } else if (!bDeclared && !bBuiltin) {
        pObject->GenerateAbcGetLex(pWriter);
    } else {
        // The receiver itself may contain names that are only resolved at run time, so the set is
        // looked up first and handed down to the code that generates the path.
        bLate = TRUE;
        if (pObject->IsIndexAccess() && pObject->GetObject())
            QxLookupNsset(pWriter, pObject->GetObject(), kNssetArray);
        nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
        const int names = QxNamePathLength(pObject);
        if (pObject->IsIdentifier())
            pObject->GenerateAbcGetLex(pWriter);
        else if (bDeclared)
            pObject->GenerateAbcCallee(pWriter, nNsset);
        else if (names >= 3 && bChain)
            pObject->GenerateAbcCalleeObject(pWriter, nNsset);
        else if ((names >= 3 || names == 2) && !bChain)
            pObject->GenerateAbcCallee(pWriter, nNsset);
        else
            pObject->GenerateAbcGetLex(pWriter);
    }
    // 5.
    if (bLateHint && !bDeclared && !bLate) {
        // The receiver has already been emitted in the ordinary way; only the name of the called
        // member changes to a multiname with this set.
        bLate = TRUE;
        nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
    }

    // 6. The arguments.
    pWriter->EmitCallArguments(nCount, pArguments, pCallee, pObject, strName, 0);
    m_nValue = static_cast<int>(pWriter->GetAbcCode().size());

    // 7. The object's static type.
    CString strType;
    CString strPackage;
    // The type matters for the name: getQualifiedClassName(x) counts as a String, so a split
    // called on its result can pass the String test of TakesAS3Namespace in step 11.
    if (pObject->IsUserDefinedCall()) {
        const CString strFunction = QxTextOf(pObject);
        if (strFunction == "getQualifiedClassName")
            strType = "String";
        else if (const CClassVariable* pFunction = QxFindOwnMember(pWriter, strFunction))
            QxMemberReadType(pFunction, TRUE, strType, strPackage);
    } else {
        pObject->GetStaticType(pWriter, strType, strPackage);
    }

    // 8. A Proxy with its own getProperty finds its members at run time.
    const BOOL bProxy = !bDeclared && QxIsProxyWithGetProperty(pWriter, strType, strPackage);
    if (bProxy && !bLate) {
        bLate = TRUE;
        // A set found in an earlier step is kept; the lookup runs only when there is none yet.
        if (nNsset < 1)
            nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
    }

    // 9, 10. The namespace of the called member; a declared method.
    CString strNamespace;
    GetMemberNamespace(pWriter, strNamespace);
    // A call on a class reference counts as declared from the start, so a static method that
    // happens to be called slice isn't moved to the built-in namespace by step 11.
    BOOL bDeclaredMember = pObject->IsClassReference() != 0;
    const CClassVariable* pFound = nullptr;
    if (pDoc && !strType.IsEmpty()) {
        if (CSymbolHolder* pTable = pDoc->FindSymbolHolder(strPackage, strType)) {
            pFound = pTable->FindMember(nullptr, strPackage, strType, strName);
            if (pFound && pFound->m_bMethod) {
                bDeclaredMember = TRUE;
                if (pFound->m_bPrivate)
                    bPrivate = TRUE;
            }
        }
    }
    // A call of a method the class (a class file's, a sealed player class)
    // does not have compiles (the player throws when it runs), with a
    // warning; so does one of a static method the class does not have.
    if (!pFound && !pObject->IsUserDefinedCall() && !bThis && strObject != "super")
        QxWarnUnknownMember(pWriter, *this, pObject, strName, TRUE);

    // 11. The core classes' methods in the built-in namespace.
    if (!bDeclaredMember && !bProxy) {
        // This replaces whatever namespace step 9 found. Step 12 can still replace it in turn, and
        // a namespace set clears it.
        if (TakesAS3Namespace(strName, strType, bLate)) {
            strNamespace = kQxBuiltinNamespaceUri;
        } else if (strName == "toString" && (strType == "XML" || strType == "Array") && nNsset < 1) {
            bLate = TRUE;
            nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
        }
    }

    // 12.
    if (pDoc && !strType.IsEmpty() && !strPackage.IsEmpty()) {
        CSymbolHolder* pTable = pDoc->FindSymbolHolder(strPackage, strType);
        if (pTable && pTable->m_OrderMarkA)
            strNamespace = strPackage + ":" + strType;
    }
    // A set takes precedence over a single namespace. Emptying the string is what lets the late
    // case of step 13 be reached, since that case asks for an empty namespace.
    if (nNsset >= 1)
        strNamespace.Empty();

    // 13. The call. A protected method of another instance of the class
    // (or of a base or a subclass) is named in its protected namespace.
    const int nOpcode = m_bVoidContext ? kAvm2CallPropVoid : kAvm2CallProperty;
    const CClassVariable* pProtectedOther = QxProtectedMemberOfInstance(pWriter, pCallee);
    // The order of these cases is the rule of precedence. A set on this comes first, then super,
    // then a protected member of another instance, and a private or protected flag counts only
    // when no namespace was found.
    if (bThis && nNsset >= 1) {
        pWriter->EmitOpNssetNameArgs(nOpcode, strName, kAbcMultiname, nNsset, nCount);
    } else if (m_bFlag) {
        const int nSuperOpcode = m_bVoidContext ? kAvm2CallSuperVoid : kAvm2CallSuper;
        // callsuper always carries its argument count, also for ().
        if (!pMember || !pMember->EmitScopedAccess(pWriter, nSuperOpcode, nCount, 1))
            pWriter->EmitOpPublicNameArgs(nSuperOpcode, strName, nCount);
    } else if (pProtectedOther) {
        QxAbcEmitProtectedName(pWriter, *pProtectedOther, strName, nOpcode, nCount);
    } else if (bLate && strNamespace.IsEmpty()) {
        pWriter->EmitOpNssetNameArgs(nOpcode, strName, kAbcMultiname, nNsset, nCount);
    } else if (!strNamespace.IsEmpty()) {
        pWriter->EmitOpNameArgs(nOpcode, strNamespace, kAbcNsNamespace, strName, kAbcQName, nCount);
    } else if (bPrivate) {
        pWriter->EmitOpNameArgs(nOpcode, "private", kAbcNsPrivate, strName, kAbcQName, nCount);
    } else if (bProtected) {
        // The class's protected namespace: its package and name, the name
        // alone in the unnamed package.
        const CString strProtected =
            strMemberPackage.IsEmpty() ? strMemberClass : strMemberPackage + ":" + strMemberClass;
        pWriter->EmitOpNameArgs(nOpcode, strProtected, kAbcNsProtected, strName, kAbcQName, nCount);
    } else {
        pWriter->EmitOpPublicNameArgs(nOpcode, strName, nCount);
    }
}

// Emits this call as a link in a longer chain, where its result is the receiver of the next
// member. It therefore uses callproperty even if the result type is unknown, and names the whole
// chain through the one set passed in.
void CUserDefinedCall::GenerateAbcCallee(CAbcModule* pWriter, int nNsset)
{
    Cexpr* pCallee = GetCallee();
    if (!pCallee)
        return;
    Cexpr* pObject = pCallee->GetObject();
    if (pObject) {
        if (pObject->IsIdentifier())
            pObject->GenerateAbcGetLex(pWriter);
        else
            pObject->GenerateAbcCallee(pWriter, nNsset);
    }
    const int nCount = ArgumentCount(GetArguments());
    pWriter->EmitCallArguments(nCount, GetArguments(), pCallee, pObject, QxTextOf(pCallee->GetMember()), 0);
    pWriter->EmitOpNssetNameArgs(kAvm2CallProperty, QxTextOf(pCallee->GetMember()), kAbcMultiname, nNsset, nCount);
}

// Like GenerateAbcCallee, but the set is carried down only while the object's path has more than
// two names. The shorter rest is read in the ordinary way.
void CUserDefinedCall::GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset)
{
    Cexpr* pCallee = GetCallee();
    if (!pCallee)
        return;
    Cexpr* pObject = pCallee->GetObject();
    if (pObject) {
        if (QxNamePathLength(pObject) > 2)
            pObject->GenerateAbcCalleeObject(pWriter, nNsset);
        else
            pObject->GenerateAbcGetLex(pWriter);
    }
    const int nCount = ArgumentCount(GetArguments());
    pWriter->EmitCallArguments(nCount, GetArguments(), pCallee, pObject, QxTextOf(pCallee->GetMember()), 0);
    pWriter->EmitOpNssetNameArgs(kAvm2CallProperty, QxTextOf(pCallee->GetMember()), kAbcMultiname, nNsset, nCount);
}

// Computes the namespace on the first request and returns the stored string after that, including
// when it is empty.
void CUserDefinedCall::GetMemberNamespace(CAbcModule* pWriter, CString& strNamespace)
{
    CTypeState& state = TypeState();
    if (!state.m_nFlagWords[kTargetComputed]) {
        state.m_nFlagWords[kTargetComputed] = 1;
        state.m_strMemberNamespace = ComputeCallTargetNamespace(pWriter);
    }
    strNamespace = state.m_strMemberNamespace;
}

// Walks the dotted path from its head, finding the type of each member in turn, and returns the
// user namespace of the last one. For this.a.b.f() it starts with the class, reads the type of a,
// then of b, and looks f up in the type of b. Any step it can't resolve gives an empty string.
CString CUserDefinedCall::ComputeCallTargetNamespace(CAbcModule* pWriter)
{
    Cexpr* pCallee = GetCallee();
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (!pCallee || !pSymbols || !pDoc)
        return CString();
    CStringArray names;
    QxCollectNamePath(pCallee, names);
    if (names.GetSize() < 2)
        return CString();
    const CString strHead = names[0];
    CString strType;
    CString strPackage;
    const BOOL bInClass = QxAbcInClass(pWriter);
    // The first source that gives a type wins, so an import is preferred to a member of the class
    // with the same name.
    if (strHead == "this" && bInClass) {
        strType = pWriter->m_strAbcClass;
        strPackage = pWriter->m_strAbcPackage;
    } else if (strHead == "super" && bInClass) {
        pDoc->HasAS3BaseClass(pWriter->m_strAbcPackage, pWriter->m_strAbcClass, strPackage, strType);
    } else if (const CPackageImport* pImport = pSymbols->FindImport(strHead)) {
        strType = pImport->m_strName;
        strPackage = pImport->m_strPackage;
    }
    if (strType.IsEmpty()) {
        if (const CClassVariable* pMember = QxFindOwnMember(pWriter, strHead))
            QxMemberReadType(pMember, FALSE, strType, strPackage);
    }
    if (strType.IsEmpty()) {
        // Here the head is taken as a class name itself: if it has a package, the walk starts in
        // that class.
        pCallee->GetTypePackage(pWriter, strPackage);
        if (!strPackage.IsEmpty())
            strType = strHead;
    }
    for (int i = 1; i < names.GetSize(); ++i) {
        // The walk ends at a type without a package or in one of the player's flash packages. This
        // is tested before each member, so it also applies to types reached halfway along the
        // path.
        if (strPackage.IsEmpty() || strPackage.Left(6) == "flash.")
            return CString();
        CString strBuiltinPackage;
        CString strBuiltinClass;
        const CClassVariable* pMember =
            QxFindMemberOfClass(pWriter, strPackage, strType, names[i], strBuiltinPackage, strBuiltinClass);
        if (!pMember)
            return CString();
        if (i + 1 == names.GetSize()) {
            // The URI is preferred; the key is used only for a member that names a namespace but
            // has no URI recorded.
            CString strFound = pMember->m_strNamespaceUri;
            if (strFound.IsEmpty() && !pMember->m_strNamespaceName.IsEmpty())
                strFound = pMember->m_strNamespaceKey;
            return strFound;
        }
        QxMemberReadType(pMember, TRUE, strType, strPackage);
    }
    return CString();
}

// Converts the call's result from its own type to the type asked for. The own type starts as the
// node's general type name and is then replaced by a more exact one where the callee gives it: the
// static type of a member access, the type of an own member, or int for a call of int(...).
void CUserDefinedCall::EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                                  const CStringArray& typeArgNames, const CStringArray& typeArgPackages, int bForced)
{
    if (strType.IsEmpty() || !pWriter->m_pAbcContainer)
        return;
    // A statement's call that dropped its result leaves nothing to convert.
    if (m_bVoidContext)
        return;
    Cexpr* pCallee = GetCallee();
    CString strOwnType;
    CString strOwnPackage;
    GetTypeName(pWriter, strOwnType);
    GetTypePackage(pWriter, strOwnPackage);
    if (pCallee && pCallee->IsMemberAccess()) {
        pCallee->GetStaticType(pWriter, strOwnType, strOwnPackage);
    } else if (pCallee && !pCallee->IsIndexAccess()) {
        const CString strName = QxTextOf(pCallee);
        if (const CClassVariable* pMember = QxFindOwnMember(pWriter, strName)) {
            QxMemberReadType(pMember, TRUE, strOwnType, strOwnPackage);
        } else if (strName == "int") {
            strOwnType = "int";
            strOwnPackage.Empty();
        }
    }
    QxEmitReadConversion(pWriter, strType, strPackage, typeArgNames, typeArgPackages, bForced, strOwnType,
                         strOwnPackage, kConvertCall);
}

// ---------------------------------------------------------------------------
// The player's static methods

// The receiver of a player method: the class, named through its namespace
// set when the name is declared.
static int EmitPlayerReceiver(CAbcModule* pWriter, Cexpr* pObject)
{
    if (!pObject)
        return 0;
    // Returning 0 tells EmitPlayerCall to use the public name. A result of 1 or more is the set
    // for the multiname.
    if (!QxAbcIsDeclared(pWriter, pObject)) {
        pObject->GenerateAbcGetLex(pWriter);
        return 0;
    }
    const int nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
    if (pObject->IsIdentifier())
        pObject->GenerateAbcGetLex(pWriter);
    else
        pObject->GenerateAbcCallee(pWriter, nNsset);
    return nNsset;
}

// Shared by both kinds of player call; only the opcode differs. The arguments are emitted without
// parameter types, so no conversion to a parameter's type is asked for here.
static void EmitPlayerCall(CAbcModule* pWriter, Cexpr_call* pCall, int nOpcode)
{
    Cexpr* pCallee = pCall->GetCallee();
    if (!pCallee)
        return;
    const int nNsset = EmitPlayerReceiver(pWriter, pCallee->GetObject());
    EmitPlainArguments(pWriter, pCall->GetArguments(), TRUE);
    const CString strName = QxTextOf(pCallee->GetMember());
    const int nCount = ArgumentCount(pCall->GetArguments());
    if (nNsset >= 1)
        pWriter->EmitOpNssetNameArgs(nOpcode, strName, kAbcMultiname, nNsset, nCount);
    else
        pWriter->EmitOpPublicNameArgs(nOpcode, strName, nCount);
}

// The result stays on the stack, so it can be converted to the type the surrounding expression
// expects.
void CFlashNoPopCall::GenerateAbc(CAbcModule* pWriter)
{
    EmitPlayerCall(pWriter, this, kAvm2CallProperty);
    QxEmitExpectedCoerce(this, pWriter);
}

void CFlashNoPopCall::EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                                 const CStringArray& typeArgNames, const CStringArray& typeArgPackages, int bForced)
{
    if (!pWriter->m_pAbcContainer)
        return;
    // The own type comes from the node's m_strResultType and is given without a package.
    QxEmitReadConversion(pWriter, strType, strPackage, typeArgNames, typeArgPackages, bForced, m_strResultType, "",
                         kConvertCall);
}

// callpropvoid leaves no value, so no conversion may follow.
void CFlashPopCall::GenerateAbc(CAbcModule* pWriter)
{
    EmitPlayerCall(pWriter, this, kAvm2CallPropVoid);
}

// ---------------------------------------------------------------------------
// new a.b.C(...) and new a[i](...)

// The package that a dotted object names when the class is written with
// its package (new flash.geom.Point(...)): a class of the player's
// catalogue or of the document; empty when the object is a value.
static CString QualifyingPackage(CAbcModule* pWriter, const Cexpr* pObject, const CString& strClass)
{
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (!pDoc || !pObject || !pObject->IsMemberAccess())
        return CString();
    const CString strPath = QxTextOf(pObject);
    // For new flash.geom.Point(1, 2) the path is flash.geom and the class is Point. Classes of the
    // document are asked first, then the catalogue names for the document's SWF version.
    if (pDoc->FindSymbolHolder(strPath, strClass))
        return strPath;
    CStringArray names;
    QxAppendAS3PackageNames(strPath, QxAS3CatalogueVersion(pDoc->GetSwfVersion()), names);
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == strClass)
            return strPath;
    return CString();
}

void Cexpr_newObjectProperty::GenerateAbc(CAbcModule* pWriter)
{
    Cexpr* pTarget = GetClassExpression();
    Cexpr* pObject = pTarget ? pTarget->GetObject() : nullptr;
    if (!pObject)
        return;
    // A class named with its package is constructed as that class: its
    // package is no value to read.
    const CString strClass = QxTextOf(pTarget->GetMember());
    const CString strPackage = QualifyingPackage(pWriter, pObject, strClass);
    if (!strPackage.IsEmpty()) {
        // findpropstrict and constructprop must carry the same package and class, with the
        // arguments between them; the first supplies the object on which the second finds the
        // class.
        pWriter->EmitOpPackageName(kAvm2FindPropStrict, strPackage, strClass);
        EmitPlainArguments(pWriter, GetConstructionArguments(), FALSE);
        pWriter->EmitOpPackageNameArgs(kAvm2ConstructProp, strPackage, strClass,
                                       ArgumentCount(GetConstructionArguments()));
        if (m_nCoerceFlag)
            QxEmitExpectedCoerce(this, pWriter);
        return;
    }
    // From here on the object is a value, and the class is looked up on it at run time as a member
    // named through this set.
    const int nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
    if (pObject->IsMemberAccess())
        pObject->GenerateAbc(pWriter);
    else if (QxTextOf(pTarget->GetMember()) == "constructor")
        pObject->GenerateAbcGetLex(pWriter);
    else
        pObject->GenerateFindPropertyStrict(pWriter);
    EmitPlainArguments(pWriter, GetConstructionArguments(), FALSE);
    pWriter->EmitOpNssetNameArgs(kAvm2ConstructProp, QxTextOf(pTarget->GetMember()), kAbcMultiname, nNsset,
                                 ArgumentCount(GetConstructionArguments()));
    if (m_nCoerceFlag)
        QxEmitExpectedCoerce(this, pWriter);
}

void Cexpr_newObjectArray::GenerateAbc(CAbcModule* pWriter)
{
    if (Cexpr* pTarget = GetClassExpression())
        pTarget->GenerateAbc(pWriter);
    EmitPlainArguments(pWriter, GetConstructionArguments(), FALSE);
    // construct takes the class value and the arguments, with no receiver between them, so no
    // global object is pushed here as it is for a call.
    pWriter->EmitOpInt(kAvm2Construct, ArgumentCount(GetConstructionArguments()));
    if (m_nCoerceFlag)
        QxEmitExpectedCoerce(this, pWriter);
}
