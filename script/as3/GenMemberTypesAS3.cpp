// What the ActionScript 3 compiler knows of a member access obj.a.b and of
// an index access obj[i] before it emits them: the name path along the
// chain, the static type of the access, the parameter types of a member
// function, the namespace a member was declared in, and the conversion
// that ends a read when the parent expects a type. Every answer depends on
// the tree and the symbol tables only and is kept in the node at its first
// use, so that the collecting pass and the writing pass choose alike.
#include "script/as3/GenAccessAS3.h"

#include "script/as3/AbcDocument.h"
#include "script/as3/GenSupportAS3.h"
#include "script/as3/GenExpressionsAS3.h"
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

// Flag words of the node's type state used by the member types.
constexpr int kNamespaceComputed = 7;

constexpr int kMaxClassSteps = 100;

bool IsArithmetic(const Cexpr* pExpression)
{
    return pExpression && (pExpression->IsAddition() || pExpression->IsSubtraction() || pExpression->IsDivide() ||
                           pExpression->IsMultiply());
}

bool StartsWithFlash(const CString& strPackage)
{
    return strPackage.Left(6) == "flash.";
}

// The player's packages: the top level and flash.*.
bool IsBuiltinPackage(const CString& strPackage)
{
    return strPackage.IsEmpty() || StartsWithFlash(strPackage);
}

