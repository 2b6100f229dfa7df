// ActionScript 3 code of a name (Cexpr_identifier): how a bare name is
// read, in which order the places are tried (registers and activation
// slots of the function, this, the class being compiled and its members,
// packages, the namespace sets), and the small store, initialise, find,
// fetch and delete operations through which the member-access, assignment,
// call and update nodes name it. A name found nowhere is left to the player
// to resolve at run time; nothing here reports an error.
//
// Every choice depends only on the tree, the symbol tables and the node's
// own fields, so that both passes of an export emit the same code. The one
// effect that differs between them is the slot that an assignment to an
// undeclared frame-script name declares, which only the first pass makes.
#include "script/as3/AbcDocument.h"
#include "script/as3/GenSupportAS3.h"
#include "script/abc/AbcNames.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

namespace {

// The namespace in which a member of the class being compiled is named,
// and how a store into it is written.
struct MemberName
{
    // Says how ns is to be read: a user namespace URI, a package, a "package:Class" pair, the
    // fixed text "private", or nothing at all for a constructor.
    int nsKind;
    CString ns;
    int opcodeChange;   // 0 none, 1 setproperty becomes initproperty, -1 the reverse
};

// The tests run from the most specific to the most general and the first match wins, so their
// order is the precedence: constructor, explicit namespace, static constant, other static, then
// the access flags of the rest. Moving a test changes the name under which a member is emitted,
// and the player then no longer matches it to the declared trait.
MemberName NameOfMember(const CClassVariable& m, const CString& package, const CString& className)
{
    // Package "a.b" and class "C" give "a.b:C"; a class in the unnamed package gives plain "C".
    // The protected kinds are what use this form.
    const CString scoped = package.IsEmpty() ? className : package + ":" + className;
    if (m.m_bConstructor)
        return {kAbcNsNone, CString(), 0};
    // An explicit namespace outranks the access flags, and a store into such a member is written
    // as initproperty.
    if (!m.m_strNamespaceUri.IsEmpty())
        return {kAbcNsNamespace, m.m_strNamespaceUri, 1};
    // All four results carry 1, whatever the access: a constant slot may be written only by
    // initproperty, so a setproperty requested for a static constant has to be turned into that.
    if (m.m_bStatic && m.m_bConst) {
        if (m.m_bPublic)
            return {kAbcNsPackage, CString(), 1};
        if (m.m_bProtected)
            return {kAbcNsStaticProtected, scoped, 1};
        if (m.m_bPrivate)
            return {kAbcNsPrivate, "private", 1};
        return {kAbcNsPackageInternal, CString(), 1};
    }
    // A static variable goes the other way, an initproperty becoming setproperty. A static with
    // none of these three flags falls through to the tests further down.
    if (m.m_bStatic) {
        if (m.m_bPublic)
            return {kAbcNsPackage, CString(), -1};
        if (m.m_bProtected)
            return {kAbcNsStaticProtected, scoped, -1};
        if (m.m_bPrivate)
            return {kAbcNsPrivate, "private", -1};
    }
    // From here on the requested opcode is kept as it is, except in the final return.
    if (m.m_bPrivate)
        return {kAbcNsPrivate, "private", 0};
    if (m.m_bPublic)
        return {kAbcNsPackage, CString(), 0};
    if (m.m_bProtected)
        return {kAbcNsProtected, scoped, 0};
    if (m.m_bConst)
        return {kAbcNsPackageInternal, CString(), 0};
    if (m.m_bInternal)
        return {kAbcNsPackageInternal, package, 0};
    // A non-constant instance member with no access flag at all is named in the public namespace.
    if (!m.m_bStatic)
        return {kAbcNsPackage, CString(), 0};
    // What is left is a static, non-constant member without any access flag.
    return {kAbcNsPackageInternal, package, -1};
}

} // namespace

// ---------------------------------------------------------------------------
// Types

