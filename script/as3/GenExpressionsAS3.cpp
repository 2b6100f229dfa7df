// The helpers the ActionScript 3 code of expressions shares (see
// GenExpressionsAS3.h).
#include "script/as3/GenExpressionsAS3.h"

#include "script/abc/AbcNames.h"
#include "script/abc/ApiCatalog.h"
#include "script/as3/GenAccessAS3.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

CString QxAbcExpectedType(Cexpr* pExpression)
{
    const Cexpr::CTypeState* pState = pExpression ? pExpression->FindTypeState() : nullptr;
    return pState ? pState->m_strExpectedType : CString();
}

CString QxAbcExpectedPackage(Cexpr* pExpression)
{
    const Cexpr::CTypeState* pState = pExpression ? pExpression->FindTypeState() : nullptr;
    return pState ? pState->m_strExpectedPackage : CString();
}

CString QxAbcStaticType(CAbcModule* pWriter, Cexpr* pExpression)
{
    CString strType;
    CString strPackage;
    if (pExpression)
        pExpression->GetStaticType(pWriter, strType, strPackage);
    return strType;
}

bool QxAbcIsNumberType(const CString& type)
{
    return type == "int" || type == "uint" || type == "Number";
}

Cfunction_general* QxAbcCurrentFunction(CAbcModule* pWriter)
{
    return pWriter ? pWriter->GetAbcFunction() : nullptr;
}

void QxAbcEmitStoreConversion(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                              const CString& strSource, int bForced)
{
    const bool unknown = strSource.IsEmpty() || strSource == "*";
    auto skip = [&](std::initializer_list<const char*> sources) {
        if (bForced)
            return false;
        for (const char* source : sources)
            if (strSource == source)
                return true;
        return false;
    };
    if (strType.IsEmpty() || strType == "*") {
        if (!bForced && strSource == "*")
            return;
        pWriter->EmitOp(kAvm2CoerceA);
    } else if (strType == "uint") {
        if (!skip({"", "*", "uint"}))
            pWriter->EmitOp(kAvm2ConvertU);
    } else if (strType == "int") {
        if (!skip({"", "*", "int"}))
            pWriter->EmitOp(kAvm2ConvertI);
    } else if (strType == "Number") {
        if (!skip({"", "*", "Number"}))
            pWriter->EmitOp(kAvm2ConvertD);
    } else if (strType == "String") {
        if (!skip({"", "*", "String"}))
            pWriter->EmitOp(kAvm2CoerceS);
    } else if (strType == "Boolean") {
        if (!skip({"", "*", "Boolean"}))
            pWriter->EmitOp(kAvm2ConvertB);
    } else if (strPackage.IsEmpty()) {
        if (bForced || (!unknown && strSource != strType))
            pWriter->EmitOpPublicName(kAvm2Coerce, strType);
    } else if (bForced || (strSource != "*" && strSource != strType)) {
        pWriter->EmitOpPackageName(kAvm2Coerce, strPackage, strType);
    }
}

void QxAbcGenerateOperand(CAbcModule* pWriter, Cexpr* pOperand)
{
    if (!pOperand)
        return;
    if (pOperand->IsConditional())
        pOperand->SetExpectedType("*", CString(), 0);
    if (pOperand->IsAssignment())
        pOperand->MarkResultUsed();
    pOperand->GenerateAbc(pWriter);
}

void QxAbcEmitConditionBranch(CAbcModule* pWriter, int nTarget, int nBackward, int nForward)
{
    const int nPosition = pWriter->GetCodePosition();
    if (nTarget <= nPosition)
        pWriter->EmitOpInt(nBackward, nTarget - (nPosition + 4));
    else
        pWriter->EmitOpInt(nForward, 0);
}

CAbcForwardJump::CAbcForwardJump(CAbcModule* pWriter, int nOpcode) : m_pWriter(pWriter)
{
    pWriter->EmitOpInt(nOpcode, 0);
    m_nAfter = pWriter->GetCodePosition();
}

void CAbcForwardJump::Land()
{
    m_pWriter->PatchS24(m_nAfter - 3, m_pWriter->GetCodePosition() - m_nAfter);
}

int QxAbcIndexNamespaceSet(CAbcModule* pWriter, Cexpr* pObject)
{
    return pWriter->GetNssetIndex(pObject, kAbcNssetArray);
}