// The head of a chain: the type of its first name. The name path's first
// entry is replaced by the type's name when the root is an as expression.
// With bNewGivesClass, a new expression at the root gives the class it
// constructs.
void ResolveHeadType(CAbcModule* pWriter, const Cexpr* pNode, CStringArray& names, BOOL bNewGivesClass,
                     CString& strType, CString& strPackage)
{
    strType.Empty();
    strPackage.Empty();
    Cexpr* pRoot = pNode->GetRootObject();
    if (pRoot && pRoot->IsAs()) {
        Cexpr* pTarget = pRoot->GetRight();
        if (pTarget) {
            pTarget->GetText(strType);
            pTarget->GetTypePackage(pWriter, strPackage);
        }
        if (names.GetSize() > 0)
            names[0] = strType;
        else
            names.Add(strType);
        return;
    }
    if (bNewGivesClass && pRoot && pRoot->IsNew()) {
        pRoot->GetTypeName(pWriter, strType);
        pRoot->GetTypePackage(pWriter, strPackage);
        return;
    }
    if (names.GetSize() == 0)
        return;
    const CString strHead = names[0];
    if (strHead == "this" && QxAbcInClass(pWriter)) {
        strType = pWriter->m_strAbcClass;
        strPackage = pWriter->m_strAbcPackage;
        return;
    }
    if (QxVariableType(pWriter, strHead, QxAbcFunction(pWriter), strType, strPackage))
        return;
    if (QxAbcInClass(pWriter)) {
        if (const CClassVariable* pMember = QxFindOwnMember(pWriter, strHead)) {
            if (QxMemberReadType(pMember, FALSE, strType, strPackage))
                return;
        }
    }
    // ClassName.member: the head names a class.
    CString strClassPackage;
    if (pRoot)
        pRoot->GetTypePackage(pWriter, strClassPackage);
    if (!strClassPackage.IsEmpty()) {
        strType = strHead;
        strPackage = strClassPackage;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Shared look-ups

CSymbolHolder* QxAbcSymbols(const CAbcModule* pWriter)
{
    return pWriter ? pWriter->m_pAbcSymbols : nullptr;
}

Cfunction_general* QxAbcFunction(const CAbcModule* pWriter)
{
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    return pSymbols ? pSymbols->m_pCurrentFunction : nullptr;
}

BOOL QxAbcInClass(const CAbcModule* pWriter)
{
    return pWriter && !pWriter->m_strAbcClass.IsEmpty();
}

CClassVariable* QxFindOwnMember(CAbcModule* pWriter, const CString& strName)
{
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    if (!pSymbols || !QxAbcInClass(pWriter))
        return nullptr;
    return pSymbols->FindMember(QxAbcFunction(pWriter), pWriter->m_strAbcPackage, pWriter->m_strAbcClass, strName);
}

BOOL QxMemberReadType(const CClassVariable* pMember, BOOL bMethodGivesReturn, CString& strType, CString& strPackage)
{
    strType.Empty();
    strPackage.Empty();
    if (!pMember)
        return FALSE;
    if (pMember->m_bGetter) {
        strType = pMember->GetReturnTypeName();
        strPackage = pMember->GetReturnTypePackage();
    } else if (pMember->m_bSetter) {
        if (pMember->GetParamCount() > 0) {
            strType = pMember->GetParamTypeName(0);
            strPackage = pMember->GetParamTypePackage(0);
        }
    } else if (pMember->m_bMethod) {
        if (bMethodGivesReturn) {
            strType = pMember->GetReturnTypeName();
            strPackage = pMember->GetReturnTypePackage();
        }
    } else {
        strType = pMember->m_strTypeName;
        strPackage = pMember->m_strTypePackage;
    }
    return !strType.IsEmpty();
}

namespace {

// Visits the class and then its bases through the movie's classes (at most
// kMaxClassSteps) until the visit answers true; answers whether one did.
template <class Visit>
bool WalkClassChain(CAbcDocument* pDoc, CString strPackage, CString strClass, Visit visit)
{
    for (int step = 0; step < kMaxClassSteps; ++step) {
        if (visit(strPackage, strClass))
            return true;
        CString strNextPackage;
        CString strNextClass;
        if (!pDoc->HasAS3BaseClass(strPackage, strClass, strNextPackage, strNextClass))
            return false;
        strPackage = strNextPackage;
        strClass = strNextClass;
    }
    return false;
}

// Whether the class (strPackage, strClass) is the base class named or
// extends it.
bool IsClassOrDerivedFrom(CAbcDocument* pDoc, const CString& strPackage, const CString& strClass,
                          const CString& strBasePackage, const CString& strBaseClass)
{
    return WalkClassChain(pDoc, strPackage, strClass, [&](const CString& package, const CString& name) {
        return package == strBasePackage && name == strBaseClass;
    });
}

} // namespace

CClassVariable* QxFindMemberOfClass(CAbcModule* pWriter, const CString& strPackage, const CString& strClass,
                                    const CString& strName, CString& strBuiltinPackage, CString& strBuiltinClass)
{
    strBuiltinPackage.Empty();
    strBuiltinClass.Empty();
    CAbcDocument* pDoc = pWriter ? pWriter->GetAbcDocument() : nullptr;
    if (!pDoc || strClass.IsEmpty())
        return nullptr;
    CClassVariable* pFound = nullptr;
    WalkClassChain(pDoc, strPackage, strClass, [&](const CString& package, const CString& name) {
        CSymbolHolder* pTable = pDoc->FindSymbolHolder(package, name);
        if (!pTable) {
            strBuiltinPackage = package;
            strBuiltinClass = name;
            return true;
        }
        pFound = pTable->FindClassMember(nullptr, package, name, strName, 0);
        return pFound != nullptr;
    });
    return pFound;
}

const CClassVariable* QxProtectedMemberOfInstance(CAbcModule* pWriter, Cexpr* pAccess)
{
    CAbcDocument* pDoc = pWriter ? pWriter->GetAbcDocument() : nullptr;
    Cexpr* pObject = pAccess ? pAccess->GetObject() : nullptr;
    Cexpr* pMember = pAccess ? pAccess->GetMember() : nullptr;
    if (!pDoc || !pObject || !pMember || !pMember->IsIdentifier() || !QxAbcInClass(pWriter) ||
        QxAbcIsThisObject(pObject) || QxAbcIsSuperObject(pObject))
        return nullptr;
    const CString strName = QxTextOf(pMember);
    const CClassVariable* pOwn = QxFindOwnMember(pWriter, strName);
    if (!pOwn || !pOwn->m_bProtected || pOwn->m_bStatic)
        return nullptr;
    CString strType;
    CString strPackage;
    pObject->GetStaticType(pWriter, strType, strPackage);
    if (strType.IsEmpty())
        return nullptr;
    const CString& ownPackage = pWriter->m_strAbcPackage;
    const CString& ownClass = pWriter->m_strAbcClass;
    if (!IsClassOrDerivedFrom(pDoc, strPackage, strType, ownPackage, ownClass) &&
        !IsClassOrDerivedFrom(pDoc, ownPackage, ownClass, strPackage, strType))
        return nullptr;
    CString strBuiltinPackage;
    CString strBuiltinClass;
    const CClassVariable* pSeen =
        QxFindMemberOfClass(pWriter, strPackage, strType, strName, strBuiltinPackage, strBuiltinClass);
    if (!pSeen || !pSeen->m_bProtected || pSeen->m_bStatic)
        return nullptr;
    return pSeen;
}

void QxAbcEmitProtectedName(CAbcModule* pWriter, const CClassVariable& member, const CString& strName, int nOpcode,
                            int nArgCount)
{
    CString strNamespace;
    int nKind = 0;
    QxAbcMemberNamespace(pWriter, member, strNamespace, nKind);
    if (nArgCount != -1)
        pWriter->EmitOpNameArgs(nOpcode, strNamespace, nKind, strName, kAbcQName, nArgCount);
    else
        pWriter->EmitOpName(nOpcode, strNamespace, nKind, strName, kAbcQName);
}

BOOL QxVariableType(CAbcModule* pWriter, const CString& strName, Cfunction_general* pFunction, CString& strType,
                    CString& strPackage)
{
    CSymbolHolder* pSymbols = QxAbcSymbols(pWriter);
    if (!pSymbols)
        return FALSE;
    const CFunctionVariable* pVariable = pSymbols->FindLocalVariable(strName, pFunction);
    if (!pVariable || pVariable->m_strTypeName.IsEmpty())
        return FALSE;
    strType = pVariable->m_strTypeName;
    strPackage = pVariable->m_strTypePackage;
    return TRUE;
}

BOOL QxIsProxyWithGetProperty(CAbcModule* pWriter, const CString& strType, const CString& strPackage)
{
    CAbcDocument* pDoc = pWriter ? pWriter->GetAbcDocument() : nullptr;
    if (!pDoc || strType.IsEmpty())
        return FALSE;
    if (!pDoc->IsAS3SubclassOfQualified(strType, strPackage, "Proxy", "flash.utils"))
        return FALSE;
    CSymbolHolder* pTable = pDoc->FindSymbolHolder(strPackage, strType);
    return pTable && pTable->FindMember(nullptr, strPackage, strType, "getProperty") != nullptr;
}

int QxLookupNsset(CAbcModule* pWriter, Cexpr* pExpression, int nLookupKind)
{
    return pWriter->GetNssetIndex(pExpression, nLookupKind);
}

void QxEmitReadConversion(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                          const CStringArray& typeArgNames, const CStringArray& typeArgPackages, int bForced,
                          const CString& strOwnType, const CString& strOwnPackage, int nSource)
{
    if (strType.IsEmpty())
        return;
    const CString& S = strOwnType;
    const bool bKnown = !S.IsEmpty() && S != "*";
    if (strType == "*") {
        if (nSource == kConvertCall && (bForced || S != "*"))
            pWriter->EmitOp(kAvm2CoerceA);
        return;
    }
    if (typeArgNames.GetSize() > 0) {
        if (bForced)
            pWriter->EmitCoerceToType(strType, strPackage, typeArgNames, typeArgPackages);
        return;
    }
    if (strType == "uint") {
        if (bForced || (bKnown && S != "uint"))
            pWriter->EmitOp(kAvm2ConvertU);
    } else if (strType == "String") {
        if (bForced || (bKnown && S != "String"))
            pWriter->EmitOp(kAvm2CoerceS);
    } else if (strType == "Number") {
        if (bForced || (bKnown && S != "Number" && S != "int" && S != "uint"))
            pWriter->EmitOp(kAvm2ConvertD);
    } else if (strType == "Boolean") {
        if (bForced || (bKnown && S != "int" && S != "Boolean"))
            pWriter->EmitOp(kAvm2ConvertB);
    } else if (strType == "int") {
        if (bForced || (bKnown && S != "int" && S != "Boolean" && S != "Number"))
            pWriter->EmitOp(kAvm2ConvertI);
    } else if (strType == "Object" || strType == "Function") {
        if (bForced)
            pWriter->EmitOpPublicName(kAvm2Coerce, strType);
    } else if (strPackage.IsEmpty()) {
        if (bForced || (bKnown && S != strType))
            pWriter->EmitOpPublicName(kAvm2Coerce, strType);
    } else {
        if (bForced || (S != "*" && S != strType && strOwnPackage != strPackage))
            pWriter->EmitOpPackageName(kAvm2Coerce, strPackage, strType);
    }
}

void QxEmitExpectedCoerce(Cexpr* pExpression, CAbcModule* pWriter)
{
    const Cexpr::CTypeState* pState = pExpression->FindTypeState();
    if (!pState || pState->m_strExpectedType.IsEmpty())
        return;
    // Copies: the conversion may be asked of the node itself.
    const CString strType = pState->m_strExpectedType;
    const CString strPackage = pState->m_strExpectedPackage;
    CStringArray names;
    CStringArray packages;
    names.Copy(pState->m_ExpectedTypeNames);
    packages.Copy(pState->m_ExpectedTypePackages);
    pExpression->EmitCoerce(pWriter, strType, strPackage, names, packages, pExpression->m_nCoerceFlag);
}

// ---------------------------------------------------------------------------
// The name path of a chain

// The identifier texts along the chain in source order: a member access
// gives its object's names and its member's; an index access only its
// object's; an identifier its text; anything else nothing.
void QxCollectNamePath(const Cexpr* pExpression, CStringArray& names)
{
    if (!pExpression)
        return;
    if (pExpression->IsIdentifier()) {
        names.Add(QxTextOf(pExpression));
    } else if (pExpression->IsIndexAccess()) {
        QxCollectNamePath(pExpression->GetObject(), names);
    } else if (pExpression->IsMemberAccess() && !pExpression->IsXmlMemberAccess()) {
        QxCollectNamePath(pExpression->GetObject(), names);
        QxCollectNamePath(pExpression->GetMember(), names);
    }
}

int QxNamePathLength(const Cexpr* pExpression)
{
    CStringArray names;
    QxCollectNamePath(pExpression, names);
    return static_cast<int>(names.GetSize());
}

// ---------------------------------------------------------------------------
// Cexpr_object_property

void Cexpr_object_property::GetTypePackage(CAbcModule* pWriter, CString& strPackage)
{
    strPackage.Empty();
    Cexpr* pNode = m_pObject;
    while (pNode && !pNode->IsIdentifier())
        pNode = pNode->GetObject();
    if (pNode)
        pNode->GetTypePackage(pWriter, strPackage);
}

int Cexpr_object_property::LookUpMemberOfType(CAbcModule* pWriter, const CString& strClass,
                                              const CString& strPackage)
{
    if (strClass.IsEmpty() || strPackage.IsEmpty())
        return 0;
    CString strType;
    CString strTypePackage;
    GetStaticType(pWriter, strType, strTypePackage);
    if (strType.IsEmpty() || strTypePackage.IsEmpty())
        return 0;
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    return pDoc && pDoc->IsAS3SubclassOf(strType, strClass);
}

void Cexpr_object_property::ComputeStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage)
{
    strType.Empty();
    strPackage.Empty();
    if (!QxAbcSymbols(pWriter) || IsArithmetic(m_pObject))
        return;
    CStringArray names;
    QxCollectNamePath(this, names);
    CString strNow;
    CString strPackageNow;
    ResolveHeadType(pWriter, this, names, FALSE, strNow, strPackageNow);
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    BOOL bBuiltin = FALSE;
    for (int i = 1; i < names.GetSize(); ++i) {
        const CString strMember = names[i];
        if (strNow == "*") {
            strType = "*";
            return;
        }
        if (strNow.IsEmpty() || strNow == "Array") {
            strNow = pWriter->m_strAbcClass;
            strPackageNow = pWriter->m_strAbcPackage;
        }
        if (IsBuiltinPackage(strPackageNow))
            bBuiltin = TRUE;
        CString strAskClass = strNow;
        CString strAskPackage = strPackageNow;
        if (!bBuiltin) {
            const CClassVariable* pMember =
                QxFindMemberOfClass(pWriter, strPackageNow, strNow, strMember, strAskPackage, strAskClass);
            if (pMember) {
                QxMemberReadType(pMember, TRUE, strNow, strPackageNow);
                continue;
            }
        }
        CString strMemberType;
        CString strMemberPackage;
        if (!pDoc || strAskClass.IsEmpty() ||
            !pDoc->GetBuiltinMemberType(strAskClass, strAskPackage, strMember, strMemberType, strMemberPackage) ||
            strMemberType.IsEmpty())
            return;
        strNow = strMemberType;
        strPackageNow = strMemberPackage;
        bBuiltin = TRUE;
    }
    strType = strNow;
    strPackage = strPackageNow;
}

void Cexpr_object_property::CollectMemberInfo(CAbcModule* pWriter, CStringArray& typeNames,
                                              CStringArray& typePackages, CParmTypenameArray& typeArgNames,
                                              CParmTypenameArray& typeArgPackages)
{
    if (!QxAbcSymbols(pWriter))
        return;
    CStringArray names;
    QxCollectNamePath(this, names);
    if (names.GetSize() < 2)
        return;
    CString strNow;
    CString strPackageNow;
    ResolveHeadType(pWriter, this, names, FALSE, strNow, strPackageNow);
    const CString strOwnMember = QxTextOf(m_pMember);
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    for (int i = 1; i < names.GetSize(); ++i) {
        const CString strMember = names[i];
        // The few player members whose arguments the compiler converts,
        // and those it leaves alone.
        if (strNow == "Matrix" && strPackageNow == "flash.geom" && strMember == "createGradientBox") {
            for (int p = 0; p < 5; ++p) {
                typeNames.Add("Number");
                typePackages.Add("");
            }
            return;
        }
        if ((strNow == "BitmapData" && strPackageNow == "flash.display" && strMember == "clone") ||
            (strNow == "Rectangle" && strPackageNow == "flash.geom") ||
            (strNow == "TextField" && strPackageNow == "flash.text" &&
             (strMember == "width" || strMember == "height" || strMember == "text" || strMember == "type")) ||
            (strNow == "URLLoader" && strPackageNow == "flash.net" && strMember == "url"))
            return;
        if (strNow.IsEmpty() || strNow == "Array") {
            strNow = pWriter->m_strAbcClass;
            strPackageNow = pWriter->m_strAbcPackage;
        }
        if (IsBuiltinPackage(strPackageNow))
            return;
        CSymbolHolder* pTable = pDoc ? pDoc->FindSymbolHolder(strPackageNow, strNow) : nullptr;
        if (!pTable) {
            if (strMember == "getRect" && strOwnMember != "bottomRight" && strOwnMember != "topLeft")
                continue;
            return;
        }
        const CClassVariable* pMember =
            pTable->FindMember(QxAbcFunction(pWriter), strPackageNow, strNow, strMember);
        if (!pMember)
            continue;
        if (i + 1 < names.GetSize()) {
            QxMemberReadType(pMember, TRUE, strNow, strPackageNow);
            continue;
        }
        if (pMember->m_bGetter) {
            typeNames.Add(pMember->GetReturnTypeName());
            typePackages.Add(pMember->GetReturnTypePackage());
        } else if (pMember->m_bSetter || pMember->m_bMethod) {
            const int count = pMember->m_bSetter ? (pMember->GetParamCount() > 0 ? 1 : 0) : pMember->GetParamCount();
            for (int p = 0; p < count; ++p) {
                typeNames.Add(pMember->GetParamTypeName(p));
                typePackages.Add(pMember->GetParamTypePackage(p));
                CStringArray argNames;
                CStringArray argPackages;
                pMember->CopyParamTypeArgNames(p, argNames);
                pMember->CopyParamTypeArgPackages(p, argPackages);
                typeArgNames.Add(argNames);
                typeArgPackages.Add(argPackages);
            }
        }
        return;
    }
}

void Cexpr_object_property::GetMemberNamespace(CAbcModule* pWriter, CString& strNamespace)
{
    CTypeState& state = TypeState();
    if (!state.m_nFlagWords[kNamespaceComputed]) {
        state.m_nFlagWords[kNamespaceComputed] = 1;
        state.m_strMemberNamespace.Empty();
        if (QxAbcSymbols(pWriter)) {
            CStringArray names;
            QxCollectNamePath(this, names);
            CString strNow;
            CString strPackageNow;
            ResolveHeadType(pWriter, this, names, TRUE, strNow, strPackageNow);
            for (int i = 1; i < names.GetSize(); ++i) {
                if (IsBuiltinPackage(strPackageNow))
                    break;
                CString strBuiltinPackage;
                CString strBuiltinClass;
                const CClassVariable* pMember =
                    QxFindMemberOfClass(pWriter, strPackageNow, strNow, names[i], strBuiltinPackage, strBuiltinClass);
                if (!pMember)
                    continue;
                if (i + 1 == names.GetSize()) {
                    CString strFound = pMember->m_strNamespaceUri;
                    if (strFound.IsEmpty() && !pMember->m_strNamespaceName.IsEmpty())
                        strFound = pMember->m_strNamespaceKey;
                    state.m_strMemberNamespace = strFound;
                    break;
                }
                QxMemberReadType(pMember, TRUE, strNow, strPackageNow);
            }
        }
    }
    strNamespace = state.m_strMemberNamespace;
}

void Cexpr_object_property::EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                                       const CStringArray& typeArgNames, const CStringArray& typeArgPackages,
                                       int bForced)
{
    if (strType.IsEmpty() || strType == "*" || !pWriter->m_pAbcContainer)
        return;
    CString strOwnType;
    CString strOwnPackage;
    GetStaticType(pWriter, strOwnType, strOwnPackage);
    QxEmitReadConversion(pWriter, strType, strPackage, typeArgNames, typeArgPackages, bForced, strOwnType,
                         strOwnPackage, kConvertMember);
}

// ---------------------------------------------------------------------------
// Cexpr_object_array

void Cexpr_object_array::EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                                    const CStringArray& typeArgNames, const CStringArray& typeArgPackages,
                                    int bForced)
{
    if (strType.IsEmpty() || strType == "*" || !pWriter->m_pAbcContainer)
        return;
    if (!bForced && !strPackage.IsEmpty() && typeArgNames.GetSize() == 0) {
        // An element of a dictionary, or a dictionary itself, is left as
        // it is.
        if (strType == "Dictionary" && strPackage == "flash.utils")
            return;
        CString strObjectType;
        CString strObjectPackage;
        if (m_pLeft)
            m_pLeft->ComputeStaticType(pWriter, strObjectType, strObjectPackage);
        if (strObjectType == "Dictionary" && strObjectPackage == "flash.utils")
            return;
    }
    // The element type is not known: the value counts as an Array's.
    QxEmitReadConversion(pWriter, strType, strPackage, typeArgNames, typeArgPackages, bForced, "Array", "",
                         kConvertMember);
}