void Cexpr_identifier::GetTypePackage(CAbcModule* pWriter, CString& strPackage)
{
    // A qualifier on the node always wins. The word "private" stands in for a package when the
    // node has none and the symbol tables know the name as a private member. A null writer is
    // accepted and simply yields the node's qualifier.
    CString strQualifier;
    GetQualifier(strQualifier);
    if (pWriter && strQualifier.IsEmpty() && pWriter->m_pAbcSymbols &&
        pWriter->m_pAbcSymbols->IsPrivateMemberName(Text()))
        strPackage = "private";
    else
        strPackage = strQualifier;
}

// Sources are tried from nearest to farthest: the type name written on the node, a variable
// visible from the current function, a frame-script variable, then a member of the class being
// compiled. Two empty strings mean that the type is unknown, which callers treat like "*".
void Cexpr_identifier::ComputeStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage)
{
    const CString strWritten = GetWrittenTypeName();
    if (!strWritten.IsEmpty()) {
        strType = strWritten;
        GetTypePackage(pWriter, strPackage);
        return;
    }
    // Cleared before the look-ups, so that each exit without a find hands back empty strings and
    // not what the caller had in them.
    strType.Empty();
    strPackage.Empty();
    CSymbolHolder* pSymbols = pWriter ? pWriter->m_pAbcSymbols : nullptr;
    if (!pSymbols)
        return;
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    const CString name = Text();
    // A record without a type name does not end the search; the later sources are still asked.
    if (const CFunctionVariable* pVariable = pSymbols->FindLocalVariable(name, pFunction);
        pVariable && !pVariable->m_strTypeName.IsEmpty()) {
        strType = pVariable->m_strTypeName;
        strPackage = pVariable->m_strTypePackage;
        return;
    }
    // Function code outside a class: the name may belong to the script around it, hence the second
    // look-up with a null function. Without a function the first look-up has already passed null,
    // so repeating it would add nothing.
    if (pWriter->m_strAbcClass.IsEmpty() && pFunction) {
        if (const CFunctionVariable* pVariable = pSymbols->FindLocalVariable(name, nullptr)) {
            strType = pVariable->m_strTypeName;
            strPackage = pVariable->m_strTypePackage;
        }
        return;
    }
    if (!pWriter->m_strAbcClass.IsEmpty())
        if (const CClassVariable* pMember =
                pSymbols->FindMember(pFunction, pWriter->m_strAbcPackage, pWriter->m_strAbcClass, name, 0))
            pMember->GetMemberType(strType, strPackage);
}

int Cexpr_identifier::IsIntValued(CAbcModule* pWriter)
{
    // The written type name answers at once; the symbol look-up is needed just for names that
    // carry none.
    if (GetWrittenTypeName() == "int")
        return 1;
    CString strType;
    CString strPackage;
    GetStaticType(pWriter, strType, strPackage);
    return strType == "int";
}

int Cexpr_identifier::IsUintValued(CAbcModule* pWriter)
{
    if (GetWrittenTypeName() == "uint")
        return 1;
    CString strType;
    CString strPackage;
    GetStaticType(pWriter, strType, strPackage);
    return strType == "uint";
}

int Cexpr_identifier::IsUintOrUntyped(CAbcModule* pWriter)
{
    if (GetWrittenTypeName() == "uint")
        return 1;
    CString strType;
    CString strPackage;
    GetStaticType(pWriter, strType, strPackage);
    return strType.IsEmpty() || strType == "*";
}

int Cexpr_identifier::IsLocalVariableName(CAbcModule* pWriter)
{
    // Needs a non-null writer. Outside a function the answer is 0, since there are no registers or
    // activation slots to hold the name.
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    return pFunction && pWriter->IsRegisterVariable(Text(), pFunction);
}

// ---------------------------------------------------------------------------
// The conversion after a read

