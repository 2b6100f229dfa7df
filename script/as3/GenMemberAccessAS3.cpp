// ActionScript 3 code of member access: obj.name (read, plain value,
// callee forms and delete), obj[expr] (read and delete) and the E4X forms
// obj.@a, obj..a, q::name, obj.(filter), q::[expr] and obj.@[expr].
//
// A member whose owner is known at compile time is fetched by its
// qualified name; one that must be found at run time (a dynamic value, a
// Proxy with its own getProperty, an undeclared member of this) by a
// multiname over a namespace set. The choices are kept in the node at its
// first compile, so that both passes emit the same code.
#include "script/as3/GenAccessAS3.h"
#include "script/as3/GenExpressionsAS3.h"
#include "script/as3/NssetMapping.h"

#include "script/as3/AbcDocument.h"
#include "script/abc/AbcNames.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

namespace {

// Flag words of the node's type state that the member access keeps.
constexpr int kLateComputed = 2;
constexpr int kNssetComputed = 3;
constexpr int kLateAnswer = 4;
constexpr int kNssetAnswer = 5;
constexpr int kNssetChain = 6;

// The member that follows the root identifier of a chain (b in a.b.c).
CString MemberAfterRoot(const Cexpr* pExpression)
{
    CString strMember;
    const Cexpr* pNode = pExpression;
    while (pNode && !pNode->IsIdentifier()) {
        if (pNode->IsMemberAccess())
            strMember = QxTextOf(pNode->GetMember());
        pNode = pNode->GetObject();
    }
    return strMember;
}

CString RootNameOf(const Cexpr* pExpression)
{
    const Cexpr* pNode = pExpression;
    while (pNode && !pNode->IsIdentifier())
        pNode = pNode->GetObject();
    return pNode ? QxTextOf(pNode) : CString();
}

// Whether the member must be found at run time (computed once).
BOOL IsLateBound(Cexpr* pNode, CAbcModule* pWriter)
{
    Cexpr::CTypeState& state = pNode->TypeState();
    if (state.m_nFlagWords[kLateComputed])
        return state.m_nFlagWords[kLateAnswer];
    Cexpr* pObject = pNode->GetObject();
    BOOL bLate = QxAbcIsDeclared(pWriter, pObject);
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    if (!bLate && pSymbols && QxAbcInClass(pWriter) && RootNameOf(pNode) == "this") {
        const CString strMember =
            pObject && pObject->IsIdentifier() ? QxTextOf(pNode->GetMember()) : MemberAfterRoot(pObject);
        if (pSymbols->IsOutsideClass(strMember)) {
            if (!pSymbols->m_pClass) {
                bLate = TRUE;
            } else {
                CString strType;
                CString strPackage;
                CAbcDocument* pDoc = pWriter->GetAbcDocument();
                bLate = !pDoc || !pDoc->GetBuiltinMemberType(pWriter->m_strAbcClass, pWriter->m_strAbcPackage,
                                                              strMember, strType, strPackage);
            }
        }
    }
    if (!bLate && pObject) {
        CString strType;
        CString strPackage;
        pObject->GetStaticType(pWriter, strType, strPackage);
        bLate = QxIsProxyWithGetProperty(pWriter, strType, strPackage);
    }
    state.m_nFlagWords[kLateComputed] = 1;
    state.m_nFlagWords[kLateAnswer] = bLate;
    return bLate;
}

// Whether a member the player knows must be named through a namespace
// set, with its chain flag (computed once, for an early-bound access).
BOOL NeedsNsset(Cexpr* pNode, CAbcModule* pWriter, BOOL& bChain)
{
    Cexpr::CTypeState& state = pNode->TypeState();
    if (!state.m_nFlagWords[kNssetComputed]) {
        int chain = 0;
        int answer = 0;
        if (pNode->GetMember())
            answer = pNode->GetMember()->ResolveBuiltinMember(pWriter, pNode->GetObject(), chain);
        state.m_nFlagWords[kNssetComputed] = 1;
        state.m_nFlagWords[kNssetAnswer] = answer;
        state.m_nFlagWords[kNssetChain] = chain;
    }
    bChain = state.m_nFlagWords[kNssetChain];
    return state.m_nFlagWords[kNssetAnswer];
}

// How the object of a member access was pushed.
struct PushedObject
{
    BOOL bThisAccess = FALSE;
    BOOL bSuperAccess = FALSE;
    int nNsset = 0;   // below 1: none
};

PushedObject PushObject(Cexpr* pNode, CAbcModule* pWriter)
{
    PushedObject pushed;
    Cexpr* pObject = pNode->GetObject();
    if (!pObject)
        return pushed;
    const BOOL bLate = IsLateBound(pNode, pWriter);
    BOOL bChain = FALSE;
    const BOOL bNeedsSet = !bLate && NeedsNsset(pNode, pWriter, bChain);
    if ((bLate || bNeedsSet) && pObject->IsIndexAccess() && pObject->GetObject())
        QxLookupNsset(pWriter, pObject->GetObject(), kNssetArray);

    if (pObject->IsAssignment())
        pObject->MarkResultUsed();
    if (!pObject->IsIdentifier()) {
        if (bLate) {
            pushed.nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
            pObject->GenerateAbcCallee(pWriter, pushed.nNsset);
        } else if (!bNeedsSet) {
            pObject->GenerateAbcGetLex(pWriter);
        } else {
            pushed.nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
            const int names = QxNamePathLength(pObject);
            if (names >= 3 && bChain)
                pObject->GenerateAbcCalleeObject(pWriter, pushed.nNsset);
            else if (names >= 3 || (names == 2 && !bChain))
                pObject->GenerateAbcCallee(pWriter, pushed.nNsset);
            else
                pObject->GenerateAbcGetLex(pWriter);
        }
        return pushed;
    }

    const CString strObject = QxTextOf(pObject);
    const CString strMember = QxTextOf(pNode->GetMember());
    const BOOL bInClass = QxAbcInClass(pWriter);
    // The own class's name before an instance member reads as this.
    BOOL bOwn = TRUE;
    if (bInClass) {
        if (const CClassVariable* pMember = QxFindOwnMember(pWriter, strMember)) {
            if (pMember->m_bStatic || pMember->m_bConst || !pMember->m_bPublic)
                bOwn = FALSE;
        }
    }
    if (strObject == "super" && bInClass) {
        pushed.bSuperAccess = TRUE;
        pWriter->EmitOp(kAvm2GetLocal0);
    } else if (strObject == "this" && bInClass) {
        pushed.bThisAccess = TRUE;
        pWriter->EmitOp(kAvm2GetLocal0);
        if (bLate)
            pushed.nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
    } else if (bOwn && bInClass && strObject == pWriter->m_strAbcClass) {
        pushed.bThisAccess = TRUE;
        pWriter->EmitOp(kAvm2GetLocal0);
    } else {
        if (bLate || bNeedsSet)
            pushed.nNsset = QxLookupNsset(pWriter, pObject, kNssetInstance);
        pObject->GenerateAbcGetLex(pWriter);
    }
    return pushed;
}

// How the member is addressed: private, through an internal namespace, or
// in a declared namespace (strNamespace).
struct MemberAddress
{
    int bPrivate = 0;
    int bInternal = 0;
    CString strNamespace;
};

MemberAddress AddressMember(Cexpr* pNode, CAbcModule* pWriter)
{
    MemberAddress address;
    pNode->GetMemberNamespace(pWriter, address.strNamespace);
    if (Cexpr* pMember = pNode->GetMember())
        pMember->ResolveQualifiedName(pWriter, pNode->GetObject(), address.bPrivate, address.bInternal,
                                      address.strNamespace);
    return address;
}

void EmitPrivateGet(CAbcModule* pWriter, const CString& strName)
{
    pWriter->EmitOpName(kAvm2GetProperty, "private", kAbcNsPrivate, strName, kAbcQName);
}

void EmitInternalGet(CAbcModule* pWriter, const CString& strNamespace, const CString& strName)
{
    pWriter->EmitOpName(kAvm2GetProperty, strNamespace, kAbcNsPackageInternal, strName, kAbcQName);
}

// obj.(predicate) over the list on the stack: every item for which the
// predicate holds, the predicate's names looked up on the item first (a
// with scope). Registers from the predicate's reservation: the result R-2,
// the loop index R-1, the list R and the item R+1.
void EmitXmlFilter(CAbcModule* pWriter, Cexpr* pPredicate, int nNsset)
{
    const int nList = pPredicate->TypeState().m_nTemporaryBase;
    const int nResult = nList - 2;
    const int nIndex = nList - 1;
    const int nItem = nList + 1;
    if (nResult < 1 || nItem > 255) {
        pWriter->ReportAbcFault("An XML filter of the ActionScript 3 code has no registers.");
        return;
    }
    pWriter->MarkRegister(nItem);
    pWriter->EmitOp(kAvm2CheckFilter);
    pWriter->EmitSetLocal(nList);
    pWriter->EmitOpPublicName(kAvm2GetLex, "XMLList");
    pWriter->EmitOpString(kAvm2PushString, "");
    pWriter->EmitOpInt(kAvm2Construct, 1);
    pWriter->EmitSetLocal(nResult);
    pWriter->EmitOpInt(kAvm2PushByte, 0);
    pWriter->EmitSetLocal(nIndex);
    pWriter->EmitOpInt(kAvm2Jump, 0);
    const int nToTest = pWriter->GetCodePosition();

    const int nLoop = pWriter->GetCodePosition();
    pWriter->EmitOp(kAvm2Label);
    pWriter->EmitGetLocal(nList);
    pWriter->EmitGetLocal(nIndex);
    pWriter->EmitOp(kAvm2NextValue);
    pWriter->EmitOp(kAvm2Dup);
    pWriter->EmitSetLocal(nItem);
    pWriter->EmitOp(kAvm2PushWith);
    const int nFormer = pWriter->m_nAbcFilterNsset;
    pWriter->m_nAbcFilterNsset = nNsset;
    pPredicate->GenerateAbc(pWriter);
    pWriter->m_nAbcFilterNsset = nFormer;
    pWriter->EmitOpInt(kAvm2IfFalse, 0);
    const int nToSkip = pWriter->GetCodePosition();
    pWriter->EmitGetLocal(nResult);
    pWriter->EmitGetLocal(nIndex);
    pWriter->EmitGetLocal(nItem);
    pWriter->EmitOpNssetName(kAvm2SetProperty, CString(), kAbcMultinameL,
                             QxLookupNsset(pWriter, pPredicate, kNssetArray));
    const int nSkip = pWriter->GetCodePosition();
    pWriter->PatchS24(nToSkip - 3, nSkip - nToSkip);
    pWriter->EmitOp(kAvm2PopScope);

    const int nTest = pWriter->GetCodePosition();
    pWriter->PatchS24(nToTest - 3, nTest - nToTest);
    pWriter->EmitOpTwoRegisters(kAvm2HasNext2, nList, nIndex);
    pWriter->EmitOpInt(kAvm2IfTrue, nLoop - (pWriter->GetCodePosition() + 4));
    pWriter->EmitGetLocal(nResult);
    pWriter->FreeRegister(nItem);
}

// The name read of an E4X access with a namespace set (an attribute, the
// descendants, a runtime-qualified or a plain name). A comparison in name
// position is the access's filter; any other expression there is read with
// the set as the writer's filter set.
void EmitXmlName(CAbcModule* pWriter, Cexpr* pName, int nNsset)
{
    if (!pName)
        return;
    if (!pName->IsIdentifier() && (pName->IsEquality() || pName->IsNonEquality() || pName->IsRelational())) {
        EmitXmlFilter(pWriter, pName, nNsset);
        return;
    }
    const int nFormer = pWriter->m_nAbcFilterNsset;
    if (!pName->IsIdentifier())
        pWriter->m_nAbcFilterNsset = nNsset;
    pName->GenerateAbcGetMember(pWriter, nNsset);
    pWriter->m_nAbcFilterNsset = nFormer;
}

// Pushes the object of an E4X access: a name by its plain value, an E4X
// access as such, any other expression by its full read.
void PushXmlObject(CAbcModule* pWriter, Cexpr* pObject, int nNsset)
{
    if (!pObject)
        return;
    if (pObject->IsIdentifier())
        pObject->GenerateAbcGetLex(pWriter);
    else if (pObject->IsXmlMemberAccess())
        pObject->GenerateAbcXmlObject(pWriter, nNsset);
    else
        pObject->GenerateAbc(pWriter);
}

// The read of obj.member over obj on the stack where the member is one the
// class being compiled names in a namespace of its own: on this, a member
// of the class; on another instance, a protected member. FALSE, nothing
// emitted, otherwise.
bool EmitClassMemberGet(CAbcModule* pWriter, Cexpr* pAccess)
{
    Cexpr* pMember = pAccess->GetMember();
    if (!pMember || !pMember->IsIdentifier())
        return false;
    if (QxAbcIsThisObject(pAccess->GetObject()))
        return pMember->EmitScopedAccess(pWriter, kAvm2GetProperty, -1, 0) != 0;
    const CClassVariable* pProtected = QxProtectedMemberOfInstance(pWriter, pAccess);
    if (!pProtected)
        return false;
    QxAbcEmitProtectedName(pWriter, *pProtected, QxTextOf(pMember), kAvm2GetProperty, -1);
    return true;
}

// The read of obj.member over obj on the stack, under the namespace set
// unless the class names the member itself.
void EmitMemberGet(CAbcModule* pWriter, Cexpr* pAccess, int nNsset)
{
    if (!EmitClassMemberGet(pWriter, pAccess))
        pWriter->EmitOpNssetName(kAvm2GetProperty, QxTextOf(pAccess->GetMember()), kAbcMultiname, nNsset);
}

} // namespace