namespace {

// The player's package of a name that no import names by itself, where the
// script imports player packages whole ("import flash.display.*;") and
// exactly one of them holds the name at the movie's version. A name that
// may be another class is left alone: one of the script's own package, of
// the top level, or of a package of the movie's own imported whole (whose
// class files the parser has looked for only where it could search the
// class paths).
BOOL PlayerClassOfWholeImports(CAbcModule* pWriter, const CSymbolHolder& symbols, const CString& name,
                               CString& strPackage)
{
    strPackage.Empty();
    if (symbols.FindImport(name) || !pWriter->m_strAbcPackage.IsEmpty())
        return FALSE;
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (pDoc && pDoc->FindSymbolHolder(CString(), name))
        return FALSE;
    const int version = QxAS3CatalogueVersion(pWriter->GetVersion());
    int found = 0;
    for (const CPackageImport* pWhole : symbols.GetWholePackageImports()) {
        if (!QxIsAS3BuiltinPackage(pWhole->m_strPackage) || pWhole->m_strPackage.IsEmpty())
            return FALSE;
        CStringArray names;
        QxAppendAS3PackageNames(pWhole->m_strPackage, version, names);
        for (int i = 0; i < names.GetSize(); ++i)
            if (names[i] == name) {
                if (found++ == 0)
                    strPackage = pWhole->m_strPackage;
                else if (strPackage != pWhole->m_strPackage)
                    return FALSE;
                break;
            }
    }
    return found > 0;
}

// The class an object names when it is a class, not a value: a bare name
// that is no variable or member in scope and is a class file's class or a
// sealed player class the tables list.
BOOL NamesClass(CAbcModule* pWriter, Cexpr* pObject, CString& strClass, CString& strPackage)
{
    if (!pObject->IsIdentifier())
        return FALSE;
    const CString name = QxTextOf(pObject);
    CSymbolHolder* pSymbols = pWriter->m_pAbcSymbols;
    if (!pSymbols || pSymbols->FindVariableInScope(name, pWriter->GetAbcFunction()) || QxFindOwnMember(pWriter, name))
        return FALSE;
    CString qualifier;
    pObject->GetQualifier(qualifier);
    if (!qualifier.IsEmpty() && !pObject->IsClassReference())
        return FALSE;
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if ((pDoc && pDoc->FindSymbolHolder(qualifier, name)) || QxAS3IsListedSealedClass(name, qualifier)) {
        strClass = name;
        strPackage = qualifier;
        return TRUE;
    }
    if (qualifier.IsEmpty() && !pObject->IsClassReference() &&
        PlayerClassOfWholeImports(pWriter, *pSymbols, name, strPackage) && QxAS3IsListedSealedClass(name, strPackage)) {
        strClass = name;
        return TRUE;
    }
    strPackage.Empty();
    return FALSE;
}

} // namespace

void QxWarnUnknownMember(CAbcModule* pWriter, const Cjs_element& node, Cexpr* pObject, const CString& strName,
                         BOOL bMethod)
{
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (!pObject || strName.IsEmpty())
        return;
    const CString strObject = pObject->IsIdentifier() ? QxTextOf(pObject) : CString();
    if (strObject == "this" || strObject == "super")
        return;
    const int version = QxAS3CatalogueVersion(pWriter->GetVersion());
    CString strClass;
    CString strPackage;
    const BOOL bStatic = NamesClass(pWriter, pObject, strClass, strPackage);
    if (!bStatic) {
        if (pObject->IsClassReference())
            return;
        pObject->GetStaticType(pWriter, strClass, strPackage);
        if (strClass.IsEmpty())
            return;
    }
    const CSymbolHolder* pTable = pDoc ? pDoc->FindSymbolHolder(strPackage, strClass) : nullptr;
    const BOOL bLacks = pTable ? (bStatic ? pTable->LacksStaticMember(strName) : pTable->LacksMember(strName, version))
                               : QxAS3SealedClassLacksMember(strClass, strPackage, strName, bStatic, version);
    if (!bLacks)
        return;
    CString where = pWriter->m_strAbcClass;
    if (where.IsEmpty())
        where = "frame script";
    else if (!pWriter->m_strAbcPackage.IsEmpty())
        where = pWriter->m_strAbcPackage + "." + where;
    CString text;
    text.Format("Warning: %s, line %d: %s has no %s%s '%s'.", where.GetString(), node.GetLineNumber(),
                (strPackage.IsEmpty() ? strClass : strPackage + "." + strClass).GetString(),
                bStatic ? "static " : "", bMethod ? "method" : "property", strName.GetString());
    pWriter->ReportAbcWarning(text);
}