void Cexpr_identifier::EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                                  const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                                  int bForced)
{
    // Without a function no conversion is emitted, even a forced one. With no expected type, or
    // "*", there is work to do only when forced.
    if (((strType.IsEmpty() || strType == "*") && !bForced) || !pWriter->GetAbcFunction())
        return;
    CString own;
    CString ownPackage;
    // The type the value already has. Inside a class, "this" has the type of that class and needs
    // no look-up; otherwise a written type name goes before the computed one.
    if (m_Text == "this" && !pWriter->m_strAbcClass.IsEmpty()) {
        own = pWriter->m_strAbcClass;
        ownPackage = pWriter->m_strAbcPackage;
    } else if (!GetWrittenTypeName().IsEmpty()) {
        own = GetWrittenTypeName();
        GetTypePackage(pWriter, ownPackage);
    } else {
        GetStaticType(pWriter, own, ownPackage);
    }
    const bool bUntypedValue = own.IsEmpty() || own == "*";
    // True when the conversion can be left out; a forced call makes it false for any condition.
    // Example: a value of type int where Number is expected emits nothing, but with bForced set it
    // emits convert_d.
    auto unless = [bForced](bool bCondition) { return !bForced && bCondition; };

    // An empty or "*" type gets this far only when forced, because of the test at the top.
    // "Rectangle" gets here unforced as well and is likewise widened to any type.
    if (strType.IsEmpty() || strType == "*" || strType == "Rectangle") {
        pWriter->EmitOp(kAvm2CoerceA);
    } else if (typeParameterNames.GetSize() > 0) {
        // A type with type arguments is coerced on a forced call and otherwise left alone,
        // whatever the value's own type.
        if (bForced)
            pWriter->EmitCoerceToType(strType, strPackage, typeParameterNames, typeParameterPackages);
    } else if (strType == "uint") {
        // An int passes for a uint here: unforced, no convert_u is written between the two.
        if (!unless(bUntypedValue || own == "uint" || own == "int"))
            pWriter->EmitOp(kAvm2ConvertU);
    } else if (strType == "String") {
        if (!unless(bUntypedValue || own == "String"))
            pWriter->EmitOp(kAvm2CoerceS);
    } else if (strType == "Number") {
        if (!unless(bUntypedValue || QxAbcIsOneOf(own, {"Number", "int", "uint"})))
            pWriter->EmitOp(kAvm2ConvertD);
    } else if (strType == "Boolean") {
        // A Number or a String is converted, while an int or an untyped value is left as it is.
        // For a Rectangle two instructions go out, coerce_a and then convert_b.
        if (!unless(bUntypedValue || own == "int" || own == "Boolean")) {
            if (own == "Rectangle")
                pWriter->EmitOp(kAvm2CoerceA);
            pWriter->EmitOp(kAvm2ConvertB);
        }
    } else if (strType == "int") {
        if (!unless(bUntypedValue || QxAbcIsOneOf(own, {"int", "uint", "Boolean", "Number"})))
            pWriter->EmitOp(kAvm2ConvertI);
    } else if (strType == "Object" || strType == "Function") {
        if (bForced)
            pWriter->EmitOpPublicName(kAvm2Coerce, strType);
    } else if (strPackage.IsEmpty()) {
        if (!unless(bUntypedValue || own == strType))
            pWriter->EmitOpPublicName(kAvm2Coerce, strType);
    } else {
        // An unknown own type does not suppress the coercion here as it does above; "*" does. With
        // own and ownPackage both empty, an expected Sprite of flash.display still gets its
        // coerce.
        if (!unless(own == "*" || own == strType || ownPackage == strPackage))
            pWriter->EmitOpPackageName(kAvm2Coerce, strPackage, strType);
    }
}