// ---------------------------------------------------------------------------
// Cexpr_object_property

int Cexpr_object_property::IsDeclaredName(CAbcModule* pWriter)
{
    Cexpr* pNode = m_pObject;
    while (pNode && !pNode->IsIdentifier())
        pNode = pNode->GetObject();
    return pNode ? pNode->IsDeclaredName(pWriter) : 0;
}

void Cexpr_object_property::GenerateAbc(CAbcModule* pWriter)
{
    const PushedObject pushed = PushObject(this, pWriter);
    const MemberAddress address = AddressMember(this, pWriter);
    const CString strName = QxTextOf(m_pMember);
    if (!pushed.bThisAccess && !pushed.bSuperAccess && m_pMember && m_pMember->IsIdentifier())
        QxWarnUnknownMember(pWriter, *this, m_pObject, strName, FALSE);
    const BOOL bSet = pushed.nNsset >= 1;
    if (pushed.bThisAccess && address.bPrivate) {
        EmitPrivateGet(pWriter, strName);
    } else if (pushed.bThisAccess && address.bInternal) {
        EmitInternalGet(pWriter, address.strNamespace, strName);
    } else if (pushed.bThisAccess && bSet) {
        pWriter->EmitOpNssetName(kAvm2GetProperty, strName, kAbcMultiname, pushed.nNsset);
    } else if (pushed.bThisAccess) {
        // The class's own member, with its namespace; else the public name.
        if (!m_pMember || !m_pMember->EmitScopedAccess(pWriter, kAvm2GetProperty, -1, 0))
            pWriter->EmitOpPublicName(kAvm2GetProperty, strName);
    } else if (pushed.bSuperAccess) {
        pWriter->EmitOpPublicName(kAvm2GetSuper, strName);
    } else if (const CClassVariable* pProtected = QxProtectedMemberOfInstance(pWriter, this)) {
        // Another instance of the class (or of a base or a subclass): its
        // protected member under the declaring class's protected namespace.
        QxAbcEmitProtectedName(pWriter, *pProtected, strName, kAvm2GetProperty, -1);
    } else if (!bSet && address.bPrivate) {
        EmitPrivateGet(pWriter, strName);
    } else if (!bSet && address.bInternal) {
        EmitInternalGet(pWriter, address.strNamespace, strName);
    } else if (!bSet && !address.strNamespace.IsEmpty()) {
        pWriter->EmitOpName(kAvm2GetProperty, address.strNamespace, kAbcNsNamespace, strName, kAbcQName);
    } else if (!bSet) {
        pWriter->EmitOpPublicName(kAvm2GetProperty, strName);
    } else if (m_pMember && m_pMember->IsAttribute()) {
        pWriter->EmitOpNssetName(kAvm2GetProperty, strName, kAbcMultinameA, pushed.nNsset);
    } else if (m_pMember && m_pMember->IsDescendantAccess()) {
        pWriter->EmitOpNssetName(kAvm2GetDescendants, strName, kAbcMultiname, pushed.nNsset);
    } else {
        pWriter->EmitOpNssetName(kAvm2GetProperty, strName, kAbcMultiname, pushed.nNsset);
    }
    QxEmitExpectedCoerce(this, pWriter);
}

void Cexpr_object_property::GenerateAbcGetLex(CAbcModule* pWriter)
{
    if (m_pObject) {
        if (m_pObject->IsAssignment())
            m_pObject->MarkResultUsed();
        m_pObject->GenerateAbcGetLex(pWriter);
    }
    const MemberAddress address = AddressMember(this, pWriter);
    const CString strName = QxTextOf(m_pMember);
    if (address.bPrivate) {
        EmitPrivateGet(pWriter, strName);
    } else if (address.bInternal) {
        EmitInternalGet(pWriter, address.strNamespace, strName);
    } else if (!address.strNamespace.IsEmpty()) {
        pWriter->EmitOpName(kAvm2GetProperty, address.strNamespace, kAbcNsNamespace, strName, kAbcQName);
    } else if (!EmitClassMemberGet(pWriter, this)) {
        CString strType;
        CString strPackage;
        if (m_pObject)
            m_pObject->GetStaticType(pWriter, strType, strPackage);
        if (strType == "Array" && strName == "splice")
            pWriter->EmitOpName(kAvm2GetProperty, kQxBuiltinNamespaceUri, kAbcNsNamespace, strName, kAbcQName);
        else
            pWriter->EmitOpPublicName(kAvm2GetProperty, strName);
    }
}

void Cexpr_object_property::GenerateAbcCallee(CAbcModule* pWriter, int nNsset)
{
    if (m_pObject) {
        if (m_pObject->IsIdentifier())
            m_pObject->GenerateAbcGetLex(pWriter);
        else
            m_pObject->GenerateAbcCallee(pWriter, nNsset);
    }
    EmitMemberGet(pWriter, this, nNsset);
}