namespace {

// The coercion a parent asked for with SetExpectedType.
void CoerceToExpected(Cexpr_identifier& node, CAbcModule* pWriter)
{
    // Without a recorded expectation the type passed on is empty, so that EmitCoerce writes a
    // coerce_a if the node's flag forces it and nothing otherwise.
    const Cexpr::CTypeState* pState = node.FindTypeState();
    if (!pState) {
        node.EmitCoerce(pWriter, CString(), CString(), CStringArray(), CStringArray(), node.m_nCoerceFlag);
        return;
    }
    node.EmitCoerce(pWriter, pState->m_strExpectedType, pState->m_strExpectedPackage, pState->m_ExpectedTypeNames,
                    pState->m_ExpectedTypePackages, node.m_nCoerceFlag);
}

} // namespace

// ---------------------------------------------------------------------------
// Members of the class being compiled

namespace {

MemberName NameOfMemberHere(CAbcModule* pWriter, const CClassVariable& member)
{
    CString package = pWriter->m_strAbcPackage;
    CString className = pWriter->m_strAbcClass;
    // An inherited protected member must be named by the class that declares it. For a member of
    // a:Base used while b:Derived is compiled, the scoped name is "a:Base", not "b:Derived". Other
    // kinds keep the package and class being compiled.
    if (member.m_bProtected || member.m_bConstructor) {
        package = member.m_strPackage;
        className = member.m_strOwnerClass;
    }
    return NameOfMember(member, package, className);
}

} // namespace

// Gives the namespace without the opcode change, so a caller that writes its own store has to pick
// setproperty or initproperty itself.
void QxAbcMemberNamespace(CAbcModule* pWriter, const CClassVariable& member, CString& strNamespace, int& nKind)
{
    const MemberName name = NameOfMemberHere(pWriter, member);
    strNamespace = name.ns;
    nKind = name.nsKind;
}

// Returns 1 once the instruction is written and 0 with nothing written, so callers can chain it in
// conditions and go on to the next way of naming. Outside a class, or without symbol tables, the
// answer is 0.
int QxAbcEmitMemberName(CAbcModule* pWriter, const CString& strName, int nOpcode, int nArgCount, int bInheritedOnly)
{
    if (pWriter->m_strAbcClass.IsEmpty() || !pWriter->m_pAbcSymbols)
        return 0;
    const CClassVariable* pMember = pWriter->m_pAbcSymbols->FindMember(
        pWriter->GetAbcFunction(), pWriter->m_strAbcPackage, pWriter->m_strAbcClass, strName, bInheritedOnly);
    if (!pMember)
        return 0;
    const MemberName name = NameOfMemberHere(pWriter, *pMember);
    // Only the two store opcodes are ever exchanged; getlex, findproperty and the rest pass
    // through. A setproperty to a public static constant goes out as initproperty, an initproperty
    // to a public static variable as setproperty.
    int opcode = nOpcode;
    if (name.opcodeChange > 0 && opcode == kAvm2SetProperty)
        opcode = kAvm2InitProperty;
    else if (name.opcodeChange < 0 && opcode == kAvm2InitProperty)
        opcode = kAvm2SetProperty;
    // -1 means that the instruction takes no argument count. Zero is a real count and still needs
    // the form with arguments.
    if (nArgCount != -1)
        pWriter->EmitOpNameArgs(opcode, name.ns, name.nsKind, strName, kAbcQName, nArgCount);
    else
        pWriter->EmitOpName(opcode, name.ns, name.nsKind, strName, kAbcQName);
    return 1;
}

int Cexpr_identifier::EmitScopedAccess(CAbcModule* pWriter, int nOpcode, int nArgCount, int bInheritedOnly)
{
    return QxAbcEmitMemberName(pWriter, Text(), nOpcode, nArgCount, bInheritedOnly);
}

// ---------------------------------------------------------------------------
// Reads