void Cexpr_object_property::GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset)
{
    if (m_pObject) {
        if (QxNamePathLength(m_pObject) < 3)
            m_pObject->GenerateAbcGetLex(pWriter);
        else
            m_pObject->GenerateAbcCalleeObject(pWriter, nNsset);
    }
    EmitMemberGet(pWriter, this, nNsset);
}

void Cexpr_object_property::GenerateAbcDelete(CAbcModule* pWriter)
{
    const PushedObject pushed = PushObject(this, pWriter);
    const MemberAddress address = AddressMember(this, pWriter);
    // A member of a fixed class cannot be deleted: the object is evaluated
    // and dropped.
    if (!(pushed.bThisAccess && address.bPrivate) && !pushed.bSuperAccess && pushed.nNsset >= 1)
        pWriter->EmitOpNssetName(kAvm2DeleteProperty, QxTextOf(m_pMember), kAbcMultiname, pushed.nNsset);
    pWriter->EmitOp(kAvm2Pop);
}

// ---------------------------------------------------------------------------
// Cexpr_object_array

void Cexpr_object_array::GenerateAbc(CAbcModule* pWriter)
{
    if (m_pLeft)
        m_pLeft->GenerateAbc(pWriter);
    if (m_pRight) {
        if (m_pRight->IsConditional())
            m_pRight->SetExpectedType("**", "", 0);
        if (m_pRight->IsAssignment())
            m_pRight->MarkResultUsed();
        m_pRight->GenerateAbc(pWriter);
    }
    const int nNsset = QxLookupNsset(pWriter, m_pLeft, kNssetArray);
    pWriter->EmitOpNssetName(kAvm2GetProperty, CString(), kAbcMultinameL, nNsset);
    QxEmitExpectedCoerce(this, pWriter);
}

void Cexpr_object_array::GenerateAbcCallee(CAbcModule* pWriter, int)
{
    GenerateAbc(pWriter);
}

void Cexpr_object_array::GenerateAbcCalleeObject(CAbcModule* pWriter, int)
{
    GenerateAbc(pWriter);
}

void Cexpr_object_array::GenerateAbcDelete(CAbcModule* pWriter)
{
    if (m_pLeft)
        m_pLeft->GenerateAbc(pWriter);
    if (m_pRight) {
        if (m_pRight->IsConditional())
            m_pRight->SetExpectedType("**", "", 0);
        m_pRight->GenerateAbc(pWriter);
    }
    const int nNsset = QxLookupNsset(pWriter, m_pLeft, kNssetArray);
    pWriter->EmitOpNssetName(kAvm2DeleteProperty, CString(), kAbcMultinameL, nNsset);
    pWriter->EmitOp(kAvm2Pop);
}

// ---------------------------------------------------------------------------
// E4X access

// Reserves the filter registers of the access (three for each filter in
// it, the loop index of each set to 0) and pushes the object.
static int ReserveFilterRegisters(Cexpr* pNode, CAbcModule* pWriter)
{
    int nBase = pWriter->PeekFreeRegister();
    int nNext = nBase + 2;
    int nCount = 0;
    pNode->AllocateTemporaries(nNext, nCount);
    for (int i = 0; i < nCount; ++i) {
        if (nBase + 3 > 255) {
            pWriter->ReportAbcFault("An XML filter needs more registers than a method has.");
            return 0;
        }
        pWriter->MarkRegister(nBase);
        pWriter->MarkRegister(nBase + 2);
        pWriter->EmitOpInt(kAvm2PushByte, 0);
        pWriter->MarkRegister(nBase + 1);
        pWriter->EmitSetLocal(nBase + 1);
        nBase += 3;
    }
    return nCount;
}