void Cexpr_identifier::GenerateAbcGetLex(CAbcModule* pWriter)
{
    CString strQualifier;
    GetTypePackage(pWriter, strQualifier);
    // The resolved qualifier is stored back on the node. Resolving again returns the same text, so
    // GenerateAbc can do this first and then delegate here.
    SetQualifier(strQualifier);
    const CString name = Text();
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    if (pFunction) {
        // Variables are tried first, so a local hides a class, member or package name spelled the
        // same.
        if (pWriter->EmitGetNamedVariable(name, pFunction))
            return;
        if (name == "this") {
            pWriter->MarkRegister(0);
            pWriter->EmitGetLocal(0);
            return;
        }
        // The class's own name is read through its package before members are considered.
        if (name == pWriter->m_strAbcClass) {
            pWriter->EmitOpPackageName(kAvm2GetLex, pWriter->m_strAbcPackage, name);
            return;
        }
    } else if (name == "this") {
        // Register 0 holds "this" on entry to any AVM2 method body, script and class initialisers
        // included.
        pWriter->EmitGetLocal(0);
        return;
    }
    // A qualifier rules out the member look-up. An unqualified name that is no member goes out in
    // the public namespace, for the player to find on the scope chain.
    if (!strQualifier.IsEmpty())
        pWriter->EmitOpPackageName(kAvm2GetLex, strQualifier, name);
    else if (!EmitScopedAccess(pWriter, kAvm2GetLex, -1, 0))
        pWriter->EmitOpPublicName(kAvm2GetLex, name);
}

// The full read of a name as a value: it leaves one value on the stack and then applies the
// conversion the parent asked for. GenerateAbcGetLex is the same read without that conversion, and
// takes over wherever no special naming applies.
void Cexpr_identifier::GenerateAbc(CAbcModule* pWriter)
{
    CString strQualifier;
    GetTypePackage(pWriter, strQualifier);
    SetQualifier(strQualifier);
    const CString name = Text();
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    if (pFunction && pWriter->EmitGetNamedVariable(name, pFunction)) {
        CoerceToExpected(*this, pWriter);
        return;
    }
    if (!strQualifier.IsEmpty()) {
        // Outside a function, the qualified name of the class being compiled is taken from
        // register 0 and not looked up. It returns at once, so no coercion follows.
        if (!pFunction && pWriter->m_strAbcClass == name && pWriter->m_strAbcPackage == strQualifier) {
            pWriter->EmitGetLocal(0);
            return;
        }
        GenerateAbcGetLex(pWriter);
    } else if (EmitScopedAccess(pWriter, kAvm2GetLex, -1, 0)) {
        // a member of the class being compiled
    } else if (pFunction && pFunction->IsFunctionLiteral() && pFunction->m_bHasTry && pFunction->m_pEnclosing) {
        // A parameter of the enclosing function, read from its activation:
        // by the package-internal name its slot was given there; a slot
        // named in the public namespace is found by its plain name.
        const CFunctionVariable* pOuter = CSymbolHolder::FindFunctionVariable(pFunction->m_pEnclosing, name);
        if (pOuter && pOuter->m_bParameter && pOuter->m_bInActivation && !pOuter->m_strActivationNamespace.IsEmpty())
            pWriter->EmitOpName(kAvm2GetLex, pOuter->m_strActivationNamespace, kAbcNsPackageInternal, name,
                                kAbcQName);
        else
            GenerateAbcGetLex(pWriter);
    } else if (const CNameExtras* pMarks = FindExtras(); pMarks && (pMarks->bAttribute || pMarks->bMultinameLookup)) {
        // Inside an XML filter the filter's set; elsewhere the set of
        // the code's own names.
        int nNsset = pWriter->m_nAbcFilterNsset;
        // An index below 1 means that no filter set is in force.
        if (nNsset < 1)
            nNsset = pWriter->GetNssetIndex(this, kAbcNssetInstance);
        pWriter->EmitOpNssetName(kAvm2GetLex, name, pMarks->bAttribute ? kAbcMultinameA : kAbcMultiname, nNsset);
    } else {
        GenerateAbcGetLex(pWriter);
    }
    CoerceToExpected(*this, pWriter);
}