void Cexpr_object_property_XML::GenerateAbc(CAbcModule* pWriter)
{
    const int nNsset = QxLookupNsset(pWriter, m_pObject, kNssetInstance);
    ReserveFilterRegisters(this, pWriter);
    PushXmlObject(pWriter, m_pObject, nNsset);
    EmitXmlName(pWriter, m_pMember, nNsset);
}

void Cexpr_object_property_XML::GenerateAbcXmlAccess(CAbcModule* pWriter)
{
    const int nNsset = QxLookupNsset(pWriter, m_pObject, kNssetInstance);
    ReserveFilterRegisters(this, pWriter);
    PushXmlObject(pWriter, m_pObject, nNsset);
    if (!m_bQualified) {
        EmitXmlName(pWriter, m_pMember, nNsset);
        return;
    }
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    if (m_pMember && pSymbols && pSymbols->FindVariableInScope(QxTextOf(m_pMember), QxAbcFunction(pWriter))) {
        m_pMember->GenerateAbcGetLex(pWriter);
        pWriter->EmitOpPublicName(kAvm2Coerce, "Namespace");
    } else if (m_pMember) {
        m_pMember->GenerateAbcXmlObject(pWriter, nNsset);
    }
}

void Cexpr_object_property_XML::GenerateAbcXmlObject(CAbcModule* pWriter, int nNsset)
{
    PushXmlObject(pWriter, m_pObject, nNsset);
    if (!m_bQualified) {
        EmitXmlName(pWriter, m_pMember, nNsset);
        return;
    }
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    if (m_pMember && pSymbols && pSymbols->FindVariableInScope(QxTextOf(m_pMember), QxAbcFunction(pWriter)))
        m_pMember->GenerateAbcGetLex(pWriter);
    else if (m_pMember)
        m_pMember->GenerateAbcXmlObject(pWriter, nNsset);
    pWriter->EmitOpPublicName(kAvm2Coerce, "Namespace");
}

void Cexpr_object_array_XML::GenerateAbc(CAbcModule* pWriter)
{
    PushXmlObject(pWriter, GetObject(), -1);
    if (GetMember())
        GetMember()->GenerateAbcGetMember(pWriter, -1);
    pWriter->EmitOpName(kAvm2GetDescendants, CString(), kAbcNsNone, CString(), kAbcRTQNameL);
}

void Cexpr_object_array_XML2::GenerateAbc(CAbcModule* pWriter)
{
    if (GetObject())
        GetObject()->GenerateAbc(pWriter);
    if (GetMember())
        GetMember()->GenerateAbc(pWriter);
    const int nNsset = QxLookupNsset(pWriter, GetObject(), kNssetDocument);
    pWriter->EmitOpNssetName(kAvm2GetProperty, CString(), kAbcMultinameLA, nNsset);
}

BOOL QxAbcIsDeclared(CAbcModule* pWriter, Cexpr* pExpression)
{
    return pExpression && pExpression->IsDeclaredName(pWriter);
}