// The object must already be on the stack; getproperty replaces it with the value. A member of the
// class being compiled is named by its own namespace, anything else by the public one.
void Cexpr_identifier::GenerateGetProperty(CAbcModule* pWriter)
{
    if (!EmitScopedAccess(pWriter, kAvm2GetProperty, -1, 0))
        EmitGetProperty(pWriter);
    CoerceToExpected(*this, pWriter);
}

void Cexpr_identifier::EmitGetPropertyPrivate(CAbcModule* pWriter)
{
    EmitGetPropertyPrivateQualified(pWriter);
    CoerceToExpected(*this, pWriter);
}

void Cexpr_identifier::GenerateGetPropertyInternal(CAbcModule* pWriter, const CString& strPackage)
{
    EmitGetPropertyInternal(pWriter, strPackage);
    CoerceToExpected(*this, pWriter);
}

// The marks are tested in order of precedence: attribute, then descendant, then runtime qualifier.
// A name with both of the first two is therefore read as an attribute. No conversion is applied
// here.
void Cexpr_identifier::GenerateAbcGetMember(CAbcModule* pWriter, int nNsset)
{
    const CNameExtras* pMarks = FindExtras();
    if (pMarks && pMarks->bAttribute)
        EmitGetAttribute(pWriter, nNsset);
    else if (pMarks && pMarks->bDescendant)
        EmitGetDescendants(pWriter, nNsset);
    else if (pMarks && pMarks->bRuntimeQualified)
        EmitGetPropertyQualified(pWriter, pMarks->bQualifiedAttribute ? kAbcRTQNameA : kAbcRTQName);
    else
        EmitGetPropertyMultiname(pWriter, nNsset);
}

void Cexpr_identifier::GenerateAbcCallee(CAbcModule* pWriter, int nNsset)
{
    // Registers and class members are not consulted: the name is resolved purely through the given
    // namespace set.
    pWriter->EmitOpNssetName(kAvm2GetLex, Text(), kAbcMultiname, nNsset);
}

void Cexpr_identifier::GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset)
{
    GenerateAbcCallee(pWriter, nNsset);
}

// The namespace set is ignored, since the name is resolved like any bare read, locals first.
void Cexpr_identifier::GenerateAbcXmlObject(CAbcModule* pWriter, int /*nNsset*/)
{
    GenerateAbcGetLex(pWriter);
}

void Cexpr_identifier::GenerateAbcXmlAccess(CAbcModule* pWriter)
{
    GenerateAbcGetLex(pWriter);
}

// ---------------------------------------------------------------------------
// Stores and look-ups

namespace {

// The type and type arguments of a variable record, empty without one.
void TypeOfVariable(const CFunctionVariable* pVariable, CString& type, CString& package, CStringArray& argNames,
                    CStringArray& argPackages)
{
    // Without a record the outputs are left untouched, so the caller has to pass them in empty.
    if (!pVariable)
        return;
    type = pVariable->m_strTypeName;
    package = pVariable->m_strTypePackage;
    argNames.Copy(pVariable->m_TypeArgNames);
    argPackages.Copy(pVariable->m_TypeArgPackages);
}

} // namespace

// Puts on the stack the object that a following store will write to. Despite the method's name the
// opcode is findproperty, which yields the global object when the name is found nowhere, where
// findpropstrict would throw; an assignment to an undeclared name depends on this.
void Cexpr_identifier::GenerateFindPropertyStrict(CAbcModule* pWriter)
{
    const CString name = Text();
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    // For a variable in a plain register nothing is pushed, as a register store takes no object.
    // The store that follows must therefore make the same choice, or the stack goes out of
    // balance.
    if (pFunction && pWriter->IsRegisterVariable(name, pFunction)) {
        // A variable in the activation: its scope object takes the store.
        if (CAbcModule::HasActivation(pFunction))
            pWriter->EmitOpInt(kAvm2GetScopeObject, CAbcModule::GetActivationScopeIndex(pFunction));
        return;
    }
    // A class member already has its trait, so no slot is declared for it.
    if (EmitScopedAccess(pWriter, kAvm2FindProperty, -1, 0))
        return;
    pWriter->EmitOpPublicName(kAvm2FindProperty, name);

    // An assignment to a name nothing declares makes a slot of the
    // script (first pass), unless it is an inherited display property.
    const CFunctionVariable* pVariable =
        pWriter->m_pAbcSymbols ? pWriter->m_pAbcSymbols->FindLocalVariable(name, pFunction) : nullptr;
    if (pWriter->m_strAbcClass.IsEmpty() && pVariable && pVariable->m_nRegister < 0 &&
        pVariable->IsTimelineProperty())
        return;
    // A function name has its own declaration and must not get a variable slot too.
    if (pVariable && pVariable->m_bFunction)
        return;
    CString type;
    CString package;
    CStringArray argNames;
    CStringArray argPackages;
    // For a name with no record the type stays empty and the slot is declared untyped.
    TypeOfVariable(pVariable, type, package, argNames, argPackages);
    pWriter->DeclareSlot(name, type, package, argPackages, argNames);
}

void Cexpr_identifier::GenerateSetProperty(CAbcModule* pWriter)
{
    // The member form may go out as initproperty, for instance for a static constant; the fallback
    // is always a public setproperty.
    if (!EmitScopedAccess(pWriter, kAvm2SetProperty, -1, 0))
        EmitSetProperty(pWriter);
    CoerceToExpected(*this, pWriter);
}

void Cexpr_identifier::GenerateInitProperty(CAbcModule* pWriter)
{
    // initproperty is requested for class members alone; any other name falls back to a public
    // setproperty.
    if (!EmitScopedAccess(pWriter, kAvm2InitProperty, -1, 0))
        EmitSetProperty(pWriter);
    CoerceToExpected(*this, pWriter);
}

// Stores into a register or activation variable if the name is one, otherwise initialises a member
// or public property. Unlike GenerateInitProperty, its last resort is initproperty as well, and no
// coercion follows.
void Cexpr_identifier::GenerateInitOrFind(CAbcModule* pWriter)
{
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    if (pFunction && pWriter->EmitSetNamedVariable(Text(), pFunction))
        return;
    if (!EmitScopedAccess(pWriter, kAvm2InitProperty, -1, 0))
        pWriter->EmitOpPublicName(kAvm2InitProperty, Text());
}

// ---------------------------------------------------------------------------
// The single instructions

void Cexpr_identifier::EmitSetProperty(CAbcModule* pWriter)
{
    // Takes the value and, below it, the object from the stack, as do the other setproperty and
    // initproperty forms here.
    pWriter->EmitOpPublicName(kAvm2SetProperty, Text());
}

void Cexpr_identifier::EmitSetPropertyMultiname(CAbcModule* pWriter, int nNsset)
{
    // A multiname matches the name in any namespace of the set, so one instruction covers public,
    // internal and private candidates as far as the set lists them.
    pWriter->EmitOpNssetName(kAvm2SetProperty, Text(), kAbcMultiname, nNsset);
}

void Cexpr_identifier::EmitInitPropertyMultiname(CAbcModule* pWriter, int nNsset)
{
    pWriter->EmitOpNssetName(kAvm2InitProperty, Text(), kAbcMultiname, nNsset);
}

void Cexpr_identifier::EmitSetPropertyQualified(CAbcModule* pWriter, int nNameKind)
{
    // No namespace is written because a runtime-qualified name takes it from the stack, where it
    // has to lie between the object and the value. nNameKind must be one of the runtime-qualified
    // kinds.
    pWriter->EmitOpName(kAvm2SetProperty, CString(), kAbcNsNone, Text(), nNameKind);
}

void Cexpr_identifier::EmitSetPropertyInNamespace(CAbcModule* pWriter, const CString& strNamespace)
{
    pWriter->EmitOpName(kAvm2SetProperty, strNamespace, kAbcNsNamespace, Text(), kAbcQName);
}

void Cexpr_identifier::EmitSetSuper(CAbcModule* pWriter)
{
    // Needs the object and the value on the stack like a plain store; the player starts the
    // look-up at the base class.
    pWriter->EmitOpPublicName(kAvm2SetSuper, Text());
}

void Cexpr_identifier::EmitGetProperty(CAbcModule* pWriter)
{
    pWriter->EmitOpPublicName(kAvm2GetProperty, Text());
}

void Cexpr_identifier::EmitGetPropertyMultiname(CAbcModule* pWriter, int nNsset)
{
    pWriter->EmitOpNssetName(kAvm2GetProperty, Text(), kAbcMultiname, nNsset);
}

void Cexpr_identifier::EmitGetAttribute(CAbcModule* pWriter, int nNsset)
{
    // Differs from EmitGetPropertyMultiname in the name kind alone: the attribute kind makes the
    // player match XML attributes and not child elements.
    pWriter->EmitOpNssetName(kAvm2GetProperty, Text(), kAbcMultinameA, nNsset);
}

void Cexpr_identifier::EmitGetDescendants(CAbcModule* pWriter, int nNsset)
{
    // Descendant access has an opcode of its own, so the name itself stays an ordinary multiname.
    pWriter->EmitOpNssetName(kAvm2GetDescendants, Text(), kAbcMultiname, nNsset);
}

void Cexpr_identifier::EmitGetPropertyQualified(CAbcModule* pWriter, int nNameKind)
{
    // The namespace is expected on top of the object on the stack, as the name carries none.
    pWriter->EmitOpName(kAvm2GetProperty, CString(), kAbcNsNone, Text(), nNameKind);
}

void Cexpr_identifier::EmitGetPropertyInNamespace(CAbcModule* pWriter, const CString& strNamespace)
{
    pWriter->EmitOpName(kAvm2GetProperty, strNamespace, kAbcNsNamespace, Text(), kAbcQName);
}

void Cexpr_identifier::EmitGetPropertyPrivateQualified(CAbcModule* pWriter)
{
    // The same text and kind that NameOfMember gives a private member; the two must stay equal, or
    // a private read would miss the trait.
    pWriter->EmitOpName(kAvm2GetProperty, "private", kAbcNsPrivate, Text(), kAbcQName);
}

void Cexpr_identifier::EmitSetPropertyPrivateQualified(CAbcModule* pWriter)
{
    pWriter->EmitOpName(kAvm2SetProperty, "private", kAbcNsPrivate, Text(), kAbcQName);
}

void Cexpr_identifier::EmitGetPropertyInternal(CAbcModule* pWriter, const CString& strPackage)
{
    pWriter->EmitOpName(kAvm2GetProperty, strPackage, kAbcNsPackageInternal, Text(), kAbcQName);
}

void Cexpr_identifier::EmitGetSuper(CAbcModule* pWriter)
{
    pWriter->EmitOpPublicName(kAvm2GetSuper, Text());
}

void Cexpr_identifier::EmitCallProperty(CAbcModule* pWriter, int nNsset)
{
    // Calls with zero arguments, so just the receiver may lie on the stack; the result replaces
    // it.
    pWriter->EmitOpNssetNameArgs(kAvm2CallProperty, Text(), kAbcMultiname, nNsset, 0);
}

void Cexpr_identifier::EmitFindProperty(CAbcModule* pWriter, int nNsset)
{
    // Takes nothing from the stack and pushes the object that has the name, or the global object
    // if none has.
    pWriter->EmitOpNssetName(kAvm2FindProperty, Text(), kAbcMultiname, nNsset);
}

void Cexpr_identifier::EmitDeleteProperty(CAbcModule* pWriter, int nNsset)
{
    // Leaves a Boolean in place of the object, which the caller must use or pop.
    pWriter->EmitOpNssetName(kAvm2DeleteProperty, Text(), kAbcMultiname, nNsset);
}
